/*
 * Queues requests for the service, runs them as asynchronous network tasks and reports outcomes as
 * signals. enqueue only puts a request in incoming; schedule must be called again and again for
 * anything to move. Each pass handles finished tasks, sorts new requests into availability and
 * runnable, applies cancellations, then starts tasks up to MaxInFlight. A started request sits in
 * inProgress under its task id until the task's finished signal notes that id and serviceCompleted
 * publishes, retries or withholds the outcome. The queues are shared under queueLock, and file and
 * folder work needs a connection stored for its mountpoint.
 */
#include "upload/network/networkmanagerworker.h"

#include <QDir>
#include <QUuid>
#include <QtDebug>
#include <chrono>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "platform/privatefolder.h"
#include "protocol/core/connection.h"
#include "protocol/core/factories.h"
#include "protocol/core/filemetadata.h"
#include "protocol/core/networkrequest.h"
#include "protocol/core/serverpath.h"
#include "protocol/tasks/backupconfirminfotask.h"
#include "protocol/tasks/confirmfilestore.h"
#include "protocol/tasks/filetasks.h"
#include "protocol/tasks/mountpointtasks.h"
#include "protocol/tasks/movetask.h"
#include "protocol/tasks/listingtasks.h"
#include "protocol/tasks/maintenancetasks.h"
#include "protocol/tasks/sharetasks.h"
#include "protocol/transfer/cphashtask.h"

namespace {

MLogger::Logger networkmanagerworkerLog() { return MLogger::Logger(QStringLiteral("NMW")); }

// True only for a path strictly inside root; root itself and empty paths give false. Both sides
// are cleaned first, so "/home/a/../b" becomes "/home/b" and fails against "/home/a". The slash
// added to root keeps "/home/ab/x" from matching "/home/a" by prefix.
bool isBelow(const QString& path, const QString& root) {
  if (root.isEmpty() || path.isEmpty()) return false;
  QString r = QDir::cleanPath(root);
  const QString p = QDir::cleanPath(path);
  if (!r.endsWith(QLatin1Char('/'))) r += QLatin1Char('/');
  return p.startsWith(r) && p.size() > r.size() && !p.contains(QLatin1String("/../"));
}

}  // namespace

// A request owns its task and deletes it at once. Code that needs the task to live until the event
// loop returns must call deleteLater and clear the pointer first, as serviceCompleted does.
NetworkManagerWorker::Request::~Request() { delete task; }

NetworkManagerWorker::NetworkManagerWorker(Credentials c, Mftp::Device d, QObject* parent)
    : AbstractNetworkManagerWorker(std::move(c), std::move(d), parent) {}

NetworkManagerWorker::~NetworkManagerWorker() {
  // Requests still queued or in flight go with the worker.
  QSet<Request*> all;
  // The set makes sure a pointer is freed once. byPath is not walked because it owns nothing: it
  // only points at requests held by these queues.
  for (Request* r : incoming) all.insert(r);
  for (Request* r : runnable) all.insert(r);
  for (Request* r : availability) all.insert(r);
  for (Request* r : inProgress) all.insert(r);
  qDeleteAll(all);
}

// Takes ownership of the request; null is refused with false. The network task is not created here
// but in a later schedule pass.
bool NetworkManagerWorker::enqueue(Request* request) {
  if (!request) return false;
  (void)state();  // passes through the state lock first, never holding both
  std::lock_guard<std::mutex> l(*queueLock);
  // Relies on the order of the action enum: only actions up to Create are indexed by path, and
  // only indexed requests can be found by dequeue.
  if (request->action <= Request::Create) byPath.insert(request->path, request);
  incoming.append(request);
  return true;
}

// Marks the path for cancelling and returns; moveToRunnable and cancelInProgress do the work in
// the next running schedule pass. False means no indexed request has this path.
bool NetworkManagerWorker::dequeue(const QString& path) {
  std::lock_guard<std::mutex> l(*queueLock);
  if (!byPath.contains(path)) return false;
  cancelled.append(path);
  return true;
}

int NetworkManagerWorker::inFlight() {
  std::lock_guard<std::mutex> l(*queueLock);
  return inProgress.size();
}

// Only notes the id, so the request and its task are not torn down while the task is still
// emitting. An id no longer in inProgress, such as one removed by cancelInProgress, is ignored.
void NetworkManagerWorker::requestFinished(int id) {
  std::lock_guard<std::mutex> l(*queueLock);
  if (inProgress.contains(id)) finished.append(id);
}

// Publishes finished work first, so the answer reflects tasks that have just ended. Only started
// tasks count: requests still waiting in the queues do not hold up the stop.
bool NetworkManagerWorker::readyToStop() {
  serviceCompleted();
  std::lock_guard<std::mutex> l(*queueLock);
  return inProgress.isEmpty();
}

void NetworkManagerWorker::schedule() {
  // Runs before the state check, so results of tasks already started are still delivered when the
  // worker is not Running.
  serviceCompleted();
  if (state() != Running) return;
  checkCredentials();
  const int check = credentialsChange ? credentialsChange->state : 0;
  std::unique_lock<std::mutex> l(*queueLock, std::defer_lock);
  // Waits at most about 100 ms for the lock, trying every millisecond, then gives up the pass.
  // Nothing is lost, since the queues stay as they are for the next call.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (!l.try_lock()) {
    if (std::chrono::steady_clock::now() > deadline) return;
    QThread::msleep(1);
  }
  // Must come before cancelInProgress. That method deletes the request it finds through byPath,
  // which is filled at enqueue; a request still in incoming would then leave a dangling pointer
  // there.
  moveToRunnable();
  cancelInProgress();
  // While a credentials change is in any other state no new task starts, but availability changes
  // are still carried out.
  serviceRequests(check == CredentialsChange::Idle || check == CredentialsChange::Quarantined);
}

void NetworkManagerWorker::moveToRunnable() {
  while (!incoming.isEmpty()) {
    Request* r = incoming.takeFirst();
    if (r->action == Request::Available || r->action == Request::Unavailable) {
      availability.append(r);
    } else if (r->action <= Request::Incomplete || (r->action >= Request::Restore && r->action <= Request::BackupConfirm)) {
      // Cancelled before it started: the request goes without a signal. Its mark stays in
      // cancelled, where cancelInProgress takes it out and finds no request left for it.
      if (cancelled.contains(r->path)) {
        byPath.remove(r->path);
        delete r;
      } else {
        runnable.append(r);
      }
    } else {
      // Actions outside the accepted enum ranges are discarded silently, so a new action must be
      // added to the condition above to be run.
      delete r;
    }
  }
}

void NetworkManagerWorker::cancelInProgress() {
  while (!cancelled.isEmpty()) {
    const QString path = cancelled.takeFirst();
    Request* r = byPath.take(path);
    if (!r) continue;
    if (r->task) {
      // Removing the id before the abort makes requestFinished ignore a late finished signal, so a
      // cancelled request publishes nothing.
      inProgress.remove(taskId(r->task));
      r->task->abort();
    } else {
      runnable.removeOne(r);
    }
    delete r;
  }
}

int NetworkManagerWorker::taskId(Mftp::NetworkRequest* task) { return task ? task->id() : -1; }

// Builds the remote root from this device and the folder. With syncSpecialCase a Sync folder is
// addressed under its own deviceName instead; serviceRequests asks for that when a folder becomes
// available, but not when it creates or deletes a mountpoint.
Mftp::ServerPath NetworkManagerWorker::rootOf(const BackupFolder& folder, bool syncSpecialCase) const {
  Mftp::ServerPath root(device.name, folder.name, folder.localPath);
  root.type = device.type;
  root.cid = device.sid;
  if (syncSpecialCase && folder.type == BackupFolder::Sync) {
    root.device = folder.deviceName;
    root.type = QStringLiteral("wat");
  }
  return root;
}

// Hands the task to the request and gives it the id that its finished signal will report. Called
// with queueLock held, because it changes inProgress.
void NetworkManagerWorker::track(Request* request, Mftp::NetworkRequest* task) {
  const int id = nextTaskId++;
  task->setId(id);
  request->task = task;
  connect(task, &Mftp::NetworkRequest::finished, this, &NetworkManagerWorker::requestFinished);
  inProgress.insert(id, request);
}

void NetworkManagerWorker::drop(Request* request) {
  // Another request for the same path may have taken over the index entry; removing it blindly
  // would make that one impossible to cancel.
  if (byPath.value(request->path) == request) byPath.remove(request->path);
  delete request;
}

// Turns a request into a task on the folder's connection. A null return means the action does not
// fit the kind, for example Move on a mountpoint, and the caller reports it as InvalidRequest.
Mftp::NetworkRequest* NetworkManagerWorker::startOperation(Request* r, Mftp::Connection* c) {
  using R = Request;
  switch (r->action) {
    case R::Delete:
      if (r->kind == R::File) {
        Mftp::FileMetaData m;
        m.localpath = r->path;
        return c->DeleteFile(m);
      }
      if (r->kind == R::Folder) return c->DeleteDir(Mftp::Path(r->path));
      return c->DeleteMountpoint();
    case R::Move:
      if (r->kind == R::File || r->kind == R::Folder)
        return c->Move(Mftp::Path(r->path), Mftp::Path(r->path2), r->kind == R::Folder);
      return nullptr;
    case R::Create:
      return r->kind == R::Folder ? c->CreateDir(Mftp::Path(r->path)) : nullptr;
    case R::List:
      return r->kind == R::Mountpoint ? c->List(Mftp::Path(r->path)) : nullptr;
    case R::GetShares:
      return c->GetShares();
    case R::ClearShare:
      return c->ClearSharedFolder(r->removeShare);
    case R::CreateShare:
      return c->CreateSharedFolder(r->createShare);
    case R::Cphash: {
      Mftp::FileMetaData m;
      m.localpath = r->path;
      m.size = r->size;
      m.checksum = r->checksum;
      m.created = r->created;
      m.modified = r->modified;
      return c->PostFile(m, r->cphash);
    }
    case R::Incomplete:
      return c->IncompleteFiles(Mftp::Path(r->path));
    case R::Restore:
      return r->kind == R::Mountpoint ? c->RestoreMountpoint() : nullptr;
    default:
      return nullptr;
  }
}

// Call it only for Create or Delete: whatever is not Create becomes a delete of the mountpoint.
Mftp::NetworkRequest* NetworkManagerWorker::startMountpointTask(Request* r, Mftp::Connection* c) {
  if (r->action == Request::Create) return c->CreateMountpoint();
  return c->DeleteMountpoint();
}

// These tasks use the network manager directly and need no folder connection.
Mftp::NetworkRequest* NetworkManagerWorker::startTask(Request* r) {
  switch (r->action) {
    case Request::MaintenanceTasks:
      return Mftp::GetMaintananceTasks(GetNetworkMananger());
    case Request::ReuploadList:
      return Mftp::GetReuploadList(GetNetworkMananger());
    case Request::BackupConfirm: {
      auto data = std::make_shared<Mftp::BackupConfirmData>(device.name, r->mountpoint.name);
      // Each device check gets its own spill file in the user's private folder; the store makes
      // it unique and removes it when it goes.
      const QString scratch = Platform::privateTempFolder(QStringLiteral("molvo")) + QStringLiteral("/confirm-") +
                              QUuid::createUuid().toString(QUuid::Id128);
      return Mftp::GetBackupConfirmInfo(data, GetNetworkMananger(), scratch, data->spill);
    }
    default:
      return nullptr;
  }
}

void NetworkManagerWorker::serviceRequests(bool tasksAllowed) {
  while (!availability.isEmpty()) {
    Request* r = availability.takeFirst();
    const int mp = r->mountpointId;
    if (r->action == Request::Unavailable) {
      // Without its connection no further file work can start for this mountpoint. Waiting
      // requests are then dropped without a signal, and those in flight are aborted.
      connections.remove(mp);
      for (auto it = runnable.begin(); it != runnable.end();) {
        if ((*it)->mountpointId == mp) {
          Request* gone = *it;
          it = runnable.erase(it);
          drop(gone);
        } else {
          ++it;
        }
      }
      QSet<int> waiting;
      for (auto it = inProgress.begin(); it != inProgress.end(); ++it) {
        if (it.value()->mountpointId != mp) continue;
        waiting.insert(it.key());
        if (it.value()->task) it.value()->task->abort();
      }
      // The unavailable signal must not go out while tasks still run. With file requests 11 and 12
      // in flight for mountpoint 4, {11, 12} is stored under 4; the end of 11 leaves {12}, and the
      // end of 12 empties the set and lets serviceCompleted emit unavailable(4).
      if (waiting.isEmpty()) {
        emit unavailable(mp);
      } else {
        pendingUnavailable.insert(mp, waiting);
      }
    } else {
      // A mountpoint reported available twice keeps its existing connection, but the signal is
      // sent each time.
      if (!connections.contains(mp)) {
        connections.insert(mp, std::make_shared<Mftp::Connection>(GetNetworkMananger(), rootOf(r->mountpoint, true),
                                                                  r->mountpoint.type == BackupFolder::Sync));
      }
      emit available(mp);
    }
    delete r;
  }

  // Requests that cannot start now stay in runnable, in order, for a later pass.
  if (!tasksAllowed || inProgress.size() >= MaxInFlight) return;
  while (!runnable.isEmpty() && inProgress.size() < MaxInFlight) {
    Request* r = runnable.takeFirst();
    Mftp::NetworkRequest* task = nullptr;
    if (auto c = connections.value(r->mountpointId)) {
      // A path outside the folder would map to some other remote item: nothing is deleted.
      if ((r->kind == Request::File || r->kind == Request::Folder) && !isBelow(r->path, c->root().local_root)) {
        emit failure(Error(Error::InvalidRequest,
                           QStringLiteral("The path %1 is not inside its backup folder %2").arg(r->path, c->root().local_root)));
        drop(r);
        continue;
      }
      task = startOperation(r, c.get());
      if (!task) {
        // The text is put together before drop, which frees r.
        const QString text = QStringLiteral("The request type '%1 : %2 : %3' was not understood by the worker")
                                 .arg(int(r->action))
                                 .arg(int(r->kind))
                                 .arg(r->path);
        drop(r);
        emit failure(Error(Error::InvalidRequest, text));
        continue;
      }
    } else if (r->kind == Request::Mountpoint && (r->action == Request::Create || r->action == Request::Delete)) {
      // A mountpoint can be created or deleted before it was ever made available, so it gets its
      // connection here. It is stored because a Restore following an incomplete Create runs on it.
      auto c = std::make_shared<Mftp::Connection>(GetNetworkMananger(), rootOf(r->mountpoint, false), false);
      connections.insert(r->mountpointId, c);
      task = startMountpointTask(r, c.get());
    } else if (r->action == Request::MaintenanceTasks || r->action == Request::ReuploadList ||
               r->action == Request::BackupConfirm) {
      task = startTask(r);
    } else {
      qDebug() << "NetworkManagerWorker: not activated" << int(r->action) << int(r->kind);
      const QString text = QStringLiteral("This mountpoint (%1) has not been activated by the mountpoint manager(%2)")
                               .arg(r->mountpointId)
                               .arg(connections.size());
      drop(r);
      emit failure(Error(Error::UnavailableMountpoint, text));
      continue;
    }
    if (!task) {
      drop(r);
      emit failure(Error(Error::InvalidRequest, QStringLiteral("The request could not be started")));
      continue;
    }
    track(r, task);
  }
}

// Picks the signal from the request's kind, then its action. The casts yield null when the task is
// missing or of another type, and the request's own data or an empty result is used instead. It
// runs under queueLock, so a directly connected slot must not call methods that take that lock.
void NetworkManagerWorker::publish(Request* r, const Error& error) {
  using R = Request;
  auto* t = r->task;
  switch (r->kind) {
    case R::File:
      if (r->action == R::Cphash) {
        auto* task = dynamic_cast<Mftp::CphashTask*>(t);
        auto record = task ? task->result() : r->cphash;
        if (!record) record = std::make_shared<Mftp::CphashRequestData>();
        // posted has no error argument, so the error travels inside the record.
        record->error = error;
        emit posted(record);
      } else if (r->action == R::Move) {
        emit renamed(r->mountpointId, r->path, r->path2, r->id, r->parentid, false, r->sync, error);
      } else if (r->action == R::Delete) {
        emit removed(r->mountpointId, r->path, r->id, r->parentid, false, r->sync, error);
      } else {
        emit failure(Error(Error::InvalidRequest,
                           QStringLiteral("File request was not understood by the server : %1").arg(t ? t->toString() : QString())));
      }
      break;
    case R::Folder:
      if (r->action == R::Create) {
        emit created(r->mountpointId, r->path, r->id, r->parentid, r->sync, error);
      } else if (r->action == R::Move) {
        emit renamed(r->mountpointId, r->path, r->path2, r->id, r->parentid, true, r->sync, error);
      } else if (r->action == R::Delete) {
        emit removed(r->mountpointId, r->path, r->id, r->parentid, true, r->sync, error);
      } else {
        emit failure(Error(Error::InvalidRequest, QStringLiteral("Folder request was not understood by the server : %1")
                                                      .arg(t ? t->toString() : QString())));
      }
      break;
    case R::Mountpoint:
      switch (r->action) {
        case R::Delete:
          // The connection goes whether or not the delete succeeded; the error argument tells
          // which.
          connections.remove(r->mountpointId);
          emit removed(r->mountpoint, error);
          break;
        case R::Create:
        case R::Restore:
          // Both actions end in the same signal, so receivers need not know that a Create was
          // finished by a Restore.
          emit created(r->mountpoint, error);
          break;
        case R::List: {
          // A listing that failed (cut off at its bound, damaged, short of its totals) is not
          // handed on in part: nothing of it is acted on.
          auto* task = dynamic_cast<Mftp::ModeListTask*>(t);
          emit listed(task && error.type() == Error::NoError ? task->result() : nullptr, error);
          break;
        }
        case R::GetShares: {
          auto* task = dynamic_cast<Mftp::listFolderSharesTask*>(t);
          // Unlike a listing, the result is handed on even with an error, so receivers need to
          // look at the error too.
          emit gotshares(task ? task->result() : nullptr, error);
          break;
        }
        case R::ClearShare: {
          auto* task = dynamic_cast<Mftp::ClearShareRequest*>(t);
          emit clearedshare(task ? task->result() : r->removeShare);
          break;
        }
        case R::CreateShare: {
          auto* task = dynamic_cast<Mftp::CreateSharedFolderTask*>(t);
          emit createdshare(task ? task->result() : r->createShare);
          break;
        }
        case R::Incomplete: {
          auto* task = dynamic_cast<Mftp::IncompleteFilesTask*>(t);
          emit incomplete(task && error.type() == Error::NoError ? task->result() : nullptr, error);
          break;
        }
        default:
          emit failure(Error(Error::InvalidRequest, QStringLiteral("Mountpoint request had no handler : %1")
                                                        .arg(t ? t->toString() : QString())));
      }
      break;
    case R::Task:
      if (r->action == R::MaintenanceTasks) {
        auto* task = dynamic_cast<Mftp::GetMaintananceTaskTask*>(t);
        emit gotmaintanencetasks(task ? task->result_strings() : std::vector<QString>(), error);
      } else if (r->action == R::ReuploadList) {
        auto* task = dynamic_cast<Mftp::GetReuploadListTask*>(t);
        emit gotreuploadlist(task ? task->result() : std::vector<QString>(), error);
      } else if (r->action == R::BackupConfirm) {
        auto* task = dynamic_cast<Mftp::GetBackupConfirmInfoTask*>(t);
        emit gotbackupconfirmlist(task ? task->results() : nullptr, error);
      }
      break;
  }
}

void NetworkManagerWorker::serviceCompleted() {
  QList<Request*> retry;
  {
    std::lock_guard<std::mutex> l(*queueLock);
    while (!finished.isEmpty()) {
      const int id = finished.takeFirst();
      Request* r = inProgress.take(id);
      // Happens when the request was cancelled after its id had been noted as finished.
      if (!r) {
        qDebug() << "void NetworkManagerWorker::serviceCompleted()"
                 << "Completed but not in queue" << id;
        continue;
      }
      const Error error = r->task ? r->task->error() : Error();
      bool publishIt = true;
      // The order of these branches matters: requests of a mountpoint going away, and cancelled
      // ones, are caught before the retry branches and so are not queued again.
      if (!(r->action == Request::Delete && r->kind == Request::Mountpoint) &&
          pendingUnavailable.contains(r->mountpointId)) {
        qDebug() << "OPS1";
        QSet<int>& waiting = pendingUnavailable[r->mountpointId];
        waiting.remove(id);
        if (waiting.isEmpty()) {
          pendingUnavailable.remove(r->mountpointId);
          emit unavailable(r->mountpointId);
        }
        publishIt = false;
      } else if (cancelled.contains(r->path)) {
        qDebug() << "void NetworkManagerWorker::serviceCompleted()"
                 << "nope..." << r->path;
        cancelled.removeOne(r->path);
        publishIt = false;
      } else if (error.type() == Error::NetworkDisabled && r->attempts <= 1) {
        networkmanagerworkerLog().trace(QStringLiteral("Retrying request due to disabled network object"));
        r->task->deleteLater();
        r->task = nullptr;
        ++r->attempts;
        retry << r;
        continue;
      } else if (r->kind == Request::Mountpoint && r->action == Request::Create && error.type() == Error::Incomplete) {
        // An Incomplete error on Create is not reported; a Restore for the same mountpoint takes
        // its place, and created is emitted once that ends.
        auto* restore = new Request();
        restore->kind = Request::Mountpoint;
        restore->action = Request::Restore;
        restore->mountpoint = r->mountpoint;
        restore->mountpointId = r->mountpointId;
        restore->path = r->path;
        restore->parentid = r->parentid;
        retry << restore;
        if (byPath.value(r->path) == r) byPath.remove(r->path);
        r->task->deleteLater();
        r->task = nullptr;
        delete r;
        continue;
      }
      if (publishIt) publish(r, error);
      // Sent in addition to the request's own signal, and also when publishing was withheld.
      if (error.type() != Error::NoError) emit failure(error);
      if (byPath.value(r->path) == r) byPath.remove(r->path);
      if (r->task) {
        // The task emitted finished from the event loop; it goes once that has unwound.
        r->task->deleteLater();
        r->task = nullptr;
      }
      delete r;
    }
  }
  // Done after the lock's scope has closed, because enqueue takes queueLock itself and the mutex
  // is not recursive.
  for (Request* r : retry) enqueue(r);
}
