#pragma once

#include <QPair>
#include <QSqlDatabase>
#include <QString>

// Read-only checksum look-ups in databases that other components own and write. A look-up
// never creates, changes or deletes anything: it opens the file read-only, and a missing file
// stays missing (an empty file in its place would hide a lost database from the start-up
// checks of its owner).
class db {
 public:
  db(QString path, QString connectionName);
  virtual ~db();
  db(const db&) = delete;
  db& operator=(const db&) = delete;

  // (source, path) of the first row with that checksum; two empty texts when none matched or
  // the query could not run.
  virtual QPair<QString, QString> lookup_checksum(const QString& checksum) = 0;

  // Registers the connection (replacing one of the same name) and opens the file read-only;
  // false when the file is missing or cannot be opened.
  bool open();
  void close();
  // Closes and unregisters the connection; the owner calls it when its task ends.
  void remove();
  QSqlDatabase conn();
  QString path() const { return m_path; }
  QString connectionName() const { return m_connectionName; }

 private:
  QString m_path;
  QString m_connectionName;
};

// The backup scan database: files(path, checksum).
class scandb : public db {
 public:
  using db::db;
  QPair<QString, QString> lookup_checksum(const QString& checksum) override;
};

// The sync database: mwt_files(mwc_localpath, mwc_checksum).
class syncdb : public db {
 public:
  using db::db;
  QPair<QString, QString> lookup_checksum(const QString& checksum) override;
};
