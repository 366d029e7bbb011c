#include "download/queue/jobfileplacement.h"

#include <QCryptographicHash>
#include <QFile>

#include "common/filesystem.h"
#include "platform/confined.h"
#include "platform/filestatus.h"

namespace JobFilePlacement {

namespace {
const QString kSuffix = QStringLiteral(".molvoclouddownload");

// Every look at a job file's place and every change there goes through one folder held open:
// the innermost confined root (the job's chosen folder, the sync folder), else the file's own
// folder. A folder on the way that is a link is refused, never followed.
QString rootFor(const QString& finalPath) {
  const QString root = FileSystem::confined_root_of(finalPath);
  if (!root.isEmpty()) return root;
  const int slash = finalPath.lastIndexOf(QLatin1Char('/'));
  return slash <= 0 ? QStringLiteral("/") : finalPath.left(slash);
}

QString md5Of(const Platform::ConfinedRoot& root, const QString& path) {
  const Platform::Confined c = root.openFile(path, Platform::ConfinedAccess::Read);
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

// Whether anything at all stands at the path; a way that cannot be walked counts as taken, so
// nothing is ever placed through it.
bool taken(const Platform::ConfinedRoot& root, const QString& path) {
  return root.statItem(path, nullptr).reason != Platform::ConfinedReason::Missing;
}

// A path next to finalPath that nothing occupies yet; empty when none is found.
QString freeConflictPath(const Platform::ConfinedRoot& root, QString path) {
  for (int i = 0; i < 10000; ++i) {
    path = FileSystem::next_conflicted_path(path);
    if (!taken(root, path)) return path;
  }
  return QString();
}

QString targetIn(const Platform::ConfinedRoot& root, const QString& finalPath, quint32 modified) {
  Platform::ItemIdentity item;
  const Platform::Confined seen = root.statItem(finalPath, &item);
  if (seen.reason == Platform::ConfinedReason::Missing) return finalPath;
  // A way through a link leads nowhere the file may go.
  if (!seen.ok()) return QString();
  // Whatever is not a plain file (a folder, a link, a pipe) is never replaced.
  if (!item.isRegular()) return freeConflictPath(root, finalPath);
  if (item.modifiedSeconds > qint64(modified)) return freeConflictPath(root, finalPath);
  return finalPath;
}

Error refusedWay(const QString& path, const Platform::Confined& why) {
  return Error(Error::CannotCreate, QStringLiteral("Unable to place %1: %2").arg(path, why.errorText));
}
}  // namespace

QString partialPath(const QString& finalPath) { return finalPath + kSuffix; }

bool alreadyInPlace(const Mftp::FileMetaData& remote, const QString& finalPath) {
  const Platform::ConfinedRoot root(rootFor(finalPath));
  Platform::ItemIdentity item;
  if (!root.statItem(finalPath, &item).ok() || !item.isRegular() || item.size != remote.size) return false;
  return md5Of(root, finalPath).compare(remote.checksum, Qt::CaseInsensitive) == 0;
}

QString targetFor(const QString& finalPath, quint32 modified) {
  return targetIn(Platform::ConfinedRoot(rootFor(finalPath)), finalPath, modified);
}

void removePartial(const QString& finalPath) {
  const QString partial = partialPath(finalPath);
  Platform::ConfinedRoot(rootFor(finalPath)).remove(partial);
}

Error place(const Mftp::FileMetaData& remote, const QString& partial, const QString& finalPath, QString* placed) {
  const Platform::ConfinedRoot root(rootFor(finalPath));
  if (alreadyInPlace(remote, finalPath)) {
    root.remove(partial);
    *placed = finalPath;
    return Error();
  }
  const QString target = targetIn(root, finalPath, remote.modified);
  if (target.isEmpty()) return refusedWay(finalPath, root.statItem(finalPath, nullptr));
  // The rename goes through the folder's descriptor: a folder on the way that became a link
  // meanwhile makes it fail, never land elsewhere. An older file at the name is replaced.
  const Platform::Confined moved = root.rename(partial, target, false);
  if (!moved.ok())
    return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place: %2").arg(partial, moved.errorText));
  *placed = target;
  return Error();
}

Error placeEmpty(const QString& finalPath, quint32 modified, QString* placed, bool* dated) {
  const Platform::ConfinedRoot root(rootFor(finalPath));
  Platform::ItemIdentity item;
  const Platform::Confined seen = root.statItem(finalPath, &item);
  // An empty file that is already there stays; a different one is replaced only when older.
  QString target = finalPath;
  if (!(seen.ok() && item.isRegular() && item.size == 0)) target = targetIn(root, finalPath, modified);
  if (target.isEmpty()) return refusedWay(finalPath, seen);
  const Platform::Confined made = root.makePath(target.left(target.lastIndexOf(QLatin1Char('/'))));
  if (!made.ok()) return refusedWay(target, made);
  const Platform::Confined file = root.openFile(target, Platform::ConfinedAccess::OpenOrCreate);
  if (!file.ok()) return refusedWay(target, file);
  const bool emptied = Platform::resizeDescriptor(file.fd, 0);
  const bool timed = Platform::setDescriptorTimes(file.fd, 0, qint64(modified));
  Platform::closeDescriptor(file.fd);
  if (!emptied) return Error(Error::CannotCreate, QStringLiteral("Unable to empty %1").arg(target));
  *placed = target;
  if (dated) *dated = timed;
  return Error();
}

}  // namespace JobFilePlacement
