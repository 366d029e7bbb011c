// Transfer statistics: the report's bookkeeping and JSON form, and the batches the statistics
// thread posts to the emulator's endpoint.

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/uploadstatistics.h"
#include "protocol/transfer/uplstats.h"
#include "testenv.h"

using uplr::report;

// The tests with a fixed time line move the clock member by hand; batchesPerPeriod waits in real
// time, since the batches go out by period.
class tst_uplstats : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  // Milliseconds as the reports see them; initTestCase hands them a function that reads this
  // member.
  qint64 clock = 0;

 private slots:
  void initTestCase() {
    QVERIFY(emu.start());
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    report::setClock([this] { return clock; });
  }
  // Removes the clock function, which captures this and must not be called once the test object is
  // gone.
  void cleanupTestCase() { report::setClock({}); }

  // The gaps between growing counts are 300 and 700 ms, so 700 is kept. The jump of the clock to
  // 100000 before the first status is not a pause, and the 5000 ms before the repeated 3000 do not
  // count, as nothing new was sent.
  void statusKeepsTheLongestPause() {
    auto r = report::create();
    clock = 100000;
    r->status(1000, 4000);
    clock += 300;
    r->status(2000, 4000);
    clock += 700;
    r->status(3000, 4000);
    clock += 5000;
    r->status(3000, 4000);  // no growth: ignored
    r->status(2500, 4000);
    QCOMPARE(r->longest_pause, qint64(700));
    QCOMPARE(r->completed, qint64(3000));
    // Time of the last status that brought progress: 100000 + 300 + 700.
    QCOMPARE(r->last_status_ms, qint64(101000));
  }

  // A tick is judged by what has happened since the one before: idle before the first byte, active
  // after new bytes, waiting when all 4000 are out. The tick right after the final status is still
  // active, hence 2 idle, 2 active and 3 waiting.
  void ticksAreActiveIdleOrWaiting() {
    auto r = report::create();
    r->total_bytes = 4000;
    r->poke();  // nothing sent yet
    r->poke();
    r->status(1000, 4000);
    r->poke();
    r->status(4000, 4000);
    r->poke();
    r->poke();  // all sent, waiting for the answer
    r->poke();
    r->poke();
    QCOMPARE(r->idle_ticks, 2);
    QCOMPARE(r->active_ticks, 2);
    QCOMPARE(r->waiting_ticks, 3);
    const QJsonObject m = r->json().value("metrics").toObject();
    QCOMPARE(m.value("transfer-ticks").toObject().value("idle").toInt(), 2);
    // For the request as a whole, waiting for the answer is idle time as well: 2 + 3 = 5.
    QCOMPARE(m.value("request-ticks").toObject().value("idle").toInt(), 5);
    QCOMPARE(m.value("request-ticks").toObject().value("tick_len_ms").toInt(), 50);
  }

  void jsonLeavesOutWhatIsEmpty_data() {
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("empty") << false << QStringList{"metrics", "tags"};
    QTest::newRow("filled") << true << QStringList{"error", "metrics", "random_data", "tags", "uri", "xid"};
  }
  void jsonLeavesOutWhatIsEmpty() {
    QFETCH(bool, filled);
    QFETCH(QStringList, keys);
    auto r = report::create();
    if (filled) {
      r->xid = "123456789012";
      r->uri = "https://u/x";
      r->error = Error(Error::Timeout, QString());
      r->random_data.insert("k", 1);
      r->tags << "TIMEOUT";
      r->started_ms = 1000;
      r->ended_ms = 1500;
    }
    const QJsonObject o = r->json();
    // QJsonObject returns its keys sorted, so the expected lists are in alphabetical order.
    QCOMPARE(o.keys(), keys);
    const QJsonObject m = o.value("metrics").toObject();
    QCOMPARE(m.value("tls_setup").toInt(), 0);
    // Taken from the two time stamps: 1500 - 1000 = 500.
    QCOMPARE(m.value("total_time").toInt(), filled ? 500 : 0);
  }

  // Two reports of one period go out in one POST; a period without reports sends nothing; a
  // failing endpoint loses its batch and the next one is sent all the same.
  void batchesPerPeriod() {
    // Set before initialize, and short, so that the waits below span whole periods.
    uplr::uplstats::setPeriod(200);
    uplr::uplstats::initialize(emu.url(emu::Role::Api).toString(), "stats agent");
    uplr::uplstats::initialize(QStringLiteral("https://elsewhere.invalid"), "second");  // ignored
    auto& st = emu.state<emu::UploadStatistics>();
    auto stats = uplr::uplstats::create();
    for (const char* x : {"100000000001", "100000000002"}) {
      auto r = report::create();
      r->xid = QString::fromLatin1(x);
      stats->report(r);
    }
    QVERIFY(emu::Emulator::waitFor([&] { return st.batches.size() == 1; }));
    QCOMPARE(st.batches.first().size(), 2);
    // Three periods of 200 ms without a report must leave the count at one.
    QTest::qWait(600);
    QCOMPARE(st.batches.size(), 1);
    const auto posts = emu.requests(emu::Role::Api, QStringLiteral("/stats/batch/desktop"));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.first().security, emu::Security::Tls);
    QCOMPARE(posts.first().header("User-Agent"), QByteArray("stats agent"));

    // The emulator records a batch even when it answers 500, so the count reaches 2 here.
    st.failWith = 500;
    stats->report(report::create());
    QVERIFY(emu::Emulator::waitFor([&] { return st.batches.size() == 2; }));
    st.failWith = 0;
    stats->report(report::create());
    QVERIFY(emu::Emulator::waitFor([&] { return st.batches.size() == 3; }));
    // One report only: the one from the failed post was dropped and not sent again.
    QCOMPARE(st.batches.last().size(), 1);

    st.apiKey = QStringLiteral("another key");
    stats->report(report::create());
    // With a different key expected, the post is counted as refused.
    QVERIFY(emu::Emulator::waitFor([&] { return st.refused == 1; }));
    uplr::uplstats::shutdown();
  }
};

MOLVO_TEST_MAIN(tst_uplstats)
#include "tst_uplstats.moc"
