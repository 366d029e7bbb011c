// The engine killed (SIGKILL) in the middle of its work, in a process of its own on the sync
// folder and database of the harness, then started again here: nothing is lost, and the oracle
// holds once it has settled.
#include <QProcess>

#include "emulator/uploadservice.h"
#include "synce2e.h"
#include "testenv.h"
#include "machine.h"

using MolvoTest::SyncE2E;

class TestSyncKill : public QObject {
  Q_OBJECT

  std::unique_ptr<SyncE2E> s;

 private slots:
  // The engine watches the sync folder.
  void initTestCase() { MOLVO_REQUIRE_FILE_EVENTS(); }
  void init() { MolvoTest::startHarness(s); }
  // Every scenario ends with the rows agreeing with the disk and the account.
  void cleanup() { MolvoTest::endHarness(s); }

  void killedMidSyncLosesNothing_data() {
    QTest::addColumn<QString>("stage");
    QTest::newRow("upload on the way") << "upload";
    QTest::newRow("download on the way") << "download";
  }
  void killedMidSyncLosesNothing() {
    QFETCH(QString, stage);
    emu::Emulator& e = s->emulator();
    s->putRemote("synced.txt", "synced");
    QVERIFY(SyncE2E::write(s->local("mine.txt"), "mine"));
    QVERIFY(s->settle());
    QVERIFY(s->stop());
    emu::UploadService& uploads = e.state<emu::UploadService>();
    int fault = -1;
    if (stage == "upload") {
      uploads.holdData = true;
      QVERIFY(SyncE2E::write(s->local("big.bin"), QByteArray(200000, 'u')));
      QVERIFY(SyncE2E::write(s->local("mine.txt"), "mine, edited while off"));
    } else {
      fault = e.failOn(emu::Role::Download, "GET", "/mfs/{rest*}", emu::Fault::stall(), 1, -1);
      s->putRemote("theirs.bin", QByteArray(200000, 'd'));
      s->putRemote("deep/more.txt", "more");
    }
    s->noteLatest();
    e.clearRequests();

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    s->startEngineProcess(child);
    // The emulator answers from this thread, so the wait keeps its loop running.
    const bool busy = emu::Emulator::waitFor(
        [&] {
          if (child.state() == QProcess::NotRunning) return true;
          return stage == "upload" ? !uploads.heldAnswers.isEmpty()
                                   : !e.requests(emu::Role::Download, "/mfs/{rest*}").isEmpty();
        },
        60000);
    QVERIFY2(busy && child.state() == QProcess::Running, "the engine process never got to its transfers");
    child.kill();
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    uploads.holdData = false;
    uploads.release();
    if (fault != -1) e.removeFault(fault);
    QString why;
    QVERIFY2(s->restart(&why), qPrintable(why));
    QVERIFY(s->settle());
    QVERIFY2(s->problems().isEmpty(), qPrintable(s->problems().join('\n')));
  }
};

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  if (argc > 1 && QByteArray(argv[1]) == "--engine") return SyncE2E::engineMain(app.arguments().mid(2));
  TestSyncKill tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_synckill.moc"
