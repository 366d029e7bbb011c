#pragma once

#include <QMetaType>
#include <QString>

#include "protocol/core/serverpath.h"

class QNetworkRequest;

namespace Mftp {

// The facts of one file that uploads, checksums, deletions and downloads need. queue,
// sourcepath, id and flags belong to the download and upload pipelines; tasks copy them along.
class FileMetaData {
 public:
  // "Size .. Checksum .. Created .. Modified .. Revision .." (without the checksum part when
  // there is none).
  QString toString() const;
  // The root's remote path followed by the part of localpath below the root's local folder.
  QString uri(const ServerPath& root) const;
  // The same with every segment percent-encoded (see ServerPath::encodedUri).
  QString encodedUri(const ServerPath& root) const;
  // "MCreated", "MModified" (UTC ISO text + "+00:00"), "MMd5" and "MSize".
  void setHeaders(QNetworkRequest* request) const;
  // Re-reads modification time and size of localpath; true when either changed.
  bool refresh();

  quint32 created = 0;
  quint32 modified = 0;
  qint32 queue = -1;
  QString localpath;
  QString sourcepath;
  qint64 size = 0;
  QString checksum;
  qint32 id = 0;
  qint32 revision = 0;
  qint32 flags = 0;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::FileMetaData)
