#include "protocol/types/incrementalxml.h"

#include <algorithm>
#include <atomic>

#include "platform/residentmemory.h"

namespace Mftp {

namespace {

// More than this after the end of a document is damage, whatever it holds.
constexpr int kMaxTrailing = 64 * 1024;

// The most handed to the reader at once.
constexpr int kSlice = 64 * 1024;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length of the unfinished UTF-8 sequence that ends the bytes (a lead byte followed by fewer
// continuation bytes than it announces), 0 when they end on a whole character. The reader
// keeps such bytes back without complaint, as more input could complete them.
int unfinishedUtf8(const QByteArray& bytes) {
  for (int back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const uchar c = uchar(bytes.at(bytes.size() - back));
    if (c >= 0x80 && c <= 0xBF) {
      continue;  // a continuation byte; look further back for the lead
    }
    const int length = c >= 0xC2 && c <= 0xDF   ? 2
                       : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4
                                                : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// A whole run (a test of the real program) may lower the bounds by the environment:
// MOLVO_LISTING_MAX_RECORDS and MOLVO_LISTING_MAX_BYTES.
qint64 fromEnvironment(const char* name, qint64 fallback) {
  bool ok = false;
  const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
  return ok && value > 0 ? value : fallback;
}
qint64 defaultRecords() {
  static const qint64 value = fromEnvironment("MOLVO_LISTING_MAX_RECORDS", IncrementalXml::DefaultMaxRecords);
  return value;
}
qint64 defaultBytes() {
  static const qint64 value = fromEnvironment("MOLVO_LISTING_MAX_BYTES", IncrementalXml::DefaultMaxBytes);
  return value;
}

// What the machine can spare for one listing: a quarter of the memory available, within the
// bounds; the largest bound where the system does not tell.
qint64 defaultMemory() {
  static const qint64 value = [] {
    const qint64 available = Platform::availableMemoryBytes();
    const qint64 spare = available > 0 ? available / 4 : IncrementalXml::DefaultMaxMemory;
    return fromEnvironment("MOLVO_LISTING_MAX_MEMORY",
                           qBound(IncrementalXml::MinMaxMemory, spare, IncrementalXml::DefaultMaxMemory));
  }();
  return value;
}

std::atomic<qint64> g_maxRecords{defaultRecords()};
std::atomic<qint64> g_maxBytes{defaultBytes()};
std::atomic<qint64> g_maxMemory{0};  // 0 until first asked: the default reads the system

qint64 maxMemory() {
  qint64 m = g_maxMemory.load();
  if (m == 0) {
    m = defaultMemory();
    g_maxMemory = m;
  }
  return m;
}

}  // namespace

IncrementalXml::Limits IncrementalXml::limits() { return Limits{g_maxRecords.load(), g_maxBytes.load(), maxMemory()}; }

void IncrementalXml::setLimits(Limits limits) {
  g_maxRecords = limits.records > 0 ? limits.records : defaultRecords();
  g_maxBytes = limits.bytes > 0 ? limits.bytes : defaultBytes();
  g_maxMemory = limits.memory > 0 ? limits.memory : defaultMemory();
}

void IncrementalXml::countRecord(qint64 heldBytes) {
  m_held += qMax<qint64>(0, heldBytes);
  if (!m_failure.isEmpty()) return;
  if (++m_records > g_maxRecords.load()) {
    m_overLimit = true;
    fail(QStringLiteral("The listing holds more than %1 entries; none of it is used").arg(g_maxRecords.load()));
  } else if (m_held > maxMemory()) {
    m_overLimit = true;
    fail(QStringLiteral("The listing takes more than %1 MB of memory; none of it is used").arg(maxMemory() >> 20));
  }
}

void IncrementalXml::addData(const QByteArray& bytes) {
  if (bytes.isEmpty()) {
    return;
  }
  if (!m_failure.isEmpty()) {
    return;
  }
  m_received += bytes.size();
  if (m_received > g_maxBytes.load()) {
    m_overLimit = true;
    fail(QStringLiteral("The listing is longer than %1 bytes; none of it is used").arg(g_maxBytes.load()));
    m_pending.clear();
    m_pendingAt = 0;
    return;
  }
  if (m_complete) {
    if (m_trailing.size() <= kMaxTrailing) {
      m_trailing += bytes.left(kMaxTrailing + 1 - m_trailing.size());
    }
    return;
  }
  if (m_pendingAt > 0) {
    m_pending.remove(0, m_pendingAt);
    m_pendingAt = 0;
  }
  m_pending += bytes;
}

bool IncrementalXml::feedSlice() {
  if (m_pendingAt >= m_pending.size()) {
    return false;
  }
  const QByteArray slice = m_pending.mid(m_pendingAt, kSlice);
  m_pendingAt += slice.size();
  if (m_pendingAt >= m_pending.size()) {
    m_pending.clear();
    m_pendingAt = 0;
  }
  m_reader.addData(slice);
  m_fed += slice.size();
  m_lastBytes = (m_lastBytes + slice).right(3);
  checkPiece();
  return m_failure.isEmpty();
}

void IncrementalXml::checkPiece() {
  // The input since the last tag, to within a slice: the reader gets no more than a slice
  // beyond what it has turned into tokens.
  if (m_fed - m_fedAtTag > MaxPieceBytes) {
    fail(QStringLiteral("A piece of the document is longer than %1 bytes").arg(MaxPieceBytes));
  }
}

void IncrementalXml::fail(const QString& reason) {
  if (m_failure.isEmpty()) {
    m_failure = reason;
  }
}

bool IncrementalXml::failed() const {
  return !m_failure.isEmpty() ||
         (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError);
}

bool IncrementalXml::trailingIsBenign() const {
  if (m_trailing.size() > kMaxTrailing) {
    return false;
  }
  const QByteArray trailing = m_trailing.left(m_trailing.size() - unfinishedUtf8(m_trailing));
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
  if (m_complete || !m_failure.isEmpty()) {
    return false;
  }
  if (m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
    return false;
  }
  QXmlStreamReader::TokenType token = m_reader.readNext();
  // The input goes to the reader a slice at a time, so that a piece that never ends is seen
  // within a slice of the limit, however the reply was cut into pieces.
  while (token == QXmlStreamReader::Invalid &&
         m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feedSlice()) {
    token = m_reader.readNext();
  }
  switch (token) {
    case QXmlStreamReader::Invalid:
      return false;
    case QXmlStreamReader::StartElement:
      ++m_depth;
      m_fedAtTag = m_fed;
      break;
    case QXmlStreamReader::EndElement:
      --m_depth;
      m_fedAtTag = m_fed;
      break;
    case QXmlStreamReader::EndDocument:
      m_complete = true;
      // Bytes the reader held back as the start of a character belong to what follows.
      m_trailing =
          m_lastBytes.right(unfinishedUtf8(m_lastBytes)) + m_pending.mid(m_pendingAt, kMaxTrailing + 1);
      m_pending.clear();
      m_pendingAt = 0;
      break;
    default:
      break;
  }
  return true;
}

Error IncrementalXml::error() const {
  if (!m_failure.isEmpty()) {
    return Error(Error::XmlError, m_failure);
  }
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
