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
  if (!createTable(QStringLiteral("mwt_files"),
                   QStringLiteral("CREATE TABLE mwt_files (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, "
                                  "mwc_remotepath, mwc_remotesize INTEGER, mwc_localpath, mwc_localsize INTEGER, "
                                  "mwc_relativepath, mwc_created INTEGER, mwc_modified INTEGER, mwc_updated INTEGER, "
                                  "mwc_status, mwc_checksum, mwc_state, mwc_uuid, mwc_revision )")))
    return false;

  if (!table_has_index(QStringLiteral("mwt_files"), QStringLiteral("mwt_files_checksum"), mDatabase, &error) &&
      !exec(QStringLiteral("CREATE INDEX IF NOT EXISTS mwt_files_checksum on mwt_files (mwc_checksum)"), &text))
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

  if (!exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_lpath_idx ON mwt_files (mwc_localpath)"), &text))
    detail::dbLog().warn(QStringLiteral("Unable to create localpath file idx: %1").arg(text));
  if (!exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS mwt_rpath_idx ON mwt_files (mwc_remotepath)"), &text))
    detail::dbLog().warn(QStringLiteral("Unable to create remotepath file idx: %1").arg(text));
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
  const Column columns[] = {{"mwt_files", "mwc_folderid", true},
                            {"mwt_folders", "mwc_state", true},
                            {"mwt_folders", "mwc_parent", true},
                            {"mwt_folders", "mwc_newpath", false},
                            {"mwt_files", "mwc_newpath", false}};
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

void MSyncDatabase::finishAll() {
  qDeleteAll(mStatements);
  mStatements.clear();
}

void MSyncDatabase::shutdown() {
  mValid = false;
  finishAll();
  if (mUnitDepth > 0 && mDatabase.isOpen()) {
    // Shut from inside a batch (the engine stopped during a tick): the batch's rows are whole
    // and kept. Inside any other unit its rows may be half-written, and all of it goes.
    const bool whole = mUnitDepth == mBatchDepth;
    if (!exec(whole ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
      detail::dbLog().error(QStringLiteral("Unable to settle the open transaction at shutdown"));
  }
  mBatchDepth = 0;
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
  // Both tables empty together, or neither.
  const bool unit = beginUnit(QStringLiteral("reset"));
  bool ok = dropFolders();
  if (!ok) detail::dbLog().error(QStringLiteral("Unable to drop sync folders"));
  const bool files = dropFiles();
  if (!files) detail::dbLog().error(QStringLiteral("Unable to srop sync files"));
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
  if (exec(QStringLiteral("DELETE FROM mwt_files"), &text)) return true;
  detail::dbLog().error(QStringLiteral("Unable to drop mwt_files %1 ").arg(text));
  return false;
}

Error MSyncDatabase::resetPath(const QString& localPath) {
  QSqlQuery* q = statement(QStringLiteral(
      "UPDATE mwt_files SET mwc_checksum = :checksum, mwc_localsize = 0 WHERE mwc_localpath = :path"));
  if (!q) return Error(Error::DatabaseError, QStringLiteral("Unable to prepare statement"));
  q->bindValue(QStringLiteral(":checksum"), QString(QLatin1String("")));
  q->bindValue(QStringLiteral(":path"), localPath);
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

}  // namespace MDao
