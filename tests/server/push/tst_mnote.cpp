// The push channel against the emulator's push host over wss, with short intervals.
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "common/mlogger.h"
#include "pushfixture.h"
#include "testenv.h"

using MNote::mnote;
using MNote::MNotification;
using MNote::subscription;

namespace {
using NotePtr = std::shared_ptr<MNotification>;
using SubPtr = std::shared_ptr<subscription>;

// What one client saw, in order.
struct Seen {
  QList<NotePtr> notes;
  QList<SubPtr> subs;
  int disabled = 0;
  int lost = 0;
  int back = 0;
};

std::shared_ptr<mnote> watching(Seen& seen) {
  auto c = mnote::create();
  QObject::connect(c.get(), &mnote::client_disabled, [&seen] { ++seen.disabled; });
  QObject::connect(c.get(), &mnote::disconnected_from_host, [&seen] { ++seen.lost; });
  QObject::connect(c.get(), &mnote::reconnected_to_host, [&seen] { ++seen.back; });
  c->watch([&seen](NotePtr n) { seen.notes << n; }, [&seen](SubPtr s) { seen.subs << s; });
  return c;
}

emu::PushRecord upload(const QString& path) {
  emu::PushRecord r;
  r.from = path;
  r.md5 = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
  r.size = 1;
  r.modified = 1700000000;
  r.created = 1690000000;
  return r;
}
}  // namespace

class TestMNote : public QObject {
  Q_OBJECT

  PushTest::Fixture f;
  QString m_logFile;

 private slots:
  void initTestCase() {
    m_logFile = MolvoTest::makeTempFolder(QStringLiteral("log")) + QStringLiteral("/push.log");
    QVERIFY(MLogger::InitLogging(0, 10485760, m_logFile, MLogger::TRACE_INT, MLogger::RollingFile));
  }
  void init() { QVERIFY2(f.start(), "emulator did not start"); }
  void cleanup() { f.stop(); }

  void subscribesAndDeliversUploads() {
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    QCOMPARE(f.push().subscribeFrames,
             QStringList{QStringLiteral("{\"SUBSCRIBE\":{\"path\":\"ALL\",\"UA\":\"Desktop_Test 1.0 x86_64\"}}")});
    QCOMPARE(seen.subs.first()->path, QStringLiteral("ALL"));
    QCOMPARE(seen.subs.first()->last, f.push().lastUuid);
    QVERIFY(client->isConnected());
    QVERIFY(mnote::channel()->socket_is_connected());

    const QUuid u = f.push().pushRecord(upload(QStringLiteral("/alice/Molvo/Sync/a.txt")));
    QTRY_COMPARE(seen.notes.size(), 1);
    const NotePtr n = seen.notes.first();
    QCOMPARE(n->uuid(), u);
    QCOMPARE(n->eventSubType(), MNote::Upload);
    QCOMPARE(n->checksum(), QStringLiteral("0cc175b9c0f1b6a831c399e269772661"));
    QCOMPARE(n->filesize(), qint64(1));
    QCOMPARE(n->modified(), qint64(1700000000));
    QCOMPARE(n->created(), qint64(1690000000));
    QCOMPARE(n->actorDevice(), QStringLiteral("laptop"));
    QCOMPARE(seen.lost, 0);
  }

  void unauthorizedRetriesWithFreshToken() {
    Seen seen;
    f.open(QStringLiteral("alice"), {QStringLiteral("not-issued"), f.issue(QStringLiteral("alice"))});
    QElapsedTimer t;
    t.start();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    QVERIFY(t.elapsed() >= PushTest::fastTiming().retryMs);
    QCOMPARE(f.push().tokens.size(), 2);
    QCOMPARE(f.push().tokens.at(0), QStringLiteral("not-issued"));
    QCOMPARE(f.push().closeCodes.value(0), 1000);
    // The second request says the first token was refused, so the store refreshes it.
    QCOMPARE(f.tokens->refusals().value(0), false);
    QVERIFY(f.tokens->refusals().contains(true));
  }

  void disabledClientStopsForGood() {
    f.push().disabledClient = true;
    Seen a, b;
    f.open();
    auto first = watching(a);
    auto second = mnote::create();
    QObject::connect(second.get(), &mnote::client_disabled, [&b] { ++b.disabled; });
    QTRY_VERIFY(a.disabled >= 1 && b.disabled >= 1);
    QTRY_COMPARE(f.push().closeCodes.size(), 1);
    // A slow handshake asks for the token again at each tick it waits; once disabled, never.
    const int asked = f.tokens->count();
    QTest::qWait(5 * PushTest::fastTiming().retryMs);
    QCOMPARE(f.push().connections, 1);
    QCOMPARE(f.push().closeCodes, QList<int>{1000});
    QCOMPARE(f.tokens->count(), asked);
    QVERIFY(a.subs.isEmpty());
  }

  void invalidSubscriptionIsClosedAndRetried() {
    f.push().subscriptionReply = "{\"SUBSCRIBE\":{\"PATH\":\"all\",\"LAST_UUID\":\"6f1c2a3e-1d2b-11ee-be56-0242ac120002\"}}";
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_VERIFY(f.push().connections >= 2);
    QCOMPARE(f.push().closeCodes.value(0), 1000);
    QVERIFY(seen.subs.isEmpty());
    f.push().subscriptionReply.clear();
    QTRY_COMPARE(seen.subs.size(), 1);
  }

  // A socket whose handshake or subscription never gets an answer is given up and tried again.
  void stallsAreGivenUp_data() {
    QTest::addColumn<bool>("handshake");
    QTest::newRow("handshake never answered") << true;
    QTest::newRow("subscription never answered") << false;
  }
  void stallsAreGivenUp() {
    QFETCH(bool, handshake);
    if (handshake) {
      emu::FaultRule stall;
      stall.role = emu::Role::Push;
      stall.path = QStringLiteral("/ws/{rest*}");
      stall.times = 1;
      stall.fault = emu::Fault::stall();
      f.emu->addFault(stall);
    } else {
      f.push().stallSubscription = true;
    }
    Seen seen;
    f.open(QStringLiteral("alice"), {}, true, PushTest::keepAliveTiming());
    auto client = watching(seen);
    if (!handshake) {
      QTRY_COMPARE(f.push().subscribeFrames.size(), 1);
      QTRY_COMPARE_WITH_TIMEOUT(f.push().closeCodes.size(), 1, 5000);
      QCOMPARE(f.push().closeCodes.first(), 1000);
      f.push().stallSubscription = false;
    }
    QTRY_COMPARE_WITH_TIMEOUT(seen.subs.size(), 1, 10000);
  }

  // Pings go out one interval after the subscription and then every interval; without pongs
  // the link is closed at the first check three intervals on. A pong in another case counts.
  void keepAlive_data() {
    QTest::addColumn<int>("pong");
    QTest::newRow("silent server") << int(emu::Push::PongSilent);
    QTest::newRow("pong in other case") << int(emu::Push::PongOtherCase);
  }
  void keepAlive() {
    QFETCH(int, pong);
    const MNote::Timing t = PushTest::keepAliveTiming();
    f.push().pong = emu::Push::Pong(pong);
    Seen seen;
    f.open(QStringLiteral("alice"), {}, true, t);
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    const qint64 subscribedAt = f.push().subscribedMs;
    if (pong == emu::Push::PongSilent) {
      QTRY_COMPARE_WITH_TIMEOUT(f.push().closeCodes.size(), 1, 5000);
      const qint64 closedAt = QDateTime::currentMSecsSinceEpoch();
      QCOMPARE(f.push().closeCodes.first(), 1000);
      QCOMPARE(f.push().pings.size(), 2);
      const QList<qint64> p = f.push().pings;
      QVERIFY2(p[0] - subscribedAt >= t.pingEveryMs, qPrintable(QString::number(p[0] - subscribedAt)));
      // Seen at the receiver: a late delivery of the first ping shortens the gap it sees, so
      // the spacing is checked with room for that delay (a client sending on every tick would
      // still be far below it).
      QVERIFY2(p[1] - p[0] >= t.pingEveryMs - 60, qPrintable(QString::number(p[1] - p[0])));
      QVERIFY(closedAt - subscribedAt >= t.pongTimeoutMs);
    } else {
      QTest::qWait(int(3 * t.pongTimeoutMs));
      QVERIFY(f.push().closeCodes.isEmpty());
      QVERIFY(f.push().pings.size() >= 3);
    }
  }

  // Short outages are not announced: two drops in a row stay silent, the third is reported.
  void dropsAnnouncedOnTheThird() {
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    // Every later handshake fails, so the drops follow one another without a connect.
    emu::FaultRule refuse;
    refuse.role = emu::Role::Push;
    refuse.path = QStringLiteral("/ws/{rest*}");
    refuse.nth = 1;
    refuse.times = 2;
    refuse.fault = emu::Fault::withStatus(503);
    f.emu->addFault(refuse);
    int handshakesWhenAnnounced = 0;
    connect(client.get(), &mnote::disconnected_from_host, this, [&] {
      handshakesWhenAnnounced = f.emu->requests(emu::Role::Push, QStringLiteral("/ws/{rest*}")).size();
    });
    f.push().dropAll();
    QTRY_VERIFY_WITH_TIMEOUT(seen.lost == 1, 15000);
    QVERIFY(!client->isConnected());
    // The drop and the first refused handshake passed in silence; the second refusal told.
    QCOMPARE(handshakesWhenAnnounced, 3);
    // The next handshake succeeds: the announced loss ends with an announced reconnect.
    QTRY_COMPARE(seen.back, 1);
    QTRY_COMPARE(seen.subs.size(), 2);
    QVERIFY(client->isConnected());
    QCOMPARE(seen.lost, 1);
  }

  void missedEventsOnlyOnANewLastUuid() {
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    QList<QPair<QUuid, QUuid>> missed;
    connect(mnote::channel().get(), &MNote::connection::missed_events, this,
            [&missed](QUuid last, QUuid now) { missed << qMakePair(last, now); });
    const QUuid received = f.push().pushRecord(upload(QStringLiteral("/alice/x")));
    QTRY_COMPARE(seen.notes.size(), 1);

    f.push().dropAll();
    QTRY_COMPARE(seen.subs.size(), 2);
    QCOMPARE(seen.subs.last()->last, received);
    QTest::qWait(50);
    QVERIFY(missed.isEmpty());

    f.push().dropAll();
    const QUuid whileAway = f.push().nextUuid();
    f.push().lastUuid = whileAway;
    QTRY_COMPARE(seen.subs.size(), 3);
    QTRY_COMPARE(missed.size(), 1);
    QCOMPARE(missed.first(), qMakePair(received, whileAway));
    QCOMPARE(seen.lost, 0);
  }

  // Binary frames, invalid events and oversized messages reach nobody; the channel carries on.
  void framesThatReachNobody() {
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    const emu::PushRecord r = upload(QStringLiteral("/alice/binary"));
    f.push().sendBinary(f.push().frameOf(r, f.push().nextUuid()));
    f.push().sendFrame(R"({"EVENT":{"T":"JOB","ST":"DELETE"}})");
    emu::PushRecord huge = upload(QStringLiteral("/alice/") + QString(int(MNote::maxIncomingMessage), 'h'));
    f.push().sendFrame(f.push().frameOf(huge, f.push().nextUuid()));
    // The oversized message ends that socket; the channel comes back by itself.
    QTRY_COMPARE_WITH_TIMEOUT(seen.subs.size(), 2, 5000);
    f.push().pushRecord(upload(QStringLiteral("/alice/text")));
    QTRY_COMPARE(seen.notes.size(), 1);
    QCOMPARE(seen.notes.first()->remotePath(), QStringLiteral("/alice/text"));
  }

  void userNameIsOneSegment() {
    const QString user = QStringLiteral("ann/b c");
    Seen seen;
    f.open(user);
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    QCOMPARE(f.push().users, QStringList{user});
  }

  void insecureAddressNeverConnects() {
    Seen seen;
    QUrl plain = f.emu->url(emu::Role::Push, emu::Security::Plain);
    plain.setScheme(QStringLiteral("ws"));
    f.open(QStringLiteral("alice"), {}, true, PushTest::fastTiming(), plain.toString());
    auto client = watching(seen);
    QTest::qWait(3 * PushTest::fastTiming().retryMs);
    QCOMPARE(f.push().connections, 0);
    QCOMPARE(f.tokens->count(), 0);
  }

  void waitsForSetUp() {
    Seen seen;
    f.open(QStringLiteral("alice"), {}, false);
    auto client = watching(seen);
    QTest::qWait(4 * PushTest::fastTiming().setupRetryMs);
    QCOMPARE(f.tokens->count(), 0);
    mnote::set_setup_ok();
    QTRY_COMPARE(seen.subs.size(), 1);
  }

  void shutdownClosesNormally() {
    Seen seen;
    f.open();
    auto client = watching(seen);
    QTRY_COMPARE(seen.subs.size(), 1);
    const QString state = mnote::channel()->socketState();
    QVERIFY2(state.contains(QStringLiteral("Set:Connected. ")) && state.contains(QStringLiteral("Set:Subscribed. ")),
             qPrintable(state));
    // On a slow machine a missed pong may already have cost one reconnect before this point;
    // what matters is that the shutdown closes normally and nothing connects after it.
    const int before = f.push().connections;
    mnote::shutdown();
    QVERIFY(!mnote::channel());
    QTRY_VERIFY(!f.push().closeCodes.isEmpty() && f.push().closeCodes.last() == 1000);
    QTest::qWait(3 * PushTest::fastTiming().retryMs);
    QCOMPARE(f.push().connections, before);
  }

  void intializeTwiceKeepsTheFirst() {
    f.open();
    const auto first = mnote::channel();
    mnote::intialize(QStringLiteral("other"), QStringLiteral("wss://127.0.0.1:1/"), true);
    QCOMPARE(mnote::channel(), first);
  }

  void baseUrlFromServiceHosts_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::newRow("host and port") << "127.0.0.1:18451" << "wss://127.0.0.1:18451";
    QTest::newRow("https host") << "https://push.example.invalid/" << "wss://push.example.invalid";
    QTest::newRow("plain http is never used") << "http://127.0.0.1:18451" << "";
  }
  void baseUrlFromServiceHosts() {
    QFETCH(QString, host);
    QFETCH(QString, url);
    qputenv("MOLVO_HOST_PUSH", host.toUtf8());
    QCOMPARE(MNote::pushBaseUrl(), url);
    qunsetenv("MOLVO_HOST_PUSH");
  }

  // Each client gets every event in its own thread: event callbacks in order, then filters.
  void clientsInTwoThreads() {
    f.open();
    struct Log {
      QMutex lock;
      QStringList order;
      QList<QThread*> threads;
      void add(const QString& what) {
        QMutexLocker l(&lock);
        order << what;
        threads << QThread::currentThread();
      }
    } gui, worker;
    QThread thread;
    thread.start();
    QObject context;
    context.moveToThread(&thread);
    std::shared_ptr<mnote> workerClient;
    // The worker's client goes in its thread and the thread ends, also when a check fails early.
    struct Stop {
      QThread& thread;
      QObject& context;
      std::shared_ptr<mnote>& client;
      ~Stop() {
        QMetaObject::invokeMethod(&context, [this] { client.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
      }
    } stop{thread, context, workerClient};
    QMetaObject::invokeMethod(&context, [&] {
      workerClient = mnote::create();
      workerClient->filter(MNote::Upload, [&](NotePtr) { worker.add(QStringLiteral("filter")); });
      workerClient->filter(MNote::Delete, [&](NotePtr) { worker.add(QStringLiteral("delete filter")); });
      workerClient->watch([&](NotePtr) { worker.add(QStringLiteral("watch")); });
    }, Qt::BlockingQueuedConnection);

    // A client that only filters hears events once another has started the channel.
    QStringList filterOnly;
    auto filtering = mnote::create();
    filtering->filter(MNote::Upload, [&filterOnly](NotePtr n) { filterOnly << n->remotePath(); });

    Seen seen;
    auto guiClient = mnote::create();
    guiClient->filter(MNote::Upload, [&](NotePtr) { gui.add(QStringLiteral("filter")); });
    guiClient->watch([&](NotePtr) { gui.add(QStringLiteral("watch 1")); },
                     [&](SubPtr s) { seen.subs << s; });
    guiClient->watch([&](NotePtr) { gui.add(QStringLiteral("watch 2")); });
    QTRY_COMPARE(seen.subs.size(), 1);
    QVERIFY(guiClient->isConnected());

    f.push().pushRecord(upload(QStringLiteral("/alice/a")));
    QTRY_COMPARE(gui.order.size(), 3);
    QTRY_COMPARE(worker.order.size(), 2);
    QCOMPARE(gui.order, QStringList({"watch 1", "watch 2", "filter"}));
    QTRY_COMPARE(filterOnly, QStringList{"/alice/a"});
    QCOMPARE(worker.order, QStringList({"watch", "filter"}));
    for (QThread* t : gui.threads) QCOMPARE(t, QThread::currentThread());
    for (QThread* t : worker.threads) QCOMPARE(t, &thread);

    // A late watch hears the current subscription without asking the server again.
    SubPtr late;
    auto lateClient = mnote::create();
    lateClient->watch([](NotePtr) {}, [&late](SubPtr s) { late = s; });
    QTRY_VERIFY(late != nullptr);
    QCOMPARE(late->path, QStringLiteral("ALL"));
    QCOMPARE(late->last, f.push().lastUuid);
    QCOMPARE(f.push().subscribeFrames.size(), 1);
  }

  // Last: the log of every test above, with refusals and reconnects, holds no secret.
  void logHoldsNoTokenOrAddress() {
    QFile log(m_logFile);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains("MNOTC"));
    QVERIFY(text.contains("Invalid credentials"));
    QVERIFY(!text.contains("not-issued"));
    QVERIFY(!text.contains("legacy-"));
    QVERIFY(!text.contains("/ws/"));
    QVERIFY(!text.contains("wss://"));
    QVERIFY(!text.contains("127.0.0.1"));
  }
};

MOLVO_TEST_MAIN(TestMNote)
#include "tst_mnote.moc"
