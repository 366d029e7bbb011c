// The first link of a sync folder that already holds small files (100 per folder) through the
// real client on the emulator: the client starts with no sync database, its full check uploads
// every file, and then it is restarted on the database that link left and makes its full check
// again. Read of the client's process (/proc): the peak resident memory of each stage (the link,
// the restart with its full check) and the resident memory once each has ended and the client
// is quiet. It runs once per size (MOLVO_BENCH_SIZES, default 100,100000,300000), each in a
// process of its own; the run of 100 files is the idle client. Goals: every figure's slope between
// the two largest sizes at most 512 bytes per file (what a tracked file costs, whatever the
// client costs idle); resident after the link's check at most 1.2 times the restart's; the
// link's time per file at the largest size within 1.2 times that at the size before it.
// MOLVO_BENCH_FILES=<n> alone runs one size and prints its figures; MOLVO_BENCH_CLIENT_LOG=<file>
// keeps the client's output of that run.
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
double g_restartSeconds = -1;
qint64 g_linkAfterKb = -1, g_restartAfterKb = -1;
double g_linkSeconds = -1;

// The check's own last line: it ended with its events, or found nothing to do.
bool checkEnded(int timeoutMs) {
  int from = 0;
  return MolvoTest::E2EWorld::waitFor(
      [&from] {
        return g_world->printedSince({"Completed confirm event", "UP TO DATE as per"}, &from) || !g_world->running();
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
  state.counters["peak_MB"] = g_link.peakKb / 1024.0;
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
    g_restartSeconds = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(g_restartSeconds);
    g_restartAfterKb = ClientProcess::settledResidentKb(*g_world);
    g_restart = ClientProcess::memoryOf(g_world->pid());
    if (!g_world->quit(&why)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
  }
  state.counters["peak_MB"] = g_restart.peakKb / 1024.0;
  state.counters["after_check_MB"] = g_restartAfterKb / 1024.0;
}
BENCHMARK(BM_Restart)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Every size in a process of its own, then the figures above idle and their goals.
int drive() {
  const QList<int> sizes = ClientProcess::benchSizes();
  const QMap<int, ClientProcess::Figures> runs = ClientProcess::runSizes(QCoreApplication::applicationFilePath(), sizes);
  for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
    const ClientProcess::Figures& f = it.value();
    std::printf("%d files: first link %.0f s (%.3f ms per file), restart and its check %.0f s; peak %.1f MB link, %.1f MB "
                "restart; resident after the check %.1f MB link, %.1f MB restart (ratio %.2f, goal <= 1.20)\n",
                it.key(), f.value("link_s"), it.key() > 0 ? f.value("link_s") * 1000 / it.key() : 0.0, f.value("restart_s"),
                f.value("link_peak_kb") / 1024, f.value("restart_peak_kb") / 1024, f.value("link_after_kb") / 1024,
                f.value("restart_after_kb") / 1024,
                f.value("restart_after_kb") > 0 ? f.value("link_after_kb") / f.value("restart_after_kb") : 0.0);
  }
  ClientProcess::printMemoryGoals(runs, {QStringLiteral("link_peak_kb"), QStringLiteral("link_after_kb"),
                                         QStringLiteral("restart_peak_kb"), QStringLiteral("restart_after_kb")},
                                  512);
  const QList<int> measured = runs.keys();
  if (measured.size() >= 3) {
    const int a = measured.at(measured.size() - 2), b = measured.last();
    const double perA = runs[a].value("link_s") / a, perB = runs[b].value("link_s") / b;
    std::printf("first link per file: %.3f ms at %d files, %.3f ms at %d: ratio %.2f (goal <= 1.20)\n", perA * 1000, a,
                perB * 1000, b, perA > 0 ? perB / perA : 0.0);
  }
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
  ClientProcess::keepClientLog(world);
  if (g_link.peakKb < 0 || g_restart.peakKb < 0) return 1;
  ClientProcess::printFigures({{QStringLiteral("link_s"), g_linkSeconds},
                               {QStringLiteral("restart_s"), g_restartSeconds},
                               {QStringLiteral("link_peak_kb"), double(g_link.peakKb)},
                               {QStringLiteral("link_after_kb"), double(g_linkAfterKb)},
                               {QStringLiteral("restart_peak_kb"), double(g_restart.peakKb)},
                               {QStringLiteral("restart_after_kb"), double(g_restartAfterKb)}});
  return 0;
}
