/*
 * Makes unusual file system entries through direct POSIX calls and writes a folder tree down as
 * sorted text, which can be compared before and after an action. Every path goes through
 * QFile::encodeName before it reaches the system.
 */
#include "hostiletree.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <cstring>

namespace MolvoTest {

QByteArray treeSnapshot(const QString& root) {
  QStringList lines;
  // Hidden adds dot files; System adds pipes, sockets and broken links, which the iterator would
  // otherwise pass over. Without FollowSymlinks it does not descend into linked folders.
  QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    // lstat describes a link itself, not its target. An entry that has gone by now is left out.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
    // The octal mode holds the type as well as the permissions: a plain file with 0644 gives
    // 100644.
    QString line = path.mid(root.size()) + QStringLiteral(" %1").arg(st.st_mode, 0, 8);
    if (S_ISREG(st.st_mode)) {
      QFile f(path);
      const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
      // Hex keeps content with newlines or binary bytes on one line. A file that cannot be opened
      // shows 3f, the hex of "?", beside its real size.
      line += QStringLiteral(" %1 %2").arg(qint64(st.st_size)).arg(QString::fromLatin1(bytes.toHex()));
    } else if (S_ISLNK(st.st_mode)) {
      line += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
    }
    lines << line;
  }
  // The iterator promises no order, so equal trees could differ without the sort.
  lines.sort();
  return lines.join(QLatin1Char('\n')).toUtf8();
}

bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

bool makeSocket(const QString& path, int* fdOut) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un addr {};
  // A name that exactly fills sun_path is refused too, which leaves a byte for the closing zero
  // that addr's initialisation put there.
  if (size_t(name.size()) >= sizeof addr.sun_path) return false;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
    ::close(fd);
    return false;
  }
  if (fdOut) *fdOut = fd;
  return true;
}

void closeSocket(int fd) {
  if (fd >= 0) ::close(fd);
}

bool makeLink(const QString& target, const QString& path) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

bool makeHardLink(const QString& existing, const QString& path) {
  return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0;
}

}  // namespace MolvoTest
