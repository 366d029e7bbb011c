/*
 * Turns the kernel's inotify queue into change signals for a set of root folders, each known by an
 * id. One descriptor serves every root: drain() reads the queue, finds the folder and root behind
 * each watch descriptor in m_dirs, and passes the result to report(), which emits a single signal
 * and adds to a batch that flush() sends as one. m_dirs and m_wdByPath hold the same watches keyed
 * both ways, so they have to change together. Three timers cover what events alone cannot settle:
 * renames with one half, bursts, and roots that vanished.
 */
#include "platform/filewatch.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStringBuilder>
#include <QVector>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <utility>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
// The last three flags are not events: they refuse links, refuse anything that is not a folder,
// and silence entries that were unlinked but are still held open.
constexpr uint32_t kMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM |
                           IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR | IN_EXCL_UNLINK;

// A function-local static, so it exists before its first use whatever the order of static
// initialisation. While it is empty, addWatch() makes the real system call.
FileWatchBackend::AddWatchCall& addWatchCall() {
  static FileWatchBackend::AddWatchCall call;
  return call;
}

int addWatch(int fd, const QString& dir) {
  const QByteArray path = QFile::encodeName(dir);
  if (addWatchCall()) return addWatchCall()(fd, path.constData(), kMask);
  return ::inotify_add_watch(fd, path.constData(), kMask);
}

bool isLimit(int error) { return error == ENOSPC || error == EMFILE; }

// lstat makes a link to a folder count as no folder, in agreement with IN_DONT_FOLLOW in the mask.
bool isRealDir(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool FileWatchBackend::isSideFile(const QString& name) {
  return name.startsWith(QLatin1String(".molvopart-")) || name.startsWith(QLatin1String(".molvomove-"));
}

// Tests a single name, not a path; a suppressed folder gets no watch, so its contents stay silent
// too. Renaming ".molvopart-x" to "a.txt" shows up as Added "a.txt", because the first half of the
// move is skipped.
bool FileWatchBackend::isSuppressed(const QString& name) {
  return isSideFile(name) || name == QLatin1String(".DS_Store") || name.endsWith(QLatin1String("-journal"));
}

uint32_t FileWatchBackend::watchMask() { return kMask; }

void FileWatchBackend::setAddWatchCall(AddWatchCall call) { addWatchCall() = std::move(call); }

FileWatchBackend::FileWatchBackend(QObject* parent)
    : QObject(parent), m_moveTimer(this), m_burstTimer(this), m_rootPoll(this) {
  // Queued connections can carry the batch only if its type is registered; the static does this
  // once per process.
  static const bool registered = [] {
    qRegisterMetaType<QVector<Platform::FileChange>>("QVector<Platform::FileChange>");
    return true;
  }();
  (void)registered;
  m_moveTimer.setSingleShot(true);
  m_moveTimer.setInterval(20);
  connect(&m_moveTimer, &QTimer::timeout, this, &FileWatchBackend::flushMoves);
  m_burstTimer.setSingleShot(true);
  m_burstTimer.setInterval(kBurstReadMs);
  connect(&m_burstTimer, &QTimer::timeout, this, &FileWatchBackend::burstPaused);
  m_rootPoll.setInterval(1000);
  connect(&m_rootPoll, &QTimer::timeout, this, &FileWatchBackend::pollRoots);
}

FileWatchBackend::~FileWatchBackend() {
  // The notifier goes first, so that it never watches a closed descriptor. Closing the descriptor
  // then drops all its watches in the kernel.
  delete m_notifier;
  if (m_fd >= 0) ::close(m_fd);
}

void FileWatchBackend::report(FileChange::Kind kind, int id, bool isDir, const QString& path, const QString& to) {
  switch (kind) {
    case FileChange::Added: emit added(id, isDir, path); break;
    case FileChange::Updated: emit updated(id, isDir, path); break;
    case FileChange::Deleted: emit deleted(id, isDir, path); break;
    case FileChange::Moved: emit moved(id, isDir, path, to); break;
    case FileChange::NeedsAttention: emit needsAttention(id, path); break;
    case FileChange::LimitReached: emit limitReached(id, path); break;
  }
  m_batch.append(FileChange{kind, id, isDir, path, to});
}

void FileWatchBackend::flush() {
  if (m_batch.isEmpty()) return;
  // The batch is emptied before the signal goes out, so changes reported while a slot runs start a
  // new batch.
  emit changes(std::exchange(m_batch, {}));
}

bool FileWatchBackend::ensureOpen(QString* error) {
  if (m_fd >= 0) return true;
  // Non-blocking mode is what lets drain() read until the queue is empty: the last read fails
  // instead of waiting.
  m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (m_fd < 0) {
    *error = QStringLiteral("Unable to start event stream: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &FileWatchBackend::readEvents);
  return true;
}

// Returns an empty string on success and the error text otherwise. Trailing slashes are cut
// ("/data//" becomes "/data") because paths are later built and compared as folder, slash, name.
QString FileWatchBackend::add(int id, const QString& root, bool tree) {
  QString error;
  if (!ensureOpen(&error)) return error;
  QString r = root;
  while (r.size() > 1 && r.endsWith('/')) r.chop(1);
  if (!isRealDir(r)) return QStringLiteral("Unable to start event stream: %1 is not a folder").arg(r);
  // Registered before the watch is tried, since watchOne() names the root through rootOf() when it
  // reports the limit.
  m_roots.insert(id, r);
  m_tree.insert(id, tree);
  if (!watchOne(id, r)) {
    // Out of watches: the root stays registered, blind, and the caller rescans it.
    if (m_limited.value(id)) {
      flush();
      return QString();
    }
    // Read before the removals below, which might change errno.
    const int error = errno;
    m_roots.remove(id);
    m_tree.remove(id);
    return QStringLiteral("Unable to start event stream: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
  }
  // What is already there is not announced; this walk only places watches.
  if (tree) watchTree(id, r, false);
  flush();
  return QString();
}

// Unknown ids are harmless. The root poll needs no stopping here: it stops itself at its next tick
// if no root is missing.
void FileWatchBackend::remove(int id) {
  const QString root = m_roots.take(id);
  m_tree.remove(id);
  m_limited.remove(id);
  m_missing.remove(id);
  if (root.isEmpty()) return;
  for (auto it = m_dirs.begin(); it != m_dirs.end();) {
    if (it->id == id) {
      ::inotify_rm_watch(m_fd, it.key());
      m_wdByPath.remove(it->path);
      it = m_dirs.erase(it);
    } else {
      ++it;
    }
  }
}

// On failure returns false with errno telling why. Running out of watches is reported once per id,
// and remove() clears that memory.
bool FileWatchBackend::watchOne(int id, const QString& dir) {
  const int wd = addWatch(m_fd, dir);
  if (wd < 0) {
    const int error = errno;
    if (isLimit(error) && !m_limited.value(id)) {
      qWarning("inotify: no more watches (fs.inotify.max_user_watches) for %s", qPrintable(dir));
      m_limited.insert(id, true);
      report(FileChange::LimitReached, id, true, rootOf(id));
      report(FileChange::NeedsAttention, id, true, rootOf(id));
    }
    // Slots run by report() may have changed errno, and add() builds its message from it.
    errno = error;
    return false;
  }
  // The same folder under a new name keeps its descriptor; the new name wins.
  m_dirs.insert(wd, Dir{id, dir});
  m_wdByPath.insert(dir, wd);
  return true;
}

// Places watches on everything below dir, which the caller must have watched already. A folder is
// always watched before it is listed, so an entry made in between is in the listing, in the queue
// or in both; a repeated Added is possible, a lost one is not. With announce set, each entry found
// is also reported.
void FileWatchBackend::watchTree(int id, const QString& dir, bool announce) {
  // An explicit stack rather than recursion: trees can be deep. Watches go on folders only, so
  // the listing reads the entry types readdir gives and looks at an entry itself (lstat, never
  // following a link) only where the file system leaves its type unknown.
  QVector<QString> stack{dir};
  QVector<QString> subdirs;
  while (!stack.isEmpty()) {
    const QString current = stack.takeLast();
    const QByteArray encoded = QFile::encodeName(current);
    DIR* d = ::opendir(encoded.constData());
    if (!d) continue;
    const int fd = ::dirfd(d);
    subdirs.clear();
    while (const dirent* e = ::readdir(d)) {
      const char* n = e->d_name;
      if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
      bool dirEntry = e->d_type == DT_DIR;
      if (e->d_type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone since the listing
        dirEntry = S_ISDIR(st.st_mode);
      }
      if (!announce && !dirEntry) continue;
      const QString name = QFile::decodeName(n);
      if (isSuppressed(name)) continue;
      const QString path = current + '/' + name;
      if (announce) report(FileChange::Added, id, dirEntry, path);
      // A folder that already has a watch is not entered again. One whose watch fails is left out
      // with all below it, while its siblings go on.
      if (dirEntry && !m_wdByPath.contains(path)) {
        if (watchOne(id, path)) subdirs.append(path);
      }
    }
    ::closedir(d);
    // Depth first, in listing order.
    for (int i = subdirs.size() - 1; i >= 0; --i) stack.append(subdirs[i]);
  }
}

void FileWatchBackend::forgetTree(const QString& dir) {
  // The slash keeps neighbours apart: forgetting "/r/a" must not touch "/r/ab".
  const QString prefix = dir + '/';
  for (auto it = m_wdByPath.begin(); it != m_wdByPath.end();) {
    if (it.key() == dir || it.key().startsWith(prefix)) {
      ::inotify_rm_watch(m_fd, it.value());
      m_dirs.remove(it.value());
      it = m_wdByPath.erase(it);
    } else {
      ++it;
    }
  }
}

// The kernel's watches follow the folders themselves, so a rename only changes the paths kept
// here. From "/r/a" to "/r/b", the key "/r/a/x" keeps its tail "/x" and becomes "/r/b/x".
void FileWatchBackend::renameTree(const QString& from, const QString& to) {
  const QString prefix = from + '/';
  // New keys are gathered apart, because inserting into the hash during the loop could invalidate
  // the iterator.
  QHash<QString, int> renamed;
  for (auto it = m_wdByPath.begin(); it != m_wdByPath.end();) {
    if (it.key() == from || it.key().startsWith(prefix)) {
      const QString np = to + it.key().mid(from.size());
      renamed.insert(np, it.value());
      m_dirs[it.value()].path = np;
      it = m_wdByPath.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = renamed.cbegin(); it != renamed.cend(); ++it) m_wdByPath.insert(it.key(), it.value());
}

void FileWatchBackend::rootGone(int id) {
  const QString root = rootOf(id);
  // One disappearance can bring several events, such as a move and then a deletion; only the first
  // is reported. The root stays in m_roots so that pollRoots() can find it again.
  if (root.isEmpty() || m_missing.value(id)) return;
  forgetTree(root);
  m_missing.insert(id, true);
  report(FileChange::Deleted, id, true, root);
  if (!m_rootPoll.isActive()) m_rootPoll.start();
}

void FileWatchBackend::pollRoots() {
  // inotify cannot watch a path that does not exist, so a vanished root is looked for.
  for (auto it = m_missing.begin(); it != m_missing.end();) {
    const int id = it.key();
    const QString root = rootOf(id);
    // A root that is back but cannot be watched yet stays missing and is tried again at the next
    // tick.
    if (!isRealDir(root) || !watchOne(id, root)) {
      ++it;
      continue;
    }
    it = m_missing.erase(it);
    report(FileChange::Added, id, true, root);
    // The contents came back without events, so the walk announces them.
    if (m_tree.value(id)) watchTree(id, root, true);
  }
  if (m_missing.isEmpty()) m_rootPoll.stop();
  flush();
}

void FileWatchBackend::flushMoves() {
  // The other half may still wait in the kernel queue (a read during a burst comes a little
  // later): what it holds is read first. Halves that came after these wait their own time.
  const QList<quint32> due = m_moves.keys();
  drain();
  for (const quint32 cookie : due) {
    const auto it = m_moves.find(cookie);
    if (it == m_moves.end()) continue;
    // The other half never came: the item left every watched tree.
    const PendingMove m = *it;
    m_moves.erase(it);
    // The watches moved away with the folder and would go on reporting changes under the old path.
    if (m.isDir) forgetTree(m.path);
    report(FileChange::Deleted, m.id, m.isDir, m.path);
  }
  if (!m_moves.isEmpty() && !m_moveTimer.isActive()) m_moveTimer.start();
  flush();
}

// Counts events in windows of kBurstReadMs. Once a window reaches kBurstEvents, the notifier is
// switched off and burstPaused() takes up reading when the timer fires.
void FileWatchBackend::readEvents() {
  const int events = drain();
  if (events == 0 || !m_notifier) return;
  if (!m_burstWindow.isValid() || m_burstWindow.elapsed() >= kBurstReadMs) {
    m_burstWindow.start();
    m_burstWindowEvents = 0;
  }
  m_burstWindowEvents += events;
  if (m_burstWindowEvents < kBurstEvents) return;
  // A burst: more is likely to follow, and it gathers in the kernel queue for a moment and is
  // read at once.
  m_notifier->setEnabled(false);
  m_burstTimer.start();
}

void FileWatchBackend::burstPaused() {
  if (!m_notifier) return;
  m_notifier->setEnabled(true);
  readEvents();
}

// Reads until the queue is empty and returns the number of events taken, including those that were
// skipped.
int FileWatchBackend::drain() {
  if (m_fd < 0) return 0;
  alignas(inotify_event) char buffer[64 * 1024];
  int count = 0;
  for (;;) {
    const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t off = 0; off < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buffer + off);
      // The name is padded with zero bytes and len counts the padding, so "a.txt" with a len of 16
      // moves the offset by 16 + 16 = 32.
      off += sizeof(inotify_event) + ev->len;
      ++count;
      // Events were lost and nothing tells for which folder, so every root is flagged.
      if (ev->mask & IN_Q_OVERFLOW) {
        for (auto it = m_roots.cbegin(); it != m_roots.cend(); ++it)
          report(FileChange::NeedsAttention, it.key(), true, it.value());
        continue;
      }
      if (ev->mask & IN_IGNORED) {
        const auto dir = m_dirs.take(ev->wd);
        // The path may already belong to a newer watch. If "/r/a" was recreated and now maps to 9,
        // a late notice for 5 must leave that entry alone.
        if (m_wdByPath.value(dir.path) == ev->wd) m_wdByPath.remove(dir.path);
        continue;
      }
      auto dirIt = m_dirs.constFind(ev->wd);
      if (dirIt == m_dirs.constEnd()) continue;
      // A copy, since the calls below can change m_dirs and invalidate the iterator.
      const Dir dir = *dirIt;
      if (ev->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) {
        // Unmounted: what lies below is out of sight, and the watch is gone with the volume.
        // A folder below the root is reported by its parent; the root has no watched parent.
        if (dir.path == rootOf(dir.id)) rootGone(dir.id);
        continue;
      }
      // Without a name the event concerns the watched folder itself, not an entry in it.
      if (ev->len == 0) continue;
      const QString name = QFile::decodeName(ev->name);
      if (isSuppressed(name)) continue;
      const QString path = dir.path % QLatin1Char('/') % name;
      const bool isDir = ev->mask & IN_ISDIR;
      const bool tree = m_tree.value(dir.id);
      if (ev->mask & IN_CREATE) {
        report(FileChange::Added, dir.id, isDir, path);
        // Entries made before this watch was in place caused no event, so the walk announces them.
        if (isDir && tree && isRealDir(path) && watchOne(dir.id, path)) watchTree(dir.id, path, true);
      } else if (ev->mask & (IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB)) {
        report(FileChange::Updated, dir.id, isDir, path);
      } else if (ev->mask & IN_DELETE) {
        report(FileChange::Deleted, dir.id, isDir, path);
      } else if (ev->mask & IN_MOVED_FROM) {
        // Held under the cookie both halves share, until the other half arrives or flushMoves()
        // reports a deletion. Each new half restarts the timer.
        m_moves.insert(ev->cookie, PendingMove{dir.id, isDir, path});
        m_moveTimer.start();
      } else if (ev->mask & IN_MOVED_TO) {
        auto mv = m_moves.find(ev->cookie);
        if (mv != m_moves.end()) {
          const PendingMove from = *mv;
          m_moves.erase(mv);
          // A folder that had no watch (its name could not be opened: not UTF-8) is watched
          // from its new name on.
          const bool unwatched = isDir && !m_wdByPath.contains(from.path);
          // The paths are corrected before anything is reported, so later events below the folder
          // resolve to its new name.
          if (isDir) renameTree(from.path, path);
          if (unwatched && tree && isRealDir(path) && watchOne(dir.id, path)) watchTree(dir.id, path, true);
          if (from.id == dir.id) {
            report(FileChange::Moved, dir.id, isDir, from.path, path);
          } else {
            // Between two watched roots: each side sees its own half.
            report(FileChange::Deleted, from.id, isDir, from.path);
            report(FileChange::Added, dir.id, isDir, path);
          }
        } else {
          // No first half is waiting: the item came from an unwatched place or had a suppressed
          // name, so it counts as new with all its contents.
          report(FileChange::Added, dir.id, isDir, path);
          if (isDir && tree && isRealDir(path) && watchOne(dir.id, path)) watchTree(dir.id, path, true);
        }
      }
    }
  }
  if (m_moves.isEmpty()) m_moveTimer.stop();
  flush();
  return count;
}

}  // namespace Platform
