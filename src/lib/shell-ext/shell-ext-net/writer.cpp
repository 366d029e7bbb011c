#include "lib/shell-ext/shell-ext-net/writer.h"

#include "shell-ext-net/message.pb.h"

namespace shellext {
namespace net {

namespace {

// A NUL would end the text where the extension's side reads it, so that it names another path.
bool hasNul(const QString& s) { return s.contains(QChar(0)); }

NetError nulRefused() { return NetError(NetError::ChannelError, QStringLiteral("text holds a NUL character")); }

std::string utf8(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), size_t(b.size()));
}

semessage::Message envelope(semessage::Message::Type type) {
  semessage::Message m;
  m.set_protocolversion(1);
  m.set_type(type);
  return m;
}

}  // namespace

Writer::Writer(QObject* parent) : QObject(parent) {}

QByteArray Writer::serialize(const semessage::Message& message) {
  std::string bytes;
  if (!message.SerializeToString(&bytes)) return QByteArray();
  return QByteArray(bytes.data(), int(bytes.size()));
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
  semessage::Message m = envelope(semessage::Message::PathQueryType);
  m.mutable_pathq()->set_query_type(type == PathQuery::Sync ? semessage::PathQuery::Sync : semessage::PathQuery::Backup);
  m.mutable_pathq()->set_query_path(utf8(path));
  return push(m);
}

NetError Writer::SendPathQueryResponse(QString path, PathState state) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(path)) return nulRefused();
  semessage::Message m = envelope(semessage::Message::PathQueryResponseType);
  m.mutable_pathqr()->set_queried_path(utf8(path));
  m.mutable_pathqr()->set_path_state(semessage::PathQueryResponse::State(wireState(state)));
  return push(m);
}

NetError Writer::SendRootList(RootList list) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(list.language) || hasNul(list.username)) return nulRefused();
  semessage::Message m = envelope(semessage::Message::RootListType);
  semessage::RootList* roots = m.mutable_roots();
  roots->set_language(utf8(list.language));
  roots->set_username(utf8(list.username));
  for (const Root& root : qAsConst(list.roots)) {
    if (hasNul(root.path)) return nulRefused();
    semessage::Root* wire = roots->add_roots();
    wire->set_root_type(semessage::Root::Type(wireRootType(root.kind)));
    wire->set_root_path(utf8(root.path));
    for (const Member& member : root.members) {
      if (hasNul(member.name) || hasNul(member.memberType)) return nulRefused();
      semessage::Member* w = wire->add_members();
      w->set_name(utf8(member.name));
      w->set_member_type(utf8(member.memberType));
    }
  }
  return push(m);
}

NetError Writer::SendCommand(Command command) {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  if (hasNul(command.path) || hasNul(command.command)) return nulRefused();
  semessage::Message m = envelope(semessage::Message::CommandType);
  m.mutable_command()->set_command_path(utf8(command.path));
  m.mutable_command()->set_command(utf8(command.command));
  return push(m);
}

NetError Writer::SendPing() {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message m = envelope(semessage::Message::PingType);
  return push(m);
}

NetError Writer::SendPong() {
  if (!m_open) return NetError(NetError::WriterClosed, QString());
  semessage::Message m = envelope(semessage::Message::PongType);
  return push(m);
}

}  // namespace net
}  // namespace shellext
