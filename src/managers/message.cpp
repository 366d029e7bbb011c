/*
 * Ties the lifetime of a payload to its envelope and turns message types into text for debug
 * output. Deleting a Message deletes its content through the virtual destructor, so publishers and
 * readers must not free the content themselves.
 */
#include "managers/message.h"

MessageContent::MessageContent(const Error& error) : m_error(error) {}

MessageContent::~MessageContent() = default;

Message::~Message() { delete content; }

QString Message::toString(Message::Type type) {
  switch (type) {
    case MountpointMessage:
      return QStringLiteral("Message::MountpointMessage");
    case ScanManager:
      return QStringLiteral("Message::ScanManager");
    case Downloader:
      return QStringLiteral("Message::Downloader");
    case NetworkManager:
      return QStringLiteral("Message::NetworkManager");
    case SyncManager:
      return QStringLiteral("Message::SyncManager");
    case Task:
      return QStringLiteral("Message::Task");
    case ExceptionManager:
      return QStringLiteral("Message::ExceptionManager");
    case UploadError:
      return QStringLiteral("Message::UploadError");
    case ShellManager:
      return QStringLiteral("Message::ShellManager");
    case JobManager:
      return QStringLiteral("Message::JobManager");
    // Both give the text "Message::None", so a log cannot tell them apart.
    case None:
    case TaskManager:  // has never had a text of its own
      break;
  }
  return QStringLiteral("Message::None");
}

QDebug operator<<(QDebug dbg, Message::Type type) {
  // Without the saver the stream would add its own space after the text as well.
  QDebugStateSaver saver(dbg);
  // QDebug puts a QString in quotes but prints a C string bare. The temporary byte array lives
  // until the end of the statement, which is long enough for constData().
  dbg.nospace() << Message::toString(type).toUtf8().constData();
  return dbg;
}
