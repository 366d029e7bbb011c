// The first backup of MOLVO_BENCH_FILES small files (default 100,000, 100 per folder) through
// the real client on the emulator: the client starts with the backup folder chosen and nothing
// scanned, scans it and uploads every file. Beside it, in the same run, `find -printf` walks the
// same tree printing each entry's path, size and time (before and after the client; the faster
// counts). Read of the client: its first scan's time as it logs it, and its peak resident
// memory (/proc) until every file is in the account. Goals: the first scan within 3 times the
// walk, the peak at most 1 KB per file. The last line prints both with their goals.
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
  state.counters["peak_bytes_per_file"] = g_memory.peakKb * 1024.0 / g_files;
  state.counters["all_uploaded_s"] = g_allSeconds;
}

}  // namespace

int main(int argc, char** argv) {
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
  const double ratio = g_findSeconds > 0 ? g_scanSeconds / g_findSeconds : -1;
  std::printf("first backup of %d files: first scan %.2f s against find's %.2f s, ratio %.2f (goal <= 3); peak %.0f "
              "bytes per file (goal <= 1024), resident once all were up %.1f MB, all up in %.0f s\n",
              g_files, g_scanSeconds, g_findSeconds, ratio, g_memory.peakKb * 1024.0 / g_files, g_afterKb / 1024.0,
              g_allSeconds);
  return 0;
}
