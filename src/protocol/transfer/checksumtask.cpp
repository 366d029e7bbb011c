/*
 * Runs one file's checksum as a task: start() queues delayed(), or delay() for a file that may
 * still be filling, and delayed() checks the file and hands it to the service. The service's
 * signals carry the job id, so m_jobId picks out this task's own job and is 0 while none is out.
 * finishedchecksum() stores the MD5 or an error and ends the task, or goes back to delay() when
 * the file changed.
 */
#include "protocol/transfer/checksumtask.h"

#include <QDebug>
#include <QTimer>
#include <atomic>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "protocol/transfer/checksummer.h"

namespace Mftp {

namespace {
std::atomic<int> s_delayMs{5000};
}

int ChecksumTask::delayMs() { return s_delayMs; }
void ChecksumTask::setDelayMs(int ms) { s_delayMs = ms; }

ChecksumTask::ChecksumTask(ServerPath root, FileMetaData metadata, Checksummer* checksummer,
                           MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(std::move(root), manager, parent, Normal, nullptr),
      m_metadata(std::move(metadata)),
      m_checksummer(checksummer) {}

ChecksumTask::~ChecksumTask() { disconnectService(); }

QString ChecksumTask::hashPath() const {
  return m_metadata.sourcepath.isEmpty() ? m_metadata.localpath : m_metadata.sourcepath;
}

QString ChecksumTask::toString() const { return QStringLiteral("Checksum of %1").arg(m_metadata.localpath); }

void ChecksumTask::parseData(QByteArray) {}

Error ChecksumTask::start() {
  // An empty file modified at second 1000 still waits at 1060 and goes straight to hashing from
  // 1061; an empty one with modification time 0 waits whatever the clock says.
  const qint64 now = Util::getmolvotimeofday();
  // An empty file that was written just now may still be filling up.
  const bool settled =
      m_metadata.size != 0 || (m_metadata.modified != 0 && qint64(m_metadata.modified) + 60 < now);
  // Queued, so start() returns before this step emits any signal or ends the task.
  QMetaObject::invokeMethod(this, settled ? "delayed" : "delay", Qt::QueuedConnection);
  return Error();
}

void ChecksumTask::delay() {
  if (!m_timer) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ChecksumTask::delayed);
  }
  m_timer->start(delayMs());
  emit changed(UploadData::ChecksumRetry);
}

void ChecksumTask::end() {
  if (!isFinished()) finish();
}

void ChecksumTask::delayed() {
  if (!FileSystem::exists_hard(hashPath())) {
    setError(Error(Error::DoesNotExist, QString()));
    end();
    return;
  }
  if (!m_checksummer) {
    setError(Error(Error::NotAvailiable, QStringLiteral("No checksum service")));
    end();
    return;
  }
  // Each retry comes through here again; dropping the old connections first keeps it to one
  // connection per signal.
  disconnectService();
  m_started = connect(m_checksummer, &Checksummer::started, this, &ChecksumTask::startedchecksum);
  m_progress = connect(m_checksummer, &Checksummer::progress, this, &ChecksumTask::progresschecksum);
  m_completed = connect(m_checksummer, &Checksummer::completed, this, &ChecksumTask::finishedchecksum);
  if (m_metadata.refresh()) {
    MLogger::logger("MFTPCHKSM").trace(QStringLiteral("Metadata Updated %1").arg(hashPath()));
    emit updatedMetaData(m_metadata);
    emit changed(UploadData::Checksumming);
  }
  m_jobId = m_checksummer->start(hashPath());
}

void ChecksumTask::disconnectService() {
  disconnect(m_started);
  disconnect(m_progress);
  disconnect(m_completed);
}

void ChecksumTask::startedchecksum(QString, int id) {
  if (id == m_jobId) emit progress(0, m_metadata.size);
}

void ChecksumTask::progresschecksum(int id, qlonglong sofar, qlonglong total) {
  if (id == m_jobId) emit progress(sofar, total);
}

void ChecksumTask::finishedchecksum(int id, Mftp::ChecksumResult result) {
  if (id != m_jobId || m_jobId == 0) return;
  // Cleared before a possible retry wait, so that abort() then stops the timer instead of
  // cancelling a job that is over.
  m_jobId = 0;
  disconnectService();
  switch (result.error.type()) {
    case Error::NoError:
      m_metadata.checksum = result.checksum;
      break;
    case Error::Cancelled:
      setError(Error(Error::Cancelled, QString()));
      break;
    case Error::DataChanged:
      // The first two changes lead to a new wait and the third is reported, which makes three
      // tries in all. Returning here skips end() and so keeps the task unfinished.
      if (++m_dataChangedRetries <= 2) {
        delay();
        return;
      }
      setError(result.error);
      break;
    default:
      setError(result.error);
      break;
  }
  end();
}

void ChecksumTask::abort() {
  // This only asks for the stop; the task ends once the service reports Cancelled to
  // finishedchecksum().
  if (m_jobId != 0) {
    m_checksummer->cancel(hashPath());
  } else if (m_timer && m_timer->isActive()) {
    // No job is out during the wait, so no result will come and the task has to be ended here.
    m_timer->stop();
    setError(Error(Error::Cancelled, QString()));
    end();
  } else {
    qDebug() << "****************************************";
    qDebug() << "*" << m_metadata.localpath;
    qDebug() << "*" << m_metadata.checksum << id();
    qDebug() << "****************************************";
  }
}

ChecksumTask* Checksum(ServerPath root, FileMetaData file, MNetworkAccessManager* manager) {
  return startTask(new ChecksumTask(std::move(root), std::move(file), defaultChecksummer, manager, nullptr));
}

}  // namespace Mftp
