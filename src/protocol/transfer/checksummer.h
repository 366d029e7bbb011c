#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>

#include "common/error.h"
#include "protocol/transfer/checksumthread.h"

class QThread;

namespace Mftp {

// The front end of the checksum service: hands out job ids, queues the jobs, feeds them to its
// worker thread one at a time and reports start, progress and result, in the order of starting.
// Results are delivered in the thread that created the service.
class Checksummer : public QObject {
  Q_OBJECT
 public:
  Checksummer();
  // Stops the job at work at its next block, ends the worker thread and drops the jobs still
  // queued; none of them reports a result any more.
  ~Checksummer() override;

  // Queues a job for the file and returns its id at once; the result comes as completed().
  int start(QString path);
  // As start(path), but the result goes to the callback (in the service's thread) in place of
  // completed(). An empty callback means the signal.
  int start(QString path, std::function<void(Mftp::ChecksumResult)> callback);
  // As start(path, callback), for the very file that was seen (device, inode, size and
  // modification time): another file at the path, or this one changed, ends as DataChanged.
  int start(QString path, const Platform::ItemIdentity& expected, std::function<void(Mftp::ChecksumResult)> callback);
  // Cancels the first job for the path: a job at work stops at its next block, a queued one is
  // reported as Cancelled without being read. DoesNotExist when there is no such job.
  Error cancel(QString path);

 signals:
  void startchecksumming(Mftp::ChecksumRequest* req);
  void started(QString path, int id);
  void progress(int id, qlonglong progress, qlonglong total);
  void completed(int id, Mftp::ChecksumResult result);

 private slots:
  void progresschecksum(Mftp::ChecksumRequest* r, qlonglong sofar, qlonglong total);
  void completedchecksum(Mftp::ChecksumRequest* r, Error e, QString result);

 private:
  using Callback = std::function<void(Mftp::ChecksumResult)>;

  struct Progress {
    int id;
    qlonglong sofar;
    qlonglong total;
  };

  void init();
  int queue(const QString& path, Callback callback, const Platform::ItemIdentity* expected);
  void dispatchNext();
  void flushProgress();

  ChecksumThread* m_worker = nullptr;
  QThread* m_thread = nullptr;
  QMutex m_mutex;
  int m_counter = 1;
  QList<ChecksumRequest*> m_pending;
  QHash<int, ChecksumRequest*> m_active;
  QHash<int, Callback> m_callbacks;

  // Progress from the worker, not yet passed on. Waking this thread for every 64 KiB block
  // costs a tenth of the hashing speed; the reports wait here and are passed on every
  // ProgressIntervalMs, those of one job merged into the latest. A job's last report is
  // passed on before its result.
  static constexpr qint64 ProgressIntervalMs = 40;
  QMutex m_progressMutex;
  QList<Progress> m_progress;
  bool m_progressPosted = false;
  QElapsedTimer m_sincePost;
};

}  // namespace Mftp
