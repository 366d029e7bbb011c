// File rows of the sync database.
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "common/dbhelpers.h"
#include "common/mlogger.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncdatabase_p.h"

namespace MDao {

namespace {


// Reads, adds, changes and deletes the file rows of the sync database. Lookups select from the
// view mwt_files, while inserts, updates and deletes go to the table mwt_filerows, which keeps a
// path per side as a folder row id plus a name, or as 0 plus the whole path. Most methods borrow a
// prepared statement that is kept for the connection, bind it, run it and release it, so a
// borrowed statement must be let go before the same text is run again. New files can take a faster
// route through the SQLite library itself, which shares the connection and its transaction and
// remembers the last parent folder looked up on either side.
QString uuidText(const QUuid& uuid) { return uuid.toString(QUuid::WithBraces); }


// The statements are made once: their text is the same on every call.
QString deleteAt(const detail::Side& side) {
  // Takes its ":path" values from detail::bindPathKey, which the callers must use instead of a
  // plain bindValue, because the condition works on the split key and not on a path column.
  return QStringLiteral("DELETE FROM mwt_filerows WHERE %1").arg(detail::sqlRowsAtWhere(side, QStringLiteral(":path")));
}

// The view's `columns` of the rows at the full path bound to ":path" on one side: the row ids
// first, then their view rows, with no temporary table of ids per look-up.
QString rowsAt(const QString& columns, const detail::Side& side) {
  // In SQLite a CROSS JOIN keeps the written order, so the row ids are found first and the view is
  // then read by id. With a plain JOIN the planner could start from the view instead. "*" turns
  // into v.* so that the helper column fid stays out of the records built from the result.
  return QStringLiteral("SELECT %1 FROM (SELECT f.mwc_id AS fid FROM mwt_filerows f WHERE %2) k CROSS JOIN mwt_files v "
                        "ON v.mwc_id = k.fid")
      .arg(columns == QLatin1String("*") ? QStringLiteral("v.*") : columns,
           detail::sqlRowsAtWhere(side, QStringLiteral(":path"), QStringLiteral("f")));
}

}  // namespace

// Shared by the insert and the update so that both write the same columns. The insert text has no
// :newpath and no :id, which is why those two are bound for an update alone. A column added to
// either statement needs its value here, and in insertNewFile as well, which binds by itself.
void MSyncDatabase::bindFile(QSqlQuery* q, const MSync::MSyncFile& f, bool update) {
  detail::bindPathKey(q, QStringLiteral(":remotepath"), f.mRemotePath);
  q->bindValue(QStringLiteral(":remotesize"), f.mRemoteSize);
  detail::bindPathKey(q, QStringLiteral(":localpath"), f.mLocalPath);
  q->bindValue(QStringLiteral(":localsize"), f.mLocalSize);
  q->bindValue(QStringLiteral(":created"), f.mCreated);
  q->bindValue(QStringLiteral(":modified"), f.mModified);
  q->bindValue(QStringLiteral(":updated"), f.mUpdated);
  q->bindValue(QStringLiteral(":status"), update ? QString(QLatin1String("")) : QStringLiteral("lololol"));
  q->bindValue(QStringLiteral(":checksum"), f.mChecksum);
  q->bindValue(QStringLiteral(":state"), MSync::get_string_from_file_state(f.mLocalState));
  q->bindValue(QStringLiteral(":uuid"), uuidText(f.mUuid));
  q->bindValue(QStringLiteral(":revision"), f.mRevision);
  q->bindValue(QStringLiteral(":folderid"), f.mFolderId);
  if (update) {
    // An empty new path is stored as NULL, because getRenamingFiles picks its rows with
    // "mwc_newpath is not null" and an empty text would pass that test.
    q->bindValue(QStringLiteral(":newpath"), f.mNewPath.isEmpty() ? QVariant(QVariant::String) : QVariant(f.mNewPath));
    q->bindValue(QStringLiteral(":id"), f.mDatabaseID);
  }
}

// Builds a record for every row at once; forEachFileFolderLink is the choice when a few columns
// are enough. A failed read is logged but not reported to the caller.
QList<MSync::MSyncFile> MSyncDatabase::getAllFiles() {
  bool error = false;
  auto list = selectFiles(QStringLiteral("SELECT * FROM mwt_files"), QString(), QVariant(), &error);
  if (error) detail::dbLog().error(QStringLiteral("getAllFilesError %1").arg(mDatabase.lastError().text()));
  return list;
}

bool MSyncDatabase::forEachFileFolderLink(
    const std::function<void(qint64 id, const QString& localPath, qint64 folderId)>& visit) {
  // The columns are read by position below, so their order here must match id, local path, folder
  // id. The visitor must not call this method again either: it would run the same kept statement
  // and disturb the rows still being read.
  QSqlQuery* q = statement(QStringLiteral("SELECT mwc_id, mwc_localpath, mwc_folderid FROM mwt_files"));
  // Declared ahead of the null test, so that every return below releases the statement and its
  // read cursor.
  detail::Finish done{q};
  if (!q || !q->exec()) {
    detail::dbLog().error(QStringLiteral("getAllFilesError %1").arg(mDatabase.lastError().text()));
    return false;
  }
  while (q->next()) visit(q->value(0).toLongLong(), q->value(1).toString(), q->value(2).toLongLong());
  return true;
}

QHash<QString, MSync::MSyncFile> MSyncDatabase::getFilesForFolder(const qint64& folderId) {
  bool error = false;
  const auto rows = selectFiles(QStringLiteral("SELECT * FROM mwt_files where mwc_folderid = :id"),
                                QStringLiteral(":id"), folderId, &error);
  if (error) detail::dbLog().error(QStringLiteral("Unable to getFilesHash.folderid %1").arg(mDatabase.lastError().text()));
  QHash<QString, MSync::MSyncFile> result;
  // Keyed by local path, so if two rows of the folder share one, which a file without the unique
  // local index permits, the row read last wins.
  for (const auto& f : rows) result.insert(f.mLocalPath, f);
  return result;
}

// Binds the path in its split form for the texts made by rowsAt. The error pointer may be null
// when the caller does not need to tell a failed read from a missing row.
QList<MSync::MSyncFile> MSyncDatabase::selectAt(const QString& sql, const QString& path, bool* error) {
  return selectRows<MSync::MSyncFile>(
      sql, [&](QSqlQuery* q) { detail::bindPathKey(q, QStringLiteral(":path"), path); }, error);
}

// No row and a failed read both give a default record here, since no error flag is passed on.
// updateFile tests the result with isValid() before using it.
MSync::MSyncFile MSyncDatabase::getFileByLocalPath(const QString& path) {
  static const QString sql = rowsAt(QStringLiteral("*"), detail::localSide());
  const auto rows = selectAt(sql, path, nullptr);
  return rows.isEmpty() ? MSync::MSyncFile() : rows.first();
}

// Fetches five columns instead of the whole row. The record must not be handed to updateFileById,
// which writes all columns and would replace the stored checksum, uuid, remote path and the rest
// with the fields left empty here.
MSync::MSyncFile MSyncDatabase::getFileStampByLocalPath(const QString& path) {
  static const QString sql =
      rowsAt(QStringLiteral("mwc_id, mwc_localpath, mwc_localsize, mwc_modified, mwc_state"), detail::localSide());
  const auto rows = selectAt(sql, path, nullptr);
  return rows.isEmpty() ? MSync::MSyncFile() : rows.first();
}

// The remote twin of getFileByLocalPath; a failed read is logged here, but the caller still gets
// the same default record as for an unknown path.
MSync::MSyncFile MSyncDatabase::getFileByRemotePath(const QString& path) {
  bool error = false;
  static const QString sql = rowsAt(QStringLiteral("*"), detail::remoteSide());
  const auto rows = selectAt(sql, path, &error);
  if (error)
    detail::dbLog().error(QStringLiteral("Unable to get file by remote path %1 %2").arg(path, mDatabase.lastError().text()));
  return rows.isEmpty() ? MSync::MSyncFile() : rows.first();
}

MSync::MSyncFile MSyncDatabase::getFileById(int id) {
  bool error = false;
  const auto rows = selectFiles(QStringLiteral("SELECT * FROM mwt_files WHERE mwc_id = :id"),
                                QStringLiteral(":id"), id, &error);
  if (error)
    detail::dbLog().error(QStringLiteral("Unable to get file by local hash %1 %2").arg(id).arg(mDatabase.lastError().text()));
  return rows.isEmpty() ? MSync::MSyncFile() : rows.first();
}

// Needs both conditions: a row in the moving state without a stored target is left out. The state
// texts in these queries must stay equal to what get_string_from_file_state gives, as bindFile
// stores that text.
QList<MSync::MSyncFile> MSyncDatabase::getRenamingFiles() {
  bool error = false;
  auto list = selectFiles(
      QStringLiteral("SELECT * FROM mwt_files where mwc_state = :state and mwc_newpath is not null"),
      QStringLiteral(":state"), QStringLiteral("MovingFileState"), &error);
  if (error) detail::dbLog().error(QStringLiteral("getAllFilesError %1").arg(mDatabase.lastError().text()));
  return list;
}

QList<MSync::MSyncFile> MSyncDatabase::getAllUpdatedFiles() {
  bool error = false;
  auto list = selectFiles(QStringLiteral("SELECT * FROM mwt_files where mwc_state = :state"),
                          QStringLiteral(":state"), QStringLiteral("UpdatedFileState"), &error);
  if (error) detail::dbLog().error(QStringLiteral("getAllFilesError %1").arg(mDatabase.lastError().text()));
  return list;
}

// Looks for the same content under another local path; the file's own row is excluded so that it
// does not match itself. Without an ORDER BY, which of several matches comes back is not defined.
MSync::MSyncFile MSyncDatabase::hasChecksum(const QString& checksum, const QString& path) {
  QSqlQuery* q = statement(QStringLiteral(
      "SELECT * FROM mwt_files WHERE mwc_checksum = :checksum AND mwc_localpath != :path and "
      "mwc_state = 'UpdatedFileState' LIMIT 1"));
  detail::Finish done{q};
  if (!q) return MSync::MSyncFile();
  q->bindValue(QStringLiteral(":checksum"), checksum);
  q->bindValue(QStringLiteral(":path"), path);
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to hasChecksum for %1 - %2").arg(checksum, q->lastError().text()));
    return MSync::MSyncFile();
  }
  return q->next() ? MSync::MSyncFile(q->record()) : MSync::MSyncFile();
}

// Unlike hasChecksum this excludes no path, so the answer may be the very file the caller is
// asking about. A null string stands for no match, for a failed query and for a row without a
// local path.
QString MSyncDatabase::has_checksum(const QString& checksum) {
  QSqlQuery* q = statement(QStringLiteral(
      "SELECT mwc_localpath FROM mwt_files WHERE mwc_checksum = :checksum and mwc_state = 'UpdatedFileState'"));
  detail::Finish done{q};
  if (!q) return QString();
  q->bindValue(QStringLiteral(":checksum"), checksum);
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to hasChecksum for %1 - %2").arg(checksum, q->lastError().text()));
    return QString();
  }
  if (!q->next()) return QString();
  const QVariant v = q->value(0);
  return v.isNull() || !v.canConvert<QString>() ? QString() : v.toString();
}

namespace {
// A new file row with its four key values given by `keys`.
QString insertFileSqlWith(const QString& keys) {
  // `keys` supplies the first four columns in the order local folder, local name, remote folder,
  // remote name. It is either an expression that finds the folder rows while the insert runs, or
  // four plain placeholders for values already known.
  return QStringLiteral(
             "INSERT INTO mwt_filerows (mwc_ldir, mwc_lname, mwc_rdir, mwc_rname, mwc_remotesize, mwc_localsize, "
             "mwc_relativepath, mwc_created, mwc_modified, mwc_updated, mwc_status, mwc_checksum, mwc_state, mwc_uuid, "
             "mwc_revision, mwc_folderid) VALUES (%1, :remotesize, :localsize, NULL, :created, :modified, :updated, "
             ":status, :checksum, :state, :uuid, :revision, :folderid)")
      .arg(keys);
}

// The form that finds the folder rows itself. insertFile, the Qt route of insertNewFile and the
// library's withLookups statement share this text, so a change to it reaches all three.
const QString& insertFileSql() {
  static const QString sql = insertFileSqlWith(detail::sqlBoundKeys());
  return sql;
}

// The values of the library's new-file statements, by name; each statement has those it uses.
enum NewFileValue {
  // The order must match kNewFileValues entry by entry: LocalParent is 12 and so stands for
  // ":localpath_parent", the entry at index 12. A value added in one list alone shifts the ones
  // after it onto the wrong parameters.
  RemoteSize, LocalSize, Created, Modified, Updated, Status, Checksum, State, Uuid, Revision, FolderId,
  Local, LocalParent, LocalParent2, LocalName, Remote, RemoteParent, RemoteParent2, RemoteName,
  LDir, LName, RDir, RName, ValueCount
};
static_assert(ValueCount <= detail::NewFileInsert::kValues, "room for every value");
const char* const kNewFileValues[ValueCount] = {
    ":remotesize", ":localsize", ":created", ":modified", ":updated", ":status", ":checksum", ":state", ":uuid",
    ":revision", ":folderid", ":localpath", ":localpath_parent", ":localpath_parent2", ":localpath_name",
    ":remotepath", ":remotepath_parent", ":remotepath_parent2", ":remotepath_name", ":ldir", ":lname", ":rdir",
    ":rname"};

// The caller owns the returned statement and must finalize it. The persistent flag tells SQLite
// that it will be kept and reused for long.
sqlite3_stmt* prepareNewFileStatement(sqlite3* db, const QString& text) {
  const QByteArray sql = text.toUtf8();
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) ==
      SQLITE_OK)
    return statement;
  detail::dbLog().error(QStringLiteral("Unable to prepare %1 - %2").arg(text, QString::fromUtf8(sqlite3_errmsg(db))));
  sqlite3_finalize(statement);
  return nullptr;
}

}  // namespace

namespace detail {
// Finalizing a null statement does nothing, so a set that was only partly prepared can be
// destroyed as well. This has to happen before the connection closes, since SQLite does not fully
// close a connection that still has statements.
NewFileInsert::~NewFileInsert() {
  sqlite3_finalize(withLookups);
  sqlite3_finalize(withKeys);
  for (sqlite3_stmt* s : folderAt) sqlite3_finalize(s);
}

}  // namespace detail

detail::NewFileInsert* MSyncDatabase::newFileInsert() {
  // The object is kept even when setting it up failed, with withKeys null as the mark. Later calls
  // then go straight to the Qt route instead of preparing, and logging, again for every file.
  if (mNewFileInsert) return mNewFileInsert->withKeys ? mNewFileInsert.get() : nullptr;
  mNewFileInsert = std::make_unique<detail::NewFileInsert>();
  sqlite3* db = MDao::sqliteHandle(mDatabase);
  if (!db) return nullptr;
  detail::NewFileInsert& insert = *mNewFileInsert;
  insert.db = db;
  insert.withLookups = prepareNewFileStatement(db, insertFileSql());
  // Index 0 is the local side and 1 the remote side, here as in `known` and `keys` in
  // insertNewFile.
  insert.folderAt[0] = prepareNewFileStatement(db, QStringLiteral("SELECT mwc_id FROM mwt_folders WHERE mwc_localpath = ?1"));
  insert.folderAt[1] = prepareNewFileStatement(db, QStringLiteral("SELECT mwc_id FROM mwt_folders WHERE mwc_remotepath = ?1"));
  insert.withKeys = prepareNewFileStatement(db, insertFileSqlWith(QStringLiteral(":ldir, :lname, :rdir, :rname")));
  if (!insert.withLookups || !insert.folderAt[0] || !insert.folderAt[1] || !insert.withKeys) {
    // Clearing withKeys marks the whole set as unusable, even when another statement was the one
    // that failed. The others are left to the destructor.
    sqlite3_finalize(insert.withKeys);
    insert.withKeys = nullptr;
    return nullptr;
  }
  sqlite3_stmt* const statements[2] = {insert.withLookups, insert.withKeys};
  // A name that a statement does not use gets index 0, which is no valid parameter: ":ldir" in
  // withLookups, for example, or ":localpath" in withKeys. insertNewFile therefore binds just the
  // values that belong to the statement it chose.
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < ValueCount; ++i) insert.valueIndex[s][i] = sqlite3_bind_parameter_index(statements[s], kNewFileValues[i]);
  return &insert;
}

bool MSyncDatabase::insertNewFile(MSync::MSyncFile& file) {
  // Without the unique local key a second row of the same path would go in unnoticed.
  if (!mUniqueLocalKeys) return false;
  detail::NewFileInsert* insert = newFileInsert();
  if (!insert) {
    // Without a library handle the same insert runs through Qt, with the same outcome for the
    // caller but the folder lookups repeated for each file.
    QSqlQuery* q = statement(insertFileSql());
    detail::Finish done{q};
    if (!q) return false;
    bindFile(q, file, false);
    // A clash on either key fails the statement alone: the batch around it goes on.
    if (!q->exec()) return false;
    file.setDatabaseID(static_cast<int>(q->lastInsertId().toLongLong()));
    return true;
  }
  sqlite3* db = insert->db;
  const detail::PathKey local(file.mLocalPath);
  const detail::PathKey remote(file.mRemotePath);
  const QString status = QStringLiteral("lololol");
  const QString state = MSync::get_string_from_file_state(file.mLocalState);
  const QString uuid = uuidText(file.mUuid);
  // Only this connection writes while it holds the write transaction.
  const bool writing = sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE;
  // Outside a write transaction another connection could change a folder row between a separate
  // lookup and the insert, so the single statement does both. In a deferred transaction that has
  // written nothing yet, the first file thus takes withLookups, and the files after it can take
  // withKeys.
  sqlite3_stmt* st = writing ? insert->withKeys : insert->withLookups;
  const int* index = insert->valueIndex[writing ? 1 : 0];
  int buffer = 0;
  // Gives each text of the row a buffer of its own: four common texts plus two names with
  // withKeys, or plus eight path parts with withLookups, so twelve at most.
  auto text = [&](int value, const QString& v) { MDao::bindText(st, index[value], v, &insert->buffers[buffer++]); };
  if (writing) {
    // The counter covers the rows changed through this connection. If the last insert here left it
    // at 41 and it still reads 41, the remembered folders are kept; a folder row written in
    // between makes it 42, and both are looked up again.
    if (sqlite3_total_changes64(db) != insert->changesMark) insert->known[0].valid = insert->known[1].valid = false;
    const detail::PathKey* keys[2] = {&local, &remote};
    for (int side = 0; side < 2; ++side) {
      detail::NewFileInsert::Known& known = insert->known[side];
      const QString& parent = keys[side]->parent;
      // A run of new files in one folder skips the lookup from the second file on. The isNull test
      // is needed because QString's == treats a null and an empty string as equal.
      if (known.valid && known.parent == parent && known.parent.isNull() == parent.isNull()) continue;
      sqlite3_stmt* at = insert->folderAt[side];
      MDao::bindText(at, 1, parent, &insert->lookupBuffer);
      const int code = sqlite3_step(at);
      // A parent without a folder row is remembered too, as 0, so its next file does not search
      // again. Any other result code leaves the entry invalid and ends the insert before anything
      // is bound to it.
      known.dir = code == SQLITE_ROW ? sqlite3_column_int64(at, 0) : 0;
      known.valid = code == SQLITE_ROW || code == SQLITE_DONE;
      known.parent = parent;
      // Reset at once, so that the finished lookup keeps no read cursor open and can be run again
      // for the next parent.
      sqlite3_reset(at);
      sqlite3_clear_bindings(at);
      if (!known.valid) {
        detail::dbLog().error(QStringLiteral("Unable to look up the folder row of %1 - %2").arg(parent, QString::fromUtf8(sqlite3_errmsg(db))));
        return false;
      }
    }
    // As the looked-up form gives them: the folder row's id and the name in it, else 0 and the
    // whole path.
    sqlite3_bind_int64(st, index[LDir], insert->known[0].dir);
    // With the path "/a/b.txt" split into "/a" and "b.txt", and folder row 7 at "/a", the key is
    // (7, "b.txt"); with no such row it is (0, "/a/b.txt"). Id and name must come from the same
    // lookup result, or the view would put together a wrong path.
    text(LName, insert->known[0].dir ? local.name : local.path);
    sqlite3_bind_int64(st, index[RDir], insert->known[1].dir);
    text(RName, insert->known[1].dir ? remote.name : remote.path);
  } else {
    text(Local, local.path);
    text(LocalParent, local.parent);
    // The statement uses the parent in two places under separate names, so the same value is bound
    // twice.
    text(LocalParent2, local.parent);
    text(LocalName, local.name);
    text(Remote, remote.path);
    text(RemoteParent, remote.parent);
    text(RemoteParent2, remote.parent);
    text(RemoteName, remote.name);
  }
  sqlite3_bind_int64(st, index[RemoteSize], file.mRemoteSize);
  sqlite3_bind_int64(st, index[LocalSize], file.mLocalSize);
  sqlite3_bind_int64(st, index[Created], file.mCreated);
  sqlite3_bind_int64(st, index[Modified], file.mModified);
  sqlite3_bind_int64(st, index[Updated], file.mUpdated);
  text(Status, status);
  text(Checksum, file.mChecksum);
  text(State, state);
  text(Uuid, uuid);
  sqlite3_bind_int(st, index[Revision], file.mRevision);
  sqlite3_bind_int64(st, index[FolderId], file.mFolderId);
  // A clash on either key fails the statement alone: the batch around it goes on.
  const bool inserted = sqlite3_step(st) == SQLITE_DONE;
  // Read directly after the step, before another insert on this connection can replace the value.
  // On failure the record keeps the id it had.
  if (inserted) file.setDatabaseID(static_cast<int>(sqlite3_last_insert_rowid(db)));
  // Needed after a failed step as well: the statement is kept for the next file and cannot take
  // new values until it is reset.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  // The row just written moves no folder row: the answers above still hold.
  if (writing) insert->changesMark = sqlite3_total_changes64(db);
  return inserted;
}
// Tries a plain insert first, which is all a new path needs. If that fails for whatever reason,
// the row at the local path is removed and the insert repeated once; `nested` marks this second
// try and stops it from starting a third.
bool MSyncDatabase::insertFile(MSync::MSyncFile& file, bool nested) {
  QSqlQuery* q = statement(insertFileSql());
  if (!q) return false;
  bindFile(q, file, false);
  if (q->exec()) {
    file.setDatabaseID(static_cast<int>(q->lastInsertId().toLongLong()));
    // Released by hand rather than by a Finish guard, because the retry below runs this same kept
    // statement while this call is still active.
    q->finish();
    return true;
  }
  const QString errorText = q->lastError().text();
  q->finish();
  if (nested) {
    detail::dbLog().warn(QStringLiteral("Error inserting into mwt_files nested %1 %2 %3")
                   .arg(errorText, file.mRemotePath, file.mChecksum));
    return false;
  }
  // The old row of the local path goes only when the new one takes its place: both steps run
  // in one savepoint, so a second failure leaves the table as it was.
  const QString unit = QStringLiteral("insert_file");
  if (!beginUnit(unit)) return false;
  // Succeeds also when no row held the local path. If the clash is on the remote path with a
  // different row, the retry fails again, and the rollback brings back whatever was removed here.
  if (!removeFileByLocalPath(file.mLocalPath)) {
    endUnit(unit, false);
    detail::dbLog().warn(QStringLiteral("Error inserting into mwt_files %1 %2 %3").arg(errorText, file.mRemotePath, file.mChecksum));
    return false;
  }
  // The nested insert sets the new id before the commit. If the commit then fails, that row is
  // gone and the record must get its earlier id back.
  const qint64 oldId = file.mDatabaseID;
  const bool inserted = insertFile(file, true);
  if (inserted && endUnit(unit, true)) return true;
  // Rolls back only when the insert failed. After a failed commit the unit has already been
  // through endUnit and must not be ended twice.
  if (!inserted) endUnit(unit, false);
  file.mDatabaseID = oldId;
  detail::dbLog().trace(QStringLiteral("Nested file insert fail"));
  return false;
}

// Writes the whole record over the row with its id, so the caller needs a fully loaded record.
// Both keys are worked out anew from the record's full paths, so a changed path moves the row to
// the matching folder row.
bool MSyncDatabase::updateFileById(const MSync::MSyncFile& file) {
  static const QString sql = QStringLiteral(
      "UPDATE mwt_filerows SET (mwc_ldir, mwc_lname, mwc_rdir, mwc_rname) = (%1), mwc_remotesize = :remotesize, mwc_localsize = :localsize, mwc_relativepath = NULL, mwc_created = :created, mwc_modified = :modified, "
      "mwc_updated = :updated, mwc_status = :status, mwc_checksum = :checksum, mwc_state = :state, "
      "mwc_uuid = :uuid, mwc_revision = :revision, mwc_folderid = :folderid, mwc_newpath = :newpath "
      "WHERE mwc_id = :id")
                                 .arg(detail::sqlBoundKeys());
  QSqlQuery* q = statement(sql);
  detail::Finish done{q};
  if (!q) return false;
  bindFile(q, file, true);
  if (!q->exec()) {
    detail::dbLog().error(QStringLiteral("Unable to update file by id %1").arg(q->lastError().text()));
    return false;
  }
  // SQLite counts the rows matched, even if their values stay the same. Anything but 1 therefore
  // means that no row has this id, and the caller gets false.
  const int rows = q->numRowsAffected();
  if (rows == 1) return true;
  detail::dbLog().trace(QStringLiteral("Updated file state '%3' %1 %2 - '%4' - '%5'")
                  .arg(MSync::get_string_from_file_state(file.mLocalState), file.mRemotePath)
                  .arg(rows)
                  .arg(uuidText(file.mUuid), file.mLocalPath));
  return false;
}

// Loads the full row, replaces the fields the message carries and writes everything back, so
// remote path, remote size, revision and folder id survive. The new state is also what makes the
// file visible to getAllUpdatedFiles and to the checksum lookups.
bool MSyncDatabase::updateFile(const SyncManagerMessage::SyncFile& file) {
  MSync::MSyncFile row = getFileByLocalPath(file.localpath);
  if (!row.isValid()) {
    detail::dbLog().error(QStringLiteral("File is invalid lol "));
    return false;
  }
  row.setLocalState(MSync::UpdatedFileState);
  row.setChecksum(file.checksum);
  row.setLocalSize(file.size);
  row.setModified(static_cast<qint64>(file.modified));
  row.setCreated(static_cast<qint64>(file.created));
  row.setUuid(QUuid(file.uuid));
  return updateFileById(row);
}

// True means that the statement ran, not that a row was deleted. insertFile relies on this when
// nothing holds the local path.
bool MSyncDatabase::deleteFilesWhere(const QString& sql, const std::function<void(QSqlQuery*)>& bind) {
  QSqlQuery* q = statement(sql);
  detail::Finish done{q};
  if (!q) return false;
  bind(q);
  if (q->exec()) return true;
  detail::dbLog().error(QStringLiteral("Unable to delete file %1 ").arg(q->lastError().text()));
  return false;
}

// Goes by the row id alone; the other fields of the record may be out of date. The pointer must
// not be null.
bool MSyncDatabase::removeFile(const MSync::MSyncFile* file) {
  return deleteFilesWhere(QStringLiteral("DELETE FROM mwt_filerows WHERE mwc_id = :id"),
                          [&](QSqlQuery* q) { q->bindValue(QStringLiteral(":id"), file->mDatabaseID); });
}

bool MSyncDatabase::removeFileByLocalPath(const QString& path) {
  static const QString sql = deleteAt(detail::localSide());
  return deleteFilesWhere(sql,
                          [&](QSqlQuery* q) { detail::bindPathKey(q, QStringLiteral(":path"), path); });
}

bool MSyncDatabase::removeFileByRemotePath(const QString& path) {
  static const QString sql = deleteAt(detail::remoteSide());
  return deleteFilesWhere(sql,
                          [&](QSqlQuery* q) { detail::bindPathKey(q, QStringLiteral(":path"), path); });
}

// Drops the rows of uploads still marked as running, whatever their folder. `count` may be null
// and is written on success only, so a caller should set it beforehand.
bool MSyncDatabase::ClearUploadingFiles(int* count) {
  QSqlQuery* q = statement(QStringLiteral("DELETE FROM mwt_filerows WHERE mwc_state = 'UploadingFileState'"));
  detail::Finish done{q};
  if (!q) return false;
  if (!q->exec()) {
    // The second placeholder has never been filled; the text stays as operators know it.
    detail::dbLog().error(QStringLiteral("Unable to clear uploading entries in mwt_files %1 - %2").arg(q->lastError().text()));
    return false;
  }
  if (count) *count = q->numRowsAffected();
  return true;
}

}  // namespace MDao
