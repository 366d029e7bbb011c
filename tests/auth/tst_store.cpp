/*
 * Runs the module's initialize, start and shutdown, and the store objects its clients hold,
 * against one emulated sign-in service. The tests share emu, values and mgr, and Qt Test runs them
 * in the order of their declaration, so that order matters. The first test needs a process without
 * an instance, startLoadsTheStoredToken creates the manager for those after it,
 * logoutCallsEachCallbackOnce ends the session, and shutdownEndsTheThread takes the worker away. A
 * new test that needs a held token belongs before the logout.
 */
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>

#include "auth/mauth.h"
#include "auth/networkthread.h"
#include "auth/store.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;
using emu::OidcProvider;

// The token front and the module's thread: broadcasts reach every waiting request in order.
class TestStore : public QObject {
  Q_OBJECT

  SignInEmulator* emu = nullptr;
  // Guards values once the load and save callbacks have been handed to the module.
  QMutex lock;
  QHash<QString, QByteArray> values;  // the module's storage, reached from the auth thread
  // This reference keeps the manager alive past mauth::shutdown, when shutdownEndsTheThread still
  // asks for its thread.
  std::shared_ptr<manager> mgr;

  mauthconfig config() {
    mauthconfig c;
    c.useragent = "tst";
    c.apihost = emu->apiBase();
    c.customergroup = "CUST";
    return c;
  }

  // A token of the emulator's provider, fetched with a worker of our own.
  QByteArray issuedToken() {
    networkthread w(config());
    w.init();
    std::shared_ptr<openidcconfig> cfg;
    w.load_config("CUST", [&](std::shared_ptr<openidcconfig> c, bool) { cfg = c; });
    // The callbacks need a running event loop, which the loops below turn in steps of 5 ms. One
    // timer covers both waits, so they share 10 seconds; if no token arrives, the result is an
    // empty array.
    QElapsedTimer timer;
    timer.start();
    while (!cfg && timer.elapsed() < 10000) QTest::qWait(5);
    std::shared_ptr<token> out;
    connect(&w, &networkthread::token_ready, this,
            [&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) { out = t; });
    w.setup_from_mfstoken("alice", "alice-pass", cfg);
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    return out ? out->toData() : QByteArray();
  }

 private slots:
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    emu->provider().addAccount({"alice", "alice-pass", "CUST", false});
  }
  void cleanupTestCase() { delete emu; }

  void shutdownBeforeStartDoesNothing() {
    QVERIFY(!instance());
    mauth::shutdown();
    QVERIFY(!instance());
  }

  void startLoadsTheStoredToken() {
    // Written without the lock, because nobody else can reach the hash until initialize receives
    // the callbacks.
    values.insert("mauth.token", issuedToken());
    auto load = [this](const QString& k) {
      QMutexLocker l(&lock);
      return values.value(k);
    };
    auto save = [this](const QString& k, const QByteArray& v) {
      QMutexLocker l(&lock);
      values.insert(k, v);
    };
    auto creds = [] {
      auto c = std::make_shared<credentials>();
      c->username = "alice";
      return c;
    };
    // The same URL is refused before initialize and allowed after it, so that call is what admits
    // the host. The variable is removed again once the checks are done, so that later tests do not
    // inherit it.
    qputenv("MOLVO_HOST_FILESYSTEM", "files.example.test:8443");
    QVERIFY(!token::bearerAllowed(QUrl("https://files.example.test:8443/x")));
    mgr = mauth::initialize(load, save, creds, config(), [] { return false; });
    QVERIFY(mgr);
    // The configured service hosts may see the bearer token.
    QVERIFY(token::bearerAllowed(QUrl("https://files.example.test:8443/x")));
    // Same host and port but no TLS: the scheme counts too, as the token would travel in clear
    // text.
    QVERIFY(!token::bearerAllowed(QUrl("http://files.example.test:8443/x")));
    qunsetenv("MOLVO_HOST_FILESYSTEM");
    QCOMPARE(mgr->thread()->objectName(), QString("mauth"));
    bool loaded = false;
    // With this as context the lambda runs in the test's thread, so loaded needs no lock.
    // Connecting before start keeps the signal from being missed.
    connect(mgr.get(), &manager::initial_token_loaded, this, [&](bool ok) { loaded = ok; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);

    // A second initialize changes nothing.
    auto other = mauth::initialize(nullptr, nullptr, nullptr, mauthconfig(), nullptr);
    QCOMPARE(other, mgr);
  }

  void oneBroadcastAnswersEveryWaitingRequest() {
    auto a = store::create();
    auto b = store::create();
    // The name comes from the credentials callback given to initialize.
    QCOMPARE(a->username(), QString("alice"));
    QStringList order;
    QList<std::shared_ptr<token>> tokens;
    bool reRequestAnsweredEarly = false;
    // Cleared by a2, the last of the requests that wait on a from the start. If a3 runs while this
    // is still true, it was answered in the same round.
    bool inFirstRound = true;
    b->get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
      QVERIFY(e->success());
      order << "b1";
      tokens << t;
    });
    a->get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) {
      order << "a1";
      tokens << t;
      // Asked again from inside a callback: answered by the next broadcast, not this one.
      a->get([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) {
        if (inFirstRound) reRequestAnsweredEarly = true;
        order << "a3";
      });
    });
    a->get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) {
      order << "a2";
      tokens << t;
      inFirstRound = false;
    });
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 4, 10000);
    // The four answers are b1, a1, a2 and a3. Which store comes first is left open; fixed are a1
    // before a2, and a3 at the end.
    QCOMPARE(order.last(), QString("a3"));
    QVERIFY(order.indexOf("a1") < order.indexOf("a2"));
    QVERIFY(!reRequestAnsweredEarly);
    // Equal shared pointers: the first round hands the same token object to all three requests.
    QCOMPARE(tokens.at(0), tokens.at(1));
    QCOMPARE(tokens.at(1), tokens.at(2));
  }

  void droppedStoreIsNeverCalled() {
    bool called = false;
    {
      // The store is destroyed at the end of this block, with its request still waiting.
      auto s = store::create();
      s->get([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) { called = true; });
    }
    // An answer to this later request shows that a broadcast has gone out, so called can be
    // checked without a fixed delay.
    auto keep = store::create();
    bool other = false;
    keep->get([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) { other = true; });
    QTRY_VERIFY_WITH_TIMEOUT(other, 10000);
    QVERIFY(!called);
  }

  void renameCallsBackOnce() {
    auto s = store::create();
    // The counter is atomic and result sits behind m, so the callback may run on another thread
    // than the test's.
    QAtomicInt calls;
    Error result;
    QMutex m;
    s->rename_session("office mac", [&](Error e) {
      QMutexLocker l(&m);
      calls.ref();
      result = e;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls.loadAcquire(), 1, 10000);
    // Serves as a marker: once the service has seen this name, the first renaming is long
    // answered, and the 50 ms that follow leave room for an unwanted repeat.
    s->rename_session("second", [](Error) {});
    QTRY_COMPARE_WITH_TIMEOUT(emu->provider().lastSessionName(), QString("second"), 10000);
    QTest::qWait(50);
    QCOMPARE(calls.loadAcquire(), 1);
    QMutexLocker l(&m);
    QCOMPARE(result.type(), Error::NoError);
  }

  // A caller that drops its store before the renaming is answered may be gone as well, so its
  // callback must never run.
  void droppedStoreIsNeverCalledOnRename() {
    // The provider's count runs on from test to test, so only the difference is compared.
    const int before = emu->provider().count(OidcProvider::SessionName);
    QAtomicInt dropped;
    {
      auto s = store::create();
      s->rename_session("dropped", [&](Error) { dropped.ref(); });
    }
    QAtomicInt kept;
    auto keep = store::create();
    keep->rename_session("kept", [&](Error) { kept.ref(); });
    // Both renamings reach the service, in either order.
    QTRY_COMPARE_WITH_TIMEOUT(emu->provider().count(OidcProvider::SessionName), before + 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(kept.loadAcquire(), 1, 10000);
    QTest::qWait(50);
    QCOMPARE(dropped.loadAcquire(), 0);
  }

  void registerDeviceAnswersOnce() {
    auto s = store::create();
    int calls = 0;
    s->register_device("a", "b", [&](std::shared_ptr<registration>, std::shared_ptr<mauth::error> e) {
      ++calls;
      QVERIFY(e->success());  // a token is held
    });
    QTRY_COMPARE(calls, 1);
    // QTRY_COMPARE returns at the first match, so only this further wait can expose a second call.
    QTest::qWait(20);
    QCOMPARE(calls, 1);
  }

  void logoutCallsEachCallbackOnce() {
    auto s = store::create();
    int first = 0, second = 0;
    s->logout([&] { ++first; });
    QTRY_COMPARE_WITH_TIMEOUT(first, 1, 10000);
    QCOMPARE(emu->provider().count(OidcProvider::EndSession), 1);
    // The session has already ended, yet this callback must still be answered, and without running
    // the first one again.
    s->logout([&] { ++second; });
    QTRY_COMPARE_WITH_TIMEOUT(second, 1, 10000);
    QTest::qWait(50);
    QCOMPARE(first, 1);
  }

  void shutdownEndsTheThread() {
    QThread* t = mgr->thread();
    QVERIFY(t != QThread::currentThread());
    QElapsedTimer timer;
    timer.start();
    mauth::shutdown();
    // The manager is back in the calling thread, whose event loop can now serve the request below.
    QCOMPARE(mgr->thread(), QThread::currentThread());
    QVERIFY(timer.elapsed() < 5000);
    // The manager now lives here without its worker and answers from what it holds.
    auto s = store::create();
    bool answered = false;
    // Any result will do after the logout; what counts is that the callback runs without a worker.
    s->get_if_exists([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) { answered = true; });
    QTest::qWait(20);
    QVERIFY(answered);
    mauth::shutdown();  // a second call does nothing
  }
};

MOLVO_TEST_MAIN(TestStore)
#include "tst_store.moc"
