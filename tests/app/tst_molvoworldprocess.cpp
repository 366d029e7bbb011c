#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <csignal>

#include "app/authrecordstore.h"
#include "app/instanceguard.h"
#include "auth/networkthread.h"
#include "auth/openidcconfig.h"
#include "auth/error.h"
#include "common/tlsconfig.h"
#include "auth/token.h"
#include "emulator/account.h"
#include "emulator/connectproxy.h"
#include "emulator/emulatorthread.h"
#include "emulator/oidcprovider.h"
#include "emulator/customerapi.h"
#include "emulator/push.h"
#include "emulator/shares.h"
#include "emulator/updatechannel.h"
#include "emulator/userrecord.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "hostiletree.h"
#include "testenv.h"

#if !defined(MOLVO_WORLD_PROGRAM) || !defined(MOLVO_HANGING_WORLD_PROGRAM)
#error "the test needs the paths of the programs"
#endif

// The tray client as a program on the emulator: it reaches its running state, hands a second
// start over to itself, refuses a two-argument start, and ends cleanly on SIGTERM.
// The waits for a line are generous: a sanitizer build starting beside a dozen other tests on
// two cores takes many seconds to reach a line, and only a failing row waits them out.
class TestMolvoWorldProcess : public QObject {
  Q_OBJECT

  emu::EmulatorThread emu;
  QString user = QStringLiteral("alice");
  QString device = QStringLiteral("thisbox");
  QByteArray token;

  // Every service host of the brand points at the emulator; the child inherits this.
  void pointHostsAtEmulator() {
    const struct {
      const char* name;
      emu::Role role;
    } hosts[] = {{"FILESYSTEM", emu::Role::FileSystem}, {"LISTING", emu::Role::FileSystem},
                 {"UPLOAD", emu::Role::Upload},         {"DOWNLOAD", emu::Role::Download},
                 {"TASKS", emu::Role::Tasks},           {"API", emu::Role::Api},
                 {"CRASHREPORT", emu::Role::Api},       {"STATISTICS", emu::Role::Api},
                 {"IDENTITY", emu::Role::SignIn},       {"IDENTITY_DEV", emu::Role::SignIn},
                 {"PUSH", emu::Role::Push}};
    for (const auto& h : hosts)
      qputenv(QByteArray("MOLVO_HOST_") + h.name, emu.hostAndPort(h.role).toUtf8());
    qputenv("MOLVO_HOST_PING", emu.hostAndPort(emu::Role::Api, emu::Security::Plain).toUtf8());
  }

  QByteArray issuedToken() {
    const QString oneTime = emu.call([this](emu::Emulator& e) { return emu::OidcProvider::of(e).issueOneTimeToken(user); });
    mauth::mauthconfig c;
    c.useragent = "tst";
    c.apihost = emu.url(emu::Role::Api).toString(QUrl::StripTrailingSlash);
    c.customergroup = WhiteLabel::Get()->customerGroup();
    mauth::networkthread w(c);
    w.init();
    std::shared_ptr<mauth::openidcconfig> cfg;
    w.load_config(c.customergroup, [&](std::shared_ptr<mauth::openidcconfig> got, bool) { cfg = got; });
    QElapsedTimer timer;
    timer.start();
    while (!cfg && timer.elapsed() < 30000) QTest::qWait(5);
    if (!cfg) return QByteArray();
    std::shared_ptr<mauth::token> out;
    connect(&w, &mauth::networkthread::token_ready, this,
            [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error> e) {
              if (e && !e->success()) qWarning("token: %s", qPrintable(e->message()));
              out = t;
            });
    w.setup_from_mfstoken(user, oneTime, cfg);
    while (!out && timer.elapsed() < 30000) QTest::qWait(5);
    return out && out->isValid() ? out->toData() : QByteArray();
  }

  struct Child {
    QProcess process;
    QByteArray out;
    bool waitForLine(const QString& text, int ms = 60000) {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < ms) {
        process.waitForReadyRead(50);
        out += process.readAllStandardOutput();
        out += process.readAllStandardError();
        if (out.contains(text.toUtf8())) return true;
        if (process.state() == QProcess::NotRunning) {
          out += process.readAll();
          return out.contains(text.toUtf8());
        }
        QCoreApplication::processEvents();
      }
      return false;
    }
    // The end of the output for a failure message, without the sign-in manager's twice-a-second
    // token lines, which would fill it alone.
    QByteArray tail() const {
      QByteArray kept;
      for (const QByteArray& line : out.split('\n'))
        if (!line.contains("Token due for refresh")) kept += line + '\n';
      return kept.right(1000);  // what a failure message holds
    }
    bool finish(int ms = 60000) {
      QElapsedTimer t;
      t.start();
      while (process.state() != QProcess::NotRunning && t.elapsed() < ms) {
        process.waitForFinished(50);
        QCoreApplication::processEvents();
      }
      out += process.readAllStandardOutput();
      out += process.readAllStandardError();
      return process.state() == QProcess::NotRunning;
    }
  };

  // The emulator's update channel as a row gives it: "" offers the running version, "silent"
  // never answers, "newer V" and "forced V" offer version V (forced: with "x-forceupdate"),
  // "mac-only V" offers version V with the files of macOS and Windows alone.
  void setUpdateChannel(const QString& update) {
    emu.call([update](emu::Emulator& e) {
      emu::UpdateChannel& c = emu::UpdateChannel::of(e);
      c = emu::UpdateChannel();
      c.silent = update == QLatin1String("silent");
      const QString kind = update.section(QLatin1Char(' '), 0, 0);
      if (kind == QLatin1String("newer") || kind == QLatin1String("forced") || kind == QLatin1String("mac-only")) {
        c.version = update.section(QLatin1Char(' '), 1);
        c.linuxBin.content = "client package " + c.version.toUtf8() + "\n";
        c.linuxScript.content = "#!/bin/sh\n# installs " + c.version.toUtf8() + "\nexit 0\n";
        if (kind == QLatin1String("forced")) c.forceUpdate = QStringLiteral("true");
        c.linuxBin.listed = c.linuxScript.listed = kind != QLatin1String("mac-only");
      }
    });
  }

  void startChild(Child& c, const QStringList& args = {}, const QString& update = QString(),
                  const QString& program = QStringLiteral(MOLVO_WORLD_PROGRAM),
                  const QMap<QString, QString>& extraEnv = {}) {
    setUpdateChannel(update);
    c.process.setProgram(program);
    c.process.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("TRACE"));
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it) env.insert(it.key(), it.value());
    c.process.setProcessEnvironment(env);
    c.process.start();
  }

  // A profile that starts normally: the token stored, not paused, no proxy, the service as usual.
  void normalProfile() {
    MWSettings* s = MWSettings::instance();
    s->setPaused(false);
    s->setUseProxy(1);
    AuthRecordStore::clearAll();
    AuthRecordStore::storeRecord(QStringLiteral("mauth.token"), token);
    QSettings().sync();
    emu.call([&](emu::Emulator& e) {
      e.clearFaults();
      e.account().addDevice(device, {{QStringLiteral("type"), QStringLiteral("WINDOWS")}});
      emu::UserRecord::of(e).answer = emu::UserRecord::Normal;
      emu::UserRecord::of(e).readLocked = false;
      emu::UserRecord::of(e).lockedCause.clear();
      emu::CustomerApi::of(e).answer = emu::CustomerApi::Normal;
      emu::CustomerApi::of(e).brandCode = QStringLiteral("MOLVOCLOUD");
    });
  }

  static int run(const QStringList& args, QByteArray* output) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MOLVO_WORLD_PROGRAM), args);
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 20000) {
      p.waitForFinished(50);
      QCoreApplication::processEvents();
    }
    if (output) *output = p.readAll();
    return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

 private slots:
  void initTestCase() {
    // The child reads the settings where a real run does (XDG, inside the private HOME), so the
    // profile is written there too, not in the test mode's own folder.
    QStandardPaths::setTestModeEnabled(false);
    static TLSConfig tls(TLSConfig::compiledBundle());
    QVERIFY(tls.isValid());
    QVERIFY(emu.start());
    pointHostsAtEmulator();
    emu.call([this](emu::Emulator& e) {
      e.account().user.username = user;
      e.account().user.password = QStringLiteral("alice-pass");
      e.account().user.customerGroup = WhiteLabel::Get()->customerGroup();
      e.account().addDevice(device, {{QStringLiteral("type"), QStringLiteral("WINDOWS")}});
      emu::OidcProvider::of(e).addAccount({user, QStringLiteral("alice-pass"), WhiteLabel::Get()->customerGroup(), false});
      emu::Push::of(e).username = user;
    });
    // The profile of a finished set-up, in the same private HOME the child gets.
    QCoreApplication::setOrganizationDomain(WhiteLabel::Get()->organizationDomain());
    QCoreApplication::setOrganizationName(WhiteLabel::Get()->organizationName());
    QCoreApplication::setApplicationName(WhiteLabel::Get()->applicationName());
    MWSettings* s = MWSettings::instance();
    s->setUname(user);
    s->setDevName(device);
    s->set_sync_is_started(false);
    s->setupCompleted();
    token = issuedToken();
    QVERIFY(!token.isEmpty());
    AuthRecordStore::storeRecord(QStringLiteral("mauth.token"), token);
    QSettings timing;
    timing.setValue(QStringLiteral("timing/updateReportWaitMs"), 3000);
    timing.setValue(QStringLiteral("timing/disabledReminderMs"), 300);
    timing.sync();
    QVERIFY2(timing.value(QStringLiteral("setup/completed")).toBool(), qPrintable(timing.fileName()));
  }

  void runsHandsOverAndEndsCleanly() {
    Child first;
    startChild(first);
    const bool connected = first.waitForLine(QStringLiteral("app connected"));
    if (!connected) MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), first.out);
    QVERIFY2(connected, first.out.right(4000).constData());
    QVERIFY(first.waitForLine(QStringLiteral("Startup mode Done")));
    QTRY_VERIFY_WITH_TIMEOUT(emu.call([](emu::Emulator& e) { return emu::Push::of(e).subscribedCount(); }) > 0, 10000);

    QByteArray second;
    QCOMPARE(run({}, &second), 0);
    QVERIFY(second.contains("Cannot launch already existing application"));
    QVERIFY(first.waitForLine(QStringLiteral("Message from other: Show yourself!")));

    const int messages = first.out.count("Message from other");
    QCOMPARE(run({QStringLiteral("--autosetup"), QStringLiteral("e30=")}, nullptr), 35);
    QCOMPARE(run({QStringLiteral("a"), QStringLiteral("b")}, nullptr), 35);
    QTest::qWait(300);
    first.waitForLine(QStringLiteral("\x01"), 100);
    QCOMPARE(first.out.count("Message from other"), messages);

    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.finish());
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.process.exitCode(), 0);
    QVERIFY(first.out.contains("External close intercepted. Starting normal shutdown"));
    QVERIFY(first.out.contains("Shutdown completed in"));
    QVERIFY2(!first.out.contains("Destroyed while thread is still running"), first.out.right(3000).constData());
    // The push socket was closed by the client, with the normal close code.
    QTRY_VERIFY_WITH_TIMEOUT(
        emu.call([](emu::Emulator& e) { return emu::Push::of(e).closeCodes.contains(1000); }), 10000);

    // The lock is free again: a new instance would run.
    InstanceGuard guard(InstanceGuard::defaultFolder(WhiteLabel::Get()->organizationName(),
                                                     WhiteLabel::Get()->applicationName()));
    QVERIFY(!guard.isRunning());
  }

  // The first sync of a folder that already holds files and has no database yet sets the
  // database up without asking anybody; the files go up; and a quit with sync and backup running
  // ends every thread the client started, within the watchdog, and the process exits normally.
  void firstSyncOfAnExistingTreeThenEveryThreadEnds() {
    normalProfile();
    MWSettings* s = MWSettings::instance();
    const QString folder = MolvoTest::makeTempFolder(QStringLiteral("sync")) + QStringLiteral("/Molvo Cloud");
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/before.txt"), "written before the first sync\n"));
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/sub/inner.txt"), "inner\n"));
    s->setSyncFolderLocation(folder);
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    QFile::remove(s->sync_database_path());
    QSettings().sync();
    auto restore = qScopeGuard([s] {
      s->set_sync_is_started(false);
      s->set_sync_is_setup(false);
      QSettings().sync();
    });
    emu.call([](emu::Emulator& e) {
      if (!e.account().folder(QStringLiteral("/Molvo"))) e.account().addDevice(QStringLiteral("Molvo"));
      if (!e.account().folder(QStringLiteral("/Molvo/Sync"))) e.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    });
    Child child;
    startChild(child);
    const bool started = child.waitForLine(QStringLiteral("sync started"), 90000);
    QVERIFY2(started, child.out.right(4000).constData());
    QVERIFY(child.out.contains("Sync database set up"));
    for (const char* never : {"Missing root folder in cache", "Sync has encountered a critical error"})
      QVERIFY2(!child.out.contains(never), never);
    // Both files go up, as the client reports each finished upload.
    auto uploaded = [&child] {
      const QList<QByteArray> lines = child.out.split('\n');
      int n = 0;
      for (const QByteArray& l : lines)
        if (l.contains("upload ok") && (l.endsWith("/before.txt") || l.endsWith("/sub/inner.txt"))) ++n;
      return n == 2;
    };
    QElapsedTimer waiting;
    waiting.start();
    while (!uploaded() && waiting.elapsed() < 90000) child.waitForLine(QStringLiteral("\x01"), 200);
    QVERIFY2(uploaded(), child.out.right(6000).constData());

    QElapsedTimer stopping;
    stopping.start();
    ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY2(child.finish(90000), child.out.right(3000).constData());
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    // A sanitizer's report ends the process with 1: what it printed is the failure's reason.
    QVERIFY2(child.process.exitCode() == 0,
             (QByteArray("exit code ") + QByteArray::number(child.process.exitCode()) + "\n" + child.out.right(12000)).constData());
    QVERIFY(stopping.elapsed() < 30000);
    QVERIFY(child.out.contains("Shutdown completed in"));
    for (const char* never : {"A thread is still running", "did not end within", "Destroyed while thread is still running",
                              "Forced shutdown"})
      QVERIFY2(!child.out.contains(never), (QByteArray(never) + "\n" + child.out.right(3000)).constData());
  }

  // Links planted at the names the client writes into the sync folder and into a shared folder
  // in it ("Icon\r", the state file), pointing at the user's own files outside:
  // through a start, a first sync that marks the share, and a restart, the outside files keep
  // every byte, the links stay where they are, each is said once, and sync runs all the same.
  void linksAtTheClientsOwnNamesAreLeftAlone() {
    normalProfile();
    MWSettings* s = MWSettings::instance();
    const QString base = MolvoTest::makeTempFolder(QStringLiteral("planted"));
    const QString folder = base + QStringLiteral("/Molvo Cloud"), outside = base + QStringLiteral("/home");
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/.ssh/authorized_keys"), "ssh-ed25519 AAAA me@home\n"));
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/.bashrc"), "export PATH=$HOME/bin:$PATH\n"));
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/beside the links.txt"), "goes up all the same\n"));
    const struct {
      const char* at;
      const char* target;
    } planted[] = {{"Icon\r", "/.ssh/authorized_keys"},
                   {".molvocloudsyncstate", "/.bashrc"},
                   {"Team/Icon\r", "/.ssh/authorized_keys"},
                   {"Team/.molvocloudsyncstate", "/.bashrc"}};
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Team")));
    for (const auto& p : planted)
      QVERIFY(MolvoTest::makeLink(outside + QLatin1String(p.target), folder + QLatin1Char('/') + QLatin1String(p.at)));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    s->setSyncFolderLocation(folder);
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    QFile::remove(s->sync_database_path());
    QSettings().sync();
    auto restore = qScopeGuard([this, s] {
      s->set_sync_is_started(false);
      s->set_sync_is_setup(false);
      QSettings().sync();
      emu.call([](emu::Emulator& e) { emu::Shares::of(e).shares.clear(); });
    });
    emu.call([this](emu::Emulator& e) {
      if (!e.account().folder(QStringLiteral("/Molvo"))) e.account().addDevice(QStringLiteral("Molvo"));
      if (!e.account().folder(QStringLiteral("/Molvo/Sync"))) e.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
      e.account().putFile(QStringLiteral("/Molvo/Sync/Team/plan.txt"), "the team's plan\n");
      emu::Shares::of(e).add(e, QStringLiteral("/%1/Molvo/Sync/Team").arg(user), user, {QStringLiteral("bob")}, false);
    });
    auto leftAlone = [&folder](const QByteArray& out, const char* at) {
      return out.count(("Left " + folder + QLatin1Char('/') + QLatin1String(at) + QStringLiteral(" as it is")).toUtf8());
    };
    for (int run = 0; run < 2; ++run) {
      Child child;
      startChild(child);
      QVERIFY2(child.waitForLine(QStringLiteral("sync started"), 90000), child.tail().constData());
      QVERIFY(child.out.contains("sync runs without it"));
      // The first run uploads the file and fetches the shared folder's; both runs mark the share.
      QElapsedTimer waiting;
      waiting.start();
      auto uploaded = [&child] {
        for (const QByteArray& l : child.out.split('\n'))
          if (l.contains("upload ok") && l.endsWith("/beside the links.txt")) return true;
        return false;
      };
      auto settled = [&] {
        return QFile::exists(folder + QStringLiteral("/Team/plan.txt")) && leftAlone(child.out, "Team/Icon\r") == 1 &&
               leftAlone(child.out, "Icon\r") == 1 && (run > 0 || uploaded());
      };
      while (!settled() && waiting.elapsed() < 90000) child.waitForLine(QStringLiteral("\x01"), 200);
      if (!settled() && qEnvironmentVariableIsSet("MOLVO_CHILD_LOG"))
        MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), child.out);
      QVERIFY2(settled(), child.tail().constData());
      ::kill(pid_t(child.process.processId()), SIGTERM);
      QVERIFY(child.finish(90000));
      QCOMPARE(child.process.exitCode(), 0);
      // Said once per run.
      for (const char* at : {"Icon\r", ".molvocloudsyncstate", "Team/Icon\r"})
        QVERIFY2(leftAlone(child.out, at) == 1, at);
      QCOMPARE(MolvoTest::treeSnapshot(outside), before);
      for (const auto& p : planted)
        QVERIFY2(QFileInfo(folder + QLatin1Char('/') + QLatin1String(p.at)).isSymLink(), p.at);
    }
    QCOMPARE(MolvoTest::readFile(folder + QStringLiteral("/Team/plan.txt")), QByteArray("the team's plan\n"));
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // A backup whose stop hangs its thread: the shutdown gives up at the (here shortened) watchdog
  // and ends the process with its logs written, leaving the hung thread alone.
  void aComponentThatNeverStopsEndsWithinTheWatchdog() {
    normalProfile();
    QSettings timing;
    timing.setValue(QStringLiteral("timing/shutdownWatchdogMs"), 1500);
    timing.sync();
    const QString logFile =
        MWSettings::instance()->appDirLocation() + QStringLiteral("/log/") + WhiteLabel::Get()->logFileName();
    Child child;
    startChild(child, {}, QString(), QStringLiteral(MOLVO_HANGING_WORLD_PROGRAM));
    const bool connected = child.waitForLine(QStringLiteral("app connected"));
    timing.remove(QStringLiteral("timing/shutdownWatchdogMs"));
    timing.sync();
    QVERIFY2(connected, child.out.right(4000).constData());
    QVERIFY(child.waitForLine(QStringLiteral("backup started")));  // its order against "app connected" varies

    QElapsedTimer stopping;
    stopping.start();
    ::kill(pid_t(child.process.processId()), SIGTERM);
    // Well inside the 30 s the watchdog waits without the setting.
    QVERIFY2(child.finish(60000), child.out.right(3000).constData());
    QVERIFY(stopping.elapsed() < 25000);
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    for (const char* line : {"backup thread hangs", "Forced shutdown", "Shutdown completed in",
                             "A thread is still running; ending the process without tearing it down"})
      QVERIFY2(child.out.contains(line), line);
    QVERIFY(!child.out.contains("backup stopped"));
    QVERIFY(!child.out.contains("Destroyed while thread is still running"));
    // The log file holds the last lines too: nothing was left in a buffer.
    const QByteArray written = MolvoTest::readFile(logFile);
    QVERIFY2(written.contains("A thread is still running"), qPrintable(logFile));
    // The next start takes the lock over.
    InstanceGuard guard(InstanceGuard::defaultFolder(WhiteLabel::Get()->organizationName(),
                                                     WhiteLabel::Get()->applicationName()));
    QVERIFY(!guard.isRunning());
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // A migration program asks for the hand-off with its hint file: a finished migration removes
  // the file and start-up goes on; a refused one leaves its error text alone in the file, and
  // the client ends in order.
  void migrationHandOff_data() {
    QTest::addColumn<bool>("refused");
    QTest::newRow("migration succeeds") << false;
    QTest::newRow("migration refused") << true;
  }
  void migrationHandOff() {
    QFETCH(bool, refused);
    normalProfile();
    const QString hint = MWSettings::instance()->appDirLocation() + QStringLiteral("/ladh0q");
    const QByteArray request = QByteArray("migrate, please: ") + QByteArray(600, 'm');
    QVERIFY(MolvoTest::writeFile(hint, request));
    if (refused)
      emu.call([](emu::Emulator& e) {
        e.failOn(emu::Role::SignIn, "POST", QStringLiteral("/auth/realms/{realm}/protocol/openid-connect/token"),
                 emu::Fault::withStatus(400, R"({"error":"invalid_grant","error_description":"migration refused"})",
                                        "application/json"),
                 1, -1);
      });
    Child child;
    startChild(child);
    QVERIFY2(child.waitForLine(QStringLiteral("Detected migration hint. Starting patch")), child.out.right(3000).constData());
    if (refused) {
      QVERIFY2(child.finish(60000), child.out.right(3000).constData());
      QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
      QCOMPARE(child.process.exitCode(), 0);
      QVERIFY(child.out.contains("Migration failed; ending"));
      QVERIFY(child.out.contains("Shutdown completed in"));
      QVERIFY(!child.out.contains("Destroyed while thread is still running"));
      QVERIFY(!child.out.contains("app connected"));
      // The error text alone: nothing of the longer request is left behind it.
      const QByteArray written = MolvoTest::readFile(hint);
      QVERIFY(!written.isEmpty());
      QVERIFY2(!written.contains("mmm") && !written.contains("migrate, please"), written.constData());
    } else {
      QVERIFY2(child.waitForLine(QStringLiteral("Migration complete!")), child.out.right(3000).constData());
      QVERIFY(child.waitForLine(QStringLiteral("app connected")));
      QVERIFY(!QFile::exists(hint));
      ::kill(pid_t(child.process.processId()), SIGTERM);
      QVERIFY(child.finish());
      QCOMPARE(child.process.exitCode(), 0);
    }
    QFile::remove(hint);
    emu.call([](emu::Emulator& e) {
      e.clearFaults();
      emu::Push::of(e).dropAll();
    });
  }

  // One start per row, each from the profile and service the row describes.
  void startupScenarios_data() {
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("deviceListed");
    QTest::addColumn<int>("userAnswer");
    QTest::addColumn<int>("userStatus");
    QTest::addColumn<bool>("readLocked");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("forbidden");
    const QString mine = QStringLiteral("MOLVOCLOUD");
    const int normal = emu::UserRecord::Normal;
    QTest::newRow("normal start") << true << false << true << normal << 0 << false << mine << QString()
                                  << QStringList{"Startup mode Done", "app connected"}
                                  << QStringList{"Device was deleted", "Invalid account"};
    QTest::newRow("no token") << false << false << true << normal << 0 << false << mine << QString()
                              << QStringList{"Started with token fail", "starting disconnected. Waiting on connect...",
                                             "Launching setup wizard"}
                              << QStringList{"app connected"};
    QTest::newRow("user record 401") << true << false << true << normal << 401 << false << mine << QString()
                                     << QStringList{"Authentication error during startup",
                                                    "Launching setup wizard"}
                                     << QStringList{"Device was deleted"};
    QTest::newRow("record without this device")
        << true << false << false << normal << 0 << false << mine << QString()
        << QStringList{"Device was deleted! [thisbox]"} << QStringList{"Startup mode Done"};
    QTest::newRow("record of another user") << true << false << true << int(emu::UserRecord::OtherUser) << 0 << false
                                            << mine << QString()
                                            << QStringList{"Unreadable user record", "Waiting on connect..."}
                                            << QStringList{"Device was deleted"};
    QTest::newRow("unparsable record") << true << false << true << int(emu::UserRecord::Unparsable) << 0 << false << mine
                                       << QString() << QStringList{"Unreadable user record", "Waiting on connect..."}
                                       << QStringList{"Device was deleted"};
    QTest::newRow("read lock") << true << false << true << normal << 0 << true << mine << QString()
                               << QStringList{"starting locked. Waiting on unlock..."}
                               << QStringList{"Startup mode Done"};
    QTest::newRow("started paused") << true << true << true << normal << 0 << false << mine << QString()
                                    << QStringList{"Startup mode Paused"} << QStringList{"app connected"};
    QTest::newRow("unknown brand") << true << false << true << normal << 0 << false << QString() << QString()
                                   << QStringList{"app connected", "Checking brand:  vs CUST"}
                                   << QStringList{"Invalid account", "not compatibel"};
    QTest::newRow("foreign brand") << true << false << true << normal << 0 << false << QStringLiteral("OTHER")
                                   << QString() << QStringList{"Invalid account[OTHER] for client build[CUST]"}
                                   << QStringList{};
    QTest::newRow("update check never answering")
        << true << false << true << normal << 0 << false << mine << QStringLiteral("silent")
        << QStringList{"No update report in time", "app connected"} << QStringList{};
    QTest::newRow("disabled client (482)")
        << true << false << true << normal << 482 << false << mine << QString()
        << QStringList{"client has been disabled. Update required"} << QStringList{"app connected", "Updating"};
    QTest::newRow("forced version") << true << false << true << normal << 0 << false << mine
                                    << QStringLiteral("forced 9.0.0.0")
                                    << QStringList{"Download of update complete", "presenting update option"}
                                    << QStringList{"Updating", "app connected"};
  }
  void startupScenarios() {
    QFETCH(bool, withToken);
    QFETCH(bool, paused);
    QFETCH(bool, deviceListed);
    QFETCH(int, userAnswer);
    QFETCH(int, userStatus);
    QFETCH(bool, readLocked);
    QFETCH(QString, brand);
    QFETCH(QString, update);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, forbidden);

    MWSettings* s = MWSettings::instance();
    s->setPaused(paused);
    s->setUseProxy(1);
    AuthRecordStore::clearAll();
    if (withToken) AuthRecordStore::storeRecord(QStringLiteral("mauth.token"), token);
    QSettings().sync();
    emu.call([&](emu::Emulator& e) {
      e.clearFaults();
      if (deviceListed)
        e.account().addDevice(device, {{QStringLiteral("type"), QStringLiteral("WINDOWS")}});
      else
        e.account().remove(QStringLiteral("/") + device, true);
      emu::UserRecord::of(e).answer = emu::UserRecord::Answer(userAnswer);
      emu::UserRecord::of(e).readLocked = readLocked;
      emu::UserRecord::of(e).lockedCause = readLocked ? QStringLiteral("PAYMENT_LOCK") : QString();
      emu::CustomerApi::of(e).answer = brand.isEmpty() ? emu::CustomerApi::NoBranding : emu::CustomerApi::Normal;
      emu::CustomerApi::of(e).brandCode = brand;
      if (userStatus) e.failOn(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/") + user, emu::Fault::withStatus(userStatus), 1, -1);
    });
    Child child;
    startChild(child, {}, update);
    for (const QString& line : expected) {
      const bool seen = child.waitForLine(line, 60000);
      if (!seen) MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), child.out);
      QVERIFY2(seen, qPrintable(line));
    }
    child.waitForLine(QStringLiteral("\x01"), 1500);
    // The disabled client reminds the user on its (here shortened) interval and stays stopped.
    if (userStatus == 482) {
      QElapsedTimer t;
      t.start();
      while (child.out.count("This client version has been disabled") < 2 && t.elapsed() < 10000)
        child.waitForLine(QStringLiteral("\x01"), 100);
      QVERIFY(child.out.count("This client version has been disabled") >= 2);
    }
    for (const QString& line : forbidden) QVERIFY2(!child.out.contains(line.toUtf8()), qPrintable(line));
    if (child.process.state() != QProcess::NotRunning) ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY(child.finish());
    // Whatever state it was in, the client ends in order (and clean under the sanitizers).
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    // No secret of the sign-in reaches the log of a whole run.
    const QStringList secrets = emu.call([](emu::Emulator& e) { return emu::OidcProvider::of(e).secrets(); });
    for (const QString& secret : secrets)
      if (secret.size() >= 8) QVERIFY2(!child.out.contains(secret.toUtf8()), "a secret reached the log");
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // The proxy settings decide the road of every request, the push channel's included. Qt takes
  // no proxy for a loopback name, so where the road matters the client addresses the emulator
  // by the name only the emulator's proxy knows.
  void proxyModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughProxy");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("system without a proxy") << 0 << false << QString() << QStringList{"No system proxy set", "app connected"};
    QTest::newRow("none") << 1 << false << QString() << QStringList{"app connected"};
    QTest::newRow("manual, through the emulator's CONNECT proxy")
        << 2 << true << QStringLiteral("127.0.0.1") << QStringList{"Using proxy 127.0.0.1", "app connected"};
    QTest::newRow("manual without a host") << 2 << false << QString() << QStringList{"Invalid proxy: "};
  }
  void proxyModes() {
    QFETCH(int, mode);
    QFETCH(bool, throughProxy);
    QFETCH(QString, host);
    QFETCH(QStringList, expected);
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    normalProfile();
    MWSettings* s = MWSettings::instance();
    s->setUseProxy(mode);
    s->setProxyHost(host);
    s->setProxyPort(throughProxy ? proxy.port() : 0);
    QSettings().sync();
    QMap<QString, QString> hosts;
    if (throughProxy) {
      const QString name = QLatin1String(emu::ConnectProxy::kProxyOnlyHost);
      for (const char* role : {"FILESYSTEM", "LISTING", "UPLOAD", "DOWNLOAD", "TASKS", "API", "CRASHREPORT",
                               "STATISTICS", "IDENTITY", "IDENTITY_DEV", "PUSH"}) {
        const QString was = qEnvironmentVariable((QByteArray("MOLVO_HOST_") + role).constData());
        hosts.insert(QStringLiteral("MOLVO_HOST_") + QLatin1String(role), name + was.mid(was.lastIndexOf(':')));
      }
    }
    Child child;
    startChild(child, {}, QString(), QStringLiteral(MOLVO_WORLD_PROGRAM), hosts);
    for (const QString& line : expected) {
      const bool seen = child.waitForLine(line, 60000);
      if (!seen) MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), child.out);
      QVERIFY2(seen, qPrintable(line));
    }
    if (throughProxy) {
      // The file service and the push channel were reached through tunnels of the proxy.
      QByteArrayList targets;
      for (const QByteArray& head : proxy.requests()) targets << head.split(' ').value(1);
      for (emu::Role role : {emu::Role::FileSystem, emu::Role::Push}) {
        const QByteArray target = (QLatin1String(emu::ConnectProxy::kProxyOnlyHost) +
                                   emu.hostAndPort(role).mid(emu.hostAndPort(role).lastIndexOf(':')))
                                      .toUtf8();
        QVERIFY2(targets.contains(target), target.constData());
      }
      QVERIFY(proxy.tunnelsOpened() >= 2);
    } else {
      QVERIFY(proxy.requests().isEmpty());
    }
    ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY(child.finish());
    QCOMPARE(child.process.exitCode(), 0);
    s->setUseProxy(1);
    QSettings().sync();
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // A newer version is offered once it is downloaded and verified. Killed and started again,
  // the client verifies what it has and fetches nothing.
  void aVerifiedUpdateSurvivesAKill() {
    normalProfile();
    // Start-up waits for the first update report as long as the download and its check take on
    // a loaded machine: after the profile's 3 s it would go on, and the version would come as a
    // later report, offered on another road.
    QSettings timing;
    timing.setValue(QStringLiteral("timing/updateReportWaitMs"), 120000);
    timing.sync();
    const auto restore = qScopeGuard([] {
      QSettings t;
      t.setValue(QStringLiteral("timing/updateReportWaitMs"), 3000);
      t.sync();
    });
    // A version of its own, so nothing an earlier test left in the update folder matches.
    const QString update = QStringLiteral("newer 3.3.0.%1").arg(QDateTime::currentMSecsSinceEpoch() % 100000);
    auto fileGets = [this] {
      return emu.call([](emu::Emulator& e) { return e.requests(emu::Role::Api, QStringLiteral("/update-files/{name}")).size(); });
    };
    emu.call([](emu::Emulator& e) { e.clearRequests(); });
    Child first;
    startChild(first, {}, update);
    const bool offered = first.waitForLine(QStringLiteral("presenting update option"), 120000);
    if (!offered && qEnvironmentVariableIsSet("MOLVO_CHILD_LOG"))
      MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), first.out);
    QVERIFY2(offered, first.tail().constData());
    const int verified = first.out.indexOf("Download of update complete");
    QVERIFY(verified >= 0 && verified < first.out.indexOf("presenting update option"));
    QCOMPARE(fileGets(), 2);
    ::kill(pid_t(first.process.processId()), SIGKILL);
    QVERIFY(first.finish());

    Child second;
    startChild(second, {}, update);
    QVERIFY2(second.waitForLine(QStringLiteral("presenting update option"), 120000), second.tail().constData());
    QCOMPARE(second.out.count("Exists and matched"), 2);
    QCOMPARE(fileGets(), 2);
    QVERIFY(!second.out.contains("Updating"));
    ::kill(pid_t(second.process.processId()), SIGTERM);
    QVERIFY(second.finish());
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(!second.out.contains("Destroyed while thread is still running"));
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // A newer version whose answer lists only the macOS (and Windows) files: the client fetches
  // none of them, offers nothing, and goes on starting as for an answer with nothing newer.
  void aVersionForOtherSystemsOnlyIsNotOffered() {
    normalProfile();
    emu.call([](emu::Emulator& e) { e.clearRequests(); });
    Child child;
    startChild(child, {}, QStringLiteral("mac-only 3.9.0.0"));
    QVERIFY2(child.waitForLine(QStringLiteral("has no files for this system; not offered"), 60000), child.tail().constData());
    QVERIFY2(child.waitForLine(QStringLiteral("Startup mode Done"), 60000), child.tail().constData());
    child.waitForLine(QStringLiteral("\x01"), 1000);
    QVERIFY(!child.out.contains("presenting update option"));
    QVERIFY(!child.out.contains("Starting update download"));
    QCOMPARE(emu.call([](emu::Emulator& e) { return e.requests(emu::Role::Api, QStringLiteral("/update-files/{name}")).size(); }), 0);
    ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY(child.finish());
    QCOMPARE(child.process.exitCode(), 0);
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }

  // A disabled client asks again and again; a forced version is offered at every report, and
  // still installs only when the user says so.
  void aForcedVersionIsOfferedAtEveryReport() {
    normalProfile();
    QSettings timing;
    timing.setValue(QStringLiteral("timing/updateCountdownMs"), 1000);
    timing.sync();
    const auto restore = qScopeGuard([&timing] {
      timing.remove(QStringLiteral("timing/updateCountdownMs"));
      timing.sync();
    });
    emu.call([this](emu::Emulator& e) {
      e.failOn(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/") + user, emu::Fault::withStatus(482), 1, -1);
    });
    Child child;
    startChild(child, {}, QStringLiteral("forced 9.1.0.0"));
    const bool disabled = child.waitForLine(QStringLiteral("client has been disabled. Update required"), 60000);
    QVERIFY2(disabled, child.out.right(3000).constData());
    QElapsedTimer t;
    t.start();
    while (child.out.count("New version on interval. 9.1.0.0") < 2 && t.elapsed() < 60000)
      child.waitForLine(QStringLiteral("\x01"), 100);
    QVERIFY2(child.out.count("New version on interval. 9.1.0.0") >= 2, child.out.right(3000).constData());
    QVERIFY(child.out.contains("Defering update"));
    QVERIFY(!child.out.contains("Updating"));
    ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY(child.finish());
    QCOMPARE(child.process.exitCode(), 0);
    emu.call([](emu::Emulator& e) {
      e.clearFaults();
      emu::Push::of(e).dropAll();
    });
  }

  // Unattended set-up with data that is not set-up data ends at once with 8.
  void unreadableAutoSetupData() { QCOMPARE(run({QStringLiteral("--autosetup"), QStringLiteral("not set-up data")}, nullptr), 8); }

  // A sync folder that is gone (an unplugged disk, say) keeps sync stopped while backup runs,
  // and leaves the sync database where it was: no reset on a false alarm.
  void missingSyncFolderKeepsTheDatabase() {
    normalProfile();
    MWSettings* s = MWSettings::instance();
    const QString folder = MolvoTest::makeTempFolder() + QStringLiteral("/Sync");
    s->setSyncFolderLocation(folder);
    s->set_sync_is_started(true);
    s->set_sync_is_setup(true);
    const QString db = s->sync_database_path();
    QVERIFY(MolvoTest::writeFile(db, "sync state"));
    QSettings().sync();
    Child child;
    startChild(child);
    const bool waits = child.waitForLine(QStringLiteral("The sync folder is missing: ") + folder, 60000);
    if (!waits) MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), child.out);
    QVERIFY(waits);
    QVERIFY(child.waitForLine(QStringLiteral("backup started"), 30000));
    child.waitForLine(QStringLiteral("\x01"), 1000);
    QVERIFY(!child.out.contains("Sync has encountered a critical error"));
    QCOMPARE(MolvoTest::readFile(db), QByteArray("sync state"));
    ::kill(pid_t(child.process.processId()), SIGTERM);
    QVERIFY(child.finish());
    QCOMPARE(child.process.exitCode(), 0);
    s->set_sync_is_started(false);
    QSettings().sync();
    emu.call([](emu::Emulator& e) { emu::Push::of(e).dropAll(); });
  }
};

MOLVO_TEST_MAIN(TestMolvoWorldProcess)
#include "tst_molvoworldprocess.moc"
