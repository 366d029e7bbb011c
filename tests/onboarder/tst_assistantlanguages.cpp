// The wizard in the languages of its users: every page drawn in German and in French, with the
// texts of each page translated, and the browser's sign-in pages in the same language.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>

// Widgets need a QApplication; a QCoreApplication or QGuiApplication is not enough to create them.
// The name is set ahead of the project's headers.
#define MOLVO_TEST_APPLICATION QApplication
#include "auth/openidcconfig.h"
#include "onboarder/browserutil.h"
#include "onboarder/defaultfolderwidget.h"
#include "onboarder/setupdialog.h"
#include "onboarder/setupdialogform.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// Settings of a first run in the given language. The brand name set here is the one the translated
// welcome titles in the data rows end with.
std::shared_ptr<app_settings> settings(const QString& language) {
  auto s = std::make_shared<app_settings>();
  s->whitelabel_shortname = QStringLiteral("Molvocloud");
  s->whitelabel_syncfolder_name = QStringLiteral("Molvocloud");
  s->whitelabel_link_color = QStringLiteral("#0000ff");
  s->settings_language = language;
  s->settings_local_device_name = QStringLiteral("test-laptop");
  s->settings_sync_folder_location = MolvoTest::homePath() + "/Molvocloud";
  s->appdatadir = MolvoTest::homePath() + "/appdata";
  s->upgradeurl = QStringLiteral("https://brand.example/upgrade");
  s->settings_initialsetup = true;
  return s;
}

// A provider with just an issuer, an authorisation address, the code flow and S256. The pages are
// merely drawn here, so no sign-in is carried out against it.
std::shared_ptr<mauth::openidcconfig> provider() {
  auto cfg = std::make_shared<mauth::openidcconfig>(QString(), QStringLiteral("/callback"),
                                                    QStringLiteral("desktop"));
  cfg->ptr = std::make_shared<mauth::identityobj>();
  cfg->ptr->issuer = QStringLiteral("https://signin.example/auth/realms/molvocloud");
  cfg->ptr->authorization_endpoint = cfg->ptr->issuer + "/protocol/openid-connect/auth";
  cfg->ptr->response_types_supported = {"code"};
  cfg->ptr->code_challenge_methods_supported.push_back(QStringLiteral("S256"));
  return cfg;
}

}  // namespace

// One data-driven test, run once for German and once for French. Each run installs its own
// catalogue, builds a fresh dialog and leaves pictures and the browser's page as artefacts.
class TestAssistantLanguages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QDir().mkpath(MolvoTest::homePath() + "/appdata/log");
    // Only the folders that are there are proposed.
    for (const char* f : {"Desktop", "Documents", "Pictures"}) QDir().mkpath(MolvoTest::homePath() + "/" + f);
    onboarderResources();
    // Answers that the browser was opened without starting one.
    browserutil::setOpener([](const QString&) { return true; });
  }

  void everyPageInTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("welcome");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QByteArray>("success");
    QTest::newRow("de") << "de"
                        << "Willkommen bei Molvocloud"
                        << "WEITER" << QByteArray("Anmeldung erfolgreich");
    // The page is compared as bytes, so the accented letter is spelled out as its two UTF-8 bytes.
    // The u after \xa9 is no hexadecimal digit and so ends the escape.
    QTest::newRow("fr") << "fr"
                        << "Bienvenue dans Molvocloud"
                        << "SUIVANT" << QByteArray("Connexion r\xc3\xa9ussie");
  }
  void everyPageInTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, welcome);
    QFETCH(QString, next);
    QFETCH(QByteArray, success);
    // As the assistant does on the client's first message.
    QTranslator catalog;
    // The row's language picks the file: de loads :/res/lang/onboarder_de.qm. The resources were
    // registered in initTestCase.
    QVERIFY(catalog.load(QStringLiteral(":/res/lang/onboarder_%1.qm").arg(language)));
    // Installed before the dialog is built, so its texts are looked up in this catalogue from the
    // start.
    QCoreApplication::installTranslator(&catalog);
    SetupDialog d(settings(language));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d, 20000));
    d.setConfig(provider(), true);
    QCOMPARE(d.form()->welcomeTitle->text(), welcome);
    QCOMPARE(d.form()->pushButton_5->text(), next);
    // The proposed folders under their names in the language, their sizes counted.
    d.login_response(Error(), QString(), {});
    // Waits until the rows have their sizes, so the pictures do not show a count still running.
    // With no rows this loop would pass unnoticed, hence the check after it.
    for (defaultfolderwidget* row : d.folderRows()) QTRY_VERIFY_WITH_TIMEOUT(row->counted(), 10000);
    QVERIFY(!d.folderRows().isEmpty());
    const QStringList names = {"page0-welcome",    "page1-webview", "page2-loading",
                               "page3-backupinfo", "page4-backup",  "page5-syncinfo",
                               "page6-sync",       "page7-reauth",  "page8-finishedautosetup"};
    for (int page = 0; page < names.size(); ++page) {
      // The loading page carries a text of its own, so it is entered through setLoading; the
      // others need just their index.
      if (page == SetupDialog::LoadingPage)
        d.setLoading(SetupDialog::tr("Waiting for login hint from browser"));
      else
        d.gotoPage(page);
      QVERIFY(!MolvoTest::saveScreenshot(&d, language + QLatin1Char('-') + names.at(page)).isEmpty());
    }
    // The window title follows the page, in the language too.
    d.gotoPage(3);
    // Compares against the English title: seeing it here would mean the text was not translated.
    QVERIFY2(d.windowTitle() != QStringLiteral("Add folders to back up"), qPrintable(d.windowTitle()));
    // The page the browser shows once the sign-in came back.
    const QByteArray page = browserutil::loginSuccessWindow();
    QVERIFY2(page.contains(success), page.constData());
    QFile html(MolvoTest::artefactsFolder() +
               QStringLiteral("/%1-browser-login-successful.html").arg(language));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write(page);
    // Taken out again so the next row's catalogue does not lie on top of this one.
    QCoreApplication::removeTranslator(&catalog);
  }
};

MOLVO_TEST_MAIN(TestAssistantLanguages)
#include "tst_assistantlanguages.moc"
