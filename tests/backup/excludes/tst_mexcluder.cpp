/*
 * Checks which paths a set of exclude entries shuts out and which kind of match decided it. The
 * rows of status_data feed status, which builds a fresh matcher per row and compares the numeric
 * result with the yes/no answer. The other slots cover how entries are refused, merged, removed
 * and copied, then replay the fuzz seeds through the harness shared with the fuzz target. No
 * matcher is shared between slots, so their order does not matter.
 */
#include <QtTest>

#include "../../../fuzz/backup_harness.h"
#include "backup/excludes/mexcluder.h"
#include "testenv.h"

class TestMExcluder : public QObject {
  Q_OBJECT
 private slots:
  void status_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("expected");
    const QStringList none;
    const QStringList secret{"/Users/ann/Secret"};
    // In these rows 1 goes with a full path entry, 2 with a *.tmp ending, 3 with other wildcard or
    // name entries, 4 with built-in patterns that match without an entry, and 0 with no match.
    QTest::newRow("full path") << secret << "/Users/ann/Secret" << 1;
    QTest::newRow("below a full path") << secret << "/Users/ann/Secret/a.txt" << 1;
    QTest::newRow("full path other case") << secret << "/Users/ann/secret" << 0;
    QTest::newRow("full path sibling prefix") << secret << "/Users/ann/Secrets" << 0;
    for (const char* p : {"/a/file.crdownload", "/a/.DS_Store", "/a/x.DS_Store", "/a/thumbs.db", "/a/db-journal",
                          "/a/lockfile.pid", "/a/Icon\r"})
      QTest::newRow(p) << none << QString::fromLatin1(p) << 4;
    // Near misses of the built-in patterns: Thumbs.db differs in case, Icon lacks its carriage
    // return, and .DS_Store is not the last part.
    for (const char* p : {"/a/Thumbs.db", "/a/Icon", "/a/.DS_Store/b", "/Users/ann/Pictures/iPhoto Library/Data/x.jpg"})
      QTest::newRow(p) << none << QString::fromLatin1(p) << 0;
    const QStringList nm{"node_modules"};
    QTest::newRow("nm") << nm << "/p/node_modules" << 3;
    QTest::newRow("nm below") << nm << "/p/node_modules/x/y.js" << 3;
    QTest::newRow("nm case") << nm << "/p/Node_modules" << 0;
    // node_modules_old contains the entry's text and comes first, so it settles the result at 0
    // although the last part is an exact match.
    QTest::newRow("nm first containing part decides") << nm << "/p/node_modules_old/node_modules" << 0;
    const QStringList tmp{"*.tmp"};
    QTest::newRow("tmp") << tmp << "/a/b.tmp" << 2;
    QTest::newRow("tmp folder") << tmp << "/a/b.tmp/c" << 2;
    QTest::newRow("tmp bare") << tmp << "/a/.tmp" << 3;
    QTest::newRow("tmp longer") << tmp << "/a/b.tmpx" << 0;
    QTest::newRow("tmp first part decides") << tmp << "/x.tmp.d/y.tmp" << 0;
    const QStringList fooStar{"foo/*"};
    QTest::newRow("foo/* below") << fooStar << "/a/foo/b" << 3;
    QTest::newRow("foo/* itself") << fooStar << "/a/foo" << 0;
    QTest::newRow("foo/* trailing slash") << fooStar << "/a/foo/" << 3;
    const QStringList fooBar{"foo/bar"};
    // The parts of an entry need to occur in order but not side by side, so x may stand between
    // foo and bar.
    QTest::newRow("foo/bar apart") << fooBar << "/foo/x/bar" << 3;
    QTest::newRow("foo/bar reversed") << fooBar << "/bar/foo" << 0;
    QTest::newRow("star") << QStringList{"*"} << "/a" << 3;
    // Built-in patterns win over the user's entries: * alone would give 3 here.
    QTest::newRow("star after defaults") << QStringList{"*"} << "/a/.DS_Store" << 4;
    QTest::newRow("empty path") << QStringList{"*.tmp"} << "" << 0;
  }
  void status() {
    QFETCH(QStringList, entries);
    QFETCH(QString, path);
    QFETCH(int, expected);
    MExcluder ex;
    for (const QString& e : entries) ex.addExclude(e);
    QCOMPARE(ex.status(path), expected);
    QCOMPARE(ex.isExcluded(path), expected != 0);
  }

  void entriesAndRemoval() {
    MExcluder ex;
    // An entry with an empty part is dropped silently, as is the empty entry.
    for (const char* bad : {"a//b", "foo/", ""}) ex.addExclude(QString::fromLatin1(bad));
    QVERIFY(ex.excludes().isEmpty());
    QVERIFY(ex.isEmpty());
    ex.addExclude("*.tmp");
    ex.addExclude("*.tmp");
    // The second add leaves no trace, which is why one removal further down is enough to empty the
    // matcher.
    QCOMPARE(ex.excludes(), QList<QString>({"*.tmp"}));
    QCOMPARE(ex.patternForPath("/a/b.tmp"), QStringLiteral("*.tmp"));
    // The path is excluded, but by a built-in pattern, so there is no entry to name.
    QVERIFY(ex.patternForPath("/a/.DS_Store").isEmpty());
    ex.addExclude("/Users/ann/Secret");
    QCOMPARE(ex.userExcludes(), QList<QString>({"/Users/ann/Secret"}));
    ex.removeExclude("/Users/ann/Secret");
    QCOMPARE(ex.status("/Users/ann/Secret"), 0);
    ex.removeExclude("*.tmp");
    QVERIFY(ex.isEmpty());
    QCOMPARE(ex.status("/a/b.tmp"), 0);
    ex.addExclude("docs/*.tmp");
    QVERIFY(ex.isChildExcluded("docs"));
    QVERIFY(!ex.isChildExcluded("/a"));
    // Copies are independent.
    MExcluder copy(ex);
    ex.removeExclude("docs/*.tmp");
    QVERIFY(!copy.isEmpty());
  }

  // The fuzz target's seeds (and any input it ever found a fault with) keep passing.
  void fuzzSeeds() {
    const QDir seeds(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/../../../fuzz/seeds/excludes");
    const QStringList names = seeds.entryList(QDir::Files);
    // Without this, a missing seeds folder would let the loop pass with nothing checked.
    QVERIFY(!names.isEmpty());
    for (const QString& n : names) QVERIFY2(MolvoFuzz::excludeMatch(MolvoTest::readFile(seeds.filePath(n))), qPrintable(n));
    // The literal has 9 characters; the length of 10 takes in its terminating zero, so the harness
    // sees a NUL byte too.
    QVERIFY(MolvoFuzz::excludeMatch(QByteArray("\n\n**\n*\n/\n", 10)));
  }
};

MOLVO_TEST_MAIN(TestMExcluder)
#include "tst_mexcluder.moc"
