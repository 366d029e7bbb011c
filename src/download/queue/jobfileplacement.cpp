#include "download/queue/jobfileplacement.h"

#include "platform/confined.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "common/filesystem.h"

namespace JobFilePlacement {

namespace {
const QString kSuffix = QStringLiteral(".molvoclouddownload");

QString md5Of(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!h.addData(&f)) return QString();
  return QString::fromLatin1(h.result().toHex());
}

// A path next to finalPath that nothing occupies yet.
QString freeConflictPath(QString path) {
  do {
    path = FileSystem::next_conflicted_path(path);
  } while (QFileInfo(path).exists() || QFileInfo(path).isSymLink());
  return path;
}
}  // namespace

QString partialPath(const QString& finalPath) { return finalPath + kSuffix; }

bool alreadyInPlace(const Mftp::FileMetaData& remote, const QString& finalPath) {
  const QFileInfo info(finalPath);
  if (!info.isFile() || info.isSymLink() || info.size() != remote.size) return false;
  return md5Of(finalPath).compare(remote.checksum, Qt::CaseInsensitive) == 0;
}

QString targetFor(const QString& finalPath, quint32 modified) {
  const QFileInfo info(finalPath);
  if (!info.exists() && !info.isSymLink()) return finalPath;
  // Whatever is not a plain file (a folder, a link) is never replaced.
  if (info.isSymLink() || !info.isFile()) return freeConflictPath(finalPath);
  if (info.lastModified().toSecsSinceEpoch() > qint64(modified)) return freeConflictPath(finalPath);
  return finalPath;
}

Error place(const Mftp::FileMetaData& remote, const QString& partial, const QString& finalPath, QString* placed) {
  if (alreadyInPlace(remote, finalPath)) {
    FileSystem::remove(partial, false);
    *placed = finalPath;
    return Error();
  }
  const QString target = targetFor(finalPath, remote.modified);
  const QString root = FileSystem::confined_root_of(finalPath);
  if (!root.isEmpty()) {
    // Inside the chosen folder the rename goes through its descriptor: a folder on the way
    // that became a link meanwhile makes it fail, never land elsewhere.
    const Platform::ConfinedRoot confined(root);
    const Platform::Confined moved = confined.rename(partial, target, false);
    if (!moved.ok())
      return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place: %2").arg(partial, moved.errorText));
    *placed = target;
    return Error();
  }
  if (target == finalPath && QFileInfo::exists(finalPath) && !QFile::remove(finalPath))
    return Error(Error::CannotCreate, QStringLiteral("Unable to replace %1").arg(finalPath));
  if (!FileSystem::rename_file(partial, target))
    return Error(Error::CannotCreate, QStringLiteral("Unable to move %1 into place").arg(partial));
  *placed = target;
  return Error();
}

}  // namespace JobFilePlacement
