// The real program's unattended set-up ("MolvoWorld --autosetup ...") against the service
// emulator: the exit code of every way it can end, each from its own fixture or fault.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>

#include "emulator/customerapi.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "emulator/userrecord.h"
#include "mountnamespace.h"
#include "profile.h"
#include "settings/whitelabel.h"
#include "testenv.h"

class TestAutoSetupProcess : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  // The service hosts of another emulator than this test's own (MOLVO_HOST_<NAME>).
  using Hosts = QMap<QString, QString>;

  struct Outcome {
    int code = -1;
    QByteArray output;
    QString home;
  };

  // Runs the program in a home of its own with the configuration argument. A step is given far
  // longer than it needs on a loaded machine (a sanitizer build starting beside many others takes
  // seconds for the provider's two requests), except where a row waits for a step to run out.
  Outcome run(const QString& argument, const std::function<void(const QString& home)>& prepare = {},
              const QByteArray& input = QByteArray(), int stepMs = 60000, const Hosts& hosts = {}) {
    return runWith({QStringLiteral("--autosetup"), argument}, prepare, input, stepMs, hosts);
  }
  Outcome runWith(const QStringList& arguments, const std::function<void(const QString& home)>& prepare = {},
                  const QByteArray& input = QByteArray(), int stepMs = 60000, const Hosts& hosts = {}) {
    Outcome o;
    o.home = MolvoTest::makeTempFolder(QStringLiteral("home"));
    QDir(o.home).mkpath(QStringLiteral("Documents"));
    if (prepare) prepare(o.home);
    QProcess p;
    p.setProcessEnvironment(environment(o.home, stepMs, hosts));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MOLVO_WORLD_PROGRAM), arguments);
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

  static QProcessEnvironment environment(const QString& home, int stepMs, const Hosts& hosts = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = hosts.cbegin(); it != hosts.cend(); ++it) env.insert(it.key(), it.value());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("MOLVO_AUTOSETUP_STEP_MS"), QString::number(stepMs));
    return env;
  }

  // An ordinary start in a home the set-up left behind: its output until start-up has ended
  // (or two minutes), then it is asked to end. Empty when it did not end.
  QByteArray startNormally(const QString& home, const Hosts& hosts = {}) {
    QProcess p;
    p.setProcessEnvironment(environment(home, 60000, hosts));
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
    QByteArray out = "exit code " + QByteArray::number(o.code) + '\n';
    for (const QByteArray& line : o.output.split('\n'))
      if (line.contains("autosetup") && !line.contains("Env [")) out += line.mid(line.indexOf(" - ")) + '\n';
    return out.right(1500);
  }
  QString token() { return emu::OidcProvider::of(emu).issueOneTimeToken(emu.account().user.username); }

  // The client's data folder in that home (the test's environment gives it XDG_DATA_HOME).
  QString appFolder(const QString& home) {
    return QStringLiteral("%1/.local/share/%2/%3")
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
    // The backup folder went into the data folder the client reads, beside its sign-in records.
    QVERIFY(MolvoTest::readFile(appFolder(o.home) + "/db/mm.db").contains(QFile::encodeName(o.home + "/Documents")));
    bool device = false;
    for (const auto* d : emu.account().devices()) device = device || d->name == "auto-pc";
    QVERIFY(device);
    // The account holds the sync folder the client was set up against.
    QVERIFY(emu.account().folder(QStringLiteral("/Molvo/Sync")));
    // The one-time token never shows.
    for (const QString& secret : emu::OidcProvider::of(emu).secrets())
      QVERIFY2(!o.output.contains(secret.toUtf8()), "a secret in the output");
    // The next ordinary start finds set-up completed and the tokens stored: the client starts
    // signed in, with no assistant, and ends when asked.
    const QByteArray next = startNormally(o.home);
    QVERIFY2(next.contains("Startup mode Done"), next.right(3000).constData());
    QVERIFY(!next.contains("Launching setup wizard"));
  }

  // What the set-up assistant would refuse is refused here as well, with its code and a line
  // that says why, before anything is changed; never the interactive wizard.
  void refusedBeforeAnythingChanges_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    QTest::newRow("no value") << QStringList{"--autosetup"} << QString() << QString() << 8 << QStringLiteral("usage: MolvoWorld --autosetup");
    QTest::newRow("one argument more") << QStringList{"--autosetup", "CFG", "extra"} << QString() << QString() << 8
                                       << QStringLiteral("usage: MolvoWorld --autosetup");
    QTest::newRow("device name too short") << QStringList{"--autosetup", "CFG"} << QStringLiteral("ab") << QStringLiteral("documents") << 8
                                           << QStringLiteral("the device name \"ab\" cannot be used");
    QTest::newRow("short once its blanks are gone") << QStringList{"--autosetup", "CFG"} << QStringLiteral("abc ") << QStringLiteral("documents") << 8
                                                    << QStringLiteral("cannot be used");
    QTest::newRow("a folder key that names no folder") << QStringList{"--autosetup", "CFG"} << QStringLiteral("auto-pc") << QStringLiteral("music") << 8
                                                       << QStringLiteral("\"music\" names no folder");
    QTest::newRow("a folder that is not there") << QStringList{"--autosetup", "CFG"} << QStringLiteral("auto-pc") << QStringLiteral("pictures") << 7
                                                << QStringLiteral("backup folder does not exist");
  }
  void refusedBeforeAnythingChanges() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, device);
    QFETCH(QString, folder);
    QFETCH(int, code);
    QFETCH(QString, said);
    if (arguments.size() > 1 && arguments.at(1) == "CFG") {
      QJsonObject o{{"username", emu.account().user.username},
                    {"one-time-token", token()},
                    {"device-name", device},
                    {"default-folders", QJsonArray{folder}}};
      arguments[1] = QString::fromLatin1(QJsonDocument(o).toJson().toBase64());
    }
    const int devices = int(emu.account().devices().size());
    QElapsedTimer took;
    took.start();
    const Outcome o = runWith(arguments);
    QVERIFY2(o.code == code, steps(o).constData());
    QVERIFY2(o.output.contains(said.toUtf8()), o.output.right(2000).constData());
    QVERIFY(!o.output.contains("Launching setup wizard"));
    QVERIFY(!QDir(appFolder(o.home)).exists());  // untouched
    QCOMPARE(int(emu.account().devices().size()), devices);
    QVERIFY(took.elapsed() < 60000);
  }

  // On a German desktop the user's folders have German names (xdg-user-dirs): the folder keys
  // mean those, and a folder the desktop has switched off (the home folder) is none.
  void theDesktopsOwnFolders() {
    const auto german = [](const QString& home) {
      QDir(home).mkpath(QStringLiteral("Dokumente"));
      QDir(home).mkpath(QStringLiteral(".config"));
      MolvoTest::writeFile(home + "/.config/user-dirs.dirs",
                           "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\nXDG_PICTURES_DIR=\"$HOME\"\n");
    };
    QJsonObject o{{"username", emu.account().user.username},
                  {"one-time-token", token()},
                  {"device-name", "german-pc"},
                  {"default-folders", QJsonArray{"documents"}}};
    Outcome out = run(QString::fromLatin1(QJsonDocument(o).toJson().toBase64()), german);
    QVERIFY2(out.code == 0, steps(out).constData());
    QVERIFY(MolvoTest::readFile(appFolder(out.home) + "/db/mm.db").contains(QFile::encodeName(out.home + "/Dokumente")));
    // The pictures are switched off, the desktop is not there: both are refused, not dropped.
    for (const char* key : {"pictures", "desktop"}) {
      o.insert("one-time-token", token());
      o.insert("default-folders", QJsonArray{QString::fromLatin1(key)});
      out = run(QString::fromLatin1(QJsonDocument(o).toJson().toBase64()), german);
      QVERIFY2(out.code == (QByteArray(key) == "pictures" ? 8 : 7), steps(out).constData());
    }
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

  // The same run against the service as a program of its own (molvo-devservice with the
  // development account), its one-time token from an installation code's lookup, and then an
  // ordinary start of that home against it.
  void againstTheServiceProgram() {
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("devservice"));
    QProcess service;
    auto stop = qScopeGuard([&] {
      service.kill();
      service.waitForFinished(5000);
    });
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(QStringLiteral(MOLVO_DEVSERVICE_PROGRAM),
                  {"--base-port", "0", "--no-plain", "--seed", MolvoTest::devSeedPath(), "--ports-file",
                   dir + "/ports.json", "--installation-code", "AUTO-SETUP-1"});
    QVERIFY(service.waitForStarted(10000));
    QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(dir + "/ports.json") || service.state() != QProcess::Running; },
                             60000),
             service.readAll().constData());
    const QJsonObject ports = QJsonDocument::fromJson(MolvoTest::readFile(dir + "/ports.json")).object();
    QVERIFY2(!ports.isEmpty(), service.readAll().constData());

    QNetworkAccessManager nam;
    QNetworkRequest lookup(QUrl(ports.value("api").toObject().value("tls").toString())
                               .resolved(QUrl("/opin/public/auto_installation/AUTO-SETUP-1")));
    lookup.setSslConfiguration(emu::Emulator::clientConfiguration());
    std::unique_ptr<QNetworkReply> reply(nam.get(lookup));
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 30000));
    const QJsonObject prepared = QJsonDocument::fromJson(reply->readAll()).object();
    const QString token = prepared.value("one-time-token").toString();
    QVERIFY2(!token.isEmpty(), qPrintable(reply->errorString()));

    const QJsonObject cfg{{"username", prepared.value("username")},
                          {"one-time-token", token},
                          {"device-name", "service-pc"},
                          {"default-folders", QJsonArray{"documents"}}};
    const Hosts hosts = MolvoTest::clientHostEnvironment(ports);
    const Outcome o = run(QString::fromLatin1(QJsonDocument(cfg).toJson().toBase64()), {}, QByteArray(), 60000, hosts);
    QVERIFY2(o.code == 0, steps(o).constData());
    QVERIFY(!o.output.contains(token.toUtf8()));
    const QByteArray next = startNormally(o.home, hosts);
    QVERIFY2(next.contains("Startup mode Done"), next.right(3000).constData());
    QVERIFY(!next.contains("Launching setup wizard"));
    QVERIFY(!next.contains(token.toUtf8()));
    for (const QFileInfo& f : QDir(appFolder(o.home) + "/log").entryInfoList(QDir::Files))
      QVERIFY2(!MolvoTest::readFile(f.filePath()).contains(token.toUtf8()), qPrintable(f.fileName()));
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
    QTest::newRow("sync state file on a full volume") << 3 << 3;
    QTest::newRow("backup folders never created") << 7 << 7;
  }
  void failures() {
    QFETCH(int, fault);
    QFETCH(int, code);
    // A full volume is one of the machine's own: made inside a mount namespace of this test.
    if (fault == 3 && !MolvoTest::MountNamespace::inside()) {
      const MolvoTest::MountNamespace::Result r = MolvoTest::MountNamespace::runCurrentTest(600000);
      if (r.outcome == MolvoTest::MountNamespace::Result::Skipped) QSKIP(qPrintable(r.text));
      QVERIFY2(r.outcome == MolvoTest::MountNamespace::Result::Passed, qPrintable(r.text));
      return;
    }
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
      case 3:
        prepare = [](const QString& home) {
          // Room for one small file: the sync set-up writes its state file, the run's own second
          // save of it needs a block more and finds the volume full.
          const QString folder = home + QLatin1Char('/') + WhiteLabel::Get()->syncFolderName();
          QDir().mkpath(folder);
          QCOMPARE(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=4k", "tmpfs", folder}), 0);
        };
        break;
      case 7:
        // The device is made; the service never answers for its backup folders.
        emu.failOn(emu::Role::FileSystem, "POST", QStringLiteral("/mfs/{user}/{device}/{mountpoint}"), emu::Fault::stall(),
                   1, -1);
        argument = QString::fromLatin1(configuration(token(), QStringLiteral("stalled-pc")));
        break;
      case 8: argument = QStringLiteral("not set-up data"); break;
      case 9:
        prepare = [this](const QString& home) {
          // A file where the data folder's parent must be.
          QDir().mkpath(QFileInfo(QFileInfo(appFolder(home)).path()).path());
          MolvoTest::writeFile(QFileInfo(appFolder(home)).path(), "in the way");
        };
        break;
    }
    // The stalled steps are the ones meant to run out.
    const Outcome o = run(argument, prepare, QByteArray(), fault == 52 || fault == 7 ? 15000 : 60000);
    QVERIFY2(o.code == code, steps(o).constData());
    if (code == 8) QVERIFY(!QDir(appFolder(o.home)).exists());  // untouched
    if (code == 3) {
      QVERIFY(o.output.contains("unable to save syncdata"));
      // The record the sync set-up wrote stays whole: the failed second save did not replace it.
      const QByteArray kept = MolvoTest::readFile(o.home + "/" + WhiteLabel::Get()->syncFolderName() + "/.molvocloudsyncstate");
      QVERIFY2(kept.contains("\"databasepath\""), kept.constData());
    }
    if (code == 7) {
      QVERIFY(o.output.contains("step did not finish"));
      bool device = false;
      for (const auto* d : emu.account().devices()) device = device || d->name == "stalled-pc";
      QVERIFY(device);  // the step before it was done
    }
    for (const QString& secret : emu::OidcProvider::of(emu).secrets())
      QVERIFY2(!o.output.contains(secret.toUtf8()), "a secret in the output");
    emu::OidcProvider::of(emu).clearFaults();
  }
};

MOLVO_TEST_MAIN(TestAutoSetupProcess)
#include "tst_autosetupprocess.moc"
