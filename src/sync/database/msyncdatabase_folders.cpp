// Folder rows of the sync database.
#include <QDebug>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "common/mlogger.h"
#include "sync/core/syncpaths.h"
#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncdatabase_p.h"

namespace MDao {

namespace {


// Reads, inserts, updates and deletes rows of the mwt_folders table for MSyncDatabase. An
// operation gets a prepared statement from statement(), which may be null, binds its values by
// name, runs it, and lets detail::Finish release it on return. Folder reads go through selectRows,
// which copies the rows out before the statement is released, so callers may start other
// statements while walking a result. Rows form a tree through mwc_parent, where 0 means no parent
// was found; parents therefore have to be inserted before their children. Changes to several rows
// are wrapped in beginUnit and endUnit.
const QString kUpdateFolder = QStringLiteral(
    "UPDATE mwt_folders SET mwc_remotepath = :remotepath, mwc_localpath = :localpath, "
    "mwc_basepath = :basepath, mwc_relativepath = NULL, mwc_parent = :parent, mwc_state = :state "
    "WHERE mwc_id = :id");
}  // namespace

// Wraps the single optional value in a bind function and hands over to the overload below. An
// empty bindName binds nothing, which suits statements without placeholders.
template <typename Row>
QList<Row> MSyncDatabase::selectRows(const QString& sql, const QString& bindName, const QVariant& value, bool* error) {
  return selectRows<Row>(
      sql,
      [&](QSqlQuery* q) {
        if (!bindName.isEmpty()) q->bindValue(bindName, value);
      },
      error);
}

// Runs the statement and converts its rows with Row::fromRow. A failure and a query without
// matches both return an empty list, so only the error flag tells them apart.
template <typename Row>
QList<Row> MSyncDatabase::selectRows(const QString& sql, const std::function<void(QSqlQuery*)>& bind, bool* error) {
  QList<Row> result;
  QSqlQuery* q = statement(sql);
  detail::Finish done{q};
  // The comma expression turns the void bind call into true, so the chain binds before it
  // executes, and a null statement is neither bound nor run.
  const bool ok = q && (bind(q), true) && q->exec();
  if (error) *error = !ok;
  // The columns are looked up only when there is a row: a look-up that finds nothing (a new
  // file's) costs no record.
  if (!ok || !q->next()) return result;
  const typename Row::Columns columns(q->record());
  // The check above has already moved to the first row, so the loop handles that row before
  // calling next(); a plain while loop would lose it.
  do {
    result.append(Row::fromRow(*q, columns));
  } while (q->next());
  return result;
}
// The template bodies live in this source file, so code in other source files can link only
// against the instantiations listed here. A new row type used elsewhere needs its own line.
template QList<MSync::MSyncFolder> MSyncDatabase::selectRows(const QString&, const QString&, const QVariant&, bool*);
template QList<MSync::MSyncFile> MSyncDatabase::selectRows(const QString&, const QString&, const QVariant&, bool*);
template QList<MSync::MSyncFile> MSyncDatabase::selectRows(const QString&, const std::function<void(QSqlQuery*)>&,
                                                           bool*);

// Binds the values that the insert and the update have in common, so the placeholder names must
// match in both statements. The update callers bind :id themselves, because the insert has no such
// placeholder.
void MSyncDatabase::bindFolder(QSqlQuery* q, const MSync::MSyncFolder* folder) {
  q->bindValue(QStringLiteral(":remotepath"), folder->remotePath());
  q->bindValue(QStringLiteral(":localpath"), folder->localPath());
  q->bindValue(QStringLiteral(":basepath"), folder->basePath());
  q->bindValue(QStringLiteral(":parent"), folder->parentID());
  q->bindValue(QStringLiteral(":state"), MSync::folder_state_to_string(folder->folderState()));
}

// Returns an empty list when the query fails as well as when the table is empty; the failure shows
// only in the log.
QList<MSync::MSyncFolder> MSyncDatabase::getFoldersList() {
  bool error = false;
  auto list = selectFolders(QStringLiteral("SELECT * FROM mwt_folders"), QString(), QVariant(), &error);
  if (error) detail::dbLog().error(QStringLiteral("Unable to getFolder.databaseid %1").arg(mDatabase.lastError().text()));
  return list;
}

QList<MSync::MSyncFolder> MSyncDatabase::getFolderListStack() { return getFoldersList(); }

// Returns the direct children only, as heap copies that the caller owns and must delete. On
// failure the list is empty and error is set to true; a folder without children leaves it false.
QList<MSync::MSyncFolder*> MSyncDatabase::getFoldersList(const qint64& parentId, bool* error) {
  bool failed = false;
  const auto rows = selectFolders(QStringLiteral("SELECT * FROM mwt_folders WHERE mwc_parent = :parent"),
                                  QStringLiteral(":parent"), parentId, &failed);
  if (error) *error = failed;
  if (failed) detail::dbLog().error(QStringLiteral("Unable to getFolder.databaseid %1").arg(mDatabase.lastError().text()));
  QList<MSync::MSyncFolder*> result;
  for (const auto& f : rows) result.append(new MSync::MSyncFolder(f));
  return result;
}

// The direct children keyed by local path. If two rows shared a local path, the one read later
// would replace the earlier one.
QHash<QString, MSync::MSyncFolder> MSyncDatabase::getChildren(const MSync::MSyncFolder* folder) {
  bool error = false;
  const auto rows = selectFolders(QStringLiteral("SELECT * FROM mwt_folders WHERE mwc_parent = :id"),
                                  QStringLiteral(":id"), folder->databaseID(), &error);
  if (error)
    detail::dbLog().error(QStringLiteral("Unable to select for get from pareint id %1 %2")
                    .arg(folder->databaseID())
                    .arg(mDatabase.lastError().text()));
  QHash<QString, MSync::MSyncFolder> result;
  for (const auto& f : rows) result.insert(f.localPath(), f);
  return result;
}

// A missing row and a failed query both give a default-constructed folder, so check isValid()
// before using the result.
MSync::MSyncFolder MSyncDatabase::getFolderByLocalPath(const QString& path) {
  bool error = false;
  const auto rows = selectFolders(QStringLiteral("SELECT * FROM mwt_folders WHERE mwc_localpath = :path"),
                                  QStringLiteral(":path"), path, &error);
  if (error) detail::dbLog().error(QStringLiteral("Unable to getFolderByLocalPath %1").arg(mDatabase.lastError().text()));
  return rows.isEmpty() ? MSync::MSyncFolder() : rows.first();
}

MSync::MSyncFolder MSyncDatabase::getFolderByRemotePath(const QString& path) {
  bool error = false;
  const auto rows = selectFolders(QStringLiteral("SELECT * FROM mwt_folders WHERE mwc_remotepath = :path"),
                                  QStringLiteral(":path"), path, &error);
  if (error) detail::dbLog().error(QStringLiteral("Unable to getFolderByRemotePath %1").arg(mDatabase.lastError().text()));
  return rows.isEmpty() ? MSync::MSyncFolder() : rows.first();
}

MSync::MSyncFolder MSyncDatabase::getFolder(qint64 id, bool* error) {
  bool failed = false;
  const auto rows = selectFolders(QStringLiteral("SELECT * FROM mwt_folders WHERE mwc_id = :id"),
                                  QStringLiteral(":id"), id, &failed);
  if (failed) detail::dbLog().error(QStringLiteral("Unable to getFolder.databaseid %1").arg(mDatabase.lastError().text()));
  MSync::MSyncFolder found = rows.isEmpty() ? MSync::MSyncFolder() : rows.first();
  // Here a missing row counts as an error too, unlike in getFoldersList with a parent id, where an
  // empty result is a success.
  if (error) *error = failed || !found.isValid();
  return found;
}

// Looks up the row id of the folder at exactly this local path. It returns 0 both when there is no
// such row and when the query fails, the same value that insertFolder treats as no parent.
qint64 MSyncDatabase::getParentID(const QString& localPath) {
  QSqlQuery* q = statement(QStringLiteral("SELECT mwc_id FROM mwt_folders where mwc_localpath = :path"));
  detail::Finish done{q};
  if (!q) return 0;
  q->bindValue(QStringLiteral(":path"), localPath);
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to getParentID for %1 - %2").arg(localPath, q->lastError().text()));
    return 0;
  }
  if (!q->next()) return 0;
  const qint64 id = q->value(0).toLongLong();
  detail::dbLog().trace(QStringLiteral("Got parent id for folder %1").arg(id));
  return id;
}

// Returns the parent's row id, or 0, rather than a plain yes or no. The section call drops the
// text after the last slash: "/home/docs/a" looks up "/home/docs". With a trailing slash only the
// empty last part goes, so "/home/docs/" looks up the folder itself.
qint64 MSyncDatabase::folderHasParent(const QString& path) {
  return getParentID(path.section(QLatin1Char('/'), 0, -2));
}

namespace {

// Every folder of one path column with all its parents below the given root.
QSet<QString> folderSetWithParents(QSqlQuery* q, const QString& root) {
  QSet<QString> result;
  detail::Finish done{q};
  if (!q || !q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to getFolderSetRemotePath %1").arg(q ? q->lastError().text() : QString()));
    return result;
  }
  while (q->next()) result.unite(MSync::get_all_parents(q->value(0).toString(), root));
  return result;
}

}  // namespace

QSet<QString> MSyncDatabase::getFolderSetRemotePath() {
  return folderSetWithParents(statement(QStringLiteral("SELECT mwc_remotepath FROM mwt_folders")),
                              mSyncData ? mSyncData->remote : QString());
}

QSet<QString> MSyncDatabase::getFolderSetLocalPath() {
  return folderSetWithParents(statement(QStringLiteral("SELECT mwc_localpath FROM mwt_folders")),
                              mSyncData ? mSyncData->local : QString());
}

// Inserts the folder, filling in its parent id first if that is still 0. When the insert hits a
// constraint, the existing row is updated instead, so true means that the row was either added or
// rewritten.
bool MSyncDatabase::insertFolder(MSync::MSyncFolder* folder) {
  const QString root = mSyncData ? mSyncData->local : QString();
  // Only the sync folder's own row has no parent to look up. (Comparing the base path, which
  // every row of the sync folder shares, would skip the lookup for all of them.)
  if (folder->parentID() == 0 && folder->localPath() != root) {
    // Finds the parent only if its row is already stored. Otherwise the id stays 0, which is
    // logged, and the insert still goes ahead.
    folder->setParentID(getParentID(folder->parentPath()));
    if (folder->parentID() == 0) detail::dbLog().error(QStringLiteral("parent id is still 0 after explicit getset"));
  }
  QSqlQuery* q = statement(QStringLiteral(
      "INSERT INTO mwt_folders (mwc_remotepath, mwc_localpath, mwc_basepath, mwc_relativepath, mwc_parent, "
      "mwc_state )values(:remotepath, :localpath, :basepath, NULL, :parent, :state )"));
  detail::Finish done{q};
  if (!q) return false;
  bindFolder(q, folder);
  if (q->exec()) {
    // Hands the new row id back to the caller's object, since later updates and deletes find the
    // row by that id.
    folder->setDatabaseID(q->lastInsertId().toLongLong());
    return true;
  }
  // Copied before finish() is called, because the constraint check below still needs it.
  const QSqlError error = q->lastError();
  detail::dbLog().error(QStringLiteral("Unable to insert into mwt_folders %1").arg(error.text()));
  q->finish();
  // SQLite names the clash by its result code; the message text differs between versions.
  if (isConstraintViolation(error)) return updateFolderUncertain(folder);
  return false;
}

// Rewrites the row with the folder's database id and clears mwc_relativepath. It returns false
// both when the statement fails and when no row has that id.
bool MSyncDatabase::updateFolder(const MSync::MSyncFolder* folder) {
  QSqlQuery* q = statement(kUpdateFolder);
  detail::Finish done{q};
  if (!q) return false;
  bindFolder(q, folder);
  q->bindValue(QStringLiteral(":id"), folder->databaseID());
  if (!q->exec()) return false;
  // SQLite counts a matched row even if its values stay the same, so zero means that the id does
  // not exist.
  if (q->numRowsAffected() <= 0) {
    detail::dbLog().warn(QStringLiteral("Could not update folder that did not exist %1 %2")
                   .arg(folder->databaseID())
                   .arg(folder->remotePath()));
    return false;
  }
  return true;
}

// Updates a folder whose row id may be unknown, as after a clashing insert. The row is then found
// by local path: with id -1 and a stored row 7 at that path, the folder takes id 7 and row 7 is
// rewritten.
bool MSyncDatabase::updateFolderUncertain(MSync::MSyncFolder* folder) {
  qDebug() << "updateuncertain" << folder->databaseID();
  if (folder->databaseID() == -1) {
    const MSync::MSyncFolder found = getFolderByLocalPath(folder->localPath());
    if (found.isValid()) {
      detail::dbLog().trace(QStringLiteral("Set database id from %1")
                      .arg(QStringLiteral("%1 > %2").arg(folder->databaseID()).arg(found.databaseID())));
      // Changes the caller's object, and the id stays set even if the update below fails.
      folder->setDatabaseID(found.databaseID());
    } else {
      // The id remains -1 here, for example when the clash was not over the local path; the update
      // then normally matches no row and the method returns false.
      detail::dbLog().warn(QStringLiteral("Nope %1 %2").arg(found.localPath()).arg(found.databaseID()));
    }
  }
  QSqlQuery* q = statement(kUpdateFolder);
  detail::Finish done{q};
  if (!q) return false;
  bindFolder(q, folder);
  q->bindValue(QStringLiteral(":id"), folder->databaseID());
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Error updating folder %1 - %2").arg(folder->remotePath(), q->lastError().text()));
    q->finish();
    // For diagnosis only: logs the stored rows with the same remote path, which may be what the
    // update collided with.
    for (const auto& row : getFoldersList())
      if (row.remotePath() == folder->remotePath())
        detail::dbLog().trace(QStringLiteral("Found %1 %2").arg(row.toString(), folder->toString()));
    return false;
  }
  if (q->numRowsAffected() <= 0) {
    detail::dbLog().warn(QStringLiteral("Could not update folder that did not exist %1 %2")
                   .arg(folder->databaseID())
                   .arg(folder->remotePath()));
    return false;
  }
  return true;
}

// Writes the stored folders back one by one within a unit and stops at the first failure, ending
// the unit as failed. The list is complete before the first update, so no read is open on the
// table while it changes.
bool MSyncDatabase::updateFolders() {
  if (!beginUnit(QStringLiteral("update_folders"))) return false;
  for (const auto& folder : getFoldersList()) {
    if (!updateFolder(&folder)) {
      detail::dbLog().error(QStringLiteral("Error updating folder hash %1").arg(folder.localPath()));
      endUnit(QStringLiteral("update_folders"), false);
      return false;
    }
  }
  return endUnit(QStringLiteral("update_folders"), true);
}

// Deletes this one row by id and reports a missing row as failure. The statement names neither
// files nor subfolders; deleteSubtree takes care of those.
bool MSyncDatabase::deleteFolder(const MSync::MSyncFolder* folder) {
  QSqlQuery* q = statement(QStringLiteral("DELETE FROM mwt_folders where mwc_id = :id"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":id"), folder->databaseID());
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable delete folder %1 - %2 ").arg(folder->databaseID()).arg(q->lastError().text()));
    return false;
  }
  if (q->numRowsAffected() <= 0) {
    detail::dbLog().warn(QStringLiteral("Could not delete folder that did not exist %1 %2")
                   .arg(folder->databaseID())
                   .arg(folder->localPath()));
    return false;
  }
  return true;
}

// Deletes the file rows directly in this folder. Having none is a success, since the number of
// deleted rows is not checked.
bool MSyncDatabase::deleteFolderFiles(const MSync::MSyncFolder* folder) {
  QSqlQuery* q = statement(QStringLiteral("DELETE FROM mwt_filerows where mwc_folderid = :folder"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":folder"), folder->databaseID());
  if (q->exec()) return true;
  detail::dbLog().error(QStringLiteral("Unable delete folderfiles %1 - %2 ").arg(folder->databaseID()).arg(q->lastError().text()));
  return false;
}

// Unlike deleteFolder, this returns true even when no row has the path.
bool MSyncDatabase::deleteFolderPath(const QString& localPath) {
  QSqlQuery* q = statement(QStringLiteral("DELETE FROM mwt_folders where mwc_localpath = :path"));
  detail::Finish done{q};
  if (!q) return false;
  q->bindValue(QStringLiteral(":path"), localPath);
  if (q->exec()) return true;
  detail::dbLog().error(QStringLiteral("Unable delete folder %1 - %2 ").arg(localPath, q->lastError().text()));
  return false;
}

bool MSyncDatabase::deleteAllFolders() {
  QString text;
  if (exec(QStringLiteral("DELETE FROM mwt_folders"), &text)) return true;
  detail::dbLog().error(QStringLiteral("Unable delete all folders %1").arg(text));
  return false;
}

namespace {
// Deletes the folder's files, then its row, then each child in the same way, stopping at the first
// failure. What was already deleted is not restored here, so it has to run inside the unit that
// deleteFolderTree opens.
bool deleteSubtree(MSyncDatabase* db, const MSync::MSyncFolder* folder) {
  bool error = false;
  // Loaded in full before anything is deleted, so the recursive calls can run the same query again
  // without disturbing this level's list.
  QList<MSync::MSyncFolder*> children = db->getFoldersList(folder->databaseID(), &error);
  // Frees the child objects on each return path. It refers to the list, so it must be declared
  // after it and is destroyed before it.
  struct Owner {
    QList<MSync::MSyncFolder*>& list;
    ~Owner() { qDeleteAll(list); }
  } owner{children};
  if (error) {
    qDebug() << "ERROR GETTING SUBFOLDERS" << folder->localPath();
    return false;
  }
  if (!db->deleteFolderFiles(folder)) {
    qDebug() << "ERROR DELETING FOLDERS FILES";
    return false;
  }
  if (!db->deleteFolder(folder)) {
    qDebug() << "ERROR DELETING FOLDER" << folder->databaseID();
    return false;
  }
  for (const MSync::MSyncFolder* child : children)
    if (!deleteSubtree(db, child)) return false;
  return true;
}
}  // namespace

bool MSyncDatabase::deleteFolderTree(const MSync::MSyncFolder* folder) {
  const QString unit = QStringLiteral("delete_tree");
  if (!beginUnit(unit)) return false;
  const bool ok = deleteSubtree(this, folder);
  // endUnit comes first so that the unit is closed after a failure too; the added ok keeps a
  // failed deletion false whatever endUnit returns.
  return endUnit(unit, ok) && ok;
}

}  // namespace MDao

namespace MSync {
// The folder's database id selects what is deleted; its local path appears only in messages.
bool delete_path(MDao::MSyncDatabase* db, const MSync::MSyncFolder* folder) {
  return db->deleteFolderTree(folder);
}
}  // namespace MSync
