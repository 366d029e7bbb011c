// Local change intake end to end: 100k new files (1,000 folders of 100) written into a watched
// sync folder, through the inotify back end, the watcher, the holding stage and the change
// handling up to the event queue, beside a bare inotify read loop over the same file
// operations, in the same run. Both are timed from the first file operation to the last
// arrival: the last event read by the bare loop, the last file taken into an upload at the
// queue (the queue batches files into upload events, so files are counted, not events).
// The holding stage runs on a clock a hundred times faster than real time, so its one second
// hold costs 10 ms of waiting and not the run's length. "ratio" is bare time / pipeline time;
// the goal is at least 0.5.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

#include "benchmain.h"
#include "platform/filewatch.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "sync/events/mabstractevent.h"
#include "sync/intake/eventfilter.h"
#include "sync/intake/fsevents.h"
#include "testenv.h"

namespace {

constexpr int kFolders = 1000;
constexpr int kFiles = 100;
constexpr int kTotal = kFolders * kFiles;
constexpr qint64 kStallMs = 180000;

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

QString folderPath(const QString& root, int d) { return QStringLiteral("%1/d%2").arg(root).arg(d); }

// What each thread of this process used so far, by thread name: CPU time and how often it was
// switched out (voluntarily: it slept, or had to: preempted). Read from /proc; the numbers show
// where a run's time goes and how often each thread woke for its share of the changes.
struct ThreadUse {
  double cpuMs = 0;
  long voluntary = 0;
  long involuntary = 0;
};
using ThreadUses = std::map<std::string, ThreadUse>;

ThreadUses threadUses() {
  ThreadUses uses;
  const long ticks = ::sysconf(_SC_CLK_TCK);
  const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& tid : tids) {
    QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid));
    if (!status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
    std::string name;
    ThreadUse use;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("Name:")) name = line.mid(5).trimmed().toStdString();
      else if (line.startsWith("voluntary_ctxt_switches:")) use.voluntary = line.mid(24).trimmed().toLong();
      else if (line.startsWith("nonvoluntary_ctxt_switches:")) use.involuntary = line.mid(27).trimmed().toLong();
    }
    // utime and stime are fields 14 and 15; the name in parentheses may hold blanks.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 12) use.cpuMs = (fields[11].toDouble() + fields[12].toDouble()) * 1000.0 / double(ticks);
    ThreadUse& sum = uses[name];
    sum.cpuMs += use.cpuMs;
    sum.voluntary += use.voluntary;
    sum.involuntary += use.involuntary;
  }
  return uses;
}

// The use of the writer thread, taken by itself as it ends.
ThreadUse ownUse() {
  rusage r{};
  ::getrusage(RUSAGE_THREAD, &r);
  ThreadUse use;
  use.cpuMs = (double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
  use.voluntary = r.ru_nvcsw;
  use.involuntary = r.ru_nivcsw;
  return use;
}

void printUses(const char* side, const ThreadUses& before, const ThreadUses& after, const ThreadUse& writer) {
  std::printf("%s: writer %.0f ms cpu, %ld+%ld switches", side, writer.cpuMs, writer.voluntary, writer.involuntary);
  for (const auto& [name, use] : after) {
    if (name == "writer") continue;
    const auto it = before.find(name);
    const ThreadUse was = it == before.end() ? ThreadUse{} : it->second;
    const double cpu = use.cpuMs - was.cpuMs;
    if (cpu < 20) continue;
    std::printf("; %s %.0f ms cpu, %ld+%ld switches", name.c_str(), cpu, use.voluntary - was.voluntary,
                use.involuntary - was.involuntary);
  }
  std::printf("\n");
}

void makeFolders(const QString& root) {
  for (int d = 0; d < kFolders; ++d) QDir().mkpath(folderPath(root, d));
}

// The file operations of one run, on a thread of their own: each file made, written, closed.
// The time of the first operation goes to `started`, read once the thread is joined.
std::thread writeFiles(const QString& root, std::atomic<bool>* failed, Clock::time_point* started,
                       ThreadUse* use) {
  return std::thread([root, failed, started, use] {
    ::pthread_setname_np(::pthread_self(), "writer");
    std::vector<QByteArray> names;
    names.reserve(kTotal);
    for (int d = 0; d < kFolders; ++d)
      for (int f = 0; f < kFiles; ++f)
        names.push_back(QFile::encodeName(QStringLiteral("%1/file%2.txt").arg(folderPath(root, d)).arg(f)));
    *started = Clock::now();
    static const char content[] = "contents";
    for (const QByteArray& name : names) {
      const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, content, sizeof content - 1) != ssize_t(sizeof content - 1)) failed->store(true);
      if (fd >= 0) ::close(fd);
    }
    *use = ownUse();
  });
}

// The bare loop: the back end's mask on every folder, events read and walked until every file
// has been closed after writing. -1 when the kernel dropped events.
double bareMs(const QString& root) {
  makeFolders(root);
  const int fd = ::inotify_init1(IN_CLOEXEC);
  if (fd < 0) return -1;
  const uint32_t mask = Platform::FileWatchBackend::watchMask();
  ::inotify_add_watch(fd, QFile::encodeName(root).constData(), mask);
  for (int d = 0; d < kFolders; ++d) ::inotify_add_watch(fd, QFile::encodeName(folderPath(root, d)).constData(), mask);
  std::atomic<bool> failed{false};
  Clock::time_point started;
  ThreadUse writerUse;
  const ThreadUses before = threadUses();
  std::thread writer = writeFiles(root, &failed, &started, &writerUse);
  alignas(inotify_event) char buffer[64 * 1024];
  int closed = 0;
  bool overflow = false;
  while (closed < kTotal && !overflow) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t off = 0; off < n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(buffer + off);
      off += ssize_t(sizeof(inotify_event) + ev->len);
      if (ev->mask & IN_Q_OVERFLOW) overflow = true;
      if (ev->mask & IN_CLOSE_WRITE) ++closed;
    }
  }
  const Clock::time_point done = Clock::now();
  writer.join();
  printUses("bare", before, threadUses(), writerUse);
  ::close(fd);
  if (overflow || failed || closed < kTotal) return -1;
  return msBetween(started, done);
}

// The pipeline: a started sync engine on this thread, its events run by a stand-in that
// counts the files of each upload event as it finishes.
struct Pipeline {
  QSet<QString> files;
  QStringList otherEvents;  // anything but uploads: a check after dropped kernel events
  Clock::time_point lastFile;

  Pipeline() {
    MSync::MAbstractEvent::setRunner([this](MSync::MAbstractEvent* e) {
      QPointer<MSync::MAbstractEvent> p(e);
      QMetaObject::invokeMethod(
          e,
          [this, p] {
            if (!p) return;
            if (p->eventType() == MSync::MAbstractEvent::Upload) {
              const int before = files.size();
              for (const QString& path : p->paths()) files.insert(path);
              if (files.size() != before) lastFile = Clock::now();
            } else {
              otherEvents << MSync::MAbstractEvent::typeName(p->eventType());
            }
            p->finish(Error());
          },
          Qt::QueuedConnection);
    });
  }
  ~Pipeline() { MSync::MAbstractEvent::setRunner(nullptr); }

  // -1 when the engine did not start, the files were not all written or did not all arrive.
  double run(const QString& base) {
    QDir().mkpath(base + "/app");
    auto data = std::make_shared<MSync::syncdata>(QStringLiteral("/u/Molvo/Sync"), base + "/Sync", QStringLiteral("u"),
                                                  base + "/app", base + "/app/sync.db");
    if (MSync::SyncSetup().start(data).type() != Error::NoError) return -1;
    data->confirmed = MolvoCommon::MUuid("{1e0a1b00-0000-1000-8000-000000000001}");
    makeFolders(data->local);
    MSync::MSyncManager::setEventTickInterval(10);
    MSync::MSyncManager manager{MSync::ConfigData{}};
    if (manager.start(data).type() != Error::NoError) return -1;
    const qint64 origin = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer real;
    real.start();
    manager.fileSystemEvents()->holdingStage()->setClock([origin, real] { return origin + real.elapsed() * 100; });
    std::atomic<bool> failed{false};
    Clock::time_point started;
    ThreadUse writerUse;
    const ThreadUses before = threadUses();
    std::thread writer = writeFiles(data->local, &failed, &started, &writerUse);
    // Given up when nothing new arrived for a while (the kernel dropped events).
    // The loop sleeps until something happens, as an application's does (processEvents with a
    // time limit never sleeps: it would spin on the cores the writer and the engine share);
    // the timer wakes it for the checks.
    QTimer wake;
    wake.start(50);
    QElapsedTimer waited;
    waited.start();
    int seen = 0;
    while (files.size() < kTotal && waited.elapsed() < kStallMs) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      if (files.size() != seen) {
        seen = files.size();
        waited.restart();
      }
    }
    writer.join();
    printUses("pipeline", before, threadUses(), writerUse);
    const bool complete = files.size() >= kTotal;
    if (!complete)
      std::fprintf(stderr, "pipeline: %d of %d files arrived; other events: %s\n", int(files.size()), kTotal,
                   qPrintable(otherEvents.join(QLatin1Char(' '))));
    // The last upload event ends before the engine stops.
    waited.restart();
    while (manager.queue()->isProcessing() && waited.elapsed() < kStallMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    manager.stop([] {});
    if (!complete || failed) return -1;
    return msBetween(started, lastFile);
  }
};

void BM_Intake(benchmark::State& state) {
  double bare = 0, pipeline = 0;
  for (auto _ : state) {
    const QString bareRoot = MolvoTest::makeTempFolder(QStringLiteral("bare"));
    bare = bareMs(bareRoot);
    const QString pipelineBase = MolvoTest::makeTempFolder(QStringLiteral("pipeline"));
    {
      Pipeline p;
      pipeline = p.run(pipelineBase);
    }
    QDir(bareRoot).removeRecursively();
    QDir(pipelineBase).removeRecursively();
  }
  std::printf("bare %.0f ms, pipeline %.0f ms (-1: incomplete)\n", bare, pipeline);
  if (bare < 0 || pipeline < 0) {
    state.SkipWithError("the files were not all written or not all reported");
    return;
  }
  state.counters["bare_ms"] = bare;
  state.counters["pipeline_ms"] = pipeline;
  state.counters["ratio"] = bare / pipeline;
  std::printf("100k new files: bare inotify loop %.0f ms, watcher to queue %.0f ms: ratio %.2f (goal >= 0.5)\n", bare,
              pipeline, bare / pipeline);
}
BENCHMARK(BM_Intake)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

MOLVO_BENCH_MAIN()
