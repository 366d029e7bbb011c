// The scan engine's value types: message texts, counts and the task queue's merge rules.
#include <QtTest>

#include "backup/scan/scancounts.h"
#include "backup/scan/scanmanagermessage.h"
#include "backup/scan/scanscheduler.h"
#include "testenv.h"

using A = ScanManagerMessage;
using Task = ScanScheduler::Task;
// Declared before the first test data that carries it.
Q_DECLARE_METATYPE(ScanScheduler::Task)

namespace {
// Builds a task whose kind is TreeScan. The kind is what drain() prints, while type is a separate
// field that defaults to a sub-tree scan.
Task tree(int mp, const QString& path, bool force, Scan::ScanType type = Scan::SubTreeScan) {
  Task t;
  t.kind = Task::TreeScan;
  t.mountpoint = mp;
  t.type = type;
  t.path = path;
  t.force = force;
  return t;
}
// Takes the fields from tree() and then replaces the kind, since tree() sets TreeScan whatever
// type it is given.
Task folder(int mp, const QString& path, bool force = false) {
  Task t = tree(mp, path, force, Scan::FolderScan);
  t.kind = Task::FolderScan;
  return t;
}
// Empties the queue by calling next() until it returns false, and writes each task as mountpoint,
// path and kind, so a tree scan of /a on mountpoint 1 becomes "1:/a@T". The force flags go to a
// separate list with the same indexes.
QStringList drain(ScanScheduler& s, QList<bool>* forces = nullptr) {
  QStringList out;
  Task t;
  while (s.next(&t)) {
    out.append(QString::number(t.mountpoint) + ":" + t.path + (t.kind == Task::TreeScan ? "@T" : "@F"));
    if (forces) forces->append(t.force);
  }
  return out;
}
}  // namespace

class TestScanValues : public QObject {
  Q_OBJECT
 private slots:
  // Values cast from outside an enum must give a fixed text instead of failing. For scanTypeValue,
  // 3 passes through unchanged while 4 falls back to 0.
  void texts() {
    QCOMPARE(A::toString(A::ScanDone), QStringLiteral("ScanManagerMessage::ScanDone"));
    QCOMPARE(A::toString(A::Type(16)), QStringLiteral("invalid type"));
    QCOMPARE(A::toString(A::Unknown), QStringLiteral("ScanManagerMessage::Unknown"));
    QCOMPARE(A::toString(A::File), QStringLiteral("File"));
    QCOMPARE(A::toString(A::EntryType(3)), QStringLiteral("invalid entry type"));
    QCOMPARE(A::toString(A::CancelUpdate), QStringLiteral("ScanManagerMessage::CancelUpdate"));
    QCOMPARE(A::toString(A::Action(9)), QStringLiteral("invalid action"));
    QCOMPARE(scanTypeValue(4), 0);
    QCOMPARE(scanTypeValue(3), 3);
  }

  // Setters ignore a value that does not belong to the message's type: a ScanStarted message keeps
  // ScanNoResult and no findings, while ScanDone takes its result. The constructor that takes
  // counts sets the type to ScanMountpointStatus by itself.
  void fieldsKeptOnlyByTheirType() {
    A started(1, A::ScanStarted);
    started.setResult(A::ScanCompleted);
    started.setFindings(std::make_shared<A::FindingList>());
    QCOMPARE(started.result(), A::ScanNoResult);
    QVERIFY(!started.findings());
    A done(1, A::ScanDone);
    done.setResult(A::ScanAborted);
    QCOMPARE(done.result(), A::ScanAborted);
    QVERIFY(!A(1, A::Invalid).isValid());
    A status(3, ScanCounts::Counts{2, 5}, A::NoReason);
    QCOMPARE(status.type, A::ScanMountpointStatus);
    QCOMPARE(status.counts.bytes, qint64(5));
  }

  void counts() {
    ScanCounts c;
    QCOMPARE(c.mountpoint(1).files, quint64(0));
    QVERIFY(!c.contains(1));
    // Neither reading nor removing may create an entry, so an unknown mountpoint still counts as
    // not contained afterwards.
    c.removeFile(1, 10);
    c.removeFolder(1, 1, 1);
    QVERIFY(!c.contains(1));
    c.addFile(1, 60);
    // Taking 100 bytes from 60 stops at 0. The file count is unsigned, so going below zero would
    // turn it into a huge number.
    c.removeFile(1, 100);
    QCOMPARE(c.mountpoint(1).bytes, qint64(0));
    QCOMPARE(c.mountpoint(1).files, quint64(0));
    c.addFile(1, 160);
    c.removeFile(1, 100);
    QCOMPARE(c.mountpoint(1).bytes, qint64(60));
    c.addFolder(1, 0, 0, 3, 0);
    c.removeFolder(1, 5, 0);
    // One addFolder against two removeFolder calls gives 1 - 2 = -1: the folder counter may go
    // negative, unlike files and bytes.
    c.removeFolder(1, 0, 0);
    QCOMPARE(c.mountpoint(1).files, quint64(0));
    QCOMPARE(c.counters(1).folders(), qint64(-1));
    // Adding a mountpoint that is already known starts its counters afresh, which takes the folder
    // count from -1 back to 0.
    c.addMounpoint(1);
    QCOMPARE(c.counters(1).folders(), qint64(0));
  }

  // The sign tells where b lies: -1 when it is below a, 1 when it is above, and 0 when the paths
  // are equal or unrelated.
  void relationship_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("below") << "/a/b" << "/a/b/c" << -1;
    QTest::newRow("above") << "/a/b/c" << "/a/b" << 1;
    // A plain text prefix is not enough: /a/bc begins with /a/b but is its sibling, so the match
    // has to end at a path separator.
    QTest::newRow("sibling prefix") << "/a/b" << "/a/bc" << 0;
    QTest::newRow("equal") << "/a/b" << "/a/b" << 0;
    // The root already ends in its separator, so appending another before comparing would miss /a.
    QTest::newRow("root slash") << "/" << "/a" << -1;
  }
  void relationship() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(ScanScheduler::calculateRelationship(a, b), expected);
  }

  void mergesKeepForce_data() {
    QTest::addColumn<QList<Task>>("tasks");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QList<bool>>("forces");
    QTest::newRow("duplicate forced first") << QList<Task>{tree(1, "/a", true), tree(1, "/a", false)}
                                            << QStringList{"1:/a@T"} << QList<bool>{true};
    // The scan of /a covers /a/b, so one task remains, but it has to take over the force flag of
    // the one it absorbed.
    QTest::newRow("covered sub-tree forced") << QList<Task>{tree(1, "/a", false), tree(1, "/a/b", true)}
                                             << QStringList{"1:/a@T"} << QList<bool>{true};
    QTest::newRow("sibling prefix survives") << QList<Task>{tree(1, "/a/b", false), tree(1, "/a/bc", true)}
                                             << QStringList{"1:/a/b@T", "1:/a/bc@T"} << QList<bool>{false, true};
    // Paths are compared within one mountpoint only; /a on 1 does not absorb /a/b on 2.
    QTest::newRow("other backup folder apart") << QList<Task>{tree(1, "/a", false), tree(2, "/a/b", true)}
                                               << QStringList{"1:/a@T", "2:/a/b@T"} << QList<bool>{false, true};
    QTest::newRow("folder scans merge") << QList<Task>{folder(1, "/a/x", true), folder(1, "/a/x")}
                                        << QStringList{"1:/a/x@F"} << QList<bool>{true};
  }
  void mergesKeepForce() {
    QFETCH(QList<Task>, tasks);
    QFETCH(QStringList, order);
    QFETCH(QList<bool>, forces);
    ScanScheduler s;
    for (const Task& t : tasks) s.add(t);
    QList<bool> got;
    QStringList drained = drain(s, &got);
    // The order of two tasks that stay separate is not part of the rule, so a reversed pair is
    // turned round. Both lists are swapped together to keep each flag with its task; wrong
    // contents still fail below.
    if (drained.size() == 2 && order.size() == 2 && drained != order) {
      std::swap(drained[0], drained[1]);
      std::swap(got[0], got[1]);
    }
    QCOMPARE(drained, order);
    QCOMPARE(got, forces);
  }

  // The tree scan is added first but comes out at index 5, after five of the eight folder scans.
  // Those have distinct paths on another mountpoint, so nothing merges and all nine tasks come
  // out.
  void treeScanRunsSixth() {
    ScanScheduler s;
    s.add(tree(1, "/root", true, Scan::MountpointScan));
    for (int i = 0; i < 8; ++i) s.add(folder(2, QStringLiteral("/other/%1").arg(i)));
    const QStringList order = drain(s);
    QCOMPARE(order.size(), 9);
    QCOMPARE(order.indexOf("1:/root@T"), 5);
  }
};

MOLVO_TEST_MAIN(TestScanValues)
#include "tst_scanvalues.moc"
