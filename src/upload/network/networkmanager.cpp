/*
 * Translates between the message bus of the managers and the request queue of a network worker.
 * Incoming messages about backup folders, scans and tasks are decoded by installed reader
 * functions, turned into requests and enqueued on the worker. The worker answers through signals,
 * and a slot for each outcome wraps the result in a NetworkManagerMessage and publishes it. The
 * readers are shared by the whole process under a mutex, and must be installed before messages
 * arrive, since a message without its reader is dropped. Account lock messages are kept as state
 * here, which decides whether a scanned removal reaches the worker at all.
 */
#include "upload/network/networkmanager.h"

#include <QMutex>
#include <QtDebug>

#include "common/mlogger.h"
#include "managers/exceptionmanagermessage.h"
#include "protocol/tasks/sharetasks.h"
#include "protocol/transfer/cphashtask.h"

namespace {

QMutex g_networkmanagerReadersLock;
// Built on the first call and returned by reference without locking, so a caller must hold the
// mutex for as long as it uses the reference.
NetworkManager::MessageReaders& networkmanagerReaders() {
  static NetworkManager::MessageReaders r;
  return r;
}
// Hands out a copy, so the lock is released before a reader runs. A slow reader then blocks
// nobody, and one that installs readers itself does not deadlock on the non-recursive mutex.
NetworkManager::MessageReaders currentReaders() {
  QMutexLocker l(&g_networkmanagerReadersLock);
  return networkmanagerReaders();
}

using Req = NetworkManagerWorker::Request;

// The id and local path are repeated outside the folder record, in the same fields that requests
// for single files and folders fill.
Req* folderRequest(const BackupFolder& f, Req::Action action) {
  auto* r = new Req();
  r->kind = Req::Mountpoint;
  r->action = action;
  r->mountpoint = f;
  r->mountpointId = f.id;
  r->path = f.localPath;
  return r;
}

}  // namespace

// Replaces the whole set at once: a reader left empty in the new set switches its kind of message
// off, even if an earlier call had installed one.
void NetworkManager::setMessageReaders(MessageReaders r) {
  QMutexLocker l(&g_networkmanagerReadersLock);
  networkmanagerReaders() = std::move(r);
}

// The worker is either passed in or made here from the credentials and device. The base class is
// initialised first, and m_worker is then read back from it, so both refer to the same object. The
// qualified name matters: a plain "worker" would be the parameter, which is null when the worker
// is made here.
NetworkManager::NetworkManager(Credentials credentials, Mftp::Device device, QObject* parent,
                               NetworkManagerWorker* worker)
    : AbstractManager(worker ? worker : new NetworkManagerWorker(credentials, device), parent),
      m_worker(static_cast<NetworkManagerWorker*>(AbstractManager::worker)) {
  // Queued signal connections copy their arguments through Qt's meta-type system and look the
  // types up by name. An unregistered type makes Qt print a warning and not deliver the signal.
  qRegisterMetaType<std::vector<QString>>("std::vector<QString>");
  qRegisterMetaType<std::shared_ptr<Mftp::ConfirmfileStore>>("std::shared_ptr<Mftp::ConfirmfileStore>");
  qRegisterMetaType<std::shared_ptr<QList<Mftp::File>>>("std::shared_ptr<QList<Mftp::File>>");
  qRegisterMetaType<std::shared_ptr<Mftp::ModeListResult>>("std::shared_ptr<Mftp::ModeListResult>");
  qRegisterMetaType<std::shared_ptr<QList<Mftp::MShare>>>("std::shared_ptr<QList<Mftp::MShare>>");
  qRegisterMetaType<std::shared_ptr<Mftp::CreateShareRequestData>>("std::shared_ptr<Mftp::CreateShareRequestData>");
  qRegisterMetaType<std::shared_ptr<Mftp::RemoveShareRequestData>>("std::shared_ptr<Mftp::RemoveShareRequestData>");
  qRegisterMetaType<std::shared_ptr<Mftp::CphashRequestData>>("std::shared_ptr<Mftp::CphashRequestData>");
  qRegisterMetaType<BackupFolder>("BackupFolder");
  qRegisterMetaType<Error>("Error");
  using W = NetworkManagerWorker;
  W* w = m_worker;
  connect(w, &W::createdshare, this, &NetworkManager::createdshare);
  connect(w, &W::clearedshare, this, &NetworkManager::clearedshare);
  connect(w, &W::posted, this, &NetworkManager::posted);
  connect(w, &W::incomplete, this, &NetworkManager::incomplete);
  connect(w, &W::gotshares, this, &NetworkManager::gotshares);
  connect(w, &W::listed, this, &NetworkManager::listed);
  // The worker overloads both "removed" and "created", once for a single item and once for a whole
  // backup folder, so the signature has to be spelled out to select the right slot.
  connect(w, QOverload<int, QString, int, int, bool, bool, Error>::of(&W::removed), this, &NetworkManager::removedItem);
  connect(w, &W::renamed, this, &NetworkManager::renamed);
  connect(w, QOverload<int, QString, int, int, bool, Error>::of(&W::created), this, &NetworkManager::createdItem);
  connect(w, QOverload<BackupFolder, Error>::of(&W::created), this, &NetworkManager::createdFolder);
  connect(w, QOverload<BackupFolder, Error>::of(&W::removed), this, &NetworkManager::removedFolder);
  connect(w, &W::failure, this, &NetworkManager::failure);
  connect(w, &W::available, this, &NetworkManager::available);
  connect(w, &W::unavailable, this, &NetworkManager::unavailable);
  connect(w, &W::gotmaintanencetasks, this, &NetworkManager::gotmaintanencetasks);
  connect(w, &W::gotreuploadlist, this, &NetworkManager::gotreuploadlist);
  connect(w, &W::gotbackupconfirmlist, this, &NetworkManager::gotbackupconfirmlist);
}

void NetworkManager::updateCredentials(Credentials credentials) { m_worker->updateCredentials(credentials); }

// Drains the subscription until no message is left. Messages are handled strictly in order, so a
// lock notice applies to the scan messages after it, even within the same call.
void NetworkManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    switch (m->type) {
      case Message::MountpointMessage:
        processMountpointMessage(m);
        break;
      case Message::ScanManager:
        processScanMessage(m);
        break;
      case Message::TaskManager:
        processTaskmanagerMessage(m);
        break;
      case Message::ExceptionManager:
        processExceptionMessage(m->content);
        break;
      default:
        break;
    }
  }
}

// Queues one request for each folder of the event. A List is treated like Available, so a list of
// three folders gives three Available requests; event types outside the switch queue nothing.
void NetworkManager::processMountpointMessage(Message* m) {
  const auto reader = currentReaders().folder;
  if (!reader || !m->content) return;
  const auto event = reader(m->content);
  if (!event) return;
  Req::Action action;
  switch (event->type) {
    case FolderEvent::Create:
      action = Req::Create;
      break;
    case FolderEvent::Delete:
      action = Req::Delete;
      break;
    case FolderEvent::Available:
    case FolderEvent::List:
      action = Req::Available;
      break;
    case FolderEvent::Unavailable:
      action = Req::Unavailable;
      break;
    default:
      return;
  }
  for (const BackupFolder& f : event->folders) m_worker->enqueue(folderRequest(f, action));
}

// Turns the removals found by a scan into delete requests, one for each removed file or folder.
// Events not flagged as findings are ignored.
void NetworkManager::processScanMessage(Message* m) {
  const auto reader = currentReaders().scan;
  if (!reader || !m->content) return;
  const auto event = reader(m->content);
  if (!event || !event->findings) return;
  for (const Removal& r : event->removed) {
    const bool locked = m_lockError.is_write_locked();
    qDebug() << "NetworkManager removal" << r.path << (locked ? "true" : "false");
    if (locked) {
      // While the account is write-locked the removal is answered at once with the lock's error.
      // Listeners get the same Removed message as for a worker's result, and nothing is queued for
      // later.
      send(new NetworkManagerMessage(NetworkManagerMessage::Removed,
                                     r.folder ? NetworkManagerMessage::FolderEntity : NetworkManagerMessage::FileEntity,
                                     r.mountpoint, r.path, r.id, r.parentid, false, m_lockError));
      continue;
    }
    auto* q = new Req();
    q->kind = r.folder ? Req::Folder : Req::File;
    q->action = Req::Delete;
    q->mountpointId = event->mountpoint;
    q->path = r.path;
    q->id = r.id;
    q->parentid = r.parentid;
    q->sync = false;
    m_worker->enqueue(q);
  }
}

void NetworkManager::processTaskmanagerMessage(Message* m) {
  const auto reader = currentReaders().task;
  if (!reader || !m->content) return;
  const auto event = reader(m->content);
  if (!event) return;
  // The path field carries a label for the task here, not a file path.
  auto task = [](Req::Action action, const QString& path) {
    auto* r = new Req();
    r->kind = Req::Task;
    r->action = action;
    r->path = path;
    return r;
  };
  if (event->type == 2) {
    m_worker->enqueue(task(Req::MaintenanceTasks, QStringLiteral("GetMaintanenceTaskList")));
  } else if (event->type == 4) {
    m_worker->enqueue(task(Req::ReuploadList, QStringLiteral("ReuploadTask")));
  } else if (event->type == 3) {
    for (const BackupFolder& f : event->folders) {
      // The folder's path makes the label distinct for each folder: "/home/a" gives
      // "BackupConfirmTask/home/a".
      Req* r = task(Req::BackupConfirm, QStringLiteral("BackupConfirmTask") + f.localPath);
      r->mountpoint = f;
      m_worker->enqueue(r);
    }
  }
}

// The cast yields null for null content as well as for a foreign type, so no separate null check
// is needed.
void NetworkManager::processExceptionMessage(MessageContent* content) {
  auto* m = dynamic_cast<ExceptionManagerMessage*>(content);
  if (!m) return;
  if (m->kind() != ExceptionManagerMessage::AccountLocked && m->kind() != ExceptionManagerMessage::AccountUnlocked)
    return;
  // Locking and unlocking both overwrite the stored error. Whether removals are held back depends
  // on what this error says, not on the kind of message.
  m_lockError = m->error();
  MLogger::Logger(QStringLiteral("NM")).trace(QStringLiteral("lock? %1").arg(m_lockError.errorString()));
}

// Publishing is the last step for every result: the slots fill in all fields first and do not
// touch the content afterwards.
void NetworkManager::send(NetworkManagerMessage* content) { publish(new Message(Message::NetworkManager, content)); }

void NetworkManager::createdFolder(BackupFolder mp, Error error) {
  send(new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointCreated, NetworkManagerMessage::MountpointEntity, mp, error));
}
void NetworkManager::removedFolder(BackupFolder mp, Error error) {
  send(new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointDeleted, NetworkManagerMessage::MountpointEntity, mp, error));
}
void NetworkManager::removedItem(int mp, QString path, int id, int parentid, bool folder, bool sync, Error error) {
  send(new NetworkManagerMessage(NetworkManagerMessage::Removed,
                                 folder ? NetworkManagerMessage::FolderEntity : NetworkManagerMessage::FileEntity, mp, path,
                                 id, parentid, sync, error));
}
// The two unnamed ids from the signal are not passed on; listeners get only the paths.
void NetworkManager::renamed(int mp, QString path, QString path2, int, int, bool folder, bool sync, Error error) {
  send(new NetworkManagerMessage(NetworkManagerMessage::Renamed,
                                 folder ? NetworkManagerMessage::FolderEntity : NetworkManagerMessage::FileEntity, mp, path,
                                 path2, sync, error));
}
// The signal has no folder flag, so the entity is always a folder.
void NetworkManager::createdItem(int mp, QString path, int id, int parentid, bool sync, Error err) {
  send(new NetworkManagerMessage(NetworkManagerMessage::Created, NetworkManagerMessage::FolderEntity, mp, path, id,
                                 parentid, sync, err));
}
void NetworkManager::failure(Error error) {
  send(new NetworkManagerMessage(NetworkManagerMessage::NetworkError, NetworkManagerMessage::ErrorEntity, error));
}
// This constructor takes only the type, entity and error, so the payload and the sync flag are set
// on the message before it is sent.
void NetworkManager::listed(std::shared_ptr<Mftp::ModeListResult> result, Error err) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::ModeList, NetworkManagerMessage::MountpointEntity, err);
  m->sync = true;
  m->modeList = std::move(result);
  send(m);
}
void NetworkManager::gotshares(std::shared_ptr<QList<Mftp::MShare>> result, Error err) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::GotShares, NetworkManagerMessage::MountpointEntity, err);
  m->sync = true;
  m->shares = std::move(result);
  send(m);
}
// The error travels inside the result instead of beside it. It is read before the pointer is moved
// into the message, and a null result gives a default Error.
void NetworkManager::posted(std::shared_ptr<Mftp::CphashRequestData> result) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::Cphash, NetworkManagerMessage::FileEntity,
                                      result ? result->error : Error());
  m->sync = true;
  m->cphash = std::move(result);
  send(m);
}
void NetworkManager::incomplete(std::shared_ptr<QList<Mftp::File>> result, Error err) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::IncompleteCheck, NetworkManagerMessage::MountpointEntity, err);
  m->sync = true;
  m->incompleteFiles = std::move(result);
  send(m);
}
void NetworkManager::clearedshare(std::shared_ptr<Mftp::RemoveShareRequestData> result) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::ClearShare, NetworkManagerMessage::MountpointEntity,
                                      result ? result->error : Error());
  m->sync = true;
  m->removeShare = std::move(result);
  send(m);
}
void NetworkManager::createdshare(std::shared_ptr<Mftp::CreateShareRequestData> result) {
  auto* m = new NetworkManagerMessage(NetworkManagerMessage::CreateShare, NetworkManagerMessage::MountpointEntity,
                                      result ? result->error : Error());
  m->sync = true;
  m->createShare = std::move(result);
  send(m);
}
void NetworkManager::available(int id) {
  send(new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointAvailable, NetworkManagerMessage::MountpointEntity, id));
}
void NetworkManager::unavailable(int id) {
  send(new NetworkManagerMessage(NetworkManagerMessage::NetworkMountpointUnavailable, NetworkManagerMessage::MountpointEntity, id));
}
void NetworkManager::gotmaintanencetasks(std::vector<QString> tasks, Error err) {
  send(new NetworkManagerMessage(NetworkManagerMessage::GotMaintanenceTasks, std::move(tasks), err));
}
void NetworkManager::gotreuploadlist(std::vector<QString> checksums, Error err) {
  send(new NetworkManagerMessage(NetworkManagerMessage::GotReuploadList, std::move(checksums), err));
}
// No message type is passed here, unlike in the other slots; it is left to the constructor that
// takes this payload.
void NetworkManager::gotbackupconfirmlist(std::shared_ptr<Mftp::ConfirmfileStore> results, Error err) {
  send(new NetworkManagerMessage(std::move(results), err));
}
