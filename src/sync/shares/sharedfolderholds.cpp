// Held deletes and moves of shared folders. A move inside the sync folder arrives as a delete
// of the old path and an add of the new one; the delete is held so the add can move the share
// first, and only a delete that nothing undid removes the share and goes on as a local delete.
#include "backup/watcher/event.h"
#include "common/mlogger.h"
#include "sync/core/syncpaths.h"
#include "sync/shares/sharedfoldermanager.h"

namespace MSync {

namespace {
MLogger::Logger sharedfolderholdsLog() { return MLogger::logger(QStringLiteral("SFM")); }

// A hold ends at the first tick after this many milliseconds.
constexpr qint64 kHoldMs = 2000;
}  // namespace

ParentOfSharedFolderMove::ParentOfSharedFolderMove(std::shared_ptr<Event> e, const QStringList& shares, qint64 now)
    : heldAt(now), path(e ? e->path : QString()), event(std::move(e)), sharedFolders(shares) {}

void SharedFolderManager::QueueDeleteEvent(std::shared_ptr<Event> event) {
  if (!event) return;
  sharedfolderholdsLog().trace(QStringLiteral("Holding delete of shared folder %1").arg(event->path));
  mPendingDeletes.append(SharedFolderDelete{std::move(event), now()});
  if (!mDeleteTimer.isActive()) mDeleteTimer.start();
}

void SharedFolderManager::timeout_delayed_deletes() {
  const qint64 t = now();
  QList<SharedFolderDelete> due;
  QList<SharedFolderDelete> kept;
  for (const SharedFolderDelete& d : mPendingDeletes) (t > d.heldAt + kHoldMs ? due : kept).append(d);
  mPendingDeletes = kept;
  // Taken out before anything is emitted: the engine sorts a released event at once and may
  // hold another delete while this loop runs.
  for (const SharedFolderDelete& d : due)
    if (RemoveShareByLocalPath(d.event->path)) emit DelayedEvent(d.event);
  if (mPendingDeletes.isEmpty()) mDeleteTimer.stop();
}

void SharedFolderManager::QueueDeleteEventForParentOfSharedFolders(std::shared_ptr<Event> event,
                                                                   const QStringList& sharedFolders) {
  if (!event) return;
  const QString path = event->path;
  sharedfolderholdsLog().trace(QStringLiteral("Holding delete of %1 holding %2 shared folders").arg(path).arg(sharedFolders.size()));
  for (auto it = mParentDeletes.begin(); it != mParentDeletes.end();) {
    if (path_is_below(path, it.key())) {
      sharedfolderholdsLog().trace(QStringLiteral("Dropping hold of %1 under %2").arg(it.key(), path));
      it = mParentDeletes.erase(it);
    } else {
      ++it;
    }
  }
  mParentDeletes.insert(path, ParentOfSharedFolderMove(std::move(event), sharedFolders, now()));
  if (!mParentDeleteTimer.isActive()) mParentDeleteTimer.start();
}

void SharedFolderManager::timeout_delayed_parent_deletes() {
  const qint64 t = now();
  QList<ParentOfSharedFolderMove> due;
  for (auto it = mParentDeletes.begin(); it != mParentDeletes.end();) {
    if (t - it.value().heldAt > kHoldMs) {
      due.append(it.value());
      it = mParentDeletes.erase(it);
    } else {
      ++it;
    }
  }
  for (const ParentOfSharedFolderMove& held : due) {
    sharedfolderholdsLog().trace(QStringLiteral("Releasing delete of %1").arg(held.path));
    for (const QString& share : held.sharedFolders) RemoveShareByLocalPath(share);
    emit DelayedEvent(held.event);
  }
  if (mParentDeletes.isEmpty()) mParentDeleteTimer.stop();
}

void SharedFolderManager::QueueDeleteEventForChildOfSharedFolder(const QString& path) {
  sharedfolderholdsLog().trace(QStringLiteral("Recording delete inside a vanished shared folder %1").arg(path));
  mPendingSubShareDeletes.insert(path, SharedFolderSubDelete{path, now()});
  if (!mPendingSubShareDeleteTimer.isActive()) mPendingSubShareDeleteTimer.start();
}

void SharedFolderManager::timeout_delayed_subshare_deletes() {
  const qint64 t = now();
  for (auto it = mPendingSubShareDeletes.begin(); it != mPendingSubShareDeletes.end();) {
    if (t - it.value().heldAt > kHoldMs) {
      sharedfolderholdsLog().trace(QStringLiteral("Forgetting delete %1").arg(it.key()));
      it = mPendingSubShareDeletes.erase(it);
    } else {
      ++it;
    }
  }
  if (mPendingSubShareDeletes.isEmpty()) mPendingSubShareDeleteTimer.stop();
}

void SharedFolderManager::QueueFileSystemEvent(std::shared_ptr<Event> event) {
  if (!event) return;
  if (!event->is_dir && (event->type == Event::Added || event->type == Event::Updated)) {
    sharedfolderholdsLog().error(QStringLiteral("Queuing event %1").arg(event->toString()));
    return;
  }
  sharedfolderholdsLog().warn(QStringLiteral("Queuing event %1 - %2").arg(event->toString()).arg(mDelayedEventsTimer.interval()));
  mDelayedEvents.append(std::move(event));
  mLastEventHold = now();
  mDelayedEventsTimer.stop();
  mDelayedEventsTimer.start();
}

void SharedFolderManager::timeout_delayed_events() {
  // The timer restarts with every hold, so it fires 2 s after the last one; the clock check
  // keeps a test clock (or a late timer) from releasing early.
  if (now() - mLastEventHold < mDelayedEventsTimer.interval()) return;
  const QList<std::shared_ptr<Event>> due = std::exchange(mDelayedEvents, {});
  mDelayedEventsTimer.stop();
  for (const std::shared_ptr<Event>& e : due) {
    sharedfolderholdsLog().trace(QStringLiteral("Releasing event %1").arg(e->toString()));
    emit DelayedEvent(e);
  }
}

bool SharedFolderManager::ParentQueuedForMove(const QString& path) const {
  for (auto it = mParentDeletes.cbegin(); it != mParentDeletes.cend(); ++it)
    if (path_is_below(it.key(), path)) return true;
  return false;
}

bool SharedFolderManager::ParentWasDeleted(const QString& path, QString* deleted) const {
  for (auto it = mParentDeletes.cbegin(); it != mParentDeletes.cend(); ++it) {
    if (path_is_below(it.key(), path)) {
      if (deleted) *deleted = it.key();
      return true;
    }
  }
  return false;
}

bool SharedFolderManager::IsParentOfSharedFolder(const QString& path, ParentOfSharedFolderMove* held) const {
  for (auto it = mParentDeletes.cbegin(); it != mParentDeletes.cend(); ++it) {
    if (path_is_below(it.key(), path)) {
      if (held) *held = it.value();
      return true;
    }
  }
  return false;
}

void SharedFolderManager::ClearPendingMove(const QString& path) {
  mParentDeletes.remove(path);
  if (mParentDeletes.isEmpty()) mParentDeleteTimer.stop();
}

bool SharedFolderManager::MoveSharedFolderGetOld(const QString& newPath, QString* oldPath) {
  if (!DotFileExists(newPath)) {
    sharedfolderholdsLog().error(QStringLiteral("Cannot move folder that doesn't have a dotfile %1").arg(newPath));
    return false;
  }
  const SharedFolder marker = LoadDotFile(newPath);
  if (!marker.isValid()) {
    sharedfolderholdsLog().error(QStringLiteral("Invalid dotfile found in %1 - %2").arg(newPath, marker.toString()));
    return false;
  }
  const SharedFolder source = markerMoveSource(newPath);
  if (!source.isValid()) return false;
  if (oldPath) *oldPath = source.localpath();
  sharedfolderholdsLog().trace(QStringLiteral("Moving share %1 >> %2").arg(source.localpath(), newPath));
  // Unlike a move the server reported, a marker that cannot move its share moves nothing.
  SharedFolder* moved = mIndex.moveFolder(source.localpath(), newPath);
  return moved && finishMove(moved, source.localpath());
}

bool SharedFolderManager::MoveSharedFolder(const QString& oldLocal, const QString& newLocal) {
  SharedFolder* moved = mIndex.moveFolder(oldLocal, newLocal);
  if (!moved) sharedfolderholdsLog().trace(QStringLiteral("No share moved %1 >> %2").arg(oldLocal, newLocal));
  return finishMove(moved, oldLocal);
}

bool SharedFolderManager::finishMove(SharedFolder* moved, const QString& oldLocal) {
  if (moved && !updateSharedFolderFileState(*moved)) return false;
  mParentDeletes.remove(oldLocal);
  emit SharesUpdated(mIndex.ToSet());
  return true;
}

}  // namespace MSync
