#include <fcntl.h>

#include "platform/filecache.h"

namespace Platform {

void dropFileCache(int fd, qint64 offset, qint64 length) {
  if (fd < 0 || offset < 0 || length < 0) return;
  // Only advice: a file system that keeps no page cache (or refuses) changes nothing for us.
  (void)::posix_fadvise(fd, off_t(offset), off_t(length), POSIX_FADV_DONTNEED);
}

void ReadCacheDropper::attach(int fd, qint64 position) {
  m_fd = fd;
  m_from = m_to = qMax<qint64>(0, position);
}

void ReadCacheDropper::advance(qint64 position) {
  if (m_fd < 0) return;
  if (position < m_from) {
    // The reader went back (a seek or a restart): drop what was read so far and follow anew.
    flush();
    m_from = m_to = position;
    return;
  }
  m_to = position;
  if (m_to - m_from >= Window) flush();
}

void ReadCacheDropper::flush() {
  if (m_fd < 0 || m_to <= m_from) return;
  dropFileCache(m_fd, m_from, m_to - m_from);
  m_from = m_to;
}

}  // namespace Platform
