#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QPair>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "backup/excludes/mexcluder.h"
#include "backup/folders/mountidentity.h"
#include "backup/folders/mountpoint.h"
#include "backup/scan/eventdelayer.h"
#include "backup/scan/heldremovals.h"
#include "backup/scan/scancounts.h"
#include "backup/scan/scandatabase.h"
#include "backup/scan/scanmanagermessage.h"
#include "backup/scan/scanscheduler.h"
#include "backup/scan/scanstate.h"
#include "backup/scan/scanuploader.h"
#include "backup/watcher/event.h"
#include "backup/watcher/filesystemwatcher.h"
#include "common/mlogger.h"
#include "managers/abstractmanagerworker.h"
#include "platform/volumes.h"

class FolderLister;

// The scanner's thread: walks and rescans the available backup folders, keeps the scan
// database, hands new and changed files to the upload pipeline and reports the other findings
// (removals, cancelled uploads) through found(). One task per tick; a tree scan takes in upload
// results at the commits of its batches.
//
// A backup folder is never emptied on the service because its files are only out of sight:
// a root whose mount identity differs from the record's, or that lists nothing while rows are
// live and no identity is known, is not scanned; a sub-folder that lists nothing while it is
// on another device than its parent, or was when last seen (its volume unmounted, leaving the
// empty mount folder on the parent's device), is left as it was, across restarts too.
//
// Files and folders are opened, listed and uploaded by their names as the disk has them; two
// names that differ only in Unicode normal form are two entries, each with its row. Rows are
// matched to entries by the name first and by its composed form second, so a row written under
// another form of the same name is kept (and takes the disk's form) rather than removed.
class ScanManagerWorker : public AbstractManagerWorker {
  Q_OBJECT
 public:
  using ScanResults = ScanManagerMessage::ScanResults;

  using Task = ScanScheduler::Task;

  // What a scan saw of one directory entry.
  struct ScannerFinding {
    int type = ScanManagerMessage::Unknown;
    quint32 created = 0;
    quint32 modified = 0;
    qint64 size = 0;
    // The inode's change time (ns): a rewrite that keeps size and modification time moves it.
    qint64 changed = 0;
    // A folder's device.
    quint64 device = 0;
    void normalize(const QString& path);
  };
  // The entries one listing found, by path, in the listing's order (by name, so by path).
  // Rows that match an entry take it out; the entries left are new. Names are the disk's, so
  // twins in two normal forms are two entries; an entry inserted twice under one path is the
  // later one.
  class FoundSet {
   public:
    struct Entry {
      QString path;
      ScannerFinding finding;
      bool taken = false;
    };
    void reserve(int n) { m_entries.reserve(size_t(n)); }
    void insert(const QString& path, const ScannerFinding& f);
    // The entry of the path, not yet taken out; null when there is none.
    Entry* find(const QString& path);
    bool contains(const QString& path) { return find(path) != nullptr; }
    void take(Entry* e) {
      e->taken = true;
      --m_left;
    }
    int size() const { return m_left; }
    bool isEmpty() const { return m_left == 0; }
    void clear() {
      m_entries.clear();
      m_left = 0;
      m_next = 0;
      m_byComposed.clear();
      m_indexed = false;
    }
    // An entry not yet taken whose name is the path's in another normal form and which has no
    // row of its own (not in `rowPaths`); null when there is none.
    Entry* findSameName(const QString& path, const QSet<QString>& rowPaths);
    // Calls f(const QString& path, ScannerFinding&) for each entry left, in order.
    template <typename F>
    void forEach(F f) {
      for (Entry& e : m_entries)
        if (!e.taken) f(e.path, e.finding);
    }

   private:
    std::vector<Entry> m_entries;
    // Entries with a name outside ASCII by their composed path, made when first asked.
    QMultiHash<QString, size_t> m_byComposed;
    bool m_indexed = false;
    int m_left = 0;
    bool m_sorted = true;
    size_t m_next = 0;  // where the next look-up starts
  };

  struct PersistResult {
    bool compared = false;
    ScanMessageFindingList findings = std::make_shared<ScanManagerMessage::FindingList>();
    int folderId = -1;
    int files = 0;
    qint64 bytes = 0;
  };

  ScanManagerWorker(bool includeHidden, const QString& databasePath, QObject* parent = nullptr);
  ~ScanManagerWorker() override;

  // Not owned; set before the thread starts.
  void setUploader(ScanUploader* uploader);
  // The mount table the identity checks read; the live one unless a test gives its own.
  void setVolumeTable(std::function<Platform::VolumeTable()> table) {
    m_volumes = std::move(table);
    m_liveVolumes = false;
  }
  // The delayer's clock and delay; events are held 10 s of the client clock unless a test or
  // benchmark gives its own.
  void setEventDelay(EventDelayer::Clock clock, qint64 delayMs) {
    m_clock = clock;
    m_delayer = EventDelayer(std::move(clock), delayMs);
  }
  // A backup folder with live rows whose root lists nothing is listed again this many times,
  // this far apart, before a whole-folder scan goes on: its volume may not show its content
  // yet. About a minute unless a test gives its own.
  void setEmptyVolumeWait(int tries, int intervalMs) {
    m_emptyTries = tries;
    m_emptyWaitMs = intervalMs;
  }
  // The whole of that wait in milliseconds: a minute, unless a whole run (a test of the real
  // program) shortens it by MOLVO_BACKUP_EMPTY_WAIT_MS.
  static qint64 emptyVolumeWaitMs();
  // Removals that wait this long behind an upload the service keeps refusing are told to the
  // user, naming the file (a warning of kind RemovalsWaiting): one quiet period of the
  // upload-error manager, after which it tries the file again.
  static qint64 removalsWaitWarningMs();
  void setRemovalsWaitWarning(qint64 ms) { m_removalsWaitMs = ms; }
  // How often a backup folder that the watcher cannot fully watch is rescanned.
  static constexpr qint64 WatchFallbackIntervalMs = 300000;
  QSet<int> unwatchedMountpoints() const {
    QSet<int> out;
    for (auto it = m_unwatched.constBegin(); it != m_unwatched.constEnd(); ++it) out.insert(it.key());
    return out;
  }
  // How many uploads the scanner keeps handed to the upload pipeline at a time. The others wait
  // as their rows (Added or Updated) and a file id in memory, and start as answers come back: a
  // first scan of a large tree then costs the pipeline a window's worth of requests, not one
  // per file. A stop leaves the waiting rows as they are, and the next start offers them again.
  static constexpr int UploadWindow = 1024;
  void setUploadWindow(int n) { m_uploadWindow = qMax(1, n); }
  // Worker thread only: uploads handed on and still running, and those waiting for room.
  int uploadsInFlight() const { return m_uploads.size(); }
  int uploadsWaiting() const { return int(m_waitingUploads.size()); }
  // Without watching, changes reach the worker only through changed() (tools, some tests).
  void setWatching(bool on) { m_watching = on; }
  // The watcher of the backup folders, made on the worker's thread at the first start; null before.
  FilesystemWatcher* watcher() const { return m_watcher.get(); }
  static void setIncludeHiddenFiles(bool include) { mIncludeHiddenFiles = include; }
  static QDir::Filters filters();

  // Called from any thread: queue work under the queue lock.
  void availableMountpoint(const Mountpoint& mp);
  void unavailableMountpoint(int id);
  // The backup folder was deleted: its watch and uploads stop and all its rows go.
  void deleteMountpoint(int id);
  void startScan(int mountpoint, bool force = true);
  void startFolderScan(int mountpoint, const QString& path, bool force = true);
  void setExcludes(const MExcluder::MExcludes& excludes);
  // Exclude rules of one backup folder, or of all (-1), added or removed; the folders they may
  // touch are rescanned so newly excluded entries leave and newly included ones are offered.
  // For all folders, additions rescan only with `rescanAffected`. With `keepCopies` what the
  // rules exclude keeps its copy on the service: its rows are forgotten without a removal
  // (at once for a path in a started backup folder, whose folder is scanned there and then),
  // and nothing more of it is uploaded.
  void addExcludes(int mountpointId, const QStringList& patterns, bool rescanAffected,
                   bool keepCopies = false);
  void removeExcludes(int mountpointId, const QStringList& patterns);
  // The service removed (or refused to remove) a row.
  void removed(int mountpoint, bool isFolder, int id, const Error& error);
  // The user's answer to removals held because the backup folder lost all or most of its files
  // at once: `follow` sends them, otherwise the backup keeps those files and their rows go.
  void answerHeldRemovals(int mountpoint, bool follow);
  // The service asks for files to be uploaded again; the second member of each pair is the
  // local path. Only paths that have a file row are reset, and only folders below an available
  // backup folder are rescanned (forced).
  void reupload_please(const std::vector<QPair<QString, QString>>& pairs);
  // Folders (by row id, per backup folder) to rescan, forced, after upload errors.
  void retry(const QHash<int, QSet<int>>& folders);
  // The state of a local path for the file manager's badges; answered by pathQueried. The
  // queries asked meanwhile are looked up together.
  void pathQuery(const QString& path);

  // Runs every queued task and result now, on the calling thread. For tools and tests that
  // drive the worker without its thread.
  void runPending();
  bool idle() const;

  Scan::Database* database() const { return m_database.get(); }
  const ScanCounts& counts() const { return scanCounts; }
  const ScanState& state() const { return scanState; }
  // Worker thread only: the files whose removal waits, and whether the user is asked about them.
  int heldRemovals(int mountpoint) const { return m_held.files(mountpoint); }
  bool removalsAsked(int mountpoint) const { return m_held.asked(mountpoint); }
  bool initDatabase();

 public slots:
  void changed(Event e);
  void finished_upload(std::shared_ptr<ScanUpload::Request> request, Error error);

 signals:
  void scanning(int mountpointId, int type);
  void done(int mountpointId, int result, int type);
  void found(int mountpointId, ScanMessageFindingList findings);
  void status(int mountpointId, ScanCounts::Counts counts);
  void cancelActions(int mountpointId, QList<int> toCancel);
  void requestIgnored(int mountpointId, int folderId);
  void pathQueried(QString path, int state);
  void mountpointDeleted(int mountpointId);
  void excludeAdded(int mountpointId, QStringList patterns);
  void excludeRemoved(int mountpointId, QStringList patterns);
  // A trouble of the backup folder for the user (ScanManagerMessage::WarningKind), naming
  // `path`; an error of type NoError takes the warning of that kind back.
  void warning(int mountpointId, int kind, QString path, Error warning, int files);

 protected:
  void init() override;
  void cleanup() override;
  void schedule() override;
  bool readyToStop() override;

 private:
  struct Result {
    std::shared_ptr<ScanUpload::Request> request;
    Error error;
  };

  void startWatching(const Mountpoint& mp);
  void startMonitoring(const Mountpoint& mp);
  void stopMonitoring(int mountpointId);
  // Changes below this backup folder go unseen: rescan it on a timer and tell the user once.
  void fallBackToRescans(int mountpointId);
  bool runOneTask();
  void treeScan(int mountpointId, Scan::ScanType type, const QString& path, bool force);
  void folderScan(int mountpointId, const QString& path, bool force);
  // Lists one folder into the found and excluded sets and writes its digest. False when the
  // folder is not there.
  // `lister`: the tree scan's, which may have read the folder ahead.
  bool listFolder(const QString& folderPath, int mountpointId, FoundSet& foundSet, FoundSet& excludedSet,
                  QStringList* subfolders, QByteArray* digest, FolderLister* lister = nullptr,
                  QStringList* untext = nullptr);
  // What the folders of a tree scan found while their rows are in a transaction still open:
  // it leaves once they are committed, so nothing is offered or reported for rows a crash
  // could lose.
  struct Batch {
    QList<QPair<ScanMessageFindingList, ScanMessageFindingList>> folders;  // removals, findings
    int entries = 0;
    QElapsedTimer age;
    // The rows this scan has added for folders it has yet to visit, by path: nothing lies
    // below them, so their visit reads no rows.
    QHash<QString, Scan::Database::FolderPtr> fresh;
  };
  // `listed`: the path comes from a listing of this scan, so it is canonical already.
  bool scanFolder(int mountpointId, const QString& folderPath, bool force, bool fullTree, QStringList* subfolders,
                  Batch* batch = nullptr, bool listed = false, FolderLister* lister = nullptr);
  // Commits the batch's rows (ending the tree scan's transaction) and hands on what its
  // folders found.
  void flushBatch(int mountpointId, Batch* batch);
  int scanMountpointRoot(int mountpointId, const QString& rootPath, int depth);
  // Why an empty sub-folder with rows below is taken for a volume that is not mounted (its
  // rows kept); empty when it is simply empty now. `device`: where the folder lies now.
  QString unmountedVolume(const Scan::Database::FoldersTableRecord& row, const QString& path, qint64 device);
  // `fresh`: the tree scan's book of new folder rows; the folder itself is one of them when
  // `noRows`. `keepUnlisted`: the folder holds names that are not UTF-8, any of which may be a
  // backed-up file or folder renamed so; what is not listed keeps its row and its copy.
  PersistResult scanPersistFindings(const Scan::Database::FolderPtr& folder, const QByteArray& digest,
                                    FoundSet& foundSet, bool force, bool fullTree,
                                    QHash<QString, Scan::Database::FolderPtr>* fresh = nullptr, bool noRows = false,
                                    bool keepUnlisted = false);
  // Stops the uploads under way of these files, in one pass over the uploads.
  void abortUploadsOfFiles(const QSet<int>& fileIds);
  ScanMessageFindingList scanCheckExcludes(const Scan::Database::FolderPtr& folder, FoundSet& excludedSet);
  void push_found(int mountpointId, const ScanMessageFindingList& findings);
  // A removal the service must not carry out, with its rows kept as failed for a later scan.
  void withhold(const std::shared_ptr<ScanManagerMessage::ScanFinding>& f, const QString& why);
  // A removal not sent whose copy stays on the service: its rows go.
  void forgetRemoved(const ScanManagerMessage::ScanFinding& f);
  // The path lies at or below an exclusion whose copies the user keeps on the service.
  bool copyKept(const QString& path) const;
  // Tells, or takes back, that removals wait behind uploads the service keeps refusing.
  void tellWaitingRemovals();
  // The text of that warning for the backup folder; empty when nothing waits that long.
  QString waitingRemovals(int mountpointId, QString* file);
  // Sends the held removals of the backup folders that have nothing left to upload.
  void releaseRemovals();
  // Nothing of the backup folder is still to be uploaded, scanned or looked at.
  bool settledForRemovals(int mountpointId);
  // The row of the held removal still stands removed: no later scan took the entry back.
  bool stillRemoved(const ScanManagerMessage::ScanFinding& f);
  // What the service's answer to a removal does to the rows.
  void applyRemoval(int mountpoint, bool isFolder, int id, const Error& error);
  // A folder the scan could not list: the user is told which, once.
  void noteUnreadable(int mountpointId, const QString& path);
  void readableAgain(int mountpointId, const QString& path);
  void tellUnreadable(int mountpointId);
  // The names of a folder just listed that are not UTF-8, against those it held before: each
  // change told as one warning of the backup folder, which lists them.
  void noteUntextNames(int mountpointId, const QString& folderPath, const QStringList& here);
  void tellUntextNames(int mountpointId);
  void processFindings(int mountpointId, const ScanMessageFindingList& findings);
  // Hands waiting files on while the window has room.
  void startWaitingUploads();
  // Hands one file on from its row; false when it was not offered (its row then counts as failed).
  bool startUpload(int mountpointId, const Scan::Database::FilePtr& row);
  // Ends a waiting file that will not be offered now as a cancelled upload ends.
  void dropWaitingUpload(int fileId);
  // Calls off the waiting files of these rows, or of a backup folder (all rows of it).
  void dropWaitingUploads(const QSet<int>& fileIds, int mountpointId = -1);
  void processResults();
  void settleFolder(int folderId);
  void processMountpointDeletes(int mountpointId);
  void emitStatus(int mountpointId);
  bool isExcluded(int mountpointId, const QString& path) const;
  // The same, for an entry a listing found: `name` is the last component of `path`.
  bool isExcludedEntry(int mountpointId, const QString& path, QStringView name) const;
  // The same with the exclude lists of all backup folders and of its own at hand.
  bool isExcludedEntry(const MExcluder* all, const MExcluder* own, const QString& path, QStringView name) const;
  // Waits while the root lists nothing but rows are live; the tries left when it showed
  // entries, 0 when it stayed empty, -1 when there was nothing to wait for.
  int ensureNotFalseEmptyVolume(int mountpointId, const QString& path);
  // Why a scan of the backup folder must not run now; empty when it may.
  QString unsafeRoot(const Mountpoint& mp);
  bool mountpointCopy(int id, Mountpoint* out) const;
  void queueTask(const Task& task);
  void handleEvent(const Event& e);
  // Marks the files for upload again; returns the folders that hold them.
  QSet<QString> resetPaths(const std::vector<QPair<QString, QString>>& pairs);
  void processQueries();
  void excludePaths(int mountpointId, const QStringList& patterns, bool rescanAffected, bool keepCopies);
  // The started backup folder that holds the path below its root; -1 when none does.
  int startedMountpointHolding(const QString& path);
  void unExcludePaths(int mountpointId, const QStringList& patterns);
  // The available backup folders a rule of all folders may touch: those whose path it names,
  // or every one for a wildcard rule that names none.
  QSet<int> foldersTouchedBy(const QString& pattern);

  static bool mIncludeHiddenFiles;

  MLogger::Logger m_log;
  std::unique_ptr<Scan::Database> m_database;
  ScanUploader* m_uploader = nullptr;
  std::function<Platform::VolumeTable()> m_volumes;
  // Worker thread only: the live table, read again only after a mount change.
  bool m_liveVolumes = true;
  MountIdentity::LiveMounts m_liveMounts;
  ScanState scanState;
  ScanCounts scanCounts;
  QHash<int, std::shared_ptr<MExcluder>> excluders;
  QHash<int, int> rootFolders;
  QSet<int> m_startedOnce;
  int scanningMountpoint = -1;
  bool m_dbFailed = false;

  // Guarded by the queue lock.
  QHash<int, Mountpoint> availableMountpoints;
  ScanScheduler m_tasks;
  QList<Result> results;
  QList<Mountpoint> m_toStart;
  QList<int> m_toStop;
  QList<std::function<void()>> m_calls;
  QStringList m_pathQueries;
  // A call of processQueries is queued and has not taken the queries yet.
  bool m_queriesPosted = false;
  bool abortScan = false;
  EventDelayer m_delayer;
  EventDelayer::Clock m_clock;
  // Worker thread only: backup folders rescanned on a timer, with the time of the last one.
  QHash<int, qint64> m_unwatched;
  bool m_watchLimitReported = false;
  bool m_watching = true;
  int m_emptyTries = 6;
  int m_emptyWaitMs = int(emptyVolumeWaitMs() / 6);
  std::unique_ptr<FilesystemWatcher> m_watcher;
  QHash<int, QString> m_watchedRoots;  // backup folder id -> watched root

  // Worker thread only: uploads in flight by id, and the file rows they belong to.
  // One per file handed on, for as long as its upload runs: kept without padding.
  struct InFlight {
    int fileId = -1;
    int mountpoint = -1;
    // What the file row held when the upload started; a scan leaves a row alone while its
    // upload runs.
    qint64 size = 0;
    qint64 changed = 0;
    quint32 modified = 0;
    int parent = -1;
  };
  QHash<int, InFlight> m_uploads;
  struct WaitingUpload {
    int fileId = -1;
    int mountpoint = -1;
  };
  std::deque<WaitingUpload> m_waitingUploads;
  // Waiting files whose upload was called off, ended with the next results.
  std::vector<int> m_cancelledUploads;
  int m_uploadWindow = UploadWindow;
  // The upload roots of the backup folders, made again when a folder's path or name changes.
  struct UploadRoot {
    QString key;
    std::shared_ptr<ScanUpload::Root> root;
  };
  QHash<int, UploadRoot> m_uploadRoots;
  // Worker thread only: removals waiting until the backup folder's uploads are done.
  HeldRemovals m_held;
  // The files below each removed folder, counted when its rows were marked, until it is held.
  QHash<int, int> m_removedFolderFiles;
  // Backup folders scanned since their held removals were last looked at: only scans take
  // rows back or away.
  QSet<int> m_rescanned;
  // Folders that could not be listed, per backup folder.
  QHash<int, QSet<QString>> m_unreadable;
  QHash<int, QSet<QString>> m_untext;  // per backup folder, what is not backed up for its name
  // Exclusions whose copies stay on the service, for as long as they are excluded.
  MExcluder m_keptCopies;
  // The warning of removals waiting behind refused uploads, as last told, per backup folder.
  QHash<int, QString> m_waitingTold;
  qint64 m_removalsWaitMs = removalsWaitWarningMs();
  std::shared_ptr<ScanUpload::Root> uploadRoot(int mountpointId);
};
