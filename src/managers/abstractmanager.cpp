/*
 * Ties a manager to its worker thread: start, stop, pause and resume go to the worker first and
 * are then announced by a signal, while a timer drives purge() and administrative(). The worker
 * may be null, from construction on or after workerDied(), so its uses check for that; the signals
 * are emitted even then.
 */
#include "managers/abstractmanager.h"

#include <QTimer>

#include "common/mlogger.h"

AbstractManager::AbstractManager(AbstractManagerWorker* worker, QObject* parent)
    : PublishSubscribe(parent), tickTimer(new QTimer(this)), worker(worker) {
  connect(tickTimer, &QTimer::timeout, this, &AbstractManager::tick);
  if (worker) {
    connect(worker, &QObject::destroyed, this, &AbstractManager::workerDied);
    connect(worker, &AbstractManagerWorker::workerFailure, this, &AbstractManager::workerFailure);
  }
  tickTimer->start(TickInterval);
}

AbstractManager::~AbstractManager() {
  if (!worker) return;
  // Cut before the delete below, which would otherwise reach workerDied() and report an intended
  // end as an unrecoverable error.
  disconnect(worker, &QObject::destroyed, this, &AbstractManager::workerDied);
  // Also on a stopped worker: the stop's handshake with the thread's last steps is what makes
  // its memory safe to free.
  if (!worker->stopThread(true)) {
    // Destroying a running thread would end the process; leaving it is the lesser harm.
    MLogger::logger(QStringLiteral("MANAGER"))
        .error(QStringLiteral("%1: worker still running at destruction, leaving it")
                   .arg(QString::fromUtf8(metaObject()->className())));
    return;
  }
  delete worker;
}

void AbstractManager::start() {
  startPreparations();
  if (worker) worker->startThread();
  emit started();
}

void AbstractManager::stop(bool immediate) {
  // A timed-out stop is reported, yet cleanup() and stopped() still follow, so stopped() alone
  // does not prove that the thread has ended.
  if (worker && !worker->stopThread(immediate)) emit unrecoverableError();
  cleanup();
  emit stopped();
}

void AbstractManager::pause(bool immediate) {
  if (worker) worker->pause(immediate);
  emit paused();
}

void AbstractManager::resume() {
  if (worker) worker->resume();
  emit resumed();
}

int AbstractManager::state() const { return worker ? worker->state() : 0; }

void AbstractManager::workerDied() {
  // Cleared before the signal, so a slot calling back into state() gets 0 instead of touching a
  // dying object.
  worker = nullptr;
  emit unrecoverableError();
}

void AbstractManager::tick() {
  purge();
  administrative();
}

void AbstractManager::workerFailure(AbstractManagerWorker::WorkerErrors error) {
  if (error == AbstractManagerWorker::Unrecoverable) emit unrecoverableError();
}
