#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Reads folders' entries ahead of the scan that persists them, on a thread of its own, so the
// listing's system calls overlap the scan's database work. Each entry is what one statx of it
// said, never following a link; links, devices and other special files are left out; a folder
// is read only when it still is the folder its parent's listing saw; entries
// come sorted by name, each named as the disk names it. One lister
// lives for one tree scan: what it read and nobody took goes with it.
class FolderLister {
 public:
  struct Entry {
    // The folder's path, a slash and the entry's name as the disk has it (composed or not):
    // every later look at the entry goes by it. Made once, sized exactly, as the scan keeps it
    // for as long as the file's upload is under way.
    QString path;
    int nameFrom = 0;
    QStringView name() const { return QStringView(path).mid(nameFrom); }
    bool dir = false;
    quint32 created = 0;
    quint32 modified = 0;
    qint64 size = 0;
    // The inode's change time in nanoseconds: it moves with every rewrite, also one that puts
    // the modification time back.
    qint64 changed = 0;
    // The device it lies on; a folder on another device than its parent is a mount point.
    quint64 device = 0;
    quint64 inode = 0;
    // False for a name that is not UTF-8 (see isTextName): the path names nothing on the disk.
    bool textName = true;
  };
  // The device and inode a parent's listing saw of a folder.
  struct Seen {
    quint64 device = 0;
    quint64 inode = 0;
  };
  using Entries = std::vector<Entry>;

  explicit FolderLister(bool includeHidden) : m_includeHidden(includeHidden) {}
  ~FolderLister();
  FolderLister(const FolderLister&) = delete;
  FolderLister& operator=(const FolderLister&) = delete;

  // Queues the folder to be read ahead; a folder asked for already is not read again.
  void prefetch(const QString& folderPath);
  // The folder's entries, as read ahead, or read now when it was not asked for (or not begun).
  // False when the folder could not be opened.
  bool take(const QString& folderPath, Entries* out);
  // Reads one folder on the calling thread. The folder is opened without following a link at
  // its name; with `expected`, it must be the folder its parent's listing saw (the same device
  // and inode), else nothing is read: a folder swapped for a link, or for another folder, in
  // between keeps its rows for the next scan.
  static bool read(const QString& folderPath, bool includeHidden, Entries* out, const Seen* expected = nullptr);

 private:
  struct Result {
    bool done = false;
    bool ok = false;
    Entries entries;
  };
  void run();
  // Reads the folder as its parent's listing saw it, and remembers the folders it lists.
  bool readChecked(const QString& folderPath, Entries* out);

  const bool m_includeHidden;
  std::mutex m_lock;
  // The lister waits on m_work, a taker on m_done. Each is woken only when someone waits on
  // it, and the idle lister only once a few folders are queued: a wake-up costs more than
  // listing a small folder, and a taker reads a folder not yet begun itself.
  std::condition_variable m_work;
  std::condition_variable m_done;
  bool m_listerWaits = false;
  int m_takersWaiting = 0;
  std::deque<QString> m_todo;
  QHash<QString, Result> m_results;  // asked for and not yet taken
  QHash<QString, Seen> m_seen;       // folders listed by a parent and not yet read
  bool m_stop = false;
  std::thread m_thread;
};
