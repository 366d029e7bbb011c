// The remote folder-added event on a real sync folder.
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "eventfixture.h"
#include "sync/events/mremotefolderadded.h"

using namespace MSync;
using SyncTest::EventBench;

// Runs MRemoteFolderAdded and checks that the folder ends up on disk, in the cache and in the
// database together, whichever of them had it before. The event is built either from a remote path
// with a uuid or from a pushed notification, and works out its local path from that. Paths outside
// the root must leave the local path empty and make nothing.
class TestRemoteFolderAdded : public QObject {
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
  }
  void cleanup() { bench.reset(); }

  void adds_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("before");  // "known", "unknown", "file" or "" (nothing there)
    QTest::addColumn<bool>("success");
    QTest::newRow("new, with its parents") << "/tester/Molvo/Sync/p/q/n" << "" << true;
    QTest::newRow("there and known") << "/tester/Molvo/Sync/n" << "known" << true;
    QTest::newRow("known, gone from the disk") << "/tester/Molvo/Sync/n" << "known, gone" << true;
    QTest::newRow("there, not known") << "/tester/Molvo/Sync/n" << "unknown" << true;
    QTest::newRow("a file in its place") << "/tester/Molvo/Sync/n" << "file" << true;
    QTest::newRow("above the root") << "/tester/Molvo/Sync/../n" << "" << false;
    QTest::newRow("outside the root") << "/tester/Molvo/Other/n" << "" << false;
  }
  void adds() {
    QFETCH(QString, remote);
    QFETCH(QString, before);
    QFETCH(bool, success);
    const QString local = bench->local("n");
    // Matches both "known" and "known, gone"; the next line then removes the folder from disk for
    // the latter, leaving its row behind. "unknown" does not start with "known" and gets a folder
    // without a row.
    if (before.startsWith("known")) QVERIFY(bench->syncedFolder("n"));
    if (before == "known, gone") QVERIFY(QDir(local).removeRecursively());
    if (before == "unknown") QVERIFY(QDir().mkpath(local));
    if (before == "file") QVERIFY(EventBench::write(local, "in the way"));
    MRemoteFolderAdded e(remote, SyncTest::kUuid2);
    QCOMPARE(e.toString(), "REMFADDED " + remote);
    QVERIFY(EventBench::run(&e));
    QCOMPARE(e.wasSuccess(), success);
    QCOMPARE(e.lastUuid(), SyncTest::kUuid2);
    // The check above stops the test on an empty list, so indexing the first entry below is within
    // range.
    QCOMPARE(e.countResults().size(), 1);  // counted whatever the outcome
    QCOMPARE(int(e.countResults()[0].kind), int(CreatedLocalFolder));
    if (success) {
      // Asks the event for its path because the first row makes p/q/n, not n. With a file in the
      // way, this path must still be a folder.
      QVERIFY(QFileInfo(e.localPath()).isDir());
      QVERIFY(bench->cache()->ContainsFolder(e.localPath()));
      QVERIFY(bench->db()->getFolderByLocalPath(e.localPath()).isValid());
    } else {
      QVERIFY(e.localPath().isEmpty());
      // Where "/tester/Molvo/Sync/../n" would land: beside the sync folder.
      QVERIFY(!QFileInfo::exists(bench->local() + "/../n"));
    }
  }

  // A pushed new folder inside a synced one the user has just moved away here (the watcher has
  // still to tell): making it would make the moved folder again at its old path. It is left for
  // the account to be looked at again; with the synced folder in place it is made.
  void pushedBelowASyncedFolder_data() {
    QTest::addColumn<bool>("movedAway");
    QTest::addColumn<bool>("itself");  // the push names the synced folder itself
    QTest::newRow("the folder above moved away here") << true << false;
    QTest::newRow("the folder above here") << false << false;
    QTest::newRow("the folder itself moved away here") << true << true;
  }
  void pushedBelowASyncedFolder() {
    QFETCH(bool, movedAway);
    QFETCH(bool, itself);
    QVERIFY(bench->syncedFolder("n"));
    if (itself) QVERIFY(bench->syncedFolder("n/e"));
    // Renamed on disk only, so the rows still place the synced folder at n.
    if (movedAway) QVERIFY(QDir().rename(bench->local("n"), bench->local("n-r0")));
    const QJsonObject ev{{"T", "PATH"},
                         {"ST", "CREATE_DIR"},
                         {"U", "u"},
                         {"A", "u"},
                         {"uuid", "30000001-fbb8-11f1-8004-010203040506"},
                         {"D", QJsonObject{{"FROM", bench->remote("n/e")}}}};
    MRemoteFolderAdded e(MNote::MNotification(QJsonDocument(QJsonObject{{"EVENT", ev}}).toJson(QJsonDocument::Compact)));
    // The path taken from the notification's FROM is already known before the event runs.
    QCOMPARE(e.localPath(), bench->local("n/e"));
    QVERIFY(EventBench::run(&e));
    // Leaving the folder unmade is not a failure, so success alone does not say that it exists.
    QVERIFY(e.wasSuccess());
    QCOMPARE(QFileInfo(bench->local("n/e")).isDir(), !movedAway);
    // When the push names the synced folder itself, syncedFolder has already put n/e in the cache,
    // so the answer would say nothing about the event.
    if (!itself) QCOMPARE(bench->cache()->ContainsFolder(bench->local("n/e")), !movedAway);
    QCOMPARE(QFileInfo::exists(bench->local("n")), !movedAway);
    // Only a folder carried along by the rename may be here; in the first row the event must not
    // make e at the new place either.
    QCOMPARE(QFileInfo(bench->local("n-r0/e")).isDir(), movedAway && itself);
  }

  // Whoever starts the event can rely on startEvent returning before eventCompleted is emitted.
  void theCompletionComesOnALaterTurn() {
    MRemoteFolderAdded e(bench->remote("n"), SyncTest::kUuid2);
    QSignalSpy done(&e, &MAbstractEvent::eventCompleted);
    e.startEvent();
    QCOMPARE(done.size(), 0);
    QCoreApplication::processEvents();
    // processEvents may already have delivered the signal, and wait only notices a new one, so the
    // count is looked at first.
    QVERIFY(done.size() == 1 || done.wait(1000));
  }
};

// The class has Q_OBJECT inside a .cpp, so its moc output is included below, after the class is
// complete.
MOLVO_TEST_MAIN(TestRemoteFolderAdded)
#include "tst_mremotefolderadded.moc"
