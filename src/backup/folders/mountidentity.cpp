/*
 * Builds a text identity for the mount that holds a path, and keeps a cached mount table for
 * callers that ask often. LiveMounts polls the kernel before every answer and rereads the table
 * only when needed, dropping the cached volume names with it.
 */
#include "backup/folders/mountidentity.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QFile>

namespace MountIdentity {

namespace {
// A source without a known UUID stands for itself, so the identity still tells two different
// sources apart.
QString volumeOf(const Platform::MountEntry& entry, const QString& byUuidRoot) {
  const QString uuid = Platform::volumeUuidForSource(entry.source, byUuidRoot);
  return uuid.isEmpty() ? entry.source : uuid;
}

QString identityOf(const Platform::MountEntry& entry, const QString& volume) {
  return entry.mountPoint + QLatin1Char('|') + entry.fsType + QLatin1Char('|') + volume;
}
}  // namespace

QString of(const QString& path, const Platform::VolumeTable& table, const QString& byUuidRoot) {
  const Platform::MountEntry* entry = table.mountFor(path);
  if (!entry) return QString();
  return identityOf(*entry, volumeOf(*entry, byUuidRoot));
}

bool rootPresent(const QString& path, const QString& stored, const Platform::VolumeTable& table,
                 const QString& byUuidRoot) {
  if (path.isEmpty() || ::access(QFile::encodeName(path).constData(), F_OK) != 0) return false;
  return stored.isEmpty() || of(path, table, byUuidRoot) == stored;
}

bool listsEntries(const QString& path) {
  // The first entry answers: a large root is not listed whole.
  DIR* d = ::opendir(QFile::encodeName(path).constData());
  if (!d) return false;
  bool any = false;
  while (const dirent* e = ::readdir(d)) {
    const char* n = e->d_name;
    // Even an empty folder lists "." and "..".
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    any = true;
    break;
  }
  ::closedir(d);
  return any;
}

LiveMounts::~LiveMounts() {
  if (m_fd >= 0) ::close(m_fd);
}

bool LiveMounts::changed() {
  // The file stays open between calls: the kernel tracks reported changes per open file, so a
  // fresh one would miss earlier changes.
  if (m_fd < 0) m_fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  // Without the file to watch, every question reads the table again.
  if (m_fd < 0) return true;
  // The kernel flags the file when a mount or unmount changed this process's table; the
  // poll that sees the flag clears it.
  pollfd p{m_fd, POLLPRI, 0};
  const int n = ::poll(&p, 1, 0);
  const bool flagged = n < 0 || (n > 0 && (p.revents & (POLLPRI | POLLERR | POLLNVAL)));
  if (n > 0 && (p.revents & POLLNVAL)) {
    ::close(m_fd);
    m_fd = -1;
  }
  return flagged || !m_read;
}

const Platform::VolumeTable& LiveMounts::table() {
  if (changed()) {
    // The flag was cleared before this read, so a mount that arrives meanwhile is flagged again on
    // the next call.
    m_table = Platform::VolumeTable::current();
    m_volumes.clear();
    m_read = true;
  }
  return m_table;
}

QString LiveMounts::identityOf(const QString& path, const QString& byUuidRoot) {
  // table() must run before m_volumes is searched, since it may clear that cache.
  const Platform::MountEntry* entry = table().mountFor(path);
  if (!entry) return QString();
  auto it = m_volumes.constFind(entry->source);
  if (it == m_volumes.constEnd()) it = m_volumes.insert(entry->source, volumeOf(*entry, byUuidRoot));
  return MountIdentity::identityOf(*entry, it.value());
}

}  // namespace MountIdentity
