/*
 * Keeps waiting download requests in an SQLite file and hands them back in batches. Requests enter
 * through addRecords and are read out by state; later state changes and deletions gather in memory
 * until commitUpdates and commitDeletes write them. Between beginStep and commitHeld these writes
 * share one transaction, while outside a step each batch opens its own. The work runs on one named
 * connection whose prepared statements live until close, and queuedRows lets reads skip the
 * database when nothing waits. openDatabase comes first: until it has run, conn yields an invalid
 * connection.
 */
#include "download/database/downloaddatabase.h"

#include <QDebug>
#include <atomic>
#include <utility>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "common/dbhelpers.h"
#include "common/filesystem.h"

namespace {
// Atomic because a test may set it from another thread than the one that reads it in endStep.
std::atomic<int> g_holdMs{DownloadDatabase::HoldMs};
const QString kConnection = QStringLiteral("downloaddb");
// read() fetches these columns by position, 0 for id to 11 for flags, so the order must match it.
// The WHERE clause stays last because callers append to it.
const QString kColumns = QStringLiteral(
    "SELECT id, callerid, localpath, remotepath, checksum, created, revision, modified, size, queue, attempts, "
    "flags FROM requests WHERE state = :state");

// Only the index's own count query decides; a failing query leaves the index out.
bool downloaddatabaseEnsureIndex(QSqlDatabase& db, const QString& name, const QString& create) {
  QSqlQuery count(db);
  // True covers both an index that exists and a check that failed; only a failed create gives
  // false and stops the set-up.
  if (!count.exec(QStringLiteral("SELECT count(1) FROM sqlite_master WHERE type='index' and name = '%1'").arg(name)) ||
      !count.next() || count.value(0).toInt() != 0)
    return true;
  QSqlQuery q(db);
  return q.exec(create);
}
}  // namespace

DownloadDatabase::DownloadDatabase(QString folder) : path(folder + QStringLiteral("/dl.db")) {}

DownloadDatabase::~DownloadDatabase() = default;

MLogger::Logger DownloadDatabase::logger() {
  static const MLogger::Logger l(QStringLiteral("DLDB"));
  return l;
}

Error DownloadDatabase::openDatabase() {
  if (opened) return Error(Error::AlreadyStarted, QString());
  // Set before the work is done because conn() returns an invalid handle while this is false, and
  // initializeDatabase gets its connection from there.
  opened = true;
  const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
  if (!FileSystem::exists(folder) && !FileSystem::mkpath(folder))
    return Error(Error::DoesNotExist, QStringLiteral("The database folder did not exist"));
  // What an earlier run left goes whole, with its log and journal: its rows are not wanted,
  // and a log left beside a file removed since must never be played into a new one.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
    if (FileSystem::exists(path + suffix) && !QFile::remove(path + suffix))
      logger().warn(QStringLiteral("Unable to remove the earlier queue store %1").arg(path + suffix));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  if (!db.isValid()) return Error(Error::InvalidState, QStringLiteral("Invalid database"));
  if (!db.driver()->hasFeature(QSqlDriver::Transactions))
    return Error(Error::InvalidState, QStringLiteral("Database driver does not support transactions"));
  db.setDatabaseName(path);
  MDao::makeDatabasePrivate(path);
  if (!db.open())
    return Error(Error::InvalidState,
                 QStringLiteral("Unable to open database %1 - %2").arg(db.databaseName(), db.lastError().text()));
  // The store is emptied at every start, so it needs no durability: a commit that waited for
  // the disk would cost a flush per finished file, and a journal file made and removed for
  // each commit costs nearly as much. The write-ahead log keeps the file whole when the
  // process dies in the middle of a write.
  {
    // SQLite does not change the journal mode inside a transaction, so this precedes the one
    // below. A refusal is only logged, since the store works in other modes too.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.exec(QStringLiteral("PRAGMA synchronous=OFF")))
      logger().warn(QStringLiteral("Unable to set the journal of %1 : %2").arg(path, pragma.lastError().text()));
  }
  if (!db.transaction()) return initializeDatabase();
  const Error e = initializeDatabase();
  if (e.type() != Error::NoError) {
    db.rollback();
    // This handle has to be let go before close() unregisters the connection: Qt expects no copy
    // of it to be alive at removeDatabase.
    db = QSqlDatabase();
    close();
    return e;
  }
  db.commit();
  return Error();
}

// Creates the table if needed, empties it, then builds the indexes. The order matters, as a unique
// index cannot be built over rows that repeat a local path.
Error DownloadDatabase::initializeDatabase() {
  QSqlDatabase db = conn();
  bool failed = false;
  if (!MDao::database_has_table(QStringLiteral("requests"), db, &failed)) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "CREATE TABLE requests (id integer primary key autoincrement, callerid integer, localpath, remotepath, "
            "created integer, modified integer, revision integer, size integer, checksum varchar(32), queue "
            "integer, state integer, attempts integer, flags integer )")))
      return Error(QStringLiteral("Unable to create requests table : %1").arg(q.lastError().text()));
  }
  if (failed) return Error(QStringLiteral("Could not query database for metadata during initialization"));
  QSqlQuery clear(db);
  if (!clear.exec(QStringLiteral("DELETE FROM requests")))
    return Error(QStringLiteral("Unable to clear previous requests on startup %1").arg(clear.lastError().text()));
  // A local path is asked for once: the store itself refuses a second request for it. Made anew
  // over the emptied table, in case a store left by an earlier version could not be removed.
  QSqlQuery unique(db);
  // The state index serves the WHERE clause that read() uses; the unique one is what makes the
  // INSERT OR IGNORE in addRecords skip a repeated path.
  if (!downloaddatabaseEnsureIndex(db, QStringLiteral("stateindex"), QStringLiteral("CREATE INDEX stateindex ON requests (state)")) ||
      !unique.exec(QStringLiteral("DROP INDEX IF EXISTS localpathindex")) ||
      !unique.exec(QStringLiteral("CREATE UNIQUE INDEX localpathindex ON requests (localpath)")))
    return Error(QStringLiteral("Could not create index for database"));
  // Matches the emptied table, so read() answers without a query until addRecords stores
  // something.
  queuedRows = 0;
  logger().trace(QStringLiteral("Initialized %1").arg(path));
  return Error();
}

// With 0 every endStep commits, because the elapsed time is never below it.
void DownloadDatabase::setHoldInterval(int ms) { g_holdMs = ms; }

// Repeated calls while a step is open change nothing, so the clock and the row count run from the
// first one. If the transaction cannot be started, inStep stays false and the writes commit on
// their own.
void DownloadDatabase::beginStep() {
  if (inStep) return;
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return;
  inStep = db.transaction();
  heldSince.start();
  heldRows = 0;
  heldInserts.clear();
}

QList<DownloadDatabase::Record> DownloadDatabase::endStep() {
  if (!inStep) return {};
  // Both limits must be unreached to keep holding. With 100 ms and 256 rows, a step at 40 ms with
  // 30 rows stays open, while 40 ms with 256 rows or 100 ms with 3 rows commits.
  if (heldSince.elapsed() < g_holdMs.load() && heldRows < HoldRows) return {};
  return commitHeld();
}

QList<DownloadDatabase::Record> DownloadDatabase::commitHeld() {
  if (!inStep) return {};
  // The step's state is cleared before the commit is tried, so the next beginStep starts afresh
  // whatever the outcome, and each held record is reported at most once.
  inStep = false;
  heldRows = 0;
  QList<Record> inserted = std::exchange(heldInserts, {});
  QSqlDatabase db = conn();
  // Without a connection the commit cannot happen, so the held requests are reported just as after
  // a failed one.
  if (!db.isValid() || !db.isOpen()) return inserted;
  if (db.commit()) return {};
  logger().warn(QStringLiteral("Unable to commit the queue %1").arg(db.lastError().text()));
  // How many rows still wait is unknown after this. The count below only has to be nonzero to let
  // read() query again; an empty getReadyRecords puts it back to 0.
  db.rollback();
  // What is left of the store is read again from scratch.
  queuedRows = 1;
  return inserted;
}

void DownloadDatabase::close() {
  // Closing ends the run: nobody is left to answer, and the next start empties the store.
  commitHeld();
  // The kept statements belong to the connection and go before it.
  statements.clear();
  if (!opened) return;
  opened = false;
  {
    // The false keeps Qt from opening the connection just to close it. The block ends the handle's
    // life before removeDatabase runs.
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(kConnection);
}

// Qt ties a connection to the thread that created it, so the handle is for use on the thread that
// called openDatabase.
QSqlDatabase DownloadDatabase::conn() {
  if (!opened) return QSqlDatabase();
  return QSqlDatabase::database(kConnection);
}

// The SQL text is the key, so callers with the same text share one query and must be done with its
// rows before it runs again. The pointer holds until close() clears the cache. A failed prepare is
// not kept, and the next call tries again.
QSqlQuery* DownloadDatabase::statement(const QString& sql) {
  auto it = statements.find(sql);
  if (it != statements.end()) return it->get();
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return nullptr;
  auto q = std::make_shared<QSqlQuery>(db);
  if (!q->prepare(sql)) {
    logger().warn(QStringLiteral("Unable to prepare %1 : %2").arg(sql, q->lastError().text()));
    return nullptr;
  }
  return statements.insert(sql, q)->get();
}

DownloadDatabase::ReadResult DownloadDatabase::read(const QString& sql, const QString& name, int value) {
  ReadResult result;
  // Nothing waiting means an empty success, even when the connection is not usable.
  if (queuedRows == 0) return result;
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) {
    logger().warn(db.lastError().text());
    result.error = Error(Error::InvalidState, QStringLiteral("Invalid database connection"));
    return result;
  }
  QSqlQuery* statement = this->statement(sql);
  if (!statement) {
    result.error = Error(Error::InvalidState, QStringLiteral("Unable to prepare the query"));
    return result;
  }
  QSqlQuery& q = *statement;
  // Both queries share the state placeholder; name and value fill the one that each of them adds,
  // the queue number or the row limit.
  q.bindValue(QStringLiteral(":state"), int(DownloadRecord::Queued));
  q.bindValue(name, value);
  if (!q.exec()) {
    result.error = Error(Error::InvalidState, QStringLiteral("Unable to query %1").arg(q.lastError().text()));
    return result;
  }
  while (q.next()) {
    auto r = std::make_shared<DownloadRecord>();
    r->id = q.value(0).toInt();
    r->callerid = q.value(1).toInt();
    r->localpath = q.value(2).toString();
    r->remotepath = q.value(3).toString();
    r->checksum = q.value(4).toString();
    r->created = q.value(5).toUInt();
    r->revision = q.value(6).toInt();
    r->modified = q.value(7).toUInt();
    r->size = q.value(8).toLongLong();
    r->queue = q.value(9).toInt();
    r->attempts = q.value(10).toInt();
    r->flags = q.value(11).toInt();
    // Only the record in memory changes. The row stays Queued until an addUpdate is committed, so
    // reading again before that returns the same requests.
    r->state = DownloadRecord::Started;
    result.records.append(r);
  }
  // Ends the SELECT but keeps it prepared; left active, the kept statement would hold its read
  // open on the connection.
  q.finish();
  return result;
}

DownloadDatabase::ReadResult DownloadDatabase::getQueuedFromQueue(int queue) {
  return read(kColumns + QStringLiteral(" AND queue = :queue"), QStringLiteral(":queue"), queue);
}

DownloadDatabase::ReadResult DownloadDatabase::getReadyRecords(int space) {
  ReadResult r = read(kColumns + QStringLiteral(" LIMIT :space"), QStringLiteral(":space"), space);
  // An empty result is taken as proof that nothing waits, which corrects a count that is too high.
  // It proves nothing for a space of 0, where LIMIT returns no rows from a full store too.
  // getQueuedFromQueue leaves the count alone because other queues may still have rows.
  if (r.error.type() == Error::NoError && r.records.isEmpty()) queuedRows = 0;
  return r;
}

DownloadDatabase::AddResult DownloadDatabase::addRecords(QQueue<Record>& records) {
  AddResult result;
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) {
    logger().warn(QStringLiteral("Unable to add record %1").arg(db.lastError().text()));
    result.error = Error(Error::InvalidState, QStringLiteral("Invalid database connection"));
    return result;
  }
  if (records.isEmpty()) return result;
  // One request per local path: the unique index leaves a second one for a path out.
  QSqlQuery* insert = statement(QStringLiteral(
      "INSERT OR IGNORE INTO requests (id, callerid, localpath, remotepath, checksum, created, modified, revision, size, "
      "queue, state, attempts, flags) VALUES (:id, :callerid, :localpath, :remotepath, :checksum, :created, :modified, "
      ":revision, :size, :queue, :state, :attempts, :flags)"));
  if (!insert) {
    records.clear();
    result.error = Error(Error::InvalidState, QStringLiteral("Unable to prepare the request store"));
    return result;
  }
  // SQLite transactions do not nest, so one is opened here only outside a step. If it cannot be
  // opened, each insert commits by itself.
  const bool transaction = !inStep && db.transaction();
  QList<Record> stored;
  while (!records.isEmpty()) {
    Record r = records.dequeue();
    QSqlQuery& q = *insert;
    // The id the queue gave it, else the next one the store has.
    q.bindValue(QStringLiteral(":id"), r->id > 0 ? QVariant(r->id) : QVariant(QVariant::Int));
    q.bindValue(QStringLiteral(":callerid"), r->callerid);
    q.bindValue(QStringLiteral(":localpath"), r->localpath);
    q.bindValue(QStringLiteral(":remotepath"), r->remotepath);
    q.bindValue(QStringLiteral(":checksum"), r->checksum);
    q.bindValue(QStringLiteral(":created"), r->created);
    q.bindValue(QStringLiteral(":modified"), r->modified);
    q.bindValue(QStringLiteral(":revision"), r->revision);
    q.bindValue(QStringLiteral(":size"), r->size);
    q.bindValue(QStringLiteral(":queue"), r->queue);
    q.bindValue(QStringLiteral(":state"), int(DownloadRecord::Queued));
    q.bindValue(QStringLiteral(":attempts"), r->attempts);
    q.bindValue(QStringLiteral(":flags"), r->flags);
    if (!q.exec()) {
      // A row that is not there would never be read back: the request is handed back instead
      // of being counted as waiting.
      logger().warn(QStringLiteral("Unable to persist queue %1").arg(q.lastError().text()));
      result.failed.append(r);
      continue;
    }
    // OR IGNORE raises no error for a skipped row, so zero affected rows is the only sign. An id
    // that is already taken ends here too.
    if (q.numRowsAffected() == 0) {
      logger().warn(QStringLiteral("Duplicate request ignored for %1").arg(r->localpath));
      result.duplicates.append(r);
      continue;
    }
    // An id chosen by SQLite is not copied into the record; it first shows when read() returns the
    // row.
    stored.append(r);
  }
  // A failed commit loses the whole batch, so the records move to failed before anything is
  // counted below.
  if (transaction && !db.commit()) {
    logger().warn(QStringLiteral("Unable to commit add %1").arg(db.lastError().text()));
    db.rollback();
    result.failed += stored;
    stored.clear();
  }
  // Their rows are not final yet: commitHeld returns these records if the shared commit fails.
  // They also count towards HoldRows.
  if (inStep) {
    heldInserts += stored;
    heldRows += stored.size();
  }
  // Two stored files of 100 and 50 bytes in queue 3 give perQueue[3] 2 files and 150 bytes, the
  // same in total, and raise queuedRows by 2.
  for (const Record& r : stored) {
    Count& c = result.perQueue[r->queue];
    c.files += 1;
    c.bytes += r->size;
    result.total.files += 1;
    result.total.bytes += r->size;
    ++queuedRows;
  }
  return result;
}

void DownloadDatabase::commitUpdates() {
  // Without a connection or a statement the list is kept for a later call; once the loop runs,
  // each entry is taken out before its update, so a failed one is not retried.
  if (pendingUpdates.isEmpty()) return;
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return;
  QSqlQuery* update = statement(QStringLiteral("UPDATE requests SET state=:state WHERE id=:id"));
  if (!update) return;
  const bool transaction = !inStep && db.transaction();
  while (!pendingUpdates.isEmpty()) {
    const Record r = pendingUpdates.takeFirst();
    QSqlQuery& q = *update;
    q.bindValue(QStringLiteral(":state"), int(r->state));
    q.bindValue(QStringLiteral(":id"), r->id);
    if (!q.exec()) {
      // The row may still wait: the count of waiting rows is not lowered for it.
      logger().warn(QStringLiteral("Unable to update %1").arg(q.lastError().text()));
      ++heldRows;
      continue;
    }
    if (q.numRowsAffected() != 1)
      qDebug() << "No request affected by update of id" << r->id << "to state" << int(r->state);
    // A row in another state no longer matches the query of read().
    if (r->state != DownloadRecord::Queued) --queuedRows;
    ++heldRows;
  }
  if (transaction && !db.commit()) logger().warn(QStringLiteral("Unable to commit update %1").arg(db.lastError().text()));
}

// Leaves queuedRows alone, since a deleted row may already have been discounted when it left
// Queued. A count that stays too high costs a query that finds nothing.
void DownloadDatabase::commitDeletes() {
  if (pendingDeletes.isEmpty()) return;
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return;
  QSqlQuery* remove = statement(QStringLiteral("DELETE FROM requests WHERE id=:id"));
  if (!remove) return;
  const bool transaction = !inStep && db.transaction();
  while (!pendingDeletes.isEmpty()) {
    QSqlQuery& q = *remove;
    q.bindValue(QStringLiteral(":id"), pendingDeletes.takeFirst());
    if (!q.exec()) logger().warn(QStringLiteral("Unable to delete %1").arg(q.lastError().text()));
    ++heldRows;
  }
  if (transaction && !db.commit()) logger().warn(QStringLiteral("Unable to commit delete %1").arg(db.lastError().text()));
}

// Acts at once instead of going through the pending lists, and joins a step that is open on the
// connection. Keeping Queued deletes the Started rows. queuedRows is not adjusted.
Error DownloadDatabase::clearAllBut(DownloadRecord::State keep) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Error(Error::InvalidState, QStringLiteral("Invalid database"));
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM requests WHERE state != :state"));
  q.bindValue(QStringLiteral(":state"), int(keep));
  if (!q.exec()) return Error(Error::InvalidState, QStringLiteral("Unable to delete %1").arg(q.lastError().text()));
  return Error();
}

Error DownloadDatabase::remove(int id) {
  QSqlDatabase db = conn();
  if (!db.isValid() || !db.isOpen()) return Error(Error::InvalidState, QStringLiteral("Invalid database"));
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM requests WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) return Error(Error::InvalidState, QStringLiteral("Unable to delete %1").arg(q.lastError().text()));
  // A row that was already gone is logged but still counts as success.
  if (q.numRowsAffected() != 1)
    logger().warn(QStringLiteral("Invalid number of rows removed. expected: 1 actual: %1").arg(q.numRowsAffected()));
  return Error();
}
