#include "sync/transfers/mdownloadevent.h"

#include <climits>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>

#include "backup/watcher/event.h"
#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "platform/confined.h"
#include "platform/filestatus.h"
#include "platform/trash.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/eventsupport_p.h"
#include "sync/events/syncevents.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "sync/transfers/filecopy.h"
#include "sync/transfers/mcopyevent.h"

namespace MSync {

namespace {
// Looked up once: every transfer logs several lines, most of them below the level in force.
const MLogger::Logger& mdownloadeventLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MDLE"));
  return l;
}

const QString kEmptyMd5 = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
// No file of the service comes near this; a size beyond it is a damaged record, and keeping
// sizes below it keeps every sum of sizes far from overflowing.
constexpr qint64 kLargestFile = qint64(1) << 50;

int g_hintWaitMs = 5000;
int g_stallLimitMs = 300000;
std::function<qint64(const QString&)>& freeSpaceProbe() {
  static std::function<qint64(const QString&)> probe;
  return probe;
}

qint64 freeSpaceOf(const QString& path) {
  if (freeSpaceProbe()) return freeSpaceProbe()(path);
  return FileSystem::free_space_for_path(path, nullptr, nullptr);
}

// The owner shown for files that came from the account.
MolvoCommon::Owner downloadOwner() {
  return MolvoCommon::Owner(QStringLiteral("molvo"), QStringLiteral("Molvo"), MolvoCommon::PathInfo());
}

void signalHub(const char* key, const QString& path) {
  Errorhub::SimpleError e;
  e.message = path;
  Errorhub::get()->add_signal(QString::fromLatin1(key), e.toData());
}

// What stands at a local path, from one lstat, and a stat only where a link stands there (a
// batch of new files would otherwise cost several failed looks each). The fields follow a link
// where QFileInfo does: `dir`, `file`, `size` and `modified` are those of what it leads to.
struct Look {
  bool exists = false;    // anything at the name, a dangling link too
  bool resolves = false;  // and, for a link, something where it leads
  bool link = false;
  bool dir = false;
  bool file = false;
  qint64 size = 0;
  qint64 modified = 0;  // seconds since the epoch

  bool realFolder() const { return dir && !link; }
  bool realFile() const { return file && !link; }
};

Look lookAt(const QString& path) {
  Look look;
  Platform::ItemIdentity id;
  if (!Platform::lstatIdentity(path, &id)) return look;
  look.exists = true;
  look.link = id.isLink();
  if (look.link) {
    const QFileInfo target(path);
    look.resolves = target.exists();
    look.dir = target.isDir();
    look.file = target.isFile();
    look.size = look.resolves ? target.size() : 0;
    look.modified = look.resolves ? target.lastModified().toSecsSinceEpoch() : 0;
    return look;
  }
  look.resolves = true;
  look.dir = id.isFolder();
  look.file = id.isRegular();
  look.size = id.size;
  look.modified = id.modifiedSeconds;
  return look;
}

// As has_changed, for a look instead of a QFileInfo.
bool changedSince(const MSyncFile& row, const Look& look) {
  const quint32 seconds = look.resolves ? static_cast<quint32>(look.modified) : 0xFFFFFFFFu;
  return static_cast<qint64>(seconds) != row.mModified || row.mLocalSize != look.size;
}

bool somethingAt(const QString& path) {
  return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// The local file already holds exactly the remote content.
bool holdsContent(const QString& path, const Look& look, const SyncManagerMessage::SyncFile& record) {
  if (!look.realFile() || look.size != record.size || record.checksum.isEmpty()) return false;
  // Read through the sync folder's descriptor, and never a pipe that took the file's place.
  QFile f(path);
  QCryptographicHash digest(QCryptographicHash::Md5);
  if (!FileSystem::open_regular(&f).ok() || !digest.addData(&f)) return false;
  return QString::fromLatin1(digest.result().toHex()).compare(record.checksum, Qt::CaseInsensitive) == 0;
}

// Why nothing may be written at `path` of the sync folder: a folder on its way is a link (or
// the path leaves the folder). Empty when the way is sound or simply not made yet.
QString wayRefusal(const QString& root, const QString& path) {
  const Platform::ConfinedRoot confined(root);
  if (!confined.isOpen()) return QString();
  const Platform::Confined way = confined.openParent(path);
  if (way.fd >= 0) Platform::closeDescriptor(way.fd);
  switch (way.reason) {
    case Platform::ConfinedReason::LinkOnTheWay:
    case Platform::ConfinedReason::OutsideRoot: return Platform::reasonText(way.reason);
    default: return QString();
  }
}

// Why no disk of this computer can hold the path: a name of more than NAME_MAX bytes (the
// account counts characters, and one character may take up to four bytes) is refused by the
// system on every file system. Empty when every name of the path fits.
QString nameRefusal(const QString& root, const QString& path) {
  if (!path_is_below(root, path)) return QString();
  for (const QString& name : path.mid(root.size() + 1).split(QLatin1Char('/'))) {
    const int bytes = QFile::encodeName(name).size();
    if (bytes > NAME_MAX)
      return QObject::tr("the name is too long for this computer (%1 bytes, at most %2)").arg(bytes).arg(NAME_MAX);
  }
  return QString();
}

// A conflict name next to the path that nothing uses yet.
QString freeConflictPath(const QString& path) {
  QString candidate = FileSystem::next_conflicted_path(path);
  for (int i = 0; i < 1000 && somethingAt(candidate); ++i) candidate = FileSystem::next_conflicted_path(candidate);
  return somethingAt(candidate) ? QString() : candidate;
}
}  // namespace

void MDownloadEvent::setRenameHintWait(int ms) { g_hintWaitMs = ms; }
void MDownloadEvent::setStallLimit(int ms) { g_stallLimitMs = ms; }
void MDownloadEvent::setFreeSpaceProbe(std::function<qint64(const QString&)> probe) {
  freeSpaceProbe() = std::move(probe);
}

SyncManagerMessage::SyncFile CreateDownloadObject(const MNote::MNotification& n,
                                                  const std::shared_ptr<syncdata>& settings) {
  SyncManagerMessage::SyncFile f;
  f.remotepath = (n.isMove() || n.isCopy()) ? n.remotePath2() : n.remotePath();
  f.localpath = settings ? settings->local_path_from_remote(f.remotepath) : QString();
  f.name = f.remotepath.section(QLatin1Char('/'), -1);
  f.size = n.filesize();
  f.revision = n.revision();
  f.checksum = n.checksum();
  f.modified = uint(n.modified());
  f.created = uint(n.created());
  f.uuid = n.uuid().toString();
  f.owner = n.owner().owner();
  f.id = -1;
  f.parent = -1;
  return f;
}

MDownloadEvent::MDownloadEvent(const MNote::MNotification& notification) : MAbstractEvent(Download) {
  init();
  addNotification(notification);
}

MDownloadEvent::MDownloadEvent(const SyncManagerMessage::SyncFile& file) : MAbstractEvent(Download) {
  init();
  addFile(file);
}

MDownloadEvent::MDownloadEvent(bool retryOfBlocked) : MAbstractEvent(Download) {
  init();
  mRetryOfBlocked = retryOfBlocked;
}

MDownloadEvent::MDownloadEvent() : MAbstractEvent(Download) { init(); }

MDownloadEvent::~MDownloadEvent() {
  mRenameHintTimer.stop();
  mStallTimer.stop();
  // Copies still running are waited for: their pool task writes into the sync folder.
  for (MCopyEvent* c : qAsConst(mCopies)) {
    if (c->isStarted()) c->abortEvent();
    delete c;
  }
  qDeleteAll(mMoves);
}

void MDownloadEvent::init() {
  mQueueId = QUuid::createUuid().toString();
  mRenameHintTimer.setSingleShot(true);
}

bool MDownloadEvent::addNotification(const MNote::MNotification& notification) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!addFile(CreateDownloadObject(notification, ctx ? ctx->data() : nullptr))) {
    mdownloadeventLog().warn(QStringLiteral("unable to add file to download event. duplicate add %1").arg(notification.toString()));
    return false;
  }
  return true;
}

bool MDownloadEvent::addFile(SyncManagerMessage::SyncFile file) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (file.localpath.isEmpty() && ctx) file.localpath = ctx->local_path_from_remote(file.remotepath);
  if (file.localpath.isEmpty() || mFiles.contains(file.localpath)) return false;
  // The marker file of a shared folder is this client's own; one from the account is never
  // written into the sync folder.
  if (file.localpath.section(QLatin1Char('/'), -1) == QLatin1String(".molvocloud")) {
    mdownloadeventLog().warn(QStringLiteral("Refusing download of a marker file %1").arg(file.remotepath));
    return false;
  }
  // Only paths strictly inside the sync folder: a record from outside must not steer a write.
  if (ctx && ctx->data() && !path_is_below(ctx->data()->local, file.localpath)) {
    mdownloadeventLog().warn(QStringLiteral("Refusing download outside the sync folder %1").arg(file.localpath));
    return false;
  }
  // The engine confirms the change log up to the newest change a finished event carries.
  if (!file.uuid.isEmpty()) {
    const MolvoCommon::MUuid u(file.uuid);
    if (!u.isNull() && u.toTimestamp() > mUuid.toTimestamp()) mUuid = u;
  }
  markWorking(file.localpath);
  mFiles.insert(file.localpath, file);
  mTotal.files += 1;
  if (file.size > 0 && file.size < kLargestFile) mTotal.bytes += file.size;
  return true;
}

// A file counts as work of its folder (and the folders above it) once the folder cache knows
// the folder: the folders of a batch's files are made only when their turn comes, so a file of
// a new folder is counted then. Only what was counted is given back, or the folder's count
// would reach zero, and show the folder as done, while its other files still come down.
void MDownloadEvent::markWorking(const QString& path) {
  if (mMarked.contains(path)) return;
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mFolderCache || !ctx->mFolderCache->ContainsFolder(parent_of(path))) return;
  addWorking(path);
  mMarked.insert(path);
}

void MDownloadEvent::unmarkWorking(const QString& path) {
  if (mMarked.remove(path)) removeWorking(path);
}

bool MDownloadEvent::cancelDownload(const QString& path) {
  for (auto it = mFiles.begin(); it != mFiles.end(); ++it) {
    if (it.key().compare(path, Qt::CaseInsensitive) != 0) continue;
    mTotal.files -= 1;
    if (it->size > 0 && it->size < kLargestFile) mTotal.bytes -= it->size;
    unmarkWorking(it.key());
    mFiles.erase(it);
    return true;
  }
  return false;
}

bool MDownloadEvent::HasAndWillClearUploadsMatchingPath(const QString& path) {
  for (auto it = mFiles.constBegin(); it != mFiles.constEnd(); ++it)
    if (Util::is_part_of_path(path, it.key())) mIgnoredPaths.insert(it.key());
  return !mIgnoredPaths.isEmpty();
}

QString MDownloadEvent::toString() const {
  if (mTotal.files == 0) return QStringLiteral("Incomplete");
  if (mFailed.files == 0)
    return QStringLiteral("Download - %1 / %2 files downloaded [%3 / %4]")
        .arg(mDone.files)
        .arg(mTotal.files)
        .arg(mDone.bytes)
        .arg(mTotal.bytes);
  return QStringLiteral("Download - %1 / %2 files downloaded [%3 / %4] but %5 download errors")
      .arg(mDone.files)
      .arg(mTotal.files)
      .arg(mDone.bytes)
      .arg(mTotal.bytes)
      .arg(mFailed.files);
}

bool MDownloadEvent::pathIsActive(const QString& path) const {
  if (mFiles.contains(path)) return true;
  for (auto it = mFiles.constBegin(); it != mFiles.constEnd(); ++it)
    if (it.key().compare(path, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool MDownloadEvent::pathBelowIsActive(const QString& path) const {
  for (auto it = mFiles.constBegin(); it != mFiles.constEnd(); ++it)
    if (Util::is_part_of_path(path, it.key())) return true;
  return false;
}

void MDownloadEvent::busy(const QString& path, int kind) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(path, BusyType(kind));
}

void MDownloadEvent::startEvent() {
  if (!beginStart(mdownloadeventLog())) return;
  emit eventStarted();
  if (mTotal.files == 0) {
    mSuccess = true;
    QMetaObject::invokeMethod(this, [this] { finish(); }, Qt::QueuedConnection);
    return;
  }
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mManager && !mConnected) {
    mConnected = true;
    connect(this, &MDownloadEvent::download_please, ctx->mManager, &MSyncManager::download_please);
    connect(ctx->mManager, &MSyncManager::download_completed, this, &MDownloadEvent::completed_download);
  }
  QMetaObject::invokeMethod(this, "startDownloading", Qt::QueuedConnection);
}

MSyncFile MDownloadEvent::rowFor(const SyncManagerMessage::SyncFile& record, LocalFileState state) const {
  MSyncFile row(record);
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mFolderCache) row.setFolderId(ctx->mFolderCache->GetParentFolderIdForFile(record.localpath));
  row.setLocalState(state);
  row.setUuid(QUuid(record.uuid));
  return row;
}

bool MDownloadEvent::writeRow(MSyncFile& row) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase) return false;
  if (ctx->mDatabase->insertFile(row, false)) return true;
  const MSyncFile existing = ctx->mDatabase->getFileByRemotePath(row.mRemotePath);
  if (!existing.isValid()) return false;
  row.setDatabaseID(int(existing.mDatabaseID));
  return ctx->mDatabase->updateFileById(row);
}

bool MDownloadEvent::setAsideLocalVersion(const QString& path, const char* why) {
  const QString aside = freeConflictPath(path);
  const std::shared_ptr<msynccontext> ctx = context();
  // The rename is this event's own: its echo must not become a move of the account's file.
  if (ctx && ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(path, aside);
  if (aside.isEmpty() || !renameInside(path, aside, true)) {
    mdownloadeventLog().warn(QStringLiteral("Unable to keep the local version of %1 (%2)").arg(path, QLatin1String(why)));
    return false;
  }
  mdownloadeventLog().info(QStringLiteral("Kept the local version of %1 as %2 (%3)").arg(path, aside, QLatin1String(why)));
  // The kept version is new to the account: the engine is told of it as of a new local item,
  // and of everything in it when it is a folder.
  eventsupport::announceNewLocalItem(ctx, aside);
  return true;
}

bool MDownloadEvent::renameInside(const QString& from, const QString& to, bool noReplace) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->data()) return false;
  const Platform::ConfinedRoot root(ctx->data()->local);
  const Platform::Confined done = root.rename(from, to, noReplace);
  if (!done.ok()) mdownloadeventLog().warn(QStringLiteral("Cannot rename %1 to %2: %3").arg(from, to, done.errorText));
  return done.ok();
}

bool MDownloadEvent::folderIsSynced(const QString& folder) const {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase) return false;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString p = it.next();
    const QFileInfo info(p);
    if (info.isSymLink()) return false;
    if (info.isDir()) continue;
    const MSyncFile row = ctx->mDatabase->getFileByLocalPath(p);
    if (!row.isValid() || row.mLocalState != UpdatedFileState || has_changed(row, info)) return false;
  }
  return true;
}

void MDownloadEvent::clearFolderForFile(const QString& path) {
  const std::shared_ptr<msynccontext> ctx = context();
  mdownloadeventLog().warn(QStringLiteral("Folder turned file. Deleting folder before download %1 ").arg(path));
  const bool synced = folderIsSynced(path);
  if (ctx->mFolderCache && !ctx->mFolderCache->DeleteFolder(path))
    mdownloadeventLog().warn(QStringLiteral("Unable to clear folder for file... %1").arg(path));
  if (!somethingAt(path)) return;
  // Only a folder whose every file is already in the account may go, and then to the Trash;
  // anything else in it is kept under a conflict name and uploaded from there.
  bool gone = false;
  if (synced) {
    // Through the sync folder's descriptor: a folder on the way that became a link meanwhile
    // makes the move fail instead of trashing what lies behind it.
    QString why;
    gone = Platform::moveToTrash(Platform::ConfinedRoot(ctx->data()->local), path, &why);
    if (!gone) mdownloadeventLog().warn(QStringLiteral("Unable to move folder to the Trash %1 : %2").arg(path, why));
  }
  if (!gone) gone = setAsideLocalVersion(path, "folder turned file");
  if (gone) busy(path, BusyType::LocalDelete);
  else mdownloadeventLog().warn(QStringLiteral("Unable to delete folder for file %1").arg(path));
}

void MDownloadEvent::startDownloading() {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->data()) {
    // Without a running sync nothing can be placed: every file fails, the event still ends.
    for (const SyncManagerMessage::SyncFile& f : qAsConst(mFiles))
      if (!isAborted()) completed_download(f, Error(Error::NotSetup, QStringLiteral("Sync is not running")));
    finishDownloading();
    return;
  }
  mFreeSpace = freeSpaceOf(ctx->data()->local);
  mAllocated = 0;
  mStartOrder = mFiles.keys();
  mNextStart = 0;
  startNextFiles();
}

void MDownloadEvent::startNextFiles() {
  const std::shared_ptr<msynccontext> ctx = context();
  // A step handles a few files and lets the event loop run before the next one: answers
  // and file events are not held up by a large batch, and nothing runs inside the step.
  const int end = qMin(mStartOrder.size(), mNextStart + FilesPerStep);
  // The rows a step writes are committed together: each is a file not fetched yet, so a step
  // cut short leaves nothing that a later check could take for a placed file.
  const std::shared_ptr<MDao::MSyncDatabase> db = ctx ? ctx->mDatabase : nullptr;
  const bool batch = db && db->beginBatch();
  struct EndBatch {
    std::shared_ptr<MDao::MSyncDatabase> db;
    bool open;
    ~EndBatch() {
      if (open && !db->endBatch()) mdownloadeventLog().warn(QStringLiteral("Unable to commit the rows of a download step"));
    }
  } endBatch{db, batch};
  while (mNextStart < end) {
    if (isAborted()) {
      mdownloadeventLog().debug(QStringLiteral("Abort started"));
      finishDownloading();
      return;
    }
    if (!ctx || !ctx->mDatabase || !ctx->data()) {
      // Sync stopped between two steps: the files not reached fail, and the event ends.
      abortEvent();
      return;
    }
    const QString key = mStartOrder.at(mNextStart++);
    if (!mFiles.contains(key) || mHandled.contains(key)) continue;
    mHandled.insert(key);
    startFile(ctx, key);
  }
  if (mNextStart < mStartOrder.size()) {
    QMetaObject::invokeMethod(this, "startNextFiles", Qt::QueuedConnection);
    return;
  }
  finishDownloading();
}

void MDownloadEvent::startFile(const std::shared_ptr<msynccontext>& ctx, const QString& key) {
  SyncManagerMessage::SyncFile record = mFiles.value(key);
  // Before any folder is made or anything is set aside: a link on the way would take the
  // writes outside the sync folder.
  QString refusal = nameRefusal(ctx->data()->local, record.localpath);
  if (refusal.isEmpty()) refusal = wayRefusal(ctx->data()->local, record.localpath);
  if (!refusal.isEmpty()) {
    refuseUnsafe(record, refusal);
    return;
  }
  // For a pushed change, a synced file or folder missing here was moved or deleted by the user,
  // and the watcher has still to say which: it is not made again behind the user's back (the
  // change, once in, is carried to the account, and the account looked at again). Every other
  // download has compared both sides and brings it back.
  const QString folder = record.folderPath();
  const QString& root = ctx->data()->local;
  const bool knownFolder = ctx->mFolderCache && ctx->mFolderCache->ContainsFolder(folder);
  // A folder this batch already found in place and that is gone now (or stands there again as
  // another folder, made anew by a transfer of the batch) was moved or deleted by the user while
  // the batch ran; any batch leaves it alone, as a pushed change does. A move reaches the batch
  // as a hint and is carried to the account, and the account is looked at again for the files
  // left out.
  const QString gone = displacedFolder(root, folder);
  if (!gone.isEmpty()) {
    // The batch ends only once the watcher has said where the folder went (or the wait for it
    // is over): a check started before that would take a move for a delete and an add.
    mWaitingForHint.append(record);
    lookPast(record, "its folder was moved or deleted here", gone);
    return;
  }
  const bool folderHere = folder == root || !path_is_below(root, folder) || lookAt(folder).realFolder();
  if (mLive && !knownFolder && !folderHere) {
    // A new folder of the account inside a synced one that is gone here.
    const QString gone =
        eventsupport::knownFolderGoneAbove(ctx, folder, [](const QString& p) { return lookAt(p).realFolder(); });
    if (!gone.isEmpty()) {
      lookPast(record, "a folder above it is gone here", gone);
      return;
    }
  }
  if (knownFolder && !folderHere) {
    if (mLive) {
      lookPast(record, "its folder is gone here", folder);
      return;
    }
    const Platform::Confined made = Platform::ConfinedRoot(root).makePath(folder);
    if (!made.ok()) mdownloadeventLog().warn(QStringLiteral("Cannot make the folder %1: %2").arg(folder, made.errorText));
    else seenFolder(root, folder);
  } else if (folderHere) {
    seenFolder(root, folder);
  }
  // The file's folders are made when its turn comes, not while the batch waits in the queue:
  // a batch that never runs leaves nothing behind.
  if (!knownFolder) ctx->mFolderCache->AddPathsForFile(record.localpath);
  markWorking(record.localpath);
  if (record.size < 0 || record.size >= kLargestFile) {
    completed_download(record, Error(Error::InvalidRequest,
                                     QStringLiteral("Invalid size %1 for %2").arg(record.size).arg(record.remotepath)));
    return;
  }
  const MSyncFile row = ctx->mDatabase->getFileByLocalPath(record.localpath);
  Look here = lookAt(record.localpath);
  if (mLive && row.isValid() && row.mLocalState == UpdatedFileState && !here.exists) {
    lookPast(record, "it is gone here", record.localpath);
    return;
  }
  if (row.isValid() && here.exists && !here.dir) {
    record.id = int(row.mDatabaseID);
    const bool sameContent = record.checksum == row.mChecksum && record.size == row.mLocalSize;
    const bool untouched = !changedSince(row, here) && row.mLocalState == UpdatedFileState;
    if (sameContent && untouched && qint64(record.modified) == row.mModified) {
      mdownloadeventLog().trace(QStringLiteral("Already good %1").arg(record.localpath));
      completed_download(record, Error());
      return;
    }
    if (sameContent && untouched) {
      completed_modify_update(record, row);
      return;
    }
    // A local edit the database has not seen, or one still on its way up, is the user's: it
    // stays, under another name; unless it already is what the account holds. A file only
    // touched here (its content still the one the settled row vouches for) is no edit.
    SyncManagerMessage::SyncFile synced = record;
    synced.size = row.mLocalSize;
    synced.checksum = row.mChecksum;
    const bool touchedOnly = row.mLocalState == UpdatedFileState && changedSince(row, here) && holdsContent(record.localpath, here, synced);
    const bool localOnly = !touchedOnly && (changedSince(row, here) || row.mLocalState == UploadingFileState);
    // A file placed just before a crash whose last row write was lost: its row still says
    // downloading. With the account's size and MD5 it is done; anything else is fetched again.
    const bool unfinished = row.mLocalState == DownloadingFileState;
    if ((localOnly || unfinished) && holdsContent(record.localpath, here, record)) {
      MSyncFile adopted = row;
      adopted.setChecksum(record.checksum);
      adopted.setRevision(record.revision);
      adopted.setRemoteSize(record.size);
      completed_modify_update(record, adopted);
      return;
    }
    if (localOnly && !setAsideLocalVersion(record.localpath, "changed locally")) {
      completed_download(record, Error(Error::AlreadyExists, QStringLiteral("Local version could not be kept")));
      return;
    }
    requestDownload(record, mFreeSpace, &mAllocated);
    return;
  }
  if (ctx->mFolderCache && ctx->mFolderCache->GetFolderByPath(record.localpath).isValid())
    clearFolderForFile(record.localpath);
  else if (here.realFolder())
    clearFolderForFile(record.localpath);
  // Cleared or set aside: what stands there now is looked at again.
  if (here.exists) here = lookAt(record.localpath);
  // A file the database does not know is the user's too.
  if (holdsContent(record.localpath, here, record)) {
    MSyncFile made = rowFor(record, UpdatedFileState);
    if (!writeRow(made)) mdownloadeventLog().warn(QStringLiteral("Unable to insert : %1").arg(made.mRemotePath));
    else record.id = int(made.mDatabaseID);
    completed_modify_update(record, made);
    return;
  }
  if (here.exists && !setAsideLocalVersion(record.localpath, "unknown to the database")) {
    completed_download(record, Error(Error::AlreadyExists, QStringLiteral("Local version could not be kept")));
    return;
  }
  if (record.checksum == kEmptyMd5) {
    const Platform::ConfinedRoot root(ctx->data()->local);
    const Platform::Confined made = root.makePath(record.folderPath()).ok()
                                        ? root.openFile(record.localpath, Platform::ConfinedAccess::OpenOrCreate)
                                        : Platform::Confined();
    if (made.fd >= 0) {
      Platform::closeDescriptor(made.fd);
      MSyncFile made = rowFor(record, UpdatedFileState);
      if (!writeRow(made)) mdownloadeventLog().warn(QStringLiteral("Unable to insert during quickpath : %1").arg(made.mRemotePath));
      else record.id = int(made.mDatabaseID);
      mdownloadeventLog().trace(QStringLiteral("quick path for zero byte file: %1").arg(record.localpath));
      completed_modify_update(record, made);
      return;
    }
  }
  const MSyncFile twin = record.checksum.isEmpty() ? MSyncFile()
                                                    : ctx->mDatabase->hasChecksum(record.checksum, record.localpath);
  const Look twinLook = twin.isValid() ? lookAt(twin.mLocalPath) : Look();
  if (twin.isValid() && twinLook.realFile() && !changedSince(twin, twinLook)) {
    MSyncFile made = rowFor(record, CopyingFileState);
    if (!writeRow(made)) mdownloadeventLog().warn(QStringLiteral("Unable to insert : %1").arg(made.mRemotePath));
    else record.id = int(made.mDatabaseID);
    mFiles[key].id = record.id;
    if (mAllocated + record.size + FreeSpaceMargin < mFreeSpace) {
      mAllocated += record.size;
      mdownloadeventLog().debug(QStringLiteral("Copy %1 >> %2 >> %3").arg(record.checksum, twin.mLocalPath, record.localpath));
      auto* copy = new MCopyEvent(record, twin.mLocalPath, record.localpath);
      mCopies.insert(copy);
      connect(copy, &MAbstractEvent::eventCompleted, this, &MDownloadEvent::finisheCopying);
      copy->startEvent();
    } else {
      completed_download(record, Error(Error::NoSpaceOnDevice,
                                       QStringLiteral("### No space left: [%1] needed [%2] availiable for [%4]%3")
                                           .arg(Util::SizeCalc(record.size + FreeSpaceMargin),
                                                Util::SizeCalc(mFreeSpace), record.remotepath)
                                           .arg(record.id)));
    }
    return;
  }
  MSyncFile made = rowFor(record, DownloadingFileState);
  if (!writeRow(made)) mdownloadeventLog().warn(QStringLiteral("Unable to insert : %1").arg(made.mRemotePath));
  else record.id = int(made.mDatabaseID);
  // Nothing stands at the path now (whatever stood there was set aside above).
  const Seen nothing;
  requestDownload(record, mFreeSpace, &mAllocated, here.exists ? nullptr : &nothing);
}

void MDownloadEvent::seenFolder(const QString& root, const QString& folder) {
  // A folder in place has its folders above it in place too.
  for (QString p = folder; path_is_below(root, p) && !mSeenFolders.contains(p); p = parent_of(p)) {
    Platform::ItemIdentity id;
    if (!Platform::lstatIdentity(p, &id) || !id.isFolder()) return;
    mSeenFolders.insert(p, id);
  }
}

QString MDownloadEvent::displacedFolder(const QString& root, const QString& folder) const {
  for (QString p = folder; path_is_below(root, p); p = parent_of(p)) {
    const auto seen = mSeenFolders.constFind(p);
    if (seen == mSeenFolders.constEnd()) continue;
    Platform::ItemIdentity id;
    const bool same = Platform::lstatIdentity(p, &id) && id.isFolder() && id.sameItem(*seen);
    return same ? QString() : p;
  }
  return QString();
}

void MDownloadEvent::dropDisplacedTemporary(const QString& root, const QString& localPath, const QString& displaced) {
  const Platform::ConfinedRoot confined(root);
  confined.remove(download_path(localPath));
  // The folders the transfer made anew on its way, while they hold nothing: the user's own
  // folders are elsewhere now, and a folder that holds anything stays. Up to the first folder
  // above that is still the one this batch saw.
  for (QString p = parent_of(localPath); path_is_below(root, p); p = parent_of(p)) {
    if (!path_is_within(displaced, p)) {
      const auto seen = mSeenFolders.constFind(p);
      Platform::ItemIdentity id;
      if (seen == mSeenFolders.constEnd() || (Platform::lstatIdentity(p, &id) && id.sameItem(*seen))) break;
    }
    if (!confined.remove(p).ok()) break;
  }
}

void MDownloadEvent::lookPast(const SyncManagerMessage::SyncFile& record, const QString& why, const QString& goneHere) {
  mdownloadeventLog().info(QStringLiteral("Not downloading %1 now: %2; the account is looked at again").arg(record.localpath, why));
  unmarkWorking(record.localpath);
  mAccounted.insert(record.localpath);
  mTotal.files -= 1;
  if (record.size > 0 && record.size < kLargestFile) mTotal.bytes -= record.size;
  mLookedPast << record.localpath;
  if (mRetryOfBlocked || BlockIndex::MatchedBlockDownload(record.remotepath))
    BlockIndex::ReportDownloadResult(record.remotepath, true);
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mManager) ctx->mManager->lookAgainSoon(goneHere);
  finishDownloading();
}

void MDownloadEvent::refuseUnsafe(const SyncManagerMessage::SyncFile& record, const QString& reason) {
  mdownloadeventLog().warn(QStringLiteral("Not downloading %1: %2").arg(record.localpath, reason));
  unmarkWorking(record.localpath);
  mAccounted.insert(record.localpath);
  // A blocked file leaves the batch, as after a failed download: its row stays as it is and
  // the block is retried later.
  mTotal.files -= 1;
  if (record.size > 0 && record.size < kLargestFile) mTotal.bytes -= record.size;
  mRefused.insert(record.localpath, reason);
  if (mRetryOfBlocked || BlockIndex::MatchedBlockDownload(record.remotepath)) {
    BlockIndex::ReportDownloadResult(record.remotepath, false);
  } else {
    Block block(BlockedDownload, record.remotepath, new SyncManagerMessage::SyncFile(record));
    // The problem list shows why, not only that the download failed.
    block.SetText(QObject::tr("Failed to download file: %1").arg(reason));
    BlockIndex::AddBlockedEvent(block);
  }
  signalHub("sync.download.unsafepath", QStringLiteral("%1: %2").arg(record.localpath, reason));
  finishDownloading();
}

void MDownloadEvent::requestDownload(SyncManagerMessage::SyncFile record, qint64 freeSpace, qint64* allocated,
                                     const Seen* before) {
  if (mFiles.contains(record.localpath)) mFiles[record.localpath].id = record.id;
  if (freeSpace > *allocated + record.size + FreeSpaceMargin) {
    *allocated += record.size;
    Seen seen;
    if (before) {
      seen = *before;
    } else {
      const Look now = lookAt(record.localpath);
      seen.existed = now.exists;
      seen.size = now.size;
      seen.modified = now.modified;
    }
    mRequested.insert(record.localpath, seen);
    record.localpath = download_path(record.localpath);
    if (!mStallTimer.isActive()) {
      // Checked a few times within the limit, so a stalled batch fails soon after it.
      noteProgress();
      mStallTimer.setInterval(qMax(10, g_stallLimitMs / 5));
      connect(&mStallTimer, &QTimer::timeout, this, &MDownloadEvent::checkProgress, Qt::UniqueConnection);
      mStallTimer.start();
    }
    emit download_please(record);
    return;
  }
  completed_download(record,
                     Error(Error::NoSpaceOnDevice,
                           QStringLiteral("### No space left: [%1] needed [%2] availiable (%3 already allocated)for [%5]%4")
                               .arg(Util::SizeCalc(record.size + FreeSpaceMargin), Util::SizeCalc(freeSpace),
                                    Util::SizeCalc(*allocated), record.remotepath)
                               .arg(record.id)));
}

bool MDownloadEvent::changedSinceRequest(const QString& path) const {
  if (!somethingAt(path)) return false;
  const auto it = mRequested.constFind(path);
  if (it == mRequested.constEnd() || !it->existed) return true;
  const QFileInfo info(path);
  return info.isDir() || info.isSymLink() || info.size() != it->size ||
         info.lastModified().toSecsSinceEpoch() != it->modified;
}

// A long name's temporary name is shortened and cannot be turned back into the name: the
// batch's file it was made for is looked up. Any other gives the path without its suffix.
QString MDownloadEvent::finalPathOf(const QString& temporary) const {
  QString path = temporary;
  path.chop(download_suffix().size());
  if (mFiles.contains(path)) return path;
  for (auto it = mFiles.constBegin(); it != mFiles.constEnd(); ++it)
    if (download_path(it.key()) == temporary) return it.key();
  return path;
}

// The watcher reports a placement as the rename of the temporary file, which the engine never
// takes for a change; no busy mark is left for it, since a mark whose echo never comes would
// swallow the user's next real edit or delete of the file.
Error MDownloadEvent::place(const QString& localPath, bool fromTemporary, bool somethingHere) {
  const QString temporary = download_path(localPath);
  if (!fromTemporary && (somethingHere || !QFileInfo::exists(temporary))) return Error();
  // What appeared or changed at the path while the download ran is the user's: kept aside.
  if (somethingHere && changedSinceRequest(localPath)) {
    if (!setAsideLocalVersion(localPath, "changed while downloading"))
      return Error(QStringLiteral("Unable to remove previous version"));
    somethingHere = somethingAt(localPath);
  }
  if (!somethingHere) {
    if (!renameInside(temporary, localPath, true)) {
      mdownloadeventLog().warn(QStringLiteral("Unable2 to rename file back to original name %1").arg(localPath));
      return Error(QStringLiteral("Unable to rename to real version"));
    }
    return Error();
  }
  // The old version is unchanged since the request: one rename replaces it, so at no moment
  // is the file missing.
  if (!renameInside(temporary, localPath, false)) {
    mdownloadeventLog().warn(QStringLiteral("Unable1 to rename file back to original name %1").arg(localPath));
    return Error(QStringLiteral("Unable to rename to real version"));
  }
  return Error();
}

void MDownloadEvent::completed_download(SyncManagerMessage::SyncFile answer, Error error) {
  if (mdownloadeventLog().isTraceEnabled()) mdownloadeventLog().trace(QStringLiteral("Download %1 => %2").arg(answer.remotepath, error.errorString()));
  bool fromTemporary = false;
  if (answer.localpath.endsWith(download_suffix())) {
    answer.localpath = finalPathOf(answer.localpath);
    fromTemporary = true;
  }
  if (!mFiles.contains(answer.localpath)) {
    signalHub("sync.download.invalidreturn.file", answer.localpath);
    return;
  }
  if (mCompleted) return;
  if (mAccounted.contains(answer.localpath)) {
    mdownloadeventLog().trace(QStringLiteral("Second answer for %1 ignored").arg(answer.localpath));
    return;
  }
  mAccounted.insert(answer.localpath);
  noteProgress();
  const std::shared_ptr<msynccontext> ctx = context();
  const Look here = lookAt(answer.localpath);
  if (here.realFolder()) {
    // Counted as failed, so that the batch still ends; the next full check sorts it out.
    signalHub("sync.download.invalidreturn.dir", answer.localpath);
    unmarkWorking(answer.localpath);
    mFailed.files += 1;
    if (answer.size > 0 && answer.size < kLargestFile) mFailed.bytes += answer.size;
    finishDownloading();
    return;
  }
  MSyncFile row = ctx && ctx->mDatabase ? ctx->mDatabase->getFileById(answer.id) : MSyncFile();
  if (row.isValid()) answer.remotepath = row.mRemotePath;
  else if (answer.remotepath.isEmpty()) answer.remotepath = mFiles.value(answer.localpath).remotepath;
  unmarkWorking(answer.localpath);
  const bool report = mRetryOfBlocked || BlockIndex::MatchedBlockDownload(answer.remotepath);

  // Fetched into a folder the user moved or deleted meanwhile, which the transfer made again:
  // the file is not put there, and the folder made anew goes while it holds nothing else.
  const QString displaced =
      ctx && ctx->data() ? displacedFolder(ctx->data()->local, parent_of(answer.localpath)) : QString();
  if (error.type() == Error::NoError && !displaced.isEmpty()) {
    mdownloadeventLog().info(QStringLiteral("Not placing %1: its folder %2 was moved or deleted here").arg(answer.localpath, displaced));
    dropDisplacedTemporary(ctx->data()->local, answer.localpath, displaced);
    error = Error(Error::FolderOrFileMovedWhileDownloading, displaced);
  }
  if (error.type() == Error::NoError) error = place(answer.localpath, fromTemporary, here.exists);
  const bool placed = error.type() == Error::NoError;
  const qint64 bytes = answer.size > 0 && answer.size < kLargestFile ? answer.size : 0;
  if (placed) {
    mDone.files += 1;
    mDone.bytes += bytes;
  } else {
    mFailed.files += 1;
    mFailed.bytes += bytes;
  }

  if (placed) {
    if (isAborted()) {
      finishDownloading();
      return;
    }
    if (!row.isValid()) {
      mdownloadeventLog().warn(QStringLiteral("Invalid file returned id:%1 path:%2").arg(answer.id).arg(answer.localpath));
      row = ctx && ctx->mDatabase ? ctx->mDatabase->getFileByLocalPath(answer.localpath) : MSyncFile();
      if (!row.isValid()) {
        mdownloadeventLog().warn(QStringLiteral("Still invalid : %1").arg(answer.id));
        finishDownloading();
        return;
      }
    }
    answer.remotepath = row.mRemotePath;
    addResult(EventResultAction(FilesDownloaded, 1, 0, downloadOwner()));
    BlockIndex::ReportDownloadResult(answer.remotepath, true);
    const Look placed = lookAt(answer.localpath);
    row.setLocalSize(placed.resolves ? placed.size : answer.size);
    row.setRemoteSize(answer.size);
    row.setLocalState(UpdatedFileState);
    const qint64 onDisk = placed.resolves ? placed.modified : -1;
    if (onDisk != qint64(answer.modified))
      mdownloadeventLog().warn(QStringLiteral("MOD DIFF actual:%1 expected:%2 for : %3 (%4)")
                     .arg(onDisk)
                     .arg(answer.modified)
                     .arg(answer.localpath, placed.resolves ? QStringLiteral("Exists") : QStringLiteral("Does not exist")));
    // The row records what is on disk, so that the next check does not take it for an edit.
    row.setModified(placed.resolves ? onDisk : qint64(answer.modified));
    row.setChecksum(answer.checksum);
    row.setRevision(answer.revision);
    if (!answer.uuid.isEmpty()) row.setUuid(QUuid(answer.uuid));
    // The file is in place before its row says so; a row lost to a crash leaves a file whose
    // size and MD5 the next start finds as the account's, and takes as done.
    ctx->mDatabase->holdCommit();
    if (!ctx->mDatabase->updateFileById(row))
      mdownloadeventLog().error(QStringLiteral("Cannot update file after download complete %1").arg(answer.localpath));
    finishDownloading();
    return;
  }

  mdownloadeventLog().warn(QStringLiteral("Download error [%1] %2 : %3").arg(answer.id).arg(answer.localpath, error.errorString()));
  if (isAborted() || mIgnoredPaths.contains(answer.localpath)) {
    mdownloadeventLog().trace(QStringLiteral("Event returned while aborting %1").arg(answer.localpath));
    finishDownloading();
    return;
  }
  if (!row.isValid()) {
    mdownloadeventLog().error(QStringLiteral("No such file for download error. No queue for you %1 %2")
                    .arg(answer.id)
                    .arg(answer.localpath));
    finishDownloading();
    return;
  }
  answer.remotepath = row.mRemotePath;
  if (error.type() == Error::DoesNotExist) {
    // Gone from the account at that path since it was announced (moved, deleted): not a fault
    // of the file, and nothing to retry at the same place. What the row said stays true; a row
    // made for this download alone goes with it.
    mFailed.files -= 1;
    if (answer.size > 0 && answer.size < kLargestFile) mFailed.bytes -= answer.size;
    if (row.mLocalState == DownloadingFileState && !somethingAt(answer.localpath) && ctx && ctx->mDatabase)
      ctx->mDatabase->removeFile(&row);
    if (ctx && ctx->data()) Platform::ConfinedRoot(ctx->data()->local).remove(download_path(answer.localpath));
    SyncManagerMessage::SyncFile gone = answer;
    lookPast(gone, "it is no longer there in the account");
    return;
  }
  if (error.type() == Error::FolderOrFileMovedWhileDownloading) {
    mWaitingForHint.append(answer);
    finishDownloading();
    return;
  }
  if (error.type() == Error::LocalVersionChangedWhileDownloading) {
    mdownloadeventLog().trace(QStringLiteral("Local version changed while downloading new version... New conflicted version added"));
    if (ctx && ctx->data())
      Platform::ConfinedRoot(ctx->data()->local).remove(download_path(answer.localpath));
    finishDownloading();
    return;
  }
  blockFailure(answer, row, error, report);
  finishDownloading();
}

void MDownloadEvent::blockFailure(const SyncManagerMessage::SyncFile& answer, const MSyncFile& failedRow,
                                  const Error& error, bool report) {
  const std::shared_ptr<msynccontext> ctx = context();
  MSyncFile row = failedRow;
  row.setLocalState(BlockedFileState);
  const qint64 bytes = answer.size > 0 && answer.size < kLargestFile ? answer.size : 0;
  mTotal.files -= 1;
  mTotal.bytes -= bytes;
  mFailed.files -= 1;
  mFailed.bytes -= bytes;
  if (!ctx->mDatabase->updateFileById(row))
    mdownloadeventLog().error(QStringLiteral("Unable to set file to blockedfilestate %1").arg(row.mLocalPath));
  if (report) {
    BlockIndex::ReportDownloadResult(answer.remotepath, false);
    return;
  }
  BlockActionType type = BlockedDownload;
  QString path = row.mRemotePath;
  switch (error.type()) {
    case Error::RootDisappearedDownloadError:
      mdownloadeventLog().trace(QStringLiteral("Download disappeared %1").arg(answer.localpath));
      type = BlockMissingDRoot;
      path = row.mLocalPath;
      break;
    case Error::DoesNotExist: type = BlockedDownload404; break;
    case Error::NoSpaceOnDevice: type = BlockNoSpaceOnDevice; break;
    default: break;
  }
  SyncManagerMessage::SyncFile kept = answer;
  kept.localpath = row.mLocalPath;
  mdownloadeventLog().debug(QStringLiteral("Blocking %1 : %2").arg(path, error.errorString()));
  BlockIndex::AddBlockedEvent(Block(type, path, new SyncManagerMessage::SyncFile(kept)));
}

void MDownloadEvent::completed_modify_update(SyncManagerMessage::SyncFile record, MSync::MSyncFile row) {
  const std::shared_ptr<msynccontext> ctx = context();
  if (!FileSystem::setModifiedDate(record.localpath, record.modified))
    mdownloadeventLog().warn(QStringLiteral("Unable to set modified date : %1 %2").arg(record.localpath).arg(record.modified));
  const QFileInfo info(record.localpath);
  row.setModified(info.lastModified().toSecsSinceEpoch());
  row.setLocalSize(info.size());
  row.setLocalState(UpdatedFileState);
  if (mdownloadeventLog().isTraceEnabled())
    mdownloadeventLog().trace(QStringLiteral("Set modified : %1 . Read modified back as : %2 for : %3")
                  .arg(record.modified)
                  .arg(row.mModified)
                  .arg(record.localpath));
  if (ctx && ctx->mDatabase) ctx->mDatabase->holdCommit();
  if (!ctx || !ctx->mDatabase || !ctx->mDatabase->updateFileById(row))
    mdownloadeventLog().warn(QStringLiteral("Unable to update file after mod update %1").arg(record.localpath));
  unmarkWorking(record.localpath);
  mAccounted.insert(record.localpath);
  mDone.files += 1;
  if (record.size > 0 && record.size < kLargestFile) mDone.bytes += record.size;
  addResult(EventResultAction(MetadataUpdated, 1, 0));
  finishDownloading();
}

void MDownloadEvent::finisheCopying() {
  auto* copy = qobject_cast<MCopyEvent*>(sender());
  if (!copy || !mCopies.contains(copy)) {
    mdownloadeventLog().trace(QStringLiteral("No event in mCopies for event %1").arg(copy ? copy->toString() : QString()));
    return;
  }
  mCopies.remove(copy);
  SyncManagerMessage::SyncFile record = copy->file();
  mAccounted.insert(record.localpath);
  const qint64 bytes = record.size > 0 && record.size < kLargestFile ? record.size : 0;
  if (!copy->wasSuccess()) {
    if (!FileSystem::exists(copy->from())) mSuccess = false;
    const std::shared_ptr<msynccontext> ctx = context();
    if (ctx && ctx->data() && !displacedFolder(ctx->data()->local, parent_of(record.localpath)).isEmpty())
      mWaitingForHint.append(record);
    mFailed.files += 1;
    mFailed.bytes += bytes;
    unmarkWorking(record.localpath);
    copy->deleteLater();
    finishDownloading();
    return;
  }
  addResult(EventResultAction(FilesDownloaded, 1, 0));
  mdownloadeventLog().trace(QStringLiteral("Download completed %1").arg(record.localpath));
  unmarkWorking(record.localpath);
  mDone.files += 1;
  mDone.bytes += bytes;
  if (copy->result().movedTo.isEmpty()) {
    const QFileInfo info(record.localpath);
    record.size = info.size();
    record.modified = uint(info.lastModified().toSecsSinceEpoch());
  } else {
    mdownloadeventLog().error(QStringLiteral("Copied file ended up at %1").arg(copy->result().movedTo));
  }
  if (mRetryOfBlocked && !BlockIndex::ReportDownloadResult(record.remotepath, true) &&
      !BlockIndex::ReportDownloadResult(record.localpath, true))
    mdownloadeventLog().warn(QStringLiteral("Unable to report blocked download result for %1").arg(record.localpath));
  const std::shared_ptr<msynccontext> ctx = context();
  if (!ctx || !ctx->mDatabase || !ctx->mDatabase->updateFile(record))
    mdownloadeventLog().error(QStringLiteral("Cannot update file after download complete %1").arg(record.localpath));
  mdownloadeventLog().trace(QStringLiteral("Copied %1 - %2").arg(copy->from(), record.localpath));
  copy->deleteLater();
  finishDownloading();
}

bool MDownloadEvent::abortEvent() {
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  mdownloadeventLog().trace(QStringLiteral("Event aborting %1").arg(toString()));
  setAborted();
  for (auto it = mCopies.begin(); it != mCopies.end();) {
    MCopyEvent* copy = *it;
    if (copy->isStarted()) {
      ++it;
      continue;
    }
    it = mCopies.erase(it);
    delete copy;
  }
  if (!mCopies.isEmpty()) {
    mdownloadeventLog().trace(QStringLiteral("Aborting %1 copies").arg(mCopies.size()));
    // Each copy is waited for and then counted as failed, so that the batch can end.
    for (MCopyEvent* copy : qAsConst(mCopies)) {
      disconnect(copy, &MAbstractEvent::eventCompleted, this, &MDownloadEvent::finisheCopying);
      copy->abortEvent();
      mAccounted.insert(copy->file().localpath);
      mFailed.files += 1;
      unmarkWorking(copy->file().localpath);
      copy->deleteLater();
    }
    mCopies.clear();
  }
  // Files the per-file work has not reached yet will never be answered: they count as failed.
  for (auto it = mFiles.constBegin(); it != mFiles.constEnd(); ++it) {
    if (mHandled.contains(it.key())) continue;
    mHandled.insert(it.key());
    mAccounted.insert(it.key());
    mFailed.files += 1;
    unmarkWorking(it.key());
  }
  mSuccess = false;
  finishDownloading();
  return true;
}

void MDownloadEvent::finishDownloading() {
  if (mCompleted) return;
  if (mDone.files + mFailed.files < mTotal.files) {
    if (!mWaitingForHint.isEmpty()) mdownloadeventLog().trace(QStringLiteral("Not finished %1").arg(toString()));
    return;
  }
  if (!isAborted()) mdownloadeventLog().trace(QStringLiteral("Completed download event %1").arg(toString()));
  if (!mMoves.isEmpty()) {
    pushMoveEvents();
    return;
  }
  if (!mWaitingForHint.isEmpty()) {
    if (!mRenameHintTimer.isActive()) startWaitingForRenameHint();
    return;
  }
  if (isAborted()) mdownloadeventLog().trace(QStringLiteral("Aborted download event"));
  else if (LoggingEnabled()) mdownloadeventLog().trace(QStringLiteral("Completed %1").arg(toString()));
  mCompleted = true;
  // What comes after the event (a check reading committed rows, a restart) sees its rows.
  if (const std::shared_ptr<msynccontext> ctx = context(); ctx && ctx->mDatabase) ctx->mDatabase->commitHeld();
  finish(wasSuccess() ? Error() : Error(Error::Incomplete, toString()));
}

void MDownloadEvent::startWaitingForRenameHint() {
  mdownloadeventLog().trace(QStringLiteral("Waiting for rename hint..."));
  disconnect(&mRenameHintTimer, nullptr, this, nullptr);
  connect(&mRenameHintTimer, &QTimer::timeout, this, &MDownloadEvent::renameHintExpired);
  mRenameHintTimer.start(g_hintWaitMs);
}

bool MDownloadEvent::addRenameHint(const QString& oldpath, const QString& newpath) {
  // The old name may stand again, made by a transfer of this batch that started before the
  // move was reported: the folder this batch saw there now being at the new name says it moved.
  const auto seen = mSeenFolders.constFind(oldpath);
  Platform::ItemIdentity moved;
  const bool seenMoved = seen != mSeenFolders.constEnd() && Platform::lstatIdentity(newpath, &moved) && moved.sameItem(*seen);
  if (!somethingAt(newpath) || (somethingAt(oldpath) && !seenMoved)) {
    mdownloadeventLog().trace(QStringLiteral("Rename hint but redundant %1 >> %2").arg(oldpath, newpath));
    return false;
  }
  mdownloadeventLog().trace(QStringLiteral("Received rename hint %1 >> %2").arg(oldpath, newpath));
  if (mRenameHintTimer.isActive()) {
    mRenameHintTimer.stop();
    disconnect(&mRenameHintTimer, nullptr, this, nullptr);
  }
  mMoves.append(new MLocalMoveEvent(oldpath, newpath, true));
  QMetaObject::invokeMethod(this, "finishDownloading", Qt::QueuedConnection);
  return true;
}

void MDownloadEvent::renameHintExpired() {
  disconnect(&mRenameHintTimer, nullptr, this, nullptr);
  mdownloadeventLog().trace(QStringLiteral("No rename hint received. Resuming fail"));
  mWaitingForHint.clear();
  // Where the file went is for the account to say.
  const std::shared_ptr<msynccontext> ctx = context();
  if (ctx && ctx->mManager) ctx->mManager->lookAgainSoon();
  finishDownloading();
}

void MDownloadEvent::pushMoveEvents() {
  QSet<QString> seen;
  for (auto it = mMoves.begin(); it != mMoves.end();) {
    MLocalMoveEvent* move = *it;
    const QString pair = QStringLiteral("From: %1 To: %2").arg(move->from(), move->to());
    if (seen.contains(pair)) {
      mdownloadeventLog().trace(QStringLiteral("Duplicate inner move %1").arg(pair));
      it = mMoves.erase(it);
      move->deleteLater();
      continue;
    }
    seen.insert(pair);
    if (!move->property("molvoStarted").toBool()) {
      move->setProperty("molvoStarted", true);
      connect(move, &MAbstractEvent::eventCompleted, this, &MDownloadEvent::moveEventCompleted);
      mdownloadeventLog().trace(QStringLiteral("Starting move ... %1 >> %2").arg(move->from(), move->to()));
      move->startEvent();
    }
    ++it;
  }
}

void MDownloadEvent::moveEventCompleted() {
  auto* move = qobject_cast<MLocalMoveEvent*>(sender());
  if (!move || !mMoves.contains(move)) return;
  mMoves.removeAll(move);
  mdownloadeventLog().trace(QStringLiteral("Completed inner move %1").arg(move->toString()));
  if (move->wasSuccess()) {
    for (const EventResultAction& r : move->countResults()) addResult(r);
  } else {
    mdownloadeventLog().error(QStringLiteral("Inner move failed %1").arg(move->toString()));
    mSuccess = false;
  }
  move->deleteLater();
  if (!mMoves.isEmpty()) return;
  mWaitingForHint.clear();
  finishDownloading();
}

void MDownloadEvent::noteProgress() { mLastProgressMs = QDateTime::currentMSecsSinceEpoch(); }

void MDownloadEvent::checkProgress() {
  if (mCompleted) {
    mStallTimer.stop();
    return;
  }
  QStringList outstanding;
  for (auto it = mRequested.constBegin(); it != mRequested.constEnd(); ++it)
    if (!mAccounted.contains(it.key())) outstanding << it.key();
  if (outstanding.isEmpty()) {
    mStallTimer.stop();
    return;
  }
  // Bytes arriving in a temporary file are progress too: a large file may take longer than
  // the limit, as long as it keeps coming.
  for (const QString& path : qAsConst(outstanding)) {
    const QFileInfo temporary(download_path(path));
    const qint64 size = temporary.exists() ? temporary.size() : -1;
    const auto seen = mTemporarySizes.constFind(path);
    if (seen == mTemporarySizes.constEnd() || *seen != size) {
      mTemporarySizes.insert(path, size);
      if (seen != mTemporarySizes.constEnd()) noteProgress();
    }
  }
  if (QDateTime::currentMSecsSinceEpoch() - mLastProgressMs < g_stallLimitMs) return;
  mStallTimer.stop();
  mdownloadeventLog().warn(QStringLiteral("No progress on %1 downloads for %2 s; failing them for a later retry")
                 .arg(outstanding.size())
                 .arg(g_stallLimitMs / 1000.0));
  for (const QString& path : qAsConst(outstanding)) {
    SyncManagerMessage::SyncFile answer = mFiles.value(path);
    answer.localpath = download_path(path);
    // Nothing of the stalled download is put in place: its temporary file is not the file.
    completed_download(answer, Error(Error::Timeout, QStringLiteral("The download made no progress")));
  }
}

void MDownloadEvent::mountpoint_unavailiable() {
  mTotal = Count();
  mDone = Count();
  mFailed = Count();
  finishDownloading();
}

}  // namespace MSync
