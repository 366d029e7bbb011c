/*
 * Runs a whole client against the emulator in one long scenario, from the tray menu to a finished
 * upload. The pause is set inside the client's start, and everything later builds on the step
 * before it, so the order of the checks cannot be changed freely. Most outcomes arrive through the
 * event loop and are therefore polled with a time limit.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAction>
#include <QLabel>
#include <QPointer>

#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "clientworld.h"
#include "gui/widgets/custommenu.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"
#include "gui/dialogs/startupwindow.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/windowmanager.h"
#include "profile.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "testenv.h"

// The running client started while paused: the main window the tray opens is covered by the
// start-up overlay's paused notice, whose resume link resumes the client, which then backs up.
class TestPausedStart : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  // Null until initTestCase has started the client.
  MolvoWorld* world = nullptr;

  // Gives null while no overlay is visible, which lets callers poll it; hidden ones are passed
  // over.
  static StartupWindow* overlay(mwGui* w) {
    for (StartupWindow* s : w->findChildren<StartupWindow*>())
      if (s->isVisible()) return s;
    return nullptr;
  }

  // Asks the emulator anew on each call and returns the keys of the completed uploads as a list of
  // its own.
  QStringList uploaded() {
    return client.emulator().call([](emu::Emulator& e) { return e.state<emu::UploadService>().complete.keys(); });
  }

 private slots:
  void initTestCase() {
    QString why;
    // The callback runs as part of start() and sets the pause there, so that the client comes up
    // in the Paused mode awaited below. It also answers each prompt with choice 0, so none waits
    // for a user.
    QVERIFY2(client.start(&why,
                          [] {
                            Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
                            MWSettings::instance()->setPaused(true);
                          }),
             qPrintable(why));
    world = client.world();
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->startupMode() == StartupMode::Paused, 20000);
  }

  void resumeLinkOfTheOverlayResumesTheClient() {
    MWSystemTray* tray = Tray::ComponentPointer();
    QVERIFY(tray && tray->menu());
    QAction* open = nullptr;
    for (QAction* a : tray->menu()->actions())
      if (a->text() == QStringLiteral("Open")) open = a;
    QVERIFY(open);
    open->trigger();
    QTRY_VERIFY(world->windowManager()->mainWindow());
    QPointer<mwGui> w = world->windowManager()->mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w.data()));
    QTRY_VERIFY(overlay(w));
    QPointer<StartupWindow> notice = overlay(w);
    const QString product = WhiteLabel::Get()->productDisplayName();
    auto* title = notice->findChild<QLabel*>(QStringLiteral("label"));
    auto* link = notice->findChild<QLabel*>(QStringLiteral("label_2"));
    // Translated in the overlay's own context, so the expected text follows the language in use.
    QTRY_COMPARE(title->text(), QCoreApplication::translate("StartupWindow", "%1 was started as paused").arg(product));
    QVERIFY(link->text().contains(QStringLiteral("<a href=\"#\">")));
    QCOMPARE(notice->size(), w->size());
    // The window under the notice keeps its size while it is covered.
    QCOMPARE(w->minimumSize(), w->size());
    // Minimum and maximum both equal to the current size mean that the window cannot be resized
    // under the notice.
    QCOMPARE(w->maximumSize(), w->size());
    MolvoTest::saveScreenshot(w.data(), QStringLiteral("client-started-paused"));
    QVERIFY(MWSettings::instance()->paused());
    // While paused there may be no coordinator at all, or one that is not built yet; both mean
    // that no backup has begun.
    QVERIFY(!world->backupCoordinator() || !world->backupCoordinator()->isBuilt());

    // Emits the label's signal directly, which spares the test from finding the link's position in
    // the text.
    emit link->linkActivated(QStringLiteral("#"));
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->startupMode() == StartupMode::Done, 10000);
    QTRY_VERIFY(notice.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!MWSettings::instance()->paused(), 20000);
    // The size lock is lifted again once the notice is gone.
    QTRY_VERIFY(w->maximumSize() != w->size());
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);

    // Backing up, as a resumed client does.
    const QString folder = MolvoTest::makeTempFolder(QStringLiteral("resumed"));
    // Written before the folder is added, so the file is already there when the folder is first
    // read.
    QVERIFY(MolvoTest::writeFile(folder + QStringLiteral("/after-resume.txt"), "backed up once resumed"));
    world->mountpointModel()->drop(folder);
    // The lambda is called inside the macro's expression, so each poll fetches a fresh list. Only
    // the end of the path is compared, which leaves open what the upload key puts before the file
    // name.
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
          for (const QString& p : uploaded())
            if (p.endsWith(QStringLiteral("/after-resume.txt"))) return true;
          return false;
        }(),
        qPrintable(uploaded().join(' ')), 60000);
    w->close();
    QTRY_VERIFY(w.isNull());
  }
};

MOLVO_TEST_MAIN(TestPausedStart)
#include "tst_pausedstart.moc"
