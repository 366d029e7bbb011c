// The local delete event against the emulator over HTTPS: what reaches the service, what
// happens to the rows, and that a change on the server is never deleted by it.
#include <QtTest>

#include "eventfixture.h"
#include "sync/events/mlocaldeleteevent.h"

using namespace MSync;
using SyncTest::EventBench;

// Runs local deletes against an emulated account. Before each case init builds a fresh bench with
// three synced files, while the emulator is shared by all of them. A typical test removes an item
// on disk, runs the event, and compares its result with the requests sent, the rows left and the
// files left in the account. The remaining tests cover paths that must not be deleted, an abort in
// the middle of a request, and the path comparison in covers.
class TestLocalDelete : public QObject {
  Q_OBJECT
  TaskEmulator service;
  std::unique_ptr<EventBench> bench;

  bool remoteGone(const QString& rel) {
    const emu::File* f = bench->account().file(EventBench::accountPath(rel));
    // A file counts as gone both when the account has no entry for it and when the entry is still
    // there but marked deleted.
    return !f || f->deleted;
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    QVERIFY(bench->syncedFolder("d"));
    QVERIFY(bench->syncedFile("d/a.txt", "alpha"));
    QVERIFY(bench->syncedFile("d/b.txt", "beta"));
    QVERIFY(bench->syncedFile("top.txt", "top"));
    // Drops what the set-up may have asked for, so that actions() lists the event's own requests
    // only.
    service.emu.clearRequests();
  }
  void cleanup() {
    // This switch belongs to the shared emulator and outlives the bench. It is reset here because
    // cleanup also runs after a failed comparison, which leaves the test function early.
    emu::syncanswers::unconfirmedDeletes(service.emu, false);
    bench.reset();
  }

  // One row per case: what is gone locally, what the server holds, what the event sends.
  void deletes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("unconfirmed");
    QTest::addColumn<QString>("remoteChange");  // a file changed remotely after its row
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("rowsLeft");
    QTest::addColumn<QStringList>("remoteLeft");
    // The file is looked up before it is deleted. That first request is what lets the event stop
    // when the account's version no longer matches the row.
    QTest::newRow("synced file") << "top.txt" << false << "" << true
                                 << QStringList{"GET /tester/Molvo/Sync/top.txt", "dl=true /tester/Molvo/Sync/top.txt"}
                                 << QStringList{"d/a.txt", "d/b.txt"} << QStringList{"d/a.txt", "d/b.txt"};
    // With nothing changed below it, the folder goes in one request after one listing, not file by
    // file.
    QTest::newRow("synced folder") << "d" << false << "" << true
                                   << QStringList{"mode=list /tester/Molvo/Sync/d", "dlDir=true /tester/Molvo/Sync/d"}
                                   << QStringList{"top.txt"} << QStringList{"top.txt"};
    // The delete is sent but not confirmed, so the event fails and the row stays along with the
    // file.
    QTest::newRow("file not confirmed deleted") << "top.txt" << true << "" << false
                                                << QStringList{"GET /tester/Molvo/Sync/top.txt", "dl=true /tester/Molvo/Sync/top.txt"}
                                                << QStringList{"d/a.txt", "d/b.txt", "top.txt"}
                                                << QStringList{"d/a.txt", "d/b.txt", "top.txt"};
    QTest::newRow("folder not confirmed deleted") << "d" << true << "" << false
                                                  << QStringList{"mode=list /tester/Molvo/Sync/d", "dlDir=true /tester/Molvo/Sync/d"}
                                                  << QStringList{"d/a.txt", "d/b.txt", "top.txt"}
                                                  << QStringList{"d/a.txt", "d/b.txt", "top.txt"};
    QTest::newRow("file changed remotely") << "top.txt" << false << "top.txt" << false
                                           << QStringList{"GET /tester/Molvo/Sync/top.txt"}
                                           << QStringList{"d/a.txt", "d/b.txt", "top.txt"}
                                           << QStringList{"d/a.txt", "d/b.txt", "top.txt"};
    // One changed file rules out deleting the folder as a whole. The unchanged d/a.txt is deleted
    // by itself and loses its row, d/b.txt keeps both file and row, and the event ends as
    // incomplete.
    QTest::newRow("folder holding a remote change") << "d" << false << "d/b.txt" << false
                                                    << QStringList{"mode=list /tester/Molvo/Sync/d", "dl=true /tester/Molvo/Sync/d/a.txt"}
                                                    << QStringList{"d/b.txt", "top.txt"}
                                                    << QStringList{"d/b.txt", "top.txt"};
  }
  void deletes() {
    QFETCH(QString, path);
    QFETCH(bool, unconfirmed);
    QFETCH(QString, remoteChange);
    QFETCH(bool, success);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, rowsLeft);
    QFETCH(QStringList, remoteLeft);
    emu::syncanswers::unconfirmedDeletes(service.emu, unconfirmed);
    // The row was written for the earlier content, so this puts the account ahead of what the row
    // describes.
    if (!remoteChange.isEmpty()) QVERIFY(bench->account().putFile(EventBench::accountPath(remoteChange), "newer"));
    // QFile::remove does not remove folders, so the kind of item decides the call. The item has to
    // be gone before the event is made, since isValid is checked right after.
    QVERIFY(QFileInfo(bench->local(path)).isDir() ? QDir(bench->local(path)).removeRecursively() : QFile::remove(bench->local(path)));
    MLocalDeleteEvent e(bench->local(path));
    QVERIFY(e.isValid());
    QVERIFY(EventBench::run(&e));
    QCOMPARE(e.wasSuccess(), success);
    if (!success) QCOMPARE(e.error().type(), Error::Incomplete);
    QCOMPARE(bench->actions(), sent);
    QStringList rows;
    QStringList remote;
    for (const char* rel : {"d/a.txt", "d/b.txt", "top.txt"}) {
      if (bench->hasRow(rel)) rows << rel;
      if (!remoteGone(rel)) remote << rel;
    }
    QCOMPARE(rows, rowsLeft);
    QCOMPARE(remote, remoteLeft);
    // The echo of the deletion is expected once it was sent, and only then: a delete of the
    // item made elsewhere later is not taken for it.
    const bool wholeSent = sent.last().endsWith(QStringLiteral("=true ") + bench->remote(path));
    // For "d" with a remote change, the last request is a delete of d/a.txt, not of d, so no echo
    // of d may be expected. An unconfirmed delete was sent for the whole item, so its echo is
    // expected although the event failed.
    QCOMPARE(bench->ctx->mIgnoreList->checkShouldIgnoreAndRelease(bench->remote(path), MolvoCommon::MUuid(), RemoteDelete),
             wholeSent);
  }

  // A folder known only by the synced file in it (a move into it made it in the account, and
  // it was deleted here before its arrival was taken in): it goes from the account as a folder
  // does, and the rows below it go.
  void aFolderKnownOnlyByItsFiles() {
    // Written straight to disk and account instead of through syncedFolder, so that the folder
    // cache does not learn of n.
    QVERIFY(EventBench::write(bench->local("n/x.txt"), "moved in") && bench->account().putFile(EventBench::accountPath("n/x.txt"), "moved in"));
    const QFileInfo info(bench->local("n/x.txt"));
    MSyncFile row(info);
    row.setRemotePath(bench->remote("n/x.txt"));
    row.setChecksum(EventBench::md5("moved in"));
    row.setLocalSize(info.size());
    row.setRemoteSize(info.size());
    row.setModified(info.lastModified().toSecsSinceEpoch());
    // The row borrows the folder id of top.txt. Adding the paths of n/x.txt itself would put n
    // into the cache and undo the case, which the ContainsFolder check below guards.
    row.setFolderId(bench->cache()->AddPathsForFile(bench->local("top.txt")));
    row.setLocalState(UpdatedFileState);
    QVERIFY(bench->db()->insertFile(row));
    QVERIFY(!bench->cache()->ContainsFolder(bench->local("n")));
    QVERIFY(QDir(bench->local("n")).removeRecursively());
    MLocalDeleteEvent e(bench->local("n"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    // The requests must be those for a folder, although only the row of a file below it tells that
    // n was one.
    QCOMPARE(bench->actions(), (QStringList{"mode=list /tester/Molvo/Sync/n", "dlDir=true /tester/Molvo/Sync/n"}));
    QVERIFY(!bench->hasRow("n/x.txt"));
    QVERIFY(remoteGone("n/x.txt"));
    QVERIFY(bench->hasRow("top.txt"));
  }

  void aPathThatIsBackIsNotDeleted() {
    MLocalDeleteEvent e(bench->local("top.txt"));
    QVERIFY(!e.isValid());
    // Back between the start and the work: done, nothing asked.
    QVERIFY(EventBench::run(&e));
    // Finding the item present again counts as success, not as an error, and its row is left
    // alone.
    QVERIFY(e.wasSuccess());
    QVERIFY(bench->actions().isEmpty());
    QVERIFY(bench->hasRow("top.txt"));
  }

  void aLinkDoesNotStopTheDeletion() {
    QVERIFY(QFile::remove(bench->local("top.txt")));
    // The link's target does not exist. QFileInfo::exists follows links and would report nothing
    // here, while the link itself does occupy the path.
    QVERIFY(QFile::link("/nonexistent-target", bench->local("top.txt")));
    MLocalDeleteEvent e(bench->local("top.txt"));
    QVERIFY(e.isValid());
  }

  void anUnknownPathFailsWithoutARequest() {
    // This path has neither a file nor a row, so the event has nothing to compare the account with
    // and must fail before asking it.
    MLocalDeleteEvent e(bench->local("never.txt"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(bench->actions().isEmpty());
  }

  void theRootIsNeverDeleted() {
    MLocalDeleteEvent e(bench->local());
    // Even with the sync folder really gone from disk, the event must fail and send nothing;
    // otherwise losing the folder would empty the account.
    QDir(bench->local()).removeRecursively();
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(bench->actions().isEmpty());
  }

  void anAbortedDeleteNeverCompletes() {
    QVERIFY(QFile::remove(bench->local("top.txt")));
    // The first lookup is left unanswered, which holds the event between its check and its delete
    // when the abort arrives.
    service.emu.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::Fault::stall());
    // Made on the heap so that it can be destroyed while its request is still open.
    auto* e = new MLocalDeleteEvent(bench->local("top.txt"));
    QSignalSpy done(e, &MAbstractEvent::eventCompleted);
    e->startEvent();
    QVERIFY(service.emu.waitForRequests(1));
    QVERIFY(e->abortEvent());
    delete e;
    service.emu.clearFaults();
    // Leaves time for a late answer to arrive after the event is gone; it must neither complete
    // the event nor lead to a delete.
    QTest::qWait(300);
    QCOMPARE(done.size(), 0);
    QVERIFY(bench->hasRow("top.txt"));
    QVERIFY(!bench->actions().join(' ').contains("dl="));
  }

  void covers_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("covered");
    QTest::newRow("below") << "/s/a/b" << true;
    QTest::newRow("below in other case") << "/S/A/b" << true;
    QTest::newRow("itself") << "/s/a" << false;
    // "/s/ab" begins with the text "/s/a" but is not inside it, so a plain prefix comparison would
    // be wrong; the match has to end at a separator.
    QTest::newRow("sibling with the same start") << "/s/ab" << false;
  }
  void covers() {
    QFETCH(QString, path);
    QFETCH(bool, covered);
    QCOMPARE(MLocalDeleteEvent("/s/a").covers(path), covered);
  }
};

MOLVO_TEST_MAIN(TestLocalDelete)
#include "tst_mlocaldeleteevent.moc"
