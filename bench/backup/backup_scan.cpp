// The scanner's first scan of a generated tree into a fresh sm.db, and the forced first scan
// of the reopened database, each beside a bare lstat walk of the same tree measured in the same
// run. "ratio" is scan time / walk time: the goals are 3 and 2. MOLVO_BENCH_FILES sets the
// number of files (default 100000, 100 per folder).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "backup/folders/mountidentity.h"
#include "backup/scan/scanmanagerworker.h"
#include "benchmain.h"
#include "recordinguploader.h"

namespace {

int fileCount() {
  const int n = qEnvironmentVariableIntValue("MOLVO_BENCH_FILES");
  return n > 0 ? n : 100000;
}

void makeTree(const QString& root, int files) {
  for (int i = 0; i < files; ++i) {
    const QString dir = QStringLiteral("%1/d%2/e%3").arg(root).arg(i / 1000).arg((i / 100) % 10);
    if (i % 100 == 0) QDir().mkpath(dir);
    QFile f(QStringLiteral("%1/f%2.txt").arg(dir).arg(i));
    f.open(QIODevice::WriteOnly);
    f.write("x");
  }
}

qint64 walk(const QByteArray& dir) {
  qint64 n = 0;
  DIR* d = ::opendir(dir.constData());
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
    const QByteArray p = dir + QByteArray("/") + QByteArray(e->d_name);
    struct stat st;
    if (::lstat(p.constData(), &st) != 0) continue;
    ++n;
    if (S_ISDIR(st.st_mode)) n += walk(p);
  }
  ::closedir(d);
  return n;
}

double walkMs(const QString& root) {
  QElapsedTimer t;
  t.start();
  benchmark::DoNotOptimize(walk(QFile::encodeName(root)));
  return double(t.nsecsElapsed()) / 1e6;
}

double scanMs(const QString& root, const QString& db, bool forced) {
  RecordingUploader uploader;
  ScanManagerWorker worker(false, db);
  worker.setUploader(&uploader);
  Mountpoint mp(QStringLiteral("bench"), root, Mountpoint::Backup);
  mp.id = 1;
  mp.device = QStringLiteral("dev");
  mp.identity = MountIdentity::of(root, Platform::VolumeTable::current());
  QElapsedTimer t;
  t.start();
  worker.availableMountpoint(mp);
  if (!forced) worker.startScan(1, true);
  worker.runPending();
  const double ms = double(t.nsecsElapsed()) / 1e6;
  uploader.finishAll();
  worker.runPending();
  return ms;
}

void BM_FirstScan(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/tree";
  const int files = fileCount();
  makeTree(root, files);
  // The new tree's writeback would otherwise run during whichever measurement comes first.
  ::sync();
  double walk = 0, scan = 0, reopened = 0;
  for (auto _ : state) {
    QFile::remove(dir.path() + "/sm.db");
    walk = walkMs(root);
    scan = scanMs(root, dir.path() + "/sm.db", false);
    reopened = scanMs(root, dir.path() + "/sm.db", true);
  }
  state.counters["files_per_s"] = files / (scan / 1000.0);
  state.counters["walk_ms"] = walk;
  state.counters["first_ratio"] = scan / walk;
  state.counters["reopened_ratio"] = reopened / walk;
  std::printf("first scan %.0f ms, reopened forced scan %.0f ms, lstat walk %.0f ms: ratios %.2f (goal 3) and %.2f (goal 2)\n",
              scan, reopened, walk, scan / walk, reopened / walk);
}
BENCHMARK(BM_FirstScan)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

MOLVO_BENCH_MAIN()
