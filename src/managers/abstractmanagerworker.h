#pragma once

#include <QThread>
#include <condition_variable>
#include <mutex>

class QTimer;

// The worker half of a manager: a thread with its own event loop that calls schedule()
// every 250 ms. The object lives in the thread it runs, so its slots and timer run there.
class AbstractManagerWorker : public QThread {
  Q_OBJECT

 public:
  enum WorkerErrors { Unrecoverable = 0 };
  Q_ENUM(WorkerErrors)

  enum State { Running = 1, Paused = 2, Stopped = 3 };
  enum Status { Looping = 1, Stopping = 2, StoppedAtOnce = 3 };

  static constexpr int TickInterval = 250;
  // How long stopThread() waits for readyToStop() and the thread's end. A longer stop means
  // a worker that hangs; it is reported instead of blocking the coordinator for ever.
  static constexpr int DefaultStopTimeout = 20000;

  explicit AbstractManagerWorker(QObject* owner);
  // The owner stops the thread first: a running thread cannot be destroyed.
  ~AbstractManagerWorker() override;

  void startThread();
  // Blocks until the thread has left its loop. Returns false, and logs, when it has not done
  // so within stopTimeout(); the worker is then still running.
  bool stopThread(bool immediate);
  void pause(bool immediate);
  void resume();

  int state() const;
  bool needToAbort() const;
  int status() const;

  void setStopTimeout(int ms);
  int stopTimeout() const;

 signals:
  void workerFailure(AbstractManagerWorker::WorkerErrors error);

 protected slots:
  void tick();

 protected:
  void run() override;
  virtual void immediateStopPreparations() {}
  virtual void notImmediateStopPreparations() {}
  // One step of the work, in the worker's thread.
  virtual void schedule() = 0;
  // Asked on each tick of a non-immediate stop until it answers true.
  virtual bool readyToStop() = 0;
  virtual void task();
  virtual void init() {}
  virtual void cleanup() {}
  // After cleanup(), still in the thread, before the worker counts as stopped: for base
  // classes that own objects bound to the thread.
  virtual void threadFinishing() {}

  QObject* owner;
  // Guards the subclass's own task queue; the base class never takes it. Both locks are
  // standard mutexes rather than QMutex: Qt's contended path is not visible to
  // ThreadSanitizer, which then reports races that are none.
  std::mutex* queueLock;

 private:
  std::mutex* stateLock;
  std::condition_variable stateChanged;  // with stateLock: the state or the running flag changed
  QTimer* tickTimer;
  int m_state = Stopped;
  bool running = false;
  bool m_abort = false;
  int m_status = 0;
  int m_stopTimeout = DefaultStopTimeout;
};
