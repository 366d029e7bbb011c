#include "protocol/types/incrementalxml.h"

namespace Mftp {

void IncrementalXml::addData(const QByteArray& bytes) {
  if (!bytes.isEmpty()) {
    m_reader.addData(bytes);
  }
}

bool IncrementalXml::next() {
  if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    return false;
  }
  switch (m_reader.readNext()) {
    case QXmlStreamReader::Invalid:
      return false;
    case QXmlStreamReader::StartElement:
      ++m_depth;
      break;
    case QXmlStreamReader::EndElement:
      if (--m_depth == 0) {
        m_rootClosed = true;
      }
      break;
    default:
      break;
  }
  return true;
}

Error IncrementalXml::error() const {
  if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    return Error(Error::XmlError, m_reader.errorString());
  }
  if (!m_rootClosed) {
    return Error(Error::XmlError, QStringLiteral("The reply ended before its XML document was complete"));
  }
  return Error();
}

}  // namespace Mftp
