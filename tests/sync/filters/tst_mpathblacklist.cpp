/*
 * Checks which file paths the blacklist keeps out of syncing. A table of paths goes through
 * shouldIgnoreFile(), with near misses beside the hits, and the same paths must pass
 * shouldIgnorePath(), which does not apply the file rules. The list holds no state that a test has
 * to prepare.
 */
#include <QtTest>

#include "common/partialfile.h"
#include "sync/filters/mpathblacklist.h"
#include "testenv.h"

class TestPathBlackList : public QObject {
  Q_OBJECT

 private slots:
  void files_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ignored");
    const QString s = QStringLiteral("/home/u/Sync");
    QTest::newRow("thumbs.db any case") << s + "/a/THUMBS.DB" << true;
    QTest::newRow("tmp ending any case") << s + "/report.TMP" << true;
    QTest::newRow("office lock") << s + "/~$report.docx" << true;
    QTest::newRow("backup with dot tilde") << s + "/report.~1~" << true;
    QTest::newRow("sqlite journal") << s + "/db.sqlite-journal" << true;
    // A match has to reach the end of the path, so a folder that looks like a temp file does not
    // hide the files in it.
    QTest::newRow("file in a folder named like a temp file") << s + "/a.tmp/b.txt" << false;
    // Inside ".git" the lock file is ignored, while the repository's own files such as HEAD are
    // still synced.
    QTest::newRow("git index lock") << s + "/p/.git/index.lock" << true;
    QTest::newRow("git HEAD") << s + "/p/.git/HEAD" << false;
    QTest::newRow("any desktop.ini ending") << s + "/mydesktop.ini" << true;
    QTest::newRow("icon file with CR") << s + "/x/Icon\r" << true;
    QTest::newRow("icon without CR") << s + "/x/Icon" << false;
    QTest::newRow("share marker") << s + "/T/.molvocloud" << true;
    QTest::newRow("download temp") << s + "/a.txt.molvoclouddownload" << true;
    // The name is 254 characters long. Adding the 19 of ".molvoclouddownload" would pass the usual
    // limit of 255, so the temp name is shortened and must still be recognised.
    QTest::newRow("shortened download temp of a long name")
        << PartialFile::pathFor(s + "/" + QString(250, QLatin1Char('l')) + ".txt") << true;
    QTest::newRow("long name itself") << s + "/" + QString(250, QLatin1Char('l')) + ".txt" << false;
    QTest::newRow("state file") << s + "/.molvocloudsyncstate" << true;
    QTest::newRow("side file of a save left behind") << s + "/a/.molvopart-3k2j9x" << true;
    QTest::newRow("side file of a move") << s + "/.molvomove-1a2b" << true;
    // The marker counts at the start of a name, not in the middle of one.
    QTest::newRow("a name that only holds the word") << s + "/notes.molvopart-1" << false;
    QTest::newRow("bare crdownload") << s + "/.crdownload" << true;
    QTest::newRow("star crosses slashes") << s + "/a/b/c.part" << true;
    QTest::newRow("ordinary file") << s + "/notes.txt" << false;
    QTest::newRow("empty name of a folder path") << s + "/a.tmp/" << false;
  }
  void files() {
    QFETCH(QString, path);
    QFETCH(bool, ignored);
    MSync::MPathBlackList list;
    QCOMPARE(list.shouldIgnoreFile(path), ignored);
    // A second instance answers alike.
    QCOMPARE(MSync::MPathBlackList().shouldIgnoreFile(path), ignored);
    QVERIFY(!list.shouldIgnorePath(path));
  }

  void foldersAreNeverBlacklisted() {
    MSync::MPathBlackList list;
    QVERIFY(!list.shouldIgnorePath("/home/u/Sync/p/.git"));
    QVERIFY(list.getPathList().isEmpty());
  }
};

MOLVO_TEST_MAIN(TestPathBlackList)
#include "tst_mpathblacklist.moc"
