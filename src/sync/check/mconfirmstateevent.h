#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "protocol/types/modeliststream.h"
#include "protocol/types/mshare.h"
#include "sync/check/confirmfile.h"
#include "sync/check/movelist.h"
#include "sync/check/pathindex.h"
#include "sync/check/statecomparison.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/database/msyncfile.h"
#include "sync/events/mabstractevent.h"
#include "sync/transforms/transform.h"

namespace Mftp {
class cancellable;
}

namespace MSync {

class MUploadEvent;
class MDownloadEvent;
class MLocalMoveEvent;
class MMoveEvent;
class MDeletePathEvent;
class MLocalDeleteEvent;
class MLocalFolderAdded;
class MRemoteFolderAdded;
class MConflictedFileEvent;
class NoticeBoard;
struct ListingIntake;
class ListingReader;
class PackedListing;
class PackedRows;
struct LocalWalk;

// The full state check: brings the sync folder, the remote sync folder and the database back
// into agreement after a pause, a lost push or a crash. It fetches the share list, then a
// streamed listing of the remote folder, loads the database and walks the local folder,
// compares the three (compareStates), turns every difference into an event of its own through
// the builders below, and runs those events one after another. A change on one side never
// destroys a change on the other: a remote change wins over a local delete, a local change
// over a remote delete, and a file changed on both sides goes to a conflicted-file event.
//
// The check lives on the sync thread and changes things only there. The heavy reading (taking
// in the listing, reading the file rows, walking the sync folder) runs on the thread pool on
// copies of what it needs, and its results come back through the event loop, so the sync
// thread is never held for long; an abort stops those readers at their next entry, and the
// check's destructor waits for them. A listing that is malformed, cut short or whose totals
// differ from what it announced fails the check before anything is loaded or touched.
class MConfirmStateEvent : public MAbstractEvent, public CheckBuilders {
  Q_OBJECT
 public:
  // The check's upload batch hands the upload engine at most this many files at a time.
  static constexpr int UploadWindow = 1024;

  explicit MConfirmStateEvent(const MolvoCommon::MUuid& uuid);
  ~MConfirmStateEvent() override;

  void startEvent() override;
  // True when nothing is left running; false while an own event winds down (the check then
  // completes when it does).
  bool abortEvent() override;
  QString toString() const override;
  // While a full check runs every path counts as busy.
  bool pathIsActive(const QString&) const override { return true; }
  // A folder moved here while the check's own event (its download batch) works below it: the
  // move is that event's to carry out, as for the same batch run on its own.
  bool pathBelowIsActive(const QString& path) const override { return m_current && m_current->pathBelowIsActive(path); }
  bool addRenameHint(const QString& oldpath, const QString& newpath) override {
    return m_current && m_current->addRenameHint(oldpath, newpath);
  }
  bool wasSuccess() const override { return outcome(isFinished() && m_failures == 0); }

  // The queue's questions while the check runs its own events.
  bool isDeleting(const QString& localPath) const;
  bool isUploading(const QString& localPath) const;
  bool isDownloading(const QString& localPath) const;

  // The own events in run order: local moves, remote moves, remote folder adds, remote deletes,
  // local deletes, the upload batch, conflicts, the download batch, local folder adds.
  QList<MAbstractEvent*> ownEvents() const;
  bool hasResults() const;
  // Builds the events and ends without running them.
  void setCountOnly() { m_countOnly = true; }
  qint64 failures() const { return m_failures; }
  // What the check has built, one line per own event in run order ("LMOVE a >> b", "UP x",
  // "DL y", ...); for logs and tests.
  QStringList plan() const;

  // The builders, called by compareStates (see CheckBuilders) and by each other.
  void addLocalPathAdded(const QString& localPath) override;
  void addLocalPathMoved(const QString& from, const QString& to, bool isFolder) override;
  void addLocalPathDelete(const QString& localPath, bool isFolder) override;
  void addRemotePathAdded(const QString& remotePath) override;
  void addRemotePathMoved(const QString& from, const QString& to) override;
  void addRemotePathDelete(const QString& remotePath, bool isFolder) override;
  void addUploadPathEventFilter(QSet<QString>& remotePaths, const QString& localPath) override;
  void addDownloadPathEvent(const MConfirmFileNoModified& record) override;
  void addUploadPathEvent(const QString& localPath);
  void addConflictedFileEvent(const QString& remotePath);
  // A file whose time changed here while its content is still the one its settled row vouches
  // for.
  bool untouchedContent(const MSyncFile& row, const QString& localPath) const;
  void check_for_conflict(const QString& localPath);

  void registerLocalFolder(const QString& localPath) override;
  QString sharedFolderOrigin(const QString& localPath) override;
  bool matchesBlock(const QString& localPath) override;
  bool unconfirmedLocalFolder(const QString& localPath) const override;
  bool hasDownload() const override { return !m_downloads.isEmpty(); }
  bool downloadActive(const QString& localPath) const override;
  bool uploadActive(const QString& localPath) const override;
  bool uploadCancellable(const QString& localPath) const override;
  bool cancelDownload(const QString& localPath) override;
  bool cancelUpload(const QString& localPath) override;
  QStringList localFolderAddPaths() const override { return m_localFolderAdds.keys(); }
  bool hasLocalFolderAdd(const QString& localPath) const override { return m_localFolderAdds.contains(localPath); }
  bool hasRemoteFolderAdd(const QString& remotePath) const override { return m_remoteFolderAdds.contains(remotePath); }
  void dropLocalFolderAdd(const QString& localPath) override;
  void dropRemoteFolderAdd(const QString& remotePath) override;

  // The remote side, loaded from a listing (public for the fuzz harness, tests and benchmarks):
  // a piece of the streamed listing as it arrives (false: read no more), or a listing parsed whole.
  bool takeListingPiece(const QByteArray& chunk, bool done);
  void sharegetresult(const Mftp::SharedFolderList& list, const Error& error);
  void takeStreamedListing(const Mftp::ModeListStreamResult& listing);
  void takeStreamedListing(std::shared_ptr<const Mftp::ModeListStreamResult> listing);

 private:
  struct RemoteMove {
    QString from;
    QString to;
    MMoveEvent* event;
  };

  void startLoadingRemoteData();
  // A parse of the listing whose files go to a reader as they are read.
  void startListingParse();
  void fileListingCompleted(bool success);
  // Whether the sync folder is there (see sync_folder_presence); when not, the check fails and
  // the problem list says so.
  bool syncFolderHere();
  // The running engine's notices for the problem list; null without one.
  NoticeBoard* notices() const;
  // The problem list says whether the listing passed what one listing may hold.
  void noteListingSize();
  void addFile(SyncManagerMessage::SyncFile record);
  bool check_for_transform(const QString& remotePath, bool isFolder);
  void runStage(std::function<void()> stage);
  // Runs `job` on the thread pool and hands its result to `done` on this thread, unless the
  // check is gone by then.
  template <typename T>
  void runOffThread(std::function<T()> job, std::function<void(T&)> done);
  void takeIntake(ListingIntake& intake);
  void loadingStepDone();
  // Files whose content differs from their settled rows though size and time match.
  void takeReplacedContent(const QStringList& paths);
  void compareAndRun();
  void loadDatabaseData();
  void loadDatabaseFiles();
  // Makes the records of the listed files no row vouches for, then walks the folder.
  void dropVouched();
  void loadFilesystemData();
  void walkFolders(const QStringList& starts);
  void walked(LocalWalk& walk);
  void fixWalkedName(const QString& path, bool isFolder, QStringList* toWalk);
  void addWalked(const QFileInfo& info);
  void walkCompleted();
  // Makes the records of the rows the walk did not find as they are, then ends the walk.
  void settleRows();
  // Each settled file (see settleRows) as its row's record.
  template <typename F>
  void forEachSettled(F&& f) const;
  // Folders the walk could not read, with the reason, and whether a path lies at or below one.
  bool underUnreadable(const QString& path) const;
  void shelterUnreadable();
  void processData();
  void splitFolderDeletes();
  // Deletes that would empty the sync folder on one side, or most of it, are taken out and held
  // for the user's answer, unless the user already let exactly those go.
  void holdMassDeletes();
  // Takes the local delete under exactly this path out and destroys it.
  void dropLocalDelete(const QString& localPath);
  const MConfirmFileNoModified* remoteRecord(const QString& remotePath);
  void buildBatches();
  void logSummary();
  void finishEvent();
  void fail(const Error& error);

  void startProcessingEvents();
  void processEvent();
  void internalEventCompleted();
  // The line that says the check ran its events to the end.
  void logCompleted();
  void clearEvent(MAbstractEvent* event);
  bool clearEventAtPlace(MAbstractEvent* event);
  void clearEventByScan(MAbstractEvent* event);
  void notePlaces();
  // The maps of own events by path (folder adds and deletes, conflicts), each handed to `f`.
  template <typename F>
  void forEachEventMap(F&& f) {
    f(m_remoteFolderAdds);
    f(m_remoteDeletes);
    f(m_localDeletes);
    f(m_conflicts);
    f(m_localFolderAdds);
  }
  void destroyPending();

  QString localOf(const QString& remotePath) const;
  QString remoteOf(const QString& localPath) const;
  QString user() const;
  QString localRoot() const;
  QString remoteRoot() const;

  bool m_aborted = false;
  bool m_listingReturned = false;
  QString m_listingError;  // why the listing failed, for the problem list
  bool m_sharesReturned = false;
  bool m_countOnly = false;
  qint64 m_failures = 0;
  std::shared_ptr<Mftp::cancellable> m_requests;
  std::unique_ptr<Mftp::ModeListStreamParser> m_listParser;
  std::shared_ptr<ListingReader> m_listReader;  // takes the parse's files in as they come
  Mftp::SharedFolderListParser m_shareParser;

  QSet<QString> m_remoteDeletedFiles;
  CheckViews m_views;
  QList<MSyncFile> m_renamingFiles;
  QHash<QString, QString> m_renameSourceToTarget;

  // The transfers are gathered as records first and become one batch each once the comparison
  // is over, so that the comparison can still take files out of them. Beside each collection
  // the builders keep its paths indexed (see PathIndex), so that a builder's questions (is there
  // a key that differs only in case, a move or delete above this path, anything below it)
  // cost a few look-ups and not a pass over everything recorded so far.
  KeyedList<QString> m_uploads{PathIndex::Under};
  KeyedList<SyncManagerMessage::SyncFile> m_downloads{PathIndex::Under};
  MUploadEvent* m_uploadEvent = nullptr;
  MDownloadEvent* m_downloadEvent = nullptr;
  MoveList<MLocalMoveEvent*> m_localMoves;
  MoveList<RemoteMove> m_remoteMoves;
  IndexedMap<MRemoteFolderAdded*> m_remoteFolderAdds{PathIndex::SameButCase};
  IndexedMap<MDeletePathEvent*> m_remoteDeletes{PathIndex::Above};
  IndexedMap<MLocalDeleteEvent*> m_localDeletes{PathIndex::SameButCase | PathIndex::Above | PathIndex::Under};
  QSet<QString> m_localFolderDeletes;
  QHash<QString, MConflictedFileEvent*> m_conflicts;
  IndexedMap<MLocalFolderAdded*> m_localFolderAdds{PathIndex::SameButCase | PathIndex::Under};
  // The plain listed files, packed, from the listing's intake until the rows are read; only the
  // records of those no row vouches for are made of them (see dropVouched).
  std::shared_ptr<const PackedListing> m_packed;
  // The listed files the file rows agree with as they are: their places in m_packed, and the
  // digests of the records added beside it; m_rowsVouched once the rows were read that way.
  std::vector<bool> m_vouchedPlaces;
  QVector<Digest> m_vouched;
  bool m_rowsVouched = false;
  // The settled file rows, packed, from the reading of the rows until the comparison is over;
  // m_settled tells which of them the walk found on disk as they are. Those are in neither
  // local set (see settleRows).
  std::shared_ptr<const PackedRows> m_rows;
  std::vector<bool> m_settled;
  // The listing's records by remote path (the first of each in the set's order), made when a
  // builder first asks for one.
  QHash<QString, const MConfirmFileNoModified*> m_remoteRecords;
  bool m_remoteRecordsIndexed = false;

  // The readers on the thread pool: told to stop by an abort, waited for by the destructor.
  std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
  QList<QFuture<void>> m_jobs;
  int m_loadingSteps = 0;  // loading steps still out before the comparison
  bool m_clearingRows = false;
  QList<transforms::transform_ptr> m_walkFailed;
  QHash<QString, QString> m_unreadable;
  // What the walk left out for a name that is not UTF-8, each told to the user.
  QStringList m_untextNames;

  QList<MAbstractEvent*> m_pending;
  // Where each own event is kept, noted when they start to run, so that an event is taken out
  // of its collection when it completes without a pass over every event still to come.
  struct Place {
    QString key;  // in the maps
    qint64 localMove = -1;
    qint64 remoteMove = -1;
    bool several = false;  // kept in more than one place: found by a pass over all
  };
  QHash<const MAbstractEvent*, Place> m_places;
  MAbstractEvent* m_current = nullptr;
  qint64 m_eventTotal = 0;
  qint64 m_eventsCompleted = 0;
  bool m_uploadBatchFailed = false;
};

}  // namespace MSync
