#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/privatefolder.h"

namespace Platform {

namespace {
// Makes the missing folders of path, each one private: folders made for the user's data are
// nobody else's to look into. Folders that exist are left as they are.
bool makeMissingFolders(const QString& path) {
  const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  struct stat st {};
  if (::stat(QFile::encodeName(clean).constData(), &st) == 0) return S_ISDIR(st.st_mode);
  const QString parent = QFileInfo(clean).absolutePath();
  if (parent != clean && !makeMissingFolders(parent)) return false;
  return ::mkdir(QFile::encodeName(clean).constData(), 0700) == 0 || errno == EEXIST;
}
}  // namespace

bool makePrivateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!makeMissingFolders(parent)) return false;
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(native.constData(), &st) != 0) return false;
  }
  // A folder someone else planted (or a link to one) must not receive the user's files.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
}

bool makePrivateFile(const QString& path, bool create) {
  if (path.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(path);
  int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  if (create) flags |= O_CREAT;
  // Opened without following a link, so a link planted at the name is never narrowed (nor its
  // target created); the mode is set on what was opened.
  const int fd = ::open(native.constData(), flags, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  if (ok && (st.st_mode & 0777) != 0600) ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

QString privateTempFolder(const QString& name, const QString& tempRoot) {
  const QString root = tempRoot.isEmpty() ? QDir::tempPath() : tempRoot;
  const QString primary = QStringLiteral("%1/%2-%3").arg(root, name).arg(::geteuid());
  if (makePrivateFolder(primary)) return primary;
  const QString fallback = QStringLiteral("%1/.cache/%2/tmp").arg(QDir::homePath(), name);
  makePrivateFolder(fallback);
  return fallback;
}

}  // namespace Platform
