#include <QAtomicInt>
#include <QDirIterator>
#include <QSignalSpy>

#include "hostiletree.h"
#include "platform/confined.h"
#include "synctransfersfixture.h"
#include "sync/transfers/filecopy.h"
#include "sync/transfers/muploadevent.h"
#include "emulator/uploadservice.h"

using MSync::MDownloadEvent;
using MSync::MUploadEvent;
using SyncFile = SyncManagerMessage::SyncFile;

// Downloads into, and uploads from, a sync folder that holds links, pipes and hard links, and
// whose folders are swapped for links while a transfer is under way: nothing outside the folder
// changes or reaches the account, a file whose way passes a link is blocked (for a download with
// the reason the user sees), and the engine goes on.
class TestDownloadConfinement : public QObject {
  Q_OBJECT

  SyncTransfersFixture fx;
  QString outside;

  emu::UploadService& uploads() { return fx.emu.state<emu::UploadService>(); }

  // Nothing of the outside files was hashed, offered or sent, under any name.
  bool nothingOutsideSent() {
    QSet<QByteArray> foreign;
    for (const char* name : {"secret.txt", "keep.txt", "s.txt"}) {
      QFile f(outside + QLatin1Char('/') + QLatin1String(name));
      if (f.open(QIODevice::ReadOnly)) foreign << SyncTransfersFixture::md5(f.readAll()).toLatin1();
    }
    for (const auto& a : uploads().allocations)
      if (foreign.contains(a.md5)) return false;
    for (const auto& h : uploads().complete)
      if (foreign.contains(h.md5)) return false;
    for (const auto& h : uploads().partial)
      if (foreign.contains(h.md5)) return false;
    return true;
  }

  // A later plain file still goes up.
  void uploadStillAnswers() {
    fx.write(fx.local("up-after.txt"), "after");
    auto* e = new MUploadEvent(fx.local("up-after.txt"), false);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(uploads().held(SyncTransfersFixture::accountPath("up-after.txt")).value_or(QByteArray()), QByteArray("after"));
    delete e;
  }

  // A later plain file still goes through.
  void engineStillAnswers() {
    const SyncFile after = fx.remoteFile("after.txt", "after");
    auto* e = new MDownloadEvent(after);
    QVERIFY(SyncTransfersFixture::run(e));
    QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
    QCOMPARE(fx.read(fx.local("after.txt")), QByteArray("after"));
    delete e;
  }

 private slots:
  void initTestCase() {
    qRegisterMetaType<MSync::Block>();
    QVERIFY(fx.setUpAll());
  }
  void init() {
    QVERIFY(fx.startSync());
    FileSystem::set_sync_root(fx.local(QString()));
    outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/keep.txt"), "the user's own file"));
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/secret.txt"), "secret"));
  }
  void cleanup() {
    Platform::setConfinedStepHook({});
    FileSystem::set_sync_root(QString());
    fx.stopSync();
  }
  void cleanupTestCase() {
    fx.dm->stop(false);
    fx.dm.reset();
  }

  void hostileTrees_data() {
    QTest::addColumn<QString>("plant");   // what stands in the sync folder before the download
    QTest::addColumn<QString>("rel");     // the file the account announces
    QTest::addColumn<bool>("blocked");    // refused because a folder on the way is a link
    QTest::newRow("link to a folder outside on the way") << "linkfolder" << "linked/new.txt" << true;
    QTest::newRow("the user's file behind the link") << "linkfolder" << "linked/keep.txt" << true;
    QTest::newRow("folders to make below the link") << "linkfolder" << "linked/deep/made/by/x.txt" << true;
    QTest::newRow("link at the name") << "linkname" << "name.txt" << false;
    QTest::newRow("dangling link at the name") << "dangling" << "name.txt" << false;
    QTest::newRow("named pipe at the name") << "fifo" << "name.txt" << false;
    QTest::newRow("socket at the name") << "socket" << "name.txt" << false;
    QTest::newRow("hard link at the partial file") << "hardpartial" << "name.txt" << false;
  }
  void hostileTrees() {
    QFETCH(QString, plant);
    QFETCH(QString, rel);
    QFETCH(bool, blocked);
    int socketFd = -1;
    const QString name = fx.local(QStringLiteral("name.txt"));
    if (plant == QLatin1String("linkfolder")) QVERIFY(MolvoTest::makeLink(outside, fx.local(QStringLiteral("linked"))));
    if (plant == QLatin1String("linkname")) QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/secret.txt"), name));
    if (plant == QLatin1String("dangling")) QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/gone.txt"), name));
    if (plant == QLatin1String("fifo")) QVERIFY(MolvoTest::makeFifo(name));
    if (plant == QLatin1String("socket")) QVERIFY(MolvoTest::makeSocket(name, &socketFd));
    if (plant == QLatin1String("hardpartial"))
      QVERIFY(MolvoTest::makeHardLink(outside + QStringLiteral("/secret.txt"), name + MSync::download_suffix()));
    const QByteArray before = MolvoTest::treeSnapshot(outside);

    const SyncFile f = fx.remoteFile(rel, "from the account");
    auto* e = new MDownloadEvent(f);
    QSignalSpy blocks(MSync::BlockIndex::Instance(), &MSync::BlockIndex::added);
    QVERIFY(SyncTransfersFixture::run(e));
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    if (blocked) {
      QCOMPARE(e->refused().value(f.localpath), QStringLiteral("a folder on the way is a link"));
      QCOMPARE(MSync::BlockIndex::GetBlockType(f.remotepath), MSync::BlockedDownload);
      // What the problem list shows for it.
      QCOMPARE(blocks.count(), 1);
      QCOMPARE(blocks.first().first().value<MSync::Block>().Text(),
               QStringLiteral("Failed to download file: a folder on the way is a link"));
      QCOMPARE(fx.downloadsOf(rel), 0);
    } else {
      QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
      QVERIFY(!QFileInfo(name).isSymLink());
      QCOMPARE(fx.read(name), QByteArray("from the account"));
    }
    delete e;
    MolvoTest::closeSocket(socketFd);
    engineStillAnswers();
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
  }

  // The file's folder is swapped for a link to outside at one step of the download after its
  // way was checked: each later step refuses to go through it.
  void folderSwappedForALinkMidway_data() {
    QTest::addColumn<int>("at");  // the how-manieth confined look at the folder swaps it
    for (int at = 1; at <= 3; ++at) QTest::newRow(qPrintable(QStringLiteral("look %1").arg(at))) << at;
  }
  void folderSwappedForALinkMidway() {
    QFETCH(int, at);
    const QString sub = fx.local(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(sub));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    QAtomicInt seen = 0;
    const QString target = outside;
    Platform::setConfinedStepHook([&seen, at, sub, target](const QString& step) {
      if (step != QLatin1String("sub") || seen.fetchAndAddOrdered(1) + 1 != at) return;
      QDir().rename(sub, sub + QStringLiteral(".away"));
      MolvoTest::makeLink(target, sub);
    });
    const SyncFile f = fx.remoteFile(QStringLiteral("sub/s.txt"), "swapped");
    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    Platform::setConfinedStepHook({});
    QVERIFY2(seen.loadAcquire() >= at, "the swap happened");
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    delete e;
    engineStillAnswers();
  }

  // A synced folder where the account now has a file goes to the Trash before the download;
  // its parent swapped for a link to a folder outside that holds the same names, at one step
  // of the event, never sends what lies outside to the Trash nor writes there.
  void folderTurnedFileStaysInside_data() {
    QTest::addColumn<int>("at");  // the how-manieth confined look at "sub" swaps it; 0 never
    QTest::newRow("not swapped") << 0;
    for (int at = 1; at <= 3; ++at) QTest::newRow(qPrintable(QStringLiteral("look %1").arg(at))) << at;
  }
  void folderTurnedFileStaysInside() {
    QFETCH(int, at);
    fx.syncedFile("sub/thing/inside.txt", "synced");
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/thing/inside.txt"), "synced"));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    const QString trash = MolvoTest::homePath() + QStringLiteral("/.local/share/Trash/files");
    const int trashedBefore = QDir(trash).entryList({QStringLiteral("thing*")}, QDir::AllEntries).size();
    const QString sub = fx.local(QStringLiteral("sub"));
    QAtomicInt seen = 0;
    const QString target = outside;
    Platform::setConfinedStepHook([&seen, at, sub, target](const QString& step) {
      if (step != QLatin1String("sub") || seen.fetchAndAddOrdered(1) + 1 != at) return;
      QDir().rename(sub, sub + QStringLiteral(".away"));
      MolvoTest::makeLink(target, sub);
    });
    const SyncFile f = fx.remoteFile(QStringLiteral("sub/thing"), "now a file");
    auto* e = new MDownloadEvent(f);
    QVERIFY(SyncTransfersFixture::run(e));
    Platform::setConfinedStepHook({});
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    if (at == 0) {
      QVERIFY2(e->wasSuccess(), qPrintable(e->toString()));
      QCOMPARE(fx.read(fx.local(QStringLiteral("sub/thing"))), QByteArray("now a file"));
      QCOMPARE(QDir(trash).entryList({QStringLiteral("thing*")}, QDir::AllEntries).size(), trashedBefore + 1);
    } else {
      QVERIFY2(seen.loadAcquire() >= at, "the swap happened");
    }
    delete e;
    engineStillAnswers();
  }

  // Uploads from the sync folder: what stands at the name or on the way when the file is
  // queued, or what replaces the queued file or its folder before or while it is read.
  void uploadsStayInside_data() {
    QTest::addColumn<QString>("plant");  // before the file is queued
    QTest::addColumn<QString>("swap");   // after it is queued: "start" before the event starts,
                                         // "hash" when the checksum opens it
    QTest::addColumn<QString>("rel");
    QTest::addColumn<bool>("queued");    // taken into the event at all
    QTest::newRow("link to a folder outside on the way") << "linkfolder" << "" << "linked/secret.txt" << true;
    QTest::newRow("link at the name") << "linkname" << "" << "name.txt" << false;
    QTest::newRow("dangling link at the name") << "dangling" << "" << "name.txt" << false;
    QTest::newRow("named pipe at the name") << "fifo" << "" << "name.txt" << false;
    QTest::newRow("socket at the name") << "socket" << "" << "name.txt" << false;
    QTest::newRow("file swapped for a link before the upload") << "file" << "link" << "sub/s.txt" << true;
    QTest::newRow("file swapped for a pipe before the upload") << "file" << "fifo" << "sub/s.txt" << true;
    QTest::newRow("folder swapped for a link before the upload") << "file" << "folder" << "sub/s.txt" << true;
    QTest::newRow("folder swapped for a link as it is hashed") << "file" << "hash" << "sub/s.txt" << true;
    QTest::newRow("folder swapped for a link between hashing and sending") << "file" << "send" << "sub/s.txt" << true;
  }
  void uploadsStayInside() {
    QFETCH(QString, plant);
    QFETCH(QString, swap);
    QFETCH(QString, rel);
    QFETCH(bool, queued);
    uploads().clear();
    QVERIFY(MolvoTest::writeFile(outside + QStringLiteral("/s.txt"), "outside, under the same name"));
    int socketFd = -1;
    const QString path = fx.local(rel);
    const QString sub = fx.local(QStringLiteral("sub"));
    if (plant == QLatin1String("linkfolder")) QVERIFY(MolvoTest::makeLink(outside, fx.local(QStringLiteral("linked"))));
    if (plant == QLatin1String("linkname")) QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/secret.txt"), path));
    if (plant == QLatin1String("dangling")) QVERIFY(MolvoTest::makeLink(outside + QStringLiteral("/gone.txt"), path));
    if (plant == QLatin1String("fifo")) QVERIFY(MolvoTest::makeFifo(path));
    if (plant == QLatin1String("socket")) QVERIFY(MolvoTest::makeSocket(path, &socketFd));
    if (plant == QLatin1String("file")) fx.write(path, "the user's own, in the sync folder");
    const QByteArray before = MolvoTest::treeSnapshot(outside);

    auto* e = new MUploadEvent(path, false);
    QCOMPARE(e->count(), queued ? 1 : 0);
    auto swapFolder = [sub, this] {
      QDir().rename(sub, sub + QStringLiteral(".away"));
      MolvoTest::makeLink(outside, sub);
    };
    if (swap == QLatin1String("link") || swap == QLatin1String("fifo")) {
      QVERIFY(QFile::remove(path));
      QVERIFY(swap == QLatin1String("link") ? MolvoTest::makeLink(outside + QStringLiteral("/secret.txt"), path)
                                            : MolvoTest::makeFifo(path));
    }
    if (swap == QLatin1String("folder")) swapFolder();
    // Admission walks the file's way first, then the checksum walks it and opens the file, then
    // the sending walks and opens it again.
    QAtomicInt steps = 0;
    if (swap == QLatin1String("hash") || swap == QLatin1String("send")) {
      const QString at = swap == QLatin1String("hash") ? QStringLiteral("sub") : QStringLiteral("s.txt");
      const int nth = swap == QLatin1String("hash") ? 2 : 1;
      Platform::setConfinedStepHook([&steps, at, nth, swapFolder](const QString& step) {
        if (step == at && steps.fetchAndAddOrdered(1) + 1 == nth) swapFolder();
      });
    }
    if (queued) {
      QVERIFY(SyncTransfersFixture::run(e));
      QVERIFY(!e->wasSuccess());
    }
    Platform::setConfinedStepHook({});
    if (swap == QLatin1String("hash") || swap == QLatin1String("send")) QVERIFY(steps.loadAcquire() >= 1);
    QVERIFY(!uploads().complete.contains(SyncTransfersFixture::accountPath(rel)));
    QVERIFY(nothingOutsideSent());
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    delete e;
    MolvoTest::closeSocket(socketFd);
    uploadStillAnswers();
  }
};

MOLVO_TEST_MAIN(TestDownloadConfinement)
#include "tst_confinement.moc"
