/*
 * Takes a manager and its worker thread through start, stop, pause, restart, timeout and
 * destruction, and checks hook order, states and signals. The tests steer the worker from their
 * own thread through atomic switches; its hooks obey them on later ticks, which is why so many
 * checks wait with QTRY macros. Work goes in through a locked queue, comes back as a done signal
 * handled on the manager's thread, and is published from there to subscribers. Both sides write
 * their hook calls into one journal, which therefore has to outlive the manager and the worker.
 */
#include <QAtomicInt>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <mutex>

#include "managers/abstractmanager.h"
#include "testenv.h"

namespace {

// Hook calls of a worker and its manager, in the order they happened, from both threads.
class Journal {
 public:
  // The lock is needed because the worker's thread and the test's thread both append, and
  // QStringList does not guard concurrent writes.
  void add(const QString& entry) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries << entry;
  }
  // Hands out a copy made under the lock, so a test can compare it while the worker goes on adding
  // entries.
  QStringList entries() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_entries;
  }
  // Must not be called with m_lock held: entries() takes it, and std::mutex is not recursive.
  int count(const QString& entry) const { return entries().count(entry); }

 private:
  mutable std::mutex m_lock;
  QStringList m_entries;
};

class Worker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  explicit Worker(Journal* journal) : AbstractManagerWorker(nullptr), journal(journal) {}

  // Not owned. The hooks write to it until the thread has ended, so the fixture deletes it last.
  Journal* journal;
  QAtomicInt notReadyAnswers = 0;  // readyToStop() answers false this many times
  // Counts every question, also the one answered with true: three refusals make four.
  QAtomicInt readyAsked = 0;
  QAtomicInt schedules = 0;
  QAtomicInt blockUntilAbort = 0;  // schedule() works until needToAbort()
  QAtomicInt sawAbort = 0;
  QAtomicInt failWith = -1;    // sends workerFailure with this value from the worker's thread
  QAtomicInt holdCleanup = 0;  // cleanup() waits while set
  QAtomicPointer<QThread> scheduleThread = nullptr;

  // Called from the test's thread; queueLock keeps the append apart from the swap in schedule().
  void addWork(int item) {
    std::lock_guard<std::mutex> lock(*queueLock);
    queue << item;
  }

  using AbstractManagerWorker::queueLock;

 signals:
  void done(int item);

 protected:
  void init() override { journal->add(QStringLiteral("init")); }
  void cleanup() override {
    journal->add(QStringLiteral("worker cleanup"));
    while (holdCleanup.loadAcquire()) QThread::msleep(1);
  }
  void immediateStopPreparations() override { journal->add(QStringLiteral("immediate")); }
  void notImmediateStopPreparations() override { journal->add(QStringLiteral("not immediate")); }
  bool readyToStop() override {
    readyAsked.ref();
    // A test may store 0 between this load and the deref, which leaves -1. The comparison with 0
    // still treats that as "no refusals left".
    if (notReadyAnswers.loadAcquire() > 0) {
      notReadyAnswers.deref();
      return false;
    }
    return true;
  }
  void schedule() override {
    schedules.ref();
    scheduleThread.storeRelease(QThread::currentThread());
    // Taking the value and putting back -1 is one atomic step, so each value set by a test is sent
    // once. Tests also wait for the -1 as the sign that the worker has picked it up.
    const int failure = failWith.fetchAndStoreOrdered(-1);
    if (failure >= 0) emit workerFailure(WorkerErrors(failure));
    if (blockUntilAbort.loadAcquire()) {
      while (!needToAbort()) QThread::msleep(1);
      // Reached only when needToAbort() turned true, so a test that blocks the worker has to raise
      // that flag, as stop(true) does. The switch is then cleared, or the next run of the thread
      // would block again.
      sawAbort.storeRelease(1);
      blockUntilAbort.storeRelease(0);
    }
    QList<int> items;
    {
      // The queue is emptied by a swap so that the signals go out without the lock held. Items
      // added meanwhile wait for the next tick.
      std::lock_guard<std::mutex> lock(*queueLock);
      items.swap(queue);
    }
    // Multiplying by ten shows that the value went through the worker: 1 and 2 come back as 10 and
    // 20.
    for (int item : qAsConst(items)) emit done(item * 10);
  }

 private:
  QList<int> queue;  // guarded by queueLock
};

class Payload : public MessageContent {
 public:
  explicit Payload(int value) : value(value) {}
  bool isValid() const override { return true; }
  int value;
};

class Manager : public AbstractManager {
  Q_OBJECT

 public:
  Manager(Worker* worker, Journal* journal) : AbstractManager(worker, nullptr), journal(journal) {
    // The signal is emitted on the worker's thread while this object lives in the test's thread,
    // so Qt's automatic connection queues the call. A null worker is skipped, as there is no
    // sender to connect.
    if (worker) connect(worker, &Worker::done, this, &Manager::workerDone);
  }

  Journal* journal;
  int administrativeCalls = 0;
  QList<QThread*> resultThreads;
  QList<int> results;

  // Lets deadWorker() see that the base class drops its pointer once the worker is destroyed.
  AbstractManagerWorker* currentWorker() const { return worker; }
  using AbstractManager::tickTimer;

 protected:
  void processMessages() override {
    while (sub()->nextMessage()) {
    }
  }
  void cleanup() override { journal->add(QStringLiteral("manager cleanup")); }
  void administrative() override { ++administrativeCalls; }

 private slots:
  // Notes the thread it runs on before publishing, so the test can prove that results are not
  // handled on the worker's thread.
  void workerDone(int item) {
    resultThreads << QThread::currentThread();
    results << item;
    publish(new Message(Message::ScanManager, new Payload(item)));
  }
};

class Listener : public PublishSubscribe {
 public:
  QList<int> values;

 protected:
  // The cast is unchecked. It holds because the manager subscribed to here publishes nothing but
  // Payload contents.
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) values << static_cast<Payload*>(m->content)->value;
  }
};

}  // namespace

class TestAbstractManager : public QObject {
  Q_OBJECT

  Journal* journal = nullptr;
  // Belongs to the manager, which destroys it; the fixture only forgets the pointer.
  Worker* worker = nullptr;
  Manager* manager = nullptr;

 private slots:
  void init() {
    journal = new Journal;
    worker = new Worker(journal);
    manager = new Manager(worker, journal);
  }
  void cleanup() {
    // Deleting the manager also ends the worker, and both may still write to the journal, so the
    // journal goes after it. A test that has already deleted the manager leaves null here, which
    // delete accepts.
    delete manager;
    manager = nullptr;
    worker = nullptr;
    delete journal;
  }

  void workIsHandedOverAndResultsComeBackQueued() {
    Listener listener;
    manager->subscribe(&listener);
    QSignalSpy started(manager, &AbstractManager::started);
    manager->start();
    QCOMPARE(started.count(), 1);
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    QTRY_COMPARE(worker->status(), int(AbstractManagerWorker::Looping));

    worker->addWork(1);
    worker->addWork(2);
    QTRY_COMPARE(manager->results, (QList<int>{10, 20}));
    // The worker is itself the QThread, so its own address is the thread that schedule() has to
    // run on.
    QVERIFY(worker->scheduleThread.loadAcquire() == worker);
    for (QThread* t : qAsConst(manager->resultThreads)) QCOMPARE(t, QThread::currentThread());
    // No waiting here: workerDone() publishes in the same call that records the result, and the
    // listener reads during the publication.
    QCOMPARE(listener.values, (QList<int>{10, 20}));
    manager->stop(false);
  }

  void stopWaitsForReadyToStop() {
    worker->notReadyAnswers = 3;
    QSignalSpy stopped(manager, &AbstractManager::stopped);
    manager->start();
    QTRY_VERIFY(worker->schedules.loadAcquire() > 0);
    manager->stop(false);

    QCOMPARE(stopped.count(), 1);
    // Three refusals and the final yes. The worker is asked again until it agrees, and only then
    // does stop() return.
    QCOMPARE(worker->readyAsked.loadAcquire(), 4);
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Stopped));
    // The full list is compared, so an extra hook call fails too. The preparation hook comes twice
    // within one stop, so an override has to bear repetition, and the worker cleans up before its
    // manager does.
    QCOMPARE(journal->entries(),
             (QStringList{"init", "not immediate", "not immediate", "worker cleanup", "manager cleanup"}));
    QVERIFY(!worker->isRunning());
  }

  void immediateStopAbortsLongWork() {
    manager->start();
    QTRY_VERIFY(worker->schedules.loadAcquire() > 0);
    worker->blockUntilAbort = 1;
    const int before = worker->schedules.loadAcquire();
    QTRY_VERIFY(worker->schedules.loadAcquire() > before);  // now inside the long step
    manager->stop(true);

    QCOMPARE(worker->sawAbort.loadAcquire(), 1);
    QCOMPARE(journal->count("immediate"), 1);
    QCOMPARE(journal->count("not immediate"), 0);
    // An immediate stop does not ask the worker whether it is ready.
    QCOMPARE(worker->readyAsked.loadAcquire(), 0);
    // The abort flag outlives the stop, and the worker's status keeps the kind of stop, while the
    // manager's state tells only that it is stopped.
    QVERIFY(worker->needToAbort());
    QCOMPARE(worker->status(), int(AbstractManagerWorker::StoppedAtOnce));

    // Starting again clears the abort flag and runs the thread afresh.
    manager->start();
    QVERIFY(!worker->needToAbort());
    QTRY_COMPARE(worker->status(), int(AbstractManagerWorker::Looping));
    QCOMPARE(journal->count("init"), 2);
    manager->stop(false);
    QCOMPARE(journal->count("worker cleanup"), 2);
  }

  void restartAfterStopRunsAgain() {
    for (int round = 1; round <= 3; ++round) {
      manager->start();
      QTRY_COMPARE(worker->status(), int(AbstractManagerWorker::Looping));
      const int before = worker->schedules.loadAcquire();
      // A further schedule() call proves that the loop really turns; the Looping status alone
      // would not show that.
      QTRY_VERIFY(worker->schedules.loadAcquire() > before);
      // Rounds 1 and 3 stop gently and round 2 stops at once, so a restart is tried after both
      // kinds. Each round adds one init and one worker cleanup.
      manager->stop(round % 2 == 0);
      QCOMPARE(manager->state(), int(AbstractManagerWorker::Stopped));
    }
    QCOMPARE(journal->count("init"), 3);
    QCOMPARE(journal->count("worker cleanup"), 3);
  }

  void pauseAndResume() {
    QSignalSpy paused(manager, &AbstractManager::paused);
    QSignalSpy resumed(manager, &AbstractManager::resumed);
    manager->pause(true);  // not running: no effect on the worker
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Stopped));
    // The signal comes even though nothing was running to pause.
    QCOMPARE(paused.count(), 1);

    manager->start();
    QTRY_COMPARE(worker->status(), int(AbstractManagerWorker::Looping));
    manager->resume();  // not paused: no effect
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    manager->pause(true);
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Paused));
    // pause(true) raises the abort flag to cut long work short, and resume() lowers it again;
    // pause(false) further down leaves it alone.
    QVERIFY(worker->needToAbort());
    // A paused worker keeps ticking; the subclass decides what to do.
    const int before = worker->schedules.loadAcquire();
    QTRY_VERIFY(worker->schedules.loadAcquire() > before);

    manager->resume();
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    QVERIFY(!worker->needToAbort());
    // One from the resume() without effect and one from the real one.
    QCOMPARE(resumed.count(), 2);

    manager->pause(false);
    QVERIFY(!worker->needToAbort());
    manager->start();  // starting a paused worker runs it again
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    manager->stop(false);
    // Still one: leaving a pause, by resume() or by start(), goes on with the same thread run.
    QCOMPARE(journal->count("init"), 1);
  }

  void pausedBeforeTheLoopDoesNotSpin() {
    manager->start();
    // There is deliberately no wait after start(), so the pause can come before the worker has
    // reached its loop. The stop still has to get through.
    manager->pause(false);
    manager->stop(false);
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Stopped));
    QVERIFY(!worker->isRunning());
  }

  void stopOfANeverStartedWorker() {
    QSignalSpy stopped(manager, &AbstractManager::stopped);
    QElapsedTimer clock;
    clock.start();
    manager->stop(false);
    // With no thread to wait for, stop() must return in less than one tick.
    QVERIFY(clock.elapsed() < AbstractManagerWorker::TickInterval);
    QCOMPARE(stopped.count(), 1);
    // The worker's hooks stay silent because its thread never ran; only the manager's own cleanup
    // is due.
    QCOMPARE(journal->entries(), QStringList{"manager cleanup"});
  }

  void stuckWorkerIsReportedNotWaitedForForever() {
    // A short timeout against a million refusals: the worker cannot use them up in time, so stop()
    // has to give up.
    worker->setStopTimeout(300);
    worker->notReadyAnswers = 1000000;
    QSignalSpy unrecoverable(manager, &AbstractManager::unrecoverableError);
    QSignalSpy stopped(manager, &AbstractManager::stopped);
    manager->start();
    QTRY_VERIFY(worker->schedules.loadAcquire() > 0);
    manager->stop(false);
    QCOMPARE(unrecoverable.count(), 1);
    QCOMPARE(stopped.count(), 1);
    // stop() has returned and both signals are out, yet the thread lives on, since the timeout
    // does not kill it.
    QVERIFY(worker->isRunning());

    worker->notReadyAnswers = 0;  // let it go so the fixture can end it
    QTRY_VERIFY(!worker->isRunning());
  }

  // The coordinator starts its managers again after an emergency stop, also when one of them
  // did not stop in time: that worker must take up its work again, not finish the old stop,
  // wherever it hung.
  void startAfterATimedOutStopKeepsTheWorkerRunning_data() {
    QTest::addColumn<bool>("inCleanup");
    QTest::newRow("not ready to stop") << false;
    QTest::newRow("in its cleanup") << true;
  }
  void startAfterATimedOutStopKeepsTheWorkerRunning() {
    QFETCH(bool, inCleanup);
    worker->setStopTimeout(200);
    if (inCleanup) {
      worker->holdCleanup = 1;
    } else {
      worker->notReadyAnswers = 1000000;
    }
    manager->start();
    QTRY_VERIFY(worker->schedules.loadAcquire() > 0);
    manager->stop(false);
    QVERIFY(worker->isRunning());
    // The entry is written before the hook begins to wait, so seeing it means the worker is held
    // inside its cleanup.
    if (inCleanup) QTRY_COMPARE(journal->count("worker cleanup"), 1);

    // The start has to come before the switches are released; otherwise the worker could finish
    // the old stop first and the case would not be tested.
    manager->start();
    worker->notReadyAnswers = 0;
    worker->holdCleanup = 0;
    // Three ticks give a worker that still followed the old stop time to end, which the next check
    // would notice.
    QTest::qWait(3 * AbstractManagerWorker::TickInterval);
    QVERIFY(worker->isRunning());
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    QTRY_COMPARE(worker->status(), int(AbstractManagerWorker::Looping));
    const int before = worker->schedules.loadAcquire();
    QTRY_VERIFY(worker->schedules.loadAcquire() > before);
    // A thread that had left its loop begins afresh.
    QCOMPARE(journal->count("init"), inCleanup ? 2 : 1);
    // Puts back the normal limit, so that the last stop is not cut off by the short one.
    worker->setStopTimeout(AbstractManagerWorker::DefaultStopTimeout);
    manager->stop(false);
    QVERIFY(!worker->isRunning());
  }

  void deadWorker() {
    QSignalSpy unrecoverable(manager, &AbstractManager::unrecoverableError);
    QSignalSpy stopped(manager, &AbstractManager::stopped);
    QSignalSpy started(manager, &AbstractManager::started);
    // Destroys the worker behind the manager's back. From here on each call must cope with a null
    // worker, and still emits its signal.
    delete worker;
    QCOMPARE(unrecoverable.count(), 1);
    QCOMPARE(manager->currentWorker(), nullptr);
    QCOMPARE(manager->state(), 0);
    manager->start();
    manager->pause(false);
    manager->resume();
    manager->stop(true);
    QCOMPARE(started.count(), 1);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(journal->entries(), QStringList{"manager cleanup"});
  }

  void workerFailureFromTheWorkersThread() {
    QSignalSpy unrecoverable(manager, &AbstractManager::unrecoverableError);
    manager->start();
    worker->failWith = 1;
    QTRY_COMPARE(worker->failWith.loadAcquire(), -1);
    // The -1 shows only that the worker took the value. The signal itself still has to cross to
    // this thread, and a count of 0 means little before it has.
    QTest::qWait(50);  // let the queued call arrive
    QCOMPARE(unrecoverable.count(), 0);
    worker->failWith = int(AbstractManagerWorker::Unrecoverable);
    QTRY_COMPARE(unrecoverable.count(), 1);
    // The error is only passed on; the manager does not stop itself.
    QCOMPARE(manager->state(), int(AbstractManagerWorker::Running));
    manager->stop(true);
  }

  void managerTickPurgesAndRunsAdministrative() {
    // Never started: the tick still runs.
    QVERIFY(manager->tickTimer->isActive());
    QCOMPARE(manager->tickTimer->interval(), 5000);
    manager->publish(new Message(Message::ScanManager, new Payload(1)));
    QCOMPARE(manager->pub()->messages.size(), 1);
    // Calls the slot by name instead of waiting out the 5000 ms interval. The message has no
    // subscriber left to read it, so one tick purges it.
    QMetaObject::invokeMethod(manager, "tick");
    QCOMPARE(manager->pub()->messages.size(), 0);
    QCOMPARE(manager->administrativeCalls, 1);
  }

  void destroyingARunningManagerStopsItsWorker() {
    QPointer<Worker> watch(worker);
    manager->start();
    QTRY_VERIFY(worker->schedules.loadAcquire() > 0);
    delete manager;
    manager = nullptr;
    // QPointer turns null when its object is destroyed, which shows that the manager took the
    // worker with it.
    QVERIFY(watch.isNull());
    // Destruction counts as an immediate stop.
    QCOMPARE(journal->count("immediate"), 1);
  }
};

MOLVO_TEST_MAIN(TestAbstractManager)
#include "tst_abstractmanager.moc"
