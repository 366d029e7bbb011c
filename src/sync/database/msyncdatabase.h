#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

#include "common/error.h"
#include "sync/database/msyncfile.h"
#include "sync/database/msyncfolder.h"

namespace MSync {
class syncdata;
class Block;
class SharedFolder;
}  // namespace MSync

namespace MDao {
namespace detail {
struct Side;
struct NewFileInsert;
}

// The sync database: one SQLite file with a row per synchronised folder and file, the shared
// folders and the blocked operations. The object owns one named connection and is used only
// on the thread that loaded it (the sync thread for the engine's object).
//
// Durability: the file runs in WAL mode with synchronous=NORMAL, so a crash or power cut loses
// at most the last committed transaction and never leaves the file damaged. Every operation
// that writes several rows runs inside one transaction (a savepoint when a caller already has
// one open) and is rolled back whole when any of its steps fails.
class MSyncDatabase : public QObject {
  Q_OBJECT

 public:
  MSyncDatabase(const QString& path, QObject* parent = nullptr);
  MSyncDatabase(const QString& path, std::shared_ptr<MSync::syncdata> settings);
  // Neither closes nor removes the connection: owners call shutdown() first.
  ~MSyncDatabase() override;

  // Opening, schema and lifecycle.
  bool isValid();
  bool loadDatabase();
  bool initializeDatabase();
  void shutdown();
  QString databaseName() const { return mConnectionName; }
  void setDatasePath(const QString& path) { mDatabasePath = path; }
  Error loadError() const { return mError; }
  void ResetDatabase();
  bool dropFolders();
  bool dropFiles();
  Error resetPath(const QString& localPath);
  // Nests as a savepoint in a transaction or batch already open.
  bool startTransaction();
  bool endTransaction(bool commit);
  // The rows written between the two calls are committed together, as one transaction or, when
  // one is already open, as a savepoint in it. A failed commit rolls back that batch alone,
  // whole; endBatch then returns false. Units opened inside must be closed before endBatch.
  bool beginBatch();
  bool endBatch(bool commit = true);
  // Lets the rows written from now on wait for the rows that follow, so that a run of answers
  // costs one commit instead of one each: the held rows are committed together after at most
  // HeldCommitMs of the event loop or HeldCommitRows calls, at commitHeld() or at shutdown.
  // Only for rows whose loss a restart repairs from what is on disk (a placed download, a
  // finished upload), since a crash loses the rows still held. This connection reads them at
  // once; other connections once they are committed. Called inside another caller's unit, the
  // rows are that unit's and nothing is held.
  void holdCommit();
  // Commits the held rows now; true when nothing is held any more. Called from inside another
  // unit it cannot, and the rows go as soon as the event loop runs again.
  bool commitHeld();
  static constexpr int HeldCommitMs = 100;
  static constexpr int HeldCommitRows = 256;

  // Folder rows.
  QList<MSync::MSyncFolder> getFoldersList();
  QList<MSync::MSyncFolder> getFolderListStack();
  // The caller owns the returned records.
  QList<MSync::MSyncFolder*> getFoldersList(const qint64& parentId, bool* error);
  QHash<QString, MSync::MSyncFolder> getChildren(const MSync::MSyncFolder* folder);
  MSync::MSyncFolder getFolderByLocalPath(const QString& path);
  MSync::MSyncFolder getFolderByRemotePath(const QString& path);
  MSync::MSyncFolder getFolder(qint64 id, bool* error);
  qint64 getParentID(const QString& localPath);
  qint64 folderHasParent(const QString& path);
  QSet<QString> getFolderSetRemotePath();
  QSet<QString> getFolderSetLocalPath();
  bool insertFolder(MSync::MSyncFolder* folder);
  bool updateFolder(const MSync::MSyncFolder* folder);
  bool updateFolderUncertain(MSync::MSyncFolder* folder);
  bool updateFolders();
  bool deleteFolder(const MSync::MSyncFolder* folder);
  bool deleteFolderFiles(const MSync::MSyncFolder* folder);
  bool deleteFolderPath(const QString& localPath);
  bool deleteAllFolders();

  // File rows.
  QList<MSync::MSyncFile> getAllFiles();
  // Row id, local path and folder id of every file row, handed over one row at a time (what the
  // folder cache checks at start): the rows of a large folder are never held together. The
  // visitor must not write to the database while the rows are read. False when the read failed.
  bool forEachFileFolderLink(const std::function<void(qint64 id, const QString& localPath, qint64 folderId)>& visit);
  QHash<QString, MSync::MSyncFile> getFilesForFolder(const qint64& folderId);
  MSync::MSyncFile getFileByLocalPath(const QString& path);
  // Only what tells whether the file changed since its row was written: id, local path, local
  // size, modification time and state; the other fields stay empty.
  MSync::MSyncFile getFileStampByLocalPath(const QString& path);
  // The same stamps of every file row below a local folder, by local path, in one read.
  QHash<QString, MSync::MSyncFile> getFileStampsBelow(const QString& folder);
  MSync::MSyncFile getFileByRemotePath(const QString& path);
  MSync::MSyncFile getFileById(int id);
  QList<MSync::MSyncFile> getRenamingFiles();
  QList<MSync::MSyncFile> getAllUpdatedFiles();
  MSync::MSyncFile hasChecksum(const QString& checksum, const QString& path);
  QString has_checksum(const QString& checksum);
  // A row already holding the local path is replaced; when the new row cannot be written the
  // old one stays.
  bool insertFile(MSync::MSyncFile& file, bool nested = false);
  // Writes the row only when no row holds its local or remote path yet: true when it was
  // written. Otherwise nothing changes (no row id is used up) and the caller looks the path up;
  // a new file thus costs one statement, not a look-up and an insert.
  bool insertNewFile(MSync::MSyncFile& file);
  bool updateFileById(const MSync::MSyncFile& file);
  bool updateFile(const SyncManagerMessage::SyncFile& file);
  bool removeFile(const MSync::MSyncFile* file);
  bool removeFileByLocalPath(const QString& path);
  bool removeFileByRemotePath(const QString& path);
  bool ClearUploadingFiles(int* count);

  // Shared folders.
  QSet<MSync::SharedFolder> getShares();
  MSync::SharedFolder getShare(const QString& remotePath);
  bool updateShare(const MSync::SharedFolder& share);
  bool addShare(const MSync::SharedFolder* share);
  bool deleteShare(const MSync::SharedFolder& share);

  // Blocked operations.
  bool GetBlockers(QList<MSync::Block>* list);
  bool AddBlock(MSync::Block& block);
  bool UpdateBlock(const MSync::Block& block);
  bool RemoveBlock(const MSync::Block& block);

  // Path repair and recursive renames.
  void ensurePaths();
  bool startRename(const QString& oldLocalPath, const QString& newLocalPath,
                   const QString& oldRemotePath, const QString& newRemotePath);
  bool renameFolderRecursivly(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder);
  bool usernameIsLowerCase();
  void performEmergencyUsernamePatch(const QString& oldName, const QString& newName);

  // Deletes a folder row, its descendant folder rows and all their file rows as one unit.
  bool deleteFolderTree(const MSync::MSyncFolder* folder);

  std::shared_ptr<MSync::syncdata> settings() const { return mSyncData; }

 signals:
  void invalidatedCache(qlonglong folderid);

 private:
  // A statement prepared once per connection and reused; the caller binds, runs, reads its
  // rows and must let it go through finish(). Null when the statement cannot be prepared.
  QSqlQuery* statement(const QString& sql);
  void finishAll();
  bool exec(const QString& sql, QString* errorText = nullptr);
  // Savepoints nest inside a caller's transaction and start one of their own otherwise.
  bool beginUnit(const QString& name);
  bool endUnit(const QString& name, bool commit);
  bool repairPaths();
  // Lays out the file rows (a fresh file) or carries over those of an older file.
  bool prepareFileRows();
  // Gives the dir-0 file rows of one side, among those that `where` (" AND ...", over
  // mwt_filerows) selects, to the folder row that now holds their parent path.
  bool adoptOrphans(const detail::Side& side, const QString& where, const QList<QPair<QString, QVariant>>& binds);
  bool updateFilePaths(const MSync::MSyncFile& file);
  // Renames the folder row and rewrites the paths of every row below it by prefix; false, with
  // nothing changed, when a row stands in the way.
  bool renameRowsByPrefix(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder);
  bool movePathsBelow(const QString& oldLocal, const QString& newLocal, const QString& oldRemote,
                      const QString& newRemote);
  // After the folder rows of a subtree moved: the file rows below it that keep a full path on
  // a side, and those whose remote path was not below the folder's, get their new paths.
  bool moveFileRowsBelow(const QString& oldLocal, const QString& newLocal, const QString& oldRemote,
                         const QString& newRemote);
  struct RenamePlan {
    QMultiHash<qint64, MSync::MSyncFolder> children;
    QHash<qint64, QList<MSync::MSyncFile>> files;
  };
  bool renameFolderRows(MSync::MSyncFolder* oldFolder, MSync::MSyncFolder* newFolder, QList<qint64>* invalidated,
                        const RenamePlan& plan);
  void bindFile(QSqlQuery* q, const MSync::MSyncFile& file, bool update);
  // The library's statement for insertNewFile; null when the connection gives no handle.
  detail::NewFileInsert* newFileInsert();
  // Runs a SELECT with at most one bound value and builds one record per row.
  template <typename Row>
  QList<Row> selectRows(const QString& sql, const QString& bindName, const QVariant& value, bool* error);
  // The same with the values bound by `bind`.
  template <typename Row>
  QList<Row> selectRows(const QString& sql, const std::function<void(QSqlQuery*)>& bind, bool* error);
  QList<MSync::MSyncFolder> selectFolders(const QString& sql, const QString& bindName, const QVariant& value,
                                          bool* error) {
    return selectRows<MSync::MSyncFolder>(sql, bindName, value, error);
  }
  QList<MSync::MSyncFile> selectFiles(const QString& sql, const QString& bindName, const QVariant& value,
                                      bool* error) {
    return selectRows<MSync::MSyncFile>(sql, bindName, value, error);
  }
  void bindFolder(QSqlQuery* q, const MSync::MSyncFolder* folder);
  // The rows of the view at a full path, looked up by their key with `sql` (a statement over
  // the path bound to ":path").
  QList<MSync::MSyncFile> selectAt(const QString& sql, const QString& path, bool* error);
  bool deleteFilesWhere(const QString& sql, const std::function<void(QSqlQuery*)>& bind);

  std::shared_ptr<MSync::syncdata> mSyncData;
  QString mConnectionName;
  bool mValid = false;
  QSqlDatabase mDatabase;
  QString mDatabasePath;
  Error mError;
  QHash<QString, QSqlQuery*> mStatements;
  // Made on the first new file row; goes with the other statements.
  std::unique_ptr<detail::NewFileInsert> mNewFileInsert;
  int mUnitDepth = 0;
  int mBatchDepth = 0;
  // The held rows' unit: open, its calls so far, and the timer that commits it, made on the
  // connection's thread at the first hold.
  bool mHeld = false;
  int mHeldRows = 0;
  std::unique_ptr<QTimer> mHeldTimer;
  // Whether the unique index on the local key is there (an older file may lack it).
  bool mUniqueLocalKeys = false;
};

// The SQLite result code of a failed statement means a UNIQUE or PRIMARY KEY clash.
bool isConstraintViolation(const QSqlError& error);

}  // namespace MDao

namespace MSync {
// Deletes the folder row's subtree, depth first, in one transaction.
bool delete_path(MDao::MSyncDatabase* db, const MSync::MSyncFolder* folder);
}  // namespace MSync
