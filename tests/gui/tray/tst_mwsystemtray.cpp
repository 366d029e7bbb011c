#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTranslator>
#include <functional>

#include "gui/dialogs/transformerrorwidget.h"
#include "gui/dialogs/uploaderrorwidget.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/tray/trayicon.h"
#include "gui/widgets/custommenu.h"
#include "logcapture.h"
#include "sync/transforms/transformmodel.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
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
    QTRY_VERIFY2(tray->toolTip().contains(QStringLiteral("5 of 5")), qPrintable(tray->toolTip()));
    QCOMPARE(tray->icon()->toolTip(), tray->toolTip());
    tray->setTrayState(MWSystemTray::Paused);
    const qint64 paused = tray->icon()->icon().cacheKey();
    QVERIFY(paused != working);
    tray->setException(true, QStringLiteral("Account locked"));
    QVERIFY(tray->icon()->icon().cacheKey() != paused);
    tray->setException(false);
    tray->uploadProgress(Count(), Count(), 0);
    QTRY_VERIFY(!tray->toolTip().contains(QStringLiteral(" of ")));
    QCOMPARE(tray->icon()->toolTip(), tray->toolTip());
  }

  // What the tray shows, from what it is told: the state set, the connection and the work
  // under way. A warning beats all; a pause (or its completion) beats the connection; a lost
  // connection beats work; work shows as working; nothing is up to date only once started.
  void shownStateFollowsWhatHappens_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<bool>("syncing");
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("exception");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("line");  // what the tool tip and the menu's first entry say
    using T = MWSystemTray;
    QTest::newRow("started, idle") << int(T::Started) << false << false << false << 0 << false << int(T::Started)
                                   << "Up to date";
    QTest::newRow("uploading") << int(T::Started) << false << true << false << 0 << false << int(T::Working)
                               << "Uploading 2 of 3";
    QTest::newRow("sync checking") << int(T::Started) << false << false << true << 0 << false << int(T::Working)
                                   << "Synchronizing";
    QTest::newRow("a download job") << int(T::Started) << false << false << false << 2 << false << int(T::Working)
                                    << "Downloading 2 folder";
    QTest::newRow("offline while uploading") << int(T::Started) << true << true << false << 0 << false
                                             << int(T::Offline) << "Offline";
    QTest::newRow("offline while starting") << int(T::Starting) << true << false << false << 0 << false
                                            << int(T::Offline) << "Offline";
    QTest::newRow("paused, offline") << int(T::Paused) << true << false << false << 0 << false << int(T::Paused)
                                     << "Paused";
    QTest::newRow("pausing while uploading") << int(T::Pausing) << false << true << false << 0 << false
                                             << int(T::Pausing) << "Pausing";
    QTest::newRow("warning beats work") << int(T::Started) << false << true << false << 0 << true
                                        << int(T::Exception) << "Account locked";
  }
  void shownStateFollowsWhatHappens() {
    QFETCH(int, state);
    QFETCH(bool, offline);
    QFETCH(bool, uploading);
    QFETCH(bool, syncing);
    QFETCH(int, jobs);
    QFETCH(bool, exception);
    QFETCH(int, shown);
    QFETCH(QString, line);
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setTrayState(MWSystemTray::TrayState(state));
    tray->setOffline(MWSystemTray::PushChannel, offline);
    if (uploading) tray->uploadProgress(Count(1, 10), Count(3, 30), 0);
    tray->setSyncWorking(syncing);
    tray->setDownloadJobs(jobs);
    if (exception) tray->setException(true, QStringLiteral("Account locked"));
    QTRY_COMPARE(tray->shownState(), shown);  // progress is shown within a tenth of a second
    QTRY_VERIFY2(tray->toolTip().contains(line), qPrintable(tray->toolTip()));
    if (tray->menu()) QTRY_VERIFY(tray->menu()->actions().first()->text().contains(line));
  }

  // Losing the service is told once, and again only after it came back; a pause, which
  // disconnects on purpose, tells nothing.
  void offlineIsToldOnce() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    tray->setTrayState(MWSystemTray::Started);
    LogCapture log;  // notifications are logged as well as posted
    tray->setOffline(MWSystemTray::PushChannel, true);
    tray->setOffline(MWSystemTray::Network, true);
    tray->setOffline(MWSystemTray::PushChannel, false);  // the network checks still fail
    QVERIFY(tray->isOffline());
    tray->setOffline(MWSystemTray::Network, false);
    QCOMPARE(tray->shownState(), int(MWSystemTray::Started));
    tray->setTrayState(MWSystemTray::Paused);
    tray->setOffline(MWSystemTray::PushChannel, true);
    QCOMPARE(tray->shownState(), int(MWSystemTray::Paused));
    tray->setOffline(MWSystemTray::PushChannel, false);
    tray->setTrayState(MWSystemTray::Started);
    tray->setOffline(MWSystemTray::Network, true);
    QCOMPARE(log.count(QStringLiteral("Notification: %1 is offline").arg(WhiteLabel::Get()->productDisplayName())), 2);
  }

  // The pause entry says what a click does, and says nothing to click while a pause is being
  // completed; the menu follows the interface language.
  void pauseEntryAndLanguage() {
    Tray::start();
    MWSystemTray* tray = Tray::ComponentPointer();
    if (!tray->menu()) QSKIP("no widgets on this platform: the tray has no menu");
    tray->setTrayState(MWSystemTray::Started);
    QCOMPARE(tray->pauseAction()->text(), QStringLiteral("Pause"));
    QVERIFY(tray->pauseAction()->isEnabled());
    tray->setTrayState(MWSystemTray::Pausing);
    QVERIFY(!tray->pauseAction()->isEnabled());
    tray->setTrayState(MWSystemTray::Paused);
    QCOMPARE(tray->pauseAction()->text(), QStringLiteral("Resume"));
    QVERIFY(tray->pauseAction()->isEnabled());
    // A translator that words every text of the tray anew, installed as a language change is.
    struct Shouting : QTranslator {
      bool isEmpty() const override { return false; }
      QString translate(const char* context, const char* source, const char*, int) const override {
        return qstrcmp(context, "MWSystemTray") == 0 ? QString::fromUtf8(source).toUpper() : QString();
      }
    } shouting;
    QCoreApplication::installTranslator(&shouting);
    QTRY_COMPARE(tray->pauseAction()->text(), QStringLiteral("RESUME"));
    QStringList texts;
    for (QAction* a : tray->menu()->actions())
      if (!a->isSeparator() && a->isVisible()) texts << a->text();
    QVERIFY2(texts.contains(QStringLiteral("OPEN")) && texts.contains(QStringLiteral("QUIT")), qPrintable(texts.join(',')));
    QCoreApplication::removeTranslator(&shouting);
    QTRY_COMPARE(tray->pauseAction()->text(), QStringLiteral("Resume"));
  }

  // The product's mark in each form, with each state's badge: every picture drawn, no two
  // alike, and kept as one picture on the panels they are meant for.
  void iconPictures() {
    using TrayIcon::Badge;
    using TrayIcon::Variant;
    const QList<Badge> badges = {Badge::None, Badge::Working, Badge::Paused, Badge::Offline, Badge::Attention};
    const struct {
      Variant variant;
      QColor panel;
    } forms[] = {{Variant::Light, QColor(0xf2, 0xf2, 0xf2)}, {Variant::Dark, QColor(0x30, 0x30, 0x30)},
                 {Variant::Symbolic, QColor(0x50, 0x50, 0x50)}};
    constexpr int kSize = 44;
    QImage sheet(badges.size() * (kSize + 8) + 8, 3 * (kSize + 8), QImage::Format_ARGB32);
    QPainter painter(&sheet);
    QList<QImage> seen;
    for (int row = 0; row < 3; ++row) {
      painter.fillRect(QRect(0, row * (kSize + 8), sheet.width(), kSize + 8), forms[row].panel);
      for (int col = 0; col < badges.size(); ++col) {
        const QImage picture = TrayIcon::render(badges.at(col), forms[row].variant, kSize);
        QVERIFY(!picture.isNull());
        QVERIFY2(qAlpha(picture.pixel(kSize / 2, kSize / 3)) > 0, "the mark is drawn");
        QVERIFY(!seen.contains(picture));
        seen << picture;
        painter.drawImage(8 + col * (kSize + 8), row * (kSize + 8) + 4, picture);
      }
    }
    painter.end();
    QLabel shown;
    shown.setPixmap(QPixmap::fromImage(sheet));
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&shown, QStringLiteral("tray-icons")).isEmpty());
    QVERIFY(!TrayIcon::appIcon().pixmap(64).isNull());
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
