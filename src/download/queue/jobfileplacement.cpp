#include "download/queue/jobfileplacement.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>

#include "common/filesystem.h"
#include "common/partialfile.h"
#include "platform/confined.h"
#include "platform/confinedat.h"
#include "platform/filestatus.h"

namespace JobFilePlacement {

namespace {
// Every look at a job file's place and every change there goes through one folder held open:
// the innermost confined root (the job's chosen folder, the sync folder), else the file's own
// folder. A folder on the way that is a link is refused, never followed.
QString rootFor(const QString& finalPath) {
  const QString root = FileSystem::confined_root_of(finalPath);
  if (!root.isEmpty()) return root;
  const int slash = finalPath.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : finalPath.left(slash);
}

QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
QString folderPart(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

// The folder of a job file, opened once through its root (without following a link on the
// way): every look at the file's place and every change there goes through this descriptor,
// so a decision and the change it leads to are made in the same folder.
struct Folder {
  Platform::Confined opened;
  explicit Folder(Platform::Confined c) : opened(std::move(c)) {}
  ~Folder() { Platform::closeDescriptor(opened.fd); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  bool ok() const { return opened.ok(); }
  int fd() const { return opened.fd; }
};

QString md5Of(const Platform::Confined& c) {
  if (!c.ok()) return QString();
  QFile f;
  if (!f.open(c.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    Platform::closeDescriptor(c.fd);
    return QString();
  }
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!h.addData(&f)) return QString();
  return QString::fromLatin1(h.result().toHex());
}

// Whether the opened file (closed here) holds the remote revision's bytes.
bool sameContent(const Mftp::FileMetaData& remote, const Platform::Confined& opened) {
  return md5Of(opened).compare(remote.checksum, Qt::CaseInsensitive) == 0;
}

// A name next to `name` in the folder that nothing occupies yet; empty when none is found.
QString freeConflictName(const Folder& folder, QString name) {
  for (int i = 0; i < 10000; ++i) {
    name = FileSystem::next_conflicted_name(name);
    if (Platform::statItemAt(folder.fd(), name).reason == Platform::ConfinedReason::Missing) return name;
  }
  return QString();
}

// The name a revision modified at `modified` may take in the folder: `name` itself when nothing
// is there or what is there is an older plain file, else a free conflict name (empty when none).
QString targetNameIn(const Folder& folder, const QString& name, quint32 modified, const Platform::Confined& seen,
                     const Platform::ItemIdentity& item) {
  if (seen.reason == Platform::ConfinedReason::Missing) return name;
  if (!seen.ok()) return QString();
  // Whatever is not a plain file (a folder, a link, a pipe) is never replaced.
  if (!item.isRegular()) return freeConflictName(folder, name);
  if (item.modifiedSeconds > qint64(modified)) return freeConflictName(folder, name);
  return name;
}

Error refusedWay(const QString& path, const Platform::Confined& why) {
  return Error(Error::CannotCreate, QStringLiteral("Unable to place %1: %2").arg(path, why.errorText));
}
}  // namespace

QString partialPath(const QString& finalPath) { return PartialFile::pathFor(finalPath); }

bool alreadyInPlace(const Mftp::FileMetaData& remote, const QString& finalPath) {
  // Nothing at the name by the ordinary way there: the walk through the root, which follows no
  // link, could only see less, so it is not needed to know that nothing is in place (as for
  // nearly every file of a restore into a new folder).
  Platform::FileStatus seen;
  if (Platform::lstatPath(finalPath, &seen) != 0 && errno == ENOENT) return false;
  const Platform::ConfinedRoot root(rootFor(finalPath));
  Platform::ItemIdentity item;
  if (!root.statItem(finalPath, &item).ok() || !item.isRegular() || item.size != remote.size) return false;
  return sameContent(remote, root.openFile(finalPath, Platform::ConfinedAccess::Read));
}

QString targetFor(const QString& finalPath, quint32 modified) {
  const Platform::ConfinedRoot root(rootFor(finalPath));
  const Folder folder(Platform::openParentOf(root, finalPath));
  if (!folder.ok()) return folder.opened.reason == Platform::ConfinedReason::Missing ? finalPath : QString();
  const QString name = nameOf(finalPath);
  Platform::ItemIdentity item;
  const QString target = targetNameIn(folder, name, modified, Platform::statItemAt(folder.fd(), name, &item), item);
  return target.isEmpty() ? QString() : folderPart(finalPath) + QLatin1Char('/') + target;
}

bool foldsCase(const QString& folder) {
  const Platform::ConfinedRoot root(folder);
  if (!root.isOpen()) return false;
  QString name;
  const Platform::Confined side = Platform::createSideFile(root.descriptor(), &name);
  if (!side.ok()) return false;
  Platform::closeDescriptor(side.fd);
  // Told by the name in capitals being there while the side file is: its random name has no
  // other file in any case. (Some file systems give each name its own inode number, and keep
  // a name looked up for a moment after it is gone, so neither can tell.)
  const bool seen = Platform::statItemAt(root.descriptor(), name.toUpper()).ok();
  Platform::removeAt(root.descriptor(), name);
  return seen;
}

void removePartial(const QString& finalPath) {
  const QString partial = partialPath(finalPath);
  Platform::ConfinedRoot(rootFor(finalPath)).remove(partial);
}

Error place(const Mftp::FileMetaData& remote, const QString& partial, const QString& finalPath, QString* placed) {
  // The partial is never the final name, however long: renaming it there would be a no-op
  // that passes a file not downloaded for the download.
  if (partial == finalPath)
    return Error(Error::CannotCreate,
                 QStringLiteral("Unable to place %1: it is its own partial file").arg(finalPath));
  // Held by a worker's thread from one file to the next while its path leads to it.
  const std::shared_ptr<Platform::ConfinedRoot> held = Platform::heldRoot(rootFor(finalPath));
  const Platform::ConfinedRoot& root = *held;
  if (folderPart(partial) != folderPart(finalPath)) {
    const Platform::Confined moved = root.rename(partial, finalPath, false);
    if (!moved.ok())
      return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place: %2").arg(partial, moved.errorText));
    *placed = finalPath;
    return Error();
  }
  // One walk to the folder; the look at the name, the choice and the rename all go through its
  // descriptor, so a folder on the way that became a link meanwhile makes the walk fail, never
  // sends the file elsewhere. An older file at the name is replaced.
  const Folder folder(Platform::openParentOf(root, finalPath));
  if (!folder.ok()) return refusedWay(finalPath, folder.opened);
  const QString name = nameOf(finalPath);
  // Nothing at the name (nearly every file of a restore into a new folder): the exclusive rename
  // tells so and places the file in one step.
  const Platform::Confined first = Platform::renameAt(folder.fd(), nameOf(partial), folder.fd(), name, true);
  if (first.ok()) {
    *placed = finalPath;
    return Error();
  }
  if (!(first.reason == Platform::ConfinedReason::System && first.error == EEXIST))
    return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place: %2").arg(partial, first.errorText));
  Platform::ItemIdentity item;
  const Platform::Confined seen = Platform::statItemAt(folder.fd(), name, &item);
  if (seen.ok() && item.isRegular() && item.size == remote.size &&
      sameContent(remote, Platform::openFileAt(folder.fd(), name, Platform::ConfinedAccess::Read))) {
    // The user already has exactly this revision there.
    Platform::removeAt(folder.fd(), nameOf(partial));
    *placed = finalPath;
    return Error();
  }
  const QString target = targetNameIn(folder, name, remote.modified, seen, item);
  if (target.isEmpty()) return refusedWay(finalPath, seen.ok() ? Platform::Confined() : seen);
  const Platform::Confined moved = Platform::renameAt(folder.fd(), nameOf(partial), folder.fd(), target, false);
  if (!moved.ok())
    return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place: %2").arg(partial, moved.errorText));
  *placed = folderPart(finalPath) + QLatin1Char('/') + target;
  return Error();
}

Error placeEmpty(const QString& finalPath, quint32 modified, QString* placed, bool* dated) {
  const Platform::ConfinedRoot root(rootFor(finalPath));
  // The folder is made where missing; a link on the way is refused, never followed.
  const Folder folder(root.openParent(finalPath, true));
  if (!folder.ok()) return refusedWay(finalPath, folder.opened);
  const QString name = nameOf(finalPath);
  Platform::ItemIdentity item;
  const Platform::Confined seen = Platform::statItemAt(folder.fd(), name, &item);
  // An empty file that is already there stays; a different one is replaced only when older.
  QString target = name;
  if (!(seen.ok() && item.isRegular() && item.size == 0)) target = targetNameIn(folder, name, modified, seen, item);
  if (target.isEmpty()) return refusedWay(finalPath, seen);
  const QString path = folderPart(finalPath) + QLatin1Char('/') + target;
  const Platform::Confined file = Platform::openFileAt(folder.fd(), target, Platform::ConfinedAccess::OpenOrCreate);
  if (!file.ok()) return refusedWay(path, file);
  const bool emptied = file.created || Platform::resizeDescriptor(file.fd, 0);
  const bool timed = Platform::setDescriptorTimes(file.fd, 0, qint64(modified));
  Platform::closeDescriptor(file.fd);
  if (!emptied) return Error(Error::CannotCreate, QStringLiteral("Unable to empty %1").arg(path));
  *placed = path;
  if (dated) *dated = timed;
  return Error();
}

}  // namespace JobFilePlacement
