// The network manager's worker on its own thread and tick, with tasks of the test's own that end
// when the test says so: the limit of six, retries after a disabled network object, a restore
// after an incomplete creation, removal of a folder with tasks in flight, refusals, and a
// graceful stop that waits for the tasks in flight.

#include <QMutex>
#include "testenv.h"
#include <thread>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include "emulator/emulator.h"
#include "protocol/core/connection.h"
#include "protocol/core/networkrequest.h"
#include "protocol/core/serverpath.h"
#include "upload/network/networkmanagerworker.h"

namespace {

using Req = NetworkManagerWorker::Request;

// The tasks not yet destroyed, under their lock. The worker destroys a task on its own thread
// whenever it likes, so the test thread asks this, not a QPointer, before it posts to one: a
// task's destructor takes the lock first, so a post made under the lock always comes before
// the destruction that takes it away.
// One for the whole program: the worker's destructor may still destroy tasks after the test's
// own members are gone.
struct LiveTasks {
  QMutex lock;
  QSet<QObject*> alive;
};
LiveTasks liveTasks;

// A task that ends when the test finishes it, with the error the test chose.
class FakeTask : public Mftp::NetworkRequest {
 public:
  FakeTask(QString what, Error outcome, LiveTasks* live)
      : Mftp::NetworkRequest(Mftp::ServerPath(), nullptr), what(std::move(what)), outcome(std::move(outcome)),
        live(live) {
    live->alive.insert(this);  // made under the lock
  }
  ~FakeTask() override {
    QMutexLocker l(&live->lock);
    live->alive.remove(this);
  }
  QString toString() const override { return what; }
  Error start() override { return Error(); }
  void abort() override {
    QMetaObject::invokeMethod(this, [this] { end(Error(Error::Cancelled, QString())); }, Qt::QueuedConnection);
  }
  void end(const Error& e) {
    if (ended) return;
    ended = true;
    setError(e);
    finish();
  }
  void endAsPlanned() { endAsPlanned(this); }
  // Safe from any thread while the task may be ending on its own: the task is looked at only in
  // its own thread, and a task deleted before then takes the posted call with it.
  static void endAsPlanned(QObject* task) {
    QMetaObject::invokeMethod(task, [task] {
      auto* t = static_cast<FakeTask*>(task);
      t->end(t->outcome);
    }, Qt::QueuedConnection);
  }

 protected:
  void parseData(QByteArray) override {}

 public:
  QString what;
  Error outcome;
  bool ended = false;
  LiveTasks* live;
};

class TestWorker : public NetworkManagerWorker {
 public:
  TestWorker() : NetworkManagerWorker(Credentials(), Mftp::Device()) {}

  LiveTasks& live = liveTasks;
  QMutex& lock = live.lock;
  QList<QObject*> started;  // every task started, in order; ask live.alive before touching one
  QHash<int, Error> outcomes;  // by action: the error its tasks end with
  QList<int> actions;          // the action of every started task
  bool autoEnd = false;        // end each task at once

  int startedCount() {
    QMutexLocker l(&lock);
    return started.size();
  }
  void endTask(int i) {
    QMutexLocker l(&lock);
    QObject* t = started.at(i);
    if (live.alive.contains(t)) FakeTask::endAsPlanned(t);
  }

 protected:
  Mftp::NetworkRequest* make(Req* r) {
    QMutexLocker l(&lock);
    auto* t = new FakeTask(QStringLiteral("fake %1").arg(r->path), outcomes.value(int(r->action)), &live);
    started << t;
    actions << int(r->action);
    if (autoEnd) t->endAsPlanned();
    return t;
  }
  Mftp::NetworkRequest* startOperation(Req* r, Mftp::Connection* c) override {
    if (r->action == Req::Delete || r->action == Req::Restore || r->action == Req::Move) return make(r);
    return NetworkManagerWorker::startOperation(r, c);
  }
  Mftp::NetworkRequest* startMountpointTask(Req* r, Mftp::Connection*) override { return make(r); }
};

BackupFolder folder(int id, const QString& path = QStringLiteral("/home/u/docs")) {
  BackupFolder f;
  f.id = id;
  f.name = QStringLiteral("Docs%1").arg(id);
  f.localPath = path;
  return f;
}

Req* request(Req::Kind kind, Req::Action action, int mp, const QString& path) {
  auto* r = new Req();
  r->kind = kind;
  r->action = action;
  r->mountpointId = mp;
  r->path = path;
  return r;
}

Req* availability(const BackupFolder& f, Req::Action a) {
  Req* r = request(Req::Mountpoint, a, f.id, f.localPath);
  r->mountpoint = f;
  return r;
}

}  // namespace


class tst_networkmanagerworker : public QObject {
  Q_OBJECT

  std::unique_ptr<TestWorker> w;

  bool waitFor(const std::function<bool()>& c, int ms = 5000) { return emu::Emulator::waitFor(c, ms); }

 private slots:
  void initTestCase() {
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<BackupFolder>("BackupFolder");
  }
  void init() {
    w = std::make_unique<TestWorker>();
    w->startThread();
  }
  void cleanup() {
    {
      QMutexLocker l(&w->lock);
      for (QObject* t : w->started)
        if (w->live.alive.contains(t)) FakeTask::endAsPlanned(t);
    }
    QVERIFY(w->stopThread(false));
    w.reset();
  }

  void sixTasksThenTheSeventh() {
    QSignalSpy avail(w.get(), &NetworkManagerWorker::available);
    w->enqueue(availability(folder(1), Req::Available));
    for (int i = 0; i < 7; ++i)
      w->enqueue(request(Req::File, Req::Delete, 1, QStringLiteral("/home/u/docs/f%1").arg(i)));
    QVERIFY(waitFor([&] { return w->startedCount() == 6; }));
    QCOMPARE(avail.size(), 1);
    QTest::qWait(600);  // a few ticks
    QCOMPARE(w->startedCount(), 6);
    w->endTask(0);
    QVERIFY(waitFor([&] { return w->startedCount() == 7; }));
  }

  void refusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("folderId");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("folder never activated")
        << int(Req::File) << int(Req::Delete) << 5 << "/home/u/docs/x" << int(Error::UnavailableMountpoint)
        << "This mountpoint (5) has not been activated by the mountpoint manager(1)";
    QTest::newRow("create of an active folder")
        << int(Req::Mountpoint) << int(Req::Create) << 2 << "/home/u/docs" << int(Error::InvalidRequest)
        << "The request type '2 : 2 : /home/u/docs' was not understood by the worker";
    QTest::newRow("delete outside the backup folder")
        << int(Req::File) << int(Req::Delete) << 2 << "/home/u/other/x" << int(Error::InvalidRequest)
        << "The path /home/u/other/x is not inside its backup folder /home/u/docs";
    QTest::newRow("delete climbing out of the backup folder")
        << int(Req::Folder) << int(Req::Delete) << 2 << "/home/u/docs/../secret" << int(Error::InvalidRequest)
        << "The path /home/u/docs/../secret is not inside its backup folder /home/u/docs";
    QTest::newRow("delete of the folder itself as a folder")
        << int(Req::Folder) << int(Req::Delete) << 2 << "/home/u/docs" << int(Error::InvalidRequest)
        << "The path /home/u/docs is not inside its backup folder /home/u/docs";
  }
  void refusals() {
    QFETCH(int, kind);
    QFETCH(int, action);
    QFETCH(int, folderId);
    QFETCH(QString, path);
    QFETCH(int, type);
    QFETCH(QString, text);
    QSignalSpy failures(w.get(), &NetworkManagerWorker::failure);
    QSignalSpy avail(w.get(), &NetworkManagerWorker::available);
    w->enqueue(availability(folder(2), Req::Available));
    QVERIFY(waitFor([&] { return avail.size() == 1; }));
    Req* r = request(Req::Kind(kind), Req::Action(action), folderId, path);
    r->mountpoint = folder(folderId);
    w->enqueue(r);
    QVERIFY(waitFor([&] { return failures.size() == 1; }));
    const Error e = failures.first().first().value<Error>();
    QCOMPARE(int(e.type()), type);
    QCOMPARE(e.errorString(), text);
    QCOMPARE(w->startedCount(), 0);
  }

  void disabledNetworkIsRetriedTwice() {
    QSignalSpy removed(w.get(), QOverload<int, QString, int, int, bool, bool, Error>::of(&NetworkManagerWorker::removed));
    QSignalSpy failures(w.get(), &NetworkManagerWorker::failure);
    w->outcomes.insert(int(Req::Delete), Error(Error::NetworkDisabled, QString()));
    w->autoEnd = true;
    w->enqueue(availability(folder(3), Req::Available));
    w->enqueue(request(Req::File, Req::Delete, 3, QStringLiteral("/home/u/docs/x")));
    QVERIFY(waitFor([&] { return removed.size() == 1; }));
    QCOMPARE(w->startedCount(), 3);
    QCOMPARE(removed.first().at(6).value<Error>().type(), Error::NetworkDisabled);
    QVERIFY(waitFor([&] { return failures.size() == 1; }));
    QTest::qWait(300);
    QCOMPARE(w->startedCount(), 3);
  }

  void incompleteCreationIsRestored() {
    QSignalSpy created(w.get(), QOverload<BackupFolder, Error>::of(&NetworkManagerWorker::created));
    QSignalSpy failures(w.get(), &NetworkManagerWorker::failure);
    w->outcomes.insert(int(Req::Create), Error(Error::Incomplete, QStringLiteral("deleted, needs restore")));
    w->autoEnd = true;
    w->enqueue(availability(folder(4), Req::Create));
    QVERIFY(waitFor([&] { return created.size() == 1; }));
    QCOMPARE(w->actions, (QList<int>{int(Req::Create), int(Req::Restore)}));
    QCOMPARE(created.first().at(1).value<Error>().type(), Error::NoError);
    QCOMPARE(created.first().at(0).value<BackupFolder>().id, 4);
    QCOMPARE(failures.size(), 0);
  }

  void unavailableWaitsForItsTasks() {
    QSignalSpy gone(w.get(), &NetworkManagerWorker::unavailable);
    QSignalSpy removed(w.get(), QOverload<int, QString, int, int, bool, bool, Error>::of(&NetworkManagerWorker::removed));
    w->enqueue(availability(folder(6), Req::Available));
    w->enqueue(request(Req::File, Req::Delete, 6, QStringLiteral("/home/u/docs/a")));
    w->enqueue(request(Req::File, Req::Delete, 6, QStringLiteral("/home/u/docs/b")));
    QVERIFY(waitFor([&] { return w->startedCount() == 2; }));
    w->enqueue(availability(folder(6), Req::Unavailable));
    QVERIFY(waitFor([&] { return gone.size() == 1; }));
    QCOMPARE(gone.first().first().toInt(), 6);
    QCOMPARE(removed.size(), 0);
    // With nothing in flight it comes at once.
    w->enqueue(availability(folder(7), Req::Available));
    w->enqueue(availability(folder(7), Req::Unavailable));
    QVERIFY(waitFor([&] { return gone.size() == 2; }));
  }

  void dequeueDropsAQueuedRequest() {
    QSignalSpy removed(w.get(), QOverload<int, QString, int, int, bool, bool, Error>::of(&NetworkManagerWorker::removed));
    w->enqueue(request(Req::File, Req::Delete, 8, QStringLiteral("/home/u/docs/q")));
    QVERIFY(w->dequeue(QStringLiteral("/home/u/docs/q")));
    QVERIFY(!w->dequeue(QStringLiteral("/home/u/docs/none")));
    QTest::qWait(600);
    QCOMPARE(w->startedCount(), 0);
    QCOMPARE(removed.size(), 0);
  }

  // A graceful stop goes on servicing completions until nothing is in flight.
  void gracefulStopEndsOnceTasksAreDone() {
    w->enqueue(availability(folder(9), Req::Available));
    w->enqueue(request(Req::File, Req::Delete, 9, QStringLiteral("/home/u/docs/s")));
    QVERIFY(waitFor([&] { return w->startedCount() == 1; }));
    // The stop blocks this thread; the task ends from another one meanwhile.
    std::thread ender([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      w->endTask(0);
    });
    QElapsedTimer t;
    t.start();
    const bool stopped = w->stopThread(false);
    ender.join();
    QVERIFY(stopped);
    QVERIFY(t.elapsed() >= 300);
    QCOMPARE(w->inFlight(), 0);
    w->startThread();  // for cleanup
  }
};

MOLVO_TEST_MAIN(tst_networkmanagerworker)
#include "tst_networkmanagerworker.moc"
