/*
 * Copies one XML element token by token into a byte array and counts open tags to find its end.
 * begin() must come first; add() then takes the later tokens until it returns true, and take()
 * hands out the bytes and readies the buffer for the next element.
 */
#include "protocol/types/xmlelementbuffer.h"

namespace Mftp {

void XmlElementBuffer::begin(const QXmlStreamReader& reader) {
  clear();
  m_writer = std::make_unique<QXmlStreamWriter>(&m_bytes);
  m_writer->writeCurrentToken(reader);
  m_depth = 1;
}

bool XmlElementBuffer::add(const QXmlStreamReader& reader) {
  if (!m_writer || m_overflowed) {
    return false;
  }
  // For "<a><b/></a>" the depth goes 1, 2, 1, 0, and 0 marks the end.
  switch (reader.tokenType()) {
    case QXmlStreamReader::StartElement:
      ++m_depth;
      break;
    case QXmlStreamReader::EndElement:
      --m_depth;
      break;
    case QXmlStreamReader::Characters:
    case QXmlStreamReader::EntityReference:
      break;
    default:
      // Comments, processing instructions and the like carry nothing the records read.
      return false;
  }
  m_writer->writeCurrentToken(reader);
  if (m_bytes.size() > MaxBytes) {
    // A record of endless small parts: nothing more of it is kept.
    m_overflowed = true;
    m_writer.reset();
    m_bytes.clear();
    return false;
  }
  return m_depth == 0;
}

QByteArray XmlElementBuffer::take() {
  // The writer writes into m_bytes, so it goes before the swap; this also makes active() false.
  m_writer.reset();
  QByteArray bytes;
  bytes.swap(m_bytes);
  m_depth = 0;
  return bytes;
}

QString XmlElementBuffer::overflowReason() {
  return QStringLiteral("A record of the document is longer than %1 bytes").arg(MaxBytes);
}

void XmlElementBuffer::clear() {
  m_overflowed = false;
  m_writer.reset();
  m_bytes.clear();
  m_depth = 0;
}

}  // namespace Mftp
