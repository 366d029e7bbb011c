#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace Mftp {

// One file download for the request worker: where to fetch the revision and what to write.
class DownloadFileMetadata {
 public:
  QJsonObject toJson() const;

  QString uri;
  QString localpath;
  QString checksum;
  qint64 size = 0;
  qint32 created = 0;
  qint32 modified = 0;
  qint32 revision = 0;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::DownloadFileMetadata)
