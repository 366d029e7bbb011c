/*
 * Plays one user's sign-in against an emulated service and then searches the captured log for
 * every secret value known to the test. Each step waits for its result before the next one starts:
 * loading, code exchange, refresh, password sign-in, failed sign-in, logout. The secrets are
 * gathered at the end, because several of them come into being only along the way.
 */
#include <QHash>
#include <QUrlQuery>

#include "auth/manager.h"
#include "auth/networkthread.h"
#include "auth/openidcconfigmaintainer.h"
#include "auth/pkce.h"
#include "auth/providersettings.h"
#include "auth/store.h"
#include "logcapture.h"
#include "signinemulator.h"
#include "testenv.h"

using namespace mauth;
using emu::OidcProvider;

// A whole sign-in, refresh and logout, with the log captured from the first line: none of the
// tokens, codes, passwords, keys or secrets may show up in it.
class TestSignInLog : public QObject {
  Q_OBJECT

 private slots:
  void logHoldsNoSecrets() {
    LogCapture log;
    SignInEmulator emu;
    emu.useForClient();
    emu.provider().addAccount({"alice", "alice-pass", "CUST", false});
    // Set before the manager is created, so that the interval holds from its first use.
    manager::timings().refresh_interval_ms = 20;

    // Declared before the manager, whose load and save callbacks refer to it: locals are destroyed
    // in reverse order, so the hash goes last.
    QHash<QString, QByteArray> values;
    auto mgr = std::make_shared<manager>([&](const QString& k) { return values.value(k); },
                                         [&](const QString& k, const QByteArray& v) { values.insert(k, v); },
                                         [] {
                                           auto c = std::make_shared<credentials>();
                                           c->username = "alice";
                                           return c;
                                         },
                                         [] { return false; });
    mauthconfig cfg;
    cfg.useragent = "tst";
    cfg.apihost = emu.apiBase();
    cfg.customergroup = "CUST";
    bool started = false;
    // Connected before initialize so that the signal cannot be missed. Its bool is ignored: the
    // storage is empty, and only the end of loading matters.
    connect(mgr.get(), &manager::initial_token_loaded, this, [&](bool) { started = true; });
    mgr->initialize(cfg);
    QTRY_VERIFY_WITH_TIMEOUT(started, 10000);

    // Browser sign-in: the code and the verifier arrive with the assistant's configuration.
    std::shared_ptr<openidcconfig> shared;
    openidcconfigmaintainer::create()->load(
        mgr->worker()->access_manager(), "CUST", [&](std::shared_ptr<openidcconfig> c, bool) { shared = c; },
        0);
    QTRY_VERIFY(shared);
    const QString verifier = pkce::make_verifier();
    // A separate copy, made through JSON, takes the verifier; shared stays without it for the
    // password sign-ins further down.
    auto signIn = std::make_shared<openidcconfig>(shared->toJSON());
    signIn->code_verifier = verifier;
    // The browser comes back with the code, the state it was given and the provider's name.
    const QUrlQuery answer(emu.provider().authorize("alice", "desktop", "http://localhost:0/callback",
                                                    pkce::challenge_s256(verifier), "state-1"));
    QCOMPARE(answer.queryItemValue("state"), QString("state-1"));
    QCOMPARE(answer.queryItemValue("iss"), shared->ptr->issuer);
    const QString code = answer.queryItemValue("code");
    store s(mgr, "alice");
    std::shared_ptr<token> first;
    // Asked while no token is held, so this callback waits until create_new_refresh_token has
    // exchanged the code.
    s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error> e) {
      QVERIFY(e->success());
      first = t;
    });
    s.create_new_refresh_token(signIn, code);
    QTRY_VERIFY_WITH_TIMEOUT(first, 10000);

    // Refresh, then the unattended sign-in with a password, a failed one, and logout.
    first->force_expire();
    // The first token was just expired, so get has to deliver another object; comparing the
    // pointers tells the two apart.
    std::shared_ptr<token> second;
    s.get([&](std::shared_ptr<token> t, std::shared_ptr<mauth::error>) { second = t; });
    QTRY_VERIFY_WITH_TIMEOUT(second && second != first, 10000);
    // Comparing the whole list also catches repeats: had the first sign-in reported twice, the
    // list could never become {true, false}.
    QList<bool> outcomes;
    connect(mgr.get(), &manager::token_created, this,
            [&](std::shared_ptr<token>, std::shared_ptr<mauth::error> e) { outcomes << e->success(); });
    s.auto_setup_create_token("alice", "alice-pass", shared);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QList<bool>{true}, 10000);
    s.auto_setup_create_token("alice", "wrong-pass", shared);
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, (QList<bool>{true, false}), 10000);
    bool out = false;
    s.logout([&] { out = true; });
    QTRY_VERIFY_WITH_TIMEOUT(out, 10000);
    mgr->stop();

    // Keeps the leak check from passing on a log without request bodies. The steps above include
    // four that seek a token: the code, the refresh and two password sign-ins.
    QVERIFY(log.count("POST [data]") >= 4);
    QStringList secrets = emu.provider().secrets();
    // Adds the values known on this side to those the provider reports; even the mistyped password
    // must stay out of the log.
    secrets << verifier << code << "wrong-pass" << providersettings::current().defaultclientsecret
            << providersettings::current().brandlinksapikey << first->accesstoken() << second->refreshtoken();
    const QStringList leaks = log.linesWithAny(secrets);
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join('\n')));
  }
};

MOLVO_TEST_MAIN(TestSignInLog)
#include "tst_signinlog.moc"
