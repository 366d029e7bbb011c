/*
 * Settles a conflict between a local file and the account's version of it. A nested MChecksumEvent
 * reads the file first: if its checksum is the expected one, only the database row is written.
 * Otherwise the local file is renamed to a conflict name, the copy is uploaded through m_stub, and
 * a nested MDownloadEvent then fetches the account's version; a file already waiting for its
 * download skips the upload. Each step starts the next from its completion handler, and the
 * outcome goes through complete(), which accepts only the first one.
 */
#include "sync/events/mconflictedfileevent.h"

#include <QDebug>
#include <QMetaObject>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "server/push/mnotification.h"
#include "sync/check/checkpaths.h"
#include "sync/check/confirmfile.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/eventsupport_p.h"
#include "sync/events/mchecksumevent.h"
#include "sync/events/syncevents.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace MSync {

namespace {
MLogger::Logger mconflictedfileeventLog() { return MLogger::logger(QStringLiteral("MCONFLICTE")); }

// An invalid time becomes 0, so the row gets a plain number in either case.
qint64 seconds(const QDateTime& t) { return t.isValid() ? t.toSecsSinceEpoch() : 0; }
}  // namespace

// The conflict path set here is provisional; startHandlingConflict() replaces it with the remote
// path of the name the local file was really given.
MConflictedFileEvent::MConflictedFileEvent(const QString& remotePath)
    : MAbstractEvent(ConflictedFile),
      m_stub(mupl::uploadstub::create()),
      m_remotePath(remotePath),
      m_conflictPath(FileSystem::next_conflicted_path(remotePath)) {
  setPaths({remotePath});
}

// Both nested events have no parent. Their completion handlers clear these pointers before calling
// deleteLater(), so only an event that has not completed is deleted here.
MConflictedFileEvent::~MConflictedFileEvent() {
  delete m_checksum;
  delete m_download;
}

// Takes the expected values from the remote record. Without one, startEvent() falls back on the
// database row, and m_revisionKnown tells it whether the revision must come from there as well.
void MConflictedFileEvent::setInfo(const MConfirmFileNoModified* record) {
  if (!record) return;
  // Hexadecimal digits in one letter case, as the rows keep them.
  m_expectedChecksum = record->checksum.toLower();
  m_expectedSize = record->size;
  m_expectedModified = record->modified;
  m_expectedCreated = record->created;
  m_expectedRevision = record->revision;
  m_revisionKnown = true;
}

QString MConflictedFileEvent::toString() const {
  return QStringLiteral("CONFFE %1 - %2").arg(m_remotePath, m_expectedChecksum);
}

// The first outcome wins and later calls do nothing. finish() is queued, so a caller still inside
// startEvent() or a nested event's signal returns before eventCompleted() is emitted.
void MConflictedFileEvent::complete(bool success) {
  if (m_completed) return;
  m_completed = true;
  m_success = success;
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

void MConflictedFileEvent::startEvent() {
  if (!beginStart(mconflictedfileeventLog())) return;
  const auto ctx = context();
  const QString local = ctx && ctx->data() ? checkedLocalPath(ctx->data()->local, ctx->data()->remote, m_remotePath)
                                           : QString();
  // Without a context the local path is empty, so the first test also keeps the second from using
  // a null context.
  if (local.isEmpty() || !ctx->mDatabase) {
    mconflictedfileeventLog().warn(QStringLiteral("Refused conflict outside the sync folder %1").arg(m_remotePath));
    complete(false);
    return;
  }
  m_local = QFileInfo(local);
  // An empty checksum or a -1 counts as missing, and one missing value replaces all four from the
  // row. With a known checksum and size but a modified time of -1, checksum and size are taken
  // from the row too, so the four always describe one version.
  if (m_expectedChecksum.isEmpty() || m_expectedSize == -1 || m_expectedModified == -1 || m_expectedCreated == -1) {
    const MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_local.absoluteFilePath());
    if (!row.isValid()) {
      mconflictedfileeventLog().warn(QStringLiteral("unable to deduce intended checksum: %1").arg(m_local.absoluteFilePath()));
      complete(false);
      return;
    }
    m_expectedChecksum = row.mChecksum.toLower();
    m_expectedSize = row.mLocalSize;
    m_expectedModified = row.mModified;
    m_expectedCreated = row.mCreated;
    // Without the remote record the row's own revision is the one the file is meant to have.
    if (!m_revisionKnown) m_expectedRevision = row.mRevision;
  }
  // The event runs the checksum itself. The pointer is stored and the signal connected before the
  // start, because checksumCompleted() relies on both.
  m_checksum = new MChecksumEvent(m_local, m_expectedChecksum);
  connect(m_checksum, &MAbstractEvent::eventCompleted, this, &MConflictedFileEvent::checksumCompleted);
  m_checksum->startEvent();
}

void MConflictedFileEvent::checksumCompleted() {
  MChecksumEvent* sum = m_checksum;
  // Cleared first, so that neither abortEvent() nor the destructor touches an event already handed
  // to deleteLater().
  m_checksum = nullptr;
  if (!sum) return;
  const bool same = sum->wasSuccess();
  m_localChecksum = sum->result();
  qDebug() << "void MSync::MConflictedFileEvent::checksumCompleted()" << sum->toString() << "true";
  sum->deleteLater();
  if (m_aborted) {
    complete(false);
    return;
  }
  const auto ctx = context();
  const QString path = m_local.absoluteFilePath();
  // This covers a differing checksum and a file that could not be read. In the second case
  // m_localChecksum is empty, which startHandlingConflict() tests before it moves anything for an
  // upload.
  if (!same) {
    if (FileSystem::exists(path)) {
      mconflictedfileeventLog().trace(QStringLiteral("No checksum match! Real conflict"));
      startHandlingConflict();
    } else {
      mconflictedfileeventLog().warn(QStringLiteral("File no longer exists %1").arg(path));
      complete(false);
    }
    return;
  }
  // QFileInfo caches what it has read; the refresh makes the time and size recorded below the
  // present ones.
  m_local.refresh();
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(path);
  const qint64 modified = seconds(m_local.lastModified());
  if (row.isValid()) {
    mconflictedfileeventLog().trace(QStringLiteral("Checksum match! Just update locally %1")
                    .arg(QStringLiteral("%1 - %2 - S: %3 - %4 - M: %5 - %6")
                             .arg(m_expectedChecksum, path)
                             .arg(m_expectedSize)
                             .arg(row.mLocalSize)
                             .arg(modified)
                             .arg(row.mModified)));
    // Time and size come from the disk, checksum and revision from the expected version, so the
    // row describes the local file as up to date with that revision.
    row.setModified(modified);
    row.setChecksum(m_expectedChecksum);
    row.setLocalSize(FileSystem::get_size(m_local));
    row.setRevision(static_cast<int>(m_expectedRevision));
    row.setLocalState(UpdatedFileState);
    complete(ctx->mDatabase->updateFileById(row));
    return;
  }
  // The content is right but no row knows the file, so one is built from the disk. As the
  // checksums are equal, the local size serves as the remote size too.
  MSyncFile fresh(m_local);
  fresh.setRemotePath(mfspath_from_local(ctx->data()->local, ctx->data()->remote, fresh.mLocalPath));
  fresh.setLocalState(UpdatedFileState);
  fresh.setChecksum(m_expectedChecksum);
  fresh.setModified(modified);
  fresh.setCreated(mupl::uploaddata::creationTime(m_local));
  fresh.setLocalSize(FileSystem::get_size(m_local));
  fresh.setRemoteSize(FileSystem::get_size(m_local));
  if (ctx->mFolderCache) fresh.setFolderId(ctx->mFolderCache->GetParentFolderIdForFile(fresh.mLocalPath));
  fresh.setRevision(static_cast<int>(m_expectedRevision));
  const bool ok = ctx->mDatabase->insertFile(fresh, false);
  if (!ok) mconflictedfileeventLog().trace(QStringLiteral("unable to insert identical file %1").arg(toString()));
  complete(ok);
}

void MConflictedFileEvent::startHandlingConflict() {
  const auto ctx = context();
  const QString path = m_local.absoluteFilePath();
  const MSyncFile row = ctx->mDatabase->getFileByLocalPath(path);
  // Both states mean the account's version is already due for this path. The local file is still
  // moved aside, but this event does not upload the copy, so it needs no local checksum.
  const bool downloading = row.isValid() && (row.mLocalState == DownloadingFileState || row.mLocalState == BlockedFileState);
  if (downloading && row.mLocalState == DownloadingFileState) mconflictedfileeventLog().trace(QStringLiteral("File is downloading... do that instead"));
  if (!downloading) {
    mconflictedfileeventLog().trace(QStringLiteral("Normal conflict..."));
    // The copy is posted with the checksum just read; without one nothing is moved.
    if (m_localChecksum.isEmpty()) {
      mconflictedfileeventLog().warn(QStringLiteral("No checksum of the local version of %1").arg(path));
      complete(false);
      return;
    }
  }
  // The local version differs from the account's: it keeps its content under a free conflict
  // name beside it, so that the account's version can come down to the file's own path. The
  // rename is this event's own; its echo must not become a move of the account's file.
  const QString aside = eventsupport::freeConflictPath(path);
  if (!eventsupport::mayChangeLocally(ctx, aside)) {
    mconflictedfileeventLog().warn(QStringLiteral("Unable to keep the local version of %1 aside").arg(path));
    complete(false);
    return;
  }
  // Entered before the rename, since the file system may report the change as soon as it happens.
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(path, aside);
  if (!FileSystem::rename_no_replace(path, aside)) {
    mconflictedfileeventLog().warn(QStringLiteral("Unable to keep the local version of %1 aside").arg(path));
    complete(false);
    return;
  }
  m_conflictLocal = aside;
  // From here on the copy's remote path follows the name chosen on disk, so file and row agree.
  m_conflictPath = ctx->remote_path_from_local(aside);
  mconflictedfileeventLog().info(QStringLiteral("Kept the local version of %1 as %2").arg(path, aside));
  if (downloading) {
    // The row already waits for the account's version; the kept copy is a new local file
    // that the next check uploads.
    startDownload(row.mRemotePath);
    return;
  }
  postConflictCopy();
}

void MConflictedFileEvent::postConflictCopy() {
  const auto ctx = context();
  // The upload service takes paths below the account, without the user's own first segment.
  QString remoteRoot = ctx->data()->remote;
  const QString user = QLatin1Char('/') + ctx->data()->username + QLatin1Char('/');
  // Cuts the user's segment but keeps the slash after it: for user u1, "/u1/" has 4 characters, so
  // "/u1/docs" is cut from position 3 and gives "/docs". A root of just "/u1" lacks the closing
  // slash and stays as it is.
  if (remoteRoot.startsWith(user)) remoteRoot = remoteRoot.mid(user.size() - 1);
  auto data = mupl::uploaddata::create(mupl::root::create(ctx->data()->local, remoteRoot), m_conflictLocal);
  if (!data || data->remotepath.isEmpty()) {
    mconflictedfileeventLog().warn(QStringLiteral("Unable to upload the conflict copy %1").arg(m_conflictLocal));
    putBack();
    return;
  }
  // Read once already: the engine does not checksum it again.
  data->checksum = m_localChecksum;
  m_copy = data;
  connect(m_stub.get(), &mupl::uploadstub::finished, this,
          [this](std::shared_ptr<mupl::uploadrequest> req, Error err) { copyFinished(req, err); }, Qt::DirectConnection);
  m_copyId = m_stub->post(data);
}

void MConflictedFileEvent::copyFinished(std::shared_ptr<mupl::uploadrequest> request, const Error& error) {
  // Matched by the request posted, not by path: the engine reports its own names.
  if (!request || request->id != m_copyId || m_copyId == 0) return;
  // With the id at 0 a repeated answer fails the test above, and abortEvent() sees that no upload
  // is left to stop.
  m_copyId = 0;
  // Kept since the post because the new row takes its checksum, size and times from the data that
  // was uploaded.
  const std::shared_ptr<mupl::uploaddata> copy = std::move(m_copy);
  if (m_aborted) {
    complete(false);
    return;
  }
  if (error.type() != Error::NoError) {
    // The flag lets hasCapacityError() tell a full account from other failures, as finish() gets
    // no error here.
    if (error.type() == Error::CapacityError) setCapacityError(true);
    mconflictedfileeventLog().warn(QStringLiteral("Conflict copy of %1 failed: %2. Both versions are kept")
                   .arg(m_remotePath, error.errorString()));
    putBack();
    return;
  }
  const auto ctx = context();
  // The uploaded copy is recorded as an up-to-date file of its own, with equal local and remote
  // sizes. A failed insert is only logged: the copy is already on the server, so the download goes
  // ahead.
  MSyncFile row{QFileInfo(m_conflictLocal)};
  row.setRemotePath(m_conflictPath);
  row.setChecksum(copy->checksum);
  row.setLocalSize(copy->size);
  row.setRemoteSize(copy->size);
  row.setModified(copy->mod);
  row.setCreated(copy->cre);
  row.setLocalState(UpdatedFileState);
  if (ctx->mFolderCache) row.setFolderId(ctx->mFolderCache->GetParentFolderIdForFile(m_conflictLocal));
  if (!ctx->mDatabase->insertFile(row, false))
    mconflictedfileeventLog().warn(QStringLiteral("Unable to record the conflict copy %1").arg(m_conflictLocal));
  startDownload(m_remotePath);
}

void MConflictedFileEvent::putBack() {
  // The local version goes back to its own path while that is still free: the next check
  // meets the same conflict again. Where something took the path meanwhile it stays aside.
  const auto ctx = context();
  const QString path = m_local.absoluteFilePath();
  if (ctx && ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(m_conflictLocal, path);
  if (FileSystem::rename_no_replace(m_conflictLocal, path)) m_conflictLocal.clear();
  // The event fails whether or not the rename worked, since the conflict is not settled in either
  // case.
  complete(false);
}

// Describes the account's version as an upload notice by the user, which is what MDownloadEvent is
// built from. The expected checksum, size, times and revision found in startEvent() are carried
// over.
void MConflictedFileEvent::startDownload(const QString& remotePath) {
  const auto ctx = context();
  MNote::MNotification note(MNote::Upload, remotePath);
  note.setChecksum(m_expectedChecksum);
  note.setSize(m_expectedSize);
  note.setModified(m_expectedModified);
  note.setCreated(m_expectedCreated);
  note.setRevision(static_cast<int>(m_expectedRevision));
  note.setUsername(ctx->data()->username);
  note.setActor(ctx->data()->username);
  m_download = new MDownloadEvent(note);
  connect(m_download, &MAbstractEvent::eventCompleted, this, &MConflictedFileEvent::downloadCompleted);
  m_download->startEvent();
  // The pointer can be null again here: if the download completes inside startEvent(),
  // downloadCompleted() has already cleared it.
  mconflictedfileeventLog().trace(QStringLiteral("Started event %1").arg(m_download ? m_download->toString() : QString()));
}

void MConflictedFileEvent::downloadCompleted() {
  MDownloadEvent* down = m_download;
  m_download = nullptr;
  if (!down) return;
  mconflictedfileeventLog().trace(QStringLiteral("Download was completed for conflicted file... %1").arg(down->toString()));
  const bool ok = down->wasSuccess();
  down->deleteLater();
  complete(ok);
}

// True means that this event stops without reporting completion. False is returned only while the
// download is still ending; downloadCompleted() then finishes this event.
bool MConflictedFileEvent::abortEvent() {
  if (standsIn(this)) return MAbstractEvent::abortEvent();
  m_aborted = true;
  if (m_checksum) {
    // The checksum's end no longer matters; the event is finished with.
    m_checksum->disconnect(this);
    MChecksumEvent* sum = m_checksum;
    m_checksum = nullptr;
    qDebug() << "virtual bool MSync::MConflictedFileEvent::abortEvent()" << "not waiting for active checksum";
    // With the signal disconnected no answer comes back, but the service is still told to stop
    // reading the file.
    sum->abortEvent();
    sum->deleteLater();
    return true;
  }
  if (m_download) {
    if (m_download->abortEvent()) {
      delete m_download;
      m_download = nullptr;
      return true;
    }
    return false;
  }
  if (m_copyId != 0) {
    // The copy's answer would start the download; it is dropped instead. The local version
    // stays under its conflict name.
    m_stub->abort(m_copyId);
    m_copyId = 0;
    m_copy.reset();
  }
  return true;
}

}  // namespace MSync
