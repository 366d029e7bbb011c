// Remote paths reach the disk only through one checked mapping; local delete roots are
// reduced without merging names that differ in letter case.
#include <QtTest>
#include "testenv.h"

#include "sync/check/checkpaths.h"

using namespace MSync;

// Checks the path helpers on plain strings, without touching the disk. Each row of the mapping
// table pairs a remote path with the local path expected for it, an empty one meaning that the
// remote path is refused. The other tests cover names that are illegal as a segment and the
// reduction of a list of paths to its topmost ones.
class TestCheckPaths : public QObject {
  Q_OBJECT
 private slots:
  void mapping_data() {
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("local");
    QTest::newRow("root") << "/u/Molvo/Sync" << "/home/u/Sync";
    QTest::newRow("file") << "/u/Molvo/Sync/a/b.txt" << "/home/u/Sync/a/b.txt";
    QTest::newRow("parent segment") << "/u/Molvo/Sync/a/../../x" << "";
    QTest::newRow("dot dot at end") << "/u/Molvo/Sync/.." << "";
    QTest::newRow("above the root") << "/u/Molvo" << "";
    // The path starts with the text of the root, so a bare prefix comparison would let it in; the
    // root has to end at a slash.
    QTest::newRow("sibling with root as prefix") << "/u/Molvo/Sync2/a" << "";
    QTest::newRow("empty segment") << "/u/Molvo/Sync//a" << "";
    // The NUL is added as a QChar because a C string literal would end at it.
    QTest::newRow("nul") << QString("/u/Molvo/Sync/a") + QChar(0) + "b" << "";
  }
  void mapping() {
    QFETCH(QString, remote);
    QFETCH(QString, local);
    QString reason;
    QCOMPARE(checkedLocalPath("/home/u/Sync", "/u/Molvo/Sync", remote, &reason), local);
    // A reason is given exactly when the path is refused: both empty or both filled is a failure.
    QCOMPARE(reason.isEmpty(), !local.isEmpty());
  }

  void neverLegal() {
    QVERIFY(never_legal("/s/a/.."));
    QVERIFY(never_legal("/s/."));
    // Dots are illegal only as a whole segment; "..a" is an ordinary name.
    QVERIFY(!never_legal("/s/..a"));
  }

  void rootsKeepCaseVariantsApart() {
    QCOMPARE(reduceToRoots({"/s/a/b", "/s/a"}), QStringList({"/s/a"}));
    QCOMPARE(reduceToRoots({"/s/A", "/s/a/b"}), QStringList({"/s/A", "/s/a/b"}));
    // "/s/a" is no parent of "/s/ab", so both stay; they come back sorted, not in the order given.
    QCOMPARE(reduceToRoots({"/s/ab", "/s/a"}), QStringList({"/s/a", "/s/ab"}));
    QCOMPARE(reduceToRoots({"/s/a", "/s/a"}), QStringList({"/s/a"}));
  }
};

MOLVO_TEST_MAIN(TestCheckPaths)
#include "tst_checkpaths.moc"
