#pragma once

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

#include "sync/check/confirmfile.h"

namespace MSync {

// The three views of the sync folder that the full state check loads before it compares.
struct CheckViews {
  QString localRoot;
  QString remoteRoot;
  QSet<QString> localFolders;           // the local root and every folder under it
  QSet<QString> databaseLocalFolders;   // local paths of the folder cache
  QSet<QString> databaseRemoteFolders;  // remote paths of the folder cache
  QSet<QString> remoteFolders;          // the listing's folders and the remote root
  QSet<MConfirmFile> localFiles;
  QSet<MConfirmFile> databaseFiles;
  // Files the disk holds as their rows have them, left out of both sets above (the full check
  // does so); for the counts only.
  int settledFiles = 0;
  QSet<MConfirmFileNoModified> remoteFilesNoModified;
  QSet<MConfirmFileNoModified> databaseFilesNoModified;
  // Rows whose local rename is pending: (old local path, new local path).
  QList<QPair<QString, QString>> renamingFiles;
  int remoteListingCount = 0;
  // Whether localFiles equals databaseFiles and remoteFilesNoModified databaseFilesNoModified,
  // when already known: comparing two large sets takes a while, and the full check has them
  // compared off the sync thread.
  std::optional<bool> localFilesEqual;
  std::optional<bool> remoteFilesEqual;
};

// What the comparison hands its findings to, and the few questions it asks back. The full state
// check implements it with its event builders; tests record the calls.
class CheckBuilders {
 public:
  virtual ~CheckBuilders() = default;

  virtual void addLocalPathAdded(const QString& localPath) = 0;
  virtual void addLocalPathMoved(const QString& from, const QString& to, bool isFolder) = 0;
  virtual void addLocalPathDelete(const QString& localPath, bool isFolder) = 0;
  virtual void addRemotePathAdded(const QString& remotePath) = 0;
  virtual void addRemotePathMoved(const QString& from, const QString& to) = 0;
  virtual void addRemotePathDelete(const QString& remotePath, bool isFolder) = 0;
  virtual void addUploadPathEventFilter(QSet<QString>& remotePaths, const QString& localPath) = 0;
  virtual void addDownloadPathEvent(const MConfirmFileNoModified& record) = 0;

  // Registers a folder found on disk with the folder cache and the database.
  virtual void registerLocalFolder(const QString& localPath) = 0;
  // The path that the folder's share record says it had; empty when it holds none or the record
  // is not one of the indexed shares with a matching remote path.
  virtual QString sharedFolderOrigin(const QString& localPath) = 0;
  virtual bool matchesBlock(const QString& localPath) = 0;
  // A folder on disk whose row was entered by an earlier check that never got to create it on
  // the server (it stopped, or was killed, in between): it is still to be added, not deleted.
  virtual bool unconfirmedLocalFolder(const QString& localPath) const {
    (void)localPath;
    return false;
  }

  // The check's own transfer batches, for pending renames.
  virtual bool hasDownload() const = 0;
  virtual bool downloadActive(const QString& localPath) const = 0;
  virtual bool uploadActive(const QString& localPath) const = 0;
  // True when the upload batch holds the path queued and not yet running.
  virtual bool uploadCancellable(const QString& localPath) const = 0;
  virtual bool cancelDownload(const QString& localPath) = 0;
  virtual bool cancelUpload(const QString& localPath) = 0;

  // Folder adds so far, for dropping those made on both sides.
  virtual QStringList localFolderAddPaths() const = 0;
  virtual bool hasLocalFolderAdd(const QString& localPath) const = 0;
  virtual bool hasRemoteFolderAdd(const QString& remotePath) const = 0;
  virtual void dropLocalFolderAdd(const QString& localPath) = 0;
  virtual void dropRemoteFolderAdd(const QString& remotePath) = 0;
};

// Compares the disk with the database (local changes) and the listing with the database (remote
// changes), folders before files, and hands every difference to the builders. Returns true when
// the four pairs of views were equal. Only the differences between the two sets of a pair count:
// records held alike by the listing and the rows may be left out of both (the full check does).
bool compareStates(const CheckViews& views, CheckBuilders& builders);

}  // namespace MSync
