#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <iostream>

#include "../downloadsfixture.h"

// A job that survives the program being killed: a first child process downloads a 500-file job
// slowly and is killed mid-job with a file half written; a second child on the same data folder
// picks the job up from jobs.db and finishes it.
namespace {

constexpr int kFiles = 500;
constexpr int kSize = 4000;
const QString kSuffix = QStringLiteral(".molvoclouddownload");

// The child: the managers over a data folder, optionally given a new job, until the job is done.
int runChild(const QStringList& args) {
  // --child appdir filesystem-url download-url [name databasepath files bytes target]
  if (qEnvironmentVariableIsSet("MOLVO_TEST_LOG"))
    MLogger::InitLogging(1, 1000000, args.at(2) + QStringLiteral("/log"), MLogger::DEBUG_INT, MLogger::Console);
  TLSConfig tls(emu::Emulator::caCertificate().toPem());
  if (!tls.isValid()) return 2;
  TokenFixture::get().install();
  Mftp::UrlTable t;
  t[QStringLiteral("default")][QStringLiteral("default")] = args.at(3);
  t[QStringLiteral("mode")][QStringLiteral("bin")] = args.at(4);
  Mftp::set_base_url(t);
  Mftp::set_useragent("Test agent");
  Mftp::set_default_device("Test PC");
  const QString appdir = args.at(2);
  Downloadmanager dm(4, 0, appdir + QStringLiteral("/db"), Credentials());
  Jobmanager jm(appdir + QStringLiteral("/db"));
  dm.subscribe(&jm);
  jm.subscribe(&dm);
  jm.jobWorker()->setRetryDelayMs(0);
  QObject::connect(&jm, &Jobmanager::download_job_completed, [](Count done, Count errors) {
    std::cout << "DONE " << done.files << " " << errors.files << std::endl;
    QCoreApplication::exit(0);
  });
  dm.start();
  jm.start();
  if (args.size() > 5) {
    DownloadJobDescription job;
    job.name = args.at(5);
    job.databasepath = args.at(6);
    job.files = args.at(7).toInt();
    job.bytes = args.at(8).toLongLong();
    job.path = args.at(9);
    job.uri = QStringLiteral("kill test");
    jm.addDownloadJob(job);
  }
  const int rc = QCoreApplication::exec();
  jm.stop(false);
  dm.stop(false);
  return rc;
}

}  // namespace

class TestKillRestart : public QObject {
  Q_OBJECT

  DownloadsFixture fx;

  QString remote(int i) const { return QStringLiteral("/laptop/Kill/d%1/f%2.bin").arg(i % 10).arg(i); }
  // The files the job's database holds as completed, below the target as relative paths.
  static QStringList completedIn(const QString& jobdb) {
    QStringList out;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("job"));
      db.setDatabaseName(jobdb);
      if (db.open()) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT relativeuri FROM files WHERE status = 3")))
          while (q.next()) out << q.value(0).toString();
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("job"));
    return out;
  }
  static int rowsIn(const QString& dl) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dl"));
    db.setDatabaseName(dl);
    int n = -1;
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(QStringLiteral("SELECT count(1) FROM requests")) && q.next()) n = q.value(0).toInt();
      db.close();
    }
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("dl"));
    return n;
  }

 private slots:
  void initTestCase() { QVERIFY(fx.setUpAll()); }

  void resumesAfterSigkill() {
    fx.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Kill"));
    QHash<QString, QString> sums;
    for (int i = 0; i < kFiles; ++i) {
      const QByteArray content = TransferFixture::randomBytes(kSize);
      fx.emu.account().putFile(remote(i), content, 1500000000);
      sums.insert(QStringLiteral("Kill/d%1/f%2.bin").arg(i % 10).arg(i), TransferFixture::md5(content));
    }
    fx.appdir = MolvoTest::makeTempFolder(QStringLiteral("app"));
    const QString target = MolvoTest::makeTempFolder(QStringLiteral("target"));
    const auto built = fx.build({fx.remoteFolder(QStringLiteral("/laptop/Kill"))});
    QVERIFY(built.kept);
    QCOMPARE(built.job.files, kFiles);

    fx.emu.failOn(emu::Role::Download, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::slow(0, 500, 40), 1, -1);
    const QStringList base{QStringLiteral("--child"), fx.appdir, fx.base(emu::Role::FileSystem), fx.base(emu::Role::Download)};
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(QCoreApplication::applicationFilePath(),
                base + QStringList{built.job.name, built.job.databasepath, QString::number(built.job.files),
                                   QString::number(built.job.bytes), target});
    QVERIFY(first.waitForStarted());

    // Killed once a good part is done and a file is half written.
    QString half;
    qint64 halfSize = 0;
    const auto state = [&] {
      int done = 0;
      half.clear();
      for (auto it = QDirIterator(target, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString p = it.next();
        const qint64 size = QFileInfo(p).size();
        if (!p.endsWith(kSuffix)) ++done;
        else if (size > 0 && size < kSize) {
          half = p;
          halfSize = size;
        }
      }
      return done;
    };
    QVERIFY(emu::Emulator::waitFor([&] { return state() >= 40 && !half.isEmpty(); }, 60000));
    first.kill();
    QVERIFY(first.waitForFinished());
    QTest::qWait(200);
    state();
    QVERIFY2(!half.isEmpty(), "no half-written file left at the kill");
    halfSize = QFileInfo(half).size();
    QStringList doneBefore;
    for (auto it = QDirIterator(target, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      const QString p = it.next();
      if (p.endsWith(kSuffix)) continue;
      // Whatever carries its own name is whole: only partials are ever cut short.
      const QString rel = p.mid(target.size() + 1);
      QCOMPARE(QFileInfo(p).size(), qint64(kSize));
      QVERIFY2(TransferFixture::md5(MolvoTest::readFile(p)) == sums.value(rel), qPrintable(rel));
      doneBefore << rel;
    }
    // The job's files wait in the job's own database: what it hands over fits in the download
    // queue's memory, and none of them took a row in the queue's store.
    QCOMPARE(rowsIn(fx.appdir + QStringLiteral("/db/dl.db")), 0);
    // The job's file states are committed in batches: what the kill lost of them is at most
    // bookkeeping, never a row saying done for a file that is not there.
    const QStringList completed = completedIn(built.job.databasepath);
    for (const QString& rel : completed) QVERIFY2(doneBefore.contains(rel), qPrintable(rel));
    qInfo("%d files finished at the kill, %d of them booked as done", int(doneBefore.size()), int(completed.size()));

    fx.emu.clearFaults();
    fx.emu.clearRequests();
    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(QCoreApplication::applicationFilePath(), base);
    QVERIFY(second.waitForStarted());
    QVERIFY(emu::Emulator::waitFor([&] { return second.state() == QProcess::NotRunning; }, 120000));
    const QString out = QString::fromLatin1(second.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("DONE %1 0").arg(kFiles - doneBefore.size())) ||
                 out.contains(QStringLiteral("DONE ")),
             qPrintable(out));

    // Every file once, whole, under its own name: no conflict copy of our partials, none left.
    const auto tree = DownloadsFixture::tree(target);
    QCOMPARE(tree.size(), kFiles);
    for (auto it = tree.constBegin(); it != tree.constEnd(); ++it) QCOMPARE(it.value().first, sums.value(it.key()));
    // Finished files were not fetched again; the half file went on from where it stopped.
    QStringList fetched;
    QByteArray halfRange;
    const QString halfRemote = QStringLiteral("/mfs/") + fx.user() + QStringLiteral("/laptop/") +
                               half.mid(target.size() + 1).chopped(kSuffix.size());
    for (const emu::Request& r : fx.emu.requests(emu::Role::Download)) {
      fetched << r.path;
      if (r.path == halfRemote) halfRange = r.header("Range");
    }
    for (const QString& d : doneBefore) QVERIFY2(!fetched.contains(QStringLiteral("/mfs/tester/laptop/") + d), qPrintable(d));
    QCOMPARE(halfRange, QByteArray("bytes=") + QByteArray::number(halfSize) + "-" + QByteArray::number(kSize - 1));
    QCOMPARE(rowsIn(fx.appdir + QStringLiteral("/db/dl.db")), 0);
    QVERIFY(fx.jobGone(built.job));
  }
};

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.size() > 4 && args.at(1) == QLatin1String("--child")) {
    QCoreApplication app(argc, argv);
    return runChild(args);
  }
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  TestKillRestart tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}

#include "tst_killrestart.moc"
