// The local folder-added event against the emulator over HTTPS.
#include <QtTest>

#include "eventfixture.h"
#include "sync/events/mlocalfolderadded.h"

using namespace MSync;
using SyncTest::EventBench;

// Drives MLocalFolderAdded against an emulated server and compares what the server was asked, what
// the account then has, and what the local database and cache keep. The service starts once for
// the whole class and init builds a new bench on it for each test and data row. validateEvent is
// what the queue asks before starting an event; run does the work and reports completion, so
// success is read separately through wasSuccess.
class TestLocalFolderAdded : public QObject {
  Q_OBJECT
  TaskEmulator service;
  // Declared after service, so it is destroyed before the service it was built on.
  std::unique_ptr<EventBench> bench;

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    // Starting the bench may leave requests behind; without this the exact comparisons of
    // actions() could see them.
    service.emu.clearRequests();
  }
  void cleanup() {
    // The switch is set on the service, which outlives the bench. cleanup runs even when a check
    // ended the test early, so the next row starts with normal answers.
    emu::syncanswers::deletedMkDir(service.emu, false);
    bench.reset();
  }

  void adds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("answeredDeleted");
    QTest::addColumn<bool>("success");
    // -1 also stands for a folder the cache must not contain.
    QTest::addColumn<int>("stateAfter");  // -1: no row
    QTest::newRow("empty folder") << "n" << false << false << true << int(FolderState::Updated);
    QTest::newRow("nested, parents made too") << "p/q/n" << false << false << true << int(FolderState::Updated);
    QTest::newRow("folder with a file keeps its state") << "n" << true << false << true << int(FolderState::NotUpdated);
    QTest::newRow("answered deleted") << "n" << false << true << false << -1;
  }
  void adds() {
    QFETCH(QString, path);
    QFETCH(bool, withFile);
    QFETCH(bool, answeredDeleted);
    QFETCH(bool, success);
    QFETCH(int, stateAfter);
    emu::syncanswers::deletedMkDir(service.emu, answeredDeleted);
    QVERIFY(QDir().mkpath(bench->local(path)));
    if (withFile) QVERIFY(EventBench::write(bench->local(path + "/f.txt"), "x"));
    MLocalFolderAdded e(bench->local(path));
    QVERIFY(e.validateEvent());
    // True even in the "answered deleted" row, where the event fails: a failed event still
    // completes.
    QVERIFY(EventBench::run(&e));
    QCOMPARE(e.wasSuccess(), success);
    // One request is expected even for "p/q/n": it names only the deepest folder, and the parents
    // get no request of their own.
    QCOMPARE(bench->actions(), QStringList{"mkDir=true " + bench->remote(path)});
    // Checked in the "answered deleted" row too: the account knows the folder, yet the event fails
    // on the answer and keeps no row.
    QVERIFY(bench->account().folder(EventBench::accountPath(path)));
    const MSyncFolder row = bench->db()->getFolderByLocalPath(bench->local(path));
    QCOMPARE(row.isValid() ? int(row.folderState()) : -1, stateAfter);
    QCOMPARE(bench->cache()->ContainsFolder(bench->local(path)), stateAfter != -1);
    QCOMPARE(e.countResults().size(), success ? 1 : 0);
    if (success) QCOMPARE(int(e.countResults()[0].kind), int(CreatedRemoteFolder));
  }

  void anUpdatedFolderIsSkipped() {
    QVERIFY(bench->syncedFolder("done"));
    QVERIFY(bench->cache()->UpdateEmptyFolder(bench->local("done"), true));
    MLocalFolderAdded e(bench->local("done"));
    QVERIFY(!e.validateEvent());
    QVERIFY(e.wasSuccess());  // what the queue reads when it completes it unstarted
    // Updated between the queue's check and the work: done without a request.
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QVERIFY(bench->actions().isEmpty());
  }

  // Having been synced is not enough to be skipped. Unlike "done" above, this folder never went
  // through UpdateEmptyFolder and holds a file, so the request is sent.
  void aFolderNotUpdatedIsMadeAgain() {
    QVERIFY(bench->syncedFolder("half"));
    QVERIFY(EventBench::write(bench->local("half/f"), "x"));
    MLocalFolderAdded e(bench->local("half"));
    QVERIFY(e.validateEvent());
    QVERIFY(EventBench::run(&e));
    QCOMPARE(bench->actions(), QStringList{"mkDir=true " + bench->remote("half")});
  }

  void aFolderThroughALinkIsRefused() {
    const QString outside = MolvoTest::makeTempFolder("outside");
    QVERIFY(QFile::link(outside, bench->local("link")));
    MLocalFolderAdded e(bench->local("link/new"));
    // validateEvent is not called first, so the refusal has to come from the work itself.
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(bench->actions().isEmpty());
    QVERIFY(QDir(outside).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestLocalFolderAdded)
#include "tst_mlocalfolderadded.moc"
