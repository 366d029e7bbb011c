// Local change handling: one change of the sync folder becomes at most one sync event.
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/partialfile.h"
#include "platform/filewatch.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/noticeboard.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/syncevents.h"
#include "sync/intake/eventfilter.h"
#include "sync/intake/interceptor.h"
#include "sync/intake/sharechanges.h"
#include "sync/shares/sharedfoldermanager.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
const MLogger::Logger& localchangesLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("MSMW"));
  return logger;
}

int blockLocalType(const Event& e) {
  switch (e.type) {
    case Event::Added:
    case Event::Updated: return e.is_dir ? 4 : 1;
    case Event::Deleted: return 0;
    case Event::Moved: return e.is_dir ? 2 : 3;
    case Event::FolderChanged: return e.is_dir ? 4 : 1;
    default: return 4;
  }
}

bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

// Local input the service must never see: names that are not valid UTF-8 (decoded with
// replacement characters), paths the service cannot hold, and the side files of the client's
// own copies and moves.
QString unsafeReason(const QString& root, const Event& e) {
  for (const QString& p : {e.path, e.destination}) {
    if (p.isEmpty()) continue;
    if (!path_is_within(root, p)) return QStringLiteral("outside the sync folder");
    if (p.size() >= 1024) return QStringLiteral("path of %1 characters").arg(p.size());
    if (p.contains(QChar(QChar::ReplacementCharacter))) return QStringLiteral("name not valid UTF-8");
    // The last piece of the path, as section('/', -1) gives it.
    const QString name = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    if (Platform::FileWatchBackend::isSideFile(name)) return QStringLiteral("side file");
    // The share marker is the client's own bookkeeping inside a shared folder; it never travels.
    if (is_share_marker(p)) return QStringLiteral("share marker");
    // So is the folder icon it writes into the sync folder and each shared folder, with the
    // temporary file the icon is written through.
    if (name == QLatin1String("Icon\r") || name.startsWith(QLatin1String("Icon\r."))) return QStringLiteral("folder icon");
  }
  return QString();
}
}  // namespace

void MSyncManager::local_filesystem_event(std::shared_ptr<Event> e) {
  if (!e || !m_context || !m_queue) return;
  heardOf(*e);
  if (e->type == Event::FolderNeedsAttention) {
    localchangesLog().trace(QStringLiteral("Transform 1 is probably resolved and we must confirm the state of the transform root: %1").arg(e->path));
    confirm_sub_tree(e->path);
    return;
  }
  if (!m_interceptor) {
    local_filesystem_event_wrapped(e);
    return;
  }
  const bool taken = m_interceptor->intercept(e);
  {
    QMutexLocker locker(&m_interceptor->mutex);
    m_interceptor->held.append(m_interceptor->released);
    m_interceptor->released.clear();
  }
  const QList<std::shared_ptr<Event>> produced = std::exchange(m_interceptor->held, {});
  for (const std::shared_ptr<Event>& p : produced) {
    if (p->type == Event::FolderNeedsAttention) {
      localchangesLog().trace(QStringLiteral("Transform 2 is probably resolved and we must confirm the state of the transform root: %1").arg(p->path));
      confirm_sub_tree(p->path);
      return;
    }
    local_filesystem_event_wrapped(p);
  }
  if (taken)
    localchangesLog().trace(QStringLiteral("intercepted : %1").arg(e->toString()));
  else
    local_filesystem_event_wrapped(e);
}

bool MSyncManager::queueTypeChangeDelete(const Event& ev) {
  if (ev.type != Event::Added && ev.type != Event::Updated) return false;
  // An item made in the place of a synced one of the other type (a file where a folder was, a
  // folder where a file was) whose delete the watcher did not report on its own: it folded
  // into the add, or went with a new folder it was still listing. The synced item goes from
  // the account first, then the new one goes up.
  const bool replaced = ev.is_dir ? m_context->mDatabase && m_context->mDatabase->getFileByLocalPath(ev.path).isValid()
                                  : engine::folderCacheContains(m_context, ev.path);
  if (!replaced) return false;
  const auto deletes = [&ev](const MAbstractEvent* e) {
    return e && e->eventType() == MAbstractEvent::LocalDelete && static_cast<const MLocalDeleteEvent*>(e)->path() == ev.path;
  };
  if (deletes(m_queue->currentEvent())) return true;
  for (const MAbstractEvent* waiting : m_queue->waitingEvents())
    if (deletes(waiting)) return true;
  auto* gone = new MLocalDeleteEvent(ev.path);
  if (!gone->isValid()) {
    delete gone;
    return false;
  }
  localchangesLog().info(QStringLiteral("%1 took the place of a synced %2: it goes from the account first")
                             .arg(ev.path, ev.is_dir ? QStringLiteral("file") : QStringLiteral("folder")));
  m_queue->addEvent(gone);
  return true;
}

void MSyncManager::withdrawUntextNotices(const QString& path) {
  if (!m_notices) return;
  QList<SyncNotice> left = m_notices->of(SyncNotice::NameNotUtf8);
  const int before = left.size();
  left.erase(std::remove_if(left.begin(), left.end(), [&path](const SyncNotice& n) { return path_is_within(path, n.path); }),
             left.end());
  if (left.size() != before) m_notices->set(SyncNotice::NameNotUtf8, left);
}

void MSyncManager::followGoneChanges(const QString& from, const QString& to, bool byUser) {
  MIgnoreList* echoes = m_context ? m_context->mIgnoreList.get() : nullptr;
  if (!echoes || to.isEmpty()) return;
  // A change reported later for a path below the folder's old one follows it there too.
  echoes->noteMove(from, to, byUser);
  for (const MIgnoreList::Gone& g : echoes->takeGoneBelow(from)) {
    const QString now = to + g.path.mid(from.size());
    if (g.type == MIgnoreList::DeletedInAccount) {
      m_followingGone = true;
      if (g.isDir)
        followAccountFolderDelete(g.path, now);
      else
        followAccountDelete(g.path, g.size, g.modified, now);
      m_followingGone = false;
      continue;
    }
    if (!LocalFileStat::of(now).exists) continue;
    localchangesLog().info(QStringLiteral("Change of %1 follows the move to %2").arg(g.path, now));
    // The user's own change, queued behind the move that carries its folder: not an echo of it.
    m_followingGone = true;
    takeInMoved(Event::Type(g.type), now, g.isDir);
    m_followingGone = false;
  }
}

void MSyncManager::followGoneUpload(const QString& path, bool isNew) {
  MIgnoreList* echoes = m_context ? m_context->mIgnoreList.get() : nullptr;
  if (!echoes) return;
  const Event::Type type = isNew ? Event::Added : Event::Updated;
  const QString moved = echoes->followMoves(path, [](const QString& p) {
    const LocalFileStat st = LocalFileStat::of(p);
    return st.exists && !st.isDir;
  });
  if (moved.isEmpty()) {
    echoes->noteGone(path, int(type), false);
    return;
  }
  localchangesLog().info(QStringLiteral("Upload of %1 follows the move to %2").arg(path, moved));
  m_followingGone = true;
  takeInMoved(type, moved, false);
  m_followingGone = false;
}

void MSyncManager::followAccountDelete(const QString& was, qint64 size, qint64 modified, const QString& now) {
  MIgnoreList* echoes = m_context->mIgnoreList.get();
  const LocalFileStat there = LocalFileStat::of(now);
  if (!there.exists || there.isDir || there.isLink || there.isSpecial) return;
  if (there.size == size && there.modified == modified) {
    // As it was synced: the account's delete of it stands, and it goes to the Trash here too.
    localchangesLog().info(QStringLiteral("%1 was deleted in the account as it moved here: it goes from %2 too").arg(was, now));
    echoes->addBusyPath(now, LocalDelete);
    if (!FileSystem::remove(now, false)) {
      echoes->checkShouldIgnoreAndRelease(now, MolvoCommon::MUuid(), LocalDelete);
      localchangesLog().error(QStringLiteral("Unable to move %1 to the Trash: it goes up again").arg(now));
      takeInMoved(Event::Added, now, false);
    }
    return;
  }
  // Changed here since: the change is kept, and goes up as a new file.
  localchangesLog().info(QStringLiteral("%1 was deleted in the account and changed here as it moved: it goes up again from %2").arg(was, now));
  takeInMoved(Event::Added, now, false);
}

void MSyncManager::followAccountFolderDelete(const QString& was, const QString& now) {
  // Its synced files went first; what is still in it was not the account's, and goes up.
  const QFileInfo there(now);
  if (!there.isDir() || there.isSymLink() || !FileSystem::dir_is_empty(now)) return;
  MIgnoreList* echoes = m_context->mIgnoreList.get();
  localchangesLog().info(QStringLiteral("%1 was deleted in the account as it moved here: it goes from %2 too").arg(was, now));
  echoes->addBusyPath(now, LocalDelete);
  if (!FileSystem::remove(now, false)) {
    echoes->checkShouldIgnoreAndRelease(now, MolvoCommon::MUuid(), LocalDelete);
    localchangesLog().error(QStringLiteral("Unable to move %1 to the Trash: it goes up again").arg(now));
    takeInMoved(Event::Added, now, true);
  }
}

void MSyncManager::holdBehindMove(const Event& ev) {
  // A copy into the moving folder can bring many changes: a repeat is found by its key, not by
  // a walk through all held so far.
  if (m_heldBehindMoveKeys.contains(qMakePair(int(ev.type), ev.path))) return;
  m_heldBehindMoveKeys.insert(qMakePair(int(ev.type), ev.path));
  m_heldBehindMoves.append(Event::create(ev.type, ev.path, ev.is_dir));
}

void MSyncManager::takeInHeldBehindMoves() {
  if (!m_context || !m_context->data() || !m_queue || m_stopping) return;
  // Each in its order; one still under a move waiting in the queue is held again for that one.
  m_heldBehindMoveKeys.clear();
  for (const std::shared_ptr<Event>& held : std::exchange(m_heldBehindMoves, {})) {
    localchangesLog().info(QStringLiteral("%1 of %2, held while a move was carried out, is taken in")
                               .arg(held->type == Event::Added ? QStringLiteral("Addition") : QStringLiteral("Change"), held->path));
    local_filesystem_event_wrapped(held);
  }
}

void MSyncManager::takeInMoved(int type, const QString& now, bool isDir) {
  local_filesystem_event_wrapped(Event::create(Event::Type(type), now, isDir));
  // A new folder is listed once a copy into it has settled, and its old path had nothing left
  // to list: what it holds is taken in where it is now, or it would stay only here.
  if (type == Event::Added && isDir)
    empty_folder_pusher::list(now, [this](EventPtr e) { local_filesystem_event_wrapped(std::move(e)); });
}

void MSyncManager::local_filesystem_event_wrapped(std::shared_ptr<Event> e) {
  const Event& ev = *e;
  // Every change passes here: its text is made only when it is written.
  const bool trace = localchangesLog().isTraceEnabled();
  if (trace) localchangesLog().trace(QStringLiteral("LOCAL %1").arg(ev.toString()));
  const int blockType = blockLocalType(ev);
  if (engine::blocksActive()) {
    const engine::BlockAnswer a = engine::queryLocal(blockType, ev.path);
    if (a == engine::BlockAnswer::Discard) {
      localchangesLog().trace(QStringLiteral("Event blocked %1").arg(ev.toString()));
      return;
    }
    if (a == engine::BlockAnswer::Update) {
      if (engine::modifyLocalDiscards(blockType, ev.path, ev.destination)) {
        localchangesLog().trace(QStringLiteral("Discarding %1").arg(ev.toString()));
        return;
      }
      localchangesLog().trace(QStringLiteral("proceeding with event after modify %1").arg(ev.toString()));
    }
  }
  if (authFailed) return;
  // The sync folder itself, not a change of anything in it.
  if (ev.path == m_context->data()->local && (ev.type == Event::Deleted || ev.type == Event::Added)) {
    syncFolderChanged();
    return;
  }

  if (m_context->mSharedFolders) {
    m_context->mSharedFolders->Tick();
    if (shared_folder_stage(m_context, *m_queue, e)) return;
  }

  const QString root = m_context->data()->local;
  MIgnoreList* echoes = m_context->mIgnoreList.get();
  // A file or folder moved here: what changed in it just before, and was gone from its old path
  // when its change came in, is looked at again where it is now, once the move is taken in.
  QString reason;
  const auto followGone = qScopeGuard([&] {
    // The echo of a move the engine made is noted by the move itself, as not the user's.
    const bool echo = reason.startsWith(QLatin1String("checkShouldIgnoreAndRelease")) || reason == QLatin1String("foldercache contains");
    if (ev.type == Event::Moved && echoes) followGoneChanges(ev.path, ev.destination, !echo);
  });
  // A file's status is read once and carried into its upload.
  LocalFileStat stat;
  bool ignored = false;
  const QString unsafe = unsafeReason(root, ev);
  if (ev.path == QLatin1String("/")) {
    reason = QStringLiteral("Bad path");
    ignored = true;
  } else if (!unsafe.isEmpty()) {
    reason = unsafe;
    ignored = true;
    // A name that is not UTF-8 moved away or deleted is no longer a problem to list.
    if ((ev.type == Event::Moved || ev.type == Event::Deleted) && ev.path.contains(QChar(QChar::ReplacementCharacter)))
      withdrawUntextNotices(ev.path);
  } else if (m_queue->isConfirming()) {
    extraConfirm = true;
    // A folder moved while the check downloads into it: the batch learns of the move, or the
    // rest of its files would make the old folder again beside the moved one.
    MAbstractEvent* current = m_queue->currentEvent();
    if (ev.type == Event::Moved && ev.is_dir && current && current->eventType() == MAbstractEvent::ConfirmState &&
        current->pathBelowIsActive(ev.path) && current->addRenameHint(ev.path, ev.destination)) {
      localchangesLog().info(QStringLiteral("%1 moved to %2 while the check downloads into it").arg(ev.path, ev.destination));
      return;
    }
    reason = QStringLiteral("Confirming");
    ignored = true;
  } else if (ev.type == Event::Deleted) {
    if (m_queue->isDeleting(ev.path)) {
      reason = QStringLiteral("is deleting");
      ignored = true;
    } else if (echoes->checkShouldIgnoreAndRelease(ev.path, MolvoCommon::MUuid(), LocalDelete)) {
      reason = QStringLiteral("checkShouldIgnoreAndRelease");
      ignored = true;
    }
  } else if (ev.type == Event::Added || ev.type == Event::Updated) {
    if (engine::blocksActive() && engine::queryLocal(1, ev.path) == engine::BlockAnswer::Discard) {
      ignored = true;
    } else if (echoes->checkShouldIgnoreAndRelease(ev.path, MolvoCommon::MUuid(), Upload)) {
      reason = QStringLiteral("checkShouldIgnoreAndRelease");
      ignored = true;
    } else if (ev.type == Event::Added && ev.is_dir &&
               echoes->checkShouldIgnoreAndRelease(ev.path, MolvoCommon::MUuid(), LocalFolder)) {
      // The echo of a folder the engine made itself: its mark goes with it, or it would take
      // the user's next move of that folder for an echo too.
      reason = QStringLiteral("checkShouldIgnoreAndRelease");
      ignored = true;
    } else if (ev.type == Event::Updated && ev.is_dir) {
      reason = QStringLiteral("added is dir");
      ignored = true;
    } else if (!(stat = LocalFileStat::of(ev.path)).exists) {
      // Made before the item was moved (by the user, or by the engine carrying out a move in the
      // account), and reported after it: the change is the moved item's.
      const QString moved = echoes->followMoves(ev.path, [](const QString& p) { return LocalFileStat::of(p).exists; });
      if (!moved.isEmpty()) {
        localchangesLog().info(QStringLiteral("Change of %1 follows the move to %2").arg(ev.path, moved));
        takeInMoved(ev.type, moved, ev.is_dir);
        return;
      }
      // Moved away before it was looked at, with a folder above it whose move the watcher has
      // still to report: that move brings the change back (see followGoneChanges).
      echoes->noteGone(ev.path, int(ev.type), ev.is_dir);
      reason = QStringLiteral("don't exist");
      ignored = true;
    } else if (stat.isLink) {
      reason = QStringLiteral("isSymLink");
      ignored = true;
    } else if (stat.isSpecial) {
      // A pipe, socket or device: nothing to upload, and opening one could hang a thread.
      localchangesLog().info(QStringLiteral("Skipping %1: not a regular file").arg(ev.path));
      return;
    } else if (m_queue->isUploading(ev.path)) {
      reason = QStringLiteral("is uploading");
      ignored = true;
    } else if (m_queue->isMoving(ev.path) && !m_followingGone) {
      // Made in a folder whose move is still on its way to the account (or at its old name):
      // the user's own change, taken in once the move is done. Sent now, it could reach the
      // account ahead of the move it lies under.
      holdBehindMove(ev);
      reason = QStringLiteral("is moving");
      ignored = true;
    }
  } else if (ev.is_dir) {
    const QString target = ev.type == Event::Moved ? ev.destination : ev.path;
    if (isLink(target)) {
      reason = QStringLiteral("isSymLink");
      ignored = true;
    } else if (ev.type != Event::Moved && echoes->checkShouldIgnoreAndRelease(ev.path, MolvoCommon::MUuid(), LocalFolder)) {
      // A folder the engine makes only ever echoes as made. Moved before the watcher told of its
      // making (it tells of a new folder once what is copied into it has settled), the move is
      // the user's; the mark stays for that late word of the making.
      reason = QStringLiteral("checkShouldIgnoreAndRelease");
      ignored = true;
    } else if (engine::folderCacheContains(m_context, target)) {
      reason = QStringLiteral("foldercache contains");
      ignored = true;
    }
  } else if (ev.type == Event::Moved) {
    if (PartialFile::isPartial(ev.path)) {
      reason = QStringLiteral("rename is molvoclouddownload");
      ignored = true;
    } else if (echoes->checkShouldIgnoreAndReleaseRename(ev.path, ev.destination, MolvoCommon::MUuid())) {
      reason = QStringLiteral("checkShouldIgnoreAndReleaseRename");
      ignored = true;
    } else if (isLink(ev.destination)) {
      reason = QStringLiteral("isSymLink");
      ignored = true;
    }
  }
  if (ignored) {
    if (trace) localchangesLog().trace(QStringLiteral("Ignoring %2 > %1").arg(ev.toString(), reason));
    return;
  }

  // The new item goes up behind the delete of the one it replaced, never in a batch before it.
  const bool behindDelete = queueTypeChangeDelete(ev);

  MAbstractEvent* current = m_queue->currentEvent();
  if (ev.type == Event::Moved && ev.is_dir && m_queue->isProcessing() && current->pathBelowIsActive(ev.path) &&
      current->addRenameHint(ev.path, ev.destination))
    return;
  if (ev.type == Event::Deleted && !FileSystem::exists(ev.path) && current &&
      current->eventType() == MAbstractEvent::Upload) {
    auto* up = static_cast<MUploadEvent*>(current);
    if (up->isUploading(ev.path)) up->abortUpload(ev.path);
  }
  if ((ev.type == Event::Added || ev.type == Event::Updated) && !ev.is_dir && !behindDelete) {
    if (current && current->eventType() == MAbstractEvent::Upload) {
      auto* up = static_cast<MUploadEvent*>(current);
      if (up->isUploading(ev.path) || up->AddToUploadEvent(ev.path, stat)) return;
    } else if (MUploadEvent* queued = m_queue->getQueuedUploadEvent()) {
      queued->AddToUploadEvent(ev.path, stat);
      return;
    }
  }

  MAbstractEvent* created = nullptr;
  switch (ev.type) {
    case Event::Added:
      created = ev.is_dir ? static_cast<MAbstractEvent*>(new MLocalFolderAdded(ev.path))
                          : new MUploadEvent(ev.path, false, stat);
      break;
    case Event::Updated:
      if (!ev.is_dir) created = new MUploadEvent(ev.path, false, stat);
      break;
    case Event::Deleted: created = new MLocalDeleteEvent(ev.path); break;
    case Event::Moved: {
      const bool a = engine::blacklistIgnores(m_context, ev.path, ev.is_dir);
      const bool b = engine::blacklistIgnores(m_context, ev.destination, ev.is_dir);
      if (a)
        created = ev.is_dir ? static_cast<MAbstractEvent*>(new MLocalFolderAdded(ev.destination))
                            : new MUploadEvent(ev.destination, false);
      else if (b)
        created = new MLocalDeleteEvent(ev.path);
      else
        created = new MLocalMoveEvent(ev.path, ev.destination, ev.is_dir);
      break;
    }
    default: localchangesLog().error(QStringLiteral("Invalid local event %1").arg(ev.toString())); break;
  }
  if (!created) {
    localchangesLog().error(QStringLiteral("Unable to create a local event... %1").arg(ev.toString()));
    return;
  }
  if (!created->isValid()) {
    localchangesLog().trace(QStringLiteral("Invalid event %1 >> %2").arg(ev.toString(), created->toString()));
    delete created;
    return;
  }
  echoes->stopDelayedClear();
  m_queue->addEvent(created);
}

}  // namespace MSync
