/*
 * Follows a reuploadtask from add_results() through the look-ups in both databases to the posted
 * statistics and the finish callback. The emulator and the two database files are set up once and
 * shared, while init() clears the recorded requests and restores the token mode before each test.
 * Results that arrive through the event loop are awaited with the QTRY macros, which keep it
 * turning.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "../servertestenv.h"
#include "emulator/customerapi.h"
#include "lookupfixture.h"
#include "server/tasks/abstracetask.h"
#include "testenv.h"

using emu::CustomerApi;

class TestReuploadTask : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  // Owned by the test object, so the configuration outlives initTestCase().
  std::unique_ptr<TLSConfig> tls;
  QString folder;

  // The finish callback keeps the bare pointer, so the counter has to outlive the task; declaring
  // it before the task in each test ensures that.
  std::shared_ptr<reuploadtask> makeTask(int* finishes) {
    auto t = std::make_shared<reuploadtask>(folder + "/sm.db", folder + "/dlsq.db");
    t->setPauseMs(0);
    t->set_finish([finishes](Error) { ++*finishes; });
    return t;
  }

  // Drops the six characters of "stats=", undoes the percent-encoding and parses the JSON. A body
  // without that prefix gives an empty object, whose numbers read as 0.
  static QJsonObject statsOf(const emu::Request& r) {
    if (!r.body.startsWith("stats=")) return {};
    return QJsonDocument::fromJson(QByteArray::fromPercentEncoding(r.body.mid(6))).object();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = ServerTest::connect(emu);
    folder = MolvoTest::makeTempFolder();
    QVERIFY(LookupFixture::scanDatabase(folder + "/sm.db", {{"/b/one", "c1"}, {"/b/both", "c2"}}));
    QVERIFY(LookupFixture::syncDatabase(folder + "/dlsq.db", {{"/s/both", "c2"}, {"/s/three", "c3"}}));
  }
  void init() {
    CustomerApi::of(emu) = CustomerApi();
    TokenFixture::get().mode = TokenFixture::Grant;
  }

  void aPassFindsScanFirstAndPostsItsStatistics() {
    Mftp::set_default_device(QStringLiteral("PC & Co=ö").toUtf8());
    int finishes = 0;
    auto t = makeTask(&finishes);
    // c1 is only in the scan file, c2 is in both and scan wins, c3 is only in the sync file;
    // "none" and "C1" match nothing because case counts. That makes 3 found of 5.
    t->add_results({"c1", "none", "c2", "c3", "C1"});
    QTRY_COMPARE(finishes, 1);
    const std::vector<reuploadtask::Found> expected{
        {"c1", {"scan", "/b/one"}}, {"c2", {"scan", "/b/both"}}, {"c3", {"sync", "/s/three"}}};
    QCOMPARE(t->found(), expected);
    QTRY_COMPARE(CustomerApi::of(emu).stats.size(), 1);
    const emu::Request r = CustomerApi::of(emu).stats.first();
    QCOMPARE(r.path, QStringLiteral("/opin/tasks/%1/UPLOAD_CHECKSUMS/storeTaskStats").arg(emu.account().user.username));
    QCOMPARE(r.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer ") + TokenFixture::get().token);
    QCOMPARE(r.header("x-client-taskversion"), QByteArray("1"));
    QCOMPARE(r.header("x-client-device"), QByteArray("PC%20%26%20Co%3D%C3%B6"));
    QCOMPARE(QByteArray::fromBase64(r.header("X-Mfs-DeviceName-Base64")), QStringLiteral("PC & Co=ö").toUtf8());
    QVERIFY(!r.body.contains('&'));  // one form field, whatever the device is called
    const QJsonObject stats = statsOf(r);
    QCOMPARE(stats.value("device_name").toString(), QStringLiteral("PC & Co=ö"));
    QCOMPARE(stats.value("found").toInt(), 3);
    QCOMPARE(stats.value("looked_for").toInt(), 5);
    QVERIFY(stats.contains("duration_ms"));
    QCOMPARE(QJsonDocument(stats).toJson(QJsonDocument::Indented),
             QByteArray::fromPercentEncoding(r.body.mid(6)));  // indented, keys in order
    // Leaves time for a second finish call to show up.
    QTest::qWait(100);
    QCOMPARE(finishes, 1);
  }

  void anEmptyListFinishesAtOnceWithoutStatistics() {
    int finishes = 0;
    auto t = makeTask(&finishes);
    t->add_results({});
    // Compared without waiting: the callback has to run inside add_results().
    QCOMPARE(finishes, 1);
    QTest::qWait(200);
    QCOMPARE(CustomerApi::of(emu).stats.size(), 0);
  }

  void anAbortedPassReportsTheWholeList() {
    int finishes = 0;
    auto t = makeTask(&finishes);
    int asked = 0;
    // True on the third question only, so the pass must end at that answer and not ask again. By
    // then c1 has matched and c2 has not, hence 1 found, while looked_for stays at the 10 given.
    t->set_abort_func([&asked] { return ++asked == 3; });
    t->add_results({"none", "c1", "x", "c2", "c3", "a", "b", "c", "d", "e"});
    QTRY_COMPARE(CustomerApi::of(emu).stats.size(), 1);
    const QJsonObject stats = statsOf(CustomerApi::of(emu).stats.first());
    QCOMPARE(stats.value("looked_for").toInt(), 10);
    QCOMPARE(stats.value("found").toInt(), 1);
    QTRY_COMPARE(finishes, 1);
  }

  void withoutATokenNothingIsPostedAndTheTaskFinishes() {
    TokenFixture::get().mode = TokenFixture::Fail;
    int finishes = 0;
    auto t = makeTask(&finishes);
    t->error(Error(QStringLiteral("list failed")));
    Error got;
    // Replaces the callback from makeTask() to catch the error as well; the one set before the
    // pass must reach it.
    t->set_finish([&](Error e) {
      ++finishes;
      got = e;
    });
    t->add_results({"c1"});
    QTRY_COMPARE(finishes, 1);
    QCOMPARE(got.errorString(), QStringLiteral("list failed"));
    QCOMPARE(t->found().size(), size_t(1));
    QTest::qWait(100);
    QCOMPARE(CustomerApi::of(emu).stats.size(), 0);
  }

  void pushAsksOnce() {
    int finishes = 0;
    auto t = makeTask(&finishes);
    int pushes = 0;
    t->set_push([&pushes] { ++pushes; });
    t->push();
    t->push();
    QCOMPARE(pushes, 1);
  }
};

MOLVO_TEST_MAIN(TestReuploadTask)
#include "tst_reuploadtask.moc"
