/*
 * Gives the database tests their common pieces: settings with fixed account values, a database
 * that closes itself, a raw SQLite connection and ready-made rows. A test usually writes through
 * OpenDb and then looks at the same file through RawDb, which bypasses the class under test.
 */
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>

#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"

namespace SyncDbTest {

inline std::shared_ptr<MSync::syncdata> settingsFor(const QString& localRoot, const QString& dbPath) {
  return std::make_shared<MSync::syncdata>(QStringLiteral("/u/Molvo/Sync"), localRoot, QStringLiteral("u"),
                                           QString(), dbPath);
}

// An opened database that shuts itself down, so every test leaves no connection behind.
struct OpenDb {
  std::unique_ptr<MDao::MSyncDatabase> db;
  // Null settings choose the constructor that knows just the path, which leaves the stored roots
  // as they are.
  OpenDb(const QString& path, std::shared_ptr<MSync::syncdata> settings)
      : db(settings ? new MDao::MSyncDatabase(path, settings) : new MDao::MSyncDatabase(path)) {}
  ~OpenDb() {
    if (db) db->shutdown();
  }
  MDao::MSyncDatabase* operator->() { return db.get(); }
};

// A side connection for looking at the file as SQLite sees it.
struct RawDb {
  QString name;
  QSqlDatabase handle;
  // The path is part of the connection name, so use one object per file at a time: Qt replaces a
  // connection when its name is added again.
  explicit RawDb(const QString& path) : name(QStringLiteral("raw_") + path) {
    handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    handle.setDatabaseName(path);
    handle.open();
  }
  ~RawDb() {
    handle.close();
    // The handle has to be let go first, because Qt warns that a connection is still in use when
    // it is removed while a copy of it lives.
    handle = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
  bool exec(const QString& sql) {
    QSqlQuery q(handle);
    return q.exec(sql);
  }
  QVariant scalar(const QString& sql) {
    QSqlQuery q(handle);
    // A failed statement and an empty result both give an invalid value, which turns into 0 or an
    // empty text when converted.
    if (!q.exec(sql) || !q.next()) return QVariant();
    return q.value(0);
  }
  QStringList column(const QString& sql) {
    QStringList out;
    QSqlQuery q(handle);
    q.exec(sql);
    while (q.next()) out << q.value(0).toString();
    return out;
  }
};

// Fills the fields by hand, so no such folder has to exist on disk. A parent of -1 marks the root
// row.
inline MSync::MSyncFolder folderRow(const QString& local, const QString& remote, qint64 parent,
                                    const QString& base) {
  MSync::MSyncFolder f;
  f.mLocalPath = local;
  f.mRemotePath = remote;
  f.mBasePath = base;
  f.mParentID = parent;
  f.mValid = true;
  return f;
}

inline MSync::MSyncFile fileRow(const QString& local, const QString& remote, qint64 folder) {
  MSync::MSyncFile f;
  f.mLocalPath = local;
  f.mRemotePath = remote;
  f.mFolderId = folder;
  // The path makes the checksum differ from row to row.
  f.mChecksum = QStringLiteral("c-") + local;
  f.mLocalState = MSync::UpdatedFileState;
  f.mValid = true;
  return f;
}

}  // namespace SyncDbTest
