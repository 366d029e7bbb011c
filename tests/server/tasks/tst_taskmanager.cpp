#include <QSignalSpy>

#include "../servertestenv.h"
#include "emulator/customerapi.h"
#include "lookupfixture.h"
#include "common/mlogger.h"
#include "managers/publishsubscribe.h"
#include "server/tasks/taskmanager.h"
#include "testenv.h"

using emu::CustomerApi;

namespace {
// Stands in for the other managers: keeps what the task manager publishes, and notes the order
// of published file lists and re-upload signals in one log.
class Sink : public PublishSubscribe {
 public:
  QList<TaskManagerMessage::Type> types;
  QStringList* order = nullptr;
  ReuploadFiles backup;

 protected:
  void processMessages() override {
    while (Message* m = sub()->nextMessage()) {
      if (m->type != Message::TaskManager) continue;
      auto* c = static_cast<TaskManagerMessage*>(m->content);
      types << c->type;
      if (c->type == TaskManagerMessage::ReuploadFiles) {
        backup = c->files;
        if (order) *order << QStringLiteral("backup");
      }
    }
  }
};
}  // namespace

class TestTaskManager : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  QString app;
  QString logFile;

  struct Running {
    Taskmanager tm;
    Sink sink;
    QStringList order;
    ReuploadFiles sync;
    explicit Running(const QString& app, int pauseMs) : tm(app) {
      tm.taskWorker()->setLookupPauseMs(pauseMs);
      tm.subscribe(&sink);
      sink.order = &order;
      QObject::connect(&tm, &Taskmanager::please_reupload, [this](std::vector<QPair<QString, QString> > files) {
        sync = files;
        order << QStringLiteral("sync");
      });
      tm.start();
    }
    ~Running() { tm.stop(false); }
  };

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = ServerTest::connect(emu);
    app = MolvoTest::makeTempFolder();
    logFile = app + "/log/test.log";
    QVERIFY(MLogger::InitLogging(0, 10485760, logFile, MLogger::TRACE_INT, MLogger::RollingFile));
    QVERIFY(LookupFixture::scanDatabase(app + "/db/sm.db", {{"/b/one", "c1"}, {"/b/two", "c2"}}));
    QVERIFY(LookupFixture::syncDatabase(app + "/db/dlsq.db", {{"/s/three", "c3"}}));
  }
  void init() { CustomerApi::of(emu) = CustomerApi(); }

  // A pushed list goes straight to the task; sync matches reach the sync engine first, backup
  // matches the scan manager, and the pass's statistics are posted once.
  void aPushedListIsLookedUpAndRouted() {
    Running r(app, 0);
    r.tm.start_get_checksum({"c3", "c1", "zz", "c2"});
    QTRY_COMPARE(r.order.size(), 2);
    QCOMPARE(r.order, (QStringList{"sync", "backup"}));
    QCOMPARE(r.sync, (ReuploadFiles{{"c3", "/s/three"}}));
    QCOMPARE(r.sink.backup, (ReuploadFiles{{"c1", "/b/one"}, {"c2", "/b/two"}}));
    QVERIFY(!r.sink.types.contains(TaskManagerMessage::GetReuploadChecksums));  // the service was not asked
    QTRY_COMPARE(CustomerApi::of(emu).stats.size(), 1);
  }

  void withoutAStoredListTheServiceIsAsked() {
    Running r(app, 0);
    r.tm.start_get_checksumlist();
    QTRY_VERIFY(r.sink.types.contains(TaskManagerMessage::GetReuploadChecksums));
    r.tm.taskWorker()->got_checksums({"c1"}, Error());
    QTRY_COMPARE(r.sink.backup, (ReuploadFiles{{"c1", "/b/one"}}));
    QVERIFY(r.sync.empty());
  }

  void onlyTheFirstNameOfTheLastListCounts() {
    Running r(app, 0);
    r.tm.taskWorker()->got_tasks({"UPLOAD_CHECKSUMS"}, Error());
    r.tm.taskWorker()->got_tasks({"DEVICE_CHECK", "UPLOAD_CHECKSUMS"}, Error());
    QTest::qWait(600);
    QVERIFY(!r.sink.types.contains(TaskManagerMessage::GetReuploadChecksums));
    r.tm.taskWorker()->got_tasks({"upload_checksums"}, Error());  // the name is case-sensitive
    QTest::qWait(400);
    QVERIFY(!r.sink.types.contains(TaskManagerMessage::GetReuploadChecksums));
  }

  // While a pass pauses after each checksum the manager's thread still hands answers over, and a
  // notice that arrives meanwhile makes a second task once the first has finished.
  void aNoticeDuringAPassWaitsForTheNextTask() {
    Running r(app, 40);
    std::vector<QString> many(20, QStringLiteral("zz"));
    many.push_back("c1");
    r.tm.start_get_checksum(many);
    QTest::qWait(350);  // the pass is running
    QElapsedTimer handover;
    handover.start();
    r.tm.start_get_checksum({"c2"});
    QVERIFY(handover.elapsed() < 30);  // the worker's queue lock is not held across the pass
    QTRY_VERIFY_WITH_TIMEOUT(r.sink.backup == (ReuploadFiles{{"c2", "/b/two"}}), 10000);
    QCOMPARE(CustomerApi::of(emu).stats.size(), 2);
  }

  void aStopMidPassReportsTheWholeList() {
    auto r = std::make_unique<Running>(app, 60);
    std::vector<QString> many(30, QStringLiteral("zz"));
    many.insert(many.begin(), "c1");
    r->tm.start_get_checksum(many);
    QTRY_VERIFY(MolvoTest::readFile(logFile).contains("checking 31 checksums"));
    QTest::qWait(100);
    // A non-immediate stop waits for the task to finish. This thread serves the emulator too,
    // so the statistics post is left out here (no token) and the report is read from the log.
    TokenFixture::get().mode = TokenFixture::Fail;
    r.reset();
    TokenFixture::get().mode = TokenFixture::Grant;
    QVERIFY2(MolvoTest::readFile(logFile).contains("found 1/31 checksums"), MolvoTest::readFile(logFile).right(3000).constData());
    QVERIFY(MolvoTest::readFile(logFile).contains("Completed reupload task"));
  }

  // A stop while the task still waits for the service's list does not hold the stop up.
  void aStopWhileWaitingForTheListIsPrompt() {
    auto r = std::make_unique<Running>(app, 0);
    r->tm.start_get_checksumlist();
    QTRY_VERIFY(r->sink.types.contains(TaskManagerMessage::GetReuploadChecksums));
    QElapsedTimer t;
    t.start();
    r.reset();
    QVERIFY(t.elapsed() < 5000);
  }
};

MOLVO_TEST_MAIN(TestTaskManager)
#include "tst_taskmanager.moc"
