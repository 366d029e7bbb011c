#include "sync/check/localtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QVector>
#include <vector>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "common/textname.h"
#include "sync/check/checkpaths.h"
#include "sync/filters/mpathblacklist.h"
#include "sync/transforms/transform.h"

namespace MSync {

namespace {
std::atomic<WalkHook> g_walkHook{nullptr};

enum class Kind { Other, Folder, File };

struct Entry {
  Kind kind = Kind::Other;
  qint64 size = 0;
  qint64 modified = 0;
  quint64 device = 0;
  quint64 inode = 0;
  bool textName = true;  // see isTextName
};

// A folder still to be read, with what its parent's listing saw of it (0 for a start).
struct Pending {
  QString path;
  quint64 device = 0;
  quint64 inode = 0;
};

// What QFileInfo would say of the entry, read with one lstat: links and anything that is
// neither a folder nor a regular file count as Other. The time is that of
// QFileInfo::lastModified() in whole seconds, cut to 32 bits; a time Qt holds as unknown (0 ms)
// reads as 4294967295. An entry that cannot be looked at leaves its error in `*error` (an entry
// gone since the listing leaves none).
Entry statEntry(int dirFd, const char* name, int* error) {
  Entry e;
  struct stat st;
  if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) *error = errno;
    return e;
  }
  e.device = quint64(st.st_dev);
  e.inode = quint64(st.st_ino);
  if (S_ISDIR(st.st_mode)) {
    e.kind = Kind::Folder;
  } else if (S_ISREG(st.st_mode)) {
    e.kind = Kind::File;
    e.size = st.st_size;
    const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    e.modified = ms == 0 ? 4294967295LL : static_cast<qint64>(static_cast<quint32>(ms / 1000));
  }
  return e;
}

enum class ListResult { Read, Swapped, Unreadable };

// Lists the folder through a descriptor of its own, opened without following a link at its
// name; with a known identity, the folder must still be the one its parent's listing saw. Each
// entry is looked at relative to that descriptor, so a folder swapped for a link at any moment
// never leads the walk outside. A folder gone or swapped since its parent was listed is
// Swapped; one that cannot be opened, listed to its end or whose entries cannot be looked at is
// Unreadable, its reason in `*error`: in neither case does the walk know what it holds, and it
// never takes that for nothing.
template <typename F>
ListResult listFolder(const Pending& folder, F visit, int* error) {
  const QByteArray base = QFile::encodeName(folder.path);
  const int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT) return ListResult::Swapped;
    *error = errno;
    return ListResult::Unreadable;
  }
  if (folder.inode != 0) {
    struct stat own {};
    if (::fstat(fd, &own) != 0 || quint64(own.st_dev) != folder.device || quint64(own.st_ino) != folder.inode) {
      ::close(fd);
      return ListResult::Swapped;
    }
  }
  DIR* d = ::fdopendir(fd);
  if (!d) {
    *error = errno;
    ::close(fd);
    return ListResult::Unreadable;
  }
  const QString prefix = folder.path.endsWith(QLatin1Char('/')) ? folder.path : folder.path + QLatin1Char('/');
  int failed = 0;
  for (;;) {
    errno = 0;
    const dirent* de = ::readdir(d);
    if (!de) {
      // The end of the listing, or an error that cut it short.
      if (errno != 0) failed = errno;
      break;
    }
    const char* n = de->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    int lookError = 0;
    Entry e = statEntry(fd, n, &lookError);
    if (lookError != 0) failed = lookError;
    if (e.kind == Kind::Other) continue;
    const QString name = QFile::decodeName(n);
    e.textName = isTextName(n, name);
    // Made at its exact size: a sum of two texts grows the first, and the spare room it keeps
    // would be held by every file's path for as long as a check or an upload batch keeps it.
    QString path(prefix.size() + name.size(), Qt::Uninitialized);
    QChar* out = path.data();
    std::copy(prefix.constData(), prefix.constData() + prefix.size(), out);
    std::copy(name.constData(), name.constData() + name.size(), out + prefix.size());
    visit(path, name, e);
  }
  ::closedir(d);
  if (failed != 0) {
    *error = failed;
    return ListResult::Unreadable;
  }
  return ListResult::Read;
}

QString reasonOf(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Whether entries of one folder need a fix. For a plain name the answer depends on the folder
// alone, as long as the kept root prefix is the same for every entry of the folder; other
// names, and folders beside the kept root, are judged whole.
class FixJudge {
 public:
  explicit FixJudge(const QString& folder) {
    const QString root = transforms::ignore_root();
    m_byFolder = root.isEmpty() || folder == root || folder.startsWith(root + QLatin1Char('/'));
    if (m_byFolder)
      m_folderClean = transforms::transform::create(folder + QStringLiteral("/a"))->action ==
                      transforms::transform::NoAction;
  }
  bool needsFix(const QString& path, const QString& name) const {
    if (m_byFolder && fixFreeText(name)) return !m_folderClean;
    return transforms::transform::create(path)->action != transforms::transform::NoAction;
  }

 private:
  bool m_byFolder = false;
  bool m_folderClean = true;
};
}  // namespace

LocalTree collectLocalTree(const QString& root, const MPathBlackList* blacklist) {
  LocalTree tree;
  if (!QFileInfo(root).isDir()) {
    tree.folders.insert(root);
    return tree;
  }
  QVector<Pending> stack{Pending{QDir::cleanPath(root), 0, 0}};
  while (!stack.isEmpty()) {
    const Pending folder = stack.takeLast();
    tree.folders.insert(folder.path);
    int error = 0;
    const ListResult listed = listFolder(
        folder,
        [&](const QString& path, const QString&, const Entry& e) {
          if (!e.textName) {
            tree.untextNames << path;
            return;
          }
          if (e.kind == Kind::Folder) {
            if (!blacklist || !blacklist->shouldIgnorePath(path)) stack << Pending{path, e.device, e.inode};
          } else if (!blacklist || !blacklist->shouldIgnoreFile(path)) {
            tree.files.insert(MConfirmFile(e.size, e.modified, path));
          }
        },
        &error);
    if (listed == ListResult::Swapped) tree.unread << folder.path;
    if (listed == ListResult::Unreadable) tree.unreadable << qMakePair(folder.path, reasonOf(error));
  }
  return tree;
}

QStringList untextNamesBelow(const QString& folder) { return collectLocalTree(folder, nullptr).untextNames; }

void setWalkHook(WalkHook hook) { g_walkHook.store(hook); }

LocalWalk walkForCheck(const QStringList& starts, const MPathBlackList* blacklist, const std::atomic<bool>& stop,
                       const SettledFile* settled) {
  LocalWalk out;
  // The files go into the set once the walk is over. Made as they are found, each record would
  // lie between two paths, and the pages they shared would stay with the paths, which live on
  // in the uploads, long after the check has let the records go.
  std::vector<MConfirmFile> found;
  const auto takeFound = [&out, &found] {
    out.files.reserve(out.files.size() + int(found.size()));
    for (MConfirmFile& f : found) out.files.insert(std::move(f));
    std::vector<MConfirmFile>().swap(found);
  };
  QVector<Pending> stack;
  for (const QString& s : starts) stack << Pending{s, 0, 0};
  while (!stack.isEmpty()) {
    if (stop.load(std::memory_order_relaxed)) {
      out.stopped = true;
      takeFound();
      return out;
    }
    const Pending folder = stack.takeLast();
    int error = 0;
    if (const WalkHook hook = g_walkHook.load(); hook && (error = hook(folder.path)) != 0) {
      out.unreadable << qMakePair(folder.path, reasonOf(error));
      continue;
    }
    const FixJudge judge(folder.path);
    const ListResult listed = listFolder(folder, [&](const QString& path, const QString& name, const Entry& e) {
      if (e.kind == Kind::File && name.startsWith(QStringLiteral("Icon\r"))) return;
      if (!e.textName) {
        out.untextNames << path;
        return;
      }
      if (judge.needsFix(path, name)) {
        out.toFix.append(qMakePair(path, e.kind == Kind::Folder));
        return;
      }
      if (e.kind == Kind::Folder) stack << Pending{path, e.device, e.inode};
      if (blacklist && blacklist->shouldIgnoreFile(path)) return;
      if (e.kind == Kind::Folder) {
        out.folders.insert(path);
        return;
      }
      MConfirmFile file(e.size, e.modified, path);
      if (settled && (*settled)(file)) return;
      found.push_back(std::move(file));
    }, &error);
    if (listed == ListResult::Swapped) out.unread << folder.path;
    if (listed == ListResult::Unreadable) out.unreadable << qMakePair(folder.path, reasonOf(error));
  }
  takeFound();
  return out;
}

}  // namespace MSync
