#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

#include "protocol/types/file.h"

namespace Mftp {

// A remote folder with its sub-folders and files. The first "folder" tag met is the folder's
// own; every later one starts a sub-folder, wrapped in "folders" or not.
class Folder {
 public:
  Folder() = default;
  explicit Folder(QXmlStreamReader& reader);

  QString fullPath() const;

  QString name;
  bool deleted = false;
  QString path;
  QString abspath;
  QList<Folder> folders;
  QList<File> files;

  // Deeper nesting is refused as damaged input: each level costs stack.
  static constexpr int MaxDepth = 512;

 private:
  Folder(QXmlStreamReader& reader, int depth);
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::Folder)
