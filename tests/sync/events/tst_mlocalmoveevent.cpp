// The local move event against the emulator over HTTPS: the move asked for, the rows moved
// with it, the upload in place of a move the rows cannot explain, and answers it refuses.
#include <QtTest>
#include <QScopeGuard>
#include <cstdio>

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

  // A target whose row is not settled (a local change not yet uploaded) is not replaced by the
  // move: nothing is sent, both rows stay, and the full check the failure brings settles it.
  void aMoveOntoAnUnsettledTargetIsLeftToTheCheck() {
    QVERIFY(bench->syncedFile("b.txt", "bravo"));
    MSyncFile target = bench->db()->getFileByLocalPath(bench->local("b.txt"));
    target.setLocalState(DiscoveredFileState);
    QVERIFY(bench->db()->updateFileById(target));
    QVERIFY(::rename(QFile::encodeName(bench->local("a.txt")), QFile::encodeName(bench->local("b.txt"))) == 0);
    service.emu.clearRequests();
    MLocalMoveEvent e(bench->local("a.txt"), bench->local("b.txt"), false);
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(e.error().errorString().contains("dest exists"));
    QVERIFY(bench->actions().isEmpty());
    QVERIFY(bench->hasRow("a.txt"));
    QCOMPARE(bench->account().file(EventBench::accountPath("b.txt"))->revisions.size(), 1);
  }

  // `mv a.txt b.txt` onto a synced b.txt of the same size and time: b.txt gets a's content as a
  // new revision (its old content stays a revision), and a.txt goes to the account's Trash,
  // unless it changed there meanwhile: then it stays, with its row, for the check to bring down.
  void aMoveOntoASyncedFileReplacesIt_data() {
    QTest::addColumn<bool>("sourceChangedRemotely");
    QTest::newRow("source as synced") << false;
    QTest::newRow("source changed on the server") << true;
  }
  void aMoveOntoASyncedFileReplacesIt() {
    QFETCH(bool, sourceChangedRemotely);
    service.emu.state<emu::UploadService>().clear();  // nothing held from an earlier row
    QVERIFY(bench->syncedFile("b.txt", "bravo"));
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    for (const char* name : {"a.txt", "b.txt"}) {
      QFile f(bench->local(name));
      QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime));
      MSyncFile row = bench->db()->getFileByLocalPath(bench->local(name));
      row.setModified(when.toSecsSinceEpoch());
      QVERIFY(bench->db()->updateFileById(row));
    }
    if (sourceChangedRemotely) QVERIFY(bench->account().putFile(EventBench::accountPath("a.txt"), "alpha, edited"));
    QVERIFY(::rename(QFile::encodeName(bench->local("a.txt")), QFile::encodeName(bench->local("b.txt"))) == 0);
    service.emu.clearRequests();
    MLocalMoveEvent e(bench->local("a.txt"), bench->local("b.txt"), false);
    QVERIFY(EventBench::run(&e, 20000));
    QCOMPARE(e.wasSuccess(), !sourceChangedRemotely);
    QVERIFY(!bench->actions().contains("mv=/tester/Molvo/Sync/b.txt /tester/Molvo/Sync/a.txt"));

    const emu::File* b = bench->account().file(EventBench::accountPath("b.txt"));
    QVERIFY(b && !b->deleted);
    QCOMPARE(b->revisions.size(), 2);
    QCOMPARE(b->revisions.first().content, QByteArray("bravo"));
    QCOMPARE(b->current()->content, QByteArray("alpha"));
    const MSyncFile target = bench->db()->getFileByLocalPath(bench->local("b.txt"));
    QCOMPARE(target.mChecksum.toLower(), EventBench::md5("alpha"));
    QCOMPARE(target.mLocalState, UpdatedFileState);

    const emu::File* a = bench->account().file(EventBench::accountPath("a.txt"));
    QVERIFY(a);
    QCOMPARE(a->deleted, !sourceChangedRemotely);  // deleted files keep their revisions
    QCOMPARE(bench->hasRow("a.txt"), sourceChangedRemotely);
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

  // d/in.txt moved out to out.txt here, then the account's move of d to e carried out here
  // (taking d's rows along) before the watcher told of the first: the move is asked from
  // e/in.txt, where the row went. When something stands at e/in.txt, it is another file: the
  // moved one goes up as a file of its own.
  void aMoveFollowsTheRowWhereTheAccountsMoveTookIt_data() {
    QTest::addColumn<bool>("anotherThere");
    QTest::newRow("nothing at the row's new path") << false;
    QTest::newRow("another file there") << true;
  }
  void aMoveFollowsTheRowWhereTheAccountsMoveTookIt() {
    QFETCH(bool, anotherThere);
    QVERIFY(QFile::rename(bench->local("d/in.txt"), bench->local("out.txt")));
    QVERIFY(QDir().rename(bench->local("d"), bench->local("e")));
    QVERIFY(bench->account().move(EventBench::accountPath("d"), EventBench::accountPath("e")));
    QVERIFY(bench->cache()->DoRename(bench->local("d"), bench->local("e"), bench->remote("d"), bench->remote("e")));
    bench->ctx->mIgnoreList->noteMove(bench->local("d"), bench->local("e"));
    if (anotherThere) QVERIFY(EventBench::write(bench->local("e/in.txt"), "another"));
    service.emu.clearRequests();
    MLocalMoveEvent e(bench->local("d/in.txt"), bench->local("out.txt"), false);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    if (anotherThere) {
      QVERIFY(bench->actions().isEmpty());
      QVERIFY(service.emu.state<emu::UploadService>().complete.contains(EventBench::accountPath("out.txt")));
      return;
    }
    QCOMPARE(bench->actions(), QStringList{"mv=/tester/Molvo/Sync/out.txt /tester/Molvo/Sync/e/in.txt"});
    QVERIFY(!bench->hasRow("e/in.txt"));
    QCOMPARE(bench->db()->getFileByLocalPath(bench->local("out.txt")).mRemotePath, bench->remote("out.txt"));
    QVERIFY(!bench->account().file(EventBench::accountPath("e/in.txt")));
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
