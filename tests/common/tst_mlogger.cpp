/*
 * Drives the logger through real files: a test opens a log with InitLogging, writes lines, and
 * then reads the file back or looks at its mode and size. InitLogging takes the number of backups,
 * the size limit in bytes, the path, the level and the output flags, and returns false when the
 * log file cannot be used. Logging is state of the whole process, so it is reset after each test,
 * and tests that write a log use a new temporary folder. Two data-driven tests look only at how
 * level numbers are mapped and applied.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "common/mlogger.h"
#include "platform/filestatus.h"
#include "testenv.h"

namespace {

// Empty parts are dropped, so the newline at the end of the file does not count as a line. A file
// that cannot be opened gives an empty list.
QStringList readLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The value -1 stands for a failed lookup and cannot be mistaken for a mode, since the masked bits
// lie between 0 and 4095.
int modeOf(const QString& path) {
  Platform::FileStatus st;
  return Platform::statPath(path, &st) == 0 ? int(st.mode & 07777) : -1;
}

}  // namespace

class TestMLogger : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after each test function and each data row, also after a failed one, so no
  // open file or level is carried into the next.
  void cleanup() { MLogger::ResetLogging(); }

  void translateLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("translated");
    // These numbers come back unchanged. Others are not rounded to a neighbour: 100 becomes 128,
    // not 96, and so do values outside 0 to 255.
    for (int v : {0, 32, 64, 96, 128, 150, 182, 214, 255})
      QTest::newRow(qPrintable(QString::number(v))) << v << v;
    QTest::newRow("100 is INFO") << 100 << 128;
    QTest::newRow("negative") << -1 << 128;
    QTest::newRow("above off") << 256 << 128;
  }
  void translateLevel() {
    QFETCH(int, level);
    QFETCH(int, translated);
    QCOMPARE(MLogger::translate_level(MLogger::Level(level)), translated);
  }

  void rootLevelFollowsMapping_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("info");
    QTest::addColumn<bool>("warn");
    // The translated value decides, not the number passed in: 100 turns into 128, so INFO and WARN
    // pass and debug does not.
    QTest::newRow("100 set as INFO") << 100 << false << true << true;
    QTest::newRow("150 stays WARN") << 150 << false << false << true;
    QTest::newRow("TRACE") << 64 << true << true << true;
    QTest::newRow("off") << 255 << false << false << false;
  }
  void rootLevelFollowsMapping() {
    QFETCH(int, level);
    QFETCH(bool, debug);
    QFETCH(bool, info);
    QFETCH(bool, warn);
    // No outputs at all: the level and the start-up lines still go through, to nowhere.
    QVERIFY(MLogger::InitLogging(0, 1024, QString(), MLogger::Level(level), 0));
    const MLogger::Logger l = MLogger::logger("LVL");
    QCOMPARE(l.isDebugEnabled(), debug);
    QCOMPARE(l.isEnabledFor(MLogger::INFO_INT), info);
    QCOMPARE(l.isEnabledFor(MLogger::WARN_INT), warn);
  }

  void lineLayoutAndStartupLines() {
    // Neither of the two folders exists yet, so InitLogging has to create both levels.
    const QString path = MolvoTest::makeTempFolder() + "/log/deeper/client.log";
    QVERIFY(MLogger::InitLogging(5, 10485760, path, MLogger::TRACE_INT, MLogger::RollingFile));
    MLogger::logger("MW").info("plain");
    // The pushed texts appear in the next line in pushing order, joined by a space: job1 step.
    // Both are popped before the worker starts.
    MLogger::NDC::push("job1");
    MLogger::NDC::push("step");
    MLogger::logger("MSDB").warn(QString::fromUtf8("caf\xc3\xa9"));
    MLogger::NDC::pop();
    MLogger::NDC::pop();
    QThread* worker = QThread::create([] { MLogger::logger("MSEQ").debug("from worker"); });
    // The name has to be set before the thread runs, because it is what stands in the brackets of
    // its line.
    worker->setObjectName("worker");
    worker->start();
    // The thread must have ended before it is deleted and before the file is read, or its line
    // could be missing.
    QVERIFY(worker->wait(5000));
    delete worker;

    // Read while the output is still open: every event is flushed at once.
    const QStringList lines = readLines(path);
    // Five start-up lines and the three written above.
    QCOMPARE(lines.size(), 8);
    const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d,\\d{3} \\[[^\\]]+\\] ");
    for (const QString& line : lines) QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
    // Drops the time and the thread name, which vary between runs, by cutting after the first
    // closing bracket. Without a bracket indexOf gives -1 and the cut would start at position 1,
    // so the layout is checked first.
    const auto tail = [](const QString& line) { return line.mid(line.indexOf("] ") + 2); };
    QCOMPARE(tail(lines[0]), "INFO  Startup  - Logging to " + path);
    QVERIFY(tail(lines[1]).startsWith("INFO  Startup  - Locale set to "));
    QCOMPARE(tail(lines[2]), QString("INFO  Startup  - Running on " QT_VERSION_STR));
    QVERIFY(tail(lines[3]).startsWith("INFO  Startup  - Current date & time "));
    // The system line names the distribution (or Qt's name for the system) and the kernel.
    QVERIFY2(tail(lines[4]).startsWith("INFO  Startup  - Running on "), qPrintable(lines[4]));
    QVERIFY2(tail(lines[4]).endsWith(" (kernel " + QSysInfo::kernelVersion() + ")"), qPrintable(lines[4]));
    QVERIFY2(!tail(lines[4]).contains("MacVersion"), qPrintable(lines[4]));
    // The level is padded to five characters, which puts two spaces after INFO but one after
    // DEBUG. The two spaces before the dash remain because no context was pushed.
    QCOMPARE(tail(lines[5]), QString("INFO  MW  - plain"));
    QCOMPARE(tail(lines[6]), QString::fromUtf8("WARN  MSDB job1 step - caf\xc3\xa9"));
    QVERIFY2(lines[7].contains("[worker] DEBUG MSEQ  - from worker"), qPrintable(lines[7]));
  }

  void levelFiltersLines() {
    const QString path = MolvoTest::makeTempFolder() + "/warn.log";
    QVERIFY(MLogger::InitLogging(1, 10485760, path, MLogger::WARN_INT, MLogger::RollingFile));
    MLogger::logger("MW").info("dropped");
    MLogger::logger("MW").error("kept");
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 1);  // the INFO start-up lines are below WARN too
    QVERIFY(lines[0].endsWith("ERROR MW  - kept"));
  }

  void rollsOverWithBackupCount() {
    const QString dir = MolvoTest::makeTempFolder();
    const QString path = dir + "/roll.log";
    QVERIFY(MLogger::InitLogging(2, 300, path, MLogger::INFO_INT, MLogger::RollingFile));
    // The messages alone add up to 2870 bytes, far more than a log of about 300 bytes and two
    // backups can hold, so the oldest lines have to be dropped.
    for (int i = 0; i < 60; ++i) MLogger::logger("MW").info(QString("line %1 ").arg(i) + QString(40, 'x'));
    QVERIFY(QFile::exists(path));
    QVERIFY(QFile::exists(path + ".1"));
    QVERIFY(QFile::exists(path + ".2"));
    QVERIFY(!QFile::exists(path + ".3"));
    // A file may pass its limit by the line that crosses it; 200 bytes are allowed for that.
    QVERIFY(QFileInfo(path).size() <= 300 + 200);
    // The newest line is in the file without a number; the numbered ones hold older lines.
    QVERIFY(readLines(path).last().contains("line 59 "));
  }

  // Whatever the process's creation mask, the folder is the user's alone and so is every file in it, the ones
  // the rolls make included; a log file that was readable by others before is narrowed.
  void logFolderAndFilesArePrivateAlsoAfterRolls_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("fresh folder") << false;
    QTest::newRow("open folder and file from before") << true;
  }
  void logFolderAndFilesArePrivateAlsoAfterRolls() {
    QFETCH(bool, existing);
    const QString dir = MolvoTest::makeTempFolder() + "/logs";
    const QString path = dir + "/client.log";
    if (existing) {
      QVERIFY(QDir().mkpath(dir));
      // Set explicitly, as is the file's mode below, because the process's creation mask decides
      // what mkpath and open give.
      QVERIFY(Platform::changeMode(dir, 0755));
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.close();
      QVERIFY(Platform::changeMode(path, 0644));
    }
    QVERIFY(MLogger::InitLogging(2, 300, path, MLogger::INFO_INT, MLogger::RollingFile));
    for (int i = 0; i < 60; ++i) MLogger::logger("MW").info(QString("line %1 ").arg(i) + QString(40, 'x'));
    // Checked after the rolls, so the modes are those of files that were renamed or newly made
    // while logging.
    QCOMPARE(modeOf(dir), 0700);
    for (const QString& file : {path, path + ".1", path + ".2"}) {
      QVERIFY2(QFile::exists(file), qPrintable(file));
      QCOMPARE(modeOf(file), 0600);
    }
  }

  // A link planted at the log file's name would send the lines elsewhere: it is refused.
  void linkAtTheLogNameIsRefused() {
    const QString dir = MolvoTest::makeTempFolder();
    const QString outside = MolvoTest::makeTempFolder() + "/elsewhere.txt";
    QFile f(outside);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("untouched\n");
    f.close();
    QVERIFY(QFile::link(outside, dir + "/client.log"));
    QVERIFY(!MLogger::InitLogging(2, 10485760, dir + "/client.log", MLogger::INFO_INT, MLogger::RollingFile));
    // Logging after a refused start must still be possible, and the line must not reach the target
    // through the link.
    MLogger::logger("MW").info("not here");
    QCOMPARE(readLines(outside), QStringList{"untouched"});
  }

  void appendsToAnExistingFile() {
    const QString path = MolvoTest::makeTempFolder() + "/append.log";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("earlier line\n");
    f.close();
    QVERIFY(MLogger::InitLogging(5, 10485760, path, MLogger::INFO_INT, MLogger::RollingFile));
    // The start-up lines follow the old content instead of replacing it.
    QCOMPARE(readLines(path).first(), QString("earlier line"));
  }

  void pathWithoutFolderIsRelativeToWorkingFolder() {
    const QString dir = MolvoTest::makeTempFolder();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir));
    const bool ok = MLogger::InitLogging(0, 10485760, "plain.log", MLogger::INFO_INT, MLogger::RollingFile);
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked: a failing check would return and leave later tests in the wrong folder.
    QDir::setCurrent(before);
    QVERIFY(ok);
    QVERIFY(QFile::exists(dir + "/plain.log"));
  }

  void folderThatCannotBeCreated_data() {
    QTest::addColumn<int>("flags");
    // The flags are bits: 2 is the file, and 3 adds the console as 1. A working console must not
    // hide that the file failed.
    QTest::newRow("file only") << 2;
    QTest::newRow("console and file") << 3;
  }
  void folderThatCannotBeCreated() {
    QFETCH(int, flags);
    const QString dir = MolvoTest::makeTempFolder();
    // A regular file stands where a folder is needed, so creating the path below it fails even for
    // root, whom a read-only folder would not stop.
    QFile blocker(dir + "/afile");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!MLogger::InitLogging(5, 10485760, dir + "/afile/log/client.log", MLogger::INFO_INT, flags));
    QVERIFY(!QFile::exists(dir + "/afile/log"));
  }
};

MOLVO_TEST_MAIN(TestMLogger)
#include "tst_mlogger.moc"
