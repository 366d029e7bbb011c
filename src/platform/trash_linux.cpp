#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/confined.h"
#include "platform/trash.h"
#include "platform/volumes.h"

Q_LOGGING_CATEGORY(lcTrash, "molvo.platform.trash")

namespace Platform {

namespace {

bool lstatOf(const QString& path, struct stat* st) {
  return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

// A trash folder with its files/ and info/ folders, all private to the user.
bool makeTrashFolder(const QString& trash) {
  for (const QString& dir : {trash, trash + QStringLiteral("/files"), trash + QStringLiteral("/info")}) {
    struct stat st;
    if (lstatOf(dir, &st)) {
      if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
      continue;
    }
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0) return false;
  }
  return true;
}

QString homeTrash() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data))
    data = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(data) + QStringLiteral("/Trash");
}

// The trash of another volume: $top/.Trash/$uid when the administrator provided a shared,
// sticky .Trash that is not a link; otherwise $top/.Trash-$uid.
QString volumeTrash(const QString& top) {
  const QString uid = QString::number(::getuid());
  const QString shared = top + QStringLiteral("/.Trash");
  struct stat st;
  if (lstatOf(shared, &st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
    const QString mine = shared + QLatin1Char('/') + uid;
    if (makeTrashFolder(mine)) return mine;
  }
  const QString own = top + QStringLiteral("/.Trash-") + uid;
  if (makeTrashFolder(own)) return own;
  return QString();
}

// The top of the file system `dev` that holds `folder`: its mount point by the mount table.
// Where the table has no line for it (a chroot, some containers) or its line names another
// file system, the highest folder above that is still on the same one.
QString volumeTop(const QString& folder, dev_t dev) {
  struct stat st;
  const VolumeTable table = VolumeTable::current();
  const MountEntry* entry = table.mountFor(folder);
  if (entry && ::stat(QFile::encodeName(entry->mountPoint).constData(), &st) == 0 && st.st_dev == dev)
    return QDir::cleanPath(entry->mountPoint);
  QString top = QFileInfo(folder).canonicalFilePath();
  if (top.isEmpty()) return QString();
  while (top != QLatin1String("/")) {
    const QString parent = QFileInfo(top).path();
    if (::stat(QFile::encodeName(parent).constData(), &st) != 0 || st.st_dev != dev) break;
    top = parent;
  }
  return top;
}

// The trash for an item: the home trash when both are on one file system (and `allowHome`),
// otherwise the trash at the top of the item's mount.
QString trashForItem(const QString& absolute, const struct stat& item, QString* topOut, bool allowHome) {
  const QString home = homeTrash();
  QDir().mkpath(QFileInfo(home).path());
  struct stat homeStat;
  if (allowHome && makeTrashFolder(home) && lstatOf(home, &homeStat) && homeStat.st_dev == item.st_dev) {
    if (topOut) topOut->clear();
    return home;
  }
  const QString top = volumeTop(QFileInfo(absolute).path(), item.st_dev);
  if (top.isEmpty()) return QString();
  if (topOut) *topOut = top;
  return volumeTrash(top == QLatin1String("/") ? QString() : top);
}

QString trashFor(const QString& absolute, QString* topOut, bool allowHome = true) {
  struct stat item;
  if (!lstatOf(absolute, &item)) return QString();
  return trashForItem(absolute, item, topOut, allowHome);
}

// The longest name a folder entry may have, in bytes.
constexpr int kNameMax = 255;

// `name` with `suffix`, cut short where needed so that the info file's name (the result and
// ".trashinfo") still fits in a folder entry. The info file records the full original path.
QString trashName(const QString& name, const QString& suffix) {
  const int room = kNameMax - int(QFile::encodeName(suffix + QStringLiteral(".trashinfo")).size());
  QString base = name;
  while (!base.isEmpty() && QFile::encodeName(base).size() > room) {
    base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
  }
  return base + suffix;
}

}  // namespace

QString trashFolderFor(const QString& path) {
  return trashFor(QDir::cleanPath(QFileInfo(path).absoluteFilePath()), nullptr);
}

namespace {

// Moves the item into `trash`, under the first free name, with its info file. False with
// `why` (and the system's error number in `err`, 0 for other reasons) when it stays.
// The item is `name` in the folder `dirFd` (AT_FDCWD and the absolute path for an item by path);
// `absolute` is its path as recorded.
bool placeInTrash(int dirFd, const QByteArray& itemName, const QString& absolute, const QString& trash,
                  const QString& top, QString* why, int* err) {
  *err = 0;
  const QString name = QFileInfo(absolute).fileName();
  // On other volumes the recorded path is relative to the volume, so it survives another
  // mount point. The volume's top is a real path, so the item's place is taken by its real
  // folder too (the path may lead there through a link).
  QString recorded = absolute;
  if (!top.isEmpty() && top != QLatin1String("/")) {
    const QString folder = QFileInfo(QFileInfo(absolute).path()).canonicalFilePath();
    const QString real =
        folder == QLatin1String("/") ? QLatin1Char('/') + name : folder + QLatin1Char('/') + name;
    if (real.startsWith(top + QLatin1Char('/'))) recorded = real.mid(top.size() + 1);
  }
  const QByteArray info = "[Trash Info]\nPath=" + QUrl::toPercentEncoding(recorded, "/") + "\nDeletionDate=" +
                          QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";

  // The info file is created exclusively first: it reserves the name, even against another
  // process trashing an item of the same name at the same moment.
  for (int n = 1; n < 10000; ++n) {
    const QString candidate = trashName(name, n == 1 ? QString() : QLatin1Char('.') + QString::number(n));
    const QString infoPath = trash + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo");
    const QString target = trash + QStringLiteral("/files/") + candidate;
    QFile infoFile(infoPath);
    if (!infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (QFileInfo::exists(infoPath)) continue;
      *why = infoFile.errorString();
      return false;
    }
    struct stat existing;
    if (lstatOf(target, &existing)) {
      infoFile.close();
      infoFile.remove();
      continue;
    }
    const bool written = infoFile.write(info) == info.size() && infoFile.flush();
    infoFile.close();
    if (!written) {
      infoFile.remove();
      *why = QStringLiteral("cannot write the trash info");
      return false;
    }
    if (::renameat(dirFd, itemName.constData(), AT_FDCWD, QFile::encodeName(target).constData()) != 0) {
      *err = errno;
      *why = QString::fromLocal8Bit(std::strerror(*err));
      infoFile.remove();
      return false;
    }
    return true;
  }
  *why = QStringLiteral("no free name in the trash");
  return false;
}

}  // namespace

bool moveToTrash(const QString& path, QString* errorText) {
  auto fail = [&](const QString& reason) {
    qCWarning(lcTrash) << "Could not move to trash" << path << reason;
    if (errorText) *errorText = reason;
    return false;
  };
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString name = QFileInfo(absolute).fileName();
  if (name.isEmpty() || absolute == QLatin1String("/")) return fail(QStringLiteral("not an item"));
  // One file system can be mounted at several places, and no rename leads from one mount to
  // another: an item in a second mount of the home file system goes to that mount's trash.
  for (const bool allowHome : {true, false}) {
    QString top;
    const QString trash = trashFor(absolute, &top, allowHome);
    if (trash.isEmpty()) return fail(QStringLiteral("no trash folder for this volume"));
    if (absolute == trash || absolute.startsWith(trash + QLatin1Char('/')) ||
        trash.startsWith(absolute + QLatin1Char('/')))
      return fail(QStringLiteral("the item holds the trash"));
    QString why;
    int err = 0;
    if (placeInTrash(AT_FDCWD, QFile::encodeName(absolute), absolute, trash, top, &why, &err)) return true;
    if (err != EXDEV || !top.isEmpty()) return fail(why);
  }
  return fail(QStringLiteral("no trash folder for this volume"));
}

bool moveToTrash(const ConfinedRoot& root, const QString& path, QString* errorText) {
  auto fail = [&](const QString& reason) {
    qCWarning(lcTrash) << "Could not move to trash" << path << reason;
    if (errorText) *errorText = reason;
    return false;
  };
  QStringList parts;
  if (!root.contains(path, &parts)) return fail(reasonText(ConfinedReason::OutsideRoot));
  const Confined parent = root.openParent(path);
  if (!parent.ok()) return fail(parent.errorText);
  const QByteArray name = QFile::encodeName(parts.last());
  const QString absolute = root.path() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
  struct stat item;
  bool moved = false;
  QString why;
  if (::fstatat(parent.fd, name.constData(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
    why = QString::fromLocal8Bit(std::strerror(errno));
  } else {
    for (const bool allowHome : {true, false}) {
      QString top;
      const QString trash = trashForItem(absolute, item, &top, allowHome);
      if (trash.isEmpty()) {
        why = QStringLiteral("no trash folder for this volume");
        break;
      }
      if (absolute == trash || absolute.startsWith(trash + QLatin1Char('/')) ||
          trash.startsWith(absolute + QLatin1Char('/'))) {
        why = QStringLiteral("the item holds the trash");
        break;
      }
      int err = 0;
      moved = placeInTrash(parent.fd, name, absolute, trash, top, &why, &err);
      if (moved || err != EXDEV || !top.isEmpty()) break;
      why = QStringLiteral("no trash folder for this volume");
    }
  }
  closeDescriptor(parent.fd);
  return moved || fail(why);
}

}  // namespace Platform
