#include "sync/events/mremotefolderadded.h"

#include <QFileInfo>
#include <QMetaObject>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/eventsupport_p.h"
#include "sync/filters/confine.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

namespace {
MLogger::Logger mremotefolderaddedLog() { return MLogger::logger(QStringLiteral("MRFA")); }
}  // namespace

MRemoteFolderAdded::MRemoteFolderAdded(const MNote::MNotification& note) : MRemoteFolderAdded(note.remotePath(), note.uuid()) {
  m_live = true;
}

MRemoteFolderAdded::MRemoteFolderAdded(const QString& remotePath, const MolvoCommon::MUuid& uuid)
    : MAbstractEvent(RemoteFolderAdded, QStringLiteral("MRemoteFolderAdded")), m_remote(remotePath), m_uuid(uuid) {
  setUuid(uuid);
  const auto ctx = context();
  m_local = ctx ? ctx->local_path_from_remote(remotePath) : QString();
  if (m_local.endsWith('/')) m_local.chop(1);
  if (m_local.isEmpty()) mremotefolderaddedLog().error(QStringLiteral("Refused remote folder %1").arg(remotePath));
  setPaths({m_local});
}

void MRemoteFolderAdded::startEvent() {
  if (!beginStart(mremotefolderaddedLog())) return;
  emit eventStarted();
  QMetaObject::invokeMethod(this, "startDelayed", Qt::QueuedConnection);
}

bool MRemoteFolderAdded::abortEvent() {
  mremotefolderaddedLog().trace(QStringLiteral("Event aborting"));
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  return true;
}

bool MRemoteFolderAdded::folderAboveIsHere(const std::shared_ptr<msynccontext>& ctx) const {
  // A new folder of the account inside a synced one that is gone here.
  const QString gone = eventsupport::knownFolderGoneAbove(
      ctx, m_local, [](const QString& p) { return FileSystem::is_dir(p) && !QFileInfo(p).isSymLink(); });
  if (gone.isEmpty()) return true;
  mremotefolderaddedLog().info(
      QStringLiteral("Not making %1 now: the folder %2 above it is gone here; the account is looked at again").arg(m_local, gone));
  if (ctx->mManager) ctx->mManager->lookAgainSoon(gone);
  return false;
}

void MRemoteFolderAdded::startDelayed() {
  const auto ctx = context();
  if (ctx && ctx->mFolderCache && !m_local.isEmpty()) {
    if (ctx->mFolderCache->ContainsFolder(m_local) && FileSystem::is_dir(m_local)) {
      m_success = true;
    } else if (ctx->mFolderCache->ContainsFolder(m_local) && eventsupport::mayChangeLocally(ctx, m_local) &&
               !somethingAt(m_local)) {
      if (m_live) {
        // Known and gone here: the user moved or deleted it, and the watcher has still to say
        // which. Making it again would undo that; the account is looked at again instead.
        mremotefolderaddedLog().info(
            QStringLiteral("Not making %1 again now: it is gone here; the account is looked at again").arg(m_local));
        if (ctx->mManager) ctx->mManager->lookAgainSoon(m_local);
        m_success = true;
      } else {
        // Known but gone from the disk, and the check wants it: the cache would only answer its id.
        m_success = FileSystem::mkpath(m_local);
      }
    } else if (m_live && eventsupport::mayChangeLocally(ctx, m_local) && !folderAboveIsHere(ctx)) {
      // Left for the account to be looked at again once the watcher has said what became of the
      // folder above.
      m_success = true;
    } else if (eventsupport::mayChangeLocally(ctx, m_local)) {
      ctx->mFolderCache->AddPathsForFolder(m_local);
      m_success = ctx->mFolderCache->ContainsFolder(m_local);
    } else {
      mremotefolderaddedLog().error(QStringLiteral("Refusing folder outside the sync folder %1").arg(m_local));
    }
  }
  addResult(EventResultAction(CreatedLocalFolder, 1, 0));
  finishLater(m_success ? Error() : Error(Error::UnkownError, QStringLiteral("Unable to create the folder")));
}

}  // namespace MSync
