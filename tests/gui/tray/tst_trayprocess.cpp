#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include "e2eworld.h"
#include "emulator/http.h"
#include "emulator/push.h"
#include "privatebus.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "snitem.h"
#include "snwatcher.h"
#include "testenv.h"

#ifndef MOLVO_WORLD_PROGRAM
#error "the test needs the path of the program"
#endif

using MolvoTest::E2EWorld;

// The real MolvoWorld program on the emulator, on this test's display and session bus, as a
// desktop panel with a StatusNotifierItem host sees it: what its tray says (state, tool tip,
// menu) is read over D-Bus while it uploads, downloads, loses the service and finds it again,
// pauses and resumes; its notifications reach the desktop's notification service.
class TestTrayProcess : public QObject {
  Q_OBJECT

  std::unique_ptr<E2EWorld> world;
  SnWatcher watcher;
  std::unique_ptr<MolvoTest::FakeDesktop> desktop;
  SnItem tray;
  // The emulator's ports, to listen on them again after the service was stopped.
  emu::Emulator::Options ports;

  // The upload limit the client runs with: 256 Kbit/s.
  static constexpr qint64 kRate = 32768;

  QString toolTip() { return tray.toolTip(); }
  bool toolTipSays(const QString& text, int ms) {
    return E2EWorld::waitFor([&] { return toolTip().contains(text); }, ms);
  }
  QString status() {
    const QList<SnItem::MenuEntry> entries = tray.menu();
    return entries.isEmpty() ? QString() : entries.first().label;
  }
  // Clicks the menu entry once it is offered.
  bool clickWhenOffered(const QString& label, int ms = 60000) {
    return E2EWorld::waitFor([&] { return tray.click(label); }, ms);
  }
  QString lastLines() { return QString::fromUtf8(world->output().right(3000)); }
  // Whatever the client shows on the screen now, kept as a picture.
  void pictureScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QPixmap shot = screen->grabWindow(0);
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("MOLVO_TEST_ARTEFACTS", QDir::tempPath());
    QDir().mkpath(dir);
    QVERIFY(shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
  }
  static QByteArray randomBytes(int size) {
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b) c = char(QRandomGenerator::global()->bounded(256));
    return b;
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs the xcb platform (under Xvfb): the client shows its tray icon over D-Bus only there");
    const QString bus = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (bus.isEmpty() || !QDBusConnection::sessionBus().isConnected())
      QSKIP("needs a D-Bus session bus (run under dbus-run-session)");
    QVERIFY(watcher.start());
    desktop = std::make_unique<MolvoTest::FakeDesktop>(bus);
    world = std::make_unique<E2EWorld>(QStringLiteral(MOLVO_WORLD_PROGRAM));
    QString why;
    QVERIFY2(world->start(&why, {{QStringLiteral("notes.txt"), QByteArray("the first note\n")}}), qPrintable(why));
    world->emulator().call([this](emu::Emulator& e) {
      for (emu::Role role : emu::allRoles()) {
        ports.tlsPorts.insert(role, e.port(role, emu::Security::Tls));
        ports.plainPorts.insert(role, e.port(role, emu::Security::Plain));
      }
    });
    // Uploads at 256 Kbit/s; a change in the backup folder is taken half a second after it.
    MWSettings::instance()->setUploadRate(kRate);
    QSettings().sync();
    world->setClientEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    world->setClientEnvironment(QStringLiteral("MOLVO_BACKUP_EVENT_DELAY_MS"), QStringLiteral("500"));
    QVERIFY2(world->launch(&why, 120000), qPrintable(why));
    QVERIFY2(E2EWorld::waitFor([&] { return !watcher.items().isEmpty(); }, 60000), qPrintable(lastLines()));
    tray = SnItem(watcher.items().last(), QStringLiteral("watcher"));
    QVERIFY2(world->settle(&why, 120000), qPrintable(why));
    QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 60000), qPrintable(toolTip()));
  }

  void cleanupTestCase() {
    if (world && world->running()) {
      QString why;
      if (!world->quit(&why)) qWarning("%s", qPrintable(why));
    }
    // The client's whole output beside the pictures, for a failure to be read afterwards.
    if (world) {
      const QString dir = qEnvironmentVariable("MOLVO_TEST_ARTEFACTS", QDir::tempPath());
      QDir().mkpath(dir);
      MolvoTest::writeFile(dir + QStringLiteral("/client-output.log"), world->allRuns());
    }
    world.reset();
    desktop.reset();
    watcher.stop();
  }

  // A file of 384 KiB going up at 256 Kbit/s: working, with its count, in the tool tip and the
  // menu, and a row in the Uploads tab that the menu's line opens; up to date once it is in,
  // after the time the limit allows.
  void uploadShowsWorking() {
    const QByteArray body = randomBytes(384 * 1024);
    QVERIFY(E2EWorld::write(world->backup(QStringLiteral("big.bin")), body));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(toolTipSays(QStringLiteral("Uploading 1 of 1"), 60000), qPrintable(toolTip()));
    const QByteArray idle = tray.largestPicture();
    QVERIFY(status().startsWith(QStringLiteral("Uploading 1 of 1")));
    QVERIFY2(world->waitForOutput("Listed upload " + world->backup(QStringLiteral("big.bin")).toUtf8(), 10000),
             qPrintable(lastLines()));
    // The line opens the transfers page at its uploads.
    QVERIFY(tray.click(status()));
    QTest::qWait(2000);
    pictureScreen(QStringLiteral("process-uploads-tab"));
    QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 60000), qPrintable(toolTip()));
    const qint64 ms = clock.elapsed();
    QVERIFY(tray.largestPicture() != idle);
    // At the chosen rate, not at half of it: a few seconds either way for the start and the end.
    const qint64 expected = body.size() * 1000 / kRate;
    qInfo("%d bytes up in %lld ms at a limit of %lld bytes/s (%lld ms)", int(body.size()), ms, kRate, expected);
    QVERIFY2(ms > expected * 7 / 10 && ms < expected * 16 / 10,
             qPrintable(QStringLiteral("%1 ms for %2 ms at the limit").arg(ms).arg(expected)));
    QVERIFY(world->remoteBackupTree().contains(QStringLiteral("big.bin")));
  }

  // A file changed on the account comes down: downloading while it does, then up to date.
  void downloadShowsWorking() {
    const QByteArray body = randomBytes(256 * 1024);
    QVERIFY(world->putRemote(QStringLiteral("fromweb.bin"), body));
    QVERIFY2(E2EWorld::waitFor(
                 [&] {
                   const QString t = toolTip();
                   return t.contains(QStringLiteral("Downloading")) || t.contains(QStringLiteral("Synchronizing")) ||
                          E2EWorld::read(world->sync(QStringLiteral("fromweb.bin"))) == body;
                 },
                 60000),
             qPrintable(toolTip()));
    QVERIFY2(E2EWorld::waitFor([&] { return E2EWorld::read(world->sync(QStringLiteral("fromweb.bin"))) == body; }, 60000),
             qPrintable(lastLines()));
    QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 60000), qPrintable(toolTip()));
  }

  // The service goes away: offline, said once by a notification; back when it returns.
  void offlineIsShownAndTold() {
    const int posted = desktop->notifications->posted().size();
    world->emulator().call([](emu::Emulator& e) {
      e.stop();
      emu::Push::of(e).dropAll();
    });
    QVERIFY2(toolTipSays(QStringLiteral("Offline"), 90000), qPrintable(toolTip()));
    QVERIFY(status().contains(QStringLiteral("Offline")));
    QVERIFY2(E2EWorld::waitFor(
                 [&] {
                   const auto all = desktop->notifications->posted();
                   for (int i = posted; i < all.size(); ++i)
                     if (all.at(i).title.contains(QStringLiteral("offline"))) return true;
                   return false;
                 },
                 30000),
             "no notification of the loss");
    QVERIFY(world->emulator().call([this](emu::Emulator& e) { return e.start(ports); }));
    QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 120000), qPrintable(toolTip() + lastLines()));
  }

  // Paused, not pausing, once the pause is complete; the menu offers to resume, and does.
  void pauseAndResume() {
    QVERIFY(clickWhenOffered(QStringLiteral("Pause")));
    QVERIFY2(toolTipSays(QStringLiteral("Paused"), 60000), qPrintable(toolTip()));
    QVERIFY(!toolTip().contains(QStringLiteral("Pausing")));
    QVERIFY(tray.menuLabels().contains(QStringLiteral("Resume")));
    QVERIFY(!tray.menuLabels().contains(QStringLiteral("Pause")));
    QVERIFY(clickWhenOffered(QStringLiteral("Resume")));
    QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 60000), qPrintable(toolTip()));
    QVERIFY(tray.menuLabels().contains(QStringLiteral("Pause")));
  }

  // A file edited on the account while the client is paused is there, with the new content,
  // within a minute of the resume, and nothing is blocked: ten times over.
  void remoteEditDuringPause() {
    const QString name = QStringLiteral("edited during pause.txt");
    QVERIFY(world->putRemote(name, "first\n"));
    QVERIFY(E2EWorld::waitFor([&] { return E2EWorld::read(world->sync(name)) == "first\n"; }, 60000));
    for (int run = 1; run <= 10; ++run) {
      QVERIFY2(toolTipSays(QStringLiteral("Up to date"), 60000), qPrintable(toolTip()));
      QVERIFY(clickWhenOffered(QStringLiteral("Pause")));
      QVERIFY2(toolTipSays(QStringLiteral("Paused"), 60000), qPrintable(toolTip()));
      const QByteArray content = QByteArray("edit number ") + QByteArray::number(run) + '\n';
      QVERIFY(world->putRemote(name, content));
      QTest::qWait(500);
      QVERIFY(clickWhenOffered(QStringLiteral("Resume")));
      QElapsedTimer clock;
      clock.start();
      QVERIFY2(E2EWorld::waitFor([&] { return E2EWorld::read(world->sync(name)) == content; }, 60000),
               qPrintable(QStringLiteral("run %1: %2").arg(run).arg(lastLines())));
      qInfo("run %d: the edit was local %lld ms after the resume", run, clock.elapsed());
      QVERIFY2(!tray.menuLabels().contains(QStringLiteral("Synchronization problem. Show details...")),
               qPrintable(QStringLiteral("run %1").arg(run)));
    }
    QVERIFY2(!world->output().contains("Blocking "), qPrintable(lastLines()));
  }

  // The quit is orderly and quiet: no timer torn down from a foreign thread, and the libraries'
  // debug lines (destructor names, the sync settings) in the log rather than on the console.
  void quitIsClean() {
    QString why;
    QVERIFY2(world->quit(&why), qPrintable(why));
    const QByteArray out = world->allRuns();
    QVERIFY(!out.contains("Timers cannot be stopped from another thread"));
    for (const QByteArray& line : out.split('\n'))
      QVERIFY2(!line.startsWith("virtual ") && !line.startsWith("MSync::") && !line.startsWith("Error MSync::"),
               line.constData());
  }
};

MOLVO_TEST_MAIN(TestTrayProcess)
#include "tst_trayprocess.moc"
#include "moc_snwatcher.cpp"
