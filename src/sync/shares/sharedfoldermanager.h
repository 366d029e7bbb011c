#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/molvocommon.h"
#include "sync/shares/sharedfolder.h"

class Event;
class QFileInfo;

namespace MSync {

class msynccontext;

// A marker-file clear that failed and waits for a retry.
struct DelayedFolderClear {
  QString folder;
  int failedRetries = 0;
};

// The held delete of a shared folder itself.
struct SharedFolderDelete {
  std::shared_ptr<Event> event;
  qint64 heldAt = 0;
};

// The held delete of a folder that holds shared folders, with those folders as they were.
class ParentOfSharedFolderMove {
 public:
  ParentOfSharedFolderMove() = default;
  ParentOfSharedFolderMove(std::shared_ptr<Event> event, const QStringList& sharedFolders, qint64 now);

  qint64 heldAt = 0;
  QString path;
  std::shared_ptr<Event> event;
  QStringList sharedFolders;
};

// A delete inside a shared folder whose folder has gone; it ends here.
struct SharedFolderSubDelete {
  QString path;
  qint64 heldAt = 0;
};

// The sync engine's bookkeeping of the shared folders inside the sync folder: an index of the
// shares by id, remote path and local path, kept in step with the shares table of the sync
// database and with the marks on disk (marker file ".molvocloud" and folder icon). Deletes
// that touch shared folders are held for two to three seconds, because a move inside the sync
// folder reaches us as a delete followed by an add: when the folder shows up again with its
// marker, the share moves; otherwise it is removed and the delete handed back.
//
// One per running sync, made on the sync thread with the context; every call, slot and timer
// runs there. Paths are compared with letter case: on Linux two names that differ in case are
// two folders.
class SharedFolderManager : public QObject {
  Q_OBJECT

 public:
  // Milliseconds of a steady clock; tests set their own.
  using Clock = std::function<qint64()>;

  // The shares, each one record on the heap reachable under its id, its remote path and its
  // local path, all three keys always those of the record as it is now.
  class PathIndex {
   public:
    explicit PathIndex(std::shared_ptr<msynccontext> context);
    ~PathIndex();
    PathIndex(const PathIndex&) = delete;
    PathIndex& operator=(const PathIndex&) = delete;

    // Adds every row of the shares table (the tables are not emptied first).
    void init();
    // Frees everything, then init().
    void reload();
    // False, nothing changed, for an invalid record or one whose id or either path is taken.
    bool add(const SharedFolder& record);
    // Finds the stored record by id, else local path, else remote path, and frees it.
    bool remove(const SharedFolder& record);
    // Takes the new values of the share with the record's remote path (adding it when there is
    // none) and writes its row; the keys follow the new values. False when a new key belongs to
    // another share or the row cannot be written; nothing changes then.
    bool update(const SharedFolder& record);
    // The record under `path` as a remote path, else as a local path; invalid when none.
    SharedFolder get(const QString& path) const;
    SharedFolder getById(const QString& id) const;
    bool containsPath(const QString& path, bool alsoLocal) const;
    bool containsId(const QString& id) const { return mIds.contains(id); }
    bool needsUpdate(const SharedFolder& record) const;
    // The first share's local path that `path` lies below; empty when none.
    QString matchesSharedFolder(const QString& path) const;
    // Appends every share's local path below `path`; whether the list is not empty.
    bool IsParentOfSharedFolder(const QString& path, QStringList* list) const;
    // Re-keys the share at the old local path to the new one and its mapped remote path, and
    // writes the row. Null, nothing changed, when there is no such share, the new place cannot
    // be mapped, is taken, or the row cannot be written.
    SharedFolder* moveFolder(const QString& oldLocal, const QString& newLocal);
    SharedFolderSet ToSet() const;
    int count() const { return mPathsR.size(); }
    QStringList getPaths() const { return mPaths.keys(); }
    const QHash<QString, SharedFolder*>& getPathsR() const { return mPathsR; }

   private:
    void clear();
    bool keysFree(const SharedFolder& record, const SharedFolder* self) const;
    void insertKeys(SharedFolder* record);
    void eraseKeys(const SharedFolder* record);
    SharedFolder* find(const QString& path) const;

    std::shared_ptr<msynccontext> mContext;
    QHash<QString, SharedFolder*> mIds;  // owns the records
    QHash<QString, SharedFolder*> mPathsR;
    QHash<QString, SharedFolder*> mPaths;
  };

  explicit SharedFolderManager(std::shared_ptr<msynccontext> context);
  ~SharedFolderManager() override;

  void setClock(Clock clock);

  // --- Index and the service's list ---
  // Loads the index from the sync database; always true.
  bool InitializeLocalShares();
  // Merges the service's complete list of shares into the database, the index and the disk,
  // then verifies every listed share's folder, marker file and icon; always true.
  bool SetShares(const SharedFolderSet& shares);
  bool AddShare(const SharedFolder& record);
  bool RemoveShare(SharedFolder record);
  // Both look the path up as a remote path first, then as a local path.
  bool RemoveShareByRemotePath(const QString& path);
  bool RemoveShareByLocalPath(const QString& path);
  SharedFolder GetSharedFolder(const QString& path) const { return mIndex.get(path); }
  // Rewrites a known share (members changed, for instance): row, marker file, index.
  bool UpdateSharedFolder(const SharedFolder& record);
  SharedFolderSet ToSet() const { return mIndex.ToSet(); }
  SharedFolderSet shares() const { return mIndex.ToSet(); }
  void printShares() const {}
  const PathIndex& index() const { return mIndex; }

  // --- Path queries ---
  // `path` is the remote or the local path of a known share (exactly).
  bool IsSharedFolder(const QString& path) const { return mIndex.containsPath(path, true); }
  MolvoCommon::PathInfo SharedFolderInfo(const QString& path) const;
  // The share at or above a remote path; empty when none.
  MolvoCommon::PathInfo ChildOfSharedFolder(const QString& remotePath) const;
  // A share's local path above or below `path` (not at it).
  bool hasSharedParentOrChild(const QString& path, QString* shared) const;
  // A delete below a share whose folder is gone.
  bool DeleteEventMatchesSharedSubFolder(const QString& path) const;
  bool IsParentOfSharedFolder(const QString& path, QStringList* list) const {
    return mIndex.IsParentOfSharedFolder(path, list);
  }

  // --- Marks on disk ---
  static QString dotFileName() { return QStringLiteral(".molvocloud"); }
  static bool DotFileExists(const QString& folder);
  static bool IconFileExists(const QString& folder);
  // The record in the folder's marker file; invalid when it cannot be read.
  static SharedFolder LoadDotFile(const QString& folder);
  // (true, the local path the marker records) when the folder carries a readable marker file.
  static QPair<bool, QString> WasSharedFolder(const QString& folder);
  // Walks up from `path` (itself first) to the first folder with a marker file.
  static bool ParentHasDotFile(const QString& path, QString* folder);
  static bool DeleteDotFileAndIcon(const QFileInfo& info);
  static bool DeleteDotFileAndIcon(const QString& folder);
  // Rewrites an existing marker file with the record; never creates one.
  bool updateSharedFolderFileState(const SharedFolder& record);
  // Removes marker file and icon of a folder that has a marker file, retrying on failure.
  void ClearSharedFolderDotFile(const QString& folder);
  // The indexed share a marker file in `folder` may move here: the marker's id is indexed, its
  // recorded path lies inside the sync folder with nothing there now, and its remote path is
  // the indexed one. Invalid otherwise: a marker is only a file in a folder, and copied,
  // planted or stale ones must never steer a share.
  SharedFolder markerMoveSource(const QString& folder) const;
  // A local file-system event was sorted; the manager counts the folder idle after 1 s without.
  void Tick();
  bool IsIdle() const;

  // --- Held deletes and moves ---
  void QueueDeleteEvent(std::shared_ptr<Event> event);
  void QueueDeleteEventForParentOfSharedFolders(std::shared_ptr<Event> event, const QStringList& sharedFolders);
  void QueueDeleteEventForChildOfSharedFolder(const QString& path);
  // Holds a folder event, or a delete or move, until 2 s pass without another hold.
  void QueueFileSystemEvent(std::shared_ptr<Event> event);
  // No moves of its own are pending; the held deletes do not count.
  bool HasPendingDeleteEvents() const { return false; }
  bool ParentQueuedForMove(const QString& path) const;
  bool ChildrenQueuedForMove(const QString& path) const { return ParentQueuedForMove(path); }
  bool ParentWasDeleted(const QString& path, QString* deleted) const;
  bool IsParentOfSharedFolder(const QString& path, ParentOfSharedFolderMove* held) const;
  void ClearPendingMove(const QString& path);
  // Moves the share that the marker file in `newPath` names (see markerMoveSource).
  bool MoveSharedFolderGetOld(const QString& newPath, QString* oldPath);
  bool MoveSharedFolder(const QString& oldLocal, const QString& newLocal);

 signals:
  void SharesUpdated(SharedFolderSet shares);
  void DelayedEvent(std::shared_ptr<Event> event);

 private slots:
  void timeout_delayed_deletes();
  void timeout_delayed_parent_deletes();
  void timeout_delayed_subshare_deletes();
  void timeout_delayed_events();
  void timeout_delayed_clear_dotfile();

 private:
  bool add_new_share(const SharedFolder& record);
  bool delete_share_and_dotfile(const SharedFolder& record);
  bool verify_shared_folder(const SharedFolder& record);
  void AddDelayedDeleteOfDotFile(const QString& folder);
  bool finishMove(SharedFolder* moved, const QString& oldLocal);
  // The share lies inside the sync folder on both sides.
  bool acceptable(const SharedFolder& record) const;
  QString localRoot() const;
  qint64 now() const { return mClock(); }

  std::shared_ptr<msynccontext> mContext;
  QList<SharedFolderDelete> mPendingDeletes;
  QHash<QString, ParentOfSharedFolderMove> mParentDeletes;
  PathIndex mIndex;
  QTimer mDeleteTimer;
  QTimer mParentDeleteTimer;
  QTimer mClearDotFileTimer;
  QList<DelayedFolderClear> mDelayedClears;
  QHash<QString, SharedFolderSubDelete> mPendingSubShareDeletes;
  QTimer mPendingSubShareDeleteTimer;
  qint64 mIdleSince = 0;
  QTimer mDelayedEventsTimer;
  QList<std::shared_ptr<Event>> mDelayedEvents;
  qint64 mLastEventHold = 0;
  Clock mClock;
};

}  // namespace MSync
