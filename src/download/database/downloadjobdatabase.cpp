/*
 * Stores the files of a download job in an SQLite table with a status each, so that unfinished
 * ones can be handed out again. Files enter through add, one row per uri; get returns rows marked
 * Added, the update overloads record what became of them, and reset makes the uncompleted ones
 * available again. The base class provides the connection, to which this code adds a cache of
 * prepared statements and an optional batch: after beginBatch the writes share one transaction
 * until commitBatch or close. Most results carry an error together with row or byte counts.
 */
#include "download/database/downloadjobdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "common/count.h"
#include "common/dbhelpers.h"
#include "common/mlogger.h"

namespace {
MLogger::Logger downloadjobdatabaseLog() { return MLogger::Logger(QStringLiteral("DLJDB")); }

// Runs during static initialization, so the types are known by name to Qt's queued signals, which
// have to copy their arguments.
const int kDownloadjobdatabaseRegistered = [] {
  qRegisterMetaType<DownloadJobDatabase::File>("DownloadJobDatabase::File");
  qRegisterMetaType<QList<DownloadJobDatabase::File>>("QList<DownloadJobDatabase::File>");
  return 0;
}();

// Looks only at the name: an existing index is kept whatever columns it covers. A failed lookup
// passes as true as well, so false means that the create itself failed.
bool downloadjobdatabaseEnsureIndex(QSqlDatabase& db, const QString& name, const QString& create) {
  QSqlQuery count(db);
  if (!count.exec(QStringLiteral("SELECT count(1) FROM sqlite_master WHERE type='index' and name = '%1'").arg(name)) ||
      !count.next() || count.value(0).toInt() != 0)
    return true;
  QSqlQuery q(db);
  return q.exec(create);
}

bool usable(QSqlDatabase& db) { return db.isValid() && db.isOpen(); }

// Runs one prepared update and books it into the result.
void book(QSqlQuery& q, DownloadJobDatabase::UpdateResult& r, bool sumRows) {
  // Callers that loop over rows pass sumRows, single statements do not. Starting from 0 rows,
  // three one-row updates of which the second fails give 1 - 1 + 1 = 1 row and 1 failure; error
  // keeps the text of the latest failure.
  if (!q.exec()) {
    ++r.failures;
    r.error = Error(Error::DatabaseError, q.lastError().text());
    if (sumRows) r.rows += -1; else r.rows = -1;
    return;
  }
  if (sumRows) r.rows += q.numRowsAffected(); else r.rows = q.numRowsAffected();
}
}  // namespace

QString DownloadJobDatabase::toString(File::Status status) {
  // get() casts whatever number the table holds to Status, so a value outside the enum can arrive
  // here and takes the default branch.
  switch (int(status)) {
    case File::Added: return QStringLiteral("File::Added");
    case File::Started: return QStringLiteral("File::Started");
    case File::Completed: return QStringLiteral("File::Completed");
    case File::Error: return QStringLiteral("File::Error");
    default: return QStringLiteral("File::Invalid");
  }
}

QDebug operator<<(QDebug dbg, DownloadJobDatabase::File::Status status) {
  dbg << DownloadJobDatabase::toString(status);
  return dbg;
}

Error DownloadJobDatabase::openDatabase() {
  const Error e = MDao::DatabaseTemplate::openDatabase();
  if (e.type() != Error::NoError) return e;
  QSqlDatabase db = conn();
  QSqlQuery q(db);
  // Outside the set-up transaction: the journal mode cannot change inside one.
  if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
    downloadjobdatabaseLog().warn(QStringLiteral("Unable to use a write-ahead log for %1 : %2").arg(path(), q.lastError().text()));
  // With a write-ahead log this spares a disk flush at each commit; a power cut may cost the
  // latest commits but leaves the file consistent. Neither setting is required, so a refusal is
  // logged and opening still succeeds.
  if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
    downloadjobdatabaseLog().warn(QStringLiteral("Unable to set the syncing of %1 : %2").arg(path(), q.lastError().text()));
  return Error();
}

void DownloadJobDatabase::close(bool keepConnection) {
  // SQLite rolls back a transaction that is open when its connection closes, so the batch is
  // committed first. A failure here reaches only the log.
  if (m_batch) commitBatch();
  // The kept statements belong to the connection and go before it.
  m_statements.clear();
  MDao::DatabaseTemplate::close(keepConnection);
}

// Overloads with the same SQL text share one query: update(const File&) and the list update both
// use the status and localpath statement. Every placeholder must therefore be bound again before
// each run. The pointer is valid until close().
QSqlQuery* DownloadJobDatabase::statement(const QString& sql) {
  auto it = m_statements.find(sql);
  if (it != m_statements.end()) return it->get();
  QSqlDatabase db = conn();
  if (!usable(db)) return nullptr;
  auto q = std::make_shared<QSqlQuery>(db);
  if (!q->prepare(sql)) {
    downloadjobdatabaseLog().warn(QStringLiteral("Unable to prepare %1 : %2").arg(sql, q->lastError().text()));
    return nullptr;
  }
  return m_statements.insert(sql, q)->get();
}

// Joining an open batch also returns true, but calls are not counted: the first commitBatch ends
// it for everyone. After false there is no batch, and writes commit on their own.
bool DownloadJobDatabase::beginBatch() {
  if (m_batch) return true;
  QSqlDatabase db = conn();
  if (!usable(db)) return false;
  m_batch = db.transaction();
  return m_batch;
}

// Without a batch this is a success that does nothing. On failure the whole batch is rolled back,
// so every write made since beginBatch is lost, including those whose own call reported success.
Error DownloadJobDatabase::commitBatch() {
  if (!m_batch) return Error();
  // Cleared before the outcome is known, so a failed commit does not leave later writes believing
  // that a transaction is open.
  m_batch = false;
  QSqlDatabase db = conn();
  if (!usable(db)) return Error(Error::NotOpen, QString());
  if (db.commit()) return Error();
  // Taken before the rollback, which may replace the connection's last error.
  const QString why = db.lastError().text();
  downloadjobdatabaseLog().warn(QStringLiteral("Unable to commit the file states of %1 : %2").arg(path(), why));
  db.rollback();
  return Error(Error::DatabaseError, why);
}

Error DownloadJobDatabase::initializeDatabase() {
  QSqlDatabase db = conn();
  bool failed = false;
  if (!MDao::database_has_table(QStringLiteral("files"), db, &failed)) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "CREATE TABLE files (id integer primary key autoincrement, filename, uri, localpath, relativeuri, "
            "checksum, status integer, bytes integer, modified integer, created integer, revision integer, error, "
            "attempts integer )")))
      return Error(q.lastError().text());
  }
  if (failed) return Error(QStringLiteral("Could not query database for metadata during initialization"));
  // The status index serves the query in get(). The unique one makes a second insert of the same
  // uri fail, which is how add() notices a repeated file.
  if (!downloadjobdatabaseEnsureIndex(db, QStringLiteral("statusindex"), QStringLiteral("CREATE INDEX statusindex ON files (status)")) ||
      !downloadjobdatabaseEnsureIndex(db, QStringLiteral("uniqueuriindex"),
                   QStringLiteral("CREATE UNIQUE INDEX uniqueuriindex ON files (uri)")))
    return Error(QStringLiteral("Could not create index for database"));
  return Error();
}

// Takes the files it has dealt with out of the caller's list, so what remains afterwards is what
// could not be stored. count covers new rows only, while bytes also includes the size changes of
// updated ones.
DownloadJobDatabase::AddResult DownloadJobDatabase::add(QList<File>& files) {
  QSqlDatabase db = conn();
  if (!usable(db)) return AddResult(Error::NotOpen, 0, 0);
  // One statement for the whole list: a job of many files is stored in a fraction of the time
  // a statement made again for every file takes.
  QSqlQuery* statement = this->statement(QStringLiteral(
      "INSERT INTO files ( filename, uri, localpath, relativeuri, checksum, status, bytes, modified, created, "
      "revision, attempts )VALUES(:filename, :uri, :localpath, :relativeuri, :checksum, :status, :bytes, "
      ":modified, :created, :revision, :attempts )"));
  if (!statement) return AddResult(Error::DatabaseError, 0, 0);
  // Inside a batch the inserts belong to its transaction and become final with commitBatch; a
  // second transaction cannot be opened within it.
  const bool transaction = !m_batch && db.transaction();
  AddResult r;
  QList<int> inserted;
  for (int i = 0; i < files.size(); ++i) {
    const File& f = files.at(i);
    QSqlQuery& q = *statement;
    q.bindValue(QStringLiteral(":filename"), f.filename);
    q.bindValue(QStringLiteral(":uri"), f.uri);
    q.bindValue(QStringLiteral(":relativeuri"), f.relativeuri);
    q.bindValue(QStringLiteral(":localpath"), f.localpath);
    q.bindValue(QStringLiteral(":checksum"), f.checksum);
    q.bindValue(QStringLiteral(":status"), int(f.status));
    q.bindValue(QStringLiteral(":bytes"), f.bytes);
    q.bindValue(QStringLiteral(":modified"), f.modified);
    q.bindValue(QStringLiteral(":created"), f.created);
    q.bindValue(QStringLiteral(":revision"), f.revision);
    q.bindValue(QStringLiteral(":attempts"), 0);
    // A plain INSERT reports a repeated uri as an error like any other. Finding a row with that
    // uri below tells a repeat from a real failure.
    if (!q.exec()) {
      // The same remote file again: a change log lists every revision of a file, and the job
      // downloads the newest one, not whichever came first.
      QSqlQuery old(db);
      old.prepare(QStringLiteral("SELECT bytes, revision FROM files WHERE uri = :uri"));
      old.bindValue(QStringLiteral(":uri"), f.uri);
      if (old.exec() && old.next()) {
        // Only a strictly newer revision replaces the stored values. With revision 3 stored, 5
        // updates the row, while 3 or 2 leaves it as it is.
        if (old.value(1).toInt() < f.revision) {
          QSqlQuery up(db);
          up.prepare(QStringLiteral("UPDATE files SET checksum = :checksum, bytes = :bytes, modified = :modified, "
                                    "created = :created, revision = :revision WHERE uri = :uri"));
          up.bindValue(QStringLiteral(":checksum"), f.checksum);
          up.bindValue(QStringLiteral(":bytes"), f.bytes);
          up.bindValue(QStringLiteral(":modified"), f.modified);
          up.bindValue(QStringLiteral(":created"), f.created);
          up.bindValue(QStringLiteral(":revision"), f.revision);
          up.bindValue(QStringLiteral(":uri"), f.uri);
          if (!up.exec()) {
            downloadjobdatabaseLog().warn(up.lastError().text());
            continue;
          }
          // Only the difference is added, because the old size was counted when the row was
          // stored. Going from 100 to 140 bytes adds 40; a smaller new revision makes the term
          // negative.
          r.bytes += f.bytes - old.value(0).toLongLong();
        }
        // Reached for older and equal revisions too: the uri already has its row, so the file
        // counts as handled without raising count.
        inserted.append(i);
        continue;
      }
      // No row has this uri, so the insert failed for another reason and the file stays in the
      // caller's list.
      downloadjobdatabaseLog().warn(q.lastError().text());
      continue;
    }
    ++r.count;
    r.bytes += f.bytes;
    inserted.append(i);
  }
  // The list has not been touched yet, so after a failed commit the caller still has every file.
  // The count and bytes returned then describe what was tried, not what is stored.
  if (transaction && !db.commit()) {
    db.rollback();
    downloadjobdatabaseLog().trace(QStringLiteral("Error committing queue %1").arg(db.lastError().text()));
    return AddResult(Error::DatabaseError, r.count, r.bytes);
  }
  // Goes from the back so that the remaining indexes stay right. For [a, b, c] with 0 and 2
  // handled, removing 2 and then 0 leaves [b]; removing 0 first would put index 2 past the end.
  for (int k = inserted.size() - 1; k >= 0; --k) files.removeAt(inserted.at(k));
  return r;
}

// Only reads: the rows keep the status Added, so a second call before an update returns them
// again. The collected ids fit the update overload that takes a set.
DownloadJobDatabase::GetResult DownloadJobDatabase::get(int max, int jobid) {
  QSqlDatabase db = conn();
  if (!usable(db)) return GetResult(Error::NotOpen);
  GetResult r;
  QSqlQuery* statement = this->statement(
      QStringLiteral("SELECT id, filename, uri, relativeuri, localpath, checksum, status, bytes, modified, "
                     "created, revision, attempts FROM files WHERE status = :status LIMIT :max"));
  if (!statement) return GetResult(Error::DatabaseError);
  QSqlQuery& q = *statement;
  q.bindValue(QStringLiteral(":status"), int(File::Added));
  q.bindValue(QStringLiteral(":max"), max);
  if (!q.exec()) return r;
  while (q.next()) {
    File f;
    f.id = q.value(0).toInt();
    f.filename = q.value(1).toString();
    f.uri = q.value(2).toString();
    f.relativeuri = q.value(3).toString();
    f.localpath = q.value(4).toString();
    f.checksum = q.value(5).toString();
    f.status = File::Status(q.value(6).toInt());
    f.bytes = q.value(7).toLongLong();
    f.modified = q.value(8).toUInt();
    f.created = q.value(9).toUInt();
    f.revision = q.value(10).toInt();
    f.attempts = q.value(11).toInt();
    // Not a column of the table; the caller's number is stamped on each file.
    f.jobid = jobid;
    r.ids.insert(f.id);
    r.files.append(f);
    ++r.count;
    r.bytes += f.bytes;
  }
  // The statement is kept for the next call, so its read has to be ended here; an open one would
  // keep SQLite from fully recycling the write-ahead log.
  q.finish();
  return r;
}

// Started and Error rows go back to Added and Completed ones stay. Rows that were Added already
// match as well and are included in the returned row count.
DownloadJobDatabase::UpdateResult DownloadJobDatabase::reset() {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  UpdateResult r;
  QSqlQuery q(db);
  const QString sql = QStringLiteral("UPDATE files SET status = :status WHERE status != :notstatus");
  q.prepare(sql);
  q.bindValue(QStringLiteral(":status"), int(File::Added));
  q.bindValue(QStringLiteral(":notstatus"), int(File::Completed));
  book(q, r, false);
  qDebug() << "EXECUTE" << sql << int(File::Added) << int(File::Completed);
  return r;
}

// An unknown id is no error: it shows only as 0 in rows.
DownloadJobDatabase::UpdateResult DownloadJobDatabase::update(int id, File::Status status) {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  UpdateResult r;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE files SET status = :status WHERE id = :id"));
  q.bindValue(QStringLiteral(":status"), int(status));
  q.bindValue(QStringLiteral(":id"), id);
  book(q, r, false);
  return r;
}

// Stores attempts as given, so the caller passes the new total and not an increment.
DownloadJobDatabase::UpdateResult DownloadJobDatabase::update(int id, int attempts, File::Status status) {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  QSqlQuery* statement = this->statement(QStringLiteral("UPDATE files SET status = :status, attempts = :attempts WHERE id = :id"));
  if (!statement) return UpdateResult(Error::DatabaseError);
  UpdateResult r;
  QSqlQuery& q = *statement;
  q.bindValue(QStringLiteral(":status"), int(status));
  q.bindValue(QStringLiteral(":attempts"), attempts);
  q.bindValue(QStringLiteral(":id"), id);
  book(q, r, false);
  return r;
}

// Writes the status and local path the file carries. Success means that the statement ran; an id
// without a row is not reported.
Error DownloadJobDatabase::update(const File& file) {
  QSqlDatabase db = conn();
  if (!usable(db)) return Error(Error::NotOpen, QString());
  QSqlQuery* statement = this->statement(QStringLiteral("UPDATE files SET status = :status, localpath = :localpath WHERE id = :id"));
  if (!statement) return Error(Error::DatabaseError, QStringLiteral("Unable to prepare the file update"));
  QSqlQuery& q = *statement;
  q.bindValue(QStringLiteral(":status"), int(file.status));
  q.bindValue(QStringLiteral(":localpath"), file.localpath);
  q.bindValue(QStringLiteral(":id"), file.id);
  if (!q.exec()) return Error(Error::DatabaseError, q.lastError().text());
  return Error();
}

DownloadJobDatabase::UpdateResult DownloadJobDatabase::update(File::Status from, File::Status to) {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  UpdateResult r;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("UPDATE files SET status = :status WHERE status != :from"));
  q.bindValue(QStringLiteral(":status"), int(to));
  q.bindValue(QStringLiteral(":from"), int(from));
  // Does not go through book(): a failure leaves rows and failures as they were, so error is the
  // field to check.
  if (!q.exec()) {
    r.error = Error(Error::DatabaseError, q.lastError().text());
    return r;
  }
  r.rows = q.numRowsAffected();
  return r;
}

// Every file gets the status passed in, whatever its own field says, but keeps its own local path.
// One failing row does not stop the others; it is counted in failures.
DownloadJobDatabase::UpdateResult DownloadJobDatabase::update(const QList<File>& files, File::Status status) {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  QSqlQuery* statement = this->statement(QStringLiteral("UPDATE files SET status = :status, localpath = :localpath WHERE id = :id"));
  if (!statement) return UpdateResult(Error::DatabaseError);
  UpdateResult r;
  const bool transaction = !m_batch && db.transaction();
  for (const File& f : files) {
    QSqlQuery& q = *statement;
    q.bindValue(QStringLiteral(":status"), int(status));
    q.bindValue(QStringLiteral(":localpath"), f.localpath);
    q.bindValue(QStringLiteral(":id"), f.id);
    book(q, r, true);
  }
  if (transaction) db.commit();
  return r;
}

// Opens no transaction itself, so outside a batch each id is a commit of its own. Calling
// beginBatch first turns a large set into one commit.
DownloadJobDatabase::UpdateResult DownloadJobDatabase::update(const QSet<int>& ids, File::Status status) {
  QSqlDatabase db = conn();
  if (!usable(db)) return UpdateResult(Error::NotOpen);
  UpdateResult r;
  QSqlQuery* statement = this->statement(QStringLiteral("UPDATE files SET status = :status WHERE id = :id"));
  if (!statement) return UpdateResult(Error::DatabaseError);
  for (int id : ids) {
    QSqlQuery& q = *statement;
    q.bindValue(QStringLiteral(":status"), int(status));
    q.bindValue(QStringLiteral(":id"), id);
    book(q, r, true);
  }
  return r;
}

::Error DownloadJobDatabase::eachLocalPath(const std::function<void(int, const QString&)>& each) {
  QSqlDatabase db = conn();
  if (!usable(db)) return ::Error(::Error::NotOpen, QString());
  // The callback runs while this query is still being read, so it must not close the database.
  QSqlQuery q(db);
  // Spares Qt from caching the rows already passed, which keeps memory flat for a job with many
  // files.
  q.setForwardOnly(true);
  // The condition drops rows with a NULL path too, as a comparison with NULL is not true.
  if (!q.exec(QStringLiteral("SELECT id, localpath FROM files WHERE localpath != ''")))
    return ::Error(::Error::DatabaseError, q.lastError().text());
  while (q.next()) each(q.value(0).toInt(), q.value(1).toString());
  return ::Error();
}

DownloadJobDatabase::RecountResult DownloadJobDatabase::recount() {
  QSqlDatabase db = conn();
  if (!usable(db)) return RecountResult(Error::NotOpen);
  RecountResult r;
  QSqlQuery q(db);
  // Added with 100 bytes, Error with 50 and Completed with 70 give 2 files and 150 bytes. With
  // nothing left the sum is NULL, which reads as 0 below.
  q.prepare(QStringLiteral("SELECT count(1), sum(bytes) FROM files WHERE status != :status"));
  q.bindValue(QStringLiteral(":status"), int(File::Completed));
  if (!q.exec() || !q.next()) {
    r.error = Error(Error::DatabaseError, q.lastError().text());
    return r;
  }
  r.files = q.value(0).toInt();
  r.bytes = q.value(1).toLongLong();
  qDebug() << "Recounted" << Count(r.files, r.bytes).toString();
  return r;
}

bool DownloadJobDatabase::removeFile(const QString& file) {
  // A missing file is no failure, and leftovers beside it are still cleared. If the file exists
  // and cannot be removed, its log stays too, since it may hold commits the file does not have
  // yet.
  if (QFileInfo::exists(file) && !QFile::remove(file)) return false;
  // Whatever was left beside the file goes with it: a log played into a new file of the same
  // name would bring back rows of this one.
  for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
    if (QFileInfo::exists(file + suffix)) QFile::remove(file + suffix);
  return true;
}

Error DownloadJobDatabase::remove() {
  // Refuses while the database is open, as the connection still uses the file; close() has to come
  // first.
  if (isOpen()) return Error(Error::AlreadyStarted, QString());
  if (removeFile(path())) return Error();
  downloadjobdatabaseLog().warn(QStringLiteral("unable to remove database file %1").arg(path()));
  return Error(Error::CannotCreate, QString());
}
