/*
 * Holds the database's folder rows in memory, each as one entry filed by local path, id, parent id
 * and remote path. Initialize loads the rows and mends parent and folder ids that disagree with
 * the paths; later lookups read memory alone. The four indexes share the same pointers, so entries
 * are filed through addCachedFolder and taken out through removeCachedFolder. Work on a file is
 * counted on its folder and on those above it up to the root, and a folder's state is saved when
 * that count reports a crossing. Deletions change the database first and memory after.
 */
#include "sync/filters/msyncfoldercache.h"

#include <QDebug>
#include <QFileInfo>

#include "common/mlogger.h"
#include "sync/filters/filterlogs_p.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/shares/sharedfolder.h"

namespace MSync {

namespace {
const MLogger::Logger& msyncfoldercacheLog() { return detail::folderCacheLog(); }
}  // namespace

// With base /home/u/s, path /home/u/s/a/b gives /home/u/s, /home/u/s/a and /home/u/s/a/b. The
// skipped pieces are only counted, not compared with base, and a path with no more pieces than
// base gives base alone.
QStringList tt(const QString& path, const QString& base) {
  // base, then base followed by each piece of path (pieces between '/') past as many pieces as
  // base has, one more each time; the pieces are found in place, without splitting either.
  QStringList chain{base};
  int start = 0;
  // One more than the slashes, because the text before the first slash is a piece too: /home/u/s
  // has three slashes and four pieces, the first one empty.
  for (int skip = base.count(QLatin1Char('/')) + 1; skip > 0; --skip) {
    start = path.indexOf(QLatin1Char('/'), start);
    if (start < 0) return chain;
    ++start;
  }
  QString current = base;
  for (;;) {
    const int end = path.indexOf(QLatin1Char('/'), start);
    current += QLatin1Char('/');
    current += path.midRef(start, (end < 0 ? path.size() : end) - start);
    chain << current;
    if (end < 0) return chain;
    start = end + 1;
  }
}

// Runs both steps of a rename on the entry's own folder and returns the result of the second. The
// cache's indexes are not touched here.
bool MCachedFolder::renameFolder(const QString& newLocal, const std::shared_ptr<syncdata>& settings) {
  const QFileInfo info(newLocal);
  mFolder.setRenaming(info);
  return mFolder.setRenameCompleted(info, settings);
}

MSyncFolderCache::MSyncFolderCache(std::shared_ptr<msynccontext> context, QObject* parent)
    : QObject(parent), mContext(std::move(context)) {}

MSyncFolderCache::~MSyncFolderCache() {
  qDebug() << "virtual MSync::MSyncFolderCache::~MSyncFolderCache()";
  // The id index serves as the owner: the other three hold the same pointers and must not delete
  // them again.
  qDeleteAll(mById);
}

QString MSyncFolderCache::localRoot() const {
  return mContext && mContext->data() ? mContext->data()->local : QString();
}

// Needs a context with an open database. A second call changes nothing and still returns true.
bool MSyncFolderCache::Initialize() {
  if (mInitialized) {
    msyncfoldercacheLog().warn(QStringLiteral("Already initialized..."));
    return true;
  }
  mInitialized = true;
  MDao::MSyncDatabase* db = mContext->mDatabase.get();
  const QList<MSyncFolder> rows = db->getFoldersList();
  connect(db, &MDao::MSyncDatabase::invalidatedCache, this, &MSyncFolderCache::databaseInvalidatedFolder,
          Qt::UniqueConnection);
  mByLocal.reserve(rows.size());
  mById.reserve(rows.size());
  mByParent.reserve(rows.size());
  // The repairs of parent and folder ids are many small writes: one transaction carries them.
  const bool inTransaction = db->startTransaction();
  // A missing parent is looked up among the entries filed so far, so a row can be repaired only if
  // its parent came earlier in the list.
  for (const MSyncFolder& row : rows) addCachedFolder(new MCachedFolder(row));
  // The file rows are read one by one and only those whose folder id points elsewhere than the
  // folder row of their path are kept (a few at most), to be fixed once the read has ended.
  QVector<QPair<qint64, qint64>> misplaced;
  db->forEachFileFolderLink([&](qint64 id, const QString& localPath, qint64 folderId) {
    const int slash = localPath.lastIndexOf(QLatin1Char('/'));
    const QStringRef folderPath = slash < 0 ? QStringRef() : localPath.leftRef(slash);
    MCachedFolder* byId = mById.value(folderId);
    // The folder id already leads to the folder of the file's path, which is the usual case, so
    // the path is compared in place and no string is built for it.
    if (byId && byId->path() == folderPath) return;
    MCachedFolder* byPath = mByLocal.value(folderPath.toString());
    // Keeps the file's id with the id of the right folder: if /s/a/f.txt points to folder 7 but
    // /s/a is folder 4, the pair holds 4. With no entry for the path there is nothing to point to,
    // and the row stays as it is.
    if (byPath) misplaced.append({id, byPath->folder().databaseID()});
  });
  for (const auto& move : misplaced) {
    MSyncFile file = db->getFileById(int(move.first));
    // A row that can no longer be read is passed over; the other repairs go on.
    if (!file.isValid()) continue;
    file.setFolderId(move.second);
    db->updateFileById(file);
  }
  // Commits whatever repairs succeeded. If no transaction could be started, the writes above were
  // made without one and there is nothing to end.
  if (inTransaction) db->endTransaction(true);
  return true;
}

bool MSyncFolderCache::InitializeRoot(MSyncFolder* root) {
  if (!mContext->mDatabase->insertFolder(root)) {
    msyncfoldercacheLog().error(QStringLiteral("Failed to initialize root: %1")
                    .arg(QStringLiteral(" %1 - %2").arg(root->localPath(), root->remotePath())));
    return false;
  }
  // The entry copies the row, and the copy is taken after the insert because it is filed under the
  // row's database id.
  addCachedFolder(new MCachedFolder(*root));
  msyncfoldercacheLog().trace(QStringLiteral("Initialized root(%2): %1").arg(root->localPath()).arg(root->databaseID()));
  return true;
}

// Returns a copy, so changing it does not change the cache; an unknown path gives a default
// folder.
MSyncFolder MSyncFolderCache::GetFolderByPath(const QString& localPath) const {
  MCachedFolder* entry = mByLocal.value(localPath);
  return entry ? entry->folder() : MSyncFolder();
}

// An unknown folder reads as NotUpdated, the same answer as for a folder with work under way.
FolderState MSyncFolderCache::GetStateForFolder(const QString& localPath) const {
  MCachedFolder* entry = mByLocal.value(localPath);
  return entry ? entry->folderState() : NotUpdated;
}

qint64 MSyncFolderCache::GetParentFolderIdForFile(const QString& filePath) const {
  return GetFolderId(parent_of(filePath));
}

// 0 stands for an unknown folder, so callers must not take it for a row's id.
qint64 MSyncFolderCache::GetFolderId(const QString& folderPath) const {
  MCachedFolder* entry = mByLocal.value(folderPath);
  return entry ? entry->folder().databaseID() : 0;
}

qint64 MSyncFolderCache::GetParenFoldertIdForFolder(const QString& folderPath) const {
  MCachedFolder* entry = mByLocal.value(folderPath);
  return entry ? entry->folder().parentID() : 0;
}

bool MSyncFolderCache::contains_key(PathIndex index, const QString& key, Qt::CaseSensitivity cs) const {
  return get_from_hash(index, key, cs) != nullptr;
}

// An exact key costs one hash lookup. Ignoring case means walking the whole index, and where
// several paths differ only in case, the first one met is returned, in no fixed order.
MCachedFolder* MSyncFolderCache::get_from_hash(PathIndex index, const QString& key,
                                               Qt::CaseSensitivity cs) const {
  if (cs == Qt::CaseSensitive) return index == ByLocalPath ? mByLocal.value(key) : mByRemote.value(key);
  MCachedFolder* found = nullptr;
  // Returns true to go on and false to stop, as the walk over the local paths expects; the loop
  // over the remote paths follows the same convention.
  const auto match = [&key, &found](const QString& path, MCachedFolder* entry) {
    if (path.compare(key, Qt::CaseInsensitive) != 0) return true;
    found = entry;
    return false;
  };
  if (index == ByLocalPath) {
    mByLocal.forEach(match);
  } else {
    for (auto it = mByRemote.cbegin(); it != mByRemote.cend() && match(it.key(), it.value()); ++it) {
    }
  }
  return found;
}

int MSyncFolderCache::workCountFor(const QString& localPath) const {
  MCachedFolder* entry = mByLocal.value(localPath);
  return entry ? entry->workCount() : 0;
}

void MSyncFolderCache::addCachedFolder(MCachedFolder* entry) {
  MSyncFolder& row = entry->folder();
  // The root has no parent folder in the cache, so its parent id is left alone.
  if (row.localPath() != localRoot()) {
    const bool parentKnown = row.parentID() != -1 && mByParent.contains(row.parentID());
    if (!parentKnown) {
      if (MCachedFolder* parent = mByLocal.value(row.parentPath())) {
        // Has to happen before the entry is filed below, since the parent index uses this id as
        // its key.
        row.setParentID(parent->folder().databaseID());
        mContext->mDatabase->updateFolder(&row);
      }
    }
  }
  mByLocal.insert(row.localPath(), entry);
  mById.insert(row.databaseID(), entry);
  mByParent.insert(row.parentID(), entry);
  mByRemote.insert(row.remotePath(), entry);
}

bool MSyncFolderCache::saveCachedFolder(MCachedFolder* entry) {
  return mContext->mDatabase->updateFolder(&entry->folder());
}

// Finds the entry by the paths and ids its row holds now, so an entry must be taken out before any
// of them change and filed again afterwards. With destroy false the caller keeps the entry.
void MSyncFolderCache::removeCachedFolder(MCachedFolder* entry, bool destroy) {
  const MSyncFolder& row = entry->folder();
  // The comparison protects another entry that has since been filed under the same key; only this
  // entry's own place is cleared.
  if (mByLocal.value(row.localPath()) == entry) mByLocal.remove(row.localPath());
  if (mById.value(row.databaseID()) == entry) mById.remove(row.databaseID());
  // Several children share a parent id, so the pair is removed and the siblings stay.
  mByParent.remove(row.parentID(), entry);
  if (mByRemote.value(row.remotePath()) == entry) mByRemote.remove(row.remotePath());
  if (destroy) delete entry;
}

// Adds or clears one unit of work on every folder from the root down to folderPath. An unknown
// folder is refused before any count changes.
void MSyncFolderCache::changeWork(const QString& filePath, const QString& folderPath, bool add) {
  if (!ContainsFolder(folderPath)) {
    msyncfoldercacheLog().error(QString::fromLatin1(add ? "Unable to add working file to unknown folder. filepath : %1"
                                   : "Unable to clear working file to unknown folder. filepath : %1")
                    .arg(filePath));
    return;
  }
  const auto change = [&](const QString& path) {
    MCachedFolder* entry = mByLocal.value(path);
    // A gap in the chain is only warned about; the folders after it are still counted.
    if (!entry) {
      msyncfoldercacheLog().warn(QString::fromLatin1(add ? "Invalid hit for addwork %1 - %2" : "Invalid hit for clearwork %1 - %2")
                     .arg(path, filePath));
      return;
    }
    const bool crossed = add ? entry->addWork() : entry->stopWork();
    // Without a crossing the state stays as it was, so further files in a busy folder cost no
    // database write.
    if (!crossed) return;
    entry->setFolderState(add ? NotUpdated : Updated);
    if (!saveCachedFolder(entry))
      msyncfoldercacheLog().error(QString::fromLatin1(add ? "unable to save folder that changed states before work"
                                     : "unable to save folder that changed states after work"));
  };
  const QString root = localRoot();
  // The in-place walk below assumes a root without a trailing slash and a folder inside it; other
  // cases take the chain from tt.
  if (root.endsWith(QLatin1Char('/')) || !path_is_within(root, folderPath)) {
    for (const QString& path : tt(folderPath, root)) change(path);
    return;
  }
  // Below the root the chain is the root and each longer prefix of the folder's path that
  // ends before a "/", up to the folder itself: found in place.
  change(root);
  // With root /s and folder /s/a/b the search starts at index 3 and finds the slash at 4, which
  // gives /s/a; the folder itself has no slash after it and follows separately.
  for (int end = folderPath.indexOf(QLatin1Char('/'), root.size() + 1); end >= 0;
       end = folderPath.indexOf(QLatin1Char('/'), end + 1))
    change(folderPath.left(end));
  // For a file directly in the root the chain is the root alone, which must not be counted twice.
  if (folderPath != root) change(folderPath);
}

void MSyncFolderCache::AddWorkingFile(const QString& filePath) { changeWork(filePath, parent_of(filePath), true); }
// ClearWorkingFile always starts from the file's parent, so folderPath has to be that same folder
// for the counts to balance.
void MSyncFolderCache::AddWorkingFile(const QString& filePath, const QString& folderPath) {
  changeWork(filePath, folderPath, true);
}
void MSyncFolderCache::ClearWorkingFile(const QString& filePath) { changeWork(filePath, parent_of(filePath), false); }

// An empty folder has nothing left to sync and counts as Updated. True also covers a folder
// already in that state, for which no write is made; false means an unknown folder or a failed
// save.
bool MSyncFolderCache::UpdateEmptyFolder(const QString& localPath, bool empty) {
  MCachedFolder* entry = mByLocal.value(localPath);
  if (!entry) return false;
  const FolderState state = empty ? Updated : NotUpdated;
  if (entry->folderState() == state) return true;
  entry->setFolderState(state);
  if (saveCachedFolder(entry)) return true;
  msyncfoldercacheLog().error(QStringLiteral("Failed to update empty folder to %2 %1").arg(localPath, folder_state_to_string(state)));
  return false;
}

bool MSyncFolderCache::SetAllFoldersToUpdated() {
  // The rows saved go in together: one commit, not one per folder. What was saved before a
  // failure is kept, as when each row was committed on its own.
  MDao::MSyncDatabase* db = mContext ? mContext->mDatabase.get() : nullptr;
  const bool batch = db && db->beginBatch();
  // Stops at the first row that cannot be saved, so the folders not yet visited keep their old
  // state and the result is false.
  const bool ok = mByLocal.forEach([this](const QString&, MCachedFolder* entry) {
    if (entry->folderState() == Updated) return true;
    entry->setFolderState(Updated);
    if (saveCachedFolder(entry)) return true;
    msyncfoldercacheLog().trace(QStringLiteral("Error saving folder state %1").arg(entry->path()));
    return false;
  });
  if (batch && !db->endBatch(true)) return false;
  return ok;
}

bool MSyncFolderCache::DeleteFolder(const QString& localPath) {
  MCachedFolder* entry = mByLocal.value(localPath);
  if (!entry) return false;
  return deleteFolder(entry);
}

// Deletes depth first, the rows below a child before the child's own. A failure does not stop the
// siblings, but the false result makes deleteFolder give up the whole transaction. No entry is
// freed here; they are only collected, since the rows may yet come back.
bool MSyncFolderCache::deleteChildren(qint64 parentId, QList<MCachedFolder*>* gone) {
  MDao::MSyncDatabase* db = mContext->mDatabase.get();
  bool ok = true;
  for (MCachedFolder* child : mByParent.values(parentId)) {
    if (child->folder().databaseID() == parentId) continue;  // a self-parented row would loop
    if (!deleteChildren(child->folder().databaseID(), gone)) {
      msyncfoldercacheLog().error(QStringLiteral("Failed to delete children of child folder %1").arg(child->path()));
      ok = false;
      continue;
    }
    if (!db->deleteFolder(&child->folder())) {
      msyncfoldercacheLog().error(QStringLiteral("Failed to delete child folder %1").arg(child->path()));
      ok = false;
      continue;
    }
    if (!db->deleteFolderFiles(&child->folder())) {
      msyncfoldercacheLog().error(QStringLiteral("Failed to delete child folder files %1").arg(child->path()));
      ok = false;
      continue;
    }
    // Reached only when the child's row and its file rows are both deleted. For A holding B
    // holding C, the list becomes C, B, and deleteFolder then adds A.
    gone->append(child);
  }
  return ok;
}

bool MSyncFolderCache::deleteFolder(MCachedFolder* entry) {
  MDao::MSyncDatabase* db = mContext->mDatabase.get();
  bool ok = db->startTransaction();
  QList<MCachedFolder*> gone;
  if (ok && db->deleteFolder(&entry->folder())) {
    if (!deleteChildren(entry->folder().databaseID(), &gone)) {
      msyncfoldercacheLog().error(QStringLiteral("Failed to delete children for %1").arg(entry->path()));
      ok = false;
    }
    // The call stands before "&& ok" so that it runs even after a child failed, and so that its
    // success cannot hide that failure.
    ok = db->deleteFolderFiles(&entry->folder()) && ok;
    gone.append(entry);
  } else {
    msyncfoldercacheLog().error(QStringLiteral("unable to delete from database %1").arg(entry->path()));
    ok = false;
  }
  // Entries follow the database: they leave only when the rows are really gone.
  if (!db->endTransaction(ok) || !ok) return false;
  // The entries are destroyed here, the one passed in included, so no pointer to them may be used
  // after a successful return.
  for (MCachedFolder* done : gone) removeCachedFolder(done, true);
  return true;
}

// Raises the flag on the entries in memory and saves no row. A share whose folder has no entry is
// logged and skipped.
void MSyncFolderCache::SetSharedFolders(const QSet<SharedFolder>& shares) {
  msyncfoldercacheLog().trace(QStringLiteral("Setting %1 shared folders").arg(shares.size()));
  for (const SharedFolder& share : shares) {
    MCachedFolder* entry = mByLocal.value(share.localpath());
    if (!entry) {
      msyncfoldercacheLog().error(QStringLiteral("Unable to set shared for folder that doesn't exist - %1 - %2")
                      .arg(share.localpath())
                      .arg(mByLocal.size()));
      continue;
    }
    entry->setShared(true);
  }
}

void MSyncFolderCache::listFoldersById() const {
  for (auto it = mById.cbegin(); it != mById.cend(); ++it)
    msyncfoldercacheLog().trace(QStringLiteral("Listing %1 %2").arg(it.key()).arg(it.value()->folder().toString()));
}

// Runs on the database's signal, connected in Initialize. Only this one entry is dropped and
// freed: the database is not written, and entries for folders below it stay in the cache.
void MSyncFolderCache::databaseInvalidatedFolder(qlonglong folderid) {
  MCachedFolder* entry = mById.value(folderid);
  if (!entry) {
    msyncfoldercacheLog().error(QStringLiteral("No folder for invalidated signal %1").arg(folderid));
    return;
  }
  msyncfoldercacheLog().trace(QStringLiteral("Invalidated folder %1 - %2").arg(folderid).arg(entry->folder().toString()));
  removeCachedFolder(entry, true);
}

}  // namespace MSync
