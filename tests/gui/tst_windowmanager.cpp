#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include "gui/mainwindow/mwgui.h"
#include "gui/prompt.h"
#include "gui/dialogs/mwaboutwindow.h"
#include "gui/windowmanager.h"
#include "testenv.h"

class TestWindowManager : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Prompt::setAnswerer(nullptr); }

  // The exception message waits for the main window; the pause button changes only there.
  void mainWindowGetsTheStoredException() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QSignalSpy pushes(&wm, &WindowManager::please_push_intercom);
    wm.setPauseButtonEnabled(false, QStringLiteral("Pausing"));  // no window yet: nothing
    QVERIFY(!wm.mainWindow());
    wm.setException(QStringLiteral("Update needed"), QStringLiteral("This version is disabled"));
    wm.showMainWindow();
    QVERIFY(wm.mainWindow());
    QVERIFY(wm.mainWindow()->isVisible());
    QCOMPARE(wm.mainWindow()->exceptionTitle(), QString("Update needed"));
    // A disabled version stops the window's controls, the pause button among them.
    QVERIFY(!wm.mainWindow()->pauseButtonEnabled());
    wm.setPauseButtonEnabled(true, QStringLiteral("Pause"));
    QVERIFY(wm.mainWindow()->pauseButtonEnabled());
    wm.showMainWindow();
    QCOMPARE(pushes.count(), 2);
    wm.stop();
    QVERIFY(!wm.mainWindow() || !wm.mainWindow()->isVisible());
  }

  // The window's requests reach the application through the manager; closed by the user, the
  // window goes and the next request builds a new one.
  void windowSignalsAreRelayed() {
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    wm.showMainWindow();
    QPointer<mwGui> main = wm.mainWindow();
    QSignalSpy paused(&wm, &WindowManager::paused_toggled);
    QSignalSpy sync(&wm, &WindowManager::sync_toggled);
    QSignalSpy moved(&wm, &WindowManager::move_sync_to);
    QSignalSpy update(&wm, &WindowManager::update_button_clicked);
    QSignalSpy jobs(&wm, &WindowManager::download_job_started);
    QSignalSpy clear(&wm, &WindowManager::clearDownloadsRequested);
    emit main->paused_clicked();
    emit main->sync_toggled(true);
    emit main->move_sync_to(QStringLiteral("/home/u/Sync"));
    emit main->update_button_clicked();
    emit main->download_job_started(DownloadJobDescription());
    emit main->clearDownloadsRequested();
    QCOMPARE(paused.count(), 1);
    QCOMPARE(sync.at(0).at(0).toBool(), true);
    QCOMPARE(moved.at(0).at(0).toString(), QString("/home/u/Sync"));
    QCOMPARE(update.count(), 1);
    QCOMPARE(jobs.count(), 1);
    QCOMPARE(clear.count(), 1);
    emit main->windowClosedByUser();
    QVERIFY(!wm.mainWindow());
    QTRY_VERIFY(!main);
    wm.showMainWindow();
    QVERIFY(wm.mainWindow());
    QVERIFY(wm.mainWindow() != nullptr && wm.mainWindow()->isVisible());
  }

  // The backup-folder name question: taking the offered name answers it, declining answers empty.
  void newNameIsAnsweredOnce_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("name");
    QTest::newRow("take the offered name") << 0 << "Photos (2)";
    QTest::newRow("decline") << 1 << "";
    QTest::newRow("closed") << -1 << "";
  }
  void newNameIsAnsweredOnce() {
    QFETCH(int, choice);
    QFETCH(QString, name);
    Prompt::setAnswerer([choice](const Prompt::Box&) { return choice; });
    WindowManager wm(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    QList<QStringList> answers;
    wm.mountpoint_new_name(QStringLiteral("/home/u/Photos"), QStringLiteral("Photos (2)"), QStringLiteral("taken"),
                           [&](QString path, QString chosen) { answers << QStringList{path, chosen}; });
    QTRY_COMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0), QStringList({"/home/u/Photos", name}));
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
