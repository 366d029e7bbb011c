/*
 * Drains the manager's mailbox and turns two kinds of message into output: mountpoint messages
 * update the set of available ids and are announced again as Task messages, while shell commands
 * become signals carrying the path. Messages of other types are taken from the queue and ignored.
 * The worker adds nothing, as its schedule() is empty.
 */
#include "lib/shell-ext/taskmanagerproxy.h"

#include "backup/folders/mountpointmessage.h"
#include "lib/shell-ext/shellmanagermessage.h"

QString toString(TaskManagerProxyMessage::Type type) {
  switch (type) {
    case TaskManagerProxyMessage::HttpGET: return QStringLiteral("HttpGET");
    case TaskManagerProxyMessage::HttpPOST: return QStringLiteral("HttpPOST");
    case TaskManagerProxyMessage::UnavailiableMountpoint: return QStringLiteral("UnavailiableMountpoint");
    case TaskManagerProxyMessage::AvailiableMountpoint: return QStringLiteral("AvailiableMountpoint");
  }
  return QString();
}

QDebug operator<<(QDebug dbg, TaskManagerProxyMessage::Type type) {
  QDebugStateSaver saver(dbg);
  dbg.noquote() << toString(type);
  return dbg;
}

TaskManagerProxy::TaskManagerProxy()
    : AbstractManager(new TaskManagerProxyWorker, nullptr), m_log(MLogger::logger(QStringLiteral("TMPr"))) {}

void TaskManagerProxy::push(TaskManagerProxyMessage* message) { publish(new Message(Message::Task, message)); }

void TaskManagerProxy::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    if (m->type == Message::MountpointMessage)
      processMountpointMesage(m);
    else if (m->type == Message::ShellManager)
      processShellMessage(m);
  }
}

void TaskManagerProxy::processMountpointMesage(Message* m) {
  auto* msg = dynamic_cast<MountpointMessage*>(m->content);
  if (!msg) return;
  // The embedded mountpoint's id wins unless it is -1: with mountpoint.id -1 and mountpoint_id 7
  // the result is 7, with mountpoint.id 3 it is 3 whatever the other holds.
  const int id = msg->mountpoint.id != -1 ? msg->mountpoint.id : msg->mountpoint_id;
  switch (msg->type) {
    case MountpointMessage::AvailiableMountpoint:
      m_available.insert(id);
      push(new TaskManagerProxyMessage(TaskManagerProxyMessage::AvailiableMountpoint, id));
      break;
    case MountpointMessage::UnavaliableMountpoint:
      push(new TaskManagerProxyMessage(TaskManagerProxyMessage::UnavailiableMountpoint, id));
      m_available.remove(id);
      break;
    case MountpointMessage::Mountpoints:
      // The list only adds: an id already in the set but absent here stays until an
      // UnavaliableMountpoint message removes it.
      for (const Mountpoint& mp : msg->mountpoints) {
        push(new TaskManagerProxyMessage(TaskManagerProxyMessage::AvailiableMountpoint, mp.id));
        m_available.insert(mp.id);
      }
      break;
    default:
      break;
  }
}

void TaskManagerProxy::processShellMessage(Message* m) {
  auto* msg = dynamic_cast<ShellmanagerMessage*>(m->content);
  // The cast yields null for absent or foreign content, so type() is read only from a real
  // ShellmanagerMessage; commands other than View and Share fall through below without effect.
  if (!msg || msg->type() != ShellmanagerMessage::Command) return;
  if (msg->command() == ShellmanagerMessage::View) {
    m_log.trace(QStringLiteral("View online %1").arg(msg->path()));
    emit RequestOpenViewOnline(msg->path());
  } else if (msg->command() == ShellmanagerMessage::Share) {
    m_log.debug(QStringLiteral("shell init share %1").arg(msg->path()));
    emit RequestShareFolder(msg->path());
  }
}
