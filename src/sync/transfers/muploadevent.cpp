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
#include "sync/intake/uploadechoes.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace MSync {

namespace {
// Looked up once: every transfer logs several lines, most of them below the level in force.
const MLogger::Logger& muploadeventLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MULE"));
  return l;
}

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
  s.isSpecial = !s.isLink && !s.isDir && (st.mode & Platform::ModeTypeMask) != Platform::ModeRegular;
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

namespace {

uint mixUnits(const QChar* p, int n, bool asciiLower) {
  uint h = 2166136261u;
  for (int i = 0; i < n; ++i) {
    ushort c = p[i].unicode();
    if (asciiLower && c >= 'A' && c <= 'Z') c = ushort(c + ('a' - 'A'));
    h = (h ^ c) * 16777619u;
  }
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  return h;
}

}  // namespace

uint MUploadEvent::lowerHashOf(const QString& path) const {
  // The kept text is held, so a path sharing its data has the same characters.
  if (!path.isNull() && path.isSharedWith(m_hashed)) return m_hashedValue;
  m_hashed = path;
  m_hashedValue = lowerHashOfText(path);
  return m_hashedValue;
}

uint MUploadEvent::lowerHashOfText(const QString& path) {
  const QChar* p = path.constData();
  const int n = path.size();
  for (int i = 0; i < n; ++i) {
    if (p[i].unicode() >= 0x80) {
      // Beyond ASCII the lower-case form is Qt's, as the comparison of two paths takes it.
      const QString lower = path.toLower();
      return mixUnits(lower.constData(), lower.size(), false);
    }
  }
  return mixUnits(p, n, true);
}

MUploadEvent::MUploadEvent(const QString& path, bool force) : MUploadEvent(path, force, LocalFileStat::of(path)) {}

MUploadEvent::MUploadEvent(const QString& path, bool force, const LocalFileStat& stat)
    : MAbstractEvent(Upload), m_stub(mupl::uploadstub::create()), m_number(upload_event_nr++), m_force(force) {
  if (!is_queued(path)) enqueue(path, stat);
}

MUploadEvent::MUploadEvent(bool retry)
    : MAbstractEvent(Upload), m_stub(mupl::uploadstub::create()), m_number(upload_event_nr++), m_retry(retry) {}

MUploadEvent::~MUploadEvent() { dropConnection(); }

int MUploadEvent::indexOf(const QString& path, uint hash) const {
  const auto head = m_byHash.constFind(hash);
  if (head == m_byHash.constEnd()) return -1;
  for (int i = head.value(); i >= 0; i = m_files[size_t(i)].sameHash)
    if (m_files[size_t(i)].path == path) return i;
  return -1;
}

MUploadEventFileContainer* MUploadEvent::queuedFile(const QString& path) {
  const int i = indexOf(path);
  return i >= 0 && m_files[size_t(i)].queued ? &m_files[size_t(i)] : nullptr;
}

const MUploadEventFileContainer* MUploadEvent::queuedFile(const QString& path) const {
  const int i = indexOf(path);
  return i >= 0 && m_files[size_t(i)].queued ? &m_files[size_t(i)] : nullptr;
}

bool MUploadEventFileContainer::changed() const {
  const LocalFileStat now = LocalFileStat::of(absolute);
  return now.size != size || uint(now.modified) != modified;
}

QString MUploadEventFileContainer::change() const {
  return QStringLiteral("Size old:%1 new:%2 ").arg(size).arg(LocalFileStat::of(absolute).size);
}

bool MUploadEvent::is_queued(const QString& path) const {
  return path == QLatin1String("/") || queuedFile(path) != nullptr;
}

bool MUploadEvent::waitsToStart(const QString& path) const {
  const MUploadEventFileContainer* file = queuedFile(path);
  return file && !file->running && file->request == -1;
}

QStringList MUploadEvent::paths() const {
  QStringList list;
  list.reserve(m_queuedCount);
  for (const MUploadEventFileContainer& f : m_files)
    if (f.queued) list.append(f.path);
  return list;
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
  startPending();
  return true;
}

void MUploadEvent::startPending() {
  const StartBatch batch;
  while (m_nextStart < int(m_files.size()) && (m_window == 0 || m_outstanding.size() < m_window)) {
    MUploadEventFileContainer& file = m_files[size_t(m_nextStart++)];
    if (file.queued) StartUploadingFile(file);
  }
}

bool MUploadEvent::enqueue(const QString& path, const LocalFileStat& stat) {
  if (path.isEmpty() || stat.isDir) return false;
  if (stat.isLink) {
    muploadeventLog().warn(QStringLiteral("skipping upload of symlink: %1 => %2 ").arg(path, QFileInfo(path).symLinkTarget()));
    return false;
  }
  if (stat.isSpecial) {
    muploadeventLog().info(QStringLiteral("skipping upload of %1: not a regular file").arg(path));
    return false;
  }
  if (path.midRef(path.lastIndexOf(QLatin1Char('/')) + 1) == kMarkerName) return false;
  const std::shared_ptr<msynccontext> ctx = context();
  // Only files strictly inside the sync folder ever go up.
  // The absolute path and its folder are made once; everything below reads them.
  MUploadEventFileContainer file;
  file.path = path;
  file.absolute = absolute_file_path(path);
  if (ctx && ctx->data() && !path_is_below(ctx->data()->local, file.absolute)) {
    muploadeventLog().warn(QStringLiteral("Refusing upload outside the sync folder %1").arg(path));
    return false;
  }
  file.size = stat.size;
  file.modified = uint(stat.modified);
  file.modifiedSeconds = stat.modified;
  file.created = stat.exists ? stat.created : 0;
  file.exists = stat.exists;
  const int slash = file.absolute.lastIndexOf(QLatin1Char('/'));
  const QString parent = file.absolute.left(qMax(0, slash));
  if (!needs_upload(file, parent)) return false;
  // The pending record takes the next id; the ids of all events count down from the largest int.
  file.id = --upload_event_id;
  file.queued = true;
  file.lowerHash = lowerHashOf(path);
  const int index = int(m_files.size());
  const auto head = m_byHash.find(file.lowerHash);
  if (head == m_byHash.end()) {
    m_byHash.insert(file.lowerHash, index);
  } else {
    // What belongs to the path itself goes on with its new record.
    const int earlier = indexOf(path, file.lowerHash);
    if (earlier >= 0) {
      const MUploadEventFileContainer& was = m_files[size_t(earlier)];
      file.running = was.running;
      file.request = was.request;
      file.rowMade = file.rowMade || was.rowMade;
    }
    file.sameHash = head.value();
    head.value() = index;
  }
  m_files.push_back(file);
  ++m_queuedCount;
  m_totalFiles += 1;
  m_totalBytes += file.size;
  if (ctx && ctx->mFolderCache) {
    if (!ctx->mFolderCache->ContainsFolder(slash >= 1 ? parent : QStringLiteral("/")))
      ctx->mFolderCache->AddPathsForFile(file.absolute);
    if (path == file.absolute && slash >= 0)
      ctx->mFolderCache->AddWorkingFile(path, parent);
    else
      ctx->mFolderCache->AddWorkingFile(path);
  }
  return true;
}

bool MUploadEvent::needs_upload(MUploadEventFileContainer& file, const QString& parent) {
  const QString& path = file.absolute;
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->data()) return true;
  // The row a new file gets. Most files offered in a burst are new: their row is written
  // straight away, and only a path that has a row already is looked up and compared.
  MSyncFile made;
  made.mValid = true;
  made.setLocalPath(path);
  made.setRemotePath(mfspath_from_local(ctx->data()->local, ctx->data()->remote, path));
  made.setLocalState(UploadingFileState);
  if (ctx->mFolderCache) made.setFolderId(ctx->mFolderCache->GetFolderId(parent));
  // A windowed batch can hold every file of the sync folder, and each remote path is made
  // again in a moment when its file starts: only a batch started whole keeps it.
  const bool keepRemote = m_window == 0;
  if (ctx->mDatabase->insertNewFile(made)) {
    file.rowMade = true;
    if (keepRemote) file.remote = made.mRemotePath;
    return true;
  }
  const MSyncFile row = ctx->mDatabase->getFileStampByLocalPath(path);
  if (row.isValid()) {
    // Changed as has_changed() says, from what was read when the file was offered.
    const bool changed = !file.exists || qint64(file.modified) != row.mModified || row.mLocalSize != file.size;
    if (m_force || row.mLocalState == DiscoveredFileState || row.mLocalState == UploadingFileState || changed)
      return true;
    if (m_retry) BlockIndex::ReportUploadResult(path, true);
    return false;
  }
  if (!ctx->mDatabase->insertFile(made, false))
    muploadeventLog().warn(QStringLiteral("Unable to insert file for upload : [%1] = [%2]").arg(path, made.mRemotePath));
  else
    file.rowMade = true;
  if (keepRemote) file.remote = made.mRemotePath;
  return true;
}

void MUploadEvent::startEvent() {
  if (!beginStart(muploadeventLog())) return;
  emit eventStarted();
  if (m_stub) m_connection = connect(m_stub.get(), &mupl::uploadstub::finished, this, &MUploadEvent::finished);
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mManager)
    m_unavailable = connect(ctx->mManager, &MSyncManager::mountpoint_unavailiable, this,
                            &MUploadEvent::mountpoint_unavailiable);
  if (m_queuedCount > 0) {
    startPending();
    finishedUploading();
    return;
  }
  QMetaObject::invokeMethod(this, "finishedUploading", Qt::QueuedConnection);
}

bool MUploadEvent::StartUploadingFile(MUploadEventFileContainer& file) {
  // A path whose earlier queueing still runs is not started again: that run's result counts.
  if (file.running || !file.queued) return false;
  file.running = true;
  const std::shared_ptr<msynccontext> ctx = context();
  QString localRoot;
  QString remoteRoot;
  QString user;
  if (ctx && ctx->data()) {
    localRoot = ctx->data()->local;
    remoteRoot = ctx->data()->remote;
    user = ctx->data()->username;
    // The remote path made with the file's new row, else made here.
    const QString remote = file.remote.isEmpty() ? mfspath_from_local(localRoot, remoteRoot, file.absolute) : file.remote;
    if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(remote, BusyType::Download);
    if (ctx->mUploadEchoes) ctx->mUploadEchoes->started(remote);
  }
  if (!m_root || localRoot != m_rootLocal || remoteRoot != m_rootRemote || user != m_rootUser) {
    // The upload service takes paths below the account, without the user's own first segment.
    QString uploadRemote = remoteRoot;
    if (ctx && ctx->data() && uploadRemote.startsWith(QLatin1Char('/') + user + QLatin1Char('/')))
      uploadRemote = uploadRemote.mid(user.size() + 1);
    m_root = mupl::root::create(localRoot, uploadRemote);
    m_rootLocal = localRoot;
    m_rootRemote = remoteRoot;
    m_rootUser = user;
  }
  // What was read of the file when it was queued: the engine checks it against the file again
  // before it sends a byte.
  auto data = mupl::uploaddata::create(m_root, file.absolute, file.size, file.modifiedSeconds, file.created);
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
  if (m_window > 0 && id >= 0) m_outstanding.insert(id);
  file.request = id;
  return true;
}

bool MUploadEvent::pathIsActive(const QString& path) const {
  const uint hash = lowerHashOf(path);
  int found = indexOf(path, hash);
  if (found >= 0 && !m_files[size_t(found)].queued) found = -1;
  if (found < 0) {
    // Under another case: the newest queued path of the same lower-case form.
    const auto head = m_byHash.constFind(hash);
    QString lower;
    for (int i = head == m_byHash.constEnd() ? -1 : head.value(); i >= 0; i = m_files[size_t(i)].sameHash) {
      const MUploadEventFileContainer& f = m_files[size_t(i)];
      if (!f.queued) continue;
      if (lower.isNull()) lower = path.toLower();
      if (f.path.toLower() == lower) {
        found = i;
        break;
      }
    }
  }
  return found >= 0 && m_files[size_t(found)].changed();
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

void MUploadEvent::complete(MUploadEventFileContainer& file, const Error& err) {
  if (err.type() != Error::NoError) {
    m_failedFiles += 1;
    m_failedBytes += file.size;
  } else {
    m_uploadedFiles += 1;
    m_uploadedBytes += file.size;
  }
  file.running = false;
  removeWorking(file.path);
}

void MUploadEvent::finished(std::shared_ptr<mupl::uploadrequest> req, Error err) {
  const bool freed = req && m_outstanding.remove(req->id);
  answered(req, err);
  // Whatever became of the file, its answer made room in the window for the next one.
  if (freed && !m_completed && !isAborted()) startPending();
}

void MUploadEvent::answered(const std::shared_ptr<mupl::uploadrequest>& req, const Error& err) {
  if (!req || !req->data || m_completed) return;
  const std::shared_ptr<msynccontext> ctx = context();
  const QString path = req->data->localpath;
  if (!ctx || !ctx->data() || !path_is_below(ctx->data()->local, path)) return;
  // Each queued file is counted once: a second result for it (a late one after a restart of
  // its upload) changes nothing.
  const int index = indexOf(path);
  if (index < 0 || !m_files[size_t(index)].queued || !m_files[size_t(index)].running) return;
  if (err.type() != Error::NoError) Errorhub::get()->report(err, QStringLiteral("sync-upload"));
  complete(m_files[size_t(index)], err);
  // What the account announced of the path while the upload ran is decided once the row is
  // written, on whichever way this answer leaves.
  struct HandOn {
    MSyncManager* manager = nullptr;
    UploadEchoes::Outcome echo;
    ~HandOn() {
      if (manager) manager->takeUploadOutcome(echo);
    }
  } handOn;
  if (ctx->mUploadEchoes) {
    handOn.manager = ctx->mManager;
    // One stopped on its way because the account moved or deleted its place may have landed all
    // the same (its bytes had gone, the service's answer was not waited for): its announcement
    // is waited for as for one that arrived, and says where it landed.
    const bool mayHaveLanded = err.type() == Error::NoError || m_goneInAccount.contains(path);
    const QString remote = mfspath_from_local(ctx->data()->local, ctx->data()->remote, path);
    handOn.echo = ctx->mUploadEchoes->answered(remote, mayHaveLanded ? req->data->checksum : QString());
    // Nothing of it reached the account, so no announcement of it will come: the mark set for
    // that announcement goes, or it would swallow the next revision another computer stores.
    if (!mayHaveLanded && ctx->mIgnoreList) ctx->mIgnoreList->checkShouldIgnoreAndRelease(remote, MolvoCommon::MUuid(), BusyType::Download);
  }
  if (isAborted()) {
    finishedUploading();
    return;
  }
  // A copy: the calls below may queue more files.
  const MUploadEventFileContainer queued = m_files[size_t(index)];
  const qint64 size = queued.size;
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
      if (queued.rowMade && ctx->mDatabase && !ctx->mDatabase->removeFileByLocalPath(path)) {
        muploadeventLog().error(QStringLiteral("Unable to remove from database %1").arg(path));
      } else {
        muploadeventLog().warn(QStringLiteral("Cleared %1 from queue").arg(path));
        m_failedFiles -= 1;
        m_failedBytes -= size;
        m_totalFiles -= 1;
        m_totalBytes -= size;
      }
      // It may have gone with a folder above it that the user moved: the move, told before or
      // after this, brings the change along to where the file is now.
      if (ctx->mManager) ctx->mManager->followGoneUpload(path, queued.rowMade);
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
      if (LoggingEnabled()) muploadeventLog().error(QStringLiteral("Failed upload %1 : %2").arg(path, toString()));
    }
    finishedUploading();
    return;
  }

  if (m_goneInAccount.contains(path)) {
    // Arrived though it was stopped: where it landed in the account is not known here, so its
    // row does not vouch for it; the move sends it again from its new place, a delete keeps it.
    muploadeventLog().info(QStringLiteral("%1 went up as it was moved or deleted in the account: it is sent again").arg(path));
    finishedUploading();
    return;
  }
  const bool changedSince = queued.changed();
  MSyncFile row = ctx->mDatabase ? ctx->mDatabase->getFileByLocalPath(path) : MSyncFile();
  if (!row.isValid()) muploadeventLog().error(QStringLiteral("Invalid file in completed upload... [%1]").arg(path));
  row.setChecksum(req->data->checksum);
  if (row.mFolderId == 0 && ctx->mFolderCache) {
    const MSyncFolder folder = ctx->mFolderCache->GetFolderByPath(row.folderPath());
    if (folder.isValid()) row.setFolderId(folder.databaseID());
    else muploadeventLog().warn(QStringLiteral("Invalid folder for completed upload %1").arg(path));
  }
  // The row takes what was queued, not what is on disk now: a later edit then still differs
  // from it and is uploaded in its turn.
  row.setModified(qint64(queued.modified));
  row.setCreated(req->data->cre);
  row.setLocalSize(size);
  row.setRemoteSize(size);
  // The revision the upload became, once the account has announced it; until then the row
  // keeps the one it was edited from.
  if (handOn.echo.own && handOn.echo.revision > 0 && handOn.echo.moveFrom.isEmpty()) row.setRevision(handOn.echo.revision);
  row.setLocalState(UpdatedFileState);
  // A row lost to a crash still says uploading: the next start compares and uploads again.
  if (ctx->mDatabase && row.isValid()) ctx->mDatabase->holdCommit();
  if (ctx->mDatabase && row.isValid() && !ctx->mDatabase->updateFileById(row))
    muploadeventLog().warn(QStringLiteral("Unable to update file after upload %1").arg(path));
  if (ctx->mIgnoreList) ctx->mIgnoreList->noteUploaded(path);
  // A file where a synced folder was is in the account now, so the folder is not: its rows go.
  // Not before: the delete of the folder, which runs first, compares the account with them.
  if (ctx->mFolderCache && ctx->mFolderCache->ContainsFolder(path)) ctx->mFolderCache->DeleteFolder(path);
  if (changedSince) {
    muploadeventLog().trace(queued.change());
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
  if (const std::shared_ptr<msynccontext> ctx = context(); ctx && ctx->mDatabase) ctx->mDatabase->commitHeld();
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
  MUploadEventFileContainer* file = queuedFile(path);
  if (!file) return false;
  // Its record stays for what belongs to the path; nothing of it reaches the upload engine.
  file->queued = false;
  --m_queuedCount;
  m_totalFiles -= 1;
  m_totalBytes -= file->size;
  removeWorking(path);
  return true;
}

bool MUploadEvent::abortUpload(const QString& path) {
  m_abortedPaths.append(path);
  const int index = indexOf(path);
  if (index < 0 || m_files[size_t(index)].request == -1) return true;
  const int id = m_files[size_t(index)].request;
  if (m_stub) m_stub->abort(id);
  m_abortedIds.insert(id);
  return true;
}

QStringList MUploadEvent::stopGoneInAccount(const QString& local) {
  QStringList stopped;
  if (local.isEmpty() || m_completed) return stopped;
  for (const MUploadEventFileContainer& f : m_files)
    if (f.queued && path_is_within(local, f.path)) stopped << f.path;
  for (const QString& path : stopped) {
    const MUploadEventFileContainer* file = queuedFile(path);
    if (!file) continue;
    if (!file->running) {
      cancelUpload(path);
      continue;
    }
    m_goneInAccount.insert(path);
    abortUpload(path);
  }
  // Files taken out may have been all that was left to answer.
  if (!stopped.isEmpty() && isStarted()) QMetaObject::invokeMethod(this, "finishedUploading", Qt::QueuedConnection);
  return stopped;
}

bool MUploadEvent::coversRemoteDelete(const QString& remotePath) const {
  const std::shared_ptr<msynccontext> ctx = context();
  const QString local = ctx ? ctx->local_path_from_remote(remotePath) : QString();
  if (local.isEmpty()) return false;
  for (const MUploadEventFileContainer& f : m_files)
    if (f.queued && (f.path == local || Util::is_part_of_path(local, f.path))) return true;
  return false;
}

void MUploadEvent::mountpoint_unavailiable() {
  muploadeventLog().trace(QStringLiteral("uploads cancelled"));
  if (m_completed) return;
  // The storage went away: what runs is aborted, and the event ends once.
  abortEvent();
  m_completed = true;
  finish(Error(Error::NotAvailiable, QStringLiteral("uploads cancelled")));
}

}  // namespace MSync
