#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <functional>

#include "app/molvoworld.h"
#include "clientworld.h"
#include "crashreporter/crashuploadwidget.h"
#include "emulator/emulator.h"
#include "gui/dialogs/accountlockeddialog.h"
#include "gui/dialogs/devicedeleteddialog.h"
#include "gui/dialogs/mfullscreenimageviewer.h"
#include "gui/dialogs/mountpointcreatedialog.h"
#include "gui/dialogs/msharedfiledialog.h"
#include "gui/dialogs/mwaboutwindow.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/dialogs/mwfiledetaildialog.h"
#include "gui/dialogs/newdesktoppatchdialog.h"
#include "gui/dialogs/shellcommandquestion.h"
#include "gui/dialogs/startupwindow.h"
#include "gui/dialogs/unfinishedmountpointdialog.h"
#include "gui/dialogs/updatereadydialog.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "gui/widgets/mwmainwbutton.h"
#include "gui/windowmanager.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

namespace {

// The words of each language the test looks for: the navigation bar, the settings page's
// first label, the language box and two tray entries.
struct Wording {
  QStringList captions;
  QString languageLabel;
  QString boxText;
  QStringList trayEntries;
};

const Wording kSwedish{{"Säkerhetskopiering", "Återställ", "Överföringar", "Inställningar"},
                       "Språk:",
                       "Svenska",
                       {"Öppna", "Avsluta"}};
const Wording kFinnish{
    {"Varmuuskopio", "Palauta", "Siirrot", "Asetukset"}, "Kieli:", "Suomi", {"Avaa", "Lopeta"}};
const Wording kEnglish{
    {"Backup", "Restore", "Transfers", "Settings"}, "Language:", "English", {"Open", "Quit"}};

QByteArray jpeg() {
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  return bytes;
}

}  // namespace

// The running client with its main window open while the user changes the language in the
// settings page: everything open follows at once, and the choice is kept.
class TestLanguageChange : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  MolvoWorld* world = nullptr;

  mwGui* openWindow() {
    world->windowManager()->showMainWindow();
    mwGui* w = world->windowManager()->mainWindow();
    if (w && !QTest::qWaitForWindowExposed(w, 20000)) qWarning("the main window was not exposed");
    return w;
  }
  void closeWindow() {
    if (mwGui* w = world->windowManager()->mainWindow()) {
      QPointer<mwGui> gone(w);
      w->close();
      QTRY_VERIFY(!gone);
    }
  }
  static QModelIndex rowNamed(mwGui* w, const QString& name) {
    QTableView* view = w->ui()->tableView;
    if (!view->model() || !view->model()->rowCount(view->rootIndex())) return {};
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                       Qt::DisplayRole, name, 1, Qt::MatchExactly);
    return found.value(0);
  }
  // A user's click on the row, twice to open a folder.
  static void click(mwGui* w, const QModelIndex& index, bool twice) {
    QTableView* view = w->ui()->tableView;
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  static QStringList captions(mwGui* w) {
    QStringList out;
    for (MWMainWButton* b : w->findChildren<MWMainWButton*>()) out << b->caption->text();
    return out;
  }
  static QStringList trayEntries() {
    QStringList out;
    MWSystemTray* tray = Tray::ComponentPointer();
    if (!tray || !tray->menu()) return out;
    for (QAction* a : tray->menu()->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  }
  static void choose(mwGui* w, const QString& name) {
    QComboBox* box = w->ui()->s_languageCombobox;
    const int i = box->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    box->setCurrentIndex(i);
  }
  static void compareWording(mwGui* w, const Wording& words) {
    QTRY_COMPARE(captions(w), words.captions);
    QCOMPARE(w->ui()->label_2->text(), words.languageLabel);
    QCOMPARE(w->ui()->s_languageCombobox->currentText(), words.boxText);
  }

  // Every page and settings tab, the tray menu and the download wizard in the language shown.
  void pictures(mwGui* w, const QString& lang) {
    const QStringList pages = {"backup", "browser", "transfers", "settings"};
    for (int p = 0; p < pages.size(); ++p) {
      w->ui()->stackedWidget->setCurrentIndex(p);
      if (p != 3)
        QVERIFY(!MolvoTest::saveScreenshot(w, lang + QStringLiteral("-page-") + pages.at(p)).isEmpty());
    }
    const QStringList tabs = {"general", "bandwidth", "schedule", "proxy", "sync"};
    for (int t = 0; t < tabs.size(); ++t) {
      w->ui()->tabWidget_2->setCurrentIndex(t);
      QVERIFY(!MolvoTest::saveScreenshot(w, lang + QStringLiteral("-settings-") + tabs.at(t)).isEmpty());
    }
    w->ui()->tabWidget_2->setCurrentIndex(0);
    if (MWSystemTray* tray = Tray::ComponentPointer(); tray && tray->menu()) {
      custommenu* menu = tray->menu();
      menu->popup(w->mapToGlobal(QPoint(20, 20)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QVERIFY(!MolvoTest::saveScreenshot(menu, lang + QStringLiteral("-tray-menu")).isEmpty());
      menu->hide();
    }
    // The download wizard over the browser, for a folder of the account.
    w->ui()->stackedWidget->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->remoteModel(), 20000);
    if (!rowNamed(w, QStringLiteral("Pictured")).isValid()) {
      QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("devbox")).isValid(), 20000);
      click(w, rowNamed(w, QStringLiteral("devbox")), true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("Pictured")).isValid(), 20000);
    click(w, rowNamed(w, QStringLiteral("Pictured")), false);
    QTRY_VERIFY(w->ui()->startDownloadButton->isEnabled());
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return qint64(1) << 36; });
    QTest::mouseClick(w->ui()->startDownloadButton, Qt::LeftButton);
    mwDownloadWizardContinue* wizard = nullptr;
    QTRY_VERIFY((wizard = w->findChild<mwDownloadWizardContinue*>()));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isPrepared(), 20000);
    QVERIFY(!MolvoTest::saveScreenshot(w, lang + QStringLiteral("-download-wizard")).isEmpty());
    QMetaObject::invokeMethod(wizard, "on_cancelButton_clicked");
    QTRY_VERIFY(!w->findChild<mwDownloadWizardContinue*>());
    mwDownloadWizardContinue::setFreeSpaceProbe(nullptr);
    w->ui()->stackedWidget->setCurrentIndex(3);
  }

  // The folder of the account's pictures open in the browser, and the file `name` in it chosen.
  void chooseInPictured(mwGui* w, const QString& name) {
    w->ui()->stackedWidget->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->remoteModel(), 20000);
    if (!rowNamed(w, name).isValid()) {
      if (!rowNamed(w, QStringLiteral("Pictured")).isValid()) {
        QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("devbox")).isValid(), 20000);
        click(w, rowNamed(w, QStringLiteral("devbox")), true);
      }
      QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("Pictured")).isValid(), 20000);
      click(w, rowNamed(w, QStringLiteral("Pictured")), true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, name).isValid(), 20000);
    click(w, rowNamed(w, name), false);
  }
  mwFileDetailDialog* openDetails(mwGui* w, const QString& name) {
    chooseInPictured(w, name);
    QMetaObject::invokeMethod(w, "menuRequestViewDetails");
    return w->findChild<mwFileDetailDialog*>();
  }
  static void closeDetails(mwGui* w) {
    if (auto* d = w->findChild<mwFileDetailDialog*>()) QTest::mouseClick(d->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!w->findChild<mwFileDetailDialog*>());
  }
  static QMessageBox* shownBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box;
    return nullptr;
  }
  // The words of the named label or button of a window; of a visible one where several are named
  // alike (the buttons of the revisions, made anew at a change).
  static QString textOf(QWidget* window, const char* name) {
    for (QWidget* child : window->findChildren<QWidget*>(QLatin1String(name))) {
      if (!child->isVisible() && window->isVisible()) continue;
      if (auto* label = qobject_cast<QLabel*>(child)) return label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(child)) return button->text();
    }
    return QString();
  }

  // A window the user can have open while choosing a language: how it opens over the running
  // client, where one of its texts is (one built from the window's state where it has such),
  // that text in Finnish and in Swedish, and how it closes. An overlay is drawn with the main
  // window it lies over.
  struct OpenWindow {
    QString name;
    std::function<QWidget*(mwGui*)> open;
    std::function<QString(QWidget*)> text;
    QString finnish;
    QString swedish;
    std::function<void(QWidget*)> close;
    bool overlay = false;
  };
  QList<OpenWindow> openWindows() {
    const QString product = WhiteLabel::Get()->productDisplayName();
    const auto label = [](const char* name) {
      return [name](QWidget* window) { return textOf(window, name); };
    };
    const auto remove = [](QWidget* window) { delete window; };
    return {
        {"update ready",
         [](mwGui*) {
           return new UpdateReadyDialog(ClientVersion(9, 1, 0, 0), QStringLiteral("Molvo Cloud"),
                                        [](bool) {});
         },
         // The countdown is worded anew every second; the button is not.
         [](QWidget* window) {
           return textOf(window, "cancelButton") + QLatin1Char('|') + textOf(window, "countdownLabel");
         },
         "Ei nyt|Päivitys odottaa sinua. Tämä ikkuna sulkeutuu: ",
         "Inte nu|Uppdateringen väntar på dig. Det här fönstret stängs om ",
         [](QWidget* window) { window->close(); }},
        {"new desktop app",
         [](mwGui*) {
           return new NewDesktopPatchDialog(QStringLiteral("9.1"), QStringLiteral("Molvo Cloud"));
         },
         label("titleLabel"), "Päivitys saatavilla", "Uppdatering tillgänglig",
         [](QWidget* window) { window->close(); }},
        // After a name it refused: the question says why, in the language of the moment.
        {"backup folder name",
         [](mwGui*) {
           auto* dialog =
               new MountpointCreateDialog(QStringLiteral("/home/user/Photos"), QStringLiteral("Photos"),
                                          QStringLiteral("taken"), [](QString, QString) {});
           dialog->show();
           dialog->findChild<QLineEdit*>(QStringLiteral("input"))->setText(QStringLiteral(".."));
           QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("submitButton")), Qt::LeftButton);
           return dialog;
         },
         label("questionLabel"),
         "Nimi ei saa olla tyhjä, ”.” tai ”..”, eikä se saa sisältää merkkiä ”/”. Kirjoita toinen nimi.",
         "Namnet får inte vara tomt, ”.” eller ”..” och får inte innehålla ”/”. Skriv ett annat namn.",
         [](QWidget* window) { window->close(); }},
        {"shell command question",
         [](mwGui*) -> QWidget* {
           ShellCommandQuestion::ask(ShellCommandQuestion::AddToBackup, QStringLiteral("/home/user/Music"),
                                     [](bool) {});
           return QTest::qWaitFor([] { return shownBox() != nullptr; }, 5000) ? shownBox() : nullptr;
         },
         [](QWidget* window) {
           auto* box = qobject_cast<QMessageBox*>(window);
           return box->text() + QLatin1Char('|') + box->buttons().value(0)->text();
         },
         "Lisätäänkö ”/home/user/Music” varmuuskopioon?|Lisää varmuuskopioon",
         "Lägg till ”/home/user/Music” i säkerhetskopieringen?|Lägg till i säkerhetskopiering",
         [](QWidget* window) { qobject_cast<QMessageBox*>(window)->reject(); }},
        {"account locked",
         [](mwGui*) {
           auto* dialog = new AccountLockedDialog;
           // No asking the service while the test looks.
           dialog->setIntervals(3600000, 1000, 3600000, 3600000);
           return dialog;
         },
         label("titleLabel"), "Tilisi on lukittu.", "Ditt konto har låsts.", remove},
        {"device deleted", [](mwGui*) { return new DeviceDeletedDialog(nullptr); }, label("resetButton"),
         "Palauta", "Återställ", remove},
        {"unfinished backup folders",
         [](mwGui*) { return new UnfinishedMountpointDialog({QStringLiteral("Photos")}); },
         [](QWidget* window) { return window->windowTitle(); }, "Poistetut kansiot", "Borttagna mappar",
         remove},
        // The second step, whose title quotes its button.
        {"crash report",
         [](mwGui*) {
           Crashreporter::FullReport report;
           Crashreporter::HelpfulFile log;
           log.path = QStringLiteral("/logs/a.log");
           log.size = 1000;
           report.files = {log};
           return new CrashUploadWidget(false, QStringLiteral("Molvocloud"), report);
         },
         label("title_label"),
         "Lähetä sovelluksen lokit ja vianetsintätiedot kohteeseen Molvocloud\n\nLähetä painamalla ”Lähetä”",
         "Skicka programloggar och felsökningsinformation till Molvocloud\n\nTryck på ”Ladda upp” för att "
         "skicka",
         remove},
        // With its versions listed, each with the buttons made for it.
        {"file details",
         [this](mwGui* w) -> QWidget* {
           mwFileDetailDialog* dialog = openDetails(w, QStringLiteral("photo.jpg"));
           const bool listed =
               dialog &&
               QTest::qWaitFor([dialog] { return !textOf(dialog, "downloadButton").isEmpty(); }, 20000);
           return listed ? dialog : nullptr;
         },
         [](QWidget* window) {
           return textOf(window, "versionHistoryLabel") + QLatin1Char('|') + textOf(window, "downloadButton");
         },
         "Versiohistoria|Lataa", "Versionshistorik|Ladda ned",
         [this](QWidget*) { closeDetails(mainWindow()); }, true},
        {"full-screen image",
         [this](mwGui* w) -> QWidget* {
           mwFileDetailDialog* dialog = openDetails(w, QStringLiteral("photo.jpg"));
           if (!dialog) return nullptr;
           QTest::mouseDClick(dialog->preview(), Qt::LeftButton);
           return QTest::qWaitFor([dialog] { return dialog->viewer() != nullptr; }, 5000) ? dialog->viewer()
                                                                                          : nullptr;
         },
         [](QWidget* window) {
           return qobject_cast<MFullScreenImageViewer*>(window)->contextActions().value(0)->text();
         },
         "Seuraava kuva", "Nästa bild",
         [this](QWidget* window) {
           QPointer<QWidget> viewer(window);
           QMetaObject::invokeMethod(window, "escapePressed");
           QTRY_VERIFY(!viewer);
           closeDetails(mainWindow());
         }},
        {"share",
         [this](mwGui* w) -> QWidget* {
           chooseInPictured(w, QStringLiteral("one.txt"));
           QMetaObject::invokeMethod(w, "menuRequestShare");
           return w->findChild<MSharedFileDialog*>();
         },
         [](QWidget* window) {
           return textOf(window, "publicUrl") + QLatin1Char('|') + textOf(window, "closeButton");
         },
         "Julkinen linkki|Sulje", "Offentlig länk|Stäng",
         [](QWidget* window) {
           QTest::mouseClick(qobject_cast<MSharedFileDialog*>(window)->closeButton(), Qt::LeftButton);
         },
         true},
        {"start-up, paused",
         [](mwGui* w) {
           auto* startup = new StartupWindow(w->size(), w);
           startup->launch(StartupMode::Paused);
           return startup;
         },
         label("label"), product + " käynnistettiin keskeytettynä", product + " startades i pausat läge",
         remove, true},
    };
  }
  mwGui* mainWindow() { return world->windowManager()->mainWindow(); }

 private slots:
  void initTestCase() {
    QString why;
    QVERIFY2(client.start(&why,
                          [] {
                            Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
                            MWSettings::instance()->setLanguage(QStringLiteral("sv"));
                          }),
             qPrintable(why));
    world = client.world();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    client.emulator().call([](emu::Emulator& e) {
      e.account().addMountpoint(QStringLiteral("devbox"), QStringLiteral("Pictured"));
      e.account().putFile(QStringLiteral("/devbox/Pictured/one.txt"), QByteArray("one"));
      e.account().putFile(QStringLiteral("/devbox/Pictured/photo.jpg"), jpeg());
    });
  }
  void cleanupTestCase() { closeWindow(); }

  void startsInTheStoredLanguage() {
    mwGui* w = openWindow();
    QVERIFY(w);
    w->ui()->stackedWidget->setCurrentIndex(3);
    compareWording(w, kSwedish);
    for (const QString& entry : kSwedish.trayEntries)
      QVERIFY2(trayEntries().contains(entry), qPrintable(entry));
    pictures(w, QStringLiteral("sv"));
  }

  void choosingALanguageRetranslatesWhatIsOpen() {
    mwGui* w = openWindow();
    QVERIFY(w);
    QPointer<mwGui> same(w);
    // A second window open beside it: the about window, which the client keeps for the whole run.
    world->windowManager()->showAbout(ClientVersion(), [] {});
    MWAboutWindow* about = world->windowManager()->aboutWindow();
    QVERIFY(about);
    QCOMPARE(about->windowTitle(), QStringLiteral("Om Molvo Cloud"));
    choose(w, QStringLiteral("Suomi"));
    QCOMPARE(MWSettings::instance()->language(), QStringLiteral("fi"));
    // The same window, still open, now in Finnish.
    QVERIFY(same && w->isVisible());
    compareWording(w, kFinnish);
    QCOMPARE(w->ui()->tabWidget_2->tabText(0), QStringLiteral("Yleiset"));
    QCOMPARE(w->ui()->tabWidget_2->tabText(4), QStringLiteral("Synkronointi"));
    QCOMPARE(about->windowTitle(), QStringLiteral("Tietoja: Molvo Cloud"));
    about->hide();
    pictures(w, QStringLiteral("fi"));
    // Kept for the next start.
    QCOMPARE(QSettings().value(QStringLiteral("locale/language")).toString(), QStringLiteral("fi"));
  }

  void trayMenuFollowsTheLanguage() {
    QCOMPARE(MWSettings::instance()->language(), QStringLiteral("fi"));
    QVERIFY2(trayEntries().contains(kFinnish.trayEntries.first()),
             qPrintable(trayEntries().join(QLatin1Char('|'))));
    for (const QString& entry : kFinnish.trayEntries)
      QVERIFY2(trayEntries().contains(entry), qPrintable(entry));
  }

  // Each window open over the running client while the user chooses another language in the
  // settings page: it shows the new language at once. Drawn in Swedish.
  void openWindowsFollowTheLanguage_data() {
    QTest::addColumn<int>("row");
    const QList<OpenWindow> rows = openWindows();
    for (int i = 0; i < rows.size(); ++i) QTest::newRow(qPrintable(rows.at(i).name)) << i;
  }
  void openWindowsFollowTheLanguage() {
    QFETCH(int, row);
    const OpenWindow window = openWindows().at(row);
    mwGui* w = openWindow();
    QVERIFY(w);
    // The boxes go to the screen, as the user has them, not to the test's answerer.
    Prompt::setAnswerer(nullptr);
    // The steps after this one find the client as they expect it: its answerer, in Finnish.
    const auto restore = qScopeGuard([] {
      Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
      MWSettings::instance()->setLanguage(QStringLiteral("fi"));
    });
    if (MWSettings::instance()->language() != QLatin1String("fi")) choose(w, QStringLiteral("Suomi"));
    compareWording(w, kFinnish);
    QPointer<QWidget> shown = window.open(w);
    QVERIFY2(shown, "the window did not open");
    if (!shown->isVisible()) shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    QTRY_VERIFY2(window.text(shown).startsWith(window.finnish), qPrintable(window.text(shown)));
    choose(w, QStringLiteral("Svenska"));
    QTRY_VERIFY2(shown && window.text(shown).startsWith(window.swedish),
                 qPrintable(shown ? window.text(shown) : QStringLiteral("closed")));
    QString picture = QStringLiteral("sv-open-") + window.name;
    picture.replace(QRegularExpression(QStringLiteral("[^a-z-]+")), QStringLiteral("-"));
    QVERIFY(!MolvoTest::saveScreenshot(window.overlay ? w : shown.data(), picture).isEmpty());
    window.close(shown);
  }

  void reopenedWindowShowsTheStoredLanguage() {
    closeWindow();
    mwGui* w = openWindow();
    QVERIFY(w);
    compareWording(w, kFinnish);
  }

  // A language whose catalog the client lacks (a hand-edited setting, an older version's
  // code) shows English, and the setting says so.
  void languageWithoutCatalogFallsBackToEnglish() {
    mwGui* w = openWindow();
    QVERIFY(w);
    MWSettings::instance()->setLanguage(QStringLiteral("xx"));
    QTRY_COMPARE(MWSettings::instance()->language(), QStringLiteral("en"));
    // The open window follows, its language box too.
    compareWording(w, kEnglish);
    closeWindow();
    w = openWindow();
    QVERIFY(w);
    compareWording(w, kEnglish);
  }
};

MOLVO_TEST_MAIN(TestLanguageChange)
#include "tst_languagechange.moc"
