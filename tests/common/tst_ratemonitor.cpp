/*
 * Checks how transferred bytes become rates, and how rates become text. Bytes reported through
 * progress gather until tick, which files them in a history and calls the callback for the
 * identifiers. The rate is the average per tick times the number of ticks in a second, so tests
 * call tick themselves and need no clock.
 */
#include "common/ratemonitor.h"
#include "testenv.h"

using Net::RateMonitor;

class TestRateMonitor : public QObject {
  Q_OBJECT

 private slots:
  void ratesAfterKnownTransfers() {
    RateMonitor m(250);
    QList<QList<qint64>> reports;
    m.setFunc([&](qint64 id, qint64 bps, qint64 done, qint64 total) {
      reports.append({id, bps, done, total});
    });
    QVERIFY(m.add(1, 10000));
    QVERIFY(m.add(2, 500));
    QCOMPARE(std::get<2>(m.progress(1)), qint64(0));  // nothing until the first tick

    m.progress(1, 1000);
    m.progress(2, 200);
    m.progress(2, -5);     // ignored
    m.progress(99, 1000);  // unknown: ignored
    m.tick();
    // At 250 ms there are 4 ticks a second: 1000 * 4 = 4000 and 200 * 4 = 800, together 4800.
    QCOMPARE(reports, (QList<QList<qint64>>{{1, 4000, 1000, 10000}, {2, 800, 200, 500}}));
    QCOMPARE(m.globalProgress(), qint64(4800));

    // The average runs over the filled slots only: (1000 + 0) / 2 per tick.
    m.tick();
    // The average of 500 per tick times 4 gives 2000. Identifier 2 falls to 100 * 4 = 400, hence
    // the sum of 2400 below.
    QCOMPARE(m.progress(1), std::make_tuple(qint64(1000), qint64(10000), qint64(2000)));
    QCOMPARE(m.globalProgress(), qint64(2400));

    // After 20 more idle ticks the history holds only zeros.
    for (int i = 0; i < RateMonitor::kHistory; ++i) m.tick();
    QCOMPARE(std::get<2>(m.progress(1)), qint64(0));

    m.remove(2);
    QCOMPARE(m.progress(2), std::make_tuple(qint64(0), qint64(0), qint64(0)));
  }

  void factorIsIntegerDivided() {
    RateMonitor m(300);
    m.add(7, 0);
    m.progress(7, 1000);
    m.tick();  // no callback set: the tick still runs
    // 1000 / 300 is cut to 3 ticks a second, so 1000 bytes show as 3000.
    QCOMPARE(std::get<2>(m.progress(7)), qint64(3000));
  }

  void addTwiceKeepsTheFirst() {
    RateMonitor m(250);
    QVERIFY(m.add(5, 100));
    QVERIFY(!m.add(5, 999));
    QCOMPARE(std::get<1>(m.progress(5)), qint64(100));
  }

  void bpsToString_data() {
    QTest::addColumn<qint64>("bps");
    QTest::addColumn<bool>("bits");
    QTest::addColumn<QString>("text");
    // The leading space belongs to the text for zero and negative rates; a small positive rate
    // that is cut to 0 has none.
    QTest::newRow("zero bytes") << qint64(0) << false << " 0 KB/s";
    QTest::newRow("negative bits") << qint64(-3) << true << " 0 Kbit/s";
    QTest::newRow("below one KB") << qint64(1023) << false << "0 KB/s";
    QTest::newRow("exactly 1024 KB") << qint64(1024 * 1024) << false << "1024 KB/s";
    QTest::newRow("two MB") << qint64(2097152) << false << "2.00 MB/s";
    QTest::newRow("1024 Kbit is not above") << qint64(131072) << true << "1024 Kbit/s";
    // 132096 * 8 / 1024 is 1032 Kbit, and 1032 / 1024 rounds to 1.01.
    QTest::newRow("just above 1024 Kbit") << qint64(132096) << true << "1.01 Mbit/s";
  }
  void bpsToString() {
    QFETCH(qint64, bps);
    QFETCH(bool, bits);
    QFETCH(QString, text);
    QCOMPARE(RateMonitor::bps_to_string(bps, bits), text);
  }
};

MOLVO_TEST_MAIN(TestRateMonitor)
#include "tst_ratemonitor.moc"
