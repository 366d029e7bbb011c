#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace Platform {

// Reports changes in watched folder trees as they happen, so the user's edits reach the sync
// engine and the backup scan without a full rescan. One watch per folder of the tree, added as
// folders appear; a folder that appears is listed once, so files made in it before its watch
// existed are reported too. A rename inside the trees arrives as one move; half a rename (the
// other end outside every tree) arrives as a delete or an add. Links are reported as entries
// but never followed. When the kernel drops events (queue overflow) or refuses a watch
// (max_user_watches), the root gets `needsAttention`, so the caller checks the whole tree.
//
// The object runs on a thread of its own: the owner moves it there and calls the slots
// queued. Signals come from that thread.
class FileWatchBackend : public QObject {
  Q_OBJECT
 public:
  explicit FileWatchBackend(QObject* parent = nullptr);
  ~FileWatchBackend() override;

  // Names of side files that the client's own copies and moves write while they work; they
  // are never reported.
  static bool isSideFile(const QString& name);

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

 private slots:
  void readEvents();
  void flushMoves();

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
  // Adds watches for `dir` and every folder below; with `report`, every entry found is announced
  // as added (it appeared before its watch could see it).
  void watchTree(int id, const QString& dir, bool report);
  bool watchOne(int id, const QString& dir);
  void forgetTree(const QString& dir);
  void renameTree(const QString& from, const QString& to);
  QString rootOf(int id) const { return m_roots.value(id); }

  int m_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
  QHash<int, Dir> m_dirs;            // inotify watch descriptor -> folder
  QHash<QString, int> m_wdByPath;    // folder -> watch descriptor
  QHash<int, QString> m_roots;       // watch id -> root
  QHash<int, bool> m_tree;           // watch id -> whole tree
  QHash<quint32, PendingMove> m_moves;  // rename cookie -> its first half
  QTimer m_moveTimer;
};

}  // namespace Platform
