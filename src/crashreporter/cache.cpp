/*
 * Keeps the record of crash files in an SQLite table reached through one named Qt connection. The
 * path must be set before open(), which registers the connection and creates the table if needed;
 * each operation then fetches the connection through conn(), and close() unregisters it. Since Qt
 * keeps connections by name for the whole process, Cache objects share this one, whichever path
 * opened it last. get() loads the rows into a List, whose wash() filters newly found files against
 * them.
 */
#include "crashreporter/cache.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "common/dbhelpers.h"

const QRegExp logfile_regexp(QStringLiteral("*.log.[1-9]"), Qt::CaseSensitive, QRegExp::Wildcard);

namespace Crashreporter {

namespace {

const QString kConnection = QStringLiteral("cdb");

}  // namespace

HelpfulFile Cache::List::contains(const HelpfulFile& file) const {
  for (const HelpfulFile& entry : files) {
    if (entry.path == file.path && entry.time == file.time) return entry;
  }
  return HelpfulFile();
}

void Cache::List::wash(QList<HelpfulFile>& found) const {
  int i = 0;
  // The index moves on only past an entry that stays in the list; after a plain removal the next
  // file has already slid into position i.
  while (i < found.size()) {
    const HelpfulFile stored = contains(found.at(i));
    if (!stored.valid) {
      ++i;
      continue;
    }
    found.removeAt(i);
    // The stored record goes back because it carries the attempts counted so far, which a freshly
    // found file lacks. With 5 attempts it is still offered, with 6 it stays out.
    if (!stored.known && stored.attempts <= 5) {
      found.insert(i, stored);
      ++i;
    }
  }
}

Cache::Cache() = default;

Cache::Cache(QString appdir) { set_appdir(appdir); }

void Cache::set_appdir(QString appdir) { m_path = appdir + QStringLiteral("/c.db"); }

QString Cache::databasepath() const { return m_path; }

Error Cache::open() {
  // A connection left from an earlier open() is dropped first, so a path changed by set_appdir()
  // takes effect. Passing false keeps Qt from opening the old database just to close it.
  if (QSqlDatabase::contains(kConnection)) {
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  db.setDatabaseName(m_path);
  MDao::makeDatabasePrivate(m_path);
  if (!db.open())
    return Error(Error::DatabaseError, QStringLiteral("Unable to open database %1").arg(m_path));
  return initializeDatabase(db);
}

void Cache::close() {
  if (!QSqlDatabase::contains(kConnection)) return;
  // The handle is a temporary that is gone when this statement ends. Qt expects no handle or query
  // to be using a connection when it is removed, so callers must have let go of theirs as well.
  QSqlDatabase::database(kConnection, false).close();
  QSqlDatabase::removeDatabase(kConnection);
}

// Reopens a registered connection that is not open, so a failed open() is tried again here.
// Without a registered connection, or if reopening fails, the returned handle is invalid.
QSqlDatabase Cache::conn() {
  if (!QSqlDatabase::contains(kConnection)) return QSqlDatabase();
  QSqlDatabase db = QSqlDatabase::database(kConnection, false);
  if (!db.isOpen()) db.open();
  if (!db.isOpen()) return QSqlDatabase();
  return db;
}

Error Cache::initializeDatabase(QSqlDatabase db) {
  bool error = false;
  // An existing table is taken as it is; its columns are not compared with the statements below.
  if (MDao::database_has_table(QStringLiteral("c"), db, &error)) return Error();

  struct Step {
    const char* sql;
    const char* failure;
  };
  // The order matters, as both indexes need the table. The unique index allows one row per path
  // and time, which is what makes add() fail for a pair already stored.
  const Step steps[] = {
      {"CREATE TABLE c (id INTEGER PRIMARY KEY ASC AUTOINCREMENT,type integer, time integer, size integer, "
       "attempts integer, checksum string, path string, known )",
       "Unable to create table : %1"},
      {"CREATE UNIQUE INDEX unique_file_path_time on c (path,time)", "Unable to create index : %1"},
      {"CREATE INDEX file_path_idx on c (path)", "Unable to create index : %1"},
  };
  QSqlQuery query(db);
  for (const Step& step : steps) {
    query.clear();
    if (!query.prepare(QString::fromLatin1(step.sql)) || !query.exec())
      return Error(QString::fromLatin1(step.failure).arg(query.lastError().text()));
  }
  return Error();
}

// Returns false for a failed query as well as for a missing row. The time is cast to uint just as
// add() and update() do, so all three use the same key.
bool Cache::contains(HelpfulFile& file) {
  QSqlQuery query(conn());
  query.prepare(QStringLiteral("SELECT * FROM c WHERE path = :path and time = :time"));
  query.bindValue(QStringLiteral(":path"), file.path);
  query.bindValue(QStringLiteral(":time"), uint(file.time));
  if (!query.exec()) {
    qDebug() << "Failed to contains" << query.lastError().text();
    return false;
  }
  return query.next();
}

// The checksum is not written here and stays NULL until update() stores one.
Error Cache::add(HelpfulFile& file) {
  QSqlQuery query(conn());
  query.prepare(
      QStringLiteral("INSERT INTO c (type, time, path, known, attempts, size) values (:type, :time, :path, "
                     ":known, :attempts, :size)"));
  query.bindValue(QStringLiteral(":type"), int(file.type));
  query.bindValue(QStringLiteral(":time"), uint(file.time));
  query.bindValue(QStringLiteral(":path"), file.path);
  query.bindValue(QStringLiteral(":known"), file.known);
  query.bindValue(QStringLiteral(":attempts"), int(file.attempts));
  query.bindValue(QStringLiteral(":size"), qint64(file.size));
  if (!query.exec()) {
    qDebug() << "add fail" << query.lastError().text();
    return Error(Error::DatabaseError, QStringLiteral("Error adding %1").arg(query.lastError().text()));
  }
  return Error();
}

Error Cache::update(HelpfulFile& file) {
  QSqlQuery query(conn());
  query.prepare(QStringLiteral(
      "UPDATE c SET known = :known, attempts = :attempts, checksum = :checksum WHERE path = :path "
      "AND time = :time "));
  query.bindValue(QStringLiteral(":known"), file.known);
  query.bindValue(QStringLiteral(":attempts"), int(file.attempts));
  query.bindValue(QStringLiteral(":path"), file.path);
  query.bindValue(QStringLiteral(":checksum"), file.checksum);
  query.bindValue(QStringLiteral(":time"), uint(file.time));
  if (!query.exec()) {
    qDebug() << "e" << query.lastError().text();
    return Error(Error::DatabaseError, QStringLiteral("Error update %1").arg(query.lastError().text()));
  }
  // An UPDATE that matches no row still succeeds as a statement, so only the row count shows that
  // the file was never added.
  if (query.numRowsAffected() != 1) {
    return Error(Error::DatabaseError,
                 QStringLiteral("No rows updated %1 %2 %3")
                     .arg(file.path, QString::number(file.time), QString::number(file.size)));
  }
  return Error();
}

// Matches by path alone, whatever time the file carries; a path without rows gives an Error.
Error Cache::remove(HelpfulFile& file) {
  QSqlQuery query(conn());
  query.prepare(QStringLiteral("DELETE FROM c WHERE path = :path"));
  query.bindValue(QStringLiteral(":path"), file.path);
  if (!query.exec())
    return Error(Error::DatabaseError, QStringLiteral("Error removing %1").arg(query.lastError().text()));
  // Every row of the path goes, one per search time; all of them gone is what was asked.
  if (query.numRowsAffected() < 1) return Error(Error::DatabaseError, QStringLiteral("No rows deleted"));
  return Error();
}

// Callers need to look at the error too, since an empty list can mean an empty table or a failed
// query.
Cache::List Cache::get() {
  List list;
  QSqlQuery query(conn());
  if (!query.prepare(QStringLiteral("SELECT * FROM c")) || !query.exec()) {
    qDebug() << "qerror" << query.lastError().text();
    list.error = Error(Error::DatabaseError, QStringLiteral("Error h %1").arg(query.lastError().text()));
    return list;
  }
  while (query.next()) list.files.append(HelpfulFile(query.record()));
  return list;
}

}  // namespace Crashreporter
