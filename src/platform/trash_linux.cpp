#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/trash.h"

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

QString trashFor(const QString& absolute, QString* topOut) {
  struct stat item;
  if (!lstatOf(absolute, &item)) return QString();
  const QString home = homeTrash();
  QDir().mkpath(QFileInfo(home).path());
  struct stat homeStat;
  if (makeTrashFolder(home) && lstatOf(home, &homeStat) && homeStat.st_dev == item.st_dev) {
    if (topOut) topOut->clear();
    return home;
  }
  const QStorageInfo storage(QFileInfo(absolute).path());
  if (!storage.isValid()) return QString();
  const QString top = QDir::cleanPath(storage.rootPath());
  if (topOut) *topOut = top;
  return volumeTrash(top == QLatin1String("/") ? QString() : top);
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

bool moveToTrash(const QString& path, QString* errorText) {
  auto fail = [&](const QString& reason) {
    qCWarning(lcTrash) << "Could not move to trash" << path << reason;
    if (errorText) *errorText = reason;
    return false;
  };
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  const QString name = QFileInfo(absolute).fileName();
  if (name.isEmpty() || absolute == QLatin1String("/")) return fail(QStringLiteral("not an item"));
  QString top;
  const QString trash = trashFor(absolute, &top);
  if (trash.isEmpty()) return fail(QStringLiteral("no trash folder for this volume"));
  if (absolute == trash || absolute.startsWith(trash + QLatin1Char('/')) ||
      trash.startsWith(absolute + QLatin1Char('/')))
    return fail(QStringLiteral("the item holds the trash"));

  // On other volumes the recorded path is relative to the volume, so it survives another
  // mount point.
  // The volume's top is a real path, so the item's place is taken by its real folder too
  // (the path may lead there through a link).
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
      return fail(infoFile.errorString());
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
      return fail(QStringLiteral("cannot write the trash info"));
    }
    if (std::rename(QFile::encodeName(absolute).constData(), QFile::encodeName(target).constData()) != 0) {
      const QString why = QString::fromLocal8Bit(std::strerror(errno));
      infoFile.remove();
      return fail(why);
    }
    return true;
  }
  return fail(QStringLiteral("no free name in the trash"));
}

}  // namespace Platform
