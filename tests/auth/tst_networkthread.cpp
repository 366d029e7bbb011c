/*
 * Checks the sign-in worker one exchange at a time, without a manager or a store. Each call to the
 * worker ends in a token_ready signal or a callback; makeWorker() collects the signals in a queue,
 * and next() takes them out in order, so a test can also show that no further answer came. The
 * provider plays its part normally or is told to fail, stall or stream without end for a given
 * endpoint. Every test gets a new worker with short timings, while the emulator and the discovered
 * configuration are shared, so provider settings changed by a test have to be put back.
 */
#include <QElapsedTimer>
#include <QRegularExpression>

#include "auth/networkthread.h"
#include "auth/pkce.h"
#include "auth/providersettings.h"
#include "auth/replylimit.h"
#include "logcapture.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;
using emu::OidcProvider;

namespace {
// Matches the port that signInConfig() sets; codes are issued for this address and the exchange
// has to name the same one.
const QString kRedirect = QStringLiteral("http://localhost:5000/callback");
}

// The sign-in worker's grants, refresh with retries, logout and session naming, against the
// emulator's provider over HTTPS.
class TestNetworkThread : public QObject {
  Q_OBJECT

  struct Outcome {
    std::shared_ptr<token> tok;
    std::shared_ptr<mauth::error> err;
  };

  SignInEmulator* emu = nullptr;
  std::unique_ptr<networkthread> worker;
  // Answers not yet looked at, oldest first. An empty list after a wait proves that nothing was
  // reported twice.
  QList<Outcome> outcomes;
  // Loaded once in initTestCase(). Tests change copies made by signInConfig(), not this object.
  std::shared_ptr<openidcconfig> shared;

  OidcProvider& provider() { return emu->provider(); }

  mauthconfig config(bool retry = true) {
    mauthconfig c;
    c.retry_failures = retry;
    c.useragent = "tst";
    c.apihost = emu->apiBase();
    c.customergroup = "CUST";
    return c;
  }

  // Replaces the worker, and with it the failure counts, the retry position and the timings of the
  // previous one.
  void makeWorker(bool retry = true) {
    worker = std::make_unique<networkthread>(config(retry));
    worker->init();
    // Short enough for a stalled answer to time out well within the 15 s that next() waits.
    worker->timings().request_timeout_ms = 400;
    // Shrinks the real waits only: a nominal delay of 5000 ms becomes 10 ms, while the log goes on
    // naming 5000.
    worker->timings().retry_scale = 0.002;
    connect(worker.get(), &networkthread::token_ready, this,
            [this](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
              outcomes.append({t, e});
            });
  }

  // Runs the event loop until an answer is queued, for at most 15 s. Without one it records a
  // failure but cannot leave the calling test, so it returns non-null objects that the caller can
  // go on to dereference.
  Outcome next() {
    QElapsedTimer timer;
    timer.start();
    while (outcomes.isEmpty() && timer.elapsed() < 15000) QTest::qWait(5);
    if (outcomes.isEmpty()) {
      QTest::qFail("no token_ready", __FILE__, __LINE__);
      return {std::make_shared<token>(), std::make_shared<mauth::error>(QStringLiteral("none"))};
    }
    return outcomes.takeFirst();
  }

  // Prepares a configuration as it stands once the browser has come back. The challenge is always
  // derived from the given verifier, so a mismatch has to be made by mixing two configurations.
  std::shared_ptr<openidcconfig> signInConfig(const QString& verifier) {
    auto cfg = std::make_shared<openidcconfig>(shared->toJSON());
    cfg->port = 5000;
    cfg->code_verifier = verifier;
    cfg->code_challenge = pkce::challenge_s256(verifier);
    cfg->code_challenge_method = pkce::method();
    return cfg;
  }

  // Takes its answer from the same queue as everything else, so it must be called while no other
  // answer is pending. It returns the token without checking it.
  std::shared_ptr<token> passwordToken() {
    worker->setup_from_mfstoken("alice", "alice-pass", shared);
    const Outcome o = next();
    return o.tok;
  }

  // Reads the delays from the log, where they appear before scaling. This lets the tests check the
  // real schedule without living through it.
  QList<int> retryDelays(const LogCapture& log) {
    QList<int> delays;
    static const QRegularExpression re("retry timer set to (\\d+)ms");
    for (const QString& line : log.lines()) {
      const auto m = re.match(line);
      if (m.hasMatch()) delays << m.captured(1).toInt();
    }
    return delays;
  }

 private slots:
  void initTestCase() {
    emu = new SignInEmulator;
    emu->useForClient();
    provider().addAccount({"alice", "alice-pass", "CUST", false});
    provider().addAccount({"bob", "bob-pass", "CUST", true});
    makeWorker();
    bool done = false;
    // The flag follows ok, so a configuration that fails to load ends in the timeout below.
    worker->load_config("CUST", [&](std::shared_ptr<openidcconfig> cfg, bool ok) {
      done = ok;
      shared = cfg;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
  }
  void init() {
    // Together with the new worker this keeps answers of the previous test, read or unread, out of
    // the next one.
    outcomes.clear();
    provider().clearFaults();
    makeWorker();
  }
  void cleanupTestCase() {
    // The worker has requests and connections to the emulator, so it goes first.
    worker.reset();
    delete emu;
  }

  void secondInitChangesNothing() {
    const auto nam = worker->access_manager();
    LogCapture log;
    // makeWorker() has already called init() once. The access manager must be the same object
    // afterwards, or requests under way on it would be lost.
    worker->init();
    QVERIFY(log.contains("already started"));
    QCOMPARE(worker->access_manager(), nam);
  }

  void codeExchangeChecksTheVerifier() {
    const QString verifier = pkce::make_verifier();
    auto cfg = signInConfig(verifier);
    const QString code = provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge);
    worker->create_token(cfg, code);
    Outcome o = next();
    QVERIFY(o.err->success());
    QVERIFY(o.tok->isValid());
    QVERIFY(o.tok->isOpenIdConnectToken());
    // A token from a code is refreshed at the endpoint that issued it, so the address has to come
    // along with the token.
    QCOMPARE(o.tok->refresh_url(), QUrl(shared->ptr->token_endpoint));
    QCOMPARE(provider().userOfAccessToken(o.tok->accesstoken()), QString("alice"));
    // The body of the request as the provider received it, which shows the address really sent and
    // not just the one configured.
    const QString sent = QString::fromLatin1(provider().requests(OidcProvider::Token).last().body);
    QVERIFY(sent.contains("redirect_uri=http://localhost:5000/callback"));

    // A verifier that does not match the challenge is refused, and so is a used code.
    auto wrong = signInConfig(pkce::make_verifier());
    // This code is bound to the challenge of cfg, while the exchange uses the configuration with
    // the other verifier.
    const QString code2 = provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge);
    worker->create_token(wrong, code2);
    o = next();
    QCOMPARE(int(o.err->type()), int(mauth::authentication_required));
    // The verifier is right this time, but the code was spent by the first exchange, so the
    // refusal is due to the reuse alone.
    worker->create_token(cfg, code);
    QCOMPARE(int(next().err->type()), int(mauth::authentication_required));

    // A configuration without a callback path: the browser was sent back to the default one
    // (the assistant builds its address by the same rule), and the exchange names that one.
    auto bare = signInConfig(verifier);
    bare->callback.clear();
    QCOMPARE(bare->fullcallbackuri(), kRedirect);
    worker->create_token(bare, provider().issueCode("alice", "desktop", kRedirect, bare->code_challenge));
    o = next();
    QVERIFY2(o.err->success(), qPrintable(o.err->message()));
  }

  // Verifiers outside 43 to 128 unreserved characters are refused even when their digest
  // matches the challenge: the client must not rely on a lenient provider.
  void malformedVerifierIsRefused_data() {
    // The lengths lie just outside the range on either side. The third value has 51 characters,
    // which is a fine length, so only its "+" can be the reason for the refusal.
    QTest::addColumn<QString>("verifier");
    QTest::newRow("42 characters") << QString(42, QLatin1Char('a'));
    QTest::newRow("129 characters") << QString(129, QLatin1Char('a'));
    QTest::newRow("reserved character") << QString(50, QLatin1Char('a')) + "+";
  }
  void malformedVerifierIsRefused() {
    QFETCH(QString, verifier);
    auto cfg = signInConfig(verifier);
    worker->create_token(cfg, provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge));
    QCOMPARE(int(next().err->type()), int(mauth::authentication_required));
  }

  // A client that fails to authenticate is "invalid_client" with 401, as providers answer it.
  void wrongClientSecretIsRefused() {
    // Verifier, code and address are all in order, so the secret is the only thing the provider
    // can object to.
    auto cfg = signInConfig(pkce::make_verifier());
    cfg->clientsecret = "not-the-secret";
    worker->create_token(cfg, provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge));
    const Outcome o = next();
    // Not authentication_required, the type a refused code gets: signing in again would not cure a
    // wrong secret.
    QCOMPARE(int(o.err->type()), int(mauth::server_error));
    QCOMPARE(o.err->message(), QString("invalid_client"));
  }

  // A configuration handed in with a plain-http token endpoint off loopback gets neither the
  // code, the password nor the client secret: the grant fails before anything is sent.
  void grantsNeedASecureTokenEndpoint() {
    auto cfg = signInConfig(pkce::make_verifier());
    cfg->ptr->token_endpoint = "http://idp.example.test/token";
    // Counts requests under way, so an unchanged number right after the calls shows that nothing
    // was sent.
    const int before = networkthread::count_concurrent();
    worker->create_token(cfg, "a-code");
    worker->setup_from_mfstoken("alice", "alice-pass", cfg);
    QCOMPARE(networkthread::count_concurrent(), before);
    // Checked without running the event loop, so both answers have to be given within the calls
    // themselves.
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(!outcomes.at(0).err->success());
    QVERIFY(!outcomes.at(1).err->success());
    QVERIFY(!outcomes.at(1).tok->isValid());
  }

  void codeGrantFailures_data() {
    // The expected kind depends on the status and on the body: a 400 is reported as 2, but as 5
    // when the body names the two-factor error. Kind 3 gathers the cases without a usable
    // statement from the provider, which includes a 200 whose body is not JSON or holds no token.
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<int>("kind");
    QTest::newRow("401 with provider error")
        << 401 << QByteArray("{\"error\":\"unauthorized_client\"}") << false << 4;
    QTest::newRow("400 two-factor code")
        << 400 << QByteArray("{\"error\":\"invalid_client_or_otp_missing_or_wrong\"}") << false << 5;
    QTest::newRow("400 other") << 400 << QByteArray("{\"error\":\"invalid_request\"}") << false << 2;
    QTest::newRow("500 naming no error") << 500 << QByteArray("{}") << false << 3;
    QTest::newRow("502 empty body") << 502 << QByteArray() << false << 3;
    QTest::newRow("200 not JSON") << 200 << QByteArray("<html>portal</html>") << false << 3;
    QTest::newRow("200 without token") << 200 << QByteArray("{}") << false << 3;
    // The status and body are not used when stalling; the worker's own 400 ms limit ends the
    // request.
    QTest::newRow("no answer") << 0 << QByteArray() << true << 3;
  }
  void codeGrantFailures() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stall);
    QFETCH(int, kind);
    provider().failNext(OidcProvider::Token, stall
                                                 ? emu::Fault::stall()
                                                 : emu::Fault::withStatus(status, body, "application/json"));
    // The prepared fault answers in place of the normal handling, so the code need not exist.
    worker->create_token(signInConfig(pkce::make_verifier()), "any-code");
    const Outcome o = next();
    QVERIFY(!o.err->success());
    QCOMPARE(int(o.err->type()), kind);
    // Must hold after a stall too: a request given up on may not stay in the count.
    QCOMPARE(worker->outstanding_count(), 0);
  }

  void passwordGrant() {
    auto t = passwordToken();
    QVERIFY(t->isValid());
    // Compares pointers: the token refers to the configuration it was obtained with and not to a
    // copy.
    QCOMPARE(t->openidcfg, shared);

    worker->setup_from_mfstoken("alice", "wrong", shared);
    Outcome o = next();
    // This grant reports its failures under the unknown type, so the text is what tells them
    // apart: a fixed beginning followed by the provider's reason or the timeout.
    QCOMPARE(int(o.err->type()), int(mauth::unknown));
    QCOMPARE(o.err->message(),
             QString("Unable to initialize openid from ott grant: Invalid user credentials"));
    QVERIFY(!o.tok->isValid());

    provider().failNext(OidcProvider::Token, emu::Fault::stall());
    worker->setup_from_mfstoken("alice", "alice-pass", shared);
    o = next();
    QCOMPARE(o.err->message(),
             QString("Unable to initialize openid from ott grant: Timeout from authentication server"));

    // A 200 alone is not success; an answer without a token has to be reported as an error.
    provider().failNext(OidcProvider::Token, emu::Fault::withStatus(200, "{}", "application/json"));
    worker->setup_from_mfstoken("alice", "alice-pass", shared);
    QVERIFY(!next().err->success());
  }

  void refreshRotatesTheToken() {
    // Makes the provider issue a new refresh token with each refresh and retire the old one. The
    // provider outlives this test, so the setting is put back at the end.
    provider().setKeepRefreshToken(false);
    auto t = passwordToken();
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    QVERIFY(o.err->success());
    QVERIFY(o.tok->isValid());
    QVERIFY(o.tok->accesstoken() != t->accesstoken());
    // The refresh answer carries no discovery document, so the identity object is handed on from
    // the old token. Without it the new token could not be refreshed in turn.
    QCOMPARE(o.tok->identity, t->identity);
    QVERIFY(!provider().refreshTokenValid(t->refreshtoken()));
    QVERIFY(provider().refreshTokenValid(o.tok->refreshtoken()));
    const QString form = QString::fromLatin1(provider().requests(OidcProvider::Token).last().body);
    QVERIFY(form.contains("grant_type=refresh_token"));
    provider().setKeepRefreshToken(true);
  }

  // A confidential client's refresh is answered without a new refresh token: the client keeps
  // the one it has, and that one goes on working.
  void replyWithoutRefreshTokenKeepsTheOld() {
    auto t = passwordToken();
    worker->refresh_token(t, nullptr);
    Outcome o = next();
    QVERIFY(o.err->success());
    QVERIFY(o.tok->accesstoken() != t->accesstoken());
    QCOMPARE(o.tok->refreshtoken(), t->refreshtoken());
    QVERIFY(o.tok->isOpenIdConnectToken());
    // Refreshes with the result of the first refresh, which proves that the refresh token carried
    // over is complete and still accepted.
    worker->refresh_token(o.tok, nullptr);
    o = next();
    QVERIFY(o.err->success());
    QCOMPARE(o.tok->refreshtoken(), t->refreshtoken());
  }

  void refreshFailuresThatAreNotRetried_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");
    // With a 503 the token handed back is empty, so the caller cannot mistake it for a refused
    // one; for the other rows the test only asks that it is not valid.
    QTest::addColumn<bool>("emptyToken");
    QTest::newRow("503 unavailable") << 503 << 6 << true;
    QTest::newRow("401") << 401 << 2 << false;
    QTest::newRow("400") << 400 << 2 << false;
  }
  void refreshFailuresThatAreNotRetried() {
    QFETCH(int, status);
    QFETCH(int, kind);
    QFETCH(bool, emptyToken);
    auto t = passwordToken();
    const int before = provider().count(OidcProvider::Token);
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(status, "some_error"));
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    QCOMPARE(int(o.err->type()), kind);
    QVERIFY(!o.tok->isValid());
    if (emptyToken) QVERIFY(o.tok->accesstoken().isEmpty());
    // Five times the first retry delay, which is 5000 ms scaled to 10 ms, so a retry would have
    // been sent by now.
    QTest::qWait(50);
    QCOMPARE(provider().count(OidcProvider::Token), before + 1);
    QVERIFY(outcomes.isEmpty());
  }

  void retriesFollowTheSchedule() {
    auto t = passwordToken();
    LogCapture log;
    // Four failures followed by a normal answer: four delays, four retried signals and five
    // requests in all.
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(500, "server_error"), 4);
    QSignalSpy retried(worker.get(), &networkthread::retried);
    const int before = provider().count(OidcProvider::Token);
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    QVERIFY(o.err->success());
    QVERIFY(o.tok->isValid());
    // The delays add up to 60 s, which the scale turns into 120 ms.
    QCOMPARE(retryDelays(log), (QList<int>{5000, 10000, 15000, 30000}));
    QCOMPARE(retried.count(), 4);
    QCOMPARE(provider().count(OidcProvider::Token), before + 5);
    // Success has to clear both counters, or the next unrelated failure would start late in the
    // schedule.
    QCOMPARE(worker->failures(), 0);
    QCOMPARE(worker->retry_position(), 0);
  }

  void tenthFailureIsReported() {
    auto t = passwordToken();
    LogCapture log;
    // Nine delays follow the first nine failures; the tenth is reported instead of being retried.
    // Together they come to 385 s, or 770 ms after scaling, which fits into the wait of next().
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(500, "server_error"), 10);
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    QVERIFY(!o.err->success());
    QCOMPARE(o.tok, t);  // the token that failed to refresh
    QCOMPARE(retryDelays(log), (QList<int>{5000, 10000, 15000, 30000, 55000, 60000, 65000, 70000, 75000}));
    QCOMPARE(worker->failures(), 0);
    QCOMPARE(worker->retry_position(), 0);

    log.clear();
    // A single new failure gets the first delay again, which shows that giving up also resets the
    // schedule.
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(500, "server_error"));
    worker->refresh_token(t, nullptr);
    QVERIFY(next().err->success());
    QCOMPARE(retryDelays(log), QList<int>{5000});
  }

  void retryLimitMeansRetries() {
    auto t = passwordToken();
    // Each test has its own worker, so the lowered limit does not have to be undone.
    worker->timings().max_retries = 2;
    // Five faults are more than the three requests can use up, so a success cannot slip in if the
    // limit is not kept.
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(502, "bad_gateway"), 5);
    const int before = provider().count(OidcProvider::Token);
    worker->refresh_token(t, nullptr);
    QVERIFY(!next().err->success());
    QCOMPARE(provider().count(OidcProvider::Token), before + 3);  // one try and two retries
  }

  void timeoutIsCountedAndReplacesTheAccessManager() {
    auto t = passwordToken();
    LogCapture log;
    // Only the first request stalls. After 400 ms the worker counts the timeout, replaces its
    // access manager and retries, so the caller sees nothing but a success.
    provider().failNext(OidcProvider::Token, emu::Fault::stall());
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    QVERIFY(o.err->success());
    QVERIFY(log.contains("Timeout refresh_token: 1"));
    QVERIFY(log.contains("Detected and counted timeout"));
    QVERIFY(log.contains("queued reset of auth nam"));
    QVERIFY(log.contains("reset auth nam"));
    // The request that timed out must have left the count although its answer never came.
    QCOMPARE(worker->outstanding_count(), 0);
  }

  void overlappingRefreshesSendOneRequest() {
    auto t = passwordToken();
    LogCapture log;
    const int before = provider().count(OidcProvider::Token);
    worker->refresh_token(t, nullptr);
    // Called while the first refresh is still under way, since the event loop has not run in
    // between. Sending the same refresh token twice could make a rotating provider refuse the
    // second.
    worker->refresh_token(t, nullptr);
    QVERIFY(log.contains("waiting for existing refresh to complete"));
    QVERIFY(next().err->success());
    // Gives a second answer time to arrive; the two calls together must yield just one.
    QTest::qWait(50);
    QVERIFY(outcomes.isEmpty());
    QCOMPARE(provider().count(OidcProvider::Token), before + 1);
  }

  void withoutRetriesFailuresAreReportedAtOnce() {
    // Replaces the worker made by init() with one that does not retry.
    makeWorker(false);
    auto t = passwordToken();
    provider().failNext(OidcProvider::Token, OidcProvider::errorReply(500, "server_error"));
    worker->refresh_token(t, nullptr);
    const Outcome o = next();
    // The same object comes back, so the caller can tell which token failed to refresh and may
    // keep using it.
    QCOMPARE(o.tok, t);
    QVERIFY(!o.err->success());
  }

  void legacyTokenWithoutRegistration() {
    auto t = std::make_shared<token>();
    t->access_token = "a";
    t->refresh_token = "r";
    const int before = provider().count(OidcProvider::Token);
    // A token with only these two values names no provider, so refreshing it depends on the
    // registration. An empty one is reported as uninitialized before any request is made.
    worker->refresh_token(t, std::make_shared<registration>());
    QCOMPARE(int(next().err->type()), int(mauth::uninitialized));
    QCOMPARE(provider().count(OidcProvider::Token), before);
  }

  void logoutCallsBackOnce() {
    auto t = passwordToken();
    int calls = 0;
    worker->logout(t, [&] { ++calls; });
    QTRY_COMPARE(calls, 1);
    QVERIFY(!provider().refreshTokenValid(t->refreshtoken()));
    QCOMPARE(provider().requests(OidcProvider::EndSession).last().header("Authorization"),
             QByteArray("Bearer ") + t->accesstoken().toLatin1());

    auto t2 = passwordToken();
    // The caller wants to be told that logging out is over, not whether the provider agreed, so an
    // error status leads to the same single callback.
    provider().failNext(OidcProvider::EndSession, OidcProvider::errorReply(500, "oops"));
    calls = 0;
    worker->logout(t2, [&] { ++calls; });
    QTRY_COMPARE(calls, 1);
    // A second call, for instance from a late error path, would show up in this time.
    QTest::qWait(50);
    QCOMPARE(calls, 1);

    auto legacy = std::make_shared<token>();
    legacy->access_token = "a";
    legacy->refresh_token = "r";
    const int before = provider().count(OidcProvider::EndSession);
    calls = 0;
    worker->logout(legacy, [&] { ++calls; });
    // No wait here: there is no session to end at the provider, so the callback has to come within
    // the call.
    QCOMPARE(calls, 1);
    QCOMPARE(provider().count(OidcProvider::EndSession), before);
  }

  // The end-session request to a provider on plain http on loopback carries the bearer: the
  // address that is trusted for the provider is trusted for its token.
  void logoutToLoopbackHttpCarriesTheBearer() {
    auto t = passwordToken();
    // Works on a copy because the identity object is shared between tokens.
    auto doc = std::make_shared<identityobj>(*t->identity);
    doc->end_session_endpoint = emu->emulator().url(emu::Role::SignIn, emu::Security::Plain).toString() +
                                "auth/realms/molvocloud/protocol/openid-connect/logout";
    t->identity = doc;
    bool done = false;
    worker->logout(t, [&] { done = true; });
    QTRY_VERIFY(done);
    const emu::Request r = provider().requests(OidcProvider::EndSession).last();
    QCOMPARE(r.security, emu::Security::Plain);
    QCOMPARE(r.header("Authorization"), QByteArray("Bearer ") + t->accesstoken().toLatin1());
    QVERIFY(!provider().refreshTokenValid(t->refreshtoken()));
  }

  void sessionNamingCountsOnly200() {
    auto t = passwordToken();
    // 201 counts as success in HTTP, yet the worker accepts 200 alone. The provider stores the
    // name in both rounds, so the difference lies only in how the answer is judged.
    for (int status : {200, 201}) {
      provider().setSessionNameStatus(status);
      bool done = false;
      Error result;
      worker->set_session_name(t, "my mac", [&](Error e) {
        done = true;
        result = e;
      });
      QTRY_VERIFY(done);
      QCOMPARE(result.type() == Error::NoError, status == 200);
      QCOMPARE(provider().lastSessionName(), QString("my mac"));
    }
    provider().setSessionNameStatus(200);
  }

  // A peer that never ends its answer: every kind of reply is ended with a clear error once it
  // passes the bound, and the emulator stops streaming because the client went away.
  void endlessRepliesEndWithAnError_data() {
    QTest::addColumn<QString>("exchange");
    // Kept as a plain number, which needs no registration with the test library, and cast back
    // when the stream is set up.
    QTest::addColumn<int>("endpoint");
    QTest::newRow("code grant") << "code" << int(OidcProvider::Token);
    QTest::newRow("refresh") << "refresh" << int(OidcProvider::Token);
    QTest::newRow("brand lookup") << "lookup" << int(OidcProvider::Lookup);
    QTest::newRow("discovery") << "discovery" << int(OidcProvider::Discovery);
    QTest::newRow("end session") << "logout" << int(OidcProvider::EndSession);
    QTest::newRow("session name") << "session" << int(OidcProvider::SessionName);
    QTest::newRow("customer look-up") << "customer" << int(OidcProvider::Customer);
    QTest::newRow("legacy one-time token") << "legacy" << int(OidcProvider::LegacyToken);
  }
  void endlessRepliesEndWithAnError() {
    QFETCH(QString, exchange);
    QFETCH(int, endpoint);
    const QString limitText = QStringLiteral("reply exceeds %1 bytes").arg(replylimit::max_bytes);
    // Fetched before the stream is switched on, since three of the rows disturb the very endpoint
    // that issues tokens.
    auto t = passwordToken();
    worker->timings().max_retries = 0;  // report the first failure of a refresh
    worker->timings().request_timeout_ms = 20000;  // the bound, not the clock, must end the reply
    LogCapture log;
    // The counter runs on from row to row, so only the growth since this point is judged.
    const qint64 before = provider().endlessBytes();
    provider().streamEndlessly(OidcProvider::Endpoint(endpoint));
    QString outcome;
    bool done = false;
    if (exchange == "code") {
      auto cfg = signInConfig(pkce::make_verifier());
      worker->create_token(cfg, provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge));
      const Outcome o = next();
      QVERIFY(!o.err->isTimeout());
      outcome = o.err->message();
      done = true;
    } else if (exchange == "refresh") {
      worker->refresh_token(t, nullptr);
      const Outcome o = next();
      QVERIFY(!o.err->isTimeout());
      outcome = o.err->message();
      done = true;
    } else if (exchange == "lookup" || exchange == "discovery") {
      provider().addRealm("PARTNER_A", "molvocloud");
      provider().addRealm("PARTNER_B", "molvocloud");
      // Each row asks for a group of its own, so the second does not depend on what the first
      // loaded. The flag is set by a failure only; a load that succeeds would end in the timeout.
      worker->load_config(exchange == "lookup" ? "PARTNER_A" : "PARTNER_B",
                          [&](std::shared_ptr<openidcconfig>, bool ok) { done = !ok; });
    } else if (exchange == "logout") {
      // The callback has no arguments, so outcome stays empty and the reason is looked up in the
      // log further down. The same goes for the discovery rows and the legacy one.
      worker->logout(t, [&] { done = true; });
    } else if (exchange == "session") {
      worker->set_session_name(t, "laptop", [&](Error e) {
        outcome = e.errorString();
        done = true;
      });
    } else if (exchange == "customer") {
      worker->get_user_info_for_patch(t, [&](std::shared_ptr<token>, QString, QString, Error e) {
        outcome = e.errorString();
        done = true;
      });
    } else {
      // The legacy exchange is made on behalf of a named user, so the name is filled in by hand.
      t->mUsername = "alice";
      worker->patch_token("laptop", t);
      const Outcome o = next();
      QVERIFY(!o.tok->isValid());
      done = true;
    }
    QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    // The caller's error names the bound; where the caller gets no text, the log line does.
    if (!outcome.isEmpty()) {
      QCOMPARE(outcome, limitText);
    } else {
      QVERIFY(log.contains(limitText));
    }
    // The provider has no open stream left, so the client has really closed the connection and not
    // merely stopped reading.
    QTRY_COMPARE_WITH_TIMEOUT(provider().endlessOpen(), 0, 10000);
    // The stream stopped soon after the bound, far short of what an endless read would hold.
    QVERIFY(provider().endlessBytes() - before < 32 * replylimit::max_bytes);
    QCOMPARE(worker->outstanding_count(), 0);
  }

  // A reply that announces more than the bound is ended on its head, before its body is read.
  void announcedOversizeReplyIsEndedAtOnce() {
    // Twice the bound, in blanks. The body is no valid JSON either, so the message below also
    // shows that the size was judged before the content.
    provider().failNext(OidcProvider::Token,
                        emu::Fault::withStatus(200, QByteArray(2 * replylimit::max_bytes, ' '), "application/json"));
    auto cfg = signInConfig(pkce::make_verifier());
    worker->create_token(cfg, provider().issueCode("alice", "desktop", kRedirect, cfg->code_challenge));
    const Outcome o = next();
    QCOMPARE(o.err->message(), QStringLiteral("reply exceeds %1 bytes").arg(replylimit::max_bytes));
  }

  void sessionIdIsRandomAndStable() {
    // Two grants by the same worker; the last two token requests at the provider are therefore
    // theirs.
    passwordToken();
    passwordToken();
    const auto reqs = provider().requests(OidcProvider::Token);
    const QByteArray a = reqs.at(reqs.size() - 1).header("X-Client-SessionID");
    const QByteArray b = reqs.at(reqs.size() - 2).header("X-Client-SessionID");
    QCOMPARE(a, b);
    // Checks the form only: 40 lower-case hexadecimal digits, which stand for 20 bytes.
    QVERIFY(QRegularExpression("^[0-9a-f]{40}$").match(QString::fromLatin1(a)).hasMatch());
  }
};

MOLVO_TEST_MAIN(TestNetworkThread)
#include "tst_networkthread.moc"
