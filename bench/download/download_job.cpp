// Download jobs from their start to download_job_completed against the loopback emulator over
// HTTPS, beside curl fetching the same files into files on the same disk in the same run (one
// curl process, an output file per URL, as many connections at a time as the job runs
// downloads):
//   - 10,000 small files of 2 KiB (goal: at least 0.8 of curl's pace);
//   - one large file, MOLVO_BENCH_LARGE_MB MiB (default 1024; goal: the bound below, which the
//     MD5 the job computes and curl does not sets on two cores).
// The ratio is curl's seconds over the job's. The emulator serves both from this process; put on
// cores of its own (MOLVO_BENCH_SERVER_CORES, see EmulatorBench::placeServer), it stands for
// the service as it is, on other machines, and both sides have the pinned cores to themselves.
// Beside them, what bounds both, in the same run: the
// emulator's serving rate (curl with the job's number of connections writing to /dev/null) and,
// for the large file, the rate of MD5 on this machine (`openssl speed`), which the job must
// compute over every byte and curl does not. The last line prints both ratios with their goals.
// For the small files it also prints the pace of one libcurl loop in this process doing the job's
// own work on each file and nothing more (see runLean): how far from curl that work alone is.
//   MOLVO_BENCH_FILES       number of small files (default 10000)
//   MOLVO_BENCH_CONCURRENT  downloads at a time (default 6, the client's own)

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <openssl/evp.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <QMap>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "download/jobs/downloadjob.h"
#include "download/jobs/jobmanager.h"
#include "common/mlogger.h"
#include "download/queue/downloadmanager.h"
#include "emulatorbench.h"
#include "protocol/core/mftp.h"

namespace {

EmulatorBench* g = nullptr;
// CPU seconds of the last run of each side: the job's process (client and emulator), curl, and
// this process while curl ran (the emulator serving it).
double g_jobCpu = 0;
double g_curlCpu = 0;
double g_curlEmulatorCpu = 0;
QString g_jobThreads;
double g_jobSeconds = 0;
double g_curlSeconds = 0;
double g_smallRatio = -1;
double g_largeRatio = -1;
int g_smallFiles = 0;
int g_concurrent = 6;  // MOLVO_BENCH_CONCURRENT: downloads at a time
qint64 g_largeBytes = 0;

struct Files {
  QList<DownloadJobDatabase::File> files;
  QStringList uris;
};

Files publish(int n, const QByteArray& content, const QString& folder) {
  Files out;
  const QString md5 = md5Hex(content);
  for (int i = 0; i < n; ++i) {
    DownloadJobDatabase::File f;
    const QString rel = n == 1 ? QStringLiteral("%1/large.bin").arg(folder)
                               : QStringLiteral("%1/b/%2/f%3.bin").arg(folder).arg(i % 100).arg(i);
    f.uri = QStringLiteral("/tester/laptop/Docs/") + rel;
    f.relativeuri = QStringLiteral("Docs/") + rel;
    f.filename = rel.mid(rel.lastIndexOf(QLatin1Char('/')) + 1);
    f.checksum = md5;
    f.bytes = content.size();
    f.modified = 1600000000;
    f.revision = 1;
    f.status = DownloadJobDatabase::File::Added;
    out.files << f;
    out.uris << f.uri;
  }
  g->emu.call([&](emu::Emulator& e) {
    for (const QString& u : qAsConst(out.uris)) e.account().putFile(u.mid(7), content, 1600000000);
  });
  return out;
}

// Seconds of the job from its start to its completion, -1 when it failed or left files out.
double runJob(const Files& in, const QString& appdir) {
  DownloadJobDescription job;
  job.name = QStringLiteral("bench.%1").arg(QRandomGenerator::global()->generate());
  job.databasepath = appdir + QStringLiteral("/db/jobs/") + job.name + QStringLiteral(".db");
  job.path = appdir + QStringLiteral("/target");
  // A restore goes into a folder the user chose, so one that is there: the job writes only
  // inside it, through its descriptor.
  if (!QDir().mkpath(job.path)) return -1;
  {
    DownloadJob builder(job);
    builder.add(in.files);
    const Error committed = builder.commit();
    if (committed.type() != Error::NoError) {
      std::fprintf(stderr, "job: %s\n", qPrintable(committed.errorString()));
      return -1;
    }
    job.files = builder.jobDescription().files;
    job.bytes = builder.jobDescription().bytes;
    builder.unload(true);
  }
  Downloadmanager dm(g_concurrent, 0, appdir + QStringLiteral("/db"), Credentials());
  Jobmanager jm(appdir + QStringLiteral("/db"));
  dm.subscribe(&jm);
  jm.subscribe(&dm);
  QEventLoop loop;
  Count done;
  QObject::connect(&jm, &Jobmanager::download_job_completed, &loop, [&](Count completed, Count) {
    done = completed;
    loop.quit();
  });
  QElapsedTimer t;
  const QMap<QString, double> threadsBefore = threadSeconds();
  const double cpuBefore = cpuSeconds(RUSAGE_SELF);
  t.start();
  dm.start();
  jm.start();
  jm.addDownloadJob(job);
  loop.exec();
  const double seconds = double(t.nsecsElapsed()) / 1e9;
  g_jobCpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
  const QMap<QString, double> threadsAfter = threadSeconds();
  g_jobThreads = threadUse(threadsBefore, threadsAfter);
  // The download queue's thread runs every transfer, file and store step in turn: when it is
  // busy for nearly all of the job, it is what bounds the job, not the emulator or the disk.
  const QString queueThread = QStringLiteral("Downloadmanager");
  const double queueBusy = threadsAfter.value(queueThread) - threadsBefore.value(queueThread);
  g_jobThreads += QStringLiteral("; the download thread busy %1% of the job, %2 ms per file")
                      .arg(100 * queueBusy / seconds, 0, 'f', 0)
                      .arg(1000 * queueBusy / in.files.size(), 0, 'f', 3);
  jm.stop(false);
  dm.stop(false);
  if (done.files != in.files.size()) std::fprintf(stderr, "job: %lld of %d files done\n", static_cast<long long>(done.files), int(in.files.size()));
  return done.files == in.files.size() ? seconds : -1;
}

// The headers each reference sends with every request, as the client does.
QStringList requestHeaders() {
  return {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
          QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
          QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("laptop").toBase64()),
          QStringLiteral("X-ID: 123456789012")};
}

// Seconds of one curl process fetching every URL into its own file below `into`, `connections`
// at a time, -1 on failure.
double runCurl(const Files& in, const QString& into, int connections) {
  QFile config(g->dir.filePath(QStringLiteral("curl.cfg")));
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  for (const QString& h : requestHeaders())
    config.write(("header = \"" + h + "\"\n").toUtf8());
  for (int i = 0; i < in.uris.size(); ++i)
    config.write(("url = \"" + g->url(emu::Role::Download) + "/mfs" + in.uris.at(i) + "?mode=bin&revision=1\"\noutput = \"" +
                  into + "/" + in.files.at(i).relativeuri + "\"\n")
                     .toUtf8());
  config.close();
  return g->curl({QStringLiteral("--create-dirs"), QStringLiteral("--parallel"), QStringLiteral("--parallel-max"),
                  QString::number(connections), QStringLiteral("-K"), config.fileName()});
}

// The same files, and the job's own work on each, done by one loop of libcurl's multi interface
// in this process with no more than that work: each file's folder made where missing and opened
// beneath the target without following a link, a look that nothing is at the name yet and at
// the room on the volume, the partial file made exclusively, its bytes written and their MD5
// verified, its mode and time set, and an exclusive rename to its name. Its pace against curl's
// tells how far the job's own machinery per file, not the work, keeps it from curl's.
struct LeanTransfer {
  CURL* easy = nullptr;
  int fd = -1;
  int dir = -1;
  int index = -1;
  qint64 bytes = 0;
  EVP_MD_CTX* md = nullptr;
  std::string name, partial;
};

size_t leanWrite(char* p, size_t s, size_t n, void* u) {
  auto* x = static_cast<LeanTransfer*>(u);
  const size_t len = s * n;
  if (::write(x->fd, p, len) != ssize_t(len)) return 0;
  EVP_DigestUpdate(x->md, p, len);
  x->bytes += len;
  return len;
}

// Seconds of that loop with `connections` transfers at a time; -1 when a file failed.
double runLean(const Files& in, const QString& into, int connections) {
  QDir().mkpath(into);
  const int root = ::open(QFile::encodeName(into).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  CURLM* m = curl_multi_init();
  curl_multi_setopt(m, CURLMOPT_MAX_HOST_CONNECTIONS, long(connections));
  curl_slist* h = nullptr;
  for (const QString& header : requestHeaders()) h = curl_slist_append(h, header.toUtf8().constData());
  const QByteArray ca = QFile::encodeName(g->caPath);
  const QString base = g->url(emu::Role::Download) + "/mfs";
  std::vector<LeanTransfer> xs(connections);
  std::set<std::string> made;
  int next = 0, done = 0, bad = 0;
  const int n = in.files.size();
  QElapsedTimer t;
  t.start();
  auto start = [&](LeanTransfer& x) {
    const int i = next++;
    x.index = i;
    const std::string rel = in.files.at(i).relativeuri.toStdString();
    const size_t slash = rel.rfind('/');
    const std::string folder = rel.substr(0, slash);
    // Each folder is made once; the job makes what is missing too.
    size_t pos = 0;
    while (true) {
      pos = folder.find('/', pos + 1);
      const std::string part = folder.substr(0, pos);
      if (!made.count(part)) {
        ::mkdirat(root, part.c_str(), 0777);
        made.insert(part);
      }
      if (pos == std::string::npos) break;
    }
    struct open_how how {};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    x.dir = int(::syscall(SYS_openat2, root, folder.c_str(), &how, sizeof how));
    x.name = rel.substr(slash + 1);
    // What the job looks at first: nothing at the name yet, and room on the volume.
    struct stat st;
    if (::fstatat(x.dir, x.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) ++bad;
    struct statfs sf;
    ::fstatfs(x.dir, &sf);
    x.partial = x.name + ".molvoclouddownload";
    x.fd = ::openat(x.dir, x.partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    x.bytes = 0;
    if (!x.md) x.md = EVP_MD_CTX_new();
    EVP_DigestInit_ex(x.md, EVP_md5(), nullptr);
    if (!x.easy) x.easy = curl_easy_init();
    const QByteArray url = (base + in.uris.at(i) + "?mode=bin&revision=1").toUtf8();
    curl_easy_setopt(x.easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(x.easy, CURLOPT_HTTPHEADER, h);
    curl_easy_setopt(x.easy, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(x.easy, CURLOPT_WRITEFUNCTION, &leanWrite);
    curl_easy_setopt(x.easy, CURLOPT_WRITEDATA, &x);
    curl_easy_setopt(x.easy, CURLOPT_PRIVATE, &x);
    curl_multi_add_handle(m, x.easy);
  };
  for (auto& x : xs)
    if (next < n) start(x);
  while (done < n) {
    int running = 0;
    curl_multi_perform(m, &running);
    CURLMsg* msg;
    int left;
    while ((msg = curl_multi_info_read(m, &left))) {
      if (msg->msg != CURLMSG_DONE) continue;
      LeanTransfer* x = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &x);
      long code = 0;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
      unsigned char d[16];
      unsigned int dl = 0;
      EVP_DigestFinal_ex(x->md, d, &dl);
      const QString hex = QString::fromLatin1(QByteArray(reinterpret_cast<char*>(d), int(dl)).toHex());
      const auto& f = in.files.at(x->index);
      const bool ok = msg->data.result == CURLE_OK && code == 200 && x->bytes == f.bytes && hex == f.checksum;
      if (ok) {
        ::fchmod(x->fd, 0644);
        struct timespec ts[2] = {{0, UTIME_OMIT}, {f.modified, 0}};
        ::futimens(x->fd, ts);
      }
      ::close(x->fd);
      if (ok) {
        if (::renameat2(x->dir, x->partial.c_str(), x->dir, x->name.c_str(), RENAME_NOREPLACE) != 0) ++bad;
      } else
        ++bad;
      ::close(x->dir);
      curl_multi_remove_handle(m, x->easy);
      ++done;
      if (next < n) start(*x);
    }
    if (done < n) curl_multi_poll(m, nullptr, 0, 1000, nullptr);
  }
  const double secs = double(t.nsecsElapsed()) / 1e9;
  for (auto& x : xs) {
    if (x.easy) curl_easy_cleanup(x.easy);
    if (x.md) EVP_MD_CTX_free(x.md);
  }
  curl_slist_free_all(h);
  curl_multi_cleanup(m);
  ::close(root);
  return bad ? -1 : secs;
}

// Seconds of curl fetching every URL with `connections` at a time into /dev/null: what the
// emulator serves when nothing is written; -1 on failure.
double runCurlServing(const Files& in, int connections) {
  QFile config(g->dir.filePath(QStringLiteral("curl-null.cfg")));
  if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  for (const QString& h : requestHeaders())
    config.write(("header = \"" + h + "\"\n").toUtf8());
  for (int i = 0; i < in.uris.size(); ++i)
    config.write(("url = \"" + g->url(emu::Role::Download) + "/mfs" + in.uris.at(i) +
                  "?mode=bin&revision=1\"\noutput = \"/dev/null\"\n")
                     .toUtf8());
  config.close();
  return g->curl({QStringLiteral("--parallel"), QStringLiteral("--parallel-max"), QString::number(connections),
                  QStringLiteral("-K"), config.fileName()});
}

double g_smallServing = -1;  // files per second
double g_largeServing = -1;  // MB per second
double g_md5 = -1;           // MB per second
double g_largeBound = -1;    // the best ratio the large file can reach here

// Job and curl in turn on the same files; the outputs go before the next run.
double compare(benchmark::State& state, const Files& in) {
  double ratio = -1;
  for (auto _ : state) {
    const QString appdir = g->dir.filePath(QStringLiteral("app%1").arg(QRandomGenerator::global()->generate()));
    const double job = runJob(in, appdir);
    QDir(appdir).removeRecursively();
    const QString into = g->dir.filePath(QStringLiteral("curl%1").arg(QRandomGenerator::global()->generate()));
    const double childBefore = cpuSeconds(RUSAGE_CHILDREN);
    const double selfBefore = cpuSeconds(RUSAGE_SELF);
    const double curl = runCurl(in, into, in.files.size() == 1 ? 1 : g_concurrent);
    g_curlCpu = cpuSeconds(RUSAGE_CHILDREN) - childBefore;
    g_curlEmulatorCpu = cpuSeconds(RUSAGE_SELF) - selfBefore;
    QDir(into).removeRecursively();
    if (in.files.size() > 1) {
      const QString leanInto = into + QStringLiteral("-lean");
      const double leanBefore = cpuSeconds(RUSAGE_SELF);
      const double lean = runLean(in, leanInto, g_concurrent);
      QDir(leanInto).removeRecursively();
      if (lean > 0) {
        state.counters["lean_files_per_s"] = in.files.size() / lean;
        std::fprintf(stderr,
                     "the job's file work in one libcurl loop: %.2f s, CPU %.2f s (this process: the loop and the "
                     "emulator); curl over the loop %.2f\n",
                     lean, cpuSeconds(RUSAGE_SELF) - leanBefore, curl / lean);
      }
    }
    if (job < 0 || curl < 0) {
      state.SkipWithError(job < 0 ? "the job did not complete" : "curl failed");
      return -1;
    }
    state.SetIterationTime(job);
    state.counters["job_files_per_s"] = in.files.size() / job;
    state.counters["curl_files_per_s"] = in.files.size() / curl;
    state.counters["job_MB_per_s"] = double(in.files.size()) * in.files.first().bytes / job / 1e6;
    state.counters["curl_MB_per_s"] = double(in.files.size()) * in.files.first().bytes / curl / 1e6;
    ratio = curl / job;
    g_jobSeconds = job;
    g_curlSeconds = curl;
    state.counters["ratio"] = ratio;
    state.counters["job_cpu_s"] = g_jobCpu;
    state.counters["curl_cpu_s"] = g_curlCpu;
    state.counters["curl_emulator_cpu_s"] = g_curlEmulatorCpu;
    std::fprintf(stderr, "job %.2f s, CPU %.2f s (this process: client and emulator) by thread: %s\n", job, g_jobCpu,
                 qPrintable(g_jobThreads));
    std::fprintf(stderr, "curl %.2f s, CPU %.2f s, the emulator meanwhile %.2f s\n", curl, g_curlCpu,
                 g_curlEmulatorCpu);
    const double serving = runCurlServing(in, in.files.size() == 1 ? 1 : g_concurrent);
    if (serving > 0) {
      state.counters["emulator_files_per_s"] = in.files.size() / serving;
      state.counters["emulator_MB_per_s"] = double(in.files.size()) * in.files.first().bytes / serving / 1e6;
      if (in.files.size() == 1) g_largeServing = double(in.files.first().bytes) / serving / 1e6;
      else g_smallServing = in.files.size() / serving;
    }
  }
  return ratio;
}

void BM_SmallFiles(benchmark::State& state) {
  g_smallFiles = int(state.range(0));
  static const Files in = publish(g_smallFiles, QByteArray(2048, 'd'), QStringLiteral("small"));
  g_smallRatio = compare(state, in);
}

void BM_LargeFile(benchmark::State& state) {
  g_largeBytes = state.range(0) << 20;
  static const Files in = publish(1, randomBytes(g_largeBytes), QStringLiteral("large"));
  g_largeRatio = compare(state, in);
  g_md5 = md5Rate() / 1e6;
  state.counters["md5_MB_per_s"] = g_md5;
}

int envOr(const char* name, int fallback) {
  const int v = qEnvironmentVariableIntValue(name);
  return v > 0 ? v : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // At the client's own default level: its debug lines (one per request) are neither made nor
  // written unless a user asks for them.
  MLogger::InitLogging(0, 0, QString(), MLogger::INFO_INT, 0);
  EmulatorBench env;
  g = &env;
  if (!env.start()) return 1;
  env.pointProtocolAt();
  if (env.serverCores.isEmpty())
    std::fprintf(stderr, "the emulator shares the client's cores: the job's threads compete with it for them, curl's "
                         "one thread hardly (MOLVO_BENCH_SERVER_CORES puts it apart)\n");
  else
    std::fprintf(stderr, "the emulator runs on cores %s, apart from the client's\n", qPrintable(env.serverCores));
  Mftp::set_default_device("laptop");
  g_concurrent = envOr("MOLVO_BENCH_CONCURRENT", 6);
  BENCHMARK(BM_SmallFiles)->Arg(envOr("MOLVO_BENCH_FILES", 10000))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  BENCHMARK(BM_LargeFile)->Arg(envOr("MOLVO_BENCH_LARGE_MB", 1024))->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  env.emu.stop();
  std::printf("bounds: the emulator serves %.0f small files/s (%d connections, to /dev/null) and one large file at "
              "%.0f MB/s; MD5 runs at %.0f MB/s\n",
              g_smallServing, g_concurrent, g_largeServing, g_md5);
  if (g_largeBytes > 0 && g_md5 > 0) {
    // The job does what curl does and hashes every byte besides: with both sides' CPU time on
    // the two cores, that is the best the ratio can be when curl keeps them busy.
    const double md5Seconds = double(g_largeBytes) / (g_md5 * 1e6);
    // The emulator's share of the cores counts only while it runs on them.
    const double onTheCores = g_curlCpu + (env.serverCores.isEmpty() ? g_curlEmulatorCpu : 0);
    g_largeBound = md5BoundRatio(g_curlSeconds, onTheCores, md5Seconds);
    std::printf("large file CPU: curl %.2f s and the emulator %.2f s in curl's %.2f s; the job's process %.2f s in "
                "%.2f s; MD5 of the file %.2f s; the ratio is bounded by %.2f\n",
                g_curlCpu, g_curlEmulatorCpu, g_curlSeconds, g_jobCpu, g_jobSeconds, md5Seconds, g_largeBound);
  }
  std::printf("download job against curl into files: %d small files, %d at a time both, ratio %.2f (goal 0.80), one "
              "%lld MiB file ratio %.2f (goal: its bound %.2f)\n",
              g_smallFiles, g_concurrent, g_smallRatio, static_cast<long long>(g_largeBytes >> 20), g_largeRatio,
              g_largeBound);
  return 0;
}
