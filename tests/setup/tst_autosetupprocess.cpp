// The real program's unattended set-up ("MolvoWorld --autosetup ...") against the service
// emulator: the exit code of every way it can end, each from its own fixture or fault.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <csignal>

#include "emulator/customerapi.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "emulator/userrecord.h"
#include "profile.h"
#include "settings/whitelabel.h"
#include "testenv.h"

class TestAutoSetupProcess : public QObject {
  Q_OBJECT

  emu::Emulator emu;

  struct Outcome {
    int code = -1;
    QByteArray output;
    QString home;
  };

  // Runs the program in a home of its own with the configuration argument. A step is given far
  // longer than it needs on a loaded machine (a sanitizer build starting beside many others takes
  // seconds for the provider's two requests), except where a row waits for a step to run out.
  Outcome run(const QString& argument, const std::function<void(const QString& home)>& prepare = {},
              const QByteArray& input = QByteArray(), int stepMs = 60000) {
    Outcome o;
    o.home = MolvoTest::makeTempFolder(QStringLiteral("home"));
    QDir(o.home).mkpath(QStringLiteral("Documents"));
    if (prepare) prepare(o.home);
    QProcess p;
    p.setProcessEnvironment(environment(o.home, stepMs));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MOLVO_WORLD_PROGRAM), {QStringLiteral("--autosetup"), argument});
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 180000) {
      QTest::qWait(20);
      o.output += p.readAll();
    }
    o.output += p.readAll();
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(2000);
      return o;
    }
    o.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    return o;
  }

  static QProcessEnvironment environment(const QString& home, int stepMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("MOLVO_AUTOSETUP_STEP_MS"), QString::number(stepMs));
    return env;
  }

  // An ordinary start in a home the set-up left behind: its output until start-up has ended
  // (or two minutes), then it is asked to end. Empty when it did not end.
  QByteArray startNormally(const QString& home) {
    QProcess p;
    p.setProcessEnvironment(environment(home, 60000));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MOLVO_WORLD_PROGRAM), QStringList());
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && !out.contains("Startup mode ") && t.elapsed() < 120000) {
      QTest::qWait(20);
      out += p.readAll();
    }
    if (p.state() != QProcess::NotRunning) ::kill(pid_t(p.processId()), SIGTERM);
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished(5000);
      return QByteArray();
    }
    return out + p.readAll();
  }

  QByteArray configuration(const QString& token, const QString& device = QStringLiteral("auto-pc")) {
    QJsonObject o{{"username", emu.account().user.username},
                  {"one-time-token", token},
                  {"device-name", device},
                  {"default-folders", QJsonArray{"documents"}}};
    return QJsonDocument(o).toJson().toBase64();
  }
  // What the run said about its steps, for a failure's message.
  static QByteArray steps(const Outcome& o) {
    QByteArray out;
    for (const QByteArray& line : o.output.split('\n'))
      if (line.contains("autosetup") && !line.contains("Env [")) out += line.mid(line.indexOf(" - ")) + '\n';
    return out.right(1500);
  }
  QString token() { return emu::OidcProvider::of(emu).issueOneTimeToken(emu.account().user.username); }

  QString appFolder(const QString& home) {
    return QStringLiteral("%1/Library/Application Support/%2/%3")
        .arg(home, WhiteLabel::Get()->organizationName(), WhiteLabel::Get()->applicationName());
  }

 private slots:
  void initTestCase() {
    QVERIFY(emu.start());
    MolvoTest::pointClientAt(emu);
  }
  void init() {
    emu.clearFaults();
    emu::CustomerApi::of(emu).sessionAnswer = emu::CustomerApi::SessionNormal;
    emu::UserRecord::of(emu).maxDevices = 50;
  }

  void completes() {
    const Outcome o = run(QString::fromLatin1(configuration(token())));
    QVERIFY2(o.code == 0, steps(o).constData());
    QVERIFY(QDir(appFolder(o.home) + "/db").exists());
    bool device = false;
    for (const auto* d : emu.account().devices()) device = device || d->name == "auto-pc";
    QVERIFY(device);
    // The one-time token never shows.
    for (const QString& secret : emu::OidcProvider::of(emu).secrets())
      QVERIFY2(!o.output.contains(secret.toUtf8()), "a secret in the output");
    // The next ordinary start finds set-up completed and the tokens stored: the client starts
    // signed in, with no assistant, and ends when asked.
    const QByteArray next = startNormally(o.home);
    QVERIFY2(next.contains("Startup mode Done"), next.right(3000).constData());
    QVERIFY(!next.contains("Launching setup wizard"));
  }

  void fromStandardInputAndOwnFile() {
    Outcome o = run(QStringLiteral("-"), {}, configuration(token()));
    QVERIFY2(o.code == 0, steps(o).constData());
    const QString file = MolvoTest::makeTempFolder() + "/cfg";
    QVERIFY(MolvoTest::writeFile(file, configuration(token())));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    o = run("@" + file);
    QCOMPARE(o.code, 8);
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(run("@" + file).code, 0);
  }

  void failures_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("token refused") << 1 << 1;
    QTest::newRow("device beyond the allowance") << 4 << 4;
    QTest::newRow("customer record fails") << 5 << 5;
    QTest::newRow("customer record without user name") << 51 << 5;
    QTest::newRow("customer record never comes") << 52 << 5;
    QTest::newRow("provider configuration fails") << 6 << 6;
    QTest::newRow("configuration unreadable") << 8 << 8;
    QTest::newRow("application folder blocked") << 9 << 9;
    QTest::newRow("a file where the sync folder goes") << 2 << 2;
  }
  void failures() {
    QFETCH(int, fault);
    QFETCH(int, code);
    QString argument = QString::fromLatin1(configuration(token()));
    std::function<void(const QString&)> prepare;
    switch (fault) {
      case 1: argument = QString::fromLatin1(configuration(QStringLiteral("not-a-token"))); break;
      case 4:
        // A device the account does not have yet, one more than it may.
        emu::UserRecord::of(emu).maxDevices = emu.account().devices().size();
        argument = QString::fromLatin1(configuration(token(), QStringLiteral("one-too-many")));
        break;
      case 5: emu::CustomerApi::of(emu).sessionAnswer = emu::CustomerApi::SessionError; break;
      case 51: emu::CustomerApi::of(emu).sessionAnswer = emu::CustomerApi::SessionNoUsername; break;
      case 52: emu::CustomerApi::of(emu).sessionAnswer = emu::CustomerApi::SessionStall; break;
      case 6:
        emu::OidcProvider::of(emu).failNext(emu::OidcProvider::Discovery, emu::Fault::withStatus(500), 100);
        break;
      case 2:
        prepare = [](const QString& home) {
          MolvoTest::writeFile(home + QLatin1Char('/') + WhiteLabel::Get()->syncFolderName(), "in the way");
        };
        break;
      case 8: argument = QStringLiteral("not set-up data"); break;
      case 9:
        prepare = [this](const QString& home) {
          // A file where the data folder's parent must be.
          QDir(home).mkpath(QStringLiteral("Library/Application Support"));
          MolvoTest::writeFile(QFileInfo(appFolder(home)).path(), "in the way");
        };
        break;
    }
    // The stalled customer record is the one step meant to run out.
    const Outcome o = run(argument, prepare, QByteArray(), fault == 52 ? 15000 : 60000);
    QVERIFY2(o.code == code, steps(o).constData());
    if (code == 8) QVERIFY(!QDir(appFolder(o.home)).exists());  // untouched
    emu::OidcProvider::of(emu).clearFaults();
  }
};

MOLVO_TEST_MAIN(TestAutoSetupProcess)
#include "tst_autosetupprocess.moc"
