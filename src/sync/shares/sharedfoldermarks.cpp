// The marks every shared folder carries on disk: the marker file ".molvocloud" with the
// share's record, and the folder icon; with the retry of clears that fail.
#include <QFile>
#include <QFileInfo>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/shares/foldericons.h"
#include "sync/shares/sharedfoldermanager.h"

namespace MSync {

namespace {
// One logger name for both parts of the manager, so its log lines read as one stream.
MLogger::Logger sharedfoldermarksLog() { return MLogger::logger(QStringLiteral("SFM")); }

// A marker holds one small record; anything much larger is not one of ours.
constexpr qint64 kMarkerLimit = 64 * 1024;
// Compared with a strict "greater than" in IsIdle.
constexpr qint64 kIdleMs = 1000;

// Expects the folder without a trailing "/": "/s/A" gives "/s/A/.molvocloud".
QString markerOf(const QString& folder) { return folder + QLatin1Char('/') + SharedFolderManager::dotFileName(); }

// Opens the marker only as the user's own regular file: a link, pipe or device planted at the
// name is refused, so neither a read blocks nor a write lands outside the folder.
bool openMarker(QFile& file, Platform::OwnFileMode mode) {
  const Platform::OwnFile opened = FileSystem::openOwn(file, mode);
  if (!opened.ok()) sharedfoldermarksLog().debug(QStringLiteral("Marker file %1 refused: %2").arg(file.fileName(), opened.errorText));
  return opened.ok();
}

// Reads one byte past the limit to tell a full marker from an oversized one: 65536 bytes pass,
// 65537 fail. An empty file passes too; whether the bytes make a record is left to the
// SharedFolder built from them.
bool readMarker(QFile& file, QByteArray* bytes) {
  *bytes = file.read(kMarkerLimit + 1);
  return bytes->size() <= kMarkerLimit;
}

// When this is false, the bytes may still hold the start of an oversized file, so callers must not
// parse them.
bool readMarkerAt(const QString& folder, QByteArray* bytes) {
  QFile file(markerOf(folder));
  return openMarker(file, Platform::OwnFileMode::OpenExisting) && readMarker(file, bytes);
}

// Both a short write and an empty record count as failure.
bool writeAll(QFile& file, const QByteArray& bytes) { return file.write(bytes) == bytes.size() && bytes.size() > 0; }
}  // namespace

bool SharedFolderManager::DotFileExists(const QString& folder) { return FileSystem::exists(markerOf(folder)); }

// The name really ends in a carriage return, as macOS names a folder's custom icon file.
// DeleteDotFileAndIcon has to spell it the same way.
bool SharedFolderManager::IconFileExists(const QString& folder) { return FileSystem::exists(folder + QStringLiteral("/Icon\r")); }

SharedFolder SharedFolderManager::LoadDotFile(const QString& folder) {
  QByteArray bytes;
  if (!readMarkerAt(folder, &bytes)) {
    sharedfoldermarksLog().error(QStringLiteral("Unable to read dotfile in %1").arg(folder));
    return SharedFolder();
  }
  return SharedFolder(bytes);
}

QPair<bool, QString> SharedFolderManager::WasSharedFolder(const QString& folder) {
  // Tested first so that an ordinary folder without a marker gives a quiet false rather than a
  // logged read error.
  if (!DotFileExists(folder)) return qMakePair(false, QString());
  QByteArray bytes;
  if (!readMarkerAt(folder, &bytes)) {
    sharedfoldermarksLog().error(QStringLiteral("Unable to read dotfile in %1").arg(folder));
    return qMakePair(false, QString());
  }
  // True says that the bytes were read, not that they form a valid record; markerMoveSource is the
  // stricter test.
  return qMakePair(true, SharedFolder(bytes).localpath());
}

// Cuts the last name off until a marker turns up: "/s/A/B/" tries "/s/A/B", "/s/A" and "/s", then
// the empty rest ends the loop. The walk does not stop at the sync folder. `folder` is left
// untouched when nothing is found.
bool SharedFolderManager::ParentHasDotFile(const QString& path, QString* folder) {
  QString current = path;
  if (current.endsWith(QLatin1Char('/'))) current.chop(1);
  while (!current.isEmpty()) {
    if (DotFileExists(current)) {
      if (folder) *folder = current;
      return true;
    }
    const int cut = current.lastIndexOf(QLatin1Char('/'));
    current = cut < 0 ? QString() : current.left(cut);
  }
  return false;
}

// The marker goes first, and a failure there returns before the icon is tried. False therefore
// means that at least one of the two may remain and the call is worth repeating.
bool SharedFolderManager::DeleteDotFileAndIcon(const QFileInfo& info) {
  const QString folder = info.absoluteFilePath();
  // Only the client's own marker and icon go: a link, pipe or socket planted at either name is
  // left as it is (and said once), which clears this folder as far as the client goes.
  const Platform::Confined marker = FileSystem::remove_own_file(markerOf(folder));
  if (!marker.ok() && !FileSystem::left_alone(marker)) {
    sharedfoldermarksLog().error(QStringLiteral("Unable to clear shared folder dotfile %1: %2").arg(folder, marker.errorText));
    return false;
  }
  const Platform::Confined icon = FileSystem::remove_own_file(folder + QStringLiteral("/Icon\r"));
  if (!icon.ok() && !FileSystem::left_alone(icon)) {
    sharedfoldermarksLog().error(QStringLiteral("Unable to clear shared folder icon file %1: %2").arg(folder, icon.errorText));
    return false;
  }
  return true;
}

bool SharedFolderManager::DeleteDotFileAndIcon(const QString& folder) { return DeleteDotFileAndIcon(QFileInfo(folder)); }

// Brings one share's folder in line with its record: the folder must exist or be taken up by the
// folder cache, then the marker is created or corrected, then the icon set. Only the icon may fail
// without making the result false.
bool SharedFolderManager::verify_shared_folder(const SharedFolder& record) {
  const QString local = record.localpath();
  if (!FileSystem::exists(local)) {
    MSyncFolderCache* cache = mContext ? mContext->mFolderCache.get() : nullptr;
    if (!cache || cache->AddPathsForFolder(local) < 1) {
      sharedfoldermarksLog().error(QStringLiteral("Shared folder does not exist and we were unable to add it to cache"));
      return false;
    }
  }
  const QString marker = markerOf(local);
  const QByteArray wanted = record.toFile();
  QFile file(marker);
  if (FileSystem::exists(marker)) {
    if (!openMarker(file, Platform::OwnFileMode::OpenExisting)) {
      sharedfoldermarksLog().error(QStringLiteral("Unable to open dotfile for reading %1").arg(marker));
      return false;
    }
    QByteArray bytes;
    const bool readable = readMarker(file, &bytes);
    // An up-to-date marker is not written at all, so repeated checks leave the file unchanged. The
    // read has moved the file position, hence the seek before writing.
    if (!readable || SharedFolder(bytes).needsUpdate(record)) {
      sharedfoldermarksLog().debug(QStringLiteral("Updating dotfile %1").arg(marker));
      // Written over in place: a shorter record leaves old bytes behind it, which the
      // reader ignores.
      if (!file.seek(0) || !writeAll(file, wanted)) {
        sharedfoldermarksLog().error(QStringLiteral("Unable to write dotfile to %1").arg(marker));
        file.close();
        return false;
      }
    }
    file.close();
  } else {
    if (!openMarker(file, Platform::OwnFileMode::CreateNew)) {
      sharedfoldermarksLog().error(QStringLiteral("Unable to create dotfile %1").arg(marker));
      return false;
    }
    if (!writeAll(file, wanted)) {
      sharedfoldermarksLog().error(QStringLiteral("Unable to write dotfile to %1").arg(marker));
      file.close();
      // A half-written marker would count as present in DotFileExists, so a failed creation takes
      // it away again.
      FileSystem::remove_own_file(marker);
      return false;
    }
    sharedfoldermarksLog().trace(QStringLiteral("Wrote dotfile %1").arg(marker));
    file.close();
  }
  // The icon is only decoration; the marker is what identifies the share, so a failure here is
  // just logged.
  if (!set_shared_folder_icon(local, sharedFolderIconResource()))
    sharedfoldermarksLog().warn(QStringLiteral("Unable to set shared icon for %1").arg(local));
  return true;
}

bool SharedFolderManager::updateSharedFolderFileState(const SharedFolder& record) {
  const QString local = record.localpath();
  if (!DotFileExists(local)) {
    sharedfoldermarksLog().error(QStringLiteral("No such file for updateSharedFolderFileState %1").arg(local));
    return false;
  }
  const QString marker = markerOf(local);
  QFile file(marker);
  // Emptying the file first leaves nothing of a longer old record behind. From here on the old
  // record is gone, which is why a failed write below removes the file instead of keeping it.
  if (!openMarker(file, Platform::OwnFileMode::OpenExisting) || !file.resize(0)) {
    sharedfoldermarksLog().error(QStringLiteral("Unable to open file to updateSharedFolderFileState %1").arg(marker));
    return false;
  }
  if (!writeAll(file, record.toFile())) {
    sharedfoldermarksLog().error(QStringLiteral("unable to write dotfile to %1").arg(marker));
    file.close();
    FileSystem::remove_own_file(marker);
    return false;
  }
  file.close();
  return true;
}

void SharedFolderManager::ClearSharedFolderDotFile(const QString& folder) {
  // Without a marker the icon is not looked at either.
  if (!DotFileExists(folder)) return;
  if (!DeleteDotFileAndIcon(folder)) AddDelayedDeleteOfDotFile(folder);
}

void SharedFolderManager::AddDelayedDeleteOfDotFile(const QString& folder) {
  sharedfoldermarksLog().warn(QStringLiteral("Unable to clear either dotfile or iconfile. Retrying %1").arg(folder));
  mDelayedClears.append(DelayedFolderClear{folder, 0});
  // Starting a running QTimer again would restart its interval, so a series of failures could keep
  // putting the retries off.
  if (!mClearDotFileTimer.isActive()) mClearDotFileTimer.start();
}

void SharedFolderManager::timeout_delayed_clear_dotfile() {
  // Taking the list out leaves the member empty, so a clear queued during the loop neither
  // disturbs the iteration nor gets lost.
  const QList<DelayedFolderClear> due = std::exchange(mDelayedClears, {});
  QList<DelayedFolderClear> waiting;
  for (DelayedFolderClear entry : due) {
    // Calls the delete directly, not ClearSharedFolderDotFile: if the marker is already gone and
    // just the icon is left, that method would return early and the icon would stay.
    if (DeleteDotFileAndIcon(entry.folder)) continue;
    ++entry.failedRetries;
    // Giving up depends on idleness, not on the count. An entry that fails three times while
    // events keep coming stays queued; if its fourth try fails once the folder is idle, it is
    // dropped and logged with 4 attempts.
    if (!IsIdle()) {
      waiting.append(entry);
      continue;
    }
    sharedfoldermarksLog().warn(QStringLiteral("Abandoning attempt to clear folder after %1 attempts %2").arg(entry.failedRetries).arg(entry.folder));
  }
  // A clear queued while the retries ran goes behind the ones that wait.
  mDelayedClears = waiting + mDelayedClears;
  if (mDelayedClears.isEmpty()) mClearDotFileTimer.stop();
}

void SharedFolderManager::Tick() { mIdleSince = now(); }

// With the last Tick at 5000, the folder is still busy at 6000 and idle from 6001.
bool SharedFolderManager::IsIdle() const { return now() - mIdleSince > kIdleMs; }

SharedFolder SharedFolderManager::markerMoveSource(const QString& folder) const {
  const SharedFolder marker = LoadDotFile(folder);
  if (!marker.isValid()) return SharedFolder();
  const SharedFolder indexed = mIndex.getById(marker.id());
  const QString root = localRoot();
  const QString recorded = marker.localpath();
  // The order matters: the disk is asked about the recorded path only after that path has proved
  // to lie inside the sync folder. If "/s/A" was copied to "/s/B", the marker in "/s/B" records
  // "/s/A", which still exists, so no move is allowed.
  const bool allowed = indexed.isValid() && path_is_below(root, recorded) &&
                       !map_between_roots(root, root, recorded).isEmpty() && !FileSystem::exists(recorded) &&
                       indexed.localpath() == recorded && marker.remotepath() == indexed.remotepath();
  if (!allowed) {
    sharedfoldermarksLog().warn(QStringLiteral("Marker in %1 moves no share: %2").arg(folder, marker.toString()));
    return SharedFolder();
  }
  // Returns the indexed record rather than the marker's, so the file's other contents go no
  // further than the comparison above.
  return indexed;
}

}  // namespace MSync
