/*
 * Sends an edit again from the place its file moved to, and deletes what the upload left at the
 * old place. The work is a chain in which each request starts from the callback of the one before:
 * read the file, delete it, list the old folder, delete that. m_announced decides whether
 * resendFromNewPlace runs before the first request or only once the checksum has matched. A
 * deletion is asked for only after the account's current state has been read, and the outcome
 * leaves through end.
 */
#include "sync/transfers/mstrayuploadevent.h"

#include <QPointer>
#include <QXmlStreamReader>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "protocol/core/stub.h"
#include "protocol/types/file.h"
#include "protocol/types/modelist.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/eventsupport_p.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
const MLogger::Logger& strayLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MULE"));
  return l;
}
// An empty checksum on either side is no match, so a file whose content cannot be compared is not
// deleted. Case is ignored: "AB12" equals "ab12".
bool sameMd5(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

MStrayUploadEvent::MStrayUploadEvent(const QString& remote, const QString& moveFrom, const QString& moveTo,
                                     const QString& md5, bool announced)
    : MAbstractEvent(StrayUpload),
      m_remote(remote),
      m_moveFrom(moveFrom),
      m_moveTo(moveTo),
      m_md5(md5),
      m_announced(announced) {
  setPaths({remote});
}

QString MStrayUploadEvent::toString() const {
  return QStringLiteral("Upload %1 at %2 after %3 moved to %4")
      .arg(m_announced ? QStringLiteral("landed") : QStringLiteral("may have landed"), m_remote, m_moveFrom, m_moveTo);
}

void MStrayUploadEvent::startEvent() {
  if (!beginStart(strayLog())) return;
  emit eventStarted();
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mDatabase || !ctx->mftp()) {
    end(Error(Error::InvalidState, QStringLiteral("sync stopped")));
    return;
  }
  strayLog().info(toString());
  // Unannounced, it is sent again only once its stray is found: otherwise the move here sent it.
  if (m_announced) resendFromNewPlace();
  // Comes after the resend of an announced upload, so a failed cleanup does not hold back the
  // edit.
  removeStrayFile();
}

void MStrayUploadEvent::resendFromNewPlace() {
  const auto ctx = context();
  // With m_remote "/u/old/a.txt", m_moveFrom "/u/old" and m_moveTo "/u/new", the place meant is
  // "/u/new/a.txt". If either mapping gives nothing, the resend ends quietly and the caller
  // carries on.
  const QString remote = eventsupport::rebase(m_remote, m_moveFrom, m_moveTo);
  const QString local = remote.isEmpty() ? QString() : ctx->local_path_from_remote(remote);
  if (local.isEmpty()) return;
  // The row no longer vouches for the content: the account's file at the new place is older.
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(local);
  // A move alone can leave size and time as the row has them, and MUploadEvent::needs_upload would
  // then turn away an unforced file. UploadingFileState lets it through, and it is set even when
  // the file has not reached its new place yet.
  if (row.isValid() && row.mLocalState == UpdatedFileState) {
    row.setLocalState(UploadingFileState);
    if (!ctx->mDatabase->updateFileById(row)) strayLog().warn(QStringLiteral("Unable to update file %1").arg(local));
  }
  // Not there yet when the move here still waits: it sends the file itself, by its row.
  if (FileSystem::exists(local)) {
    strayLog().info(QStringLiteral("Sending %1 again from its new place").arg(local));
    eventsupport::announceNewLocalItem(ctx, local);
  }
}

void MStrayUploadEvent::removeStrayFile() {
  QPointer<MStrayUploadEvent> self(this);
  const QString remote = m_remote;
  const QString md5 = m_md5;
  setRequests(context()->mftp()->get_data(remote, [self, remote, md5](QByteArray body, Error err) {
    if (!self) return;
    const auto ctx = self->context();
    // Checked again because sync may have stopped while the request was out.
    if (!ctx || !ctx->mftp()) return self->end(Error(Error::InvalidState, QStringLiteral("sync stopped")));
    // Not there: an announced stray is gone already, an unannounced upload never landed.
    if (err.type() == Error::DoesNotExist) return self->m_announced ? self->removeStrayFolder() : self->end();
    if (err.type() != Error::NoError) return self->end(err);
    QXmlStreamReader reader(body);
    const Mftp::File file(reader);
    // Only what this upload left: anything stored there since is kept.
    if (file.deleted || !sameMd5(file.currentRevision().md5, md5)) {
      strayLog().info(QStringLiteral("%1 holds another content now; it stays").arg(remote));
      return self->end();
    }
    // The matching checksum is the first proof that an unannounced upload landed. The resend comes
    // before the delete below, so the edit is on its way up before the account's copy is removed.
    if (!self->m_announced) {
      strayLog().info(QStringLiteral("%1 holds what was uploaded: it is the upload's stray").arg(remote));
      self->resendFromNewPlace();
    }
    // Marked before the request goes out, so that the mark is already there if the delete is
    // announced ahead of the answer.
    if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(remote, BusyType::RemoteDelete);
    self->setRequests(ctx->mftp()->post(
        remote,
        [self](QByteArray answer, Error error) {
          if (!self) return;
          // A request without error is not enough: the answer must also show the file as deleted,
          // or the event ends as Incomplete and the folder is left alone.
          if (error.type() != Error::NoError || !eventsupport::answeredFile(answer).deleted)
            return self->end(error.type() != Error::NoError ? error : Error(Error::Incomplete, QStringLiteral("File was not deleted")));
          self->removeStrayFolder();
        },
        {{QStringLiteral("dl"), QStringLiteral("true")}}));
  }));
}

void MStrayUploadEvent::removeStrayFolder() {
  // A file moved on its own leaves no folder behind.
  if (m_moveFrom == m_remote) return end();
  QPointer<MStrayUploadEvent> self(this);
  const QString folder = m_moveFrom;
  const QString user = context()->data()->username;
  setRequests(context()->mftp()->get_data(
      folder,
      [self, folder, user](QByteArray body, Error err) {
        if (!self) return;
        const auto ctx = self->context();
        if (!ctx || !ctx->mftp()) return self->end(Error(Error::InvalidState, QStringLiteral("sync stopped")));
        // The folder is gone already, which is the state wanted, so this ends as a success.
        if (err.type() == Error::DoesNotExist) return self->end();
        if (err.type() != Error::NoError) return self->end(err);
        Mftp::ModeListParser parser;
        parser.setUsername(user);
        parser.parseData(body);
        // A listing that did not parse could be missing files, so it must not be taken as proof
        // that the folder is empty.
        if (parser.hasError().type() != Error::NoError) return self->end(parser.hasError());
        for (const Mftp::File& file : parser.result()->files) {
          // Entries marked deleted do not keep the folder; the first file that is still there
          // does, and the event then ends without an error.
          if (file.deleted) continue;
          strayLog().info(QStringLiteral("%1 holds %2; it stays").arg(folder, file.fullPath()));
          return self->end();
        }
        if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(folder, BusyType::RemoteDelete);
        self->setRequests(ctx->mftp()->post(
            folder,
            [self](QByteArray answer, Error error) {
              if (!self) return;
              // The request's own error is kept as it is; only a request that succeeded without
              // the folder being deleted is turned into Incomplete.
              if (error.type() == Error::NoError && !eventsupport::answeredFolder(answer).deleted)
                error = Error(Error::Incomplete, QStringLiteral("Folder was not deleted"));
              self->end(error);
            },
            {{QStringLiteral("dlDir"), QStringLiteral("true")}}));
      },
      {{QStringLiteral("mode"), QStringLiteral("list")}}));
}

void MStrayUploadEvent::end(const Error& error) {
  // Called without an argument, end reports success and logs nothing.
  if (error.type() != Error::NoError)
    strayLog().warn(QStringLiteral("%1: %2").arg(toString(), error.errorString()));
  finishLater(error);
}

}  // namespace MSync
