// The wizard window on its own: its form, each step's signals and pages, the browser sign-in
// through its callback server, the checks on names and folders, and a picture of every page.
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QListWidget>
#include <QMovie>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTranslator>
#include <QUrlQuery>
#include <unistd.h>

// The dialog under test is a widget, and widgets need a QApplication rather than one of its base
// classes.
#define MOLVO_TEST_APPLICATION QApplication
#include "auth/openidcconfig.h"
#include "auth/pkce.h"
#include "onboarder/browserutil.h"
#include "onboarder/defaultfolderwidget.h"
#include "onboarder/prompts.h"
#include "lib/login_rpc/devicename.h"
#include "onboarder/setupdialog.h"
#include "onboarder/setupdialogform.h"
#include "platform/volumes.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// Shared by the provider below and by the tests that send an iss parameter back, so the two agree
// unless a test makes them differ on purpose.
const char* kIssuer = "https://signin.example/auth/realms/molvocloud";

// A freshly made configuration for each call, so a port or verifier written into one does not
// reach another test. The methods are the code challenge methods the provider claims to support;
// an empty list is a provider that names none.
std::shared_ptr<mauth::openidcconfig> provider(const QStringList& methods = {"S256", "plain"}) {
  auto cfg = std::make_shared<mauth::openidcconfig>(QString(), QStringLiteral("/callback"), QStringLiteral("desktop"));
  cfg->ptr = std::make_shared<mauth::identityobj>();
  cfg->ptr->issuer = QString::fromLatin1(kIssuer);
  // The query old=1 is there to be dropped: authorisationAddress expects exactly eight keys, and
  // old is not among them.
  cfg->ptr->authorization_endpoint = QString::fromLatin1(kIssuer) + "/protocol/openid-connect/auth?old=1";
  cfg->ptr->response_types_supported = {"code", "id_token"};
  cfg->ptr->scopes_supported = {"openid", "offline_access"};
  for (const QString& m : methods) cfg->ptr->code_challenge_methods_supported.push_back(m);
  return cfg;
}

// With initial set the wizard starts on the welcome page as on a first run; without it, on the
// page that asks an existing user to sign in again. The rest is the same for both.
std::shared_ptr<app_settings> settings(bool initial) {
  auto s = std::make_shared<app_settings>();
  s->whitelabel_shortname = QStringLiteral("Molvocloud");
  s->whitelabel_syncfolder_name = QStringLiteral("Molvocloud");
  s->whitelabel_link_color = QStringLiteral("#0000ff");
  s->settings_language = QStringLiteral("en");
  s->settings_local_device_name = QStringLiteral("test-laptop");
  s->settings_sync_folder_location = MolvoTest::homePath() + "/Molvocloud";
  s->appdatadir = MolvoTest::homePath() + "/appdata";
  s->upgradeurl = QStringLiteral("https://brand.example/upgrade");
  s->settings_initialsetup = initial;
  return s;
}

// A browser's return to the callback server: the status and body it gets.
QPair<int, QByteArray> callBack(int port, const QString& pathAndQuery) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, quint16(port));
  // Status 0 tells a failed connection apart from an HTTP answer, so a test comparing with 200 or
  // 400 fails on it.
  if (!s.waitForConnected(3000)) return {0, QByteArray()};
  s.write("GET " + pathAndQuery.toUtf8() + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
  QByteArray answer;
  QElapsedTimer t;
  t.start();
  // Reads until the server closes the connection, or gives up after five seconds. qWait keeps the
  // event loop turning meanwhile, which a server living in this thread needs to be able to answer;
  // a blocking read would hold it up.
  while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000) {
    QTest::qWait(10);
    answer += s.readAll();
  }
  answer += s.readAll();
  // In "HTTP/1.1 200 OK" the version takes eight characters and the blank one, so the code is the
  // three characters from offset 9. An empty answer gives 0.
  const int status = answer.mid(9, 3).toInt();
  // The body starts after the blank line that ends the headers, hence the four characters skipped.
  return {status, answer.mid(answer.indexOf("\r\n\r\n") + 4)};
}

// Saves a picture and logs where it went. The empty path of a failed save is handed back:
// screenshots() checks it, while the failure tests take their picture as an extra and ignore it.
QString shot(QWidget* w, const QString& name) {
  const QString path = MolvoTest::saveScreenshot(w, name);
  if (!path.isEmpty()) qInfo("screenshot: %s", qPrintable(path));
  return path;
}

}  // namespace

// Each test builds its own dialog, mostly through make(), and drives it as a user and the client
// would: by clicks, keys and the answers the client sends. The outside world is replaced by hooks
// set once in initTestCase, which record into and answer from the members below. Tests set those
// members before the click that needs them.
class TestSetupDialog : public QObject {
  Q_OBJECT

  QStringList opened;  // file URLs handed to the browser
  // Names of the message boxes asked for, in order.
  QStringList boxes;
  // What the next message box is answered with. init() puts it back to Ok.
  QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
  // The text typed into a text prompt. A null string means the prompt was cancelled, which is not
  // the same as an empty text that was accepted.
  QString typedCode;
  // What the folder chooser returns. In syncStep it is set anew ahead of each press of the change
  // button.
  QString chosenFolder;

  // Builds and shows a dialog and hands it a configuration marked valid. Passing nullptr leaves
  // the dialog unconfigured, as the form test wants it. The default argument is evaluated at each
  // call, so dialogs do not share a configuration.
  std::unique_ptr<SetupDialog> make(bool initial, std::shared_ptr<mauth::openidcconfig> cfg = provider()) {
    auto d = std::make_unique<SetupDialog>(settings(initial));
    d->show();
    // A window that is not exposed in time is just logged: this function returns a dialog, so it
    // cannot use QVERIFY, which returns without a value.
    if (!QTest::qWaitForWindowExposed(d.get(), 20000)) qWarning("window not exposed");
    if (cfg) d->setConfig(cfg, true);
    return d;
  }
  // The address the browser was sent to, read back from its redirect file.
  QUrl signInAddress() {
    // Needs a page opened before, as last() must not be called on an empty list. The hook recorded
    // a file URL, so the page is read from disk.
    const QByteArray page = MolvoTest::readFile(QUrl(opened.last()).toLocalFile());
    const int at = page.indexOf("URL=") + 4;
    return QUrl(QString::fromLatin1(page.mid(at, page.indexOf('"', at) - at)).replace("&amp;", "&"));
  }
  // Presses the welcome page's button and checks that a sign-in is under way. A failed QVERIFY in
  // here leaves just this helper; the calling test carries on with the failure recorded.
  void signInTo(SetupDialog& d) {
    QTest::mouseClick(d.form()->pushButton, Qt::LeftButton);
    QVERIFY(d.currentSignIn());
  }

 private slots:
  // Runs once before the tests. It prepares the home folder, loads the English catalogue and sets
  // the hooks, which capture this and stay in force from test to test.
  void initTestCase() {
    QDir().mkpath(MolvoTest::homePath() + "/appdata/log");
    // Only the folders that are there are proposed.
    for (const char* f : {"Desktop", "Documents", "Pictures"}) QDir().mkpath(MolvoTest::homePath() + "/" + f);
    // Comes before the catalogue is loaded, since that is read from a resource path.
    onboarderResources();
    // Installing a translator does not hand over its ownership, so it is static to outlive this
    // function. A local one would be gone before the first test.
    static QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/res/lang/onboarder_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Returning true says that the browser was opened. browserWaitHasAWayOut swaps in a hook that
    // returns false and puts this one back at its end.
    browserutil::setOpener([this](const QString& a) {
      opened << a;
      return true;
    });
    prompts::setBoxAnswerer([this](const prompts::Box& b) {
      boxes << b.name;
      return boxAnswer;
    });
    prompts::setTextAnswerer([this](const QString&, const QString&, QString* t) {
      // False is the cancelled prompt; the caller's text is then left untouched.
      if (typedCode.isNull()) return false;
      *t = typedCode;
      return true;
    });
    prompts::setFolderAnswerer([this](const QString&, const QString&) { return chosenFolder; });
  }
  // Qt Test calls this before each test function and again for each data row, so a count such as
  // opened.size() == 1 covers the current row alone.
  void init() {
    opened.clear();
    boxes.clear();
    boxAnswer = QMessageBox::Ok;
    typedCode = QString();
  }

  // The form: nine pages in order, every object name once, the slots bound by name.
  void form() {
    // No configuration is given, as nothing here signs in: the form is checked as it is first
    // built.
    auto d = make(true, nullptr);
    QStackedWidget* stack = d->form()->stackedWidget;
    const QStringList pages = {"welcome", "webviewcontainer", "loading", "backupinfo", "backup",
                               "syncinfo", "sync", "reauth", "finishedautosetup"};
    QCOMPARE(stack->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) QCOMPARE(stack->widget(i)->objectName(), pages.at(i));
    QSet<QString> names;
    QStringList twice;
    QList<QObject*> all = d->findChildren<QObject*>();
    for (QObject* o : all) {
      if (o->objectName().isEmpty() || o->parent() == nullptr) continue;
      bool inRow = false;
      // Climbs from the object to the top and stops at a folder row. Rows repeat the same object
      // names, one set per folder, so counting them would report duplicates that are meant to be
      // there.
      for (QObject* up = o; up && !inRow; up = up->parent()) inRow = qobject_cast<defaultfolderwidget*>(up) != nullptr;
      if (inRow) continue;
      // Of the rest, widgets inside the dialog and layouts are counted. The cast gives null for an
      // object that is no widget, which is then kept only if it is a layout.
      if (!d->isAncestorOf(qobject_cast<QWidget*>(o)) && !qobject_cast<QLayout*>(o)) continue;
      // Names with this prefix belong to Qt's own inner widgets, such as the viewport of a scroll
      // area, and recur with each such widget.
      if (o->objectName().startsWith("qt_")) continue;
      if (names.contains(o->objectName())) twice << o->objectName();
      names.insert(o->objectName());
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(",")));
    // Keeps the check above from passing on a form that has hardly any names left after the
    // filtering.
    QVERIFY(names.size() >= 100);
    QCOMPARE(d->currentPage(), int(SetupDialog::WelcomePage));
    QCOMPARE(d->windowTitle(), QStringLiteral("Welcome to Molvocloud"));
    QCOMPARE(d->form()->welcomeTitle->text(), QStringLiteral("Welcome to Molvocloud"));
    // Translated English drops the subtitle's full stop.
    QCOMPARE(d->form()->welcomeSubtitle->text(),
             QStringLiteral("Backup and synchronize your computer to\nMolvocloud and across your devices"));
    QCOMPARE(d->form()->lineEdit->text(), QStringLiteral("test-laptop"));
    // The field stops typing at the same 64 characters that validateDeviceName accepts at most.
    QCOMPARE(d->form()->lineEdit->maxLength(), 64);
    QVERIFY(d->form()->loadingAnimation->movie() && d->form()->loadingAnimation->movie()->state() == QMovie::Running);
    QVERIFY(!d->form()->welcome1->pixmap(Qt::ReturnByValue).isNull());
    // Bound by name: the sync page's button leads to the sync page.
    d->gotoPage(SetupDialog::SyncInfoPage);
    QTest::mouseClick(d->form()->pushButton_6, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::SyncPage));
    QCOMPARE(d->windowTitle(), QStringLiteral("Synchronize your computer"));
    d->gotoPage(SetupDialog::FinishedAutoSetupPage);
    QCOMPARE(d->windowTitle(), QString());
    // Keyboard reaches the device name and the folder list as well as a click does.
    QCOMPARE(d->form()->lineEdit->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(d->form()->listWidget->focusPolicy(), Qt::StrongFocus);
  }

  // The columns are the typed name, whether it is taken, and the name then used. The length limits
  // of 4 and 64 apply after trailing blanks are dropped: "abc " has four characters as typed but
  // three once trimmed and is refused, while 64 letters and a blank make 65 and are accepted.
  // Leading blanks stay and count.
  void deviceNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("used");
    QTest::newRow("3 characters") << "abc" << false << "";
    QTest::newRow("4 characters") << "abcd" << true << "abcd";
    QTest::newRow("64 characters") << QString(64, 'x') << true << QString(64, 'x');
    QTest::newRow("65 characters") << QString(65, 'x') << false << "";
    QTest::newRow("64 and a blank") << QString(64, 'x') + " " << true << QString(64, 'x');
    QTest::newRow("3 and a blank: 3 once trimmed") << "abc " << false << "";
    QTest::newRow("trailing blank dropped") << "laptop " << true << "laptop";
    QTest::newRow("leading blank kept") << "  laptop" << true << "  laptop";
    // One row per forbidden character, each put into the middle of an otherwise good name, so that
    // the character alone decides: lap?top is refused where laptop would pass.
    for (const char* c : {"?", "/", ":", "\\", ">", "<", "|"})
      QTest::newRow(qPrintable(QStringLiteral("forbidden %1").arg(c))) << QStringLiteral("lap%1top").arg(c) << false << "";
    QTest::newRow("star and quote allowed") << "lap*\"top" << true << "lap*\"top";
  }
  // What is proposed for a computer is a name the rule takes, whatever the host is called.
  void proposedDeviceNames_data() {
    // A host name under four characters gets a word added: pc becomes "pc computer". Forbidden
    // characters are taken out, so a:b|c/d shrinks from seven characters to abcd, just long
    // enough. If nothing is left a fixed name steps in, and 70 letters are cut to 64.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("a usable host name") << "workstation" << "workstation";
    for (const char* h : {"pc", "nas", "vm"}) QTest::newRow(h) << h << QStringLiteral("%1 computer").arg(h);
    QTest::newRow("forbidden characters") << "a:b|c/d" << "abcd";
    QTest::newRow("nothing usable") << "??" << "My computer";
    QTest::newRow("too long") << QString(70, 'h') << QString(64, 'h');
  }
  void proposedDeviceNames() {
    QFETCH(QString, host);
    QFETCH(QString, proposed);
    QCOMPARE(devicename::proposed(host), proposed);
    // Ties the two functions together: a changed naming rule that refuses one of these proposals
    // fails here, even if the expected texts were adapted.
    QVERIFY(validateDeviceName(devicename::proposed(host)).has_value());
  }
  void deviceNames() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, used);
    // An empty optional is the refusal, so value() is read for accepted names alone. The list of
    // forbidden characters is compared as text because the wizard shows it to the user.
    const Optional<QString> r = validateDeviceName(typed);
    QCOMPARE(r.has_value(), accepted);
    if (accepted) QCOMPARE(r.value(), used);
    QCOMPARE(forbidden_device_characters_to_string(), QStringLiteral("? / : \\ > < |"));
  }

  // The sync folder's name is added to the chosen folder, except where the choice already ends in
  // it. That comparison minds letter case, so /home/u/molvocloud gets /Molvocloud below it.
  // Backslashes become slashes, and a slash at the end, or the root itself, does not lead to a
  // double one.
  void syncPaths_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::newRow("home") << "/home/u" << "/home/u/Molvocloud";
    QTest::newRow("trailing slash") << "/home/u/" << "/home/u/Molvocloud";
    QTest::newRow("already the sync folder") << "/home/u/Molvocloud" << "/home/u/Molvocloud";
    QTest::newRow("other letter case") << "/home/u/molvocloud" << "/home/u/molvocloud/Molvocloud";
    QTest::newRow("backslashes") << "C:\\data\\" << "C:/data/Molvocloud";
    QTest::newRow("root") << "/" << "/Molvocloud";
  }
  void syncPaths() {
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QCOMPARE(syncPathFromChoice(chosen, QStringLiteral("Molvocloud")), path);
  }

  // The address: eight keys in order, the redirect with the server's port, S256 where offered.
  void authorisationAddress_data() {
    // S256 is preferred wherever it is listed and is also taken when the provider lists nothing;
    // plain is used when it is the one method offered.
    QTest::addColumn<QStringList>("methods");
    QTest::addColumn<QString>("method");
    QTest::newRow("S256 and plain") << QStringList{"S256", "plain"} << "S256";
    QTest::newRow("S256 only") << QStringList{"S256"} << "S256";
    QTest::newRow("plain only") << QStringList{"plain"} << "plain";
    QTest::newRow("none listed") << QStringList{} << "S256";
  }
  void authorisationAddress() {
    QFETCH(QStringList, methods);
    QFETCH(QString, method);
    auto cfg = provider(methods);
    // No dialog and so no callback server takes part here; the port is set by hand and has to turn
    // up in redirect_uri.
    cfg->port = 41234;
    const auto request = SetupDialog::createLoadRequest(cfg, QStringLiteral("sv"));
    const QUrlQuery q(request->url);
    // The keys are gathered in the order they stand in the address, so an added, missing or moved
    // one fails the comparison. It also shows that the endpoint's own old=1 is gone.
    QStringList keys;
    for (const auto& item : q.queryItems()) keys << item.first;
    QCOMPARE(keys, (QStringList{"response_type", "scope", "redirect_uri", "client_id", "state", "code_challenge",
                                "code_challenge_method", "ui_locales"}));
    QCOMPARE(request->url.toString(QUrl::RemoveQuery), QString::fromLatin1(kIssuer) + "/protocol/openid-connect/auth");
    QCOMPARE(q.queryItemValue("response_type"), QStringLiteral("code"));
    // The two scopes are joined by a blank, which travels encoded in the address; full decoding
    // makes the comparison independent of how it was encoded.
    QCOMPARE(q.queryItemValue("scope", QUrl::FullyDecoded), QStringLiteral("openid offline_access"));
    QCOMPARE(q.queryItemValue("redirect_uri", QUrl::FullyDecoded), QStringLiteral("http://localhost:41234/callback"));
    QCOMPARE(q.queryItemValue("client_id"), QStringLiteral("desktop"));
    QCOMPARE(q.queryItemValue("state"), request->state);
    QCOMPARE(request->state.size(), 32);
    QCOMPARE(q.queryItemValue("ui_locales"), QStringLiteral("sv"));
    QCOMPARE(q.queryItemValue("code_challenge_method"), method);
    QCOMPARE(cfg->code_verifier.size(), 64);
    // With S256 the challenge is derived from the verifier, with plain it is the verifier itself.
    // The configuration has to carry the same verifier, challenge and method as the address, or
    // the later exchange of the code would not match.
    const QString expected = method == "S256" ? mauth::pkce::challenge_s256(cfg->code_verifier) : cfg->code_verifier;
    QCOMPARE(q.queryItemValue("code_challenge"), expected);
    QCOMPARE(cfg->code_challenge, expected);
    QCOMPARE(cfg->code_challenge_method, method);
    // The same configuration used twice must give a new state and verifier. The first request
    // still holds its own values, although the configuration has since been given the second ones.
    const auto second = SetupDialog::createLoadRequest(cfg, QStringLiteral("sv"));
    QVERIFY(second->state != request->state);
    QVERIFY(second->challenge.verifier != request->challenge.verifier);
  }

  // An empty marker file in the home folder sends the sign-in to another host. The scheme and path
  // stay as they are for the normal provider, so just the host is compared for a difference.
  void developmentProvider() {
    const QString marker = MolvoTest::homePath() + "/.use_keycloak_dev";
    QVERIFY(MolvoTest::writeFile(marker, ""));
    const auto request = SetupDialog::createLoadRequest(provider(), QStringLiteral("en"));
    // Removed before the checks, as a failing one returns at once and would leave the marker
    // behind for the tests that follow.
    QFile::remove(marker);
    QVERIFY(request->url.host() != QUrl(QString::fromLatin1(kIssuer)).host());
    QCOMPARE(request->url.scheme(), QStringLiteral("https"));
    QCOMPARE(request->url.path(), QStringLiteral("/auth/realms/molvocloud/protocol/openid-connect/auth"));
  }

  // The browser's return: only the sign-in under way, once; a forged one gets 400.
  void browserReturn() {
    // Walks one sign-in through four returns that must be refused, the good one, and the good one
    // repeated. The order matters: the good return has to work after the refusals, which shows
    // that they did not use up the sign-in.
    auto d = make(true);
    QSignalSpy login(d.get(), &SetupDialog::login_request);
    const int port = d->callbackServer()->port();
    QVERIFY(port > 0);
    signInTo(*d);
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    // The browser is handed a local page that redirects, not the provider's address itself.
    // signInAddress() reads the address back from it.
    QVERIFY(opened.last().startsWith("file://"));
    const QUrl address = signInAddress();
    const QString state = QUrlQuery(address).queryItemValue("state");
    QCOMPARE(state, d->currentSignIn()->state);

    // Each of these four has one thing wrong: the state, the issuer, the path, and a code one
    // character over the accepted length. The last three carry the right state, so the state check
    // alone would let them through.
    QPair<int, QByteArray> r = callBack(port, "/callback?code=c1&state=forged");
    QCOMPARE(r.first, 400);
    QVERIFY(r.second.contains("Invalid callback"));
    r = callBack(port, "/callback?code=c1&iss=https://evil.example&state=" + state);
    QCOMPARE(r.first, 400);
    r = callBack(port, "/other?code=c1&state=" + state);
    QCOMPARE(r.first, 400);
    r = callBack(port, "/callback?code=" + QString(SetupDialog::MaxCallbackValue + 1, 'c') + "&state=" + state);
    QCOMPARE(r.first, 400);
    QCOMPARE(login.size(), 0);
    QVERIFY(QFile::exists(QUrl(opened.last()).toLocalFile()));  // refused returns leave the page

    // An iss that equals the provider's issuer is accepted; the repeated return further down has
    // none and is answered as well.
    r = callBack(port, QStringLiteral("/callback?code=the-code&iss=%1&state=%2").arg(kIssuer, state));
    QCOMPARE(r.first, 200);
    QVERIFY(r.second.contains("Login successful"));
    QVERIFY(!QFile::exists(QUrl(opened.last()).toLocalFile()));  // the browser has read its page
    QCOMPARE(login.size(), 1);
    // The signal carries the configuration first and the code second. The configuration must bring
    // the method and the server's port along, since the client gets nothing else from this signal.
    QCOMPARE(login.at(0).at(1).toString(), QStringLiteral("the-code"));
    const auto sent = login.at(0).at(0).value<std::shared_ptr<mauth::openidcconfig>>();
    QCOMPARE(sent->code_challenge_method, QStringLiteral("S256"));
    QCOMPARE(sent->port, port);
    QCOMPARE(d->form()->loadingLabel->text(), QStringLiteral("Configuring session"));
    // The same return again gets a page and no second request.
    r = callBack(port, "/callback?code=the-code&state=" + state);
    QCOMPARE(r.first, 200);
    QCOMPARE(login.size(), 1);
  }

  // The provider's refusal comes back with the sign-in's state: its text on the sign-in page.
  void providerRefusal_data() {
    QTest::addColumn<bool>("initial");
    QTest::newRow("first run") << true;
    QTest::newRow("re-sign-in") << false;
  }
  // Covers both places a sign-in can start from, as the refusal must land on the page it came
  // from. The description contains markup on purpose: the browser's page must not hold it as a
  // tag, and the label must show it letter for letter.
  void providerRefusal() {
    QFETCH(bool, initial);
    auto d = make(initial);
    QSignalSpy login(d.get(), &SetupDialog::login_request);
    if (initial)
      signInTo(*d);
    else
      QTest::mouseClick(d->form()->reauthbutton, Qt::LeftButton);
    const QString state = d->currentSignIn()->state;
    const QPair<int, QByteArray> r = callBack(
        d->callbackServer()->port(), "/callback?error=access_denied&error_description=User%20<b>cancelled</b>&state=" + state);
    // A refusal with the right state is a proper return, so the browser gets 200 where a forged
    // state gets 400. No login request follows, as there is no code.
    QCOMPARE(r.first, 200);
    QVERIFY(!r.second.contains("<b>"));
    QCOMPARE(login.size(), 0);
    QLabel* label = initial ? d->form()->welcomeErrorLabel : d->form()->reauthErrorLabel;
    QCOMPARE(label->text(), QStringLiteral("User <b>cancelled</b>"));
    // Plain text matters here: with Qt's automatic detection the label could render the tags
    // instead of showing them.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(d->currentPage(), initial ? int(SetupDialog::WelcomePage) : int(SetupDialog::ReauthPage));
    shot(d.get(), initial ? "failure-signin-cancelled" : "failure-reauth-cancelled");
  }

  // The wait for the browser always has a way out: the page opened again (a new sign-in, the
  // old one's return refused), or given up back to the page it came from. A browser that could
  // not be opened is said, with the address to open by hand; its return is still taken.
  void browserWaitHasAWayOut_data() {
    QTest::addColumn<bool>("initial");
    QTest::newRow("first run") << true;
    QTest::newRow("re-sign-in") << false;
  }
  // Goes through three stages on one dialog: open the page again, give up, then start anew with a
  // browser that cannot be opened. Both wizards share the loading page, while the start button and
  // the page to return to depend on initial.
  void browserWaitHasAWayOut() {
    QFETCH(bool, initial);
    auto d = make(initial);
    QSignalSpy login(d.get(), &SetupDialog::login_request);
    QPushButton* start = initial ? d->form()->pushButton : d->form()->reauthbutton;
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    QCOMPARE(d->form()->loadingLabel->text(), QStringLiteral("Waiting for you to sign in in your web browser..."));
    QVERIFY(d->form()->loadingRetryButton->isVisible());
    QVERIFY(d->form()->loadingCancelButton->isVisible());
    // The address to open by hand is for the case where no browser came up; here the hook said one
    // did.
    QVERIFY(!d->form()->loadingAddress->isVisible());
    if (initial) shot(d.get(), "page2-loading-browser-wait");
    const QString first = d->currentSignIn()->state;
    QTest::mouseClick(d->form()->loadingRetryButton, Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    QVERIFY(d->currentSignIn()->state != first);
    // The retry replaced the sign-in, so the first page, should the user still finish in it, is
    // answered with 400.
    QCOMPARE(callBack(d->callbackServer()->port(), "/callback?code=old&state=" + first).first, 400);
    // Given up: back where it started, the hint in its place, nothing asked of the client.
    QTest::mouseClick(d->form()->loadingCancelButton, Qt::LeftButton);
    QCOMPARE(d->currentPage(), initial ? int(SetupDialog::WelcomePage) : int(SetupDialog::ReauthPage));
    QVERIFY(!d->currentSignIn());
    QCOMPARE((initial ? d->form()->welcomeErrorLabel : d->form()->reauthErrorLabel)->text(),
             QStringLiteral("(This will open a browser to log in)"));
    QCOMPARE(login.size(), 0);

    // No browser to be had: the address to open by hand, to copy, and the same ways out.
    browserutil::setOpener([this](const QString& a) {
      opened << a;
      return false;
    });
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    QCOMPARE(d->form()->loadingLabel->text(), QStringLiteral("Your web browser could not be opened"));
    QVERIFY(d->form()->loadingAddress->isVisible());
    // Fully encoded, as the text must work when pasted into a browser. The field and the clipboard
    // are both compared with this one string.
    const QString address = d->currentSignIn()->url.toString(QUrl::FullyEncoded);
    QCOMPARE(d->form()->loadingAddressField->text(), address);
    QVERIFY(d->form()->loadingAddressField->isReadOnly());
    QVERIFY(d->width() < 1000);  // the address does not widen the window
    QTest::mouseClick(d->form()->loadingCopyButton, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    shot(d.get(), initial ? "failure-browser-not-opened" : "failure-reauth-browser-not-opened");
    // Opened by hand, the sign-in comes back as from any browser.
    QCOMPARE(callBack(d->callbackServer()->port(), "/callback?code=abc&state=" + d->currentSignIn()->state).first, 200);
    QCOMPARE(login.size(), 1);
    // init() does not set the opener, so the one from initTestCase is put back here for the tests
    // after this.
    browserutil::setOpener([this](const QString& a) {
      opened << a;
      return true;
    });
  }

  // A minimised wizard comes back when it is asked for (a second start, the tray's Open).
  void minimisedWindowComesBack() {
    auto d = make(true);
    d->showMinimized();
    // The window system handles minimising on its own time, so both states are polled rather than
    // read once.
    QTRY_VERIFY(d->isMinimized());
    d->raiseWindow();
    QTRY_VERIFY(!d->isMinimized());
    QVERIFY(d->isVisible());
  }

  // Only the latest press counts: a return with the first state is refused.
  void secondPressReplacesTheFirst() {
    auto d = make(true);
    signInTo(*d);
    const QString first = d->currentSignIn()->state;
    const QString firstVerifier = d->currentSignIn()->config->code_verifier;
    // The first press left the loading page showing, so the welcome page is brought back for its
    // button to be pressed again.
    d->gotoPage(SetupDialog::WelcomePage);
    signInTo(*d);
    QVERIFY(d->currentSignIn()->state != first);
    // The verifier must change along with the state, as each belongs to a single sign-in.
    QVERIFY(d->currentSignIn()->config->code_verifier != firstVerifier);
    QCOMPARE(callBack(d->callbackServer()->port(), "/callback?code=x&state=" + first).first, 400);
  }

  // A configuration sent again keeps the running server and its port.
  void secondConfigKeepsTheServer() {
    // The second configuration is a different object whose port nobody has set. It must be given
    // the port of the running server, or its redirect address would point elsewhere. The last
    // check makes sure no attempt to start a second server failed on the way.
    auto d = make(true);
    const int port = d->callbackServer()->port();
    auto again = provider();
    d->setConfig(again, true);
    QCOMPARE(d->callbackServer()->port(), port);
    QCOMPARE(again->port, port);
    QVERIFY(d->form()->welcomeErrorLabel->text() != QStringLiteral("Unable to start local server"));
  }

  // Without the provider's addresses the buttons wait and ask for the configuration again.
  void waitsForAUsableConfiguration() {
    // Built without the issuer and endpoints that provider() fills in, so there is no address to
    // send a browser to.
    auto bare = std::make_shared<mauth::openidcconfig>(QString(), QStringLiteral("/callback"), QStringLiteral("desktop"));
    auto d = make(true, bare);
    QSignalSpy again(d.get(), &SetupDialog::need_new_config);
    // The spy is set up after make(), so it sees just requests made from now on: the dialog must
    // keep asking without being prompted.
    QTRY_VERIFY_WITH_TIMEOUT(again.size() >= 1, 3000);
    const int asked = again.size();
    QTest::mouseClick(d->form()->pushButton, Qt::LeftButton);
    // The press asks once more at once instead of waiting for the next round. It opens no browser
    // yet but moves to the loading page, and the dialog remembers it.
    QCOMPARE(again.size(), asked + 1);
    QVERIFY(opened.isEmpty());
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    d->setConfig(provider(), true);
    // The remembered press is carried out as soon as a usable configuration arrives, without a
    // second click.
    QCOMPARE(opened.size(), 1);
    QVERIFY(d->currentSignIn());
    // An invalid one is asked for again after a second.
    QSignalSpy more(d.get(), &SetupDialog::need_new_config);
    // The same content as before, but marked invalid by the second argument.
    d->setConfig(provider(), false);
    QTRY_COMPARE_WITH_TIMEOUT(more.size(), 1, 3000);
  }

  // Page 0 is the welcome page, the first in the stack. The locked column marks the errors that
  // lead to the offer to update the card: payment, termination and expiry. A business lock or a
  // write lock shows the server's text instead, as an ordinary failure does.
  void signInAnswers_data() {
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("locked");
    QTest::newRow("first run, success") << true << int(Error::NoError) << int(SetupDialog::BackupInfoPage) << false;
    QTest::newRow("first run, payment lock") << true << int(Error::ReadPaymentLock) << 0 << true;
    QTest::newRow("first run, termination lock") << true << int(Error::TerminationExpireLock) << 0 << true;
    QTest::newRow("first run, business lock") << true << int(Error::ReadBusinessLock) << 0 << false;
    QTest::newRow("first run, write lock") << true << int(Error::WritePaymentLock) << 0 << false;
    QTest::newRow("re-sign-in, failure") << false << int(Error::UnkownError) << int(SetupDialog::ReauthPage) << false;
    QTest::newRow("re-sign-in, expired") << false << int(Error::ReadExpireLock) << int(SetupDialog::ReauthPage) << true;
  }
  void signInAnswers() {
    QFETCH(bool, initial);
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(bool, locked);
    auto d = make(initial);
    // Put on the loading page first, as it is during a real sign-in, so that the page compared
    // below is one the answer led to.
    d->setLoading("waiting");
    d->login_response(Error(Error::ErrorType(type), QStringLiteral("<i>Server says no</i>")),
                      QStringLiteral("https://account.example/?token=t0ken"), {"old-pc"});
    QCOMPARE(d->currentPage(), page);
    // Success has moved on to the next page and leaves no error text to look at.
    if (type == Error::NoError) return;
    QLabel* label = initial ? d->form()->welcomeErrorLabel : d->form()->reauthErrorLabel;
    QCOMPARE(label->textFormat(), Qt::PlainText);
    if (locked) {
      QCOMPARE(label->text(), QStringLiteral("Your account is locked. You can unlock it by updating your credit card"));
      // Read from the welcome page's button in both wizards: a lock changes its text even when the
      // re-sign-in page is the one shown.
      QCOMPARE(d->form()->pushButton->text(), QStringLiteral("Update Credit Card"));
      // From now on the button opens the account link and starts no sign-in.
      QPushButton* b = initial ? d->form()->pushButton : d->form()->reauthbutton;
      QCOMPARE(d->focusWidget(), b);  // the keyboard is on it as well
      QTest::mouseClick(b, Qt::LeftButton);
      // One page was opened and it holds the account link that came with the answer; the missing
      // sign-in shows that the button's old meaning is gone.
      QCOMPARE(opened.size(), 1);
      QVERIFY(MolvoTest::readFile(QUrl(opened.last()).toLocalFile()).contains("https://account.example/?token=t0ken"));
      QVERIFY(!d->currentSignIn());
      shot(d.get(), initial ? "failure-welcome-locked" : "failure-reauth-locked");
    } else {
      QCOMPARE(label->text(), QStringLiteral("<i>Server says no</i>"));
      if (!initial) shot(d.get(), "failure-reauth");
    }
  }

  // An existing user who signs in again has a device and folders already, so success ends the
  // wizard through the finish function, once, instead of leading on to the backup pages.
  void reSignInFinishes() {
    auto d = make(false);
    QCOMPARE(d->currentPage(), int(SetupDialog::ReauthPage));
    QCOMPARE(d->windowTitle(), QStringLiteral("Reauthorize your computer"));
    QList<Error> outcomes;
    d->setFinishedFunc([&](Error e) { outcomes << e; });
    d->login_response(Error(), QString(), {});
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.at(0).type(), Error::NoError);
    QVERIFY(d->currentPage() != int(SetupDialog::BackupInfoPage));
  }

  // Follows the backup page through a refused device, a bad name, a good name, refused folders and
  // finally no folders at all. The spies count over the whole test, so each later size includes
  // the requests before it.
  void deviceStep() {
    auto d = make(true);
    QSignalSpy device(d.get(), &SetupDialog::device_create_request);
    QSignalSpy folders(d.get(), &SetupDialog::add_backup_folders_request);
    d->login_response(Error(), QString(), {"Old-PC", "test-LAPTOP"});
    QTest::mouseClick(d->form()->pushButton_4, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::BackupPage));
    QCOMPARE(d->focusWidget(), d->form()->lineEdit);
    // The account's own letter case for a name it has, the typed one to show.
    QTest::mouseClick(d->form()->pushButton_5, Qt::LeftButton);
    QCOMPARE(device.size(), 1);
    // The names are compared without regard to letter case. The typed test-laptop matches the
    // account's test-LAPTOP, so the first argument is the account's spelling and the second the
    // typed one.
    QCOMPARE(device.at(0).at(0).toString(), QStringLiteral("test-LAPTOP"));
    QCOMPARE(device.at(0).at(1).toString(), QStringLiteral("test-laptop"));
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    // Refused for capacity: the fixed upgrade offer, whose link opens the account link.
    d->device_created(Error(Error::CapacityError, QStringLiteral("too many")));
    QCOMPARE(d->currentPage(), int(SetupDialog::BackupPage));
    QCOMPARE(d->form()->backupErrorLabel->textFormat(), Qt::RichText);
    QVERIFY(d->form()->backupErrorLabel->text().contains("<a href=\"#\">upgrade</a>"));
    shot(d.get(), "failure-backup-capacity");
    // No account link came with the sign-in: the brand's upgrade page, reached by keyboard.
    QStringList chain;
    // Tabs on until the error label has the focus. The bound of twelve ends the loop if the label
    // cannot be reached, and the recorded chain then shows where the focus went.
    for (int i = 0; i < 12 && d->focusWidget() != d->form()->backupErrorLabel; ++i) {
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      chain << (d->focusWidget() ? d->focusWidget()->objectName() : QStringLiteral("-"));
    }
    // The three entries named checkbox are the rows of the three folders made in initTestCase.
    QCOMPARE(chain, (QStringList{"listWidget", "checkbox", "checkbox", "checkbox", "pushButton_5", "backupErrorLabel"}));
    QTest::keyClick(d->form()->backupErrorLabel, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QVERIFY(MolvoTest::readFile(QUrl(opened.last()).toLocalFile()).contains("https://brand.example/upgrade"));
    // Another failure is plain text.
    d->setLoading("x");
    d->device_created(Error(Error::UnkownError, QStringLiteral("<b>nope</b>")));
    QCOMPARE(d->form()->backupErrorLabel->textFormat(), Qt::PlainText);
    QCOMPARE(d->form()->backupErrorLabel->text(), QStringLiteral("<b>nope</b>"));
    // A bad name stays on the page, its error under the name without moving the page, and
    // gone once the name is changed.
    d->form()->lineEdit->setText("a:b");
    // Taken before the error appears, to compare with the button's place afterwards: a page that
    // moved would put another control under the user's pointer.
    const QPoint nextAt = d->form()->pushButton_5->mapTo(d.get(), QPoint());
    QTest::mouseClick(d->form()->pushButton_5, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::BackupPage));
    QVERIFY2(d->form()->deviceNameErrorLabel->text().startsWith("This name cannot be used:"),
             qPrintable(d->form()->deviceNameErrorLabel->text()));
    QVERIFY(d->form()->deviceNameErrorLabel->text().contains("4 to 64 characters and none of ? / : \\ > < |"));
    for (defaultfolderwidget* row : d->folderRows())  // every folder still in full view
      QVERIFY(d->form()->listWidget->viewport()->rect().contains(row->geometry()));
    // Heights are mapped into the dialog because the label, field and list may sit in different
    // parents, whose own coordinates cannot be compared.
    const auto top = [&d](QWidget* w) { return w->mapTo(d.get(), QPoint()).y(); };
    QVERIFY(top(d->form()->deviceNameErrorLabel) > top(d->form()->lineEdit));
    QVERIFY(top(d->form()->deviceNameErrorLabel) < top(d->form()->listWidget));
    QCOMPARE(d->form()->pushButton_5->mapTo(d.get(), QPoint()), nextAt);
    shot(d.get(), "failure-device-name");
    // Still the one request from before: the bad name did not reach the client.
    QCOMPARE(device.size(), 1);
    // Turns a:b into a:, which is just as unusable. The error goes because the name was changed,
    // not because it became right; it is judged again at the next press.
    QTest::keyClick(d->form()->lineEdit, Qt::Key_Backspace);
    QVERIFY(d->form()->deviceNameErrorLabel->text().isEmpty());
    QCOMPARE(d->form()->deviceNameLabel->text(), QStringLiteral("Name of this computer in Molvocloud:"));
    // A new name, the three proposals in order.
    d->form()->lineEdit->setText("desk ");
    // "desk " loses its blank and is left with four characters, the shortest length allowed.
    QTest::mouseClick(d->form()->pushButton_5, Qt::LeftButton);
    QCOMPARE(device.size(), 2);
    QCOMPARE(device.at(1).at(0).toString(), QStringLiteral("desk"));
    // A created device is what sets off the request for the ticked folders; pressing the button
    // asked for the device alone.
    d->device_created(Error());
    QCOMPARE(folders.size(), 1);
    const QList<backup_folder> sent = folders.at(0).at(0).value<QList<backup_folder>>();
    // Desktop, Documents and Pictures, in the order of the rows.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(sent.at(0).name, QStringLiteral("Desktop"));
    QCOMPARE(sent.at(1).name, QStringLiteral("Documents"));
    QCOMPARE(sent.at(2).path, MolvoTest::homePath() + "/Pictures");
    d->added_backup_folders(Error(Error::UnkownError, QStringLiteral("folder refused")));
    QCOMPARE(d->currentPage(), int(SetupDialog::BackupPage));
    QCOMPARE(d->form()->backupErrorLabel->text(), QStringLiteral("folder refused"));
    // No folder ticked: no request, the sync introduction at once.
    d->folderRows().at(1)->checkBox()->setChecked(false);
    shot(d.get(), "page4-backup-one-unticked");
    // The boxes by keyboard: Tab from the list to each, Space unticks it.
    d->folderRows().at(1)->checkBox()->setChecked(true);
    d->form()->listWidget->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      QTest::keyClick(d->focusWidget(), Qt::Key_Space);
    }
    for (defaultfolderwidget* row : d->folderRows()) QVERIFY(!row->checked());
    d->device_created(Error());
    // The count stays at the one request from before.
    QCOMPARE(folders.size(), 1);
    QCOMPARE(d->currentPage(), int(SetupDialog::SyncInfoPage));
  }

  // Tries out the sync page's folder choice: the proposal, a long path, a network volume, the
  // program's own folder and the home folder. Then come a refusal by the client and finishing with
  // sync turned off.
  void syncStep() {
    auto d = make(true);
    QSignalSpy sync(d.get(), &SetupDialog::setup_sync_request_please);
    QList<Error> outcomes;
    d->setFinishedFunc([&](Error e) { outcomes << e; });
    d->gotoPage(SetupDialog::SyncPage);
    QVERIFY(d->form()->checkBox->isChecked());
    QVERIFY(d->form()->pushButton_7->isEnabled());
    QCOMPARE(d->syncLocation(), MolvoTest::homePath() + "/Molvocloud");
    // The location is there to read: the label has room and shows the path (or its ends).
    QLabel* where = d->form()->syncLocationLabel;
    QVERIFY2(where->width() >= 200, qPrintable(QString::number(where->width())));
    QVERIFY(where->text().endsWith("/Molvocloud"));
    QVERIFY(where->fontMetrics().horizontalAdvance(where->text()) <= where->contentsRect().width());
    // A long one is shortened in its middle to the label's room, both ends kept.
    d->form()->checkBox->setChecked(true);
    // Two parts of forty letters make a path too long for the label, which forces it to be
    // shortened.
    chosenFolder = MolvoTest::homePath() + "/" + QString(40, 'a') + "/" + QString(40, 'b');
    QTest::mouseClick(d->form()->pushButton_7, Qt::LeftButton);
    // The character is the ellipsis that marks the cut. It is polled for, as the text depends on
    // the layout's width.
    QTRY_VERIFY(where->text().contains(QChar(0x2026)));
    QVERIFY(where->text().startsWith("/") && where->text().endsWith("/Molvocloud"));
    // The label is shortened again as the layout settles on its width.
    QTRY_VERIFY(where->fontMetrics().horizontalAdvance(where->text()) <= where->contentsRect().width());
    // Shortening concerns the label's text alone; the location itself stays whole.
    QCOMPARE(d->syncLocation(), chosenFolder + "/Molvocloud");
    // A folder on a network volume is refused.
    const QString net = MolvoTest::makeTempFolder("net");
    const QString mountinfo = MolvoTest::homePath() + "/mountinfo";
    // The table lists the root as a local ext4 disk and the temporary folder as an nfs4 mount. The
    // folder is therefore seen as a network volume without a real one being mounted.
    QVERIFY(MolvoTest::writeFile(mountinfo, "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n2 1 0:50 / " + net.toUtf8() +
                                                " rw - nfs4 server:/export rw\n"));
    Platform::VolumeTable::setMountInfoFile(mountinfo);
    chosenFolder = net;
    QTest::mouseClick(d->form()->pushButton_7, Qt::LeftButton);
    // The refused choice is still shown as the location, with the error beside it. Finishing is
    // then refused too, so no request with this path goes out.
    QCOMPARE(d->syncLocation(), net + "/Molvocloud");
    QCOMPARE(d->form()->syncLocationLabel->toolTip(), net + "/Molvocloud");
    QCOMPARE(d->form()->syncErrorLabel->text(), QStringLiteral("Invalid location for sync. Must be on an internal drive"));
    shot(d.get(), "failure-sync-internal-drive");
    QTest::mouseClick(d->form()->pushButton_2, Qt::LeftButton);
    QCOMPARE(d->currentPage(), int(SetupDialog::SyncPage));
    QCOMPARE(d->form()->syncErrorLabel->text(),
             QStringLiteral("Invalid location for sync folder. Must be on an internal drive."));
    QCOMPARE(sync.size(), 0);
    // The setting belongs to the table, not to this dialog, so it is put back before the local
    // folders are tried.
    Platform::VolumeTable::setMountInfoFile(QString());
    // The program's own folder is refused with a box first.
    chosenFolder = QCoreApplication::applicationDirPath();
    QTest::mouseClick(d->form()->pushButton_7, Qt::LeftButton);
    QCOMPARE(boxes, QStringList{"invalid-sync-folder"});
    // The home folder is fine.
    chosenFolder = MolvoTest::homePath();
    QTest::mouseClick(d->form()->pushButton_7, Qt::LeftButton);
    // A good choice also clears the error the earlier one left.
    QCOMPARE(d->form()->syncErrorLabel->text(), QString());
    QTest::mouseClick(d->form()->pushButton_2, Qt::LeftButton);
    QCOMPARE(sync.size(), 1);
    QCOMPARE(sync.at(0).at(0).value<setup_sync_request>().local, MolvoTest::homePath() + "/Molvocloud");
    d->setup_sync(Error(Error::UnkownError, QStringLiteral("no room")));
    QCOMPARE(d->currentPage(), int(SetupDialog::SyncPage));
    QCOMPARE(d->form()->syncErrorLabel->text(), QStringLiteral("no room"));
    // Unticked: the change button is off and finishing reports success without a request.
    d->form()->checkBox->setChecked(false);
    QVERIFY(!d->form()->pushButton_7->isEnabled());
    // With sync turned off, finishing hides the window and reports success, though the request
    // before it had failed. The count of one is that earlier request.
    QTest::mouseClick(d->form()->pushButton_2, Qt::LeftButton);
    QCOMPARE(sync.size(), 1);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.at(0).type(), Error::NoError);
    QVERIFY(d->isHidden());
  }

  // Covers the hidden way in through the welcome picture: five clicks ask for a code. The code
  // then passes through the client's question for the name and its final answer to the last page.
  void installationCode() {
    auto d = make(true);
    QSignalSpy code(d.get(), &SetupDialog::install_by_code_please);
    QSignalSpy confirmed(d.get(), &SetupDialog::processInstallResponseNameOKResponse);
    QList<Error> outcomes;
    d->setFinishedFunc([&](Error e) { outcomes << e; });
    typedCode = QStringLiteral("AB-12-CD-E");
    // Four clicks must do nothing visible; the fifth, after the check, opens the prompt.
    for (int i = 0; i < 4; ++i) QTest::mouseClick(d->form()->welcome1, Qt::LeftButton);
    QCOMPARE(boxes.size(), 0);
    QTest::mouseClick(d->form()->welcome1, Qt::LeftButton);
    QCOMPARE(boxes, QStringList{"invalid-code"});  // seven characters without the dashes
    QCOMPARE(code.size(), 0);
    typedCode = QStringLiteral("AB-12-CD");
    // Five new clicks are needed, as the count starts over once the prompt was shown. Without its
    // dashes AB-12-CD has six characters, which is the length accepted, and it is sent in that
    // bare form.
    for (int i = 0; i < 5; ++i) QTest::mouseClick(d->form()->welcome1, Qt::LeftButton);
    QCOMPARE(code.size(), 1);
    QCOMPARE(code.at(0).at(0).toString(), QStringLiteral("AB12CD"));
    QCOMPARE(d->currentPage(), int(SetupDialog::LoadingPage));
    d->processInstallResponseNameOK(QStringLiteral("<b>Ann</b>"), QStringLiteral("ann@example.com"), Error());
    QCOMPARE(confirmed.size(), 1);
    QCOMPARE(confirmed.at(0).at(0).toBool(), true);
    // The box asking whether the name is right is now declined, and the same signal carries false.
    boxAnswer = QMessageBox::Abort;
    d->processInstallResponseNameOK(QStringLiteral("Ann"), QStringLiteral("a@b"), Error());
    QCOMPARE(confirmed.at(1).at(0).toBool(), false);
    d->processInstallResponse(Error(Error::UnkownError, QStringLiteral("code unknown")));
    QCOMPARE(d->currentPage(), int(SetupDialog::WelcomePage));
    QCOMPARE(d->form()->welcomeErrorLabel->text(), QStringLiteral("Unknown error: code unknown"));
    shot(d.get(), "failure-welcome-code");
    d->processInstallResponse(Error());
    QCOMPARE(d->currentPage(), int(SetupDialog::FinishedAutoSetupPage));
    QTest::mouseClick(d->form()->autosetup_finished_button_exit, Qt::LeftButton);
    QCOMPARE(outcomes.size(), 1);
    // Leaving from the last page reports a value of its own, not NoError, so whoever set the
    // finish function can tell the two apart.
    QCOMPARE(outcomes.at(0).type(), Error::ExitPlease);
    QVERIFY(d->isHidden());
  }

  void closingCancels() {
    auto d = make(true);
    QList<Error> outcomes;
    d->setFinishedFunc([&](Error e) { outcomes << e; });
    // Closes while work is under way, as the loading page is no reason to keep the window open.
    // The finish function must still be called, exactly once.
    d->setLoading(QStringLiteral("Connecting device and adding folders..."));
    d->close();
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.at(0).type(), Error::Cancelled);
  }

  // A layout is a list of entries parted by blanks. path:size is a file of that many bytes, @name
  // a link to a folder with a 5000-byte file, and a leading ! locks the entry's top folder. The
  // empty layout removes the root. In the second row 10, 20 and 30 bytes make three files and 60
  // bytes.
  void countFiles_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<qint64>("files");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("missing folder") << "" << qint64(0) << qint64(0);
    QTest::newRow("plain files and a sub-folder") << "a:10 sub/b:20 sub/deeper/c:30" << qint64(3) << qint64(60);
    QTest::newRow("hidden file and folder") << "a:10 .h:99 .hid/b:99" << qint64(1) << qint64(10);
    // Following the link would give two files and 5010 bytes.
    QTest::newRow("link to a big folder") << "a:10 @big" << qint64(1) << qint64(10);
    QTest::newRow("unreadable folder") << "a:10 !locked/b:99" << qint64(1) << qint64(10);
  }
  void countFiles() {
    QFETCH(QString, layout);
    QFETCH(qint64, files);
    QFETCH(qint64, bytes);
    const QString root = MolvoTest::makeTempFolder("count");
    const QString big = MolvoTest::makeTempFolder("big");
    MolvoTest::writeFile(big + "/huge", QByteArray(5000, 'x'));
    if (layout.isEmpty()) QDir(root).removeRecursively();
    bool locked = false;
    for (const QString& entry : layout.split(' ', Qt::SkipEmptyParts)) {
      if (entry.startsWith('@')) {
        QFile::link(big, root + "/" + entry.mid(1));
        continue;
      }
      QString path = entry.section(':', 0, 0);
      // The entry marked ! stands last in its layout, since locked stays set for entries after it.
      if (path.startsWith('!')) {
        path = path.mid(1);
        locked = true;
      }
      // The file is written first and the folder locked afterwards; the other way round the write
      // would fail. For locked/b the part before the slash, locked, loses its permissions.
      MolvoTest::writeFile(root + "/" + path, QByteArray(entry.section(':', 1).toInt(), 'x'));
      if (locked) QFile::setPermissions(root + "/" + path.section('/', 0, 0), QFileDevice::Permissions());
    }
    if (locked && getuid() == 0) QSKIP("root reads every folder");
    const defaultfolderwidget::CountResult r = CountFiles(root);
    QCOMPARE(r.files, files);
    QCOMPARE(r.bytes, bytes);
  }

  // The count runs beside the window: the row is built at once and tells when it is done.
  void rowCountsInTheBackground() {
    const QString tree = MolvoTest::makeTempFolder("tree");
    // Fifty folders of a thousand files of two bytes give the 50000 files and 100000 bytes
    // expected below. The tree is this large so that the count is still running when the row is
    // first looked at.
    for (int d = 0; d < 50; ++d) {
      const QString sub = tree + QStringLiteral("/d%1").arg(d);
      QDir().mkpath(sub);
      for (int f = 0; f < 1000; ++f) {
        QFile file(sub + QStringLiteral("/f%1").arg(f));
        file.open(QIODevice::WriteOnly);
        file.write("12");
      }
    }
    QElapsedTimer built;
    built.start();
    defaultfolderwidget row(QStringLiteral("Tree"), tree);
    // Read straight after the constructor: a count made inside it would already show a size here.
    QCOMPARE(row.checkBox()->text(), QStringLiteral("Tree - calculating size"));
    QVERIFY(row.checked());
    // The event loop keeps turning while the count runs.
    int ticks = 0;
    // Ticks each millisecond while the wait below runs the event loop. A count that blocked this
    // thread would hold the ticks back.
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(row.counted(), 60000);
    // The second half allows for a count that was over within five milliseconds, before the timer
    // had a chance to fire.
    QVERIFY(ticks > 0 || built.elapsed() < 5);
    QCOMPARE(row.result().files, qint64(50000));
    QCOMPARE(row.result().bytes, qint64(100000));
    QVERIFY(row.checkBox()->text().startsWith("Tree - "));
    QVERIFY(!row.checkBox()->text().contains("calculating"));
  }

  // Every page as the user sees it.
  void screenshots() {
    auto d = make(true);
    d->login_response(Error(), QString(), {});
    // The sizes are awaited first, or the backup page would be pictured with its counts
    // unfinished.
    for (defaultfolderwidget* row : d->folderRows()) QTRY_VERIFY_WITH_TIMEOUT(row->counted(), 10000);
    const QStringList names = {"page0-welcome", "page1-webview", "page2-loading", "page3-backupinfo", "page4-backup",
                               "page5-syncinfo", "page6-sync", "page7-reauth", "page8-finishedautosetup"};
    for (int page = 0; page < names.size(); ++page) {
      // The loading page needs a text to show, so it is reached through setLoading and not by its
      // index.
      if (page == SetupDialog::LoadingPage)
        d->setLoading(QStringLiteral("Configuring session"));
      else
        d->gotoPage(page);
      QVERIFY(!shot(d.get(), names.at(page)).isEmpty());
    }
  }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc file is included after it, where
// the class is known.
MOLVO_TEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
