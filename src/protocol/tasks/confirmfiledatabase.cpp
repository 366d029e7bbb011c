/*
 * Keeps confirm files in an SQLite table, reached through a named Qt connection that belongs to
 * one object. open() must succeed before anything is added, updated or looked up, because every
 * query fetches the connection by its name. Rows are inserted singly or in a transaction, and both
 * lookups share getBy(). shutdown() ends the connection and removes the file, whereas the
 * destructor only ends the connection.
 */
#include "protocol/tasks/confirmfiledatabase.h"

#include <QDebug>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "common/dbhelpers.h"

namespace Mftp {

namespace {

// Log prefixes that name the method; the two add() overloads have their own, so their messages can
// be told apart.
const char kOpen[] = "bool Mftp::ConfirmfileDatabase::open()";
const char kAddList[] =
    "bool Mftp::ConfirmfileDatabase::add(std::vector<std::shared_ptr<Mftp::ConfirmFile> >)";
const char kAddOne[] = "bool Mftp::ConfirmfileDatabase::add(std::shared_ptr<Mftp::ConfirmFile>)";
const char kUpdate[] = "bool Mftp::ConfirmfileDatabase::update(std::shared_ptr<Mftp::ConfirmFile>)";
const char kByChecksum[] =
    "std::shared_ptr<Mftp::ConfirmFile> Mftp::ConfirmfileDatabase::get_by_checksum(const QString &)";
const char kByPath[] =
    "std::shared_ptr<Mftp::ConfirmFile> Mftp::ConfirmfileDatabase::get_by_path(const QString &)";

}  // namespace

// Qt's connection names are shared by the whole process, and adding a name twice replaces the
// earlier connection. The random name keeps objects apart.
ConfirmfileDatabase::ConfirmfileDatabase(QString path)
    : m_path(std::move(path)), m_connectionName(GetRandomString()) {}

ConfirmfileDatabase::~ConfirmfileDatabase() { dropConnection(); }

void ConfirmfileDatabase::dropConnection() {
  if (!m_registered) return;
  {
    // This handle must be gone before removeDatabase(), or Qt warns that the connection is still
    // in use; hence the inner block. The false argument keeps Qt from opening a closed connection
    // just to close it.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_connectionName);
  m_registered = false;
}

bool ConfirmfileDatabase::open() {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
  // Set before the first check, so that dropConnection() also unregisters a connection whose
  // opening failed.
  m_registered = true;
  if (!db.isValid()) {
    qDebug().noquote() << kOpen << "QSqlDatabase::addDatabase error";
    return false;
  }
  db.setDatabaseName(m_path);
  // Comes before db.open(), and so before SQLite writes anything to the file.
  MDao::makeDatabasePrivate(m_path);
  if (!db.open()) {
    qDebug().noquote() << kOpen << "QSqlDatabase::open error" << db.lastError().text();
    return false;
  }
  QSqlQuery query(db);
  // The columns other than id have no declared type, so SQLite stores each value as it was bound.
  // There is no IF NOT EXISTS, which is why a file that has the table fails here.
  if (!query.exec(QStringLiteral(
          "CREATE TABLE files(id INTEGER PRIMARY KEY ASC AUTOINCREMENT,checksum,path,size,deleted,state)"))) {
    qDebug().noquote() << kOpen << "QSqlQuery::exec::create error" << query.lastError().text();
    return false;
  }
  // A failed index is only logged, since lookups still give the same rows without it, just more
  // slowly.
  if (!query.exec(QStringLiteral("CREATE INDEX path_indes ON files (path)"))) {
    qDebug().noquote() << kOpen << "QSqlQueue::exec::index error" << query.lastError().text();
  }
  // The device check looks files up by checksum as often as by path; without its own index
  // every such lookup scans the whole spilled list.
  if (!query.exec(QStringLiteral("CREATE INDEX checksum_index ON files (checksum)"))) {
    qDebug().noquote() << kOpen << "QSqlQueue::exec::index error" << query.lastError().text();
  }
  return true;
}

// One transaction means one commit for the whole batch instead of one per row. If BEGIN fails,
// each insert commits by itself and END is skipped. The result is true even when rows were
// skipped, and no entry may be null.
bool ConfirmfileDatabase::add(std::vector<std::shared_ptr<ConfirmFile>> files) {
  QSqlDatabase db = QSqlDatabase::database(m_connectionName, true);
  QSqlQuery tx(db);
  const bool begun = tx.exec(QStringLiteral("BEGIN TRANSACTION"));
  for (const auto& file : files) {
    if (!add(file)) qDebug().noquote() << kAddList << "Unable to add file to db in transaction" << file->path;
  }
  if (begun) tx.exec(QStringLiteral("END TRANSACTION"));
  return true;
}

// SQLite assigns the row's id, and it is not copied back: file->id stays as it was. To update a
// row, use a record that a lookup returned.
bool ConfirmfileDatabase::add(std::shared_ptr<ConfirmFile> file) {
  QSqlQuery query(QSqlDatabase::database(m_connectionName, true));
  query.prepare(QStringLiteral(
      "INSERT INTO files (checksum,path,size,deleted,state)values(:checksum,:path,:size,:deleted,:state)"));
  query.bindValue(QStringLiteral(":checksum"), file->checksum);
  query.bindValue(QStringLiteral(":path"), file->path);
  query.bindValue(QStringLiteral(":size"), file->size);
  query.bindValue(QStringLiteral(":deleted"), file->deleted);
  query.bindValue(QStringLiteral(":state"), file->state);
  if (!query.exec()) {
    qDebug().noquote() << kAddOne << "Failed to add file" << query.lastError().text();
    return false;
  }
  return true;
}

// True means that the statement ran, not that a row changed: an id without a row, such as the
// default -1, also gives true.
bool ConfirmfileDatabase::update(std::shared_ptr<ConfirmFile> file) {
  QSqlQuery query(QSqlDatabase::database(m_connectionName, true));
  query.prepare(QStringLiteral("UPDATE files SET state = :state WHERE id = :id"));
  query.bindValue(QStringLiteral(":state"), file->state);
  query.bindValue(QStringLiteral(":id"), file->id);
  if (!query.exec()) {
    qDebug().noquote() << kUpdate << "error" << query.lastError().text();
    return false;
  }
  return true;
}

// The column name serves as the placeholder too: "path" gives "SELECT * FROM files WHERE path =
// :path". A failed query and a miss both return a missing record, so only the log tells them
// apart.
std::shared_ptr<ConfirmFile> ConfirmfileDatabase::getBy(const char* signature, const QString& column,
                                                        const QString& value) {
  QSqlQuery query(QSqlDatabase::database(m_connectionName, true));
  // The column is one of two fixed names chosen here; only the value comes from outside.
  query.prepare(QStringLiteral("SELECT * FROM files WHERE %1 = :%1").arg(column));
  query.bindValue(QLatin1Char(':') + column, value);
  if (!query.exec()) {
    qDebug().noquote() << signature << "error" << query.lastError().text();
    return ConfirmFile::missing();
  }
  if (query.next()) return std::make_shared<ConfirmFile>(query.record());
  qDebug().noquote() << signature << "NOT FOUND" << value;
  return ConfirmFile::missing();
}

std::shared_ptr<ConfirmFile> ConfirmfileDatabase::get_by_checksum(const QString& checksum) {
  return getBy(kByChecksum, QStringLiteral("checksum"), checksum);
}

std::shared_ptr<ConfirmFile> ConfirmfileDatabase::get_by_path(const QString& path) {
  return getBy(kByPath, QStringLiteral("path"), path);
}

// The connection goes first because some systems refuse to delete an open file. The result rests
// on whether the file exists, so one that was already gone counts as success.
bool ConfirmfileDatabase::shutdown() {
  dropConnection();
  QFile::remove(m_path);
  return !QFile::exists(m_path);
}

}  // namespace Mftp
