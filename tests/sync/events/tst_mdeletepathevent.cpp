// The remote delete event: what goes to the Trash, what stays because the server never had
// it, and how a failed Trash and a refused path end.
#include <QtTest>

#include "common/filesystem.h"
#include "eventfixture.h"
#include "sync/events/mdeletepathevent.h"
#include "sync/intake/mignorelist.h"

using namespace MSync;
using SyncTest::EventBench;

class TestRemoteDelete : public QObject {
  Q_OBJECT
  TaskEmulator service;
  std::unique_ptr<EventBench> bench;

  static QStringList trashed() {
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  QStringList onDisk() const {
    QStringList out;
    for (const char* rel : {"d/a.txt", "d/b.txt", "d/sub/c.txt", "top.txt"})
      if (QFileInfo::exists(bench->local(rel))) out << rel;
    return out;
  }
  QStringList rows() const {
    QStringList out;
    for (const char* rel : {"d/a.txt", "d/b.txt", "d/sub/c.txt", "top.txt"})
      if (bench->hasRow(rel)) out << rel;
    return out;
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash").removeRecursively();
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    QVERIFY(bench->syncedFolder("d/sub"));
    QVERIFY(bench->syncedFile("d/a.txt", "alpha"));
    QVERIFY(bench->syncedFile("d/b.txt", "beta"));
    QVERIFY(bench->syncedFile("d/sub/c.txt", "gamma"));
    QVERIFY(bench->syncedFile("top.txt", "top"));
  }
  void cleanup() {
    FileSystem::toggle_delete(true);
    bench.reset();
  }

  void deletes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("localChange");  // written after the row: data the server never had
    QTest::addColumn<QStringList>("diskAfter");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("counted");          // -1: nothing counted
    const QStringList all{"d/a.txt", "d/b.txt", "d/sub/c.txt", "top.txt"};
    QTest::newRow("synced file") << "top.txt" << "" << QStringList{"d/a.txt", "d/b.txt", "d/sub/c.txt"}
                                 << QStringList{"d/a.txt", "d/b.txt", "d/sub/c.txt"} << QStringList{} << int(DeletedFile);
    QTest::newRow("synced folder") << "d" << "" << QStringList{"top.txt"} << QStringList{"top.txt"} << QStringList{}
                                   << int(DeletedFolder);
    // A kept file goes up again; the delete counts what its upload counted.
    QTest::newRow("file changed locally") << "top.txt" << "top.txt" << all << all << QStringList{"top.txt"}
                                          << int(FilesUploaded);
    QTest::newRow("file without a row") << "new.txt" << "new.txt" << all << all << QStringList{"new.txt"}
                                        << int(FilesUploaded);
    QTest::newRow("folder with an unsynced file") << "d" << "d/sub/c.txt" << QStringList{"d/sub/c.txt", "top.txt"}
                                                  << QStringList{"d/sub/c.txt", "top.txt"} << QStringList{"d/sub/c.txt"}
                                                  << int(FilesUploaded);
    QTest::newRow("the root") << "" << "" << all << all << QStringList{} << -1;
    QTest::newRow("above the root") << "d/../../x" << "" << all << all << QStringList{} << -1;
  }
  void deletes() {
    QFETCH(QString, path);
    QFETCH(QString, localChange);
    QFETCH(QStringList, diskAfter);
    QFETCH(QStringList, rowsAfter);
    QFETCH(QStringList, kept);
    QFETCH(int, counted);
    if (!localChange.isEmpty()) {
      QTest::qWait(1100);  // a new modification second
      QVERIFY(EventBench::write(bench->local(localChange), "changed here"));
    }
    MDeletePathEvent e(path.isEmpty() ? bench->remote() : bench->remote(path), SyncTest::kUuid1);
    QVERIFY(e.validateEvent());
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(e.lastUuid(), SyncTest::kUuid1);
    QCOMPARE(onDisk(), diskAfter);
    QCOMPARE(rows(), rowsAfter);
    QStringList keptRel;
    for (const QString& p : e.keptForUpload()) keptRel << p.mid(bench->local().size() + 1);
    QCOMPARE(keptRel, kept);
    QCOMPARE(e.countResults().isEmpty() ? -1 : int(e.countResults()[0].kind), counted);
    QVERIFY(QFileInfo::exists(bench->local()));
    for (const QString& rel : kept) QCOMPARE(EventBench::read(bench->local(rel)), QByteArray("changed here"));
  }

  // A name that is not UTF-8 is nothing the account ever had, and a listing by name does not see
  // it: it stays, and so does the folder that holds it; the synced files go.
  void aNameNotUtf8StaysWithItsFolder() {
    const QByteArray latin = QFile::encodeName(bench->local("d/sub")) + "/caf\xe9.txt";
    QVERIFY(MolvoTest::writeFileAt(latin, "latin one"));
    MDeletePathEvent e(bench->remote("d"), SyncTest::kUuid1);
    QVERIFY(e.validateEvent());
    QVERIFY(EventBench::run(&e));
    QCOMPARE(MolvoTest::readFileAt(latin), QByteArray("latin one"));
    QCOMPARE(onDisk(), QStringList{"top.txt"});
  }

  // A file whose upload is still finishing when its folder is deleted in the account is not in
  // the account yet, and one that went up after the delete was announced is the account's again
  // (the delete took what was there before): it stays here and goes up; only the settled files
  // go.
  void aFileNotTheDeletesIsKept_data() {
    QTest::addColumn<bool>("wentUpAfter");
    QTest::newRow("still uploading") << false;
    QTest::newRow("went up after the delete was announced") << true;
  }
  void aFileNotTheDeletesIsKept() {
    QFETCH(bool, wentUpAfter);
    MDeletePathEvent e(bench->remote("d"), SyncTest::kUuid1);
    if (wentUpAfter) {
      bench->ctx->mIgnoreList->noteUploaded(bench->local("d/b.txt"));
    } else {
      MSyncFile row = bench->ctx->mDatabase->getFileByLocalPath(bench->local("d/b.txt"));
      row.setLocalState(UploadingFileState);
      QVERIFY(bench->ctx->mDatabase->updateFileById(row));
    }
    QVERIFY(EventBench::run(&e));
    QStringList kept;
    for (const QString& p : e.keptForUpload()) kept << p.mid(bench->local().size() + 1);
    QCOMPARE(kept, QStringList{"d/b.txt"});
    QCOMPARE(onDisk(), (QStringList{"d/b.txt", "top.txt"}));
  }

  void whatIsTrashedCanBeFoundThere() {
    MDeletePathEvent e(bench->remote("d"), SyncTest::kUuid1);
    QVERIFY(EventBench::run(&e));
    QCOMPARE(trashed(), QStringList{"d"});
    QVERIFY(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/d/sub/c.txt"));
    QVERIFY(bench->ctx->mIgnoreList->checkShouldIgnoreAndRelease(bench->local("d"), MolvoCommon::MUuid(), LocalDelete));
  }

  void aFailedTrashLeavesABlockAndSucceeds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("blockType");
    QTest::newRow("file") << "top.txt" << int(BlockedDeleteFile);
    QTest::newRow("folder") << "d" << int(BlockedDeleteFolder);
  }
  void aFailedTrashLeavesABlockAndSucceeds() {
    QFETCH(QString, path);
    QFETCH(int, blockType);
    FileSystem::toggle_delete(false);
    MDeletePathEvent e(bench->remote(path), SyncTest::kUuid1);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QVERIFY(QFileInfo::exists(bench->local(path)));
    QVERIFY(BlockIndex::ShouldIgnorePath(bench->local(path)));
    QList<Block> blocks;
    QVERIFY(bench->db()->GetBlockers(&blocks));
    QCOMPARE(blocks.size(), 1);
    QCOMPARE(int(blocks[0].Type()), blockType);
    QVERIFY(e.countResults().isEmpty());
  }

  void anItemGoneLocallyLosesOnlyItsRows() {
    QVERIFY(QDir(bench->local("d")).removeRecursively());
    MDeletePathEvent e(bench->remote("d"), SyncTest::kUuid1);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(rows(), QStringList{"top.txt"});
    QVERIFY(!bench->cache()->ContainsFolder(bench->local("d")));
    QVERIFY(e.countResults().isEmpty());
  }

  // A synced file the account deletes while the user moves it here. With the move taken in
  // (its row at the new path), the delete follows the file there, unless it changed since. With
  // the watcher's report of the move still to come, its row goes, and what the file was is kept
  // for the move to bring the delete along. A move the engine made is the account's own, made
  // before: a delete of the old path after it is of another item, and nothing follows it.
  void aDeleteFollowsTheFilesMove_data() {
    QTest::addColumn<bool>("moveTakenIn");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("byUser");
    QTest::newRow("move taken in") << true << false << true;
    QTest::newRow("move taken in, edited since") << true << true << true;
    QTest::newRow("move still to come") << false << false << true;
    QTest::newRow("a move the engine made") << true << false << false;
  }
  void aDeleteFollowsTheFilesMove() {
    QFETCH(bool, moveTakenIn);
    QFETCH(bool, edited);
    QFETCH(bool, byUser);
    const QString moved = bench->local("d/sub/moved.txt");
    QVERIFY(QFile::rename(bench->local("d/a.txt"), moved));
    if (moveTakenIn) {
      MSyncFile row = bench->db()->getFileByLocalPath(bench->local("d/a.txt"));
      row.setRenaming(QFileInfo(moved));
      row.setRenameCompleted(QFileInfo(moved), bench->remote("d/sub/moved.txt"));
      QVERIFY(bench->db()->updateFileById(row));
      bench->ctx->mIgnoreList->noteMove(bench->local("d/a.txt"), moved, byUser);
    }
    if (edited) QVERIFY(EventBench::write(moved, "alpha, edited here"));
    MDeletePathEvent e(bench->remote("d/a.txt"), SyncTest::kUuid1);
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QVERIFY(!bench->hasRow("d/a.txt"));
    if (moveTakenIn) {
      const bool goes = byUser && !edited;
      QCOMPARE(QFileInfo::exists(moved), !goes);
      QCOMPARE(trashed().contains("moved.txt"), goes);
      if (!edited) QCOMPARE(bench->db()->getFileByLocalPath(moved).isValid(), !goes);
    } else {
      QVERIFY(QFileInfo::exists(moved));
      const QList<MIgnoreList::Gone> gone = bench->ctx->mIgnoreList->takeGoneBelow(bench->local("d"));
      QCOMPARE(gone.size(), 1);
      QCOMPARE(gone[0].type, MIgnoreList::DeletedInAccount);
      QCOMPARE(gone[0].path, bench->local("d/a.txt"));
      QCOMPARE(gone[0].size, qint64(5));
      QCOMPARE(gone[0].modified, QFileInfo(moved).lastModified().toSecsSinceEpoch());
    }
  }

  void sharesInADeletedFolderGo() {
    auto& shares = *bench->ctx->mSharedFolders;
    QVERIFY(shares.AddShare(SharedFolder("s1", bench->local("d/sub"), bench->remote("d/sub"), "tester", {})));
    MDeletePathEvent e(bench->remote("d"), SyncTest::kUuid1);
    QVERIFY(EventBench::run(&e));
    QVERIFY(!shares.IsSharedFolder(bench->remote("d/sub")));
  }

  void pathQuestions() {
    MDeletePathEvent e(bench->remote("a/b"), MolvoCommon::MUuid());
    QCOMPARE(e.toString(), "RDELE : " + bench->remote("a/b"));
    QVERIFY(e.covers(bench->remote("a/b/c")));
    QVERIFY(MDeletePathEvent(bench->remote("A/B"), MolvoCommon::MUuid()).covers(bench->remote("a/b/c")));
    QVERIFY(!e.covers(bench->remote("a/bc")));
    QVERIFY(!e.covers(bench->remote("a/b")));
    QVERIFY(!MDeletePathEvent("/x/", MolvoCommon::MUuid()).covers("/X/y"));
  }
};

MOLVO_TEST_MAIN(TestRemoteDelete)
#include "tst_mdeletepathevent.moc"
