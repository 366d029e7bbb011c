/*
 * Announces one local folder to the server in stages. startEvent only queues
 * startAddingFolderToRemote, which records the folder in the cache and then posts the request;
 * completed settles that record once the answer arrives. Because recording comes before posting, a
 * failed request has to take the entry back out of the cache. m_success carries the result across
 * these stages.
 */
#include "sync/events/mlocalfolderadded.h"

#include <QMetaObject>
#include <QPointer>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/eventsupport_p.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

namespace {
MLogger::Logger mlocalfolderaddedLog() { return MLogger::logger(QStringLiteral("MLFA")); }
}  // namespace

MLocalFolderAdded::MLocalFolderAdded(const QString& localPath)
    : MAbstractEvent(LocalFolderAdded, QStringLiteral("MLocalFolderAdded")), m_path(localPath) {
  setPaths({localPath});
}

bool MLocalFolderAdded::alreadyUpdated() const {
  const auto ctx = context();
  return ctx && ctx->mFolderCache && ctx->mFolderCache->ContainsFolder(m_path) &&
         ctx->mFolderCache->GetStateForFolder(m_path) == FolderState::Updated;
}

bool MLocalFolderAdded::validateEvent() { return standInInstalled() || !alreadyUpdated(); }

void MLocalFolderAdded::startEvent() {
  if (!beginStart(mlocalfolderaddedLog())) return;
  m_success = false;
  emit eventStarted();
  // Queued, so the work begins from the event loop after startEvent has returned and directly
  // connected eventStarted listeners have run. The slot is looked up by name: renaming it means
  // changing this string too.
  QMetaObject::invokeMethod(this, "startAddingFolderToRemote", Qt::QueuedConnection);
}

bool MLocalFolderAdded::abortEvent() {
  mlocalfolderaddedLog().trace(QStringLiteral("Event aborting"));
  if (standInInstalled() && !MAbstractEvent::abortEvent()) return false;
  setAborted();
  requests()->cancel();
  return true;
}

void MLocalFolderAdded::startAddingFolderToRemote() {
  // Asked again because the folder may have become Updated since validation; the event then
  // succeeds without a request.
  if (alreadyUpdated()) {
    mlocalfolderaddedLog().trace(QStringLiteral("Already contains? %1").arg(m_path));
    m_success = true;
    finish();
    return;
  }
  const auto ctx = context();
  const QString remote = ctx ? ctx->remote_path_from_local(m_path) : QString();
  // The folder cache creates what is missing on disk: only strictly below the root.
  if (remote.isEmpty() || !eventsupport::mayChangeLocally(ctx, m_path) || !ctx->mFolderCache) {
    mlocalfolderaddedLog().error(QStringLiteral("Refusing folder outside the sync folder %1").arg(m_path));
    finish(Error(Error::InvalidState, QStringLiteral("Path is not inside the sync folder")));
    return;
  }
  if (ctx->mFolderCache->AddPathsForFolder(m_path) < 0) {
    mlocalfolderaddedLog().error(QStringLiteral("Failed to post path %1").arg(m_path));
    finish(Error(Error::DatabaseError, QStringLiteral("Unable to record the folder")));
    return;
  }
  // Set ahead of the answer: completed only clears it on failure, while the early exits above keep
  // the false from startEvent.
  m_success = true;
  // The answer may arrive after this event is destroyed; the guarded pointer is then null and the
  // answer is dropped.
  QPointer<MLocalFolderAdded> self(this);
  setRequests(ctx->mftp()->post(
      remote, [self](QByteArray body, Error err) { if (self) self->completed(body, err); },
      {{QStringLiteral("mkDir"), QStringLiteral("true")}}));
}

void MLocalFolderAdded::completed(const QByteArray& body, Error error) {
  const auto ctx = context();
  // An error-free answer can still describe a deleted folder. Turning it into an error here sends
  // it down the failure branch below.
  if (error.type() == Error::NoError && eventsupport::answeredFolder(body).deleted)
    error = Error(Error::Incomplete, QStringLiteral("Folder is deleted"));
  if (error.type() == Error::NoError) {
    MSyncFolder row = ctx->mDatabase->getFolderByLocalPath(m_path);
    if (row.isValid() && row.folderState() != FolderState::Updated && row.isEmpty()) {
      row.setFolderState(FolderState::Updated);
      if (!ctx->mDatabase->updateFolder(&row)) mlocalfolderaddedLog().error(QStringLiteral("Unable to set folder to updated"));
    }
    // Looks at the disk, independently of the row check above.
    if (FileSystem::dir_is_empty(m_path)) {
      if (!ctx->mFolderCache->UpdateEmptyFolder(m_path, true)) mlocalfolderaddedLog().error(QStringLiteral("Unable to update empty folder"));
      if (loggingEnabled()) mlocalfolderaddedLog().trace(QStringLiteral("Posted empty folder %1").arg(m_path));
    }
    addResult(EventResultAction(CreatedRemoteFolder, 1, 0));
  } else {
    if (!ctx->mFolderCache->DeleteFolder(m_path)) mlocalfolderaddedLog().trace(QStringLiteral("Failed to unset folder %1").arg(m_path));
    mlocalfolderaddedLog().error(QStringLiteral("Failed to post path %1").arg(m_path));
    m_success = false;
  }
  finish(error);
}

}  // namespace MSync
