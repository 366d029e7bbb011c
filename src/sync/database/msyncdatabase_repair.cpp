// Path repair, recursive folder renames and the user-name patch of the sync database.
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>

#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncdatabase_p.h"

namespace MDao {

using detail::dbLog;

namespace {
// The path carried from one root to another; empty when it does not lie under `from`.
QString rebase(const QString& path, const QString& from, const QString& to) {
  if (path == from) return to;
  if (path.length() <= from.length() || !path.startsWith(from) || path.at(from.length()) != QLatin1Char('/'))
    return QString();
  QString result = to + path.mid(from.length());
  result.replace(QStringLiteral("//"), QStringLiteral("/"));
  return result;
}
}  // namespace

bool MSyncDatabase::repairPaths() {
  // Objects built from a path alone (set-up, reset, folder move) have no root to compare with.
  if (!mSyncData) return true;
  const QString root = mSyncData->local;
  QString stored;
  {
    QSqlQuery* q = statement(QStringLiteral("select mwc_localpath from mwt_folders where mwc_parent = -1"));
    detail::Finish done{q};
    if (!q || !q->exec()) {
      dbLog().error(QStringLiteral("could not load -1 => %1").arg(q ? q->lastError().text() : QString()));
      return false;
    }
    if (!q->next()) return true;
    stored = q->value(0).toString();
  }
  if (stored == root || stored.isEmpty()) return true;
  dbLog().warn(QStringLiteral("incorrect sync root %1 != %2 .. recovering...").arg(stored, root));

  const QString unit = QStringLiteral("ensure_paths");
  if (!beginUnit(unit)) return false;
  bool ok = true;
  for (MSync::MSyncFolder folder : getFoldersList()) {
    const QString moved = rebase(folder.localPath(), stored, root);
    if (moved.isEmpty()) {
      dbLog().warn(QStringLiteral("Folder row outside the stored root left alone %1").arg(folder.localPath()));
      continue;
    }
    folder.moveTo(moved);
    if (!updateFolder(&folder)) {
      dbLog().error(QStringLiteral("Unable to fix folder"));
      ok = false;
      break;
    }
  }
  if (ok) {
    for (MSync::MSyncFile file : getAllFiles()) {
      const QString moved = rebase(file.mLocalPath, stored, root);
      if (moved.isEmpty() || moved == root) {
        dbLog().warn(QStringLiteral("File row outside the stored root left alone %1").arg(file.mLocalPath));
        continue;
      }
      file.setLocalPath(moved);
      if (!updateFileById(file)) {
        dbLog().error(QStringLiteral("Unable to fix file"));
        ok = false;
        break;
      }
    }
  }
  return endUnit(unit, ok) && ok;
}

void MSyncDatabase::ensurePaths() {
  if (!repairPaths()) mError = Error(Error::DatabaseError, QStringLiteral("Unable to repair the paths of a moved sync folder"));
}

bool MSyncDatabase::startRename(const QString& oldLocalPath, const QString& newLocalPath, const QString&,
                                const QString& newRemotePath) {
  MSync::MSyncFolder oldFolder = getFolderByLocalPath(oldLocalPath);
  if (!oldFolder.isValid()) {
    dbLog().trace(QStringLiteral("No old folder for startRename %1 >> %2").arg(oldLocalPath, newLocalPath));
    return false;
  }
  MSync::MSyncFolder newFolder(QFileInfo(newLocalPath), mSyncData ? mSyncData->local : oldFolder.basePath(),
                               newRemotePath);
  return renameFolderRecursivly(&oldFolder, &newFolder);
}

bool MSyncDatabase::renameFolderRecursivly(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder) {
  const QString unit = QStringLiteral("rename_folder");
  if (!beginUnit(unit)) return false;
  // The usual case, nothing standing at the new paths: one statement per table. Where a row
  // is in the way the rows are walked one by one instead, resolving each clash.
  if (renameRowsByPrefix(oldFolder, newFolder)) return endUnit(unit, true);
  // The subtree's rows are read once: all folder rows, and the file rows below the old path
  // through the local-path index, instead of one scan of the file table per folder.
  RenamePlan plan;
  for (const MSync::MSyncFolder& f : getFoldersList()) plan.children.insert(f.parentID(), f);
  const QString prefix = oldFolder->localPath() + QLatin1Char('/');
  QSqlQuery* q = statement(QStringLiteral(
      "SELECT mwc_id, mwc_localpath, mwc_remotepath, mwc_folderid FROM mwt_files WHERE mwc_localpath > :lo AND "
      "mwc_localpath < :hi"));
  if (q) {
    detail::Finish done{q};
    q->bindValue(QStringLiteral(":lo"), prefix);
    q->bindValue(QStringLiteral(":hi"), oldFolder->localPath() + QLatin1Char('0'));  // '0' follows '/'
    if (q->exec()) {
      const MSync::MSyncFile::Columns columns(q->record());
      while (q->next()) {
        const MSync::MSyncFile f = MSync::MSyncFile::fromRow(*q, columns);
        plan.files[f.mFolderId].append(f);
      }
    }
  }
  QList<qint64> invalidated;
  const bool ok = renameFolderRows(oldFolder, newFolder, &invalidated, plan);
  if (!endUnit(unit, ok) || !ok) return false;
  // Listeners drop their copies only once the rows are really gone.
  for (qint64 id : invalidated) emit invalidatedCache(id);
  return true;
}

bool MSyncDatabase::renameRowsByPrefix(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder) {
  const QString unit = QStringLiteral("rename_prefix");
  if (!beginUnit(unit)) return false;
  newFolder->updateData(*oldFolder);
  bool ok = updateFolder(newFolder);
  for (const char* table : {"mwt_folders", "mwt_files"}) {
    if (!ok) break;
    ok = movePathsBelow(QLatin1String(table), oldFolder->localPath(), newFolder->localPath(), oldFolder->remotePath(),
                        newFolder->remotePath());
  }
  endUnit(unit, ok);
  return ok;
}

bool MSyncDatabase::movePathsBelow(const QString& table, const QString& oldLocal, const QString& newLocal,
                                   const QString& oldRemote, const QString& newRemote) {
  // Only the leading folder part of a path is replaced, counted in the database's own
  // characters. A remote path that does not lie below the folder's is rebuilt from the local
  // one. SQLite reads every right-hand side from the row as it was before the update.
  QSqlQuery* q = statement(QStringLiteral(
      "UPDATE %1 SET mwc_localpath = :newlocal || substr(mwc_localpath, length(:oldlocal) + 1), "
      "mwc_remotepath = CASE WHEN substr(mwc_remotepath, 1, length(:oldremote) + 1) = :oldremoteslash "
      "THEN :newremote || substr(mwc_remotepath, length(:oldremote2) + 1) "
      "ELSE :newremote2 || substr(mwc_localpath, length(:oldlocal2) + 1) END "
      "WHERE mwc_localpath > :lo AND mwc_localpath < :hi")
                             .arg(table));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":newlocal"), newLocal);
  q->bindValue(QStringLiteral(":oldlocal"), oldLocal);
  q->bindValue(QStringLiteral(":oldremote"), oldRemote);
  q->bindValue(QStringLiteral(":oldremoteslash"), oldRemote + QLatin1Char('/'));
  q->bindValue(QStringLiteral(":newremote"), newRemote);
  q->bindValue(QStringLiteral(":oldremote2"), oldRemote);
  q->bindValue(QStringLiteral(":newremote2"), newRemote);
  q->bindValue(QStringLiteral(":oldlocal2"), oldLocal);
  q->bindValue(QStringLiteral(":lo"), oldLocal + QLatin1Char('/'));
  q->bindValue(QStringLiteral(":hi"), oldLocal + QLatin1Char('0'));  // '0' follows '/'
  if (q->exec()) return true;
  dbLog().trace(QStringLiteral("Paths below %1 not moved in %2: %3").arg(oldLocal, table, q->lastError().text()));
  return false;
}

namespace {
// Collects the ids of a folder row and all rows below it, parents first.
void collectSubtree(MSyncDatabase* db, const MSync::MSyncFolder& folder, QList<MSync::MSyncFolder>* out) {
  out->append(folder);
  for (const MSync::MSyncFolder& child : db->getChildren(&folder)) collectSubtree(db, child, out);
}
}  // namespace

bool MSyncDatabase::renameFolderRows(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder,
                                     QList<qint64>* invalidated, const RenamePlan& plan) {
  newFolder->updateData(*oldFolder);
  if (!updateFolder(newFolder)) {
    // Another row already stands at the new remote path: it gives way, with its files and the
    // rows below it, so that no file row is left pointing at a folder that is gone.
    const MSync::MSyncFolder conflict = getFolderByRemotePath(newFolder->remotePath());
    bool resolved = false;
    if (conflict.isValid() && conflict.databaseID() != oldFolder->databaseID()) {
      QList<MSync::MSyncFolder> doomed;
      collectSubtree(this, conflict, &doomed);
      resolved = true;
      for (const MSync::MSyncFolder& row : doomed)
        if (row.databaseID() == oldFolder->databaseID()) resolved = false;
      for (const MSync::MSyncFolder& row : doomed) {
        if (!resolved) break;
        if (!deleteFolderFiles(&row) || !deleteFolder(&row)) {
          resolved = false;
          break;
        }
        invalidated->append(row.databaseID());
      }
      resolved = resolved && updateFolder(newFolder);
      if (resolved) dbLog().trace(QStringLiteral("Resolved folder conflict in cache %1 ").arg(conflict.localPath()));
    }
    if (!resolved) {
      dbLog().trace(QStringLiteral("Failed to update folder...."));
      return false;
    }
  }

  const QString localRoot = mSyncData ? mSyncData->local : QString();
  const QString remoteRoot = mSyncData ? mSyncData->remote : QString();
  for (MSync::MSyncFile file : plan.files.value(oldFolder->databaseID())) {
    file.setNewPath(newFolder->localPath(), newFolder->remotePath(), localRoot, remoteRoot);
    if (updateFilePaths(file)) continue;
    const MSync::MSyncFile conflict = getFileByRemotePath(file.mRemotePath);
    if (conflict.isValid() && conflict.mDatabaseID != file.mDatabaseID && removeFile(&conflict) &&
        updateFilePaths(file)) {
      dbLog().trace(QStringLiteral("Resolved file conflict in cache %1").arg(file.mLocalPath));
      continue;
    }
    // A file row left behind would name a folder path that no longer exists: the whole
    // rename gives up instead.
    dbLog().error(QStringLiteral("Failed to update file %1").arg(file.mLocalPath));
    return false;
  }

  for (const MSync::MSyncFolder& child : plan.children.values(oldFolder->databaseID())) {
    if (child.databaseID() == oldFolder->databaseID()) continue;
    const QString name = child.localPath().split(QLatin1Char('/')).last();
    const QString childLocal = newFolder->localPath() + QLatin1Char('/') + name;
    const QString childRemote = newFolder->remotePath() + QLatin1Char('/') + name;
    MSync::MSyncFolder oldChild(child);
    MSync::MSyncFolder newChild(QFileInfo(childLocal), newFolder->basePath(), childRemote);
    newChild.setFolderState(child.folderState());
    if (!renameFolderRows(&oldChild, &newChild, invalidated, plan)) return false;
  }
  return true;
}

bool MSyncDatabase::updateFilePaths(const MSync::MSyncFile& file) {
  // A move changes only the two paths of a file row; everything else stays as stored.
  QSqlQuery* q = statement(QStringLiteral(
      "UPDATE mwt_files SET mwc_localpath = :localpath, mwc_remotepath = :remotepath WHERE mwc_id = :id"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":localpath"), file.mLocalPath);
  q->bindValue(QStringLiteral(":remotepath"), file.mRemotePath);
  q->bindValue(QStringLiteral(":id"), file.mDatabaseID);
  return q->exec() && q->numRowsAffected() == 1;
}

bool MSyncDatabase::usernameIsLowerCase() {
  dbLog().warn(QStringLiteral("Ignoring possibel non-lowercase username in database"));
  return true;
}

void MSyncDatabase::performEmergencyUsernamePatch(const QString& oldName, const QString& newName) {
  dbLog().trace(QStringLiteral("Patching email to username %1 >> %2").arg(oldName, newName));
  auto patched = [&](QString path) {
    const int at = path.indexOf(oldName);
    if (at >= 0 && !oldName.isEmpty()) path.replace(at, oldName.length(), newName);
    return path;
  };
  const QString unit = QStringLiteral("username_patch");
  const bool inUnit = beginUnit(unit);
  for (MSync::MSyncFolder folder : getFoldersList()) {
    folder.setRemotePath(patched(folder.remotePath()));
    if (!updateFolder(&folder)) dbLog().warn(QStringLiteral("Error patching folder %1").arg(folder.remotePath()));
  }
  for (MSync::MSyncFile file : getAllFiles()) {
    file.setRemotePath(patched(file.mRemotePath));
    if (!updateFileById(file)) dbLog().warn(QStringLiteral("Error patching file %1").arg(file.mRemotePath));
  }
  if (inUnit) endUnit(unit, true);
  dbLog().warn(QStringLiteral("NOT PATCHING USERNAME"));
}

}  // namespace MDao
