#include "sync/check/statecomparison.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/mlogger.h"
#include "sync/check/checkpaths.h"
#include "sync/check/renamelocator.h"
#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
MLogger::Logger statecomparisonLog() { return MLogger::logger(QStringLiteral("MCONF")); }

bool nothingAt(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) != 0;
}
}  // namespace

bool compareStates(const CheckViews& v, CheckBuilders& b) {
  const bool localFilesEqual = v.localFilesEqual ? *v.localFilesEqual : v.databaseFiles == v.localFiles;
  const bool remoteFilesEqual =
      v.remoteFilesEqual ? *v.remoteFilesEqual : v.databaseFilesNoModified == v.remoteFilesNoModified;

  statecomparisonLog().info(QStringLiteral("Folders F:%1 D:%2 R:%3")
                 .arg(v.localFolders.size())
                 .arg(v.databaseLocalFolders.size())
                 .arg(v.remoteFolders.size()));
  statecomparisonLog().info(QStringLiteral("Files F:%1 D:%2 R:%3")
                 .arg(v.localFiles.size() + v.settledFiles)
                 .arg(v.databaseFiles.size() + v.settledFiles)
                 .arg(v.remoteListingCount));

  const QSet<QString> newLocalFolders = QSet<QString>(v.localFolders).subtract(v.databaseLocalFolders);
  for (const QString& path : newLocalFolders) b.registerLocalFolder(path);
  statecomparisonLog().trace(QStringLiteral("Added folders to db"));

  bool foldersInSync = true;
  if (v.localFolders != v.databaseLocalFolders) {
    foldersInSync = false;
    CaseInsensitiveRenameLocator<QString> loc(newLocalFolders,
                                              QSet<QString>(v.databaseLocalFolders).subtract(v.localFolders));
    for (const QString& path : loc.unmatchedFirst) {
      // A share record counts as a move only when the place it names lies in the sync folder
      // and is empty now; a copied folder or a forged record is a plain new folder.
      const QString origin = b.sharedFolderOrigin(path);
      if (!origin.isEmpty() && origin != path && path_is_below(v.localRoot, origin) && nothingAt(origin)) {
        statecomparisonLog().debug(QStringLiteral("detected shared folder move: %1 => %2").arg(origin, path));
        b.addLocalPathMoved(origin, path, true);
      } else {
        b.addLocalPathAdded(path);
      }
    }
    for (const QString& path : loc.unmatchedSecond) {
      statecomparisonLog().trace(QStringLiteral("Add delete %1").arg(path));
      b.addLocalPathDelete(path, true);
    }
    for (const auto& pair : loc.renames) b.addLocalPathMoved(pair.second, pair.first, true);
    statecomparisonLog().trace(QStringLiteral("local folder set resolved"));
  }

  if (v.databaseRemoteFolders != v.remoteFolders) {
    foldersInSync = false;
    CaseInsensitiveRenameLocator<QString> loc(QSet<QString>(v.remoteFolders).subtract(v.databaseRemoteFolders),
                                              QSet<QString>(v.databaseRemoteFolders).subtract(v.remoteFolders));
    for (const auto& pair : loc.renames) b.addRemotePathMoved(pair.second, pair.first);
    QSet<QString> vanished;
    QStringList unconfirmed;
    for (const QString& folder : loc.unmatchedSecond) {
      const QString local = checkedLocalPath(v.localRoot, v.remoteRoot, folder);
      if (!local.isEmpty() && b.unconfirmedLocalFolder(local))
        unconfirmed << local;
      else
        vanished.insert(folder);
    }
    // Parents first, so that a folder's add comes before those of the folders inside it.
    std::sort(unconfirmed.begin(), unconfirmed.end(), [](const QString& x, const QString& y) { return x.size() < y.size(); });
    for (const QString& local : unconfirmed) {
      statecomparisonLog().trace(QStringLiteral("Folder never made remotely %1").arg(local));
      b.addLocalPathAdded(local);
    }
    for (const QString& folder : get_roots(vanished, v.remoteRoot)) {
      QString reason;
      const QString local = checkedLocalPath(v.localRoot, v.remoteRoot, folder, &reason);
      if (local.isEmpty()) {
        statecomparisonLog().warn(QStringLiteral("Refused remote folder %1: %2").arg(folder, reason));
        continue;
      }
      if (b.hasLocalFolderAdd(local)) continue;
      if (b.matchesBlock(local)) {
        statecomparisonLog().trace(QStringLiteral("Ignoring missing folder due to block %1").arg(local));
        continue;
      }
      b.addRemotePathDelete(folder, true);
    }
    for (const QString& path : loc.unmatchedFirst) b.addRemotePathAdded(path);
    statecomparisonLog().trace(QStringLiteral("remote folder set resolved"));
  }

  statecomparisonLog().trace(QStringLiteral("Folders are %1in sync : Remote(%2) Filesystem(%3) Database(%4)")
                  .arg(foldersInSync ? QString() : QStringLiteral("not "))
                  .arg(v.remoteFolders.size())
                  .arg(v.localFolders.size())
                  .arg(v.databaseLocalFolders.size()));

  QSet<MConfirmFileNoModified> newRemote;
  QSet<MConfirmFileNoModified> vanishedRemote;
  QSet<QString> remotePaths;
  if (!remoteFilesEqual) {
    newRemote = QSet<MConfirmFileNoModified>(v.remoteFilesNoModified).subtract(v.databaseFilesNoModified);
    vanishedRemote = QSet<MConfirmFileNoModified>(v.databaseFilesNoModified).subtract(v.remoteFilesNoModified);
    // Only files that are new or changed on the server can clash with a local change; an
    // untouched remote file under a local edit is a plain upload, not a conflict.
    remotePaths = ConfSetToStringSet(newRemote);
  }

  bool filesInSync = true;
  if (!localFilesEqual) {
    filesInSync = false;
    statecomparisonLog().trace(QStringLiteral("Local file diff : Database(%1) Filesystem(%2)")
                    .arg(v.databaseFiles.size())
                    .arg(v.localFiles.size()));
    QSet<MConfirmFile> added = QSet<MConfirmFile>(v.localFiles).subtract(v.databaseFiles);
    QSet<MConfirmFile> vanished = QSet<MConfirmFile>(v.databaseFiles).subtract(v.localFiles);
    if (vanished.isEmpty()) {
      // Nothing vanished, so nothing was renamed: every new file is an upload, read in place
      // (a first link lists the whole sync folder here, and a copy of it would stay until the
      // last upload is recorded).
      for (const MConfirmFile& f : qAsConst(added)) b.addUploadPathEventFilter(remotePaths, f.path);
    } else {
      const CaseInsensitiveRenameLocator<MConfirmFile> loc(added, vanished);
      // The locator holds its own records of both.
      added.clear();
      vanished.clear();
      for (const MConfirmFile& f : loc.unmatchedSecond) {
        statecomparisonLog().trace(QStringLiteral("Add delete file %1").arg(f.path));
        b.addLocalPathDelete(f.path, false);
      }
      for (const MConfirmFile& f : loc.unmatchedFirst) b.addUploadPathEventFilter(remotePaths, f.path);
      for (const auto& pair : loc.renames) b.addLocalPathMoved(pair.second.path, pair.first.path, false);
    }
    statecomparisonLog().trace(QStringLiteral("local files resolved"));
  }

  if (!remoteFilesEqual) {
    filesInSync = false;
    statecomparisonLog().trace(QStringLiteral("Remote file diff : Database(%1) Remote(%2)")
                    .arg(v.databaseFilesNoModified.size())
                    .arg(v.remoteFilesNoModified.size()));
    CaseInsensitiveRenameLocator<MConfirmFileNoModified> loc(newRemote, vanishedRemote);
    for (const MConfirmFileNoModified& f : loc.unmatchedSecond) b.addRemotePathDelete(f.remotePath, false);
    for (const MConfirmFileNoModified& f : loc.unmatchedFirst) b.addDownloadPathEvent(f);
    for (const auto& pair : loc.renames) b.addRemotePathMoved(pair.second.remotePath, pair.first.remotePath);
    statecomparisonLog().trace(QStringLiteral("remote files resolved"));
  }

  // A file renamed locally while its old name waited for a download and its new name for an
  // upload becomes one move. The download is cancelled only once the upload is known to be
  // cancellable, so a half-done swap never leaves the new name neither moved nor uploaded.
  for (const auto& row : v.renamingFiles) {
    const QString& oldName = row.first;
    const QString& newName = row.second;
    if (!b.hasDownload()) continue;
    if (b.uploadActive(newName) && b.downloadActive(oldName)) continue;
    if (!b.uploadCancellable(newName)) continue;
    if (!b.cancelDownload(oldName)) continue;
    if (!b.cancelUpload(newName)) continue;
    b.addLocalPathMoved(oldName, newName, false);
  }

  statecomparisonLog().trace(QStringLiteral("Files are %1in sync : Remote(%2) Filesystem(%3) Database(%4)")
                  .arg(filesInSync ? QString() : QStringLiteral("not "))
                  .arg(v.remoteFilesNoModified.size())
                  .arg(v.localFiles.size())
                  .arg(v.databaseFiles.size()));

  // A folder made on both sides needs no event: it was registered above.
  QStringList both;
  for (const QString& local : b.localFolderAddPaths()) {
    const QString remote = checkedRemotePath(v.localRoot, v.remoteRoot, local);
    if (!remote.isEmpty() && b.hasRemoteFolderAdd(remote)) {
      both.append(local);
      b.dropRemoteFolderAdd(remote);
    }
  }
  for (const QString& local : both) b.dropLocalFolderAdd(local);

  return foldersInSync && filesInSync;
}

}  // namespace MSync
