// The first link of a sync folder that already holds MOLVO_BENCH_FILES small files (default
// 100,000, 100 per folder) through the real client on the emulator: the client starts with no
// sync database, its full check uploads every file, and then it is restarted on the database
// that link left. Read of the client's process (/proc): its peak resident memory during the
// link and its resident memory once the check has ended and the client is quiet, beside the
// same of the restart. Goals: the link's peak at most 1 KB per file; resident after its check
// at most 1.2 times the restart's. The last line prints both with their goals.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "clientprocess.h"
#include "e2eworld.h"
#include "testenv.h"

namespace {

MolvoTest::E2EWorld* g_world = nullptr;
int g_files = 0;
ClientProcess::Memory g_link, g_restart;
qint64 g_linkAfterKb = -1, g_restartAfterKb = -1;
double g_linkSeconds = -1;

// The check's own last line: it ended with its events, or found nothing to do.
bool checkEnded(int timeoutMs) {
  return MolvoTest::E2EWorld::waitFor(
      [] {
        g_world->waitForOutput("Completed confirm event", 50);
        const QByteArray out = g_world->output();
        return out.contains("Completed confirm event") || out.contains("UP TO DATE as per") || !g_world->running();
      },
      timeoutMs) &&
         g_world->running();
}

void BM_FirstLink(benchmark::State& state) {
  for (auto _ : state) {
    QString why;
    QElapsedTimer t;
    t.start();
    if (!g_world->launch(&why, 600000)) {
      state.SkipWithError(qPrintable(why));
      return;
    }
    if (!checkEnded(3600000)) {
      state.SkipWithError("the first link's check did not end");
      return;
    }
    g_linkSeconds = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(g_linkSeconds);
    g_linkAfterKb = ClientProcess::settledResidentKb(*g_world);
    g_link = ClientProcess::memoryOf(g_world->pid());
    const int remote = g_world->remoteSyncTree().size();
    if (remote != g_files) std::fprintf(stderr, "the account holds %d of %d files\n", remote, g_files);
    if (!g_world->quit(&why)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
  }
  state.counters["peak_bytes_per_file"] = g_link.peakKb * 1024.0 / g_files;
  state.counters["after_check_MB"] = g_linkAfterKb / 1024.0;
}
BENCHMARK(BM_FirstLink)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_Restart(benchmark::State& state) {
  for (auto _ : state) {
    QString why;
    QElapsedTimer t;
    t.start();
    if (!g_world->launch(&why, 600000) || !checkEnded(3600000)) {
      state.SkipWithError("the restart's check did not end");
      return;
    }
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
    g_restartAfterKb = ClientProcess::settledResidentKb(*g_world);
    g_restart = ClientProcess::memoryOf(g_world->pid());
    if (!g_world->quit(&why)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
  }
  state.counters["peak_bytes_per_file"] = g_restart.peakKb * 1024.0 / g_files;
  state.counters["after_check_MB"] = g_restartAfterKb / 1024.0;
}
BENCHMARK(BM_Restart)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  g_files = ClientProcess::prepare(100000);
  QApplication app(argc, argv);
  // MOLVO_BENCH_CLIENT names another program to start in the client's place (a profiler's
  // wrapper that execs the client, so that its process is the one measured).
  const QString client = qEnvironmentVariable("MOLVO_BENCH_CLIENT");
  MolvoTest::E2EWorld world{client.isEmpty() ? QStringLiteral(MOLVO_WORLD_PROGRAM) : client};
  g_world = &world;
  QString why;
  if (!world.start(&why)) {
    std::fprintf(stderr, "start: %s\n", qPrintable(why));
    return 1;
  }
  // Already in the sync folder before the client first sees it.
  for (int i = 0; i < g_files; ++i)
    if (!MolvoTest::E2EWorld::write(world.sync(QStringLiteral("d%1/f%2.txt").arg(i / 100).arg(i)),
                                    QByteArray("a file of the first link, number ") + QByteArray::number(i) + '\n')) {
      std::fprintf(stderr, "cannot write the sync folder\n");
      return 1;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double peak = g_link.peakKb * 1024.0 / g_files;
  const double after = g_restartAfterKb > 0 ? double(g_linkAfterKb) / g_restartAfterKb : -1;
  std::printf("first link of %d files in %.0f s: peak %.0f bytes per file (goal <= 1024; restart %.0f), resident after "
              "the check %.1f MB against the restart's %.1f MB, ratio %.2f (goal <= 1.20)\n",
              g_files, g_linkSeconds, peak, g_restart.peakKb * 1024.0 / g_files, g_linkAfterKb / 1024.0,
              g_restartAfterKb / 1024.0, after);
  return 0;
}
