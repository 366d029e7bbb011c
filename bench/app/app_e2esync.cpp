// Small files through the real client, both ways, beside curl doing the same work in the same
// run against the same emulator over HTTPS (one process, one connection per address kept alive,
// the client's own requests):
// - down: 1,000 files added to the account until all stand in the sync folder; curl then GETs
//   the same revisions and writes each into a file;
// - up: 1,000 files written into the sync folder until all are in the account; curl stores the
//   same bytes in the account (an allocation and a data POST per file, as the client does).
//   Beside curl's ratio, the burst is judged by the time from its last write until its last
//   file is in the account: at most 1 s (the wait to see the copy settle) plus twice curl's;
// - one file saved into the sync folder until it is in the account, 20 times (the median), and
//   curl storing one file the same way; goal: within 1 s.
// A file counts as in the account when the emulator has stored it whole (its own clock, so no
// polling skews the figure). The last lines print every ratio and goal.
// MOLVO_BENCH_CLIENT_LOG=<file> keeps the client's output (MWB_LOGLEVEL sets its level).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "../sync/curlreference.h"
#include "e2eworld.h"
#include "emulator/emulator.h"
#include "emulator/uploadservice.h"
#include "testenv.h"

namespace {

constexpr int kFiles = 1000;
constexpr int kSingles = 20;
MolvoTest::E2EWorld* g_world = nullptr;
CurlReference* g_curl = nullptr;
QString g_user;
double g_curlDown = 0, g_clientDown = 0, g_curlUp = 0, g_clientUp = 0, g_afterLastWrite = 0;
double g_clientSingle = 0, g_curlSingle = 0;
int g_round = 0;
// The emulated account of curl's uploads, beside the client's sync folder and never synced.
const QString kCurlPlace = QStringLiteral("/Bench/Curl/");

double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// When each upload was stored whole, by its place in the account; written on the emulator's
// thread.
QMutex g_storedLock;
QHash<QString, double> g_stored;

double storedAt(const QString& place) {
  QMutexLocker lock(&g_storedLock);
  return g_stored.value(place, -1);
}

QHash<QString, QByteArray> filesOf(const QString& dir) {
  QHash<QString, QByteArray> files;
  for (int i = 0; i < kFiles; ++i)
    files.insert(dir + QStringLiteral("/d%1/f%2.txt").arg(i / 100).arg(i, 4, 10, QLatin1Char('0')),
                 QByteArray("a small file of the benchmark, number ") + QByteArray::number(i) + QByteArray(200, 'x') + '\n');
  return files;
}

// Curl's allocations of `files` (by name below `place`) and the data of each, as one config
// each; returns the seconds of both runs, or -1.
double curlStore(const QString& place, const QHash<QString, QByteArray>& files) {
  const int firstToken = g_world->emulator().call([](emu::Emulator& e) { return e.state<emu::UploadService>().nextToken; });
  QByteArray allocate, data;
  int n = 0;
  for (auto it = files.cbegin(); it != files.cend(); ++it, ++n) {
    allocate += g_curl->allocate(place + it.key(), it.value());
    data += g_curl->data(firstToken + n, it.value());
  }
  const double a = g_curl->run(allocate);
  const double d = a > 0 ? g_curl->run(data) : -1;
  if (a < 0 || d < 0) return -1;
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    if (storedAt(place + it.key()) < 0) return -1;
  return a + d;
}

// The processor time (user and system, all threads) the client has used so far, in seconds, or
// -1: beside the wall-clock time, a figure that other programs' load on the two cores changes
// far less.
double clientCpuSeconds() {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(g_world->pid()));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  // The fields after the command name, which is in parentheses and may hold spaces.
  const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (f.size() < 13) return -1;
  return (f.at(11).toLongLong() + f.at(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// The wall-clock time of a moment, as the client's log writes it, for lining the two up.
QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")); }

// Drops, front to back, the missing files that stand in the sync folder with their full size,
// up to the first one still missing (or through all, with `every`): a poll then costs a look at
// the files that came since the last one, not at all of them. A file is written beside its
// place and renamed into it, so the size means it is all there.
void dropLocal(QHash<QString, QByteArray>& missing, bool every) {
  for (auto it = missing.begin(); it != missing.end();) {
    struct stat st;
    const QByteArray path = QFile::encodeName(g_world->sync(it.key()));
    if (::stat(path.constData(), &st) == 0 && st.st_size == it.value().size())
      it = missing.erase(it);
    else if (every)
      ++it;
    else
      return;
  }
}

// The same for the account, by the moments the emulator stored them.
void dropRemote(QHash<QString, QByteArray>& missing, bool) {
  for (auto it = missing.begin(); it != missing.end();)
    it = storedAt(MolvoTest::E2EWorld::accountSync(it.key())) >= 0 ? missing.erase(it) : std::next(it);
}

// True once `drop` has taken every file (ten minutes at most). On the way it notes (on stderr)
// when the first file stood there; until then every file is looked at.
bool allArrived(const char* what, const QHash<QString, QByteArray>& files,
                void (*drop)(QHash<QString, QByteArray>&, bool)) {
  QHash<QString, QByteArray> missing = files;
  const bool all = MolvoTest::E2EWorld::waitFor(
      [&] {
        const int before = missing.size();
        drop(missing, before == files.size());
        if (before == files.size() && missing.size() < before)
          fprintf(stderr, "%s: first file at %s\n", what, qPrintable(stamp()));
        return missing.isEmpty();
      },
      600000);
  fprintf(stderr, "%s: %s at %s\n", what, all ? "all files" : "gave up", qPrintable(stamp()));
  return all;
}

QHash<QString, QByteArray> g_downloaded;

void BM_ClientDownloads(benchmark::State& state) {
  g_downloaded = filesOf(QStringLiteral("client-down-%1").arg(++g_round));
  for (auto _ : state) {
    QElapsedTimer t;
    const double cpuBefore = clientCpuSeconds();
    t.start();
    fprintf(stderr, "down: pushed at %s\n", qPrintable(stamp()));
    g_world->putRemoteMany(g_downloaded);
    const bool all = allArrived("down", g_downloaded, dropLocal);
    if (!all) {
      state.SkipWithError("not every file came down");
      return;
    }
    g_clientDown = t.nsecsElapsed() / 1e9;
    const double cpuAfter = clientCpuSeconds();
    if (cpuBefore >= 0 && cpuAfter >= 0) {
      state.counters["client_cpu_s"] = cpuAfter - cpuBefore;
      fprintf(stderr, "down: the client used %.2f s of processor time\n", cpuAfter - cpuBefore);
    }
    state.SetIterationTime(g_clientDown);
  }
}
BENCHMARK(BM_ClientDownloads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same revisions the client fetched, written into files of a scratch folder.
void BM_CurlFetch(benchmark::State& state) {
  QByteArray config;
  const QHash<QString, int> revisions = g_world->emulator().call([](emu::Emulator& e) {
    QHash<QString, int> r;
    for (auto it = g_downloaded.cbegin(); it != g_downloaded.cend(); ++it) {
      const emu::File* f = e.account().file(MolvoTest::E2EWorld::accountSync(it.key()));
      r.insert(it.key(), f && f->current() ? f->current()->number : 1);
    }
    return r;
  });
  const QString tag = QString::number(++g_round);
  for (auto it = revisions.cbegin(); it != revisions.cend(); ++it)
    config += g_curl->download(g_world->remoteSync(it.key()), it.value(), tag + QLatin1Char('/') + it.key());
  for (auto _ : state) {
    const double s = g_curl->run(config);
    if (s < 0) {
      state.SkipWithError("curl failed");
      return;
    }
    state.SetIterationTime(s);
    g_curlDown = s;
  }
  if (g_clientDown > 0) state.counters["ratio"] = g_curlDown / g_clientDown;
}
BENCHMARK(BM_CurlFetch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClientUploads(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("client-up-%1").arg(++g_round));
  for (auto _ : state) {
    fprintf(stderr, "up: writing at %s\n", qPrintable(stamp()));
    const double first = monotonicSeconds();
    for (auto it = files.cbegin(); it != files.cend(); ++it) MolvoTest::writeFile(g_world->sync(it.key()), it.value());
    const double last = monotonicSeconds();
    fprintf(stderr, "up: written at %s\n", qPrintable(stamp()));
    if (!allArrived("up", files, dropRemote)) {
      state.SkipWithError("not every file went up");
      return;
    }
    double stored = 0;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
      stored = std::max(stored, storedAt(MolvoTest::E2EWorld::accountSync(it.key())));
    g_clientUp = stored - first;
    g_afterLastWrite = stored - last;
    state.counters["after_last_write_s"] = g_afterLastWrite;
    state.SetIterationTime(g_clientUp);
  }
}
BENCHMARK(BM_ClientUploads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CurlSend(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("curl-up-%1").arg(++g_round));
  for (auto _ : state) {
    const double s = curlStore(kCurlPlace, files);
    if (s < 0) {
      state.SkipWithError("curl failed");
      return;
    }
    state.SetIterationTime(s);
    g_curlUp = s;
  }
  if (g_clientUp > 0) state.counters["ratio"] = g_curlUp / g_clientUp;
}
BENCHMARK(BM_CurlSend)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

double median(QVector<double> v) {
  std::sort(v.begin(), v.end());
  return v.isEmpty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One file saved, then the next once the client is quiet again (its echo of the upload
// handled): a user's saves, not a burst.
void BM_ClientSingleSave(benchmark::State& state) {
  const int round = ++g_round;
  for (auto _ : state) {
    QVector<double> times;
    for (int i = 0; i < kSingles; ++i) {
      const QString rel = QStringLiteral("single-%1/s%2.txt").arg(round).arg(i);
      MolvoTest::E2EWorld::waitFor([] { return false; }, 500);
      const double before = monotonicSeconds();
      MolvoTest::writeFile(g_world->sync(rel), QByteArray("a document saved, number ") + QByteArray::number(i) + '\n');
      const QString place = MolvoTest::E2EWorld::accountSync(rel);
      if (!MolvoTest::E2EWorld::waitFor([&] { return storedAt(place) >= 0; }, 60000)) {
        state.SkipWithError("a saved file never reached the account");
        return;
      }
      times << storedAt(place) - before;
    }
    g_clientSingle = median(times);
    fprintf(stderr, "single: %s\n", qPrintable([&] {
              QStringList t;
              for (double s : times) t << QString::number(s * 1000, 'f', 0);
              return t.join(QLatin1Char(' '));
            }()));
    state.SetIterationTime(g_clientSingle);
  }
}
BENCHMARK(BM_ClientSingleSave)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CurlSingleStore(benchmark::State& state) {
  const int round = ++g_round;
  for (auto _ : state) {
    QVector<double> times;
    for (int i = 0; i < kSingles; ++i) {
      const double s = curlStore(kCurlPlace, {{QStringLiteral("single-%1/s%2.txt").arg(round).arg(i),
                                               QByteArray("a document saved, number ") + QByteArray::number(i) + '\n'}});
      if (s < 0) {
        state.SkipWithError("curl failed");
        return;
      }
      times << s;
    }
    g_curlSingle = median(times);
    state.SetIterationTime(g_curlSingle);
  }
}
BENCHMARK(BM_CurlSingleStore)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("MWB_LOGLEVEL")) qputenv("MWB_LOGLEVEL", "INFO");
  QApplication app(argc, argv);
  MolvoTest::E2EWorld world{QStringLiteral(MOLVO_WORLD_PROGRAM)};
  g_world = &world;
  QString why;
  if (!world.start(&why)) {
    fprintf(stderr, "start: %s\n", qPrintable(why));
    return 1;
  }
  // Every upload stored whole is noted with its moment, then goes on as the world has it.
  world.emulator().call([](emu::Emulator& e) {
    e.account().addDevice(QStringLiteral("Bench"));
    e.account().addMountpoint(QStringLiteral("Bench"), QStringLiteral("Curl"));
    e.state<emu::UploadService>().onStored = [](const QString& path) {
      QMutexLocker lock(&g_storedLock);
      g_stored.insert(path, monotonicSeconds());
    };
  });
  QTemporaryDir scratch;
  CurlReference curl([&world](emu::Role role) { return world.emulator().url(role); }, scratch.path());
  g_curl = &curl;
  if (!world.launch(&why) || !world.settle(&why, 120000)) {
    fprintf(stderr, "client: %s\n", qPrintable(why));
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  world.quit(nullptr);
  // The client's own lines, with their times, for finding where a run spent them.
  const QString keep = qEnvironmentVariable("MOLVO_BENCH_CLIENT_LOG");
  if (!keep.isEmpty()) {
    QFile out(keep);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(world.allRuns());
  }
  const double down = g_clientDown > 0 ? g_curlDown / g_clientDown : 0;
  const double up = g_clientUp > 0 ? g_curlUp / g_clientUp : 0;
  printf("1,000 small files: curl/client ratio down %.2f (client %.2f s, curl %.2f s), up %.2f (client %.2f s, curl %.2f s); "
         "goal >= 0.50 both\n",
         down, g_clientDown, g_curlDown, up, g_clientUp, g_curlUp);
  printf("1,000-file burst: in the account %.2f s after its last write; goal <= 1 s + twice curl's %.2f s = %.2f s (%s)\n",
         g_afterLastWrite, g_curlUp, 1 + 2 * g_curlUp, g_afterLastWrite <= 1 + 2 * g_curlUp ? "met" : "not met");
  printf("one saved file: in the account after %.0f ms (median of %d; curl storing it %.0f ms, ratio %.2f); goal <= 1000 ms "
         "(%s)\n",
         g_clientSingle * 1000, kSingles, g_curlSingle * 1000, g_clientSingle > 0 ? g_curlSingle / g_clientSingle : 0,
         g_clientSingle > 0 && g_clientSingle <= 1 ? "met" : "not met");
  return 0;
}
