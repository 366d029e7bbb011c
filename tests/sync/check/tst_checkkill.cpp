// A full state check killed (SIGKILL) while it runs its own events, then started again on the
// same folder and database: nothing is lost, the database is whole and matches the disk, and
// the new check finds the same work still to do.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "checkfixture.h"
#include "common/tlsconfig.h"
#include "sync/check/mconfirmstateevent.h"
#include "machine.h"

using namespace MSync;

namespace {

QStringList relativePlan(const QStringList& plan, const QString& local, const QString& remote) {
  QStringList out;
  for (QString line : plan) out << line.replace(local, "L").replace(remote, "R");
  return out;
}

// The child: runs a check on the folder at `base` against the service at `url`, holds its
// first own event, prints the plan and waits to be killed.
int runChild(const QString& base, const QString& url) {
  TokenFixture::get().install();
  TLSConfig tls(emu::Emulator::caCertificate().toPem());
  if (!tls.isValid()) return 2;
  Mftp::initialize_stubs();
  auto data = std::make_shared<syncdata>("/tester/Molvo/Sync", base + "/Sync", "tester", base + "/app", base + "/app/sync.db");
  MolvoTest::QueueObserver obs;
  obs.setPolicy([](MAbstractEvent*) { return MolvoTest::QueueObserver::Hold; });
  MSyncManager manager(ConfigData{url, url, "web.example"});
  if (manager.start(data).type() != Error::NoError) return 3;
  auto* check = new MConfirmStateEvent(SyncTest::kUuid2);
  MAbstractEvent::setNative([check](const MAbstractEvent* e) { return e == check; });
  check->startEvent();
  if (!MolvoTest::QueueObserver::waitFor([&] { return obs.held() != nullptr; }, 20000)) return 4;
  for (const QString& line : relativePlan(check->plan(), data->local, data->remote))
    std::printf("PLAN %s\n", qPrintable(line));
  std::printf("HELD\n");
  std::fflush(stdout);
  for (;;) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

}  // namespace

class TestCheckKill : public QObject {
  Q_OBJECT
  TaskEmulator service;

 private slots:
  void initTestCase() {
    MOLVO_REQUIRE_FILE_EVENTS();  // the engine watches the sync folder
    QVERIFY(service.start());
    Mftp::initialize_stubs();
  }

  void killedMidRunLosesNothing() {
    SyncTest::CheckScene s(service);
    QVERIFY(s.folder.setUp());
    for (const QString rel : {"n1.txt", "n2.txt", "newdir/sub/x.txt"}) QVERIFY(s.writeLocal(rel, rel.toUtf8()));
    for (const QString rel : {"r1.txt", "deep/r2.txt"})
      QVERIFY(service.emu.account().putFile(s.account(rel), rel.toUtf8(), SyncTest::kTime));

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--child", s.folder.base, service.base(emu::Role::FileSystem)});
    QStringList childPlan;
    bool held = false;
    // The emulator answers from this thread, so the wait keeps its loop running.
    MolvoTest::QueueObserver::waitFor(
        [&] {
          while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line == "HELD") held = true;
            if (line.startsWith("PLAN ")) childPlan << line.mid(5);
          }
          return held || child.state() == QProcess::NotRunning;
        },
        30000);
    QVERIFY2(held, "the child did not reach its first own event");
    child.kill();  // SIGKILL
    QVERIFY(child.waitForFinished(5000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(!childPlan.isEmpty());

    // The database is whole.
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "kill-integrity");
      db.setDatabaseName(s.folder.data->databasepath);
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
      QCOMPARE(q.value(0).toString(), QString("ok"));
    }
    QSqlDatabase::removeDatabase("kill-integrity");

    // Restart on the same folder: every local file is still there, every folder the database
    // knows is on disk, and the check finds the same work to do.
    s.manager = std::make_unique<MSyncManager>(
        ConfigData{service.base(emu::Role::FileSystem), service.base(emu::Role::FileSystem), "web.example"});
    QCOMPARE(s.manager->start(s.folder.data).type(), Error::NoError);
    for (const QString rel : {"n1.txt", "n2.txt", "newdir/sub/x.txt"})
      QCOMPARE(MolvoTest::readFile(s.local(rel)), rel.toUtf8());
    for (const QString& folder : s.ctx()->mFolderCache->GetFolderListLocalPaths())
      QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    auto* again = new MConfirmStateEvent(SyncTest::kUuid2);
    again->setCountOnly();
    QVERIFY(s.run(again));
    // The same work is found again, except a remote folder the first run had already made
    // locally (with its row) before it was killed.
    const QStringList now = relativePlan(again->plan(), s.local(), s.remote());
    for (const QString& item : now) QVERIFY2(childPlan.contains(item), qPrintable(item));
    for (const QString& item : childPlan) {
      if (now.contains(item)) continue;
      QVERIFY2(item.startsWith("RADD R/"), qPrintable(item));
      const QString folder = s.local(item.mid(7));
      QVERIFY(QFileInfo(folder).isDir() && s.ctx()->mFolderCache->ContainsFolder(folder));
    }
    delete again;
  }
};

int main(int argc, char** argv) {
  if (argc > 3 && QByteArray(argv[1]) == "--child") {
    MolvoTest::isolateHome();
    QCoreApplication app(argc, argv);
    return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  TestCheckKill tc;
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_checkkill.moc"
