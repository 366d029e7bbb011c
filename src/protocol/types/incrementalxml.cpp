#include "protocol/types/incrementalxml.h"

#include <algorithm>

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

namespace {

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The reader leaves an unfinished UTF-8 sequence at the very end of its input unreported
// (more bytes could complete it); the same bytes arriving after the end are taken alike.
QByteArray withoutUnfinishedUtf8(const QByteArray& bytes) {
  for (int back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const uchar c = uchar(bytes.at(bytes.size() - back));
    if ((c & 0xC0) == 0x80) {
      continue;  // a continuation byte; look further back for the lead
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? bytes.left(bytes.size() - back) : bytes;
  }
  return bytes;
}

}  // namespace

bool IncrementalXml::trailingIsBenign() const {
  if (m_trailing.size() > kMaxTrailing) {
    return false;
  }
  const QByteArray trailing = withoutUnfinishedUtf8(m_trailing);
  if (std::all_of(trailing.begin(), trailing.end(), isXmlSpace)) {
    return true;
  }
  QXmlStreamReader tail("<t>" + trailing + "</t>");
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
