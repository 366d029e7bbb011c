#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/confinedat.h"
#include "platform/savefile.h"

namespace Platform {

namespace {
QString saveFileSystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
}  // namespace

SaveFile::SaveFile(const ConfinedRoot& root, const QString& path) : m_path(path) {
  m_name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const Confined dir = openParentOf(root, path);
  if (dir.ok()) m_dir = dir.fd;
  else fail(dir.reason, dir.error, dir.errorText);
}

SaveFile::SaveFile(const QString& path) : m_path(path) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  m_name = path.mid(slash + 1);
  if (slash < 0) {
    fail(ConfinedReason::OutsideRoot, 0);
    return;
  }
  const ConfinedRoot parent(slash == 0 ? QStringLiteral("/") : path.left(slash));
  if (!parent.isOpen()) {
    fail(parent.error() == ENOENT ? ConfinedReason::Missing : ConfinedReason::System, parent.error());
    return;
  }
  m_dir = ::fcntl(parent.descriptor(), F_DUPFD_CLOEXEC, 0);
  if (m_dir < 0) fail(ConfinedReason::System, errno);
}

SaveFile::~SaveFile() {
  dropSide();
  closeDescriptor(m_dir);
}

bool SaveFile::fail(ConfinedReason reason, int error, const QString& text) {
  m_failed = true;
  m_reason = reason;
  m_error = !text.isEmpty() ? text
            : reason == ConfinedReason::System && error != 0 ? saveFileSystemText(error)
                                                              : reasonText(reason);
  return false;
}

void SaveFile::dropSide() {
  closeDescriptor(m_fd);
  m_fd = -1;
  if (!m_side.isEmpty() && m_dir >= 0) removeAt(m_dir, m_side);
  m_side.clear();
}

bool SaveFile::open(quint32 mode) {
  if (m_failed) return false;
  if (m_fd >= 0) return true;
  // A name that is no plain name of this folder is refused before anything is made.
  if (m_name.isEmpty() || m_name == QLatin1String(".") || m_name == QLatin1String(".."))
    return fail(ConfinedReason::OutsideRoot, 0);
  const Confined made = createSideFile(m_dir, &m_side);
  if (!made.ok()) return fail(made.reason, made.error, made.errorText);
  m_fd = made.fd;
  m_mode = mode & 07777;
  return true;
}

bool SaveFile::write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }

bool SaveFile::write(const char* data, qint64 size) {
  if (m_failed || m_fd < 0) return false;
  while (size > 0) {
    const ssize_t n = ::write(m_fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The new file can no longer be whole: it goes now, not with this object.
      fail(ConfinedReason::System, n < 0 ? errno : ENOSPC);
      dropSide();
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

bool SaveFile::setPermissions(quint32 mode) {
  if (m_failed || m_fd < 0) return false;
  m_mode = mode & 07777;
  m_modeSet = true;
  return true;
}

void SaveFile::cancelWriting() {
  dropSide();
  if (!m_failed) fail(ConfinedReason::System, ECANCELED);
}

namespace {
// The kind of item `identity` describes, as a refusal; None for a regular file.
ConfinedReason saveFileRefusal(const ItemIdentity& identity) {
  if (identity.isLink()) return ConfinedReason::LinkAtName;
  return identity.isRegular() ? ConfinedReason::None : ConfinedReason::NotRegular;
}
}  // namespace

bool commitSaveFile(SaveFile& file, QString* errorText) {
  auto refuse = [&](ConfinedReason reason, int error, const QString& text = QString()) {
    file.fail(reason, error, text);
    file.dropSide();
    if (errorText) *errorText = file.m_error;
    return false;
  };
  if (file.m_failed) return refuse(file.m_reason, 0, file.m_error);
  if (file.m_fd < 0) return refuse(ConfinedReason::System, EBADF);
  // What stands at the name now: only a regular file (or nothing) is ever replaced.
  ItemIdentity existing;
  const Confined seen = statItemAt(file.m_dir, file.m_name, &existing);
  const bool replacing = seen.ok();
  if (replacing) {
    if (saveFileRefusal(existing) != ConfinedReason::None) return refuse(saveFileRefusal(existing), 0);
    if (!file.m_modeSet) file.m_mode = existing.mode & 07777;
  } else if (seen.reason != ConfinedReason::Missing) {
    return refuse(seen.reason, seen.error, seen.errorText);
  }
  if (!setDescriptorMode(file.m_fd, file.m_mode)) return refuse(ConfinedReason::System, errno);
  // The bytes are on the disk before the name changes: a crash leaves the old file or the new.
  if (::fsync(file.m_fd) != 0) return refuse(ConfinedReason::System, errno);
  const int closed = ::close(file.m_fd);
  file.m_fd = -1;
  if (closed != 0) return refuse(ConfinedReason::System, errno);

  const QByteArray side = QFile::encodeName(file.m_side);
  const QByteArray name = QFile::encodeName(file.m_name);
  if (!replacing) {
    // Nothing was there: nothing may be replaced either, should something have come meanwhile.
    const Confined placed = renameAt(file.m_dir, file.m_side, file.m_dir, file.m_name, true);
    if (!placed.ok()) {
      ItemIdentity now;
      if (statItemAt(file.m_dir, file.m_name, &now).ok() && saveFileRefusal(now) != ConfinedReason::None)
        return refuse(saveFileRefusal(now), 0);
      return refuse(placed.reason, placed.error, placed.errorText);
    }
  } else if (::renameat2(file.m_dir, side.constData(), file.m_dir, name.constData(), RENAME_EXCHANGE) == 0) {
    // The two swapped in one step; the old item now has the side name. Should it not be the
    // regular file that was looked at (a link put there in between), it goes back where it was.
    ItemIdentity old;
    const bool seenOld = statItemAt(file.m_dir, file.m_side, &old).ok();
    if (!seenOld || saveFileRefusal(old) != ConfinedReason::None) {
      ::renameat2(file.m_dir, side.constData(), file.m_dir, name.constData(), RENAME_EXCHANGE);
      return refuse(seenOld ? saveFileRefusal(old) : ConfinedReason::Swapped, 0);
    }
    removeAt(file.m_dir, file.m_side);
  } else if (errno == EINVAL || errno == ENOSYS) {
    // A file system without the exchange: the rename replaces the name as it is now, never
    // following what stands there.
    const Confined placed = renameAt(file.m_dir, file.m_side, file.m_dir, file.m_name, false);
    if (!placed.ok()) return refuse(placed.reason, placed.error, placed.errorText);
  } else {
    return refuse(errno == ENOENT ? ConfinedReason::Missing : ConfinedReason::System, errno);
  }
  file.m_side.clear();
  // Done: nothing more is written or put in place through this object.
  file.m_failed = true;
  file.m_error.clear();
  file.m_reason = ConfinedReason::None;
  return true;
}

}  // namespace Platform
