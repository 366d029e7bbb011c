#include "common/shellutil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <cerrno>
#include <vector>

#include "common/filesystem.h"
#include "platform/bookmarks.h"
#include "platform/confinedat.h"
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

// A folder tree is copied and removed through descriptors, item by item, never following a
// link: the source is the sync folder, where any program may swap a folder for a link while the
// copy runs, and the copy must neither read nor remove anything outside it.

// Copies the regular file `name` of `from` into a new file of that name in `to`, with its mode
// and modification time.
bool copyFileAt(int from, int to, const QString& name) {
  const Platform::Confined source = Platform::openFileAt(from, name, Platform::ConfinedAccess::Read);
  if (!source.ok()) return false;
  const Platform::Confined target = Platform::openFileAt(to, name, Platform::ConfinedAccess::CreateNew);
  qint64 copied = 0;
  const bool ok = target.ok() && Platform::copyDescriptor(source.fd, target.fd, &copied) &&
                  copied == source.identity.size && Platform::setDescriptorMode(target.fd, source.identity.mode & 07777) &&
                  Platform::setDescriptorTimes(target.fd, 0, source.identity.modifiedSeconds);
  Platform::closeDescriptor(source.fd);
  Platform::closeDescriptor(target.fd);
  return ok;
}

// Copies the content of the folder `from` into the empty folder `to`. A link is copied as the
// link it is; a pipe, socket or device cannot be copied and stays behind, and so does its
// folder. `copied` lists every item of the source that now has its copy, relative to the
// source, parents before their content. False at the first item that could not be copied.
bool copyFolderAt(int from, int to, const QString& relative, QStringList* copied) {
  std::vector<Platform::FolderEntry> entries;
  if (!Platform::listFolder(from, &entries)) return false;
  for (const Platform::FolderEntry& e : entries) {
    const QString item = relative.isEmpty() ? e.name : relative + QLatin1Char('/') + e.name;
    bool ok = false;
    if (e.identity.isLink()) {
      const QString target = Platform::linkTargetAt(from, e.name);
      ok = !target.isNull() && Platform::makeLinkAt(to, e.name, target).ok();
      if (ok) copied->append(item);
    } else if (e.identity.isFolder()) {
      // The folder the listing saw, or nothing: one swapped in since is not gone into.
      const Platform::Confined in = Platform::openFolderAt(from, e.name, &e.identity);
      const Platform::Confined out = in.ok() ? Platform::makeFolderAt(to, e.name, e.identity.mode & 07777) : in;
      if (in.ok() && out.ok()) {
        copied->append(item);
        ok = copyFolderAt(in.fd, out.fd, item, copied);
      }
      Platform::closeDescriptor(in.fd);
      if (in.ok()) Platform::closeDescriptor(out.fd);
    } else if (e.identity.isRegular()) {
      ok = copyFileAt(from, to, e.name);
      if (ok) copied->append(item);
    } else {
      qDebug() << "Not moved:" << item;
      continue;
    }
    if (!ok) return false;
  }
  return true;
}

// Removes the folder `name` of `parent` with everything in it, links as themselves.
bool removeTreeAt(int parent, const QString& name) {
  const Platform::Confined dir = Platform::openFolderAt(parent, name);
  if (dir.ok()) {
    std::vector<Platform::FolderEntry> entries;
    Platform::listFolder(dir.fd, &entries);
    for (const Platform::FolderEntry& e : entries) {
      if (e.identity.isFolder()) removeTreeAt(dir.fd, e.name);
      else Platform::removeAt(dir.fd, e.name);
    }
    Platform::closeDescriptor(dir.fd);
  }
  return Platform::removeAt(parent, name).ok();
}

// Copies the tree `source` to the new folder `destination`; the copy is complete or removed
// again.
bool copyTree(const QString& source, const QString& destination, QStringList* copied) {
  const Platform::ConfinedRoot from(source);
  const int slash = destination.lastIndexOf(QLatin1Char('/'));
  const Platform::ConfinedRoot into(slash <= 0 ? QStringLiteral("/") : destination.left(slash));
  const QString name = destination.mid(slash + 1);
  if (!from.isOpen() || !into.isOpen()) return false;
  const Platform::Confined made = Platform::makeFolderAt(into.descriptor(), name, 0777);
  if (!made.ok()) return false;
  const bool ok = copyFolderAt(from.descriptor(), made.fd, QString(), copied);
  Platform::closeDescriptor(made.fd);
  if (!ok) removeTreeAt(into.descriptor(), name);
  return ok;
}

// Removes the copied items of the source, content before folders. What came into the source
// while it was copied has no copy, so it stays, together with the folders that hold it.
bool removeCopied(const QString& source, const QStringList& copied) {
  const Platform::ConfinedRoot root(source);
  if (!root.isOpen()) return false;
  bool all = true;
  for (auto it = copied.crbegin(); it != copied.crend(); ++it)
    if (!root.remove(source + QLatin1Char('/') + *it).ok()) all = false;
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
