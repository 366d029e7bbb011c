#include <QSignalSpy>

#include "logcapture.h"
#include "testenv.h"
#include "updater/cancheckupdate.h"
#include "updater/clientupdater.h"

namespace {

Mftp::Channel channelOf(const QString& version, bool forced = false) {
  Mftp::Channel c;
  c.version = version;
  c.forceUpdate = forced;
  return c;
}

}  // namespace

// The schedule on a test clock, and what an answer of the update channel becomes.
class TestClientUpdater : public QObject {
  Q_OBJECT

  qint64 now = 1700000000;
  int checks = 0;

  std::unique_ptr<CanCheckUpdate> schedule() {
    auto s = std::make_unique<CanCheckUpdate>(3600);
    s->setClock([this] { return now; });
    s->check = [this] { ++checks; };
    return s;
  }

 private slots:
  void init() { checks = 0; }

  void firstStartChecksAtOnce() {
    auto s = schedule();
    s->queueCheck();
    QCOMPARE(checks, 1);
    QVERIFY(s->enabled && s->checking);
    QVERIFY(!s->timer.isActive());
    // Answered: the next one is an interval away.
    s->answered();
    QCOMPARE(s->lastCheck, now);
    QVERIFY(s->timer.isActive());
    QCOMPARE(s->timer.interval(), 3600 * 1000);
    QCOMPARE(s->timer.timerType(), Qt::VeryCoarseTimer);
  }

  // A check is due from the interval less a second on, so a timer a second early still checks.
  void startAfterTheLastAnswer_data() {
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("checksNow");
    QTest::addColumn<int>("timerMs");
    QTest::newRow("3598 s: the timer gets the 2 s left") << 3598 << false << 2000;
    QTest::newRow("3599 s: at once") << 3599 << true << -1;
    QTest::newRow("10 s") << 10 << false << 3590 * 1000;
    QTest::newRow("clock set back an hour: one interval") << -3600 << false << 3600 * 1000;
  }
  void startAfterTheLastAnswer() {
    QFETCH(int, age);
    QFETCH(bool, checksNow);
    QFETCH(int, timerMs);
    auto s = schedule();
    s->poke();
    s->answered();
    s->stop();
    checks = 0;
    now += age;
    s->queueCheck();
    QCOMPARE(checks, checksNow ? 1 : 0);
    QCOMPARE(s->timer.isActive(), !checksNow);
    if (timerMs > 0) QCOMPARE(s->timer.interval(), timerMs);
    // A tick that comes when the check is due checks; an early one does not.
    if (!checksNow) {
      s->tick();
      QCOMPARE(checks, 0);
      now += timerMs / 1000;
      s->tick();
      QCOMPARE(checks, age >= 0 ? 1 : 0);
    }
    now -= age;
  }

  void pokeAndStopDuringACheck() {
    auto s = schedule();
    s->queueCheck();
    QCOMPARE(checks, 1);
    // A poke while the first is under way starts a second one.
    s->poke();
    QCOMPARE(checks, 2);
    s->tick();  // never while one is under way
    QCOMPARE(checks, 2);
    now += 5;
    s->answered();
    QVERIFY(!s->checking);
    QCOMPARE(s->lastCheck, now);
    // Stopped while the second is under way: it is still answered, the timer stays off.
    s->checking = true;
    s->stop();
    now += 5;
    s->answered();
    QCOMPARE(s->lastCheck, now);
    QVERIFY(!s->timer.isActive());
    QVERIFY(!s->enabled);
    s->tick();
    QCOMPARE(checks, 2);
  }

  // What each answer reports, the hook first; "Already updated" once per new version text.
  void answers() {
    LogCapture log;
    QObject owner;
    auto* u = new ClientUpdater(
        ClientVersion::fromString(QStringLiteral("3.2.104.1160")), QStringLiteral("Molvo"),
        QStringLiteral("Release"), MolvoTest::makeTempFolder(), "ua", [] { return QString(); }, &owner);
    QStringList order;
    u->setNewVersionHook([&](bool newer, ClientVersion v) {
      order << QStringLiteral("hook %1 %2").arg(newer).arg(v.toString());
    });
    connect(u, &ClientUpdater::updateAvailiable, this, [&](bool newer, ClientVersion v) {
      order << QStringLiteral("signal %1 %2").arg(newer).arg(v.toString());
    });
    for (const char* version : {"3.2.104.1160", "3.2.104.1160", "3.1.0.0", "3.2.104.1160", ""})
      u->check_finished(channelOf(QString::fromLatin1(version)));
    QCOMPARE(order, (QStringList{"hook 0 3.2.104.1160", "signal 0 3.2.104.1160", "hook 0 3.2.104.1160",
                                 "signal 0 3.2.104.1160", "hook 0 3.1.0.0", "signal 0 3.1.0.0",
                                 "hook 0 3.2.104.1160", "signal 0 3.2.104.1160", "hook 0 Unknown",
                                 "signal 0 Unknown"}));
    const QStringList already = log.matching(QStringLiteral("Already updated"));
    QCOMPARE(already.size(), 4);
    QVERIFY2(already.at(0).contains("Already updated 3.2.104.1160 >= 3.2.104.1160 for molvo/release"),
             qPrintable(already.at(0)));
    QCOMPARE(u->newversion().toString(), QStringLiteral("Unknown"));
    // Nothing downloaded: an install request does nothing at all.
    QSignalSpy errors(u, &ClientUpdater::updateError);
    u->update();
    QTest::qWait(50);
    QCOMPARE(errors.count(), 0);
    QVERIFY(!u->hasDownloadedUpdate());
    u->shutdown();
  }

  // A crossing or older offer is never taken for an update; no download starts for it.
  void noDowngradeIsOffered() {
    QObject owner;
    auto* u = new ClientUpdater(
        ClientVersion::fromString(QStringLiteral("3.3.0.0")), QStringLiteral("molvo"),
        QStringLiteral("release"), MolvoTest::makeTempFolder(), "ua", [] { return QString(); }, &owner);
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    QList<bool> newer;
    u->setNewVersionHook([&](bool n, ClientVersion) { newer << n; });
    for (const char* version : {"3.2.104.1160", "3.2.999.0", "4.x.0.0"})
      u->check_finished(channelOf(QString::fromLatin1(version), true));
    QCOMPARE(newer, (QList<bool>{false, false, false}));
    QCOMPARE(reports.count(), 3);
    for (const auto& r : reports) QVERIFY(!r.at(0).toBool());
    u->shutdown();
  }
};

MOLVO_TEST_MAIN(TestClientUpdater)
#include "tst_clientupdater.moc"
