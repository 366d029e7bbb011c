/*
 * Checks the removal of line feeds from file and folder names, done at once by force_fix or in the
 * background with retries by MOSXPathFix, and the short-lived record of a rename that gets turned
 * back. The background work runs on the event loop, so those tests let it spin and count signals
 * with spies. FileSystem has a switch for renames that is shared by the whole process.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "common/blacklistrenamefix.h"
#include "common/filesystem.h"
#include "common/mosxpathfix.h"
#include "testenv.h"

class TestMOSXPathFix : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function, also after a failed one, so a test that stops while renames are
  // off does not spoil the next.
  void cleanup() { FileSystem::toggle_rename(true); }

  void needsFix() {
    QVERIFY(MOSXPathFix::needs_fix("/a/b\nc"));
    // A carriage return is left alone; the fix is for line feeds.
    QVERIFY(!MOSXPathFix::needs_fix("/a/b\rc"));
    QCOMPARE(CompleteOstPathFix("/x\ny\nz").normalizedPath, QString("/xyz"));
  }

  void forceFix() {
    const QString dir = MolvoTest::makeTempFolder("force");
    QFile f(dir + "/two\nline\nfeeds.txt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(QDir().mkpath(dir + "/fol\nder"));
    QVERIFY(MOSXPathFix::force_fix(dir + "/two\nline\nfeeds.txt"));
    QVERIFY(MOSXPathFix::force_fix(dir + "/fol\nder"));
    QVERIFY(QFileInfo(dir + "/twolinefeeds.txt").isFile());
    QVERIFY(QFileInfo(dir + "/folder").isDir());
    // The source does not exist, so there is nothing to rename and the call fails.
    QVERIFY(!MOSXPathFix::force_fix(dir + "/gone\nfile"));
  }

  void neverReplacesAnItemOfTheFixedName() {
    const QString dir = MolvoTest::makeTempFolder("taken");
    for (const QString& name : {QString("a\nb"), QString("ab"), QString("c\nd")}) {
      QFile f(dir + "/" + name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      // Each file contains its own name, so the check at the end would notice if one had taken the
      // place of another.
      f.write(name.toUtf8());
    }
    // A folder stands where the second file would go, so both a file and a folder are tried as
    // obstacles.
    QVERIFY(QDir().mkpath(dir + "/cd"));
    QVERIFY(!MOSXPathFix::force_fix(dir + "/a\nb"));
    MOSXPathFix fix;
    fix.setMaxAttempts(3);
    QSignalSpy done(&fix, &MOSXPathFix::completedFileFix);
    fix.addFileToFix(dir + "/a\nb");
    fix.addFileToFix(dir + "/c\nd");
    QTest::qWait(100);
    QCOMPARE(done.count(), 0);
    for (const QString& name : {QString("a\nb"), QString("ab"), QString("c\nd")}) {
      QFile f(dir + "/" + name);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), name.toUtf8());
    }
    QVERIFY(QFileInfo(dir + "/cd").isDir());
  }

  void folderFixCarriesItsContent() {
    const QString dir = MolvoTest::makeTempFolder("fold");
    const QString folder = dir + "/x\ny";
    QVERIFY(QDir().mkpath(folder + "/a"));
    MOSXPathFix fix;
    QSignalSpy done(&fix, &MOSXPathFix::completedFileFix);
    fix.addFileToFix(folder);
    fix.addFileToFix(folder);  // already running: nothing new
    // The question is whether a path lies below a running fix. The folder itself does not, its
    // child does.
    QVERIFY(!fix.isFixingAlready(folder));
    QVERIFY(fix.isFixingAlready(folder + "/a"));
    fix.addFileToFix(folder + "/a");
    // Three calls give two results, because the repeated one was dropped.
    QTRY_COMPARE(done.count(), 2);
    QCOMPARE(done.at(0), QVariantList({folder, dir + "/xy"}));
    // The child is reported under its old path and arrives below the renamed parent, so the parent
    // has to be done first.
    QCOMPARE(done.at(1), QVariantList({folder + "/a", dir + "/xy/a"}));
    QVERIFY(QFileInfo(dir + "/xy/a").isDir());
    QVERIFY(!fix.isFixingAlready(folder + "/a"));
  }

  void failingRenameIsGivenUp() {
    const QString dir = MolvoTest::makeTempFolder("stuck");
    QFile f(dir + "/st\nuck");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    FileSystem::toggle_rename(false);
    MOSXPathFix fix;
    fix.setMaxAttempts(5);
    QSignalSpy done(&fix, &MOSXPathFix::completedFileFix);
    fix.addFileToFix(dir + "/st\nuck");
    QTest::qWait(200);  // far more than five attempts, 10 ms apart
    // Given up: even with renames allowed again, nothing retries on its own.
    FileSystem::toggle_rename(true);
    QTest::qWait(100);
    QCOMPARE(done.count(), 0);
    QVERIFY(QFileInfo(dir + "/st\nuck").isFile());
    // And the path can be started afresh.
    fix.addFileToFix(dir + "/st\nuck");
    QTRY_COMPARE(done.count(), 1);
    QVERIFY(QFileInfo(dir + "/stuck").isFile());
  }

  void renameTurnedBack() {
    MFSEvents::BlacklistRenameFix fix("/d/a", "/d/b", 5000);
    // The record is for a to b and matches the opposite move, b to a, without regard to case. The
    // same move once more does not match.
    QVERIFY(fix.Matches("/d/b", "/d/a"));
    QVERIFY(fix.Matches("/D/B", "/D/A"));
    QVERIFY(!fix.Matches("/d/c", "/d/a"));
    QVERIFY(!fix.Matches("/d/a", "/d/b"));
  }

  void forgottenAfterItsTime() {
    MFSEvents::BlacklistRenameFix fix("/d/a", "/d/b", 20);
    QSignalSpy kill(&fix, &MFSEvents::BlacklistRenameFix::killmenow);
    QTRY_COMPARE(kill.count(), 1);
    // Waits for three more periods to show that the signal comes once and is not repeated.
    QTest::qWait(60);
    QCOMPARE(kill.count(), 1);
    MFSEvents::BlacklistRenameFix hit("/d/a", "/d/b", 20);
    QSignalSpy none(&hit, &MFSEvents::BlacklistRenameFix::killmenow);
    // The match comes before the event loop runs again, so the time cannot have passed yet. A
    // matched record no longer asks to be removed.
    QVERIFY(hit.Matches("/d/b", "/d/a"));
    QTest::qWait(60);
    QCOMPARE(none.count(), 0);
  }
};

MOLVO_TEST_MAIN(TestMOSXPathFix)
#include "tst_mosxpathfix.moc"
