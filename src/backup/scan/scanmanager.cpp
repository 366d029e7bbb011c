/*
 * Links the managers' message queue to the scan worker. Incoming messages are sorted by type in
 * processMessages and become calls on the worker, which mostly just queue work for later. Results
 * come back as worker signals, wired up in the constructor; each slot packs its arguments into a
 * new ScanManagerMessage and hands it to send. The only scan state kept here is syncMountpointId,
 * which has to be set by an availability message before it can hold back that folder's
 * unavailability.
 */
#include "backup/scan/scanmanager.h"

#include "backup/folders/mountpointmessage.h"
#include "managers/exceptionmanagermessage.h"
#include "server/tasks/taskmanagermessage.h"
#include "upload/errors/uploaderrormanagermessage.h"
#include "upload/networkmanagermessage.h"

namespace {
// One reader shared by every ScanManager. It is built on the first call, so setShellReader may run
// at any time before that, and it starts empty, which is why processMessages tests it before
// calling it.
ScanManager::ShellQueryReader& shellReader() {
  static ScanManager::ShellQueryReader reader;
  return reader;
}
}  // namespace

void ScanManager::setShellReader(ShellQueryReader reader) { shellReader() = std::move(reader); }

ScanManager::ScanManager(ScanManagerWorker* worker, QObject* parent)
    : AbstractManager(worker, parent), m_worker(worker), m_log(MLogger::logger(QStringLiteral("SM"))) {
  // Kinds and results cross as plain ints, and the list, count and error types are registered by
  // the worker's constructor: a queued connection between threads can only carry types Qt knows.
  connect(worker, &ScanManagerWorker::scanning, this, &ScanManager::scanning);
  connect(worker, &ScanManagerWorker::done, this, &ScanManager::done);
  connect(worker, &ScanManagerWorker::found, this, &ScanManager::found);
  connect(worker, &ScanManagerWorker::status, this, &ScanManager::status);
  connect(worker, &ScanManagerWorker::cancelActions, this, &ScanManager::cancelActions);
  connect(worker, &ScanManagerWorker::requestIgnored, this, &ScanManager::requestIgnored);
  connect(worker, &ScanManagerWorker::pathQueried, this, &ScanManager::pathQueried);
  connect(worker, &ScanManagerWorker::warning, this, &ScanManager::warning);
  // Emitted once the worker has deleted the folder's rows, so the message never runs ahead of the
  // deletion.
  connect(worker, &ScanManagerWorker::mountpointDeleted, this,
          [this](int id) { send(new ScanManagerMessage(id, ScanManagerMessage::ScanMountpointDeleted)); });
}

void ScanManager::setInludeHiddenFiles(bool include) { ScanManagerWorker::setIncludeHiddenFiles(include); }

void ScanManager::send(ScanManagerMessage* content) { publish(new Message(Message::ScanManager, content)); }

void ScanManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    switch (m->type) {
      case Message::MountpointMessage:
        processMountpointMessage(m);
        break;
      case Message::NetworkManager:
        processNetworkMessage(m);
        break;
      case Message::TaskManager:
        if (auto* t = dynamic_cast<TaskManagerMessage*>(m->content))
          if (t->type == TaskManagerMessage::ReuploadFiles) m_worker->reupload_please(t->files);
        break;
      case Message::ExceptionManager:
        if (auto* e = dynamic_cast<ExceptionManagerMessage*>(m->content)) {
          // Stopping and resuming the managers is the coordinator's; the scanner only notes it.
          if (e->kind() == ExceptionManagerMessage::StopEverything)
            m_log.trace(QStringLiteral("Received exception->stop"));
          else if (e->kind() == ExceptionManagerMessage::ResumeEverything)
            m_log.trace(QStringLiteral("Received exception->resume"));
        }
        break;
      case Message::ShellManager:
        // The extension asks for a path's state; the worker answers with pathQueried.
        if (shellReader())
          if (const std::optional<QString> path = shellReader()(m->content)) m_worker->pathQuery(*path);
        break;
      case Message::UploadError:
        // The worker queues a forced scan of each named folder that still has a path. That scan
        // offers rows in state PersistedError again even if their files have not changed.
        if (auto* u = dynamic_cast<UploadErrorManagerMessage*>(m->content))
          if (u->type() == UploadErrorManagerMessage::ResolveRequest) m_worker->retry(u->folders());
        break;
      default:
        break;
    }
  }
}

void ScanManager::processNetworkMessage(Message* m) {
  auto* n = dynamic_cast<NetworkManagerMessage*>(m->content);
  // Only the answer to a removal of a backup row; the sync folder's and whole backup
  // folders' removals are not the scanner's.
  if (!n || n->type() != NetworkManagerMessage::Removed || n->entity == NetworkManagerMessage::MountpointEntity ||
      n->entity == NetworkManagerMessage::ErrorEntity || n->sync)
    return;
  // Refusals are passed on too: without an error the row can go, with one a folder's row is
  // undeleted and a file's is marked failed. Whatever is not a FolderEntity here counts as a file.
  m_worker->removed(n->mountpointId, n->entity == NetworkManagerMessage::FolderEntity, n->id, n->error());
}

void ScanManager::processMountpointMessage(Message* m) {
  auto* msg = dynamic_cast<MountpointMessage*>(m->content);
  if (!msg) return;
  switch (msg->type) {
    case MountpointMessage::AvailiableMountpoint:
      if (msg->mountpoint.type == Mountpoint::Sync)
        syncMountpointId = msg->mountpoint.id;
      else
        m_worker->availableMountpoint(msg->mountpoint);
      // Sent for the sync folder as well, which the worker is not given. For a backup folder the
      // worker has only queued the start, so no scan has run yet.
      send(new ScanManagerMessage(msg->mountpoint.id, ScanManagerMessage::ScanMountpointAvailable));
      break;
    case MountpointMessage::Mountpoints:
      for (const Mountpoint& mp : msg->mountpoints) {
        if (mp.type != Mountpoint::Backup)
          syncMountpointId = mp.id;
        else
          m_worker->availableMountpoint(mp);
        send(new ScanManagerMessage(mp.id, ScanManagerMessage::ScanMountpointAvailable));
      }
      break;
    case MountpointMessage::UnavaliableMountpoint: {
      // The id may come in either field, -1 meaning unset: mountpoint.id -1 with mountpoint_id 7
      // gives 7.
      const int id = msg->mountpoint.id != -1 ? msg->mountpoint.id : msg->mountpoint_id;
      if (id != syncMountpointId) m_worker->unavailableMountpoint(id);
      send(new ScanManagerMessage(id, ScanManagerMessage::ScanMountpointUnavailable));
      break;
    }
    case MountpointMessage::DeleteMountpoint:
      // Nothing is published yet. The worker drops the folder from its available ones, aborts a
      // scan of it, deletes the rows later on and then emits mountpointDeleted.
      m_worker->deleteMountpoint(msg->mountpoint.id != -1 ? msg->mountpoint.id : msg->mountpoint_id);
      break;
    case MountpointMessage::AddExcludes:
      // The list the backup-folder manager keeps applies to every backup folder.
      m_worker->addExcludes(-1, msg->paths, msg->immediate, msg->keepCopies);
      break;
    case MountpointMessage::RemoveExcludes:
      // Takes no rescan flag, unlike adding: entries hidden until now have no rows, so the worker
      // always queues forced scans of the folders a pattern touches.
      m_worker->removeExcludes(-1, msg->paths);
      break;
    case MountpointMessage::HeldRemovalsAnswer:
      // Has an effect only while the worker is asking about this folder. With follow the held
      // removals go out; without it their rows are forgotten and the service keeps its copies.
      m_worker->answerHeldRemovals(msg->mountpoint_id, msg->follow);
      break;
    case MountpointMessage::StartScanning:
      // Forced, so that even a settled folder whose digest still matches is compared entry by
      // entry. An id that is not available queues nothing.
      m_worker->startScan(msg->mountpoint_id != -1 ? msg->mountpoint_id : msg->mountpoint.id, true);
      break;
    default:
      break;
  }
}

void ScanManager::scanning(int mountpointId, int type) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanStarted);
  c->scanType = scanTypeValue(type);
  send(c);
}

// Pairs with scanning: a scan refused because of its root still emits both, with ScanAborted as
// the result.
void ScanManager::done(int mountpointId, int result, int type) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanDone);
  c->scanType = scanTypeValue(type);
  c->setResult(ScanManagerMessage::ScanResults(result));
  send(c);
}

void ScanManager::found(int mountpointId, ScanMessageFindingList findings) {
  if (!findings || findings->isEmpty()) return;
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanFindings);
  // The list is shared with the readers, not copied, so it must not change after this.
  c->setFindings(findings);
  send(c);
}

void ScanManager::status(int mountpointId, ScanCounts::Counts counts) {
  send(new ScanManagerMessage(mountpointId, counts, ScanManagerMessage::NoReason));
}

// The ids are file rows whose uploads were pending in a folder that is now gone.
void ScanManager::cancelActions(int mountpointId, QList<int> toCancel) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanCancelledAction);
  c->setCancelled(toCancel);
  send(c);
}

// The folderId can be -1, when the path that was not scanned has no row.
void ScanManager::requestIgnored(int mountpointId, int folderId) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanRequestIgnored);
  c->folderId = folderId;
  send(c);
}

void ScanManager::pathQueried(QString path, int state) {
  auto* c = new ScanManagerMessage(-1, ScanManagerMessage::ScanPathQueryResponse);
  // The message owns the answer and frees it in its destructor. The path is the one asked for,
  // even if the disk spells it in another normal form.
  c->pathAnswer = new ScanManagerMessage::PathAnswer{shellext::net::PathState(state), path};
  send(c);
}

void ScanManager::warning(int mountpointId, int kind, QString path, Error warning, int files) {
  auto* c = new ScanManagerMessage(mountpointId, ScanManagerMessage::ScanManagerError);
  c->setError(warning);
  c->warningKind = ScanManagerMessage::WarningKind(kind);
  c->warningPath = path;
  // Counts files for held or waiting removals, but paths for unreadable folders and names that are
  // not UTF-8.
  c->warningFiles = files;
  send(c);
}
