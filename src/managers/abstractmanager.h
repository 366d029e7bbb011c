#pragma once

#include "managers/abstractmanagerworker.h"
#include "managers/publishsubscribe.h"

class QTimer;

// The manager half: a mailbox in the backup coordinator's thread that owns its worker,
// hands it work and republishes its results. It ticks every 5 seconds from construction on.
class AbstractManager : public PublishSubscribe {
  Q_OBJECT

 public:
  static constexpr int TickInterval = 5000;

  // Takes ownership of worker (which may be null).
  AbstractManager(AbstractManagerWorker* worker, QObject* parent = nullptr);
  ~AbstractManager() override;

  void pause(bool immediate);
  void resume();
  // The worker's state, or 0 without a worker.
  int state() const;

 protected:
  virtual void startPreparations() {}
  virtual void cleanup() {}
  virtual void administrative() {}

 public:
  virtual void start();
  // Blocks until the worker has stopped (or its stop timed out, which is reported as an
  // unrecoverable error).
  virtual void stop(bool immediate);

 signals:
  void recoverableError();
  void unrecoverableError();
  void started();
  void stopped();
  void paused();
  void resumed();

 protected slots:
  void workerDied();
  void tick();
  void workerFailure(AbstractManagerWorker::WorkerErrors error);

 protected:
  QTimer* tickTimer;
  AbstractManagerWorker* worker;
};
