/*
 * Finds out whether the machine offers what a test needs and words the reason when it does not.
 * The mount table is read again on each call, as the answer depends on the path, while the inotify
 * answer is kept from the first call on.
 */
#include "machine.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "testenv.h"

namespace MolvoTest {

namespace {

// The kernel writes a space in a mount point as "\040" (and so tab, newline and backslash).
QString unescapeMountPoint(const QByteArray& field) {
  QByteArray out;
  for (int i = 0; i < field.size(); ++i) {
    // A backslash counts as an escape only when three more characters follow. In "\040" the digits
    // read as octal give 32, a space; i then moves over them.
    if (field[i] == '\\' && i + 3 < field.size()) {
      out.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
      i += 3;
    } else {
      out.append(field[i]);
    }
  }
  return QFile::decodeName(out);
}

bool holds(const QString& mountPoint, const QString& path) {
  // The root is a case of its own, because adding a slash to it would give "//", which no clean
  // path starts with. For other mounts the added slash keeps /mnt/a from holding /mnt/ab.
  if (mountPoint == QLatin1String("/")) return true;
  return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

QString sysctl(const char* name) {
  // fs.inotify.max_user_watches is read from /proc/sys/fs/inotify/max_user_watches. An unreadable
  // limit becomes "unknown", so the reason can still be given.
  QFile f(QStringLiteral("/proc/sys/") + QString::fromLatin1(name).replace(QLatin1Char('.'), QLatin1Char('/')));
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QStringLiteral("unknown");
}

QString probeFileEvents() {
  const int fd = ::inotify_init1(IN_CLOEXEC);
  if (fd < 0) {
    // Saved first, since reading the limits below may change errno.
    const int error = errno;
    return QStringLiteral(
               "the kernel gives this user no inotify instance (%1; fs.inotify.max_user_instances = %2, "
               "user.max_inotify_instances = %3)")
        .arg(QString::fromLocal8Bit(std::strerror(error)), sysctl("fs.inotify.max_user_instances"),
             sysctl("user.max_inotify_instances"));
  }
  // An instance may be granted while the watches are used up, so a real watch on a fresh folder is
  // tried too.
  const QString dir = makeTempFolder(QStringLiteral("inotify-probe"));
  const int wd = ::inotify_add_watch(fd, QFile::encodeName(dir).constData(), IN_CREATE);
  // Closing the descriptor and removing the folder may overwrite errno. It means something only
  // when wd is negative.
  const int error = errno;
  ::close(fd);
  QDir(dir).removeRecursively();
  if (wd < 0)
    return QStringLiteral(
               "the kernel gives this user no inotify watch (%1; fs.inotify.max_user_watches = %2, "
               "user.max_inotify_watches = %3)")
        .arg(QString::fromLocal8Bit(std::strerror(error)), sysctl("fs.inotify.max_user_watches"),
             sysctl("user.max_inotify_watches"));
  return QString();
}

}  // namespace

QString mountTableGap(const QString& path) {
  QFile table(QStringLiteral("/proc/self/mountinfo"));
  if (!table.open(QIODevice::ReadOnly))
    return QStringLiteral("this machine has no mount table (/proc/self/mountinfo: %1)").arg(table.errorString());
  // holds() compares plain text, so the path must be absolute and free of "..". Symbolic links in
  // it are not resolved.
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  for (const QByteArray& line : table.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    // The fifth field is the mount point. The size check also passes over the empty piece after
    // the last newline. Any mount that holds the path is enough, not just the deepest.
    if (fields.size() > 4 && holds(unescapeMountPoint(fields[4]), clean)) return QString();
  }
  return QStringLiteral("the mount table lists no mount that holds %1 (a chroot whose root is not a mount)").arg(clean);
}

QString fileEventsUnavailableReason() {
  static const QString reason = probeFileEvents();
  return reason;
}

}  // namespace MolvoTest
