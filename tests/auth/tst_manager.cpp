/*
 * Checks the token manager's whole cycle of loading, refreshing, signing in and migrating. A test
 * usually obtains a token through a separate worker, writes it to the store, builds a manager over
 * that store and starts it, then compares what callers receive with what a second reader finds in
 * the settings file. The emulator, vault, helper worker and discovered configuration last for the
 * whole run, while the stored data, the provider's faults and the manager are renewed around each
 * test. A seeded token has to be stored before start(), since that is when the manager loads it.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>

#include "auth/crypton.h"
#include "auth/manager.h"
#include "auth/networkthread.h"
#include "auth/obfuscator.h"
#include "auth/pkce.h"
#include "auth/store.h"
#include "logcapture.h"
#include "settings/mwsettings.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;
using emu::OidcProvider;

namespace {
// The address named when a code is issued has to agree with the one the exchange sends. No test
// here sets a port on its configuration, hence port 0.
const QString kRedirect = QStringLiteral("http://localhost:0/callback");
}

// The token manager against the emulator, with tokens kept enciphered in the real settings store.
class TestManager : public QObject {
  Q_OBJECT

  SignInEmulator* emu = nullptr;
  // Used by address in the vault and in the second reader of tokenInStoreFile(). It is declared
  // before the vault, so it is destroyed after it.
  mauth_crypto cipher;
  std::unique_ptr<obfuscator<mauth_crypto>> vault;
  std::unique_ptr<networkthread> helper;  // hands out tokens to seed the store with
  // Discovered once in initTestCase(). Tests that need a verifier or another secret change a copy
  // made through JSON, so this one stays fit for the tests that follow.
  std::shared_ptr<openidcconfig> shared;
  std::shared_ptr<manager> mgr;
  // While true, the manager's writes vanish without a sign. storeToken() is not affected, because
  // it writes to the vault directly.
  bool dropWrites = false;
  // Counts the manager's own reads of the token entry; reads by the test helpers bypass the
  // counting callback.
  int tokenReads = 0;

  OidcProvider& provider() { return emu->provider(); }

  mauthconfig config() {
    mauthconfig c;
    c.useragent = "tst";
    c.apihost = emu->apiBase();
    c.customergroup = "CUST";
    c.devicename = "laptop";
    return c;
  }

  // A manager over the settings store; the stored token is what the test put there.
  void makeManager(bool migrating = false) {
    tokenReads = 0;
    // The four callbacks are the manager's only link to this fixture: read, write, credentials and
    // the migration flag. The first two go through the vault, so a test can seed or inspect the
    // same entries under the same keys.
    mgr = std::make_shared<manager>(
        [this](const QString& key) {
          if (key == "mauth.token") ++tokenReads;
          return vault->Get(key);
        },
        [this](const QString& key, const QByteArray& value) {
          if (!dropWrites) vault->Set(key, value);
        },
        [] {
          auto c = std::make_shared<credentials>();
          c->username = "alice";
          return c;
        },
        [migrating] { return migrating; });
  }

  // Turns the initial_token_loaded signal into a return value. The signal is connected before
  // initialize(), so it is caught even if it is emitted during that call. False means either that
  // the manager reported no usable token or that no signal came within 10 s.
  bool start() {
    bool loaded = false, done = false;
    connect(mgr.get(), &manager::initial_token_loaded, this, [&](bool ok) {
      done = true;
      loaded = ok;
    });
    mgr->initialize(config());
    emu::Emulator::waitFor([&done] { return done; }, 10000);
    return loaded;
  }

  // Gets a token by a password grant through the helper, so the manager under test takes no part
  // in it. The password is built by the rule of the accounts in initTestCase(): "alice" signs in
  // with "alice-pass". If nothing arrives within 10 s the result is an empty token, not null, so
  // callers may dereference it and fail in their own checks.
  std::shared_ptr<token> issuedToken(const QString& user = "alice") {
    std::shared_ptr<token> out;
    auto c = connect(helper.get(), &networkthread::token_ready, this,
                     [&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) { out = t; });
    helper->setup_from_mfstoken(user, user + "-pass", shared);
    QElapsedTimer timer;
    timer.start();
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    // The slot writes to the local variable out, and the helper outlives this call. A connection
    // left in place would write to a dead variable at the next token.
    disconnect(c);
    return out ? out : std::make_shared<token>();
  }

  // Serialises the token at the moment of the call, so a test has to back-date or alter it first.
  void storeToken(const token& t) { vault->Set("mauth.token", t.toData()); }

  // What the settings store file holds, read by a second store object over the same file.
  std::shared_ptr<token> tokenInStoreFile() {
    // A new settings object and a new decipherer share only the file and the cipher with the
    // vault, so a token that the manager merely holds in memory does not show up here.
    MWSettings other;
    obfuscator<mauth_crypto> o(
        &cipher, [&other](const QString& k) { return other.getAuth(k); },
        [&other](const QString& k, const QByteArray& v) { other.setAuth(k, v); });
    return token::fromData(o.Get("mauth.token"));
  }

  // What one callback delivered. The pointers stay null until the callback has run, which lets
  // tests wait on err.
  struct Answer {
    std::shared_ptr<token> tok;
    std::shared_ptr<mauth::error> err;
    // Zero until an answer is recorded, so it also serves as an "answered" flag that does not
    // depend on the pointers.
    int order = 0;
  };

 private slots:
  // Builds what all tests share. Accounts alice and carol are in the manager's own customer group,
  // while erin is in another one for the mismatch test.
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    provider().addAccount({"alice", "alice-pass", "CUST", false});
    provider().addAccount({"carol", "carol-pass", "CUST", false});
    provider().addAccount({"erin", "erin-pass", "OTHER", false});
    // Reached through the class and not through an object, so the values are set once, before the
    // first manager exists. They let waits of a few hundred milliseconds span several timer
    // rounds: 200 ms covers ten refresh intervals of 20 ms.
    manager::timings().refresh_interval_ms = 20;
    manager::timings().patch_interval_ms = 200;
    auto* s = MWSettings::instance();
    vault = std::make_unique<obfuscator<mauth_crypto>>(
        &cipher, [s](const QString& k) { return s->getAuth(k); },
        [s](const QString& k, const QByteArray& v) { s->setAuth(k, v); });
    helper = std::make_unique<networkthread>(config());
    helper->init();
    bool ok = false;
    helper->load_config("CUST", [&](std::shared_ptr<openidcconfig> cfg, bool loaded) {
      ok = loaded;
      shared = cfg;
    });
    // A failed discovery leaves ok false, so it shows up as this wait running out.
    QTRY_VERIFY_WITH_TIMEOUT(ok, 10000);
  }
  void init() {
    // Drops the token that the previous test left behind; otherwise a test that expects an empty
    // store would start signed in.
    MWSettings::instance()->clearAuth();
    dropWrites = false;
    provider().clearFaults();
  }
  // Runs after each test and each data row, also after a failed one, so no manager's timer works
  // on the store while the next test seeds it.
  void cleanup() { mgr.reset(); }
  void cleanupTestCase() {
    // The helper talks to the emulator and therefore goes first.
    helper.reset();
    delete emu;
  }

  void nothingStoredWaitsForSignIn() {
    makeManager();
    QVERIFY(!start());
    // The count is exact: an added or dropped look at the store during start is noticed here, even
    // though there is nothing to find.
    QCOMPARE(tokenReads, 2);
    QVERIFY(mgr->credentials_needed());

    // Requests of two stores wait; one completed sign-in answers them all, in order.
    store a(mgr, "alice"), b(mgr, "alice");
    QList<Answer> answers;
    int n = 0;
    a.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) { answers.append({t, e, ++n}); });
    b.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) { answers.append({t, e, ++n}); });
    a.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) { answers.append({t, e, ++n}); });
    std::shared_ptr<mauth::error> ifExists;
    // Unlike get(), this form does not wait for a sign-in: it answers with an invalid token and an
    // error of the timeout kind, while the three requests above stay queued.
    a.get_if_exists([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
      QVERIFY(!t->isValid());
      ifExists = e;
    });
    QTRY_VERIFY(ifExists);
    QVERIFY(ifExists->isTimeout());
    // Five refresh intervals of 20 ms pass, so the timer has had its chance to answer the waiting
    // requests wrongly.
    QTest::qWait(100);
    QVERIFY(answers.isEmpty());

    // The verifier travels with the configuration and its SHA-256 challenge goes to the provider
    // with the code. The exchange succeeds only if the two belong together.
    const QString verifier = pkce::make_verifier();
    auto cfg = std::make_shared<openidcconfig>(shared->toJSON());
    cfg->code_verifier = verifier;
    const QString code = provider().issueCode("alice", "desktop", kRedirect, pkce::challenge_s256(verifier));
    // Only store a hands over the code, yet the request made through b is answered too, because
    // both stores work on the same manager.
    a.create_new_refresh_token(cfg, code);
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10000);
    for (const Answer& x : answers) {
      QVERIFY(x.err->success());
      // Compares pointers: all waiting callers share one token object and none gets a token of its
      // own.
      QCOMPARE(x.tok, answers.first().tok);
    }
    QVERIFY(!mgr->credentials_needed());
    QCOMPARE(tokenInStoreFile()->accesstoken(), answers.first().tok->accesstoken());
    QCOMPARE(tokenInStoreFile()->toData(), answers.first().tok->toData());
    // On disk the entry is named by a digest and holds no token in the clear.
    QFile file(QSettings().fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray disk = file.readAll();
    QVERIFY(disk.contains(vault->name("mauth.token").toLatin1()));
    QVERIFY(!disk.contains(answers.first().tok->accesstoken().toLatin1()));
    QVERIFY(!disk.contains(answers.first().tok->refreshtoken().toLatin1()));
  }

  void storedValidTokenIsUsed() {
    auto t = issuedToken();
    storeToken(*t);
    makeManager();
    QVERIFY(start());
    // Taken after start, so the comparison at the end covers the request alone: a valid stored
    // token must be served without asking the provider.
    const int before = provider().count(OidcProvider::Token);
    store s(mgr, "alice");
    std::shared_ptr<token> got;
    s.get([&](std::shared_ptr<token> tok, std::shared_ptr<mauth::error> e) {
      QVERIFY(e->success());
      got = tok;
    });
    QTRY_VERIFY(got);
    QCOMPARE(got->accesstoken(), t->accesstoken());
    QCOMPARE(got->username(), QString("alice"));
    QCOMPARE(provider().count(OidcProvider::Token), before);
  }

  void expiredTokenIsRefreshedAndStored() {
    auto t = issuedToken();
    t->created_at -= 280;  // 20 s left: inside the 30 s margin
    // Stored after the back-dating, so the manager loads the shortened life. The object t stays as
    // it was issued otherwise and serves for comparison.
    storeToken(*t);
    makeManager();
    // Loading succeeds although the token is about to run out; start() tells whether a token was
    // accepted, not whether it is still fresh.
    QVERIFY(start());
    store s(mgr, "alice");
    std::shared_ptr<token> got;
    s.get([&](std::shared_ptr<token> tok, std::shared_ptr<mauth::error> e) {
      QVERIFY(e->success());
      got = tok;
    });
    QTRY_VERIFY_WITH_TIMEOUT(got, 10000);
    QVERIFY(got->accesstoken() != t->accesstoken());
    QVERIFY(!got->expired());
    // A refresh may bring a new refresh token. If the file lagged behind the one handed out, the
    // next start would load the outdated one.
    QCOMPARE(tokenInStoreFile()->refreshtoken(), got->refreshtoken());
  }

  void tokenOfAnotherProviderIsNotRefreshed() {
    auto t = issuedToken();
    t->created_at -= 280;
    // The token refers to its identity through a shared pointer, so a changed copy is put in its
    // place and other holders keep the original.
    auto moved = std::make_shared<identityobj>(*t->identity);
    // Another realm on the same server is enough: the manager goes by the token endpoint, not just
    // by the host.
    moved->token_endpoint = provider().realmUrl("old") + "/protocol/openid-connect/token";
    t->identity = moved;
    storeToken(*t);
    LogCapture log;
    makeManager();
    QVERIFY(!start());
    QVERIFY(log.contains("openid provider changed"));
    const int before = provider().count(OidcProvider::Token);
    store s(mgr, "alice");
    bool answered = false;
    s.get([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) { answered = true; });
    // Ten refresh intervals, so both the request and the timer have had time to send something.
    QTest::qWait(200);
    QVERIFY(!answered);
    QCOMPARE(provider().count(OidcProvider::Token), before);  // the refresh token went nowhere

    // While a previous client's data is taken over, the token stays as it is.
    mgr.reset();
    // The same stored token is now accepted. Only the migration flag differs from the first
    // manager, and the old endpoint must survive the load unchanged.
    makeManager(true);
    QVERIFY(start());
    QCOMPARE(mgr->current_token()->identity->token_endpoint, moved->token_endpoint);
  }

  void refusedRefreshAsksForCredentials() {
    auto t = issuedToken();
    t->created_at -= 280;
    // The provider never issued this value, so the refresh is refused. start() still succeeds,
    // since the refusal is only learnt when the refresh is tried.
    t->refresh_token = "rt-unknown";
    storeToken(*t);
    makeManager();
    QVERIFY(start());
    bool authError = false;
    connect(mgr.get(), &manager::authentication_error, this, [&] { authError = true; });
    store s(mgr, "alice");
    std::shared_ptr<mauth::error> err;
    // The refused refresh has three effects checked below: the waiting caller gets an error, the
    // signal is emitted and the manager asks for credentials.
    s.get([&](std::shared_ptr<token>, std::shared_ptr<mauth::error> e) { err = e; });
    QTRY_VERIFY_WITH_TIMEOUT(err, 10000);
    QCOMPARE(int(err->type()), int(mauth::authentication_required));
    QVERIFY(authError);
    QVERIFY(mgr->credentials_needed());
  }

  void unavailableProviderPausesTheChecks() {
    auto t = issuedToken();
    t->created_at -= 280;
    storeToken(*t);
    makeManager();
    QVERIFY(start());
    provider().failNext(OidcProvider::Token, emu::Fault::withStatus(503, "{}", "application/json"));
    int broadcasts = 0;
    connect(mgr.get(), &manager::token_created, this, [&] { ++broadcasts; });
    const int before = provider().count(OidcProvider::Token);
    // No store has asked for anything yet, so this one request comes from the manager's own timer.
    // It uses up the single 503.
    QTRY_COMPARE_WITH_TIMEOUT(provider().count(OidcProvider::Token), before + 1, 10000);
    // 60 ticks of 20 ms: the timer sends nothing, and nothing is broadcast.
    QTest::qWait(400);
    QCOMPARE(provider().count(OidcProvider::Token), before + 1);
    QCOMPARE(broadcasts, 0);
    // A request during the pause still refreshes.
    store s(mgr, "alice");
    bool got = false;
    // The fault is spent, so this refresh reaches a working provider. The flag turns true only
    // when the error reports success and the token is valid as well.
    s.get([&](std::shared_ptr<token> tok, std::shared_ptr<mauth::error> e) {
      got = e->success() && tok->isValid();
    });
    QTRY_VERIFY_WITH_TIMEOUT(got, 10000);
  }

  void unpersistableTokenKeepsThePrevious() {
    auto t = issuedToken();
    t->created_at -= 280;
    storeToken(*t);
    makeManager();
    QVERIFY(start());
    // Set after start, so loading works as usual and only the refreshed token is lost on its way
    // to the store. The write callback returns nothing, so the manager can notice the loss only by
    // reading the entry back.
    dropWrites = true;
    LogCapture log;
    store s(mgr, "alice");
    Answer got;
    s.get([&](std::shared_ptr<token> tok, std::shared_ptr<mauth::error> e) { got = {tok, e, 1}; });
    QTRY_VERIFY_WITH_TIMEOUT(got.err, 10000);
    // The caller gets the previous token together with an error of the timeout kind, which marks a
    // passing trouble and not a lost session.
    QVERIFY(got.err->isTimeout());
    QCOMPARE(got.tok->accesstoken(), t->accesstoken());
    QVERIFY(log.contains("Unable to persist new token. Failing"));
    QCOMPARE(tokenInStoreFile()->accesstoken(), t->accesstoken());
  }

  // What the caller gets from each exchange with a standard provider, and what it does to a
  // signed-in session: a failed exchange fails that attempt only.
  void exchangesAgainstAStandardProvider_data() {
    // The kind column holds the error type as a number: 0 is success, 2 is the type other tests
    // call authentication_required and 4 is server_error. The last two columns tell whether the
    // file still holds the access and refresh token it had before. The five failing rows keep
    // both, a refresh answered without a refresh token replaces the access token alone, and a
    // sign-in replaces both.
    QTest::addColumn<QString>("exchange");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("credentialsNeeded");
    QTest::addColumn<bool>("storedAccessKept");
    QTest::addColumn<bool>("storedRefreshKept");
    QTest::newRow("reused code") << "reused" << 2 << "invalid_grant" << "Code not valid" << false << true << true;
    QTest::newRow("expired code") << "expired" << 2 << "invalid_grant" << "Code is expired" << false << true
                                  << true;
    QTest::newRow("code of another sign-in") << "verifier" << 2 << "invalid_grant" << "PKCE verification failed"
                                             << false << true << true;
    QTest::newRow("wrong client secret") << "secret" << 4 << "invalid_client" << "Invalid client credentials"
                                         << false << true << true;
    QTest::newRow("revoked refresh token") << "revoked" << 2 << "invalid_grant" << "Token is not active" << true
                                           << true << true;
    QTest::newRow("refresh answer without refresh token")
        << "keep" << 0 << "success" << "" << false << false << true;
    QTest::newRow("sign-in, discovery with jwks_uri")
        << "signin" << 0 << "success" << "" << false << false << false;
  }
  void exchangesAgainstAStandardProvider() {
    QFETCH(QString, exchange);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, description);
    QFETCH(bool, credentialsNeeded);
    QFETCH(bool, storedAccessKept);
    QFETCH(bool, storedRefreshKept);
    const auto held = issuedToken();
    storeToken(*held);
    makeManager();
    QVERIFY(start());
    QVERIFY(!mgr->credentials_needed());
    LogCapture log;
    Answer got;
    // The signal reports failures as well as successes. Only the first one after start is kept, so
    // later refreshes cannot overwrite the outcome under test.
    connect(mgr.get(), &manager::token_created, this,
            [&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
              if (!got.err) got = {t, e, 1};
            });
    store s(mgr, "alice");
    const QString verifier = pkce::make_verifier();
    auto cfg = std::make_shared<openidcconfig>(shared->toJSON());
    cfg->code_verifier = verifier;
    const QString challenge = pkce::challenge_s256(verifier);
    // The helper spends the code first, outside the manager, so the manager's exchange is the
    // second use.
    if (exchange == "reused") {
      const QString code = provider().issueCode("alice", "desktop", kRedirect, challenge);
      std::shared_ptr<token> first;
      auto c = connect(helper.get(), &networkthread::token_ready, this,
                       [&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) { first = t; });
      helper->create_token(cfg, code);
      QTRY_VERIFY_WITH_TIMEOUT(first, 10000);
      disconnect(c);
      // Makes sure the token works beforehand; otherwise the revocation awaited below would prove
      // nothing.
      QVERIFY(provider().refreshTokenValid(first->refreshtoken()));
      s.create_new_refresh_token(cfg, code);
      // The provider takes a second use of a code for theft: what the code gave is revoked.
      QTRY_VERIFY_WITH_TIMEOUT(!provider().refreshTokenValid(first->refreshtoken()), 10000);
      QVERIFY(provider().userOfAccessToken(first->accesstoken()).isEmpty());
    } else if (exchange == "expired") {
      // The lifetime counts from the issue, so it is zero for this one code and put back before
      // the exchange. The short wait lets the clock move past the code's end.
      provider().setCodeLifetime(0);
      const QString code = provider().issueCode("alice", "desktop", kRedirect, challenge);
      provider().setCodeLifetime(60000);
      QTest::qWait(5);
      s.create_new_refresh_token(cfg, code);
    } else if (exchange == "verifier") {
      // The challenge belongs to a verifier that is thrown away, so the one in cfg cannot match.
      const QString other = pkce::challenge_s256(pkce::make_verifier());
      s.create_new_refresh_token(cfg, provider().issueCode("alice", "desktop", kRedirect, other));
    } else if (exchange == "secret") {
      cfg->clientsecret = "not-the-client-secret";
      s.create_new_refresh_token(cfg, provider().issueCode("alice", "desktop", kRedirect, challenge));
    } else if (exchange == "signin") {
      s.create_new_refresh_token(cfg, provider().issueCode("alice", "desktop", kRedirect, challenge));
    } else {
      // Serves both "revoked" and "keep". Forcing the expiry makes get() go through a refresh; the
      // answer is taken from the signal, so the callback is empty.
      if (exchange == "revoked") provider().revokeRefreshToken(held->refreshtoken());
      mgr->current_token()->force_expire();
      s.get([](std::shared_ptr<token>, std::shared_ptr<mauth::error>) {});
    }
    QTRY_VERIFY_WITH_TIMEOUT(got.err, 10000);
    QCOMPARE(int(got.err->type()), kind);
    QCOMPARE(got.err->message(), message);
    QCOMPARE(got.err->description(), description);
    QCOMPARE(mgr->credentials_needed(), credentialsNeeded);
    QCOMPARE(got.tok->isValid(), kind == 0);
    if (kind != 0) QVERIFY(log.contains(message + ": " + description));  // the provider's reason

    const auto stored = tokenInStoreFile();
    QVERIFY(stored->isValid());
    // Compares two truth values: in the "keep" row the access tokens differ, which gives false and
    // matches the expected false.
    QCOMPARE(stored->accesstoken() == held->accesstoken(), storedAccessKept);
    QCOMPARE(stored->refreshtoken() == held->refreshtoken(), storedRefreshKept);
    // What the manager holds in memory and what a restart would load must not drift apart, whether
    // the exchange worked or not.
    QCOMPARE(mgr->current_token()->accesstoken(), stored->accesstoken());
    // The key set address came from the standard key; the spent verifier is not kept.
    QCOMPARE(stored->identity->mwks_uri, provider().realmUrl("molvocloud") + "/protocol/openid-connect/certs");
    // Matters most in the "signin" row, where the stored token comes from the configuration that
    // carried the verifier.
    QVERIFY(!stored->toData().contains(verifier.toLatin1()));
    QVERIFY(stored->openidcfg->code_verifier.isEmpty());
    QVERIFY(stored->openidcfg->code_challenge.isEmpty());
  }

  // A second sign-in that fails leaves the session working: its next request still carries the
  // held token, which the service accepts.
  void failedSecondSignInKeepsTheSession() {
    const auto held = issuedToken();
    storeToken(*held);
    makeManager();
    QVERIFY(start());
    store s(mgr, "alice");
    const QString verifier = pkce::make_verifier();
    auto cfg = std::make_shared<openidcconfig>(shared->toJSON());
    cfg->code_verifier = verifier;
    // A code that was never issued: the provider answers "invalid_grant".
    std::shared_ptr<mauth::error> failure;
    connect(mgr.get(), &manager::token_created, this,
            [&](std::shared_ptr<token>, std::shared_ptr<mauth::error> e) {
              if (!e->success()) failure = e;
            });
    s.create_new_refresh_token(cfg, "code-never-issued");
    QTRY_VERIFY_WITH_TIMEOUT(failure, 10000);
    QCOMPARE(failure->message(), QString("invalid_grant"));

    std::shared_ptr<token> next;
    s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
      if (e->success()) next = t;
    });
    QTRY_VERIFY_WITH_TIMEOUT(next, 10000);
    QCOMPARE(next->accesstoken(), held->accesstoken());
    bool renamed = false;
    // Starts as an error, so a callback that leaves it alone cannot pass for success.
    Error result(Error::UnkownError, "unset");
    s.rename_session("laptop", [&](Error e) {
      renamed = true;
      result = e;
    });
    QTRY_VERIFY_WITH_TIMEOUT(renamed, 10000);
    QCOMPARE(result.type(), Error::NoError);
    QCOMPARE(provider().requests(OidcProvider::SessionName).last().header("Authorization"),
             "Bearer " + held->accesstoken().toLatin1());
    // And it is still refreshed when it runs out: nobody was asked to sign in again.
    mgr->current_token()->force_expire();
    std::shared_ptr<token> refreshed;
    s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
      if (e->success()) refreshed = t;
    });
    QTRY_VERIFY_WITH_TIMEOUT(refreshed, 10000);
    QVERIFY(refreshed->accesstoken() != held->accesstoken());
    QVERIFY(!mgr->credentials_needed());
  }

  // Signing in again while the held access token has not run out (the service forgot the
  // session): a request made right after the code was handed over gets the code's token, or
  // the sign-in's error, never the held one.
  void requestAfterANewCodeWaitsForIt() {
    const auto held = issuedToken();
    storeToken(*held);
    makeManager();
    QVERIFY(start());
    QVERIFY(!mgr->current_token()->expired());
    store s(mgr, "alice");
    auto cfg = std::make_shared<openidcconfig>(shared->toJSON());
    // The second round builds on the first: the failing code is tried while the token won by the
    // good code is held. Hence the comparison value is read anew in each round.
    for (const bool good : {true, false}) {
      const QString verifier = pkce::make_verifier();
      cfg->code_verifier = verifier;
      const QString code = good ? provider().issueCode("alice", "desktop", kRedirect, pkce::challenge_s256(verifier))
                                : QStringLiteral("code-never-issued");
      const QString before = mgr->current_token()->accesstoken();
      s.create_new_refresh_token(cfg, code);
      Answer got;
      // Made without returning to the event loop after the code was handed over, so the exchange
      // is still under way and the request has to join it.
      s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) { got = {t, e, 1}; });
      QTRY_VERIFY_WITH_TIMEOUT(got.order, 10000);
      if (good) {
        QVERIFY(got.err->success());
        QVERIFY(got.tok->accesstoken() != before);
        QCOMPARE(mgr->current_token()->accesstoken(), got.tok->accesstoken());
      } else {
        QCOMPARE(got.err->message(), QString("invalid_grant"));
        QCOMPARE(mgr->current_token()->accesstoken(), before);  // the session stays as it was
      }
      // The next request is answered at once again, with the token now held.
      Answer next;
      s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) { next = {t, e, 1}; });
      QTRY_VERIFY_WITH_TIMEOUT(next.order, 10000);
      QCOMPARE(next.tok->accesstoken(), mgr->current_token()->accesstoken());
    }
  }

  void legacyTokenIsPatched() {
    token legacy;
    legacy.access_token = provider().issueLegacyToken("carol");
    legacy.refresh_token = "legacy-refresh";
    legacy.expires_in = 300;
    legacy.mUsername = "carol";
    // Passes the token through its serialised form once before storing it, so the stored entry is
    // built from what survives such a round trip.
    storeToken(token(legacy.toData()));
    makeManager();
    std::shared_ptr<token> got;
    // Connected before start(), because the exchange for a new token may finish while start() is
    // still waiting.
    connect(mgr.get(), &manager::token_created, this,
            [&](std::shared_ptr<token> tok, std::shared_ptr<mauth::error> e) {
              if (e->success()) got = tok;
            });
    QVERIFY(start());
    QTRY_VERIFY_WITH_TIMEOUT(got, 10000);
    QVERIFY(got->isOpenIdConnectToken());
    QCOMPARE(provider().userOfAccessToken(got->accesstoken()), QString("carol"));
    QVERIFY(tokenInStoreFile()->isOpenIdConnectToken());
    // Compared without a baseline, so a repeated patch attempt would fail here.
    QCOMPARE(provider().count(OidcProvider::LegacyToken), 1);
  }

  void legacyTokenOfAnotherCustomerGroup() {
    token legacy;
    legacy.access_token = provider().issueLegacyToken("erin");
    legacy.refresh_token = "legacy-refresh";
    legacy.expires_in = 300;
    storeToken(token(legacy.toData()));
    makeManager();
    QString userGroup;
    // The second argument is the group the user really belongs to. The manager is set up for
    // "CUST" and erin is in "OTHER", so the token must stay the legacy one.
    connect(mgr.get(), &manager::customer_group_mismatch, this,
            [&](QString, QString user) { userGroup = user; });
    QVERIFY(start());
    QTRY_COMPARE_WITH_TIMEOUT(userGroup, QString("OTHER"), 10000);
    QVERIFY(!tokenInStoreFile()->isOpenIdConnectToken());
  }

  void previousClientTokenIsMigrated() {
    makeManager();
    QVERIFY(!start());
    // The credentials callback supplies "alice", so the migrated user has to be named explicitly.
    mgr->setUsername("carol");
    int calls = 0;
    Error result(Error::UnkownError, "unset");
    mgr->startMigration(provider().issueOneTimeToken("carol"), "CUST", [&](Error e) {
      ++calls;
      result = e;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
    QCOMPARE(result.type(), Error::NoError);
    // Waits instead of checking at once, so the test does not depend on the write being finished
    // when the callback runs.
    QTRY_VERIFY(tokenInStoreFile()->isValid());
    QCOMPARE(provider().userOfAccessToken(tokenInStoreFile()->accesstoken()), QString("carol"));

    // A failed discovery reports once, and a later completion does not call again.
    calls = 0;
    // No account or realm of this group was set up, so the configuration cannot be loaded and the
    // one-time token is not put to use.
    mgr->startMigration("ott-x", "NOPE", [&](Error e) {
      ++calls;
      result = e;
    });
    QTRY_COMPARE(calls, 1);
    QVERIFY(result.type() != Error::NoError);
    store s(mgr, "carol");
    bool answered = false;
    // Brings about another completion in the same manager. The migration callback has already been
    // called, so its count must stay at 1.
    s.authentication_error([&](std::shared_ptr<token>, std::shared_ptr<mauth::error>) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    QCOMPARE(calls, 1);
  }
};

MOLVO_TEST_MAIN(TestManager)
#include "tst_manager.moc"
