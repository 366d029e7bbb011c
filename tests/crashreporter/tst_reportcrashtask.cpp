#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <functional>
#include <memory>

#include "common/mnetworkaccessmanager.h"
#include "common/tlsconfig.h"
#include "crashreporter/crashuploadwidget.h"
#include "crashreporter/reportcrashtask.h"
#include "crashreporter/tasklist.h"
#include "emulator/diagnostics.h"
#include "emulator/emulator.h"
#include "protocol/tasks/mftpconfig.h"
#include "settings/mwsettings.h"
#include "testenv.h"

using MFTP::ReportCrashTask;

namespace {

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

QString progressText(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("progresLabel"))->text(); }

// A task as the start-up list runs it: built and started on a thread of its own, with its window
// on the GUI thread, so the report and the reporter's progress cross threads in queued calls.
class TaskThread {
 public:
  TaskThread() {
    thread.start();
    context.moveToThread(&thread);
  }
  ~TaskThread() {
    run([this] {
      delete task;
      delete manager;
    });
    thread.quit();
    thread.wait();
  }
  void run(const std::function<void()>& fn) {
    QMetaObject::invokeMethod(&context, fn, Qt::BlockingQueuedConnection);
  }
  // Starts a forced task that offers to send (no question) and copies its files first.
  void start(const QString& appdir, QObject* receiver, std::function<void()> onCompleted) {
    QThread* gui = QThread::currentThread();
    run([&, gui] {
      manager = new MNetworkAccessManager;
      task = new ReportCrashTask(manager, appdir, gui, false, true, nullptr);
      task->set_must_copy(true);
      QObject::connect(task, &MFTP::MftpTask::completed, receiver, onCompleted);
      started = task->start();
    });
  }
  QVariant result() {
    QVariant value;
    run([&] { value = task->result(); });
    return value;
  }

  QThread thread;
  QObject context;
  MNetworkAccessManager* manager = nullptr;
  ReportCrashTask* task = nullptr;
  bool started = false;
};

}  // namespace

class TestReportCrashTask : public QObject {
  Q_OBJECT

  QString appdir;
  emu::Emulator emulator;
  std::unique_ptr<TLSConfig> tls;

  // What a run of the client leaves behind: a log file in the data folder, and, when asked, a
  // crash dump in the user's crash folder.
  void leaveFiles(bool crash, bool log) {
    if (crash)
      QVERIFY(MolvoTest::writeFile(crashDir() + QStringLiteral("/MolvoWorld_2026-12-15-101010_mac.crash"),
                                   "dump"));
    if (log) QVERIFY(MolvoTest::writeFile(appdir + QStringLiteral("/log/client.log"), "log line\n"));
  }

 private slots:
  void initTestCase() {
    CrashUploadWidget::set_close_delay(50);
    MWSettings::instance()->setUname(QStringLiteral("alice"));
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    qputenv("MOLVO_HOST_CRASHREPORT", emulator.hostAndPort(emu::Role::Api).toLatin1());
  }

  void init() {
    emu::Diagnostics::of(emulator) = emu::Diagnostics();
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
    QTest::addColumn<bool>("noThread");
    QTest::newRow("forced with logs") << false << true << false << QStringLiteral("Upload") << false;
    QTest::newRow("new crash, asks first") << true << false << true << QStringLiteral("Send") << false;
    // Without a window thread the window still opens, on the GUI thread.
    QTest::newRow("no window thread") << true << false << false << QStringLiteral("Upload") << true;
  }

  void showsWindow() {
    QFETCH(bool, crash);
    QFETCH(bool, force);
    QFETCH(bool, question);
    QFETCH(QString, doText);
    QFETCH(bool, noThread);
    leaveFiles(crash, true);
    QPointer<CrashUploadWidget> window;
    {
      ReportCrashTask task(nullptr, appdir, noThread ? nullptr : QThread::currentThread(), question, force,
                           nullptr);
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

  // Upload pressed in the window: the session data and both files reach the diagnostics
  // endpoint, the window counts down to "All done", closes itself, and the task completes.
  void uploadsThroughTheEmulator() {
    leaveFiles(true, true);
    int completions = 0;
    TaskThread runner;
    QObject receiver;
    runner.start(appdir, &receiver, [&] { ++completions; });
    QVERIFY(runner.started);
    CrashUploadWidget* window = waitForWindow();
    QVERIFY(window);
    QTest::mouseClick(button(window, "dobutton"), Qt::LeftButton);

    emu::Diagnostics& diagnostics = emu::Diagnostics::of(emulator);
    QVERIFY(QTest::qWaitFor([&] { return diagnostics.received.size() == 3; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return completions == 1; }, 5000));
    QCOMPARE(progressText(window), QStringLiteral("All done"));
    QVERIFY(!window->isVisible());
    QCOMPARE(runner.result(), QVariant(true));

    QCOMPARE(diagnostics.documents(QStringLiteral("info")).size(), 1);
    QCOMPARE(diagnostics.documents(QStringLiteral("info")).first().name, QStringLiteral("sessiondata.xml"));
    QCOMPARE(diagnostics.documents(QStringLiteral("crash")).size(), 1);
    QCOMPARE(diagnostics.documents(QStringLiteral("crash")).first().body, QByteArray("dump"));
    QCOMPARE(diagnostics.documents(QStringLiteral("logfile")).size(), 1);
    QCOMPARE(diagnostics.documents(QStringLiteral("logfile")).first().name, QStringLiteral("client.log"));
    for (const auto& doc : diagnostics.received) {
      QCOMPARE(doc.user, QStringLiteral("alice"));
      QVERIFY2(doc.verified, qPrintable(doc.name));
    }
    QTest::qWait(50);
    QCOMPARE(completions, 1);
  }

  // Abort while the endpoint holds the uploads back: the reporter's end is a cancellation, and
  // the task completes once, without success in its result.
  void abortDuringUpload() {
    leaveFiles(true, true);
    emu::Diagnostics& diagnostics = emu::Diagnostics::of(emulator);
    diagnostics.hold << QStringLiteral("*");
    int completions = 0;
    TaskThread runner;
    QObject receiver;
    runner.start(appdir, &receiver, [&] { ++completions; });
    CrashUploadWidget* window = waitForWindow();
    QVERIFY(window);
    QTest::mouseClick(button(window, "dobutton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return diagnostics.heldCount() > 0; }, 10000));
    QCOMPARE(button(window, "cancelbutton")->text(), QStringLiteral("Abort"));
    QTest::mouseClick(button(window, "cancelbutton"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return completions == 1; }, 5000));
    QCOMPARE(runner.result(), QVariant(false));
    diagnostics.release();
    QTest::qWait(50);
    QCOMPARE(completions, 1);
  }
};

MOLVO_TEST_MAIN(TestReportCrashTask)
#include "tst_reportcrashtask.moc"
