#include "protocol/types/incrementalxml.h"

namespace Mftp {

namespace {

// More than this after the end of a document is damage, whatever it holds.
constexpr int kMaxTrailing = 64 * 1024;

}  // namespace

void IncrementalXml::addData(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return;
  }
  if (m_complete) {
    if (m_trailing.size() <= kMaxTrailing) {
      m_trailing += bytes.left(kMaxTrailing + 1 - m_trailing.size());
    }
    return;
  }
  m_reader.addData(bytes);
}

bool IncrementalXml::trailingIsBenign() const {
  if (m_trailing.trimmed().isEmpty()) {
    return true;
  }
  if (m_trailing.size() > kMaxTrailing) {
    return false;
  }
  QXmlStreamReader tail("<t>" + m_trailing + "</t>");
  int depth = 0;
  while (!tail.atEnd()) {
    switch (tail.readNext()) {
      case QXmlStreamReader::StartDocument:
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EndDocument:
        break;
      case QXmlStreamReader::StartElement:
        if (++depth > 1) return false;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      case QXmlStreamReader::Characters:
        if (!tail.isWhitespace()) return false;
        break;
      default:
        return false;
    }
  }
  return !tail.hasError();
}

bool IncrementalXml::next() {
  if (m_complete) {
    return false;
  }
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
      --m_depth;
      break;
    case QXmlStreamReader::EndDocument:
      m_complete = true;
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
  if (!m_complete) {
    return Error(Error::XmlError, QStringLiteral("The reply ended before its XML document was complete"));
  }
  if (!trailingIsBenign()) {
    return Error(Error::XmlError, QStringLiteral("Extra content at end of document"));
  }
  return Error();
}

}  // namespace Mftp
