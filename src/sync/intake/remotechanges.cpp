// Remote change handling: one pushed PATH change becomes at most one sync event, or only its
// uuid carried forward.
#include "common/mlogger.h"
#include "server/push/mnotification.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/intake/sharechanges.h"
#include "sync/transforms/remotetransformer.h"
#include "sync/transforms/transform.h"
#include "sync/intake/mignorelist.h"
#include "sync/intake/uploadechoes.h"

namespace MSync {

namespace {
// Looked up once: it logs for every change that passes.
const MLogger::Logger& remotechangesLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MSMW"));
  return l;
}

int blockRemoteType(int subType) {
  switch (subType) {
    case MNote::Delete: return 0;
    case MNote::Upload: return 4;
    case MNote::Restore: return 2;
    case MNote::Copy: return 4;
    case MNote::MoveDir: return 5;
    case MNote::MoveFileEvent: return 6;
    case MNote::RestoreDir: return 1;
    default: return 7;
  }
}
}  // namespace

// Device "Molvo" is the sync area; everything else on the account belongs to backups.
bool is_non_sync_event(const MNote::MNotification& note) {
  const QString device = QStringLiteral("Molvo");
  if (note.isMove())
    return note.remotePath().section('/', 2, 2) != device && note.remotePath2().section('/', 2, 2) != device;
  return note.remotePath().section('/', 2, 2) != device;
}

QString MSyncManager::checkedLocal(const QString& remotePath, QString* reason) const {
  if (!m_context) return QString();
  return map_between_roots(m_context->data()->remote, m_context->data()->local, remotePath, reason);
}

void MSyncManager::carryUuid(const MolvoCommon::MUuid& w) {
  if (w.isNull()) return;
  if (MEmptyEvent* empty = m_queue->getQueuedEmptyEvent())
    empty->addUUID(w);
  else
    queueEvent(new MEmptyEvent(w));
}

bool MSyncManager::remoteNameRefused(const MNote::MNotification& note) const {
  const QString tested = note.isMove() ? note.remotePath2() : note.remotePath();
  if (engine::remoteNameUnusable(tested)) {
    remotechangesLog().trace(QStringLiteral("selectivly ignoring %1").arg(tested));
    return true;
  }
  QString reason;
  if ((note.isDownload() || note.isMove()) && engine::remotePathFiltered(tested, &reason)) {
    remotechangesLog().warn(QStringLiteral("Filtered : %1 > %2").arg(reason, tested));
    return true;
  }
  return false;
}

bool MSyncManager::shouldIgnore(MNote::MNotification& note, MolvoCommon::MUuid& w) {
  const QString root = m_context->data()->remote;
  if (remoteNameRefused(note)) return true;
  w = note.uuid();
  MIgnoreList* echoes = m_context->mIgnoreList.get();
  if (note.isDownload()) {
    if (note.eventSubType() == MNote::Copy && !path_is_within(root, note.remotePath2()) && !note.remotePath2().isEmpty()) {
      remotechangesLog().warn(QStringLiteral("Ignoring copy as part is not ok : %1 %2").arg(note.remotePath2().section('/', 2, 3), note.remotePath2()));
      return true;
    }
    if (echoes->checkShouldIgnoreAndRelease(note.remotePath(), w, Download)) return true;
    return m_queue->isUploading(checkedLocal(note.remotePath()));
  }
  if (note.isDelete()) return echoes->checkShouldIgnoreAndRelease(note.remotePath(), w, RemoteDelete);
  if (note.isMove()) {
    if (echoes->checkShouldIgnoreAndReleaseRename(note.remotePath(), note.remotePath2(), w)) {
      if (verboseTrace) remotechangesLog().trace(QStringLiteral("Ignoring %1").arg(note.toString()));
      return true;
    }
    return !path_is_within(root, note.remotePath()) && !path_is_within(root, note.remotePath2());
  }
  if (!note.isFolder()) {
    if (note.eventSubType() == MNote::CopyDir && !path_is_within(root, note.remotePath2())) {
      remotechangesLog().warn(QStringLiteral("Ignoring copy as part is not ok : %1 %2").arg(note.remotePath2().section('/', 2, 3), note.remotePath2()));
      return true;
    }
    return false;
  }
  return engine::folderCacheContains(m_context, checkedLocal(note.remotePath()));
}

bool MSyncManager::ownFolderDeletePending(const QString& remote) const {
  const QString root = m_context->data()->remote;
  MIgnoreList* busy = m_context->mIgnoreList.get();
  if (!busy) return false;
  for (QString folder = parent_of(remote); path_is_below(root, folder); folder = parent_of(folder))
    if (busy->hasBusyPath(folder, RemoteDelete)) return true;
  return false;
}

void MSyncManager::stopUploadsGoneInAccount(const QString& local) {
  // Uploads ahead of the move or delete would send an edit to the old place, and make it again
  // there beside the moved item, or be taken for synced by the delete and go to the Trash here:
  // stopped, the edit goes up from the new place once the move is made, and a delete keeps it.
  QList<MAbstractEvent*> ahead = m_queue->waitingEvents();
  if (MAbstractEvent* current = m_queue->currentEvent()) ahead.prepend(current);
  for (MAbstractEvent* e : ahead) {
    if (!e || e->eventType() != MAbstractEvent::Upload) continue;
    for (const QString& path : static_cast<MUploadEvent*>(e)->stopGoneInAccount(local))
      remotechangesLog().info(QStringLiteral("%1 is moved or deleted in the account: its upload waits for that").arg(path));
  }
}

void MSyncManager::add_remote_event(MNote::MNotification& note) {
  if (!m_context || !m_queue || m_stopping) return;
  remotechangesLog().info(QStringLiteral("Got %1").arg(note.toString()));
  if (is_non_sync_event(note)) {
    remotechangesLog().trace(QStringLiteral("Ignoring non sync event : %1").arg(note.toString()));
    return;
  }
  const QString root = m_context->data()->remote;
  MolvoCommon::MUuid w;
  // Names are fixed on the server only for items of the sync folder itself.
  const QString fixPath = note.isMove() ? note.remotePath2() : note.remotePath();
  if (path_is_below(root, fixPath)) {
    const transforms::transform_ptr t = transforms::transform::create(fixPath);
    if (t->action != transforms::transform::NoAction) {
      if (shouldIgnore(note, w)) {
        remotechangesLog().trace(QStringLiteral("Ignoring transform due to previous activity %1").arg(note.toString()));
        return;
      }
      if (note.isFolder()) t->is_dir = true;
      transforms::perform_remote(t, [](Error err) {
        MLogger::logger(QStringLiteral("MSMW")).debug(QStringLiteral("Remote transform : %1").arg(err.errorString()));
      });
      return;
    }
  }
  const MolvoCommon::MUuid u(note.uuid());
  if (u.isNull() || u == lastNotificationUuid) return;
  lastNotificationUuid = u;
  add_shared_folder_info(note, m_context->mSharedFolders);

  if (engine::blocksActive()) {
    const int t = blockRemoteType(note.eventSubType());
    engine::BlockAnswer a = engine::queryRemote(t, note.remotePath());
    bool discard = a == engine::BlockAnswer::Discard;
    if (a == engine::BlockAnswer::Update) discard = engine::modifyRemoteDiscards(t, note.remotePath(), note.remotePath2());
    if (discard) {
      remotechangesLog().trace(QStringLiteral("Discarding %1").arg(note.toString()));
      if (authFailed) return;
      carryUuid(u);
      return;
    }
  }
  if (authFailed) return;
  if (UploadEchoes* echoes = m_context->mUploadEchoes.get(); echoes && path_is_within(root, note.remotePath())) {
    // A new revision of a file whose upload waits in the queue is decided by that upload too.
    if (note.isDownload() && note.eventSubType() == MNote::Upload) {
      const QString local = checkedLocal(note.remotePath());
      const auto waits = [&local](MAbstractEvent* e) {
        return e && e->eventType() == MAbstractEvent::Upload && static_cast<MUploadEvent*>(e)->waitsToStart(local);
      };
      if (waits(m_queue->currentEvent()) || waits(m_queue->getQueuedUploadEvent())) echoes->awaitStart(note.remotePath());
    }
    UploadEchoes::Outcome taken;
    if (echoes->take(note, &taken)) {
      takeUploadOutcome(taken);
      return;
    }
  }
  if (shouldIgnore(note, w)) {
    remotechangesLog().debug(QStringLiteral("ignoring : %1").arg(note.toString()));
    carryUuid(w);
    return;
  }
  applyRemoteChange(note);
}

void MSyncManager::applyRemoteChange(MNote::MNotification& note) {
  const QString root = m_context->data()->remote;
  const MolvoCommon::MUuid u(note.uuid());
  if (is_share_marker(note.remotePath()) || is_share_marker(note.remotePath2())) {
    remotechangesLog().warn(QStringLiteral("Ignoring share marker in the remote tree %1").arg(note.toString()));
    carryUuid(u);
    return;
  }
  m_context->mIgnoreList->stopDelayedClear();

  // Every path that becomes local goes through the one checked mapping; a path that does not
  // map (outside the root, or with an empty, "." or ".." segment) makes no event.
  auto refuse = [&](const QString& path, const QString& why) {
    remotechangesLog().warn(QStringLiteral("Refusing remote path %1: %2").arg(path, why));
    carryUuid(u);
  };
  QString why;
  const QString p1 = note.remotePath();
  const QString p2 = note.remotePath2();
  const bool in1 = path_is_within(root, p1);
  const bool in2 = path_is_within(root, p2);
  if (!note.isMove() && !note.isCopy() && !in1) {
    queueEvent(new MEmptyEvent(u));
    return;
  }
  if (note.isCopy()) {
    if (map_between_roots(root, m_context->data()->local, p2, &why).isEmpty()) return refuse(p2, why);
    if (note.eventSubType() == MNote::CopyDir)
      queueEvent(new MRestoreEvent(p2, u));
    else
      queueEvent(new MDownloadEvent(note));
    return;
  }
  if (!note.isMove() && map_between_roots(root, m_context->data()->local, p1, &why).isEmpty()) return refuse(p1, why);
  if (note.isDelete()) {
    stopUploadsGoneInAccount(checkedLocal(p1));
    queueEvent(new MDeletePathEvent(note));
  } else if (note.isFolder()) {
    queueEvent(new MRemoteFolderAdded(note));
  } else if (note.isDownload()) {
    const QString local = checkedLocal(p1);
    // A pushed change meets whatever the user is doing here at the same moment.
    const auto live = [&note] {
      auto* e = new MDownloadEvent(note);
      e->setLive(true);
      return e;
    };
    if (m_queue->isUploading(local)) {
      queueEvent(live());
    } else if (m_queue->hasQueuedDownloadEvent()) {
      auto* queued = static_cast<MDownloadEvent*>(m_queue->lastEvent());
      queued->setLive(true);
      queued->addNotification(note);
    } else {
      queueEvent(live());
    }
    // Stored before this client's own delete of a folder above it was (that delete's echo has
    // not come): the delete may have taken it, unseen. Once it is here, the account is asked.
    if (ownFolderDeletePending(p1)) queueEvent(new MPutBackEvent(p1));
  } else if (note.isRestore()) {
    queueEvent(new MRestoreEvent(note));
  } else if (note.isMove()) {
    if (!in1 && in2) {
      if (map_between_roots(root, m_context->data()->local, p2, &why).isEmpty()) return refuse(p2, why);
      if (note.isFile())
        queueEvent(new MDownloadEvent(note));
      else
        queueEvent(new MRestoreEvent(p2, u));
    } else if (in1 && !in2) {
      if (map_between_roots(root, m_context->data()->local, p1, &why).isEmpty()) return refuse(p1, why);
      stopUploadsGoneInAccount(checkedLocal(p1));
      queueEvent(new MDeletePathEvent(p1, u));
    } else if (in1 && in2) {
      if (map_between_roots(root, m_context->data()->local, p1, &why).isEmpty()) return refuse(p1, why);
      if (map_between_roots(root, m_context->data()->local, p2, &why).isEmpty()) return refuse(p2, why);
      stopUploadsGoneInAccount(checkedLocal(p1));
      queueEvent(new MMoveEvent(note));
    } else {
      queueEvent(new MEmptyEvent(u));
    }
  } else {
    remotechangesLog().trace(QStringLiteral("Unhandled event %1").arg(note.toString()));
  }
}

void MSyncManager::takeUploadOutcome(const UploadEchoes::Outcome& out) {
  if (!m_context || !m_queue || m_stopping) return;
  if (out.own) {
    // The upload's own announcement: its echo mark goes with it.
    MolvoCommon::MUuid w(out.echo.uuid());
    if (m_context->mIgnoreList) m_context->mIgnoreList->checkShouldIgnoreAndRelease(out.remote, w, Download);
    MSyncFile row = m_context->mDatabase ? m_context->mDatabase->getFileByRemotePath(out.remote) : MSyncFile();
    const bool settled = row.isValid() && row.mLocalState == UpdatedFileState &&
                         row.mChecksum.compare(out.md5, Qt::CaseInsensitive) == 0;
    if (!out.moveFrom.isEmpty()) {
      remotechangesLog().info(QStringLiteral("The upload of %1 landed after the account moved %2 to %3")
                                  .arg(out.remote, out.moveFrom, out.moveTo));
      carryUuid(w);
      queueEvent(new MStrayUploadEvent(out.remote, out.moveFrom, out.moveTo, out.md5));
    } else if (out.afterDelete) {
      // The file is the account's again: a delete still to run here keeps it (its row no longer
      // vouches for it), and one that ran already is undone by fetching the file back.
      remotechangesLog().info(QStringLiteral("The upload of %1 landed after the account deleted it or its folder: it stays")
                                  .arg(out.remote));
      if (settled) {
        row.setLocalState(UploadingFileState);
        if (!m_context->mDatabase->updateFileById(row))
          remotechangesLog().warn(QStringLiteral("Unable to update file %1").arg(row.mLocalPath));
      }
      MNote::MNotification again = out.echo;
      applyRemoteChange(again);
    } else {
      carryUuid(w);
      if (settled && out.revision > 0 && row.mRevision != out.revision) {
        row.setRevision(out.revision);
        if (!m_context->mDatabase->updateFileById(row))
          remotechangesLog().warn(QStringLiteral("Unable to record revision %1 of %2").arg(out.revision).arg(out.remote));
      }
    }
  }
  if (!out.own && !out.moveFrom.isEmpty() && !out.md5.isEmpty()) {
    // An upload stopped on its way by a move never announced where it landed: the account is
    // asked whether it holds it at the old place.
    remotechangesLog().info(QStringLiteral("No word of the upload of %1 after the account moved %2 to %3: looking there")
                                .arg(out.remote, out.moveFrom, out.moveTo));
    queueEvent(new MStrayUploadEvent(out.remote, out.moveFrom, out.moveTo, out.md5, false));
  }
  for (const MNote::MNotification& covered : out.covered) queueEvent(new MCoveredRevisionEvent(covered));
  for (MNote::MNotification later : out.later) {
    if (remoteNameRefused(later)) {
      carryUuid(MolvoCommon::MUuid(later.uuid()));
      continue;
    }
    applyRemoteChange(later);
  }
}

}  // namespace MSync
