#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/filestatus.h"

namespace Platform {

namespace {

void fill(const struct stat& st, FileStatus* status) {
  status->mode = st.st_mode;
  status->size = st.st_size;
  status->modifiedSeconds = st.st_mtim.tv_sec;
  status->accessedSeconds = st.st_atim.tv_sec;
  status->inode = st.st_ino;
  status->device = st.st_dev;
  status->flags = 0;
}

int lockWith(int fd, short type) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  int rc;
  do {
    rc = fcntl(fd, F_SETLKW, &lock);
  } while (rc == -1 && errno == EINTR);
  if (rc == -1) {
    const int err = errno;
    std::printf("ERROR: fcntl errno(%d): %s\n", err, std::strerror(err));
    std::fflush(stdout);
    return 1;
  }
  return 0;
}

// A name of plain ASCII (as every local codec encodes it) is written into `buffer`, others go
// through the codec into `spill`. Asked for every file the sync engine looks at: the copy on the
// stack spares a heap block per call, which the kernel also reads faster. Null for a path with a
// NUL in it: it names no file, and cut at the NUL it would name another.
const char* encodedPath(const QString& path, char* buffer, int size, QByteArray* spill) {
  const int n = path.size();
  const QChar* c = path.constData();
  int i = 0;
  for (; i < n && i < size - 1 && c[i].unicode() != 0 && c[i].unicode() < 0x80; ++i) buffer[i] = char(c[i].unicode());
  if (i == n) {
    buffer[n] = 0;
    return buffer;
  }
  if (path.contains(QChar(0))) return nullptr;
  *spill = QFile::encodeName(path);
  return spill->constData();
}

}  // namespace

int statPath(const QString& path, FileStatus* status) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  if (status) fill(st, status);
  return 0;
}

int lstatPath(const QString& path, FileStatus* status) {
  struct statx x;
  char buffer[1024];
  QByteArray spill;
  const char* name = encodedPath(path, buffer, int(sizeof buffer), &spill);
  if (!name) {
    errno = EINVAL;
    return -1;
  }
  if (::statx(AT_FDCWD, name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &x) != 0) return -1;
  if (!status) return 0;
  status->mode = x.stx_mode;
  status->size = qint64(x.stx_size);
  status->modifiedSeconds = x.stx_mtime.tv_sec;
  status->accessedSeconds = x.stx_atime.tv_sec;
  status->inode = x.stx_ino;
  status->device = makedev(x.stx_dev_major, x.stx_dev_minor);
  status->flags = 0;
  // A zero birth time is none.
  const bool born = (x.stx_mask & STATX_BTIME) && (x.stx_btime.tv_sec != 0 || x.stx_btime.tv_nsec != 0);
  status->bornSeconds = born ? qint64(x.stx_btime.tv_sec) : -1;
  return 0;
}

int statDescriptor(int fd, FileStatus* status) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  if (status) fill(st, status);
  return 0;
}

bool changeMode(const QString& path, quint32 mode) {
  return ::chmod(QFile::encodeName(path).constData(), mode_t(mode & 07777)) == 0;
}

bool setDescriptorTimes(int fd, qint64 accessedSeconds, qint64 modifiedSeconds) {
  struct timeval times[2];
  times[0].tv_sec = time_t(accessedSeconds);
  times[0].tv_usec = 0;
  times[1].tv_sec = time_t(modifiedSeconds);
  times[1].tv_usec = 0;
  return ::futimes(fd, times) == 0;
}

bool renameNoReplace(const QString& from, const QString& to) {
  const QByteArray source = QFile::encodeName(from);
  const QByteArray target = QFile::encodeName(to);
  if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the exclusive rename: a hard link cannot replace either.
  struct stat st;
  if (::lstat(source.constData(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) && ::link(source.constData(), target.constData()) == 0) {
    if (::unlink(source.constData()) == 0) return true;
    ::unlink(target.constData());
    return false;
  }
  if (errno == EEXIST) return false;
  // No hard links either: look first. Only a rename racing in between can still be hit.
  if (::lstat(target.constData(), &st) == 0 || errno != ENOENT) return false;
  return ::rename(source.constData(), target.constData()) == 0;
}

bool syncDescriptor(int fd) { return ::fsync(fd) == 0; }

QString pathOfDescriptor(int fd) {
  if (fd < 0 || ::fcntl(fd, F_GETFD) == -1) return QString();
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  char buffer[4096];
  const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer - 1);
  if (n <= 0) return QString();
  QString path = QString::fromUtf8(buffer, int(n));
  // The kernel marks a path whose file has been unlinked; it no longer names the file.
  if (path.endsWith(QLatin1String(" (deleted)"))) return QString();
  return path;
}

QString linkTarget(const QString& path) {
  QByteArray buffer(4096, Qt::Uninitialized);
  const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
  if (n < 0 || n >= buffer.size()) return QString();
  return QFile::decodeName(buffer.left(int(n)));
}

int writeLockDescriptor(int fd) { return lockWith(fd, F_WRLCK); }
int readLockDescriptor(int fd) { return lockWith(fd, F_RDLCK); }
int unlockDescriptor(int fd) { return lockWith(fd, F_UNLCK); }

QString lastSystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace Platform
