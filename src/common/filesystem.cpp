#include "common/filesystem.h"

#include <QDateTime>
#include <QDebug>
#include <QRandomGenerator>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <functional>

#include "common/partialfile.h"
#include "common/util.h"
#include "platform/trash.h"
#include "platform/volumes.h"

namespace FileSystem {

namespace {

std::atomic<bool> g_delete{true};
std::atomic<bool> g_rename{true};
QReadWriteLock g_rootLock;
QString g_syncRoot;

constexpr qint64 kMoveBlock = 1048576;
constexpr qint64 kCopyBlock = 4096;
constexpr int kMaxPathLen = 1024;
constexpr QDir::Filters kEmptyFilter = QDir::Filters(0x611B);
constexpr QDir::Filters kEnumerateFilter = QDir::Filters(0x610B);

QString parentOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }
QString lastComponent(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool cRename(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Two names of one file: the same name in another case or normal form on a volume that
// folds them, or a hard link.
bool sameFile(const QString& a, const QString& b) {
  Platform::FileStatus sa, sb;
  if (Platform::statPath(a, &sa) != 0 || Platform::statPath(b, &sb) != 0) return false;
  return sa.device == sb.device && sa.inode == sb.inode;
}

// A hidden name in the folder of `path` that nothing uses yet, short enough for any volume.
QString freeSideName(const QString& path, const char* tag) {
  const QString folder = parentOf(path);
  for (;;) {
    const QString candidate = folder + QStringLiteral("/.") + QLatin1String(tag) + QLatin1Char('-') +
                              QString::number(QRandomGenerator::global()->generate64(), 36);
    const QFileInfo info(candidate);
    if (!info.exists() && !info.isSymLink()) return candidate;
  }
}

// Streams `source` into a fresh file beside `target`, forced to disk, and checks that every
// byte arrived. On failure the side file is gone again and `side` is empty.
struct SideCopy {
  QString side;
  bool opened = false;
};

SideCopy copyBeside(QFile& source, const QString& target, qint64 block,
                    const std::function<void(qint64, qint64)>& onShortWrite) {
  SideCopy result;
  const QString side = freeSideName(target, "molvopart");
  QFile out(side);
  if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return result;
  result.opened = true;
  qint64 total = 0;
  bool ok = true;
  while (!source.atEnd()) {
    const QByteArray buffer = source.read(block);
    if (buffer.isEmpty()) {
      ok = source.error() == QFileDevice::NoError && source.atEnd();
      break;
    }
    const qint64 written = out.write(buffer);
    if (written != buffer.size()) {
      onShortWrite(buffer.size(), written);
      ok = false;
      break;
    }
    total += written;
  }
  ok = ok && out.flush() && Platform::syncDescriptor(out.handle());
  Platform::FileStatus status;
  ok = ok && Platform::statDescriptor(out.handle(), &status) == 0 && status.size == total &&
       total == source.size();
  out.close();
  if (!ok) {
    QFile::remove(side);
    return result;
  }
  result.side = side;
  return result;
}

// A regular file that no rename can take to `to`: its folder lies on another volume, or on
// another mount of the same one. `renameErrno` is what the system rename reported.
bool filesystemOnOtherVolume(const QString& from, const QString& to, int renameErrno) {
  Platform::FileStatus source, folder;
  if (Platform::statPath(from, &source) != 0 || Platform::statPath(parentOf(to), &folder) != 0) return false;
  if ((source.mode & Platform::ModeTypeMask) != Platform::ModeRegular) return false;
  return source.device != folder.device || renameErrno == EXDEV;
}

// A rename to another volume, as the system would do it if it could: the target takes the
// name only when complete and on disk, never replaces an item that is there, and keeps the
// source's mode and modification time. The source goes last; if it cannot go, the copy goes
// again, so that the file stays in one place only.
bool renameAcrossVolumes(const QString& from, const QString& to) {
  Platform::FileStatus status;
  if (Platform::statPath(from, &status) != 0) return false;
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return false;
  const SideCopy copied = copyBeside(source, to, kMoveBlock, [](qint64 length, qint64 written) {
    qDebug() << "invalid write len?" << length << "!=" << written;
  });
  source.close();
  if (copied.side.isEmpty()) return false;
  setModifiedDate(copied.side, uint(status.modifiedSeconds));
  Platform::changeMode(copied.side, status.mode);
  if (!Platform::renameNoReplace(copied.side, to)) {
    QFile::remove(copied.side);
    return false;
  }
  if (!QFile::remove(from)) {
    QFile::remove(to);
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

// The permission repair stays strictly inside the sync root, judged by the real location on
// disk as well as by the text, so a symbolic link or a folder that only differs in case
// never leads it to a folder outside.
bool insideRoot(const QString& root, const QString& canonicalRoot, const QString& path) {
  if (!Util::is_part_of_path(root, path)) return false;
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  if (!path.startsWith(prefix)) return false;
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return !canonicalRoot.isEmpty() && canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

void repairPermissions(const QString& path) {
  const QString root = sync_root();
  if (root.isEmpty() || !Util::is_part_of_path(root, path)) return;
  const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
  QString current = path;
  while (current != root && insideRoot(root, canonicalRoot, current)) {
    PathPermissions status(current);
    if (!status.exists()) break;
    const quint16 mode = status.mode();
    if ((mode & 0x3F) == 0) break;
    status.set_permissions(PathPermissions::to_wanted(mode));
    current = parentOf(current);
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
  if (cRename(from, to)) return true;
  // The second try renames inside the folder of `from`; for a target in another folder that
  // would put the folder under the new name in the old place and call it done.
  if (parentOf(from) != parentOf(to)) return false;
  QDir parent(parentOf(from));
  return parent.rename(lastComponent(from), lastComponent(to));
}

bool rename_file(const QString& from, const QString& to) {
  if (!g_rename && !PartialFile::isPartial(from)) return false;
  if (from == to) return true;
  if (cRename(from, to)) return true;
  // Across volumes a rename turns into a copy. Qt's own copy would drop the source before the
  // last of the data has reached the other disk.
  if (filesystemOnOtherVolume(from, to, errno)) return renameAcrossVolumes(from, to);
  QDir parent(parentOf(from));
  return parent.rename(from, to);
}

bool move_file(const QString& from, const QString& to) {
  if (!g_rename) return false;
  if (from == to) return true;
  // A rename keeps everything and gives up nothing; it only fails across volumes or for
  // reasons that a copy would run into too.
  if (cRename(from, to)) return true;
  if (sameFile(from, to)) {
    // Another case or normal form of the same name on a volume that folds them: copying onto
    // the target would empty the source. Two renames through a free name do it safely.
    const QString side = freeSideName(from, "molvomove");
    if (!cRename(from, side)) return false;
    if (cRename(side, to)) return true;
    cRename(side, from);
    return false;
  }
  const uint modified = uint(QFileInfo(from).lastModified().toSecsSinceEpoch());
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    qDebug() << "Could not open source file for move" << from;
    return false;
  }
  const SideCopy copied = copyBeside(source, to, kMoveBlock, [](qint64 length, qint64 written) {
    qDebug() << "invalid write len?" << length << "!=" << written;
  });
  source.close();
  if (!copied.opened) qDebug() << "Could not open destination file " << to;
  if (copied.side.isEmpty()) return false;
  const QString side = copied.side;
  setModifiedDate(side, modified);
  if (!cRename(side, to)) {
    QFile::remove(side);
    qDebug() << "Could not open destination file " << to;
    return false;
  }
  // Only now, with a complete copy in place, does the source go, and to the trash at that.
  return remove(from, false);
}

bool copy(const QString& from, QString& to) {
  if (QFile::copy(from, to)) return true;
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    qDebug() << "unable to open" << from;
    return false;
  }
  const QString folder = parentOf(to);
  if (!QFileInfo::exists(folder) && !mkpath(folder)) {
    qDebug() << "unable to mkpath" << folder << Platform::lastSystemError();
    return false;
  }
  const SideCopy copied = copyBeside(source, to, kCopyBlock, [](qint64 length, qint64 written) {
    qDebug() << "Read" << length << "Wrote" << written;
  });
  source.close();
  if (!copied.opened) qDebug() << "unable to create" << to << Platform::lastSystemError();
  if (copied.side.isEmpty()) return false;
  const QString side = copied.side;
  if (!cRename(side, to)) {
    qDebug() << "unable to create" << to << Platform::lastSystemError();
    QFile::remove(side);
    return false;
  }
  return true;
}

bool remove(const QString& path, bool unlink_first) {
  if (!g_delete) {
    qWarning("will not delete : %s", qUtf8Printable(path));
    return false;
  }
  const QFileInfo info(path);
  // A link whose target is gone is still an item of its own, and it goes like any other.
  if (!info.exists() && !info.isSymLink()) return true;
  if (unlink_first && std::remove(QFile::encodeName(path).constData()) == 0) return true;
  return info.isDir() ? delete_osx_folder(path) : delete_osx_file(path);
}

bool delete_osx_file(QString path) { return delete_items_from_folder(parentOf(path), {lastComponent(path)}); }
bool delete_osx_folder(QString path) {
  return delete_items_from_folder(parentOf(path), {lastComponent(path)});
}

bool mkpath(const QString& path) {
  const bool made = QDir::current().mkpath(path);
  repairPermissions(path);
  return made;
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
  const Platform::Confined c = Platform::ConfinedRoot(root).openFile(path, access);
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

bool setModifiedDate(const QFile& file, uint seconds) {
  const int fd = file.handle();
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
    if (!Platform::moveToTrash(folder + QLatin1Char('/') + name)) all = false;
  }
  if (!all) {
    std::fprintf(stderr, "FAILED TO RECYCLE!! %s/%s\n", qUtf8Printable(folder),
                 qUtf8Printable(names.value(0)));
  }
  return all;
}
