/*
 * Ends a folder share by posting a form to the configured file-system host, then carries out the
 * local deletion of the folder. The answer goes to answered(), which judges it, clears the
 * folder's dot file if there is one and starts a nested MLocalDeleteEvent; deleteEventCompleted()
 * turns that event's outcome into this one's. m_success is rewritten at each stage, so the last
 * stage reached decides wasSuccess(). A failed request ends the event before the dot file or the
 * folder is touched.
 */
#include "sync/events/mclearshareevent.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "protocol/types/mshare.h"
#include "sync/core/msynccontext.h"
#include "sync/events/mlocaldeleteevent.h"
#include "sync/events/sharedfoldermanager.h"

namespace MSync {

namespace {
MLogger::Logger mclearshareeventLog() { return MLogger::logger(QStringLiteral("ClearShareEvent")); }
}  // namespace

MClearShareEvent::MClearShareEvent(ClearAction action, const SharedFolder& share)
    : MAbstractEvent(ClearShare, QStringLiteral("ClearShareEvent")), m_action(action), m_share(share) {
  setPaths({share.localpath()});
}

// The nested deletion has no parent, so it is deleted here if it has not completed yet.
MClearShareEvent::~MClearShareEvent() { delete m_delete; }

QString MClearShareEvent::toString() const {
  return (m_action == Unshare ? QStringLiteral("REMOVE SHARE %1") : QStringLiteral("LEAVE SHARE %1")).arg(m_share.toString());
}

void MClearShareEvent::startEvent() {
  if (isStarted()) return;
  setStarted();
  if (runByStandIn()) return;
  emit eventStarted();
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mftp()) {
    finishLater(Error(Error::InvalidState, QStringLiteral("sync is not running")));
    return;
  }
  const QString user = ctx->data()->username;
  // The file-system host the sync was configured with, never one fixed in the client.
  QString base = ctx->mFsUrl;
  while (base.endsWith('/')) base.chop(1);
  // Ownership by the synced user picks the server action; m_action plays no part in this choice.
  const QString action = m_share.isOwner(user) ? QStringLiteral("unshareFolderShare") : QStringLiteral("leaveFolderShare");
  const QString url = base + QStringLiteral("/rest/webrest/%1/action/%2")
                                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(user)), action);
  QUrlQuery form;
  // QUrlQuery keeps percent sequences as they are, so encoding the id first lets a character such
  // as '&' or '+' arrive as part of the value.
  form.addQueryItem(QStringLiteral("uuid"), QString::fromLatin1(QUrl::toPercentEncoding(m_share.id())));
  form.addQueryItem(QStringLiteral("deleteMembersFolder"), QStringLiteral("true"));
  // The answer may come after the event has gone; the guarded pointer is null by then and the
  // answer is dropped.
  QPointer<MClearShareEvent> self(this);
  setRequests(ctx->mftp()->post_data(url, form.toString(QUrl::FullyEncoded).toUtf8(), "application/x-www-form-urlencoded",
                                     [self](QByteArray body, Error err) { if (self) self->answered(body, err); }));
}

bool MClearShareEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  requests()->cancel();
  if (m_delete) m_delete->abortEvent();
  return true;
}

void MClearShareEvent::answered(const QByteArray& body, Error error) {
  const auto ctx = context();
  QXmlStreamReader reader(body);
  const Mftp::MShare parsed(&reader, QString(), ctx && ctx->data() ? ctx->data()->username : QString());
  // For an owner, an answer without an error is not enough: the share in the body must also be
  // marked deleted. A member's leave is judged by the error alone, and an error already reported
  // is passed on unchanged.
  if (ctx && ctx->data() && m_share.isOwner(ctx->data()->username) && !parsed.wasDeleted() &&
      error.type() == Error::NoError)
    error = Error(QStringLiteral("Shared folder was not unshared as expected"));
  m_success = error.type() == Error::NoError;
  if (!m_success) {
    mclearshareeventLog().error(QStringLiteral("There was a problem clearing the share %1").arg(m_share.localpath()));
    finishLater(error);
    return;
  }
  if (ctx->mSharedFolders && ctx->mSharedFolders->DotFileExists(m_share.localpath())) {
    ctx->mSharedFolders->ClearSharedFolderDotFile(m_share.localpath());
    mclearshareeventLog().trace(QStringLiteral("Cleared dotfile for %1").arg(m_share.localpath()));
  }
  mclearshareeventLog().trace(QStringLiteral("Successfully cleared a share %1").arg(m_share.localpath()));
  mclearshareeventLog().trace(QStringLiteral("Since we ate the normal delete event we should redo it now"));
  m_delete = new MLocalDeleteEvent(m_share.localpath());
  connect(m_delete, &MAbstractEvent::eventCompleted, this, &MClearShareEvent::deleteEventCompleted);
  m_delete->startEvent();
}

void MClearShareEvent::deleteEventCompleted() {
  if (sender() != m_delete || !m_delete) return;
  m_success = m_delete->wasSuccess();
  // The deletion is still emitting its signal here, so it may only be deleted later. Clearing the
  // pointer keeps the destructor from deleting it a second time.
  m_delete->deleteLater();
  m_delete = nullptr;
  finishLater(m_success ? Error() : Error(Error::UnkownError, QStringLiteral("The folder's deletion failed")));
}

}  // namespace MSync
