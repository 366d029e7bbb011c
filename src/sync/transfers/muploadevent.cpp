#include "sync/transfers/muploadevent.h"

#include <QDateTime>
#include <QMetaObject>
#include <utility>

#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace MSync {

namespace {
MLogger::Logger log() { return MLogger::logger(QStringLiteral("MULE")); }

// The marker file of a shared folder belongs to this client only.
const QString kMarkerName = QStringLiteral(".molvocloud");

}  // namespace

LocalFileStat LocalFileStat::of(const QString& path) {
  LocalFileStat s;
  Platform::FileStatus st;
  if (path.isEmpty() || Platform::lstatPath(path, &st) != 0) return s;
  s.isLink = (st.mode & Platform::ModeTypeMask) == Platform::ModeSymlink;
  s.size = st.size;
  s.modified = st.modifiedSeconds;
  s.created = st.bornSeconds >= 0 ? st.bornSeconds : s.modified;
  if (s.isLink) {
    // Links are never uploaded; their target only says whether anything is there.
    Platform::FileStatus target;
    if (Platform::statPath(path, &target) != 0) return s;
    st = target;
  }
  s.exists = true;
  s.isDir = (st.mode & Platform::ModeTypeMask) == Platform::ModeDirectory;
  return s;
}

namespace {
struct OpenStartBatch {
  int depth = 0;
  std::vector<std::shared_ptr<mupl::uploadstub>> stubs;
};
OpenStartBatch& openStartBatch() {
  thread_local OpenStartBatch batch;
  return batch;
}
}  // namespace

MUploadEvent::StartBatch::StartBatch() { ++openStartBatch().depth; }

MUploadEvent::StartBatch::~StartBatch() {
  OpenStartBatch& batch = openStartBatch();
  if (--batch.depth > 0) return;
  for (const auto& stub : std::exchange(batch.stubs, {})) stub->flush();
}

int MUploadEvent::upload_event_nr = 0;
int MUploadEvent::upload_event_id = 2147483647;

MUploadEventFileContainer::MUploadEventFileContainer(const QFileInfo& i)
    : MUploadEventFileContainer(i, LocalFileStat::of(i.absoluteFilePath())) {}

MUploadEventFileContainer::MUploadEventFileContainer(const QFileInfo& i, const LocalFileStat& stat)
    : MUploadEventFileContainer(i, i.absoluteFilePath(), stat) {}

MUploadEventFileContainer::MUploadEventFileContainer(const QFileInfo& i, const QString& absolute,
                                                     const LocalFileStat& stat)
    : info(i),
      path(absolute),
      size(stat.size),
      modified(uint(stat.modified)),
      modifiedSeconds(stat.modified),
      created(stat.exists ? stat.created : 0),
      exists(stat.exists) {}

bool MUploadEventFileContainer::changed() const {
  const LocalFileStat now = LocalFileStat::of(path);
  return now.size != size || uint(now.modified) != modified;
}

QString MUploadEventFileContainer::change() const {
  return QStringLiteral("Size old:%1 new:%2 ").arg(size).arg(LocalFileStat::of(path).size);
}

MUploadEvent::MUploadEvent(const QString& path, bool force) : MUploadEvent(path, force, LocalFileStat::of(path)) {}

MUploadEvent::MUploadEvent(const QString& path, bool force, const LocalFileStat& stat)
    : MAbstractEvent(Upload), m_stub(mupl::uploadstub::create()), m_number(upload_event_nr++), m_force(force) {
  if (!is_queued(path)) enqueue(path, stat);
}

MUploadEvent::MUploadEvent(bool retry)
    : MAbstractEvent(Upload), m_stub(mupl::uploadstub::create()), m_number(upload_event_nr++), m_retry(retry) {}

MUploadEvent::~MUploadEvent() { dropConnection(); }

bool MUploadEvent::is_queued(const QString& path) const {
  return path == QLatin1String("/") || m_queued.contains(path);
}

bool MUploadEvent::AddToUploadEvent(const QString& path) {
  if (is_queued(path)) return false;
  return AddToUploadEvent(path, LocalFileStat::of(path));
}

bool MUploadEvent::AddToUploadEvent(const QString& path, const LocalFileStat& stat) {
  if (isStarted()) return AddToRunningUploadEvent(path, stat);
  if (is_queued(path)) return false;
  return enqueue(path, stat);
}

bool MUploadEvent::AddToRunningUploadEvent(const QString& path) {
  if (is_queued(path)) return false;
  return AddToRunningUploadEvent(path, LocalFileStat::of(path));
}

bool MUploadEvent::AddToRunningUploadEvent(const QString& path, const LocalFileStat& stat) {
  if (is_queued(path) || !enqueue(path, stat)) return false;
  const StartBatch batch;
  while (!m_pending.isEmpty()) StartUploadingFile(m_pending.takeFirst());
  return true;
}

bool MUploadEvent::enqueue(const QString& path, const LocalFileStat& stat) {
  if (path.isEmpty() || stat.isDir) return false;
  const QFileInfo info(path);
  if (stat.isLink) {
    log().warn(QStringLiteral("skipping upload of symlink: %1 => %2 ").arg(path, info.symLinkTarget()));
    return false;
  }
  if (info.fileName() == kMarkerName) return false;
  const std::shared_ptr<msynccontext> ctx = context();
  // Only files strictly inside the sync folder ever go up.
  // The absolute path is made once; everything below reads it.
  const QString absolute = info.absoluteFilePath();
  if (ctx && ctx->data() && !path_is_below(ctx->data()->local, absolute)) {
    log().warn(QStringLiteral("Refusing upload outside the sync folder %1").arg(path));
    return false;
  }
  const MUploadEventFileContainer container(info, absolute, stat);
  if (!needs_upload(container)) return false;
  m_queued.insert(path, container);
  m_lower.insert(path.toLower(), path);
  m_order.append(path);
  m_totalFiles += 1;
  m_totalBytes += container.size;
  if (ctx && ctx->mFolderCache) {
    if (!ctx->mFolderCache->ContainsFolder(absolute.left(qMax(1, absolute.lastIndexOf(QLatin1Char('/'))))))
      ctx->mFolderCache->AddPathsForFile(absolute);
    ctx->mFolderCache->AddWorkingFile(path);
  }
  return true;
}

void MUploadEvent::addPending(const QString& path, const MUploadEventFileContainer& container, const QString& remote) {
  SyncManagerMessage::SyncFile r;
  r.localpath = path;
  r.remotepath = remote;
  r.size = container.size;
  r.created = uint(container.created);
  r.modified = container.modified;
  r.id = --upload_event_id;
  m_pending.append(r);
}

bool MUploadEvent::needs_upload(const MUploadEventFileContainer& container) {
  const QString& path = container.path;
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->data()) {
    addPending(path, container);
    return true;
  }
  if (ctx->mFolderCache && ctx->mFolderCache->ContainsFolder(path)) ctx->mFolderCache->DeleteFolder(path);
  // The row a new file gets. Most files offered in a burst are new: their row is written
  // straight away, and only a path that has a row already is looked up and compared.
  MSyncFile made(container.info);
  made.setRemotePath(mfspath_from_local(ctx->data()->local, ctx->data()->remote, path));
  made.setLocalState(UploadingFileState);
  if (ctx->mFolderCache) made.setFolderId(ctx->mFolderCache->GetParentFolderIdForFile(path));
  if (ctx->mDatabase->insertNewFile(made)) {
    m_rowsMade.insert(path);
    addPending(path, container, made.mRemotePath);
    return true;
  }
  const MSyncFile row = ctx->mDatabase->getFileStampByLocalPath(path);
  if (row.isValid()) {
    // Changed as has_changed() says, from what was read when the file was offered.
    const bool changed =
        !container.exists || qint64(container.modified) != row.mModified || row.mLocalSize != container.size;
    if (m_force || row.mLocalState == DiscoveredFileState || row.mLocalState == UploadingFileState || changed) {
      addPending(path, container);
      return true;
    }
    if (m_retry) BlockIndex::ReportUploadResult(path, true);
    return false;
  }
  if (!ctx->mDatabase->insertFile(made, false))
    log().warn(QStringLiteral("Unable to insert file for upload : [%1] = [%2]").arg(path, made.mRemotePath));
  else
    m_rowsMade.insert(path);
  addPending(path, container, made.mRemotePath);
  return true;
}

void MUploadEvent::startEvent() {
  if (!beginStart(log())) return;
  emit eventStarted();
  if (m_stub) m_connection = connect(m_stub.get(), &mupl::uploadstub::finished, this, &MUploadEvent::finished);
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mManager)
    m_unavailable = connect(ctx->mManager, &MSyncManager::mountpoint_unavailiable, this,
                            &MUploadEvent::mountpoint_unavailiable);
  if (!m_queued.isEmpty()) {
    {
      const StartBatch batch;
      while (!m_pending.isEmpty()) StartUploadingFile(m_pending.takeFirst());
    }
    finishedUploading();
    return;
  }
  QMetaObject::invokeMethod(this, "finishedUploading", Qt::QueuedConnection);
}

bool MUploadEvent::StartUploadingFile(const SyncManagerMessage::SyncFile& record) {
  const QString path = record.localpath;
  if (m_running.contains(path)) return false;
  const MUploadEventFileContainer container = m_queued.value(path);
  // A cancelled file's record is gone with it; one that is not queued any more is not started.
  if (!m_queued.contains(path)) return false;
  m_running.insert(container.path, record);
  const std::shared_ptr<msynccontext> ctx = context();
  QString localRoot;
  QString remoteRoot;
  if (ctx && ctx->data()) {
    localRoot = ctx->data()->local;
    remoteRoot = ctx->data()->remote;
    // The remote path made with the file's new row, else made here.
    if (ctx->mIgnoreList)
      ctx->mIgnoreList->addBusyPath(
          record.remotepath.isEmpty() ? mfspath_from_local(localRoot, remoteRoot, path) : record.remotepath,
          BusyType::Download);
  }
  // The upload service takes paths below the account, without the user's own first segment.
  QString uploadRemote = remoteRoot;
  if (ctx && ctx->data() && uploadRemote.startsWith(QLatin1Char('/') + ctx->data()->username + QLatin1Char('/')))
    uploadRemote = uploadRemote.mid(ctx->data()->username.size() + 1);
  // What was read of the file when it was queued: the engine checks it against the file again
  // before it sends a byte.
  auto data = mupl::uploaddata::create(mupl::root::create(localRoot, uploadRemote), container.path,
                                       container.size, container.modifiedSeconds, container.created);
  data->tag = -1;
  int id = -1;
  if (m_stub) {
    OpenStartBatch& batch = openStartBatch();
    if (batch.depth == 0) {
      id = m_stub->start(data);
    } else {
      id = m_stub->stage(data);
      // A stub flushed twice sends nothing the second time.
      if (batch.stubs.empty() || batch.stubs.back() != m_stub) batch.stubs.push_back(m_stub);
    }
  }
  m_startedIds.push_back(id);
  m_requestOf.insert(container.path, id);
  return true;
}

bool MUploadEvent::pathIsActive(const QString& path) const {
  QString candidate = path;
  if (!m_queued.contains(path)) candidate = m_lower.value(path.toLower(), path);
  if (candidate.isEmpty() || !m_queued.contains(candidate)) return false;
  return m_queued.value(candidate).changed();
}

QString MUploadEvent::toString() const {
  if (m_totalFiles == 0) return QStringLiteral("[%1]Incomplete").arg(m_number);
  if (m_failedFiles > 0)
    return QStringLiteral("[%6]Upload - %1 / %2 files uploaded [%3 / %4] but %5  errors")
        .arg(m_uploadedFiles)
        .arg(m_totalFiles)
        .arg(m_uploadedBytes)
        .arg(m_totalBytes)
        .arg(m_failedFiles)
        .arg(m_number);
  return QStringLiteral("[%5]Upload - %1 / %2 files uploaded [%3 / %4]")
      .arg(m_uploadedFiles)
      .arg(m_totalFiles)
      .arg(m_uploadedBytes)
      .arg(m_totalBytes)
      .arg(m_number);
}

void MUploadEvent::complete(const QString& path, const Error& err) {
  if (!m_queued.contains(path)) return;
  const qint64 size = m_queued.value(path).size;
  if (err.type() != Error::NoError) {
    m_failedFiles += 1;
    m_failedBytes += size;
  } else {
    m_uploadedFiles += 1;
    m_uploadedBytes += size;
  }
  m_running.remove(path);
  removeWorking(path);
}

void MUploadEvent::finished(std::shared_ptr<mupl::uploadrequest> req, Error err) {
  if (!req || !req->data || m_completed) return;
  const std::shared_ptr<msynccontext> ctx = context();
  const QString path = req->data->localpath;
  if (!ctx || !ctx->data() || !path_is_below(ctx->data()->local, path)) return;
  // Each queued file is counted once: a second result for it (a late one after a restart of
  // its upload) changes nothing.
  if (!m_running.contains(path) || !m_queued.contains(path)) return;
  if (err.type() != Error::NoError) Errorhub::get()->report(err, QStringLiteral("sync-upload"));
  complete(path, err);
  if (isAborted()) {
    finishedUploading();
    return;
  }
  const qint64 size = m_queued.value(path).size;
  if (err.type() == Error::AuthenticationError) {
    // Nothing is blocked and no row touched; the engine reads the mark.
    setAuthenticationError(true);
    finishedUploading();
    return;
  }
  if (err.type() != Error::NoError) {
    BlockActionType type = BlockedUploadFile;
    if (err.type() == Error::UploadRootDissappearedDuringUploadError) type = BlockMissingURoot;
    else if (err.type() == Error::CapacityError) type = BlockedUploadCapacity;
    if (err.is_write_locked()) type = BlockWriteLock;
    if (err.type() != Error::UploadRootDissappearedDuringUploadError && !FileSystem::exists(path)) {
      // Gone during its upload. A row made for this upload goes with it; a row of a file that
      // was synced before stays for the delete that the watcher reports.
      if (m_rowsMade.contains(path) && ctx->mDatabase && !ctx->mDatabase->removeFileByLocalPath(path)) {
        log().error(QStringLiteral("Unable to remove from database %1").arg(path));
      } else {
        log().warn(QStringLiteral("Cleared %1 from queue").arg(path));
        m_failedFiles -= 1;
        m_failedBytes -= size;
        m_totalFiles -= 1;
        m_totalBytes -= size;
      }
      finishedUploading();
      return;
    }
    // An upload the engine was told to drop (its file went away) blocks nothing.
    if (m_abortedIds.contains(req->id)) {
      finishedUploading();
      return;
    }
    if (m_retry) {
      if (BlockIndex::GetBlockType(path) == type) {
        BlockIndex::ReportUploadResult(path, false);
      } else {
        BlockIndex::ReportUploadResult(path, true);
        BlockIndex::AddBlockedEvent(Block(type, path, nullptr));
      }
    } else {
      BlockIndex::AddBlockedEvent(Block(type, path, nullptr));
      if (LoggingEnabled()) log().error(QStringLiteral("Failed upload %1 : %2").arg(path, toString()));
    }
    finishedUploading();
    return;
  }

  const MUploadEventFileContainer queued = m_queued.value(path);
  const bool changedSince = queued.changed();
  MSyncFile row = ctx->mDatabase ? ctx->mDatabase->getFileByLocalPath(path) : MSyncFile();
  if (!row.isValid()) log().error(QStringLiteral("Invalid file in completed upload... [%1]").arg(path));
  row.setChecksum(req->data->checksum);
  if (row.mFolderId == 0 && ctx->mFolderCache) {
    const MSyncFolder folder = ctx->mFolderCache->GetFolderByPath(row.folderPath());
    if (folder.isValid()) row.setFolderId(folder.databaseID());
    else log().warn(QStringLiteral("Invalid folder for completed upload %1").arg(path));
  }
  // The row takes what was queued, not what is on disk now: a later edit then still differs
  // from it and is uploaded in its turn.
  row.setModified(qint64(queued.modified));
  row.setCreated(req->data->cre);
  row.setLocalSize(size);
  row.setRemoteSize(size);
  row.setRevision(11);
  row.setLocalState(UpdatedFileState);
  if (ctx->mDatabase && row.isValid() && !ctx->mDatabase->updateFileById(row))
    log().warn(QStringLiteral("Unable to update file after upload %1").arg(path));
  if (changedSince) {
    log().trace(queued.change());
    BlockIndex::AddBlockedEvent(Block(BlockedUploadFile, path, nullptr));
  } else if (m_retry) {
    BlockIndex::ReportUploadResult(path, true);
  }
  finishedUploading();
}

void MUploadEvent::finishedUploading() {
  if (m_completed) return;
  if (m_uploadedFiles + m_failedFiles != m_totalFiles) return;
  m_completed = true;
  if (m_uploadedFiles > 0) addResult(EventResultAction(FilesUploaded, m_uploadedFiles, 0));
  if (m_retry) BlockIndex::ClearBusy();
  dropConnection();
  finishLater(wasSuccess() ? Error() : Error(Error::Incomplete, toString()));
}

void MUploadEvent::dropConnection() {
  if (m_connection) disconnect(m_connection);
  if (m_unavailable) disconnect(m_unavailable);
  m_connection = QMetaObject::Connection();
  m_unavailable = QMetaObject::Connection();
}

bool MUploadEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  if (isAborted()) return true;
  dropConnection();
  if (m_stub && !m_startedIds.empty()) m_stub->abort(m_startedIds);
  setAborted();
  return true;
}

bool MUploadEvent::cancelUpload(const QString& path) {
  if (!m_queued.contains(path)) return false;
  const MUploadEventFileContainer c = m_queued.take(path);
  m_lower.remove(path.toLower());
  m_order.removeAll(path);
  m_totalFiles -= 1;
  m_totalBytes -= c.size;
  // Its record goes too, so that nothing of it reaches the upload engine.
  for (int i = 0; i < m_pending.size(); ++i) {
    if (m_pending.at(i).localpath != c.path && m_pending.at(i).localpath != path) continue;
    m_pending.removeAt(i);
    break;
  }
  removeWorking(path);
  return true;
}

bool MUploadEvent::abortUpload(const QString& path) {
  m_abortedPaths.append(path);
  const auto it = m_requestOf.constFind(path);
  if (it == m_requestOf.constEnd()) return true;
  if (m_stub) m_stub->abort(it.value());
  m_abortedIds.insert(it.value());
  return true;
}

bool MUploadEvent::coversRemoteDelete(const QString& remotePath) const {
  const std::shared_ptr<msynccontext> ctx = context();
  const QString local = ctx ? ctx->local_path_from_remote(remotePath) : QString();
  if (local.isEmpty()) return false;
  for (auto it = m_queued.constBegin(); it != m_queued.constEnd(); ++it)
    if (it.key() == local || Util::is_part_of_path(local, it.key())) return true;
  return false;
}

void MUploadEvent::mountpoint_unavailiable() {
  log().trace(QStringLiteral("uploads cancelled"));
  if (m_completed) return;
  // The storage went away: what runs is aborted, and the event ends once.
  abortEvent();
  m_completed = true;
  finish(Error(Error::NotAvailiable, QStringLiteral("uploads cancelled")));
}

}  // namespace MSync
