/*
 * Takes queued files through their stages in FileQueueStats: a key is added with its size,
 * started, reported on, and then completed or failed, with the byte totals and the summary string
 * checked along the way. A second test passes keys that are absent or in the wrong stage and
 * expects the summary to stay as it was.
 */
#include "protocol/tasks/filequeuestats.h"
#include "testenv.h"

using MFTP::FileQueueStats;

class TestFileQueueStats : public QObject {
  Q_OBJECT

 private slots:
  void aFileWalksThroughTheStages() {
    FileQueueStats q;
    QCOMPARE(q.stats(), QStringLiteral("Pending 0 (0) Working(0) Completed 0 (0) Errors 0"));
    QVERIFY(q.Add(7, QStringLiteral("k1"), QStringLiteral("/a/b/report.pdf"), 100));
    QVERIFY(q.Add(8, QStringLiteral("k2"), QStringLiteral("plain"), 50));
    // A key that is still pending is refused even with a new id and path, so its 1000 bytes stay
    // out of the sum: 100 + 50 = 150.
    QVERIFY(!q.Add(9, QStringLiteral("k1"), QStringLiteral("/other"), 1000));
    QCOMPARE(q.pendingBytes(), qint64(150));
    QCOMPARE(q.uploads().value(QStringLiteral("k1")).filename, QStringLiteral("report.pdf"));
    QCOMPARE(q.uploads().value(QStringLiteral("k1")).id, 7);
    QCOMPARE(q.uploads().value(QStringLiteral("k2")).filename, QStringLiteral("plain"));

    QVERIFY(q.StartUploading(QStringLiteral("k1")));
    QVERIFY(q.StartUploading(QStringLiteral("k2")));
    QCOMPARE(q.pendingBytes(), qint64(0));
    // The total of the latest report is what completing counts.
    QVERIFY(q.Progress(QStringLiteral("k1"), 10, 120));
    QVERIFY(q.Progress(QStringLiteral("k1"), 60, 130));
    QVERIFY(q.Complete(QStringLiteral("k1"), true));
    QVERIFY(q.Error(QStringLiteral("k2"), QStringLiteral("boom")));
    QCOMPARE(q.completedBytes(), qint64(130));
    QCOMPARE(q.stats(), QStringLiteral("Pending 0 (0) Working(0) Completed 1 (130) Errors 1"));

    // A completed key may come again and is then counted twice.
    QVERIFY(q.Add(7, QStringLiteral("k1"), QStringLiteral("/a/b/report.pdf"), 5));
    QCOMPARE(q.stats(), QStringLiteral("Pending 1 (5) Working(0) Completed 1 (130) Errors 1"));
  }

  void unknownKeysChangeNothing() {
    FileQueueStats q;
    q.Add(1, QStringLiteral("pending"), QStringLiteral("/p"), 3);
    QVERIFY(!q.StartUploading(QStringLiteral("nope")));
    QVERIFY(!q.Progress(QStringLiteral("pending"), 1, 2));  // not started yet
    QVERIFY(!q.Complete(QStringLiteral("nope"), true));
    // Unlike the other calls, Error returns true for a key it does not know, so its result cannot
    // tell whether an error was counted. A key that is pending but not started also stays pending,
    // with its 3 bytes.
    QVERIFY(q.Error(QStringLiteral("nope"), QString()));
    QVERIFY(q.Error(QStringLiteral("pending"), QString()));
    QCOMPARE(q.stats(), QStringLiteral("Pending 1 (3) Working(0) Completed 0 (0) Errors 0"));
  }
};

MOLVO_TEST_MAIN(TestFileQueueStats)
#include "tst_filequeuestats.moc"
