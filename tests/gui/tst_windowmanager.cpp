#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <thread>

#include "auth/error.h"
#include "gui/dialogs/mauthpatcherrordialog.h"
#include "gui/dialogs/mountpointcreatedialog.h"
#include "gui/dialogs/mwaboutwindow.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/windowmanager.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

std::shared_ptr<mauth::error> failure(const QString& text) { return std::make_shared<mauth::error>(text); }

QList<MountpointCreateDialog*> nameDialogs() {
  QList<MountpointCreateDialog*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<MountpointCreateDialog*>(w))
      if (d->isVisible()) out << d;
  return out;
}

}  // namespace

class TestWindowManager : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    Prompt::setAnswerer(nullptr);
    MWSettings::instance()->setupIncomplete();
  }

  // The exception message waits for the main window and is shown at every showing; the pause
  // button is reached only through an open window.
  void mainWindowGetsTheStoredException() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    wm.setPauseButtonEnabled(false, QStringLiteral("Pausing..."));  // no window yet: nothing
    wm.sync_move_result(Error(Error::UnkownError, QStringLiteral("moved nowhere")));  // dropped
    QVERIFY(!wm.mainWindow());
    wm.setException(QStringLiteral("Client requires update"),
                    QStringLiteral("This client version has been disabled. Please update."));
    wm.showMainWindow();
    QVERIFY(wm.mainWindow() && wm.mainWindow()->isVisible());
    QCOMPARE(wm.mainWindow()->exceptionTitle(), QStringLiteral("Client requires update"));
    // A disabled version stops the window's controls, the pause button among them.
    QVERIFY(!wm.mainWindow()->pauseButtonEnabled());
    wm.setPauseButtonEnabled(true, QStringLiteral("Pause"));
    QVERIFY(wm.mainWindow()->pauseButtonEnabled());
    QPointer<mwGui> first = wm.mainWindow();
    emit first->windowClosedByUser();
    QTRY_VERIFY(first.isNull());
    wm.showMainWindow();
    QCOMPARE(wm.mainWindow()->exceptionTitle(), QStringLiteral("Client requires update"));
    wm.stop();
    QVERIFY(!wm.mainWindow());
    wm.showMainWindow();  // shutting down: no new window
    QVERIFY(!wm.mainWindow());
  }

  // Each window is new and relays all seven of its requests; closing it deletes it.
  void everyNewWindowIsRelayed() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QSignalSpy paused(&wm, &WindowManager::paused_toggled);
    QSignalSpy sync(&wm, &WindowManager::sync_toggled);
    QSignalSpy moved(&wm, &WindowManager::move_sync_to);
    QSignalSpy update(&wm, &WindowManager::update_button_clicked);
    QSignalSpy jobs(&wm, &WindowManager::download_job_started);
    QSignalSpy clear(&wm, &WindowManager::clear_user_downloads_requested);
    QPointer<mwGui> previous;
    for (int round = 1; round <= 2; ++round) {
      wm.showMainWindow();
      QPointer<mwGui> main = wm.mainWindow();
      QVERIFY(main);
      QVERIFY(main != previous);
      wm.showMainWindow();  // shown again: the same window
      QCOMPARE(wm.mainWindow(), main.data());
      emit main->paused_clicked();
      emit main->sync_toggled(true);
      emit main->move_sync_to(QStringLiteral("/home/u/Sync"));
      emit main->update_button_clicked();
      DownloadJobDescription job;
      job.uri = QStringLiteral("/Molvo/Sync/Photos");
      emit main->download_job_started(job);
      emit main->clearDownloadsRequested();
      for (QSignalSpy* spy : {&paused, &sync, &moved, &update, &jobs, &clear}) QCOMPARE(spy->count(), round);
      QCOMPARE(jobs.last().at(0).value<DownloadJobDescription>().uri, QStringLiteral("/Molvo/Sync/Photos"));
      QCOMPARE(moved.last().at(0).toString(), QStringLiteral("/home/u/Sync"));
      emit main->windowClosedByUser();
      QVERIFY(!wm.mainWindow());
      QTRY_VERIFY(main.isNull());
      // Results for a window that is not there are dropped.
      wm.sync_toggle_result(Error(Error::UnkownError, QStringLiteral("no")));
      wm.setPauseButtonEnabled(true, QStringLiteral("Pause"));
      previous = main;
    }
  }

  void fitToScreen_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("1500x1000 on 1440x900") << QSize(1500, 1000) << QSize(1440, 900) << QSize(1400, 900);
    QTest::newRow("1500x1000 on 1280x800") << QSize(1500, 1000) << QSize(1280, 800) << QSize(1200, 800);
    QTest::newRow("one side only") << QSize(1000, 1000) << QSize(1440, 900) << QSize(1000, 900);
    QTest::newRow("a fitting window is untouched") << QSize(700, 500) << QSize(1440, 900) << QSize(700, 500);
    QTest::newRow("exactly the screen") << QSize(1440, 900) << QSize(1440, 900) << QSize(1440, 900);
  }
  void fitToScreen() {
    QFETCH(QSize, window);
    QFETCH(QSize, screen);
    QFETCH(QSize, fitted);
    QCOMPARE(WindowManager::fitToScreen(window, screen), fitted);
  }

  // A window that fits is left as it is; a minimised one comes back.
  void showingRestoresAMinimisedWindow() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    wm.setScreenGeometry([] { return QRect(0, 0, 1440, 900); });
    wm.showMainWindow();
    const QSize size = wm.mainWindow()->size();
    wm.mainWindow()->setWindowState(Qt::WindowMinimized);
    wm.showMainWindow();
    QCOMPARE(wm.mainWindow()->size(), size);
    QVERIFY(!(wm.mainWindow()->windowState() & Qt::WindowMinimized));
  }

  // Before set-up nothing is asked of the customer service; after it, the push and the e-mail.
  // The e-mail function runs on the service's thread: its work is posted to this one, and does
  // nothing once the window has gone.
  void accountAfterSetUpOnly() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QList<std::function<void()>> waiting;
    wm.setWhenAccountReady([&waiting](std::function<void()> fn) { waiting << fn; });
    QSignalSpy pushes(&wm, &WindowManager::please_push_intercom);
    wm.showMainWindow();
    QCOMPARE(pushes.count(), 0);
    QCOMPARE(waiting.size(), 0);

    MWSettings::instance()->setupCompleted();
    wm.showMainWindow();
    QCOMPARE(pushes.count(), 1);
    QCOMPARE(waiting.size(), 1);
    // Run where the service runs it, then the window closes before the work arrives.
    std::thread service([fn = waiting.takeFirst()] { fn(); });
    service.join();
    QPointer<mwGui> main = wm.mainWindow();
    emit main->windowClosedByUser();
    QTRY_VERIFY(main.isNull());
    QCoreApplication::processEvents();  // the posted work finds no window
    QVERIFY(!wm.mainWindow());

    wm.showMainWindow();
    QCOMPARE(waiting.size(), 1);
    std::thread again([fn = waiting.takeFirst()] { fn(); });
    again.join();
    QCoreApplication::processEvents();
    QVERIFY(wm.mainWindow());
  }

  void signInRetryDialog() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    wm.mauth_patch_error(std::make_shared<mauth::error>(mauth::success_kind));  // nothing to tell
    QVERIFY(!wm.patchErrorDialog());
    wm.mauth_patch_error(failure(QStringLiteral("Device registration failed")));
    QPointer<MAuthPatchErrorDialog> dialog = wm.patchErrorDialog();
    QVERIFY(dialog && dialog->isVisible());
    dialog->hide();
    wm.mauth_patch_error(failure(QStringLiteral("Token refused")));
    QCOMPARE(wm.patchErrorDialog(), dialog.data());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("error_message_label"))->text(), QStringLiteral("Token refused"));
    wm.mauth_patch_error(std::make_shared<mauth::error>(mauth::success_kind));
    QVERIFY(!wm.patchErrorDialog());
    QTRY_VERIFY(dialog.isNull());
    wm.mauth_patch_error(failure(QStringLiteral("Again")));
    QVERIFY(wm.patchErrorDialog() && wm.patchErrorDialog() != nullptr);
    delete wm.patchErrorDialog();
  }

  // Each request opens a name dialog of its own, which answers through its function.
  void newNameDialogs() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QList<QStringList> answers;
    auto answer = [&answers](QString path, QString chosen) { answers << QStringList{path, chosen}; };
    wm.mountpoint_new_name(QStringLiteral("/home/u/Photos"), QStringLiteral("Photos"), QStringLiteral("taken"), answer);
    wm.mountpoint_new_name(QStringLiteral("/home/u/Work"), QStringLiteral("Work"), QStringLiteral("taken"), answer);
    QTRY_COMPARE(nameDialogs().size(), 2);
    for (MountpointCreateDialog* d : nameDialogs()) d->close();
    QTRY_COMPARE(nameDialogs().size(), 0);
  }

  // A backup folder that lost all or most of its files asks, without waiting, whether its backup
  // keeps them or follows; the answer goes back through the model, and a box closed without a
  // choice decides nothing. On screen, then answered by the user's click.
  void heldRemovalsAskTheUser_data() {
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QList<QVariantList>>("answers");
    QTest::newRow("keep") << 0 << QList<QVariantList>{{7, false}};
    QTest::newRow("follow") << 1 << QList<QVariantList>{{7, true}};
    QTest::newRow("closed") << -1 << QList<QVariantList>{};
  }
  void heldRemovalsAskTheUser() {
    QFETCH(int, chosen);
    QFETCH(QList<QVariantList>, answers);
    MountpointModel model;
    WindowManager wm(nullptr, nullptr, &model, nullptr, nullptr, nullptr);
    QSignalSpy answered(&model, &MountpointModel::heldRemovalsAnswered);
    Mountpoint mp(QStringLiteral("Photos"), QStringLiteral("/home/u/Photos"), Mountpoint::Backup);
    mp.id = 7;
    QStringList asked;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      asked << b.name << b.text;
      return chosen;
    });
    model.removalsHeld(mp, 2480, QStringLiteral("The folder /home/u/Photos is empty now."));
    QTRY_COMPARE(asked, QStringList({"held-removals", "2480 files are gone from the backup folder \"Photos\"."}));
    QList<QVariantList> got;
    for (const QList<QVariant>& a : answered) got << QVariantList{a.at(0).toInt(), a.at(1).toBool()};
    QCOMPARE(got, answers);
  }
  void aboutOffersTheUpdate() {
    QCoreApplication::setApplicationVersion(QStringLiteral("3.2.100.1000"));
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    int updates = 0;
    wm.showAbout(ClientVersion::fromString("3.2.104.1160"), [&] { ++updates; });
    MWAboutWindow* about = wm.aboutWindow();
    QVERIFY(about && about->isVisible());
    QPushButton* install = about->installButton();
    QTRY_VERIFY(install->isVisible() && install->isEnabled());
    QCOMPARE(install->text(), QString("Install update"));
    QTest::mouseClick(install, Qt::LeftButton);
    QCOMPARE(updates, 1);
    wm.showAbout(ClientVersion::fromString("3.2.104.1160"), [&] { ++updates; });
    QCOMPARE(wm.aboutWindow(), about);  // made once, then kept
  }
};

MOLVO_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
