/*
 * Keeps one record of folders, files and bytes per backup folder in a hash and adjusts it step by
 * step; additions create a missing record, while subtractions and reads leave an unknown backup
 * folder out of the hash.
 */
#include "backup/scan/scancounts.h"

namespace {
// Compares before it subtracts, because the file count is unsigned and 3 - 5 would wrap to a huge
// number: floored(3, 5) gives 0, floored(5, 3) gives 2.
template <typename T>
T floored(T value, T amount) {
  return value <= amount ? T(0) : T(value - amount);
}
}  // namespace

void ScanCounts::MountpointCounts::addFile(qint64 size) {
  m_files += 1;
  m_bytes += size;
}

void ScanCounts::MountpointCounts::removeFile(qint64 size) {
  m_bytes = floored<qint64>(m_bytes, size);
  m_files = floored<quint64>(m_files, 1);
}

void ScanCounts::MountpointCounts::addFolder(quint64 files, qint64 bytes, qint64 folders) {
  m_files += files;
  m_bytes += bytes;
  m_folders += folders;
}

void ScanCounts::MountpointCounts::removeFolder(quint64 files, qint64 bytes) {
  // Not floored: a negative folder count shows more removals than additions.
  m_folders -= 1;
  m_bytes = floored<qint64>(m_bytes, bytes);
  m_files = floored<quint64>(m_files, files);
}

void ScanCounts::addMounpoint(int mp) { mountpoints.insert(mp, MountpointCounts()); }

void ScanCounts::removeMountpoint(int mp) { mountpoints.remove(mp); }

void ScanCounts::addFile(int mp, qint64 size) { mountpoints[mp].addFile(size); }

void ScanCounts::removeFile(int mp, qint64 size) {
  auto it = mountpoints.find(mp);
  if (it != mountpoints.end()) it->removeFile(size);
}

void ScanCounts::addFolder(int mp, int, int, quint64 files, qint64 bytes) { mountpoints[mp].addFolder(files, bytes, 1); }

void ScanCounts::addFolders(int mp, int folders, quint64 files, quint64 bytes) {
  mountpoints[mp].addFolder(files, qint64(bytes), folders);
}

void ScanCounts::removeFolder(int mp, qint64 files, qint64 bytes) {
  auto it = mountpoints.find(mp);
  // A negative count becomes 0 before the cast: -1 as quint64 is the largest value there is and
  // would floor the file count to zero.
  if (it != mountpoints.end()) it->removeFolder(quint64(qMax<qint64>(files, 0)), bytes);
}

ScanCounts::Counts ScanCounts::mountpoint(int mp) const {
  auto it = mountpoints.constFind(mp);
  if (it == mountpoints.constEnd()) return {};
  return {it->files(), it->bytes()};
}
