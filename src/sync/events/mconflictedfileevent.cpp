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
#include "sync/events/mchecksumevent.h"
#include "sync/events/syncevents.h"
#include "sync/filters/msyncfoldercache.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace MSync {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MCONFLICTE")); }

qint64 seconds(const QDateTime& t) { return t.isValid() ? t.toSecsSinceEpoch() : 0; }
}  // namespace

MConflictedFileEvent::MConflictedFileEvent(const QString& remotePath)
    : MAbstractEvent(ConflictedFile),
      m_stub(mupl::uploadstub::create()),
      m_remotePath(remotePath),
      m_conflictPath(FileSystem::next_conflicted_path(remotePath)) {
  setPaths({remotePath});
}

MConflictedFileEvent::~MConflictedFileEvent() {
  delete m_checksum;
  delete m_upload;
  delete m_download;
}

void MConflictedFileEvent::setInfo(const MConfirmFileNoModified* record) {
  if (!record) return;
  m_expectedChecksum = record->checksum;
  m_expectedSize = record->size;
  m_expectedModified = record->modified;
  m_expectedCreated = record->created;
  m_expectedRevision = record->revision;
  m_revisionKnown = true;
}

QString MConflictedFileEvent::toString() const {
  return QStringLiteral("CONFFE %1 - %2").arg(m_remotePath, m_expectedChecksum);
}

void MConflictedFileEvent::complete(bool success) {
  if (m_completed) return;
  m_completed = true;
  m_success = success;
  QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
}

void MConflictedFileEvent::startEvent() {
  if (!beginStart(log())) return;
  const auto ctx = context();
  const QString local = ctx && ctx->data() ? checkedLocalPath(ctx->data()->local, ctx->data()->remote, m_remotePath)
                                           : QString();
  if (local.isEmpty() || !ctx->mDatabase) {
    log().warn(QStringLiteral("Refused conflict outside the sync folder %1").arg(m_remotePath));
    complete(false);
    return;
  }
  m_local = QFileInfo(local);
  if (m_expectedChecksum.isEmpty() || m_expectedSize == -1 || m_expectedModified == -1 || m_expectedCreated == -1) {
    const MSyncFile row = ctx->mDatabase->getFileByLocalPath(m_local.absoluteFilePath());
    if (!row.isValid()) {
      log().warn(QStringLiteral("unable to deduce intended checksum: %1").arg(m_local.absoluteFilePath()));
      complete(false);
      return;
    }
    m_expectedChecksum = row.mChecksum;
    m_expectedSize = row.mLocalSize;
    m_expectedModified = row.mModified;
    m_expectedCreated = row.mCreated;
    // Without the remote record the row's own revision is the one the file is meant to have.
    if (!m_revisionKnown) m_expectedRevision = row.mRevision;
  }
  m_checksum = new MChecksumEvent(m_local, m_expectedChecksum);
  connect(m_checksum, &MAbstractEvent::eventCompleted, this, &MConflictedFileEvent::checksumCompleted);
  m_checksum->startEvent();
}

void MConflictedFileEvent::checksumCompleted() {
  MChecksumEvent* sum = m_checksum;
  m_checksum = nullptr;
  if (!sum) return;
  const bool same = sum->wasSuccess();
  qDebug() << "void MSync::MConflictedFileEvent::checksumCompleted()" << sum->toString() << "true";
  sum->deleteLater();
  if (m_aborted) {
    complete(false);
    return;
  }
  const auto ctx = context();
  const QString path = m_local.absoluteFilePath();
  if (!same) {
    if (FileSystem::exists(path)) {
      log().trace(QStringLiteral("No checksum match! Real conflict"));
      startHandlingConflict();
    } else {
      log().warn(QStringLiteral("File no longer exists %1").arg(path));
      complete(false);
    }
    return;
  }
  m_local.refresh();
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(path);
  const qint64 modified = seconds(m_local.lastModified());
  if (row.isValid()) {
    log().trace(QStringLiteral("Checksum match! Just update locally %1")
                    .arg(QStringLiteral("%1 - %2 - S: %3 - %4 - M: %5 - %6")
                             .arg(m_expectedChecksum, path)
                             .arg(m_expectedSize)
                             .arg(row.mLocalSize)
                             .arg(modified)
                             .arg(row.mModified)));
    row.setModified(modified);
    row.setChecksum(m_expectedChecksum);
    row.setLocalSize(FileSystem::get_size(m_local));
    row.setRevision(static_cast<int>(m_expectedRevision));
    row.setLocalState(UpdatedFileState);
    complete(ctx->mDatabase->updateFileById(row));
    return;
  }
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
  if (!ok) log().trace(QStringLiteral("unable to insert identical file %1").arg(toString()));
  complete(ok);
}

void MConflictedFileEvent::startHandlingConflict() {
  const auto ctx = context();
  const QString path = m_local.absoluteFilePath();
  const MSyncFile row = ctx->mDatabase->getFileByLocalPath(path);
  if (row.isValid() && (row.mLocalState == DownloadingFileState || row.mLocalState == BlockedFileState)) {
    if (row.mLocalState == DownloadingFileState) log().trace(QStringLiteral("File is downloading... do that instead"));
    // The local file differs from both: it keeps its content under a free conflict name, so
    // the download never writes over it.
    const QString aside = FileSystem::next_conflicted_path(path);
    if (!path_is_below(ctx->data()->local, aside) || !Platform::renameNoReplace(path, aside)) {
      log().warn(QStringLiteral("Unable to keep the local version of %1 aside").arg(path));
      complete(false);
      return;
    }
    downloadRemoteVersion(row.mRemotePath);
    return;
  }
  if (m_revisionKnown) {
    // Both sides changed and the account's version is known: it comes down, and the download
    // keeps the local version under a free conflict name and hands it to the engine as a new
    // file. A conflict copy posted by checksum alone needs bytes the service may not hold.
    log().trace(QStringLiteral("Conflict: the local version is kept aside"));
    downloadRemoteVersion(m_remotePath);
    return;
  }
  log().trace(QStringLiteral("Normal conflict..."));
  const QString copyLocal = checkedLocalPath(ctx->data()->local, ctx->data()->remote, m_conflictPath);
  if (copyLocal.isEmpty()) {
    complete(false);
    return;
  }
  auto root = mupl::root::create(ctx->data()->local, ctx->data()->remote);
  auto data = mupl::uploaddata::create(root, copyLocal);
  if (!data) {
    complete(false);
    return;
  }
  data->remotepath = m_conflictPath.section(QLatin1Char('/'), 3, -1);
  data->size = m_expectedSize;
  data->checksum = m_expectedChecksum;
  data->mod = m_expectedModified;
  data->cre = m_expectedCreated;
  connect(m_stub.get(), &mupl::uploadstub::finished, this,
          [this](std::shared_ptr<mupl::uploadrequest> req, Error err) { copyFinished(req, err); }, Qt::DirectConnection);
  m_copyId = m_stub->post(data);
}

void MConflictedFileEvent::downloadRemoteVersion(const QString& remotePath) {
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
  log().trace(QStringLiteral("Started event %1").arg(m_download ? m_download->toString() : QString()));
}

void MConflictedFileEvent::copyFinished(std::shared_ptr<mupl::uploadrequest> request, const Error& error) {
  // Matched by the request posted, not by path: the engine reports its own names.
  if (!request || request->id != m_copyId || m_copyId == 0) return;
  m_copyId = 0;
  if (m_aborted) {
    complete(false);
    return;
  }
  if (error.type() != Error::NoError) {
    log().warn(QStringLiteral("Conflict copy of %1 failed: %2. Both versions are kept").arg(m_remotePath, error.errorString()));
    complete(false);
    return;
  }
  m_upload = new MUploadEvent(m_local.absoluteFilePath(), false);
  connect(m_upload, &MAbstractEvent::eventCompleted, this, &MConflictedFileEvent::uploadCompleted);
  m_upload->startEvent();
}

void MConflictedFileEvent::uploadCompleted() {
  MUploadEvent* up = m_upload;
  m_upload = nullptr;
  if (!up) return;
  if (up->hasCapacityError()) setCapacityError(true);
  const bool ok = up->wasSuccess();
  up->deleteLater();
  if (m_completed) return;
  m_completed = true;
  m_success = ok;
  finish();
}

void MConflictedFileEvent::downloadCompleted() {
  MDownloadEvent* down = m_download;
  m_download = nullptr;
  if (!down) return;
  log().trace(QStringLiteral("Download was completed for conflicted file... %1").arg(down->toString()));
  const bool ok = down->wasSuccess();
  down->deleteLater();
  complete(ok);
}

bool MConflictedFileEvent::abortEvent() {
  if (standsIn(this)) return MAbstractEvent::abortEvent();
  m_aborted = true;
  if (m_checksum) {
    // The checksum's end no longer matters; the event is finished with.
    m_checksum->disconnect(this);
    MChecksumEvent* sum = m_checksum;
    m_checksum = nullptr;
    qDebug() << "virtual bool MSync::MConflictedFileEvent::abortEvent()" << "not waiting for active checksum";
    sum->abortEvent();
    sum->deleteLater();
    return true;
  }
  if (m_upload) {
    qDebug() << "virtual bool MSync::MConflictedFileEvent::abortEvent()" << "waiting for upload abort";
    if (m_upload->abortEvent()) {
      delete m_upload;
      m_upload = nullptr;
      return true;
    }
    return false;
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
    // The copy's answer would start the local upload; it is dropped instead.
    m_stub->abort(m_copyId);
    m_copyId = 0;
  }
  return true;
}

}  // namespace MSync
