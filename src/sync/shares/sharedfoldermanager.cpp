// The shared-folder manager: its index against the sync database and the service's list.
#include "sync/shares/sharedfoldermanager.h"

#include <QDebug>
#include <QElapsedTimer>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

namespace {
MLogger::Logger sharedfoldermanagerLog() { return MLogger::logger(QStringLiteral("SFM")); }

// Milliseconds since the first call, not a time of day. Holds only subtract or compare such
// values, so the starting point does not matter.
qint64 steadyMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer c;
    c.start();
    return c;
  }();
  return clock.elapsed();
}
}  // namespace

SharedFolderManager::SharedFolderManager(std::shared_ptr<msynccontext> context)
    : mContext(context), mIndex(context), mClock(steadyMs) {
  // Qt needs both types registered by name before a queued connection can carry them, as
  // SharesUpdated may. The static makes this run once, however many managers are created.
  static const bool registered = [] {
    qRegisterMetaType<MSync::SharedFolder>("MSync::SharedFolder");
    qRegisterMetaType<SharedFolderSet>("SharedFolderSet");
    return true;
  }();
  (void)registered;
  // The timers are only set up here. Queuing a hold starts its timer, and the timeout slot stops
  // it once nothing is left to wait for. The interval sets how finely a hold is timed: a delete
  // held at 0 ms is checked at about 1000 and 2000, is not yet over 2000 ms old, and goes at the
  // tick near 3000.
  const struct {
    QTimer* timer;
    int interval;
    void (SharedFolderManager::*slot)();
  } timers[] = {
      {&mDeleteTimer, 1000, &SharedFolderManager::timeout_delayed_deletes},
      {&mPendingSubShareDeleteTimer, 1000, &SharedFolderManager::timeout_delayed_subshare_deletes},
      {&mClearDotFileTimer, 500, &SharedFolderManager::timeout_delayed_clear_dotfile},
      {&mParentDeleteTimer, 1000, &SharedFolderManager::timeout_delayed_parent_deletes},
      {&mDelayedEventsTimer, 2000, &SharedFolderManager::timeout_delayed_events},
  };
  for (const auto& t : timers) {
    t.timer->setInterval(t.interval);
    t.timer->setSingleShot(false);
    connect(t.timer, &QTimer::timeout, this, t.slot);
  }
  // Needs mClock, which the initialiser list has already set.
  mIdleSince = now();
}

SharedFolderManager::~SharedFolderManager() { qDebug() << "virtual MSync::SharedFolderManager::~SharedFolderManager()"; }

// An empty function brings back the built-in clock. The idle start is taken again because readings
// of two clocks cannot be compared. Holds already queued keep their old times, so change the clock
// before queuing.
void SharedFolderManager::setClock(Clock clock) {
  mClock = clock ? std::move(clock) : Clock(steadyMs);
  mIdleSince = now();
}

QString SharedFolderManager::localRoot() const {
  return mContext && mContext->data() ? mContext->data()->local : QString();
}

// The gate that add_new_share and UpdateSharedFolder pass before they write anything. It also
// fails when there is no context or no sync data, so code after a true result may use mContext
// without checking it.
bool SharedFolderManager::acceptable(const SharedFolder& record) const {
  if (!record.isValid()) return false;
  const std::shared_ptr<syncdata> data = mContext ? mContext->data() : nullptr;
  if (!data) return false;
  // Both places must be inside the sync folder, below its root and free of "..": the record
  // comes from the service or from a marker file and decides which folder gets created.
  QString why;
  if (!path_is_below(data->local, record.localpath()) ||
      map_between_roots(data->local, data->remote, record.localpath(), &why).isEmpty() ||
      map_between_roots(data->remote, data->local, record.remotepath(), &why).isEmpty()) {
    sharedfoldermanagerLog().warn(QStringLiteral("Refusing share outside the sync folder %1 %2").arg(record.toString(), why));
    return false;
  }
  return true;
}

bool SharedFolderManager::InitializeLocalShares() {
  mIndex.init();
  return true;
}

// Brings the index in line with the service's list in two stages: first shares are added and
// removed by comparing paths, then each acceptable listed share is updated and its folder
// verified. Failures of single shares are logged and do not stop the others, so the result is true
// regardless.
bool SharedFolderManager::SetShares(const SharedFolderSet& shares) {
  SharedFolderSet current = mIndex.ToSet();
  // Records compare by their two paths only, so a change of members or id alone does not show
  // here; the update loop below picks it up.
  if (current != shares) {
    QList<SharedFolder> refused;
    // A share that moved is in both differences. If id 7 goes from /S/a to /S/b, the new record is
    // refused here because the index still holds id 7, the old one is deleted below, and the retry
    // then adds /S/b.
    for (const SharedFolder& record : shares - current) {
      sharedfoldermanagerLog().trace(QStringLiteral("New share %1").arg(record.toString()));
      if (!add_new_share(record)) {
        sharedfoldermanagerLog().error(QStringLiteral("Unable to add new share %1").arg(record.localpath()));
        refused << record;
      }
    }
    current = mIndex.ToSet();
    SharedFolderSet removed = current - shares;
    // Removal deletes the marker and the row, so it is decided on a freshly reloaded index and the
    // difference is worked out again.
    if (!removed.isEmpty()) {
      mIndex.reload();
      current = mIndex.ToSet();
      removed = current - shares;
    }
    for (const SharedFolder& record : removed) {
      sharedfoldermanagerLog().trace(QStringLiteral("Share gone %1").arg(record.toString()));
      if (!delete_share_and_dotfile(record))
        sharedfoldermanagerLog().error(QStringLiteral("Unable to delete_share_and_dotfile %1").arg(record.toString()));
    }
    // A share listed at a new place was refused while its old place still held its id; with
    // the old place gone it is added now, rather than lost until the next check.
    if (!removed.isEmpty())
      for (const SharedFolder& record : refused)
        if (add_new_share(record)) sharedfoldermanagerLog().trace(QStringLiteral("Added share after its old place went %1").arg(record.toString()));
  }
  if (mIndex.count() > 0) {
    for (const SharedFolder& record : shares) {
      if (!acceptable(record)) continue;
      // A listed share the index does not hold is added with its row, not to the index alone.
      const bool known = mIndex.containsPath(record.remotepath(), false);
      if (known ? !mIndex.update(record) : !add_new_share(record))
        sharedfoldermanagerLog().debug(QStringLiteral("Unable to update index with %1").arg(record.toString()));
      // Only what the index holds gets marks: a listed share that clashes with another one
      // must not write its record into that one's folder.
      const SharedFolder stored = mIndex.get(record.remotepath());
      if (!stored.isValid() || stored.localpath() != record.localpath() || stored.id() != record.id()) continue;
      if (!verify_shared_folder(stored))
        sharedfoldermanagerLog().error(QStringLiteral("Unable to verify shared folder settings %1").arg(stored.toString()));
    }
  }
  // Sent even when nothing changed, so receivers must cope with getting the same set twice.
  emit SharesUpdated(mIndex.ToSet());
  return true;
}

// Checks first, then writes the row, then the folder cache, then the index. The cache is touched
// only after the row was stored. The result is that of the index; trouble with the row or the
// cache is only logged.
bool SharedFolderManager::add_new_share(const SharedFolder& record) {
  if (!acceptable(record)) return false;
  // Refused before anything is written, so no row is left behind for a share the index won't hold.
  if (mIndex.containsId(record.id()) || mIndex.containsPath(record.remotepath(), true) ||
      mIndex.containsPath(record.localpath(), true)) {
    sharedfoldermanagerLog().debug(QStringLiteral("Share clashes with a known one %1").arg(record.toString()));
    return false;
  }
  MDao::MSyncDatabase* db = mContext->mDatabase.get();
  if (db && db->addShare(&record)) {
    MSyncFolderCache* cache = mContext->mFolderCache.get();
    if (cache && !cache->ContainsFolder(record.localpath()) && cache->AddPathsForFolder(record.localpath()) <= 0)
      sharedfoldermanagerLog().error(QStringLiteral("Unable to add shared folder to folder cache"));
  } else {
    sharedfoldermanagerLog().error(QStringLiteral("unable to add new shared folder %1").arg(record.toString()));
  }
  return mIndex.add(record);
}

// The index entry goes last and alone decides the result; a row that cannot be deleted is logged
// and does not keep the share in the index.
bool SharedFolderManager::delete_share_and_dotfile(const SharedFolder& record) {
  ClearSharedFolderDotFile(record.localpath());
  if (mContext->mDatabase && !mContext->mDatabase->deleteShare(record))
    sharedfoldermanagerLog().error(QStringLiteral("Unable to delete shared folder %1").arg(record.toString()));
  return mIndex.remove(record);
}

bool SharedFolderManager::AddShare(const SharedFolder& record) {
  sharedfoldermanagerLog().trace(QStringLiteral("Add share %1").arg(record.toString()));
  if (!add_new_share(record)) {
    sharedfoldermanagerLog().error(QStringLiteral("Unable to add share... %1").arg(record.toString()));
    return false;
  }
  if (!verify_shared_folder(record)) {
    sharedfoldermanagerLog().error(QStringLiteral("Unable to verify shared folder settings %1").arg(record.toString()));
    return false;
  }
  // Reached only when the share was both added and verified, so receivers hear of it with its
  // folder already set up.
  emit SharesUpdated(mIndex.ToSet());
  return true;
}

// Takes its own copy of the record, which therefore stays usable for the log after the index has
// dropped its entry.
bool SharedFolderManager::RemoveShare(SharedFolder record) {
  if (!delete_share_and_dotfile(record)) {
    sharedfoldermanagerLog().error(QStringLiteral("Unable to clear share ... %1").arg(record.toString()));
    return false;
  }
  emit SharesUpdated(mIndex.ToSet());
  return true;
}

bool SharedFolderManager::RemoveShareByRemotePath(const QString& path) {
  const SharedFolder record = mIndex.get(path);
  if (!record.isValid()) {
    sharedfoldermanagerLog().error(QStringLiteral("No such remote share for remove share %1").arg(path));
    return false;
  }
  return RemoveShare(record);
}

// The result matters to the holds: timeout_delayed_deletes passes a held delete on only when this
// returns true, whereas the release of a parent folder's delete ignores it.
bool SharedFolderManager::RemoveShareByLocalPath(const QString& path) {
  const SharedFolder record = mIndex.get(path);
  if (!record.isValid()) {
    sharedfoldermanagerLog().error(QStringLiteral("No such share for remove share %1").arg(path));
    return false;
  }
  return RemoveShare(record);
}

// Finds the share by its remote path, so a record with a remote path the index does not know is
// refused; moves go through MoveSharedFolder instead.
bool SharedFolderManager::UpdateSharedFolder(const SharedFolder& record) {
  if (!mIndex.containsPath(record.remotepath(), true)) {
    sharedfoldermanagerLog().error(QStringLiteral("Cannot update shared folder that does not exist %1").arg(record.toString()));
    return false;
  }
  // Compared before any write, so an unchanged record counts as success without touching the
  // database or the marker file.
  if (!mIndex.needsUpdate(record)) return true;
  if (!acceptable(record)) return false;
  if (mContext->mDatabase && !mContext->mDatabase->updateShare(record)) {
    sharedfoldermanagerLog().error(QStringLiteral("Unable to update database with new shared folder information %1").arg(record.toString()));
    return false;
  }
  if (!updateSharedFolderFileState(record)) {
    sharedfoldermanagerLog().error(QStringLiteral("Unable to update dotfile for shared folder %1").arg(record.toString()));
    return false;
  }
  // The index is changed after the row and the marker file. If either of those fails, the index
  // keeps the old values, needsUpdate still sees a difference, and the next call tries again.
  if (mIndex.update(record)) emit SharesUpdated(mIndex.ToSet());
  return true;
}

MolvoCommon::PathInfo SharedFolderManager::SharedFolderInfo(const QString& path) const {
  return IsSharedFolder(path) ? mIndex.get(path).folderInfo() : MolvoCommon::PathInfo();
}

// Despite the name, the share's own path matches as well as paths below it. The hash has no fixed
// order, so with nested shares either one may be returned.
MolvoCommon::PathInfo SharedFolderManager::ChildOfSharedFolder(const QString& remotePath) const {
  const QHash<QString, SharedFolder*>& shares = mIndex.getPathsR();
  for (auto it = shares.cbegin(); it != shares.cend(); ++it)
    if (it.key() == remotePath || path_is_below(it.key(), remotePath)) return it.value()->folderInfo();
  return MolvoCommon::PathInfo();
}

bool SharedFolderManager::hasSharedParentOrChild(const QString& path, QString* shared) const {
  for (const QString& key : mIndex.getPaths()) {
    // path_is_below takes the outer path first: the first test finds a share above the path, the
    // second a share beneath it.
    if (path_is_below(key, path) || path_is_below(path, key)) {
      if (shared) *shared = key;
      return true;
    }
  }
  return false;
}

// Tells a delete that belongs to a vanished share from an ordinary one inside it. If /S/a/x is
// deleted while the share folder /S/a still exists, the answer is false; once /S/a itself is gone,
// it is true.
bool SharedFolderManager::DeleteEventMatchesSharedSubFolder(const QString& path) const {
  const QString share = mIndex.matchesSharedFolder(path);
  return !share.isEmpty() && !FileSystem::dir_exists(share);
}

}  // namespace MSync
