/*
 * Opens and handles files by descriptor instead of by path. openOwnFile first holds the parent
 * folder open, opens the name relative to it, then checks the opened object itself, so a rename
 * after the open cannot swap in something unchecked. Its failure paths close what was opened
 * before they return. The other functions work on descriptors the caller holds and keep no shared
 * state.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/ownfile.h"

namespace Platform {

namespace {

OwnFile failure(int error, const QString& text) {
  OwnFile f;
  f.error = error;
  f.errorText = text;
  return f;
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

OwnFile openOwnFile(const QString& path, OwnFileMode mode) {
  const QFileInfo info(path);
  const QString name = info.fileName();
  // A path ending in a slash has an empty name, and the dot names would be folders.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return failure(EINVAL, QStringLiteral("%1 is not a file name").arg(path));
  const QByteArray parent = QFile::encodeName(info.absolutePath());
  const int dir = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    // errno is saved before the text is built, since those calls may change it.
    const int e = errno;
    return failure(e, QStringLiteral("Cannot open the folder of %1: %2").arg(path, systemText(e)));
  }

  // O_NONBLOCK keeps a named pipe at the name from holding the open up; it is cleared again
  // once the file is known to be a regular one.
  int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  if (mode == OwnFileMode::CreateNew) flags |= O_CREAT | O_EXCL;
  const QByteArray base = QFile::encodeName(name);
  int fd = -1;
  bool created = false;
  if (mode == OwnFileMode::OpenOrCreate) {
    // Exclusive creation first: it never follows a link, and it tells a new file from an old one.
    fd = ::openat(dir, base.constData(), flags | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      created = true;
    } else if (errno == EEXIST) {
      // No O_CREAT here: a link gets EEXIST above and ELOOP now, and a file removed in between
      // gives ENOENT instead of a new one.
      fd = ::openat(dir, base.constData(), flags);
    }
  } else {
    fd = ::openat(dir, base.constData(), flags, 0600);
    created = fd >= 0 && mode == OwnFileMode::CreateNew;
  }
  // Saved because close may overwrite errno; it has a meaning only when fd is negative.
  const int openError = errno;
  ::close(dir);
  if (fd < 0) {
    if (openError == ELOOP)
      return failure(ELOOP, QStringLiteral("%1 is a symbolic link, not a file").arg(path));
    if (openError == EISDIR) return failure(EISDIR, QStringLiteral("%1 is a folder, not a file").arg(path));
    return failure(openError, systemText(openError));
  }

  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    return failure(e, systemText(e));
  }
  if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    ::close(fd);
    return failure(EPERM, S_ISREG(st.st_mode) ? QStringLiteral("%1 belongs to another user").arg(path)
                                              : QStringLiteral("%1 is not a regular file").arg(path));
  }
  // Another name of the same file elsewhere (a hard link) would take every write too.
  if (st.st_nlink != 1) {
    ::close(fd);
    return failure(EMLINK, QStringLiteral("%1 has other hard links").arg(path));
  }
  const int fl = ::fcntl(fd, F_GETFL);
  // Only the O_NONBLOCK bit is dropped; the other status flags are written back as read.
  if (fl == -1 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) == -1) {
    const int e = errno;
    ::close(fd);
    return failure(e, systemText(e));
  }
  OwnFile f;
  f.fd = fd;
  f.created = created;
  return f;
}

void closeDescriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

bool setDescriptorMode(int fd, quint32 mode) { return ::fchmod(fd, mode_t(mode)) == 0; }

qint64 descriptorSize(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : -1;
}

qint64 descriptorModified(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? qint64(st.st_mtim.tv_sec) : -1;
}

bool resizeDescriptor(int fd, qint64 size) { return ::ftruncate(fd, off_t(size)) == 0; }

// Copying starts at the current offset of each descriptor. On failure *copied leaves out the bytes
// of a chunk that was only partly written.
bool copyDescriptor(int from, int to, qint64* copied) {
  *copied = 0;
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), size_t(buffer.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    // One write may take only a part: with 1000 bytes read and 600 written, the next round writes
    // 400 from offset 600.
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = ::write(to, buffer.constData() + done, size_t(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A zero write sets no errno, so one is supplied for the caller.
        if (n == 0) errno = ENOSPC;
        return false;
      }
      done += n;
    }
    *copied += got;
  }
  return ::fsync(to) == 0;
}

}  // namespace Platform
