/*
 * Signs the user alice in at an emulated identity provider, starts the authentication module from
 * the token that comes back, and checks that the different consumers of bearer tokens all act for
 * that user. The cases share one emulator, one in-memory key/value store and the module's global
 * manager, so the setup has to succeed before any case makes sense. A route on the emulated file
 * service answers each admitted request with the user its bearer token belongs to, so a body of
 * "alice" proves whose token travelled. Waiting is done by polling with the event loop running,
 * because answers arrive through signals and queued calls.
 */
#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QThread>

#include "auth/manager.h"
#include "auth/mauth.h"
#include "auth/networkthread.h"
#include "auth/providersettings.h"
#include "auth/store.h"
#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/oidcprovider.h"
#include "protocol/core/factories.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "protocol/core/tokenhandle.h"
#include "protocol/core/tokenstore.h"
#include "testenv.h"

using emu::Emulator;
using emu::OidcProvider;
using emu::Request;
using emu::Response;
using emu::Role;

// Requests with the real token service: the tasks, the request thread and the web token store
// get their bearer tokens from the authentication module, signed in at the emulator's provider.
class TestMauthTokens : public QObject {
  Q_OBJECT

  Emulator emu;
  // Built from the emulator's CA certificate in initTestCase and kept as a member, so that it is
  // still there when the later cases connect to the emulator.
  std::unique_ptr<TLSConfig> tls;
  // Guards values: the storage callbacks below are handed to a manager that runs in a thread of
  // its own.
  QMutex lock;
  // In-memory storage for the authentication module, seeded under "mauth.token" before the module
  // is initialized.
  QHash<QString, QByteArray> values;

  // Used both for the one-off sign-in in issuedToken and for the module itself, so the stored
  // token and the manager that loads it agree on host and customer group.
  mauth::mauthconfig config() const {
    mauth::mauthconfig c;
    c.useragent = "tst";
    c.apihost = emu.url(Role::Api).toString(QUrl::StripTrailingSlash);
    c.customergroup = QStringLiteral("CUST");
    return c;
  }

  // Signs in with the password in two asynchronous steps, first loading the provider's
  // configuration and then trading name and password for a token, and returns the token
  // serialized. The result is empty when no token arrives in time, which the caller has to check.
  QByteArray issuedToken() {
    mauth::networkthread w(config());
    w.init();
    std::shared_ptr<mauth::openidcconfig> cfg;
    w.load_config(QStringLiteral("CUST"), [&](std::shared_ptr<mauth::openidcconfig> c, bool) { cfg = c; });
    // One timer covers both steps: if the configuration takes 4 s, about 6 s are left for the
    // token.
    QElapsedTimer timer;
    timer.start();
    while (!cfg && timer.elapsed() < 10000) QTest::qWait(5);
    std::shared_ptr<mauth::token> out;
    // Connected before the sign-in starts so that a quick answer is not missed. The error argument
    // is ignored, so a failed sign-in leaves out null and the loop below runs to its deadline.
    connect(&w, &mauth::networkthread::token_ready, this,
            [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error>) { out = t; });
    w.setup_from_mfstoken(QStringLiteral("alice"), QStringLiteral("alice-pass"), cfg);
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    return out ? out->toData() : QByteArray();
  }

 private slots:
  // The order matters: the emulator must run before its URLs can be read, the hosts and the
  // account must be set before issuedToken signs in, and the token must be stored before the
  // module starts and loads it.
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    const QString api = emu.url(Role::Api).toString(QUrl::StripTrailingSlash);
    const QString signin = emu.url(Role::SignIn).toString(QUrl::StripTrailingSlash);
    // Starts from the defaults and replaces the four hosts, so that API and session calls go to
    // one emulator role and both identity hosts to the other.
    mauth::providersettings s = mauth::providersettings::defaults();
    s.apihost = api;
    s.sessionapihost = api;
    s.identityhost = signin;
    s.devidentityhost = signin;
    mauth::providersettings::set(s);
    OidcProvider::of(emu).addAccount(
        {QStringLiteral("alice"), QStringLiteral("alice-pass"), QStringLiteral("CUST"), false});
    qputenv("MOLVO_HOST_FILESYSTEM", emu.hostAndPort(Role::FileSystem).toUtf8());
    qputenv("MOLVO_HOST_API", emu.hostAndPort(Role::Api).toUtf8());

    values.insert(QStringLiteral("mauth.token"), issuedToken());
    // An empty token means the sign-in did not finish; stopping here shows that cause instead of a
    // later timeout on loading.
    QVERIFY(!values.value(QStringLiteral("mauth.token")).isEmpty());
    // The callbacks read and write the map under the lock. The credentials carry a user name but
    // no password, so the session rests on the stored token.
    auto mgr = mauth::initialize(
        [this](const QString& k) {
          QMutexLocker l(&lock);
          return values.value(k);
        },
        [this](const QString& k, const QByteArray& v) {
          QMutexLocker l(&lock);
          values.insert(k, v);
        },
        [] {
          auto c = std::make_shared<mauth::credentials>();
          c->username = QStringLiteral("alice");
          return c;
        },
        config(), [] { return false; });
    bool loaded = false;
    // Connected before mauth::start() so that the signal cannot come too early; with this as
    // context the lambda runs in the test's thread, where the wait below spins the event loop.
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool ok) { loaded = ok; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);

    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] =
        emu.url(Role::FileSystem).toString(QUrl::StripTrailingSlash);
    Mftp::set_base_url(t);
    Mftp::set_useragent("Token module test");
    // admit answers a refused request itself, so the handler just returns. The 7 characters cut
    // off are "Bearer ", which leaves the bare access token for the lookup.
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/whoami"),
              [this](const Request& req, Response& res) {
                if (!emu::mfs::admit(emu, req, res)) return;
                res.setBody(OidcProvider::of(emu)
                                .userOfAccessToken(QString::fromLatin1(req.header("Authorization").mid(7)))
                                .toUtf8());
              });
  }
  void cleanupTestCase() {
    // The stubs go first because they take their tokens from the module that is shut down after
    // them.
    Mftp::shutdown_stubs();
    mauth::shutdown();
  }

  void taskCarriesTheSignedInUsersToken() {
    MNetworkAccessManager manager;
    // The task is under way once Get returns, without a separate start, and its token store knows
    // the user before the answer is in.
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("whoami"), &manager));
    QCOMPARE(task->tokenStore()->username(), QStringLiteral("alice"));
    QTRY_VERIFY_WITH_TIMEOUT(task->isFinished(), 10000);
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->data(), QByteArray("alice"));
  }

  // A held token is answered later, on the asking thread, with the signed-in user's bearer;
  // a handle that goes before its answer hears nothing (its holder may be gone with it).
  void heldTokenIsAnsweredOnTheAskingThread() {
    QThread worker;
    // An empty object whose only use is its thread affinity: calls invoked on it run in the
    // worker.
    QObject inWorker;
    inWorker.moveToThread(&worker);
    worker.start();
    std::shared_ptr<Mftp::TokenHandle> handle;
    // The handle lives and goes in the worker; the thread ends with the test, however it ends.
    struct Stop {
      QThread& thread;
      QObject& context;
      std::shared_ptr<Mftp::TokenHandle>& handle;
      // Runs in the test's thread on every exit, including the early return of a failed check. The
      // blocking call waits until the handle is gone in the worker, and only then is the thread
      // ended, since destroying a running QThread aborts the program.
      ~Stop() {
        QMetaObject::invokeMethod(&context, [this] { handle.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
      }
    } stop{worker, inWorker, handle};
    QMutex m;
    QThread* answeredOn = nullptr;
    bool success = false, answeredAtOnce = false, droppedAnswered = false;
    QByteArray header;
    // Set in the worker once get has come back. A callback that still finds it false was called
    // from inside get, which answeredAtOnce records.
    bool returned = false;
    const QUrl service = emu.url(Role::FileSystem);
    QMetaObject::invokeMethod(&inWorker, [&] {
      handle = Mftp::TokenHandle::create();
      handle->get([&](const Mftp::TokenAnswer& a) {
        QNetworkRequest r(service);
        if (a.writeHeader) a.writeHeader(&r);
        QMutexLocker l(&m);
        answeredAtOnce = !returned;
        answeredOn = QThread::currentThread();
        success = a.success;
        header = r.rawHeader("Authorization");
      });
      returned = true;
      // Asked and dropped before the worker gets back to its event loop, so no answer queued to
      // this thread can run in between.
      auto dropped = Mftp::TokenHandle::create();
      dropped->get([&](const Mftp::TokenAnswer&) {
        QMutexLocker l(&m);
        droppedAnswered = true;
      });
      dropped.reset();
    });
    QTRY_VERIFY_WITH_TIMEOUT([&] { QMutexLocker l(&m); return answeredOn != nullptr; }(), 10000);
    // The first handle has been answered by now; the pause gives a stray answer to the dropped one
    // time to show up.
    QTest::qWait(50);
    QMutexLocker l(&m);
    QCOMPARE(answeredOn, &worker);
    QVERIFY(!answeredAtOnce);
    QVERIFY(success);
    QVERIFY(!droppedAnswered);
    QVERIFY(header.startsWith("Bearer "));
    QCOMPARE(OidcProvider::of(emu).userOfAccessToken(QString::fromLatin1(header.mid(7))), QStringLiteral("alice"));
  }

  // A fresh token is taken where the request is made, so a busy authentication thread holds
  // no request up; once it expires, the next request has it refreshed and carries the new one.
  void freshTokenNeedsNoAuthThreadExpiredOneIsRefreshed() {
    auto mgr = mauth::instance();
    QVERIFY(mgr);
    MNetworkAccessManager manager;
    QSemaphore release;
    QSemaphore blocked;
    // Occupies the manager's thread until release is signalled. Waiting on blocked makes sure the
    // thread is really held before the request is made; otherwise the request could slip in ahead
    // of it.
    QMetaObject::invokeMethod(mgr.get(), [&] {
      blocked.release();
      release.acquire();
    });
    blocked.acquire();
    std::unique_ptr<Mftp::GetTask> task(Mftp::Get(QStringLiteral("whoami"), &manager));
    QTRY_VERIFY_WITH_TIMEOUT(task->isFinished(), 10000);
    release.release();
    QCOMPARE(task->error().type(), Error::NoError);
    QCOMPARE(task->data(), QByteArray("alice"));

    // Token and refresh count are noted before the forced expiry, so the checks below can tell a
    // new token from a reused one. The count is compared with > because more than one refresh is
    // acceptable here.
    const QString before = mgr->current_token()->accesstoken();
    const int refreshes = OidcProvider::of(emu).count(OidcProvider::Token);
    mgr->current_token()->force_expire();
    std::unique_ptr<Mftp::GetTask> again(Mftp::Get(QStringLiteral("whoami"), &manager));
    QTRY_VERIFY_WITH_TIMEOUT(again->isFinished(), 10000);
    QCOMPARE(again->error().type(), Error::NoError);
    QCOMPARE(again->data(), QByteArray("alice"));
    QVERIFY(OidcProvider::of(emu).count(OidcProvider::Token) > refreshes);
    QVERIFY(mgr->current_token()->accesstoken() != before);
    QVERIFY(!mgr->current_token()->expired());
  }

  void requestThreadCarriesItToo() {
    Mftp::initialize_stubs();
    auto stub = Mftp::stub::create();
    QByteArray body;
    // A placeholder outcome: the wait ends when the callback replaces it with an error of another
    // type, NoError included.
    Error err(Error::UnkownError, QStringLiteral("not called"));
    stub->get_data(QStringLiteral("whoami"), [&](QByteArray b, Error e) {
      body = b;
      err = e;
    });
    QTRY_VERIFY_WITH_TIMEOUT(err.type() != Error::UnkownError, 10000);
    QCOMPARE(err.type(), Error::NoError);
    QCOMPARE(body, QByteArray("alice"));
  }

  void webTokenForTheSignedInUser() {
    TokenStore::Create([] { return QStringLiteral("alice"); }, [](QNetworkRequest&) {});
    QObject receiver;
    MToken got;
    Error err(Error::UnkownError, QStringLiteral("not called"));
    TokenStore::Get()->Get(&receiver, [&](MToken t, Error e) {
      got = t;
      err = e;
    });
    // Also compares the message, so a real UnkownError from the store ends the wait at once
    // instead of passing for "not called".
    QTRY_VERIFY_WITH_TIMEOUT(err.type() != Error::UnkownError || err.message() != QLatin1String("not called"),
                             10000);
    QCOMPARE(err.type(), Error::NoError);
    QVERIFY(got.isValid());
    QVERIFY(!got.toString().isEmpty());
    // The web token comes from the provider's LegacyToken endpoint, and one Get must cost exactly
    // one call there.
    QCOMPARE(OidcProvider::of(emu).count(OidcProvider::LegacyToken), 1);
  }
};

// The test class is declared in this source file with Q_OBJECT, so the output of moc has to be
// included after it.
MOLVO_TEST_MAIN(TestMauthTokens)
#include "tst_mauthtokens.moc"
