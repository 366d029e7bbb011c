// Expected echoes of the engine's own changes: each swallows one echo, and only while fresh.
#include "sync/intake/mignorelist.h"
#include "testenv.h"

using namespace MSync;

class TestIgnoreList : public QObject {
  Q_OBJECT

 private slots:
  void oneEchoPerEntryAndType() {
    MIgnoreList list;
    list.addBusyPath("/a/b", Upload);
    list.addBusyPath("/a/b", Upload);
    list.addBusyPath("/a/b", LocalDelete);
    QCOMPARE(list.busyPathCount(), 2);
    QVERIFY(list.checkShouldIgnoreAndRelease("/a/b", {}, Upload));
    QVERIFY(!list.checkShouldIgnoreAndRelease("/a/b", {}, Upload));
    QVERIFY(list.checkShouldIgnoreAndRelease("/a/b", {}, LocalDelete));
  }

  void renamesAreDirectedAndSeparated() {
    MIgnoreList list;
    list.addBusyPaths("/a", "/b");
    QVERIFY(!list.checkShouldIgnoreAndReleaseRename("/b", "/a", {}));
    // Without a separator "/a" + "/b/c" and "/a/b" + "/c" would be one key.
    QVERIFY(!list.checkShouldIgnoreAndReleaseRename("/a/b", "/c", {}));
    QVERIFY(list.checkShouldIgnoreAndReleaseRename("/a", "/b", {}));
  }

  // Names that differ only outside Latin-1 are different files and different echoes.
  void nonLatinNamesDoNotCollide() {
    MIgnoreList list;
    list.addBusyPath(QString::fromUtf8("/s/файл"), Upload);
    QVERIFY(!list.checkShouldIgnoreAndRelease(QString::fromUtf8("/s/фаил"), {}, Upload));
    QVERIFY(list.checkShouldIgnoreAndRelease(QString::fromUtf8("/s/файл"), {}, Upload));
  }

  // An echo that never came must not swallow a later real edit of the same path.
  void staleEntrySwallowsNothing() {
    qint64 now = 0;
    MIgnoreList list;
    list.setClock([&now] { return now; });
    list.addBusyPath("/a", Upload);
    now = 60001;
    QVERIFY(!list.checkShouldIgnoreAndRelease("/a", {}, Upload));
    QCOMPARE(list.busyPathCount(), 0);
    list.setEchoLifetime(10);
    list.addBusyPath("/a", Upload);
    now += 5;
    QVERIFY(list.checkShouldIgnoreAndRelease("/a", {}, Upload));
  }

  // Where a moved item is now: through every later move, for a path at or below a moved one,
  // and only while the move is fresh.
  void movesAreFollowed() {
    qint64 now = 0;
    MIgnoreList list;
    list.setClock([&now] { return now; });
    const QSet<QString> there = {"/s/g/y.txt", "/s/g/deep/z.txt", "/s/g"};
    const auto exists = [&there](const QString& p) { return there.contains(p); };
    list.noteMove("/s/f", "/s/g");
    now = 10;
    list.noteMove("/s/g/x.txt", "/s/g/y.txt");
    QCOMPARE(list.followMoves("/s/f/x.txt", exists), QStringLiteral("/s/g/y.txt"));
    QCOMPARE(list.followMoves("/s/f/deep/z.txt", exists), QStringLiteral("/s/g/deep/z.txt"));
    QCOMPARE(list.followMoves("/s/f", exists), QStringLiteral("/s/g"));
    QVERIFY(list.followMoves("/s/ff/x.txt", exists).isEmpty());
    QVERIFY(list.followMoves("/s/other.txt", exists).isEmpty());
    // Nothing where the moves lead.
    QVERIFY(list.followMoves("/s/f/gone.txt", exists).isEmpty());
    // The first move is stale, the second not yet.
    now = 60005;
    QVERIFY(list.followMoves("/s/f/x.txt", exists).isEmpty());
    QCOMPARE(list.followMoves("/s/g/x.txt", exists), QStringLiteral("/s/g/y.txt"));
    now = 60011;
    QVERIFY(list.followMoves("/s/g/x.txt", exists).isEmpty());
  }

  // A folder renamed by the user, a new one made under its old name, and then a folder above
  // both moved: a change of the new folder's file takes the move above, not the rename it was
  // never carried by, although the renamed folder holds a file of the same name.
  void aMoveThatDidNotCarryTheItemIsPassedOver() {
    qint64 now = 0;
    MIgnoreList list;
    list.setClock([&now] { return now; });
    list.noteMove("/s/p/a", "/s/p/a-r0");
    list.noteMove("/s/p", "/s/p-m0");
    const QSet<QString> there = {"/s/p-m0/a/x.txt", "/s/p-m0/a-r0/x.txt", "/s/p-m0/a-r0/old.txt"};
    const auto exists = [&there](const QString& p) { return there.contains(p); };
    QCOMPARE(list.followMoves("/s/p/a/x.txt", exists), QStringLiteral("/s/p-m0/a/x.txt"));
    // A file that only the renamed folder holds was carried by both moves.
    QCOMPARE(list.followMoves("/s/p/a/old.txt", exists), QStringLiteral("/s/p-m0/a-r0/old.txt"));
    // Many moves of one folder back and forth: the answer stays bounded and right.
    for (int i = 0; i < 40; ++i) {
      list.noteMove("/s/q", "/s/q2");
      list.noteMove("/s/q2", "/s/q");
    }
    list.noteMove("/s/q", "/s/q3");
    QCOMPARE(list.followMoves("/s/q/f.txt", [](const QString& p) { return p == "/s/q3/f.txt"; }),
             QStringLiteral("/s/q3/f.txt"));
  }

  // The changes of gone items are handed back once, for the folder they were in or one above
  // it, and only while fresh.
  void goneChangesAreHandedBackOnce() {
    qint64 now = 0;
    MIgnoreList list;
    list.setClock([&now] { return now; });
    list.noteGone("/s/f/x.txt", 2, false);
    list.noteGone("/s/f/n", 1, true);
    list.noteGone("/s/ff/y.txt", 1, false);
    now = 10;
    list.noteGone("/s/g/z.txt", 1, false);
    QVERIFY(list.takeGoneBelow("/s/f/x").isEmpty());
    const QList<MIgnoreList::Gone> below = list.takeGoneBelow("/s/f");
    QCOMPARE(below.size(), 2);
    QCOMPARE(below.at(0).path, QStringLiteral("/s/f/x.txt"));
    QCOMPARE(below.at(0).type, 2);
    QVERIFY(below.at(1).isDir);
    QVERIFY(list.takeGoneBelow("/s/f").isEmpty());
    QCOMPARE(list.takeGoneBelow("/s/ff/y.txt").size(), 1);
    // What is left: one stale, one still fresh.
    now = 60005;
    QCOMPARE(list.takeGoneBelow("/s").size(), 1);
    list.noteGone("/s/h/w.txt", 1, false);
    now = 120006;
    QVERIFY(list.takeGoneBelow("/s").isEmpty());
  }

  // An upload is remembered for the echo lifetime from its own time: a later upload of the same
  // path outlives the first one's expiry, and thousands of fresh ones are all kept.
  void uploadsAreRememberedForTheLifetime() {
    qint64 now = 0;
    MIgnoreList list;
    list.setClock([&now] { return now; });
    list.noteUploaded("/s/a");
    now = 30000;
    list.noteUploaded("/s/a");
    for (int i = 0; i < 3000; ++i) list.noteUploaded(QStringLiteral("/s/many/%1").arg(i));
    now = 70000;
    list.noteUploaded("/s/b");  // the first upload of /s/a is stale by now
    QVERIFY(list.uploadedSince("/s/a", 30000));
    QVERIFY(!list.uploadedSince("/s/a", 30001));
    QVERIFY(list.uploadedSince("/s/many/0", 0));
    QVERIFY(list.uploadedSince("/s/many/2999", 0));
    now = 90001;
    list.noteUploaded("/s/c");
    QVERIFY(!list.uploadedSince("/s/a", 0));
    QVERIFY(!list.uploadedSince("/s/many/1", 0));
    QVERIFY(list.uploadedSince("/s/b", 70000));
    QVERIFY(!list.uploadedSince("/s/never", 0));
  }

  void lastIgnoredUuidOnlyMovesForward() {
    MIgnoreList list;
    const MolvoCommon::MUuid older("{1e0a1b00-0000-1000-8000-000000000001}");
    const MolvoCommon::MUuid newer("{1f0a1b00-0000-1000-8000-000000000001}");
    list.addBusyPath("/x", Download);
    list.addBusyPath("/y", Download);
    QVERIFY(list.checkShouldIgnoreAndRelease("/x", newer, Download));
    QVERIFY(list.checkShouldIgnoreAndRelease("/y", older, Download));
    QCOMPARE(list.getLastIgnoredUUID(), newer);
  }

  void delayedClear() {
    MIgnoreList list;
    list.addBusyPaths("/a", "/b");
    list.clear();  // no busy paths: nothing scheduled, renames stay
    QCOMPARE(list.busyRenameCount(), 1);
    list.addBusyPath("/p", Upload);
    list.clear();
    list.stopDelayedClear();
    QTest::qWait(2200);
    QCOMPARE(list.busyPathCount(), 1);
    list.clear();
    QTRY_COMPARE_WITH_TIMEOUT(list.busyPathCount(), 0, 4000);
    QCOMPARE(list.busyRenameCount(), 0);
    // What is registered after a clear is expected again, of every type.
    list.addBusyPath("/p", Upload);
    list.addBusyPaths("/a", "/b");
    QVERIFY(list.checkShouldIgnoreAndRelease("/p", {}, Upload));
    QVERIFY(list.checkShouldIgnoreAndReleaseRename("/a", "/b", {}));
  }
};

MOLVO_TEST_MAIN(TestIgnoreList)
#include "tst_mignorelist.moc"
