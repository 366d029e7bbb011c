#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncdatabase_p.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include "common/dbhelpers.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "sync/core/syncdata.h"

namespace MDao {

namespace {


// Two objects made in the same millisecond for one file (the folder move opens the old and
// the new database together) must not share, and so replace, each other's connection.
QString makeConnectionName(const QString& path) {
  static QAtomicInteger<quint64> counter;
  const QByteArray seed =
      QByteArray::number(Util::getmolvotimeofdayms()) + path.toLatin1();
  return QString::fromLatin1(QCryptographicHash::hash(seed, QCryptographicHash::Md5).toHex()) +
         QLatin1Char('_') + QString::number(counter.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

bool isConstraintViolation(const QSqlError& error) {
  // SQLITE_CONSTRAINT (19) and its extended UNIQUE (2067) and PRIMARYKEY (1555) forms.
  const QString code = error.nativeErrorCode();
  return code == QLatin1String("19") || code == QLatin1String("2067") ||
         code == QLatin1String("1555");
}

MSyncDatabase::MSyncDatabase(const QString& path, QObject* parent)
    : QObject(parent), mConnectionName(makeConnectionName(path)), mDatabasePath(path) {}

MSyncDatabase::MSyncDatabase(const QString& path, std::shared_ptr<MSync::syncdata> settings)
    : QObject(nullptr),
      mSyncData(std::move(settings)),
      mConnectionName(makeConnectionName(path)),
      mDatabasePath(path) {}

MSyncDatabase::~MSyncDatabase() {
  qDebug() << "virtual MDao::MSyncDatabase::~MSyncDatabase()";
  finishAll();
}

bool MSyncDatabase::isValid() {
  if (mValid) return true;
  mValid = loadDatabase();
  detail::dbLog().trace(QStringLiteral("Loaded database @ %1 (%2) : %3")
                  .arg(mDatabasePath, mConnectionName,
                       mValid ? QStringLiteral("valid") : QStringLiteral("invalid")));
  return mValid;
}

bool MSyncDatabase::exec(const QString& sql, QString* errorText) {
  // A savepoint rolled back may take folder rows without a change to count.
  if (mNewFileInsert) mNewFileInsert->forget();
  QSqlQuery q(mDatabase);
  if (q.exec(sql)) return true;
  if (errorText) *errorText = q.lastError().text();
  return false;
}

bool MSyncDatabase::loadDatabase() {
  detail::dbLog().trace(QStringLiteral("Loading %1").arg(mDatabasePath));
  if (!QFileInfo::exists(mDatabasePath)) detail::dbLog().info(QStringLiteral("Creating %1").arg(mDatabasePath));
  finishAll();
  mDatabase = QSqlDatabase();
  mDatabase = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), mConnectionName);
  if (!mDatabase.isValid()) {
    detail::dbLog().fatal(QStringLiteral("Unable to load DB driver"));
    return false;
  }
  if (!mDatabase.driver()->hasFeature(QSqlDriver::Transactions)) {
    detail::dbLog().fatal(QStringLiteral("DB does not support transactions"));
    return false;
  }
  mDatabase.setDatabaseName(mDatabasePath);
  // Other connections on the same file (the folder move, a reset) wait instead of failing.
  mDatabase.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
  MDao::makeDatabasePrivate(mDatabasePath);
  if (!mDatabase.open()) {
    detail::dbLog().fatal(QStringLiteral("Unable to open DB %1").arg(mDatabasePath));
    return false;
  }
  mError = Error();

  // A write-ahead log keeps the file whole through a crash: at most the last transaction is lost.
  {
    QSqlQuery q(mDatabase);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
        q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
      detail::dbLog().warn(QStringLiteral("DAO.CriticalError.Pragma.JournalMode.NotWAL %1")
                     .arg(q.lastError().text()));
      return false;
    }
  }

  if (mDatabase.transaction()) {
    if (initializeDatabase()) {
      if (!mDatabase.commit()) {
        mError = Error(Error::DatabaseError, mDatabase.lastError().text());
        detail::dbLog().error(QStringLiteral("Error while initializing the sync database %1").arg(mError.errorString()));
        mDatabase.rollback();
        return false;
      }
    } else {
      QSqlQuery check(mDatabase);
      if (check.exec(QStringLiteral("pragma integrity_check")))
        mError = Error(Error::DatabaseError, QStringLiteral("Database state is unknown"));
      else
        mError = Error(Error::DatabaseError, check.lastError().text());
      check.finish();
      detail::dbLog().error(QStringLiteral("Error while initializing the sync database %1").arg(mError.errorString()));
      mDatabase.rollback();
      return false;
    }
  }

  // A statement that rewrites many rows inside a transaction keeps its undo pages in a
  // statement journal: in memory, instead of a temporary file made and removed each time.
  if (!exec(QStringLiteral("PRAGMA temp_store=MEMORY")))
    detail::dbLog().warn(QStringLiteral("Unable to keep temporary storage in memory"));
  // NORMAL is durable enough in WAL mode: a power cut may lose the last commit, never the file.
  if (!exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
    detail::dbLog().warn(QStringLiteral("DAO.CriticalError.Pragma.Synschronous.StillON"));
    return false;
  }
  ensurePaths();
  detail::dbLog().trace(QStringLiteral("Loaded %1").arg(mDatabasePath));
  return true;
}

bool MSyncDatabase::initializeDatabase() {
  bool error = false;
  QString text;
  auto createTable = [&](const QString& table, const QString& sql) {
    const bool has = database_has_table(table, mDatabase, &error);
    if (has) return true;
    if (error) {
      detail::dbLog().error(QStringLiteral("Error checking if table %1 exists").arg(table));
      return false;
    }
    if (!exec(sql, &text)) {
      detail::dbLog().error(QStringLiteral("Unable to create table %1 table:  %2").arg(table, text));
      return false;
    }
    return true;
  };

  if (!createTable(QStringLiteral("mwt_folders"),
                   QStringLiteral("CREATE TABLE mwt_folders (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                                  "mwc_stateid, mwc_remotepath, mwc_localpath, mwc_basepath, mwc_relativepath )")))
    return false;
  if (!prepareFileRows()) return false;

  if (!table_has_index(QStringLiteral("mwt_filerows"), QStringLiteral("mwt_files_checksum"), mDatabase, &error) &&
      !exec(QStringLiteral("CREATE INDEX IF NOT EXISTS mwt_files_checksum on mwt_filerows (mwc_checksum)"), &text))
    detail::dbLog().warn(QStringLiteral("Unable to create checksum index: %1").arg(text));

  {
    const bool has = database_has_table(QStringLiteral("mwt_blockingevents"), mDatabase, &error);
    if (!has) {
      if (error) {
        detail::dbLog().error(QStringLiteral("Error checking if table mwt_blockingevents exists"));
        return false;
      }
      if (!exec(QStringLiteral("CREATE TABLE mwt_blockingevents (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                               "mwc_type, mwc_path, mwc_attempts, mwc_lastattempt, mwc_odata )"),
                &text)) {
        detail::dbLog().error(QStringLiteral("Unable to create table mwt_blockingevents table:  %1").arg(text));
        return false;
      }
      if (!exec(QStringLiteral("CREATE UNIQUE INDEX mwt_unique_event ON mwt_blockingevents (mwc_type,mwc_path)"))) {
        detail::dbLog().error(QStringLiteral("Unable to create index mwt_unique_event on mwt_blockingevents"));
        return false;
      }
    }
  }

  for (const char* index : {"mwt_rhash_index", "mwt_lhash_index", "mwt_queue_index"})
    if (!exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(index), &text))
      detail::dbLog().warn(QStringLiteral("Unable to drop old index: %1").arg(text));

  // Both keys are unique, each also serving the look-up of a folder's files. An older file may
  // hold duplicates: its rows stay, without the index.
  mUniqueLocalKeys =
      exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_lpath_idx ON mwt_filerows (mwc_ldir, mwc_lname)"), &text);
  if (!mUniqueLocalKeys) detail::dbLog().warn(QStringLiteral("Unable to create localpath file idx: %1").arg(text));
  if (!exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_rpath_idx ON mwt_filerows (mwc_rdir, mwc_rname)"),
            &text))
    detail::dbLog().warn(QStringLiteral("Unable to create remotepath file idx: %1").arg(text));
  // The few file rows whose two sides are keyed by different folder rows (a remote path kept
  // whole, or none yet): what a folder move looks at besides the folder rows.
  if (!exec(QStringLiteral("CREATE INDEX IF NOT EXISTS mwt_split_idx ON mwt_filerows (mwc_ldir) WHERE mwc_ldir <> mwc_rdir"),
            &text))
    detail::dbLog().warn(QStringLiteral("Unable to create split file idx: %1").arg(text));
  for (const char* index : {"mwt_folder_localpathhash", "mwt_folder_remotepathhash"})
    if (!exec(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(index), &text))
      detail::dbLog().warn(QStringLiteral("Unable to drop old index: %1").arg(text));
  if (!exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_lpath_idx_folders ON mwt_folders (mwc_localpath)"), &text))
    detail::dbLog().warn(QStringLiteral("Unable to create localpath folder idx: %1").arg(text));
  if (!exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_rpath_idx_folders ON mwt_folders (mwc_remotepath)"), &text))
    detail::dbLog().warn(QStringLiteral("Unable to create remotepath folder idx: %1").arg(text));
  for (const char* table : {"mwt_states", "mwt_localevent", "mwt_syncqueues"})
    if (!exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(table), &text))
      detail::dbLog().warn(QStringLiteral("Unable to drop deprecated table: %1").arg(text));

  struct Column {
    const char* table;
    const char* column;
    bool stops;
  };
  const Column columns[] = {{"mwt_folders", "mwc_state", true},
                            {"mwt_folders", "mwc_parent", true},
                            {"mwt_folders", "mwc_newpath", false}};
  for (const Column& c : columns) {
    const QSqlError e = table_add_column_if_hasnot(QLatin1String(c.table), QLatin1String(c.column), mDatabase);
    if (e.type() != QSqlError::NoError) {
      detail::dbLog().error(QStringLiteral("Unable to add column %1 to table %2").arg(QLatin1String(c.column), QLatin1String(c.table)));
      if (c.stops) return false;
    }
  }

  const bool hasShares = database_has_table(QStringLiteral("mwt_shares"), mDatabase, &error);
  if (hasShares) return true;
  if (error) {
    detail::dbLog().error(QStringLiteral("Error checking if table mwt_shares exists"));
    return false;
  }
  if (!exec(QStringLiteral("CREATE TABLE mwt_shares (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, mwc_shareid, "
                           "mwc_localpath, mwc_remotepath, mwc_owner, mwc_members )"),
            &text)) {
    detail::dbLog().error(QStringLiteral("Unable to create table mwt_shares table:  %1").arg(text));
    return false;
  }
  if (!exec(QStringLiteral("CREATE UNIQUE INDEX mwt_unique_shares ON mwt_shares (mwc_shareid)"), &text))
    detail::dbLog().error(QStringLiteral("Unable to create index mwt_unique_shares on table mwt_shares %1").arg(text));
  return true;
}

namespace {

// The columns of a file row besides its id and its two paths, in their order.
const char* const kFileData[] = {"mwc_remotesize", "mwc_localsize", "mwc_relativepath", "mwc_created",
                                 "mwc_modified",   "mwc_updated",   "mwc_status",       "mwc_checksum",
                                 "mwc_state",      "mwc_uuid",      "mwc_revision",     "mwc_folderid",
                                 "mwc_newpath"};

QString fileDataColumns(const QString& prefix) {
  QStringList list;
  for (const char* c : kFileData) list << prefix + QLatin1String(c);
  return list.join(QStringLiteral(", "));
}

// Statements giving the dir-0 rows whose parent is the folder row `row` (NEW in a trigger) to
// that row, on both sides.
QString adoptBy(const QString& row) {
  QString sql;
  for (const detail::Side* side : {&detail::localSide(), &detail::remoteSide()}) {
    const QString dir = QLatin1String(side->dir), name = QLatin1String(side->name);
    const QString path = row + QLatin1Char('.') + QLatin1String(side->folder);
    sql += QStringLiteral(
               "UPDATE mwt_filerows SET %1 = %3.mwc_id, %2 = substr(%2, length(%4) + 2) WHERE %1 = 0 AND "
               "%2 >= %4 || '/' AND %2 < %4 || '0' AND instr(substr(%2, length(%4) + 2), '/') = 0; ")
               .arg(dir, name, row, path);
  }
  return sql;
}

}  // namespace

bool MSyncDatabase::adoptOrphans(const detail::Side& side, const QString& where,
                                 const QList<QPair<QString, QVariant>>& binds) {
  const QString name = QStringLiteral("mwt_filerows.") + QLatin1String(side.name);
  const QString parent = detail::sqlParentOf(name);
  QSqlQuery* q = statement(QStringLiteral("UPDATE mwt_filerows SET (%1, %2) = (SELECT d.mwc_id, %3 FROM mwt_folders d "
                                          "WHERE d.%4 = %5 LIMIT 1) WHERE %1 = 0%6 AND EXISTS (SELECT 1 FROM "
                                          "mwt_folders d WHERE d.%4 = %5)")
                               .arg(QLatin1String(side.dir), QLatin1String(side.name), detail::sqlNameOf(name),
                                    QLatin1String(side.folder), parent, where));
  detail::Finish done{q};
  if (!q) return false;
  for (const auto& b : binds) q->bindValue(b.first, b.second);
  if (q->exec()) return true;
  detail::dbLog().error(QStringLiteral("Unable to give file rows their folders %1").arg(q->lastError().text()));
  return false;
}

bool MSyncDatabase::prepareFileRows() {
  bool error = false;
  const bool has = database_has_table(QStringLiteral("mwt_filerows"), mDatabase, &error);
  if (has) return true;
  if (error) {
    detail::dbLog().error(QStringLiteral("Error checking if table mwt_filerows exists"));
    return false;
  }
  // An older file keeps its file rows with full paths in the table mwt_files: they are carried
  // over with the same ids, and the caller's transaction undoes all of it when a step fails.
  const bool old = database_has_table(QStringLiteral("mwt_files"), mDatabase, &error);
  if (error) return false;
  QString text;
  auto run = [&](const QString& sql) {
    if (exec(sql, &text)) return true;
    detail::dbLog().error(QStringLiteral("Unable to lay out the file rows: %1 - %2").arg(sql.left(60), text));
    return false;
  };
  if (old) {
    for (const char* column : {"mwc_folderid", "mwc_newpath"}) {
      if (table_add_column_if_hasnot(QStringLiteral("mwt_files"), QLatin1String(column), mDatabase).type() !=
          QSqlError::NoError) {
        detail::dbLog().error(QStringLiteral("Unable to add column %1 to table mwt_files").arg(QLatin1String(column)));
        return false;
      }
    }
  }
  const QString data = fileDataColumns(QString());
  if (!run(QStringLiteral("CREATE TABLE mwt_filerows (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                          "mwc_rdir INTEGER NOT NULL DEFAULT 0, mwc_rname, mwc_remotesize INTEGER, "
                          "mwc_ldir INTEGER NOT NULL DEFAULT 0, mwc_lname, mwc_localsize INTEGER, mwc_relativepath, "
                          "mwc_created INTEGER, mwc_modified INTEGER, mwc_updated INTEGER, mwc_status, mwc_checksum, "
                          "mwc_state, mwc_uuid, mwc_revision, mwc_folderid, mwc_newpath)")))
    return false;
  if (old) {
    if (!run(QStringLiteral("INSERT INTO mwt_filerows (mwc_id, mwc_ldir, mwc_lname, mwc_rdir, mwc_rname, %1) "
                            "SELECT mwc_id, 0, mwc_localpath, 0, mwc_remotepath, %1 FROM mwt_files")
                 .arg(data)) ||
        // Ids go on from where the old table's sequence stood, not from its highest row left.
        !run(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'mwt_filerows', 0 WHERE NOT EXISTS "
                            "(SELECT 1 FROM sqlite_sequence WHERE name = 'mwt_filerows')")) ||
        !run(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, coalesce((SELECT seq FROM sqlite_sequence "
                            "WHERE name = 'mwt_files'), 0)) WHERE name = 'mwt_filerows'")) ||
        !run(QStringLiteral("DROP TABLE mwt_files")))
      return false;
  }
  const QString view = QStringLiteral(
      "CREATE VIEW mwt_files AS SELECT f.mwc_id AS mwc_id, "
      "CASE WHEN f.mwc_rdir = 0 THEN f.mwc_rname ELSE r.mwc_remotepath || '/' || f.mwc_rname END AS mwc_remotepath, "
      "f.mwc_remotesize AS mwc_remotesize, "
      "CASE WHEN f.mwc_ldir = 0 THEN f.mwc_lname ELSE l.mwc_localpath || '/' || f.mwc_lname END AS mwc_localpath, ");
  QStringList rest;
  for (const char* c : kFileData)
    if (qstrcmp(c, "mwc_remotesize") != 0) rest << QStringLiteral("f.%1 AS %1").arg(QLatin1String(c));
  const QString keys = QStringLiteral("l.dir, l.name, r.dir, r.name");
  const QString from = QStringLiteral(" FROM %1 l, %2 r")
                           .arg(detail::sqlKeyOf(detail::localSide(), QStringLiteral("NEW.mwc_localpath")),
                                detail::sqlKeyOf(detail::remoteSide(), QStringLiteral("NEW.mwc_remotepath")));
  if (!run(view + rest.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM mwt_filerows f LEFT JOIN mwt_folders l ON l.mwc_id = f.mwc_ldir "
                          "LEFT JOIN mwt_folders r ON r.mwc_id = f.mwc_rdir")) ||
      // Writers from outside (tools, older code) may still insert and delete through the view.
      !run(QStringLiteral("CREATE TRIGGER mwt_files_insert INSTEAD OF INSERT ON mwt_files BEGIN "
                          "INSERT INTO mwt_filerows (mwc_id, mwc_ldir, mwc_lname, mwc_rdir, mwc_rname, %1) "
                          "SELECT NEW.mwc_id, %2, %3%4; END")
               .arg(data, keys, fileDataColumns(QStringLiteral("NEW.")), from)) ||
      !run(QStringLiteral("CREATE TRIGGER mwt_files_delete INSTEAD OF DELETE ON mwt_files BEGIN "
                          "DELETE FROM mwt_filerows WHERE mwc_id = OLD.mwc_id; END")) ||
      // A file row has dir 0 only while no folder row holds its parent path: a new folder row,
      // or one given a new path, takes the rows below it, and a folder row deleted hands its
      // rows back as full paths.
      !run(QStringLiteral("CREATE TRIGGER mwt_folders_adopt AFTER INSERT ON mwt_folders BEGIN %1END")
               .arg(adoptBy(QStringLiteral("NEW")))) ||
      !run(QStringLiteral("CREATE TRIGGER mwt_folders_moved AFTER UPDATE OF mwc_localpath, mwc_remotepath ON "
                          "mwt_folders WHEN NEW.mwc_localpath IS NOT OLD.mwc_localpath OR NEW.mwc_remotepath IS NOT "
                          "OLD.mwc_remotepath BEGIN %1END")
               .arg(adoptBy(QStringLiteral("NEW")))) ||
      !run(QStringLiteral("CREATE TRIGGER mwt_folders_release BEFORE DELETE ON mwt_folders BEGIN "
                          "UPDATE mwt_filerows SET mwc_ldir = 0, mwc_lname = OLD.mwc_localpath || '/' || mwc_lname "
                          "WHERE mwc_ldir = OLD.mwc_id; "
                          "UPDATE mwt_filerows SET mwc_rdir = 0, mwc_rname = OLD.mwc_remotepath || '/' || mwc_rname "
                          "WHERE mwc_rdir = OLD.mwc_id; END")))
    return false;
  if (!old) return true;
  return adoptOrphans(detail::localSide(), QString(), {}) && adoptOrphans(detail::remoteSide(), QString(), {});
}

void MSyncDatabase::finishAll() {
  qDeleteAll(mStatements);
  mStatements.clear();
  mNewFileInsert.reset();
}

void MSyncDatabase::shutdown() {
  mValid = false;
  // Held rows are whole rows: the batch settled below keeps them.
  mHeld = false;
  mHeldRows = 0;
  if (mHeldTimer) mHeldTimer->stop();
  finishAll();
  if (mUnitDepth > 0 && mDatabase.isOpen()) {
    // Shut from inside a batch (the engine stopped during a tick): the batch's rows are whole
    // and kept. Inside any other unit its rows may be half-written, and all of it goes.
    const bool whole = mUnitDepth == mBatchDepth;
    if (!exec(whole ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
      detail::dbLog().error(QStringLiteral("Unable to settle the open transaction at shutdown"));
  }
  mBatchDepth = 0;
  mUniqueLocalKeys = false;
  mDatabase.close();
  mDatabase = QSqlDatabase();
  detail::dbLog().info(QStringLiteral("Unloaded %1").arg(mDatabasePath));
  QSqlDatabase::removeDatabase(mConnectionName);
  mUnitDepth = 0;
}

QSqlQuery* MSyncDatabase::statement(const QString& sql) {
  auto it = mStatements.find(sql);
  if (it != mStatements.end()) return it.value();
  auto* q = new QSqlQuery(mDatabase);
  // Rows are read once, front to back: no client-side cache of the whole result.
  q->setForwardOnly(true);
  if (!q->prepare(sql)) {
    detail::dbLog().error(QStringLiteral("Unable to prepare %1 - %2").arg(sql, q->lastError().text()));
    delete q;
    return nullptr;
  }
  mStatements.insert(sql, q);
  return q;
}

bool MSyncDatabase::beginUnit(const QString& name) {
  QString text;
  if (!exec(QStringLiteral("SAVEPOINT ") + name, &text)) {
    detail::dbLog().error(QStringLiteral("Unable to begin %1 - %2").arg(name, text));
    return false;
  }
  ++mUnitDepth;
  return true;
}

bool MSyncDatabase::endUnit(const QString& name, bool commit) {
  --mUnitDepth;
  QString text;
  if (commit && exec(QStringLiteral("RELEASE ") + name, &text)) return true;
  if (commit) detail::dbLog().error(QStringLiteral("Unable to commit %1 - %2").arg(name, text));
  exec(QStringLiteral("ROLLBACK TO ") + name);
  exec(QStringLiteral("RELEASE ") + name);
  return false;
}

void MSyncDatabase::ResetDatabase() {
  detail::dbLog().debug(QStringLiteral("Resetting state"));
  // Both tables empty together, or neither. The files go first: a folder row deleted before
  // its files would first hand them back their full paths.
  const bool unit = beginUnit(QStringLiteral("reset"));
  const bool files = dropFiles();
  if (!files) detail::dbLog().error(QStringLiteral("Unable to srop sync files"));
  bool ok = dropFolders();
  if (!ok) detail::dbLog().error(QStringLiteral("Unable to drop sync folders"));
  if (unit) endUnit(QStringLiteral("reset"), ok && files);
}

bool MSyncDatabase::dropFolders() {
  QString text;
  if (exec(QStringLiteral("DELETE FROM mwt_folders"), &text)) return true;
  detail::dbLog().error(QStringLiteral("Unable to drop mwt_folders %1 ").arg(text));
  return false;
}

bool MSyncDatabase::dropFiles() {
  QString text;
  if (exec(QStringLiteral("DELETE FROM mwt_filerows"), &text)) return true;
  detail::dbLog().error(QStringLiteral("Unable to drop mwt_files %1 ").arg(text));
  return false;
}

Error MSyncDatabase::resetPath(const QString& localPath) {
  static const QString sql = QStringLiteral("UPDATE mwt_filerows SET mwc_checksum = :checksum, mwc_localsize = 0 WHERE %1")
                                 .arg(detail::sqlRowsAtWhere(detail::localSide(), QStringLiteral(":path")));
  QSqlQuery* q = statement(sql);
  if (!q) return Error(Error::DatabaseError, QStringLiteral("Unable to prepare statement"));
  q->bindValue(QStringLiteral(":checksum"), QString(QLatin1String("")));
  detail::bindPathKey(q, QStringLiteral(":path"), localPath);
  const bool ok = q->exec();
  const QString text = q->lastError().text();
  q->finish();
  return ok ? Error() : Error(Error::DatabaseError, text);
}

// A savepoint, not BEGIN: a transaction started inside a batch (or inside another unit) nests in
// it instead of failing, and its rollback undoes only its own rows.
bool MSyncDatabase::startTransaction() { return beginUnit(QStringLiteral("tx")); }

bool MSyncDatabase::endTransaction(bool commit) {
  if (mUnitDepth == 0) return false;
  if (commit) return endUnit(QStringLiteral("tx"), true);
  // A rollback asked for is a success.
  endUnit(QStringLiteral("tx"), false);
  return true;
}

bool MSyncDatabase::beginBatch() {
  if (!mDatabase.isOpen() || !beginUnit(QStringLiteral("batch"))) return false;
  ++mBatchDepth;
  return true;
}

bool MSyncDatabase::endBatch(bool commit) {
  // Shut while the batch ran: shutdown() settled it already.
  if (mBatchDepth == 0) return true;
  --mBatchDepth;
  return endUnit(QStringLiteral("batch"), commit);
}

void MSyncDatabase::holdCommit() {
  if (mHeld) {
    if (++mHeldRows < HeldCommitRows || !commitHeld()) return;
  }
  if (mUnitDepth > 0 || !mDatabase.isOpen()) return;
  // Its own name: a RELEASE of another caller's savepoint never ends it by mistake.
  if (!beginUnit(QStringLiteral("held"))) return;
  ++mBatchDepth;
  mHeld = true;
  mHeldRows = 1;
  if (!mHeldTimer) {
    mHeldTimer = std::make_unique<QTimer>();
    mHeldTimer->setSingleShot(true);
    QObject::connect(mHeldTimer.get(), &QTimer::timeout, mHeldTimer.get(), [this] { commitHeld(); });
  }
  mHeldTimer->start(HeldCommitMs);
}

bool MSyncDatabase::commitHeld() {
  if (!mHeld) return true;
  if (mUnitDepth != 1) {
    // A unit opened on top of it is still running: releasing now would end that one too.
    if (mHeldTimer) mHeldTimer->start(0);
    return false;
  }
  if (mHeldTimer) mHeldTimer->stop();
  mHeld = false;
  mHeldRows = 0;
  --mBatchDepth;
  if (endUnit(QStringLiteral("held"), true)) return true;
  detail::dbLog().error(QStringLiteral("Unable to commit the held rows"));
  return true;
}

}  // namespace MDao
