#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

#include "protocol/types/file.h"
#include "protocol/types/folder.h"

namespace Mftp {

// A backup root of a device as the service reports it ("mountPoint" element).
class Mountpoint {
 public:
  Mountpoint() = default;
  explicit Mountpoint(QXmlStreamReader& reader);

  QString name;
  bool deleted = false;
  QString path;
  QString abspath;
  qint64 size = 0;
  QDateTime modified;
  QString device;
  QString user;
  QList<Folder> folders;
  QList<File> files;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::Mountpoint)
