#pragma once

#include <QXmlStreamReader>

namespace Mftp {

// Tells from a folder listing whether the folder holds any file or sub-folder.
class MEmptyFolder {
 public:
  explicit MEmptyFolder(QXmlStreamReader* reader);

  bool isEmpty() const { return m_empty; }
  // A "folder" element was seen.
  bool isValid() const { return m_valid; }
  bool isDeleted() const { return m_deleted; }

 private:
  bool m_empty = true;
  bool m_valid = false;
  bool m_deleted = false;
};

}  // namespace Mftp
