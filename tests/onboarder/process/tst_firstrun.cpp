// The first run as a new user has it: the real MolvoWorld on a fresh profile starts the real
// onboarder beside it, Debian's chromium (driven as the desktop's browser) signs in on the
// emulator, and every page is finished by keys under the virtual X server. Each row ends in a
// state of the client that it asserts: connected, or a clear message and a client still there.
#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <unistd.h>

#define MOLVO_TEST_APPLICATION QApplication
#include "emulator/customerapi.h"
#include "emulator/emulator.h"
#include "emulator/emulatorthread.h"
#include "emulator/mfsconventions.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "emulator/uploadservice.h"
#include "emulator/userrecord.h"
#include "profile.h"
#include "settings/whitelabel.h"
#include "testenv.h"
#include "xclose.h"
#include "xwindows.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

namespace {

const QString kArtefacts = QStringLiteral(MOLVO_ARTEFACTS);

// One client program on a home of its own, its output gathered as it comes.
class Client {
 public:
  QString home;
  QProcessEnvironment env;
  std::unique_ptr<QProcess> process;
  QByteArray out;

  Client() = default;
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  // Ended in order, so that it ends its assistant too.
  ~Client() {
    if (running()) quit();
  }

  bool start(const QStringList& wrap = {}) {
    process = std::make_unique<QProcess>();
    process->setProcessEnvironment(env);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStringLiteral(MOLVO_WORLD_PROGRAM);
    if (wrap.isEmpty()) {
      process->start(program, QStringList());
    } else {
      process->start(wrap.first(), wrap.mid(1) + QStringList{program});
    }
    return process->waitForStarted(10000);
  }
  QByteArray output() {
    if (process) out += process->readAll();
    return out;
  }
  bool waitFor(const QByteArray& text, int ms, int from = 0) {
    return QTest::qWaitFor([&] { return output().indexOf(text, from) >= 0; }, ms);
  }
  bool running() const { return process && process->state() != QProcess::NotRunning; }
  qint64 pid() const { return process ? process->processId() : 0; }
  // SIGTERM, as the desktop's log-out or a Ctrl+C: the exit code of an orderly end, or -1.
  int quit(int ms = 60000) {
    if (!running()) return process ? process->exitCode() : -1;
    ::kill(pid_t(pid()), SIGTERM);
    if (!QTest::qWaitFor([&] { return !running(); }, ms)) {
      process->kill();
      process->waitForFinished(5000);
      return -1;
    }
    output();
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
  }
  // The tail of the output, for a failure's message.
  QByteArray tail() { return output().right(6000); }
};

// Every MolvoWorld of a home (also one the client started again itself), by process id.
QList<qint64> programsOf(const QString& home) {
  QList<qint64> out;
  const QString program = QFileInfo(QStringLiteral(MOLVO_WORLD_PROGRAM)).canonicalFilePath();
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    if (pid.toLongLong() <= 0 || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
      continue;
    const QList<QByteArray> environ = MolvoTest::readFile(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0');
    const QList<QByteArray> stat = MolvoTest::readFile(QStringLiteral("/proc/%1/stat").arg(pid)).split(')').value(1).split(' ');
    if (stat.value(1) != "Z" && environ.contains("HOME=" + QFile::encodeName(home))) out << pid.toLongLong();
  }
  return out;
}

// The windows of one process that are on the screen.
QStringList visibleWindowsOf(qint64 pid) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid", QString::number(pid)});
  if (!p.waitForFinished(5000)) return {};
  return QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

QList<QJsonObject> browserReport(const QString& path) {
  QList<QJsonObject> out;
  for (const QByteArray& line : MolvoTest::readFile(path).split('\n'))
    if (!line.trimmed().isEmpty()) out << QJsonDocument::fromJson(line).object();
  return out;
}

}  // namespace

class TestFirstRun : public QObject {
  Q_OBJECT

  emu::EmulatorThread emu;
  QString skipWhy;
  QString driver;
  const QString alice = QStringLiteral("alice");
  const QString bob = QStringLiteral("bob");
  const QString password = QStringLiteral("first-run-password");
  std::unique_ptr<Client> set;  // the client the first row set up, for the rows that follow it
  std::unique_ptr<Client> row;  // a row's own client

  // A new user's home: nothing of the client in it, the browser trusting the service.
  QString newHome(const QString& name) {
    const QString home = MolvoTest::makeTempFolder(name);
    const QString nss = home + "/.pki/nssdb";
    QDir().mkpath(nss);
    MolvoTest::writeFile(home + "/testca.pem", emu::Emulator::caCertificate().toPem());
    QProcess::execute("certutil", {"-d", "sql:" + nss, "-N", "--empty-password"});
    QProcess::execute("certutil", {"-d", "sql:" + nss, "-A", "-n", "molvo-test-ca", "-t", "C,,", "-i", home + "/testca.pem"});
    return home;
  }
  std::unique_ptr<Client> client(const QString& home, const QString& users, const QString& actions,
                                 const QString& pathFirst = QString()) {
    auto c = std::make_unique<Client>();
    c->home = home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("PATH", (pathFirst.isEmpty() ? driver : pathFirst) + ":" + env.value("PATH"));
    env.insert("BROWSER_REPORT", home + "/browser.json");
    env.insert("BROWSER_USER", users);
    env.insert("BROWSER_PASSWORD", password);
    env.insert("BROWSER_ACTION", actions);
    env.insert("BROWSER_ARTEFACTS", kArtefacts);
    env.insert("CHROMIUM", QStandardPaths::findExecutable("chromium"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("MWB_LOGLEVEL", "TRACE");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    const QMap<QString, QString> hosts = emu.call([](emu::Emulator& e) { return MolvoTest::clientHostEnvironment(e); });
    for (auto it = hosts.cbegin(); it != hosts.cend(); ++it) env.insert(it.key(), it.value());
    env.insert("MOLVO_HOST_PING", emu.hostAndPort(emu::Role::Api, emu::Security::Plain));
    c->env = env;
    return c;
  }
  QString dataFolder(const QString& home) const {
    return home + "/.local/share/" + WhiteLabel::Get()->organizationName() + "/" + WhiteLabel::Get()->applicationName();
  }
  bool accountHas(const QString& path) {
    return emu.call([&](emu::Emulator& e) { return e.account().file(path) != nullptr || e.account().folder(path) != nullptr; });
  }
  QStringList backupFoldersOf(const QString& device) {
    return emu.call([&](emu::Emulator& e) {
      QStringList out;
      for (const emu::Folder* d : e.account().devices())
        if (d->name == device)
          for (const auto& m : d->folders) out << m.second->name;
      out.sort();
      return out;
    });
  }
  // The service forgets every session (a restart, a revoked session, a changed password): the
  // file service refuses the tokens held, and no refresh token is good any more.
  void forgetSessions() {
    emu.call([](emu::Emulator& e) {
      emu::OidcProvider::of(e).forgetSessions();
      e.state<emu::mfs::BearerTokens>().accepted = {QByteArrayLiteral("no-token-the-client-holds")};
      emu::Push::of(e).dropAll();  // as a restart of the service does
    });
  }
  // The client's whole output beside the screenshots, when a row failed.
  void keepOutput(Client* c, const QString& name) {
    if (c && QTest::currentTestFailed()) MolvoTest::writeFile(kArtefacts + "/" + name + ".log", c->output());
  }
  void acceptAnyToken() {
    emu.call([](emu::Emulator& e) { e.state<emu::mfs::BearerTokens>().accepted.clear(); });
  }
  // The sign-in under way in the wizard, by the keys of its page.
  void pressOn(const QString& window, const QStringList& names) { xwindows::keys(window, names); }
  QString shot(const QString& window, const QString& name) { return xwindows::screenshot(window, kArtefacts, name); }

  // Lets a program with another host name use the X server: its cookie under that name too.
  static bool allowHost(const QString& host) {
    QProcess list;
    list.start(QStringLiteral("xauth"), {"list", qEnvironmentVariable("DISPLAY")});
    if (!list.waitForFinished(5000)) return false;
    const QStringList fields = QString::fromLatin1(list.readAllStandardOutput()).split('\n').value(0).split(' ', Qt::SkipEmptyParts);
    if (fields.size() < 3) return false;
    const QString display = qEnvironmentVariable("DISPLAY");
    return QProcess::execute(QStringLiteral("xauth"), {"add", host + "/unix" + display.mid(display.indexOf(':')), ".", fields.at(2)}) == 0;
  }

  // The sync folder the set-up chose, as the client said.
  static QString syncFolderOf(const QByteArray& out) {
    const int at = out.lastIndexOf("sync setup in ");
    if (at < 0) return QString();
    const int end = out.indexOf('\n', at);
    return QString::fromUtf8(out.mid(at + 14, end - at - 14)).trimmed();
  }

 private slots:
  void initTestCase() {
    driver = QStringLiteral(MOLVO_BROWSER_DIR);
    skipWhy = xwindows::missingForBrowserSignIn(driver);
    if (!skipWhy.isEmpty()) return;
    QVERIFY(emu.start());
    const QString group = WhiteLabel::Get()->customerGroup();
    const QString pass = password;
    const QString user = alice;
    const QString other = bob;
    emu.call([&](emu::Emulator& e) {
      e.account().user.username = user;
      e.account().user.password = pass;
      e.account().user.customerGroup = group;
      emu::OidcProvider::of(e).addAccount({user, pass, group, false});
      emu::OidcProvider::of(e).addAccount({other, pass, group, false});
      emu::UserRecord::of(e).answer = emu::UserRecord::Normal;
      emu::Push::of(e).username = user;
      emu::CustomerApi::of(e).answer = emu::CustomerApi::Normal;
      emu::CustomerApi::of(e).brandCode = QStringLiteral("MOLVOCLOUD");
    });
    QDir().mkpath(kArtefacts);
  }
  void cleanupTestCase() {
    if (set && set->running()) set->quit();
    emu.stop();
  }

  // A new user: sign in in the browser, the desktop's own folders (a German desktop's, one of
  // them switched off) proposed and backed up, the sync folder made on the account, and a file
  // dropped into it arriving there.
  void cleanup() {
    const QString name = QString::fromLatin1(QTest::currentTestFunction());
    keepOutput(set.get(), name);
    keepOutput(row.get(), name + "-row");
    row.reset();
  }
  void init() {
    // No wizard of an earlier row is left on the screen.
    QTRY_VERIFY_WITH_TIMEOUT(xwindows::firstStartingWith("Welcome to ").isEmpty(), 30000);
  }

  void firstRun() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    const QString home = newHome("firstrun");
    QDir(home).mkpath("Schreibtisch");
    QDir(home).mkpath("Dokumente");
    QDir(home).mkpath(".config");
    QVERIFY(MolvoTest::writeFile(home + "/Dokumente/brief.txt", "Sehr geehrte Damen und Herren\n"));
    QVERIFY(MolvoTest::writeFile(home + "/.config/user-dirs.dirs",
                                 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                                 "XDG_PICTURES_DIR=\"$HOME\"\n"));
    // One account for the set-up and the first sign-in again, another for the second.
    set = client(home, alice + "," + alice + "," + bob, QStringLiteral("signin"));
    QVERIFY(set->start());
    const QString window = xwindows::waitFor("Welcome to ", 90000);
    QVERIFY2(!window.isEmpty(), set->tail().constData());
    QTest::qWait(500);
    shot(window, "firstrun-0-welcome");
    pressOn(window, {"space"});  // GET STARTED: the browser signs in
    QVERIFY2(QTest::qWaitFor([&] { return xwindows::titleOf(window) == "Add folders to back up"; }, 120000),
             set->tail().constData());
    QVERIFY(!set->output().contains("Could not get valid userdata"));
    shot(window, "firstrun-3-backupinfo");
    pressOn(window, {"space"});  // GOT IT
    QVERIFY(set->waitFor("goto 3 => 4", 20000));
    QTest::qWait(1500);  // the folders' sizes
    shot(window, "firstrun-4-backup-german-desktop");
    pressOn(window, {"ctrl+a", "f", "i", "r", "s", "t", "r", "u", "n", "Return"});  // device name, NEXT
    QVERIFY2(QTest::qWaitFor([&] { return xwindows::titleOf(window) == "Synchronize your computer"; }, 60000),
             set->tail().constData());
    pressOn(window, {"space"});  // GOT IT
    QVERIFY(set->waitFor("goto 5 => 6", 20000));
    shot(window, "firstrun-6-sync");
    pressOn(window, {"Tab", "Tab", "space"});  // START, with the sync folder kept
    QVERIFY2(set->waitFor("sync started", 120000), set->tail().constData());
    QVERIFY(set->output().contains("Startup mode Done"));
    // The desktop's folders as it names them, the one switched off not among them.
    QCOMPARE(backupFoldersOf("firstrun"), (QStringList{"Desktop", "Documents"}));
    QVERIFY(MolvoTest::readFile(dataFolder(home) + "/db/mm.db").contains(QFile::encodeName(home + "/Schreibtisch")));
    // The account holds the sync folder; a file dropped into it arrives there.
    QVERIFY(accountHas("/Molvo/Sync"));
    const QString local = syncFolderOf(set->output());
    QVERIFY2(!local.isEmpty() && QFileInfo(local).isDir(), qPrintable(local));
    QVERIFY(MolvoTest::writeFile(local + "/dropped.txt", "dropped into the sync folder\n"));
    QVERIFY2(QTest::qWaitFor([&] { return accountHas("/Molvo/Sync/dropped.txt"); }, 90000), set->tail().constData());
    QVERIFY(!set->output().contains("Failed to get file listing"));
    QVERIFY(set->running());
  }

  // The service forgot the session while the client's access token has not run out: the
  // reauthorisation page, and signing in with the same account goes through at once; backup
  // and sync wait for it and start again after it.
  void reSignInSameAccount() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    QVERIFY(set && set->running());
    const int from = set->output().size();
    forgetSessions();
    const QString window = xwindows::waitFor("Reauthorize your computer", 120000);
    QVERIFY2(!window.isEmpty(), set->tail().constData());
    acceptAnyToken();  // the service takes tokens again; it knows only new sessions
    QTest::qWait(3000);
    shot(window, "firstrun-7-reauth");
    // Nothing started while the sign-in waits.
    const QByteArray waiting = set->output().mid(from);
    QVERIFY2(!waiting.mid(waiting.indexOf("Launching setup wizard")).contains("sync started"), waiting.right(3000).constData());
    QVERIFY(!waiting.mid(waiting.indexOf("Launching setup wizard")).contains("backup started"));
    const int before = set->output().size();
    pressOn(window, {"space"});  // LOG IN: the browser signs in with the same account
    QVERIFY2(set->waitFor("resolved auth", 120000, before), set->tail().constData());
    QVERIFY2(!set->output().mid(before).contains("Could not get valid userdata"), set->tail().constData());
    QVERIFY2(set->waitFor("sync started", 60000, before), set->tail().constData());
    QTRY_VERIFY_WITH_TIMEOUT(xwindows::firstStartingWith("Reauthorize").isEmpty(), 20000);
    const QString local = syncFolderOf(set->output());
    QVERIFY(MolvoTest::writeFile(local + "/after-sign-in.txt", "after signing in again\n"));
    QVERIFY2(QTest::qWaitFor([&] { return accountHas("/Molvo/Sync/after-sign-in.txt"); }, 90000), set->tail().constData());
  }

  // Signing in again with another account: the box says set-up will start again, and it does:
  // the client forgets the previous account and the program starts over with the wizard.
  void reSignInAnotherAccount() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    QVERIFY(set && set->running());
    const QString home = set->home;
    forgetSessions();
    const QString window = xwindows::waitFor("Reauthorize your computer", 120000);
    QVERIFY2(!window.isEmpty(), set->tail().constData());
    acceptAnyToken();
    const int before = set->output().size();
    pressOn(window, {"space"});  // LOG IN, as the other account
    QVERIFY2(set->waitFor("Full reset needed", 120000, before), set->tail().constData());
    // The box, answered by the keyboard.
    QStringList boxes;
    QVERIFY(QTest::qWaitFor([&] { return !(boxes = visibleWindowsOf(set->pid())).isEmpty(); }, 20000));
    shot(boxes.first(), "firstrun-other-account-box");
    for (const QString& b : boxes) pressOn(b, {"Return"});
    // This process ends in order; the program comes up again, unconfigured, with the wizard.
    QVERIFY2(QTest::qWaitFor([&] { return !set->running(); }, 60000), set->tail().constData());
    QCOMPARE(set->process->exitCode(), 0);
    QVERIFY(set->output().contains("resetting the client and starting setup again"));
    const QString again = xwindows::waitFor("Welcome to ", 90000);
    QVERIFY(!again.isEmpty());
    QTest::qWait(1500);  // drawn
    shot(again, "firstrun-0-welcome-after-reset");
    QVERIFY(!QFile::exists(dataFolder(home) + "/db/mm.db"));  // nothing of the previous account
    const QList<qint64> programs = programsOf(home);
    QCOMPARE(programs.size(), 1);
    ::kill(pid_t(programs.first()), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(programsOf(home).isEmpty(), 60000);
  }

  // The browser tab closed before signing in: the wait offers the page again, which signs in.
  // On a host called "pc" the proposed name is one the wizard takes. The wizard closed midway:
  // the client stays, says so, and a second start shows the wizard again.
  void browserClosedThenWizardClosed() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    if (set) set.reset();  // one client per user: the earlier rows' goes
    const QString home = newHome("tabclosed");
    row = client(home, alice, QStringLiteral("stay,signin"));
    // A host of two letters, in a host-name space of its own (root only).
    const bool shortHost = ::geteuid() == 0 && !QStandardPaths::findExecutable("unshare").isEmpty() &&
                           !QStandardPaths::findExecutable("xauth").isEmpty() && allowHost(QStringLiteral("pc"));
    QVERIFY(row->start(shortHost ? QStringList{"unshare", "--uts", "--", "sh", "-c", "hostname pc && exec \"$0\" \"$@\""}
                               : QStringList()));
    const QString window = xwindows::waitFor("Welcome to ", 90000);
    QVERIFY2(!window.isEmpty(), row->tail().constData());
    QTest::qWait(500);
    pressOn(window, {"space"});  // GET STARTED: the browser shows the provider's page, then is closed
    QVERIFY(QTest::qWaitFor([&] { return browserReport(home + "/browser.json").size() >= 1; }, 60000));
    QCOMPARE(xwindows::titleOf(window), QStringLiteral("Please wait"));
    shot(window, "firstrun-2-browser-wait");
    pressOn(window, {"space"});  // "Open the sign-in page again", the page's first button
    QVERIFY2(QTest::qWaitFor([&] { return xwindows::titleOf(window) == "Add folders to back up"; }, 120000),
             row->tail().constData());
    QTRY_COMPARE_WITH_TIMEOUT(browserReport(home + "/browser.json").size(), 2, 30000);  // written once it closed
    pressOn(window, {"space"});  // GOT IT
    QVERIFY(row->waitFor("goto 3 => 4", 20000));
    QTest::qWait(1000);
    if (shortHost) shot(window, "firstrun-4-backup-host-pc");
    // NEXT with the proposed name; pressed again should the key not have reached the window.
    for (int i = 0; i < 3 && !row->output().contains("goto 4 => 2"); ++i) {
      pressOn(window, {"End", "Return"});
      row->waitFor("goto 4 => 2", 5000);
    }
    QVERIFY2(QTest::qWaitFor([&] { return xwindows::titleOf(window) == "Synchronize your computer"; }, 60000),
             row->tail().constData());
    if (shortHost) QVERIFY2(!backupFoldersOf("pc computer").isEmpty() || accountHas("/pc computer"), row->tail().constData());
    // Closed midway: no silent end.
    QVERIFY(askToClose(window.toULong()));
    QVERIFY2(row->waitFor("is not set up yet", 30000), row->tail().constData());
    QTest::qWait(2000);
    QVERIFY(row->running());
    QVERIFY(xwindows::firstStartingWith("Synchronize your computer").isEmpty());
    // A second start: the wizard again, from its first page.
    std::unique_ptr<Client> second = client(home, alice, QStringLiteral("signin"));
    QVERIFY(second->start());
    QVERIFY(QTest::qWaitFor([&] { return !second->running(); }, 60000));
    QCOMPARE(second->process->exitCode(), 0);
    const QString again = xwindows::waitFor("Welcome to ", 90000);
    QVERIFY2(!again.isEmpty(), row->tail().constData());
    QVERIFY(row->output().contains("Opening the setup wizard again"));
    QTest::qWait(1500);
    shot(again, "firstrun-0-welcome-reopened");
    QCOMPARE(row->quit(), 0);
  }

  // No browser to open: the wizard says so with the address, which opened by hand (copied from
  // the wizard into a browser) signs in as any other.
  void noBrowser() {
    if (!skipWhy.isEmpty()) QSKIP(qPrintable(skipWhy));
    if (set) set.reset();
    const QString home = newHome("nobrowser");
    const QString tools = home + "/tools";
    QDir().mkpath(tools);
    QVERIFY(MolvoTest::writeFile(tools + "/xdg-open",
                                 "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n"));
    QFile::setPermissions(tools + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    row = client(home, alice, QStringLiteral("signin"), tools);
    QVERIFY(row->start());
    const QString window = xwindows::waitFor("Welcome to ", 90000);
    QVERIFY2(!window.isEmpty(), row->tail().constData());
    QTest::qWait(500);
    pressOn(window, {"space"});  // GET STARTED
    QVERIFY2(row->waitFor("The web browser could not be opened: xdg-open: no program is available", 30000),
             row->tail().constData());
    QTest::qWait(500);
    shot(window, "firstrun-2-no-browser");
    QCOMPARE(xwindows::titleOf(window), QStringLiteral("Please wait"));
    pressOn(window, {"space"});  // Copy address, the page's first button now
    QString address;
    QVERIFY(QTest::qWaitFor([&] { return (address = QGuiApplication::clipboard()->text()).startsWith("https://"); }, 10000));
    // The user opens it in a browser of their own.
    QProcess browser;
    QProcessEnvironment env = row->env;
    env.insert("BROWSER_REPORT", home + "/by-hand.json");
    browser.setProcessEnvironment(env);
    browser.start(QStringLiteral("node"), {driver + "/signin.js", address});
    QVERIFY2(QTest::qWaitFor([&] { return xwindows::titleOf(window) == "Add folders to back up"; }, 120000),
             (row->tail() + MolvoTest::readFile(home + "/by-hand.json")).constData());
    browser.waitForFinished(30000);
    QCOMPARE(row->quit(), 0);
  }
};

MOLVO_TEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
