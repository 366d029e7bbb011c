// A file changed on both sides: the checksum decides, and both versions always survive, on the
// account and on disk. Runs against the emulator with the real upload engine and download manager.
#include <QDateTime>

#include "../transfers/synctransfersfixture.h"
#include "emulator/uploadservice.h"
#include "sync/check/confirmfile.h"
#include "sync/events/mconflictedfileevent.h"

using namespace MSync;

namespace {
constexpr qint64 kTime = 1600000000;
constexpr int kNoRow = -1;
}  // namespace

class TestConflictedFile : public QObject {
  Q_OBJECT
  SyncTransfersFixture fx;

  emu::UploadService& uploads() { return fx.emu.state<emu::UploadService>(); }

  // The account's version as the comparison hands it over, in the service's letter case.
  MConfirmFileNoModified remoteRecord(const QByteArray& content) {
    const SyncManagerMessage::SyncFile f = fx.remoteFile("a.txt", content, kTime);
    MConfirmFileNoModified rec(f);
    rec.checksum = f.checksum.toUpper();
    return rec;
  }

  bool addRow(const QByteArray& content, int state) {
    MSyncFile row = fx.syncedFile("a.txt", content, kTime);
    row = fx.row("a.txt");
    row.setLocalState(LocalFileState(state));
    return fx.ctx->mDatabase->updateFileById(row);
  }

 private slots:
  void initTestCase() { QVERIFY(fx.setUpAll()); }
  void init() {
    MDownloadEvent::setRenameHintWait(5000);
    fx.emu.account().root().folders.clear();
    fx.emu.account().addDevice(QStringLiteral("Molvo"));
    fx.emu.account().addMountpoint(QStringLiteral("Molvo"), QStringLiteral("Sync"));
    uploads() = emu::UploadService();
    fx.emu.clearRequests();
    QVERIFY(fx.startSync());
  }
  void cleanup() { fx.stopSync(); }
  void cleanupTestCase() {
    fx.dm->stop(false);
    fx.dm.reset();
  }

  void settles_data() {
    QTest::addColumn<QByteArray>("mine");    // the local content
    QTest::addColumn<int>("rowState");       // the row's state, or no row
    QTest::addColumn<QString>("service");    // how the upload service answers the copy
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("atPath");  // a.txt on disk afterwards
    QTest::addColumn<bool>("keptAside");     // the local version on disk under its conflict name
    QTest::addColumn<int>("dataPosts");      // bytes of the conflict copy sent
    QTest::addColumn<int>("downloads");      // requests of the account's version
    const int updated = UpdatedFileState;
    QTest::newRow("same content, other time") << QByteArray("theirs") << updated << "" << true << QByteArray("theirs")
                                              << false << 0 << 0;
    QTest::newRow("same content, no row") << QByteArray("theirs") << kNoRow << "" << true << QByteArray("theirs") << false
                                          << 0 << 0;
    QTest::newRow("download under way") << QByteArray("mine") << int(DownloadingFileState) << "" << true
                                        << QByteArray("theirs") << true << 0 << 1;
    QTest::newRow("download blocked") << QByteArray("mine") << int(BlockedFileState) << "" << true
                                      << QByteArray("theirs") << true << 0 << 1;
    QTest::newRow("conflict") << QByteArray("mine") << updated << "" << true << QByteArray("theirs") << true << 1 << 1;
    QTest::newRow("conflict, no row") << QByteArray("mine") << kNoRow << "" << true << QByteArray("theirs") << true << 1
                                      << 1;
    // The service already holds the copy's content: it takes the copy without its bytes.
    QTest::newRow("conflict, content held") << QByteArray("mine") << updated << "held" << true << QByteArray("theirs")
                                            << true << 0 << 1;
    // The copy cannot be made: nothing comes down over the local version, which is back at its path.
    QTest::newRow("conflict copy fails") << QByteArray("mine") << updated << "refuse" << false << QByteArray("mine")
                                         << false << 0 << 0;
  }
  void settles() {
    QFETCH(QByteArray, mine);
    QFETCH(int, rowState);
    QFETCH(QString, service);
    QFETCH(bool, success);
    QFETCH(QByteArray, atPath);
    QFETCH(bool, keptAside);
    QFETCH(int, dataPosts);
    QFETCH(int, downloads);
    const QString aside = FileSystem::next_conflicted_path(fx.local("a.txt"));
    const QString asideAccount = SyncTransfersFixture::accountPath(QFileInfo(aside).fileName());
    const MConfirmFileNoModified older = remoteRecord("older");
    const MConfirmFileNoModified rec = remoteRecord("theirs");
    if (rowState != kNoRow) QVERIFY(addRow("old", rowState));
    fx.write(fx.local("a.txt"), mine);
    FileSystem::setModifiedDate(fx.local("a.txt"), kTime + 50);
    if (service == "held") QVERIFY(fx.emu.account().putFile(asideAccount, mine));
    if (service == "refuse") uploads().allocateErrorStatus = 500;

    MConflictedFileEvent e(fx.remote("a.txt"));
    QCOMPARE(e.toString(), "CONFFE " + fx.remote("a.txt") + " - ");
    e.setInfo(&older);
    e.setInfo(&rec);  // the last record wins
    QVERIFY(SyncTransfersFixture::run(&e));
    QCOMPARE(e.wasSuccess(), success);

    QCOMPARE(fx.read(fx.local("a.txt")), atPath);
    QCOMPARE(QFileInfo::exists(aside), keptAside);
    if (keptAside) QCOMPARE(fx.read(aside), mine);
    QCOMPARE(uploads().dataPosts.size(), dataPosts);
    QCOMPARE(fx.downloadsOf("a.txt"), downloads);
    // The account's version is never written over.
    QCOMPARE(fx.emu.account().file(SyncTransfersFixture::accountPath("a.txt"))->current()->content, QByteArray("theirs"));

    const MSyncFile row = fx.row("a.txt");
    if (success) {
      QVERIFY(row.isValid());
      QCOMPARE(row.mLocalState, int(UpdatedFileState));
      QCOMPARE(row.mChecksum, SyncTransfersFixture::md5("theirs"));
      QCOMPARE(row.mRevision, rec.revision);
    }
    if (mine == "theirs") {
      QCOMPARE(row.mModified, kTime + 50);
      QCOMPARE(row.mLocalSize, qint64(mine.size()));
      if (rowState == kNoRow) QCOMPARE(row.mRemoteSize, row.mLocalSize);
      QCOMPARE(uploads().allocationCount, 0);
    }
    if (keptAside && rowState != DownloadingFileState && rowState != BlockedFileState) {
      // The conflict copy is on the account too, and its row says so.
      QCOMPARE(uploads().allocationCount, 1);
      QCOMPARE(uploads().held(asideAccount).value_or(QByteArray()), mine);
      if (dataPosts > 0) QCOMPARE(fx.emu.account().file(asideAccount)->current()->content, mine);
      QCOMPARE(e.conflictPath(), fx.remote(QFileInfo(aside).fileName()));
      const MSyncFile copy = fx.ctx->mDatabase->getFileByLocalPath(aside);
      QVERIFY(copy.isValid());
      QCOMPARE(copy.mLocalState, int(UpdatedFileState));
      QCOMPARE(copy.mChecksum, SyncTransfersFixture::md5(mine));
      QCOMPARE(copy.mRemotePath, e.conflictPath());
    }
    if (service == "refuse") {
      // The row still describes the file as it was: the next check meets the same conflict.
      QCOMPARE(row.mChecksum, SyncTransfersFixture::md5("old"));
      QVERIFY(!fx.ctx->mDatabase->getFileByLocalPath(aside).isValid());
    }
  }

  void nothingToCompareWith() {
    fx.write(fx.local("a.txt"), "mine");
    MConflictedFileEvent e(fx.remote("a.txt"));
    QVERIFY(SyncTransfersFixture::run(&e));
    QVERIFY(!e.wasSuccess());
    QCOMPARE(fx.read(fx.local("a.txt")), QByteArray("mine"));
    QCOMPARE(uploads().allocationCount, 0);
  }

  void abortWhileChecksumming() {
    const QByteArray big(16 * 1024 * 1024, 'x');
    QVERIFY(addRow("old", UpdatedFileState));
    fx.write(fx.local("a.txt"), big);
    auto* e = new MConflictedFileEvent(fx.remote("a.txt"));
    QSignalSpy done(e, &MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(e->abortEvent());
    delete e;
    QTest::qWait(300);  // the checksum's late end reaches nothing
    QVERIFY(QFileInfo(fx.local("a.txt")).size() == big.size());
    QCOMPARE(uploads().allocationCount, 0);
  }
};

MOLVO_TEST_MAIN(TestConflictedFile)
#include "tst_mconflictedfileevent.moc"
