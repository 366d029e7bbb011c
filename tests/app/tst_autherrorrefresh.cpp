/*
 * Checks that an authentication exception ends as fixed when the token store can renew its token
 * from an emulated provider. A first token is obtained directly through a network thread object
 * and put into an in-memory map that serves as the store's persistence. The manager is then
 * started on that map, and the case begins only after the initial token has loaded. The emulator
 * has to exist before any configuration is made, because config() takes the API host from it.
 */
#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>

#include "app/autherrorexceptionhandler.h"
#include "auth/mauth.h"
#include "auth/networkthread.h"
#include "settings/mwsettings.h"
#include "setup/login.h"
#include "signinemulator.h"
#include "testenv.h"

// With a stored token that the provider still refreshes, a refused sign-in is fixed by the
// token store alone: no run of the set-up assistant.
class TestAuthErrorRefresh : public QObject {
  Q_OBJECT

  SignInEmulator* emu = nullptr;
  // Guards values, since the load and save callbacks may run outside the test's thread. The first
  // insert needs no lock because the store has not been initialized by then.
  QMutex lock;
  QHash<QString, QByteArray> values;

  mauth::mauthconfig config() {
    mauth::mauthconfig c;
    c.useragent = "tst";
    c.apihost = emu->apiBase();
    c.customergroup = "CUST";
    return c;
  }

  // Signs in with a password to get a genuine token: first the provider configuration, then the
  // token, each awaited while events are processed. One timer covers both waits, so together they
  // last about 10 seconds at most. On a timeout the result is empty, which the caller turns into a
  // test failure.
  QByteArray issuedToken() {
    mauth::networkthread w(config());
    w.init();
    std::shared_ptr<mauth::openidcconfig> cfg;
    w.load_config("CUST", [&](std::shared_ptr<mauth::openidcconfig> c, bool) { cfg = c; });
    QElapsedTimer timer;
    timer.start();
    while (!cfg && timer.elapsed() < 10000) QTest::qWait(5);
    std::shared_ptr<mauth::token> out;
    // Connected before the sign-in begins, so that a token reported early is not missed.
    connect(&w, &mauth::networkthread::token_ready, this,
            [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error>) { out = t; });
    w.setup_from_mfstoken("alice", "alice-pass", cfg);
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    return out ? out->toData() : QByteArray();
  }

 private slots:
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    emu->provider().addAccount({"alice", "alice-pass", "CUST", false});
    const QByteArray token = issuedToken();
    QVERIFY(!token.isEmpty());
    values.insert("mauth.token", token);
    auto load = [this](const QString& k) {
      QMutexLocker l(&lock);
      return values.value(k);
    };
    auto save = [this](const QString& k, const QByteArray& v) {
      QMutexLocker l(&lock);
      values.insert(k, v);
    };
    auto creds = [] {
      auto c = std::make_shared<mauth::credentials>();
      c->username = "alice";
      return c;
    };
    auto mgr = mauth::initialize(load, save, creds, config(), [] { return false; });
    bool loaded = false;
    // The connection is made between initialize() and start(): the manager must exist, but it must
    // not yet have had the chance to report the load.
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool ok) { loaded = ok; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);
  }
  void cleanupTestCase() {
    // The store is shut down before the emulator it talks to is deleted.
    mauth::shutdown();
    delete emu;
  }

  void refreshedTokenFixesIt() {
    MWSettings::instance()->setupCompleted();
    AuthErrorExceptionHandler handler;
    QSignalSpy outcomes(&handler, &ExceptionHandler::outcome);
    AuthException e;
    handler.handle(&e);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.count(), 1, 10000);
    QCOMPARE(outcomes.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>(),
             ExceptionHandler::ExceptionFixed);
    // The outcome alone does not show how the fix came about; an inactive run shows that the
    // assistant was not used.
    QVERIFY(!login::create()->isActive());
  }
};

MOLVO_TEST_MAIN(TestAuthErrorRefresh)
#include "tst_autherrorrefresh.moc"
