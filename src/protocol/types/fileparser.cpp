/*
 * Reads "file" elements into a list, from pieces or from one full reader. With pieces,
 * m_fileBuffer gathers an element until it is whole, and a reader of its own then parses it, so
 * File never meets the end of a piece.
 */
#include "protocol/types/fileparser.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

FileParser::FileParser() : m_result(std::make_shared<FileList>()) {}

void FileParser::parseData(const QByteArray& bytes) {
  m_xml.addData(bytes);
  QXmlStreamReader& reader = m_xml.reader();
  // Ends when the piece is used up; a half-gathered element stays in m_fileBuffer for the next
  // call.
  while (m_xml.next()) {
    if (m_fileBuffer.active()) {
      if (m_fileBuffer.add(reader)) {
        const QByteArray element = m_fileBuffer.take();
        QXmlStreamReader fileReader(element);
        m_result->append(File(fileReader));
        m_xml.countRecord();
      } else if (m_fileBuffer.overflowed()) {
        m_xml.fail(XmlElementBuffer::overflowReason());
      }
    } else if (XmlRead::isStart(reader, QLatin1String("file"))) {
      m_fileBuffer.begin(reader);
    }
  }
}

Error FileParser::hasError() const { return m_xml.error(); }

MIncomplete::MIncomplete(QXmlStreamReader& reader) {
  while (!reader.atEnd() && !reader.hasError()) {
    // Reading first steps off the end tag File stopped on, so the reader must come in ahead of the
    // first "file" tag.
    reader.readNext();
    if (XmlRead::isStart(reader, QLatin1String("file"))) {
      m_files.append(File(reader));
    }
  }
  m_error = reader.hasError();
  m_errorString = reader.errorString();
}

}  // namespace Mftp
