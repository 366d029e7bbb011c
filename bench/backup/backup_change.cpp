// From a write in a watched backup folder to its upload request, beside the least any
// watcher must do for it: a bare inotify read of the event plus an lstat listing of that
// folder, measured in the same run. The scanner's ten-second delay and its tick are kept out
// by a clock that always says the change is old enough and by driving the worker directly.
// "ratio" is scanner time / bare time; the goal is 3, printed with the ratio on the last line.
// MOLVO_BENCH_FILES sets the size of the watched tree (default 100000, 100 per folder).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchmain.h"
#include "scannedfolder.h"

namespace {

QString g_line = QStringLiteral("no result");

int fileCount() {
  const int n = qEnvironmentVariableIntValue("MOLVO_BENCH_FILES");
  return n > 0 ? n : 100000;
}

QString folderOf(const QString& root, int i) { return QStringLiteral("%1/d%2").arg(root).arg(i / 100); }

void makeTree(const QString& root, int files) {
  for (int i = 0; i < files; ++i) {
    if (i % 100 == 0) QDir().mkpath(folderOf(root, i));
    QFile f(QStringLiteral("%1/f%2.txt").arg(folderOf(root, i)).arg(i));
    f.open(QIODevice::WriteOnly);
    f.write("x");
  }
}

void writeFile(const QString& path) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("changed");
}

int listFolder(const QByteArray& dir) {
  int n = 0;
  DIR* d = ::opendir(dir.constData());
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) ++n;
  }
  ::closedir(d);
  return n;
}

// A bare inotify watch on each folder; one write, one event read, one listing.
double bareMs(const QString& root, int folders, int rounds) {
  const int fd = ::inotify_init1(IN_CLOEXEC);
  for (int d = 0; d < folders; ++d)
    ::inotify_add_watch(fd, QFile::encodeName(folderOf(root, d * 100)).constData(), IN_CLOSE_WRITE | IN_CREATE);
  QElapsedTimer t;
  t.start();
  for (int r = 0; r < rounds; ++r) {
    const QString dir = folderOf(root, (r % folders) * 100);
    writeFile(QStringLiteral("%1/bare%2.txt").arg(dir).arg(r));
    alignas(inotify_event) char buffer[4096];
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 5000);
    benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
    benchmark::DoNotOptimize(listFolder(QFile::encodeName(dir)));
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  ::close(fd);
  return ms;
}

double scannerMs(const QString& root, const QString& db, int folders, int rounds) {
  ScannedFolder folder(db);
  if (!folder.scan(root)) return -1;
  ScanManagerWorker& worker = folder.worker;
  RecordingUploader& uploader = folder.uploader;
  QElapsedTimer t;
  t.start();
  for (int r = 0; r < rounds; ++r) {
    const QString dir = folderOf(root, (r % folders) * 100);
    writeFile(QStringLiteral("%1/scan%2.txt").arg(dir).arg(r));
    QElapsedTimer guard;
    guard.start();
    while (uploader.startedCount() <= r && guard.elapsed() < 5000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      worker.runPending();
    }
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  uploader.finishAll();
  worker.runPending();
  return ms;
}

void BM_ChangeToUpload(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = dir.path() + "/tree";
  const int files = fileCount();
  const int folders = files / 100;
  const int rounds = 200;
  makeTree(root, files);
  double bare = 0, scan = 0;
  for (auto _ : state) {
    scan = scannerMs(root, dir.path() + "/sm.db", folders, rounds);
    if (scan < 0) return state.SkipWithError("the first scan did not end");
    bare = bareMs(root, folders, rounds);
  }
  state.counters["scanner_ms_per_change"] = scan / rounds;
  state.counters["bare_ms_per_change"] = bare / rounds;
  state.counters["ratio"] = scan / bare;
  g_line = QStringLiteral("%1 files watched: change to upload request %2 ms, inotify + listing %3 ms: ratio %4 (goal 3)")
               .arg(files)
               .arg(scan / rounds, 0, 'f', 3)
               .arg(bare / rounds, 0, 'f', 3)
               .arg(scan / bare, 0, 'f', 2);
}
BENCHMARK(BM_ChangeToUpload)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("%s\n", qPrintable(g_line));
  return 0;
}
