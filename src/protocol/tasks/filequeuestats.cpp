/*
 * Tracks transfers by key as they move from pending to working and then to completed or failed,
 * keeping byte totals along the way. Add() comes first, then StartUploading(); Progress(),
 * Complete() and Error() act only on working keys. The upload entries made by Add() stay as they
 * were.
 */
#include "protocol/tasks/filequeuestats.h"

namespace MFTP {

bool FileQueueStats::Add(int id, const QString& key, const QString& path, qint64 size) {
  if (m_pending.contains(key)) return false;
  m_pendingBytes += size;
  m_pending.insert(key, FileTransferStats{id, path, key, size, 0});
  UploadData upload;
  upload.path = path;
  // "a/b/c.txt" gives "c.txt"; a path without a slash is used whole.
  upload.filename = path.split(QLatin1Char('/')).last();
  upload.size = size;
  upload.sent = 0;
  upload.id = id;
  m_uploads.insert(key, upload);
  return true;
}

bool FileQueueStats::StartUploading(const QString& key) {
  auto it = m_pending.find(key);
  if (it == m_pending.end()) return false;
  // Copied because erasing the entry invalidates the iterator.
  const FileTransferStats entry = it.value();
  m_pending.erase(it);
  m_pendingBytes -= entry.size;
  m_working.insert(key, entry);
  return true;
}

bool FileQueueStats::Progress(const QString& key, qint64 done, qint64 total) {
  auto it = m_working.find(key);
  if (it == m_working.end()) return false;
  it->done = done;
  // Complete() later adds this size: a file queued with 100 bytes and last reported with a total
  // of 120 adds 120 to the completed bytes.
  it->size = total;
  return true;
}

bool FileQueueStats::Complete(const QString& key, bool) {
  auto it = m_working.find(key);
  if (it == m_working.end()) return false;
  const FileTransferStats entry = it.value();
  m_working.erase(it);
  m_completed.insert(key, entry);
  m_completedBytes += entry.size;
  return true;
}

// Failed files add nothing to the completed bytes.
bool FileQueueStats::Error(const QString& key, const QString&) {
  auto it = m_working.find(key);
  if (it != m_working.end()) {
    const FileTransferStats entry = it.value();
    m_working.erase(it);
    m_failed.insert(key, entry);
  }
  return true;
}

QString FileQueueStats::stats() const {
  return QStringLiteral("Pending %1 (%2) Working(%3) Completed %4 (%5) Errors %6")
      .arg(m_pending.size())
      .arg(m_pendingBytes)
      .arg(m_working.size())
      .arg(m_completed.size())
      .arg(m_completedBytes)
      .arg(m_failed.size());
}

}  // namespace MFTP
