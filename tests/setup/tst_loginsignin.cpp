// The set-up runner's work against the service emulator: sign-in, account checks, device,
// backup folders, sync folder and the set-up by installation code, with the stand-in
// assistant speaking the assistant's side.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QTimer>

#define MOLVO_TEST_APPLICATION QApplication
#include "auth/manager.h"
#include "auth/mauth.h"
#include "auth/openidcconfig.h"
#include "emulator/autoinstall.h"
#include "emulator/customerapi.h"
#include "emulator/userrecord.h"
#include "logcapture.h"
#include "profile.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "protocol/core/tokenstore.h"
#include "relaypeer.h"
#include "server/clientstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "setup/configlookup.h"
#include "setup/login.h"
#include "signinemulator.h"
#include "testenv.h"

namespace {

// PKCE wants the URL-safe alphabet without padding: '+' and '/' become '-' and '_', and the
// trailing '=' goes. The 32 bytes of a SHA-256 digest thus give 43 characters instead of 44.
QByteArray base64url(const QByteArray& b) {
  return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Serves the replies whose outcome is all a test needs. A login_response is parsed whole instead,
// because its url and devices count as well.
Error errorOf(const QByteArray& payload) { return Error(login_rpc::parse(payload).value("error").toObject()); }

}  // namespace

// Each test starts a run through login::create(), picks up the connected assistant from control,
// sends it frames and reads the answers, while results and boxes record what the client did on its
// own side. One emulator, one account and one settings store serve the whole class, so devices and
// the stored user name carry over from test to test.
class TestLoginSignIn : public QObject {
  Q_OBJECT

  SignInEmulator* service = nullptr;
  // The end the started assistants connect to. Since init() clears its list, connected(0) is the
  // first assistant of the current test.
  RelayControl control;
  // The auth manager's store, held in memory: the load and save functions given to
  // mauth::initialize() work on this map. A key that was not saved reads as an empty array.
  QMap<QString, QByteArray> records;
  // Names of the boxes the client wanted to show, in the order they came.
  QStringList boxes;
  // One entry for each call of the completion callback. The size matters as much as the value:
  // empty means the run has not ended, and 2 would mean it ended twice.
  QList<Error> results;

  emu::Emulator& emu() { return service->emulator(); }
  std::function<void(Error)> collect() {
    return [this](Error e) { results << e; };
  }

  // Signs in through the browser as the assistant would: a code for the provider configuration
  // the client sent, with the assistant's own PKCE values and callback port.
  login_request browserSignIn(const QByteArray& provider, const QString& user) {
    login_request r;
    r.cfg = std::make_shared<mauth::openidcconfig>(login_rpc::parse(provider));
    // 47 characters, inside the 43 to 128 that PKCE allows for a verifier.
    const QByteArray verifier = "assistant-verifier-0123456789-0123456789-abcdef";
    r.cfg->code_verifier = QString::fromLatin1(verifier);
    // The hash is taken over the verifier's ASCII bytes, which is what the token endpoint computes
    // again when the code is redeemed with code_verifier.
    r.cfg->code_challenge = QString::fromLatin1(base64url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)));
    r.cfg->code_challenge_method = QStringLiteral("S256");
    // The same port stands in the redirect address below. A code is bound to its redirect address,
    // so change the two together.
    r.cfg->port = 48123;
    // The provider issues the code directly for the user, with no page to fill in. Client id and
    // callback come from the configuration the client sent, so a wrong value there surfaces when
    // the client redeems the code.
    r.code = service->provider().issueCode(user, r.cfg->clientid,
                                           QStringLiteral("http://localhost:48123") + r.cfg->callback,
                                           r.cfg->code_challenge);
    return r;
  }

 private slots:
  void initTestCase() {
    MolvoTest::useClientNames();
    // The data folder as the client has made it by the time it runs the assistant.
    QVERIFY(QDir().mkpath(MWSettings::instance()->appDirLocation() + "/db"));
    service = new SignInEmulator;
    service->useForClient();
    MolvoTest::pointClientAt(emu());
    QVERIFY(control.listen());
    mauth::mauthconfig cfg;
    cfg.customergroup = QStringLiteral("CUST");
    cfg.useragent = "set-up tests";
    cfg.apihost = Molvo::Config::LoadUrls().apiHost();
    cfg.dbfolder = MWSettings::instance()->appDirLocation() + "/db";
    auto mgr = mauth::initialize([this](const QString& k) { return records.value(k); },
                                 [this](const QString& k, const QByteArray& v) { records.insert(k, v); },
                                 [] { return std::make_shared<mauth::credentials>(); }, cfg, [] { return false; });
    QVERIFY(mgr);
    bool loaded = false;
    // Connected before mauth::start(), so that a signal sent during the start is not missed. The
    // flag notes that loading has ended, whatever result the signal reports.
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool) { loaded = true; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);
    Mftp::initialize_stubs();
    Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
    Mftp::init("set-up tests", "", "cid", urls.table);
    // The web login tokens, as the client makes them before it ever runs the assistant.
    TokenStore::Create([] { return MWSettings::instance()->uname(); },
                       [](QNetworkRequest& r) { Molvo::Config::Get().setHeaders(&r); });
    // Answers 0 at once and notes the name, so no box waits for a person. It stays in place for
    // the whole class, and a test that installs its own has to put this one back.
    login::setBoxAnswerer([this](const login::Box& b) {
      boxes << b.name;
      return 0;
    });
  }
  // The auth manager and the stubs go first, because they were pointed at the emulator that
  // service owns and must not outlive it.
  void cleanupTestCase() {
    mauth::shutdown();
    Mftp::shutdown_stubs();
    delete service;
  }
  // Puts back the emulator's answers and the lock before each test. The device allowance, the
  // account's devices, the installation codes and the user name in clientstate are not touched
  // here, so a test that depends on one of them sets it itself.
  void init() {
    control.assistants.clear();
    boxes.clear();
    results.clear();
    // The client starts this program where it would start the real assistant; it links the run to
    // control.
    login::create()->setProgram(QStringLiteral(MOLVO_RELAY_PEER));
    emu::CustomerApi::of(emu()).sessionAnswer = emu::CustomerApi::SessionNormal;
    emu::AutoInstall::of(emu()).answer = emu::AutoInstall::Normal;
    emu::UserRecord::of(emu()).readLocked = false;
    emu::UserRecord::of(emu()).lockedCause.clear();
  }
  // Several tests stop with the run still open, for example after a refused device. Cancelling it
  // here lets the next test start from no run, and whatever the callback adds to results is
  // cleared by init().
  void cleanup() {
    if (login::isRunning()) login::create()->finishLogin(Error(Error::Cancelled, QString()));
  }

  // A new user ends signed in, with a device, backup folders and a sync folder.
  void firstRunSetsTheClientUp() {
    // Gives the login answer an existing device to list, which is checked below.
    emu().account().addDevice(QStringLiteral("old-laptop"));
    login::create()->startSetup(QStringLiteral("CUST"), collect());
    QByteArray provider;
    std::shared_ptr<Assistant> a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QByteArray answer;
    QVERIFY(a->next(message_type::login_response, &answer, 20000));
    const login_response signedIn(login_rpc::parse(answer));
    QVERIFY2(signedIn.error.type() == Error::NoError, qPrintable(signedIn.error.errorString()));
    // An address comes with an account the user has to settle on the web, as in
    // readLockedAccount(); a plain sign-in carries none.
    QVERIFY(signedIn.url.isEmpty());
    QVERIFY(signedIn.devices.contains("old-laptop"));
    // The name is already stored once the sign-in is answered, before there is a device.
    QCOMPARE(MWSettings::instance()->uname(), emu().account().user.username);

    a->send(message_type::create_device_request, create_device_request("this-pc", "This PC").toDATA());
    QVERIFY(a->next(message_type::create_device_response, &answer, 20000));
    QCOMPARE(errorOf(answer).type(), Error::NoError);
    QCOMPARE(MWSettings::instance()->devName(), QStringLiteral("this-pc"));

    const QString docs = MolvoTest::makeTempFolder("Docs");
    const QString pics = MolvoTest::makeTempFolder("Pics");
    a->send(message_type::add_backup_folders_request,
            add_backup_folders_request(QList<backup_folder>{{"Docs", docs}, {"Pics", pics}}).toDATA());
    QVERIFY(a->next(message_type::add_backup_folders_response, &answer, 20000));
    QCOMPARE(errorOf(answer).type(), Error::NoError);

    setup_sync_request sync;
    sync.local = MolvoTest::homePath() + "/Molvo Sync";
    sync.remote = "/someone-else/x";  // the client knows better
    a->send(message_type::setup_sync_request, sync.toDATA());
    QVERIFY(a->next(message_type::setup_sync_response, &answer, 20000));
    QCOMPARE(errorOf(answer).type(), Error::NoError);
    QVERIFY(QFile::exists(sync.local + "/.molvocloudsyncstate"));
    // The state file must name a remote path under the signed-in user. With "/someone-else/x"
    // taken over from the request, the prefix would not match.
    QVERIFY(login_rpc::parse(MolvoTest::readFile(sync.local + "/.molvocloudsyncstate"))
                .value("remote")
                .toString()
                .startsWith("/" + emu().account().user.username + "/"));
    QCOMPARE(MWSettings::instance()->SyncFolderLocation(), sync.local);

    a->send(message_type::setup_completed);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::NoError);
    // The run was ended by setup_completed, the wizard's way. The installation code's way ends
    // with auto_setup_completed and gives true, as installationCode() checks.
    QVERIFY(!login::create()->autoSetupCompleted());
    // The settings above show the local side alone; this looks for the device at the service.
    bool device = false;
    for (const auto* d : emu().account().devices()) device = device || d->name == "this-pc";
    QVERIFY(device);
  }

  void deviceBeyondTheAllowance() {
    // The allowance is set to the number of devices already there: with 2 devices it is 2, and the
    // one asked for below would be the third.
    emu::UserRecord::of(emu()).maxDevices = emu().account().devices().size();
    login::create()->startSetup(QStringLiteral("CUST"), collect());
    QByteArray provider, answer;
    std::shared_ptr<Assistant> a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QVERIFY(a->next(message_type::login_response, &answer, 20000));
    a->send(message_type::create_device_request, create_device_request("one-too-many", "x").toDATA());
    QVERIFY(a->next(message_type::create_device_response, &answer, 20000));
    QVERIFY(errorOf(answer).type() != Error::NoError);
    // Without a device the wizard's end is not a set-up.
    a->send(message_type::setup_completed);
    // That nothing happens can be shown just by giving it time, here 200 ms for the frame to
    // arrive and be handled.
    QTest::qWait(200);
    QVERIFY(results.isEmpty());
    // Put back here because init() leaves the allowance alone, and later tests use the same
    // account.
    emu::UserRecord::of(emu()).maxDevices = 50;
  }

  // The provider accepts the user, but the customer service's session answer lacks the name. The
  // assistant gets the error as its login answer, and the run stays open, so results is still
  // empty.
  void customerRecordWithoutUserName() {
    emu::CustomerApi::of(emu()).sessionAnswer = emu::CustomerApi::SessionNoUsername;
    login::create()->startSetup(QStringLiteral("CUST"), collect());
    QByteArray provider, answer;
    std::shared_ptr<Assistant> a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QVERIFY(a->next(message_type::login_response, &answer, 20000));
    QCOMPARE(login_response(login_rpc::parse(answer)).error.type(), Error::UnkownError);
    QVERIFY(results.isEmpty());
  }

  // A read-locked account signs in, but the answer carries the lock and the address where the
  // user settles it, signed in on the web by a login token.
  void readLockedAccount() {
    emu::UserRecord::of(emu()).readLocked = true;
    emu::UserRecord::of(emu()).lockedCause = QStringLiteral("PAYMENT_LOCK");
    emu().account().addDevice(QStringLiteral("locked-laptop"));
    login::create()->startSetup(QStringLiteral("CUST"), collect());
    QByteArray provider, answer;
    std::shared_ptr<Assistant> a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QVERIFY(a->next(message_type::login_response, &answer, 20000));
    const login_response r(login_rpc::parse(answer));
    QVERIFY2(r.error.is_read_locked(), qPrintable(r.error.errorString()));
    // The address must end in a real token. One that stops at "?token=" would pass the contains()
    // check, which is why endsWith() is tested too.
    QVERIFY2(r.url.startsWith(QLatin1String("https://")) && r.url.contains(QLatin1String("?token=")) &&
                 !r.url.endsWith(QLatin1String("?token=")),
             qPrintable(r.url));
    // The lock does not hold back the device list.
    QVERIFY(r.devices.contains(QStringLiteral("locked-laptop")));
    QVERIFY(results.isEmpty());
  }

  // Signing in again: the same account ends the run at once without an answer; another one
  // asks for a full reset.
  void signInAgain_data() {
    QTest::addColumn<bool>("sameAccount");
    QTest::newRow("same account") << true;
    QTest::newRow("other account") << false;
  }
  void signInAgain() {
    QFETCH(bool, sameAccount);
    // The user name the client already holds decides the row: equal to the one signing in, or a
    // different one.
    clientstate::get()->setUsername(sameAccount ? emu().account().user.username : QStringLiteral("someone-else"));
    login::create()->startLogin(QStringLiteral("CUST"), collect());
    QByteArray provider;
    std::shared_ptr<Assistant> a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results.at(0).type(), sameAccount ? Error::NoError : Error::ResetTriggered);
    // Asked after the run has ended, so a late answer would still be caught within the 300 ms.
    QVERIFY(!a->next(message_type::login_response, nullptr, 300));
    // One comparison covers both rows: no box for the same account, at least one for the other.
    QCOMPARE(boxes.isEmpty(), sameAccount);
  }

  // The other account's box is up when the user closes the assistant's window: the close waits
  // for the box, so the run still ends in the reset that the other account needs, and once.
  void windowClosedWhileTheOtherAccountBoxIsOpen() {
    clientstate::get()->setUsername(QStringLiteral("someone-else"));
    // Declared ahead of the answerer, which holds it by reference; connected() fills it before the
    // sign-in that raises the box.
    std::shared_ptr<Assistant> a;
    LogCapture log;
    bool heldWhileOpen = false;
    login::setBoxAnswerer([&](const login::Box& b) {
      boxes << b.name;
      a->send(message_type::quitplease);
      // The box's own event loop: the assistant's frame reaches the client meanwhile.
      heldWhileOpen = QTest::qWaitFor([&] { return log.contains("Holding message 99"); }, 10000) &&
                      results.isEmpty() && login::isRunning();
      return 0;
    });
    login::create()->startLogin(QStringLiteral("CUST"), collect());
    QByteArray provider;
    a = control.connected(0, &provider);
    QVERIFY(a);
    a->send(message_type::login_request, browserSignIn(provider, emu().account().user.username).toDATA());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(boxes, QStringList{"setup-other-account"});
    QVERIFY(heldWhileOpen);
    QCOMPARE(results.at(0).type(), Error::ResetTriggered);
    QTest::qWait(300);  // the held close is dropped, not taken as a second ending
    QCOMPARE(results.size(), 1);
    QVERIFY(!login::isRunning());
    // The answerer above refers to this test's locals and cannot serve later tests, so the one
    // from initTestCase() goes back in.
    login::setBoxAnswerer([this](const login::Box& b) {
      boxes << b.name;
      return 0;
    });
  }

  void installationCode() {
    emu::AutoInstall& ai = emu::AutoInstall::of(emu());
    // The record the service holds for the code: user name, address, full name, brand and the
    // folders to back up.
    ai.codes.insert("CODE-42", {emu().account().user.username, "owner@example.invalid", "Owner Name", "CUST", {"documents"}});
    login::create()->startSetup(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = control.connected();
    QVERIFY(a);
    QByteArray answer;

    // A code of another brand is refused, and a confirmation after it is ignored.
    ai.answer = emu::AutoInstall::OtherBrand;
    // A code takes two steps: the request is answered with the owner's name to confirm, and the
    // confirmation starts the installation, which has an answer of its own.
    a->send(message_type::install_by_code_request, install_by_code_request("CODE-42").toDATA());
    QVERIFY(a->next(message_type::install_by_code_request_name_ok, &answer, 20000));
    install_by_code_request_name_ok found(login_rpc::parse(answer));
    QCOMPARE(found.error.message(), QStringLiteral("Invalid brand for code"));
    QVERIFY(found.name.isEmpty() && found.email.isEmpty());
    a->send(message_type::install_by_code_response_name_ok, install_by_code_response_name_ok().toDATA());
    QVERIFY(!a->next(message_type::install_by_code_response, nullptr, 500));

    ai.answer = emu::AutoInstall::Normal;
    // Sent over the same connection, so the refusal before it must have left the run open for
    // another try.
    a->send(message_type::install_by_code_request, install_by_code_request("CODE-42").toDATA());
    QVERIFY(a->next(message_type::install_by_code_request_name_ok, &answer, 20000));
    found = install_by_code_request_name_ok(login_rpc::parse(answer));
    QCOMPARE(found.error.type(), Error::NoError);
    QCOMPARE(found.name, QStringLiteral("Owner Name"));
    a->send(message_type::install_by_code_response_name_ok, install_by_code_response_name_ok().toDATA());
    QVERIFY(a->next(message_type::install_by_code_response, &answer, 30000));
    QVERIFY2(errorOf(answer).type() == Error::NoError, qPrintable(errorOf(answer).errorString()));
    a->send(message_type::auto_setup_completed);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::NoError);
    QVERIFY(login::create()->autoSetupCompleted());
    // The code never reaches a log line: the emulator's secrets are checked when it goes.
  }

  // Uses the lookup class directly, without a run or an assistant.
  void lookupOnItsOwn() {
    emu::AutoInstall::of(emu()).codes.insert("CODE-7", {"tester", "e@x", "N", "CUST", {"pictures", ""}});
    AutoInstall lookup;
    QList<AutoInstallConfig> got;
    lookup.lookup("CODE-7", [&](AutoInstallConfig c) { got << c; });
    // Asked while the first lookup is still under way. The answers may come in either order, so
    // the loop below tells them apart by their error and not by position.
    lookup.lookup("NO-SUCH-CODE", [&](AutoInstallConfig c) { got << c; });
    QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 20000);
    for (const AutoInstallConfig& c : got) {
      if (c.error.type() == Error::NoError) {
        QCOMPARE(c.username, QStringLiteral("tester"));
        // The empty folder entry has to come through as it was stored.
        QCOMPARE(c.folders, (QStringList{"pictures", ""}));
        QVERIFY(!c.onetimetoken.isEmpty());
      } else {
        QVERIFY(c.error.message().contains("404"));
      }
    }
    // The loop alone would also pass with two hits or two misses; this demands one of each.
    QVERIFY(got.at(0).error.type() != got.at(1).error.type());
  }
};

MOLVO_TEST_MAIN(TestLoginSignIn)
#include "tst_loginsignin.moc"
