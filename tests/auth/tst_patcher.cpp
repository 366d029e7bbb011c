/*
 * Runs the retry loop of a patcher against an emulated sign-in service, first with no token held
 * and then after a password sign-in. The manager must be initialized and started before the test,
 * because the config lookup relies on what that start loaded. Signals and retries are delivered
 * while the QTRY macros spin the event loop.
 */
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>

#include "auth/mauth.h"
#include "auth/openidcconfigmaintainer.h"
#include "auth/patcher.h"
#include "auth/store.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;

// The legacy patcher: each failed step is retried after 10, 20, 40, ... seconds (here
// milliseconds), and it completes once the token service holds a token.
class TestPatcher : public QObject {
  Q_OBJECT

  SignInEmulator* emu = nullptr;
  QMutex lock;
  QHash<QString, QByteArray> values;

 private slots:
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    emu->provider().addAccount({"alice", "alice-pass", "CUST", false});
    mauthconfig cfg;
    cfg.useragent = "tst";
    cfg.apihost = emu->apiBase();
    cfg.customergroup = "CUST";
    auto mgr = mauth::initialize(
        [this](const QString& k) {
          // Both callbacks hold the lock for the whole map access, so the map stays consistent
          // whichever thread calls them. An unknown key reads as an empty array.
          QMutexLocker l(&lock);
          return values.value(k);
        },
        [this](const QString& k, const QByteArray& v) {
          QMutexLocker l(&lock);
          values.insert(k, v);
        },
        [] { return std::make_shared<credentials>(); }, cfg, [] { return false; });
    bool started = false;
    // Connected before the start so that the signal cannot be missed.
    connect(mgr.get(), &manager::initial_token_loaded, this, [&](bool) { started = true; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(started, 10000);
  }
  void cleanupTestCase() {
    // The manager was configured with the emulator's address, so it is shut down first.
    mauth::shutdown();
    delete emu;
  }

  void retriesUntilATokenIsHeld() {
    // Turns seconds into milliseconds: the first three waits take 10 + 20 + 40 = 70 ms.
    patcher::ms_per_second = 1;
    patcher p;
    QList<bool> outcomes;
    QList<int> intervals;
    connect(&p, &patcher::patch_error, this, [&](std::shared_ptr<mauth::error> e) {
      outcomes << e->success();
      intervals << patcher::patch_retry_interval;
    });
    int done = 0;
    p.start("first", "second", [&] { ++done; });
    QTRY_VERIFY_WITH_TIMEOUT(outcomes.size() >= 3, 10000);
    QCOMPARE(intervals.mid(0, 3), (QList<int>{10, 20, 40}));  // before each doubling
    QVERIFY(!outcomes.contains(true));

    // Signing in lets the next attempt through.
    auto s = store::create();
    // The manager's start loaded the brand, so the table answers from memory.
    std::shared_ptr<openidcconfig> cfg;
    openidcconfigmaintainer::create()->load(
        nullptr, "CUST", [&cfg](std::shared_ptr<openidcconfig> c, bool) { cfg = c; }, 0);
    QVERIFY(cfg && cfg->loaded);
    s->auto_setup_create_token("alice", "alice-pass", cfg);
    QTRY_COMPARE_WITH_TIMEOUT(done, 1, 10000);
    // The signal also reports the successful attempt, so the last outcome is true.
    QCOMPARE(outcomes.last(), true);
    // Leaves time for a surplus attempt to show itself as a second completion call.
    QTest::qWait(50);
    QCOMPARE(done, 1);
  }
};

MOLVO_TEST_MAIN(TestPatcher)
#include "tst_patcher.moc"
