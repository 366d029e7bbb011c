#include "sync/events/mdeletepathevent.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/molvohelpers.h"
#include "sync/check/localtree.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/eventsupport_p.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/filters/block.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
MLogger::Logger mdeletepatheventLog() { return MLogger::logger(QStringLiteral("MDELP")); }

// lstat: a dangling link is an item of its own.
bool somethingThere(const QFileInfo& info) { return info.exists() || info.isSymLink(); }
}  // namespace

MDeletePathEvent::MDeletePathEvent(const MNote::MNotification& note) : MDeletePathEvent(note.remotePath(), note.uuid()) {
  m_owner = note.owner();
}

MDeletePathEvent::MDeletePathEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid)
    : MAbstractEvent(RemoteDelete, QStringLiteral("MDeletePathEvent")), m_uuid(uuid), m_remote(remotePath) {
  setUuid(uuid);
  setPaths({localPath()});
  if (const auto ctx = context(); ctx && ctx->mIgnoreList) m_announced = ctx->mIgnoreList->clockNow();
}

bool MDeletePathEvent::wentUpSince(const QString& path) const {
  // Sent after the account announced this delete: the account holds it again (the delete took
  // what was there before), so it is not this delete's to trash.
  const auto ctx = context();
  return m_announced >= 0 && ctx && ctx->mIgnoreList && ctx->mIgnoreList->uploadedSince(path, m_announced);
}

MDeletePathEvent::~MDeletePathEvent() { delete m_upload; }

QString MDeletePathEvent::localPath() const {
  if (!m_localKnown) {
    const auto ctx = context();
    QString reason;
    m_local = ctx && ctx->data() ? map_between_roots(ctx->data()->remote, ctx->data()->local, m_remote, &reason) : QString();
    if (m_local.endsWith('/') && m_local.size() > 1) m_local.chop(1);
    if (m_local.isEmpty()) mdeletepatheventLog().error(QStringLiteral("Refused remote path %1: %2").arg(m_remote, reason));
    m_localKnown = true;
  }
  return m_local;
}

bool MDeletePathEvent::pathIsActive(const QString& path) const {
  return !localPath().isEmpty() && path_is_within(localPath(), path);
}

bool MDeletePathEvent::covers(const QString& path) const {
  if (path.size() <= m_remote.size()) return false;
  if (m_remote.endsWith('/')) return path.left(m_remote.size()) == m_remote;
  return path.left(m_remote.size() + 1).compare(m_remote + '/', Qt::CaseInsensitive) == 0;
}

bool MDeletePathEvent::validateEvent() {
  if (standInInstalled()) return true;
  const QString local = localPath();
  if (local.isEmpty() || !somethingThere(QFileInfo(local))) return true;
  const auto ctx = context();
  if (!ctx || !ctx->mDatabase) return false;
  // Rows are looked up by their exact path: a name differing only in letter case is another
  // item on this file system, and it is never deleted in place of the one the service meant.
  // An item without a row is judged when the event runs: its data is kept.
  if (FileSystem::is_dir(local)) {
    mdeletepatheventLog().trace(QStringLiteral("Validated delete of folder [%1]").arg(local));
  } else {
    mdeletepatheventLog().trace(QStringLiteral("Validated delete of file [%1]").arg(local));
  }
  return true;
}

void MDeletePathEvent::startEvent() {
  if (!beginStart(mdeletepatheventLog())) return;
  mdeletepatheventLog().trace(QStringLiteral("Starting delete path event %1").arg(toString()));
  emit eventStarted();
  QMetaObject::invokeMethod(this, "runDeletePath", Qt::QueuedConnection);
}

bool MDeletePathEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  if (m_upload) m_upload->abortEvent();
  return !isStarted();
}

bool MDeletePathEvent::trash(const QString& path) {
  if (!somethingThere(QFileInfo(path))) return true;
  const auto ctx = context();
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(path, BusyType::LocalDelete);
  return FileSystem::remove(path, false);
}

void MDeletePathEvent::runDeletePath() {
  const auto ctx = context();
  const QString local = localPath();
  if (!ctx || !ctx->data() || !ctx->mDatabase || !ctx->mFolderCache) {
    finishEvent();
    return;
  }
  if (local == ctx->data()->local || local.isEmpty()) {
    // The sync root itself is never deleted, nor anything the mapping refused.
    mdeletepatheventLog().trace(QStringLiteral("Invalid dp %1").arg(local.isEmpty() ? m_remote : local));
    m_deleted = true;
    finishEvent();
    return;
  }
  const QFileInfo info(local);
  const QString absolute = info.absoluteFilePath();
  if (somethingThere(info) && !eventsupport::mayChangeLocally(ctx, absolute)) {
    mdeletepatheventLog().error(QStringLiteral("Refusing delete outside the sync folder %1").arg(absolute));
    m_deleted = true;
    finishEvent();
    return;
  }
  if (somethingThere(info)) {
    m_attempted = 1;
    if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(local, BusyType::LocalDelete);
    m_folder = FileSystem::is_dir(absolute) && !info.isSymLink();
    if (m_folder)
      deleteFolder(absolute);
    else
      deleteFile(absolute);
  } else {
    m_attempted = 0;
    m_folder = ctx->mFolderCache->ContainsFolder(absolute);
    if (m_folder) {
      // Not at its path, and still known there: moved here maybe, with a folder above it, the
      // watcher's report of the move still to come. The delete follows the move when it comes,
      // as a file's does: its synced files, then its folders, each once nothing else is in it.
      if (ctx->mIgnoreList) noteFolderGone(absolute);
      if (ctx->mFolderCache->DeleteFolder(absolute))
        mdeletepatheventLog().trace(QStringLiteral("Deleted path from database successfully aswell %1").arg(local));
    } else if (const MSyncFile row = ctx->mDatabase->getFileByLocalPath(absolute); row.isValid()) {
      // Not at its path, and still known there: moved here maybe, the watcher's report of the
      // move still to come. The delete follows the move when it comes (see MIgnoreList).
      if (ctx->mIgnoreList && row.mLocalState == UpdatedFileState)
        ctx->mIgnoreList->noteGone(absolute, MIgnoreList::DeletedInAccount, false, row.mLocalSize, row.mModified);
      if (!ctx->mDatabase->removeFileByLocalPath(absolute))
        mdeletepatheventLog().error(QStringLiteral("Failed to remove file by local hash for delete_file %1").arg(absolute));
    } else if (ctx->mIgnoreList) {
      // Moved here by the user already, and the move taken in: the delete follows the file to
      // where it is. Not through a move the engine made: that one the account made first, and
      // a delete of the old path after it is of another item.
      const QString moved =
          ctx->mIgnoreList->followMoves(absolute, [](const QString& p) { return QFileInfo(p).isFile(); }, true);
      if (!moved.isEmpty() && ctx->mDatabase->getFileByLocalPath(moved).isValid() && eventsupport::mayChangeLocally(ctx, moved)) {
        mdeletepatheventLog().info(QStringLiteral("%1 was deleted in the account after it moved here: it goes from %2").arg(absolute, moved));
        m_attempted = 1;
        ctx->mIgnoreList->addBusyPath(moved, BusyType::LocalDelete);
        deleteFile(moved);
      } else if (const QString folder = ctx->mIgnoreList->followMoves(
                     absolute, [](const QString& p) { return QFileInfo(p).isDir(); }, true);
                 !folder.isEmpty() && ctx->mFolderCache->ContainsFolder(folder) && eventsupport::mayChangeLocally(ctx, folder)) {
        // The same for a folder: what was synced in it goes, what changed here since stays.
        mdeletepatheventLog().info(QStringLiteral("%1 was deleted in the account after it moved here: it goes from %2").arg(absolute, folder));
        m_attempted = 1;
        m_folder = true;
        deleteFolder(folder);
      }
    }
  }
  if (m_folder) cleanUpShares(absolute);
  if (m_keep.isEmpty()) {
    finishEvent();
    return;
  }
  // What the server never had goes back up; the deletion waits for nothing else.
  m_upload = new MUploadEvent(m_keep.first(), false);
  for (const QString& path : m_keep.mid(1)) m_upload->AddToUploadEvent(path);
  connect(m_upload, &MAbstractEvent::eventCompleted, this, &MDeletePathEvent::uploadCompleted);
  m_upload->startEvent();
}

void MDeletePathEvent::noteFolderGone(const QString& absolute) {
  const auto ctx = context();
  for (const MSyncFile& row : ctx->mDatabase->getFileStampsBelow(absolute))
    if (row.mLocalState == UpdatedFileState)
      ctx->mIgnoreList->noteGone(row.mLocalPath, MIgnoreList::DeletedInAccount, false, row.mLocalSize, row.mModified);
  QStringList folders;
  for (const QString& folder : ctx->mFolderCache->GetFolderListLocalPaths())
    if (path_is_within(absolute, folder)) folders << folder;
  // The deepest first: a folder is looked at once the folders in it are.
  std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& folder : folders) ctx->mIgnoreList->noteGone(folder, MIgnoreList::DeletedInAccount, true);
}

void MDeletePathEvent::deleteFile(const QString& absolute) {
  const auto ctx = context();
  mdeletepatheventLog().trace(QStringLiteral("Delete File exists %1").arg(absolute));
  const MSyncFile row = ctx->mDatabase->getFileByLocalPath(absolute);
  const QFileInfo info(absolute);
  // Only a settled row vouches for the file: one still on its way up is not in the account yet.
  if (!row.isValid() ||
      (!info.isSymLink() && (has_changed(row, info) || row.mLocalState != UpdatedFileState || wentUpSince(absolute)))) {
    // Links are never synced: one without a row is only kept.
    mdeletepatheventLog().warn(QStringLiteral("Keeping unsynced file deleted remotely %1").arg(absolute));
    if (!info.isSymLink()) m_keep << absolute;
    m_deleted = true;
    return;
  }
  if (!trash(absolute)) {
    mdeletepatheventLog().error(QStringLiteral("Failed to delete existing file %1 [%2]").arg(absolute, QString::fromLocal8Bit(std::strerror(errno))));
    return;
  }
  m_deleted = !row.isValid() || ctx->mDatabase->removeFileByLocalPath(absolute);
  if (m_deleted)
    mdeletepatheventLog().info(QStringLiteral("Deleted file:[%1]").arg(absolute));
  else
    mdeletepatheventLog().error(QStringLiteral("Failed to remove file by local hash for delete_file %1").arg(absolute));
}

void MDeletePathEvent::deleteFolder(const QString& absolute) {
  const auto ctx = context();
  mdeletepatheventLog().trace(QStringLiteral("Delete Dir exists %1").arg(absolute));
  QStringList folders;
  QStringList files;
  Molvo::get_all_subfolders(QDir(absolute), folders, files);
  QStringList synced;
  for (const QString& file : files) {
    const MSyncFile row = ctx->mDatabase->getFileByLocalPath(file);
    // A file whose upload is still finishing is not the account's yet: it stays, and goes up.
    if (row.isValid() && row.mLocalState == UpdatedFileState && !has_changed(row, QFileInfo(file)) && !wentUpSince(file))
      synced << file;
    else
      m_keep << file;
  }
  // A name that is not UTF-8 is nothing the account ever had, and the listing above cannot see
  // it: it stays, and so does the folder that holds it.
  const QStringList untext = untextNamesBelow(absolute);
  if (m_keep.isEmpty() && untext.isEmpty()) {
    if (trash(absolute)) {
      mdeletepatheventLog().trace(QStringLiteral("Deleted path from disk. Now from database %1").arg(absolute));
      if (somethingThere(QFileInfo(absolute))) {
        mdeletepatheventLog().error(QStringLiteral("It still exists though...."));
      } else {
        m_deleted = true;
        mdeletepatheventLog().info(QStringLiteral("Del %1").arg(absolute));
      }
    } else {
      mdeletepatheventLog().error(QStringLiteral("Failed to delete path %1 ").arg(absolute));
    }
    if (ctx->mFolderCache->DeleteFolder(absolute))
      mdeletepatheventLog().trace(QStringLiteral("Deleted path from database successfully aswell %1").arg(absolute));
    return;
  }
  // Part of the folder never reached the server: only what did goes, the rest is uploaded.
  mdeletepatheventLog().warn(QStringLiteral("Folder deleted remotely holds %1 unsynced files; keeping them %2").arg(m_keep.size() + untext.size()).arg(absolute));
  bool all = true;
  for (const QString& file : synced) {
    if (trash(file))
      ctx->mDatabase->removeFileByLocalPath(file);
    else
      all = false;
  }
  m_deleted = all;
}

void MDeletePathEvent::cleanUpShares(const QString& absolute) {
  const auto ctx = context();
  if (!ctx->mSharedFolders) return;
  if (ctx->mSharedFolders->DotFileExists(absolute)) {
    if (!ctx->mSharedFolders->RemoveShareByRemotePath(m_remote))
      mdeletepatheventLog().error(QStringLiteral("Unable to remove shared folder '%1' on DELETE_DIR").arg(m_remote));
    return;
  }
  QStringList below;
  if (!ctx->mSharedFolders->IsParentOfSharedFolder(absolute, &below)) return;
  for (const QString& path : below) {
    mdeletepatheventLog().trace(QStringLiteral("Found shared child folder in delete! %2").arg(path));
    if (!ctx->mSharedFolders->RemoveShareByRemotePath(path))
      mdeletepatheventLog().error(QStringLiteral("Unable to remove shared folder '%1' on DELETE_DIR").arg(path));
  }
}

void MDeletePathEvent::uploadCompleted() {
  if (sender() != m_upload || !m_upload) return;
  setCapacityError(m_upload->hasCapacityError());
  addResult(m_upload->countResults());
  m_upload->deleteLater();
  m_upload = nullptr;
  finishEvent();
}

void MDeletePathEvent::finishEvent() {
  mdeletepatheventLog().trace(QStringLiteral("Completed"));
  if (m_attempted > 0) {
    if (!wasSuccess()) {
      mdeletepatheventLog().trace(QStringLiteral("Queuing delete block %1").arg(localPath()));
      BlockIndex::AddBlockedEvent(Block(m_folder ? BlockedDeleteFolder : BlockedDeleteFile, localPath(), nullptr));
      m_deleted = true;
    } else if (m_keep.isEmpty()) {
      addResult(EventResultAction(m_folder ? DeletedFolder : DeletedFile, 1, 0, m_owner));
    }
  }
  finish();
}

}  // namespace MSync
