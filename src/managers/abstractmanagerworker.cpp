#include "managers/abstractmanagerworker.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimer>
#include <chrono>

#include "common/mlogger.h"

AbstractManagerWorker::AbstractManagerWorker(QObject* owner)
    : QThread(nullptr),
      owner(owner),
      queueLock(new std::mutex),
      stateLock(new std::mutex),
      tickTimer(new QTimer) {
  qRegisterMetaType<AbstractManagerWorker::WorkerErrors>("AbstractManagerWorker::WorkerErrors");
  moveToThread(this);
  tickTimer->moveToThread(this);
  connect(tickTimer, &QTimer::timeout, this, &AbstractManagerWorker::tick);
}

AbstractManagerWorker::~AbstractManagerWorker() {
  delete tickTimer;
  delete stateLock;
  delete queueLock;
}

void AbstractManagerWorker::startThread() {
  bool wasStopped = false;
  {
    std::unique_lock<std::mutex> lock(*stateLock);
    m_abort = false;
    // A stop that timed out leaves the thread running with the running flag cleared: starting
    // again takes the stop back, or the worker would end as soon as it came unstuck.
    if (m_state == Running && running) return;
    wasStopped = m_state == Stopped;
    running = true;
    m_state = Running;
    stateChanged.notify_all();
  }
  if (wasStopped) {
    // A thread that has just set its state to stopped may still be returning from run();
    // start() would do nothing on it and the worker would never run again.
    wait();
    start(QThread::InheritPriority);
  }
}

bool AbstractManagerWorker::stopThread(bool immediate) {
  QDeadlineTimer deadline(stopTimeout());
  bool started = false;
  {
    std::unique_lock<std::mutex> lock(*stateLock);
    m_abort = immediate;
    running = false;
    started = m_state != Stopped;
    stateChanged.notify_all();
  }
  // Handle the stop at once rather than on the next timer shot. A thread that never ran has
  // no loop to tell, and the call would linger until the next start.
  if (started) QMetaObject::invokeMethod(this, "tick", Qt::QueuedConnection);

  bool stopped = true;
  {
    std::unique_lock<std::mutex> lock(*stateLock);
    stopped = stateChanged.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                    [this] { return m_state == Stopped; });
  }
  if (stopped) stopped = wait(deadline);
  if (!stopped) {
    MLogger::logger(QStringLiteral("MANAGER"))
        .error(QStringLiteral("worker %1 did not stop within %2 ms")
                   .arg(QString::fromUtf8(metaObject()->className()))
                   .arg(stopTimeout()));
  }
  return stopped;
}

void AbstractManagerWorker::pause(bool immediate) {
  std::unique_lock<std::mutex> lock(*stateLock);
  if (m_state != Running) return;
  m_abort = immediate;
  m_state = Paused;
  stateChanged.notify_all();
}

void AbstractManagerWorker::resume() {
  std::unique_lock<std::mutex> lock(*stateLock);
  if (m_state != Paused) return;
  m_state = Running;
  m_abort = false;
  stateChanged.notify_all();
}

int AbstractManagerWorker::state() const {
  std::unique_lock<std::mutex> lock(*stateLock);
  return m_state;
}

bool AbstractManagerWorker::needToAbort() const {
  std::unique_lock<std::mutex> lock(*stateLock);
  return m_abort;
}

int AbstractManagerWorker::status() const {
  std::unique_lock<std::mutex> lock(*stateLock);
  return m_status;
}

void AbstractManagerWorker::setStopTimeout(int ms) {
  std::unique_lock<std::mutex> lock(*stateLock);
  m_stopTimeout = ms;
}

int AbstractManagerWorker::stopTimeout() const {
  std::unique_lock<std::mutex> lock(*stateLock);
  return m_stopTimeout;
}

void AbstractManagerWorker::run() {
  for (;;) {
    init();
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(*stateLock);
        // Paused before the loop started: sleep until resumed or stopped, without spinning.
        stateChanged.wait(lock, [this] { return !running || m_state == Running; });
        if (!running) break;
      }
      task();
      std::unique_lock<std::mutex> lock(*stateLock);
      if (!running) break;
    }
    cleanup();
    threadFinishing();
    std::unique_lock<std::mutex> lock(*stateLock);
    // Started again while this run was ending, after a stop that timed out: the thread has
    // not counted as stopped, so nobody else would start it.
    if (running) continue;
    m_state = Stopped;
    stateChanged.notify_all();
    return;
  }
}

void AbstractManagerWorker::task() {
  if (tickTimer->isActive()) tickTimer->stop();
  tickTimer->start(TickInterval);
  {
    std::unique_lock<std::mutex> lock(*stateLock);
    m_status = Looping;
  }
  exec();
  tickTimer->stop();
}

void AbstractManagerWorker::tick() {
  int status = 0;
  bool isRunning = false;
  bool abort = false;
  {
    std::unique_lock<std::mutex> lock(*stateLock);
    status = m_status;
    isRunning = running;
    abort = m_abort;
  }
  if (status == StoppedAtOnce) return;  // the loop is already on its way out
  if (status == Stopping) {
    if (!readyToStop()) return;
    exit(0);
  }
  if (isRunning) {
    schedule();
    return;
  }
  if (abort) {
    immediateStopPreparations();
    {
      std::unique_lock<std::mutex> lock(*stateLock);
      m_status = StoppedAtOnce;
    }
    exit(0);
    return;
  }
  notImmediateStopPreparations();
  std::unique_lock<std::mutex> lock(*stateLock);
  m_status = Stopping;
}
