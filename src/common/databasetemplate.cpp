/*
 * Opens one SQLite file under a named Qt connection, has the subclass set up the schema, and
 * closes it again. The path and name stored beforehand decide what openDatabase() opens. Once it
 * is open, conn() looks the connection up by name, and set-up is committed or undone as a whole
 * where a transaction could be started.
 */
#include "common/databasetemplate.h"

#include <QDebug>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>

#include "common/dbhelpers.h"
#include "platform/privatefolder.h"

namespace MDao {

DatabaseTemplate::DatabaseTemplate(QString connectionName, QString path)
    : m_path(path), m_connectionName(connectionName) {}

DatabaseTemplate::~DatabaseTemplate() = default;

void DatabaseTemplate::setDatabaseName(QString connectionName, QString path) {
  m_connectionName = connectionName;
  m_path = path;
}

Error DatabaseTemplate::openDatabase() {
  // For "/a/b/x.db" the folder is "/a/b"; a path without a slash, or with its only slash in front,
  // gives an empty folder and skips this step. A failure here is only logged.
  const int slash = m_path.lastIndexOf(QLatin1Char('/'));
  const QString folder = slash >= 0 ? m_path.left(slash) : QString();
  if (!folder.isEmpty() && !QDir(folder).exists() && !Platform::makePrivateFolder(folder))
    qDebug() << "Unable to create dir";

  if (m_path.isEmpty()) return Error(Error::InvalidState, QStringLiteral("Cannot create database from null"));
  if (m_open) return Error(Error::AlreadyStarted, QString());

  bool inTransaction = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid()) return Error(Error::InvalidState, QStringLiteral("Invalid database"));
    if (!db.driver()->hasFeature(QSqlDriver::Transactions)) {
      return Error(Error::InvalidState, QStringLiteral("Database driver does not support transactions"));
    }
    db.setDatabaseName(m_path);
    makeDatabasePrivate(m_path);
    if (!db.open()) {
      return Error(Error::InvalidState, QStringLiteral("Unable to open database %1 - %2")
                                            .arg(db.databaseName(), db.lastError().driverText()));
    }
    // Set before the set-up runs, because conn() hands out an invalid handle until then.
    m_open = true;
    inTransaction = db.transaction();
  }

  if (!inTransaction) return initializeDatabase();

  const Error result = initializeDatabase();
  QSqlDatabase db = conn();
  if (result.type() != Error::NoError) {
    db.rollback();
    // The local handle has to let go first: close(false) removes the connection, and Qt warns when
    // a removed connection is still in use.
    db = QSqlDatabase();
    close(false);
    return result;
  }
  if (!db.commit()) {
    // A set-up that never reached the file must not be reported as done.
    const QString why = db.lastError().driverText();
    db.rollback();
    db = QSqlDatabase();
    close(false);
    return Error(Error::InvalidState, QStringLiteral("Unable to commit database set-up - %1").arg(why));
  }
  return Error();
}

void DatabaseTemplate::close(bool keepConnection) {
  if (!m_open) return;
  m_open = false;
  {
    // Passing false keeps Qt from reopening a closed connection just to look it up. The scope
    // drops this handle before removeDatabase().
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.isOpen()) db.close();
  }
  if (!keepConnection) QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DatabaseTemplate::conn() {
  if (!m_open) return QSqlDatabase();
  return QSqlDatabase::database(m_connectionName);
}

}  // namespace MDao
