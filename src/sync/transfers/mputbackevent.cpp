/*
 * Asks the account whether it still holds one file and, when it does not, offers the local copy
 * for upload again. startEvent sends the request, and its callback either ends the event or hands
 * over to putBack. putBack checks the disk, changes the database row and then announces the file
 * as a new local item. The context is checked again there, because sync may stop while the answer
 * is on its way.
 */
#include "sync/transfers/mputbackevent.h"

#include <QPointer>
#include <QXmlStreamReader>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "protocol/types/file.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/eventsupport_p.h"

namespace MSync {

namespace {
const MLogger::Logger& putBackLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MDLE"));
  return l;
}
}  // namespace

MPutBackEvent::MPutBackEvent(const QString& remote) : MAbstractEvent(PutBack), m_remote(remote) {
  const auto ctx = context();
  // Without a usable context m_local stays empty, and startEvent then ends with InvalidState.
  if (ctx && ctx->data()) m_local = ctx->local_path_from_remote(remote);
  setPaths({m_local});
}

QString MPutBackEvent::toString() const {
  return QStringLiteral("Put back %1 if the delete of its folder took it").arg(m_remote);
}

void MPutBackEvent::startEvent() {
  if (!beginStart(putBackLog())) return;
  emit eventStarted();
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mDatabase || !ctx->mftp() || m_local.isEmpty()) {
    finishLater(Error(Error::InvalidState, QStringLiteral("sync stopped")));
    return;
  }
  QPointer<MPutBackEvent> self(this);
  setRequests(ctx->mftp()->get_data(m_remote, [self](QByteArray body, Error err) {
    if (!self) return;
    // A reply that describes a deleted file and a DoesNotExist error both lead to putBack; another
    // error leaves the question open, so nothing is sent.
    if (err.type() == Error::NoError) {
      QXmlStreamReader reader(body);
      if (!Mftp::File(reader).deleted) return self->finishLater();  // the account kept it
    } else if (err.type() != Error::DoesNotExist) {
      putBackLog().warn(QStringLiteral("%1: %2").arg(self->toString(), err.errorString()));
      return self->finishLater(err);
    }
    self->putBack();
  }));
}

void MPutBackEvent::putBack() {
  const auto ctx = context();
  if (!ctx || !ctx->mDatabase) return finishLater(Error(Error::InvalidState, QStringLiteral("sync stopped")));
  if (!FileSystem::exists(m_local) || FileSystem::is_dir(m_local)) {
    putBackLog().warn(QStringLiteral("%1 went with the delete of its folder before it reached here; it stays in the account's history")
                          .arg(m_remote));
    return finishLater();
  }
  putBackLog().info(QStringLiteral("%1 was taken by this computer's delete of its folder before it was seen here: it goes back up")
                        .arg(m_local));
  // The row no longer vouches for it: the account does not hold it.
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_local);
  // This comes before the announcement: MUploadEvent::needs_upload turns away an unforced file
  // whose row is UpdatedFileState with unchanged size and time, but lets UploadingFileState
  // through.
  if (row.isValid() && row.mLocalState == UpdatedFileState) {
    row.setLocalState(UploadingFileState);
    if (!ctx->mDatabase->updateFileById(row)) putBackLog().warn(QStringLiteral("Unable to update file %1").arg(m_local));
  }
  eventsupport::announceNewLocalItem(ctx, m_local);
  finishLater();
}

}  // namespace MSync
