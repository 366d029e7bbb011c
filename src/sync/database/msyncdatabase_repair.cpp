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
// The folder rows at a local path and below it (the prefix rule: the path + "/").
QString foldersBelow(const QString& path, const QString& lo, const QString& hi) {
  return QStringLiteral("SELECT mwc_id FROM mwt_folders WHERE mwc_localpath = %1 OR (mwc_localpath >= %2 AND "
                        "mwc_localpath < %3)")
      .arg(path, lo, hi);
}

// The file rows below a local path whose remote side is not keyed by the same folder row: a
// folder move needs to look at no other, and the index of such rows finds them without
// reading the folder's files. Every other row below the path follows its folder row.
QString splitFilesBelow(const QString& path, const QString& lo, const QString& hi) {
  return QStringLiteral("SELECT mwc_id FROM mwt_filerows WHERE mwc_ldir IN (%1) AND mwc_ldir <> mwc_rdir UNION ALL "
                        "SELECT mwc_id FROM mwt_filerows WHERE mwc_ldir = 0 AND mwc_lname >= %2 AND mwc_lname < %3")
      .arg(foldersBelow(path, lo, hi), lo, hi);
}

// The file rows below a local path: those of its folder rows and those kept with full paths.
QString filesBelow(const QString& path, const QString& lo, const QString& hi) {
  return QStringLiteral("SELECT mwc_id FROM mwt_filerows WHERE mwc_ldir IN (%1) UNION ALL SELECT mwc_id FROM "
                        "mwt_filerows WHERE mwc_ldir = 0 AND mwc_lname >= %2 AND mwc_lname < %3")
      .arg(foldersBelow(path, lo, hi), lo, hi);
}

void bindBelow(QSqlQuery* q, const QString& path, const QString& lo, const QString& hi, const QString& value) {
  q->bindValue(path, value);
  q->bindValue(lo, value + QLatin1Char('/'));
  q->bindValue(hi, value + QLatin1Char('0'));  // '0' follows '/'
}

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

QHash<QString, MSync::MSyncFile> MSyncDatabase::getFileStampsBelow(const QString& folder) {
  bool error = false;
  const QList<MSync::MSyncFile> rows = selectRows<MSync::MSyncFile>(
      QStringLiteral("SELECT mwc_id, mwc_localpath, mwc_localsize, mwc_modified, mwc_state FROM mwt_files WHERE mwc_id IN (%1)")
          .arg(filesBelow(QStringLiteral(":path"), QStringLiteral(":lo"), QStringLiteral(":hi"))),
      [&](QSqlQuery* q) { bindBelow(q, QStringLiteral(":path"), QStringLiteral(":lo"), QStringLiteral(":hi"), folder); },
      &error);
  if (error) dbLog().error(QStringLiteral("Unable to read the file rows below %1").arg(folder));
  QHash<QString, MSync::MSyncFile> out;
  out.reserve(rows.size());
  for (const MSync::MSyncFile& row : rows) out.insert(row.mLocalPath, row);
  return out;
}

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
  // Read before the folder rows move: the file rows below them move with them.
  const QList<MSync::MSyncFile> files = getAllFiles();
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
    for (MSync::MSyncFile file : files) {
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
  QSqlQuery* q = statement(
      QStringLiteral("SELECT mwc_id, mwc_localpath, mwc_remotepath, mwc_folderid FROM mwt_files WHERE mwc_id IN (%1)")
          .arg(filesBelow(QStringLiteral(":path"), QStringLiteral(":lo"), QStringLiteral(":hi"))));
  if (q) {
    detail::Finish done{q};
    bindBelow(q, QStringLiteral(":path"), QStringLiteral(":lo"), QStringLiteral(":hi"), oldFolder->localPath());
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
  // The folder rows carry the file rows keyed by them.
  const bool ok = updateFolder(newFolder) &&
                  movePathsBelow(oldFolder->localPath(), newFolder->localPath(), oldFolder->remotePath(),
                                 newFolder->remotePath()) &&
                  moveFileRowsBelow(oldFolder->localPath(), newFolder->localPath(), oldFolder->remotePath(),
                                    newFolder->remotePath());
  endUnit(unit, ok);
  return ok;
}

bool MSyncDatabase::movePathsBelow(const QString& oldLocal, const QString& newLocal,
                                   const QString& oldRemote, const QString& newRemote) {
  // Only the leading folder part of a path is replaced, counted in the database's own
  // characters. A remote path that does not lie below the folder's is rebuilt from the local
  // one. SQLite reads every right-hand side from the row as it was before the update.
  QSqlQuery* q = statement(QStringLiteral(
      "UPDATE mwt_folders SET mwc_localpath = :newlocal || substr(mwc_localpath, length(:oldlocal) + 1), "
      "mwc_remotepath = CASE WHEN substr(mwc_remotepath, 1, length(:oldremote) + 1) = :oldremoteslash "
      "THEN :newremote || substr(mwc_remotepath, length(:oldremote2) + 1) "
      "ELSE :newremote2 || substr(mwc_localpath, length(:oldlocal2) + 1) END "
      "WHERE mwc_localpath > :lo AND mwc_localpath < :hi"));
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
  dbLog().trace(QStringLiteral("Folder paths below %1 not moved: %2").arg(oldLocal, q->lastError().text()));
  return false;
}

bool MSyncDatabase::moveFileRowsBelow(const QString& oldLocal, const QString& newLocal, const QString& oldRemote,
                                      const QString& newRemote) {
  auto run = [&](const QString& sql, const QList<QPair<QString, QVariant>>& binds) {
    QSqlQuery* q = statement(sql);
    detail::Finish done{q};
    if (!q) return false;
    for (const auto& b : binds) q->bindValue(b.first, b.second);
    if (q->exec()) return true;
    dbLog().trace(QStringLiteral("File paths below %1 not moved: %2").arg(oldLocal, q->lastError().text()));
    return false;
  };
  const QString lo = QStringLiteral(" AND mwc_lname >= :lo AND mwc_lname < :hi");
  const QString rlo = QStringLiteral(" AND mwc_rname >= :lo AND mwc_rname < :hi");
  // Rows kept with a full local path: their leading folder part is replaced.
  if (!run(QStringLiteral("UPDATE mwt_filerows SET mwc_lname = :to || substr(mwc_lname, length(:from) + 1) "
                          "WHERE mwc_ldir = 0") + lo,
           {{QStringLiteral(":to"), newLocal},
            {QStringLiteral(":from"), oldLocal},
            {QStringLiteral(":lo"), oldLocal + QLatin1Char('/')},
            {QStringLiteral(":hi"), oldLocal + QLatin1Char('0')}}))
    return false;
  // Rows now below the new path whose remote path does not follow a moved folder row: below
  // the old remote folder its leading part is replaced, else it is rebuilt from the local one.
  const QString remote = QStringLiteral(
      "CASE WHEN mwc_rdir = 0 THEN mwc_rname ELSE (SELECT d.mwc_remotepath FROM mwt_folders d WHERE "
      "d.mwc_id = mwt_filerows.mwc_rdir) || '/' || mwc_rname END");
  const QString local = QStringLiteral(
      "CASE WHEN mwc_ldir = 0 THEN mwc_lname ELSE (SELECT d.mwc_localpath FROM mwt_folders d WHERE "
      "d.mwc_id = mwt_filerows.mwc_ldir) || '/' || mwc_lname END");
  if (!run(QStringLiteral("WITH moved(id) AS (%1) UPDATE mwt_filerows SET mwc_rdir = 0, mwc_rname = CASE WHEN "
                          "substr(%2, 1, length(:oldremote) + 1) = :oldremoteslash THEN :newremote || substr(%2, "
                          "length(:oldremote2) + 1) ELSE :newremote2 || substr(%3, length(:newlocal2) + 1) END "
                          "WHERE mwc_id IN (%4) AND (mwc_rdir = 0 OR mwc_rdir NOT IN moved)")
               .arg(foldersBelow(QStringLiteral(":path"), QStringLiteral(":lo"), QStringLiteral(":hi")), remote,
                    local, splitFilesBelow(QStringLiteral(":path2"), QStringLiteral(":lo2"), QStringLiteral(":hi2"))),
           {{QStringLiteral(":path"), newLocal},
            {QStringLiteral(":lo"), newLocal + QLatin1Char('/')},
            {QStringLiteral(":hi"), newLocal + QLatin1Char('0')},
            {QStringLiteral(":oldremote"), oldRemote},
            {QStringLiteral(":oldremoteslash"), oldRemote + QLatin1Char('/')},
            {QStringLiteral(":newremote"), newRemote},
            {QStringLiteral(":oldremote2"), oldRemote},
            {QStringLiteral(":newremote2"), newRemote},
            {QStringLiteral(":newlocal2"), newLocal},
            {QStringLiteral(":path2"), newLocal},
            {QStringLiteral(":lo2"), newLocal + QLatin1Char('/')},
            {QStringLiteral(":hi2"), newLocal + QLatin1Char('0')}}))
    return false;
  // Full paths that now lie in a folder with a row are keyed by it.
  return adoptOrphans(detail::localSide(), lo,
                      {{QStringLiteral(":lo"), newLocal + QLatin1Char('/')},
                       {QStringLiteral(":hi"), newLocal + QLatin1Char('0')}}) &&
         adoptOrphans(detail::remoteSide(), rlo,
                      {{QStringLiteral(":lo"), newRemote + QLatin1Char('/')},
                       {QStringLiteral(":hi"), newRemote + QLatin1Char('0')}});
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
  static const QString sql =
      QStringLiteral("UPDATE mwt_filerows SET (mwc_ldir, mwc_lname, mwc_rdir, mwc_rname) = (%1) WHERE mwc_id = :id")
          .arg(detail::sqlBoundKeys());
  QSqlQuery* q = statement(sql);
  detail::Finish done{q};
  if (!q) return false;
  detail::bindPathKey(q, QStringLiteral(":localpath"), file.mLocalPath);
  detail::bindPathKey(q, QStringLiteral(":remotepath"), file.mRemotePath);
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
  const QList<MSync::MSyncFile> files = getAllFiles();
  for (MSync::MSyncFolder folder : getFoldersList()) {
    folder.setRemotePath(patched(folder.remotePath()));
    if (!updateFolder(&folder)) dbLog().warn(QStringLiteral("Error patching folder %1").arg(folder.remotePath()));
  }
  for (MSync::MSyncFile file : files) {
    file.setRemotePath(patched(file.mRemotePath));
    if (!updateFileById(file)) dbLog().warn(QStringLiteral("Error patching file %1").arg(file.mRemotePath));
  }
  if (inUnit) endUnit(unit, true);
  dbLog().warn(QStringLiteral("NOT PATCHING USERNAME"));
}

}  // namespace MDao
