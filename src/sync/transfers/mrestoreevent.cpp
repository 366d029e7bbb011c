/*
 * Turns one listing of a remote folder into folder cache entries and a single inner download,
 * whose outcome becomes its own. startEvent streams the reply into m_parser, and after the last
 * chunk modelistresult passes the folders to gotFolder and the files to gotFile.
 * fileListingCompleted then starts the inner event, or ends at once when no file was accepted.
 * Success, failure and abort meet in completeOnce, where the first outcome wins.
 */
#include "sync/transfers/mrestoreevent.h"

#include <QMetaObject>
#include <QPointer>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/transfers/mdownloadevent.h"

namespace MSync {

namespace {
MLogger::Logger mrestoreeventLog() { return MLogger::logger(QStringLiteral("MRSE")); }
}  // namespace

MRestoreEvent::MRestoreEvent(const MNote::MNotification& notification)
    : MAbstractEvent(Restore), m_remotePath(notification.remotePath()), m_uuid(notification.uuid()),
      m_owner(notification.owner()) {
  init();
}

MRestoreEvent::MRestoreEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid)
    : MAbstractEvent(Restore), m_remotePath(remotePath), m_uuid(uuid) {
  init();
}

MRestoreEvent::~MRestoreEvent() {
  // A listing still in flight is cancelled with the event. The inner event is made without a
  // parent, so it is deleted here; after downloadCompleted the pointer is null and the delete does
  // nothing.
  if (m_listing) m_listing->cancel();
  delete m_inner;
}

void MRestoreEvent::init() {
  const std::shared_ptr<msynccontext> ctx = context();
  // Stays empty when the remote path maps to nothing; startEvent then refuses to run and
  // matches_path accepts no path.
  m_localPath = localOf(m_remotePath);
  if (ctx && ctx->data()) {
    const QString rel = map_between_roots(ctx->data()->remote, QString(), m_remotePath);
    // A leading slash is dropped, so "/a/b" is kept as "a/b". The value serves only the text made
    // by toString.
    m_relativePath = rel.startsWith(QLatin1Char('/')) ? rel.mid(1) : rel;
  }
  m_folderName = m_localPath.section(QLatin1Char('/'), -1);
}

// The checked mapping: a remote path outside the sync area, or with "." or ".." segments,
// maps to nothing.
QString MRestoreEvent::localOf(const QString& remote) const {
  const std::shared_ptr<msynccontext> ctx = context();
  return ctx ? ctx->local_path_from_remote(remote) : QString();
}

bool MRestoreEvent::matches_path(const QString& path) const {
  // The added slash ends the prefix at a whole segment: for "/sync/a" the text compared is
  // "/sync/a/", which "/sync/ab/x" does not start with. Listed items that fail this test are
  // dropped by gotFolder and gotFile.
  return !m_localPath.isEmpty() && !path.isEmpty() && Util::is_part_of_path(m_localPath + QLatin1Char('/'), path) &&
         path_is_below(m_localPath, path);
}

QString MRestoreEvent::toString() const {
  return QStringLiteral("Restore : %1 >> %2 >> %3").arg(m_remotePath, m_localPath, m_relativePath);
}

// An inner event exists only from the first accepted file until downloadCompleted; outside that
// span this and the three forwarding methods below answer false.
bool MRestoreEvent::pathIsActive(const QString& path) const { return m_inner && m_inner->pathIsActive(path); }
bool MRestoreEvent::pathBelowIsActive(const QString& path) const {
  return m_inner && m_inner->pathBelowIsActive(path);
}
bool MRestoreEvent::addRenameHint(const QString& oldpath, const QString& newpath) {
  return m_inner && m_inner->addRenameHint(oldpath, newpath);
}
bool MRestoreEvent::HasAndWillClearUploadsMatchingPath(const QString& path) {
  return m_inner && m_inner->HasAndWillClearUploadsMatchingPath(path);
}

void MRestoreEvent::startEvent() {
  if (!beginStart(mrestoreeventLog())) return;
  emit eventStarted();
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mftp() || m_localPath.isEmpty()) {
    mrestoreeventLog().error(QStringLiteral("Not ready to start... %1").arg(toString()));
    // Queued, so that the end is reported after startEvent has returned to its caller.
    completeOnce(false, true);
    return;
  }
  mrestoreeventLog().trace(QStringLiteral("Getting list"));
  QPointer<MRestoreEvent> self(this);
  m_listing = ctx->mftp()->get_stream_data(
      m_remotePath,
      [self](QByteArray chunk, bool last, Error err) {
        if (!self) return false;
        // The parser is a member because its state has to last from one chunk to the next; its
        // result is read only after the last one.
        self->m_parser.parseData(chunk);
        if (last) {
          // A reply that was damaged or cut short is no listing: nothing is made from it.
          if (err.type() == Error::NoError) err = self->m_parser.hasError();
          self->modelistresult(self->m_parser.result(), err);
        }
        return true;
      },
      {{QStringLiteral("mode"), QStringLiteral("list")}});
}

void MRestoreEvent::modelistresult(std::shared_ptr<Mftp::ModeListResult> result, Error err) {
  // The request is over, so an abort from here on must not try to cancel it.
  m_listing.reset();
  if (!result || err.type() != Error::NoError || isAborted()) {
    fileListingCompleted(false);
    return;
  }
  for (const Mftp::ModeListFolder& folder : qAsConst(result->folders)) gotFolder(folder.path);
  for (const Mftp::File& file : qAsConst(result->files)) {
    Mftp::Revision current;
    // The first revision marked current describes the file; without one, the fields below come
    // from a default-constructed Revision.
    for (const Mftp::Revision& r : file.revisions)
      if (r.current) {
        current = r;
        break;
      }
    SyncManagerMessage::SyncFile sf;
    sf.size = current.size;
    sf.revision = current.number;
    sf.checksum = current.md5;
    // Times are passed on as whole seconds since 1970, with 0 standing for a time that is not
    // valid.
    sf.modified = current.modified.isValid() ? uint(current.modified.toSecsSinceEpoch()) : 0;
    sf.created = current.created.isValid() ? uint(current.created.toSecsSinceEpoch()) : 0;
    sf.remotepath = file.fullPath();
    sf.name = file.name;
    // Empty when the remote path maps to nothing, in which case gotFile drops the file.
    sf.localpath = localOf(sf.remotepath);
    sf.state = current.state == QLatin1String("COMPLETED") ? SyncManagerMessage::SyncFile::Completed
                                                           : SyncManagerMessage::SyncFile::Incomplete;
    gotFile(sf);
  }
  mrestoreeventLog().trace(QStringLiteral("Restore data gathered: %1 folders and %2 files")
                  .arg(result->folders.size())
                  .arg(result->files.size()));
  fileListingCompleted(true);
}

void MRestoreEvent::gotFolder(QString remotepath) {
  const std::shared_ptr<msynccontext> ctx = context();
  const QString local = localOf(remotepath);
  if (!matches_path(local) || !ctx || !ctx->mFolderCache) return;
  if (!ctx->mFolderCache->ContainsFolder(local)) ctx->mFolderCache->AddPathsForFolder(local);
}

void MRestoreEvent::gotFile(SyncManagerMessage::SyncFile sf) {
  if (!matches_path(sf.localpath)) return;
  // Made only for the first accepted file, so a null m_inner after the listing tells
  // fileListingCompleted that there is nothing to download.
  if (!m_inner) {
    m_inner = new MDownloadEvent();
    m_inner->setUUID(m_uuid);
  }
  m_inner->addFile(sf);
}

void MRestoreEvent::fileListingCompleted(bool success) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (success && !isAborted()) {
    if (!m_inner) {
      // No file was accepted, so no download will make the folder known; it is added here and the
      // restore counts as a success.
      if (ctx && ctx->mFolderCache && !ctx->mFolderCache->ContainsFolder(m_localPath))
        ctx->mFolderCache->AddPathsForFolder(m_localPath);
      completeOnce(true, false);
      return;
    }
    mrestoreeventLog().trace(QStringLiteral("Got %1 files... starting").arg(m_inner->count()));
    // Connected before the start, so that a completion signalled from within startEvent is not
    // missed.
    connect(m_inner, &MAbstractEvent::eventCompleted, this, &MRestoreEvent::downloadCompleted);
    m_inner->startEvent();
    return;
  }
  mrestoreeventLog().trace(QStringLiteral("Failed to get file listing. Returning failure"));
  completeOnce(false, true);
}

void MRestoreEvent::downloadCompleted() {
  // Only a signal from the inner event now in hand counts; sender() is null when the method is
  // called directly.
  if (!m_inner || sender() != m_inner) {
    mrestoreeventLog().trace(QStringLiteral("invalid event returned"));
    return;
  }
  m_success = m_inner->wasSuccess();
  for (const EventResultAction& r : m_inner->countResults()) addResult(r);
  // This slot can run inside a signal of the inner event, so deleting it directly would destroy an
  // object whose code is still on the stack. Its success and results are read first, and clearing
  // the pointer keeps the destructor from deleting it again.
  m_inner->deleteLater();
  m_inner = nullptr;
  completeOnce(m_success, false);
}

void MRestoreEvent::completeOnce(bool success, bool queued) {
  if (m_completed) return;
  // Set at once even when the finish is queued, so that a second outcome arriving in between
  // changes nothing.
  m_completed = true;
  m_success = success;
  const Error e = success ? Error() : Error(Error::Incomplete, toString());
  if (!queued) {
    finish(e);
    return;
  }
  // With this object as the context, Qt drops the queued call if the event is destroyed before it
  // runs.
  QMetaObject::invokeMethod(this, [this, e] { finish(e); }, Qt::QueuedConnection);
}

bool MRestoreEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  // The listing stays in hand and is cancelled; its callback will not run.
  if (m_listing) {
    m_listing->cancel();
    m_listing.reset();
    // No callback is left to end the event, so the failure is reported from here.
    completeOnce(false, true);
  }
  if (m_inner) m_inner->abortEvent();
  return true;
}

}  // namespace MSync
