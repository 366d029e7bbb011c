// The local move event against the emulator over HTTPS: the move asked for, the rows moved
// with it, the upload in place of a move the rows cannot explain, and answers it refuses.
#include <QtTest>

#include "eventfixture.h"
#include "emulator/uploadservice.h"
#include "sync/events/mlocalmoveevent.h"

using namespace MSync;
using SyncTest::EventBench;

class TestLocalMove : public QObject {
  Q_OBJECT
  TaskEmulator service;
  std::unique_ptr<EventBench> bench;

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    QVERIFY(bench->syncedFile("a.txt", "alpha"));
    QVERIFY(bench->syncedFolder("d"));
    QVERIFY(bench->syncedFile("d/in.txt", "inner"));
    service.emu.clearRequests();
  }
  void cleanup() {
    emu::syncanswers::movesAnswerSource(service.emu, false);
    bench.reset();
  }

  void fileMoves_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("rowAtTarget");   // a settled row already at the target
    QTest::addColumn<bool>("answersSource");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("stateAtFrom");       // the old row's state after; -1: gone
    QTest::newRow("rename") << "b.txt" << "" << false << true
                            << QStringList{"mv=/tester/Molvo/Sync/b.txt /tester/Molvo/Sync/a.txt"} << -1;
    QTest::newRow("case only, with a row under the new name") << "A.txt" << "A.txt" << false << true
                            << QStringList{"mv=/tester/Molvo/Sync/A.txt /tester/Molvo/Sync/a.txt"} << -1;
    QTest::newRow("dest exists") << "b.txt" << "b.txt" << false << false << QStringList{} << int(UpdatedFileState);
    QTest::newRow("answer at another path") << "b.txt" << "" << true << false
                            << QStringList{"mv=/tester/Molvo/Sync/b.txt /tester/Molvo/Sync/a.txt"} << int(MovingFileState);
  }
  void fileMoves() {
    QFETCH(QString, to);
    QFETCH(QString, rowAtTarget);
    QFETCH(bool, answersSource);
    QFETCH(bool, success);
    QFETCH(QStringList, sent);
    QFETCH(int, stateAtFrom);
    emu::syncanswers::movesAnswerSource(service.emu, answersSource);
    QVERIFY(QFile::rename(bench->local("a.txt"), bench->local(to)));
    if (!rowAtTarget.isEmpty()) QVERIFY(bench->addRow(rowAtTarget, EventBench::md5("alpha")));
    service.emu.clearRequests();
    MLocalMoveEvent e(bench->local("a.txt"), bench->local(to), false);
    QVERIFY(EventBench::run(&e));
    QCOMPARE(e.wasSuccess(), success);
    QCOMPARE(bench->actions(), sent);
    const MSyncFile from = bench->db()->getFileByLocalPath(bench->local("a.txt"));
    QCOMPARE(from.isValid() ? int(from.mLocalState) : -1, stateAtFrom);
    if (success) {
      const MSyncFile moved = bench->db()->getFileByLocalPath(bench->local(to));
      QVERIFY(moved.isValid());
      QCOMPARE(moved.mRemotePath, bench->remote(to));
      QVERIFY(bench->account().file(EventBench::accountPath(to)));
      QVERIFY(e.countResults().isEmpty());  // a file move counts nothing
    }
  }

  void theDestExistsLineNamesWhatIsOnDisk() {
    QVERIFY(QFile::rename(bench->local("a.txt"), bench->local("b.txt")));
    QVERIFY(bench->addRow("b.txt", "x"));
    MLocalMoveEvent e(bench->local("a.txt"), bench->local("b.txt"), false);
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(e.error().errorString().contains("dest exists"));
  }

  void aFileTheRowsDoNotKnowIsUploaded() {
    // The upload leaves through the process's upload engine (the bench starts it).
    QVERIFY(EventBench::write(bench->local("new.txt"), "n"));
    MLocalMoveEvent e(bench->local("gone.txt"), bench->local("new.txt"), false);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());  // what the upload reports
    QVERIFY(bench->actions().isEmpty());  // no move was asked for
    QVERIFY(bench->service.emu.state<emu::UploadService>().complete.contains(EventBench::accountPath("new.txt")));
  }

  void aFolderMoveMovesItsRowsAndCountsOnce() {
    QVERIFY(QDir().rename(bench->local("d"), bench->local("e")));
    MLocalMoveEvent e(bench->local("d"), bench->local("e"), true);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(bench->actions(), QStringList{"mvDir=/tester/Molvo/Sync/e /tester/Molvo/Sync/d"});
    QVERIFY(bench->cache()->ContainsFolder(bench->local("e")));
    QVERIFY(!bench->cache()->ContainsFolder(bench->local("d")));
    QCOMPARE(bench->db()->getFileByLocalPath(bench->local("e/in.txt")).mRemotePath, bench->remote("e/in.txt"));
    QCOMPARE(e.countResults().size(), 1);
    QCOMPARE(int(e.countResults()[0].kind), int(MovedFolder));
  }

  void sharesBelowAMovedFolderFollowIt() {
    // "d/s" and "d/sx" both lie below "d"; "dd" only starts like it and stays.
    for (const char* rel : {"d/s", "d/s/t/sx", "dd"}) QVERIFY(bench->syncedFolder(rel));
    auto& shares = *bench->ctx->mSharedFolders;
    QVERIFY(shares.AddShare(SharedFolder("s1", bench->local("d/s"), bench->remote("d/s"), "tester", {})));
    QVERIFY(shares.AddShare(SharedFolder("s2", bench->local("d/s/t/sx"), bench->remote("d/s/t/sx"), "tester", {})));
    QVERIFY(shares.AddShare(SharedFolder("s3", bench->local("dd"), bench->remote("dd"), "tester", {})));
    QVERIFY(QDir().rename(bench->local("d"), bench->local("e")));
    MLocalMoveEvent e(bench->local("d"), bench->local("e"), true);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(shares.GetSharedFolder(bench->remote("e/s")).localpath(), bench->local("e/s"));
    QCOMPARE(shares.GetSharedFolder(bench->remote("e/s/t/sx")).localpath(), bench->local("e/s/t/sx"));
    QCOMPARE(shares.GetSharedFolder(bench->remote("dd")).localpath(), bench->local("dd"));
    QVERIFY(!shares.GetSharedFolder(bench->remote("d/s")).isValid());
  }

  void pathQuestions() {
    MLocalMoveEvent e("/s/a", "/s/b", true);
    QVERIFY(e.covers("/s/a/x", "/s/b/x"));
    QVERIFY(!e.covers("/s/a", "/s/b"));
    QVERIFY(e.pathIsActive("/S/B"));
    QVERIFY(e.pathIsActive("/s/b/c"));
    QVERIFY(!e.pathIsActive("/s/bc"));
    QVERIFY(MLocalMoveEvent("/s/a", "/t/a", true).iscoveredby("/s", "/t"));
    QVERIFY(e.Matches(PathPair("/s/a/x", "/q")));
    QVERIFY(!e.Matches(PathPair("/s/ab", "/q")));
  }
};

MOLVO_TEST_MAIN(TestLocalMove)
#include "tst_mlocalmoveevent.moc"
