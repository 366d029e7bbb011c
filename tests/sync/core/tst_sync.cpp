// The facade on the GUI thread: every request crosses to the sync thread and every caller's
// callback runs exactly once.
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>

#include "queueobserver.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/sync.h"
#include "sync/core/syncthreadwrapper.h"
#include "sync/events/mabstractevent.h"
#include "sync/filters/blockindex.h"
#include "sync/intake/eventfilter.h"
#include "sync/intake/fsevents.h"
#include "sync/transforms/transformmodel.h"
#include "syncfixture.h"
#include "machine.h"

using namespace MSync;
using MolvoTest::QueueObserver;
using SyncTest::SyncFolder;

class TestSync : public QObject {
  Q_OBJECT

 private slots:
  // The engine watches the sync folder.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  void twoStartsAreOneStart() {
    SyncFolder f;
    Sync sync(ConfigData{});
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    QList<int> answers;
    sync.start([&](Error e) { answers << 1 << int(e.type()); });
    sync.start([&](Error e) { answers << 2 << int(e.type()); });
    QVERIFY(sync.isStarted());
    QVERIFY(QueueObserver::waitFor([&] { return answers.size() == 4; }));
    QCOMPARE(answers, (QList<int>{1, 0, 2, 0}));
    int again = -1;
    sync.start([&](Error e) { again = e.type(); });
    QCOMPARE(again, 0);
    // Setting up beneath a running engine would delete its open database.
    QCOMPARE(sync.setup(f.data).type(), Error::InvalidState);
    bool stopped = false;
    sync.stop([&](Error) { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
  }

  // The engine's blocked operations are rows of the problem list, and leave it when they clear;
  // the engine makes a new block index for each run, and its blocks are mirrored too.
  void blocksAreRowsOfTheProblemList() {
    SyncFolder f;
    Sync sync(ConfigData{});
    transformmodel problems;
    sync.setModel(&problems);
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    auto onSyncThread = [&](std::function<void()> fn) {
      QMetaObject::invokeMethod(sync.wrapper(), fn, Qt::BlockingQueuedConnection);
    };
    for (int run = 0; run < 2; ++run) {
      bool started = false;
      sync.start([&](Error e) { started = e.type() == Error::NoError; });
      QVERIFY(QueueObserver::waitFor([&] { return started; }));
      const QString path = f.local(QStringLiteral("held%1.txt").arg(run));
      onSyncThread([path] { BlockIndex::AddBlockedEvent(Block(BlockedUploadFile, path, nullptr)); });
      onSyncThread([path] { BlockIndex::AddBlockedEvent(Block(BlockedUploadFile, path, nullptr)); });  // one row
      QTRY_COMPARE(problems.rowCount(), 1);
      QCOMPARE(problems.index(0, PathColumn).data().toString(), path);
      auto* row = static_cast<transformmodeliteminterface*>(problems.index(0, 0).internalPointer());
      QCOMPARE(row->kind(), 1);
      QVERIFY(row->data(DescriptionColumn, Qt::DisplayRole).toString().isEmpty());  // no text functions here
      onSyncThread([path] { BlockIndex::ReportUploadResult(path, true); });
      QTRY_COMPARE(problems.rowCount(), 0);
      // A block that says why it is held shows that in place of its kind's text.
      const QString why = f.local(QStringLiteral("why%1.txt").arg(run));
      onSyncThread([why] {
        Block block(BlockedUploadFile, why, nullptr);
        block.SetText(QStringLiteral("Failed to upload file: a folder on the way is a link"));
        BlockIndex::AddBlockedEvent(block);
      });
      QTRY_COMPARE(problems.rowCount(), 1);
      row = static_cast<transformmodeliteminterface*>(problems.index(0, 0).internalPointer());
      QCOMPARE(row->data(DescriptionColumn, Qt::DisplayRole).toString(),
               QStringLiteral("Failed to upload file: a folder on the way is a link"));
      onSyncThread([why] { BlockIndex::ReportUploadResult(why, true); });
      QTRY_COMPARE(problems.rowCount(), 0);
      bool stopped = false;
      sync.stop([&](Error) { stopped = true; });
      QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
    }
    sync.shutdown();
  }

  void failedStartThenAGoodOne() {
    SyncFolder f;
    Sync sync(ConfigData{});
    QVERIFY(!sync.isSetup(f.local()));
    Error first(Error::UnkownError, "unset");
    sync.start([&](Error e) { first = e; });
    QVERIFY(QueueObserver::waitFor([&] { return first.type() != Error::UnkownError; }));
    QCOMPARE(first.type(), Error::DoesNotExist);
    QVERIFY(!sync.isStarted());
    QVERIFY(f.setUp());
    QVERIFY(sync.isSetup(f.local()));
    Error second(Error::UnkownError, "unset");
    sync.start([&](Error e) { second = e; });
    QVERIFY(QueueObserver::waitFor([&] { return second.type() != Error::UnkownError; }));
    QCOMPARE(second.type(), Error::NoError);
    sync.shutdown();
  }

  void stopDuringStartAndWhenIdle() {
    SyncFolder f;
    Sync sync(ConfigData{});
    QSignalSpy aborts(&sync, &Sync::abort_sync_downloads);
    int idle = -1;
    sync.stop([&](Error e) { idle = e.type(); });
    QCOMPARE(idle, 0);
    QCOMPARE(aborts.count(), 0);
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    QStringList order;
    sync.start([&](Error) { order << "started"; });
    sync.stop([&](Error) { order << "stopped"; });
    sync.stop([&](Error) { order << "stopped again"; });
    QVERIFY(QueueObserver::waitFor([&] { return order.size() == 3; }));
    QCOMPARE(order.first(), QString("started"));
    QCOMPARE(aborts.count(), 1);
    QVERIFY(!sync.isStarted());
  }

  void queriesAreAnsweredOnce() {
    SyncFolder f;
    Sync sync(ConfigData{});
    Error notOpen;
    shellext::net::PathState st = shellext::net::NoState;
    sync.query("/x", [&](Error e, QString, shellext::net::PathState s) { notOpen = e; st = s; });
    QCOMPARE(notOpen.type(), Error::NotOpen);
    QCOMPARE(st, shellext::net::Working);
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    bool started = false;
    sync.start([&](Error) { started = true; });
    QVERIFY(QueueObserver::waitFor([&] { return started; }));
    QList<int> answers;
    sync.query(f.local(), [&](Error e, QString, shellext::net::PathState) { answers << 1 << int(e.type()); });
    sync.query(f.local(), [&](Error e, QString, shellext::net::PathState) { answers << 2 << int(e.type()); });
    QVERIFY(QueueObserver::waitFor([&] { return answers.size() == 4; }));
    QVERIFY(answers.contains(1) && answers.contains(2));
    QCOMPARE(answers.count(int(Error::NotOpen)), 1);
    bool stopped = false;
    sync.stop([&](Error) { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
  }

  void moveWhileRunningAndAReplacedMove() {
    SyncFolder f;
    Sync sync(ConfigData{});
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    bool started = false;
    sync.start([&](Error) { started = true; });
    QVERIFY(QueueObserver::waitFor([&] { return started; }));
    Error running;
    std::shared_ptr<syncdata> record;
    sync.move(f.base + "/elsewhere", [&](Error e, std::shared_ptr<syncdata> d) { running = e; record = d; });
    QCOMPARE(running.type(), Error::InvalidState);
    QVERIFY(record && record->local.isEmpty());
    QCOMPARE(sync.data(), f.data);
    bool stopped = false;
    sync.stop([&](Error) { stopped = true; });
    QVERIFY(QueueObserver::waitFor([&] { return stopped; }));
    QList<int> calls;
    sync.move(f.base + "/one", [&](Error e, std::shared_ptr<syncdata>) { calls << 1 << int(e.type()); });
    sync.move(f.base + "/two", [&](Error e, std::shared_ptr<syncdata>) { calls << 2 << int(e.type()); });
    QCOMPARE(calls, (QList<int>{1, int(Error::InvalidState)}));
    QVERIFY(QueueObserver::waitFor([&] { return calls.size() == 4; }));
    QCOMPARE(calls[2], 2);
    QTest::qWait(100);
    QCOMPARE(calls.size(), 4);
  }

  void moveWhenStoppedTakesTheMovedRecord() {
    SyncFolder f;
    Sync sync(ConfigData{});
    QVERIFY(sync.setup(f.data).type() == Error::NoError);
    Error result(Error::UnkownError, "unset");
    std::shared_ptr<syncdata> record;
    sync.move(f.base + "/dest/", [&](Error e, std::shared_ptr<syncdata> d) { result = e; record = d; });
    int refused = -1;
    sync.start([&](Error e) { refused = e.type(); });
    QCOMPARE(refused, int(Error::InvalidState));
    QVERIFY(QueueObserver::waitFor([&] { return result.type() != Error::UnkownError; }));
    QVERIFY2(result.type() == Error::NoError, qPrintable(result.errorString()));
    QCOMPARE(record->local, f.base + "/dest/Sync");
    QCOMPARE(sync.data(), record);
    bool started = false;
    sync.start([&](Error e) { started = e.type() == Error::NoError; });
    QVERIFY(QueueObserver::waitFor([&] { return started; }));
    sync.shutdown();
  }

  // Shutdown stops the engine, which saves its state, and waits for the thread.
  void shutdownStopsTheEngine() {
    SyncFolder f;
    auto sync = std::make_unique<Sync>(ConfigData{});
    QVERIFY(sync->setup(f.data).type() == Error::NoError);
    bool started = false;
    sync->start([&](Error) { started = true; });
    QVERIFY(QueueObserver::waitFor([&] { return started; }));
    QFile::remove(f.data->syncstatefilepath());
    QVERIFY(MolvoTest::writeFile(f.local("kept.txt"), "kept"));
    sync->shutdown();
    QVERIFY(QFile::exists(f.data->syncstatefilepath()));
    QVERIFY(!sync->thread_()->isRunning());
    sync.reset();
  }

  // What lived on the sync thread (the engine, its running event, the wrapper) is deleted on
  // that thread before it ends, not afterwards from this one, where its timers cannot be
  // stopped. A running event that will not abort is let go: the engine still saves its state
  // and drops its context, and the stop that was waiting for the event is answered once.
  void shutdownDuringAnEventThatWillNotAbort() {
    SyncFolder f;
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::Upload ? QueueObserver::Hold : QueueObserver::Complete;
    });
    obs.setAbortsAtOnce(false);
    MSyncManager::setEventTickInterval(40);
    MSyncManager::setEventHoldInterval(100);
    const auto restore = qScopeGuard([] {
      MSyncManager::setEventTickInterval(FSEvents::DefaultTickMs);
      MSyncManager::setEventHoldInterval(int(EventFilter::DefaultHoldMs));
    });
    std::unique_ptr<Sync> sync = startedSync(f);
    QVERIFY(sync);
    QThread* const syncThread = sync->thread_();
    QVERIFY(MolvoTest::writeFile(f.local("a.txt"), "a"));
    QVERIFY(QueueObserver::waitFor([&] { return obs.held() != nullptr; }));
    const auto deletedOn = trackDeletions(
        {{"wrapper", sync->wrapper()}, {"engine", sync->wrapper()->manager()}, {"event", obs.held()}});
    int stops = 0;
    sync->stop([&](Error) { ++stops; });
    QFile::remove(f.data->syncstatefilepath());
    QVERIFY(MolvoTest::writeFile(f.local("kept.txt"), "kept"));
    sync->shutdown();
    QCOMPARE(stops, 1);
    QVERIFY(QFile::exists(f.data->syncstatefilepath()));
    QVERIFY(!context_instance::current());
    for (const char* name : {"wrapper", "engine", "event"}) QCOMPARE(deletedOn->value(name), syncThread);
    Error after(Error::UnkownError, "unset");
    sync->start([&](Error e) { after = e; });
    QCOMPARE(after.type(), Error::NotOpen);
    sync.reset();
    QCoreApplication::processEvents();
    QCOMPARE(stops, 1);
  }

  // A stop ends inside one of the engine's own calls; the engine goes afterwards, still on
  // the sync thread, also when the facade ends right behind the stop.
  void facadeEndsRightAfterAStop() {
    SyncFolder f;
    std::unique_ptr<Sync> sync = startedSync(f);
    QVERIFY(sync);
    QThread* const syncThread = sync->thread_();
    const auto deletedOn =
        trackDeletions({{"wrapper", sync->wrapper()}, {"engine", sync->wrapper()->manager()}});
    bool stopped = false;
    sync->stop([&](Error) { stopped = true; });
    sync.reset();
    QVERIFY(stopped);
    QCOMPARE(deletedOn->value("engine"), syncThread);
    QCOMPARE(deletedOn->value("wrapper"), syncThread);
  }

 private:
  // A facade whose engine has started on the set-up folder; empty when it did not start.
  static std::unique_ptr<Sync> startedSync(SyncFolder& f) {
    auto sync = std::make_unique<Sync>(ConfigData{});
    if (sync->setup(f.data).type() != Error::NoError) return nullptr;
    bool started = false;
    sync->start([&](Error e) { started = e.type() == Error::NoError; });
    if (!QueueObserver::waitFor([&] { return started; })) return nullptr;
    return sync;
  }

  // The thread each object is deleted on, filled in as they go (read once the thread ended).
  static std::shared_ptr<QHash<QString, QThread*>> trackDeletions(const QList<QPair<QString, QObject*>>& objects) {
    auto seen = std::make_shared<QHash<QString, QThread*>>();
    for (const auto& o : objects)
      QObject::connect(o.second, &QObject::destroyed, [seen, name = o.first] { seen->insert(name, QThread::currentThread()); });
    return seen;
  }
};

MOLVO_TEST_MAIN(TestSync)
#include "tst_sync.moc"
