/*
 * Checks how RateController divides a byte limit among upload devices, tick by tick. A device is
 * registered for an id, and requestBytes() with that id answers how many bytes may be sent now,
 * zero meaning wait. A tick opens a new budget and wakes waiting devices through readyRead. The
 * tests call the tick themselves without running an event loop, so the timer cannot add one and
 * the grants can be compared exactly. Apart from the process-wide controller set up in
 * initTestCase(), each test uses a controller of its own.
 */
#include <QAtomicInt>
#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <map>
#include <memory>

#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uploaddevice.h"
#include "testenv.h"

using Mftp::UploadDevice;

class TestRateController : public QObject {
  Q_OBJECT
 private:
  QString m_file;

  // The slot is called by name, so it has to stay known to the meta-object system. Caller and
  // controller share a thread here, which makes the call direct: its effects are visible when
  // tick() returns.
  static void tick(RateController& rc) { QVERIFY(QMetaObject::invokeMethod(&rc, "tick")); }

 private slots:
  void initTestCase() {
    // This is the first call to initialize(), and firstCallSetsTheProcessController() relies on
    // its values 6 and 0.
    RateController::initialize(6, 0);
    m_file = MolvoTest::makeTempFolder() + QStringLiteral("/body");
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1000, 'x'));
  }

  // Devices a, b, c are registered before the first step. Steps: "a<want>=<grant>" asks for
  // device a, "T" ends the tick, "close:a" unregisters a, "rate:<n>" changes the limit.
  void grantsPerTick_data() {
    QTest::addColumn<int>("maxUploads");
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<QString>("steps");
    QTest::newRow("no limit grants in full") << 6 << qint64(0) << "a1000000=1000000 T a5=5";
    // A tick lasts 300 ms, so 100000 bytes a second make 30000 a tick: 20000 is granted, then the
    // remaining 10000, then nothing. The first budget is there before any tick.
    QTest::newRow("one device gets the tick's budget")
        << 6 << qint64(100000) << "a20000=20000 a20000=10000 a1=0 T a40000=30000 a1=0";
    QTest::newRow("limit switched off grants in full at once")
        << 6 << qint64(100000) << "a30000=30000 a1=0 rate:0 a500000=500000";
    // The 40000 bytes granted without a limit are not charged to the first budget, which is still
    // the full 30000.
    QTest::newRow("limit switched on later") << 6 << qint64(0) << "a40000=40000 rate:100000 a40000=30000";
    // The budget is 2000000 * 0.3 = 600000. Once it is spent, a device may draw one burst of
    // 600000 / 6 + 2 = 100002 bytes. Device b still gets its byte after a has used up its own
    // burst, and the tick renews the burst.
    QTest::newRow("one burst per device and tick at high budgets")
        << 6 << qint64(2000000) << "a600000=600000 a500000=100002 a1=0 b1=1 T a600000=600000 a200000=100002";
    // 1700000 * 0.3 = 510000 stays below 524288, so nothing follows the spent budget.
    QTest::newRow("no burst below a budget of 524288") << 6 << qint64(1700000) << "a510000=510000 a1=0";
    QTest::newRow("parallel count of 0 counts as 1 in the burst share")
        << 0 << qint64(2000000) << "a600000=600000 a900000=600002";
    // Of the first 300000 bytes 200000 are left. With two devices registered, b can draw the new
    // 300000 plus half of that leftover, 400000 together.
    QTest::newRow("leftover of the last tick is shared out")
        << 6 << qint64(1000000) << "a100000=100000 T b400000=400000 a1=0";
    // Of the 60000 bytes per tick only 10000 are used when a is refused. It has had its turn and
    // gets more only after b has been served.
    QTest::newRow("low rate: devices take turns")
        << 2 << qint64(200000) << "a10000=10000 T a10000=10000 a10000=0 b10000=10000 a10000=10000";
    QTest::newRow("low rate, one upload at a time: no turns")
        << 1 << qint64(200000) << "a10000=10000 T a10000=10000 a10000=10000 b10000=10000";
    QTest::newRow("credit after an idle tick is drawn once the budget is overdrawn")
        << 6 << qint64(1000000) << "T T a400000=400000 b100000=100000 b300000=300000 a1=0";
    // A single byte granted before the second tick makes the difference to the row above: b gets
    // nothing here, where it could still draw 400000 there.
    QTest::newRow("no credit after a tick that granted")
        << 6 << qint64(1000000) << "T a1=1 T a400000=400000 b1=0";
    QTest::newRow("closed device gets nothing while limited") << 6 << qint64(100000) << "close:a a1=0 b1=1";
  }
  void grantsPerTick() {
    QFETCH(int, maxUploads);
    QFETCH(qint64, rate);
    QFETCH(QString, steps);
    RateController rc(maxUploads, rate);
    std::map<QChar, std::unique_ptr<UploadDevice>> devices;
    std::map<QChar, int> ids;
    for (QChar name : {QChar('a'), QChar('b'), QChar('c')}) {
      // Only devices whose letter occurs somewhere in the steps are registered. The word "close:"
      // contains a c, so that row registers device c as well.
      if (!steps.contains(name)) continue;
      devices[name] = std::make_unique<UploadDevice>(m_file, 1000);
      ids[name] = rc.addUploadDevice(devices[name].get());
    }
    for (const QString& step : steps.split(QLatin1Char(' '))) {
      if (step == QLatin1String("T")) {
        tick(rc);
      } else if (step.startsWith(QLatin1String("rate:"))) {
        rc.changeRate(step.mid(5).toLongLong());
      } else if (step.startsWith(QLatin1String("close:"))) {
        rc.removeUploadDevice(ids[step.at(6)]);
      } else {
        const QStringList p = step.mid(1).split(QLatin1Char('='));
        QVERIFY2(rc.requestBytes(ids[step.at(0)], p[0].toLongLong()) == p[1].toLongLong(), qPrintable(step));
      }
    }
  }

  void idsStartAtTwo() {
    RateController rc(6, 0);
    UploadDevice d(m_file, 1000);
    // Adding the same device twice gives two ids; the controller does not look for duplicates.
    QCOMPARE(rc.addUploadDevice(&d), 2);
    QCOMPARE(rc.addUploadDevice(&d), 3);
  }

  void parallelCountNeverBelowOne() {
    RateController rc(6, 0);
    QSignalSpy spy(&rc, &RateController::maxUploadsChanged);
    rc.changeMaxUploads(0);
    rc.changeMaxUploads(3);
    QCOMPARE(spy.size(), 2);
    // The signal carries the corrected value 1, not the 0 that was passed in.
    QCOMPARE(spy[0][0].toInt(), 1);
    QCOMPARE(spy[1][0].toInt(), 3);
  }

  void timerRunsOnceLimited() {
    RateController rc(6, 0);
    QTimer* timer = rc.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    rc.changeRate(100000);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 300);
    QCOMPARE(rc.currentRate(), 100000);
    rc.changeRate(0);
    // Lifting the limit leaves the timer running; only the rate goes back to 0.
    QVERIFY(timer->isActive());
    QCOMPARE(rc.currentRate(), 0);
  }

  void tickWakesDevicesLeftWaiting() {
    RateController rc(6, 100000);
    UploadDevice served(m_file, 1000);
    UploadDevice waiting(m_file, 1000);
    QSignalSpy servedSpy(&served, &QIODevice::readyRead);
    QSignalSpy waitingSpy(&waiting, &QIODevice::readyRead);
    rc.addUploadDevice(&waiting);
    const int id = rc.addUploadDevice(&served);
    tick(rc);
    tick(rc);
    // The grant falls between the second and third tick, so the served device ends with one wake
    // fewer than the device that never asked.
    QCOMPARE(rc.requestBytes(id, 10), 10);
    tick(rc);
    QCOMPARE(servedSpy.size(), 1);
    QCOMPARE(waitingSpy.size(), 2);
  }

  // A reader that asks for more than a tick gives, as the network layer does, reads again only
  // when woken: it is woken at every tick and so gets the whole limit, not every other tick's.
  void busyReaderGetsTheFullRate_data() {
    QTest::addColumn<qint64>("rate");
    QTest::newRow("256 Kbit/s") << qint64(32768);
    QTest::newRow("2 Mbit/s") << qint64(262144);
  }
  void busyReaderGetsTheFullRate() {
    QFETCH(qint64, rate);
    RateController rc(6, rate);
    UploadDevice device(m_file, 1000);
    QSignalSpy woken(&device, &QIODevice::readyRead);
    const int id = rc.addUploadDevice(&device);
    qint64 sent = 0;
    auto readUntilRefused = [&] {
      // Asking until the answer is 0 marks the device as waiting, which is what earns it a wake at
      // the next tick. At 262144 a tick holds about 78600 bytes, so the first request is met in
      // full and the second gets the rest.
      for (qint64 g; (g = rc.requestBytes(id, 65536)) > 0;) sent += g;
    };
    readUntilRefused();
    constexpr int ticks = 20;
    int wakes = 0;
    for (int i = 0; i < ticks; ++i) {
      tick(rc);
      if (woken.size() > wakes) {
        wakes = woken.size();
        readUntilRefused();
      }
    }
    QCOMPARE(wakes, ticks);
    // The extra one is the budget that was available before the first tick.
    QCOMPARE(sent, RateController::rateFromTickLength(rate) * (ticks + 1));
  }

  void firstCallSetsTheProcessController() {
    RateController* first = RateController::instance();
    QVERIFY(first);
    RateController::initialize(2, 5000);
    QCOMPARE(RateController::instance(), first);
    QCOMPARE(RateController::maxUploads(), 6);
    QCOMPARE(first->currentRate(), 0);
  }

  // Devices come and go in another thread while the ticks wake them: a device that has closed
  // must never be woken afterwards.
  void devicesClosingDuringTicks() {
    RateController rc(6, 100000);
    QAtomicInt done(0);
    const QString file = m_file;
    std::unique_ptr<QThread> churn(QThread::create([&rc, &done, file] {
      for (int i = 0; i < 2000; ++i) {
        auto device = std::make_unique<UploadDevice>(file, 1000);
        const int id = rc.addUploadDevice(device.get());
        QThread::yieldCurrentThread();
        // The controller was given a plain pointer, so the device has to be unregistered before
        // the unique_ptr deletes it at the end of the round.
        rc.removeUploadDevice(id);
      }
      done.storeRelease(1);
    }));
    churn->start();
    while (!done.loadAcquire()) tick(rc);
    QVERIFY(churn->wait(30000));
  }
};

MOLVO_TEST_MAIN(TestRateController)
#include "tst_ratecontroller.moc"
