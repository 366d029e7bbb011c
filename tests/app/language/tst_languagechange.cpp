/*
 * Drives a running client, started in Swedish against the emulator, and checks that its visible
 * words follow the language setting. The slots run in declaration order and share one client, so
 * the setting moves from Swedish to Finnish and at last to English, and a later slot relies on
 * what an earlier one left. Slots get the main window from openWindow and compare it with one of
 * the Wording tables through compareWording. Along the way, pictures walks the open window through
 * its pages and saves screenshots, which also exercises the browser and the download wizard in the
 * first two languages.
 */
#include <QApplication>
// Widgets can only be created under a QApplication, so the choice is made before testenv.h is
// included.
#define MOLVO_TEST_APPLICATION QApplication

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

#include "app/molvoworld.h"
#include "clientworld.h"
#include "emulator/emulator.h"
#include "gui/dialogs/mwaboutwindow.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "gui/widgets/mwmainwbutton.h"
#include "gui/windowmanager.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

// The words of each language the test looks for: the navigation bar, the settings page's
// first label, the language box and two tray entries.
struct Wording {
  // Compared as a whole list, so the order must be the one in which findChildren returns the
  // buttons.
  QStringList captions;
  QString languageLabel;
  QString boxText;
  // Only part of the menu: the tests ask whether these entries are contained in it, not whether
  // they are all of it.
  QStringList trayEntries;
};

// QString reads these narrow literals as UTF-8, so the file must stay in that encoding for the
// accented letters to match.
const Wording kSwedish{{"Säkerhetskopiering", "Återställ", "Överföringar", "Inställningar"},
                       "Språk:",
                       "Svenska",
                       {"Öppna", "Avsluta"}};
const Wording kFinnish{
    {"Varmuuskopio", "Palauta", "Siirrot", "Asetukset"}, "Kieli:", "Suomi", {"Avaa", "Lopeta"}};
const Wording kEnglish{
    {"Backup", "Restore", "Transfers", "Settings"}, "Language:", "English", {"Open", "Quit"}};

}  // namespace

// The running client with its main window open while the user changes the language in the
// settings page: everything open follows at once, and the choice is kept.
class TestLanguageChange : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  // Null until initTestCase has started the client, which supplies it.
  MolvoWorld* world = nullptr;

  // Can return null, so callers check the result. A window that is not exposed within 20 seconds
  // only gives a warning, and the checks that follow decide the outcome.
  mwGui* openWindow() {
    world->windowManager()->showMainWindow();
    mwGui* w = world->windowManager()->mainWindow();
    if (w && !QTest::qWaitForWindowExposed(w, 20000)) qWarning("the main window was not exposed");
    return w;
  }
  // Waits until the window object is destroyed, not merely hidden, so that the next openWindow
  // cannot hand back the same one. Does nothing when no window is open.
  void closeWindow() {
    if (mwGui* w = world->windowManager()->mainWindow()) {
      QPointer<mwGui> gone(w);
      w->close();
      QTRY_VERIFY(!gone);
    }
  }
  // Searches the first column of the folder the view shows now, not the whole tree. An unset
  // model, an empty folder or an unknown name gives an invalid index, which callers poll on while
  // a listing loads.
  static QModelIndex rowNamed(mwGui* w, const QString& name) {
    QTableView* view = w->ui()->tableView;
    if (!view->model() || !view->model()->rowCount(view->rootIndex())) return {};
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0, view->rootIndex()),
                                                       Qt::DisplayRole, name, 1, Qt::MatchExactly);
    // On an empty list value(0) gives a default, invalid index, where first() would not be
    // allowed.
    return found.value(0);
  }
  // A user's click on the row, twice to open a folder.
  static void click(mwGui* w, const QModelIndex& index, bool twice) {
    // visualRect answers in the viewport's coordinates, so the mouse events must go to the
    // viewport and not to the view itself.
    QTableView* view = w->ui()->tableView;
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // The double click follows a plain click on the same spot, so the row is already current when
    // the folder is opened.
    if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }
  static QStringList captions(mwGui* w) {
    QStringList out;
    for (MWMainWButton* b : w->findChildren<MWMainWButton*>()) out << b->caption->text();
    return out;
  }
  // Separators carry no words and are left out. Without a tray or a menu the list is empty, so a
  // test that looks for an entry fails instead of crashing.
  static QStringList trayEntries() {
    QStringList out;
    MWSystemTray* tray = Tray::ComponentPointer();
    if (!tray || !tray->menu()) return out;
    for (QAction* a : tray->menu()->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  }
  // Setting the index from code emits currentIndexChanged but not activated, so the client has to
  // react to the former for the choice to count. findText gives -1 for a name the box lacks.
  static void choose(mwGui* w, const QString& name) {
    QComboBox* box = w->ui()->s_languageCombobox;
    const int i = box->findText(name);
    QVERIFY2(i >= 0, qPrintable(name));
    box->setCurrentIndex(i);
  }
  static void compareWording(mwGui* w, const Wording& words) {
    // Only this first comparison waits. Once the captions match, the label and the language box
    // must already be right, which ties them to the same change.
    QTRY_COMPARE(captions(w), words.captions);
    QCOMPARE(w->ui()->label_2->text(), words.languageLabel);
    QCOMPARE(w->ui()->s_languageCombobox->currentText(), words.boxText);
  }

  // Every page and settings tab, the tray menu and the download wizard in the language shown.
  void pictures(mwGui* w, const QString& lang) {
    // The position in this list is the page's index in the stack: 0 is the backup page and 3 the
    // settings page.
    const QStringList pages = {"backup", "browser", "transfers", "settings"};
    for (int p = 0; p < pages.size(); ++p) {
      w->ui()->stackedWidget->setCurrentIndex(p);
      // The settings page gets no picture here because its tabs are pictured one by one below. It
      // comes last, so it is the page showing when the tab loop starts.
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
      // popup returns at once, where exec would block the test until the menu closed.
      menu->popup(w->mapToGlobal(QPoint(20, 20)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      QVERIFY(!MolvoTest::saveScreenshot(menu, lang + QStringLiteral("-tray-menu")).isEmpty());
      menu->hide();
    }
    // The download wizard over the browser, for a folder of the account.
    w->ui()->stackedWidget->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(w->remoteModel(), 20000);
    // On a second call in the same window the browser may still stand inside devbox. Pictured is
    // then listed already, and a search for devbox would wait in vain.
    if (!rowNamed(w, QStringLiteral("Pictured")).isValid()) {
      QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("devbox")).isValid(), 20000);
      click(w, rowNamed(w, QStringLiteral("devbox")), true);
    }
    QTRY_VERIFY_WITH_TIMEOUT(rowNamed(w, QStringLiteral("Pictured")).isValid(), 20000);
    // A single click selects the folder without opening it, which is what enables the download
    // button.
    click(w, rowNamed(w, QStringLiteral("Pictured")), false);
    QTRY_VERIFY(w->ui()->startDownloadButton->isEnabled());
    // Reports 2^36 bytes (64 GiB) free, so the wizard does not depend on the disk of the test
    // machine. It must be set before the click that brings the wizard up.
    mwDownloadWizardContinue::setFreeSpaceProbe([](const QString&) { return qint64(1) << 36; });
    QTest::mouseClick(w->ui()->startDownloadButton, Qt::LeftButton);
    mwDownloadWizardContinue* wizard = nullptr;
    // The assignment sits inside the polled expression, so the pointer is looked up again on each
    // try and is set once the loop ends.
    QTRY_VERIFY((wizard = w->findChild<mwDownloadWizardContinue*>()));
    QTRY_VERIFY_WITH_TIMEOUT(wizard->isPrepared(), 20000);
    QVERIFY(!MolvoTest::saveScreenshot(w, lang + QStringLiteral("-download-wizard")).isEmpty());
    QMetaObject::invokeMethod(wizard, "on_cancelButton_clicked");
    // Waits until the cancelled wizard is gone, or the next call's findChild could pick up the old
    // one.
    QTRY_VERIFY(!w->findChild<mwDownloadWizardContinue*>());
    mwDownloadWizardContinue::setFreeSpaceProbe(nullptr);
    w->ui()->stackedWidget->setCurrentIndex(3);
  }

 private slots:
  void initTestCase() {
    QString why;
    // The callback makes prompts answer 0, so that no box waits for a person, and stores Swedish
    // as the language the first slot expects.
    QVERIFY2(client.start(&why,
                          [] {
                            Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
                            MWSettings::instance()->setLanguage(QStringLiteral("sv"));
                          }),
             qPrintable(why));
    world = client.world();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    // Gives the account a device with one folder and one file, the path that pictures later walks
    // through.
    client.emulator().call([](emu::Emulator& e) {
      e.account().addMountpoint(QStringLiteral("devbox"), QStringLiteral("Pictured"));
      e.account().putFile(QStringLiteral("/devbox/Pictured/one.txt"), QByteArray("one"));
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
    // Becomes null if the window is destroyed, so a client that changed language by building a new
    // window would fail below.
    QPointer<mwGui> same(w);
    // A second window open beside it: the about window, which the client keeps for the whole run.
    world->windowManager()->showAbout(ClientVersion(), [] {});
    // The Swedish title is checked first, so that the Finnish one later proves a change in a
    // window that was already open.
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

  // Relies on the slot before it having left the client in Finnish, and checks that first.
  void trayMenuFollowsTheLanguage() {
    QCOMPARE(MWSettings::instance()->language(), QStringLiteral("fi"));
    // Prints the whole menu when it fails, while the loop below names just the entry that is
    // absent.
    QVERIFY2(trayEntries().contains(kFinnish.trayEntries.first()),
             qPrintable(trayEntries().join(QLatin1Char('|'))));
    for (const QString& entry : kFinnish.trayEntries)
      QVERIFY2(trayEntries().contains(entry), qPrintable(entry));
  }

  // closeWindow destroys the old window, so the words here come from building a new one and not
  // from retranslating.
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
    // The fallback is written back to the settings: "xx" goes in and "en" is read out.
    QTRY_COMPARE(MWSettings::instance()->language(), QStringLiteral("en"));
    // The open window follows, its language box too.
    compareWording(w, kEnglish);
    // The same words are checked again in a new window, since retranslating and building are
    // separate paths.
    closeWindow();
    w = openWindow();
    QVERIFY(w);
    compareWording(w, kEnglish);
  }
};

MOLVO_TEST_MAIN(TestLanguageChange)
#include "tst_languagechange.moc"
