// The upload pipeline against the loopback emulator over HTTPS, each case beside curl sending
// the same requests to the same emulator in the same run (ratio = pipeline speed / curl speed):
// 2,000 small files from the stub's start to their `finished`, beside curl sending each file's
// allocate and data request over one connection per host (files/s); and one 1 GiB file through
// the pipeline beside what the pipeline itself must do, done by the tools: `md5sum` of the file
// (its allocation names the MD5), then curl allocating it and posting its bytes to the address
// the allocation gave (MB/s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "common/filesystem.h"
#include "emulator/uploadservice.h"
#include "emulatorbench.h"
#include "protocol/transfer/ratecontroller.h"
#include "upload/engine/uploadstub.h"

namespace {

struct Env : EmulatorBench {
  std::shared_ptr<mupl::uploadstub> stub;
  std::shared_ptr<mupl::root> root;
  int serial = 0;
  int open = 0;
  int failed = 0;
  QEventLoop* idle = nullptr;
};
Env* g = nullptr;

// Uploads the files through the stub and waits for every `finished`; seconds, -1 on a failure.
double pipeline(const QStringList& paths) {
  g->open = paths.size();
  g->failed = 0;
  QElapsedTimer t;
  t.start();
  for (const QString& p : paths) g->stub->start(mupl::uploaddata::create(g->root, p));
  // Sleeps until the last `finished`: a loop of processEvents(flags, ms) would never wait (it
  // drops WaitForMoreEvents) and would take a core from the threads being measured.
  if (g->open > 0) {
    QEventLoop loop;
    g->idle = &loop;
    loop.exec();
    g->idle = nullptr;
  }
  const double s = double(t.nsecsElapsed()) / 1e9;
  return g->failed ? -1 : s;
}

// An allocation the service answers for curl's data request, made beforehand.
QString preallocate(const QString& remote, qint64 size, const QString& md5) {
  const QString base = g->url(emu::Role::Upload);
  return g->emu.call([&](emu::Emulator& e) {
    auto& st = e.state<emu::UploadService>();
    const QString token = QStringLiteral("curl%1").arg(st.nextToken++);
    st.allocations.insert(token, emu::UploadService::Allocation{remote, size, md5.toLatin1()});
    return base + QStringLiteral("/upload/v1/") + token;
  });
}

void forget() {
  g->emu.call([](emu::Emulator& e) {
    e.clearRequests();
    // The service keeps what it takes: each round uploads into an empty backup folder.
    e.account().remove(QStringLiteral("/laptop/Docs"), true);
    e.account().addDevice(QStringLiteral("laptop"));
    e.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    e.state<emu::UploadService>().complete.clear();
    e.state<emu::UploadService>().dataPosts.clear();
  });
}

QString curlHeaders() {
  return QStringLiteral("header = \"Authorization: Bearer %1\"\nheader = \"X-ID: 123456789012\"\n")
      .arg(QString::fromLatin1(TokenFixture::get().token));
}

void BM_SmallFiles(benchmark::State& state) {
  const int count = int(state.range(0));
  double mine = 0, curl = 0;
  for (auto _ : state) {
    const int round = ++g->serial;
    QStringList paths;
    QString config;
    for (int i = 0; i < count; ++i) {
      const QByteArray bytes = randomBytes(1024);
      const QString path = g->dir.filePath(QStringLiteral("r%1/s%2.bin").arg(round).arg(i));
      MolvoTest::writeFile(path, bytes);
      paths << path;
      const QString remote = QStringLiteral("/laptop/Docs/curl%1/s%2.bin").arg(round).arg(i);
      const QString body = QStringLiteral("{\\\"path\\\":\\\"%1\\\",\\\"bytes\\\":1024,\\\"md5\\\":\\\"%2\\\","
                                          "\\\"created\\\":\\\"1970-01-01T00:00:00+00:00\\\","
                                          "\\\"modified\\\":\\\"1970-01-01T00:00:00+00:00\\\"}")
                               .arg(remote, md5Hex(bytes));
      config += QStringLiteral("url = \"%1\"\ndata = \"%2\"\nheader = \"Content-Type: application/json\"\n"
                               "output = \"/dev/null\"\ncacert = \"%3\"\n")
                    .arg(g->url(emu::Role::Api) + QStringLiteral("/files/v1/allocate"), body, g->caPath) +
                curlHeaders() + QStringLiteral("next\n");
      config += QStringLiteral("url = \"%1\"\nrequest = \"POST\"\nupload-file = \"%2\"\noutput = \"/dev/null\"\n"
                               "cacert = \"%3\"\nfail\nheader = \"Content-Type: application/octet-stream\"\n")
                    .arg(preallocate(remote, 1024, md5Hex(bytes)), path, g->caPath) +
                curlHeaders();
      if (i + 1 < count) config += QStringLiteral("next\n");
    }
    const QString configPath = g->dir.filePath(QStringLiteral("curl.cfg"));
    MolvoTest::writeFile(configPath, config.toUtf8());
    forget();
    const double s = pipeline(paths);
    if (s < 0) state.SkipWithError("an upload failed");
    mine += s;
    state.SetIterationTime(s);
    const double c = g->curl({QStringLiteral("-K"), configPath});
    if (c < 0) state.SkipWithError("curl failed");
    curl += c;
    forget();
  }
  state.counters["pipeline_files_per_s"] = double(count) * double(state.iterations()) / mine;
  state.counters["curl_files_per_s"] = double(count) * double(state.iterations()) / curl;
  state.counters["ratio"] = curl / mine;
}

void BM_LargeFile(benchmark::State& state) {
  const qint64 size = state.range(0);
  const QString path = g->dir.filePath(QStringLiteral("large.bin"));
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray block = randomBytes(16 << 20);
    for (qint64 done = 0; done < size; done += block.size()) f.write(block);
  }
  QCryptographicHash h(QCryptographicHash::Md5);
  {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    h.addData(&f);
  }
  const QString md5 = QString::fromLatin1(h.result().toHex());
  g->emu.call([](emu::Emulator& e) { e.state<emu::UploadService>().keepBytes = false; });
  double mine = 0, curl = 0;
  for (auto _ : state) {
    const int round = ++g->serial;
    const QString copy = g->dir.filePath(QStringLiteral("large%1.bin").arg(round));
    QFile::rename(path, copy);
    const double s = pipeline({copy});
    QFile::rename(copy, path);
    if (s < 0) state.SkipWithError("the upload failed");
    mine += s;
    state.SetIterationTime(s);
    forget();
    QElapsedTimer hashing;
    hashing.start();
    QProcess md5sum;
    md5sum.start(QStringLiteral("md5sum"), {path});
    const bool hashed = md5sum.waitForFinished(-1) && md5sum.exitCode() == 0 &&
                        md5sum.readAllStandardOutput().left(32) == md5.toLatin1();
    const double h = double(hashing.nsecsElapsed()) / 1e9;
    // The allocation, then the data to the address it names (the emulator numbers them in order).
    const int token = g->emu.call([](emu::Emulator& e) { return e.state<emu::UploadService>().nextToken; });
    const QString remote = QStringLiteral("/laptop/Docs/curl-large%1.bin").arg(round);
    const QString body = QStringLiteral("{\\\"path\\\":\\\"%1\\\",\\\"bytes\\\":%2,\\\"md5\\\":\\\"%3\\\","
                                        "\\\"created\\\":\\\"1970-01-01T00:00:00+00:00\\\","
                                        "\\\"modified\\\":\\\"1970-01-01T00:00:00+00:00\\\"}")
                             .arg(remote)
                             .arg(size)
                             .arg(md5);
    const QString config =
        QStringLiteral("url = \"%1\"\ndata = \"%2\"\nheader = \"Content-Type: application/json\"\noutput = \"/dev/null\"\n")
            .arg(g->url(emu::Role::Api) + QStringLiteral("/files/v1/allocate"), body) +
        curlHeaders() +
        QStringLiteral("next\nurl = \"%1/upload/v1/%2\"\nrequest = \"POST\"\nupload-file = \"%3\"\noutput = \"/dev/null\"\n"
                       "header = \"Content-Type: application/octet-stream\"\ncacert = \"%4\"\nfail\n")
            .arg(g->url(emu::Role::Upload))
            .arg(token)
            .arg(path, g->caPath) +
        curlHeaders();
    const QString configPath = g->dir.filePath(QStringLiteral("curl-large.cfg"));
    MolvoTest::writeFile(configPath, config.toUtf8());
    const double c = g->curl({QStringLiteral("-K"), configPath});
    const bool stored = g->emu.call([&](emu::Emulator& e) { return e.state<emu::UploadService>().complete.contains(remote); });
    if (!hashed || c < 0 || !stored) state.SkipWithError("md5sum or curl failed");
    curl += h + c;
    state.counters["md5sum_s"] = h;
    forget();
  }
  state.counters["pipeline_MBps"] = double(size) * double(state.iterations()) / mine / 1e6;
  state.counters["curl_MBps"] = double(size) * double(state.iterations()) / curl / 1e6;
  state.counters["ratio"] = curl / mine;
  QFile::remove(path);
}

}  // namespace

BENCHMARK(BM_SmallFiles)->Arg(2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeFile)->Arg(qint64(1) << 30)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Env env;
  g = &env;
  if (!env.start()) return 1;
  RateController::initialize(6, 0);
  QDir().mkpath(env.dir.filePath(QStringLiteral("data/db")));
  if (mupl::initializeuploader(env.dir.filePath(QStringLiteral("data/db/reque_")),
                               g->url(emu::Role::Api) + QStringLiteral("/files/v1/allocate"))
          .type() != Error::NoError)
    return 1;
  env.stub = mupl::uploadstub::create();
  env.root = mupl::root::create(env.dir.path(), QStringLiteral("/laptop/Docs"));
  // The files lie in a folder of the client's own, as a sync or backup folder is: read as the
  // program reads them there.
  FileSystem::set_sync_root(env.dir.path());
  QObject::connect(env.stub.get(), &mupl::uploadstub::finished, [](std::shared_ptr<mupl::uploadrequest>, Error e) {
    if (--g->open == 0 && g->idle) g->idle->quit();
    if (e.type() != Error::NoError) {
      ++g->failed;
      qWarning() << "upload failed:" << e.errorString();
    }
  });

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  env.emu.stop();
  return 0;
}
