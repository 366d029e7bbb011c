#include "common/shellutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <cerrno>

#include "common/filesystem.h"
#include "platform/bookmarks.h"
#include "platform/darkmode.h"
#include "platform/filestatus.h"
#include "platform/foldericon.h"
#include "platform/notifications.h"
#include "platform/volumes.h"

namespace shellutil {

namespace {

QMutex g_callbacksLock;
QHash<QString, std::function<void()>> g_callbacks;

void runCallback(const QString& key) {
  std::function<void()> callback;
  {
    QMutexLocker locker(&g_callbacksLock);
    if (!g_callbacks.contains(key)) return;
    callback = g_callbacks.take(key);
  }
  // Run outside the lock, so a callback may post the next notification itself.
  if (callback) callback();
}

Platform::Notifier* notifier() {
  // Built in the thread of the first notification, whose event loop then delivers the clicks.
  static Platform::Notifier* instance = [] {
    auto* n = new Platform::Notifier;
    QObject::connect(n, &Platform::Notifier::activated, n, &runCallback, Qt::DirectConnection);
    return n;
  }();
  return instance;
}

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Copies a folder tree; the copy is complete or removed again. `copied` lists every item of
// the source that now has its copy, parents before their content.
bool copyTree(const QString& source, const QString& destination, QStringList* copied) {
  if (!QDir().mkpath(destination)) return false;
  QDirIterator it(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    const QString target = destination + info.filePath().mid(source.size());
    bool ok;
    if (info.isSymLink()) {
      ok = QFile::link(Platform::linkTarget(info.filePath()), target);
    } else if (info.isDir()) {
      ok = QDir().mkpath(target);
    } else if (info.isFile()) {
      QString to = target;
      ok = FileSystem::copy(info.filePath(), to) && QFileInfo(to).size() == info.size();
      if (ok) FileSystem::setModifiedDate(to, uint(info.lastModified().toSecsSinceEpoch()));
    } else {
      // A pipe, socket or device cannot be copied; it stays behind, and so does its folder.
      qDebug() << "Not moved:" << info.filePath();
      continue;
    }
    if (!ok) {
      QDir(destination).removeRecursively();
      return false;
    }
    copied->append(info.filePath());
  }
  return true;
}

// Removes the copied items of the source, content before folders. What came into the source
// while it was copied has no copy, so it stays, together with the folders that hold it.
bool removeCopied(const QString& source, const QStringList& copied) {
  bool all = true;
  for (auto it = copied.crbegin(); it != copied.crend(); ++it) {
    const QFileInfo info(*it);
    const bool gone = info.isDir() && !info.isSymLink() ? QDir().rmdir(*it) : QFile::remove(*it);
    if (!gone) all = false;
  }
  return QDir().rmdir(source) && all;
}

// No rename reaches `targetFolder` from `source`: another volume, or another mount of one.
bool shellutilOnOtherVolume(const QString& source, const QString& targetFolder, int renameErrno) {
  Platform::FileStatus a, b;
  if (Platform::statPath(source, &a) != 0 || Platform::statPath(targetFolder, &b) != 0) return false;
  return a.device != b.device || renameErrno == EXDEV;
}

}  // namespace

void notify_with_callback(const char* title, const char* text_, const char* key,
                          std::function<void()> callback) {
  {
    QMutexLocker locker(&g_callbacksLock);
    g_callbacks.insert(text(key), std::move(callback));
  }
  notifier()->notify(QCoreApplication::applicationName(), text(title), text(text_), text(key));
}

bool setCustomFolderIcon(QString path, QByteArray& icon) {
  if (!QFileInfo(path).isDir()) {
    qDebug() << "Folder does not exist" << path;
    return false;
  }
  // The icon file is the client's own: written through the folder it lies in, and whatever
  // else stands at its name (a link to anywhere, a pipe) is left as it is.
  const QString iconFile = path + QStringLiteral("/Icon\r");
  const Platform::Confined stored = FileSystem::save_own_file(iconFile, icon);
  if (!stored.ok()) {
    qDebug() << "Failed to write the icon of folder" << path << stored.errorText;
    return false;
  }
  if (!Platform::setFolderIcon(path, iconFile)) {
    FileSystem::remove_own_file(iconFile);
    qDebug() << "Failed to set icon for folder" << path;
    return false;
  }
  return true;
}

bool finderSideBarHasUrl(QUrl url) { return Platform::Bookmarks().contains(url); }

bool addFolderToFinderFavorites(QUrl& url) {
  if (finderSideBarHasUrl(url)) return true;
  if (!url.isValid() || !url.isLocalFile()) {
    qWarning("Could not generate CFURLRef from %s", qUtf8Printable(url.toString()));
    return false;
  }
  return Platform::Bookmarks().add(url);
}

void notify_finder_about_shit(const char* path) {
  // The file managers here watch the file system themselves; nothing needs telling.
  qDebug() << "NOTIFY" << text(path);
}

bool isDarkMode() { return Platform::desktopPrefersDark(); }

int macosCommonFirstWeekday() { return int(QLocale::system().firstDayOfWeek()); }

bool get_free_space_for_path(QString path, qint64* freeBytes) {
  if (!QFileInfo::exists(path)) return false;
  const qint64 available = Platform::volumeBytesAvailable(path);
  if (available < 0) return false;
  if (freeBytes) *freeBytes = available;
  return true;
}

const char* get_host_from_path_cocoa(const char* path, bool* failed) {
  static thread_local QByteArray result;
  const Platform::VolumeTable table = Platform::VolumeTable::current();
  const Platform::MountEntry* entry = table.mountFor(text(path));
  if (!entry) {
    if (failed) *failed = true;
    result.clear();
    return result.constData();
  }
  if (failed) *failed = false;
  QString mountPoint = entry->mountPoint;
  if (!mountPoint.endsWith(QLatin1Char('/'))) mountPoint += QLatin1Char('/');
  result = QUrl::fromLocalFile(mountPoint).toEncoded();
  return result.constData();
}

bool move_folder(const QString& source, const QString& targetFolder) {
  const QString destination =
      targetFolder + QLatin1Char('/') + source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
  if (!QFileInfo::exists(source)) {
    qDebug() << "Source does not exist" << source;
    return false;
  }
  if (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
    qDebug() << "Destination exists" << targetFolder;
    return false;
  }
  if (Platform::renameNoReplace(source, destination)) return true;
  const int renameErrno = errno;
  // A rename fails on one volume for reasons that a copy would not mend (a folder moved into
  // itself, missing rights); only another volume calls for a copy.
  const QString realSource = QFileInfo(source).canonicalFilePath();
  const QString realTarget = QFileInfo(targetFolder).canonicalFilePath();
  const bool intoItself = realTarget == realSource || realTarget.startsWith(realSource + QLatin1Char('/'));
  QStringList copied;
  if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink() || realTarget.isEmpty() || intoItself ||
      !shellutilOnOtherVolume(source, targetFolder, renameErrno) || !copyTree(source, destination, &copied)) {
    qDebug() << "bool shellutil::move_folder(const QString &, const QString &)"
             << "could not move" << source << "to" << destination;
    return false;
  }
  if (!removeCopied(source, copied)) {
    qDebug() << "bool shellutil::move_folder(const QString &, const QString &)"
             << "moved, but could not remove all of" << source;
  }
  return true;
}

bool rename_folder(const QString& from, const QString& to) {
  Q_UNUSED(from)
  Q_UNUSED(to)
  return false;
}

void bringToForeground() {}

void set_wants_mouse_move(QWidget* widget) { Q_UNUSED(widget) }

void notify_on_theme_change(std::function<void()> callback) { Q_UNUSED(callback) }

}  // namespace shellutil
