#include "lib/shell-ext/shell-ext-net/writer.h"

#include <limits>

#include "shell-ext-net/message.pb.h"

namespace shellext {
namespace net {

namespace {

// A NUL would end the text where the extension's side reads it, so that it names another path.
bool hasNul(const QString& s) { return s.contains(QChar(0)); }

NetError nulRefused() { return NetError(NetError::ChannelError, QStringLiteral("text holds a NUL character")); }

// The UTF-8 form of a text into a field, reusing the field's memory.
template <typename Setter>
void setText(const QString& s, Setter set) {
  const QByteArray b = s.toUtf8();
  set(b.constData(), size_t(b.size()));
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
  QByteArray data = serialize(message);
  if (data.isEmpty()) return NetError(NetError::EmptyMessage, QString());
  NetError result;
  emit newData(data, &result);
  return result;
}

NetError Writer::SendPathQuery(QString path, PathQuery::PathQueryType type) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(path)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(type == PathQuery::Sync ? semessage::PathQuery::Sync : semessage::PathQuery::Backup);
  setText(path, [&](const char* d, size_t n) { m.mutable_pathq()->set_query_path(d, n); });
  return push(m);
}

NetError Writer::SendPathQueryResponse(QString path, PathState state) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(path)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::PathQueryResponseType);
  setText(path, [&](const char* d, size_t n) { m.mutable_pathqr()->set_queried_path(d, n); });
  m.mutable_pathqr()->set_path_state(semessage::PathQueryResponse::State(wireState(state)));
  return push(m);
}

NetError Writer::SendRootList(RootList list) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(list.language) || hasNul(list.username)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::RootListType);
  semessage::RootList* roots = m.mutable_roots();
  setText(list.language, [&](const char* d, size_t n) { roots->set_language(d, n); });
  setText(list.username, [&](const char* d, size_t n) { roots->set_username(d, n); });
  for (const Root& root : qAsConst(list.roots)) {
    if (hasNul(root.path)) return nulRefused();
    semessage::Root* wire = roots->add_roots();
    wire->set_root_type(semessage::Root::Type(wireRootType(root.kind)));
    setText(root.path, [&](const char* d, size_t n) { wire->set_root_path(d, n); });
    for (const Member& member : root.members) {
      if (hasNul(member.name) || hasNul(member.memberType)) return nulRefused();
      semessage::Member* w = wire->add_members();
      setText(member.name, [&](const char* d, size_t n) { w->set_name(d, n); });
      setText(member.memberType, [&](const char* d, size_t n) { w->set_member_type(d, n); });
    }
  }
  return push(m);
}

NetError Writer::SendCommand(Command command) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(command.path) || hasNul(command.command)) return nulRefused();
  semessage::Message& m = scratch(semessage::Message::CommandType);
  setText(command.path, [&](const char* d, size_t n) { m.mutable_command()->set_command_path(d, n); });
  setText(command.command, [&](const char* d, size_t n) { m.mutable_command()->set_command(d, n); });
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
