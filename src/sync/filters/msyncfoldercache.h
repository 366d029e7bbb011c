#pragma once

#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

#include "sync/database/msyncfolder.h"
#include "sync/filters/pathtable.h"

namespace MSync {

class msynccontext;
class syncdata;
class SharedFolder;

// One cached folder row with the number of files in flight at or below it.
class MCachedFolder {
 public:
  explicit MCachedFolder(const MSyncFolder& folder) : mFolder(folder) {}

  QString path() const { return mFolder.localPath(); }
  MSyncFolder& folder() { return mFolder; }
  const MSyncFolder& folder() const { return mFolder; }
  void setFolder(const MSyncFolder& folder) { mFolder = folder; }
  void updateFolderParentId(qint64 id) { mFolder.setParentID(id); }
  FolderState folderState() const { return mFolder.folderState(); }
  void setFolderState(FolderState state) { mFolder.setFolderState(state); }

  // True when the count was 0 before.
  bool addWork() { return mWork++ == 0; }
  // True when the count is 0 after.
  bool stopWork() { return --mWork == 0; }
  int workCount() const { return mWork; }
  bool isFinishedWorking() const { return mWork == 0; }
  void clearCount() { mWork = 0; }
  bool setShared(bool shared) {
    mShared = shared;
    return true;
  }
  bool isShared() const { return mShared; }
  bool renameFolder(const QString& newLocal, const std::shared_ptr<syncdata>& settings);

 private:
  qint32 mWork = 0;
  bool mShared = false;
  MSyncFolder mFolder;
};

// The folders of the sync folder, as rows of the sync database, kept in memory and found by
// local path, remote path, row id and parent id without a query. Folder rows change here
// together with their entries. Sync thread only; no lock.
class MSyncFolderCache : public QObject {
  Q_OBJECT

 public:
  enum PathIndex { ByLocalPath, ByRemotePath };

  explicit MSyncFolderCache(std::shared_ptr<msynccontext> context, QObject* parent = nullptr);
  ~MSyncFolderCache() override;

  bool Initialize();
  bool InitializeRoot(MSyncFolder* root);
  bool HasBeenSetup() const { return !mById.isEmpty(); }
  bool checkConsitency() const { return true; }

  bool ContainsFolder(const QString& localPath) const { return mByLocal.contains(localPath); }
  MSyncFolder GetFolderByPath(const QString& localPath) const;
  // NotUpdated for a path that is not cached.
  FolderState GetStateForFolder(const QString& localPath) const;
  qint64 GetParentFolderIdForFile(const QString& filePath) const;
  // The row id of the cached folder at the path, else 0.
  qint64 GetFolderId(const QString& folderPath) const;
  qint64 GetParenFoldertIdForFolder(const QString& folderPath) const;
  QStringList GetFolderListLocalPaths() const { return mByLocal.keys(); }
  QStringList GetFolderListRemotePaths() const { return mByRemote.keys(); }
  bool contains_key(PathIndex index, const QString& key, Qt::CaseSensitivity cs) const;
  MCachedFolder* get_from_hash(PathIndex index, const QString& key, Qt::CaseSensitivity cs) const;
  int workCountFor(const QString& localPath) const;

  void AddWorkingFile(const QString& filePath);
  // With the file's folder (its path up to the last "/") already made.
  void AddWorkingFile(const QString& filePath, const QString& folderPath);
  void ClearWorkingFile(const QString& filePath);
  bool UpdateEmptyFolder(const QString& localPath, bool empty);
  bool SetAllFoldersToUpdated();
  // The folder, its subfolders and their file rows leave the database in one transaction; the
  // entries leave the cache only once that has committed.
  bool DeleteFolder(const QString& localPath);
  void SetSharedFolders(const QSet<SharedFolder>& shares);
  void listFoldersById() const;

  bool DoRename(const QString& oldLocal, const QString& newLocal, const QString& oldRemote,
                const QString& newRemote);
  // Row id (> 0) of a folder made sure to exist on disk, in the database and here; 0 for the
  // sync root; -1 on failure.
  qint64 AddPathsForFolder(const QString& folderPath) { return addPathsForFilePrivate(folderPath); }
  qint64 AddPathsForFile(const QString& filePath);

 private slots:
  void databaseInvalidatedFolder(qlonglong folderid);

 private:
  void addCachedFolder(MCachedFolder* entry);
  bool saveCachedFolder(MCachedFolder* entry);
  void removeCachedFolder(MCachedFolder* entry, bool destroy);
  // Collects the entries below `parentId`, deepest first, deleting their rows.
  bool deleteChildren(qint64 parentId, QList<MCachedFolder*>* gone);
  bool deleteFolder(MCachedFolder* entry);
  bool doRenamePrivate(const QString& oldLocal, const QString& newLocal);
  qint64 addPathsForFilePrivate(const QString& path);
  void changeWork(const QString& filePath, const QString& folderPath, bool add);
  QString localRoot() const;

  std::shared_ptr<msynccontext> mContext;
  bool mInitialized = false;
  QHash<qint64, MCachedFolder*> mById;
  QMultiHash<qint64, MCachedFolder*> mByParent;
  // By local path in a flat table: a look-up is made for every change.
  PathTable<MCachedFolder*> mByLocal;
  QHash<QString, MCachedFolder*> mByRemote;
};

// The folder paths from `base` down to `path`, base first.
QStringList tt(const QString& path, const QString& base);

}  // namespace MSync
