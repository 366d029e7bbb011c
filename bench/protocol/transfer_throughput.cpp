// Upload and download throughput of the file-protocol tasks against the loopback emulator over
// HTTPS, with no bandwidth limit, set beside curl moving the same bytes to and from the same
// emulator in the same run (ratio = task throughput / curl throughput), and 2,000 small files
// uploaded one after another, beside curl sending the same 2,000 requests over one connection.
// The download is also set beside what bounds it here: the task hashes every byte it writes and
// curl does not, so on two cores curl's and the emulator's processor time plus the MD5 of the
// file (`openssl speed`) bound the ratio. The last lines give the ratios and their goals.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/filesystem.h"
#include "common/mnetworkaccessmanager.h"
#include "emulatorbench.h"
#include "protocol/core/mftp.h"
#include "protocol/transfer/downloadtask.h"
#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uploadfiletask.h"

namespace {

struct Env : EmulatorBench {
  std::unique_ptr<MNetworkAccessManager> manager;
  int serial = 0;
};
Env* g = nullptr;

Mftp::ServerPath root() {
  return Mftp::ServerPath(QStringLiteral("laptop"), QStringLiteral("Docs"), g->dir.path());
}

Mftp::FileMetaData metadataOf(const QString& path, const QByteArray& bytes) {
  Mftp::FileMetaData m;
  m.localpath = path;
  m.size = bytes.size();
  m.checksum = md5Hex(bytes);
  m.modified = quint32(QFileInfo(path).lastModified().toSecsSinceEpoch());
  m.created = m.modified;
  return m;
}

// Runs the task to its end; false when it failed.
bool finish(Mftp::NetworkRequest* task) {
  QEventLoop loop;
  QObject::connect(task, &Mftp::NetworkRequest::finished, &loop, &QEventLoop::quit);
  if (!task->isFinished()) loop.exec();
  const bool ok = task->error().type() == Error::NoError;
  delete task;
  return ok;
}

QStringList commonHeaders() {
  return {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
          QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
          QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("laptop").toBase64()),
          QStringLiteral("X-ID: 123456789012")};
}

QStringList uploadHeaders(const Mftp::FileMetaData& m) {
  const QString t = QStringLiteral("1970-01-01T00:00:00Z+00:00");
  return commonHeaders() << QStringLiteral("MCreated: ") + t << QStringLiteral("MModified: ") + t
                         << QStringLiteral("MMd5: ") + m.checksum << QStringLiteral("MSize: %1").arg(m.size)
                         << QStringLiteral("Content-Type: application/octet-stream");
}

QString uploadUrl(const QString& relative) {
  return g->url(emu::Role::Upload) + QStringLiteral("/mfs/tester/laptop/Docs/") + relative +
         QStringLiteral("?umode=nomultipart");
}

void forget() {
  g->emu.call([](emu::Emulator& e) { e.clearRequests(); });
}

void BM_Upload(benchmark::State& state) {
  const qint64 size = state.range(0);
  const QByteArray bytes = randomBytes(size);
  const QString path = g->dir.filePath(QStringLiteral("up.bin"));
  MolvoTest::writeFile(path, bytes);
  const Mftp::FileMetaData m = metadataOf(path, bytes);
  double task = 0, curl = 0;
  for (auto _ : state) {
    const QString name = QStringLiteral("up%1.bin").arg(++g->serial);
    const QString copy = g->dir.filePath(name);
    QFile::copy(path, copy);
    const Mftp::FileMetaData mm = metadataOf(copy, bytes);
    QElapsedTimer t;
    t.start();
    if (!finish(Mftp::UploadFile(root(), mm, g->manager.get(), 0, g->serial)))
      state.SkipWithError("upload failed");
    const double s = double(t.nsecsElapsed()) / 1e9;
    task += s;
    state.SetIterationTime(s);
    forget();
    QStringList args{QStringLiteral("-o"),   QStringLiteral("/dev/null"), QStringLiteral("-X"),
                     QStringLiteral("POST"), QStringLiteral("-T"),        path};
    for (const QString& h : uploadHeaders(m)) args << QStringLiteral("-H") << h;
    const double c = g->curl(args << uploadUrl(QStringLiteral("curl-") + name));
    if (c < 0) state.SkipWithError("curl failed");
    curl += c;
    forget();
  }
  state.counters["task_MBps"] = double(size) * double(state.iterations()) / task / 1e6;
  state.counters["curl_MBps"] = double(size) * double(state.iterations()) / curl / 1e6;
  state.counters["ratio"] = curl / task;
}

double g_downRatio = 0, g_downBound = 0;
qint64 g_downBytes = 0;

void BM_Download(benchmark::State& state) {
  const qint64 size = state.range(0);
  const QByteArray bytes = randomBytes(size);
  const QString remote = QStringLiteral("/laptop/Docs/down.bin");
  g->emu.call([&](emu::Emulator& e) { e.account().putFile(remote, bytes, 1600000000); });
  Mftp::FileMetaData m;
  m.size = size;
  m.checksum = md5Hex(bytes);
  m.modified = 1600000000;
  m.revision = 1;
  const QString address = QStringLiteral("/tester/laptop/Docs/down.bin");
  double task = 0, curl = 0, busy = 0;
  for (auto _ : state) {
    m.localpath = g->dir.filePath(QStringLiteral("down%1.bin").arg(++g->serial));
    QElapsedTimer t;
    t.start();
    if (!finish(Mftp::Download(address, m, g->manager.get(), nullptr, 0)))
      state.SkipWithError("download failed");
    const double s = double(t.nsecsElapsed()) / 1e9;
    task += s;
    state.SetIterationTime(s);
    QFile::remove(m.localpath);
    QStringList args{QStringLiteral("-o"), m.localpath + QStringLiteral(".curl")};
    for (const QString& h : commonHeaders()) args << QStringLiteral("-H") << h;
    const double childBefore = cpuSeconds(RUSAGE_CHILDREN), selfBefore = cpuSeconds(RUSAGE_SELF);
    const double c = g->curl(args << g->url(emu::Role::Download) + QStringLiteral("/mfs") + address +
                                         QStringLiteral("?mode=bin&revision=1"));
    if (c < 0) state.SkipWithError("curl failed");
    curl += c;
    busy += cpuSeconds(RUSAGE_CHILDREN) - childBefore + cpuSeconds(RUSAGE_SELF) - selfBefore;
    QFile::remove(m.localpath + QStringLiteral(".curl"));
    forget();
  }
  state.counters["task_MBps"] = double(size) * double(state.iterations()) / task / 1e6;
  state.counters["curl_MBps"] = double(size) * double(state.iterations()) / curl / 1e6;
  state.counters["ratio"] = curl / task;
  const double md5 = md5Rate();
  g_downRatio = curl / task;
  g_downBound = md5 > 0 ? md5BoundRatio(curl, busy, double(size) * double(state.iterations()) / md5) : 0;
  g_downBytes = size;
  state.counters["bound"] = g_downBound;
}

// The ratio of the small uploads, for the last line; 0 until they ran.
double g_smallRatio = 0, g_smallTask = 0, g_smallCurl = 0;
int g_smallCount = 0;

// Three rounds, each the client's 2,000 uploads and then curl's: a round's two halves run under
// the same load, and the median round's ratio stands, so that one half caught by a busy moment
// does not decide the figure. Every round uploads new files, both sides.
// MOLVO_BENCH_SMALL_FILES=<n> sends fewer, for a run under callgrind.
void BM_SmallFiles(benchmark::State& state) {
  const int fewer = qEnvironmentVariableIntValue("MOLVO_BENCH_SMALL_FILES");
  const int count = fewer > 0 ? fewer : int(state.range(0));
  g_smallCount = count;
  constexpr int kRounds = 3;
  std::vector<QByteArray> contents;
  for (int i = 0; i < count; ++i) contents.push_back(randomBytes(1024));
  std::vector<double> ratios;
  double task = 0, curl = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRounds; ++r) {
      const int round = ++g->serial;
      QList<Mftp::FileMetaData> files;
      QString config;
      for (int i = 0; i < count; ++i) {
        const QString path = g->dir.filePath(QStringLiteral("small-%1-%2.bin").arg(round).arg(i));
        MolvoTest::writeFile(path, contents[size_t(i)]);
        files << metadataOf(path, contents[size_t(i)]);
        // "next" resets every option, so each request names its CA again.
        config += QStringLiteral(
                      "url = \"%1\"\nrequest = \"POST\"\nupload-file = \"%2\"\noutput = \"/dev/null\"\n"
                      "cacert = \"%3\"\nfail\n")
                      .arg(uploadUrl(QStringLiteral("curl%1/s%2.bin").arg(round).arg(i)), path, g->caPath);
        for (const QString& h : uploadHeaders(files[i])) config += QStringLiteral("header = \"%1\"\n").arg(h);
        if (i + 1 < count) config += QStringLiteral("next\n");
      }
      const QString configPath = g->dir.filePath(QStringLiteral("curl.cfg"));
      MolvoTest::writeFile(configPath, config.toUtf8());

      QElapsedTimer t;
      t.start();
      for (int i = 0; i < count; ++i) {
        if (!finish(Mftp::UploadFile(root(), files[i], g->manager.get(), 0, i + 1))) {
          state.SkipWithError("upload failed");
          return;
        }
      }
      const double s = double(t.nsecsElapsed()) / 1e9;
      forget();
      const double c = g->curl({QStringLiteral("-K"), configPath});
      forget();
      if (c < 0) {
        state.SkipWithError("curl failed");
        return;
      }
      task += s;
      curl += c;
      ratios.push_back(c / s);
      fprintf(stderr, "round %d: client %.0f files/s, curl %.0f files/s, ratio %.2f\n", r + 1, count / s,
              count / c, c / s);
    }
    state.SetIterationTime(task);
  }
  std::sort(ratios.begin(), ratios.end());
  g_smallRatio = ratios[ratios.size() / 2];
  g_smallTask = double(count) * double(ratios.size()) / task;
  g_smallCurl = double(count) * double(ratios.size()) / curl;
  state.counters["task_files_per_s"] = g_smallTask;
  state.counters["curl_files_per_s"] = g_smallCurl;
  state.counters["ratio"] = g_smallRatio;
}

}  // namespace

BENCHMARK(BM_Upload)->Arg(64 << 20)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Download)->Arg(64 << 20)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFiles)->Arg(2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Env env;
  g = &env;
  if (!env.start()) return 1;
  // The files are read and written in a folder of the client's own, as the sync folder is.
  FileSystem::set_sync_root(env.dir.path());
  env.manager = std::make_unique<MNetworkAccessManager>();
  env.pointProtocolAt();
  RateController::initialize(6, 0);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_downRatio > 0)
    printf("%lld MiB download into a file: curl/task ratio %.2f; goal >= 1.00, bounded here by %.2f (MD5 besides curl's "
           "work on two cores)\n",
           static_cast<long long>(g_downBytes >> 20), g_downRatio, g_downBound);
  if (g_smallRatio > 0)
    printf(
        "%d small uploads: curl/client ratio %.2f (median of three rounds; client %.0f files/s, curl %.0f "
        "files/s); goal >= 0.90\n",
        g_smallCount, g_smallRatio, g_smallTask, g_smallCurl);
  env.manager.reset();
  env.emu.stop();
  return 0;
}
