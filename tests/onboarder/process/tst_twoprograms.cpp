// Both programs together: the client's set-up runner starts the real onboarder, the user signs
// in in headless chromium and goes through every page by keyboard alone (xdotool under the
// virtual X server), and the client ends up set up on the emulator.
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

#define MOLVO_TEST_APPLICATION QApplication
#include "auth/manager.h"
#include "auth/mauth.h"
#include "common/mlogger.h"
#include "emulator/emulator.h"
#include "profile.h"
#include "protocol/core/mftp.h"
#include "protocol/core/stub.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "setup/login.h"
#include "signinemulator.h"
#include "testenv.h"

namespace {

QString windowStartingWith(const QString& title) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {"search", "--name", "^" + QRegularExpression::escape(title)});
  if (!p.waitForFinished(5000)) return QString();
  return QString::fromLatin1(p.readAllStandardOutput().split('\n').value(0).trimmed());
}

QString windowTitle(const QString& window) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {"getwindowname", window});
  p.waitForFinished(5000);
  return QString::fromUtf8(p.readAllStandardOutput().trimmed());
}

void keys(const QString& window, const QStringList& names) {
  for (const QString& k : names) {
    QProcess::execute(QStringLiteral("xdotool"), {"key", "--window", window, k});
    QTest::qWait(150);
  }
}

}  // namespace

class TestTwoPrograms : public QObject {
  Q_OBJECT

  SignInEmulator* service = nullptr;
  QMap<QString, QByteArray> records;
  QList<Error> results;
  QString skipWhy;

 private slots:
  void initTestCase() {
    const QString driver = QStringLiteral(MOLVO_BROWSER_DIR);
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
      skipWhy = QStringLiteral("needs an X display");
    else if (QStandardPaths::findExecutable("chromium").isEmpty() || QStandardPaths::findExecutable("node").isEmpty() ||
             QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("certutil").isEmpty())
      skipWhy = QStringLiteral("chromium, node, xdotool or certutil is not installed");
    else if (!QFileInfo::exists(driver + "/node_modules/puppeteer-core"))
      skipWhy = QStringLiteral("puppeteer-core is not installed (npm ci in tests/support/browser)");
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
    auto mgr = mauth::initialize([this](const QString& k) { return records.value(k); },
                                 [this](const QString& k, const QByteArray& v) { records.insert(k, v); },
                                 [] { return std::make_shared<mauth::credentials>(); }, cfg, [] { return false; });
    QVERIFY(mgr);
    bool loaded = false;
    connect(mgr.get(), &mauth::manager::initial_token_loaded, this, [&](bool) { loaded = true; });
    mauth::start();
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 10000);
    Mftp::initialize_stubs();
    Molvo::Config::Urls urls = Molvo::Config::LoadUrls();
    Mftp::init("two programs", "", "cid", urls.table);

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
    QVERIFY(QTest::qWaitFor([&] { return !(window = windowStartingWith("Welcome to ")).isEmpty(); }, 20000));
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
    bool device = false;
    for (const auto* d : service->emulator().account().devices()) device = device || d->name == "keyboard";
    QVERIFY(device);
    QCOMPARE(MWSettings::instance()->devName(), QStringLiteral("keyboard"));
    QVERIFY(QFile::exists(MWSettings::instance()->SyncFolderLocation() + "/.molvocloudsyncstate"));
  }
};

MOLVO_TEST_MAIN(TestTwoPrograms)
#include "tst_twoprograms.moc"
