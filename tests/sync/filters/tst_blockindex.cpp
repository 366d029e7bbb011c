/*
 * Drives the block index and its matcher through the life of a block: recording it, storing it,
 * reloading it after a restart, retrying it and dropping it. Tests feed blocks in through static
 * calls and then compare the emitted signals, the blocks in memory and the rows in the database.
 * Time comes from the fixture's clock and retries run through runTick(), so back-off limits are
 * checked to the millisecond without waiting.
 */
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <unistd.h>

#include "blockfixture.h"
#include "common/filesystem.h"
#include "sync/events/syncevents.h"
#include "sync/filters/blockmatcher.h"

using namespace SyncDbTest;
using MSync::Block;
using MSync::BlockIndex;

class TestBlockIndex : public QObject {
  Q_OBJECT

 private slots:
  void recordRules_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("makeFile");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("delete of a file already gone") << 1 << "/gone.txt" << false << false;
    // The delete is carried out as soon as it is reported, so on success there is nothing left to
    // record.
    QTest::newRow("delete of a file that goes to the trash") << 1 << "/bin.txt" << true << false;
    QTest::newRow("upload") << 3 << "/up.txt" << true << true;
    QTest::newRow("write lock") << 8 << "/locked.txt" << true << true;
    QTest::newRow("the sync root itself") << 3 << "" << false << false;
    // The suffix has no leading slash, so the path becomes ".../SyncOther/x": it starts with the
    // root's text but lies beside the root.
    QTest::newRow("a sibling sharing the root's prefix") << 3 << "Other/x" << false << false;
    // The first dot-dot cancels "a" and the second leaves the root, so the path ends up as "x"
    // next to the sync folder.
    QTest::newRow("an escape through dot-dot") << 3 << "/a/../../x" << false << false;
    QTest::newRow("an empty segment") << 3 << "/a//x" << false << false;
  }
  void recordRules() {
    QFETCH(int, type);
    QFETCH(QString, suffix);
    QFETCH(bool, makeFile);
    QFETCH(bool, recorded);
    BlockFixture fx;
    const QString path = fx.root + suffix;
    // file() puts its own slash after the root, so the suffix's leading one is dropped.
    if (makeFile) fx.file(suffix.mid(1));
    QSignalSpy added(fx.index(), &BlockIndex::added);
    BlockIndex::AddBlockedEvent(Block(MSync::BlockActionType(type), path, nullptr));
    QCOMPARE(added.count(), recorded ? 1 : 0);
    QCOMPARE(BlockIndex::HasBlocks(), recorded);
    QCOMPARE(fx.storedRows(), recorded ? 1 : 0);
    // A delete that left no block must have removed the file; otherwise it would be lost without a
    // retry.
    if (type == 1 && makeFile) QVERIFY(!QFileInfo::exists(path));
  }

  void aResistingDeleteKeepsItsBlock() {
    BlockFixture fx;
    // The Trash refusing is the same as a file that cannot be moved: nothing is unlinked.
    const QString path = fx.file("keep/me.txt", "precious");
    // The switch is global to the process, so it has to be turned back on before anything else
    // expects a delete to work.
    FileSystem::toggle_delete(false);
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedDeleteFile, path, nullptr));
    FileSystem::toggle_delete(true);
    QCOMPARE(MolvoTest::readFile(path), QByteArray("precious"));
    QCOMPARE(BlockIndex::GetBlockType(path), MSync::BlockedDeleteFile);
    QList<Block> rows;
    fx.db()->GetBlockers(&rows);
    QCOMPARE(rows.size(), 1);
    // The refused delete already counts as the first attempt, and the row is stored with that
    // count.
    QCOMPARE(rows.first().Attempts(), 1);

    // Root ignores permission bits, so the read-only folder below would not resist and the checks
    // would fail for no fault of the index.
    if (::geteuid() == 0) QSKIP("root moves files out of read-only folders");
    const QString folder = fx.root + "/ro";
    const QString inner = fx.file("ro/f.txt", "kept");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedDeleteFolder, folder, nullptr));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(MolvoTest::readFile(inner), QByteArray("kept"));
    QCOMPARE(BlockIndex::GetBlockType(folder), MSync::BlockedDeleteFolder);
  }

  void duplicatesAndCoverage() {
    BlockFixture fx;
    const QString folder = fx.root + "/A";
    fx.file("A/x.txt");
    fx.file("a/y.txt");
    // With deletes refused the folder delete stays behind as a block, which is what the coverage
    // checks below need.
    FileSystem::toggle_delete(false);
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedDeleteFolder, folder, nullptr));
    // Created after the folder's block, so the count holds signals from the second call only.
    QSignalSpy added(fx.index(), &BlockIndex::added);
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedDeleteFile, folder + "/x.txt", nullptr));
    FileSystem::toggle_delete(true);
    QCOMPARE(added.count(), 0);  // inside a blocked folder: a duplicate

    // Coverage is exact: the case twin "a" is another folder.
    QVERIFY(BlockIndex::ShouldIgnorePath(folder));
    QVERIFY(BlockIndex::ShouldIgnorePath(folder + "/deep/z"));
    QVERIFY(!BlockIndex::ShouldIgnorePath(fx.root + "/a/y.txt"));
    // "/AB" begins with the text "/A" but is no child of it; coverage has to end at a path
    // separator.
    QVERIFY(!BlockIndex::ShouldIgnorePath(fx.root + "/AB"));
    // The type lookup wants the exact path of a block. A path that is merely covered by a blocked
    // folder has no type of its own.
    QCOMPARE(BlockIndex::GetBlockType(folder + "/x.txt"), MSync::InvalidBat);

    const QString up = fx.file("s/b.txt");
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, up, nullptr));
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, up, nullptr));
    // One row is the folder delete and one the upload; reporting the same upload twice adds
    // nothing.
    QCOMPARE(fx.storedRows(), 2);
    // Asks the opposite of coverage: whether a block lies below the given path. The blocked path
    // itself does not count.
    QVERIFY(BlockIndex::MatchesBlock(fx.root + "/s"));
    QVERIFY(!BlockIndex::MatchesBlock(up));
    QVERIFY(!BlockIndex::MatchesBlock(fx.root + "/S"));
  }

  // Seven rows go in behind the index's back and three come out. Deletes and write locks outlive a
  // restart, while uploads and downloads are dropped and so are the two rows that lead outside the
  // root. The kept deletes have no file on disk here, so loading does not depend on one.
  void restartKeepsDeletesAndWriteLocks() {
    BlockFixture fx;
    const QStringList names{"BlockedDeleteFile", "BlockedDeleteFolder", "BlockedUploadFile", "BlockedDownload",
                            "BlockWriteLock"};
    {
      // The inner scope ends the raw handle before the fixture closes and reopens the same
      // database.
      RawDb raw(fx.dbPath);
      for (const QString& name : names)
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO mwt_blockingevents (mwc_type, mwc_path, mwc_attempts) values "
                                        "('%1', '%2', 2)")
                             .arg(name, (name == "BlockedDownload" ? "/u/Molvo/Sync/" : fx.root + "/") + name)));
      // A stored block naming a path outside the sync folder is dropped, never acted on.
      QVERIFY(raw.exec("INSERT INTO mwt_blockingevents (mwc_type, mwc_path) values ('BlockedDeleteFile', '/etc/passwd')"));
      // The text starts with the root, yet "x/../../y" resolves to "y" beside it, so a plain
      // prefix check would let it through.
      QVERIFY(raw.exec(QStringLiteral("INSERT INTO mwt_blockingevents (mwc_type, mwc_path) values "
                                      "('BlockedDeleteFolder', '%1/x/../../y')").arg(fx.root)));
    }
    fx.close();
    fx.open();
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/BlockedDeleteFile"), MSync::BlockedDeleteFile);
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/BlockedDeleteFolder"), MSync::BlockedDeleteFolder);
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/BlockWriteLock"), MSync::BlockWriteLock);
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/BlockedUploadFile"), MSync::InvalidBat);
    QCOMPARE(BlockIndex::GetBlockType("/etc/passwd"), MSync::InvalidBat);
    QCOMPARE(fx.storedRows(), 3);
    QCOMPARE(fx.index()->state().fileDeletes, 1);
    QCOMPARE(fx.index()->state().folderDeletes, 1);
  }

  void matcher() {
    using M = MSync::BlockMatcher;
    BlockFixture fx;
    // The folder name "x" occurs twice in this path, which shows below whether a move rewrites
    // just the leading part.
    const QString deep = fx.file("x/sub/x/f.txt");
    const QString twin = fx.file("X/f.txt");
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, deep, nullptr));
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadCapacity, twin, nullptr));
    // An upload of the blocked path is discarded, but one of the folder above it may go on. Moving
    // either of them asks for an update, because the block's path would change with it.
    QVERIFY(M::QueryLocal(M::UploadLocalFile, deep).DiscardEvent());
    QVERIFY(M::QueryLocal(M::UploadLocalFile, fx.root + "/x").Proceed());
    QVERIFY(M::QueryLocal(M::MoveLocalDir, fx.root + "/x").UpdateRequested());
    QVERIFY(M::QueryLocal(M::MoveLocalFile, deep).UpdateRequested());
    QVERIFY(M::QueryLocal(M::OtherLocalEvent, deep).Proceed());

    // Only the leading folder is rewritten, and the case twin X is not part of the move.
    QVERIFY(M::ModifyLocal(M::MoveLocalDir, fx.root + "/x", fx.root + "/y").Proceed());
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/y/sub/x/f.txt"), MSync::BlockedUploadFile);
    QCOMPARE(BlockIndex::GetBlockType(twin), MSync::BlockedUploadCapacity);
    QList<Block> rows;
    fx.db()->GetBlockers(&rows);
    QStringList stored;
    for (const Block& b : rows) stored << b.Path();
    // Sorting makes the comparison independent of row order; upper-case "X" sorts before
    // lower-case "y".
    stored.sort();
    QCOMPARE(stored, QStringList({fx.root + "/X/f.txt", fx.root + "/y/sub/x/f.txt"}));

    // A delete of the lower-case folder leaves the upper-case twin's block alone.
    QVERIFY(M::QueryLocal(M::DeleteLocalPath, fx.root + "/x").Proceed());
    QCOMPARE(BlockIndex::GetBlockType(twin), MSync::BlockedUploadCapacity);
    QVERIFY(M::QueryLocal(M::DeleteLocalPath, fx.root + "/X").Proceed());
    QCOMPARE(BlockIndex::GetBlockType(twin), MSync::InvalidBat);
    // The remaining row is the upload block that moved to "y".
    QCOMPARE(fx.storedRows(), 1);

    // Remote changes never touch upload-side blocks.
    QVERIFY(M::QueryRemote(M::DeleteRemoteDir, fx.root + "/y").Proceed());
    QCOMPARE(BlockIndex::GetBlockType(fx.root + "/y/sub/x/f.txt"), MSync::BlockedUploadFile);
  }

  // After the move both blocks would have the path "b/f.txt". A path holds one block, so the two
  // become one, in memory and in the table alike.
  void matcherMoveOntoAKeptBlock() {
    using M = MSync::BlockMatcher;
    BlockFixture fx;
    const QString a = fx.file("a/f.txt");
    const QString b = fx.file("b/f.txt");
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, a, nullptr));
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, b, nullptr));
    M::ModifyLocal(M::MoveLocalDir, fx.root + "/a", fx.root + "/b");
    QCOMPARE(fx.index()->blocks().size(), 1);
    QCOMPARE(fx.storedRows(), 1);
  }

  void retrySchedule() {
    BlockFixture fx;
    QList<QStringList> uploads;
    int downloads = 0;
    // The event arrives as a raw pointer and belongs to the receiver, so the handler must delete
    // it.
    connect(fx.index(), &BlockIndex::TryBlockedUpload, this, [&](MSync::MUploadEvent* e) {
      uploads << e->paths();
      delete e;
    });
    connect(fx.index(), &BlockIndex::TryBlockedDownload, this, [&](MSync::MDownloadEvent* e) {
      ++downloads;
      delete e;
    });
    const QString path = fx.file("up.txt");
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, path, nullptr));
    QVERIFY(fx.index()->timerActive());
    fx.index()->runTick();  // no time has passed: even a zero back-off waits for the clock to move
    QVERIFY(uploads.isEmpty());
    // With no attempts the back-off is 0 ms and the clock must be strictly past it: 1000 is too
    // early, 1001 is due.
    fx.now += 1;
    fx.index()->runTick();
    QCOMPARE(uploads, QList<QStringList>{{path}});
    QCOMPARE(fx.index()->uploadsInFlight(), 1);
    QVERIFY(fx.index()->blocks().value(path)->IsBusy());
    fx.now += 1000000;
    fx.index()->runTick();  // in flight: skipped
    QCOMPARE(uploads.size(), 1);

    // A result for a path without a block must not lower the in-flight count, or the count would
    // drift from the uploads really running.
    BlockIndex::ReportUploadResult(fx.root + "/unknown", false);
    QCOMPARE(fx.index()->uploadsInFlight(), 1);
    // A failure ends the flight, adds an attempt and starts the wait anew from the current time.
    BlockIndex::ReportUploadResult(path, false);
    QCOMPARE(fx.index()->uploadsInFlight(), 0);
    QCOMPARE(fx.index()->blocks().value(path)->Attempts(), 1);
    fx.now += 60000;  // one attempt on average: 60 s, measured from the result
    fx.index()->runTick();
    QCOMPARE(uploads.size(), 1);
    fx.now += 1;
    fx.index()->runTick();
    QCOMPARE(uploads.size(), 2);
    // Success drops the block, and with the last block gone the timer stops too.
    BlockIndex::ReportUploadResult(path, true);
    QVERIFY(!BlockIndex::HasBlocks());
    QVERIFY(!fx.index()->timerActive());
  }

  void backOffGrowsWithTheAverageAndIsCapped_data() {
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<qint64>("delay");
    // The average of 2 and 3 is 2.5, but the delay is 120000 ms, so the average is cut to 2 whole
    // attempts of 60000 ms each.
    QTest::newRow("two and three attempts") << QList<int>{2, 3} << qint64(120000);
    // 200 attempts at 60000 ms each would be 12000000 ms; the cap holds the wait at one hour.
    QTest::newRow("two hundred attempts") << QList<int>{200} << qint64(3600000);
  }
  void backOffGrowsWithTheAverageAndIsCapped() {
    QFETCH(QList<int>, attempts);
    QFETCH(qint64, delay);
    BlockFixture fx;
    int batches = 0;
    connect(fx.index(), &BlockIndex::TryBlockedUpload, this, [&](MSync::MUploadEvent* e) {
      ++batches;
      delete e;
    });
    for (int i = 0; i < attempts.size(); ++i) {
      Block b(MSync::BlockedUploadFile, fx.file(QStringLiteral("f%1").arg(i)), nullptr);
      // The attempts are put on the block before it is handed over, so the index starts out with
      // the history a failing file would have.
      for (int a = 0; a < attempts.at(i); ++a) b.AddAttempt();
      BlockIndex::AddBlockedEvent(b);
    }
    // At exactly the delay nothing may go out; one millisecond later the due blocks leave together
    // as a single batch.
    fx.now += delay;
    fx.index()->runTick();
    QCOMPARE(batches, 0);
    fx.now += 1;
    fx.index()->runTick();
    QCOMPARE(batches, 1);
  }

  // A pass sends at most one batch. The first tick issues the upload and drops the block whose
  // file vanished, and the download has to wait for the second tick.
  void onePassOneBatch() {
    BlockFixture fx;
    int uploads = 0, downloads = 0;
    QSignalSpy removed(fx.index(), &BlockIndex::removed);
    connect(fx.index(), &BlockIndex::TryBlockedUpload, this, [&](MSync::MUploadEvent* e) {
      ++uploads;
      delete e;
    });
    connect(fx.index(), &BlockIndex::TryBlockedDownload, this, [&](MSync::MDownloadEvent* e) {
      downloads += e->count();
      delete e;
    });
    auto* transfer = new SyncManagerMessage::SyncFile;
    transfer->remotepath = "/u/Molvo/Sync/d.txt";
    transfer->localpath = fx.root + "/d.txt";
    // A download block asks the service for the file's current revision; without a service
    // the answer is an error and the block keeps its transfer record.
    BlockIndex::AddBlockedEvent(Block(MSync::BlockNoSpaceOnDevice, "/u/Molvo/Sync/d.txt", transfer));
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, fx.file("u.txt"), nullptr));
    BlockIndex::AddBlockedEvent(Block(MSync::BlockWriteLock, fx.file("w.txt"), nullptr));
    const QString gone = fx.file("gone.txt");
    BlockIndex::AddBlockedEvent(Block(MSync::BlockedUploadFile, gone, nullptr));
    // The file goes away after its block was recorded, so it is the pass itself that must notice
    // and remove the block.
    QFile::remove(gone);
    fx.now += 10;
    fx.index()->runTick();
    QCOMPARE(uploads, 1);
    QCOMPARE(downloads, 0);
    QCOMPARE(removed.count(), 1);  // the upload whose file went away
    fx.now += 10;
    fx.index()->runTick();
    QCOMPARE(downloads, 1);
    QCOMPARE(uploads, 1);  // write locks are never re-issued, the upload is in flight
    QVERIFY(BlockIndex::ReportDownloadResult("/u/Molvo/Sync/d.txt", true));
    // The first report removed the block, so the same report finds nothing and returns false.
    QVERIFY(!BlockIndex::ReportDownloadResult("/u/Molvo/Sync/d.txt", true));

    // A user's retry waits 20 s after the last upload result.
    BlockIndex::ClearBusy();
    fx.now += 19999;
    BlockIndex::ReleaseUploadBlocks();
    QCOMPARE(uploads, 1);
    fx.now += 2;
    BlockIndex::ReleaseUploadBlocks();
    QCOMPARE(uploads, 2);
  }

  // The timer follows the blocks: neither resuming nor pausing may start it while there is nothing
  // to retry.
  void resumeOnAnEmptyIndexDoesNothing() {
    BlockFixture fx;
    BlockIndex::Resume();
    QVERIFY(!fx.index()->timerActive());
    BlockIndex::Pause();
    QVERIFY(!fx.index()->timerActive());
  }

  void recordTexts() {
    // Names are matched with their case and as a whole, so "BlockedDownload404" is not taken for
    // "BlockedDownload" with a tail.
    QCOMPARE(MSync::BlockActionTypeFromString("blockeddownload"), MSync::InvalidBat);
    QCOMPARE(MSync::BlockActionTypeFromString("BlockedDownload"), MSync::BlockedDownload);
    QCOMPARE(MSync::BlockActionTypeFromString("BlockedDownload404"), MSync::BlockedDownload404);
    // Each value from 1 to 10 must survive the trip to text and back, as the database stores the
    // type by name.
    for (int t = 1; t <= 10; ++t)
      QCOMPARE(int(MSync::BlockActionTypeFromString(MSync::BlockActionTypeToString(MSync::BlockActionType(t)))), t);
    // Values past the known range fall back to a fixed result instead of reading beyond a table.
    QCOMPARE(MSync::BlockActionTypeToString(MSync::BlockActionType(11)), QStringLiteral("InvalidBat"));
    QCOMPARE(MSync::to_model_type(MSync::BlockActionType(12)), 0);
    Block del(MSync::BlockedDeleteFile, "/s/f", nullptr);
    QCOMPARE(del.toString(), QStringLiteral("Delete file /s/f - Not attempted yet"));
    del.AddAttempt();
    QVERIFY(del.toString().startsWith("Delete file /s/f - Attempts:1 LastAttempt:"));
    QCOMPARE(Block(MSync::BlockWriteLock, "/s/f", nullptr).toString(), QStringLiteral("NO BLOCK?"));
    QVERIFY(Block(MSync::BlockedUploadFile, "/s/f", nullptr) == Block(MSync::BlockedUploadFile, "/s/f", nullptr));
    // Same path but another type: equality takes both into account.
    QVERIFY(!(Block(MSync::BlockedUploadFile, "/s/f", nullptr) == Block(MSync::BlockedDownload, "/s/f", nullptr)));
  }
};

// The moc output is included after this line because the class with Q_OBJECT is defined in this
// source file and not in a header.
MOLVO_TEST_MAIN(TestBlockIndex)
#include "tst_blockindex.moc"
