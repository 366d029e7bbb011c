#include "lib/shell-ext/shell-ext-net/writer.h"

#include <QMetaMethod>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <limits>

#include "shell-ext-net/message.pb.h"

namespace shellext {
namespace net {

namespace {

size_t varintSize(size_t v) {
  size_t n = 1;
  while (v >= 0x80) {
    v >>= 7;
    ++n;
  }
  return n;
}

uchar* putVarint(uchar* p, size_t v) {
  while (v >= 0x80) {
    *p++ = uchar(v | 0x80);
    v >>= 7;
  }
  *p++ = uchar(v);
  return p;
}

NetError nulRefused() { return NetError(NetError::ChannelError, QStringLiteral("text holds a NUL character")); }

// Writes the UTF-8 form of a text to `out`, which has room for three bytes a character, and
// returns its length; a lone surrogate becomes U+FFFD. -1 when the text
// holds a NUL, which would end the text where the extension's side reads it, so that it names
// another path: the message is then not sent.
qsizetype encodeText(const QString& s, char* out) {
  char* p = out;
  const QChar* c = s.constData();
  const QChar* end = c + s.size();
  while (c < end) {
    // Paths are mostly ASCII: eight characters at a time while none is above 0x7F or NUL.
#if defined(__SSE2__)
    while (end - c >= 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
      const __m128i zero = _mm_setzero_si128();
      const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xFF80))), zero);
      const __m128i nul = _mm_cmpeq_epi16(v, zero);
      if (_mm_movemask_epi8(_mm_andnot_si128(nul, ascii)) != 0xFFFF) break;
      _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v));
      p += 8;
      c += 8;
    }
#endif
    while (end - c >= 4) {
      quint64 w;
      memcpy(&w, c, 8);
      if ((w & 0xFF80FF80FF80FF80ULL) || ((w - 0x0001000100010001ULL) & ~w & 0x8000800080008000ULL)) break;
      for (int k = 0; k < 4; ++k) p[k] = char(c[k].unicode());
      p += 4;
      c += 4;
    }
    if (c == end) break;
    uint u = c->unicode();
    ++c;
    if (u < 0x80) {
      if (u == 0) return -1;
      *p++ = char(u);
      continue;
    }
    if (QChar::isHighSurrogate(u) && c < end && c->isLowSurrogate()) {
      u = QChar::surrogateToUcs4(ushort(u), c->unicode());
      ++c;
    } else if (QChar::isSurrogate(u)) {
      u = 0xFFFD;
    }
    if (u < 0x800) {
      *p++ = char(0xC0 | (u >> 6));
      *p++ = char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      *p++ = char(0xE0 | (u >> 12));
      *p++ = char(0x80 | ((u >> 6) & 0x3F));
      *p++ = char(0x80 | (u & 0x3F));
    } else {
      *p++ = char(0xF0 | (u >> 18));
      *p++ = char(0x80 | ((u >> 12) & 0x3F));
      *p++ = char(0x80 | ((u >> 6) & 0x3F));
      *p++ = char(0x80 | (u & 0x3F));
    }
  }
  return p - out;
}

// The UTF-8 form of a text into a field, written in place so that the field's memory is
// reused from one message to the next. False when the text holds a NUL.
template <typename Setter>
bool setText(const QString& s, Setter set) {
  std::string& out = *set();
  out.resize(size_t(s.size()) * 3);
  const qsizetype n = encodeText(s, &out[0]);
  if (n < 0) return false;
  out.resize(size_t(n));
  return true;
}

}  // namespace

Writer::Writer(QObject* parent) : QObject(parent), m_scratch(std::make_unique<semessage::Message>()) {}

Writer::~Writer() = default;

semessage::Message& Writer::scratch(int type) {
  m_scratch->Clear();
  m_scratch->set_protocolversion(1);
  m_scratch->set_type(semessage::Message::Type(type));
  return *m_scratch;
}

QByteArray Writer::serialize(const semessage::Message& message) {
  if (!message.IsInitialized()) return QByteArray();
  const size_t n = message.ByteSizeLong();
  if (n == 0 || n > size_t(std::numeric_limits<int>::max())) return QByteArray();
  QByteArray bytes(int(n), Qt::Uninitialized);
  message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

NetError Writer::push(semessage::Message& message) {
  // Serialised into the writer's own array, whose memory is reused unless a receiver kept it.
  const size_t n = message.IsInitialized() ? message.ByteSizeLong() : 0;
  if (n == 0 || n > size_t(std::numeric_limits<int>::max())) return NetError(NetError::EmptyMessage, QString());
  m_out.resize(int(n));
  message.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(m_out.data()));
  return deliver();
}

NetError Writer::deliver() {
  NetError result;
  if (m_sink) m_sink->writePayload(m_out, &result);
  if (m_newDataConnected.load(std::memory_order_relaxed)) emit newData(m_out, &result);
  return result;
}

void Writer::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&Writer::newData)) m_newDataConnected = true;
}

NetError Writer::SendPathQuery(QString path, PathQuery::PathQueryType type) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message& m = scratch(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(type == PathQuery::Sync ? semessage::PathQuery::Sync : semessage::PathQuery::Backup);
  if (!setText(path, [&] { return m.mutable_pathq()->mutable_query_path(); })) return nulRefused();
  return push(m);
}

NetError Writer::SendPathQueryResponse(QString path, PathState state) { return sendAnswer(path, state); }

NetError Writer::sendAnswer(const QString& path, PathState state) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  // The answer to a path query, the message sent most, is written straight into the payload,
  // byte for byte as the generated class writes it (fields in number order, lengths as
  // varints: 08 01 10 04 2A <length> 0A <length> <path> 10 <state>), without a message built,
  // sized and serialised first.
  // The text's bytes go first into a buffer kept at its largest size, so that no answer fills
  // memory it then overwrites.
  const size_t room = size_t(path.size()) * 3;
  if (m_text.size() < room) m_text.resize(room);
  const qsizetype encoded = encodeText(path, &m_text[0]);
  if (encoded < 0) return nulRefused();
  const size_t n = size_t(encoded);
  const size_t inner = 1 + varintSize(n) + n + 2;
  const size_t total = 4 + 1 + varintSize(inner) + inner;
  if (total > size_t(std::numeric_limits<int>::max())) return NetError(NetError::EmptyMessage, QString());
  m_out.resize(int(total));
  uchar* p = reinterpret_cast<uchar*>(m_out.data());
  *p++ = 0x08;  // protocolversion
  *p++ = 1;
  *p++ = 0x10;  // type
  *p++ = uchar(semessage::Message::PathQueryResponseType);
  *p++ = 0x2A;  // pathqr
  p = putVarint(p, inner);
  *p++ = 0x0A;  // queried_path
  p = putVarint(p, n);
  if (n) memcpy(p, m_text.data(), n);
  p += n;
  *p++ = 0x10;  // path_state
  *p++ = uchar(wireState(state));
  return deliver();
}

NetError Writer::SendRootList(RootList list) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message& m = scratch(semessage::Message::RootListType);
  semessage::RootList* roots = m.mutable_roots();
  if (!setText(list.language, [&] { return roots->mutable_language(); }) ||
      !setText(list.username, [&] { return roots->mutable_username(); }))
    return nulRefused();
  for (const Root& root : qAsConst(list.roots)) {
    semessage::Root* wire = roots->add_roots();
    wire->set_root_type(semessage::Root::Type(wireRootType(root.kind)));
    if (!setText(root.path, [&] { return wire->mutable_root_path(); })) return nulRefused();
    for (const Member& member : root.members) {
      semessage::Member* w = wire->add_members();
      if (!setText(member.name, [&] { return w->mutable_name(); }) ||
          !setText(member.memberType, [&] { return w->mutable_member_type(); }))
        return nulRefused();
    }
  }
  return push(m);
}

NetError Writer::SendCommand(Command command) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message& m = scratch(semessage::Message::CommandType);
  if (!setText(command.path, [&] { return m.mutable_command()->mutable_command_path(); }) ||
      !setText(command.command, [&] { return m.mutable_command()->mutable_command(); }))
    return nulRefused();
  return push(m);
}

NetError Writer::SendPing() {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message& m = scratch(semessage::Message::PingType);
  return push(m);
}

NetError Writer::SendPong() {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message& m = scratch(semessage::Message::PongType);
  return push(m);
}

}  // namespace net
}  // namespace shellext
