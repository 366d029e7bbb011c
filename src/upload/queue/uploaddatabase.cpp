/*
 * Stores queued upload requests as rows of a SQLite table and hands them back in the order they
 * were added. m_ids holds that order, while m_kept holds ready-made copies for some of the same
 * ids, which spares reading and parsing their rows. init() must succeed before requests are added.
 * After that, adding writes the row first and then updates the lists, and next() takes the front
 * id, finds its request in m_kept or the table, and deletes the row. Three prepared statements are
 * shared by these calls and have to be released before the connection goes.
 */
#include "upload/queue/uploaddatabase.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QtDebug>
#include <algorithm>
#include <set>

#include "common/dbhelpers.h"
#include "common/filesystem.h"
#include "common/mlogger.h"

namespace mupl {

namespace {
// Looked up once: every transfer logs several lines, most of them below the level in force.
const MLogger::Logger& uploaddatabaseLog() {
  static const MLogger::Logger l(QStringLiteral("uldb"));
  return l;
}
}  // namespace

// The name is computed from the member, not the parameter, which has been moved from by then; this
// relies on m_path being declared before m_name.
uploaddatabase::uploaddatabase(QString path) : m_path(std::move(path)), m_name(dbName(m_path)) {}

uploaddatabase::~uploaddatabase() {
  // Prepared queries hold on to the connection, so they go before it is closed and removed.
  releaseStatements();
  if (!m_added) return;
  {
    // The handle lives in its own block because removeDatabase() expects no QSqlDatabase copy or
    // query to be still using the connection. The false keeps this lookup from opening it.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
}

QString uploaddatabase::dbName(const QString& path) {
  // Equal paths give equal names, so two objects over the same path would share one connection.
  return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
}

void uploaddatabase::releaseStatements() {
  m_insert.reset();
  m_select.reset();
  m_delete.reset();
}

QSqlQuery* uploaddatabase::statement(std::unique_ptr<QSqlQuery>& slot, const QString& sql) {
  // A filled slot is returned without looking at sql, so a slot must be given the same text at
  // each call; m_delete is used from two places with identical SQL.
  if (slot) return slot.get();
  auto q = std::make_unique<QSqlQuery>(connection());
  if (!q->prepare(sql)) {
    uploaddatabaseLog().error(QStringLiteral("Unable to prepare %1 => %2").arg(sql, q->lastError().text()));
    // The slot stays empty on failure, so the next call tries to prepare the statement again.
    return nullptr;
  }
  slot = std::move(q);
  return slot.get();
}

Error uploaddatabase::init() {
  // Statements from an earlier init() belong to the old file and must not outlive it.
  releaseStatements();
  if (FileSystem::exists(m_path) && !FileSystem::remove(m_path, true))
    return Error(Error::DatabaseError, QStringLiteral("could not delete previous database"));
  uploaddatabaseLog().info(QStringLiteral("Creating %1").arg(m_path));
  // Reuses a connection already registered under this name, since adding the name again would
  // replace the one in use.
  QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
  // Set before the checks below, so the destructor also removes the connection when init() fails
  // further down.
  m_added = true;
  if (!db.isValid()) {
    uploaddatabaseLog().warn(QStringLiteral("invalid database %1").arg(m_path));
    return Error(Error::DatabaseError, QStringLiteral("invalid database"));
  }
  db.setDatabaseName(m_path);
  MDao::makeDatabasePrivate(m_path);
  if (!db.open()) {
    uploaddatabaseLog().warn(QStringLiteral("could not open database %1").arg(m_path));
    return Error(Error::DatabaseError, QStringLiteral("could not open database"));
  }
  // Tells a missing table, which is created, from a lookup that failed, which ends init().
  bool failed = false;
  if (!MDao::database_has_table(QStringLiteral("uploads"), db, &failed)) {
    if (failed) {
      uploaddatabaseLog().warn(QStringLiteral("error checking tables %1").arg(m_path));
      return Error(Error::DatabaseError, QStringLiteral("database_has_tables"));
    }
    QSqlQuery create(db);
    // The primary key refuses a second row with the same id; addItem() then returns an error and
    // the lists stay as they were.
    if (!create.exec(QStringLiteral("CREATE TABLE uploads (id INTEGER PRIMARY KEY, tag INTEGER, blob BLOB )"))) {
      const QString text = create.lastError().text();
      uploaddatabaseLog().warn(QStringLiteral("error creating table %1").arg(text));
      return Error(Error::DatabaseError, QStringLiteral("could not create table: %1").arg(text));
    }
  }
  QSqlQuery pragma(db);
  if (!pragma.prepare(QStringLiteral("PRAGMA synchronous=OFF")) || !pragma.exec())
    uploaddatabaseLog().warn(QStringLiteral("synchronous == ON"));
  // The file is deleted and made anew at every start, so a journal on disk would protect nothing
  // that is read again; it only cost a file made and deleted for every queued or taken upload.
  // Rollbacks within this run still work from the journal in memory.
  if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=MEMORY")))
    uploaddatabaseLog().warn(QStringLiteral("journal_mode stays on disk"));
  // Only this connection ever opens the file: its lock is taken once and kept, not taken and
  // given back for every row.
  if (!pragma.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")))
    uploaddatabaseLog().warn(QStringLiteral("locking_mode stays normal"));
  // The table starts empty, so ids and copies left from an earlier init() would point to rows that
  // are gone.
  m_ids.clear();
  m_kept.clear();
  return Error();
}

QSqlDatabase uploaddatabase::connection() {
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  if (!db.isValid()) {
    qDebug() << "COULD NOT OPEN";
    // The caller gets an invalid handle rather than an error; queries built on it fail when
    // prepared or executed, and the failure is reported there.
    return QSqlDatabase();
  }
  db.setDatabaseName(m_path);
  if (db.isOpen() || db.open()) return db;
  qDebug() << "COULD NOT OPEN";
  return QSqlDatabase();
}

request_ptr uploaddatabase::readBackCopy(const uploadrequest& request) {
  auto r = std::make_shared<uploadrequest>();
  r->id = request.id;
  r->attempts = request.attempts;
  // Copies the data object itself, so changes the caller later makes to its request do not reach
  // the waiting one, just as they would not reach the row.
  r->data = std::make_shared<uploaddata>(*request.data);
  // The text form keeps only what JSON can hold; the copy holds the same.
  if (!r->data->extraData.isEmpty())
    r->data->extraData = QJsonObject::fromVariantMap(r->data->extraData).toVariantMap();
  return r;
}

Error uploaddatabase::addItem(const request_ptr& request) {
  QSqlQuery* q =
      statement(m_insert, QStringLiteral("INSERT INTO uploads (id, tag, blob) values (:id, :tag, :blob)"));
  if (!q) return Error(Error::DatabaseError, QStringLiteral("unable to insert item: statement not prepared"));
  q->bindValue(QStringLiteral(":id"), request->id);
  q->bindValue(QStringLiteral(":tag"), request->data->tag);
  q->bindValue(QStringLiteral(":blob"), request->serialize());
  const bool ok = q->exec();
  // The text is fetched before finish(), which can clear the last error.
  const QString text = ok ? QString() : q->lastError().text();
  q->finish();
  if (ok) {
    // The lists change after the row is written, so a refused insert leaves the queue as it was.
    m_ids.push_back(request->id);
    // Copies need not belong to the front ids. With 1024 kept, request 1025 exists as a row alone;
    // once a kept one is taken, request 1026 gets a copy again, and next() later reads 1025 from
    // the table.
    if (m_kept.size() < kKeptLimit) m_kept[request->id] = readBackCopy(*request);
    return Error();
  }
  uploaddatabaseLog().error(QStringLiteral("Could not add upload of id %1 => %2").arg(request->toString(), text));
  return Error(Error::DatabaseError, QStringLiteral("unable to insert item: %1").arg(text));
}

request_ptr uploaddatabase::next(Error* error) {
  auto broken = [&](int id, const QString& why) {
    request_ptr r = uploadrequest::fromJSON(QByteArray());
    r->id = id;
    if (error) *error = Error(Error::DatabaseError, why);
    return r;
  };
  if (m_ids.empty()) {
    uploaddatabaseLog().error(QStringLiteral("no next @ %1").arg(state()));
    return broken(0, QStringLiteral("no queued upload"));
  }
  const int id = m_ids.front();
  // The id leaves the list before its row is read, so a bad row cannot block the queue: the
  // following call moves on to the next id.
  m_ids.erase(m_ids.begin());
  if (m_ids.empty()) m_ids.shrink_to_fit();
  if (uploaddatabaseLog().isTraceEnabled()) uploaddatabaseLog().trace(QStringLiteral("next() @ %1").arg(id));

  if (const auto kept = m_kept.find(id); kept != m_kept.end()) {
    // The pointer is moved out before the entry is erased, which keeps the request alive for the
    // return below.
    request_ptr r = std::move(kept->second);
    m_kept.erase(kept);
    // The row is still what says the request waits: one that went is not sent.
    if (!deleteRow(id, "Could not delete upload @ %1 => %2", true)) {
      // Reached when the delete failed as well as when no row was there; the copy is dropped in
      // both cases.
      uploaddatabaseLog().error(QStringLiteral("Could not find upload @ %1").arg(state()));
      return broken(id, QStringLiteral("queued upload is missing"));
    }
    if (uploaddatabaseLog().isTraceEnabled())
      uploaddatabaseLog().trace(QStringLiteral("dequeued %1 (%2) => %3").arg(id).arg(r->data->localpath, state()));
    return r;
  }

  QSqlQuery* q = statement(m_select, QStringLiteral("SELECT id, blob FROM uploads WHERE id = :id"));
  if (!q) return broken(id, QStringLiteral("unable to read queued upload: statement not prepared"));
  q->bindValue(QStringLiteral(":id"), id);
  if (!q->exec()) {
    const QString text = q->lastError().text();
    q->finish();
    uploaddatabaseLog().error(QStringLiteral("Could not find upload @ %1 => %2").arg(state(), text));
    return broken(id, QStringLiteral("unable to read queued upload: %1").arg(text));
  }
  if (!q->next()) {
    q->finish();
    uploaddatabaseLog().error(QStringLiteral("Could not find upload @ %1").arg(state()));
    return broken(id, QStringLiteral("queued upload is missing"));
  }
  // The bytes are copied out before finish() discards the result; column 1 is the blob, column 0
  // the id.
  const QByteArray blob = q->value(1).toByteArray();
  q->finish();
  request_ptr r = uploadrequest::fromJSON(blob);
  if (!r->isUsable()) {
    // A row that does not read back as a request must not reach the checksum or the transfer.
    r = broken(id, QStringLiteral("queued upload is unreadable"));
  } else {
    // The id from the list wins over whatever the stored text says.
    r->id = id;
    if (uploaddatabaseLog().isTraceEnabled())
      uploaddatabaseLog().trace(QStringLiteral("dequeued %1 (%2) => %3").arg(id).arg(r->data->localpath, state()));
  }
  // Runs for unreadable rows too. A failed delete is just logged here, because the request has
  // already been read and its id is off the list.
  deleteRow(id, "Could not delete upload @ %1 => %2");
  return r;
}

std::vector<request_ptr> uploaddatabase::load(const QString& sql, const char* key, int value, const char* warning) {
  std::vector<request_ptr> out;
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(sql);
  q.bindValue(QLatin1String(key), value);
  if (!q.exec()) {
    uploaddatabaseLog().warn(QString::fromLatin1(warning).arg(q.lastError().text()));
    // An empty result stands for a failed query as well as for no match; the log alone tells them
    // apart.
    return out;
  }
  while (q.next()) out.push_back(uploadrequest::fromJSON(q.value(0).toByteArray()));
  return out;
}

std::vector<request_ptr> uploaddatabase::getById(int id) {
  return load(QStringLiteral("SELECT blob FROM uploads WHERE id = :id"), ":id", id, "unable to load from id: %1");
}

std::vector<request_ptr> uploaddatabase::getByTag(int tag) {
  return load(QStringLiteral("SELECT blob FROM uploads WHERE tag = :tag"), ":tag", tag, "unable to load from tag: %1");
}

std::vector<request_ptr> uploaddatabase::removeById(int id) {
  // Read first, since the delete below destroys the bodies that are to be returned. The results
  // are rebuilt from the rows, not taken from m_kept.
  std::vector<request_ptr> rows = getById(id);
  m_kept.erase(id);
  m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end());
  _removeById(id);
  return rows;
}

std::vector<request_ptr> uploaddatabase::removeByTag(int tag) {
  std::vector<request_ptr> rows = getByTag(tag);
  // m_ids knows no tags, so the matching rows have to tell which ids leave it. This relies on the
  // serialized text carrying the id.
  std::set<int> ids;
  for (const auto& r : rows) {
    ids.insert(r->id);
    m_kept.erase(r->id);
  }
  m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), [&](int id) { return ids.count(id) > 0; }), m_ids.end());
  _removeByTag(tag);
  return rows;
}

// Touches the table alone; keeping m_ids and m_kept in step is up to the caller. The warning text
// takes the state as %1 and the reason as %2.
bool uploaddatabase::deleteRow(int id, const char* warning, bool mustExist) {
  QSqlQuery* q = statement(m_delete, QStringLiteral("DELETE FROM uploads WHERE id = :id"));
  if (!q) return false;
  q->bindValue(QStringLiteral(":id"), id);
  bool ok = q->exec();
  if (!ok) uploaddatabaseLog().warn(QString::fromLatin1(warning).arg(state(), q->lastError().text()));
  // A DELETE that matches nothing still succeeds in SQL, so the row count decides. It must be read
  // before finish() ends the query.
  if (ok && mustExist) ok = q->numRowsAffected() == 1;
  q->finish();
  return ok;
}

void uploaddatabase::_removeById(int id) { deleteRow(id, "unable to delete by id @ %1: %2"); }

// Prepared anew at each call, unlike the delete by id, and may remove several rows at once.
void uploaddatabase::_removeByTag(int tag) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM uploads WHERE tag = :tag"));
  q.bindValue(QStringLiteral(":tag"), tag);
  if (!q.exec()) uploaddatabaseLog().warn(QStringLiteral("unable to delete by tag: %1").arg(q.lastError().text()));
}

Error uploaddatabase::remove(const request_ptr& request) {
  QSqlQuery* q = statement(m_delete, QStringLiteral("DELETE FROM uploads WHERE id = :id"));
  if (!q) return Error(Error::DatabaseError, QStringLiteral("unable to remote item: statement not prepared"));
  q->bindValue(QStringLiteral(":id"), request->id);
  const bool ok = q->exec();
  const QString text = ok ? QString() : q->lastError().text();
  q->finish();
  // Returns before the lists are touched, so a request whose row could not be deleted goes on
  // waiting.
  if (!ok) return Error(Error::DatabaseError, QStringLiteral("unable to remote item: %1").arg(text));
  auto it = std::find(m_ids.begin(), m_ids.end(), request->id);
  // Erasing one entry is enough, as the primary key keeps ids unique. An id that was not queued
  // also ends in success.
  if (it != m_ids.end()) m_ids.erase(it);
  m_kept.erase(request->id);
  return Error();
}

// Text for log lines. Within next() the count already leaves out the request being taken: with
// three waiting it reads "count: 2".
QString uploaddatabase::state() const { return QStringLiteral("count: %1").arg(m_ids.size()); }

}  // namespace mupl
