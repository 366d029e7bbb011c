#include "sync/events/mlocalmoveevent.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/eventsupport_p.h"
#include "sync/events/mlocaldeleteevent.h"
#include "sync/events/syncevents.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
MLogger::Logger mlocalmoveeventLog() { return MLogger::logger(QStringLiteral("MMVE")); }
QString existence(const QString& path) { return FileSystem::exists(path) ? QStringLiteral("e") : QStringLiteral("n"); }
}  // namespace

MLocalMoveEvent::MLocalMoveEvent(const QString& from, const QString& to, bool isDir)
    : MAbstractEvent(Move, QStringLiteral("MLocalMoveEvent")), m_from(from), m_to(to), m_dir(isDir) {
  setPaths({from, to});
}

MLocalMoveEvent::~MLocalMoveEvent() {
  delete m_upload;
  delete m_delete;
}

bool MLocalMoveEvent::pathIsActive(const QString& path) const {
  if (path.compare(m_to, Qt::CaseInsensitive) == 0 || Util::is_part_of_path(m_to, path)) return true;
  // The engine holds changes of the source too while the move waits (its isMoving()).
  return path_is_within(m_from, path);
}

bool MLocalMoveEvent::addRenameHint(const QString& oldpath, const QString& newpath) {
  // A rename of the destination before the move ran is taken over by the move itself.
  if (isStarted() || oldpath != m_to) return false;
  m_to = newpath;
  setPaths({m_from, m_to});
  return true;
}

bool MLocalMoveEvent::Matches(const PathPair& pair) const {
  return pair.from == m_from || Util::is_part_of_path(m_from, pair.from);
}

bool MLocalMoveEvent::covers(const QString& otherFrom, const QString& otherTo) const {
  return Util::is_part_of_path(m_from, otherFrom) && Util::is_part_of_path(m_to, otherTo);
}

bool MLocalMoveEvent::iscoveredby(const QString& otherFrom, const QString& otherTo) const {
  return Util::is_part_of_path(otherFrom, m_from) && Util::is_part_of_path(otherTo, m_to);
}

void MLocalMoveEvent::startEvent() {
  if (!beginStart(mlocalmoveeventLog())) return;
  prepare();
  emit eventStarted();
  QMetaObject::invokeMethod(this, "startMoving", Qt::QueuedConnection);
}

bool MLocalMoveEvent::abortEvent() {
  mlocalmoveeventLog().trace(QStringLiteral("Aborting"));
  if (standInInstalled() && !MAbstractEvent::abortEvent()) return false;
  setAborted();
  if (m_upload) m_upload->abortEvent();
  if (m_delete) m_delete->abortEvent();
  requests()->cancel();
  return true;
}

void MLocalMoveEvent::prepare() {
  const auto ctx = context();
  if (!ctx || !ctx->data()) return;
  m_remoteFrom = mfspath_from_local(ctx->data()->local, ctx->data()->remote, m_from);
  m_remoteTo = mfspath_from_local(ctx->data()->local, ctx->data()->remote, m_to);
}

void MLocalMoveEvent::startMoving() {
  const auto ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->mFolderCache || m_remoteFrom.isEmpty() || m_remoteTo.isEmpty() ||
      m_from == ctx->data()->local || m_to == ctx->data()->local) {
    mlocalmoveeventLog().error(QStringLiteral("Refusing move outside the sync folder %1 >> %2").arg(m_from, m_to));
    finishEvent(Error(Error::InvalidState, QStringLiteral("Path is not inside the sync folder")));
    return;
  }
  if (m_dir) {
    if (!ctx->mFolderCache->GetFolderByPath(m_from).isValid()) {
      mlocalmoveeventLog().error(QStringLiteral("No such folder for rename %1 to %2").arg(m_from, m_to));
      finishEvent(Error(Error::DoesNotExist, QStringLiteral("No such folder for rename")));
      return;
    }
    requestMove();
    return;
  }
  const QFileInfo from(m_from);
  const QFileInfo to(m_to);
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_from);
  if (!row.isValid() && !from.exists() && to.exists() && ctx->mIgnoreList) {
    // A move of a folder above the old name, carried out here for the account before the
    // watcher told of this one, took the file's row along, while the file itself had already
    // left. The row is where that move put it, with nothing there on disk: the account's file
    // is moved from there.
    const QString followed = ctx->mIgnoreList->followMoves(m_from, [&ctx](const QString& p) {
      return !FileSystem::exists(p) && ctx->mDatabase->getFileByLocalPath(p).isValid();
    });
    if (!followed.isEmpty()) {
      mlocalmoveeventLog().info(QStringLiteral("%1 was moved to %2 for the account before it moved here to %3")
                                    .arg(m_from, followed, m_to));
      m_from = followed;
      setPaths({m_from, m_to});
      m_remoteFrom = mfspath_from_local(ctx->data()->local, ctx->data()->remote, m_from);
      row = ctx->mDatabase->getFileByLocalPath(m_from);
    }
  }
  if (!row.isValid()) {
    if (from.exists() || !to.exists()) {
      mlocalmoveeventLog().error(QStringLiteral("No such file for rename %1 to %2").arg(m_from, m_to));
      finishEvent(Error(Error::DoesNotExist, QStringLiteral("No such file for rename")));
      return;
    }
    mlocalmoveeventLog().trace(QStringLiteral("Invalid rename. U. Do upload %1").arg(to.absoluteFilePath()));
    startUpload();
    return;
  }
  // Names differing in case are two files here: it is a case-only rename only when the old
  // name is gone from the disk.
  const bool caseOnly = m_to.compare(m_from, Qt::CaseInsensitive) == 0 && !from.exists();
  const MSyncFile target = ctx->mDatabase->getFileByLocalPath(m_to);
  if (!caseOnly && target.isValid()) {
    if (from.exists() || !to.exists() || (row.isUpdated() && !target.isUpdated())) {
      mlocalmoveeventLog().error(QStringLiteral("dest exists for move %1 >> %2 [%3] [%4]")
                      .arg(m_from, m_to, existence(m_from), existence(m_to)));
      finishEvent(Error(Error::InvalidState, QStringLiteral("dest exists for move")));
      return;
    }
    if (row.isUpdated()) {
      // Both settled: the move replaced the target. Its size and time may well be the old
      // target's, so the upload is forced rather than left to judge the file unchanged.
      mlocalmoveeventLog().info(QStringLiteral("Move onto synced file %1 >> %2: uploading it as a new revision").arg(m_from, m_to));
      m_replace = true;
      startUpload(true);
      return;
    }
    if (!ctx->mDatabase->removeFile(&row)) mlocalmoveeventLog().warn(QStringLiteral("unable to remove file"));
    mlocalmoveeventLog().trace(QStringLiteral("Invalid rename. D. Do upload %1").arg(to.absoluteFilePath()));
    // The target's row describes the content the move replaced: forced, so that a size and
    // time that happen to match do not pass the new content off as the old.
    startUpload(true);
    return;
  }
  if (!caseOnly && from.exists()) {
    // Something stands at the old name again (made there since the move): the account's file
    // keeps its name, and the moved one goes up as a file of its own.
    mlocalmoveeventLog().info(QStringLiteral("%1 is there again: %2 is sent as a new file").arg(m_from, m_to));
    startUpload(true);
    return;
  }
  row.setRenaming(to);
  if (!ctx->mDatabase->updateFileById(row)) mlocalmoveeventLog().error(QStringLiteral("Unable to update folder after setrename"));
  requestMove();
}

void MLocalMoveEvent::startUpload(bool force) {
  m_upload = new MUploadEvent(QFileInfo(m_to).absoluteFilePath(), force);
  connect(m_upload, &MAbstractEvent::eventCompleted, this, &MLocalMoveEvent::uploadEventCompleted);
  m_upload->startEvent();
}

void MLocalMoveEvent::requestMove() {
  const auto ctx = context();
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(m_remoteFrom, m_remoteTo);
  const QHash<QString, QString> query{{m_dir ? QStringLiteral("mvDir") : QStringLiteral("mv"), m_remoteTo}};
  QPointer<MLocalMoveEvent> self(this);
  setRequests(ctx->mftp()->post(
      m_remoteFrom, [self](QByteArray body, Error err) { if (self) self->completed(body, err); }, query));
}

void MLocalMoveEvent::completed(const QByteArray& body, Error error) {
  if (error.type() == Error::NoError) {
    const QString answered =
        (m_dir ? eventsupport::answeredFolder(body) : eventsupport::answeredFile(body)).fullPath;
    if (answered != m_remoteTo)
      error = Error(Error::InvalidState, (m_dir ? QStringLiteral("The returned folder-path ")
                                                 : QStringLiteral("The returned file-path ")) +
                                             answered + QStringLiteral(" is not the expected path ") + m_remoteTo);
  }
  mlocalmoveeventLog().trace(QStringLiteral("completed_move %1 %2 %3")
                  .arg(m_from, m_to, error.type() == Error::NoError ? QStringLiteral("OK") : error.errorString()));
  m_success = error.type() == Error::NoError;
  const auto ctx = context();
  if (m_success) {
    // The account made the item's new folder with the move, if it was new; the folder is known
    // here from now on too, while it is here, or a delete of it a moment later, before the
    // watcher hands over its arrival, would find nothing known to delete.
    const QString parent = parent_of(m_to);
    if (parent != ctx->data()->local && !ctx->mFolderCache->ContainsFolder(parent) && FileSystem::is_dir(parent) &&
        ctx->mFolderCache->AddPathsForFolder(parent) < 0)
      mlocalmoveeventLog().warn(QStringLiteral("Unable to note the folder %1 the move went into").arg(parent));
  }
  if (m_success && m_dir) {
    if (!ctx->mFolderCache->ContainsFolder(m_from))
      mlocalmoveeventLog().error(QStringLiteral("No such folder to rename %1").arg(m_from));
    else if (!ctx->mFolderCache->DoRename(m_from, m_to, m_remoteFrom, m_remoteTo))
      mlocalmoveeventLog().error(QStringLiteral("Failed to doRename %1 >> %2").arg(m_from, m_to));
    addResult(EventResultAction(MovedFolder, 1, 0));
  } else if (m_success) {
    MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_from);
    if (!row.isValid()) {
      mlocalmoveeventLog().error(QStringLiteral("No such file for completed rename %1 to $2").arg(m_from));
      m_success = false;
      finishEvent(Error(Error::DoesNotExist, QStringLiteral("No such file for completed rename")));
      return;
    }
    // A row left under the new name stands for a file that is no longer there.
    const MSyncFile stale = ctx->mDatabase->getFileByLocalPath(m_to);
    if (stale.isValid() && stale.mDatabaseID != row.mDatabaseID && !ctx->mDatabase->removeFile(&stale))
      mlocalmoveeventLog().warn(QStringLiteral("unable to remove file"));
    row.setRenameCompleted(QFileInfo(m_to), m_remoteTo);
    row.setLocalState(UpdatedFileState);
    if (!ctx->mDatabase->updateFileById(row)) {
      mlocalmoveeventLog().error(QStringLiteral("Unable to update file on rename completed. Triggering full confirm..."));
      m_success = false;
      error = Error(Error::DatabaseError, QStringLiteral("Unable to update file on rename completed"));
    }
  } else {
    mlocalmoveeventLog().trace(QStringLiteral("Move failed %1 >> %2 : %3").arg(m_from, m_to, error.errorString()));
    if (error.type() == Error::AuthenticationError) {
      mlocalmoveeventLog().trace(QStringLiteral("Authentication error!"));
      setAuthenticationError(true);
    }
  }
  finishEvent(error);
}

void MLocalMoveEvent::finishEvent(const Error& error) {
  if (m_success && !eventsupport::followShares(context(), m_from, m_to))
    mlocalmoveeventLog().error(QStringLiteral("Unable to move shared folder.... WTF?!?!?"));
  finish(m_success ? Error() : (error.type() == Error::NoError ? Error(Error::UnkownError, QStringLiteral("move failed")) : error));
}

void MLocalMoveEvent::uploadEventCompleted() {
  if (sender() != m_upload || !m_upload) {
    mlocalmoveeventLog().error(QStringLiteral("Invalid sender in uploadEventCompleted"));
    return;
  }
  setCapacityError(m_upload->hasCapacityError());
  m_success = m_upload->wasSuccess();
  addResult(m_upload->countResults());
  m_upload->deleteLater();
  m_upload = nullptr;
  if (m_replace && m_success && !isAborted()) {
    // The new content is in the account: the source can go (to the account's Trash).
    m_success = false;
    m_delete = new MLocalDeleteEvent(m_from);
    connect(m_delete, &MAbstractEvent::eventCompleted, this, &MLocalMoveEvent::deleteEventCompleted);
    m_delete->startEvent();
    return;
  }
  finishEvent(m_success ? Error() : Error(Error::UnkownError, QStringLiteral("upload failed")));
}

void MLocalMoveEvent::deleteEventCompleted() {
  if (sender() != m_delete || !m_delete) {
    mlocalmoveeventLog().error(QStringLiteral("Invalid sender in deleteEventCompleted"));
    return;
  }
  m_success = m_delete->wasSuccess();
  addResult(m_delete->countResults());
  const Error error = m_delete->error();
  m_delete->deleteLater();
  m_delete = nullptr;
  if (!m_success)
    mlocalmoveeventLog().warn(QStringLiteral("Replaced %1, but the source %2 stays on the server: %3")
                   .arg(m_to, m_from, error.errorString()));
  // On failure the source keeps its row: the full check the failure brings settles it (a source
  // changed on the server comes back down).
  finishEvent(m_success ? Error() : (error.type() == Error::NoError ? Error(Error::UnkownError, QStringLiteral("delete failed")) : error));
}

}  // namespace MSync
