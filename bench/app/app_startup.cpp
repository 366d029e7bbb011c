// The tray client from process start to its running state ("app connected") on the emulator,
// beside an empty offscreen Qt program from its start to the line it prints on the first pass
// of its event loop, in the same run. Both are timed from the start of the process to a line of
// its output and both take the mean of the same number of runs. The last line gives the
// client's mean, the empty program's, their ratio and the goal (the client under one second).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

#include "app/authrecordstore.h"
#include "emulator/emulatorthread.h"
#include "profile.h"

namespace {

emu::EmulatorThread* g_emu = nullptr;
constexpr int kRuns = 5;
double g_emptyMean = -1;
double g_clientMean = -1;

QProcessEnvironment childEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("INFO"));
  return env;
}

// Seconds from start until the line shows, then the process is ended; -1 when it never shows.
double timeUntil(const QString& program, const QByteArray& line) {
  QProcess p;
  p.setProcessEnvironment(childEnvironment());
  p.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer t;
  t.start();
  p.start(program, QStringList());
  QByteArray out;
  double seconds = -1;
  while (t.elapsed() < 30000) {
    const bool ended = !p.waitForReadyRead(5) && p.state() == QProcess::NotRunning;
    out += p.readAll();
    if (out.contains(line)) {
      seconds = t.nsecsElapsed() / 1e9;
      break;
    }
    if (ended) break;
  }
  if (seconds < 0) fprintf(stderr, "%s\n", out.right(3000).constData());
  if (p.state() != QProcess::NotRunning) {
    ::kill(pid_t(p.processId()), SIGTERM);
    p.waitForFinished(30000);
  }
  return seconds;
}

// Both programs the same way: each run timed to its line, the mean of the runs kept.
void timeRuns(benchmark::State& state, const QString& program, const QByteArray& line, double* mean) {
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    const double s = timeUntil(program, line);
    if (s < 0) {
      state.SkipWithError("the program did not print its line");
      return;
    }
    state.SetIterationTime(s);
    total += s;
    ++n;
  }
  if (n) *mean = total / n;
}

void BM_EmptyQtProgram(benchmark::State& state) {
  timeRuns(state, QStringLiteral(MOLVO_EMPTY_QT_PROGRAM), QByteArrayLiteral("event loop running"), &g_emptyMean);
}
BENCHMARK(BM_EmptyQtProgram)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

void BM_ClientToRunningState(benchmark::State& state) {
  timeRuns(state, QStringLiteral(MOLVO_WORLD_PROGRAM), QByteArrayLiteral("app connected"), &g_clientMean);
  if (g_clientMean > 0 && g_emptyMean > 0) state.counters["ratio"] = g_clientMean / g_emptyMean;
}
BENCHMARK(BM_ClientToRunningState)->UseManualTime()->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
  qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home.path() + "/run").toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MolvoTest::useClientNames();
  emu::EmulatorThread emulator;
  g_emu = &emulator;
  emu::Emulator::Options options;
  if (!emulator.start(options)) return 1;
  emulator.call([](emu::Emulator& e) {
    QString error;
    e.account().load(MolvoTest::devSeed(), &error);
  });
  emulator.call([](emu::Emulator& e) { MolvoTest::pointClientAt(e); });
  QString error;
  if (!MolvoTest::prepareFinishedSetup(
          MolvoTest::devAccount(), [](const QString& k, const QByteArray& v) { AuthRecordStore::storeRecord(k, v); },
          &error)) {
    fprintf(stderr, "profile: %s\n", qPrintable(error));
    return 1;
  }
  QSettings().sync();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  emulator.stop();
  std::printf("start to running state, mean of %d runs: client %.0f ms, empty Qt program %.0f ms; ratio %.2f (goal: "
              "the client under 1000 ms)\n",
              kRuns, g_clientMean * 1e3, g_emptyMean * 1e3, g_clientMean > 0 && g_emptyMean > 0 ? g_clientMean / g_emptyMean : -1);
  return 0;
}
