#include "upload/queue/uploaddatabase.h"

#include <QCryptographicHash>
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
MLogger::Logger log() { return MLogger::Logger(QStringLiteral("uldb")); }
}  // namespace

uploaddatabase::uploaddatabase(QString path) : m_path(std::move(path)), m_name(dbName(m_path)) {}

uploaddatabase::~uploaddatabase() {
  if (!m_added) return;
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
}

QString uploaddatabase::dbName(const QString& path) {
  return QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex());
}

Error uploaddatabase::init() {
  if (FileSystem::exists(m_path) && !FileSystem::remove(m_path, true))
    return Error(Error::DatabaseError, QStringLiteral("could not delete previous database"));
  log().info(QStringLiteral("Creating %1").arg(m_path));
  QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
  m_added = true;
  if (!db.isValid()) {
    log().warn(QStringLiteral("invalid database %1").arg(m_path));
    return Error(Error::DatabaseError, QStringLiteral("invalid database"));
  }
  db.setDatabaseName(m_path);
  MDao::makeDatabasePrivate(m_path);
  if (!db.open()) {
    log().warn(QStringLiteral("could not open database %1").arg(m_path));
    return Error(Error::DatabaseError, QStringLiteral("could not open database"));
  }
  bool failed = false;
  if (!MDao::database_has_table(QStringLiteral("uploads"), db, &failed)) {
    if (failed) {
      log().warn(QStringLiteral("error checking tables %1").arg(m_path));
      return Error(Error::DatabaseError, QStringLiteral("database_has_tables"));
    }
    QSqlQuery create(db);
    if (!create.exec(QStringLiteral("CREATE TABLE uploads (id INTEGER PRIMARY KEY, tag INTEGER, blob BLOB )"))) {
      const QString text = create.lastError().text();
      log().warn(QStringLiteral("error creating table %1").arg(text));
      return Error(Error::DatabaseError, QStringLiteral("could not create table: %1").arg(text));
    }
  }
  QSqlQuery pragma(db);
  if (!pragma.prepare(QStringLiteral("PRAGMA synchronous=OFF")) || !pragma.exec())
    log().warn(QStringLiteral("synchronous == ON"));
  // The file is deleted and made anew at every start, so a journal on disk would protect nothing
  // that is read again; it only cost a file made and deleted for every queued or taken upload.
  // Rollbacks within this run still work from the journal in memory.
  if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=MEMORY")))
    log().warn(QStringLiteral("journal_mode stays on disk"));
  m_ids.clear();
  return Error();
}

QSqlDatabase uploaddatabase::connection() {
  QSqlDatabase db = QSqlDatabase::database(m_name, false);
  if (!db.isValid()) {
    qDebug() << "COULD NOT OPEN";
    return QSqlDatabase();
  }
  db.setDatabaseName(m_path);
  if (db.isOpen() || db.open()) return db;
  qDebug() << "COULD NOT OPEN";
  return QSqlDatabase();
}

Error uploaddatabase::addItem(const request_ptr& request) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO uploads (id, tag, blob) values (:id, :tag, :blob)"));
  q.bindValue(QStringLiteral(":id"), request->id);
  q.bindValue(QStringLiteral(":tag"), request->data->tag);
  q.bindValue(QStringLiteral(":blob"), request->serialize());
  if (q.exec()) {
    m_ids.push_back(request->id);
    return Error();
  }
  const QString text = q.lastError().text();
  log().error(QStringLiteral("Could not add upload of id %1 => %2").arg(request->toString(), text));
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
    log().error(QStringLiteral("no next @ %1").arg(state()));
    return broken(0, QStringLiteral("no queued upload"));
  }
  const int id = m_ids.front();
  m_ids.erase(m_ids.begin());
  if (m_ids.empty()) m_ids.shrink_to_fit();
  log().trace(QStringLiteral("next() @ %1").arg(id));

  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT id, blob FROM uploads WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) {
    const QString text = q.lastError().text();
    log().error(QStringLiteral("Could not find upload @ %1 => %2").arg(state(), text));
    return broken(id, QStringLiteral("unable to read queued upload: %1").arg(text));
  }
  if (!q.next()) {
    log().error(QStringLiteral("Could not find upload @ %1").arg(state()));
    return broken(id, QStringLiteral("queued upload is missing"));
  }
  if (q.record().isEmpty()) {
    log().trace(QStringLiteral("NOPE %1").arg(state()));
    return broken(id, QStringLiteral("queued upload is empty"));
  }
  request_ptr r = uploadrequest::fromJSON(q.value(QStringLiteral("blob")).toByteArray());
  if (!r->isUsable()) {
    // A row that does not read back as a request must not reach the checksum or the transfer.
    r = broken(id, QStringLiteral("queued upload is unreadable"));
  } else {
    r->id = id;
    log().trace(QStringLiteral("dequeued %1 (%2) => %3").arg(id).arg(r->data->localpath, state()));
  }
  QSqlQuery del(db);
  del.prepare(QStringLiteral("DELETE FROM uploads WHERE id = :id"));
  del.bindValue(QStringLiteral(":id"), id);
  if (!del.exec()) log().error(QStringLiteral("Could not delete upload @ %1 => %2").arg(state(), del.lastError().text()));
  return r;
}

std::vector<request_ptr> uploaddatabase::load(const QString& sql, const char* key, int value, const char* warning) {
  std::vector<request_ptr> out;
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(sql);
  q.bindValue(QLatin1String(key), value);
  if (!q.exec()) {
    log().warn(QString::fromLatin1(warning).arg(q.lastError().text()));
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
  std::vector<request_ptr> rows = getById(id);
  m_ids.erase(std::remove(m_ids.begin(), m_ids.end(), id), m_ids.end());
  _removeById(id);
  return rows;
}

std::vector<request_ptr> uploaddatabase::removeByTag(int tag) {
  std::vector<request_ptr> rows = getByTag(tag);
  std::set<int> ids;
  for (const auto& r : rows) ids.insert(r->id);
  m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), [&](int id) { return ids.count(id) > 0; }), m_ids.end());
  _removeByTag(tag);
  return rows;
}

void uploaddatabase::_removeById(int id) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM uploads WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), id);
  if (!q.exec()) log().warn(QStringLiteral("unable to delete by id: %1").arg(q.lastError().text()));
}

void uploaddatabase::_removeByTag(int tag) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM uploads WHERE tag = :tag"));
  q.bindValue(QStringLiteral(":tag"), tag);
  if (!q.exec()) log().warn(QStringLiteral("unable to delete by tag: %1").arg(q.lastError().text()));
}

Error uploaddatabase::remove(const request_ptr& request) {
  QSqlDatabase db = connection();
  QSqlQuery q(db);
  q.prepare(QStringLiteral("DELETE FROM uploads WHERE id = :id"));
  q.bindValue(QStringLiteral(":id"), request->id);
  if (!q.exec()) return Error(Error::DatabaseError, QStringLiteral("unable to remote item: %1").arg(q.lastError().text()));
  auto it = std::find(m_ids.begin(), m_ids.end(), request->id);
  if (it != m_ids.end()) m_ids.erase(it);
  return Error();
}

QString uploaddatabase::state() const { return QStringLiteral("count: %1").arg(m_ids.size()); }

}  // namespace mupl
