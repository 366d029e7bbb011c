#pragma once

#include <QString>

class QXmlStreamReader;

// A remote file record as the file service answers it: <file name="..." uuid="..."> with the
// child elements path, abspath, publicSharePath and the current revision's size. Only what the
// browser and the share command read of it.
class MWFile {
 public:
  MWFile() = default;
  // Reads the file element at the reader's position (or the first one it meets). A record that
  // is not a file, or broken XML, leaves valid false.
  explicit MWFile(QXmlStreamReader* reader);

  QString name;
  QString path;     // the folder holding the file
  QString abspath;  // the file itself
  QString publicSharePath;
  qint64 size = -1;
  bool valid = false;
};
