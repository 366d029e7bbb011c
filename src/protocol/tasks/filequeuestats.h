#pragma once

#include <QHash>
#include <QString>

#include "common/uploaddata.h"

namespace MFTP {

// One file's entry in the queue statistics.
struct FileTransferStats {
  int id = 0;
  QString path;
  QString key;
  qint64 size = 0;  // replaced by the total of the latest progress report
  qint64 done = 0;
};

// Counts the files of a transfer queue through pending, working, completed and failed, with the
// pending and completed byte totals. Keys that complete or fail stay counted there; nothing moves
// back. No lock: one thread at a time.
class FileQueueStats {
 public:
  bool Add(int id, const QString& key, const QString& path, qint64 size);
  bool StartUploading(const QString& key);
  bool Progress(const QString& key, qint64 done, qint64 total);
  bool Complete(const QString& key, bool ok);
  // Moves a working file to the failed ones; true even when the key is not working.
  bool Error(const QString& key, const QString& message);

  // "Pending %1 (%2) Working(%3) Completed %4 (%5) Errors %6"
  QString stats() const;

  qint64 pendingBytes() const { return m_pendingBytes; }
  qint64 completedBytes() const { return m_completedBytes; }
  const QHash<QString, UploadData>& uploads() const { return m_uploads; }
  const QHash<QString, FileTransferStats>& pending() const { return m_pending; }
  const QHash<QString, FileTransferStats>& working() const { return m_working; }
  const QHash<QString, FileTransferStats>& completed() const { return m_completed; }
  const QHash<QString, FileTransferStats>& failed() const { return m_failed; }

 private:
  qint64 m_pendingBytes = 0;
  qint64 m_completedBytes = 0;
  QHash<QString, UploadData> m_uploads;
  QHash<QString, FileTransferStats> m_pending;
  QHash<QString, FileTransferStats> m_working;
  QHash<QString, FileTransferStats> m_completed;
  QHash<QString, FileTransferStats> m_failed;
};

}  // namespace MFTP
