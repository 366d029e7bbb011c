#include "common/filesystem.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QMutex>
#include <QReadWriteLock>
#include <QSet>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/mlogger.h"
#include "common/partialfile.h"
#include "common/util.h"
#include "platform/confinedat.h"
#include "platform/savefile.h"
#include "platform/trash.h"
#include "platform/volumes.h"

namespace FileSystem {

namespace {

std::atomic<bool> g_delete{true};
std::atomic<bool> g_rename{true};
QReadWriteLock g_rootLock;
QString g_syncRoot;

constexpr int kMaxPathLen = 1024;
constexpr QDir::Filters kEmptyFilter = QDir::Filters(0x611B);
constexpr QDir::Filters kEnumerateFilter = QDir::Filters(0x610B);

QString parentOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }
QString lastComponent(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The folder that holds an item, held open while the item is changed: below a confined root it
// is reached through the root's descriptor, never through a link on the way; elsewhere it is
// opened by its own path, which is the caller's trust (the data directory, a folder the user
// chose). Every change is then made relative to it, to `name` itself, never through a link there.
struct HeldFolder {
  HeldFolder() = default;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;
  ~HeldFolder() { Platform::closeDescriptor(fd); }
  bool ok() const { return fd >= 0; }
  int fd = -1;
  QString name;
  Platform::Confined why;  // the refusal, when not ok
};

void holdFolderOf(const QString& path, HeldFolder* held) {
  held->name = lastComponent(path);
  const QString root = confined_root_of(path);
  if (!root.isEmpty()) {
    held->why = Platform::openParentOf(Platform::ConfinedRoot(root), path);
  } else {
    const QString folder = parentOf(path);
    const Platform::ConfinedRoot parent(folder.isEmpty() ? QStringLiteral("/") : folder);
    held->why = parent.openFolder(parent.path());
    if (!held->why.ok() && (parent.error() == ENOENT || parent.error() == ENOTDIR))
      held->why.reason = Platform::ConfinedReason::Missing;
  }
  // A file where a folder of the way should be: nothing is at the path.
  if (held->why.reason == Platform::ConfinedReason::NotFolder) held->why.reason = Platform::ConfinedReason::Missing;
  held->fd = held->why.ok() ? held->why.fd : -1;
}

// Renames `fromName` of the folder `fromDir` to the held name. Only a file or a folder there is
// ever replaced (and with `noReplace` nothing): a link, pipe, socket or device is left as it is
// and the rename refused.
Platform::Confined renameOnto(int fromDir, const QString& fromName, const HeldFolder& to, bool noReplace) {
  if (!noReplace) {
    Platform::ItemIdentity there;
    if (Platform::statItemAt(to.fd, to.name, &there).ok() && !there.isRegular() && !there.isFolder()) {
      Platform::Confined refused;
      refused.reason = there.isLink() ? Platform::ConfinedReason::LinkAtName : Platform::ConfinedReason::NotRegular;
      refused.errorText = Platform::reasonText(refused.reason);
      return refused;
    }
  }
  return Platform::renameAt(fromDir, fromName, to.fd, to.name, noReplace);
}

// Renames through the folders that hold the two names, as renameOnto does.
Platform::Confined renameThroughFolders(const QString& from, const QString& to, bool noReplace) {
  HeldFolder a, b;
  holdFolderOf(from, &a);
  if (!a.ok()) return a.why;
  holdFolderOf(to, &b);
  if (!b.ok()) return b.why;
  return renameOnto(a.fd, a.name, b, noReplace);
}

// Two names of one file: the same name in another case or normal form on a volume that
// folds them, or a hard link.
bool sameFile(const QString& a, const QString& b) {
  Platform::FileStatus sa, sb;
  if (Platform::statPath(a, &sa) != 0 || Platform::statPath(b, &sb) != 0) return false;
  return sa.device == sb.device && sa.inode == sb.inode;
}

// Copies the regular file `from` (never a link at its name) into a new side file in the folder
// of `to`, forced to disk, and checks that every byte arrived; the side file takes the source's
// permission bits and, with `keepDate`, its modification time. On failure the side file is gone
// again and `side` is empty. `opened` tells whether a side file was made at all.
struct SideCopy {
  QString side;
  bool opened = false;
};

SideCopy copyBeside(const HeldFolder& from, const HeldFolder& to, bool keepDate) {
  SideCopy result;
  const Platform::Confined source = Platform::openFileAt(from.fd, from.name, Platform::ConfinedAccess::Read);
  if (!source.ok()) return result;
  QString side;
  const Platform::Confined made = Platform::createSideFile(to.fd, &side);
  if (made.ok()) {
    result.opened = true;
    const Platform::ItemIdentity& seen = source.identity;
    qint64 copied = 0;
    const bool ok = Platform::copyDescriptor(source.fd, made.fd, &copied) && copied == seen.size &&
                    Platform::setDescriptorMode(made.fd, seen.mode & 07777) &&
                    (!keepDate || Platform::setDescriptorTimes(made.fd, 0, seen.modifiedSeconds));
    if (!ok) qDebug() << "Could not copy" << from.name << "beside" << to.name << Platform::lastSystemError();
    Platform::closeDescriptor(made.fd);
    if (ok) result.side = side;
    else Platform::removeAt(to.fd, side);
  }
  Platform::closeDescriptor(source.fd);
  return result;
}

// A regular file that no rename can take to `to`: its folder lies on another volume, or on
// another mount of the same one. `renameErrno` is what the system rename reported.
bool filesystemOnOtherVolume(const QString& from, const QString& to, int renameErrno) {
  Platform::FileStatus source, folder;
  if (Platform::lstatPath(from, &source) != 0 || Platform::statPath(parentOf(to), &folder) != 0) return false;
  if ((source.mode & Platform::ModeTypeMask) != Platform::ModeRegular) return false;
  return source.device != folder.device || renameErrno == EXDEV;
}

// A rename to another volume, as the system would do it if it could: the target takes the
// name only when complete and on disk, never replaces an item that is there, and keeps the
// source's mode and modification time. The source goes last; if it cannot go, the copy goes
// again, so that the file stays in one place only.
bool renameAcrossVolumes(const QString& from, const QString& to) {
  HeldFolder a, b;
  holdFolderOf(from, &a);
  holdFolderOf(to, &b);
  if (!a.ok() || !b.ok()) return false;
  const SideCopy copied = copyBeside(a, b, true);
  if (copied.side.isEmpty()) return false;
  if (!Platform::renameAt(b.fd, copied.side, b.fd, b.name, true).ok()) {
    Platform::removeAt(b.fd, copied.side);
    return false;
  }
  if (!Platform::removeAt(a.fd, a.name).ok()) {
    Platform::removeAt(b.fd, b.name);
    return false;
  }
  return true;
}

struct ConflictFamily {
  QRegularExpression pattern;
  QString firstTag;
  QString open, close;  // the numbered tag is open + N + close
};

const ConflictFamily& conflictFamily() {
  static const ConflictFamily f{QRegularExpression(QStringLiteral("\\(Conflicted\\s*(\\s*\\d+\\s*)*\\)"),
                                                   QRegularExpression::CaseInsensitiveOption),
                                QStringLiteral("(Conflicted)"), QStringLiteral("(Conflicted "),
                                QStringLiteral(")")};
  return f;
}

const ConflictFamily& unicodeFamily() {
  static const ConflictFamily f{
      QRegularExpression(QStringLiteral("\\( Unicode Conflict\\s*(\\s*\\d+\\s*)? \\)"),
                         QRegularExpression::CaseInsensitiveOption),
      QStringLiteral("( Unicode Conflict )"), QStringLiteral("( Unicode Conflict "), QStringLiteral(" )")};
  return f;
}

QString nextName(QString name, const ConflictFamily& f) {
  const QRegularExpressionMatch match = f.pattern.match(name);
  if (!match.hasMatch()) {
    if (!name.contains(QLatin1Char('.'))) return name + f.firstTag;
    return conflicted_from_list(name, f.firstTag);
  }
  const QString number = match.captured(1).trimmed();
  QString canonical = f.firstTag;
  QString next = f.open + QLatin1Char('1') + f.close;
  if (!number.isEmpty()) {
    bool ok = false;
    const int n = number.toInt(&ok);
    if (ok && n < INT_MAX) {
      canonical = f.open + QString::number(n) + f.close;
      next = f.open + QString::number(n + 1) + f.close;
    } else {
      // The count cannot go on from here; it starts again, which still changes the name.
      qWarning("Invalid N in (Conflicted N) [%s]", qUtf8Printable(name));
      canonical.clear();
    }
  }
  if (!canonical.isEmpty() && name.contains(canonical)) {
    name.replace(canonical, next);
  } else {
    name.replace(match.capturedStart(0), match.capturedLength(0), next);
  }
  return name;
}

QString nextPath(QString path, const ConflictFamily& f) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return nextName(path, f);
  return path.left(slash) + QLatin1Char('/') + nextName(path.mid(slash + 1), f);
}

// Takes the group's and others' rights from the folders of `path` below the root, from the
// deepest up to the first that has none already. Each folder is opened through the root and
// changed through its descriptor, so a folder swapped for a link is never followed.
void narrowFolders(const Platform::ConfinedRoot& root, const QString& path) {
  for (QString current = path; current.size() > root.path().size(); current = parentOf(current)) {
    const Platform::Confined folder = root.openFolder(current);
    if (!folder.ok()) break;
    const quint32 mode = folder.identity.mode & 07777;
    const bool narrow = (mode & 077) == 0;
    if (!narrow) Platform::setDescriptorMode(folder.fd, PathPermissions::to_wanted(quint16(mode)));
    Platform::closeDescriptor(folder.fd);
    if (narrow) break;
  }
}

}  // namespace

void toggle_delete(bool on) { g_delete = on; }
void toggle_rename(bool on) { g_rename = on; }

void set_sync_root(QString root) {
  QWriteLocker locker(&g_rootLock);
  g_syncRoot = root;
}

QString sync_root() {
  QReadLocker locker(&g_rootLock);
  return g_syncRoot;
}

namespace {
QStringList& confinedRoots() {
  static QStringList roots;
  return roots;
}
QString trimmedRoot(QString root) {
  while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
  return root;
}
}  // namespace

void add_confined_root(const QString& root) {
  const QString r = trimmedRoot(root);
  if (r.isEmpty() || !r.startsWith(QLatin1Char('/')) || r == QLatin1String("/")) return;
  QWriteLocker locker(&g_rootLock);
  if (!confinedRoots().contains(r)) confinedRoots().append(r);
}

QString confined_root_of(const QString& path) {
  QReadLocker locker(&g_rootLock);
  QString best;
  const QString sync = trimmedRoot(g_syncRoot);
  if (!sync.isEmpty() && path.startsWith(sync + QLatin1Char('/'))) best = sync;
  for (const QString& r : qAsConst(confinedRoots()))
    if (r.size() > best.size() && path.startsWith(r + QLatin1Char('/'))) best = r;
  return best;
}

bool exists(const QString& path) { return QFileInfo(path).exists(); }
bool file_exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isDir();
}
bool dir_exists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.isDir();
}
bool is_file(const QString& path) { return QFileInfo(path).isFile(); }
bool is_dir(const QString& path) { return QFileInfo(path).isDir(); }

bool exists_hard(const QString& path) {
  if (QFileInfo(path).exists()) return true;
  return QFileInfo(path.normalized(QString::NormalizationForm_D)).exists();
}

bool dir_is_empty(const QString& path) {
  QDir dir(path);
  return dir_is_empty(dir);
}

bool dir_is_empty(QDir& dir) { return dir.entryList(kEmptyFilter, QDir::Unsorted).isEmpty(); }

QList<QFileInfo> enumerate(const QDir& dir) { return dir.entryInfoList(kEnumerateFilter, QDir::Unsorted); }

bool rename_folder(const QString& from, const QString& to) {
  if (!g_rename) return false;
  if (from == to) return true;
  return renameThroughFolders(from, to, false).ok();
}

bool rename_file(const QString& from, const QString& to) {
  if (!g_rename && !PartialFile::isPartial(from)) return false;
  if (from == to) return true;
  const Platform::Confined renamed = renameThroughFolders(from, to, false);
  if (renamed.ok()) return true;
  // Across volumes a rename turns into a copy. Qt's own copy would drop the source before the
  // last of the data has reached the other disk.
  return renamed.reason == Platform::ConfinedReason::System && filesystemOnOtherVolume(from, to, renamed.error) &&
         renameAcrossVolumes(from, to);
}

bool rename_no_replace(const QString& from, const QString& to) {
  if (!g_rename) return false;
  return from != to && renameThroughFolders(from, to, true).ok();
}

bool move_file(const QString& from, const QString& to) {
  if (!g_rename) return false;
  if (from == to) return true;
  // A rename keeps everything and gives up nothing; it only fails across volumes or for
  // reasons that a copy would run into too. A refusal of the way or of what stands at the
  // name is no reason to copy either.
  const Platform::Confined renamed = renameThroughFolders(from, to, false);
  if (renamed.ok()) return true;
  if (renamed.reason != Platform::ConfinedReason::System) return false;
  HeldFolder a, b;
  holdFolderOf(from, &a);
  holdFolderOf(to, &b);
  if (!a.ok() || !b.ok()) return false;
  if (sameFile(from, to)) {
    // Another case or normal form of the same name on a volume that folds them: copying onto
    // the target would empty the source. Two renames through a free name do it safely.
    const QString side = QStringLiteral(".molvomove-") + QString::number(QRandomGenerator::global()->generate64(), 36);
    if (!Platform::renameAt(a.fd, a.name, a.fd, side, true).ok()) return false;
    if (Platform::renameAt(a.fd, side, b.fd, b.name, false).ok()) return true;
    Platform::renameAt(a.fd, side, a.fd, a.name, true);
    return false;
  }
  const SideCopy copied = copyBeside(a, b, true);
  if (!copied.opened) qDebug() << "Could not open destination file " << to;
  if (copied.side.isEmpty()) return false;
  if (!renameOnto(b.fd, copied.side, b, false).ok()) {
    Platform::removeAt(b.fd, copied.side);
    qDebug() << "Could not open destination file " << to;
    return false;
  }
  // Only now, with a complete copy in place, does the source go, and to the trash at that.
  return remove(from, false);
}

bool copy(const QString& from, QString& to) {
  const QString folder = parentOf(to);
  if (!QFileInfo::exists(folder) && !mkpath(folder)) {
    qDebug() << "unable to mkpath" << folder << Platform::lastSystemError();
    return false;
  }
  HeldFolder a, b;
  holdFolderOf(from, &a);
  holdFolderOf(to, &b);
  if (!a.ok() || !b.ok()) {
    qDebug() << "unable to open the folder of" << (a.ok() ? to : from) << (a.ok() ? b : a).why.errorText;
    return false;
  }
  const SideCopy copied = copyBeside(a, b, false);
  if (!copied.opened) qDebug() << "unable to create" << to << Platform::lastSystemError();
  if (copied.side.isEmpty()) return false;
  const Platform::Confined placed = renameOnto(b.fd, copied.side, b, false);
  if (!placed.ok()) {
    qDebug() << "unable to create" << to << placed.errorText;
    Platform::removeAt(b.fd, copied.side);
    return false;
  }
  return true;
}

bool remove(const QString& path, bool unlink_first) {
  if (!g_delete) {
    qWarning("will not delete : %s", qUtf8Printable(path));
    return false;
  }
  HeldFolder held;
  holdFolderOf(path, &held);
  // A folder on the way that is a link is never gone through; a missing one holds nothing.
  if (!held.ok()) return held.why.reason == Platform::ConfinedReason::Missing;
  // A link whose target is gone is still an item of its own, and it goes like any other.
  if (Platform::statItemAt(held.fd, held.name).reason == Platform::ConfinedReason::Missing) return true;
  if (unlink_first && Platform::removeAt(held.fd, held.name).ok()) return true;
  return delete_items_from_folder(parentOf(path), {held.name});
}

bool delete_osx_file(QString path) { return delete_items_from_folder(parentOf(path), {lastComponent(path)}); }
bool delete_osx_folder(QString path) {
  return delete_items_from_folder(parentOf(path), {lastComponent(path)});
}

bool mkpath(const QString& path) {
  const QString root = confined_root_of(path);
  if (root.isEmpty()) return QDir::current().mkpath(path);
  Platform::ConfinedRoot confined(root);
  // Folders made inside the sync folder are the user's alone, and so become those on the way.
  const bool sync = root == trimmedRoot(sync_root());
  if (sync) confined.setFolderMode(0700);
  const bool made = confined.makePath(path).ok();
  if (made && sync) narrowFolders(confined, path);
  return made;
}

namespace {
QMutex g_reportedLock;
QSet<QString> g_reported;

Platform::Confined ownFileRefusal(Platform::ConfinedReason reason, const QString& text = QString()) {
  Platform::Confined c;
  c.reason = reason;
  c.errorText = text.isEmpty() ? Platform::reasonText(reason) : text;
  return c;
}

// Said once per path and run: the same link is met again at every sync start.
Platform::Confined reportedIfLeftAlone(const QString& path, Platform::Confined result) {
  if (!left_alone(result)) return result;
  {
    QMutexLocker locker(&g_reportedLock);
    if (g_reported.contains(path)) return result;
    g_reported.insert(path);
  }
  MLogger::logger(QStringLiteral("FS")).warn(
      QStringLiteral("Left %1 as it is (%2): the client keeps none of its own files there").arg(path, result.errorText));
  return result;
}
}  // namespace

bool left_alone(const Platform::Confined& result) {
  return result.reason == Platform::ConfinedReason::LinkAtName || result.reason == Platform::ConfinedReason::NotRegular;
}

Platform::Confined save_own_file(const QString& path, const QByteArray& bytes) {
  const QString root = confined_root_of(path);
  std::unique_ptr<Platform::SaveFile> file =
      root.isEmpty() ? std::make_unique<Platform::SaveFile>(path)
                     : std::make_unique<Platform::SaveFile>(Platform::ConfinedRoot(root), path);
  QString why;
  if (file->open(0600) && file->write(bytes) && Platform::commitSaveFile(*file, &why)) return Platform::Confined();
  return reportedIfLeftAlone(path, ownFileRefusal(file->reason(), file->errorString()));
}

Platform::Confined remove_own_file(const QString& path, bool toTrash) {
  HeldFolder held;
  holdFolderOf(path, &held);
  // Nothing there (a folder on the way missing too) is nothing to remove.
  if (held.why.reason == Platform::ConfinedReason::Missing) return Platform::Confined();
  if (!held.ok()) return held.why;
  Platform::ItemIdentity item;
  Platform::Confined seen = Platform::statItemAt(held.fd, held.name, &item);
  if (seen.reason == Platform::ConfinedReason::Missing) return Platform::Confined();
  if (!seen.ok()) return seen;
  if (item.isLink()) return reportedIfLeftAlone(path, ownFileRefusal(Platform::ConfinedReason::LinkAtName));
  // A folder of that name cannot go as a file would; that is a failure to retry, not a trap.
  if (item.isFolder()) return ownFileRefusal(Platform::ConfinedReason::System, QStringLiteral("the item is a folder"));
  if (!item.isRegular()) return reportedIfLeftAlone(path, ownFileRefusal(Platform::ConfinedReason::NotRegular));
  if (toTrash) {
    const QString root = confined_root_of(path);
    QString why;
    const bool moved = root.isEmpty() ? Platform::moveToTrash(path, &why)
                                      : Platform::moveToTrash(Platform::ConfinedRoot(root), path, &why);
    return moved ? Platform::Confined() : ownFileRefusal(Platform::ConfinedReason::System, why);
  }
  const Platform::Confined gone = Platform::removeAt(held.fd, held.name);
  return gone.reason == Platform::ConfinedReason::Missing ? Platform::Confined() : gone;
}

Platform::Confined read_own_file(const QString& path, qint64 limit, QByteArray* bytes) {
  QFile file(path);
  const Platform::Confined opened = open_regular(&file);
  if (!opened.ok()) return reportedIfLeftAlone(path, opened);
  *bytes = file.read(limit + 1);
  if (bytes->size() > limit) {
    bytes->clear();
    return ownFileRefusal(Platform::ConfinedReason::Swapped, QStringLiteral("the file is larger than %1 bytes").arg(limit));
  }
  return Platform::Confined();
}

namespace {
// Below a confined root the folders on the way are opened through the root, so a link among
// them makes the open fail instead of leading elsewhere.
Platform::OwnFile openOwnFileOf(const QString& path, Platform::OwnFileMode mode) {
  const QString root = confined_root_of(path);
  if (root.isEmpty()) return Platform::openOwnFile(path, mode);
  const Platform::ConfinedAccess access = mode == Platform::OwnFileMode::CreateNew   ? Platform::ConfinedAccess::CreateNew
                                          : mode == Platform::OwnFileMode::OpenExisting ? Platform::ConfinedAccess::OpenExisting
                                                                                        : Platform::ConfinedAccess::OpenOrCreate;
  const Platform::Confined c = reportedIfLeftAlone(path, Platform::ConfinedRoot(root).openFile(path, access));
  Platform::OwnFile own;
  own.fd = c.fd;
  own.created = c.created;
  if (!c.ok()) {
    own.fd = -1;
    own.error = c.error != 0 ? c.error : EPERM;
    own.errorText = c.errorText;
  }
  return own;
}
}  // namespace

Platform::OwnFile openOwnDescriptor(const QString& path, Platform::OwnFileMode mode) {
  return openOwnFileOf(path, mode);
}

Platform::OwnFile openOwn(QFile& file, Platform::OwnFileMode mode) {
  Platform::OwnFile opened = openOwnFileOf(file.fileName(), mode);
  if (!opened.ok()) return opened;
  if (!file.open(opened.fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    Platform::closeDescriptor(opened.fd);
    opened.fd = -1;
    opened.error = EBADF;
    opened.errorText = file.errorString();
  }
  return opened;
}

bool setModifiedDate(const QString& path, uint seconds) {
  // A link planted at the name never passes the date on to its target.
  QFile file(path);
  const Platform::OwnFile opened = openOwn(file, Platform::OwnFileMode::OpenExisting);
  if (!opened.ok()) {
    qDebug() << "Unable to open file to set modified date" << path << opened.errorText;
    return false;
  }
  return setModifiedDate(file, seconds);
}

bool setModifiedDate(const QFile& file, uint seconds) { return setModifiedDate(file.handle(), seconds); }

bool setModifiedDate(int fd, uint seconds) {
  if (Platform::setDescriptorTimes(fd, 0, qint64(seconds))) return true;
  if (Platform::setDescriptorTimes(fd, 0, qint64(seconds))) return true;
  qDebug() << "Failed setting modified time for handle" << fd;
  return false;
}

qint64 getModifiedDate(const QString& path) {
  Platform::FileStatus status;
  if (Platform::statPath(path, &status) != 0) return 0;
  return status.modifiedSeconds;
}

qint64 normalizeModifiedDate(const QString& path, qint64 seconds) {
  if (seconds < 3000000001LL) return seconds;
  Platform::FileStatus status;
  if (Platform::statPath(path, &status) == 0 && status.modifiedSeconds < 0) return 1;
  return seconds;
}

qint64 get_size(const QFileInfo& info) { return info.size(); }

qint64 free_space_for_path(QString path, qint64* block_size, qint64* blocks) {
  if (!QDir::isAbsolutePath(path)) return -1;
  qint64 size = 0, available = 0;
  if (!Platform::volumeBlocks(path, &size, &available)) {
    qDebug() << "NOT OK" << -1;
    return -1;
  }
  if (block_size) *block_size = size;
  if (blocks) *blocks = available;
  return size * available;
}

bool same_bytes(const QString& a, const QString& b) {
  const QFileInfo ia(a);
  const QFileInfo ib(b);
  if (!ia.isFile() || !ib.isFile() || ia.isSymLink() || ib.isSymLink() || ia.size() != ib.size()) return false;
  QFile fa(a);
  QFile fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 block = 1 << 20;
  while (!fa.atEnd()) {
    const QByteArray x = fa.read(block);
    if (x != fb.read(block) || x.isEmpty()) return false;
  }
  return fb.atEnd();
}

bool open_hard(QFile* file, QIODevice::OpenMode mode) {
  if (file->open(mode)) return true;
  file->setFileName(file->fileName().normalized(QString::NormalizationForm_D));
  return file->open(mode);
}

namespace {

// The decomposed form of `path`; below `root` only the part under it changes, so the root's
// own text still leads the path.
QString decomposedBelow(const QString& root, const QString& path) {
  if (root.isEmpty()) return path.normalized(QString::NormalizationForm_D);
  return root + path.mid(root.size()).normalized(QString::NormalizationForm_D);
}

Platform::Confined openForReading(const QString& root, const QString& path, const Platform::ItemIdentity* expected) {
  if (root.isEmpty()) return Platform::openRegularForReading(path, expected);
  const Platform::ConfinedRoot confined(root);
  Platform::Confined c = confined.openFile(path, Platform::ConfinedAccess::Read);
  if (c.ok() && expected && !c.identity.sameContentAs(*expected)) {
    Platform::closeDescriptor(c.fd);
    Platform::Confined swapped;
    swapped.reason = Platform::ConfinedReason::Swapped;
    swapped.errorText = Platform::reasonText(swapped.reason);
    return swapped;
  }
  return c;
}

Platform::Confined statusOf(const QString& root, const QString& path, Platform::ItemIdentity* identity) {
  if (!root.isEmpty()) return Platform::ConfinedRoot(root).statItem(path, identity);
  Platform::Confined c;
  if (!Platform::lstatIdentity(path, identity)) {
    c.reason = Platform::ConfinedReason::Missing;
    c.errorText = Platform::reasonText(c.reason);
  }
  return c;
}

}  // namespace

Platform::Confined item_status(const QString& path, Platform::ItemIdentity* identity) {
  const QString root = confined_root_of(path);
  Platform::Confined c = statusOf(root, path, identity);
  if (c.reason == Platform::ConfinedReason::Missing) {
    const QString decomposed = decomposedBelow(root, path);
    if (decomposed != path) {
      Platform::Confined d = statusOf(root, decomposed, identity);
      if (d.ok()) return d;
    }
  }
  return c;
}

Platform::Confined open_regular(QFile* file, const Platform::ItemIdentity* expected) {
  const QString root = confined_root_of(file->fileName());
  Platform::Confined c = openForReading(root, file->fileName(), expected);
  if (!c.ok() && c.reason == Platform::ConfinedReason::Missing) {
    const QString decomposed = decomposedBelow(root, file->fileName());
    if (decomposed != file->fileName()) {
      c = openForReading(root, decomposed, expected);
      if (c.ok()) file->setFileName(decomposed);
    }
  }
  if (!c.ok()) return c;
  if (!file->open(c.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    Platform::closeDescriptor(c.fd);
    c.fd = -1;
    c.reason = Platform::ConfinedReason::System;
    c.error = EBADF;
    c.errorText = file->errorString();
  }
  return c;
}

QString next_conflicted_path(QString path) { return nextPath(path, conflictFamily()); }
QString next_conflicted_name(QString name) { return nextName(name, conflictFamily()); }
QString next_unicode_conflict_path(QString path) { return nextPath(path, unicodeFamily()); }
QString next_unicode_conflict_name(QString name) { return nextName(name, unicodeFamily()); }

QString conflicted_from_list(QString name, QString tag) {
  QStringList parts = name.split(QLatin1Char('.'));
  const QString last = parts.takeLast();
  return parts.join(QLatin1Char('.')) + tag + QLatin1Char('.') + last;
}

QString getPath(int descriptor) { return Platform::pathOfDescriptor(descriptor); }
QString get_root(const QString& path) {
  Q_UNUSED(path)
  return QStringLiteral("/");
}
QString get_real_case(const QString& path) { return path; }

void wash_windows_path(QString& path) {
  static const QRegularExpression pattern(QStringLiteral("\\s{1,}\\\\"));
  path.replace(pattern, QStringLiteral(" \\"));
}

void ReplaceTrailingPathWhiteSpace(QString& path) {
  static const QRegularExpression pattern(QStringLiteral("\\s{1,}\\/"));
  path.replace(pattern, QStringLiteral("/"));
}

QChar CanCreateLocalPath(const QString& path) {
  // No character is forbidden in local paths on this platform.
  Q_UNUSED(path)
  return QChar();
}

bool IsPathLengthOk(const QString& path) { return path.length() < kMaxPathLen; }
int MaxPathLen() { return kMaxPathLen; }

PathPermissions::PathPermissions(const QString& path) : m_path(path) { refresh(); }

void PathPermissions::refresh() { m_result = Platform::statPath(m_path, &m_stat); }
bool PathPermissions::exists() const { return m_result == 0; }
quint16 PathPermissions::mode() const { return quint16(m_stat.mode); }
Platform::FileStatus PathPermissions::_stat() const { return m_stat; }
bool PathPermissions::set_permissions(quint16 mode) { return Platform::changeMode(m_path, mode); }

QString PathPermissions::permissions(quint16 mode) {
  static const char letters[] = "rwxrwxrwx";
  QString text;
  for (int bit = 0; bit < 9; ++bit) {
    text += (mode & (0400 >> bit)) ? QLatin1Char(letters[bit]) : QLatin1Char('-');
  }
  return text;
}

quint16 PathPermissions::to_wanted(quint16 mode) { return quint16(mode & 0xffc0); }

}  // namespace FileSystem

bool delete_items_from_folder(QString folder, QStringList names) {
  bool all = !names.isEmpty();
  for (const QString& name : names) {
    // Below a confined root the item goes through the root's descriptor: a folder on the way
    // that is a link leaves everything where it is.
    const QString path = folder + QLatin1Char('/') + name;
    const QString root = FileSystem::confined_root_of(path);
    const bool moved = root.isEmpty() ? Platform::moveToTrash(path) : Platform::moveToTrash(Platform::ConfinedRoot(root), path);
    if (!moved) all = false;
  }
  if (!all) {
    std::fprintf(stderr, "FAILED TO RECYCLE!! %s/%s\n", qUtf8Printable(folder),
                 qUtf8Printable(names.value(0)));
  }
  return all;
}
