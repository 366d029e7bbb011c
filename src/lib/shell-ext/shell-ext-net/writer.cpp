#include "lib/shell-ext/shell-ext-net/writer.h"

#include <limits>

#include "shell-ext-net/message.pb.h"

namespace shellext {
namespace net {

namespace {

// A NUL would end the text where the extension's side reads it, so that it names another path.
bool hasNul(const QString& s) { return s.contains(QChar(0)); }

NetError nulRefused() { return NetError(NetError::ChannelError, QStringLiteral("text holds a NUL character")); }

// The UTF-8 form of a text into a field, written in place so that the field's memory is
// reused from one message to the next. A lone surrogate becomes U+FFFD, as QString::toUtf8 does.
template <typename Setter>
void setText(const QString& s, Setter set) {
  std::string& out = *set();
  out.resize(size_t(s.size()) * 3);
  char* p = &out[0];
  const QChar* c = s.constData();
  const QChar* end = c + s.size();
  while (c < end) {
    // Paths are mostly ASCII: eight characters at a time while they are.
    while (end - c >= 8) {
      ushort any = 0;
      for (int k = 0; k < 8; ++k) any |= c[k].unicode();
      if (any >= 0x80) break;
      for (int k = 0; k < 8; ++k) p[k] = char(c[k].unicode());
      p += 8;
      c += 8;
    }
    if (c == end) break;
    uint u = c->unicode();
    ++c;
    if (u < 0x80) {
      *p++ = char(u);
      continue;
    }
    if (QChar::isHighSurrogate(u) && c < end && c->isLowSurrogate()) {
      u = QChar::surrogateToUcs4(ushort(u), c->unicode());
      ++c;
    } else if (QChar::isSurrogate(u)) {
      u = 0xFFFD;
    }
    if (u < 0x80) {
      *p++ = char(u);
    } else if (u < 0x800) {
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
  out.resize(size_t(p - out.data()));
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
  NetError result;
  emit newData(m_out, &result);
  return result;
}

NetError Writer::SendPathQuery(QString path, PathQuery::PathQueryType type) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(path)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(type == PathQuery::Sync ? semessage::PathQuery::Sync : semessage::PathQuery::Backup);
  setText(path, [&] { return m.mutable_pathq()->mutable_query_path(); });
  return push(m);
}

NetError Writer::SendPathQueryResponse(QString path, PathState state) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(path)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::PathQueryResponseType);
  setText(path, [&] { return m.mutable_pathqr()->mutable_queried_path(); });
  m.mutable_pathqr()->set_path_state(semessage::PathQueryResponse::State(wireState(state)));
  return push(m);
}

NetError Writer::SendRootList(RootList list) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(list.language) || hasNul(list.username)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::RootListType);
  semessage::RootList* roots = m.mutable_roots();
  setText(list.language, [&] { return roots->mutable_language(); });
  setText(list.username, [&] { return roots->mutable_username(); });
  for (const Root& root : qAsConst(list.roots)) {
    if (hasNul(root.path)) return nulRefused();
    semessage::Root* wire = roots->add_roots();
    wire->set_root_type(semessage::Root::Type(wireRootType(root.kind)));
    setText(root.path, [&] { return wire->mutable_root_path(); });
    for (const Member& member : root.members) {
      if (hasNul(member.name) || hasNul(member.memberType)) return nulRefused();
      semessage::Member* w = wire->add_members();
      setText(member.name, [&] { return w->mutable_name(); });
      setText(member.memberType, [&] { return w->mutable_member_type(); });
    }
  }
  return push(m);
}

NetError Writer::SendCommand(Command command) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(command.path) || hasNul(command.command)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::CommandType);
  setText(command.path, [&] { return m.mutable_command()->mutable_command_path(); });
  setText(command.command, [&] { return m.mutable_command()->mutable_command(); });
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
