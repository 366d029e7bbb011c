// The empty event: it completes once, successfully, and keeps the newest change uuid.
#include <QSignalSpy>
#include "testenv.h"
#include <QtTest>

#include "sync/events/memptyevent.h"

using namespace MSync;

namespace {
// Checks an event that does no work but carries a change uuid. The uuids below are set against
// each other in pairs, one held and one offered, and the event must keep the held one unless the
// other is truly later. A second test starts the event twice and expects a single, delayed
// completion.
const MolvoCommon::MUuid kOld("{1e0a1b00-0000-1000-8000-000000000001}");
const MolvoCommon::MUuid kNew("{1f0a1b00-0000-1000-8000-000000000001}");
// Shares its time fields with kOld and differs only in the last group, ff against 01. Comparing
// whole values would call it newer; comparing times must not.
const MolvoCommon::MUuid kSameTime("{1e0a1b00-0000-1000-8000-0000000000ff}");
// A version 4 uuid, so it holds no time. Its first group, 6f1c8a2e, is larger than that of kOld
// and must still not win.
const MolvoCommon::MUuid kRandom("{6f1c8a2e-4b1d-4c3a-9e1f-0a1b2c3d4e5f}");
}  // namespace

class TestEmptyEvent : public QObject {
  Q_OBJECT
 private slots:
  void keepsTheNewestUuid_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("kept");
    QTest::newRow("null offered") << kOld.toString() << QString() << kOld.toString();
    QTest::newRow("older offered") << kNew.toString() << kOld.toString() << kNew.toString();
    QTest::newRow("same time offered") << kOld.toString() << kSameTime.toString() << kOld.toString();
    QTest::newRow("newer offered") << kOld.toString() << kNew.toString() << kNew.toString();
    QTest::newRow("not time-based offered") << kOld.toString() << kRandom.toString() << kOld.toString();
  }
  void keepsTheNewestUuid() {
    QFETCH(QString, held);
    QFETCH(QString, offered);
    QFETCH(QString, kept);
    MEmptyEvent e{MolvoCommon::MUuid(held)};
    e.addUUID(offered.isEmpty() ? MolvoCommon::MUuid() : MolvoCommon::MUuid(offered));
    QCOMPARE(e.lastUuid().toString(), kept);
    QCOMPARE(e.toString(), "OutOfScope " + kept);
  }

  void completesOnceAndSucceeds() {
    MEmptyEvent e(kOld);
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    e.startEvent();
    // The second start comes before the first completion was delivered, and must not queue another
    // one.
    e.startEvent();
    QCOMPARE(done.count(), 0);  // on the next turn of the loop
    QTest::qWait(20);
    QCOMPARE(done.count(), 1);
    QVERIFY(e.wasSuccess());
    QVERIFY(!e.isLocal());
    QVERIFY(!e.pathIsActive("/anything"));
    QCOMPARE(e.eventType(), 16);
  }
};

MOLVO_TEST_MAIN(TestEmptyEvent)
#include "tst_memptyevent.moc"
