// The index of the shared-folder manager: one record per share under three keys.
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/shares/sharedfoldermanager.h"

namespace MSync {

namespace {
MLogger::Logger sharepathindexLog() { return MLogger::logger(QStringLiteral("SFM")); }
}  // namespace

using PathIndex = SharedFolderManager::PathIndex;

PathIndex::PathIndex(std::shared_ptr<msynccontext> context) : mContext(std::move(context)) {}

PathIndex::~PathIndex() { clear(); }

void PathIndex::clear() {
  // Deleting through this one table frees each record once; the other two hold the same pointers.
  qDeleteAll(mIds);
  mIds.clear();
  mPathsR.clear();
  mPaths.clear();
}

void PathIndex::init() {
  // Without a context or database the index simply stays as it is.
  if (!mContext || !mContext->mDatabase) return;
  for (const SharedFolder& row : mContext->mDatabase->getShares()) {
    // A second start on the same index finds its rows there already; only a real clash counts.
    const SharedFolder* known = mIds.value(row.id());
    if (known && *known == row) continue;
    // A row whose id is known but whose values differ lands here as well: the record in memory
    // stays and the row is skipped.
    if (!add(row)) sharepathindexLog().warn(QStringLiteral("Skipping share row that clashes with another %1").arg(row.toString()));
  }
}

void PathIndex::reload() {
  // Frees the records, so a pointer obtained from moveFolder must not be used after this.
  clear();
  init();
}

// Each path is checked against both path tables, because find() takes one text and tries it as a
// remote path, then as a local one. If share B's local path equalled share A's remote path, a
// lookup meant for B would return A. `self` lets a record keep its own keys during a change; it is
// null when adding.
bool PathIndex::keysFree(const SharedFolder& record, const SharedFolder* self) const {
  auto taken = [self](const QHash<QString, SharedFolder*>& table, const QString& key) {
    const auto it = table.constFind(key);
    return it != table.cend() && it.value() != self;
  };
  return !taken(mIds, record.id()) && !taken(mPathsR, record.remotepath()) && !taken(mPathsR, record.localpath()) &&
         !taken(mPaths, record.localpath()) && !taken(mPaths, record.remotepath());
}

// Call only after keysFree: QHash::insert replaces an existing value, which would cut another
// share off from its key.
void PathIndex::insertKeys(SharedFolder* record) {
  mIds.insert(record->id(), record);
  mPathsR.insert(record->remotepath(), record);
  mPaths.insert(record->localpath(), record);
}

// Takes the keys from the record's current values, so it must run before those values are
// overwritten. An entry that points to another record is left alone.
void PathIndex::eraseKeys(const SharedFolder* record) {
  auto drop = [record](QHash<QString, SharedFolder*>& table, const QString& key) {
    const auto it = table.find(key);
    if (it != table.end() && it.value() == record) table.erase(it);
  };
  drop(mIds, record->id());
  drop(mPathsR, record->remotepath());
  drop(mPaths, record->localpath());
}

SharedFolder* PathIndex::find(const QString& path) const {
  if (SharedFolder* r = mPathsR.value(path)) return r;
  return mPaths.value(path);
}

bool PathIndex::add(const SharedFolder& record) {
  if (!record.isValid() || !keysFree(record, nullptr)) return false;
  // The index keeps its own copy; mIds owns it from here.
  insertKeys(new SharedFolder(record));
  return true;
}

bool PathIndex::remove(const SharedFolder& record) {
  // The caller's record may be partly filled or out of date, so each key is tried in turn, the id
  // first.
  SharedFolder* stored = mIds.value(record.id());
  if (!stored) stored = find(record.localpath());
  if (!stored) stored = find(record.remotepath());
  if (!stored) {
    sharepathindexLog().debug(QStringLiteral("No share to remove: id known %1, local path known %2, remote path known %3 - %4 - first local %5")
                    .arg(mIds.contains(record.id()))
                    .arg(mPaths.contains(record.localpath()))
                    .arg(mPathsR.contains(record.remotepath()))
                    .arg(record.toString(), mPaths.isEmpty() ? QString() : mPaths.constBegin().key()));
    return false;
  }
  // Uses the stored record's keys, not the argument's, which may differ and would leave dangling
  // pointers in the tables.
  eraseKeys(stored);
  delete stored;
  return true;
}

bool PathIndex::update(const SharedFolder& record) {
  // The remote path decides which share is meant. A record with a known remote path and a new id
  // changes that share, while one with an unknown remote path is treated as a new share.
  SharedFolder* stored = mPathsR.value(record.remotepath());
  if (!stored) {
    sharepathindexLog().trace(QStringLiteral("No share to update, adding %1").arg(record.toString()));
    return add(record);
  }
  if (!stored->needsUpdate(record)) return true;
  // The change is tried on a copy, so a clash or a failed write leaves the stored record and its
  // keys as they were.
  SharedFolder next(*stored);
  next.update(record);
  if (!next.isValid() || !keysFree(next, stored)) {
    sharepathindexLog().debug(QStringLiteral("Update would clash with another share %1").arg(next.toString()));
    return false;
  }
  if (mContext && mContext->mDatabase) {
    MDao::MSyncDatabase* db = mContext->mDatabase.get();
    // The row is found by its share id, so a new id takes a new row.
    const bool written = next.id() == stored->id() ? db->updateShare(next) : (db->deleteShare(*stored) && db->addShare(&next));
    if (!written) {
      // With a new id the old row may already have been deleted, so it is added back to match the
      // index, which keeps the old record.
      if (next.id() != stored->id()) db->addShare(stored);
      sharepathindexLog().debug(QStringLiteral("Unable to write updated share %1").arg(next.toString()));
      return false;
    }
  }
  // The old keys go while the record still holds the old values, and the new ones follow after the
  // assignment. The record stays at its address throughout.
  eraseKeys(stored);
  *stored = next;
  insertKeys(stored);
  return true;
}

SharedFolder PathIndex::get(const QString& path) const {
  // Callers get a copy, so nothing they do with it can put the keys out of step.
  const SharedFolder* r = find(path);
  return r ? *r : SharedFolder();
}

SharedFolder PathIndex::getById(const QString& id) const {
  const SharedFolder* r = mIds.value(id);
  return r ? *r : SharedFolder();
}

bool PathIndex::containsPath(const QString& path, bool alsoLocal) const {
  return mPathsR.contains(path) || (alsoLocal && mPaths.contains(path));
}

bool PathIndex::needsUpdate(const SharedFolder& record) const {
  const SharedFolder* stored = mPathsR.value(record.remotepath());
  // An unknown remote path counts as needing an update.
  return !stored || stored->needsUpdate(record);
}

QString PathIndex::matchesSharedFolder(const QString& path) const {
  // QHash has no fixed order, so when shares are nested, which of the matching ones is returned is
  // not defined.
  for (auto it = mPaths.cbegin(); it != mPaths.cend(); ++it)
    if (path_is_below(it.key(), path)) return it.key();
  return QString();
}

bool PathIndex::IsParentOfSharedFolder(const QString& path, QStringList* list) const {
  bool found = false;
  // A folder is named without a trailing "/"; such a text names no folder that holds shares.
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) {
    for (auto it = mPaths.cbegin(); it != mPaths.cend(); ++it) {
      if (!path_is_below(path, it.key())) continue;
      found = true;
      if (list) list->append(it.key());
    }
  }
  // Entries already in the caller's list count too: a list that comes in with one path gives true
  // even if nothing was found here. Pass an empty list, or null, to ask about this path alone.
  return (list && !list->isEmpty()) || found;
}

SharedFolder* PathIndex::moveFolder(const QString& oldLocal, const QString& newLocal) {
  SharedFolder* stored = mPaths.value(oldLocal);
  if (!stored) {
    sharepathindexLog().debug(QStringLiteral("No share at %1 to move to %2").arg(oldLocal, newLocal));
    return nullptr;
  }
  const std::shared_ptr<syncdata> data = mContext ? mContext->data() : nullptr;
  QString why;
  const QString newRemote = data ? map_between_roots(data->local, data->remote, newLocal, &why) : QString();
  // Without sync data the remote path is empty, and the test stops before `data` is dereferenced.
  if (newRemote.isEmpty() || !path_is_below(data->local, newLocal)) {
    sharepathindexLog().warn(QStringLiteral("Refusing to move share %1 to %2: %3").arg(stored->toString(), newLocal, why));
    return nullptr;
  }
  SharedFolder next(*stored);
  next.moveTo(newLocal, newRemote);
  if (!keysFree(next, stored)) {
    sharepathindexLog().debug(QStringLiteral("Moving share %1 onto another share's place").arg(next.toString()));
    return nullptr;
  }
  // The context needs no null check here, since a mapped remote path could only come from its
  // data. The row is written before the index changes, so a failure leaves both on the old place.
  if (mContext->mDatabase && !mContext->mDatabase->updateShare(next)) {
    sharepathindexLog().debug(QStringLiteral("Unable to write moved share %1").arg(next.toString()));
    return nullptr;
  }
  eraseKeys(stored);
  *stored = next;
  insertKeys(stored);
  // The index still owns this record; the pointer holds until the share is removed or the index
  // reloaded.
  return stored;
}

SharedFolderSet PathIndex::ToSet() const {
  SharedFolderSet set;
  // Remote paths are unique, so walking this table visits each share once.
  for (const SharedFolder* r : mPathsR) set.insert(*r);
  return set;
}

}  // namespace MSync
