// The unchanged rescan of a backed-up folder through the real client on the emulator: the
// client backs up MOLVO_BENCH_FILES small files (default 100,000, 100 per folder) once, then is
// started again MOLVO_BENCH_ROUNDS times (default 3); each start scans the whole folder, forced,
// and finds nothing changed. Beside each start, in the same run, `find -printf` walks the same
// tree printing each entry's path, size and time (the faster of the walks before and after
// counts). Read of the client: the scan's time as it logs it. The first start after the upload
// is reported apart, since it is the one a user meets first. SIGTERM while a scan runs, the
// time until the client has ended: during the very first scan (before the first backup) and
// during a restart's rescan. Goals: each rescan at most 2 times the walk, the end within 3 s of
// SIGTERM. MOLVO_BENCH_FIRST_SCAN_ONLY=1 measures the end during the first scan alone (for a
// size whose first backup would take too long here).
#include <benchmark/benchmark.h>
#include <signal.h>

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
QList<double> g_scans;  // seconds, by round
QList<double> g_finds;
double g_firstBackupSeconds = -1;
double g_termSeconds = -1;
double g_termFirstSeconds = -1;

// Launches the client, sends SIGTERM once its start's scan has run a while, and times its end.
double termDuringScan(const char* why) {
  QString trouble;
  if (!g_world->launch(&trouble, 600000) || !g_world->waitForOutput("Scanning: ", 600000)) {
    std::fprintf(stderr, "%s: the start's scan did not begin: %s\n", why, qPrintable(trouble));
    return -1;
  }
  // Well into the scan, as a logout would find it.
  MolvoTest::E2EWorld::waitFor([] { return false; }, 300);
  const bool scanning = !g_world->output().contains("Scanned [");
  const qint64 pid = g_world->pid();
  QElapsedTimer t;
  t.start();
  ::kill(pid_t(pid), SIGTERM);
  MolvoTest::E2EWorld::waitFor([] { return !g_world->running(); }, 60000);
  const double s = t.nsecsElapsed() / 1e9;
  if (g_world->running()) g_world->kill9();
  // MOLVO_BENCH_SHOW_END=1: what the client said from the signal to its end.
  if (qEnvironmentVariableIntValue("MOLVO_BENCH_SHOW_END") == 1) {
    const QByteArray out = g_world->output();
    std::fprintf(stderr, "%s", out.right(12000).constData());
  }
  if (!scanning) std::fprintf(stderr, "%s: the scan had ended before SIGTERM\n", why);
  return s;
}

// The scan's own account of its time in this run: "Scanned [<id>] <path>: <n> folders in <ms> ms".
double scannedSeconds(int timeoutMs) {
  static const QRegularExpression scanned(QStringLiteral("Scanned \\[\\d+\\] [^\\n]*: (\\d+) folders in (\\d+) ms"));
  QRegularExpressionMatch m;
  MolvoTest::E2EWorld::waitFor(
      [&] {
        g_world->waitForOutput("Scanned [", 50);
        const QByteArray out = g_world->output();
        const int at = out.indexOf("Scanned [");
        if (at >= 0) m = scanned.match(QString::fromUtf8(out.mid(at, 4096)));
        return m.hasMatch() || !g_world->running();
      },
      timeoutMs);
  return m.hasMatch() ? m.captured(2).toDouble() / 1000 : -1;
}

double findSeconds() {
  const double a = ClientProcess::findSeconds(g_world->backup());
  const double b = ClientProcess::findSeconds(g_world->backup());
  return qMin(a, b);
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
    const bool all = MolvoTest::E2EWorld::waitFor(
        [] {
          MolvoTest::E2EWorld::waitFor([] { return false; }, 2000);
          g_world->output();
          return g_world->remoteBackupTree().size() >= g_files || !g_world->running();
        },
        4 * 3600000);
    if (!all || !g_world->running()) {
      state.SkipWithError("not every file went up");
      return;
    }
    g_firstBackupSeconds = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(g_firstBackupSeconds);
    // Once everything is settled: the rows are written and the last results are in.
    ClientProcess::settledResidentKb(*g_world);
    if (!g_world->quit(&why, 120000)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
  }
}

void BM_Rescan(benchmark::State& state) {
  for (auto _ : state) {
    const double find = findSeconds();
    QString why;
    if (!g_world->launch(&why, 600000)) {
      state.SkipWithError(qPrintable(why));
      return;
    }
    const double scan = scannedSeconds(3600000);
    if (scan < 0) {
      state.SkipWithError("the start's scan did not end");
      return;
    }
    ClientProcess::settledResidentKb(*g_world, 2000);
    if (!g_world->quit(&why, 120000)) std::fprintf(stderr, "quit: %s\n", qPrintable(why));
    const double findAfter = findSeconds();
    g_scans << scan;
    g_finds << qMin(find, findAfter);
    state.SetIterationTime(scan);
    state.counters["ratio"] = scan / g_finds.last();
  }
}

void BM_TermDuringFirstScan(benchmark::State& state) {
  for (auto _ : state) {
    g_termFirstSeconds = termDuringScan("first scan");
    if (g_termFirstSeconds < 0) {
      state.SkipWithError("no first scan");
      return;
    }
    state.SetIterationTime(g_termFirstSeconds);
  }
}

void BM_TermDuringRescan(benchmark::State& state) {
  for (auto _ : state) {
    g_termSeconds = termDuringScan("rescan");
    if (g_termSeconds < 0) {
      state.SkipWithError("no rescan");
      return;
    }
    state.SetIterationTime(g_termSeconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  g_files = ClientProcess::prepare(100000);
  const int rounds = qMax(1, qEnvironmentVariableIntValue("MOLVO_BENCH_ROUNDS") > 0
                                  ? qEnvironmentVariableIntValue("MOLVO_BENCH_ROUNDS")
                                  : 3);
  QApplication app(argc, argv);
  QHash<QString, QByteArray> files;
  files.reserve(g_files);
  for (int i = 0; i < g_files; ++i)
    files.insert(QStringLiteral("d%1/e%2/f%3.txt").arg(i / 1000).arg((i / 100) % 10).arg(i),
                 QByteArray("a file of the rescan, number ") + QByteArray::number(i) + '\n');
  MolvoTest::E2EWorld world{QStringLiteral(MOLVO_WORLD_PROGRAM)};
  g_world = &world;
  QString why;
  if (!world.start(&why, files)) {
    std::fprintf(stderr, "start: %s\n", qPrintable(why));
    return 1;
  }
  files.clear();
  const bool firstOnly = qEnvironmentVariableIntValue("MOLVO_BENCH_FIRST_SCAN_ONLY") == 1;
  BENCHMARK(BM_TermDuringFirstScan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  if (!firstOnly) {
    BENCHMARK(BM_FirstBackup)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    BENCHMARK(BM_Rescan)->UseManualTime()->Iterations(rounds)->Unit(benchmark::kMillisecond);
    BENCHMARK(BM_TermDuringRescan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("rescan of %d unchanged files (first backup in %.0f s):\n", g_files, g_firstBackupSeconds);
  for (int i = 0; i < g_scans.size(); ++i)
    std::printf("  round %d%s: scan %.3f s against find's %.3f s, ratio %.2f (goal <= 2)\n", i + 1,
                i == 0 ? " (first start after the upload)" : "", g_scans[i], g_finds[i], g_scans[i] / g_finds[i]);
  std::printf("SIGTERM during the first scan: ended in %.2f s (goal <= 3)\n", g_termFirstSeconds);
  if (!firstOnly) std::printf("SIGTERM during a restart's rescan: ended in %.2f s (goal <= 3)\n", g_termSeconds);
  return 0;
}
