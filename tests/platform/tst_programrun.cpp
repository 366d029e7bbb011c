/*
 * Runs small shell commands through ProgramRun and compares the Result with what the commands left
 * behind: output, marker files, pid files and live processes. Cases that need a process to watch
 * let the shell write a pid to a file, which pidIn() reads and alive() probes. The time limits lie
 * well below the 30 seconds the commands sleep, so a wait that is not cut short fails the test. A
 * cancelled ProgramRun stays cancelled, so each case makes its own.
 */
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <thread>

#include "platform/productversion.h"
#include "platform/programrun.h"
#include "platform/updatescript.h"
#include "testenv.h"

using Platform::ProgramRun;

namespace {

// Signal 0 delivers nothing and only checks that the process can be signalled. An ended process
// still counts as alive until its parent has reaped it, which is why callers wait for false with
// QTRY_VERIFY.
bool alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// Text that is not a number gives 0, so a pid file the shell has created but not yet filled reads
// as "no pid yet".
pid_t pidIn(const QString& file) { return pid_t(MolvoTest::readFile(file).trimmed().toInt()); }

}  // namespace

// Programs started directly with their argument list: what reaches them, what comes back, and
// how a wait is ended.
class TestProgramRun : public QObject {
  Q_OBJECT

 private slots:
  // Every argument arrives as it was given, one each: nothing a shell would read is read.
  void argumentsArriveUnchanged() {
    // This file appears only if something evaluates the $(touch ...) argument instead of passing
    // it on.
    const QString marker = MolvoTest::makeTempFolder() + QStringLiteral("/pwned");
    const QStringList given{
        QStringLiteral("a b"), QStringLiteral("'q\" x"), QStringLiteral("$(touch %1)").arg(marker),
        QStringLiteral(";"),   QStringLiteral("*"),      QString()};
    ProgramRun run;
    // After -c and the script, sh takes the next word as $0, so "zero" fills that place and "$@"
    // starts with the first given argument. printf repeats its format for each one: ";", "*" and
    // the empty string print as ";|*||", which shows that the empty argument arrives too.
    const ProgramRun::Result r = run.run(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$@\""), QStringLiteral("zero")} +
            given);
    QVERIFY(r.succeeded());
    QCOMPARE(QString::fromUtf8(r.output), given.join(QLatin1Char('|')) + QLatin1Char('|'));
    QVERIFY(!QFileInfo::exists(marker));
  }

  void howItEnded_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("exit 0") << "/bin/sh"
                            << "exit 0" << true << 0 << true;
    QTest::newRow("exit 7") << "/bin/sh"
                            << "exit 7" << true << 7 << false;
    // A program ended by a signal has no exit code of its own, so it reports -1 but still counts
    // as started. The next row has the same -1, and only the started flag tells them apart.
    QTest::newRow("killed") << "/bin/sh"
                            << "kill -9 $$" << true << -1 << false;
    QTest::newRow("no such program") << "/nonexistent/program"
                                     << "" << false << -1 << false;
    QTest::newRow("looked for in PATH") << "sh"
                                        << "exit 3" << true << 3 << false;
  }
  void howItEnded() {
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(bool, started);
    QFETCH(int, exitCode);
    QFETCH(bool, succeeded);
    ProgramRun run;
    const ProgramRun::Result r = run.run(program, {QStringLiteral("-c"), script});
    QCOMPARE(r.started, started);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.succeeded(), succeeded);
    // An error text is expected in every case that did not succeed, also for a program that ran
    // normally and returned 7.
    QCOMPARE(r.errorText.isEmpty(), succeeded);
  }

  // Output to a file replaces what was there and is the user's alone; a link at its name is
  // not written through.
  void outputToAFile() {
    const QString folder = MolvoTest::makeTempFolder();
    const QString log = folder + QStringLiteral("/update.log");
    // Much longer than the new output, so any old bytes left after it would break the comparison
    // below.
    QVERIFY(MolvoTest::writeFile(log, QByteArray(4096, 'x')));
    ProgramRun run;
    ProgramRun::Options o;
    o.outputFile = log;
    QVERIFY(run.run(QStringLiteral("/bin/echo"), {QStringLiteral("done")}, o).succeeded());
    QCOMPARE(MolvoTest::readFile(log), QByteArray("done\n"));
    const QString target = folder + QStringLiteral("/target");
    QVERIFY(MolvoTest::writeFile(target, "keep"));
    QVERIFY(QFile::link(target, folder + QStringLiteral("/link.log")));
    o.outputFile = folder + QStringLiteral("/link.log");
    // The run as a whole must fail when its output file is refused; a program that ran with its
    // output lost would not be enough.
    QVERIFY(!run.run(QStringLiteral("/bin/echo"), {QStringLiteral("through")}, o).succeeded());
    QCOMPARE(MolvoTest::readFile(target), QByteArray("keep"));
    o.outputFile = folder + QStringLiteral("/fresh.log");
    // /bin/true prints nothing, so the file must be created even without output, and its mode is
    // the one it was created with.
    QVERIFY(run.run(QStringLiteral("/bin/true"), {}, o).succeeded());
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(o.outputFile).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
  }

  // A time-out ends the program and what it started.
  void aTimeoutEndsTheGroup() {
    // The file receives $!, the pid of the sleep in the background, not that of the shell. Ending
    // the shell alone would leave this sleep alive and fail the last check.
    const QString pidFile = MolvoTest::makeTempFolder() + QStringLiteral("/child");
    ProgramRun run;
    ProgramRun::Options o;
    o.timeoutMs = 300;
    QElapsedTimer t;
    t.start();
    const ProgramRun::Result r =
        run.run(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pidFile)}, o);
    QVERIFY(t.elapsed() < 10000);
    QVERIFY(r.timedOut);
    QVERIFY(!r.succeeded());
    const pid_t child = pidIn(pidFile);
    QVERIFY(child > 0);
    // The sleep is a grandchild of the test, so another process reaps it, a moment after it was
    // killed.
    QTRY_VERIFY(!alive(child));
  }

  // A cancel from another thread ends the wait at once; the program is ended, or left to run
  // where it must outlive the client. Nothing starts after it.
  void cancelEndsTheWait_data() {
    QTest::addColumn<bool>("leaveRunning");
    QTest::newRow("ended") << false;
    QTest::newRow("left running") << true;
  }
  void cancelEndsTheWait() {
    QFETCH(bool, leaveRunning);
    const QString pidFile = MolvoTest::makeTempFolder() + QStringLiteral("/self");
    ProgramRun run;
    ProgramRun::Options o;
    o.onCancel = leaveRunning ? ProgramRun::OnCancel::LeaveRunning : ProgramRun::OnCancel::End;
    // Cancelling waits until the shell has written its pid, so the cancel meets a running program
    // and not one about to start. The loop gives up after 10 seconds and cancels anyway, so the
    // main thread is not left waiting for the full sleep.
    std::thread canceller([&run, pidFile] {
      QElapsedTimer t;
      t.start();
      while (pidIn(pidFile) <= 0 && t.elapsed() < 10000) ::usleep(10000);
      run.cancel();
    });
    QElapsedTimer t;
    t.start();
    const ProgramRun::Result r =
        run.run(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("echo $$ > '%1'; sleep 30").arg(pidFile)}, o);
    // Joined before the first check: a failing QVERIFY returns from the function, and destroying a
    // thread that is still joinable ends the whole process.
    canceller.join();
    QVERIFY(t.elapsed() < 10000);
    QVERIFY(r.cancelled);
    const pid_t program = pidIn(pidFile);
    if (leaveRunning) {
      // The test has to clean up a program that was left running. The negative pid below addresses
      // the process group led by the shell, so its sleep ends with it.
      QVERIFY(alive(program));
      ::kill(-program, SIGKILL);
    } else {
      QTRY_VERIFY(!alive(program));
    }
    // The cancel outlasts the run it ended: a later run on the same object starts nothing and
    // reports itself as cancelled.
    const ProgramRun::Result after = run.run(QStringLiteral("/bin/true"), {});
    QVERIFY(!after.started);
    QVERIFY(after.cancelled);
  }

  // The update script's place and arguments, and the version tool of a system that is no macOS.
  void updateScriptAndVersionTool() {
    const Platform::InstallLocation at = Platform::installLocation();
    QCOMPARE(at.bundlePath, QCoreApplication::applicationDirPath());
    QCOMPARE(at.bundleFolder, QFileInfo(QCoreApplication::applicationDirPath()).absolutePath());
    // The script reads its arguments by position, so the order is part of the contract; the number
    // is passed as decimal text.
    QCOMPARE(Platform::updateScriptArguments(QStringLiteral("/t/u.sh"), 42, at, QStringLiteral("/t/b")),
             (QStringList{QStringLiteral("/t/u.sh"), QStringLiteral("42"), at.bundlePath, at.bundleFolder,
                          QStringLiteral("/t/b")}));
    ProgramRun run;
    const Platform::ProductVersionOutput v = Platform::productVersionOutput(run);
    QVERIFY(!v.isMacOS);
    QVERIFY(v.output.isEmpty());
    QCOMPARE(v.errorText, QStringLiteral("not macOS"));
  }
};

MOLVO_TEST_MAIN(TestProgramRun)
#include "tst_programrun.moc"
