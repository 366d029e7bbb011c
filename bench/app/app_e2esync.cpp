// 1,000 small files through the real client, both ways: added to the account until all are in
// the sync folder, and added to the sync folder until all are in the account. Beside each, in
// the same run, curl moves the same bytes to and from the emulator over HTTPS (one process,
// one connection kept alive, one request per file). The counters "ratio" are curl's time over
// the client's; the goal is at least 0.5 both ways. The last line prints both and the goal.
// MOLVO_BENCH_CLIENT_LOG=<file> keeps the client's output (MWB_LOGLEVEL sets its level).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "e2eworld.h"
#include "emulator/emulator.h"
#include "testenv.h"

namespace {

constexpr int kFiles = 1000;
MolvoTest::E2EWorld* g_world = nullptr;
double g_curlDown = 0, g_clientDown = 0, g_curlUp = 0, g_clientUp = 0;
int g_round = 0;

QHash<QString, QByteArray> filesOf(const QString& dir) {
  QHash<QString, QByteArray> files;
  for (int i = 0; i < kFiles; ++i)
    files.insert(dir + QStringLiteral("/d%1/f%2.txt").arg(i / 100).arg(i, 4, 10, QLatin1Char('0')),
                 QByteArray("a small file of the benchmark, number ") + QByteArray::number(i) + QByteArray(200, 'x') + '\n');
  return files;
}

// Runs curl on a config file of `entries` transfers; seconds, or -1.
double runCurl(const QStringList& entries) {
  QTemporaryDir dir;
  const QString config = dir.path() + QStringLiteral("/curl.cfg");
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return -1;
  // "next" starts a new set of options: each transfer names its own. The yardstick speaks TLS
  // too, without checking the test chain.
  f.write(entries.join(QStringLiteral("\ninsecure\nfail\nnext\n")).toUtf8() + "\ninsecure\nfail\n");
  f.close();
  QProcess curl;
  curl.setProcessChannelMode(QProcess::MergedChannels);
  QElapsedTimer t;
  t.start();
  curl.start(QStringLiteral("curl"), {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--config"), config});
  if (!curl.waitForFinished(600000) || curl.exitCode() != 0) {
    fprintf(stderr, "curl: %s\nfirst transfer: %s\n", curl.readAll().right(2000).constData(),
            qPrintable(entries.value(0)));
    return -1;
  }
  return t.nsecsElapsed() / 1e9;
}

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// "https://127.0.0.1:port" of a role, without the trailing slash.
QString baseOf(emu::Role role) {
  QString u = g_world->emulator().url(role).toString();
  while (u.endsWith(QLatin1Char('/'))) u.chop(1);
  return u;
}

// The bytes curl fetches, by number; written before curl runs, read by the emulator's thread.
QVector<QByteArray> g_source;

void BM_CurlFetch(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("curl-down-%1").arg(++g_round));
  g_source = files.values().toVector();
  const QString base = baseOf(emu::Role::Download);
  QStringList entries;
  for (int n = 0; n < g_source.size(); ++n)
    entries << QStringLiteral("url = %1\noutput = \"/dev/null\"").arg(quoted(base + QStringLiteral("/benchsource/%1").arg(n)));
  for (auto _ : state) {
    const double s = runCurl(entries);
    if (s < 0) {
      state.SkipWithError("curl failed");
      return;
    }
    state.SetIterationTime(s);
    g_curlDown = s;
  }
}
BENCHMARK(BM_CurlFetch)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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

// The same for the account, on the emulator's thread, which serves the client too.
void dropRemote(QHash<QString, QByteArray>& missing, bool every) {
  g_world->emulator().call([&](emu::Emulator& e) {
    for (auto it = missing.begin(); it != missing.end();) {
      const emu::File* f = e.account().file(MolvoTest::E2EWorld::accountSync(it.key()));
      if (f && !f->deleted && f->current() && f->current()->size() == it.value().size())
        it = missing.erase(it);
      else if (every)
        ++it;
      else
        return;
    }
  });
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

void BM_ClientDownloads(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("client-down-%1").arg(++g_round));
  for (auto _ : state) {
    QElapsedTimer t;
    const double cpuBefore = clientCpuSeconds();
    t.start();
    fprintf(stderr, "down: pushed at %s\n", qPrintable(stamp()));
    g_world->putRemoteMany(files);
    const bool all = allArrived("down", files, dropLocal);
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
  if (g_clientDown > 0) state.counters["ratio"] = g_curlDown / g_clientDown;
}
BENCHMARK(BM_ClientDownloads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CurlSend(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("curl-up-%1").arg(++g_round));
  QTemporaryDir dir;
  const QString base = baseOf(emu::Role::Upload);
  QStringList entries;
  int n = 0;
  for (auto it = files.cbegin(); it != files.cend(); ++it, ++n) {
    const QString path = dir.path() + QStringLiteral("/%1").arg(n);
    MolvoTest::writeFile(path, it.value());
    entries << QStringLiteral("url = %1\ndata-binary = \"@%2\"\noutput = \"/dev/null\"\nheader = \"Authorization: Bearer bench\"")
                   .arg(quoted(base + QStringLiteral("/benchsink/%1").arg(n)), path);
  }
  for (auto _ : state) {
    const double s = runCurl(entries);
    if (s < 0) {
      state.SkipWithError("curl failed");
      return;
    }
    state.SetIterationTime(s);
    g_curlUp = s;
  }
}
BENCHMARK(BM_CurlSend)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClientUploads(benchmark::State& state) {
  const QHash<QString, QByteArray> files = filesOf(QStringLiteral("client-up-%1").arg(++g_round));
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    fprintf(stderr, "up: writing at %s\n", qPrintable(stamp()));
    for (auto it = files.cbegin(); it != files.cend(); ++it) MolvoTest::writeFile(g_world->sync(it.key()), it.value());
    fprintf(stderr, "up: written at %s\n", qPrintable(stamp()));
    const bool all = allArrived("up", files, dropRemote);
    if (!all) {
      state.SkipWithError("not every file went up");
      return;
    }
    g_clientUp = t.nsecsElapsed() / 1e9;
    state.SetIterationTime(g_clientUp);
  }
  if (g_clientUp > 0) state.counters["ratio"] = g_curlUp / g_clientUp;
}
BENCHMARK(BM_ClientUploads)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
  // The sink that curl's uploads go to: it takes the body and answers 200.
  world.emulator().call([](emu::Emulator& e) {
    e.route(emu::Role::Upload, "POST", QStringLiteral("/benchsink/{n}"),
            [](const emu::Request&, emu::Response& res) { res.setStatus(200); });
    // The source curl's downloads come from: the same bytes the client fetches, by number.
    e.route(emu::Role::Download, "GET", QStringLiteral("/benchsource/{n}"), [](const emu::Request& req, emu::Response& res) {
      res.setBody(g_source.value(req.param(QStringLiteral("n")).toInt()), "application/octet-stream");
    });
  });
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
  printf("1,000 small files: curl/client ratio down %.2f (client %.2f s, curl %.2f s), up %.2f (client %.2f s, curl %.2f s); goal >= 0.50 both\n",
         down, g_clientDown, g_curlDown, up, g_clientUp, g_curlUp);
  return 0;
}
