#include "sync/check/mconfirmstateevent.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include "sync/filters/blockindex.h"
#include <QtConcurrent>
#include <algorithm>
#include <utility>

#include "common/mlogger.h"
#include "common/util.h"
#include "platform/residentmemory.h"
#include "protocol/core/stub.h"
#include "sync/check/contentcheck.h"
#include "sync/check/checkpaths.h"
#include "sync/check/listingintake.h"
#include "sync/check/localtree.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/noticeboard.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/filerowsreader.h"
#include "sync/events/mconflictedfileevent.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/filters/mpathblacklist.h"
#include "sync/filters/msyncfoldercache.h"
#include "backup/watcher/event.h"
#include "sync/transforms/index.h"
#include "sync/transforms/remotetransformer.h"
#include "sync/transforms/transform.h"
#include "sync/transforms/walker.h"

namespace MSync {

namespace {
MLogger::Logger mconfirmstateeventLog() { return MLogger::logger(QStringLiteral("MCONF")); }

// Lets go of a large value on the thread pool: freeing the records of a large sync folder
// would otherwise hold the sync thread for a while. The records were made by the readers on
// other threads, so the allocator keeps their pages for those threads' next requests, not for
// the sync thread's batches that come next: they are handed back to the system at once.
template <typename T>
void disposeOffThread(T&& value) {
  auto* held = new std::decay_t<T>(std::forward<T>(value));
  QtConcurrent::run(QThreadPool::globalInstance(), [held] {
    delete held;
    Platform::returnFreeMemory();
  });
}

// Makes `text` share the storage of `other` when the two are equal.
void shareEqual(QString& text, const QString& other) {
  if (text == other) text = other;
}

// The file rows as the off-thread read gives them. A row whose record the listing holds as it
// is (every file of a folder in sync) is not kept a second time for the remote comparison: the
// listed record's digest is noted instead, and that record leaves the listing before the folder
// is walked. Taking the same records out of both sides leaves the differences as they were, and
// a large folder in sync then holds one record of each file for that comparison, not two.
struct DatabaseFiles {
  bool ok = false;
  QSet<MConfirmFile> files;
  QSet<MConfirmFileNoModified> filesNoModified;  // the rows the listing does not hold as they are
  PackedRows rows;                               // the rows for the local comparison
  std::vector<bool> vouchedPlaces;               // the packed listed files the other rows agree with
  QVector<Digest> vouched;                       // and the other listed records they agree with
  QList<MSyncFile> renaming;                     // rows whose local rename is pending
};
}  // namespace

MConfirmStateEvent::MConfirmStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmState) {
  setUuid(uuid);
}

MConfirmStateEvent::~MConfirmStateEvent() {
  if (m_requests) m_requests->cancel();
  // The readers hold copies of what they read, but nothing of theirs may run on once the
  // check is gone; told to stop, each ends at its next entry.
  m_stop->store(true);
  for (QFuture<void>& job : m_jobs) job.waitForFinished();
  if (m_current) {
    m_current->disconnect(this);
    clearEvent(m_current);
    delete m_current;
    m_current = nullptr;
  }
  for (MAbstractEvent* e : ownEvents()) delete e;
  // After a large folder what the check held (listing, walk, rows, batches) was a good part of
  // the heap, and it has gone by now: the allocator hands it back instead of keeping it resident.
  Platform::returnFreeMemory();
}

QString MConfirmStateEvent::user() const {
  const auto ctx = context();
  return ctx && ctx->data() ? ctx->data()->username : QString();
}
QString MConfirmStateEvent::localRoot() const {
  const auto ctx = context();
  return ctx && ctx->data() ? ctx->data()->local : QString();
}
QString MConfirmStateEvent::remoteRoot() const {
  const auto ctx = context();
  return ctx && ctx->data() ? ctx->data()->remote : QString();
}
QString MConfirmStateEvent::localOf(const QString& remotePath) const {
  return checkedLocalPath(localRoot(), remoteRoot(), remotePath);
}
QString MConfirmStateEvent::remoteOf(const QString& localPath) const {
  return checkedRemotePath(localRoot(), remoteRoot(), localPath);
}

QString MConfirmStateEvent::toString() const {
  if (m_current) return QStringLiteral("Conf @ %1").arg(m_current->toString());
  return QStringLiteral("CONF %1 >> %2").arg(localRoot(), remoteRoot());
}

void MConfirmStateEvent::fail(const Error& error) {
  m_failures = qMax<qint64>(m_failures, 1);
  QMetaObject::invokeMethod(this, [this, error] { finish(error); }, Qt::QueuedConnection);
}

void MConfirmStateEvent::startEvent() {
  if (!beginStart(mconfirmstateeventLog())) return;
  const auto ctx = context();
  if (!ctx || !ctx->data() || !ctx->mftp() || !ctx->mDatabase || !ctx->mFolderCache) {
    mconfirmstateeventLog().error(QStringLiteral("Not ready to start..."));
    fail(Error(Error::NotSetup, QStringLiteral("sync is not running")));
    return;
  }
  m_requests = std::make_shared<Mftp::cancellable>(ctx->mftp());
  QString base = ctx->mRestUrl;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString uri = base + QStringLiteral("/rest/webrest/%1/action/listFolderShares")
                                 .arg(QString::fromLatin1(QUrl::toPercentEncoding(user())));
  m_shareParser.userName = user();
  m_requests->add(ctx->mftp()->get_data(uri, [this](QByteArray body, Error err) {
    if (err.type() == Error::NoError) {
      m_shareParser.parseData(body);
      if (m_shareParser.hasError().type() != Error::NoError) err = m_shareParser.hasError();
    }
    const auto list = m_shareParser.result();
    sharegetresult(list ? *list : Mftp::SharedFolderList(), err);
  }));
}

void MConfirmStateEvent::sharegetresult(const Mftp::SharedFolderList& list, const Error& err) {
  m_sharesReturned = true;
  if (m_aborted) {
    mconfirmstateeventLog().warn(QStringLiteral("Abort encountered in gotShares"));
    QTimer::singleShot(1000, this, [this] { finishEvent(); });
    return;
  }
  if (err.type() != Error::NoError) {
    mconfirmstateeventLog().error(QStringLiteral("Unable to get list of shares from server. 2s til fail : %1").arg(err.errorString()));
    m_failures = 1;
    finish(err);
    return;
  }
  SharedFolderSet shares;
  for (Mftp::MShare share : list) {
    share.addLocalBase(localRoot());
    // A share reaches a local folder only through the one checked mapping, and only below
    // the root: a record naming the root itself or a place outside it is refused.
    const QString local = localOf(share.remotePath());
    if (local.isEmpty() || local == localRoot() || !path_is_below(localRoot(), share.localPath()) ||
        !Util::PathIsEqual(local, share.localPath())) {
      mconfirmstateeventLog().warn(QStringLiteral("Refused share %1").arg(share.toString()));
      continue;
    }
    shares.insert(SharedFolder(share.uuid(), local, share.remotePath(), share.owner(), share.members()));
  }
  if (SharedFolderManager* manager = context()->mSharedFolders.get()) manager->SetShares(shares);
  startLoadingRemoteData();
}

void MConfirmStateEvent::startLoadingRemoteData() {
  mconfirmstateeventLog().trace(QStringLiteral("Getting list"));
  const auto ctx = context();
  QString base = ctx->mFsUrl;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  const QString uri = base + QStringLiteral("/mfs/") + QString::fromLatin1(QUrl::toPercentEncoding(user())) +
                      QStringLiteral("/Molvo/Sync");
  startListingParse();
  Mftp::QStringHash params;
  params.insert(QStringLiteral("mode"), QStringLiteral("liststream"));
  m_requests->add(ctx->mftp()->get_stream_data(
      uri,
      [this](QByteArray chunk, bool done, Error err) -> bool {
        if (m_listingReturned) return false;
        if (m_aborted) {
          fileListingCompleted(false);
          return false;
        }
        if (err.type() != Error::NoError) {
          // Ended here because the listing broke off or passed its bound: that is the reason.
          const Error why = m_listParser && m_listParser->failed() ? m_listParser->hasError() : err;
          mconfirmstateeventLog().warn(QStringLiteral("Error for mode=liststream %1").arg(why.errorString()));
          m_listingError = why.errorString();
          noteListingSize();
          fileListingCompleted(false);
          return false;
        }
        if (!m_listParser) return false;
        return takeListingPiece(chunk, done);
      },
      params));
}

void MConfirmStateEvent::startListingParse() {
  m_listParser = std::make_unique<Mftp::ModeListStreamParser>();
  m_listParser->userName = user();
  m_listReader = std::make_shared<ListingReader>(user(), localRoot(), remoteRoot());
  ListingReader* reader = m_listReader.get();
  m_listParser->fileSink = [reader](const Mftp::ModeListFile& file) { reader->take(file); };
}

bool MConfirmStateEvent::takeListingPiece(const QByteArray& chunk, bool done) {
  if (!m_listParser) {
    if (m_listingReturned) return false;
    startListingParse();
  }
  m_listParser->parseData(chunk);
  if (!done) return !m_listParser->failed();
  if (m_listParser->hasError().type() != Error::NoError || !m_listParser->result()) {
    mconfirmstateeventLog().warn(QStringLiteral("Invalid result from mode=liststream [%1]").arg(m_listParser->hasError().errorString()));
    m_listingError = m_listParser->hasError().errorString();
    noteListingSize();
    fileListingCompleted(false);
    return false;
  }
  // The parse holds the totals and the folders, the reader the files; both go once the
  // listing has been taken in.
  const std::shared_ptr<const Mftp::ModeListStreamResult> result = m_listParser->result();
  m_listParser.reset();
  const std::shared_ptr<ListingReader> reader = std::exchange(m_listReader, {});
  const std::shared_ptr<std::atomic<bool>> stop = m_stop;
  runOffThread<ListingIntake>(
      [reader, result, stop] {
        if (stop->load()) {
          ListingIntake stopped;
          stopped.stopped = true;
          return stopped;
        }
        return reader->finish(*result);
      },
      [this](ListingIntake& intake) { takeIntake(intake); });
  return true;
}

void MConfirmStateEvent::takeStreamedListing(const Mftp::ModeListStreamResult& listing) {
  takeStreamedListing(std::make_shared<const Mftp::ModeListStreamResult>(listing));
}

void MConfirmStateEvent::takeStreamedListing(std::shared_ptr<const Mftp::ModeListStreamResult> listing) {
  // The listing is let go of on the reader's thread, together with the parse.
  auto* held = new std::shared_ptr<const Mftp::ModeListStreamResult>(std::move(listing));
  const QString userName = user();
  const QString local = localRoot();
  const QString remote = remoteRoot();
  const std::shared_ptr<std::atomic<bool>> stop = m_stop;
  runOffThread<ListingIntake>(
      [held, userName, local, remote, stop] {
        ListingIntake intake = takeListingForCheck(**held, userName, local, remote, *stop);
        delete held;
        // The parse of a large listing was made on the sync thread, and what it held is not
        // used again by the readers of the other threads: its pages go back to the system.
        Platform::returnFreeMemory();
        return intake;
      },
      [this](ListingIntake& intake) { takeIntake(intake); });
}

void MConfirmStateEvent::takeIntake(ListingIntake& intake) {
  if (m_aborted) {
    mconfirmstateeventLog().warn(QStringLiteral("Abort encountered while taking in the listing"));
    finishEvent();
    return;
  }
  if (intake.error.type() != Error::NoError) {
    fileListingCompleted(false);
    return;
  }
  noteListingSize();
  m_packed = std::make_shared<const PackedListing>(std::move(intake.files));
  m_views.remoteListingCount = intake.fileCount;
  for (SyncManagerMessage::SyncFile& f : intake.filesToHandle) addFile(std::move(f));
  m_views.remoteFolders = std::move(intake.folders);
  for (const QString& folder : intake.foldersToFix) check_for_transform(folder, true);
  fileListingCompleted(true);
}

template <typename T>
void MConfirmStateEvent::runOffThread(std::function<T()> job, std::function<void(T&)> done) {
  // The result travels in a holder that is emptied on arrival: the future keeps its own copy
  // for as long as the check keeps the future.
  using Holder = std::shared_ptr<T>;
  auto* watcher = new QFutureWatcher<Holder>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done] {
    const Holder result = watcher->result();
    watcher->deleteLater();
    if (result) done(*result);
  });
  const QFuture<Holder> future =
      QtConcurrent::run(QThreadPool::globalInstance(), [job] { return std::make_shared<T>(job()); });
  watcher->setFuture(future);
  m_jobs.append(QFuture<void>(future));
}

bool MConfirmStateEvent::check_for_transform(const QString& remotePath, bool isFolder) {
  if (!remoteNeedsFix(remoteRoot(), remotePath)) return false;
  // Only the part below the root is fixed: the root's own name is the service's.
  const transforms::transform_ptr t = transforms::transform::create(remotePath.mid(remoteRoot().size()));
  t->source = remotePath;
  t->destination = remoteRoot() + t->destination;
  t->is_dir = isFolder;
  mconfirmstateeventLog().warn(QStringLiteral("%1 requires transform [%2]").arg(isFolder ? QStringLiteral("folder") : QStringLiteral("file"),
                                                                remotePath));
  transforms::perform_remote(t, [remotePath](Error e) { qDebug() << "transform of" << remotePath << e.errorString(); });
  return true;
}

void MConfirmStateEvent::addFile(SyncManagerMessage::SyncFile record) {
  if (never_legal(record.remotepath)) return;
  if (check_for_transform(record.remotepath, false)) return;
  if (record.deleted) {
    mconfirmstateeventLog().trace(QStringLiteral("Deleted file %1").arg(record.remotepath));
    m_remoteDeletedFiles.insert(record.remotepath);
    return;
  }
  switch (record.state) {
    case SyncManagerMessage::SyncFile::Incomplete:
    case SyncManagerMessage::SyncFile::Corrupt: {
      MSyncFile row = context()->mDatabase->getFileByRemotePath(record.remotepath);
      if (!row.isValid()) return;
      mconfirmstateeventLog().trace(QStringLiteral("%1 file detected. reupload %2 %3?")
                      .arg(QStringLiteral("SyncFile::") + SyncManagerMessage::SyncFile::toString(record.state),
                           record.remotepath, record.checksum));
      if (row.mLocalState == UpdatedFileState) {
        row.setLocalState(DiscoveredFileState);
        if (!context()->mDatabase->updateFileById(row))
          mconfirmstateeventLog().error(QStringLiteral("Unable to update file %1").arg(row.mLocalPath));
      }
      return;
    }
    case SyncManagerMessage::SyncFile::Completed:
      m_views.remoteFilesNoModified.insert(MConfirmFileNoModified(record));
      ++m_views.remoteListingCount;
      return;
    default:
      return;
  }
}

void MConfirmStateEvent::fileListingCompleted(bool success) {
  if (m_listingReturned) {
    mconfirmstateeventLog().warn(QStringLiteral("Duplicate return"));
    return;
  }
  m_listingReturned = true;
  // What a listing that did not come whole held of its files counts for nothing.
  m_listReader.reset();
  if (!success) {
    mconfirmstateeventLog().error(QStringLiteral("Failed to get file listing"));
    {
      const auto ctx = context();
      BlockIndex::ReportRemoteRootUnreadable(ctx && ctx->data() ? ctx->data()->remote : QString(), m_listingError);
    }
    fail(Error(Error::XmlError, QStringLiteral("Failed to get file listing")));
    return;
  }
  BlockIndex::ClearRemoteRootUnreadable();
  if (m_aborted) {
    mconfirmstateeventLog().warn(QStringLiteral("Abort encountered in fileListingCompleted"));
    QTimer::singleShot(1000, this, [this] { finishEvent(); });
    return;
  }
  // A sync folder that is gone (a moved folder), or the empty folder an unmounted volume leaves
  // in its place, would read as every file deleted locally; nothing is compared then.
  if (!syncFolderHere()) return;
  m_views.localRoot = localRoot();
  m_views.remoteRoot = remoteRoot();
  m_views.remoteFolders.insert(remoteRoot());
  // The file rows are read, then the folder walked, on the thread pool; the comparison starts
  // once both are back. The walk comes second so that the listed records the rows vouch for
  // are gone before it adds its own (see DatabaseFiles).
  m_loadingSteps = 2;
  mconfirmstateeventLog().debug(QStringLiteral("Loading db"));
  loadDatabaseData();
}

NoticeBoard* MConfirmStateEvent::notices() const {
  const auto ctx = context();
  return ctx && ctx->mManager ? ctx->mManager->notices() : nullptr;
}

void MConfirmStateEvent::noteListingSize() {
  NoticeBoard* board = notices();
  if (!board) return;
  if (!m_listParser || !m_listParser->overLimit()) {
    // Only a listing taken in whole says the account is not too large any more.
    if (!m_listParser) board->clear(SyncNotice::ListingTooLarge);
    return;
  }
  SyncNotice n;
  n.kind = SyncNotice::ListingTooLarge;
  n.path = localRoot();
  n.count = int(Mftp::IncrementalXml::limits().memory >> 20);
  board->set(n);
}

bool MConfirmStateEvent::syncFolderHere() {
  NoticeBoard* board = notices();
  SyncNotice notice;
  notice.path = localRoot();
  switch (sync_folder_presence(localRoot())) {
    case SyncFolderPresence::Present:
      if (board && (!board->of(SyncNotice::FolderMissing).isEmpty() || !board->of(SyncNotice::FolderNotHere).isEmpty())) {
        board->clear(SyncNotice::FolderMissing);
        board->clear(SyncNotice::FolderNotHere);
        if (const auto ctx = context(); ctx && ctx->mManager) ctx->mManager->syncFolderBack();
      }
      return true;
    case SyncFolderPresence::Missing:
      mconfirmstateeventLog().error(QStringLiteral("Sync folder is missing: %1").arg(localRoot()));
      notice.kind = SyncNotice::FolderMissing;
      if (board) board->set(notice);
      fail(Error(Error::DoesNotExist, QStringLiteral("The sync folder is missing")));
      return false;
    case SyncFolderPresence::NotHere:
      mconfirmstateeventLog().error(QStringLiteral("Sync folder is empty and without its state: %1").arg(localRoot()));
      notice.kind = SyncNotice::FolderNotHere;
      if (board) board->set(notice);
      fail(Error(Error::DoesNotExist, QStringLiteral("The sync folder is not there")));
      return false;
  }
  return false;
}

void MConfirmStateEvent::loadingStepDone() {
  if (m_aborted) {
    mconfirmstateeventLog().warn(QStringLiteral("Abort encountered while loading"));
    finishEvent();
    return;
  }
  if (--m_loadingSteps > 0) return;
  shelterUnreadable();
  // The two large comparisons, of the disk with the rows and of the listing with the rows, are
  // made on the thread pool on shallow copies of the sets.
  const QSet<MConfirmFile> localFiles = m_views.localFiles;
  const QSet<MConfirmFile> databaseFiles = m_views.databaseFiles;
  const QSet<MConfirmFileNoModified> remoteFiles = m_views.remoteFilesNoModified;
  const QSet<MConfirmFileNoModified> databaseFilesNoModified = m_views.databaseFilesNoModified;
  const bool rowsVouched = m_rowsVouched;
  const std::shared_ptr<const PackedRows> rows = m_rows;
  const std::vector<bool> settledPlaces = m_settled;
  const SettledFiles settled = [rows, settledPlaces](const std::function<void(const MConfirmFile&)>& each) {
    if (!rows) return;
    for (int place = 0; place < rows->size(); ++place)
      if (size_t(place) < settledPlaces.size() && settledPlaces[size_t(place)]) each(rows->record(place));
  };
  const QString databasePath = context()->data()->databasepath;
  const std::shared_ptr<std::atomic<bool>> stop = m_stop;
  struct Compared {
    bool localEqual = false;
    bool remoteEqual = false;
    QStringList replaced;
  };
  // The checksums of the rows at some local paths: those kept as records, and those of the
  // rows the listing vouched for read again (seldom: only files whose content is in doubt).
  const RowChecksums rowChecksums = [databaseFilesNoModified, rowsVouched, databasePath](const QSet<QString>& paths) {
    QHash<QString, QString> out;
    for (const MConfirmFileNoModified& row : databaseFilesNoModified)
      if (paths.contains(row.localPath)) out.insert(row.localPath, row.checksum);
    if (rowsVouched && out.size() < paths.size() &&
        !MDao::readFileRows(databasePath, UpdatedFileState, [&paths, &out](const MSyncFile& row) {
          if (paths.contains(row.mLocalPath) && !out.contains(row.mLocalPath)) out.insert(row.mLocalPath, row.mChecksum);
          return true;
        }))
      mconfirmstateeventLog().warn(QStringLiteral("Reading the checksums of files in doubt failed; their content is not checked"));
    return out;
  };
  runOffThread<Compared>(
      [localFiles, databaseFiles, remoteFiles, databaseFilesNoModified, rowChecksums, settled, stop] {
        Compared c;
        c.localEqual = localFiles == databaseFiles;
        c.remoteEqual = remoteFiles == databaseFilesNoModified;
        if (!c.localEqual) c.replaced = replacedContent(localFiles, databaseFiles, rowChecksums, *stop, settled);
        return c;
      },
      [this](Compared& c) {
        m_views.localFilesEqual = c.localEqual;
        m_views.remoteFilesEqual = c.remoteEqual;
        takeReplacedContent(c.replaced);
        runStage([this] { compareAndRun(); });
      });
}

bool MConfirmStateEvent::underUnreadable(const QString& path) const {
  for (auto it = m_unreadable.cbegin(); it != m_unreadable.cend(); ++it)
    if (path_is_within(it.key(), path)) return true;
  return false;
}

void MConfirmStateEvent::shelterUnreadable() {
  NoticeBoard* board = notices();
  QList<SyncNotice> unreadable;
  const QStringList roots = reduceToRoots(m_unreadable.keys());
  for (const QString& root : roots) {
    SyncNotice n;
    n.kind = SyncNotice::UnreadableFolder;
    n.path = root;
    n.reason = m_unreadable.value(root);
    unreadable << n;
  }
  if (board) board->set(SyncNotice::UnreadableFolder, unreadable);
  QList<SyncNotice> untext;
  for (const QString& path : qAsConst(m_untextNames)) {
    SyncNotice n;
    n.kind = SyncNotice::NameNotUtf8;
    n.path = path;
    untext << n;
  }
  if (board) board->set(SyncNotice::NameNotUtf8, untext);
  if (roots.isEmpty()) return;
  // What is below a folder that could not be read is taken to be as the database last knew it,
  // on both sides: nothing there is compared, so nothing there is deleted, fetched or sent
  // until it can be read again.
  const auto below = [this](const QString& path) { return underUnreadable(path); };
  const auto remoteBelow = [this, &below](const QString& remotePath) {
    const QString local = localOf(remotePath);
    return !local.isEmpty() && below(local);
  };
  for (auto it = m_views.localFiles.begin(); it != m_views.localFiles.end();)
    it = below(it->path) ? m_views.localFiles.erase(it) : std::next(it);
  for (const MConfirmFile& f : qAsConst(m_views.databaseFiles))
    if (below(f.path)) m_views.localFiles.insert(f);
  for (auto it = m_views.localFolders.begin(); it != m_views.localFolders.end();)
    it = below(*it) ? m_views.localFolders.erase(it) : std::next(it);
  for (const QString& folder : qAsConst(m_views.databaseLocalFolders))
    if (below(folder)) m_views.localFolders.insert(folder);
  if (m_views.localFolders.isEmpty()) m_views.localFolders.insert(localRoot());
  for (auto it = m_views.remoteFilesNoModified.begin(); it != m_views.remoteFilesNoModified.end();)
    it = below(it->localPath) ? m_views.remoteFilesNoModified.erase(it) : std::next(it);
  for (const MConfirmFileNoModified& f : qAsConst(m_views.databaseFilesNoModified))
    if (below(f.localPath)) m_views.remoteFilesNoModified.insert(f);
  for (auto it = m_views.remoteFolders.begin(); it != m_views.remoteFolders.end();)
    it = *it != remoteRoot() && remoteBelow(*it) ? m_views.remoteFolders.erase(it) : std::next(it);
  for (const QString& folder : qAsConst(m_views.databaseRemoteFolders))
    if (remoteBelow(folder)) m_views.remoteFolders.insert(folder);
  m_views.remoteListingCount = m_views.remoteFilesNoModified.size();
}

void MConfirmStateEvent::takeReplacedContent(const QStringList& paths) {
  if (paths.isEmpty()) return;
  const auto ctx = context();
  for (const QString& path : paths) {
    MSyncFile row = ctx->mDatabase->getFileByLocalPath(path);
    if (!row.isValid() || row.mLocalState != UpdatedFileState) continue;
    mconfirmstateeventLog().info(QStringLiteral("Content of %1 differs from its row although size and time match; uploading").arg(path));
    // No longer settled: the row drops out of the comparison, so the file counts as changed,
    // and its upload is not judged unneeded by size and time again.
    const MConfirmFile record(row);
    m_views.databaseFiles.remove(record);
    // A settled file is in neither set: its record goes back on the disk's side alone.
    if (const int place = m_rows ? m_rows->find(record.hash) : -1; place >= 0 && m_settled[size_t(place)]) {
      m_settled[size_t(place)] = false;
      --m_views.settledFiles;
      m_views.localFiles.insert(record);
    }
    row.setLocalState(DiscoveredFileState);
    if (!ctx->mDatabase->updateFileById(row)) mconfirmstateeventLog().error(QStringLiteral("Unable to update file %1").arg(path));
    m_views.localFilesEqual = false;
  }
}

void MConfirmStateEvent::runStage(std::function<void()> stage) {
  QMetaObject::invokeMethod(
      this,
      [this, stage] {
        if (m_aborted) {
          mconfirmstateeventLog().warn(QStringLiteral("Abort encountered while loading"));
          finishEvent();
          return;
        }
        stage();
      },
      Qt::QueuedConnection);
}

void MConfirmStateEvent::compareAndRun() {
  mconfirmstateeventLog().info(QStringLiteral("Processing"));
  processData();

  if (m_countOnly) {
    mconfirmstateeventLog().trace(QStringLiteral("Completing PURE COUNT event."));
    finishEvent();
    return;
  }
  logSummary();
  if (hasResults()) {
    startProcessingEvents();
  } else {
    mconfirmstateeventLog().info(QStringLiteral("UP TO DATE as per : %1")
                   .arg(lastUuid().toDateTime().toString(QStringLiteral("dddd - hh:mm:ss:zzz"))));
    finishEvent();
  }
}

void MConfirmStateEvent::loadDatabaseData() {
  const auto ctx = context();
  // The rows are read through a connection of their own, which sees only what is committed:
  // rows still held by a unit that runs further up this thread's stack are read once it ends.
  if (ctx->mDatabase && !ctx->mDatabase->commitHeld()) {
    QMetaObject::invokeMethod(this, [this] { loadDatabaseData(); }, Qt::QueuedConnection);
    return;
  }
  const QStringList remote = ctx->mFolderCache->GetFolderListRemotePaths();
  const QStringList local = ctx->mFolderCache->GetFolderListLocalPaths();
  m_views.databaseRemoteFolders = QSet<QString>(remote.begin(), remote.end());
  m_views.databaseLocalFolders = QSet<QString>(local.begin(), local.end());
  const QString path = ctx->data()->databasepath;
  const std::shared_ptr<std::atomic<bool>> stop = m_stop;
  QSet<MConfirmFileNoModified> listing = m_views.remoteFilesNoModified;
  std::shared_ptr<const PackedListing> packed = m_packed ? m_packed : std::make_shared<const PackedListing>();
  const QString root = localRoot();
  runOffThread<DatabaseFiles>(
      [path, stop, listing, packed, root]() mutable {
        DatabaseFiles out;
        out.rows = PackedRows(root);
        out.vouchedPlaces.assign(size_t(packed->size()), false);
        out.ok = MDao::readFileRows(path, UpdatedFileState, [&out, &stop, &listing, &packed](const MSyncFile& row) {
                   if (stop->load(std::memory_order_relaxed)) return false;
                   MConfirmFileNoModified synced(row);
                   MConfirmFile local(row);
                   const int place = packed->find(synced.hash);
                   if (place >= 0) {
                     out.vouchedPlaces[size_t(place)] = true;
                   } else {
                     const auto listed = listing.constFind(synced);
                     if (listed != listing.constEnd()) {
                       // The row shares its path with the listed record.
                       shareEqual(local.path, listed->localPath);
                       out.vouched.append(listed->hash);
                     } else {
                       out.filesNoModified.insert(synced);
                     }
                   }
                   out.rows.append(local);
                   return true;
                 }) &&
                 MDao::readFileRows(path, MovingFileState, [&out](const MSyncFile& row) {
                   out.renaming.append(row);
                   return true;
                 });
        // The listing is the check's again once both readers are done: no copy of it is left
        // here that would make the check's own one copy itself when its records are taken out.
        out.rows.seal();
        listing = QSet<MConfirmFileNoModified>();
        packed.reset();
        return out;
      },
      [this](DatabaseFiles& rows) {
        if (!m_aborted) {
          if (rows.ok) {
            m_rows = std::make_shared<const PackedRows>(std::move(rows.rows));
            m_views.databaseFilesNoModified = std::move(rows.filesNoModified);
            m_vouchedPlaces = std::move(rows.vouchedPlaces);
            m_vouched = std::move(rows.vouched);
            m_rowsVouched = true;
          } else {
            mconfirmstateeventLog().warn(QStringLiteral("Reading the file rows aside failed; reading them here"));
            loadDatabaseFiles();
            rows.renaming = context()->mDatabase->getRenamingFiles();
          }
          for (const MSyncFile& row : rows.renaming) {
            if (row.newPath().isEmpty()) continue;
            m_renamingFiles.append(row);
            m_renameSourceToTarget.insert(row.mLocalPath, row.newPath());
            m_views.renamingFiles.append(qMakePair(row.mLocalPath, row.newPath()));
          }
          mconfirmstateeventLog().trace(QStringLiteral("Found %1 db files %2 db folders. %3 renamingfiles")
                          .arg(m_views.databaseFiles.size() + (m_rows ? m_rows->size() : 0))
                          .arg(m_views.databaseLocalFolders.size())
                          .arg(m_renamingFiles.size()));
        }
        loadingStepDone();
        if (!m_aborted) dropVouched();
      });
}

void MConfirmStateEvent::dropVouched() {
  if (!m_packed && m_vouched.isEmpty()) {
    mconfirmstateeventLog().debug(QStringLiteral("Loading fs"));
    loadFilesystemData();
    return;
  }
  // Made on the thread pool, where the listing goes whole so that it is not copied: the records
  // of the packed files no row vouches for, in listing order, then those added beside them less
  // the ones the rows vouch for. The packed listing's pages go back to the system before the
  // walk makes its records.
  const auto listing =
      std::make_shared<QSet<MConfirmFileNoModified>>(std::exchange(m_views.remoteFilesNoModified, {}));
  const auto packed = std::make_shared<std::shared_ptr<const PackedListing>>(std::exchange(m_packed, {}));
  const auto vouchedPlaces = std::make_shared<std::vector<bool>>(std::exchange(m_vouchedPlaces, {}));
  const auto vouched = std::make_shared<QVector<Digest>>(std::exchange(m_vouched, {}));
  const QString local = localRoot();
  const QString remote = remoteRoot();
  runOffThread<bool>(
      [listing, packed, vouchedPlaces, vouched, local, remote] {
        QSet<MConfirmFileNoModified> out;
        if (const PackedListing* files = packed->get()) {
          const auto isVouched = [&](int place) {
            return size_t(place) < vouchedPlaces->size() && (*vouchedPlaces)[size_t(place)];
          };
          int left = 0;
          for (int place = 0; place < files->size(); ++place) left += isVouched(place) ? 0 : 1;
          out.reserve(left + listing->size());
          for (const int place : files->inListingOrder())
            if (!isVouched(place)) out.insert(files->record(place, local, remote));
        }
        for (const Digest& d : qAsConst(*vouched)) {
          MConfirmFileNoModified key;
          key.hash = d;
          listing->remove(key);
        }
        for (const MConfirmFileNoModified& rec : qAsConst(*listing))
          if (!*packed || (*packed)->find(rec.hash) < 0) out.insert(rec);
        *listing = std::move(out);
        *packed = nullptr;
        *vouchedPlaces = std::vector<bool>();
        *vouched = QVector<Digest>();
        Platform::returnFreeMemory();
        return true;
      },
      [this, listing](bool&) {
        m_views.remoteFilesNoModified = std::move(*listing);
        if (m_aborted) {
          loadingStepDone();
          return;
        }
        mconfirmstateeventLog().debug(QStringLiteral("Loading fs"));
        loadFilesystemData();
      });
}

void MConfirmStateEvent::loadDatabaseFiles() {
  for (const MSyncFile& row : context()->mDatabase->getAllUpdatedFiles()) {
    m_views.databaseFiles.insert(MConfirmFile(row));
    m_views.databaseFilesNoModified.insert(MConfirmFileNoModified(row));
  }
}

void MConfirmStateEvent::loadFilesystemData() {
  mconfirmstateeventLog().trace(QStringLiteral("starting walk of root : %1").arg(localRoot()));
  m_views.localFolders.insert(localRoot());
  walkFolders({QDir::cleanPath(localRoot())});
}

void MConfirmStateEvent::walkFolders(const QStringList& starts) {
  const std::shared_ptr<MPathBlackList> blacklist = context()->mBlackList;
  const std::shared_ptr<std::atomic<bool>> stop = m_stop;
  const std::shared_ptr<const PackedRows> rows = m_rows;
  runOffThread<LocalWalk>(
      [starts, blacklist, stop, rows] {
        if (!rows) return walkForCheck(starts, blacklist.get(), *stop);
        // A file found as its row has it is noted by the row's place and left out of the walk's
        // files (see walked).
        std::vector<bool> found(size_t(rows->size()), false);
        const SettledFile settled = [&rows, &found](const MConfirmFile& file) {
          const int place = rows->find(file.hash);
          if (place < 0) return false;
          found[size_t(place)] = true;
          return true;
        };
        LocalWalk walk = walkForCheck(starts, blacklist.get(), *stop, &settled);
        walk.settled = std::move(found);
        return walk;
      },
      [this](LocalWalk& walk) { walked(walk); });
}

void MConfirmStateEvent::walked(LocalWalk& walk) {
  if (!walk.unread.isEmpty() && !m_aborted) {
    // A folder swapped under the walk says nothing of what is below it: this check ends
    // without a change, and the next one compares again.
    mconfirmstateeventLog().warn(QStringLiteral("Folder changed while it was walked, check left for later: %1").arg(walk.unread.first()));
    m_aborted = true;
  }
  if (m_aborted || walk.stopped) {
    loadingStepDone();
    return;
  }
  if (m_views.localFiles.isEmpty())
    m_views.localFiles = std::move(walk.files);
  else
    m_views.localFiles.unite(walk.files);
  if (m_settled.size() < walk.settled.size()) m_settled.resize(walk.settled.size(), false);
  for (size_t i = 0; i < walk.settled.size(); ++i)
    if (walk.settled[i]) m_settled[i] = true;
  m_views.localFolders.unite(walk.folders);
  for (const auto& entry : walk.unreadable) {
    mconfirmstateeventLog().warn(QStringLiteral("Cannot read the folder %1: %2. Left as it was").arg(entry.first, entry.second));
    m_unreadable.insert(entry.first, entry.second);
  }
  for (const QString& path : walk.untextNames) {
    mconfirmstateeventLog().warn(QStringLiteral("Name not valid UTF-8, not synchronized: %1").arg(path));
    m_untextNames << path;
  }
  // Names the service refuses are fixed here, on the sync thread, as the walker of the
  // transforms would; a fixed folder is walked in turn. Nothing is renamed in a folder that
  // could not be read.
  QStringList toWalk;
  for (const auto& entry : walk.toFix)
    if (!underUnreadable(entry.first)) fixWalkedName(entry.first, entry.second, &toWalk);
  if (!toWalk.isEmpty()) {
    walkFolders(toWalk);
    return;
  }
  settleRows();
}

void MConfirmStateEvent::settleRows() {
  if (!m_rows) {
    walkCompleted();
    loadingStepDone();
    return;
  }
  // A file the disk holds as its row has it is left out of both sides of the local comparison:
  // the same record out of both leaves the differences as they were, and a large folder in
  // sync then keeps its rows packed instead of a record of each twice. The other rows become
  // records, made on the thread pool, in the order they were read.
  const std::shared_ptr<const PackedRows> rows = m_rows;
  const std::vector<bool> settled = m_settled;
  runOffThread<QSet<MConfirmFile>>(
      [rows, settled] {
        QSet<MConfirmFile> out;
        int left = 0;
        for (int place = 0; place < rows->size(); ++place) left += size_t(place) < settled.size() && settled[size_t(place)] ? 0 : 1;
        out.reserve(left);
        for (const int place : rows->inReadOrder())
          if (size_t(place) >= settled.size() || !settled[size_t(place)]) out.insert(rows->record(place));
        return out;
      },
      [this](QSet<MConfirmFile>& unsettled) {
        m_views.databaseFiles = std::move(unsettled);
        m_settled.resize(size_t(m_rows->size()), false);
        m_views.settledFiles = int(std::count(m_settled.cbegin(), m_settled.cend(), true));
        if (m_aborted) {
          loadingStepDone();
          return;
        }
        walkCompleted();
        loadingStepDone();
      });
}

void MConfirmStateEvent::fixWalkedName(const QString& path, bool isFolder, QStringList* toWalk) {
  const transforms::transform_ptr t = transforms::transform::create(path);
  if (t->action == transforms::transform::NoAction) {
    if (isFolder) toWalk->append(path);
    addWalked(QFileInfo(path));
    return;
  }
  const MLogger::Logger walkLog = mconfirmstateeventLog();
  if (walkLog.isTraceEnabled())
    walkLog.trace(QStringLiteral("Transform detected: s[%1] d[%2] t[%3]").arg(t->source, t->destination, t->toString()));
  const transforms::transform_error_ptr error = transforms::perform(t);
  if (error->type == transforms::transform_error::no_error) {
    // The item may have taken a conflict name when its fixed name was taken.
    const QString now = t->placed.isEmpty() ? t->destination : t->placed;
    if (isFolder) toWalk->append(now);
    addWalked(QFileInfo(now));
  } else {
    transforms::index::get()->add(t);
    m_walkFailed << t;
  }
}

void MConfirmStateEvent::addWalked(const QFileInfo& info) {
  const QString path = info.absoluteFilePath();
  if (info.isSymLink()) return;
  const MPathBlackList* blacklist = context()->mBlackList.get();
  if (blacklist && blacklist->shouldIgnoreFile(path)) return;
  if (info.isDir()) {
    m_views.localFolders.insert(path);
    m_views.localFolders.unite(get_all_parents(path, localRoot()));
  } else if (info.isFile()) {
    m_views.localFiles.insert(MConfirmFile(info));
  }
}

void MConfirmStateEvent::walkCompleted() {
  const auto ctx = context();
  mconfirmstateeventLog().trace(QStringLiteral("tr.count %1").arg(m_walkFailed.size()));
  std::weak_ptr<msynccontext> weak = ctx;
  for (const transforms::transform_ptr& t : m_walkFailed) {
    const QString destination = t->destination;
    t->do_after([weak, destination] {
      mconfirmstateeventLog().trace(QStringLiteral("AfterFunc called for %1").arg(destination));
      const auto c = weak.lock();
      if (!c || !c->mManager) return;
      MSyncManager* manager = c->mManager;
      const bool isDir = QFileInfo(destination).isDir();
      QMetaObject::invokeMethod(manager, [manager, destination, isDir] {
        manager->local_filesystem_event(Event::create(Event::FolderNeedsAttention, destination, isDir));
      });
    });
    mconfirmstateeventLog().warn(QStringLiteral("Unable to perform walk-transform : %1").arg(t->toString()));
  }
  m_walkFailed.clear();
}

void MConfirmStateEvent::processData() {
  compareStates(m_views, *this);
  m_remoteRecords.clear();
  m_remoteRecordsIndexed = false;
  splitFolderDeletes();
  holdMassDeletes();
  // The views are not read again; the events run with what they need. They go before the
  // batches are made, so that a first link of a full folder does not hold both.
  disposeOffThread(std::exchange(m_views, CheckViews()));
  disposeOffThread(std::exchange(m_rows, {}));
  m_settled = std::vector<bool>();
  buildBatches();
}

void MConfirmStateEvent::logSummary() {
  for (MLocalMoveEvent* e : m_localMoves) mconfirmstateeventLog().trace(e->toString());
  if (m_uploadEvent) mconfirmstateeventLog().trace(m_uploadEvent->toString());
  if (m_downloadEvent) mconfirmstateeventLog().trace(m_downloadEvent->toString());
  for (MDeletePathEvent* e : m_remoteDeletes) mconfirmstateeventLog().trace(e->toString());
  if (!m_localMoves.isEmpty()) {
    mconfirmstateeventLog().trace(QStringLiteral(" --- %1 paths queued for move ").arg(m_localMoves.size()));
    for (MLocalMoveEvent* e : m_localMoves) mconfirmstateeventLog().trace(QStringLiteral(" ------ %1").arg(e->toString()));
  }
  if (m_uploadEvent) mconfirmstateeventLog().trace(QStringLiteral(" --- %1 files queued for upload ").arg(m_uploadEvent->count()));
  if (!m_conflicts.isEmpty()) {
    mconfirmstateeventLog().trace(QStringLiteral(" --- %1 conflicted files need resolution").arg(m_conflicts.size()));
    for (const QString& key : m_conflicts.keys()) mconfirmstateeventLog().trace(QStringLiteral(" ------ %1").arg(key));
  }
  if (m_downloadEvent) mconfirmstateeventLog().trace(QStringLiteral(" --- %1 files queued for download ").arg(m_downloadEvent->count()));
  auto listKeys = [](const QString& what, const QStringList& keys) {
    if (keys.isEmpty()) return;
    mconfirmstateeventLog().trace(QStringLiteral(" --- %1 paths queued for %2 %1").arg(keys.size()).arg(what));
    for (const QString& key : keys) mconfirmstateeventLog().trace(QStringLiteral(" ------ %1").arg(key));
  };
  listKeys(QStringLiteral("remote delete"), m_remoteDeletes.keys());
  listKeys(QStringLiteral("remote add"), m_remoteFolderAdds.keys());
  listKeys(QStringLiteral("local add"), m_localFolderAdds.keys());
  listKeys(QStringLiteral("local delete"), m_localDeletes.keys());

  // A delete of a folder takes everything below it along. Containment is case-sensitive: on
  // this volume /a and /A are two folders.
  const int before = m_localDeletes.size();
  const QStringList roots = reduceToRoots(m_localDeletes.keys());
  const QSet<QString> keep(roots.begin(), roots.end());
  for (const QString& key : m_localDeletes.keys()) {
    if (keep.contains(key)) continue;
    delete m_localDeletes.take(key);
    m_localFolderDeletes.remove(key);
  }
  if (m_localDeletes.size() != before)
    mconfirmstateeventLog().info(QStringLiteral("Reduced LDEL from %1 to %2").arg(before).arg(m_localDeletes.size()));
}

bool MConfirmStateEvent::abortEvent() {
  if (standsIn(this)) return MAbstractEvent::abortEvent();
  m_aborted = true;
  m_stop->store(true);
  if (m_requests) m_requests->cancel();
  destroyPending();
  if (m_current) {
    mconfirmstateeventLog().trace(QStringLiteral("(ABORT) %1").arg(m_current->toString()));
    if (m_current->abortEvent()) {
      MAbstractEvent* current = m_current;
      m_current = nullptr;
      current->disconnect(this);
      clearEvent(current);
      delete current;
      return true;
    }
    return false;
  }
  mconfirmstateeventLog().trace(QStringLiteral("TODO: Should abort queries?"));
  return true;
}

void MConfirmStateEvent::finishEvent() {
  // An aborted check has not brought anything into agreement: it neither clears the rows of
  // uploads that may still be wanted nor counts as a success that would confirm its uuid.
  if (m_aborted && m_failures == 0) m_failures = 1;
  if (m_failures != 0) {
    finish(Error(Error::UnkownError, QStringLiteral("%1 events failed").arg(m_failures)));
    return;
  }
  if (m_clearingRows) return;
  m_clearingRows = true;
  // Rows that uploads left behind in the uploading state go. Finding them takes a scan of the
  // whole table, made aside; the delete runs here only when there are any (or when the scan
  // could not be made).
  const QString path = context()->data()->databasepath;
  // Rows still held would only show as left behind here; the delete below reads this connection.
  if (context()->mDatabase) context()->mDatabase->commitHeld();
  runOffThread<bool>(
      [path] {
        bool any = false;
        const bool read = MDao::readFileRows(path, UploadingFileState, [&any](const MSyncFile&) {
          any = true;
          return false;
        });
        return any || !read;
      },
      [this](bool& dangling) {
        if (m_aborted) {
          m_failures = qMax<qint64>(m_failures, 1);
          finish(Error(Error::UnkownError, QStringLiteral("%1 events failed").arg(m_failures)));
          return;
        }
        int count = 0;
        if (dangling && !context()->mDatabase->ClearUploadingFiles(&count))
          mconfirmstateeventLog().warn(QStringLiteral("unable to clear file state for dangling files"));
        finish();
      });
}

bool MConfirmStateEvent::isDeleting(const QString& localPath) const {
  for (MDeletePathEvent* e : m_remoteDeletes)
    if (e->pathIsActive(localPath)) return true;
  return false;
}

bool MConfirmStateEvent::isUploading(const QString& localPath) const {
  if (m_uploadEvent) return m_uploadEvent->isUploading(localPath);
  return m_uploads.contains(localPath);
}

bool MConfirmStateEvent::isDownloading(const QString& localPath) const {
  if (m_downloadEvent) return m_downloadEvent->pathIsActive(localPath);
  return downloadActive(localPath);
}

QList<MAbstractEvent*> MConfirmStateEvent::ownEvents() const {
  QList<MAbstractEvent*> out;
  for (MLocalMoveEvent* e : m_localMoves) out << e;
  for (const RemoteMove& m : m_remoteMoves) out << m.event;
  for (MRemoteFolderAdded* e : m_remoteFolderAdds) out << e;
  for (MDeletePathEvent* e : m_remoteDeletes) out << e;
  for (MLocalDeleteEvent* e : m_localDeletes) out << e;
  if (m_uploadEvent) out << m_uploadEvent;
  for (MConflictedFileEvent* e : m_conflicts) out << e;
  if (m_downloadEvent) out << m_downloadEvent;
  for (MLocalFolderAdded* e : m_localFolderAdds) out << e;
  return out;
}

bool MConfirmStateEvent::hasResults() const {
  return !m_localMoves.isEmpty() || !m_remoteMoves.isEmpty() || !m_remoteFolderAdds.isEmpty() ||
         !m_remoteDeletes.isEmpty() || !m_localDeletes.isEmpty() || m_uploadEvent || !m_uploads.isEmpty() ||
         !m_conflicts.isEmpty() || m_downloadEvent || !m_downloads.isEmpty() || !m_localFolderAdds.isEmpty();
}

QStringList MConfirmStateEvent::plan() const {
  QStringList out;
  for (MLocalMoveEvent* e : m_localMoves)
    out << QStringLiteral("LMOVE %1 >> %2%3").arg(e->from(), e->to(), e->isDir() ? QStringLiteral(" dir") : QString());
  for (const RemoteMove& m : m_remoteMoves) out << QStringLiteral("RMOVE %1 >> %2").arg(m.from, m.to);
  QStringList keys = m_remoteFolderAdds.keys();
  keys.sort();
  for (const QString& k : keys) out << QStringLiteral("RADD ") + k;
  keys = m_remoteDeletes.keys();
  keys.sort();
  for (const QString& k : keys) out << QStringLiteral("RDEL ") + k;
  keys = m_localDeletes.keys();
  keys.sort();
  for (const QString& k : keys) out << QStringLiteral("LDEL ") + k;
  QStringList ups = m_uploadEvent ? m_uploadEvent->paths() : QStringList(m_uploads.values());
  ups.sort();
  for (const QString& p : ups) out << QStringLiteral("UP ") + p;
  keys = m_conflicts.keys();
  keys.sort();
  for (const QString& k : keys) out << QStringLiteral("CONFLICT ") + k;
  QStringList downs;
  if (m_downloadEvent)
    for (const auto& f : m_downloadEvent->files()) downs << f.remotepath;
  else
    for (const auto& f : m_downloads.values()) downs << f.remotepath;
  downs.sort();
  for (const QString& p : downs) out << QStringLiteral("DL ") + p;
  keys = m_localFolderAdds.keys();
  keys.sort();
  for (const QString& k : keys) out << QStringLiteral("LADD ") + k;
  return out;
}

}  // namespace MSync
