/*
 * Checks how the controller shares out a byte budget and when it signals waiting downloads. The
 * table-driven test plays a string of steps against one controller and ends its ticks by hand, so
 * it never waits. The next test lets the real timer run and checks the order of the two wake-up
 * signals, and the last checks which call creates that timer.
 */
#include <QSignalSpy>
#include <QTimer>

#include "protocol/transfer/downloadratecontroller.h"
#include "testenv.h"

using Mftp::DownloadRateController;

class TestDownloadRateController : public QObject {
  Q_OBJECT
 private slots:
  // Each step: "<bytes>=<grant>" reserves for download 1, "<bytes>@<id>=<grant>" for another,
  // "T" ends the tick, "rate:<n>" sets the total rate, "own:<id>:<n>" a download's own rate.
  void grantsPerTick_data() {
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<QString>("steps");
    QTest::newRow("no limit grants everything, any tick") << qint64(0) << "99999999=99999999 1=1 T 4096=4096";
    QTest::newRow("budget is half the rate per tick")
        << qint64(100000) << "30000=30000 30000=20000 1=0 T 30000=30000";
    QTest::newRow("request equal to what remains") << qint64(100000) << "40000=40000 10000=10000 1=0";
    // With 100 of the tick's 50000 bytes left, a request for 4096 gets 512. That overdraws the
    // tick, so the next request gets 0.
    QTest::newRow("small remainder rounds up to 512, then nothing")
        << qint64(100000) << "49900=49900 4096=512 4096=0 T 4096=4096";
    QTest::newRow("a remainder grant never exceeds the request")
        << qint64(100000) << "49900=49900 300=300 1=0";
    // The second 800 gets 0 rather than a part, while download 2 still gets its 800 in the same
    // tick.
    QTest::newRow("own rate caps one download, not the others")
        << qint64(10000000) << "own:1:2000 800=800 800=0 800@2=800 T 800=800";
    QTest::newRow("own rate is not looked at without a total limit")
        << qint64(0) << "own:1:2000 800=800 800=800";
    QTest::newRow("cleared own rate") << qint64(10000000) << "own:1:2000 800=800 own:1:0 800=800";
    QTest::newRow("no limit again at once") << qint64(100000) << "50000=50000 1=0 rate:0 70000=70000";
    QTest::newRow("a negative rate means no limit") << qint64(-5) << "70000=70000";
  }
  void grantsPerTick() {
    QFETCH(qint64, rate);
    QFETCH(QString, steps);
    DownloadRateController c;
    c.changeRate(rate);
    for (const QString& step : steps.split(QLatin1Char(' '))) {
      if (step == QLatin1String("T")) {
        // changeRate() alone starts no timer, so ticks come only from here. The slot is called by
        // name, and the check fails if that name no longer resolves.
        QVERIFY(QMetaObject::invokeMethod(&c, "newSecond"));
      } else if (step.startsWith(QLatin1String("rate:"))) {
        c.changeRate(step.mid(5).toLongLong());
      } else if (step.startsWith(QLatin1String("own:"))) {
        const QStringList p = step.split(QLatin1Char(':'));
        // The step puts the id first but the call takes the rate first: own:1:2000 becomes
        // changeRate(2000, 1).
        c.changeRate(p[2].toLongLong(), p[1].toLongLong());
      } else {
        const QStringList p = step.split(QLatin1Char('='));
        const QStringList ask = p[0].split(QLatin1Char('@'));
        const qint64 id = ask.size() > 1 ? ask[1].toLongLong() : 1;
        QVERIFY2(c.reserveBytes(ask[0].toLongLong(), id) == p[1].toLongLong(), qPrintable(step));
      }
    }
  }

  void tickWakesStarvedThenOthers() {
    DownloadRateController c;
    c.init(100000);
    QCOMPARE(c.reserveBytes(50000, 1), 50000);
    QCOMPARE(c.reserveBytes(10, 1), 0);
    c.addStarved(1);
    c.addStarved(1);
    QCOMPARE(c.starvedDownloads(), QSet<qint64>{1});
    // Lifting the limit neither empties the starved set nor stops the tick: both signals still
    // have to come.
    c.changeRate(0);

    QStringList order;
    connect(&c, &DownloadRateController::starvedDownloadsGogo, this, [&] { order << "starved"; });
    connect(&c, &DownloadRateController::otherDownloadsGogo, this, [&] { order << "others"; });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 5000);
    QCOMPARE(order, (QStringList{"starved", "others"}));
    QCOMPARE(c.reserveBytes(900000, 1), 900000);

    // Only the end of a download takes it out of the starved set.
    c.changeRate(1000, 1);
    c.endRateControllerForId(77);
    QCOMPARE(c.starvedDownloads(), QSet<qint64>{1});
    // Ending the download also drops its own rate, set above for this check.
    c.endRateControllerForId(1);
    QVERIFY(c.starvedDownloads().isEmpty());
    QVERIFY(!c.isSingleRated(1));
  }

  void onlyInitStartsTheTick() {
    DownloadRateController idle;
    idle.changeRate(100000);
    QVERIFY(!idle.findChild<QTimer*>());

    DownloadRateController ticking;
    ticking.init(100000);
    // A second init() must reuse the timer, and a rate of 0 must leave it running.
    ticking.init(0);
    const QList<QTimer*> timers = ticking.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers[0]->isActive());
    QCOMPARE(timers[0]->interval(), 500);
    QCOMPARE(ticking.rate(), 0);
  }
};

MOLVO_TEST_MAIN(TestDownloadRateController)
#include "tst_downloadratecontroller.moc"
