#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/privatefolder.h"

namespace Platform {

bool makePrivateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(native.constData(), &st) != 0) {
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(native.constData(), &st) != 0) return false;
  }
  // A folder someone else planted (or a link to one) must not receive the user's files.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) return false;
  return true;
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
