#include <QSignalSpy>
#include <QTemporaryFile>

#include "testenv.h"
#include "updater/clientupdater.h"

namespace {
ClientUpdater* makeUpdater(QObject* parent) {
  return new ClientUpdater(ClientVersion::fromString(QStringLiteral("3.2.104.1160")), QStringLiteral("molvo"),
                           QStringLiteral("stable"), MolvoTest::makeTempFolder(), "ua", [] { return QString(); }, parent);
}
}  // namespace

class TestClientUpdater : public QObject {
  Q_OBJECT

  QString feedPath;

  void writeFeed(const QByteArray& json) {
    QVERIFY(MolvoTest::writeFile(feedPath, json));
    qputenv("MOLVO_UPDATE_FEED", feedPath.toLocal8Bit());
  }

 private slots:
  void initTestCase() { feedPath = MolvoTest::makeTempFolder() + QStringLiteral("/feed.json"); }
  void cleanup() {
    qunsetenv("MOLVO_UPDATE_FEED");
    ClientUpdater::setCheckFunction(nullptr);
  }

  void versionText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four parts") << "3.2.104.1160" << "3.2.104.1160";
    QTest::newRow("missing parts are -1") << "3.2" << "3.2.-1.-1";
    QTest::newRow("not a number") << "x.1.2.3" << "Unknown";
    QTest::newRow("empty") << "" << "Unknown";
  }
  void versionText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ClientVersion::fromString(text).toString(), shown);
  }

  void versionsOrderByTheirParts() {
    QVERIFY(ClientVersion::fromString("3.2.104.1160") < ClientVersion::fromString("3.2.105.0"));
    QVERIFY(ClientVersion::fromString("3.10.0.0") < ClientVersion::fromString("4.0.0.0"));
    QVERIFY(!(ClientVersion::fromString("3.2.0.0") < ClientVersion::fromString("3.2.0.0")));
  }

  // Every check reports once, after poke() has returned, the hook before the signal.
  void aCheckReportsOnce_data() {
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<bool>("newversion");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("forced");
    QTest::newRow("no feed: nothing newer") << QByteArray() << false << "3.2.104.1160" << false;
    QTest::newRow("newer") << QByteArray(R"({"version":"3.3.0.1"})") << true << "3.3.0.1" << false;
    QTest::newRow("forced") << QByteArray(R"({"version":"3.3.0.1","forced":true})") << true << "3.3.0.1" << true;
    QTest::newRow("older is not newer") << QByteArray(R"({"version":"3.1.0.0"})") << false << "3.2.104.1160" << false;
    QTest::newRow("unreadable feed") << QByteArray("{not json") << false << "3.2.104.1160" << false;
  }
  void aCheckReportsOnce() {
    QFETCH(QByteArray, feed);
    QFETCH(bool, newversion);
    QFETCH(QString, version);
    QFETCH(bool, forced);
    if (!feed.isEmpty()) writeFeed(feed);
    QObject owner;
    ClientUpdater* u = makeUpdater(&owner);
    QStringList order;
    u->setNewVersionHook([&](bool, ClientVersion) { order << "hook"; });
    connect(u, &ClientUpdater::updateAvailiable, this, [&] { order << "signal"; });
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    u->poke();
    QCOMPARE(reports.count(), 0);
    QTRY_COMPARE(reports.count(), 1);
    QTest::qWait(20);
    QCOMPARE(reports.count(), 1);
    QCOMPARE(order, QStringList({"hook", "signal"}));
    QCOMPARE(reports.at(0).at(0).toBool(), newversion);
    const ClientVersion v = reports.at(0).at(1).value<ClientVersion>();
    QCOMPARE(v.toString(), version);
    QCOMPARE(v.forced(), forced);
    QCOMPARE(u->hasDownloadedUpdate(), newversion);
  }

  void aSilentChannelNeverReports() {
    writeFeed(R"({"answer":"never"})");
    QObject owner;
    ClientUpdater* u = makeUpdater(&owner);
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    u->poke();
    QTest::qWait(50);
    QCOMPARE(reports.count(), 0);
  }

  // Installing is not available: asking says so, and only when a version is ready.
  void updateInstallsNothing() {
    QObject owner;
    ClientUpdater* u = makeUpdater(&owner);
    QSignalSpy errors(u, &ClientUpdater::updateError);
    u->update();
    QTest::qWait(20);
    QCOMPARE(errors.count(), 0);

    writeFeed(R"({"version":"9.0.0.0"})");
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    u->poke();
    QTRY_COMPARE(reports.count(), 1);
    u->update();
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY(!errors.at(0).at(0).value<Error>().errorString().isEmpty());
  }

  // start() checks at once the first time, then not again within the interval.
  void startChecksAtMostOncePerInterval() {
    QObject owner;
    ClientUpdater* u = makeUpdater(&owner);
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    u->start();
    QTRY_COMPARE(reports.count(), 1);
    u->start();
    QTest::qWait(50);
    QCOMPARE(reports.count(), 1);
  }

  // A late answer of an earlier check is dropped, so each check reports at most once.
  void aRepeatedAnswerIsDropped() {
    ClientUpdater::Report held;
    ClientUpdater::setCheckFunction([&](ClientVersion, ClientUpdater::Report r) { held = r; });
    QObject owner;
    ClientUpdater* u = makeUpdater(&owner);
    QSignalSpy reports(u, &ClientUpdater::updateAvailiable);
    u->poke();
    QTRY_VERIFY(bool(held));
    held(false, ClientVersion());
    held(false, ClientVersion());
    QCOMPARE(reports.count(), 1);
    u->shutdown();
    u->poke();
    QTest::qWait(20);
    QCOMPARE(reports.count(), 1);
  }
};

MOLVO_TEST_MAIN(TestClientUpdater)
#include "tst_clientupdater.moc"
