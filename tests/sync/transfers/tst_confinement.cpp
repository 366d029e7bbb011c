#include <QAtomicInt>
#include <QDirIterator>
#include <QSignalSpy>

#include "hostiletree.h"
#include "platform/confined.h"
#include "synctransfersfixture.h"
#include "sync/transfers/filecopy.h"

using MSync::MDownloadEvent;
using SyncFile = SyncManagerMessage::SyncFile;

// Downloads into a sync folder that holds links, pipes and hard links, and whose folders are
// swapped for links while a download is under way: nothing outside the folder changes, a file
// whose way passes a link is blocked with the reason the user sees, and the engine goes on.
class TestDownloadConfinement : public QObject {
  Q_OBJECT

  SyncTransfersFixture fx;
  QString outside;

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
  void initTestCase() { QVERIFY(fx.setUpAll()); }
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
    QVERIFY(SyncTransfersFixture::run(e));
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
    if (blocked) {
      QCOMPARE(e->refused().value(f.localpath), QStringLiteral("a folder on the way is a link"));
      QCOMPARE(MSync::BlockIndex::GetBlockType(f.remotepath), MSync::BlockedDownload);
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
    for (int at = 1; at <= 4; ++at) QTest::newRow(qPrintable(QStringLiteral("look %1").arg(at))) << at;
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
};

MOLVO_TEST_MAIN(TestDownloadConfinement)
#include "tst_confinement.moc"
