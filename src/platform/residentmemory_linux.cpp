#include <QFile>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/residentmemory.h"

namespace Platform {

qint64 residentMemoryBytes(const QString& statusFile) {
  QFile file(statusFile.isEmpty() ? QStringLiteral("/proc/self/status") : statusFile);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // The kernel reports "VmRSS:   1234 kB"; the file is small, so it is read whole.
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (const QByteArray& line : lines) {
    if (!line.startsWith("VmRSS:")) continue;
    const QList<QByteArray> parts = line.mid(6).simplified().split(' ');
    if (parts.size() != 2 || parts.at(1) != "kB") return -1;
    bool ok = false;
    const qint64 kib = parts.at(0).toLongLong(&ok);
    return ok && kib >= 0 ? kib * 1024 : -1;
  }
  return -1;
}

qint64 availableMemoryBytes(const QString& meminfoFile) {
  QFile file(meminfoFile.isEmpty() ? QStringLiteral("/proc/meminfo") : meminfoFile);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.startsWith("MemAvailable:")) continue;
    const QList<QByteArray> parts = line.mid(13).simplified().split(' ');
    if (parts.size() != 2 || parts.at(1) != "kB") return -1;
    bool ok = false;
    const qint64 kib = parts.at(0).toLongLong(&ok);
    return ok && kib >= 0 ? kib * 1024 : -1;
  }
  return -1;
}

void returnFreeMemory() {
#ifdef __GLIBC__
  // Every arena, the threads' too: the heavy readers of a check run on the thread pool.
  ::malloc_trim(0);
#endif
}

}  // namespace Platform
