#define MOLVO_TEST_APPLICATION QApplication
#include <QApplication>
#include <QSettings>

#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "emulator/emulatorthread.h"
#include "emulator/push.h"
#include "gui/mwsystemtray.h"
#include "logcapture.h"
#include "profile.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "testenv.h"

// The application object in this process on the emulator: pause and resume, and the
// components' start and stop that follow the connection.
class TestMolvoWorldRun : public QObject {
  Q_OBJECT

  emu::EmulatorThread emulator;
  MolvoWorld* world = nullptr;
  std::unique_ptr<LogCapture> log;

  static void invoke(MolvoWorld* w, const char* slot) { QVERIFY(QMetaObject::invokeMethod(w, slot, Qt::DirectConnection)); }

 private slots:
  void initTestCase() {
    MolvoTest::useClientNames();
    QVERIFY(emulator.start());
    QString why;
    const bool loaded = emulator.call([&](emu::Emulator& e) { return e.account().load(MolvoTest::devSeed(), &why); });
    QVERIFY2(loaded, qPrintable(why));
    emulator.call([](emu::Emulator& e) { MolvoTest::pointClientAt(e); });
    QVERIFY2(MolvoTest::prepareFinishedSetup(MolvoTest::devAccount(),
                                             [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); },
                                             &why),
             qPrintable(why));
    MWSettings::instance()->set_sync_is_started(false);
    // Reconnects after a drop come at once here, so the loss test needs no long waits.
    QSettings().setValue(QStringLiteral("timing/pushRetryMs"), 200);
    QSettings().sync();
    world = new MolvoWorld;
    world->run();
    log = std::make_unique<LogCapture>();
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->startupMode() == StartupMode::Done, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(Molvo::ApplicationState::isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("app connected")), 20000);
  }

  void pauseThenResume() {
    log->clear();
    invoke(world, "pause_toggled");
    QVERIFY(log->contains(QStringLiteral("Pausing application")));
    // The paused setting is stored only once both components have stopped.
    QTRY_VERIFY_WITH_TIMEOUT(MWSettings::instance()->paused(), 10000);
    QVERIFY(log->contains(QStringLiteral("backup stopped")));
    QVERIFY(!Molvo::ApplicationState::isConnected());

    log->clear();
    invoke(world, "pause_toggled");
    QVERIFY(MWSettings::instance()->startupMode() == StartupMode::Done);
    QTRY_VERIFY_WITH_TIMEOUT(!MWSettings::instance()->paused(), 10000);
    QVERIFY(log->contains(QStringLiteral("backup started")));
    QCOMPARE(Tray::ComponentPointer()->trayState(), int(MWSystemTray::Started));
  }

  void connectionFollowsThePushChannel() {
    log->clear();
    // Losing the channel stops the components; its next subscription starts them again. The
    // channel passes over two failed reconnects silently and announces the third loss.
    emulator.call([](emu::Emulator& e) {
      emu::FaultRule refuse;
      refuse.role = emu::Role::Push;
      refuse.path = QStringLiteral("/ws/{rest*}");
      refuse.nth = 1;
      refuse.times = 2;
      refuse.fault = emu::Fault::withStatus(503);
      e.addFault(refuse);
      emu::Push::of(e).dropAll();
    });
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("mnote disconnected")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("backup stopped")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log->count(QStringLiteral("app connected")) >= 1, 30000);
    QVERIFY(Molvo::ApplicationState::isConnected());
  }

  void aStartedClientIsNotStartedTwice() {
    log->clear();
    world->set_is_connected(true);
    QVERIFY(log->contains(QStringLiteral("app already connected")));
    QVERIFY(!log->contains(QStringLiteral("starting backup")));
  }
};

MOLVO_TEST_MAIN(TestMolvoWorldRun)
#include "tst_molvoworldrun.moc"
