#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTemporaryFile>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

#include "backup/scan/scanmanagermessage.h"
#include "common/error.h"
#include "common/mlogger.h"

class QThread;

namespace Scan {

// Every folder and file the scanner has seen in the backup folders, with the state of each
// towards the service, in "sm.db". The scan worker's thread is its only regular user; other
// components (the migration, a checksum lookup) may keep an instance of their own alongside,
// since each instance opens its own named connection.
//
// Operations throw nothing and, but for resetPath, return no Error: they give sentinel
// results (-1, an empty list, a record with id -1, false) and log.
class Database {
 public:
  struct FoldersTableRecord {
    ScanManagerMessage::Action state = ScanManagerMessage::None;
    int id = -1;
    QString path;
    int parent = -1;
    int mountpoint = -1;
    QByteArray checksum;  // lower-case hexadecimal text of the digest, or empty
    // The device the folder was last seen on; -1 when not known yet.
    qint64 device = -1;
  };
  struct FilesTableRecord {
    int state = ScanManagerMessage::None;
    int id = -1;
    QString path;
    int parent = -1;
    qint64 size = 0;
    quint32 created = 0;
    quint32 modified = 0;
    QString checksum;
    int mountpoint = -1;
    // The inode's change time in nanoseconds when the file was last looked at; 0 when not known.
    qint64 changed = 0;
  };
  struct DeleteFolderResult {
    QList<int> cancelFileIds;  // files below whose upload was pending
    int cancelledFiles = 0;
    qint64 cancelledBytes = 0;
    int totalFiles = 0;
    qint64 totalBytes = 0;
  };
  struct Statistics {
    quint64 files = 0;
    quint64 folders = 0;
    quint64 other = 0;
    quint64 bytes = 0;
  };
  // Three 32-bit and nine 64-bit counters of a backup folder's status; only the status
  // journal carries it.
  struct MountpointStatusTableRecord {
    qint32 ints[3] = {0, 0, 0};
    qint64 longs[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  };
  enum JournalType { FilesJournal = 0, FoldersJournal = 1, MountpointsJournal = 2 };
  using FolderPtr = std::shared_ptr<FoldersTableRecord>;
  using FilePtr = std::shared_ptr<FilesTableRecord>;

  // `shouldAbort` tells long start-up repairs to stop; it must not be empty. Does not open.
  Database(const QString& path, std::function<bool()> shouldAbort);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens the file, creating it, or replacing a file that is not a scan database (kept with
  // ".old" appended). Idempotent on one thread; called on another, it opens a connection there
  // in place of the first. Must run on the thread that uses the database.
  bool init();
  void cleanup() {
    m_statements.clear();
    finalizeRowInserts();
    ready = false;
  }
  bool isReady() const { return ready; }
  // The open connection, or an invalid one when not ready.
  QSqlDatabase connection();
  QString connectionName() const { return m_connectionName; }
  // Executes a prepared query, once more at once when it fails.
  bool runQuery(QSqlQuery& query);
  // One transaction around a folder's persistence; nested calls join the outer one.
  bool begin();
  bool commit();

  // Marks the folders holding failed files PersistedError, so no scan passes them as clean.
  void sanityForMountpoint(int mountpoint);
  // After a restart every pending upload of the backup folder counts as failed. Only this
  // backup folder's rows are touched.
  void startupSanityForMountpoint(int mountpoint);

  // Folder rows.
  QString GetFolderPathForID(int id);
  int GetFolderIdForPath(const QString& path);
  FolderPtr folder(const QString& path);
  FolderPtr folder(int id);
  QList<FolderPtr> folders(int parent, bool includeRemoved);
  QList<FolderPtr> foldersOfMountpoint(int mountpoint);
  bool isFolderUpdated(int mountpoint, const QString& path, const QByteArray& digest, int* id,
                       ScanManagerMessage::Action* state);
  // The live root row of the backup folder, or -1.
  int rootFolderId(const QString& path, int mountpoint);
  // A root row, Persisted with no digest; -1 when the path has a row already.
  int addRootFolder(const QString& path, int mountpoint);
  // `inserted`, when given, tells a new row from one whose path had a row already (taken
  // over by updateFolder, and so possibly with rows below it).
  int addFolder(FoldersTableRecord* record, bool* inserted = nullptr);
  int updateFolder(FoldersTableRecord* record);
  void persistFolder(int id, bool withErrors);
  void setFolderDevice(int id, qint64 device);
  // The folder's row and every row below it take the new path (the same folder under another
  // form of its name).
  void renameFolder(int id, const QString& from, const QString& to);
  void renameFile(int id, const QString& to);
  void setFileChanged(int id, qint64 changed);
  void changeFolderState(int id, ScanManagerMessage::Action state);
  void unpersistFolder(int id) { changeFolderState(id, ScanManagerMessage::Added); }
  void updateFolderChecksumById(const QByteArray& digest, int id);
  void clearFolderChecksum(int id);
  DeleteFolderResult deleteFolder(int id);
  void undeleteFolder(int id);
  void removeFolder(int id);
  void deleteFromFoldersByMountpoint(int mountpoint);
  void updateFolderStateByStateAndMountpoint(int fromState, int toState, int mountpoint);
  // The folders that hold a folder whose removal was pending lose their digest, so that the
  // next scan compares them and finds it missing again.
  void unsettleParentsOfRemovedFolders(int mountpoint);
  void updateFolderStateAndChecksumByStateAndMountpoint(int toState, const QByteArray& checksum, int fromState,
                                                        int mountpoint);

  // File rows.
  QList<FilePtr> files(int parent, bool includeRemoved);
  QList<FilePtr> filesOfMountpoint(int mountpoint, bool includeRemoved);
  FilePtr file(int id);
  // parent -1 means any parent. A record with id -1 when there is none.
  FilePtr GetFileFromPath(const QString& path, int parent = -1);
  int addFile(FilesTableRecord* record);
  // Adds the new files of a folder, as addFile does each, in a few statements: the ids in
  // the records' order, -1 where one could not be added.
  QVector<int> addFiles(const FilesTableRecord* records, int count);
  void updateFileRecord(const FilePtr& record);
  void updateFileSizeCreatedAndModified(int id, qint64 size, uint created, uint modified);
  void persistFile(int id, const QString& checksum, bool error);
  void cancelFileUpload(const FilePtr& record);
  void deleteFile(int id);
  void removeFile(int id);
  bool resetFile(int id);
  Error resetPath(const QString& path);
  void deleteFromFilesByMountpoint(int mountpoint);
  void deleteFromFilesByStateAndMountpoint(int state, int mountpoint);
  void updateFileStateByStateAndMountpoint(int fromState, int toState, int mountpoint);
  void updateFileStateAndSizeByStateAndMountpoint(int toState, int size, int fromState, int mountpoint);

  // One file of a backup folder's listing for the service's confirmation.
  struct ConfirmFile {
    int id = -1;
    QString path;
    QString checksum;
    qint64 size = -1;
    ConfirmFile() = default;
    // Takes the fields named id, path, checksum and size that the record has.
    explicit ConfirmFile(const QSqlRecord& record);
  };

  // Lookups and statistics: they only read; values are bound, never spliced.
  QString pathForChecksum(const QString& checksum);
  QString has_checksum(const QString& checksum) { return pathForChecksum(checksum); }
  FilePtr GetFileFromId(int id) { return file(id); }
  int GetParentForFile(int id);
  QString GetFilePathForID(int id);
  // File rows of the backup folder in every state; -1 when the count fails.
  int GetCountForMountpoint(int mountpoint);
  QList<ConfirmFile> GetFilesForMountpoint(int mountpoint);
  // At most `max` rows with ids above `fromId`, by ascending id: slices of a long listing.
  QList<ConfirmFile> GetFilesForMountpoint(int mountpoint, int fromId, int max);
  // The executed statement, for the caller to step through (inactive when it failed).
  QSqlQuery selectFileState(int id);
  QSqlQuery selectFileSizeAndState(int id);
  QSqlQuery selectFileSizeStateAndMountpoint(int id);
  QSqlQuery selectFilesByParentId(int parent);
  QSqlQuery selectChecksum(const QString& path, int mountpoint);
  // Bytes of the files directly in the folder, rows in every state.
  quint64 calculateFolderSize(const QString& path);
  Statistics statistics(int mountpoint);
  // Live rows (not Removed) of the backup folder: the root's own row is not counted.
  int liveRows(int mountpoint);

  // Crash journals: records appended to private temporary files, copied next to the
  // database ("/file-journal-<ms>.jdb" and the like) when something is about to go badly
  // wrong, so what was written can be looked at afterwards.
  bool writeToFilesJournal(FilesTableRecord* record);
  bool writeToFoldersJournal(FoldersTableRecord* record);
  bool writeToMountpointsJournal(MountpointStatusTableRecord* record);
  // Copies one journal next to the database and starts a fresh one; the copy's name.
  QString preserveJournal(int type);
  void preserve();

  static MLogger::Logger& logger();

 private:
  bool newDatabase();
  bool oldDatabase();
  void ensureColumns(QSqlDatabase& db);
  void ensureIndices(QSqlDatabase& db);
  void tune(QSqlDatabase& db);
  void vacuumIfWorthIt(QSqlDatabase& db);
  QSqlQuery prepared(const char* sql);
  QList<int> intColumn(QSqlQuery& q);
  // Inserting many file rows: the connection's own statements, each adding 2^i rows.
  sqlite3* handle();
  sqlite3_stmt* rowInsert(int log2Rows);
  // The rows added, from the first; `error` is SQLITE_DONE or the statement's extended code.
  int insertFileRows(const FilesTableRecord* records, int log2Rows, int* ids, int* error = nullptr);
  int insertOrUpdateFile(const FilesTableRecord& record);
  void finalizeRowInserts();
  void replaceWithFresh();

  bool appendToJournal(int type, const QByteArray& record);

  std::function<bool()> shouldAbort;
  std::shared_ptr<QTemporaryFile> m_journals[3];
  QString databasePath;
  QString m_connectionName;
  bool ready = false;
  bool m_registered = false;
  // The thread the connection was registered on.
  const QThread* m_thread = nullptr;
  int m_transactionDepth = 0;
  QHash<const char*, QSqlQuery> m_statements;
  static constexpr int kRowInserts = 6;  // 1, 2, 4, ... 32 rows a statement
  sqlite3_stmt* m_rowInserts[kRowInserts] = {};
  // The UTF-8 of the paths a row insert binds, one per row, kept for the next statement.
  std::array<QByteArray, size_t(1) << (kRowInserts - 1)> m_rowPaths;
};

}  // namespace Scan
