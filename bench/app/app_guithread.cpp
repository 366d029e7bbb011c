// What the real client's GUI thread does while uploads run: its wake-ups per second (the times
// it went to sleep and was woken, from the kernel's count of its voluntary context switches)
// and its share of a core, during 2,000 small files going up from the backup folder and from the
// sync folder and during one large file going up from the backup folder, beside the same thread
// on the idle client in the same run. Each transfer is
// measured from the service's first upload request to the last file in the account.
//
// Run it on a display with a D-Bus session (Xvfb and dbus-run-session) and the client shows its
// tray over D-Bus to a StatusNotifierItem host, as on a desktop panel: every change of the tool
// tip then travels the bus. Without them the client runs offscreen.
// MOLVO_BENCH_LARGE_MB sets the large file's size (512 by default).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>

#include "e2eworld.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"
#include "snwatcher.h"
#include "testenv.h"

namespace {

MolvoTest::E2EWorld* g_world = nullptr;

// What the kernel counts of one thread.
struct ThreadTimes {
  qint64 voluntary = -1;    // went to sleep (each a wake-up later)
  qint64 involuntary = -1;  // taken off a core while it ran
  double cpuSeconds = -1;   // user and system
  qint64 ns = 0;            // when the sample was taken
};

ThreadTimes sampleGuiThread() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  ThreadTimes t;
  t.ns = clock.nsecsElapsed();
  const qint64 pid = g_world->pid();
  // The GUI thread is the main thread, whose id is the process's.
  const QString task = QStringLiteral("/proc/%1/task/%1/").arg(pid);
  QFile status(task + QStringLiteral("status"));
  if (!status.open(QIODevice::ReadOnly)) return t;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("voluntary_ctxt_switches:")) t.voluntary = line.mid(24).trimmed().toLongLong();
    if (line.startsWith("nonvoluntary_ctxt_switches:")) t.involuntary = line.mid(27).trimmed().toLongLong();
  }
  QFile stat(task + QStringLiteral("stat"));
  if (!stat.open(QIODevice::ReadOnly)) return t;
  const QByteArray all = stat.readAll();
  // The fields after the command name, which is in parentheses and may hold spaces.
  const QList<QByteArray> f = all.mid(all.lastIndexOf(')') + 2).split(' ');
  if (f.size() > 12)
    t.cpuSeconds = (f.at(11).toLongLong() + f.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
  return t;
}

struct Rates {
  double wakeups = 0;    // per second
  double preempted = 0;  // per second
  double corePercent = 0;
  double seconds = 0;
};

Rates between(const ThreadTimes& a, const ThreadTimes& b) {
  Rates r;
  r.seconds = double(b.ns - a.ns) / 1e9;
  if (r.seconds <= 0 || a.voluntary < 0 || b.voluntary < 0) return r;
  r.wakeups = double(b.voluntary - a.voluntary) / r.seconds;
  r.preempted = double(b.involuntary - a.involuntary) / r.seconds;
  r.corePercent = 100.0 * (b.cpuSeconds - a.cpuSeconds) / r.seconds;
  return r;
}

Rates g_idle, g_small, g_sync, g_large;
qint64 g_largeBytes = 0;

void report(benchmark::State& state, const Rates& r) {
  state.counters["gui_wakeups_per_s"] = r.wakeups;
  state.counters["gui_preempted_per_s"] = r.preempted;
  state.counters["gui_core_percent"] = r.corePercent;
  state.counters["window_s"] = r.seconds;
}

// Uploads the service has been asked for so far.
int uploadRequests() {
  return g_world->emulator().call(
      [](emu::Emulator& e) { return e.state<emu::UploadService>().allocations.size(); });
}

// How many of the files are in the account with their full size (keyed by their account paths).
int arrived(const QHash<QString, qint64>& files) {
  return g_world->emulator().call([&](emu::Emulator& e) {
    int n = 0;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
      const emu::File* f = e.account().file(it.key());
      if (f && !f->deleted && f->current() && f->current()->size() == it.value()) ++n;
    }
    return n;
  });
}

// Samples the GUI thread from the first upload request the service sees to the last file in
// the account (ten minutes at most); false when they did not all arrive.
bool measureTransfer(const QHash<QString, qint64>& files, Rates* out) {
  ThreadTimes start;
  const bool started = MolvoTest::E2EWorld::waitFor(
      [&] {
        g_world->output();
        return uploadRequests() > 0;
      },
      120000);
  if (!started) return false;
  start = sampleGuiThread();
  const bool all = MolvoTest::E2EWorld::waitFor(
      [&] {
        g_world->output();  // keeps the pipe from filling
        return arrived(files) == files.size();
      },
      600000);
  *out = between(start, sampleGuiThread());
  return all;
}

void forgetUploads() {
  g_world->emulator().call([](emu::Emulator& e) { e.state<emu::UploadService>().allocations.clear(); });
}

void BM_IdleClient(benchmark::State& state) {
  for (auto _ : state) {
    const ThreadTimes a = sampleGuiThread();
    MolvoTest::E2EWorld::waitFor(
        [] {
          g_world->output();
          return false;
        },
        5000);
    g_idle = between(a, sampleGuiThread());
    report(state, g_idle);
  }
}
BENCHMARK(BM_IdleClient)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 2,000 files of about 1 KiB written into the backup folder or the sync folder.
void smallFiles(benchmark::State& state, bool sync, Rates* out) {
  static int round = 0;
  for (auto _ : state) {
    ++round;
    forgetUploads();
    QHash<QString, qint64> files;
    for (int i = 0; i < 2000; ++i) {
      const QString rel =
          QStringLiteral("small%1/d%2/f%3.txt").arg(round).arg(i / 100).arg(i, 4, 10, QLatin1Char('0'));
      const QByteArray body = QByteArray("a small file of the benchmark, number ") + QByteArray::number(i) +
                              QByteArray(1000, 'x') + '\n';
      MolvoTest::E2EWorld::write(sync ? g_world->sync(rel) : g_world->backup(rel), body);
      files.insert(sync ? MolvoTest::E2EWorld::accountSync(rel) : g_world->accountBackup(rel), body.size());
    }
    if (!measureTransfer(files, out)) {
      state.SkipWithError("not every file went up");
      return;
    }
    report(state, *out);
  }
}

void BM_SmallFiles(benchmark::State& state) { smallFiles(state, false, &g_small); }
BENCHMARK(BM_SmallFiles)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmallFilesSynced(benchmark::State& state) { smallFiles(state, true, &g_sync); }
BENCHMARK(BM_SmallFilesSynced)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LargeFile(benchmark::State& state) {
  static int round = 0;
  const qint64 mb = qEnvironmentVariableIntValue("MOLVO_BENCH_LARGE_MB") > 0
                        ? qEnvironmentVariableIntValue("MOLVO_BENCH_LARGE_MB")
                        : 512;
  g_largeBytes = mb << 20;
  for (auto _ : state) {
    ++round;
    forgetUploads();
    // Written beside the folder and moved in whole, so the backup sees one finished file.
    const QString rel = QStringLiteral("large%1.bin").arg(round);
    const QString aside = g_world->backup() + QStringLiteral("-large.tmp");
    {
      QFile f(aside);
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.SkipWithError("cannot write the large file");
        return;
      }
      QByteArray block(8 << 20, Qt::Uninitialized);
      for (char& c : block) c = char(QRandomGenerator::global()->bounded(256));
      for (qint64 done = 0; done < g_largeBytes; done += block.size()) f.write(block);
    }
    if (!QFile::rename(aside, g_world->backup(rel))) {
      state.SkipWithError("cannot move the large file in");
      return;
    }
    if (!measureTransfer({{g_world->accountBackup(rel), g_largeBytes}}, &g_large)) {
      state.SkipWithError("the large file did not go up");
      return;
    }
    report(state, g_large);
    state.counters["MBps"] = g_large.seconds > 0 ? double(g_largeBytes) / 1e6 / g_large.seconds : 0;
  }
}
BENCHMARK(BM_LargeFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  const bool onDisplay =
      !qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
  if (!onDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("MWB_LOGLEVEL")) qputenv("MWB_LOGLEVEL", "INFO");
  QApplication app(argc, argv);
  SnWatcher watcher;
  MolvoTest::E2EWorld world{QStringLiteral(MOLVO_WORLD_PROGRAM)};
  g_world = &world;
  if (onDisplay) {
    if (!watcher.start()) {
      fprintf(stderr, "no StatusNotifierItem watcher on the session bus\n");
      return 1;
    }
    world.setClientEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }
  world.setClientEnvironment(QStringLiteral("MWB_LOGLEVEL"), qEnvironmentVariable("MWB_LOGLEVEL"));
  world.setClientEnvironment(QStringLiteral("MOLVO_BACKUP_EVENT_DELAY_MS"), QStringLiteral("500"));
  QString why;
  if (!world.start(&why) || !world.launch(&why, 120000) || !world.settle(&why, 120000)) {
    fprintf(stderr, "client: %s\n", qPrintable(why));
    return 1;
  }
  if (onDisplay && !MolvoTest::E2EWorld::waitFor([&] { return !watcher.items().isEmpty(); }, 30000)) {
    fprintf(stderr, "the client showed no tray icon over D-Bus\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  world.quit(nullptr);
  if (onDisplay) watcher.stop();
  printf(
      "GUI thread (%s): idle %.0f wake-ups/s %.1f%% of a core; 2,000 small files backed up %.0f wake-ups/s "
      "%.1f%% (%.1f s), synced %.0f wake-ups/s %.1f%% (%.1f s); %lld MiB backed up %.0f wake-ups/s %.1f%% "
      "(%.1f s); goal: about 10 progress updates a second\n",
      onDisplay ? "tray over D-Bus" : "offscreen", g_idle.wakeups, g_idle.corePercent, g_small.wakeups,
      g_small.corePercent, g_small.seconds, g_sync.wakeups, g_sync.corePercent, g_sync.seconds,
      g_largeBytes >> 20, g_large.wakeups, g_large.corePercent, g_large.seconds);
  return 0;
}
