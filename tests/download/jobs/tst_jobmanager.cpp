#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTimer>

#include "../downloadsfixture.h"
#include "common/partialfile.h"
#include "download/mountpointswitch.h"
#include "emulator/filetransfers.h"

namespace {
// Stands in for the backup-folder manager and its StopEverything / StartEverything.
class Switch : public PublishSubscribe {
 public:
  struct Content : MessageContent {
    explicit Content(int kind) : kind(kind) {}
    bool isValid() const override { return true; }
    int kind;
  };
  Switch() {
    MountpointSwitch::setReader([](const MessageContent* c) {
      auto* s = dynamic_cast<const Content*>(c);
      return s ? s->kind : 0;
    });
  }
  void send(int kind) { publish(new Message(Message::MountpointMessage, new Content(kind))); }

 protected:
  void processMessages() override {
    while (sub()->nextMessage()) {
    }
  }
};
}  // namespace

// The job manager's own rules against the emulator: retries with a give-up, aborts, a failed
// recount, and what survives a restart.
class TestJobmanager : public QObject {
  Q_OBJECT

  DownloadsFixture fx;
  int serial = 0;
  QString mp;

  void put(const QString& rel, const QByteArray& content) {
    fx.emu.account().putFile(QStringLiteral("/laptop/") + mp + QLatin1Char('/') + rel, content, 1500000000);
  }
  QString downloadPath(const QString& rel) const {
    return QStringLiteral("/mfs/") + fx.user() + QStringLiteral("/laptop/") + mp + QLatin1Char('/') + rel;
  }
  int requestsFor(const QString& rel) const {
    int n = 0;
    for (const emu::Request& r : fx.emu.requests(emu::Role::Download))
      if (r.path == downloadPath(rel)) ++n;
    return n;
  }
  static QStringList jobsFolder(const QString& appdir) {
    return QDir(appdir + QStringLiteral("/db/jobs")).entryList(QDir::Files);
  }
  static QList<JobDatabase::Job> storedJobs(const QString& appdir) {
    JobDatabase db(QStringLiteral("peek"), appdir + QStringLiteral("/db/jobs.db"));
    if (db.openDatabase().type() != Error::NoError) return {};
    const auto jobs = db.get().jobs;
    db.close(false);
    return jobs;
  }

 private slots:
  void initTestCase() { QVERIFY(fx.setUpAll()); }
  void init() {
    mp = QStringLiteral("Jm%1").arg(++serial);
    fx.emu.account().addMountpoint(QStringLiteral("laptop"), mp);
    fx.emu.clearFaults();
    fx.emu.clearRequests();
    fx.startManagers();
  }
  void cleanup() { fx.stopManagers(); }

  // A file that always fails is tried five times and given up; a file that fails twice beside it
  // is still retried and arrives; the job completes with the one error.
  void retriesAndGiveUp() {
    put("good.txt", "good");
    put("bad.txt", "never arrives");
    put("flaky.txt", "arrives at the third try");
    fx.emu.failOn(emu::Role::Download, "GET", downloadPath("bad.txt"), emu::mfs::statusFault(500), 1, -1);
    fx.emu.failOn(emu::Role::Download, "GET", downloadPath("flaky.txt"), emu::mfs::statusFault(500), 1, 2);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, 2);
    QCOMPARE(result.second.files, 1);
    // A small file's first try is a plain request and, when that fails, the full download's;
    // the later tries go on from the partial file that one kept, the full way only.
    QCOMPARE(requestsFor("bad.txt"), 6);
    QCOMPARE(requestsFor("flaky.txt"), 3);
    QCOMPARE(DownloadsFixture::tree(target).keys(), QStringList({mp + "/flaky.txt", mp + "/good.txt"}));
    QTRY_VERIFY(fx.jobGone(built.job));
  }

  // A job that is not being downloaded (the worker is switched off) and an active one are both
  // aborted: neither runs on, neither is back after a restart.
  void abortActiveAndWaiting() {
    for (int i = 0; i < 20; ++i) put(QStringLiteral("f%1.bin").arg(i), QByteArray(20000, char('a' + i)));
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 1024, 50), 1, -1);
    const auto first = fx.build({fx.remoteFolder("/laptop/" + mp)});
    const auto second = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(first.kept && second.kept);
    QVERIFY(first.job.name != second.job.name);  // two jobs within one second still get their own names
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    Switch peer;
    peer.subscribe(fx.jm.get());
    QSignalSpy started(fx.jm.get(), &Jobmanager::started_download_queue);
    QSignalSpy done(fx.jm.get(), &Jobmanager::download_job_completed);
    DownloadJobDescription a = first.job, b = second.job;
    a.path = b.path = target;
    fx.jm->addDownloadJob(a);
    fx.jm->addDownloadJob(b);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.emu.requests(emu::Role::Download).size() >= 2; }, 10000));
    QCOMPARE(storedJobs(fx.appdir).size(), 2);
    const int activeId = started.first().at(0).toInt();
    const int waitingId = activeId + 1;
    peer.send(MountpointSwitch::StopEverything);
    QTest::qWait(600);
    fx.jm->abortDownloadJob(waitingId);
    QTRY_COMPARE(storedJobs(fx.appdir).size(), 1);
    QTRY_COMPARE(jobsFolder(fx.appdir).size(), 1);
    QTRY_COMPARE(done.count(), 1);  // reported with nothing done, so the download list drops it
    QCOMPARE(done.at(0).at(2).value<DownloadJobDescription>().name, b.name);
    const int before = started.count();
    peer.send(MountpointSwitch::StartEverything);
    QVERIFY(emu::Emulator::waitFor([&] { return started.count() > before; }, 10000));
    fx.jm->abortDownloadJob(activeId);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() == 2; }, 10000));
    QTRY_VERIFY(storedJobs(fx.appdir).isEmpty());
    QTRY_COMPARE(jobsFolder(fx.appdir), QStringList());
    const QString appdir = fx.appdir;
    fx.stopManagers();
    fx.emu.clearFaults();
    fx.startManagers(appdir);
    QTest::qWait(1000);
    QVERIFY(storedJobs(appdir).isEmpty());
    QCOMPARE(jobsFolder(appdir), QStringList());
  }

  // The sign-in refused in the middle of a restore (the service answers a few downloads 401):
  // the client stops everything, as it does then, and starts again once the user has signed in
  // again. The restore then completes with every file in place and none counted as failed.
  void signInRefusedHalfway() {
    QMap<QString, QPair<QString, qint64>> expected;
    for (int i = 0; i < 120; ++i) {
      const QString name = QStringLiteral("d%1/f%2.bin").arg(i % 4).arg(i);
      const QByteArray content(3000, char('a' + i % 20));
      put(name, content);
      expected.insert(mp + QLatin1Char('/') + name, {TransferFixture::md5(content), 1500000000});
    }
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::mfs::statusFault(401), 40, 3);
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    Switch peer;
    peer.subscribe(fx.jm.get());
    peer.subscribe(fx.dm.get());
    QSignalSpy done(fx.jm.get(), &Jobmanager::download_job_completed);
    DownloadJobDescription job = built.job;
    job.path = target;
    fx.jm->addDownloadJob(job);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.emu.requests(emu::Role::Download).size() >= 43; }, 20000));
    peer.send(MountpointSwitch::StopEverything);
    QTest::qWait(600);
    peer.send(MountpointSwitch::StartEverything);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() > 0; }, 30000));
    QCOMPARE(done.first().at(0).value<Count>().files, 120);
    QCOMPARE(done.first().at(1).value<Count>().files, 0);
    QCOMPARE(DownloadsFixture::tree(target), expected);
  }

  // A small file whose first answer is not one to take as it is (an error status, a refused
  // sign-in, a cut, a short or a changed body) is fetched again the full way: it ends in place,
  // whole, dated and with the user's mode, and no partial file is left beside it.
  void unusableFirstAnswerEndsInPlace_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("server error") << "500";
    QTest::newRow("sign-in refused") << "401";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("short body") << "short";
    QTest::newRow("changed byte") << "corrupt";
  }
  void unusableFirstAnswerEndsInPlace() {
    QFETCH(QString, kind);
    const QByteArray content(2048, 'q');
    put("d/two.bin", content);
    const QString path = downloadPath("d/two.bin");
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    if (kind == "500") fx.emu.failOn(emu::Role::Download, "GET", path, emu::mfs::statusFault(500), 1, 1);
    if (kind == "401") fx.emu.failOn(emu::Role::Download, "GET", path, emu::mfs::statusFault(401), 1, 1);
    if (kind == "cut") emu::transfers::dropDownloadAfter(fx.emu, 1000);
    if (kind == "short") emu::transfers::shortDownload(fx.emu, 1000);
    if (kind == "corrupt") emu::transfers::corruptDownload(fx.emu, 700);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    ::umask(022);
    const auto result = fx.run(built.job, target);
    QCOMPARE(result.first.files, 1);
    QCOMPARE(result.second.files, 0);
    const QMap<QString, QPair<QString, qint64>> expected{{mp + "/d/two.bin", {TransferFixture::md5(content), 1500000000}}};
    QCOMPARE(DownloadsFixture::tree(target), expected);
    QCOMPARE(QFileInfo(target + "/" + mp + "/d/two.bin").permissions() & 0x7777, QFileDevice::Permissions(0x6644));
    QCOMPARE(requestsFor("d/two.bin"), 2);
  }

  // A restore of small files paused or cancelled while they are on their way: what was under
  // way stops and its partial file goes, and nothing more is placed. (A file verified just before
  // waits under its partial name, whole, as the job manager leaves it.) A paused restore goes on
  // when started again and ends with every file.
  void pausedOrCancelledMidBatch_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("paused") << false;
    QTest::newRow("cancelled") << true;
  }
  void pausedOrCancelledMidBatch() {
    QFETCH(bool, cancel);
    QMap<QString, QPair<QString, qint64>> expected;
    for (int i = 0; i < 30; ++i) {
      const QString name = QStringLiteral("d%1/f%2.bin").arg(i % 3).arg(i);
      const QByteArray content(2048, char('a' + i % 20));
      put(name, content);
      expected.insert(mp + QLatin1Char('/') + name, {TransferFixture::md5(content), 1500000000});
    }
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    fx.emu.clearRequests();
    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(400), 1, -1);
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    Switch peer;
    peer.subscribe(fx.jm.get());
    peer.subscribe(fx.dm.get());
    QSignalSpy started(fx.jm.get(), &Jobmanager::started_download_queue);
    QSignalSpy done(fx.jm.get(), &Jobmanager::download_job_completed);
    DownloadJobDescription job = built.job;
    job.path = target;
    fx.jm->addDownloadJob(job);
    QVERIFY(emu::Emulator::waitFor([&] { return fx.emu.requests(emu::Role::Download).size() >= 9; }, 20000));
    // The partial files that are not a whole verified file.
    const auto unfinished = [&] {
      QStringList found;
      for (QDirIterator it(target, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        const QString name = f.mid(target.size() + 1);
        if (!PartialFile::isPartial(f)) continue;
        if (expected.value(name.left(name.size() - PartialFile::suffix().size())).first != TransferFixture::md5(fx.read(f)))
          found << f;
      }
      return found;
    };
    if (cancel) {
      fx.jm->abortDownloadJob(started.first().at(0).toInt());
      QVERIFY(emu::Emulator::waitFor([&] { return done.count() > 0; }, 10000));
    } else {
      peer.send(MountpointSwitch::StopEverything);
    }
    QTRY_COMPARE(unfinished(), QStringList());
    const auto placed = DownloadsFixture::tree(target);
    QVERIFY(placed.size() < expected.size());
    QTest::qWait(1000);
    QCOMPARE(DownloadsFixture::tree(target), placed);
    QCOMPARE(unfinished(), QStringList());
    if (cancel) return;
    fx.emu.clearFaults();
    peer.send(MountpointSwitch::StartEverything);
    QVERIFY(emu::Emulator::waitFor([&] { return done.count() > 0; }, 30000));
    QCOMPARE(done.first().at(0).value<Count>().files, expected.size());
    QCOMPARE(DownloadsFixture::tree(target), expected);
  }

  // The folder of a small file on its way removed by the user (alone, or the whole target made
  // again): nothing is written where the folder was, no partial file is left, and every file
  // the job counts as restored is whole at its place.
  void folderRemovedWhileAFileIsOnItsWay_data() {
    QTest::addColumn<bool>("wholeTarget");
    QTest::newRow("its folder") << false;
    QTest::newRow("the whole target, made again") << true;
  }
  void folderRemovedWhileAFileIsOnItsWay() {
    QFETCH(bool, wholeTarget);
    put("a/one.txt", "first");
    put("a/two.txt", "second");
    const QString parent = MolvoTest::makeTempFolder(QStringLiteral("parent"));
    const QString target = parent + QStringLiteral("/target");
    QVERIFY(QDir().mkpath(target));
    fx.emu.failOn(emu::Role::Download, "GET", downloadPath("a/two.txt"), emu::Fault::slow(1500), 1, 1);
    const QString folder = target + "/" + mp + "/a";
    bool removed = false;
    QTimer remove;
    QObject::connect(&remove, &QTimer::timeout, [&] {
      if (removed || !QFileInfo::exists(folder + "/one.txt") || !QFileInfo::exists(folder + "/two.txt.molvoclouddownload"))
        return;
      removed = wholeTarget ? QDir(target).removeRecursively() && QDir().mkpath(target) : QDir(folder).removeRecursively();
    });
    remove.start(5);
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const auto result = fx.run(built.job, target);
    remove.stop();
    QVERIFY(removed);
    QCOMPARE(result.first.files + result.second.files, 2);
    const auto got = DownloadsFixture::tree(parent);
    QStringList partial;
    for (const QString& f : got.keys())
      if (PartialFile::isPartial(f)) partial << f;
    QCOMPARE(partial, QStringList());
    QVERIFY(!got.contains("target/" + mp + "/a/one.txt"));
    // Counted as restored only when it is there, whole.
    const bool twoPlaced = got.value("target/" + mp + "/a/two.txt").first == TransferFixture::md5("second");
    QCOMPARE(result.first.files, twoPlaced ? 2 : 1);
    QCOMPARE(got.size(), twoPlaced ? 1 : 0);
  }

  // A stored job whose files cannot be counted again is neither completed nor deleted.
  void failedRecount() {
    put("a.txt", "a");
    const auto built = fx.build({fx.remoteFolder("/laptop/" + mp)});
    QVERIFY(built.kept);
    const QString appdir = fx.appdir;
    fx.stopManagers();
    {
      JobDatabase jobs(QStringLiteral("seed"), appdir + QStringLiteral("/db/jobs.db"));
      QCOMPARE(jobs.openDatabase().type(), Error::NoError);
      JobDatabase::Job j = JobDatabase::Job::fromDescription(built.job);
      j.path = MolvoTest::makeTempFolder(QStringLiteral("target"));
      QCOMPARE(jobs.add(j).type(), Error::NoError);
      jobs.close(false);
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("break"));
      db.setDatabaseName(built.job.databasepath);
      QVERIFY(db.open());
      QVERIFY(QSqlQuery(db).exec(QStringLiteral("ALTER TABLE files DROP COLUMN bytes")));
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("break"));
    fx.startManagers(appdir);
    QSignalSpy done(fx.jm.get(), &Jobmanager::download_job_completed);
    QTest::qWait(1500);
    QCOMPARE(done.count(), 0);
    QVERIFY(QFileInfo::exists(built.job.databasepath));
    QCOMPARE(storedJobs(appdir).size(), 1);
  }
};

MOLVO_TEST_MAIN(TestJobmanager)
#include "tst_jobmanager.moc"
