// Folder renames and the creation of missing folders, for the folder cache.
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/filters/filterlogs_p.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "platform/filestatus.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/eventsupport_p.h"
#include "sync/filters/confine.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
const MLogger::Logger& msyncfoldercachepathsLog() { return detail::folderCacheLog(); }

}  // namespace

// The database renames its rows first, then doRenamePrivate brings the cached entries in line, and
// a folder that got a new parent has its parent id written last. When no entry has the exact old
// path, the cached one in another letter case is looked for and the method calls itself with that
// spelling.
bool MSyncFolderCache::DoRename(const QString& oldLocal, const QString& newLocal, const QString& oldRemote,
                                const QString& newRemote) {
  const QString root = localRoot();
  if (!confinedBelow(root, newLocal)) {
    msyncfoldercachepathsLog().error(QStringLiteral("Refusing to rename folder out of the sync folder %1 >> %2").arg(oldLocal, newLocal));
    return false;
  }
  if (ContainsFolder(oldLocal)) {
    // Goes before any change to the cache, so a refusal here leaves the entries agreeing with the
    // rows.
    if (!mContext->mDatabase->startRename(oldLocal, newLocal, oldRemote, newRemote)) {
      msyncfoldercachepathsLog().error(QStringLiteral("unable to rename folders in database %1 >> %2").arg(oldLocal, newLocal));
      return false;
    }
    // A stale entry that the database dropped may have been the folder itself.
    if (!ContainsFolder(oldLocal)) return true;
    doRenamePrivate(oldLocal, newLocal);
    // With the parent unchanged the stored parent id still holds: /s/a to /s/b ends here, while
    // /s/a to /s/x/a goes on to take the id of /s/x.
    if (parent_of(oldLocal) == parent_of(newLocal) &&
        oldLocal.split(QLatin1Char('/')).size() == newLocal.split(QLatin1Char('/')).size())
      return true;

    MCachedFolder* entry = mByLocal.value(newLocal);
    if (!entry) return true;
    MCachedFolder* parent = mByLocal.value(parent_of(newLocal));
    // The parent id is a key of mByParent, so the entry leaves the indexes while it changes.
    // Passing false keeps the object, which is used below and put back at the end.
    removeCachedFolder(entry, false);
    if (parent) entry->updateFolderParentId(parent->folder().databaseID());
    MDao::MSyncDatabase* db = mContext->mDatabase.get();
    if (!db->updateFolder(&entry->folder())) {
      // The update may have failed over a row that already holds these same two paths. Only that
      // exact match is deleted and replaced; a row that differs in either path is left alone.
      const MSyncFolder stored = db->getFolderByRemotePath(entry->folder().remotePath());
      if (stored.localPath() == entry->folder().localPath() && stored.remotePath() == entry->folder().remotePath()) {
        if (db->deleteFolder(&stored)) {
          MSyncFolder copy = entry->folder();
          if (!db->insertFolder(&copy))
            msyncfoldercachepathsLog().error(QStringLiteral("unable to insert folder while resolving conflict %1").arg(entry->folder().toString()));
          entry->setFolder(copy);
        } else {
          msyncfoldercachepathsLog().error(QStringLiteral("Unable to delete folder while resolving conflict %1").arg(stored.toString()));
        }
      } else {
        msyncfoldercachepathsLog().error(QStringLiteral("Unable to update database after parentID update"));
      }
    }
    // Reached whether or not the database took the change, since the entry is in no index at this
    // point and would otherwise be lost.
    addCachedFolder(entry);
    return true;
  }

  // A rename reported under another letter case: on a case-sensitive disk that is a different
  // folder unless the cached one has gone from disk, so only then is the cached one renamed.
  MCachedFolder* entry = nullptr;
  // The table finds exact spellings only, so every entry may have to be compared. True goes on and
  // false stops at the first match. The rename waits until the loop is over, because the table
  // must not change during forEach.
  mByLocal.forEach([&](const QString& path, MCachedFolder* cached) {
    if (path.compare(oldLocal, Qt::CaseInsensitive) != 0 || somethingAt(path)) return true;
    entry = cached;
    return false;
  });
  if (!entry) {
    msyncfoldercachepathsLog().trace(QStringLiteral("No folder to rename... %1 >> %2").arg(oldLocal, newLocal));
    return false;
  }
  // Copies, because the call below takes references and renames the entry they come from.
  const QString cachedLocal = entry->path();
  const QString cachedRemote = entry->folder().remotePath();
  if (mContext->mIgnoreList &&
      mContext->mIgnoreList->checkShouldIgnoreAndReleaseRename(oldLocal, newLocal, MolvoCommon::MUuid()))
    mContext->mIgnoreList->addBusyPaths(cachedLocal, newLocal);
  // The cached spelling is a key of the table, so this call takes the first branch and cannot come
  // back to the search.
  return DoRename(cachedLocal, newLocal, cachedRemote, newRemote);
}

// Changes memory only. Children are found by parent id, which a rename leaves alone, and each gets
// the new parent path plus its own last part: for /s/a to /s/b, /s/a/c becomes /s/b/c. A path
// without an entry counts as done.
bool MSyncFolderCache::doRenamePrivate(const QString& oldLocal, const QString& newLocal) {
  MCachedFolder* entry = mByLocal.value(oldLocal);
  if (!entry) return true;
  // The path is a key too, so the entry is taken out under the old one and put back under the new
  // one.
  removeCachedFolder(entry, false);
  if (!entry->renameFolder(newLocal, mContext->data())) msyncfoldercachepathsLog().error(QStringLiteral("unable to rename folder"));
  addCachedFolder(entry);
  // A copy of the list, so the calls below may take children out of mByParent and put them back
  // during the loop.
  const QList<MCachedFolder*> children = mByParent.values(entry->folder().databaseID());
  for (MCachedFolder* child : children) {
    // A row that names itself as its parent would recurse without end.
    if (child == entry) continue;
    doRenamePrivate(child->path(), newLocal + QLatin1Char('/') + child->path().split(QLatin1Char('/')).last());
  }
  return true;
}

qint64 MSyncFolderCache::AddPathsForFile(const QString& filePath) {
  if (filePath == localRoot()) return 0;
  return addPathsForFilePrivate(parent_of(filePath));
}

// Makes the folder on disk, then calls itself for the parent until it meets a cached folder or the
// root, so rows are inserted from the top down and each finds its parent's id.
qint64 MSyncFolderCache::addPathsForFilePrivate(const QString& path) {
  const QString root = localRoot();
  if (path == root) return 0;
  // A trailing slash would be a second spelling of the same folder and miss its cached entry.
  if (path.endsWith(QLatin1Char('/'))) return -1;
  if (MCachedFolder* entry = mByLocal.value(path)) return entry->folder().databaseID();
  // The item itself must not be a link either: a folder is made there, nothing is followed.
  if (!confinedBelow(root, path) || QFileInfo(path).isSymLink()) {
    msyncfoldercachepathsLog().error(QStringLiteral("Refusing to make a folder outside the sync folder %1").arg(path));
    return -1;
  }
  MIgnoreList* ignore = mContext->mIgnoreList.get();
  MDao::MSyncDatabase* db = mContext->mDatabase.get();
  const QFileInfo info(path);
  if (info.exists() && !info.isDir()) {
    msyncfoldercachepathsLog().trace(QStringLiteral("The existing path is a file !!!!"));
    // A file the account has as it is here goes to the Trash, never away for good. Any other is
    // the user's, maybe one just made in a folder's place: it is kept under a conflict name and
    // sent as a new file. When neither can be done the folder cannot be made, and no row may
    // claim that it exists.
    const MSyncFile synced = db->getFileByLocalPath(path);
    // All three must hold: a file without a row, not fully synced or edited since is set aside
    // instead.
    const bool inAccount = synced.isValid() && synced.mLocalState == UpdatedFileState && !has_changed(synced, info);
    if (inAccount) {
      // Busy paths are registered before the disk is touched, here and below, so that the entry is
      // there when the change is reported.
      if (ignore) ignore->addBusyPath(path, LocalDelete);
      if (!FileSystem::remove(path, false)) {
        msyncfoldercachepathsLog().error(QStringLiteral("Unable to move the file in the way of a folder to the trash %1").arg(path));
        return -1;
      }
    } else {
      const QString aside = eventsupport::freeConflictPath(path);
      if (ignore) ignore->addBusyPaths(path, aside);
      // The name was free when chosen but may be taken by now; the rename then fails and
      // overwrites nothing.
      if (!Platform::renameNoReplace(path, aside)) {
        msyncfoldercachepathsLog().error(QStringLiteral("Unable to keep the file in the way of a folder %1").arg(path));
        return -1;
      }
      msyncfoldercachepathsLog().info(QStringLiteral("Kept the file in the way of a folder as %1").arg(aside));
      eventsupport::announceNewLocalItem(mContext, aside);
    }
    if (ignore) ignore->addBusyPath(path, LocalFolder);
    if (!FileSystem::mkpath(path)) {
      msyncfoldercachepathsLog().error(QStringLiteral("Unable to create localfolder. Aborting database insert %1").arg(path));
      return -1;
    }
    msyncfoldercachepathsLog().trace(QStringLiteral("Successfully replaced the file with a folder! %1").arg(path));
    // Waits until the folder stands, so a failure above keeps the file's row. It applies to both
    // cases, and a failed removal does not stop the folder's insert.
    const MSyncFile old = db->getFileByLocalPath(path);
    if (old.isValid()) {
      if (db->removeFile(&old))
        msyncfoldercachepathsLog().trace(QStringLiteral("Successfully removed old file after file > dir %1").arg(path));
      else
        msyncfoldercachepathsLog().warn(QStringLiteral("Error clearing up file after file > dir for %1").arg(path));
    }
  } else if (!info.exists()) {
    if (ignore) ignore->addBusyPath(path, LocalFolder);
    if (!FileSystem::mkpath(path)) {
      msyncfoldercachepathsLog().error(QStringLiteral("Unable to create localfolder. Aborting database insert [%1] => [%2]")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
      return -1;
    }
    msyncfoldercachepathsLog().trace(QStringLiteral("Created folder %1").arg(path));
  }

  // A new QFileInfo, since the one above may still hold what it read before the folder was made.
  MSyncFolder row(QFileInfo(path), mContext->data(), mContext->remote_path_from_local(path));
  row.setParentID(-1);
  // The result is not needed: the look-up below tells whether the parent is there. For the root
  // the call returns 0, yet the root's own entry must be cached to give the parent id.
  addPathsForFilePrivate(row.parentPath());
  MCachedFolder* parent = mByLocal.value(row.parentPath());
  if (!parent) {
    msyncfoldercachepathsLog().trace(QStringLiteral("Cache hit invalid parent '%1' for folder '%2'  -  State is now uncertain")
                    .arg(row.parentPath(), path));
    msyncfoldercachepathsLog().trace(QStringLiteral("Folders? %1").arg(mByLocal.size()));
    return -1;
  }
  row.setParentID(parent->folder().databaseID());
  if (!db->insertFolder(&row)) {
    // A refused insert may mean the row exists but was not cached; its id and parent id are then
    // adopted.
    const MSyncFolder stored = db->getFolderByLocalPath(path);
    if (!stored.isValid()) {
      msyncfoldercachepathsLog().error(QStringLiteral("Could not insert folder recursivly %1").arg(path));
      return -1;
    }
    row.setDatabaseID(stored.databaseID());
    row.setParentID(stored.parentID());
  }
  // Comes last because the row id and parent id are index keys and must be final.
  addCachedFolder(new MCachedFolder(row));
  return row.databaseID();
}

}  // namespace MSync
