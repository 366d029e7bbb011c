#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>
#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace Platform {

// One reported change, as sent in batches by FileWatchBackend::changes.
struct FileChange {
  enum Kind { Added, Updated, Deleted, Moved, NeedsAttention, LimitReached };
  Kind kind = Added;
  int id = 0;
  bool isDir = false;
  QString path;  // the root for NeedsAttention and LimitReached
  QString to;    // Moved only
};

// Reports changes in watched folder trees as they happen, so the user's edits reach the sync
// engine and the backup scan without a full rescan. One watch per folder of the tree, added as
// folders appear; a folder that appears is listed once, so files made in it before its watch
// existed are reported too. A rename inside the trees arrives as one move; half a rename (the
// other end outside every tree) arrives as a delete or an add. Links are reported as entries
// but never followed. When the kernel drops events (queue overflow) or refuses a watch
// (max_user_watches), the root gets `needsAttention`, so the caller checks the whole tree; a
// refused watch also gives `limitReached` once per root, since that tree stays partly blind.
// A root that is deleted or moved away is reported deleted; when a folder is back at its
// path it is watched again and reported added. Finder's ".DS_Store" and "-journal" files
// (database journals come and go with every transaction) are never reported.
//
// The object runs on a thread of its own: the owner moves it there and calls the slots
// queued. Signals come from that thread. Each change is signalled alone and also collected:
// `changes` carries all of one read of the kernel queue (or of one listing) in order, so a
// burst of changes crosses to the owner's thread as a few queued calls, not one per change.
// Changes are read as they come; only once a burst brings `kBurstEvents` or more within
// `kBurstReadMs` is the kernel queue read at most once per `kBurstReadMs`, so a burst costs a
// few wake-ups of this thread and the owner's, not one per handful of changes, while a single
// save is reported at once. The kernel holds thousands of events, far more than arrive in
// that time.
class FileWatchBackend : public QObject {
  Q_OBJECT
 public:
  explicit FileWatchBackend(QObject* parent = nullptr);
  ~FileWatchBackend() override;

  // Names of side files that the client's own copies and moves write while they work; they
  // are never reported.
  static bool isSideFile(const QString& name);
  // Names that are never reported: side files, ".DS_Store", names ending in "-journal".
  static bool isSuppressed(const QString& name);
  // The inotify events asked for on every watched folder.
  static uint32_t watchMask();
  // The least time between two reads of the kernel queue during a burst of changes.
  static constexpr int kBurstReadMs = 5;
  // The events within `kBurstReadMs` that make a burst.
  static constexpr int kBurstEvents = 64;

  // Stands in for inotify_add_watch(fd, path, mask); tests make it fail (ENOSPC) or stall.
  // Empty restores the system call. Set before any back end adds a watch.
  using AddWatchCall = std::function<int(int fd, const char* path, uint32_t mask)>;
  static void setAddWatchCall(AddWatchCall call);
  // How often a vanished root is looked for again (1000 ms by default).
  void setRootPollInterval(int ms) { m_rootPoll.setInterval(ms); }

 public slots:
  // Starts watching `root` (and, with `tree`, every folder below it). Empty on success, else the
  // reason.
  QString add(int id, const QString& root, bool tree);
  void remove(int id);

 signals:
  void added(int id, bool isDir, const QString& path);
  void updated(int id, bool isDir, const QString& path);
  void deleted(int id, bool isDir, const QString& path);
  void moved(int id, bool isDir, const QString& from, const QString& to);
  void needsAttention(int id, const QString& root);
  void limitReached(int id, const QString& root);
  void changes(const QVector<Platform::FileChange>& batch);

 private slots:
  void readEvents();
  void burstPaused();
  void flushMoves();
  void pollRoots();

 private:
  struct Dir {
    int id;
    QString path;
  };
  struct PendingMove {
    int id;
    bool isDir;
    QString path;
  };
  bool ensureOpen(QString* error);
  // Reads and handles everything the kernel queue holds; the number of events it held.
  int drain();
  // Signals one change and collects it for the next flush().
  void report(FileChange::Kind kind, int id, bool isDir, const QString& path, const QString& to = QString());
  void flush();
  // Adds watches for `dir` and every folder below; with `report`, every entry found is announced
  // as added (it appeared before its watch could see it).
  void watchTree(int id, const QString& dir, bool report);
  bool watchOne(int id, const QString& dir);
  void forgetTree(const QString& dir);
  void renameTree(const QString& from, const QString& to);
  void rootGone(int id);
  QString rootOf(int id) const { return m_roots.value(id); }

  int m_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
  QHash<int, Dir> m_dirs;            // inotify watch descriptor -> folder
  QHash<QString, int> m_wdByPath;    // folder -> watch descriptor
  QHash<int, QString> m_roots;       // watch id -> root
  QHash<int, bool> m_tree;           // watch id -> whole tree
  QHash<quint32, PendingMove> m_moves;  // rename cookie -> its first half
  QTimer m_moveTimer;
  QTimer m_burstTimer;
  QElapsedTimer m_burstWindow;  // since the start of the current window of kBurstReadMs
  int m_burstWindowEvents = 0;
  QHash<int, bool> m_limited;        // watch id -> the limit was reported
  QHash<int, bool> m_missing;        // watch id -> the root is gone, waiting for its return
  QTimer m_rootPoll;
  QVector<FileChange> m_batch;
};

}  // namespace Platform

Q_DECLARE_METATYPE(Platform::FileChange)
Q_DECLARE_METATYPE(QVector<Platform::FileChange>)
