/*
 * Looks up checksums in SQLite files through named Qt connections. An object keeps just the path
 * and the connection name; the connection itself lives in Qt's registry, from open() until
 * remove(). Both look-ups fetch the handle with conn() and share firstRow, which treats a closed
 * connection as no match.
 */
#include "server/tasks/db.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

db::db(QString path, QString connectionName) : m_path(std::move(path)), m_connectionName(std::move(connectionName)) {}

db::~db() = default;

bool db::open() {
  {
    // Registration comes before the checks, so a failed open still leaves the name registered,
    // with a closed connection, until remove() is called.
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!d.isValid()) {
      qDebug() << "bool db::open()" << "QSqlDatabase::addDatabase error";
      return false;
    }
    // A missing file is a database that is not there: never opened, so nothing can create it.
    if (!QFileInfo(m_path).isFile()) {
      qDebug() << "bool db::open()" << "QSqlDatabase::open error" << "no such file";
      return false;
    }
    d.setDatabaseName(m_path);
    // Connect options take effect only when set before open(). With the timeout, a query waits up
    // to about 50 ms for a lock held by a writer and then fails, which reads as no match.
    d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=50"));
    if (!d.open()) {
      qDebug() << "bool db::open()" << "QSqlDatabase::open error";
      return false;
    }
  }
  return true;
}

void db::close() {
  if (!QSqlDatabase::contains(m_connectionName)) return;
  // Passing false fetches the handle without opening it just to close it.
  QSqlDatabase::database(m_connectionName, false).close();
}

void db::remove() {
  if (!QSqlDatabase::contains(m_connectionName)) return;
  close();
  QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase db::conn() {
  // Never reopens by itself: a connection that failed to open (a missing file) must not be
  // opened later with default, creating flags.
  return QSqlDatabase::database(m_connectionName, false);
}

namespace {
QPair<QString, QString> firstRow(QSqlDatabase d, const QString& sql, const QString& checksum, const QString& source,
                                 bool logErrors) {
  if (!d.isOpen()) return {};
  QSqlQuery q(d);
  q.prepare(sql);
  q.bindValue(QStringLiteral(":checksum"), checksum);
  if (!q.exec()) {
    if (logErrors) {
      qDebug() << "virtual QPair<QString, QString> scandb::lookup_checksum(const QString &)" << "query::error"
               << q.lastError().text();
    }
    return {};
  }
  // The source text marks a hit, not the path: a row with a NULL path still gives a non-empty
  // first text. Without an ORDER BY, which of several rows with the same checksum comes first is
  // left to SQLite.
  if (q.next()) return {source, q.value(0).toString()};
  return {};
}
}  // namespace

QPair<QString, QString> scandb::lookup_checksum(const QString& checksum) {
  return firstRow(conn(), QStringLiteral("SELECT path FROM files WHERE checksum = :checksum"), checksum,
                  QStringLiteral("scan"), true);
}

// Query errors are not logged here, unlike in the scan look-up.
QPair<QString, QString> syncdb::lookup_checksum(const QString& checksum) {
  return firstRow(conn(), QStringLiteral("SELECT mwc_localpath FROM mwt_files WHERE mwc_checksum = :checksum"),
                  checksum, QStringLiteral("sync"), false);
}
