#include "protocol/transfer/checksummer.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace Mftp {

Checksummer::Checksummer() : QObject(nullptr) { init(); }

Checksummer::~Checksummer() {
  m_worker->stop();
  m_thread->quit();
  m_thread->wait();
  delete m_worker;
  delete m_thread;
  // The worker is gone, so nothing refers to these any more.
  qDeleteAll(m_active);
  qDeleteAll(m_pending);
}

void Checksummer::init() {
  registerChecksumTypes();
  m_thread = new QThread();
  m_thread->setObjectName(QStringLiteral("Checksummer"));
  m_worker = new ChecksumThread();
  m_thread->start(QThread::InheritPriority);
  m_worker->moveToThread(m_thread);
  connect(m_worker, &ChecksumThread::progress, this, &Checksummer::progresschecksum, Qt::DirectConnection);
  connect(m_worker, &ChecksumThread::completed, this, &Checksummer::completedchecksum);
  connect(this, &Checksummer::startchecksumming, m_worker, &ChecksumThread::startChecksumming);
}

int Checksummer::start(QString path) { return queue(path, Callback(), nullptr); }

int Checksummer::start(QString path, std::function<void(Mftp::ChecksumResult)> callback) {
  return queue(path, std::move(callback), nullptr);
}

int Checksummer::start(QString path, const Platform::ItemIdentity& expected,
                       std::function<void(Mftp::ChecksumResult)> callback) {
  return queue(path, std::move(callback), &expected);
}

int Checksummer::queue(const QString& path, Callback callback, const Platform::ItemIdentity* expected) {
  ChecksumRequest* dispatched = nullptr;
  int id = 0;
  {
    QMutexLocker lock(&m_mutex);
    auto* r = new ChecksumRequest;
    r->id = id = ++m_counter;
    r->path = path;
    if (expected) {
      // The file as it was seen: only that file, unchanged, is hashed.
      r->hasExpected = true;
      r->expected = *expected;
      r->modified = ChecksumThread::clampSeconds(expected->modifiedSeconds);
      r->size = expected->size;
    } else {
      r->modified = ChecksumThread::modifiedSeconds(path);
      r->size = ChecksumThread::fileSize(path);
    }
    // Stored before the job can reach the worker, so a result can never miss its callback,
    // whichever thread queued the job.
    if (callback) m_callbacks.insert(id, std::move(callback));
    // A job waiting for its turn keeps it even while a delivery has just emptied the active
    // table: results then still come in the order of starting.
    if (!m_active.isEmpty() || !m_pending.isEmpty()) {
      m_pending.append(r);
    } else {
      m_active.insert(id, r);
      dispatched = r;
    }
  }
  // Emitted outside the lock, so that a receiver may start or cancel jobs in turn.
  if (dispatched) {
    emit started(dispatched->path, id);
    emit startchecksumming(dispatched);
  }
  return id;
}

Error Checksummer::cancel(QString path) {
  ChecksumRequest* queued = nullptr;
  {
    QMutexLocker lock(&m_mutex);
    for (ChecksumRequest* r : qAsConst(m_active)) {
      if (r->path == path) {
        m_worker->cancel(r);
        return Error();
      }
    }
    for (int i = 0; i < m_pending.size(); ++i) {
      if (m_pending.at(i)->path == path) {
        queued = m_pending.takeAt(i);
        m_active.insert(queued->id, queued);
        break;
      }
    }
  }
  if (!queued) return Error(Error::DoesNotExist, QStringLiteral("There was no such checksum job to cancel"));
  emit started(queued->path, queued->id);
  QMetaObject::invokeMethod(this, "completedchecksum", Qt::QueuedConnection,
                            Q_ARG(Mftp::ChecksumRequest*, queued),
                            Q_ARG(Error, Error(Error::Cancelled, QString())), Q_ARG(QString, QString()));
  return Error();
}

// Runs in the worker's thread.
void Checksummer::progresschecksum(ChecksumRequest* r, qlonglong sofar, qlonglong total) {
  bool post = false;
  {
    QMutexLocker lock(&m_progressMutex);
    if (!m_progress.isEmpty() && m_progress.last().id == r->id) {
      m_progress.last().sofar = sofar;
      m_progress.last().total = total;
    } else {
      m_progress.append({r->id, sofar, total});
    }
    if (!m_progressPosted && (!m_sincePost.isValid() || m_sincePost.elapsed() >= ProgressIntervalMs)) {
      m_progressPosted = post = true;
      m_sincePost.start();
    }
  }
  if (post)
    QMetaObject::invokeMethod(
        this, [this] { flushProgress(); }, Qt::QueuedConnection);
}

void Checksummer::flushProgress() {
  QList<Progress> reports;
  {
    QMutexLocker lock(&m_progressMutex);
    reports.swap(m_progress);
    m_progressPosted = false;
  }
  for (const Progress& p : qAsConst(reports)) emit progress(p.id, p.sofar, p.total);
}

void Checksummer::completedchecksum(ChecksumRequest* r, Error e, QString result) {
  // The worker reported all of the job's progress before its result.
  flushProgress();
  Callback callback;
  {
    QMutexLocker lock(&m_mutex);
    m_active.remove(r->id);
    callback = m_callbacks.take(r->id);
  }
  ChecksumResult outcome;
  outcome.id = r->id;
  outcome.error = e;
  outcome.checksum = result;
  outcome.identity = r->hashed;
  if (callback) {
    callback(outcome);
  } else {
    emit completed(outcome.id, outcome);
  }
  delete r;
  QTimer::singleShot(0, this, [this] { dispatchNext(); });
}

void Checksummer::dispatchNext() {
  ChecksumRequest* next = nullptr;
  {
    QMutexLocker lock(&m_mutex);
    if (m_pending.isEmpty()) return;
    next = m_pending.takeFirst();
    m_active.insert(next->id, next);
  }
  emit started(next->path, next->id);
  emit startchecksumming(next);
}

}  // namespace Mftp
