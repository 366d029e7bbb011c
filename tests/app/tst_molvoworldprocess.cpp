#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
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
#include "emulator/emulatorthread.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

// The tray client as a program on the emulator: it reaches its running state, hands a second
// start over to itself, refuses a two-argument start, and ends cleanly on SIGTERM.
class TestMolvoWorldProcess : public QObject {
  Q_OBJECT

  emu::EmulatorThread emu;
  QString user = QStringLiteral("alice");
  QString device = QStringLiteral("thisbox");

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
    while (!cfg && timer.elapsed() < 10000) QTest::qWait(5);
    if (!cfg) return QByteArray();
    std::shared_ptr<mauth::token> out;
    connect(&w, &mauth::networkthread::token_ready, this,
            [&](std::shared_ptr<mauth::token> t, std::shared_ptr<mauth::error> e) {
              if (e && !e->success()) qWarning("token: %s", qPrintable(e->message()));
              out = t;
            });
    w.setup_from_mfstoken(user, oneTime, cfg);
    while (!out && timer.elapsed() < 10000) QTest::qWait(5);
    return out && out->isValid() ? out->toData() : QByteArray();
  }

  struct Child {
    QProcess process;
    QByteArray out;
    bool waitForLine(const QString& text, int ms = 20000) {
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
    bool finish(int ms = 20000) {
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

  void startChild(Child& c, const QStringList& args = {}) {
    c.process.setProgram(QStringLiteral(MOLVO_WORLD_PROGRAM));
    c.process.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("TRACE"));
    c.process.setProcessEnvironment(env);
    c.process.start();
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
    const QByteArray token = issuedToken();
    QVERIFY(!token.isEmpty());
    AuthRecordStore::storeRecord(QStringLiteral("mauth.token"), token);
    QSettings timing;
    timing.setValue(QStringLiteral("timing/updateReportWaitMs"), 3000);
    timing.sync();
    QVERIFY2(timing.value(QStringLiteral("setup/completed")).toBool(), qPrintable(timing.fileName()));
  }

  void runsHandsOverAndEndsCleanly() {
    Child first;
    startChild(first);
    const bool connected = first.waitForLine(QStringLiteral("app connected"));
    if (!connected) MolvoTest::writeFile(qEnvironmentVariable("MOLVO_CHILD_LOG"), first.out);
    QVERIFY2(connected, first.out.right(4000).constData());
    QVERIFY(first.out.contains("Startup mode Done"));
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

    // The lock is free again: a new instance would run.
    InstanceGuard guard(InstanceGuard::defaultFolder(WhiteLabel::Get()->organizationName(),
                                                     WhiteLabel::Get()->applicationName()));
    QVERIFY(!guard.isRunning());
  }
};

MOLVO_TEST_MAIN(TestMolvoWorldProcess)
#include "tst_molvoworldprocess.moc"
