// The scanner killed for real (SIGKILL) in the middle of a scan and in the middle of its
// uploads, then started again on the same database: every pending upload is offered again,
// no row is lost or doubled, and another backup folder's rows are untouched.
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <cstdio>

#include "backup/scan/scanmanagerworker.h"
#include "recordinguploader.h"
#include "testenv.h"

using A = ScanManagerMessage;

namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 40;

// Stops the scan for good (until killed) once `blockAt` uploads have been asked for.
class StallingUploader : public RecordingUploader {
 public:
  // The default equals no count of started uploads, so an uploader left as it is never stalls.
  int blockAt = -1;
  int start(std::shared_ptr<ScanUpload::Data> data) override {
    const int id = RecordingUploader::start(std::move(data));
    if (startedCount() == blockAt) {
      std::printf("stalled\n");
      // Stdout is a pipe in the child and so fully buffered; without the flush the parent would
      // wait for a line that never leaves the process.
      std::fflush(stdout);
      // Never returning holds the caller inside its scan, with nothing unwound or closed, until
      // the kill.
      for (;;) QThread::sleep(10);
    }
    return id;
  }
};

Mountpoint folder(int id, const QString& path) {
  Mountpoint mp(QStringLiteral("docs%1").arg(id), path, Mountpoint::Backup);
  mp.id = id;
  mp.device = QStringLiteral("laptop");
  return mp;
}

QStringList filesBelow(const QString& root) {
  QStringList out;
  for (int d = 0; d < kFolders; ++d)
    for (int f = 0; f < kFilesPerFolder; ++f) out.append(QStringLiteral("%1/d%2/f%3.txt").arg(root).arg(d, 2, 10, QLatin1Char('0')).arg(f));
  // String order is not the loops' order: f10.txt comes before f2.txt. Lists compared with this
  // one need the same sort, as the rows get below.
  out.sort();
  return out;
}

}  // namespace

class TestScanKill : public QObject {
  Q_OBJECT

 private slots:
  // The scanner half, run in a child process by the test below.
  void childScan() {
    const QByteArray mode = qgetenv("MOLVO_KILL_MODE");
    // Qt Test runs each private slot, so a plain run reaches this one too and must not enter its
    // endless loop.
    if (mode.isEmpty()) QSKIP("runs only as the child of killedAndRestarted");
    StallingUploader uploader;
    ScanManagerWorker worker(false, QString::fromUtf8(qgetenv("MOLVO_KILL_DB")));
    worker.setWatching(false);
    worker.setUploader(&uploader);
    // With 800 files the stall comes at upload 400. In the other mode the scan runs to its end.
    if (mode == "scan") uploader.blockAt = kFolders * kFilesPerFolder / 2;
    worker.availableMountpoint(folder(1, QString::fromUtf8(qgetenv("MOLVO_KILL_ROOT"))));
    worker.runPending();
    // Whole scan done: a third of the uploads answer, then the process waits for its end.
    const QList<int> ids = uploader.open().keys();
    // Integer division: 800 open uploads give 266 answers and leave 534 pending.
    for (int i = 0; i < ids.size() / 3; ++i) {
      auto r = uploader.take(ids.at(i));
      r->data->checksum = QStringLiteral("0123456789abcdef0123456789abcdef");
      // Tells the parent which files not to expect again. The flush below sends these lines ahead
      // of "stalled".
      std::printf("answered %s\n", qPrintable(r->data->localPath));
      emit uploader.finished(r, Error());
    }
    // Lets the worker take in the answers before the process stops, since the parent expects none
    // of these files to be offered after the restart.
    worker.runPending();
    std::printf("stalled\n");
    std::fflush(stdout);
    for (;;) QThread::sleep(10);
  }

  void killedAndRestarted_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("mid-scan") << "scan";
    QTest::newRow("mid-upload") << "upload";
  }
  void killedAndRestarted() {
    QFETCH(QString, mode);
    const QString dir = MolvoTest::makeTempFolder(QStringLiteral("kill"));
    const QString db = dir + "/sm.db";
    const QString root = dir + "/root";
    const QString other = dir + "/other";
    for (const QString& f : filesBelow(root)) QVERIFY(MolvoTest::writeFile(f, f.toUtf8()));
    QVERIFY(MolvoTest::writeFile(other + "/o.txt", "o"));
    {
      // Backs up folder 2 completely. The scope ends this worker before the child opens the same
      // database, and the uploader comes first so that it outlives the worker.
      RecordingUploader uploader;
      ScanManagerWorker worker(false, db);
      worker.setWatching(false);
      worker.setUploader(&uploader);
      worker.availableMountpoint(folder(2, other));
      worker.runPending();
      uploader.finishAll();
      worker.runPending();
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MOLVO_KILL_MODE"), mode);
    env.insert(QStringLiteral("MOLVO_KILL_DB"), db);
    env.insert(QStringLiteral("MOLVO_KILL_ROOT"), root);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // The test binary starts itself; the argument makes Qt Test run just that slot.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childScan")});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, so it is gathered and searched as a whole. The 60 seconds hold
    // for each wait, not for the loop.
    while (!out.contains("stalled\n")) {
      QVERIFY2(child.waitForReadyRead(60000), "the child never reached its stall point");
      out += child.readAllStandardOutput();
    }
    child.kill();  // SIGKILL
    QVERIFY(child.waitForFinished());
    QStringList answered;
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("answered ")) answered.append(QString::fromUtf8(line.mid(9)));

    RecordingUploader uploader;
    ScanManagerWorker worker(false, db);
    worker.setWatching(false);
    worker.setUploader(&uploader);
    QSignalSpy found(&worker, &ScanManagerWorker::found);
    worker.availableMountpoint(folder(2, other));
    worker.availableMountpoint(folder(1, root));
    worker.runPending();

    QStringList expected = filesBelow(root);
    // Mid-scan nothing was answered, so all 800 files are expected, including those asked for
    // before the kill. Mid-upload 266 drop out and 534 remain.
    for (const QString& a : answered) expected.removeOne(a);
    if (mode == QLatin1String("upload")) QVERIFY(!answered.isEmpty());
    QCOMPARE(uploader.startedPaths(), expected);
    auto* database = worker.database();
    QStringList rows;
    for (const auto& f : database->filesOfMountpoint(1, true)) rows.append(f->path);
    rows.sort();
    QCOMPARE(rows, filesBelow(root));  // each file once
    // The 20 sub-folders and the root itself.
    QCOMPARE(database->foldersOfMountpoint(1).size(), kFolders + 1);
    const auto others = database->filesOfMountpoint(2, true);
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.first()->state, int(A::Persisted));
    for (const auto& args : found)
      for (const auto& f : *args.at(1).value<ScanMessageFindingList>())
        QVERIFY2(f->action != A::Removed, qPrintable(f->path));
  }
};

MOLVO_TEST_MAIN(TestScanKill)
#include "tst_scankill.moc"
