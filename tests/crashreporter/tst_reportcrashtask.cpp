#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

#include "crashreporter/crashuploadwidget.h"
#include "crashreporter/reportcrashtask.h"
#include "crashreporter/tasklist.h"
#include "protocol/tasks/mftpconfig.h"
#include "settings/mwsettings.h"
#include "testenv.h"

using MFTP::ReportCrashTask;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(content);
}

QString crashDir() { return QDir::homePath() + QStringLiteral("/Library/Logs/DiagnosticReports"); }

QList<CrashUploadWidget*> windows() {
  QList<CrashUploadWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<CrashUploadWidget*>(w)) found.append(window);
  }
  return found;
}

// The one upload window, once the queued start() has run.
CrashUploadWidget* waitForWindow() {
  if (!QTest::qWaitFor([] { return !windows().isEmpty() && windows().first()->isVisible(); }, 2000))
    return nullptr;
  return windows().first();
}

QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }

}  // namespace

class TestReportCrashTask : public QObject {
  Q_OBJECT

  QString appdir;

  // What a run of the client leaves behind: a log file in the data folder, and, when asked, a
  // crash dump in the user's crash folder.
  void leaveFiles(bool crash, bool log) {
    if (crash) writeFile(crashDir() + QStringLiteral("/MolvoWorld_2026-12-15-101010_mac.crash"), "dump");
    if (log) writeFile(appdir + QStringLiteral("/log/client.log"), "log line\n");
  }

 private slots:
  void initTestCase() {
    CrashUploadWidget::set_close_delay(50);
    MWSettings::instance()->setUname(QStringLiteral("alice"));
  }

  void init() {
    appdir = MolvoTest::makeTempFolder(QStringLiteral("appdir"));
    QDir(crashDir()).removeRecursively();
  }

  void cleanup() {
    QTest::qWait(0);  // deferred deletions of windows
    for (CrashUploadWidget* w : windows()) delete w;
  }

  void nothingToShow_data() {
    QTest::addColumn<bool>("crash");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("force");
    QTest::newRow("no files, forced") << false << false << true;
    QTest::newRow("only logs, not forced") << false << true << false;
  }

  void nothingToShow() {
    QFETCH(bool, crash);
    QFETCH(bool, log);
    QFETCH(bool, force);
    leaveFiles(crash, log);
    ReportCrashTask task(nullptr, appdir, QThread::currentThread(), true, force, nullptr);
    QCOMPARE(task.toString(), QStringLiteral("CrashReportTask"));
    QSignalSpy completed(&task, &MFTP::MftpTask::completed);
    QVERIFY(task.start());
    QVERIFY(completed.isEmpty());  // posted, not emitted from within start()
    QVERIFY(completed.wait(1000));
    QVERIFY(task.success());
    QCOMPARE(task.result(), QVariant(true));
    QTest::qWait(20);
    QVERIFY(windows().isEmpty());
    QCOMPARE(completed.count(), 1);
  }

  // What the window starts with: the question when the task asks first, else the offer to send.
  void showsWindow_data() {
    QTest::addColumn<bool>("crash");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("doText");
    QTest::newRow("forced with logs") << false << true << false << QStringLiteral("Upload");
    QTest::newRow("new crash, asks first") << true << false << true << QStringLiteral("Send");
  }

  void showsWindow() {
    QFETCH(bool, crash);
    QFETCH(bool, force);
    QFETCH(bool, question);
    QFETCH(QString, doText);
    leaveFiles(crash, true);
    QPointer<CrashUploadWidget> window;
    {
      ReportCrashTask task(nullptr, appdir, QThread::currentThread(), question, force, nullptr);
      QSignalSpy completed(&task, &MFTP::MftpTask::completed);
      QVERIFY(task.start());
      window = waitForWindow();
      QVERIFY(window);
      QCOMPARE(button(window, "dobutton")->text(), doText);
      QVERIFY(completed.isEmpty());
    }
    // The window follows the task's reporter, so it goes when the task goes.
    QVERIFY(QTest::qWaitFor([&] { return window.isNull(); }, 1000));
  }

  // Cancel at the question aborts the reporter; its end (Cancelled, nothing was running) ends the
  // task without success in its result. Closing the window instead ends it with true.
  void endings_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QVariant>("result");
    QTest::newRow("Cancel at the question") << true << QVariant(false);
    QTest::newRow("close box") << false << QVariant(true);
  }

  void endings() {
    QFETCH(bool, cancel);
    QFETCH(QVariant, result);
    leaveFiles(true, true);
    ReportCrashTask task(nullptr, appdir, QThread::currentThread(), true, false, nullptr);
    QSignalSpy completed(&task, &MFTP::MftpTask::completed);
    QVERIFY(task.start());
    CrashUploadWidget* window = waitForWindow();
    QVERIFY(window);
    if (cancel) {
      button(window, "cancelbutton")->click();
    } else {
      QVERIFY(window->close());
    }
    QVERIFY(completed.count() == 1 || completed.wait(2000));
    QCOMPARE(task.result(), result);
    QVERIFY(task.success());
    QTest::qWait(50);
    QCOMPARE(completed.count(), 1);
  }

  void taskList_data() {
    QTest::addColumn<bool>("reportCrashes");
    QTest::addColumn<bool>("atStartup");
    QTest::newRow("both off") << false << false;
    QTest::newRow("only reports") << true << false;
    QTest::newRow("only at start-up") << false << true;
    QTest::newRow("both on") << true << true;
  }

  void taskList() {
    QFETCH(bool, reportCrashes);
    QFETCH(bool, atStartup);
    MFTP::Config config;
    config.dataFolder = appdir;
    config.reportCrashes = reportCrashes;
    config.reportCrashesAtStartup = atStartup;
    MFTP::InitializeWithConfig(config);

    QList<MFTP::MftpTask*> tasks = MFTP::GetTaskList(nullptr);
    if (!(reportCrashes && atStartup)) {
      QVERIFY(tasks.isEmpty());
      return;
    }
    QCOMPARE(tasks.size(), 1);
    std::unique_ptr<MFTP::MftpTask> task(tasks.first());
    QVERIFY(qobject_cast<ReportCrashTask*>(task.get()));
    QVERIFY(!task->parent());
    QVERIFY(!task->finished());  // not started

    // Not forced: logs alone show nothing. No question: a crash opens the offer to send.
    leaveFiles(false, true);
    QSignalSpy completed(task.get(), &MFTP::MftpTask::completed);
    QVERIFY(task->start());
    QVERIFY(completed.wait(1000));
    QVERIFY(windows().isEmpty());

    leaveFiles(true, false);
    std::unique_ptr<MFTP::MftpTask> second(MFTP::GetTaskList(nullptr).value(0));
    QVERIFY(second);
    QVERIFY(second->start());
    CrashUploadWidget* window = waitForWindow();
    QVERIFY(window);
    QCOMPARE(button(window, "dobutton")->text(), QStringLiteral("Upload"));
  }
};

MOLVO_TEST_MAIN(TestReportCrashTask)
#include "tst_reportcrashtask.moc"
