// The real onboarder program: its command line and exit codes, its end of the channel against
// a scripted client on loopback, closing its window, and a real browser sign-in in headless
// chromium against the emulator's provider over HTTPS.
#include <QApplication>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <unistd.h>

// heldAnswer grabs the window through QGuiApplication::primaryScreen(), which needs a GUI
// application object in the test process itself, and QApplication is one.
#define MOLVO_TEST_APPLICATION QApplication
#include "auth/openidcconfig.h"
#include "auth/pkce.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "lib/login_rpc/login_ipc.h"
#include "lib/login_rpc/messages.h"
#include "testenv.h"
#include "xclose.h"

namespace {

// Written to the program's standard input with a newline after it, and expected back, without the
// newline, in the hello frame. The channel and browser tests also check that it does not turn up
// on standard error.
const QByteArray kSecret = "0123456789abcdef0123456789abcdef";

// The client's end: listens, takes the one connection, keeps every frame.
struct ScriptedClient {
  // The accepted socket is a child of this server and is deleted with it. The writer is declared
  // later and so is destroyed earlier, while the socket it was given still exists.
  QTcpServer server;
  QTcpSocket* socket = nullptr;
  login_ipc::reader reader;
  std::unique_ptr<login_ipc::writer> writer;
  // Frames not yet asked for, in order of arrival, as message number and raw payload. next() takes
  // them out; a frame that no call asks for simply stays.
  QList<QPair<int, QByteArray>> frames;

  bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
  // Blocks until the program connects or ms runs out. The writer is made here, so send() must not
  // be called before this has returned true.
  bool accept(int ms = 30000) {
    if (!server.waitForNewConnection(ms)) return false;
    socket = server.nextPendingConnection();
    writer = std::make_unique<login_ipc::writer>(socket);
    // TCP chunks need not match frames, so each chunk goes to the one reader kept as a member,
    // whose callback appends to frames. With the socket as context, the connection ends when the
    // socket is deleted.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] {
      reader.addData(socket->readAll(), [this](message_type t, QByteArray p) { frames << qMakePair(int(t), p); });
    });
    return true;
  }
  void send(message_type t, const QByteArray& p = QByteArray()) { writer->write(t, p); }
  // Takes the oldest frame of type t, whatever else came before it: with hello and then
  // login_request queued, asking for login_request removes the second and leaves hello. Because
  // the frame is removed, a second call for the same type proves that another one arrived, and a
  // false result that none did within ms. The do-while looks at the queue at least once, even with
  // ms at 0.
  bool next(message_type t, QByteArray* payload = nullptr, int ms = 30000) {
    QElapsedTimer timer;
    timer.start();
    do {
      for (int i = 0; i < frames.size(); ++i) {
        if (frames.at(i).first != int(t)) continue;
        if (payload) *payload = frames.at(i).second;
        frames.removeAt(i);
        return true;
      }
      // Runs the event loop, which delivers readyRead and so fills frames; a plain sleep here
      // would never see a new frame.
      QTest::qWait(10);
    } while (timer.elapsed() < ms);
    return false;
  }
};

// One run of the onboarder, with its standard error gathered in err from the start.
struct Program {
  QProcess process;
  QByteArray err;

  // The error handler is connected before the start so that no early output is missed. Closing the
  // write channel after the input gives the program an end of file, so a row with empty input
  // makes it see a closed standard input and not wait for more.
  void start(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env) {
    process.setProcessEnvironment(env);
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [this] { err += process.readAllStandardError(); });
    process.start(QStringLiteral(MOLVO_ONBOARDER), args);
    process.waitForStarted(30000);
    process.write(input);
    process.waitForBytesWritten(3000);
    process.closeWriteChannel();
  }
  // Searches everything gathered since the start, so a text logged earlier matches at once. To
  // wait for a repeat of a message, count its occurrences, as heldAnswer does.
  bool waitForErr(const QByteArray& text, int ms = 30000) {
    return QTest::qWaitFor([&] { return err.contains(text); }, ms);
  }
  // The exit code, or -1 when the program had to be killed after ms; -1 is none of the codes the
  // rows of exitCodes expect, so a hang fails there too.
  int finish(int ms = 10000) {
    if (!process.waitForFinished(ms)) {
      process.kill();
      process.waitForFinished(2000);
      return -1;
    }
    // Takes what the handler has not yet read, so callers should look at err after this returns.
    err += process.readAllStandardError();
    return process.exitCode();
  }
  // A failed QVERIFY or a QSKIP returns from the test in the middle, often with the program still
  // running. It is ended here, while err still exists for the handler that writes to it.
  ~Program() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(2000);
    }
  }
};

// The tests look for the short name in the log and for English window titles, so the name and the
// language here have to stay in step with those searches.
app_settings settingsFor(bool initial) {
  app_settings s;
  s.whitelabel_shortname = QStringLiteral("Molvocloud");
  s.whitelabel_syncfolder_name = QStringLiteral("Molvocloud");
  s.settings_language = QStringLiteral("en");
  s.settings_local_device_name = QStringLiteral("process-test");
  s.settings_sync_folder_location = MolvoTest::homePath() + "/Molvocloud";
  s.appdatadir = MolvoTest::homePath() + "/appdata";
  s.settings_initialsetup = initial;
  return s;
}

// The X window whose title is exactly `title`; 0 when there is none (or no display).
unsigned long findWindow(const QString& title) {
  QProcess p;
  // xdotool takes the name as a regular expression: the escape makes the title literal, and ^ and
  // $ keep longer titles that contain it from matching.
  p.start(QStringLiteral("xdotool"), {"search", "--name", "^" + QRegularExpression::escape(title) + "$"});
  if (!p.waitForFinished(5000)) return 0;
  // xdotool prints one id per line and the first is taken: "4194311\n4194315\n" gives 4194311. No
  // output converts to 0, which the callers poll on as "not there yet".
  return p.readAllStandardOutput().split('\n').value(0).trimmed().toULong();
}

// Both are needed: with another Qt platform the program would open no X window for xdotool to
// find, even when DISPLAY is set.
bool haveDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") && qgetenv("QT_QPA_PLATFORM") == "xcb"; }

}  // namespace

// Tests that use the channel declare their ScriptedClient before their Program, so on leaving the
// slot the program is ended first and the server goes after it. No program or connection is
// carried from one test to the next.
class TestOnboarderProcess : public QObject {
  Q_OBJECT

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

  // Starts the assistant against the scripted client with the right secret and takes its
  // connection and its hello.
  bool connectAssistant(ScriptedClient& client, Program& p, const QProcessEnvironment& e) {
    // Listening comes first because the port the system picks is the program's argument. The hello
    // is consumed here, so a test that wants to read its payload does these steps itself, as
    // channel does.
    if (!client.listen()) return false;
    p.start({QString::number(client.server.serverPort())}, kSecret + "\n", e);
    return client.accept() && client.next(message_type::hello);
  }

 private slots:
  // The same folder that settingsFor names as appdatadir, made with its log subfolder before any
  // program starts.
  void initTestCase() { QDir().mkpath(MolvoTest::homePath() + "/appdata/log"); }

  void exitCodes_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString program = QStringLiteral(MOLVO_ONBOARDER);
    // Port 0 lets the system pick a free port; closing the server again leaves a number on which
    // nothing listens, so a connection to it is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const QString deadPort = QString::number(closed.serverPort());
    closed.close();
    QTest::newRow("no argument") << QStringList() << kSecret + "\n" << 1
                                 << QStringLiteral("Invalid arguments: [%1]").arg(program);
    // An argument that does not read as a port has a code of its own, 2; the other rows expect 1
    // and are told apart by their text.
    QTest::newRow("not a number") << QStringList{"12a"} << kSecret + "\n" << 2
                                  << QStringLiteral("Invalid argument: [%1,12a]").arg(program);
    // The second argument is passed on purpose: the run still gets as far as connecting, so extra
    // arguments are no error.
    QTest::newRow("nothing listening") << QStringList{deadPort, "extra"} << kSecret + "\n" << 1
                                       << QStringLiteral("unable to connect to rpc server");
    // The port is dead here too, yet the text expected is about the secret: a missing secret is
    // reported ahead of any failure to connect.
    QTest::newRow("no secret") << QStringList{deadPort} << QByteArray() << 1
                               << QStringLiteral("no session secret on standard input");
    // 300 characters without a break are over what the program accepts as a secret, and it reports
    // them just as it reports none at all.
    QTest::newRow("secret too long") << QStringList{deadPort} << QByteArray(300, 'a') + "\n" << 1
                                     << QStringLiteral("no session secret on standard input");
  }
  void exitCodes() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(int, code);
    QFETCH(QString, text);
    Program p;
    p.start(args, input, env);
    // finish() has to come before the check of the text, as it collects the last of the standard
    // error.
    QCOMPARE(p.finish(), code);
    QVERIFY2(p.err.contains(text.toUtf8()), p.err.constData());
  }

  // The secret first; nothing before the settings; the window closed at any point sends 99.
  void channel() {
    ScriptedClient client;
    QVERIFY(client.listen());
    Program p;
    p.start({QString::number(client.server.serverPort())}, kSecret + "\n", env);
    QVERIFY(client.accept());
    QByteArray hello;
    QVERIFY(client.next(message_type::hello, &hello));
    // The leading :: names the message type, which the local QByteArray of the same name hides.
    QCOMPARE(::hello(login_rpc::parse(hello)).secret.toLatin1(), kSecret);
    QVERIFY(!p.err.contains(kSecret));
    // A valid message, but sent ahead of app_config: it must be dropped with a log line, and the
    // settings that follow must still be taken.
    client.send(message_type::login_response, login_response(Error(), QString(), {}).toDATA());
    QVERIFY(p.waitForErr("before the settings: dropped"));
    client.send(message_type::app_config, settingsFor(true).toDATA());
    // An empty realm, and ptr left unset, so the wizard has no endpoints to sign in with and has
    // to send need_new_config.
    auto cfg = std::make_shared<mauth::openidcconfig>(QString(), QStringLiteral("/callback"), QStringLiteral("desktop"));
    client.send(message_type::openid_config, cfg->toDATA());
    QVERIFY(p.waitForErr("Started with whitelabel: [Molvocloud]"));
    // No discovery document: the wizard asks for the configuration again.
    QVERIFY(client.next(message_type::need_new_config, nullptr, 30000));
    client.send(message_type::show_window, "{}");
    QVERIFY(p.waitForErr("ping pong"));
    // This message goes from the program to the client, not this way. The program logs it as
    // invalid and carries on, since its window can still be closed below.
    client.send(message_type::quitplease);
    QVERIFY(p.waitForErr("invalid message received"));
    // Skipped as late as this so that the checks of the channel above also run without a display.
    if (!haveDisplay()) QSKIP("closing the window needs an X display");
    unsigned long window = 0;
    QVERIFY(QTest::qWaitFor([&] { return (window = findWindow("Welcome to Molvocloud")) != 0; }, 10000));
    QVERIFY(askToClose(window));
    QVERIFY(client.next(message_type::quitplease, nullptr, 30000));
    QVERIFY(p.err.contains("setup wizard was cancelled"));
    QCOMPARE(p.err.indexOf("setup wizard was cancelled") >= 0, true);
  }

  // A frame over the bound closes the channel.
  void oversizeFrame() {
    ScriptedClient client;
    Program p;
    QVERIFY(connectAssistant(client, p, env));
    QByteArray header;
    // The frame header written by hand, past the writer: two 64-bit numbers, 16 bytes in
    // QDataStream's big-endian order, with a length one over the bound and then the message
    // number.
    QDataStream(&header, QIODevice::WriteOnly) << qint64(login_ipc::MaxPayload + 1) << qint64(1);
    client.socket->write(header);
    client.socket->write(QByteArray(64 * 1024, '{'));
    // Watched from the client's side: the socket becomes unconnected because the program closed
    // its end.
    QVERIFY(QTest::qWaitFor([&] { return client.socket->state() == QAbstractSocket::UnconnectedState; }, 10000));
    QVERIFY(p.waitForErr("channel closed"));
  }

  // Set-up by installation code, by mouse on the banner and keyboard in the boxes: 11 carries
  // the code without its dashes, the confirmed account 14, page 8's Exit 43.
  void installationCode() {
    if (!haveDisplay() || QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs an X display and xdotool");
    ScriptedClient client;
    Program p;
    QVERIFY(connectAssistant(client, p, env));
    client.send(message_type::app_config, settingsFor(true).toDATA());
    unsigned long window = 0;
    QVERIFY(QTest::qWaitFor([&] { return (window = findWindow("Welcome to Molvocloud")) != 0; }, 10000));
    QTest::qWait(300);
    const QString w = QString::number(window);
    // The position is relative to the window's top left corner, so it depends on the layout of the
    // welcome page: 420,110 has to lie on the banner.
    QProcess::execute("xdotool", {"mousemove", "--window", w, "420", "110"});
    for (int i = 0; i < 5; ++i) {
      QProcess::execute("xdotool", {"click", "1"});
      QTest::qWait(400);  // single clicks, not double ones
    }
    unsigned long dialog = 0;
    QVERIFY(QTest::qWaitFor([&] { return (dialog = findWindow("Installation Code")) != 0; }, 10000));
    // Waits until the dialog really has the focus, so the typed code does not go to the wizard's
    // window behind it.
    QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(dialog)});
    QProcess::execute("xdotool", {"type", "--window", QString::number(dialog), "AB-12-CD"});
    QProcess::execute("xdotool", {"key", "--window", QString::number(dialog), "Return"});
    QByteArray payload;
    QVERIFY(client.next(message_type::install_by_code_request, &payload));
    QCOMPARE(install_by_code_request(login_rpc::parse(payload)).code, QStringLiteral("AB12CD"));
    // An answer without an error names the account, upon which the wizard shows a box asking the
    // user to confirm it.
    client.send(message_type::install_by_code_request_name_ok,
                install_by_code_request_name_ok(QStringLiteral("ann@example.com"), QStringLiteral("Ann"), Error()).toDATA());
    QVERIFY(QTest::qWaitFor([&] { return findWindow("onboarder") != 0; }, 10000));
    // The box may take a moment to be mapped and take the keyboard: press until it answers.
    // Every window of that name is tried, as the first one found need not be the box.
    bool confirmed = false;
    // Each round waits 200 ms, presses Return in the windows found, and gives the answer up to
    // 1000 ms, so thirty rounds last about 36 seconds plus the time xdotool takes.
    for (int attempt = 0; attempt < 30 && !confirmed; ++attempt) {
      QTest::qWait(200);
      QProcess search;
      search.start(QStringLiteral("xdotool"), {"search", "--name", "^onboarder$"});
      search.waitForFinished(5000);
      for (const QString& box : QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        QProcess::execute("xdotool", {"windowfocus", "--sync", box});
        QProcess::execute("xdotool", {"key", "--window", box, "Return"});
      }
      // Also runs the event loop between presses; the loop ends with the first confirmation, so no
      // further Return is sent after it.
      confirmed = client.next(message_type::install_by_code_response_name_ok, nullptr, 1000);
    }
    QVERIFY(confirmed);
    client.send(message_type::install_by_code_response, install_by_code_response(Error()).toDATA());
    QVERIFY(p.waitForErr("goto 2 => 8"));
    QProcess::execute("xdotool", {"windowfocus", "--sync", w});
    // Tab moves the focus to the Exit button and space presses it; the window is focused first
    // because the closed boxes had the keyboard.
    QProcess::execute("xdotool", {"key", "--window", w, "Tab"});
    QProcess::execute("xdotool", {"key", "--window", w, "space"});
    QVERIFY(client.next(message_type::auto_setup_completed));
    QVERIFY(p.err.contains("setup wizard auto setup completed. please exit"));
  }

  // While the client holds its answer to the device request back, the window goes on
  // answering: its loading animation runs, 555 raises it, and closing it sends 99 at once.
  // The test plays the browser: a stand-in opener notes the redirect file, and the test brings
  // the provider's return to the callback server itself.
  void heldAnswer() {
    if (!haveDisplay() || QStandardPaths::findExecutable("xdotool").isEmpty()) QSKIP("needs an X display and xdotool");
    QTemporaryDir bin;
    const QString noted = bin.filePath("opened.txt");
    QVERIFY(MolvoTest::writeFile(bin.filePath("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$OPENED_LOG\"\n"));
    QVERIFY(QFile::setPermissions(bin.filePath("xdg-open"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment e = env;
    e.insert("PATH", bin.path() + ":" + e.value("PATH"));
    e.insert("OPENED_LOG", noted);

    ScriptedClient client;
    Program p;
    QVERIFY(connectAssistant(client, p, e));
    client.send(message_type::app_config, settingsFor(true).toDATA());
    const QString realm = QStringLiteral("https://signin.example/auth/realms/molvocloud");
    auto cfg = std::make_shared<mauth::openidcconfig>(realm, QStringLiteral("/callback"), QStringLiteral("desktop"));
    // With the endpoints filled in, the wizard can build its sign-in address at once. No token
    // endpoint is given, since this test answers the login request itself and redeems no code.
    cfg->ptr = std::make_shared<mauth::identityobj>();
    cfg->ptr->issuer = realm;
    cfg->ptr->authorization_endpoint = realm + "/protocol/openid-connect/auth";
    cfg->ptr->response_types_supported = {"code"};
    cfg->ptr->code_challenge_methods_supported = {"S256"};
    client.send(message_type::openid_config, cfg->toDATA());
    unsigned long window = 0;
    QVERIFY(QTest::qWaitFor([&] { return (window = findWindow("Welcome to Molvocloud")) != 0; }, 10000));
    const QString w = QString::number(window);
    // The pointer on the window, away from its controls, so the keyboard stays with it.
    QProcess::execute("xdotool", {"mousemove", "--window", w, "5", "5"});
    auto key = [&](const char* k) {
      QProcess::execute("xdotool", {"windowfocus", "--sync", w});
      QProcess::execute("xdotool", {"key", "--window", w, k});
    };
    // GET STARTED has the focus; the opener is handed the redirect file.
    QVERIFY(QTest::qWaitFor([&] {
      // A missing file has size 0 as well, so this covers both "not opened yet" and "nothing
      // written yet". The key is pressed again only while nothing was noted, because a further
      // press would act on whatever page is showing by then.
      if (QFileInfo(noted).size() == 0) key("space");
      return QTest::qWaitFor([&] { return QFileInfo(noted).size() > 0; }, 1000);
    }, 10000));
    // The opener noted a file URL, which is turned into a path to read the redirect page itself.
    const QByteArray page = MolvoTest::readFile(QUrl(QString::fromUtf8(MolvoTest::readFile(noted).trimmed())).toLocalFile());
    // The address runs from behind "URL=", four characters, to the next double quote. It stands in
    // HTML, so a=1&amp;b=2 has to become a=1&b=2 before it is parsed as a query.
    const int at = page.indexOf("URL=") + 4;
    const QUrl address(QString::fromLatin1(page.mid(at, page.indexOf('"', at) - at)).replace("&amp;", "&"));
    const QUrlQuery query(address);
    // The redirect address is itself encoded inside the query; decoded, it gives the port on which
    // the wizard's callback server listens.
    const QUrl redirect(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    QTcpSocket browser;
    browser.connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
    QVERIFY(browser.waitForConnected(3000));
    // The state must be the one from the wizard's own address, or the return would not be matched
    // to this sign-in. The code can be any text, as no provider is asked about it.
    browser.write("GET /callback?code=c0de&state=" + query.queryItemValue("state").toLatin1() +
                  " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QVERIFY(client.next(message_type::login_request));
    client.send(message_type::login_response, login_response(Error(), QString(), {}).toDATA());
    QVERIFY(p.waitForErr("goto 2 => 3"));
    key("space");  // GOT IT
    QVERIFY(p.waitForErr("goto 3 => 4"));
    // The device name as proposed, NEXT; pressed again until the page takes the keyboard.
    bool asked = false;
    // Up to ten presses, each followed by a second's wait for the request. The loop stops at the
    // first one, and that request is then left unanswered for the rest of the test.
    for (int attempt = 0; attempt < 10 && !asked; ++attempt) {
      key("Return");
      asked = client.next(message_type::create_device_request, nullptr, 1000);
    }
    QVERIFY(asked);
    // Held: no answer comes. The animation moves on the loading page...
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage first = screen->grabWindow(window).toImage();
    QVERIFY(!first.isNull());
    // Any difference from the first picture counts as movement, so a window frozen by the wait
    // would fail here after 5 seconds.
    QVERIFY(QTest::qWaitFor([&] { return screen->grabWindow(window).toImage() != first; }, 5000));
    // ...the window is raised when asked...
    const int pings = p.err.count("ping pong");
    client.send(message_type::show_window, "{}");
    QVERIFY(QTest::qWaitFor([&] { return p.err.count("ping pong") > pings; }, 5000));
    // ...and closing it ends the run at once, without waiting for the client.
    QVERIFY(askToClose(window));
    QVERIFY(client.next(message_type::quitplease, nullptr, 30000));
    QVERIFY(p.err.contains("setup wizard was cancelled"));
  }

  // A whole browser sign-in: the wizard opens chromium through the opener, the user signs in
  // on the provider's page, the callback server takes the code, message 3 carries it with the
  // S256 verifier, and the provider's token endpoint accepts that pair.
  void browserSignIn_data() {
    // The word is handed to the browser driver as BROWSER_ACTION, and also names the row's report
    // file.
    QTest::addColumn<QString>("action");
    QTest::newRow("sign in") << "signin";
    QTest::newRow("mistype first") << "mistype";
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("forged state") << "forge";
    QTest::newRow("return twice") << "twice";
  }
  void browserSignIn() {
    QFETCH(QString, action);
    if (!haveDisplay()) QSKIP("needs an X display");
    const QString chromium = QStandardPaths::findExecutable("chromium");
    const QString node = QStandardPaths::findExecutable("node");
    const QString driver = QStringLiteral(MOLVO_BROWSER_DIR);
    if (chromium.isEmpty() || node.isEmpty()) QSKIP("chromium or node is not installed");
    if (!QFileInfo::exists(driver + "/node_modules/puppeteer-core")) QSKIP("puppeteer-core is not installed (npm ci in tests/support/browser)");
    if (QStandardPaths::findExecutable("certutil").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
      QSKIP("certutil or xdotool is not installed");

    // The test CA, trusted by chromium through the NSS database of this HOME.
    const QString nss = MolvoTest::homePath() + "/.pki/nssdb";
    // The rows share one HOME, so the first that gets here makes the database and the later ones
    // reuse it. The trust "C,," makes the CA valid for issuing server certificates and for nothing
    // else.
    if (!QFileInfo::exists(nss + "/cert9.db")) {
      QDir().mkpath(nss);
      QVERIFY(MolvoTest::writeFile(MolvoTest::homePath() + "/testca.pem", emu::Emulator::caCertificate().toPem()));
      QCOMPARE(QProcess::execute("certutil", {"-d", "sql:" + nss, "-N", "--empty-password"}), 0);
      QCOMPARE(QProcess::execute("certutil", {"-d", "sql:" + nss, "-A", "-n", "molvo-test-ca", "-t", "C,,", "-i",
                                              MolvoTest::homePath() + "/testca.pem"}),
               0);
    }
    // A new provider for each row, so the count of token requests at the end starts from zero.
    // Declared before the client and the program, it outlives both.
    emu::Emulator emulator;
    QVERIFY(emulator.start());
    emu::OidcProvider& provider = emu::OidcProvider::of(emulator);
    provider.setChallengeMethods(emu::OidcProvider::S256Only);
    provider.addAccount({QStringLiteral("ann"), QStringLiteral("ann-password-1"), QStringLiteral("CUST")});
    const QString realm = provider.realmUrl(QStringLiteral("molvocloud"));

    const QString report = MolvoTest::homePath() + "/browser-" + action + ".json";
    // A report left by an earlier run would end the wait for its size below before this browser
    // had done anything.
    QFile::remove(report);
    QProcessEnvironment e = env;
    e.insert("PATH", driver + ":" + e.value("PATH"));
    e.insert("BROWSER_REPORT", report);
    e.insert("BROWSER_ACTION", action);
    e.insert("BROWSER_USER", "ann");
    e.insert("BROWSER_PASSWORD", "ann-password-1");
    e.insert("BROWSER_ARTEFACTS", QStringLiteral(MOLVO_ARTEFACTS));
    e.insert("CHROMIUM", chromium);

    ScriptedClient client;
    Program p;
    QVERIFY(connectAssistant(client, p, e));
    client.send(message_type::app_config, settingsFor(true).toDATA());
    auto cfg = std::make_shared<mauth::openidcconfig>(realm, QStringLiteral("/callback"), QStringLiteral("desktop"));
    cfg->ptr = std::make_shared<mauth::identityobj>();
    cfg->ptr->issuer = realm;
    cfg->ptr->authorization_endpoint = realm + "/protocol/openid-connect/auth";
    cfg->ptr->token_endpoint = realm + "/protocol/openid-connect/token";
    cfg->ptr->response_types_supported = {"code"};
    cfg->ptr->scopes_supported = {"openid", "offline_access"};
    cfg->ptr->code_challenge_methods_supported = {"S256"};
    client.send(message_type::openid_config, cfg->toDATA());

    // The keyboard alone: the welcome page's button has the focus when the window opens.
    unsigned long window = 0;
    QVERIFY(QTest::qWaitFor([&] { return (window = findWindow("Welcome to Molvocloud")) != 0; }, 10000));
    QTest::qWait(300);
    QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window)});
    QProcess::execute("xdotool", {"key", "--window", QString::number(window), "space"});

    QVERIFY2(QTest::qWaitFor([&] { return QFileInfo(report).size() > 0; }, 60000), p.err.right(2000).constData());
    // The report holds one JSON object per line and the last is taken; without the trim, the final
    // newline would make that an empty string.
    const QJsonObject seen = QJsonDocument::fromJson(MolvoTest::readFile(report).trimmed().split('\n').last()).object();
    QVERIFY2(!seen.contains("error"), qPrintable(seen.value("error").toString()));
    qInfo("browser: %s", QJsonDocument(seen).toJson(QJsonDocument::Compact).left(1500).constData());
    const QJsonObject file = seen.value("file").toObject();
    QVERIFY(file.value("mine").toBool());
    // Octal: the report gives the mode as a plain number, so 0600, read and write for the owner
    // alone, is 384 there.
    QCOMPARE(file.value("mode").toInt(), 0600);
    QVERIFY(seen.value("formUrl").toString().startsWith(realm + "/protocol/openid-connect/auth?"));
    if (!seen.value("screenshot").toString().isEmpty()) qInfo("screenshot: %s", qPrintable(seen.value("screenshot").toString()));

    if (action == "cancel") {
      QVERIFY(seen.value("text").toString().contains("Login not completed"));
      QVERIFY(p.waitForErr("sign-in not completed by the provider"));
      // Half a second without a login request: a cancelled sign-in has no code to pass on, so the
      // row ends here.
      QVERIFY(!client.next(message_type::login_request, nullptr, 500));
      return;
    }
    if (action == "mistype") QCOMPARE(seen.value("mistypeError").toString(), QStringLiteral("Invalid username or password."));
    QVERIFY2(seen.value("text").toString().contains("Login successful"), qPrintable(seen.value("text").toString()));
    QByteArray payload;
    QVERIFY(client.next(message_type::login_request, &payload, 30000));
    const login_request request(login_rpc::parse(payload));
    QVERIFY(!request.code.isEmpty());
    QCOMPARE(request.cfg->code_challenge_method, QStringLiteral("S256"));
    // The challenge is worked out again from the verifier, so a pair that does not belong together
    // fails here and not at the provider.
    QCOMPARE(request.cfg->code_challenge, mauth::pkce::challenge_s256(request.cfg->code_verifier));
    // The forged return is refused with 400, while the genuine one has already led to the login
    // request taken above.
    if (action == "forge") {
      QCOMPARE(seen.value("againStatus").toInt(), 400);
      QVERIFY(seen.value("againText").toString().contains("Invalid callback"));
    }
    // The repeated return gets a normal page, but no second login request: the first was removed
    // from the queue above, so any found now would be new.
    if (action == "twice") {
      QCOMPARE(seen.value("againStatus").toInt(), 200);
      QVERIFY(!client.next(message_type::login_request, nullptr, 500));
    }
    // The provider takes that code with that verifier and redirect (its request log shows it).
    QNetworkAccessManager net;
    QNetworkRequest post{QUrl(cfg->ptr->token_endpoint)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The NSS database serves chromium; Qt in this process does not read it and needs the CA given
    // to it separately.
    tls.addCaCertificate(emu::Emulator::caCertificate());
    post.setSslConfiguration(tls);
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QUrlQuery form;
    form.addQueryItem("grant_type", "authorization_code");
    // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and a form reader takes
    // that for a space; as %2B it arrives as a plus.
    form.addQueryItem("code", QString::fromLatin1(QUrl::toPercentEncoding(request.code)));
    form.addQueryItem("code_verifier", request.cfg->code_verifier);
    form.addQueryItem("client_id", "desktop");
    form.addQueryItem("client_secret", "3c1e9a52-7d04-4b8e-9f61-2a5b8c7d0e13");
    form.addQueryItem("redirect_uri", QString::fromLatin1(QUrl::toPercentEncoding(request.cfg->fullcallbackuri())));
    QNetworkReply* reply = net.post(post, form.toString(QUrl::FullyEncoded).toLatin1());
    QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
    // Read before the check for an error, so that a refusal shows the provider's own answer in the
    // failure message.
    const QByteArray answer = reply->readAll();
    QVERIFY2(reply->error() == QNetworkReply::NoError, answer.constData());
    QVERIFY(answer.contains("access_token"));
    reply->deleteLater();
    const QList<emu::Request> tokens = provider.requests(emu::OidcProvider::Token);
    // Exactly one, the test's own: the assistant hands the code to the client and does not redeem
    // it itself.
    QCOMPARE(tokens.size(), 1);
    QVERIFY(tokens.at(0).body.contains(QUrl::toPercentEncoding(request.cfg->code_verifier)));
    // No secret on the assistant's standard error.
    for (const QString& s : {request.code, request.cfg->code_verifier, QString::fromLatin1(kSecret)})
      QVERIFY2(!p.err.contains(s.toUtf8()), qPrintable(s));
  }
};

// The slots are found through the class's meta-object. As the class is defined in a source file,
// its generated code has to be included after it, in the next line.
MOLVO_TEST_MAIN(TestOnboarderProcess)
#include "tst_onboarderprocess.moc"
