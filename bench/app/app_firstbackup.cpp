// The first backup of small files (100 per folder) through the real client on the emulator: the
// client starts with the backup folder chosen and nothing scanned, scans it and uploads every
// file. Beside it, in the same run, `find -printf` walks the same tree printing each entry's
// path, size and time (before and after the client; the faster counts). Read of the client: its
// first scan's time as it logs it, its peak resident memory (/proc) until every file is in the
// account and its resident memory once it is quiet then. It runs once per size
// (MOLVO_BENCH_SIZES, default 100,100000,300000), each in a process of its own; the run of 100
// files is the idle client. Goals: the first scan within 3 times the walk; the slope of each
// memory figure between the two largest sizes at most 512 bytes per file.
// MOLVO_BENCH_FILES=<n> alone runs one size and prints its figures.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>

#include "clientprocess.h"
#include "e2eworld.h"
#include "testenv.h"

namespace {

MolvoTest::E2EWorld* g_world = nullptr;
int g_files = 0;
double g_findSeconds = -1;
double g_scanSeconds = -1;
double g_allSeconds = -1;
ClientProcess::Memory g_memory;
qint64 g_afterKb = -1;

void BM_Find(benchmark::State& state) {
  for (auto _ : state) {
    const double s = ClientProcess::findSeconds(g_world->backup());
    if (s < 0) {
      state.SkipWithError("find failed");
      return;
    }
    state.SetIterationTime(s);
    if (g_findSeconds < 0 || s < g_findSeconds) g_findSeconds = s;
  }
}

void BM_FirstBackup(benchmark::State& state) {
  for (auto _ : state) {
    QString why;
    QElapsedTimer t;
    t.start();
    if (!g_world->launch(&why, 600000)) {
      state.SkipWithError(qPrintable(why));
      return;
    }
    // "Scanned [<id>] <path>: <n> folders in <ms> ms", the scan's own account of its time.
    static const QRegularExpression scanned(QStringLiteral("Scanned \\[\\d+\\] [^\\n]*: (\\d+) folders in (\\d+) ms"));
    QRegularExpressionMatch m;
    const bool done = MolvoTest::E2EWorld::waitFor(
        [&] {
          g_world->waitForOutput("Scanned [", 50);
          const QByteArray out = g_world->output();
          const int at = out.indexOf("Scanned [");
          if (at >= 0) m = scanned.match(QString::fromUtf8(out.mid(at, 4096)));
          return m.hasMatch() || !g_world->running();
        },
        3600000);
    if (!done || !m.hasMatch()) {
      state.SkipWithError("the first scan did not end");
      return;
    }
    g_scanSeconds = m.captured(2).toDouble() / 1000;
    const bool all = MolvoTest::E2EWorld::waitFor(
        [] {
          MolvoTest::E2EWorld::waitFor([] { return false; }, 2000);
          g_world->output();
          return g_world->remoteBackupTree().size() >= g_files || !g_world->running();
        },
        3600000);
    if (!all || !g_world->running()) {
      state.SkipWithError("not every file went up");
      return;
    }
    g_allSeconds = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(g_scanSeconds);
    g_afterKb = ClientProcess::settledResidentKb(*g_world);
    g_memory = ClientProcess::memoryOf(g_world->pid());
    if (!g_world->quit(&why)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
  }
  state.counters["peak_MB"] = g_memory.peakKb / 1024.0;
  state.counters["all_uploaded_s"] = g_allSeconds;
}

// Every size in a process of its own, then the figures above idle and their goals.
int drive() {
  const QList<int> sizes = ClientProcess::benchSizes();
  const QMap<int, ClientProcess::Figures> runs = ClientProcess::runSizes(QCoreApplication::applicationFilePath(), sizes);
  for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
    const ClientProcess::Figures& f = it.value();
    const double find = f.value("find_s");
    std::printf("%d files: first scan %.2f s against find's %.2f s, ratio %.2f (goal <= 3); all up in %.0f s; peak %.1f MB, "
                "resident once all were up %.1f MB\n",
                it.key(), f.value("scan_s"), find, find > 0 ? f.value("scan_s") / find : 0.0, f.value("all_s"),
                f.value("peak_kb") / 1024, f.value("after_kb") / 1024);
  }
  ClientProcess::printMemoryGoals(runs, {QStringLiteral("peak_kb"), QStringLiteral("after_kb")}, 512);
  return runs.size() == sizes.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("MOLVO_BENCH_ONE_SIZE") && qEnvironmentVariableIsEmpty("MOLVO_BENCH_FILES")) {
    QCoreApplication app(argc, argv);
    return drive();
  }
  g_files = ClientProcess::prepare(100000);
  QApplication app(argc, argv);
  QHash<QString, QByteArray> files;
  files.reserve(g_files);
  for (int i = 0; i < g_files; ++i)
    files.insert(QStringLiteral("d%1/e%2/f%3.txt").arg(i / 1000).arg((i / 100) % 10).arg(i),
                 QByteArray("a file of the first backup, number ") + QByteArray::number(i) + '\n');
  MolvoTest::E2EWorld world{QStringLiteral(MOLVO_WORLD_PROGRAM)};
  g_world = &world;
  QString why;
  if (!world.start(&why, files)) {
    std::fprintf(stderr, "start: %s\n", qPrintable(why));
    return 1;
  }
  files.clear();
  BENCHMARK(BM_Find)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  BENCHMARK(BM_FirstBackup)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  BENCHMARK(BM_Find)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (g_memory.peakKb < 0) return 1;
  ClientProcess::printFigures({{QStringLiteral("scan_s"), g_scanSeconds},
                               {QStringLiteral("find_s"), g_findSeconds},
                               {QStringLiteral("all_s"), g_allSeconds},
                               {QStringLiteral("peak_kb"), double(g_memory.peakKb)},
                               {QStringLiteral("after_kb"), double(g_afterKb)}});
  return 0;
}
