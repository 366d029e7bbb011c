/*
 * Follows one failure around the whole circle. The worker's signal becomes a NetworkError message
 * of its manager, the exception manager answers with stopManagers, and the coordinator's slot
 * stops each manager and notes its state. Everything after the worker's signal runs on the test's
 * thread.
 */
#include <QAtomicInt>
#include <QSignalSpy>

#include "managers/abstractmanager.h"
#include "managers/exceptionmanager.h"
#include "managers/exceptionmanagermessage.h"
#include "testenv.h"
#include "upload/networkmanagermessage.h"

// The exception manager among real managers with running workers, wired as the backup
// coordinator wires them: a failure found on a worker's thread stops every manager, and after
// the restart the same condition stops them again.
namespace {

class Worker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  Worker() : AbstractManagerWorker(nullptr) {}
  QAtomicInt failNow = 0;

 signals:
  void failed(int errorType);

 protected:
  void schedule() override {
    // The flag is taken and cleared in one step, so setting it once gives one failure, and a
    // restarted worker does not fail again by itself.
    if (failNow.fetchAndStoreOrdered(0)) emit failed(int(Error::ConnectionError));
  }
  bool readyToStop() override { return true; }
};

class Manager : public AbstractManager {
  Q_OBJECT

 public:
  explicit Manager(Worker* w) : AbstractManager(w), w(w) {
    // With the manager as context object the lambda is queued to the manager's thread, so the
    // message is not published from the worker's thread.
    connect(w, &Worker::failed, this, [this](int type) {
      publish(new Message(Message::NetworkManager,
                          new NetworkManagerMessage(NetworkManagerMessage::NetworkError,
                                                    Error(Error::ErrorType(type), "down"))));
    });
  }
  Worker* w;
  QList<ExceptionManagerMessage::ExceptionManagerMessageType> kinds;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      // Managers also receive each other's network messages, whose content is of another class, so
      // the type has to be checked before the cast.
      if (m->type == Message::ExceptionManager)
        kinds << static_cast<ExceptionManagerMessage*>(m->content)->kind();
    }
  }
};

class Coordinator : public QObject {
  Q_OBJECT

 public:
  QList<Manager*> managers;
  ExceptionManager* em = nullptr;
  QList<ExceptionManager::ExceptionInfo> pending;
  QList<int> statesAfterStop;

 public slots:
  void start() {
    for (Manager* m : qAsConst(managers)) m->start();
    // Makes the exception manager ready to report the same condition again.
    em->start();
  }
  void emergencyStop(ExceptionManager::ExceptionInfo info) {
    pending << info;
    for (Manager* m : qAsConst(managers)) m->stop(true);
    // A second loop, so that the states are read only after every manager has been told to stop.
    for (Manager* m : qAsConst(managers)) statesAfterStop << m->state();
  }
};

}  // namespace

class TestEmergencyStop : public QObject {
  Q_OBJECT

 private slots:
  void stopAndRestart() {
    Coordinator coordinator;
    ExceptionManager em;
    coordinator.em = &em;
    auto* network = new Manager(new Worker);
    auto* scan = new Manager(new Worker);
    coordinator.managers = {network, scan};
    for (Manager* a : qAsConst(coordinator.managers)) {
      // Each manager hears the other and the exception manager, and the latter hears both.
      for (Manager* b : qAsConst(coordinator.managers))
        if (a != b) a->subscribe(b);
      a->subscribe(&em);
      em.subscribe(a);
    }
    connect(&em, &ExceptionManager::stopManagers, &coordinator, &Coordinator::emergencyStop);
    connect(&em, &ExceptionManager::startManagers, &coordinator, &Coordinator::start);

    coordinator.start();
    QTRY_COMPARE(network->w->status(), int(AbstractManagerWorker::Looping));
    em.setLockState(ExceptionManager::Locked, Error(Error::WriteExpireLock, ""));
    // Checked without waiting, as the lock message is delivered during setLockState().
    QCOMPARE(scan->kinds, QList<ExceptionManagerMessage::ExceptionManagerMessageType>{
                              ExceptionManagerMessage::AccountLocked});

    network->w->failNow = 1;
    QTRY_COMPARE(coordinator.pending.size(), 1);
    QCOMPARE(coordinator.pending.at(0).type, ExceptionManager::ExceptionInfo::ExceptionInfoNetworkDownError);
    // One entry per manager: scan was stopped too, although only the network worker failed. The
    // second stop adds two more.
    QCOMPARE(coordinator.statesAfterStop, (QList<int>{3, 3}));

    // Emitted by the test in place of the exception manager; the connection above leads it to the
    // coordinator's start().
    emit em.startManagers();
    QCOMPARE(network->state(), int(AbstractManagerWorker::Running));
    QTRY_COMPARE(network->w->status(), int(AbstractManagerWorker::Looping));
    network->w->failNow = 1;
    QTRY_COMPARE(coordinator.pending.size(), 2);
    QCOMPARE(coordinator.statesAfterStop, (QList<int>{3, 3, 3, 3}));

    delete network;
    delete scan;
  }
};

MOLVO_TEST_MAIN(TestEmergencyStop)
#include "tst_emergencystop.moc"
