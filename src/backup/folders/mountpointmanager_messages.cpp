// What the backup-folder manager does with the other managers' messages.
#include <QDir>
#include <QTimer>

#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/scan/scanmanagermessage.h"
#include "download/downloadmanagermessage.h"
#include "managers/exceptionmanagermessage.h"
#include "upload/errors/uploaderrormanagermessage.h"
#include "upload/networkmanagermessage.h"

namespace {
// Being a function-local static, the reader is built on first use, whatever the order in which
// other statics are initialised. All managers in the process share this one object and it has no
// lock, so it must be set before message handling begins.
MountpointManager::ShellCommandReader& shellReader() {
  static MountpointManager::ShellCommandReader reader;
  return reader;
}
}  // namespace

void MountpointManager::setShellReader(ShellCommandReader reader) { shellReader() = std::move(reader); }

// Drains the queue until nextMessage returns null. Messages are handled one by one in arrival
// order, and types without a case are dropped.
void MountpointManager::processMessages() {
  while (Message* m = sub()->nextMessage()) {
    switch (m->type) {
      case Message::ScanManager:
        processScanMessage(m);
        break;
      case Message::Downloader:
        processDownloaderMessage(m);
        break;
      case Message::NetworkManager:
        processNetworkMessage(m);
        break;
      case Message::ExceptionManager:
        processExceptionMessage(m);
        break;
      case Message::UploadError:
        processUploadErrorManagerMessage(m);
        break;
      case Message::ShellManager:
        // Calling an empty std::function would throw, hence the test. A reader that returns
        // nullopt leaves the message without effect; otherwise the request takes the same route as
        // a direct finderCommand call.
        if (shellReader())
          if (const std::optional<FinderRequest> r = shellReader()(m->content)) finderCommand(r->command, r->path);
        break;
      default:
        break;
    }
  }
}

void MountpointManager::processScanMessage(Message* m) {
  // The cast gives null when the content is missing or of another class, and an id of -1 names no
  // folder.
  auto* msg = dynamic_cast<ScanManagerMessage*>(m->content);
  if (!msg || msg->mountpointId == -1) return;
  const int id = msg->mountpointId;
  Mountpoint* mp = m_byId.value(id);
  // A message may still be queued when its folder's record is already gone, so an unknown id is
  // simply ignored.
  if (!mp) return;
  switch (msg->type) {
    case ScanManagerMessage::ScanStarted:
      // Counted before the deletion check, so the number of starts stays right even for a folder
      // being deleted, which otherwise keeps its status and is not entered in m_scanning.
      m_scanStarts[id] += 1;
      if (m_deleting.contains(id)) return;
      // A folder that is uploading keeps that status during the scan; only m_scanning then shows
      // that a scan runs.
      if (!mp->isUploading()) mp->setStatus(Mountpoint::Scanning);
      m_scanning.insert(id);
      break;
    case ScanManagerMessage::ScanDone:
      m_scanning.remove(id);
      // Remembers how many starts had been seen when a scan finished. After two starts and a done
      // both counters hold 2; the next start makes them 3 and 2, which shows a newer scan. A done
      // without any start stores 0 in both.
      m_scanDone[id] = m_scanStarts.value(id, 0);
      if (!m_scanStarts.contains(id)) m_scanStarts.insert(id, 0);
      // A running timer is not restarted, so a stream of finished scans cannot keep postponing its
      // timeout.
      if (m_settleTimer && !m_settleTimer->isActive()) m_settleTimer->start();
      break;
    case ScanManagerMessage::ScanMountpointAvailable:
      // The message type tells the StartStopper which manager answered. False means the
      // acknowledgement matched no start in progress, which is logged and changes nothing else
      // here.
      if (!m_startStopper.countStart(m->type, id))
        m_log.warn(QStringLiteral("ScanManagerMessage::start for mountpoint not starting %1").arg(id));
      break;
    case ScanManagerMessage::ScanMountpointUnavailable:
      if (!m_startStopper.countStop(m->type, id))
        m_log.warn(QStringLiteral("ScanManagerMessage::stop for mountpoint not stopping %1").arg(id));
      break;
    case ScanManagerMessage::ScanMountpointStatus:
      mp->count.update(MountpointCount::Total, {qint32(msg->counts.files), msg->counts.bytes});
      queueUpdate(id);
      break;
    case ScanManagerMessage::ScanManagerError:
      warn(mp, msg->warningKind, msg->warningPath, msg->error());
      // The same kind with NoError withdraws the warning, so it passes through warn above but must
      // not put the question to the user again.
      if (msg->warningKind == ScanManagerMessage::RemovalsHeld && msg->error().type() != Error::NoError)
        emit removalsHeld(Mountpoint(*mp), msg->warningFiles, msg->error().message());
      break;
    default:
      break;
  }
}

void MountpointManager::processNetworkMessage(Message* m) {
  auto* msg = dynamic_cast<NetworkManagerMessage*>(m->content);
  if (!msg || msg->mountpointId == -1) return;
  const int id = msg->mountpointId;
  Mountpoint* mp = m_byId.value(id);
  if (!mp) return;
  switch (msg->type()) {
    case NetworkManagerMessage::NetworkMountpointCreated:
      // Success and failure both go this way, with the error telling them apart. The copy stays
      // valid even if the record is removed during the call.
      finish_creating_mountpoint(Mountpoint(*mp), msg->error());
      break;
    case NetworkManagerMessage::NetworkMountpointDeleted:
      finish_deleting_mountpoint(Mountpoint(*mp), msg->error());
      break;
    case NetworkManagerMessage::NetworkError:
      m_log.warn(QStringLiteral("Unhandled network error %1").arg(msg->error().errorString()));
      break;
    case NetworkManagerMessage::NetworkMountpointAvailable:
      if (!m_startStopper.countStart(m->type, id))
        m_log.warn(QStringLiteral("NetworkManagerMessage::start for mountpoint not starting %1").arg(id));
      break;
    case NetworkManagerMessage::NetworkMountpointUnavailable:
      if (!m_startStopper.countStop(m->type, id))
        m_log.warn(QStringLiteral("NetworkManagerMessage::Stop for mountpoint not stopping %1").arg(id));
      break;
    default:
      break;
  }
}

void MountpointManager::processDownloaderMessage(Message* m) {
  auto* msg = dynamic_cast<DownloadManagerMessage*>(m->content);
  if (!msg) return;
  if (msg->type() == DownloadManagerMessage::MountpointUnavailiable) {
    // The id goes to the StartStopper without a lookup in m_byId, so an acknowledgement is passed
    // on even when the folder has no record.
    if (!m_startStopper.countStop(m->type, msg->mountpoint()))
      m_log.trace(QStringLiteral("DownloadManagerMessage::stop for mountpoint not stopping %1").arg(msg->mountpoint()));
  } else if (msg->type() == DownloadManagerMessage::MountpointAvailiable && msg->mountpoint() != -1) {
    if (!m_startStopper.countStart(m->type, msg->mountpoint()))
      m_log.trace(QStringLiteral("DownloadManagerMessage::start for mountpoint not starting %1").arg(msg->mountpoint()));
  }
}

void MountpointManager::processExceptionMessage(Message* m) {
  auto* msg = dynamic_cast<ExceptionManagerMessage*>(m->content);
  if (!msg) return;
  if (msg->kind() == ExceptionManagerMessage::StopEverything) {
    m_log.trace(QStringLiteral("Received exception->stop, stopping everything"));
    stopManagers(false);
  } else if (msg->kind() == ExceptionManagerMessage::ResumeEverything) {
    m_log.trace(QStringLiteral("Received exception->resume"));
  }
}

// The failed uploads of each folder, as the upload-error manager counts them: the folder list
// shows them and offers the folder's error list while there are any.
void MountpointManager::processUploadErrorManagerMessage(Message* m) {
  auto* msg = dynamic_cast<UploadErrorManagerMessage*>(m->content);
  if (!msg || msg->type() != UploadErrorManagerMessage::ErrorList) return;
  // The message is taken as the complete list. If folder 3 had 4 failures and folder 5 had 2, a
  // message with only 3:1 updates folder 3 with 1 and the second loop resets folder 5 to 0.
  const QHash<int, int>& errors = msg->errors();
  for (auto it = errors.constBegin(); it != errors.constEnd(); ++it) {
    Mountpoint* mp = m_byId.value(it.key());
    if (!mp) continue;
    // Starting from a fresh count makes add yield just the reported number. The message carries no
    // sizes, so bytes are 0.
    MountpointCount count;
    count.add(MountpointCount::UploadError, {qint32(it.value()), 0});
    mp->updateCount(count);
    queueUpdate(mp->id);
  }
  for (Mountpoint* mp : qAsConst(m_byId)) {
    // Folders in the message were handled above, and those already at zero are skipped to avoid
    // queueing updates that change nothing.
    if (errors.contains(mp->id) || mp->count.get(MountpointCount::UploadError).files <= 0) continue;
    m_log.trace(QStringLiteral("Resetting errorcount for mountpoint : %1 - %2").arg(mp->id).arg(mp->name));
    mp->count.update(MountpointCount::UploadError, {0, 0});
    queueUpdate(mp->id);
  }
}

void MountpointManager::finderCommand(int command, QString path) {
  // The channel's peer is another program: its paths are tidied and matched against the stored
  // roots exactly, so that no command reaches a folder the user did not point at.
  path = QDir::cleanPath(path);
  // cleanPath works on the text alone: "/data//docs/" becomes "/data/docs", but symbolic links are
  // not resolved.
  switch (command) {
    case FinderDelete: {
      m_log.trace(QStringLiteral("remove to backup %1").arg(path));
      // With a root of "/data/docs", a delete command for "/data/docs/old" finds no record and
      // ends here, leaving the folder in the backup.
      Mountpoint* mp = m_byPath.value(path);
      if (!mp) {
        m_log.trace(QStringLiteral("Cannot remove mountpoint. dont have %1").arg(path));
        return;
      }
      del(Mountpoint(*mp));
      break;
    }
    case FinderAddToBackup:
      m_log.trace(QStringLiteral("add to backup %1").arg(path));
      // The command carries only a path, so add receives a null name.
      add(path, QString());
      break;
    case FinderExclude:
    case FinderUnexclude: {
      const bool exclude = command == FinderExclude;
      m_log.trace((exclude ? QStringLiteral("exclude to backup %1") : QStringLiteral("unexclude from backup %1")).arg(path));
      const int id = Mountpoint::GetForPath(m_byId, path);
      // An id below 1 means no folder was found for the path.
      if (id < 1) {
        m_log.warn((exclude ? QStringLiteral("No such mountpoint for exclude %1")
                            : QStringLiteral("No such mountpoint for unexclude %1"))
                       .arg(path));
        return;
      }
      if (exclude) {
        // keepCopies stays at its default of false, so the excluded files' copies leave the
        // service too. The signal that follows carries -1, not the folder's id, so a receiver must
        // go by the path.
        addExcludes(id, {path}, true);
        emit addedExcludes(-1, {path}, true);
      } else {
        removeExcludes(id, {path});
        emit removedExcludes(-1, {path}, true);
      }
      break;
    }
    default:
      break;
  }
}

// Needs a non-null record. NoError skips only the log; the signal still goes out, since that is
// how a warning is taken back. An empty path is replaced by the folder's root.
void MountpointManager::warn(Mountpoint* mp, int kind, const QString& path, const Error& warning) {
  if (warning.type() != Error::NoError)
    m_log.warn(QStringLiteral("Backup folder [%1] %2: %3").arg(mp->id).arg(mp->path, warning.message()));
  emit folderWarning(Mountpoint(*mp), kind, path.isEmpty() ? mp->path : path, warning);
}

void MountpointManager::answerHeldRemovals(int mountpointId, bool follow) {
  // The folder may have been removed while the question was open; the answer is then dropped and
  // nothing is published.
  if (!m_byId.contains(mountpointId)) return;
  m_log.info(QStringLiteral("Held removals of [%1]: %2").arg(mountpointId).arg(follow ? "the backup follows" : "the backup keeps them"));
  auto* msg = new MountpointMessage(MountpointMessage::HeldRemovalsAnswer, mountpointId);
  // Set before publishing, because the message is handed over there and must not be changed
  // afterwards.
  msg->follow = follow;
  publishMountpointMessage(msg);
}
