#pragma once

#include <QString>

class QXmlStreamReader;

// A remote file record as the file service answers it ("<file name=... >" with child elements).
// Only what the browser and the share command read of it.
class MWFile {
 public:
  MWFile() = default;
  // Reads the first file element from the reader; fields it lacks stay empty.
  explicit MWFile(QXmlStreamReader* reader);

  QString name;
  QString path;
  QString publicSharePath;
  qint64 size = -1;
  bool valid = false;
};
