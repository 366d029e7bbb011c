#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "common/error.h"
#include "protocol/types/file.h"
#include "protocol/types/incrementalxml.h"
#include "protocol/types/xmlelementbuffer.h"

namespace Mftp {

using FileList = QList<File>;

// Reads a reply made of "file" elements (such as the incomplete files under a path) piece by
// piece; a file element cut between pieces is read once it is whole.
class FileParser {
 public:
  FileParser();

  void parseData(const QByteArray& bytes);
  // After the last piece: NoError, or an XmlError when the reply was damaged or cut short.
  Error hasError() const;
  // Nothing more will be read: a reply in pieces can be ended.
  bool failed() const { return m_xml.failed(); }
  std::shared_ptr<FileList> result() const { return m_result; }

 private:
  IncrementalXml m_xml;
  XmlElementBuffer m_fileBuffer;
  std::shared_ptr<FileList> m_result;
};

// The same reply read at once from a reader that holds all of it.
class MIncomplete {
 public:
  explicit MIncomplete(QXmlStreamReader& reader);

  QList<File> Files() const { return m_files; }
  int count() const { return m_files.size(); }
  bool error() const { return m_error; }
  QString errorString() const { return m_errorString; }

 private:
  QList<File> m_files;
  bool m_error = false;
  QString m_errorString;
};

}  // namespace Mftp
