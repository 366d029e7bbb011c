#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/confined.h"
#include "platform/confinedat.h"

namespace Platform {

namespace {

QMutex g_hookMutex;
// Set only while a test has a hook: every step of the program's walks looks at this alone.
std::atomic<bool> g_hookSet{false};
ConfinedStepHook& hookSlot() {
  static ConfinedStepHook hook;
  return hook;
}

void step(const QString& name) {
  if (!g_hookSet.load(std::memory_order_acquire)) return;
  ConfinedStepHook hook;
  {
    QMutexLocker l(&g_hookMutex);
    hook = hookSlot();
  }
  if (hook) hook(name);
}

ItemIdentity identityFrom(const struct stat& st) {
  ItemIdentity id;
  id.device = quint64(st.st_dev);
  id.inode = quint64(st.st_ino);
  id.mode = quint32(st.st_mode);
  id.size = qint64(st.st_size);
  id.modifiedSeconds = qint64(st.st_mtim.tv_sec);
  id.modifiedNanoseconds = qint64(st.st_mtim.tv_nsec);
  id.links = quint32(st.st_nlink);
  return id;
}

Confined refused(ConfinedReason reason, int error = 0, const QString& detail = QString()) {
  Confined c;
  c.reason = reason;
  c.error = error;
  c.errorText = reasonText(reason);
  if (reason == ConfinedReason::System && error != 0)
    c.errorText = QString::fromLocal8Bit(std::strerror(error));
  if (!detail.isEmpty()) c.errorText += QStringLiteral(": ") + detail;
  return c;
}

// What stands at `name` in `dirFd` when an open of it failed with `error`.
Confined explainOpenFailure(int dirFd, const QByteArray& name, int error, bool asFolder, bool onTheWay) {
  struct stat st {};
  if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(st.st_mode)) return refused(onTheWay ? ConfinedReason::LinkOnTheWay : ConfinedReason::LinkAtName);
    if (asFolder && !S_ISDIR(st.st_mode)) return refused(ConfinedReason::NotFolder);
    if (!asFolder && !S_ISREG(st.st_mode)) return refused(ConfinedReason::NotRegular);
  } else if (errno == ENOENT && (error == ENOENT || error == ELOOP || error == ENOTDIR)) {
    return refused(ConfinedReason::Missing, ENOENT);
  }
  if (error == ELOOP) return refused(onTheWay ? ConfinedReason::LinkOnTheWay : ConfinedReason::LinkAtName);
  if (error == ENOENT) return refused(ConfinedReason::Missing, ENOENT);
  return refused(ConfinedReason::System, error);
}

// The file was opened without O_APPEND or any other flag F_SETFL changes: clearing all of them
// clears O_NONBLOCK alone, with no call to read them first.
bool clearNonBlocking(int fd) { return ::fcntl(fd, F_SETFL, 0) != -1; }

QByteArray encoded(const QString& name) { return QFile::encodeName(name); }

bool cleanName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/'));
}

}  // namespace

QString reasonText(ConfinedReason reason) {
  // Shown to the user (the problem list, a job's failed files), so in the program's language.
  const auto text = [](const char* source) { return QCoreApplication::translate("Platform", source); };
  switch (reason) {
    case ConfinedReason::None: return QString();
    case ConfinedReason::OutsideRoot: return text(QT_TRANSLATE_NOOP("Platform", "the path is not inside its folder"));
    case ConfinedReason::LinkOnTheWay: return text(QT_TRANSLATE_NOOP("Platform", "a folder on the way is a link"));
    case ConfinedReason::LinkAtName: return text(QT_TRANSLATE_NOOP("Platform", "the item is a link"));
    case ConfinedReason::NotFolder: return text(QT_TRANSLATE_NOOP("Platform", "a folder on the way is not a folder"));
    case ConfinedReason::NotRegular: return text(QT_TRANSLATE_NOOP("Platform", "the item is not a regular file"));
    case ConfinedReason::HardLinked: return text(QT_TRANSLATE_NOOP("Platform", "the file has other hard links"));
    case ConfinedReason::OtherOwner: return text(QT_TRANSLATE_NOOP("Platform", "the file belongs to another user"));
    case ConfinedReason::Swapped:
      return text(QT_TRANSLATE_NOOP("Platform", "the item changed while it was being read"));
    case ConfinedReason::Missing: return text(QT_TRANSLATE_NOOP("Platform", "the item does not exist"));
    case ConfinedReason::System: return text(QT_TRANSLATE_NOOP("Platform", "the system refused"));
  }
  return QString();
}

void setConfinedStepHook(ConfinedStepHook hook) {
  QMutexLocker l(&g_hookMutex);
  g_hookSet.store(bool(hook), std::memory_order_release);
  hookSlot() = std::move(hook);
}

bool identityOf(int fd, ItemIdentity* identity) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (identity) *identity = identityFrom(st);
  return true;
}

bool lstatIdentity(const QString& path, ItemIdentity* identity) {
  struct stat st {};
  if (::lstat(encoded(path).constData(), &st) != 0) return false;
  if (identity) *identity = identityFrom(st);
  return true;
}

namespace {
// One folder of a walk; its identity is read only when asked for, since a walk needs none of
// the folders it passes. `hooked` is false where the steps of the way were announced already.
Confined openFolderStep(int dirFd, const QString& name, const ItemIdentity* expected, bool identity,
                        bool hooked = true) {
  if (!cleanName(name)) return refused(ConfinedReason::OutsideRoot);
  if (hooked) step(name);
  const QByteArray base = encoded(name);
  const int fd = ::openat(dirFd, base.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return explainOpenFailure(dirFd, base, errno, true, true);
  Confined c;
  c.fd = fd;
  if (identity || expected) identityOf(fd, &c.identity);
  if (expected && !c.identity.sameItem(*expected)) {
    ::close(fd);
    return refused(ConfinedReason::Swapped);
  }
  return c;
}
}  // namespace

Confined openFolderAt(int dirFd, const QString& name, const ItemIdentity* expected) {
  return openFolderStep(dirFd, name, expected, true);
}

Confined openFileAt(int dirFd, const QString& name, ConfinedAccess access) {
  if (!cleanName(name)) return refused(ConfinedReason::OutsideRoot);
  step(name);
  const QByteArray base = encoded(name);
  const bool writing = access != ConfinedAccess::Read;
  int flags = (writing ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  int fd = -1;
  bool created = false;
  if (access == ConfinedAccess::CreateNew || access == ConfinedAccess::OpenOrCreate) {
    // Exclusive creation never follows a link, and tells a new file from an old one. It only
    // succeeds by making a new regular file, which no open can block on.
    fd = ::openat(dirFd, base.constData(), (flags & ~O_NONBLOCK) | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) created = true;
    else if (errno != EEXIST || access == ConfinedAccess::CreateNew) {
      const int e = errno;
      if (e == EEXIST) {
        struct stat st {};
        if (::fstatat(dirFd, base.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
          return refused(ConfinedReason::LinkAtName);
        return refused(ConfinedReason::System, EEXIST);
      }
      return explainOpenFailure(dirFd, base, e, false, false);
    }
  }
  struct stat before {};
  if (fd < 0) {
    // Look before opening: a device or pipe is never opened at all.
    if (::fstatat(dirFd, base.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0)
      return explainOpenFailure(dirFd, base, errno, false, false);
    if (S_ISLNK(before.st_mode)) return refused(ConfinedReason::LinkAtName);
    if (!S_ISREG(before.st_mode)) return refused(ConfinedReason::NotRegular);
    fd = ::openat(dirFd, base.constData(), flags);
    if (fd < 0) return explainOpenFailure(dirFd, base, errno, false, false);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return refused(ConfinedReason::System, e);
  }
  // A file made just now by the exclusive open is ours: its owner is not asked again.
  ConfinedReason why = ConfinedReason::None;
  if (!S_ISREG(st.st_mode)) why = ConfinedReason::NotRegular;
  else if (!created && (st.st_dev != before.st_dev || st.st_ino != before.st_ino)) why = ConfinedReason::Swapped;
  else if (!created && writing && st.st_uid != ::geteuid()) why = ConfinedReason::OtherOwner;
  else if (writing && st.st_nlink != 1) why = ConfinedReason::HardLinked;
  if (why != ConfinedReason::None) {
    ::close(fd);
    return refused(why);
  }
  if (!created && !clearNonBlocking(fd)) {
    const int e = errno;
    ::close(fd);
    return refused(ConfinedReason::System, e);
  }
  Confined c;
  c.fd = fd;
  c.created = created;
  c.identity = identityFrom(st);
  return c;
}

bool listFolder(int dirFd, std::vector<FolderEntry>* entries, int* error) {
  // A descriptor of its own, so that the caller's keeps its position and stays open.
  const int own = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) {
    if (error) *error = errno;
    return false;
  }
  DIR* dir = ::fdopendir(own);
  if (!dir) {
    if (error) *error = errno;
    ::close(own);
    return false;
  }
  errno = 0;
  while (struct dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    struct stat st {};
    if (::fstatat(own, n, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone since the read
    FolderEntry entry;
    entry.name = QFile::decodeName(n);
    entry.identity = identityFrom(st);
    entries->push_back(std::move(entry));
    errno = 0;
  }
  const int e = errno;
  ::closedir(dir);
  if (e != 0) {
    if (error) *error = e;
    return false;
  }
  return true;
}

Confined openRegularForReading(const QString& path, const ItemIdentity* expected) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return refused(ConfinedReason::OutsideRoot);
  const QString parent = slash == 0 ? QStringLiteral("/") : path.left(slash);
  const int dir = ::open(encoded(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    const int e = errno;
    return e == ENOENT ? refused(ConfinedReason::Missing, e) : refused(ConfinedReason::System, e);
  }
  Confined c = openFileAt(dir, path.mid(slash + 1), ConfinedAccess::Read);
  ::close(dir);
  if (c.ok() && expected && !c.identity.sameContentAs(*expected)) {
    ::close(c.fd);
    return refused(ConfinedReason::Swapped);
  }
  return c;
}

// ---------------------------------------------------------------------------------------------

ConfinedRoot::ConfinedRoot(const QString& root) : m_path(root) {
  while (m_path.length() > 1 && m_path.endsWith(QLatin1Char('/'))) m_path.chop(1);
  if (m_path.isEmpty() || !m_path.startsWith(QLatin1Char('/'))) {
    m_error = EINVAL;
    return;
  }
  m_fd = ::open(encoded(m_path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (m_fd < 0) m_error = errno;
}

ConfinedRoot::~ConfinedRoot() {
  if (m_fd >= 0) ::close(m_fd);
}

bool ConfinedRoot::contains(const QString& path, QStringList* parts) const {
  if (m_path.isEmpty()) return false;
  const QString base = m_path == QLatin1String("/") ? QString() : m_path;
  if (!path.startsWith(base + QLatin1Char('/'))) return false;
  const QString rest = path.mid(base.length() + 1);
  if (rest.isEmpty()) return false;
  const QStringList split = rest.split(QLatin1Char('/'));
  for (int i = 0; i < split.size(); ++i) {
    const QString& s = split.at(i);
    // A trailing slash is tolerated; nothing else that is not a plain name.
    if (s.isEmpty() && i == split.size() - 1 && i > 0) continue;
    if (!cleanName(s)) return false;
  }
  if (parts) {
    *parts = split;
    if (parts->last().isEmpty()) parts->removeLast();
  }
  return true;
}

namespace {
// Whether the kernel resolves a whole way for us (openat2, Linux 5.6); cleared at the first
// answer that says it cannot (an older kernel, or a sandbox that filters the call).
std::atomic<bool> g_wholeWays{true};

// Opens the folder `way` below `dirFd` in one call that refuses a link anywhere on it (the last
// folder included) and any way out of `dirFd`, the same as opening each name in turn without
// following it. -1 when that did not open it, for whatever reason: the caller then walks the
// names one by one, which tells why or makes what is missing.
int openWholeWay(int dirFd, const QByteArray& way) {
  if (!g_wholeWays.load(std::memory_order_relaxed)) return -1;
  struct open_how how {};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
  const long fd = ::syscall(SYS_openat2, dirFd, way.constData(), &how, sizeof how);
  if (fd >= 0) return int(fd);
  if (errno == ENOSYS || errno == EPERM || errno == EINVAL || errno == E2BIG)
    g_wholeWays.store(false, std::memory_order_relaxed);
  return -1;
}
}  // namespace

namespace {
// Opens the folder that the first `count` names of `parts` lead to below the folder `rootFd`,
// one name at a time and never through a link; with `create`, missing folders are made (mode
// `folderMode`). The descriptor returned is the caller's, also for the root itself.
Confined walkFrom(int rootFd, int rootError, const QStringList& parts, int count, bool create, quint32 folderMode) {
  if (rootFd < 0) return refused(ConfinedReason::System, rootError ? rootError : EBADF);
  // The way is announced name by name as the walk below would, then opened in one call; only
  // when that fails do the names go one at a time, then unannounced.
  bool hooked = true;
  if (count > 0 && g_wholeWays.load(std::memory_order_relaxed)) {
    QByteArray way;
    for (int i = 0; i < count; ++i) {
      if (!cleanName(parts.at(i))) return refused(ConfinedReason::OutsideRoot);
      step(parts.at(i));
      if (i > 0) way += '/';
      way += encoded(parts.at(i));
    }
    const int fd = openWholeWay(rootFd, way);
    if (fd >= 0) {
      Confined c;
      c.fd = fd;
      return c;
    }
    hooked = false;
  }
  // The root's own descriptor is only borrowed for the first step; the caller gets one of its own.
  int dir = rootFd;
  for (int i = 0; i < count; ++i) {
    const QString& name = parts.at(i);
    Confined next = openFolderStep(dir, name, nullptr, false, hooked);
    if (!next.ok() && create && next.reason == ConfinedReason::Missing) {
      if (::mkdirat(dir, encoded(name).constData(), mode_t(folderMode)) != 0 && errno != EEXIST) {
        const int e = errno;
        if (dir != rootFd) ::close(dir);
        return refused(ConfinedReason::System, e);
      }
      next = openFolderStep(dir, name, nullptr, false, hooked);
    }
    if (dir != rootFd) ::close(dir);
    if (!next.ok()) {
      // The last folder of an openFolder is the item itself.
      if (next.reason == ConfinedReason::LinkOnTheWay && i == count - 1 && count == parts.size())
        next = refused(ConfinedReason::LinkAtName);
      return next;
    }
    dir = next.fd;
  }
  if (dir == rootFd) {
    dir = ::fcntl(rootFd, F_DUPFD_CLOEXEC, 0);
    if (dir < 0) return refused(ConfinedReason::System, errno);
  }
  // Only a caller that asks for a folder gets its status (openFolder, openParent).
  Confined c;
  c.fd = dir;
  return c;
}
}  // namespace

Confined ConfinedRoot::walk(const QStringList& parts, int count, bool create) const {
  return walkFrom(m_fd, m_error, parts, count, create, m_folderMode);
}

Confined openParentOf(const ConfinedRoot& root, const QString& path, bool create) {
  // The usual case in one call and without taking the path apart: a folder below the root
  // that is there, the way to it named plainly, no test watching the steps. Anything else (a
  // folder to make, a link on the way, a path to refuse) takes the walk below, which tells why.
  const QString& base = root.path();
  if (root.descriptor() >= 0 && base != QLatin1String("/") && !g_hookSet.load(std::memory_order_acquire) &&
      g_wholeWays.load(std::memory_order_relaxed) && path.size() > base.size() + 1 && path.startsWith(base) &&
      path.at(base.size()) == QLatin1Char('/') && !path.endsWith(QLatin1Char('/'))) {
    const int from = base.size() + 1;
    const int last = path.lastIndexOf(QLatin1Char('/'));
    bool plain = last > from;
    for (int start = from; plain && start <= last;) {
      const int end = path.indexOf(QLatin1Char('/'), start);
      const int length = end - start;
      plain = length > 0 && !(length == 1 && path.at(start) == QLatin1Char('.')) &&
              !(length == 2 && path.at(start) == QLatin1Char('.') && path.at(start + 1) == QLatin1Char('.'));
      start = end + 1;
    }
    const QString name = path.mid(last + 1);
    if (plain && cleanName(name)) {
      const int fd = openWholeWay(root.descriptor(), encoded(path.mid(from, last - from)));
      if (fd >= 0) {
        Confined c;
        c.fd = fd;
        return c;
      }
    }
  }
  QStringList parts;
  if (!root.contains(path, &parts)) return refused(ConfinedReason::OutsideRoot);
  return walkFrom(root.descriptor(), root.error(), parts, parts.size() - 1, create, root.folderMode());
}

bool ConfinedRoot::identity(ItemIdentity* identity) const { return m_fd >= 0 && identityOf(m_fd, identity); }

namespace {
struct HeldRoot {
  QString path;
  std::shared_ptr<ConfinedRoot> root;
  quint64 device = 0;
  quint64 inode = 0;
  qint64 usedMs = 0;
};
struct HeldRoots {
  bool hold = false;
  std::vector<HeldRoot> roots;
};
thread_local HeldRoots t_held;
// A restore writes below one root; a few cover a sync folder and a job or two at once.
constexpr size_t kHeldRootsKept = 4;

qint64 steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

std::shared_ptr<ConfinedRoot> heldRoot(const QString& path) {
  HeldRoots& held = t_held;
  if (!held.hold) return std::make_shared<ConfinedRoot>(path);
  const qint64 now = steadyMs();
  for (auto it = held.roots.begin(); it != held.roots.end(); ++it) {
    if (it->path != path) continue;
    // The path is looked at as opening it would (through links): it must still lead to the
    // very folder held, else the folder there now is opened. A folder removed while held keeps
    // its number only until it is given to a new one, which may be made at the same path: the
    // held one must still have a name.
    struct stat st {};
    struct stat heldSt {};
    if (::stat(encoded(path).constData(), &st) == 0 && quint64(st.st_dev) == it->device &&
        quint64(st.st_ino) == it->inode && ::fstat(it->root->descriptor(), &heldSt) == 0 &&
        heldSt.st_nlink > 0) {
      it->usedMs = now;
      return it->root;
    }
    held.roots.erase(it);
    break;
  }
  auto root = std::make_shared<ConfinedRoot>(path);
  ItemIdentity id;
  if (!root->identity(&id)) return root;
  if (held.roots.size() >= kHeldRootsKept) {
    held.roots.erase(std::min_element(held.roots.begin(), held.roots.end(),
                                      [](const HeldRoot& a, const HeldRoot& b) { return a.usedMs < b.usedMs; }));
  }
  held.roots.push_back(HeldRoot{path, root, id.device, id.inode, now});
  return root;
}

void holdRootsOnThisThread(bool hold) {
  t_held.hold = hold;
  if (!hold) t_held.roots.clear();
}

void releaseHeldRoots(qint64 idleMs) {
  std::vector<HeldRoot>& roots = t_held.roots;
  if (roots.empty()) return;
  const qint64 now = steadyMs();
  roots.erase(std::remove_if(roots.begin(), roots.end(),
                             [&](const HeldRoot& r) { return idleMs <= 0 || now - r.usedMs >= idleMs; }),
              roots.end());
}

Confined ConfinedRoot::openFolder(const QString& path, bool create) const {
  QString trimmed = path;
  while (trimmed.length() > 1 && trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
  QStringList parts;
  if (trimmed != m_path && !contains(trimmed, &parts)) return refused(ConfinedReason::OutsideRoot);
  Confined c = walk(parts, parts.size(), create);
  if (c.fd >= 0) identityOf(c.fd, &c.identity);
  return c;
}

Confined ConfinedRoot::openParent(const QString& path, bool create) const {
  QStringList parts;
  if (!contains(path, &parts)) return refused(ConfinedReason::OutsideRoot);
  Confined c = walk(parts, parts.size() - 1, create);
  if (c.fd >= 0) identityOf(c.fd, &c.identity);
  return c;
}

Confined ConfinedRoot::openFile(const QString& path, ConfinedAccess access) const {
  QStringList parts;
  if (!contains(path, &parts)) return refused(ConfinedReason::OutsideRoot);
  Confined dir = walk(parts, parts.size() - 1, false);
  if (!dir.ok()) return dir;
  Confined c = openFileAt(dir.fd, parts.last(), access);
  ::close(dir.fd);
  return c;
}

Confined ConfinedRoot::statItem(const QString& path, ItemIdentity* identity) const {
  QStringList parts;
  if (!contains(path, &parts)) return refused(ConfinedReason::OutsideRoot);
  Confined dir = walk(parts, parts.size() - 1, false);
  if (!dir.ok()) return dir;
  Confined c = statItemAt(dir.fd, parts.last(), identity);
  ::close(dir.fd);
  return c;
}

Confined statItemAt(int dirFd, const QString& name, ItemIdentity* identity) {
  if (!cleanName(name)) return refused(ConfinedReason::OutsideRoot);
  struct stat st {};
  if (::fstatat(dirFd, encoded(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    const int e = errno;
    return e == ENOENT ? refused(ConfinedReason::Missing, e) : refused(ConfinedReason::System, e);
  }
  if (identity) *identity = identityFrom(st);
  Confined c;
  c.identity = identityFrom(st);
  return c;
}

Confined ConfinedRoot::rename(const QString& from, const QString& to, bool noReplace) const {
  QStringList fromParts, toParts;
  if (!contains(from, &fromParts) || !contains(to, &toParts)) return refused(ConfinedReason::OutsideRoot);
  Confined a = walk(fromParts, fromParts.size() - 1, false);
  if (!a.ok()) return a;
  // A rename within one folder (the usual case: a file takes its final name) walks its way once.
  const bool oneFolder = fromParts.size() == toParts.size() &&
                         std::equal(fromParts.cbegin(), fromParts.cend() - 1, toParts.cbegin());
  Confined b = oneFolder ? Confined() : walk(toParts, toParts.size() - 1, false);
  if (!b.ok()) {
    ::close(a.fd);
    return b;
  }
  Confined done = renameAt(a.fd, fromParts.last(), oneFolder ? a.fd : b.fd, toParts.last(), noReplace);
  ::close(a.fd);
  if (!oneFolder) ::close(b.fd);
  return done;
}

Confined renameAt(int fromDir, const QString& from, int toDir, const QString& to, bool noReplace) {
  if (!cleanName(from) || !cleanName(to)) return refused(ConfinedReason::OutsideRoot);
  const QByteArray src = encoded(from);
  const QByteArray dst = encoded(to);
  int r = ::renameat2(fromDir, src.constData(), toDir, dst.constData(), noReplace ? RENAME_NOREPLACE : 0);
  if (r != 0 && noReplace && (errno == EINVAL || errno == ENOSYS)) {
    // A file system without the exclusive rename: a hard link cannot replace either.
    struct stat st {};
    if (::fstatat(fromDir, src.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(st.st_mode) &&
        ::linkat(fromDir, src.constData(), toDir, dst.constData(), 0) == 0) {
      r = ::unlinkat(fromDir, src.constData(), 0);
      if (r != 0) ::unlinkat(toDir, dst.constData(), 0);
    } else if (errno != EEXIST && ::fstatat(toDir, dst.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
               errno == ENOENT) {
      r = ::renameat(fromDir, src.constData(), toDir, dst.constData());
    } else {
      errno = EEXIST;
    }
  }
  const int e = errno;
  if (r != 0) return e == ENOENT ? refused(ConfinedReason::Missing, e) : refused(ConfinedReason::System, e);
  return Confined();
}

Confined ConfinedRoot::remove(const QString& path) const {
  QStringList parts;
  if (!contains(path, &parts)) return refused(ConfinedReason::OutsideRoot);
  Confined dir = walk(parts, parts.size() - 1, false);
  if (!dir.ok()) return dir;
  Confined c = removeAt(dir.fd, parts.last());
  ::close(dir.fd);
  return c;
}

Confined removeAt(int dirFd, const QString& item) {
  if (!cleanName(item)) return refused(ConfinedReason::OutsideRoot);
  const QByteArray name = encoded(item);
  struct stat st {};
  int r = ::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW);
  if (r == 0) r = ::unlinkat(dirFd, name.constData(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
  const int e = errno;
  if (r != 0) return e == ENOENT ? refused(ConfinedReason::Missing, e) : refused(ConfinedReason::System, e);
  return Confined();
}

Confined createSideFile(int dirFd, QString* name) {
  for (int tries = 0; tries < 100; ++tries) {
    const QString candidate = QStringLiteral(".molvopart-") + QString::number(QRandomGenerator::global()->generate64(), 36);
    Confined c = openFileAt(dirFd, candidate, ConfinedAccess::CreateNew);
    if (c.ok()) {
      *name = candidate;
      return c;
    }
    if (!(c.reason == ConfinedReason::System && c.error == EEXIST) && c.reason != ConfinedReason::LinkAtName) return c;
  }
  return refused(ConfinedReason::System, EEXIST);
}

Confined makeFolderAt(int dirFd, const QString& name, quint32 mode) {
  if (!cleanName(name)) return refused(ConfinedReason::OutsideRoot);
  if (::mkdirat(dirFd, encoded(name).constData(), mode_t(mode)) != 0) return refused(ConfinedReason::System, errno);
  return openFolderStep(dirFd, name, nullptr, true);
}

Confined makeLinkAt(int dirFd, const QString& name, const QString& target) {
  if (!cleanName(name)) return refused(ConfinedReason::OutsideRoot);
  if (::symlinkat(encoded(target).constData(), dirFd, encoded(name).constData()) != 0)
    return refused(ConfinedReason::System, errno);
  return Confined();
}

QString linkTargetAt(int dirFd, const QString& name) {
  if (!cleanName(name)) return QString();
  QByteArray buffer(4096, Qt::Uninitialized);
  const ssize_t n = ::readlinkat(dirFd, encoded(name).constData(), buffer.data(), size_t(buffer.size()));
  if (n < 0 || n >= buffer.size()) return QString();
  return QFile::decodeName(buffer.left(int(n)));
}

Confined ConfinedRoot::makePath(const QString& path) const {
  Confined c = openFolder(path, true);
  if (c.fd >= 0) ::close(c.fd);
  c.fd = -1;
  return c;
}

}  // namespace Platform
