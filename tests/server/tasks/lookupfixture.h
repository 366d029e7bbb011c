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

// The sync database's file rows as it keeps them: keyed by their folder row and name in
// mwt_filerows (checksum index there), read through the view mwt_files; write-ahead logged.
// A path whose parent is "/s" lies in a folder row, any other is kept whole.
inline bool syncDatabase(const QString& file, const QList<QPair<QString, QString>>& rows) {
  QStringList s{QStringLiteral("PRAGMA journal_mode=WAL"),
                QStringLiteral("CREATE TABLE mwt_folders (mwc_id INTEGER PRIMARY KEY, mwc_localpath TEXT UNIQUE)"),
                QStringLiteral("CREATE TABLE mwt_filerows (mwc_id INTEGER PRIMARY KEY, mwc_ldir INTEGER NOT NULL, "
                               "mwc_lname TEXT, mwc_checksum TEXT)"),
                QStringLiteral("CREATE INDEX mwt_files_checksum ON mwt_filerows (mwc_checksum)"),
                QStringLiteral("CREATE VIEW mwt_files AS SELECT f.mwc_id AS mwc_id, CASE WHEN f.mwc_ldir = 0 THEN "
                               "f.mwc_lname ELSE d.mwc_localpath || '/' || f.mwc_lname END AS mwc_localpath, "
                               "f.mwc_checksum AS mwc_checksum FROM mwt_filerows f LEFT JOIN mwt_folders d ON "
                               "d.mwc_id = f.mwc_ldir"),
                QStringLiteral("INSERT INTO mwt_folders (mwc_id, mwc_localpath) VALUES (1, '/s')")};
  for (const auto& r : rows) {
    const bool inS = r.first.startsWith(QLatin1String("/s/")) && r.first.count(QLatin1Char('/')) == 2;
    s << QStringLiteral("INSERT INTO mwt_filerows (mwc_ldir, mwc_lname, mwc_checksum) VALUES (%1, '%2', '%3')")
             .arg(inS ? 1 : 0)
             .arg(inS ? r.first.mid(3) : r.first, r.second);
  }
  return run(file, s);
}

}  // namespace LookupFixture
