/*
 * Checks how a rate in bytes per second becomes grants that reserveBytes hands out, half a
 * second's worth per tick. Requests draw the allowance down until newSecond refills it. An
 * identifier may also have a rate of its own, tested here next to a larger common one. Most tests
 * run the tick by hand to stay independent of time; the last one lets init start the real timer.
 */
#include <QSignalSpy>

#include "common/mratecontroller.h"
#include "testenv.h"

class TestMRateController : public QObject {
  Q_OBJECT

  // The tick, as the timer would run it.
  static void tick(MRateController& c) { QMetaObject::invokeMethod(&c, "newSecond", Qt::DirectConnection); }

 private slots:
  void unlimited() {
    MRateController c;
    QCOMPARE(c.reserveBytes(1 << 30, "a"), qint64(1 << 30));
    QCOMPARE(c.reserveBytes(7, "b"), qint64(7));
    // Zero here means that no limit is set, not that nothing may be sent.
    QCOMPARE(c.availiablePerTick(), 0LL);
  }

  void grantsStayWithinTheTick() {
    MRateController c;
    c.changeRate(1000);
    QCOMPARE(c.availiablePerTick(), 500LL);
    QCOMPARE(c.reserveBytes(400, "a"), qint64(400));
    // Only what is left of the allowance, never more.
    QCOMPARE(c.reserveBytes(400, "a"), qint64(100));
    QCOMPARE(c.reserveBytes(1, "a"), qint64(0));
    // The slot is looked up by name at run time, so renaming newSecond would still compile and
    // show only as an allowance that is not refilled.
    tick(c);
    QCOMPARE(c.reserveBytes(1, "a"), qint64(1));
    // One byte of the fresh 500 is already spent, which leaves 499.
    QCOMPARE(c.reserveBytes(10000, "a"), qint64(499));
    c.changeRate(1001);
    // The halving is in integers: 1001 / 2 gives 500.
    QCOMPARE(c.availiablePerTick(), 500LL);
  }

  void ownRateStartsAfreshEveryTick() {
    MRateController c;
    c.changeRate(100000);
    c.changeRate(1000, "slow");
    QVERIFY(c.isSingleRated("slow"));
    QCOMPARE(c.rateForId("slow"), qint64(1000));
    QCOMPARE(c.availiablePerTick("slow"), 500LL);
    // Only a rate of its own is reported for an identifier; the common 50000 per tick is not.
    QCOMPARE(c.availiablePerTick("other"), 0LL);
    QCOMPARE(c.reserveBytes(300, "slow"), qint64(300));
    QCOMPARE(c.reserveBytes(300, "slow"), qint64(200));
    QCOMPARE(c.reserveBytes(300, "slow"), qint64(0));
    QCOMPARE(c.reserveBytes(3000, "other"), qint64(3000));
    // The next tick lets the identifier go on instead of holding it back for good.
    for (int i = 0; i < 3; ++i) {
      tick(c);
      QCOMPARE(c.reserveBytes(1000, "slow"), qint64(500));
    }
    c.changeRate(0, "slow");
    QVERIFY(!c.isSingleRated("slow"));
    QCOMPARE(c.rateForId("slow"), qint64(0));
    QCOMPARE(c.reserveBytes(1000, "slow"), qint64(1000));
  }

  void negativeRatesLimitNothing() {
    MRateController c;
    c.changeRate(-1000);
    c.changeRate(-5, "x");
    QVERIFY(!c.isSingleRated("x"));
    QCOMPARE(c.reserveBytes(700, "x"), qint64(700));
    QCOMPARE(c.reserveBytes(700, "y"), qint64(700));
    c.changeRate(1000, "x");
    c.changeRate(-1, "x");
    QVERIFY(!c.isSingleRated("x"));
  }

  void tinyRatesStillMove() {
    MRateController c;
    c.changeRate(1);
    // Half of 1 would round down to 0 and block the transfer for good, so the allowance is at
    // least one byte.
    QCOMPARE(c.reserveBytes(10, "a"), qint64(1));
    QCOMPARE(c.reserveBytes(10, "a"), qint64(0));
    tick(c);
    QCOMPARE(c.reserveBytes(10, "a"), qint64(1));
  }

  void starvedList() {
    MRateController c;
    c.addStarved("x");
    c.addStarved("x");
    c.addStarved("y");
    QCOMPARE(c.starvedDownloads(), QStringList({"x", "y"}));
    c.removeStarved("x");
    QCOMPARE(c.starvedDownloads(), QStringList({"y"}));
    // Ending the control of an identifier must clear both its own rate and its starved entry.
    c.changeRate(500, "y");
    c.endRateControllerForId("y");
    QVERIFY(c.starvedDownloads().isEmpty());
    QVERIFY(!c.isSingleRated("y"));
  }

  void tickSignalsStarvedFirst() {
    MRateController c;
    QStringList order;
    connect(&c, &MRateController::starvedDownloadsGogo, this, [&] { order << "starved"; });
    connect(&c, &MRateController::otherDownloadsGogo, this, [&] { order << "other"; });
    c.init(1000);
    QCOMPARE(c.availiablePerTick(), 500LL);
    QCOMPARE(c.reserveBytes(500, "a"), qint64(500));
    QTRY_VERIFY_WITH_TIMEOUT(order.size() >= 2, 3000);
    // Later ticks may already have added entries, so only the first pair is compared.
    QCOMPARE(order.mid(0, 2), QStringList({"starved", "other"}));
    // The first 500 used up the allowance; this grant needs the refill by the timer.
    QCOMPARE(c.reserveBytes(500, "a"), qint64(500));
  }
};

MOLVO_TEST_MAIN(TestMRateController)
#include "tst_mratecontroller.moc"
