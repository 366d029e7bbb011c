#include "sync/check/localtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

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
};

// What QFileInfo would say of the entry, read with one lstat: links and anything that is
// neither a folder nor a regular file count as Other. The time is that of
// QFileInfo::lastModified() in whole seconds, cut to 32 bits; a time Qt holds as unknown (0 ms)
// reads as 4294967295.
Entry statEntry(const QByteArray& path) {
  Entry e;
  struct stat st;
  if (::lstat(path.constData(), &st) != 0) return e;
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

template <typename F>
void listFolder(const QString& folder, F visit) {
  const QByteArray base = QFile::encodeName(folder) + '/';
  DIR* d = ::opendir(base.constData());
  if (!d) return;
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  QByteArray path = base;
  while (const dirent* de = ::readdir(d)) {
    const char* n = de->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    path.resize(base.size());
    path.append(n);
    const Entry e = statEntry(path);
    if (e.kind == Kind::Other) continue;
    const QString name = QFile::decodeName(n);
    visit(prefix + name, name, e);
  }
  ::closedir(d);
}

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
  QStringList stack{QDir::cleanPath(root)};
  while (!stack.isEmpty()) {
    const QString folder = stack.takeLast();
    tree.folders.insert(folder);
    listFolder(folder, [&](const QString& path, const QString&, const Entry& e) {
      if (e.kind == Kind::Folder) {
        if (!blacklist || !blacklist->shouldIgnorePath(path)) stack << path;
      } else if (!blacklist || !blacklist->shouldIgnoreFile(path)) {
        tree.files.insert(MConfirmFile(e.size, e.modified, path));
      }
    });
  }
  return tree;
}

void setWalkHook(WalkHook hook) { g_walkHook.store(hook); }

LocalWalk walkForCheck(const QStringList& starts, const MPathBlackList* blacklist, const std::atomic<bool>& stop,
                       const QVector<QString>* known) {
  LocalWalk out;
  QStringList stack = starts;
  while (!stack.isEmpty()) {
    if (stop.load(std::memory_order_relaxed)) {
      out.stopped = true;
      return out;
    }
    const QString folder = stack.takeLast();
    if (const WalkHook hook = g_walkHook.load()) hook(folder);
    const FixJudge judge(folder);
    listFolder(folder, [&](const QString& path, const QString& name, const Entry& e) {
      if (e.kind == Kind::File && name.startsWith(QStringLiteral("Icon\r"))) return;
      if (judge.needsFix(path, name)) {
        out.toFix.append(qMakePair(path, e.kind == Kind::Folder));
        return;
      }
      if (e.kind == Kind::Folder) stack << path;
      if (blacklist && blacklist->shouldIgnoreFile(path)) return;
      if (e.kind == Kind::Folder) {
        out.folders.insert(path);
        return;
      }
      if (known) {
        const auto held = std::lower_bound(known->cbegin(), known->cend(), path);
        if (held != known->cend() && *held == path) {
          out.files.insert(MConfirmFile(e.size, e.modified, *held));
          return;
        }
      }
      out.files.insert(MConfirmFile(e.size, e.modified, path));
    });
  }
  return out;
}

}  // namespace MSync
