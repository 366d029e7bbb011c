// The tray client from process start to its running state ("app connected") on the emulator,
// beside an empty offscreen Qt program, in the same run. The counter "ratio" is the client's
// time over the empty program's; the goal is the client under one second.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>

#include "app/authrecordstore.h"
#include "emulator/emulatorthread.h"
#include "profile.h"

namespace {

emu::EmulatorThread* g_emu = nullptr;
double g_emptySeconds = 0;

QProcessEnvironment childEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("MWB_LOGLEVEL"), QStringLiteral("INFO"));
  return env;
}

// Seconds from start until the line shows, then the process is ended.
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
    if (!p.waitForReadyRead(5) && p.state() == QProcess::NotRunning) break;
    out += p.readAll();
    if (!line.isEmpty() && out.contains(line)) {
      seconds = t.nsecsElapsed() / 1e9;
      break;
    }
  }
  if (line.isEmpty()) {
    p.waitForFinished(30000);
    seconds = t.nsecsElapsed() / 1e9;
  }
  if (seconds < 0) fprintf(stderr, "%s\n", out.right(3000).constData());
  if (p.state() != QProcess::NotRunning) {
    ::kill(pid_t(p.processId()), SIGTERM);
    p.waitForFinished(30000);
  }
  return seconds;
}

void BM_EmptyQtProgram(benchmark::State& state) {
  for (auto _ : state) {
    const double s = timeUntil(QStringLiteral(MOLVO_EMPTY_QT_PROGRAM), QByteArray());
    state.SetIterationTime(s);
    g_emptySeconds = s;
  }
}
BENCHMARK(BM_EmptyQtProgram)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ClientToRunningState(benchmark::State& state) {
  double total = 0;
  int n = 0;
  for (auto _ : state) {
    const double s = timeUntil(QStringLiteral(MOLVO_WORLD_PROGRAM), QByteArrayLiteral("app connected"));
    if (s < 0) {
      state.SkipWithError("the client did not reach its running state");
      return;
    }
    state.SetIterationTime(s);
    total += s;
    ++n;
  }
  if (n && g_emptySeconds > 0) state.counters["ratio"] = (total / n) / g_emptySeconds;
}
BENCHMARK(BM_ClientToRunningState)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
  return 0;
}
