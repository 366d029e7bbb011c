// The event queue: one event at a time in arrival order, and the questions change handling asks.
#include <QSignalSpy>

#include "queueobserver.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/events/syncevents.h"
#include "testenv.h"

using namespace MSync;
using MolvoTest::QueueObserver;

namespace {
const MolvoCommon::MUuid kOld("{1e0a1b00-0000-1000-8000-000000000001}");
const MolvoCommon::MUuid kNew("{1f0a1b00-0000-1000-8000-000000000001}");

// An event that refuses to run.
class InvalidEvent : public MAbstractEvent {
 public:
  InvalidEvent() : MAbstractEvent(MAbstractEvent::Upload) {}
  bool validateEvent() override { return false; }
};
}  // namespace

class TestEventQueue : public QObject {
  Q_OBJECT

  // Deletes what the queue hands back, as the manager does.
  static void adopt(MSyncEventQueue& q) {
    QObject::connect(&q, &MSyncEventQueue::eventFinished, &q, [&q](MAbstractEvent* e) {
      e->deleteLater();
      q.pushNextEvent();
    });
  }

 private slots:
  void runsOneAtATimeInOrder() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    MSyncEventQueue q(nullptr);
    adopt(q);
    QSignalSpy working(&q, &MSyncEventQueue::working);
    q.addEvent(new MUploadEvent("/l/a", false));
    q.addEvent(new MLocalDeleteEvent("/l/b"));
    q.addEvent(new MEmptyEvent(kOld));
    QCOMPARE(obs.records().size(), 1);  // the first started at once, the others wait
    QCOMPARE(working.count(), 2);       // no working(true) for the empty event
    QVERIFY(q.isProcessing());
    const qint64 first = q.currentEvent()->sequenceNumber();
    QVERIFY(first >= 1);
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 2; }));
    QCOMPARE(q.currentEvent()->sequenceNumber(), first + 1);
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 3; }));
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return !q.isProcessing(); }));
    QCOMPARE(obs.summary(), (QStringList{"MUploadEvent /l/a", "MLocalDeleteEvent /l/b", "MEmptyEvent"}));
    QCOMPARE(working.last().at(0).toBool(), false);
  }

  void invalidEventCompletesWithoutRunning() {
    QueueObserver obs;
    MSyncEventQueue q(nullptr);
    QList<MAbstractEvent*> finished;
    connect(&q, &MSyncEventQueue::eventFinished, this, [&](MAbstractEvent* e) { finished << e; });
    q.addEvent(new InvalidEvent);
    QVERIFY(finished.isEmpty());  // its completion comes through the event loop
    QVERIFY(QueueObserver::waitFor([&] { return finished.size() == 1; }));
    QVERIFY(!finished[0]->wasSuccess());
    QCOMPARE(obs.records().size(), 0);
    delete finished[0];
  }

  void queries() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    MSyncEventQueue q(nullptr);
    adopt(q);
    QVERIFY(!q.isConfirming());
    q.addEvent(new MLocalMoveEvent("/l/a", "/l/b", false));
    q.addEvent(new MDownloadEvent(false));
    q.addEvent(new MUploadEvent("/l/u", false));
    QVERIFY(q.isMoving("/l/a"));
    QVERIFY(q.isMoving("/l/b/inner"));
    QVERIFY(!q.isMoving("/l/ab"));
    QVERIFY(!q.hasQueuedDownloadEvent());  // the download waits, but is not last
    QVERIFY(q.hasQueuedUploadEvent());
    QVERIFY(!q.isUploading("/l/u"));      // only the running upload counts
    QVERIFY(!q.isConfirming());
    q.resetAndConfirm(kOld);
    QCOMPARE(q.waitingCount(), 1);
    QVERIFY(q.isConfirming());
  }

  void resetConfirmsTheNewestWaitingUuid() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    MSyncEventQueue q(nullptr);
    adopt(q);
    q.addEvent(new MUploadEvent("/l/a", false));
    q.addEvent(new MEmptyEvent(kNew));
    q.resetAndConfirm(kOld);
    obs.completeHeld();
    QVERIFY(QueueObserver::waitFor([&] { return obs.records().size() == 2; }));
    QCOMPARE(obs.records().last().type, int(MAbstractEvent::ConfirmState));
    QCOMPARE(obs.records().last().uuid, kNew.toString());
    // A running state check covers a reset: nothing changes.
    q.addEvent(new MUploadEvent("/l/b", false));
    q.resetAndConfirm(kOld);
    QCOMPARE(q.waitingCount(), 1);
  }

  // The local echo of a remote delete of /a/b is recognised for /a/b and below, not for the
  // sibling /a/bc, whose own delete must still reach the server.
  void recentDeleteCoversOnlyItsTree() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent* e) {
      return e->eventType() == MAbstractEvent::RemoteDelete ? QueueObserver::Complete : QueueObserver::Hold;
    });
    MSyncEventQueue q(nullptr);
    q.setRecentDeleteWindow(300);
    QList<MAbstractEvent*> finished;
    connect(&q, &MSyncEventQueue::eventFinished, this, [&](MAbstractEvent* e) { finished << e; });
    auto ctx = std::make_shared<msynccontext>(std::make_shared<syncdata>("/r", "/a", "u", "/app", "/app/db"));
    context_instance::mInstance = std::make_shared<context_instance>(ctx);
    q.addEvent(new MDeletePathEvent("/r/b", kOld));
    q.addEvent(new MUploadEvent("/other", false));  // keeps the queue from running empty
    context_instance::mInstance.reset();
    QVERIFY(QueueObserver::waitFor([&] { return finished.size() == 1; }));
    QVERIFY(q.isDeleting("/a/b"));
    QVERIFY(q.isDeleting("/a/b/c"));
    QVERIFY(!q.isDeleting("/a/bc"));
    QVERIFY(!q.isDeleting("/a"));
    QVERIFY(QueueObserver::waitFor([&] { return !q.isDeleting("/a/b"); }, 2000));
    qDeleteAll(finished);
  }

  void stopAbortsRunningAndDropsWaiting() {
    QueueObserver obs;
    obs.setPolicy([](MAbstractEvent*) { return QueueObserver::Hold; });
    MSyncEventQueue q(nullptr);
    adopt(q);
    q.addEvent(new MUploadEvent("/l/a", false));
    q.addEvent(new MUploadEvent("/l/b", false));
    const int live = MAbstractEvent::current_events;
    QVERIFY(q.stop());
    QCOMPARE(MAbstractEvent::current_events, live - 2);
    QVERIFY(!q.isProcessing());

    obs.setAbortsAtOnce(false);
    q.addEvent(new MUploadEvent("/l/c", false));
    QVERIFY(!q.stop());
    QVERIFY(q.isProcessing());
  }
};

MOLVO_TEST_MAIN(TestEventQueue)
#include "tst_msynceventqueue.moc"
