#include <signal.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#define MOLVO_TEST_APPLICATION QApplication
#include "auth/openidcconfig.h"
#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"
#include "logcapture.h"
#include "settings/mwsettings.h"
#include "setup/login.h"
#include "setup/patch.h"
#include "relaypeer.h"
#include "testenv.h"

namespace {

std::shared_ptr<mauth::openidcconfig> providerConfig() {
  auto c = std::make_shared<mauth::openidcconfig>(QStringLiteral("https://id.example/auth/realms/r"),
                                                  QStringLiteral("http://localhost:%1/callback"),
                                                  QStringLiteral("desktop"), QStringLiteral("client-secret-value-123456"));
  c->loaded = true;
  return c;
}

}  // namespace

class TestLogin : public QObject {
  Q_OBJECT

 public:
  RelayControl control;
  QStringList boxes;
  QList<int> answers;  // what the box answerer chooses, in turn
  QList<Error> results;

  std::function<void(Error)> collect() {
    return [this](Error e) { results << e; };
  }
  std::shared_ptr<Assistant> launched(int index = 0) { return control.launched(index); }
  std::shared_ptr<Assistant> connected(int index = 0) { return control.connected(index); }

 private slots:
  void initTestCase() {
    QVERIFY(control.listen());
    login::setProviderLoader([](const QString&, std::function<void(std::shared_ptr<mauth::openidcconfig>, bool)> done) {
      QTimer::singleShot(0, [done] { done(providerConfig(), true); });
    });
    login::setBoxAnswerer([this](const login::Box& box) {
      boxes << box.name;
      return answers.isEmpty() ? -1 : answers.takeFirst();
    });
  }

  void init() {
    control.assistants.clear();
    boxes.clear();
    answers.clear();
    results.clear();
    login::create()->setProgram(QStringLiteral(MOLVO_RELAY_PEER));
    qunsetenv("RELAY_STDERR");
  }

  void cleanup() {
    if (login::isRunning()) login::create()->finishLogin(Error(Error::Cancelled, QString()));
    QTRY_VERIFY(!login::isRunning());
  }

  void beforeAnyRun() {
    // No run yet: nothing to raise, nothing sent.
    QVERIFY(!login::isRunning());
    login::showWindow();
  }

  // Only the program the client started, proven by the secret it was given on its standard
  // input, is served; whoever connects first without it gets nothing and is dropped.
  void onlyTheStartedAssistantIsServed() {
    LogCapture logs;
    QCOMPARE(login::create()->startSetup(QStringLiteral("CUST"), collect()).type(), Error::NoError);
    QVERIFY(login::isRunning());
    std::shared_ptr<Assistant> a = launched();
    QVERIFY(a);
    QCOMPARE(a->secret.size(), 64);

    QTcpSocket silent, guesser;
    silent.connectToHost(QHostAddress::LocalHost, a->port);
    guesser.connectToHost(QHostAddress::LocalHost, a->port);
    QVERIFY(silent.waitForConnected(2000));
    QVERIFY(guesser.waitForConnected(2000));
    QByteArray wrong = a->secret;
    wrong[0] = wrong.at(0) == 'a' ? 'b' : 'a';
    guesser.write(login_ipc::writer::frame(message_type::hello, hello(QString::fromLatin1(wrong)).toDATA()));
    QTRY_COMPARE_WITH_TIMEOUT(guesser.state(), QAbstractSocket::UnconnectedState, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::UnconnectedState, 4000);
    QVERIFY(silent.readAll().isEmpty());
    QVERIFY(guesser.readAll().isEmpty());

    a->go();
    a->sendHello(a->secret);
    QByteArray settings, provider;
    QVERIFY(a->next(message_type::app_config, &settings));
    QVERIFY(a->next(message_type::openid_config, &provider));
    QVERIFY(app_settings(login_rpc::parse(settings)).settings_initialsetup);
    // The provider configuration reaches the assistant without the client's secret.
    const QJsonObject cfg = login_rpc::parse(provider);
    QCOMPARE(cfg.value("clientid").toString(), QStringLiteral("desktop"));
    QVERIFY(!cfg.contains("clientsecret"));
    QVERIFY(!provider.contains("client-secret-value"));

    // Served from now on, and no one else is let in.
    a->send(message_type::need_new_config);
    QVERIFY(a->next(message_type::openid_config));
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, a->port);
    QVERIFY(!late.waitForConnected(500) || late.waitForDisconnected(3000));
    login::showWindow();
    QByteArray shown;
    QVERIFY(a->next(message_type::show_window, &shown));
    QCOMPARE(shown, QByteArray("{}"));
    QVERIFY(logs.linesWithAny({QString::fromLatin1(a->secret)}).isEmpty());
  }

  // Before one proves to be the assistant, a few connections are heard at a time, and each may
  // send no more than a hello: nobody else on this computer makes the client hold anything.
  void unprovenConnectionsAreBounded() {
    LogCapture logs;
    QCOMPARE(login::create()->startSetup(QStringLiteral("CUST"), collect()).type(), Error::NoError);
    std::shared_ptr<Assistant> a = launched();
    QVERIFY(a);
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
    for (int i = 0; i < login::MaxUnprovenConnections; ++i) {
      waiting.push_back(std::make_unique<QTcpSocket>());
      waiting.back()->connectToHost(QHostAddress::LocalHost, a->port);
      QVERIFY(waiting.back()->waitForConnected(2000));
    }
    QTest::qWait(200);
    QTcpSocket extra;
    extra.connectToHost(QHostAddress::LocalHost, a->port);
    QTRY_VERIFY_WITH_TIMEOUT(logs.contains("Too many connections to the ipc server"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(extra.state(), QAbstractSocket::UnconnectedState, 1500);
    QVERIFY(waiting.back()->state() == QAbstractSocket::ConnectedState);  // the earlier ones wait on
    // A first frame larger than a hello closes the connection at its header.
    QByteArray header(16, '\0');
    qToBigEndian<qint64>(login::MaxHelloBytes + 1, reinterpret_cast<uchar*>(header.data()));
    qToBigEndian<qint64>(qint64(message_type::hello), reinterpret_cast<uchar*>(header.data() + 8));
    waiting.front()->write(header + QByteArray(512, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(waiting.front()->state(), QAbstractSocket::UnconnectedState, 1500);
    // Once the others have been dropped (no hello in time), the assistant still gets in.
    for (auto& w : waiting) QTRY_COMPARE_WITH_TIMEOUT(w->state(), QAbstractSocket::UnconnectedState, 4000);
    a->go();
    a->sendHello(a->secret);
    QVERIFY(a->next(message_type::app_config));
  }

  // A run whose caller lets it wait: the user closing the wizard puts it aside (the caller is
  // not told, a tray message says how to go on), and opening it again starts the assistant anew.
  void closedWizardWaitsToBeOpenedAgain() {
    LogCapture logs;
    auto l = login::create();
    l->startSetup(QStringLiteral("CUST"), collect(), true);
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    a->send(message_type::quitplease);
    QTRY_VERIFY(login::isParked());
    QVERIFY(login::isRunning());
    QVERIFY(results.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(::kill(pid_t(a->pid), 0), -1, 3000);  // the assistant is gone
    const QStringList said = logs.lines().filter("Notification ");
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.at(0).contains("is not set up yet - Setup was closed before it was finished. Choose Open"),
             qPrintable(said.at(0)));
    // A second start of the program or the tray's Open: the wizard again, from its first page.
    login::showWindow();
    std::shared_ptr<Assistant> b = connected(1);
    QVERIFY(b);
    QVERIFY(!login::isParked());
    // The same for an assistant that goes away without its last word.
    b->socket->close();
    QTRY_VERIFY_WITH_TIMEOUT(login::isParked(), 5000);
    QVERIFY(results.isEmpty());
  }

  // What the assistant may ask depends on how far the run got: nothing before the sign-in, and
  // in a sign-in run nothing of a set-up. Each refusal is answered and changes nothing.
  void refusals_data() {
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("response");
    QTest::addColumn<QByteArray>("payload");
    const QByteArray folders = add_backup_folders_request(QList<backup_folder>{{"D", MolvoTest::homePath() + "/Documents"}}).toDATA();
    setup_sync_request sync;
    sync.local = MolvoTest::homePath() + "/Sync";
    for (bool initial : {true, false}) {
      const char* run = initial ? "first run" : "sign-in run";
      QTest::addRow("%s: device", run) << initial << int(message_type::create_device_request)
                                       << int(message_type::create_device_response)
                                       << create_device_request("pc", "PC").toDATA();
      QTest::addRow("%s: folders", run) << initial << int(message_type::add_backup_folders_request)
                                        << int(message_type::add_backup_folders_response) << folders;
      QTest::addRow("%s: sync", run) << initial << int(message_type::setup_sync_request)
                                     << int(message_type::setup_sync_response) << sync.toDATA();
    }
    QTest::newRow("sign-in run: code") << false << int(message_type::install_by_code_request)
                                       << int(message_type::install_by_code_request_name_ok)
                                       << install_by_code_request("ABC").toDATA();
    QTest::newRow("sign-in run: code confirmed") << false << int(message_type::install_by_code_response_name_ok)
                                                 << int(message_type::install_by_code_response) << QByteArray();
  }
  void refusals() {
    QFETCH(bool, initial);
    QFETCH(int, request);
    QFETCH(int, response);
    QFETCH(QByteArray, payload);
    const QString syncBefore = MWSettings::instance()->SyncFolderLocation();
    auto l = login::create();
    if (initial)
      l->startSetup(QStringLiteral("CUST"), collect());
    else
      l->startLogin(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    a->send(message_type(request), payload);
    QByteArray answer;
    QVERIFY(a->next(message_type(response), &answer));
    const QJsonObject o = login_rpc::parse(answer);
    QCOMPARE(Error(o.value("error").toObject()).type(), Error::UnkownError);
    QCOMPARE(MWSettings::instance()->SyncFolderLocation(), syncBefore);
    QVERIFY(!QFileInfo::exists(MolvoTest::homePath() + "/Sync"));

    // The end of a set-up that did not happen is not believed: the run goes on, and when the
    // assistant then goes away the caller hears Cancelled, not success.
    a->send(message_type::setup_completed);
    a->send(message_type::auto_setup_completed);
    QTest::qWait(200);
    QVERIFY(login::isRunning());
    QVERIFY(results.isEmpty());
    a->socket->close();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::Cancelled);
    QVERIFY(!l->autoSetupCompleted());
  }

  void quitEndsTheRunOnce() {
    auto l = login::create();
    l->startSetup(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    // A second run while this one is active is refused, and its completion never called.
    QList<Error> refused;
    QCOMPARE(l->startLogin(QStringLiteral("CUST"), [&](Error e) { refused << e; }).type(), Error::AlreadyStarted);
    QCOMPARE(l->startSetup(QStringLiteral("CUST"), [&](Error e) { refused << e; }).type(), Error::AlreadyStarted);
    a->send(message_type::quitplease);
    a->send(message_type::quitplease);
    QTRY_COMPARE(results.size(), 1);
    QCOMPARE(results.at(0).type(), Error::Cancelled);
    QVERIFY(!login::isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(::kill(pid_t(a->pid), 0), -1, 3000);  // the assistant is gone
    QTest::qWait(100);
    QCOMPARE(results.size(), 1);
    QVERIFY(refused.isEmpty());
  }

  // A completion may start the next run at once: the first is over by then.
  void completionMayStartAgain() {
    auto l = login::create();
    QList<Error> second;
    l->startSetup(QStringLiteral("CUST"), [&](Error e) {
      results << e;
      QCOMPARE(l->startLogin(QStringLiteral("CUST"), [&](Error e2) { second << e2; }).type(), Error::NoError);
    });
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    a->send(message_type::quitplease);
    QTRY_COMPARE(results.size(), 1);
    QVERIFY(login::isRunning());
    std::shared_ptr<Assistant> b = connected(1);
    QVERIFY(b);
    b->send(message_type::quitplease);
    QTRY_COMPARE(second.size(), 1);
  }

  // A crashed assistant is offered again; choosing to quit ends the run as cancelled.
  void crashBox() {
    auto l = login::create();
    l->startSetup(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    answers << 0 << 1;  // Restart, then Quit
    ::kill(pid_t(a->pid), SIGSEGV);
    std::shared_ptr<Assistant> b = connected(1);
    QVERIFY(b);
    QCOMPARE(boxes, QStringList{"setup-crashed"});
    QVERIFY(b->port != a->port);
    QVERIFY(results.isEmpty());
    ::kill(pid_t(b->pid), SIGSEGV);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::Cancelled);
    QCOMPARE(boxes, (QStringList{"setup-crashed", "setup-crashed"}));
  }

  void assistantGoneWithoutEnding() {
    qputenv("RELAY_STDERR", "\"setup wizard was cancelled\"");
    LogCapture logs;
    auto l = login::create();
    l->startSetup(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    a->socket->close();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::Cancelled);
    QVERIFY(logs.contains("login::remote> setup wizard was cancelled"));
    QVERIFY(boxes.isEmpty());
  }

  // A frame over the cap ends the run; it is not gathered.
  void oversizedFrameEndsTheRun() {
    auto l = login::create();
    l->startSetup(QStringLiteral("CUST"), collect());
    std::shared_ptr<Assistant> a = connected();
    QVERIFY(a);
    QByteArray header(16, '\0');
    qToBigEndian<qint64>(login_ipc::MaxPayload + 1, reinterpret_cast<uchar*>(header.data()));
    qToBigEndian<qint64>(7, reinterpret_cast<uchar*>(header.data() + 8));
    a->socket->write(header + QByteArray(4096, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::UnkownError);
  }

  void assistantThatDoesNotStart() {
    auto l = login::create();
    l->setProgram(MolvoTest::homePath() + "/no-such-assistant");
    l->startSetup(QStringLiteral("CUST"), collect());
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    QCOMPARE(results.at(0).type(), Error::UnkownError);
    QVERIFY(!login::isRunning());
  }

  void folderPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("usable");
    const QString home = QDir::homePath();
    QTest::newRow("below home") << home + "/Documents" << true;
    QTest::newRow("elsewhere") << QStringLiteral("/srv/data") << true;
    QTest::newRow("relative") << QStringLiteral("Documents") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("not clean") << home + "/a/../b" << false;
    QTest::newRow("trailing slash") << home + "/Documents/" << false;
    QTest::newRow("control character") << home + "/a\nb" << false;
    QTest::newRow("root") << QStringLiteral("/") << false;
    QTest::newRow("home") << home << false;
    QTest::newRow("application data") << MWSettings::instance()->appDirLocation() << false;
    QTest::newRow("program folder") << QCoreApplication::applicationDirPath() << false;
    QTest::newRow("too long") << "/" + QString(4096, 'a') << false;
  }
  void folderPaths() {
    QFETCH(QString, path);
    QFETCH(bool, usable);
    QCOMPARE(login::checkFolderPath(path).isEmpty(), usable);
  }

  void patchEndsAtOnce_data() {
    QTest::addColumn<bool>("setupDone");
    QTest::newRow("set-up not completed") << false;
    QTest::newRow("set-up completed") << true;
  }
  void patchEndsAtOnce() {
    QFETCH(bool, setupDone);
    MWSettings* s = MWSettings::instance();
    s->setPatchApplied(false);
    s->setPatchPatchApplied(false);
    if (setupDone) s->setupCompleted();
    Patch p;
    QSignalSpy finished(&p, &Patch::finished);
    p.start();
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<Error>().type(), Error::NoError);
    QCOMPARE(s->patchApplied(), setupDone);
    QCOMPARE(s->patchPatchApplied(), setupDone);
  }
};

MOLVO_TEST_MAIN(TestLogin)
#include "tst_login.moc"
