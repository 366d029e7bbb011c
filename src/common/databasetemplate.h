#pragma once

#include <QSqlDatabase>
#include <QString>

#include "common/error.h"

namespace MDao {

// The base of a database that lives in one SQLite file behind one named connection.
// Opening creates the file's folder when needed and runs the subclass's schema set-up
// inside a transaction. A connection may be used only in the thread that opened it.
class DatabaseTemplate {
 public:
  DatabaseTemplate() = default;
  DatabaseTemplate(QString connectionName, QString path);
  // Does not close the connection: owners call close() first.
  virtual ~DatabaseTemplate();

  // Takes effect at the next openDatabase(); an open connection is left alone.
  void setDatabaseName(QString connectionName, QString path);
  Error openDatabase();
  // keepConnection leaves the closed connection registered with Qt under its name.
  void close(bool keepConnection);
  // The open connection, or an invalid handle while closed.
  QSqlDatabase conn();

  QString name() const { return m_connectionName; }
  QString path() const { return m_path; }
  bool isOpen() const { return m_open; }

 protected:
  // Creates or migrates the tables on conn(). NoError means success.
  virtual Error initializeDatabase() = 0;

 private:
  QString m_path;
  QString m_connectionName;
  bool m_open = false;
};

}  // namespace MDao
