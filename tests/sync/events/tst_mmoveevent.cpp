// The remote move event and the folder mover on a real sync folder: nothing at the target is
// replaced, sources go only once they have reached their target, and nothing moves outside
// the root.
#include <QtTest>

#include "eventfixture.h"
#include "sync/events/mmoveevent.h"

using namespace MSync;
using SyncTest::EventBench;

// Applies remote moves to a local folder through MMoveEvent and checks the files on disk, the
// database rows and what the event counts. Each test starts from the same small tree: a.txt,
// d/x.txt and d/sub/y.txt, all synced. Events take remote paths while the checks look at the
// matching local ones, and tree() gives a folder's files as one comparable list. Some tests only
// question an event about its paths or validity and never run it.
class TestRemoteMove : public QObject {
  Q_OBJECT
  TaskEmulator service;
  std::unique_ptr<EventBench> bench;

  // Lists the files below a folder by relative path, hidden ones included. Folders are not listed
  // themselves, so an empty one leaves no trace in the result. The prefix and its slash are cut
  // off: for "d", a file at d/sub/y.txt comes out as "sub/y.txt".
  QStringList tree(const QString& rel) const {
    QStringList out;
    QDirIterator it(bench->local(rel), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next().mid(bench->local(rel).size() + 1);
    // The iterator promises no order, and the callers compare whole lists.
    out.sort();
    return out;
  }

 private slots:
  void initTestCase() {
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }
  void init() {
    bench = std::make_unique<EventBench>(service);
    QVERIFY(bench->start());
    QVERIFY(bench->syncedFile("a.txt", "alpha"));
    QVERIFY(bench->syncedFolder("d/sub"));
    QVERIFY(bench->syncedFile("d/x.txt", "ex"));
    QVERIFY(bench->syncedFile("d/sub/y.txt", "why"));
  }
  void cleanup() { bench.reset(); }

  void fileMoves_data() {
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("atTarget");  // what is already at the target; empty: nothing
    QTest::addColumn<QString>("landsAt");
    // The kind of the first counted result, or -1 when the event must count nothing.
    QTest::addColumn<int>("counted");
    QTest::newRow("rename") << "b.txt" << QByteArray() << "b.txt" << int(MovedFile);
    QTest::newRow("case only") << "A.txt" << QByteArray() << "A.txt" << int(MovedFile);
    QTest::newRow("into a missing folder") << "new/deep/a.txt" << QByteArray() << "new/deep/a.txt" << int(MovedFile);
    // The move still succeeds and a.txt still goes, but its bytes land beside the target under the
    // conflict name and nothing is counted.
    QTest::newRow("onto a different file") << "b.txt" << QByteArray("mine") << "b(Conflicted).txt" << -1;
    QTest::newRow("onto the same bytes") << "b.txt" << QByteArray("alpha") << "b.txt" << int(MovedFile);
  }
  void fileMoves() {
    QFETCH(QString, to);
    QFETCH(QByteArray, atTarget);
    QFETCH(QString, landsAt);
    QFETCH(int, counted);
    // Only the disk gets this file; no row is added for it, so the event meets a target the
    // database does not know.
    if (!atTarget.isEmpty()) QVERIFY(EventBench::write(bench->local(to), atTarget));
    MMoveEvent e(bench->remote("a.txt"), bench->remote(to));
    // The text puts the destination first, the reverse of the constructor's order.
    QCOMPARE(e.toString(), QString("Move %1 > %2").arg(bench->remote(to), bench->remote("a.txt")));
    QVERIFY(e.isValid());
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    // The "case only" row needs a file system that tells a.txt from A.txt; elsewhere the old name
    // would still be found.
    QVERIFY(!QFileInfo::exists(bench->local("a.txt")));
    QCOMPARE(EventBench::read(bench->local(landsAt)), QByteArray("alpha"));
    if (!atTarget.isEmpty()) QCOMPARE(EventBench::read(bench->local(to)), atTarget);  // never replaced
    QCOMPARE(e.countResults().isEmpty() ? -1 : int(e.countResults()[0].kind), counted);
    QVERIFY(!bench->hasRow("a.txt"));
    if (counted == int(MovedFile) && atTarget.isEmpty())
      QCOMPARE(bench->db()->getFileByLocalPath(bench->local(to)).mRemotePath, bench->remote(to));
  }

  // With the source gone there is nothing to repeat: the event fails and the engine checks.
  void missingSources_data() {
    QTest::addColumn<bool>("destinationThere");
    QTest::newRow("neither there") << false;
    QTest::newRow("only the destination there") << true;
  }
  void missingSources() {
    QFETCH(bool, destinationThere);
    // Only the disk changes here: the row still names a.txt, as if the file had been moved locally
    // before the event came.
    QVERIFY(QFile::rename(bench->local("a.txt"), bench->local("b.txt")));
    if (!destinationThere) QVERIFY(QFile::remove(bench->local("b.txt")));
    MMoveEvent e(bench->remote("a.txt"), bench->remote("b.txt"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QCOMPARE(QFileInfo::exists(bench->local("b.txt")), destinationThere);
  }

  // The source is on disk without a row, and the target has a row but no file. The event counts
  // this as success and leaves loose.txt where it is.
  void aFileWithoutARowThatCycledBack() {
    QVERIFY(EventBench::write(bench->local("loose.txt"), "l"));
    QVERIFY(bench->addRow("a2.txt", "x"));
    MMoveEvent e(bench->remote("loose.txt"), bench->remote("a2.txt"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(EventBench::read(bench->local("loose.txt")), QByteArray("l"));
  }

  void folderMoves_data() {
    QTest::addColumn<QString>("to");
    QTest::newRow("renamed in place") << "e";
    QTest::newRow("to another parent") << "p/q/d";
  }
  void folderMoves() {
    QFETCH(QString, to);
    MMoveEvent e(bench->remote("d"), bench->remote(to));
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(tree(to), QStringList({"sub/y.txt", "x.txt"}));
    QVERIFY(!QFileInfo::exists(bench->local("d")));
    // The rows below the folder must move too, not just the folder's own: for "p/q/d" the cache
    // has to know p/q/d/sub.
    QVERIFY(bench->cache()->ContainsFolder(bench->local(to + "/sub")));
    QCOMPARE(bench->db()->getFileByLocalPath(bench->local(to + "/sub/y.txt")).mRemotePath, bench->remote(to + "/sub/y.txt"));
    QCOMPARE(int(e.countResults().value(0).kind), int(MovedFolder));
  }

  // Three files from d meet three in e. The two x.txt have equal bytes and become one, the
  // differing y.txt are both kept, and locked.bin and own.txt have no counterpart, which leaves
  // five.
  void theMoverMergesWithoutReplacing() {
    QVERIFY(EventBench::write(bench->local("e/x.txt"), "ex"));          // the same bytes
    QVERIFY(EventBench::write(bench->local("e/sub/y.txt"), "other"));   // a different file
    QVERIFY(EventBench::write(bench->local("e/own.txt"), "own"));
    // A file nobody may read moves all the same, untouched.
    QVERIFY(EventBench::write(bench->local("d/locked.bin"), "secret"));
    // With no permissions at all the file cannot normally be opened, so a move that had to read or
    // copy its content would fail here.
    QVERIFY(QFile::setPermissions(bench->local("d/locked.bin"), QFileDevice::Permissions()));
    MMoveEvent e(bench->remote("d"), bench->remote("e"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(e.wasSuccess());
    QCOMPARE(tree("e"), QStringList({"locked.bin", "own.txt", "sub/y(Conflicted).txt", "sub/y.txt", "x.txt"}));
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QCOMPARE(QFileInfo(bench->local("e/locked.bin")).permissions() & modeBits, QFileDevice::Permissions());
    // The length of "secret"; the size can be checked without opening the file.
    QCOMPARE(QFileInfo(bench->local("e/locked.bin")).size(), 6);
    QCOMPARE(EventBench::read(bench->local("e/sub/y.txt")), QByteArray("other"));
    QCOMPARE(EventBench::read(bench->local("e/sub/y(Conflicted).txt")), QByteArray("why"));
    QVERIFY(!QFileInfo::exists(bench->local("d")));
  }

  // A name that is not UTF-8 is not seen by the mover's listing: it stays where it is, and so
  // does its folder, which is not trashed with it inside.
  void aNameNotUtf8StaysWithItsFolder() {
    // The target exists beforehand, so d is merged into it and not just renamed to a free name.
    QVERIFY(QDir().mkpath(bench->local("e")));
    // Built as bytes because a QString cannot be relied on to carry this name through unchanged.
    // The byte e9 followed by a dot is not valid UTF-8, and the dot also ends the hex escape.
    const QByteArray latin = QFile::encodeName(bench->local("d/sub")) + "/caf\xe9.txt";
    QVERIFY(MolvoTest::writeFileAt(latin, "latin one"));
    MMoveEvent e(bench->remote("d"), bench->remote("e"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QCOMPARE(MolvoTest::readFileAt(latin), QByteArray("latin one"));
    // One file left behind fails the event but does not hold back its neighbour in the same
    // folder.
    QCOMPARE(EventBench::read(bench->local("e/sub/y.txt")), QByteArray("why"));
  }

  void aFileThatCannotReachItsTargetStays() {
    // The target's "sub" leads outside the sync folder: nothing is written through it.
    const QString outside = MolvoTest::makeTempFolder("outside");
    QVERIFY(QDir().mkpath(bench->local("e")));
    QVERIFY(QFile::link(outside, bench->local("e/sub")));
    MMoveEvent e(bench->remote("d"), bench->remote("e"));
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(QDir(outside).isEmpty());
    QCOMPARE(tree("d"), QStringList{"sub/y.txt"});  // what failed stays, the rest moved
    QCOMPARE(EventBench::read(bench->local("e/x.txt")), QByteArray("ex"));
    // Nothing is left to trash what stayed later on.
    QTest::qWait(200);
    // qWait runs the event loop, so deferred work has had its chance by now. The folder must not
    // stay ignored either, since it still holds a file.
    QVERIFY(!BlockIndex::ShouldIgnorePath(bench->local("d")));
    QCOMPARE(tree("d"), QStringList{"sub/y.txt"});
  }

  // A block on a file deep inside d is enough to make the whole folder move invalid, while the
  // unrelated move of a.txt stays valid.
  void aBlockedUploadInsideRefusesTheMove() {
    BlockIndex::AddBlockedEvent(Block(BlockedUploadFile, bench->local("d/sub/y.txt"), nullptr));
    QVERIFY(!MMoveEvent(bench->remote("d"), bench->remote("e")).isValid());
    QVERIFY(MMoveEvent(bench->remote("a.txt"), bench->remote("b.txt")).isValid());
  }

  void refusedPathsMoveNothing_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The path starts with the root's own text, so comparing prefixes alone would accept it;
    // resolved, it is /tester/Molvo/a.txt.
    QTest::newRow("destination above the root") << "/tester/Molvo/Sync/a.txt" << "/tester/Molvo/Sync/../a.txt";
    QTest::newRow("source outside the root") << "/tester/Molvo/Other/a.txt" << "/tester/Molvo/Sync/b.txt";
    QTest::newRow("onto the root") << "/tester/Molvo/Sync/d" << "/tester/Molvo/Sync";
  }
  void refusedPathsMoveNothing() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    MMoveEvent e(from, to);
    QVERIFY(EventBench::run(&e));
    QVERIFY(!e.wasSuccess());
    QVERIFY(QFileInfo::exists(bench->local("a.txt")));
    // The rows use either a.txt or d as source, so both are checked to be untouched each time.
    QCOMPARE(tree("d"), QStringList({"sub/y.txt", "x.txt"}));
  }

  void pathQuestions() {
    MMoveEvent e(bench->remote("a"), bench->remote("b"));
    // A move covers what it carries along: a to b takes a/x to b/x. It does not cover itself, and
    // iscoveredby asks the same question from the inner move's side.
    QVERIFY(e.covers(bench->remote("a/x"), bench->remote("b/x")));
    QVERIFY(!e.covers(bench->remote("a"), bench->remote("b")));
    QVERIFY(MMoveEvent(bench->remote("s/a"), bench->remote("t/a")).iscoveredby(bench->remote("s"), bench->remote("t")));
  }
};

MOLVO_TEST_MAIN(TestRemoteMove)
#include "tst_mmoveevent.moc"
