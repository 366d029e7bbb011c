#include <QDirIterator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include "synctransfersfixture.h"
#include "emulator/transferlog.h"
#include "sync/transfers/filecopy.h"
#include "sync/transfers/mrestoreevent.h"

using MSync::MDownloadEvent;
using SyncFile = SyncManagerMessage::SyncFile;

// The download event against the emulator: what it decides per file, how answers are put in
// place, recorded or blocked, and how it ends.
class TestDownloadEvent : public QObject {
  Q_OBJECT

  SyncTransfersFixture fx;

  // Every file below the sync folder whose name marks a kept local version.
  QStringList conflicted() const {
    QStringList out;
    QDirIterator it(fx.folder->local(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      if (p.contains(QStringLiteral("(Conflicted"))) out << p;
    }
    return out;
  }

 private slots:
  void initTestCase() { QVERIFY(fx.setUpAll()); }
  void init() {
    MDownloadEvent::setRenameHintWait(5000);
    QVERIFY(fx.startSync());
  }
  void cleanup() { fx.stopSync(); }
  void cleanupTestCase() {
    fx.dm->stop(false);
    fx.dm.reset();
  }

  // One batch: a new file is downloaded, one in place costs nothing, one differing only in
  // time gets its time, an empty one is created, one whose content is already here is copied.
  void decidesPerFile() {
    const SyncFile fresh = fx.remoteFile("new/fresh.txt", "fresh content");
    fx.syncedFile("good.txt", "in place", 1600000000);
    SyncFile good = fx.remoteFile("good.txt", "in place", 1600000000);
    fx.syncedFile("touch.txt", "same bytes", 1500000000);
    SyncFile touch = fx.remoteFile("touch.txt", "same bytes", 1600000100);
    SyncFile empty = fx.remoteFile("empty.txt", "");
    fx.syncedFile("orig.txt", "twin content");
    SyncFile twin = fx.remoteFile("sub/twin.txt", "twin content", 1600000200);

    auto* e = new MDownloadEvent(fresh);
    for (const SyncFile& f : {good, touch, empty, twin}) QVERIFY(e->addFile(f));
    QVERIFY(!e->addFile(good));  // the same path once only
    QVERIFY(!e->addFile(fx.remoteFile("shared/.molvocloud", "planted marker")));
    QCOMPARE(e->count(), 5);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->done().files, 5);

    QCOMPARE(fx.read(fx.local("new/fresh.txt")), QByteArray("fresh content"));
    QCOMPARE(fx.row("new/fresh.txt").mLocalState, MSync::UpdatedFileState);
    QCOMPARE(fx.row("new/fresh.txt").mChecksum, fresh.checksum);
    QVERIFY(!fx.ctx->mIgnoreList->hasBusyPath(fx.local("new/fresh.txt"), MSync::BusyType::Upload));
    QCOMPARE(FileSystem::getModifiedDate(fx.local("touch.txt")), qint64(1600000100));
    QCOMPARE(fx.row("touch.txt").mModified, qint64(1600000100));
    QVERIFY(QFileInfo(fx.local("empty.txt")).isFile());
    QCOMPARE(QFileInfo(fx.local("empty.txt")).size(), qint64(0));
    QCOMPARE(fx.row("empty.txt").mLocalState, MSync::UpdatedFileState);
    QCOMPARE(fx.read(fx.local("sub/twin.txt")), QByteArray("twin content"));
    QCOMPARE(fx.row("sub/twin.txt").mLocalState, MSync::UpdatedFileState);
    QCOMPARE(FileSystem::getModifiedDate(fx.local("sub/twin.txt")), qint64(1600000200));
    // Only the new file cost a transfer, and only its own bytes.
    const QHash<QString, qint64> cost = emu::transferlog::downloadedBytes(fx.emu);
    QCOMPARE(cost.value(SyncTransfersFixture::accountPath("new/fresh.txt")), qint64(13));
    for (const char* rel : {"good.txt", "touch.txt", "empty.txt", "sub/twin.txt"})
      QVERIFY(!cost.contains(SyncTransfersFixture::accountPath(rel)));
    QVERIFY(conflicted().isEmpty());
    delete e;
  }

  // Names with no room for the download suffix, two of them alike in their first 230 bytes, in
  // one folder, one more copied from a twin: each comes down through a partial file of its
  // own, shortened, and takes its own name; the user's file at one of the names, older and
  // synced, is replaced by the placement only.
  void longNamesComeDownThroughShortenedPartials() {
    const QString common = QStringLiteral("long/") + QString(230, QLatin1Char('c'));
    const QString one = common + QStringLiteral("-first.txt"), two = common + QStringLiteral("-second.txt");
    const QString copied = QStringLiteral("long/") + QString(240, QLatin1Char('k')) + QStringLiteral(".txt");
    fx.syncedFile(one, "the old version, synced", 1500000000);
    const SyncFile first = fx.remoteFile(one, "first long content", 1600000000);
    const SyncFile second = fx.remoteFile(two, "second long content");
    fx.syncedFile("orig.txt", "twin of a long name");
    const SyncFile twin = fx.remoteFile(copied, "twin of a long name");
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    auto* e = new MDownloadEvent(first);
    QVERIFY(e->addFile(second));
    QVERIFY(e->addFile(twin));
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->done().files, 3);
    QStringList requested;
    for (const QList<QVariant>& a : asked) requested << a.at(0).value<SyncFile>().localpath;
    requested.sort();
    QCOMPARE(requested,
             (QStringList{MSync::download_path(fx.local(one)), MSync::download_path(fx.local(two))}));
    QCOMPARE(fx.read(fx.local(one)), QByteArray("first long content"));
    QCOMPARE(fx.read(fx.local(two)), QByteArray("second long content"));
    QCOMPARE(fx.read(fx.local(copied)), QByteArray("twin of a long name"));
    for (const QString& rel : {one, two, copied}) QCOMPARE(fx.row(rel).mLocalState, MSync::UpdatedFileState);
    QCOMPARE(QDir(fx.local("long")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    QVERIFY(conflicted().isEmpty());
    delete e;
  }

  // A name of the account longer than any disk here can hold (the account counts characters,
  // the system bytes) is not tried: the problem list says why, and the rest of the batch comes
  // down.
  void aNameTooLongForTheDiskIsRefusedWithItsReason() {
    const QString tooLong = QStringLiteral("long/") + QString(90, QChar(0x6587)) + QStringLiteral(".txt");
    const SyncFile bad = fx.remoteFile(tooLong, "never stored here");
    const SyncFile ok = fx.remoteFile(QStringLiteral("long/short.txt"), "short");
    auto* e = new MDownloadEvent(bad);
    QVERIFY(e->addFile(ok));
    QSignalSpy blocks(MSync::BlockIndex::Instance(), &MSync::BlockIndex::added);
    QVERIFY(SyncTransfersFixture::run(e));
    const QString why = QStringLiteral("the name is too long for this computer (274 bytes, at most 255)");
    QCOMPARE(e->refused().value(bad.localpath), why);
    QCOMPARE(MSync::BlockIndex::GetBlockType(bad.remotepath), MSync::BlockedDownload);
    QCOMPARE(blocks.count(), 1);
    QCOMPARE(blocks.first().first().value<MSync::Block>().Text(), QStringLiteral("Failed to download file: ") + why);
    QCOMPARE(fx.read(fx.local(QStringLiteral("long/short.txt"))), QByteArray("short"));
    delete e;
  }

  // Files of folders that are made only when their turn comes count as work of those folders
  // from then on, and every count is given back once: afterwards no folder, new or old, is
  // left with work outstanding or owed.
  void folderWorkIsCountedOnce() {
    auto* e = new MDownloadEvent(fx.remoteFile("made/later/a.txt", "a"));
    QVERIFY(e->addFile(fx.remoteFile("made/later/b.txt", "bb")));
    QVERIFY(e->addFile(fx.remoteFile("top.txt", "top")));
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(fx.read(fx.local("made/later/b.txt")), QByteArray("bb"));
    const QStringList folders = fx.ctx->mFolderCache->GetFolderListLocalPaths();
    QVERIFY(folders.contains(fx.local("made/later")));
    for (const QString& folder : folders) QVERIFY2(fx.ctx->mFolderCache->workCountFor(folder) == 0, qPrintable(folder));
    delete e;
  }

  // A file needs its size and 10 MiB free beyond what the batch already took: equality is
  // too little. A refused file is blocked, and the event still succeeds.
  void freeSpaceIsStrict_data() {
    QTest::addColumn<qint64>("spare");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("exactly the margin") << qint64(0) << false;
    QTest::newRow("one byte more") << qint64(1) << true;
  }
  void freeSpaceIsStrict() {
    QFETCH(qint64, spare);
    QFETCH(bool, fetched);
    const SyncFile f = fx.remoteFile("big.bin", QByteArray(1000, 'b'));
    MDownloadEvent::setFreeSpaceProbe(
        [spare](const QString&) { return 1000 + MDownloadEvent::FreeSpaceMargin + spare; });
    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY(e->wasSuccess());
    QCOMPARE(QFileInfo::exists(fx.local("big.bin")), fetched);
    QCOMPARE(fx.downloadsOf("big.bin") > 0, fetched);
    QCOMPARE(MSync::BlockIndex::GetBlockType(f.remotepath),
             fetched ? MSync::InvalidBat : MSync::BlockNoSpaceOnDevice);
    delete e;
  }

  // A local edit the database has not seen, or a file it does not know, stays the user's: it
  // is kept under a conflict name and the download takes the path. When it already holds the
  // account's content there is nothing to keep and nothing to fetch.
  void keepsLocalVersions_data() {
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("sameContent");
    QTest::newRow("edited after its sync") << true << false;
    QTest::newRow("unknown to the database") << false << false;
    QTest::newRow("edited to the account's content") << true << true;
    QTest::newRow("unknown, same content") << false << true;
  }
  void keepsLocalVersions() {
    QFETCH(bool, known);
    QFETCH(bool, sameContent);
    const QByteArray remoteContent = "from the account";
    if (known) fx.syncedFile("doc.txt", "old");
    fx.write(fx.local("doc.txt"), sameContent ? remoteContent : QByteArray(known ? "my edit!" : "my own file"));
    const QByteArray mine = fx.read(fx.local("doc.txt"));
    const SyncFile f = fx.remoteFile("doc.txt", remoteContent);
    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY(e->wasSuccess());
    QCOMPARE(fx.read(fx.local("doc.txt")), remoteContent);
    QCOMPARE(fx.row("doc.txt").mChecksum, f.checksum);
    QCOMPARE(fx.row("doc.txt").mLocalState, MSync::UpdatedFileState);
    const QStringList kept = conflicted();
    QCOMPARE(kept.size(), sameContent ? 0 : 1);
    if (!sameContent) QCOMPARE(fx.read(kept.first()), mine);
    QCOMPARE(fx.downloadsOf("doc.txt"), sameContent ? 0 : 1);
    fx.emu.clearRequests();
    delete e;
  }

  // A crash after a file was placed but before its row said so leaves the row downloading and
  // the file in place with the account's size and time. With the account's MD5 too it is done
  // without a transfer; with other bytes it is fetched again, and nothing is kept aside.
  void placedBeforeACrash_data() {
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("whole file") << QByteArray("from the account");
    QTest::newRow("same size, other bytes") << QByteArray("FROM THE ACCOUNT");
  }
  void placedBeforeACrash() {
    QFETCH(QByteArray, onDisk);
    const SyncFile f = fx.remoteFile("crash/doc.txt", "from the account", 1600000300);
    fx.write(fx.local("crash/doc.txt"), onDisk);
    FileSystem::setModifiedDate(fx.local("crash/doc.txt"), f.modified);
    fx.ctx->mFolderCache->AddPathsForFile(f.localpath);
    MSync::MSyncFile row(f);
    row.setFolderId(fx.ctx->mFolderCache->GetParentFolderIdForFile(f.localpath));
    row.setLocalState(MSync::DownloadingFileState);
    QVERIFY(fx.ctx->mDatabase->insertFile(row, false));
    QCOMPARE(fx.row("crash/doc.txt").mLocalState, MSync::DownloadingFileState);

    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(fx.read(fx.local("crash/doc.txt")), QByteArray("from the account"));
    QCOMPARE(fx.row("crash/doc.txt").mLocalState, MSync::UpdatedFileState);
    QCOMPARE(fx.row("crash/doc.txt").mChecksum, f.checksum);
    QCOMPARE(fx.downloadsOf("crash/doc.txt"), onDisk == "from the account" ? 0 : 1);
    QVERIFY(conflicted().isEmpty());
    fx.emu.clearRequests();
    delete e;
  }

  // Between request and answer a file appeared at the path: it is kept, and the download is
  // placed beside it without replacing it. An unchanged old version is replaced by the rename.
  void placementNeverReplacesNewLocalData_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("appears");
    const QString shortName = QStringLiteral("p.txt");
    // Room for the conflict tag, not for the suffix: the request names a shortened partial.
    const QString longName = QString(236, QLatin1Char('p')) + QStringLiteral(".txt");
    QTest::newRow("file appeared meanwhile") << shortName << true;
    QTest::newRow("old version unchanged") << shortName << false;
    QTest::newRow("long name, file appeared meanwhile") << longName << true;
    QTest::newRow("long name, old version unchanged") << longName << false;
  }
  void placementNeverReplacesNewLocalData() {
    QFETCH(QString, name);
    QFETCH(bool, appears);
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    fx.syncedFile(name, "old version");
    SyncFile f = fx.remoteFile(name, "new version");
    auto* e = new MDownloadEvent(f);
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 1; }));
    SyncFile request = asked.at(0).at(0).value<SyncFile>();
    QCOMPARE(request.localpath, MSync::download_path(fx.local(name)));
    QCOMPARE(e->files().first().localpath, fx.local(name));
    fx.write(request.localpath, "new version");
    if (appears) {
      QFile::remove(fx.local(name));
      fx.write(fx.local(name), "written meanwhile");
    }
    emit fx.manager->download_completed(request, Error());
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY(e->wasSuccess());
    QCOMPARE(fx.read(fx.local(name)), QByteArray("new version"));
    QVERIFY(!QFileInfo::exists(request.localpath));
    QCOMPARE(conflicted().size(), appears ? 1 : 0);
    if (appears) QCOMPARE(fx.read(conflicted().first()), QByteArray("written meanwhile"));
    delete e;
  }

  // A folder where the account now has a file: trashed when all of it is synced, else kept
  // under a conflict name.
  void folderTurnedFile_data() {
    QTest::addColumn<bool>("synced");
    QTest::newRow("all synced") << true;
    QTest::newRow("holds a new file") << false;
  }
  void folderTurnedFile() {
    QFETCH(bool, synced);
    fx.syncedFile("thing/inside.txt", "synced");
    if (!synced) fx.write(fx.local("thing/new.txt"), "not yet uploaded");
    const QString trash = MolvoTest::homePath() + "/.local/share/Trash/files";
    const int trashedBefore = QDir(trash).entryList({"thing*"}, QDir::AllEntries).size();
    const SyncFile f = fx.remoteFile("thing", "now a file");
    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    QCOMPARE(fx.read(fx.local("thing")), QByteArray("now a file"));
    const QStringList kept = QDir(fx.folder->local()).entryList({"thing*(Conflicted*"}, QDir::Dirs);
    QCOMPARE(kept.size(), synced ? 0 : 1);
    if (!synced) QCOMPARE(fx.read(fx.folder->local() + "/" + kept.first() + "/new.txt"), QByteArray("not yet uploaded"));
    QCOMPARE(QDir(trash).entryList({"thing*"}, QDir::AllEntries).size() - trashedBefore, synced ? 1 : 0);
    delete e;
  }

  // Answers of the download manager: a file it cannot get is blocked by the kind of failure,
  // and the event still succeeds; in a retry batch the failure only goes to the block index.
  void failedAnswersAreBlocked_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("byLocalPath");
    QTest::newRow("no space") << int(Error::NoSpaceOnDevice) << false << int(MSync::BlockNoSpaceOnDevice) << false;
    QTest::newRow("root gone") << int(Error::RootDisappearedDownloadError) << false << int(MSync::BlockMissingDRoot) << true;
    QTest::newRow("other") << int(Error::UnkownError) << false << int(MSync::BlockedDownload) << false;
    QTest::newRow("retry batch") << int(Error::UnkownError) << true << int(MSync::InvalidBat) << false;
  }
  void failedAnswersAreBlocked() {
    QFETCH(int, error);
    QFETCH(bool, retry);
    QFETCH(int, block);
    QFETCH(bool, byLocalPath);
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    const SyncFile ok = fx.remoteFile("ok.txt", "fine");
    const SyncFile bad = fx.remoteFile("bad.txt", "never arrives");
    auto* e = new MDownloadEvent(retry);
    e->addFile(ok);
    e->addFile(bad);
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 2; }));
    for (const QList<QVariant>& args : asked) {
      SyncFile r = args.at(0).value<SyncFile>();
      if (r.localpath.startsWith(ok.localpath)) {
        fx.write(r.localpath, "fine");
        emit fx.manager->download_completed(r, Error());
      } else {
        emit fx.manager->download_completed(r, Error(Error::ErrorType(error), "refused"));
      }
    }
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->count(), 1);
    QCOMPARE(int(MSync::BlockIndex::GetBlockType(byLocalPath ? bad.localpath : bad.remotepath)), block);
    QCOMPARE(fx.row("bad.txt").mLocalState, MSync::BlockedFileState);
    QCOMPARE(fx.row("ok.txt").mLocalState, MSync::UpdatedFileState);
    delete e;
  }

  // A file gone from the account at its path since it was announced (moved, deleted there) is
  // no failure and nothing to retry at that place: nothing is blocked, a synced file keeps its
  // row as it was (its content is still what the row says), a new file's row goes, and the
  // account is looked at again.
  void aFileGoneFromTheAccountIsLookedForAgain() {
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    const MSync::MSyncFile synced = fx.syncedFile("moved.txt", "version one");
    const SyncFile edited = fx.remoteFile("moved.txt", "version two");
    const SyncFile fresh = fx.remoteFile("fresh.txt", "new there");
    auto* e = new MDownloadEvent(edited);
    QVERIFY(e->addFile(fresh));
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 2; }));
    for (const QList<QVariant>& args : asked)
      emit fx.manager->download_completed(args.at(0).value<SyncFile>(), Error(Error::DoesNotExist, "gone"));
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->lookedPast().size(), 2);
    QCOMPARE(int(MSync::BlockIndex::GetBlockType(edited.remotepath)), int(MSync::InvalidBat));
    QCOMPARE(int(MSync::BlockIndex::GetBlockType(fresh.remotepath)), int(MSync::InvalidBat));
    const MSync::MSyncFile kept = fx.row("moved.txt");
    QCOMPARE(kept.mLocalState, MSync::UpdatedFileState);
    QCOMPARE(kept.mChecksum, synced.mChecksum);
    QVERIFY(!fx.row("fresh.txt").isValid());
    QCOMPARE(fx.read(fx.local("moved.txt")), QByteArray("version one"));
    delete e;
  }

  // A synced file or folder missing here when a pushed change of it comes was moved or deleted
  // by the user, and the watcher has still to say which: the download does not make it again,
  // nor a new folder of the account inside a synced folder that is gone; the full check's,
  // which compared both sides, brings it back.
  void aFileGoneHereIsNotMadeAgain_data() {
    QTest::addColumn<bool>("fromCheck");
    QTest::addColumn<bool>("folderGone");
    QTest::addColumn<QString>("file");
    QTest::newRow("pushed, the file gone") << false << false << "f/x.txt";
    QTest::newRow("pushed, its folder gone") << false << true << "f/x.txt";
    QTest::newRow("pushed, new in a new folder of its gone folder") << false << true << "f/n/m/y.txt";
    QTest::newRow("the check's, the file gone") << true << false << "f/x.txt";
    QTest::newRow("the check's, its folder gone") << true << true << "f/x.txt";
    QTest::newRow("the check's, new in a new folder of its gone folder") << true << true << "f/n/m/y.txt";
  }
  void aFileGoneHereIsNotMadeAgain() {
    QFETCH(bool, fromCheck);
    QFETCH(bool, folderGone);
    QFETCH(QString, file);
    QVERIFY(fx.startSync());
    fx.syncedFile("f/x.txt", "version one");
    if (folderGone)
      QVERIFY(QDir(fx.local("f")).removeRecursively());
    else
      QVERIFY(QFile::remove(fx.local("f/x.txt")));
    auto* e = new MDownloadEvent(fx.remoteFile(file, "version two"));
    e->setLive(!fromCheck);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(e->lookedPast().isEmpty(), fromCheck);
    QCOMPARE(QFileInfo::exists(fx.local("f")), fromCheck || !folderGone);
    QCOMPARE(fx.read(fx.local(file)), fromCheck ? QByteArray("version two") : QByteArray());
    delete e;
  }

  // A download that makes no progress within the limit fails as a retryable block, so the
  // batch ends and the queue moves on; bytes arriving in a temporary file count as progress,
  // and a late answer of the stalled one changes nothing.
  void aStalledDownloadIsBlockedAndTheBatchEnds() {
    QVERIFY(fx.startSync(false));
    MDownloadEvent::setStallLimit(400);
    const auto restore = qScopeGuard([] { MDownloadEvent::setStallLimit(300000); });
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    const SyncFile slow = fx.remoteFile("slow.txt", "arrives slowly but surely");
    const SyncFile stuck = fx.remoteFile("stuck.txt", "never arrives");
    auto* e = new MDownloadEvent(slow);
    e->addFile(stuck);
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 2; }));
    SyncFile slowAnswer, stuckAnswer;
    for (const QList<QVariant>& args : asked) {
      const SyncFile r = args.at(0).value<SyncFile>();
      (r.localpath.startsWith(slow.localpath) ? slowAnswer : stuckAnswer) = r;
    }
    // The slow one grows for longer than the limit, a byte at a time, then arrives.
    QByteArray bytes;
    for (char c : QByteArray("arrives slowly but surely")) {
      bytes += c;
      QVERIFY(fx.write(slowAnswer.localpath, bytes));
      QTest::qWait(40);
      if (bytes.size() == 15) QCOMPARE(done.count(), 0);  // 600 ms in: still waiting for both
    }
    emit fx.manager->download_completed(slowAnswer, Error());
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }, 5000));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(fx.read(fx.local("slow.txt")), QByteArray("arrives slowly but surely"));
    QCOMPARE(int(MSync::BlockIndex::GetBlockType(stuck.remotepath)), int(MSync::BlockedDownload));
    QCOMPARE(fx.row("stuck.txt").mLocalState, MSync::BlockedFileState);
    QVERIFY(!QFileInfo::exists(fx.local("stuck.txt")));
    fx.write(stuckAnswer.localpath, "never arrives");
    emit fx.manager->download_completed(stuckAnswer, Error());
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
    QVERIFY(!QFileInfo::exists(fx.local("stuck.txt")));
    QCOMPARE(fx.row("stuck.txt").mLocalState, MSync::BlockedFileState);
    delete e;
  }

  // Answers that must not stall or disturb the batch: a path never asked for changes nothing;
  // a path that has become a folder counts as failed so that the event still ends; a record
  // with an impossible size is refused without a request.
  void oddAnswersStillEndTheBatch() {
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    const SyncFile a = fx.remoteFile("a.txt", "aaa");
    SyncFile huge = fx.remoteFile("huge.txt", "h");
    huge.size = -5;
    auto* e = new MDownloadEvent(a);
    e->addFile(huge);
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 1; }));
    QTest::qWait(50);
    QCOMPARE(asked.count(), 1);
    SyncFile stray = asked.at(0).at(0).value<SyncFile>();
    stray.localpath = fx.local("other.txt.molvoclouddownload");
    const int accounted = e->done().files + e->failed().files;  // the impossible size failed at once
    QCOMPARE(accounted, 1);
    emit fx.manager->download_completed(stray, Error());
    QCOMPARE(e->done().files + e->failed().files, accounted);
    QVERIFY(QDir().mkpath(fx.local("a.txt")));
    emit fx.manager->download_completed(asked.at(0).at(0).value<SyncFile>(), Error());
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY(!e->wasSuccess());
    QVERIFY(QFileInfo(fx.local("a.txt")).isDir());
    QVERIFY(!QFileInfo::exists(fx.local("huge.txt")));
    delete e;
  }

  // A file moved while it downloaded waits for the rename; a hint within the wait becomes one
  // inner move (a repeated hint is dropped), without one the event ends after the wait. Both
  // end as failed, so the engine checks the whole state afterwards.
  void waitsForARenameHint_data() {
    QTest::addColumn<bool>("hinted");
    QTest::newRow("hint in time") << true;
    QTest::newRow("no hint") << false;
  }
  void waitsForARenameHint() {
    QFETCH(bool, hinted);
    MDownloadEvent::setRenameHintWait(hinted ? 20000 : 200);
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    const SyncFile f = fx.remoteFile("dir/m.txt", "moving");
    auto* e = new MDownloadEvent(f);
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() == 1; }));
    QVERIFY(e->pathBelowIsActive(fx.local("dir")));
    QVERIFY(QDir().rename(fx.local("dir"), fx.local("moved")));
    emit fx.manager->download_completed(asked.at(0).at(0).value<SyncFile>(),
                                        Error(Error::FolderOrFileMovedWhileDownloading, QString()));
    QTest::qWait(100);
    QCOMPARE(done.count(), 0);
    if (hinted) {
      QVERIFY(!e->addRenameHint(fx.local("gone"), fx.local("nowhere")));
      QVERIFY(e->addRenameHint(fx.local("dir"), fx.local("moved")));
      QVERIFY(e->addRenameHint(fx.local("dir"), fx.local("moved")));
    }
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }, 5000));
    QVERIFY(!e->wasSuccess());
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
    delete e;
  }

  // An abort in the middle of a batch ends it once the files already asked for are answered;
  // the files not reached are never asked for.
  void abortMidBatchEnds() {
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    auto* e = new MDownloadEvent();
    for (int i = 0; i < 4; ++i) e->addFile(fx.remoteFile(QStringLiteral("f%1.txt").arg(i), QByteArray(10 + i, 'x')));
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    QObject::connect(fx.manager.get(), &MSync::MSyncManager::download_please, e, [e] { e->abortEvent(); });
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return asked.count() >= 1; }));
    QTest::qWait(50);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(done.count(), 0);
    emit fx.manager->download_completed(asked.at(0).at(0).value<SyncFile>(), Error(Error::Cancelled, QString()));
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY(!e->wasSuccess());
    QCOMPARE(e->failed().files, 4);
    delete e;
  }

  // A batch far larger than what the event starts at a time: an abort, or the end of sync,
  // coming after the event loop has had a turn ends it; the files not reached are never asked
  // for and count as failed, and the event ends once when the files asked for are answered.
  void batchEndsBetweenItsSteps_data() {
    QTest::addColumn<bool>("stopSync");
    QTest::newRow("aborted") << false;
    QTest::newRow("sync stopped") << true;
  }
  void batchEndsBetweenItsSteps() {
    QFETCH(bool, stopSync);
    QVERIFY(fx.startSync(false));
    QSignalSpy asked(fx.manager.get(), &MSync::MSyncManager::download_please);
    auto* e = new MDownloadEvent();
    const int n = 300;
    for (int i = 0; i < n; ++i) e->addFile(fx.remoteFile(QStringLiteral("many/f%1.txt").arg(i), QByteArray::number(i)));
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    bool loopRan = false;
    bool ended = false;
    QObject::connect(fx.manager.get(), &MSync::MSyncManager::download_please, e, [&] {
      if (asked.count() == 1) QTimer::singleShot(0, [&] { loopRan = true; });
      if (!loopRan || ended) return;
      ended = true;
      if (stopSync) fx.ctx->reset();
      else e->abortEvent();
    });
    e->startEvent();
    QVERIFY(emu::Emulator::waitFor([&] { return ended; }));
    QTest::qWait(50);
    QVERIFY(asked.count() > 1);
    QVERIFY(asked.count() < n);
    QCOMPARE(done.count(), 0);
    for (const QList<QVariant>& r : QList<QList<QVariant>>(asked))
      e->completed_download(r.at(0).value<SyncFile>(), Error(Error::Cancelled, QString()));
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }));
    QVERIFY(!e->wasSuccess());
    QCOMPARE(e->failed().files, n);
    QTest::qWait(50);
    QCOMPARE(done.count(), 1);
    delete e;
  }

  // A restore lists the remote folder, makes its folders and downloads its files.
  void restoreBringsAFolder() {
    fx.remoteFile("album/one.jpg", "1111");
    fx.remoteFile("album/deep/two.jpg", "22");
    fx.emu.account().makeFolders(SyncTransfersFixture::accountPath("album/empty"));
    fx.remoteFile("elsewhere.txt", "not part of it");
    auto* e = new MSync::MRestoreEvent(fx.remote("album"), MolvoCommon::MUuid());
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY(e->wasSuccess());
    QCOMPARE(fx.read(fx.local("album/one.jpg")), QByteArray("1111"));
    QCOMPARE(fx.read(fx.local("album/deep/two.jpg")), QByteArray("22"));
    QVERIFY(QFileInfo(fx.local("album/empty")).isDir());
    QVERIFY(!QFileInfo::exists(fx.local("elsewhere.txt")));
    QVERIFY(!e->pathIsActive(fx.local("album/one.jpg")));
    delete e;
  }

  // A listed name that climbs out of the restored folder is not followed: no request, no row,
  // nothing written outside the folder.
  void restoreStaysInsideItsFolder() {
    fx.remoteFile("trip/in.txt", "inside");
    emu::File* sneaky = fx.emu.account().putFile(SyncTransfersFixture::accountPath("trip/sneaky.txt"), "outside");
    sneaky->name = "../../../escape.txt";
    auto* e = new MSync::MRestoreEvent(fx.remote("trip"), MolvoCommon::MUuid());
    QVERIFY(SyncTransfersFixture::run(e));
    QCOMPARE(fx.read(fx.local("trip/in.txt")), QByteArray("inside"));
    for (const emu::Request& r : fx.emu.requests()) QVERIFY2(!r.target.contains("escape"), r.target.constData());
    for (const MSync::MSyncFile& row : fx.ctx->mDatabase->getAllFiles()) QVERIFY(!row.mLocalPath.contains(".."));
    const QString base = fx.folder->local().section('/', 0, -2);
    QVERIFY(!QFileInfo::exists(base.section('/', 0, -2) + "/escape.txt"));
    delete e;
  }

  // An abort while the listing runs cancels the listing and ends the restore once, as failed.
  void restoreAbortedWhileListing() {
    fx.remoteFile("slow/x.txt", "x");
    const int fault = fx.emu.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::Fault::stall());
    auto* e = new MSync::MRestoreEvent(fx.remote("slow"), MolvoCommon::MUuid());
    QSignalSpy done(e, &MSync::MAbstractEvent::eventCompleted);
    e->startEvent();
    QTest::qWait(200);
    QVERIFY(e->abortEvent());
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 1; }, 5000));
    QTest::qWait(100);
    QCOMPARE(done.count(), 1);
    QVERIFY(!e->wasSuccess());
    QVERIFY(!QFileInfo::exists(fx.local("slow/x.txt")));
    fx.emu.removeFault(fault);
    delete e;
  }

  // The listed revision is replaced on the service before its download: nothing half-written is
  // left, the rest of the folder arrives, and the file is not blocked at a revision that is gone
  // but looked for again in the account, which then has its new revision.
  void revisionReplacedBeforeDownload() {
    fx.remoteFile("rev/stays.txt", "stays");
    fx.remoteFile("rev/moving.txt", "first version");
    const QString path = SyncTransfersFixture::accountPath("rev/moving.txt");
    auto hook = QObject::connect(&fx.emu, &emu::Emulator::requestReceived, [&](const emu::Request& r) {
      if (r.role != emu::Role::Download || !r.path.endsWith(path)) return;
      emu::File* f = fx.emu.account().putFile(path, "second version");
      f->revisions.removeFirst();
    });
    auto* e = new MSync::MRestoreEvent(fx.remote("rev"), MolvoCommon::MUuid());
    QVERIFY(SyncTransfersFixture::run(e));
    QObject::disconnect(hook);
    QVERIFY(e->wasSuccess());
    QCOMPARE(fx.read(fx.local("rev/stays.txt")), QByteArray("stays"));
    QVERIFY(!QFileInfo::exists(fx.local("rev/moving.txt")));
    QVERIFY(!QFileInfo::exists(fx.local("rev/moving.txt.molvoclouddownload")));
    QCOMPARE(MSync::BlockIndex::GetBlockType(fx.remote("rev/moving.txt")), MSync::InvalidBat);
    delete e;
  }

  // A failed listing completes the restore as failed and makes nothing.
  void restoreOfAFailedListingFails() {
    fx.remoteFile("gone/x.txt", "x");
    fx.emu.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::mfs::statusFault(500), 1, 5);
    auto* e = new MSync::MRestoreEvent(fx.remote("gone"), MolvoCommon::MUuid());
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY(!e->wasSuccess());
    QVERIFY(!QFileInfo::exists(fx.local("gone")));
    fx.emu.clearFaults();
    delete e;
  }
};

MOLVO_TEST_MAIN(TestDownloadEvent)
#include "tst_mdownloadevent.moc"
