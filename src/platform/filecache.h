#pragma once

#include <QtGlobal>

namespace Platform {

// Files that are hashed or uploaded are read once, front to back. Their pages are of no further
// use to anyone, so they are handed back to the kernel as they are consumed instead of pushing
// the user's working set out of the page cache.
void dropFileCache(int fd, qint64 offset, qint64 length);

// Follows one sequential read of a file and drops what lies behind it, a window at a time, so
// the advice costs one system call per window rather than one per block.
class ReadCacheDropper {
 public:
  static constexpr qint64 Window = 8 * 1024 * 1024;

  // Starts following the descriptor (-1 stops following) from the given position.
  void attach(int fd, qint64 position = 0);
  // The reader is now at the given position; bytes before it are not needed again.
  void advance(qint64 position);
  // Drops everything consumed since the last window, e.g. before the file is closed.
  void flush();

 private:
  int m_fd = -1;
  qint64 m_from = 0;
  qint64 m_to = 0;
};

}  // namespace Platform
