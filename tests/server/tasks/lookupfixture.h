#pragma once

// Scan and sync databases as their owners lay them out, written through a connection of the
// test's own that is removed again, so the code under test meets plain files.

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace LookupFixture {

inline bool run(const QString& file, const QStringList& statements) {
  const QString name = QStringLiteral("fixture-") + file;
  bool ok = QDir().mkpath(QFileInfo(file).path());
  {
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    d.setDatabaseName(file);
    ok = ok && d.open();
    for (const QString& s : statements) {
      QSqlQuery q(d);
      ok = ok && q.exec(s);
    }
    d.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ok;
}

// files(path, checksum): one row per (path, checksum) pair.
inline bool scanDatabase(const QString& file, const QList<QPair<QString, QString>>& rows) {
  QStringList s{QStringLiteral("CREATE TABLE files (path TEXT UNIQUE, checksum TEXT, folder TEXT)")};
  for (const auto& r : rows)
    s << QStringLiteral("INSERT INTO files (path, checksum) VALUES ('%1', '%2')").arg(r.first, r.second);
  return run(file, s);
}

// mwt_files(mwc_localpath, mwc_checksum) with its checksum index, write-ahead logged.
inline bool syncDatabase(const QString& file, const QList<QPair<QString, QString>>& rows) {
  QStringList s{QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("CREATE TABLE mwt_files (mwc_id INTEGER PRIMARY KEY, mwc_localpath TEXT, mwc_checksum TEXT)"),
                QStringLiteral("CREATE INDEX mwt_files_checksum ON mwt_files (mwc_checksum)")};
  for (const auto& r : rows)
    s << QStringLiteral("INSERT INTO mwt_files (mwc_localpath, mwc_checksum) VALUES ('%1', '%2')").arg(r.first, r.second);
  return run(file, s);
}

}  // namespace LookupFixture
