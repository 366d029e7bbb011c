/*
 * Fetches one remote revision to a free conflict name beside the local file it belongs to. The
 * constructor resolves the local path, startEvent picks the names and asks the sync manager for
 * the download, and completed_download renames the result into place and announces it as a new
 * local item. The two halves meet in m_temporary, which stays empty until a request is prepared
 * and against which answers are matched.
 */
#include "sync/transfers/mcoveredrevisionevent.h"

#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "platform/confined.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/events/eventsupport_p.h"
#include "sync/transfers/filecopy.h"
#include "sync/transfers/mdownloadevent.h"

namespace MSync {

namespace {
const MLogger::Logger& coveredLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MDLE"));
  return l;
}
}  // namespace

MCoveredRevisionEvent::MCoveredRevisionEvent(const MNote::MNotification& note)
    : MAbstractEvent(CoveredRevision), m_note(note) {
  setUuid(MolvoCommon::MUuid(note.uuid()));
  const auto ctx = context();
  // Without a context or sync data m_local stays empty, which startEvent turns into an
  // InvalidState error.
  if (ctx && ctx->data()) m_local = ctx->local_path_from_remote(note.remotePath());
  setPaths({m_local});
}

QString MCoveredRevisionEvent::toString() const {
  return QStringLiteral("Covered revision %1 of %2").arg(m_note.revision()).arg(m_note.remotePath());
}

void MCoveredRevisionEvent::startEvent() {
  if (!beginStart(coveredLog())) return;
  emit eventStarted();
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mManager || m_local.isEmpty()) {
    finishLater(Error(Error::InvalidState, QStringLiteral("No place for %1").arg(toString())));
    return;
  }
  if (!FileSystem::is_dir(parent_of(m_local))) {
    coveredLog().warn(QStringLiteral("%1 is not kept here: its folder is gone; it stays in the account's history").arg(toString()));
    finishLater();
    return;
  }
  m_kept = eventsupport::freeConflictPath(m_local);
  if (m_kept.isEmpty() || !eventsupport::mayChangeLocally(ctx, m_kept)) {
    finishLater(Error(Error::AlreadyExists, QStringLiteral("No free name beside %1").arg(m_local)));
    return;
  }
  // Derived from the conflict name, while an MDownloadEvent for the same file derives its own from
  // m_local, which keeps the two transfers apart.
  m_temporary = download_path(m_kept);
  SyncManagerMessage::SyncFile record = CreateDownloadObject(m_note, ctx->data());
  // CreateDownloadObject filled in the original file's path; left so, the download would be aimed
  // at that file.
  record.localpath = m_temporary;
  connect(this, &MCoveredRevisionEvent::download_please, ctx->mManager, &MSyncManager::download_please);
  connect(ctx->mManager, &MSyncManager::download_completed, this, &MCoveredRevisionEvent::completed_download);
  coveredLog().info(QStringLiteral("%1 came from another device before this client's upload covered it: keeping it as %2")
                        .arg(toString(), m_kept));
  emit download_please(record);
}

void MCoveredRevisionEvent::completed_download(SyncManagerMessage::SyncFile answer, Error error) {
  // The manager's signal carries answers for other files too; one matching neither name is
  // dropped.
  if (isFinished() || m_temporary.isEmpty() || (answer.localpath != m_temporary && answer.localpath != m_kept)) return;
  const auto ctx = context();
  if (error.type() == Error::NoError && ctx && ctx->data()) {
    // The name was free at the start but may be taken by now: with no replacing, the rename then
    // fails and the error branch below removes the temporary file.
    const Platform::Confined done = Platform::ConfinedRoot(ctx->data()->local).rename(m_temporary, m_kept, true);
    if (!done.ok()) error = Error(Error::UnkownError, QStringLiteral("Cannot rename %1: %2").arg(m_temporary, done.errorText));
  }
  if (error.type() != Error::NoError) {
    coveredLog().warn(QStringLiteral("%1 could not be kept beside the file: %2; it stays in the account's history")
                          .arg(toString(), error.errorString()));
    Errorhub::get()->report(error, QStringLiteral("sync-download"));
    if (FileSystem::exists(m_temporary)) FileSystem::remove(m_temporary, false);
    finishLater(error);
    return;
  }
  // Set only after the rename, since keptAs reports the path from here on.
  m_placed = true;
  // A new file of the user's from here on: it goes to the account, and so to the other devices.
  eventsupport::announceNewLocalItem(ctx, m_kept);
  finishLater();
}

bool MCoveredRevisionEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  if (!isStarted() || isFinished()) return true;
  // The download is the download manager's; its answer is no longer waited for.
  finishLater(Error(Error::Cancelled, QString()));
  // Here finishLater still has a completion to deliver, unlike the early return of true, where
  // this call queues none.
  return false;
}

}  // namespace MSync
