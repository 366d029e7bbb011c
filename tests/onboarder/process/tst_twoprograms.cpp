// Both programs together: the client's set-up runner starts the real onboarder, the user signs
// in in headless chromium and goes through every page by keyboard alone (xdotool under the
// virtual X server), and the client ends up set up on the emulator.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

#define MOLVO_TEST_APPLICATION QApplication
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include "auth/authstore.h"
#include "auth/manager.h"
#include "auth/mauth.h"
#include "common/mlogger.h"
#include "common/molvohelpers.h"
#include "emulator/autoinstall.h"
#include "emulator/emulator.h"
#include "emulator/servicelinks.h"
#include "emulator/userrecord.h"
#include "lib/login_rpc/devicename.h"
#include "logcapture.h"
#include "profile.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "protocol/core/tokenstore.h"
#include "server/clientstate.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "signinemulator.h"
#include "testenv.h"
#include "xclose.h"
#include "xwindows.h"

namespace {

QString windowStartingWith(const QString& title) { return xwindows::firstStartingWith(title); }
QStringList windowsStartingWith(const QString& title) { return xwindows::startingWith(title); }
QString windowTitle(const QString& window) { return xwindows::titleOf(window); }
void keys(const QString& window, const QStringList& names) { xwindows::keys(window, names); }

// Each opening of the browser, as its driver reported it.
QList<QJsonObject> browserReport(const QString& path) {
  QList<QJsonObject> out;
  for (const QByteArray& line : MolvoTest::readFile(path).split('\n'))
    if (!line.trimmed().isEmpty()) out << QJsonDocument::fromJson(line).object();
  return out;
}

// The assistants this test process started that are still there (zombies count as gone).
int assistantsRunning() {
  const QString program = QFileInfo(QStringLiteral(MOLVO_ONBOARDER)).canonicalFilePath();
  int n = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (pid.toInt() <= 0 || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program) continue;
    const QList<QByteArray> stat = MolvoTest::readFile(QStringLiteral("/proc/%1/stat").arg(pid)).split(')').value(1).split(' ');
    if (stat.value(1) != "Z" && stat.value(2).toLongLong() == ::getpid()) ++n;
  }
  return n;
}

// The sign-in records in the data folder's "db" folder, by name, with their permission bits.
QMap<QString, int> recordFiles() {
  QMap<QString, int> out;
  const QString db = MWSettings::instance()->appDirLocation() + "/db";
  for (const QString& name : QDir(db).entryList(QDir::Files)) {
    struct stat st {};
    if (authstore::isRecordName(name) && ::stat(QFile::encodeName(db + "/" + name).constData(), &st) == 0)
      out.insert(name, int(st.st_mode & 07777));
  }
  return out;
}

}  // namespace

class TestTwoPrograms : public QObject {
  Q_OBJECT

  SignInEmulator* service = nullptr;
  QList<Error> results;
  QStringList boxes;
  QString skipWhy;

  // The scenario "code after five banner clicks": the code goes out without its dashes, the
  // confirmed account is set up by the client with the code's one-time token, and the last
  // page's Exit (43) ends the run as a set-up by code.
  void installByCode(const QString& window, LogCapture& log) {
    QDir().mkpath(MolvoTest::homePath() + "/Documents");  // the code's set-up backs it up
    emu::Emulator& emu = service->emulator();
    QProcess::execute("xdotool", {"mousemove", "--window", window, "420", "110"});
    for (int i = 0; i < 5; ++i) {
      QProcess::execute("xdotool", {"click", "1"});
      QTest::qWait(400);  // single clicks, not double ones
    }
    QString dialog;
    QVERIFY(QTest::qWaitFor([&] { return !(dialog = windowStartingWith("Installation Code")).isEmpty(); }, 20000));
    QProcess::execute("xdotool", {"windowfocus", "--sync", dialog});
    QProcess::execute("xdotool", {"type", "--window", dialog, "AB-12-CD"});
    QProcess::execute("xdotool", {"key", "--window", dialog, "Return"});
    QTRY_VERIFY_WITH_TIMEOUT(!emu::AutoInstall::of(emu).requests.isEmpty(), 30000);
    QVERIFY(emu::AutoInstall::of(emu).requests.last().path.endsWith("/auto_installation/AB12CD"));
    // The account's confirmation box; pressed until the client goes on with the set-up. Every
    // window of that name is tried, as the first one found need not be the box on the screen.
    QVERIFY(QTest::qWaitFor([&] { return !windowStartingWith("onboarder").isEmpty(); }, 30000));
    bool confirmed = false;
    for (int attempt = 0; attempt < 40 && !confirmed; ++attempt) {
      for (const QString& box : windowsStartingWith("onboarder")) {
        QProcess::execute("xdotool", {"windowfocus", "--sync", box});
        QProcess::execute("xdotool", {"key", "--window", box, "Return"});
      }
      confirmed = QTest::qWaitFor([&] { return log.contains("creating login context"); }, 1000);
    }
    QVERIFY(confirmed);
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("goto 2 => 8"), 60000);
    keys(window, {"Tab", "space"});  // Exit
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 30000);
    QVERIFY2(results.at(0).type() == Error::NoError, qPrintable(results.at(0).errorString()));
    QVERIFY(login::create()->autoSetupCompleted());
    QVERIFY(log.contains("auto setup completed"));
    QStringList folders;
    for (const emu::Folder* d : emu.account().devices())
      if (d->name == devicename::proposed(Molvo::getComputerName()))  // a name the wizard takes
        for (const auto& m : d->folders) folders << m.second->name;
    QVERIFY2(folders.contains("Documents"), qPrintable(folders.join(',')));
    QTRY_COMPARE_WITH_TIMEOUT(assistantsRunning(), 0, 10000);
  }

 private slots:
  void initTestCase() {
    const QString driver = QStringLiteral(MOLVO_BROWSER_DIR);
    skipWhy = xwindows::missingForBrowserSignIn(driver);
    if (!skipWhy.isEmpty()) return;
    MolvoTest::useClientNames();
    // Both programs' lines in the test's output: the client relays the assistant's.
    MLogger::InitLogging(1, 0, QString(), MLogger::TRACE_INT, MLogger::Console);
    QVERIFY(QDir().mkpath(MWSettings::instance()->appDirLocation() + "/db"));
    service = new SignInEmulator;
    service->useForClient();
    MolvoTest::pointClientAt(service->emulator());
    mauth::mauthconfig cfg;
    cfg.customergroup = QStringLiteral("CUST");
    cfg.useragent = "two programs";
    cfg.apihost = Molvo::Config::LoadUrls().apiHost();
    cfg.dbfolder = MWSettings::instance()->appDirLocation() + "/db";
    // The tokens go where the client keeps them: record files of the data folder's "db".
    const std::shared_ptr<authstore> records = authstore::create();
    auto mgr = mauth::initialize([records](const QString& k) { return records->load(k); },
                                 [records](const QString& k, const QByteArray& v) { records->store(k, v); },
                                 [] { return std::make_shared<mauth::credentials>(); }, cfg, [] { return false; });
    QVERIFY(mgr);
    bool loaded = false;
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool) { loaded = true; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 30000);
    Mftp::initialize_stubs();
    Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
    Mftp::init("two programs", "", "cid", urls.table);
    // As the client's start makes it: the web token of a locked account's link comes from it.
    TokenStore::Create([] { return MWSettings::instance()->uname(); },
                       [](QNetworkRequest& r) { Molvo::Config::Get().setHeaders(&r); });
    login::setBoxAnswerer([this](const login::Box& b) {
      boxes << b.name;
      return 0;
    });

    // The browser trusts the emulator's CA through the NSS database of this HOME.
    const QString nss = MolvoTest::homePath() + "/.pki/nssdb";
    QDir().mkpath(nss);
    QVERIFY(MolvoTest::writeFile(MolvoTest::homePath() + "/testca.pem", emu::Emulator::caCertificate().toPem()));
    QCOMPARE(QProcess::execute("certutil", {"-d", "sql:" + nss, "-N", "--empty-password"}), 0);
    QCOMPARE(QProcess::execute("certutil", {"-d", "sql:" + nss, "-A", "-n", "molvo-test-ca", "-t", "C,,", "-i",
                                            MolvoTest::homePath() + "/testca.pem"}),
             0);
    const emu::User& u = service->emulator().account().user;
    qputenv("PATH", (driver + ":" + qgetenv("PATH")).toUtf8());
    qputenv("BROWSER_REPORT", (MolvoTest::homePath() + "/browser.json").toUtf8());
    qputenv("BROWSER_ACTION", "signin");
    qputenv("BROWSER_USER", u.username.toUtf8());
    qputenv("BROWSER_PASSWORD", u.password.toUtf8());
    qputenv("BROWSER_ARTEFACTS", MOLVO_ARTEFACTS);
    qputenv("CHROMIUM", QStandardPaths::findExecutable("chromium").toUtf8());
  }
  void cleanup() {
    if (login::isRunning()) login::create()->finishLogin(Error(Error::Cancelled, QString()));
  }
  void cleanupTestCase() {
    if (!service) return;
    mauth::shutdown();
    Mftp::shutdown_stubs();
    delete service;
  }

  void firstRunByKeyboard() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    for (const char* f : {"Documents", "Pictures", "Desktop"}) QDir().mkpath(MolvoTest::homePath() + "/" + f);
    login::create()->setProgram(QStringLiteral(MOLVO_ONBOARDER));
    login::create()->startSetup(QStringLiteral("CUST"), [this](Error e) { results << e; });
    QString window;
    QVERIFY(QTest::qWaitFor([&] { return !(window = windowStartingWith("Welcome to ")).isEmpty(); }, 60000));
    QTest::qWait(500);
    QProcess::execute("xdotool", {"windowfocus", "--sync", window});
    keys(window, {"space"});  // GET STARTED: the browser signs in
    QVERIFY2(QTest::qWaitFor([&] { return windowTitle(window) == "Add folders to back up"; }, 90000),
             qPrintable(MolvoTest::readFile(MolvoTest::homePath() + "/browser.json")));
    keys(window, {"space"});                                     // GOT IT
    keys(window, {"ctrl+a", "k", "e", "y", "b", "o", "a", "r", "d", "Return"});  // device name, NEXT
    QVERIFY(QTest::qWaitFor([&] { return windowTitle(window) == "Synchronize your computer"; }, 30000));
    keys(window, {"space"});                                     // GOT IT
    keys(window, {"Tab", "Tab", "space"});                       // START, with the sync folder kept
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 30000);
    QVERIFY2(results.at(0).type() == Error::NoError, qPrintable(results.at(0).errorString()));
    QStringList mountpoints;
    for (const emu::Folder* d : service->emulator().account().devices()) {
      if (d->name != "keyboard") continue;
      for (const auto& m : d->folders) mountpoints << m.second->name;
    }
    mountpoints.sort();
    QCOMPARE(mountpoints, (QStringList{"Desktop", "Documents", "Pictures"}));  // the device with its three folders
    QCOMPARE(MWSettings::instance()->devName(), QStringLiteral("keyboard"));
    QVERIFY(QFile::exists(MWSettings::instance()->SyncFolderLocation() + "/.molvocloudsyncstate"));
    // The token in its record files, the user's alone; the assistant gone with the run.
    const QMap<QString, int> files = recordFiles();
    QVERIFY(!files.isEmpty());
    for (auto it = files.cbegin(); it != files.cend(); ++it) QVERIFY2(it.value() == 0600, qPrintable(it.key()));
    QTRY_COMPARE_WITH_TIMEOUT(assistantsRunning(), 0, 10000);
  }

  // The runs of the set-up table, each by keyboard alone on the real assistant, with the
  // browser signing in on the emulator's provider.
  void scenarios_data() {
    QTest::addColumn<QString>("scenario");
    for (const char* row : {"no folder ticked", "read-locked account", "capacity", "re-sign-in, same account",
                            "re-sign-in, other account", "window closed while waiting", "code after five banner clicks"})
      QTest::newRow(row) << QString::fromLatin1(row);
  }
  void scenarios() {
    QFETCH(QString, scenario);
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    emu::Emulator& emu = service->emulator();
    const QString user = emu.account().user.username;
    emu::UserRecord& record = emu::UserRecord::of(emu);
    const QString report = MolvoTest::homePath() + "/browser-" + QString(scenario).replace(' ', '-').remove(',') + ".json";
    QFile::remove(report);
    QDir().mkpath(QStringLiteral(MOLVO_ARTEFACTS));
    // The account as it was, whatever the row's end.
    struct Restore {
      emu::UserRecord& record;
      emu::UserRecord saved;
      QString report;
      ~Restore() {
        record = saved;
        // What the browser saw stays beside the screenshots.
        const QString kept = QStringLiteral(MOLVO_ARTEFACTS) + "/" + QFileInfo(report).fileName();
        QFile::remove(kept);
        QFile::copy(report, kept);
      }
    } restore{record, record, report};
    qputenv("BROWSER_REPORT", report.toUtf8());
    const bool byCode = scenario.startsWith("code");
    qputenv("BROWSER_ACTION", scenario.startsWith("window closed") || byCode ? "stay" : "signin,visit");
    LogCapture log;
    results.clear();
    boxes.clear();
    auto mountpointCount = [&emu] {
      int n = 0;
      for (const emu::Folder* d : emu.account().devices()) n += int(d->folders.size());
      return n;
    };
    const int mountpoints = mountpointCount();
    const bool reSignIn = scenario.startsWith("re-sign-in");
    const QString upgradeLink = emu.url(emu::Role::SignIn).resolved(QUrl("/index.html")).toString();
    if (scenario == "read-locked account") {
      record.readLocked = true;
      record.lockedCause = QStringLiteral("PAYMENT_LOCK");
      emu::ServiceLinks::of(emu).byUser[user].insert(QStringLiteral("upgradeLink"), upgradeLink);
    }
    if (scenario == "capacity") record.maxDevices = emu.account().devices().size();
    emu::AutoInstall& install = emu::AutoInstall::of(emu);
    install.codes.insert(QStringLiteral("AB12CD"), {user, emu.account().user.email, QStringLiteral("Code User"),
                                                    WhiteLabel::Get()->customerGroup(), QStringList{QStringLiteral("documents")}});
    install.requests.clear();
    if (reSignIn) clientstate::get()->setUsername(scenario.endsWith("same account") ? user : QStringLiteral("someone-else"));
    MWSettings::instance()->set_sync_is_setup(false);
    const QString syncFolder = MolvoTest::homePath() + "/Molvocloud";
    QFile::remove(syncFolder + "/.molvocloudsyncstate");

    login::create()->setProgram(QStringLiteral(MOLVO_ONBOARDER));
    if (reSignIn)
      login::create()->startLogin(QStringLiteral("CUST"), [this](Error e) { results << e; });
    else
      login::create()->startSetup(QStringLiteral("CUST"), [this](Error e) { results << e; });
    const QString first = reSignIn ? QStringLiteral("Reauthorize your computer") : QStringLiteral("Welcome to ");
    QString window;
    QVERIFY(QTest::qWaitFor([&] { return !(window = windowStartingWith(first)).isEmpty(); }, 60000));
    QTest::qWait(500);
    QProcess::execute("xdotool", {"windowfocus", "--sync", window});
    if (byCode) {
      installByCode(window, log);
      return;
    }
    keys(window, {"space"});  // GET STARTED or LOG IN: the browser opens
    auto shot = [&](const QString& name) {
      const QString path = QStringLiteral(MOLVO_ARTEFACTS) + "/" + name + ".png";
      QDir().mkpath(QStringLiteral(MOLVO_ARTEFACTS));
      if (QGuiApplication::primaryScreen()->grabWindow(window.toULong()).save(path)) qInfo("screenshot: %s", qPrintable(path));
    };
    auto closeWindow = [&] {
      QVERIFY(askToClose(window.toULong()));
      QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 60000);
      QCOMPARE(results.at(0).type(), Error::Cancelled);
      QTRY_VERIFY_WITH_TIMEOUT(log.contains("setup wizard was cancelled"), 30000);
      // Message 99, told by the other program: it may be logged a moment later.
      QTRY_VERIFY_WITH_TIMEOUT(log.contains("Close received from setupwizard"), 30000);
    };
    auto secondOpening = [&]() -> QJsonObject {
      if (!QTest::qWaitFor([&] { return browserReport(report).size() >= 2; }, 30000)) return {};
      return browserReport(report).at(1);
    };

    if (scenario.startsWith("window closed")) {
      // The browser shows the provider's form and the user leaves it; the wizard waits.
      QVERIFY2(QTest::qWaitFor([&] { return browserReport(report).size() >= 1; }, 30000),
               qPrintable(log.lines().mid(log.lines().size() - 30).join('\n')));
      QCOMPARE(windowTitle(window), QStringLiteral("Please wait"));
      closeWindow();
      return;
    }
    if (reSignIn) {
      // The re-sign-in page came first; the account decides the result.
      QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 60000);
      QVERIFY(log.contains("goto 1 => 7"));
      if (scenario.endsWith("same account")) {
        QVERIFY2(results.at(0).type() == Error::NoError, qPrintable(results.at(0).errorString()));
        QVERIFY(boxes.isEmpty());
      } else {
        QCOMPARE(results.at(0).type(), Error::ResetTriggered);
        QCOMPARE(boxes, QStringList{"setup-other-account"});
      }
      QVERIFY(!log.contains("goto 2 => 3"));
      // Signed in as the account it was set up with; another account switches nothing.
      QCOMPARE(MWSettings::instance()->uname(), scenario.endsWith("same account") ? user : QStringLiteral("someone-else"));
      return;
    }
    if (scenario == "read-locked account") {
      // Back on the welcome page with the locked texts; the button now opens the account's
      // link with its one-time token, through a private redirect file that goes with the run.
      QTRY_VERIFY_WITH_TIMEOUT(log.contains("goto 2 => 0"), 60000);
      QVERIFY(log.contains("sign-in answered with a lock, shown as [Your account is locked. You can unlock it by updating "
                           "your credit card] with the button [Update Credit Card]"));
      QVERIFY(QTest::qWaitFor([&] { return browserReport(report).size() >= 1; }, 30000));  // the browser is done
      shot("scenario-read-locked");
      // The window takes the key once it has the focus back from the browser: on a busy
      // machine that can be after the first press.
      QProcess::execute("xdotool", {"windowfocus", "--sync", window});
      keys(window, {"space"});
      if (!QTest::qWaitFor([&] { return browserReport(report).size() >= 2; }, 15000)) keys(window, {"space"});
      const QJsonObject opened = secondOpening();
      QVERIFY2(!opened.isEmpty(), qPrintable(MolvoTest::readFile(report)));
      const QJsonObject file = opened.value("file").toObject();
      QVERIFY(file.value("mine").toBool());
      QCOMPARE(file.value("mode").toInt(), 0600);
      QVERIFY2(file.value("target").toString().startsWith(upgradeLink + "?token="), qPrintable(file.value("target").toString()));
      QVERIFY(file.value("target").toString().size() > (upgradeLink + "?token=").size());
      QVERIFY2(opened.value("text").toString().contains("molvo-devservice"), qPrintable(MolvoTest::readFile(report)));
      closeWindow();
      QVERIFY(!QFile::exists(file.value("path").toString()));
      return;
    }
    QVERIFY2(QTest::qWaitFor([&] { return windowTitle(window) == "Add folders to back up"; }, 60000),
             qPrintable(MolvoTest::readFile(report)));
    keys(window, {"space"});  // GOT IT
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("goto 3 => 4"), 30000);
    // The device name: one the account has for the first row, a new one for the refused.
    if (scenario == "capacity")
      keys(window, {"ctrl+a", "e", "x", "t", "r", "a"});
    else
      keys(window, {"ctrl+a", "s", "c", "e", "n", "e"});
    if (scenario == "capacity") {
      // Refused: the upgrade offer on the device page; its link, by Tab and Return, opens the
      // brand's upgrade page, since the sign-in named no page of the account's own.
      keys(window, {"Return"});
      QTRY_VERIFY_WITH_TIMEOUT(log.contains("goto 2 => 4"), 30000);
      QVERIFY(QTest::qWaitFor([&] { return browserReport(report).size() >= 1; }, 30000));
      shot("scenario-capacity");
      keys(window, {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"});  // list, 3 boxes, NEXT, the link
      const QJsonObject opened = secondOpening();
      QVERIFY2(!opened.isEmpty(), qPrintable(MolvoTest::readFile(report)));
      QCOMPARE(opened.value("file").toObject().value("target").toString(), WhiteLabel::Get()->upgradeUrl());
      closeWindow();
      QCOMPARE(mountpointCount(), mountpoints);
      return;
    }
    // No folder ticked, sync unticked: neither folders nor a sync folder are asked for.
    keys(window, {"Tab", "Tab", "space", "Tab", "space", "Tab", "space"});  // the 3 boxes
    shot("scenario-no-folder");
    keys(window, {"Tab", "space"});  // NEXT
    QTRY_VERIFY_WITH_TIMEOUT(log.contains("goto 4 => 5") || log.contains("goto 2 => 5"), 30000);
    keys(window, {"space"});           // GOT IT
    keys(window, {"space", "Tab", "space"});  // sync unticked, START
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 30000);
    QVERIFY2(results.at(0).type() == Error::NoError, qPrintable(results.at(0).errorString()));
    QVERIFY(log.lines().filter(QRegularExpression("adding \\d+ backup folders")).isEmpty());  // no message 7
    QVERIFY(!log.contains("setting up sync"));  // no message 9
    QCOMPARE(mountpointCount(), mountpoints);
    QVERIFY(!QFile::exists(syncFolder + "/.molvocloudsyncstate"));
  }
};

MOLVO_TEST_MAIN(TestTwoPrograms)
#include "tst_twoprograms.moc"
