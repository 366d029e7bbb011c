// The scanner's first scan of a generated tree into a fresh sm.db, and, once every file is up,
// the start's scan of the reopened database (the unchanged rescan of a restart), each beside a
// bare lstat walk of the same tree measured in the same run. "ratio" is scan time / walk time: the goals are 3 and 2. MOLVO_BENCH_FILES sets the
// number of files (default 100000, 100 per folder). MOLVO_BENCH_TREE names a folder to keep the
// generated tree in across runs (made when missing), so that a profile shows the scans alone.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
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

// CPU time of the whole process (every thread) so far: on a loaded machine it tells the
// scan's own work from its waits for a core.
double cpuMs() {
  rusage u;
  ::getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double scanMs(const QString& root, const QString& db, bool forced, double* cpu) {
  RecordingUploader uploader;
  ScanManagerWorker worker(false, db);
  worker.setUploader(&uploader);
  Mountpoint mp(QStringLiteral("bench"), root, Mountpoint::Backup);
  mp.id = 1;
  mp.device = QStringLiteral("dev");
  mp.identity = MountIdentity::of(root, Platform::VolumeTable::current());
  QElapsedTimer t;
  const double cpu0 = cpuMs();
  t.start();
  worker.availableMountpoint(mp);
  if (!forced) worker.startScan(1, true);
  worker.runPending();
  const double ms = double(t.nsecsElapsed()) / 1e6;
  *cpu = cpuMs() - cpu0;
  // Every file up, as after a first backup: the scan keeps a window of uploads open and hands
  // on the rest as answers come, so they are answered until none is left.
  while (uploader.openCount() > 0) {
    uploader.finishAll();
    worker.runPending();
  }
  return ms;
}

void BM_FirstScan(benchmark::State& state) {
  QTemporaryDir dir;
  const QString kept = qEnvironmentVariable("MOLVO_BENCH_TREE");
  const QString root = kept.isEmpty() ? dir.path() + "/tree" : kept;
  const int files = fileCount();
  if (kept.isEmpty() || !QFileInfo::exists(root)) {
    makeTree(root, files);
    // The new tree's writeback would otherwise run during whichever measurement comes first.
    ::sync();
  }
  // MOLVO_BENCH_DB keeps the database of a first scan of the kept tree: a run that finds it
  // measures the reopened scan alone, for a profile of it.
  const QString keptDb = qEnvironmentVariable("MOLVO_BENCH_DB");
  const QString db = keptDb.isEmpty() ? dir.path() + "/sm.db" : keptDb;
  const bool reuse = !keptDb.isEmpty() && QFileInfo::exists(keptDb);
  double walk = 0, scan = 0, reopened = 0, scanCpu = 0, reopenedCpu = 0;
  for (auto _ : state) {
    if (!reuse) QFile::remove(db);
    walk = walkMs(root);
    if (!reuse) scan = scanMs(root, db, false, &scanCpu);
    reopened = scanMs(root, db, true, &reopenedCpu);
  }
  state.counters["files_per_s"] = files / (scan / 1000.0);
  state.counters["walk_ms"] = walk;
  state.counters["first_ratio"] = scan / walk;
  state.counters["reopened_ratio"] = reopened / walk;
  state.counters["first_cpu_ms"] = scanCpu;
  state.counters["reopened_cpu_ms"] = reopenedCpu;
  std::printf("first scan %.0f ms, reopened scan %.0f ms, lstat walk %.0f ms: ratios %.2f (goal 3) and %.2f (goal 2)\n",
              scan, reopened, walk, scan / walk, reopened / walk);
  std::printf("cpu time of all threads: first scan %.0f ms, reopened scan %.0f ms\n", scanCpu, reopenedCpu);
}
BENCHMARK(BM_FirstScan)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

MOLVO_BENCH_MAIN()
