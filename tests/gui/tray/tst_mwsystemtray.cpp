#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <functional>

#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/custommenu.h"
#include "sync/transforms/transformmodel.h"
#include "screenshot.h"
#include "testenv.h"

// The test desktop has no system tray, like a headless session: no watcher on its bus and no
// tray on its X server.
class TestSystemTray : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Tray::stop(); }

  void runsWithoutASystemTray() {
    QVERIFY(!Tray::show());  // not started
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    QVERIFY(tray);
    Tray::start();
    QCOMPARE(Tray::ComponentPointer(), tray);
    QCOMPARE(Tray::show(), QSystemTrayIcon::isSystemTrayAvailable());
    // A desktop bus without a tray watcher, and an X server without a tray: no icon.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) QVERIFY(!Tray::show());
    tray->notify(QStringLiteral("Title"), QStringLiteral("Text"));  // logged, not lost in a crash
    tray->setTrayState(MWSystemTray::Paused);
    QCOMPARE(tray->trayState(), int(MWSystemTray::Paused));
    tray->setVisible(false);
    Tray::stop();
    QVERIFY(!Tray::ComponentPointer());
  }

  // The kept text stays the status while the exception is on; the short form keeps it.
  void exceptionKeepsItsText() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setTrayState(MWSystemTray::Started);
    const QString normal = tray->statusText();
    tray->setException(true, QStringLiteral("Account locked"));
    QCOMPARE(tray->statusText(), QString("Account locked"));
    tray->setException(false);
    QCOMPARE(tray->statusText(), normal);
    tray->setException(true);
    QCOMPARE(tray->statusText(), QString("Account locked"));
  }

  // The tray reports idle when the backup folders' idle state changes, and only then.
  void idleIsReportedOnChange() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    QSignalSpy idle(tray, &MWSystemTray::idle);
    tray->setIdleMountpoints(true);
    tray->setIdleMountpoints(true);
    tray->setIdleMountpoints(false);
    QCOMPARE(idle.count(), 2);
    QCOMPARE(idle.at(0).at(0).toBool(), true);
    QCOMPARE(idle.at(1).at(0).toBool(), false);
  }

  // Transfers report every file that starts or ends: the texts follow them, while the picture
  // (drawn and handed to the panel) is made again only when the state it shows changes.
  void progressKeepsTheIconsPicture() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    if (!tray->icon()) QSKIP("no widgets on this platform: the tray has no icon");
    tray->setTrayState(MWSystemTray::Working);
    const qint64 working = tray->icon()->icon().cacheKey();
    for (int done = 0; done < 5; ++done) tray->uploadProgress(Count(done, done * 10), Count(5, 50), 0);
    QCOMPARE(tray->icon()->icon().cacheKey(), working);
    QVERIFY2(tray->toolTip().contains(QStringLiteral("5 of 5")), qPrintable(tray->toolTip()));
    QCOMPARE(tray->icon()->toolTip(), tray->toolTip());
    tray->setTrayState(MWSystemTray::Paused);
    const qint64 paused = tray->icon()->icon().cacheKey();
    QVERIFY(paused != working);
    tray->setException(true, QStringLiteral("Account locked"));
    QVERIFY(tray->icon()->icon().cacheKey() != paused);
    tray->setException(false);
    tray->uploadProgress(Count(), Count(), 0);
    QVERIFY(!tray->toolTip().contains(QStringLiteral(" of ")));
    QCOMPARE(tray->icon()->toolTip(), tray->toolTip());
  }

  // The icon's menu says when it closes, also when only its aboutToHide() does (the desktop
  // shows it): the tray hears both.
  void menuClosesReachTheTray() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    QVERIFY(tray->menu());
    QCOMPARE(tray->icon()->contextMenu(), tray->menu());
    QSignalSpy closes(tray, &MWSystemTray::contextMenuHidden);
    emit tray->menu()->aboutToHide();
    tray->menu()->popup(QPoint(10, 10));
    tray->menu()->hide();
    QCOMPARE(closes.count(), 2);
  }

  // Links that are not valid are asked for again later, but never by a tray that is stopping.
  void invalidLinksAreAskedForAgain() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setLinksRetryInterval(10);
    QSignalSpy asks(tray, &MWSystemTray::requestLinks);
    tray->receiveLinks(MolvoLinks());
    QTRY_COMPARE(asks.count(), 1);
    tray->receiveLinks(MolvoLinks());
    tray->setStopping();
    QTest::qWait(50);
    QCOMPARE(asks.count(), 1);
  }

  // The sync problem list is built once, at the first problem, and kept: the entry shows it
  // while there are problems, and after a close shows the same window again. The failed
  // uploads have their own entry and kept window, for every folder.
  void problemListsAreKeptByTheTray() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    transformmodel problems;
    problems.setBlockFuncs([](blockitem::block_action) { return QStringLiteral("Upload blocked"); },
                           [](blockitem::block_action) { return QStringLiteral("It failed too often."); });
    tray->setTransformModel(&problems);
    QVERIFY(!tray->syncProblemAction()->isVisible());
    QVERIFY(!tray->syncProblemWindow());
    QCOMPARE(tray->syncProblemAction()->text(), QStringLiteral("Synchronization problem. Show details..."));

    const auto first = transforms::blockerror::create(MSync::BlockedUploadFile, 0, 0, QStringLiteral("/s/a"), {});
    const auto second = transforms::blockerror::create(MSync::BlockedUploadFile, 0, 0, QStringLiteral("/s/b"), {});
    problems.added_block(first);
    QVERIFY(tray->syncProblemAction()->isVisible());
    QPointer<transformerrorwidget> list = tray->syncProblemWindow();
    QVERIFY(list);
    QVERIFY(!list->isVisible());  // built on the report, shown on the user's request
    QVERIFY(!list->parentWidget());
    problems.added_block(second);
    QCOMPARE(tray->syncProblemWindow(), list.data());

    for (int round = 0; round < 2; ++round) {
      tray->syncProblemAction()->trigger();
      QVERIFY(QTest::qWaitForWindowExposed(list.data(), 20000));
      QCOMPARE(list->findChild<QTableView*>()->model()->rowCount(), 2);
      list->close();
      QVERIFY(list && !list->isVisible());
    }
    problems.removed_block(first->id);
    QVERIFY(tray->syncProblemAction()->isVisible());
    problems.removed_block(second->id);
    QVERIFY(!tray->syncProblemAction()->isVisible());
    QCOMPARE(tray->syncProblemWindow(), list.data());  // kept for the next problem

    UploadErrorModel uploads;
    tray->setErrorModel(&uploads);
    QVERIFY(!tray->uploadProblemAction()->isVisible());
    UploadErrorManager::UploadError e;
    e.id = 7;
    e.mountpoint = 2;
    e.path = QStringLiteral("/home/u/Photos/a.jpg");
    e.error = Error(Error::UnkownError, QStringLiteral("Internal Server Error"));
    uploads.addErrorUpload(e);
    QVERIFY(tray->uploadProblemAction()->isVisible());
    tray->uploadProblemAction()->trigger();
    QPointer<UploadErrorWidget> errors = tray->uploadErrorWindow();
    QVERIFY(errors);
    QVERIFY(QTest::qWaitForWindowExposed(errors.data(), 20000));
    QCOMPARE(errors->mountpointId(), -1);
    errors->close();
    tray->uploadProblemAction()->trigger();
    QCOMPARE(tray->uploadErrorWindow(), errors.data());
    QVERIFY(errors->isVisible());

    // Both go with the tray.
    Tray::stop();
    QVERIFY(list.isNull());
    QVERIFY(errors.isNull());
  }

  // The menu as the user opens it in each state, kept as pictures: the status line on top,
  // the links entries once the links are known, a service text with markup shown as text.
  void menuPictures() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    QVERIFY(tray->menu());
    transformmodel problems;
    UploadErrorModel uploads;
    tray->setTransformModel(&problems);
    tray->setErrorModel(&uploads);
    MolvoLinks links;
    links.set(MolvoLinks::SupportLink, QStringLiteral("https://support.example/help"));
    links.set(MolvoLinks::UpgradeLink, QStringLiteral("https://pay.example/upgrade"));
    const struct {
      const char* name;
      std::function<void()> set;
    } states[] = {
        {"tray-menu-starting", [] {}},
        {"tray-menu-up-to-date",
         [&] {
           tray->receiveLinks(links);
           tray->setTrayState(MWSystemTray::Started);
           tray->setIdleMountpoints(true);
         }},
        {"tray-menu-uploading",
         [&] {
           tray->setIdleMountpoints(false);
           tray->setTrayState(MWSystemTray::Working);
           tray->uploadProgress(Count(3, 3 << 20), Count(12, 40 << 20), 1 << 20);
         }},
        {"tray-menu-paused",
         [&] {
           tray->uploadProgress(Count(), Count(), 0);
           tray->setTrayState(MWSystemTray::Paused);
         }},
        {"tray-menu-offline", [&] { tray->setTrayState(MWSystemTray::Offline); }},
        {"tray-menu-problems",
         [&] {
           tray->setTrayState(MWSystemTray::Started);
           problems.added_block(
               transforms::blockerror::create(MSync::BlockedUploadFile, 0, 0, QStringLiteral("/s/c"), {}));
           UploadErrorManager::UploadError e;
           e.id = 8;
           e.path = QStringLiteral("/home/u/b.txt");
           uploads.addErrorUpload(e);
         }},
        {"tray-menu-account-locked",
         [&] { tray->setException(true, QStringLiteral("Your account is locked: <b>Payment</b> & renewal due")); }},
    };
    for (const auto& state : states) {
      state.set();
      QMenu* menu = tray->menu();
      // Without a window manager a popup shown right after the last one was hidden is now and
      // then never mapped by the X server; it is shown again then.
      bool exposed = false;
      for (int attempt = 0; attempt < 3 && !exposed; ++attempt) {
        menu->popup(QPoint(40, 40));
        exposed = QTest::qWaitForWindowExposed(menu, 7000);
        if (!exposed) {
          menu->hide();
          QTest::qWait(200);
        }
      }
      QVERIFY2(exposed, state.name);
      const QString file = MolvoTest::saveScreenshot(menu, QString::fromLatin1(state.name));
      QVERIFY2(!file.isEmpty(), state.name);
      menu->hide();
      QTRY_VERIFY(!menu->isVisible());
    }
  }
};

MOLVO_TEST_MAIN(TestSystemTray)
#include "tst_mwsystemtray.moc"
