// A 10,000-file download job from its start to download_job_completed against the loopback
// emulator over HTTPS, beside curl fetching the same 10,000 URLs over one connection in the same
// run; prints files per second of both and the ratio (job / curl).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "download/jobs/downloadjob.h"
#include "download/jobs/jobmanager.h"
#include "download/queue/downloadmanager.h"
#include "emulatorbench.h"
#include "protocol/core/mftp.h"

namespace {

EmulatorBench* g = nullptr;

void BM_DownloadJob(benchmark::State& state) {
  const int n = int(state.range(0));
  QStringList uris;
  QList<DownloadJobDatabase::File> files;
  const QByteArray content(2048, 'd');
  const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
  for (int i = 0; i < n; ++i) {
    DownloadJobDatabase::File f;
    f.uri = QStringLiteral("/tester/laptop/Docs/b/%1/f%2.bin").arg(i % 100).arg(i);
    f.relativeuri = QStringLiteral("Docs/b/%1/f%2.bin").arg(i % 100).arg(i);
    f.filename = QStringLiteral("f%1.bin").arg(i);
    f.checksum = md5;
    f.bytes = content.size();
    f.modified = 1600000000;
    f.revision = 1;
    f.status = DownloadJobDatabase::File::Added;
    files << f;
    uris << f.uri;
  }
  g->emu.call([&](emu::Emulator& e) {
    for (const QString& u : uris) e.account().putFile(u.mid(7), content, 1600000000);
  });
  for (auto _ : state) {
    const QString appdir = g->dir.filePath(QStringLiteral("app%1").arg(QRandomGenerator::global()->generate()));
    DownloadJobDescription job;
    job.name = QStringLiteral("bench.%1").arg(QRandomGenerator::global()->generate());
    job.databasepath = appdir + QStringLiteral("/db/jobs/") + job.name + QStringLiteral(".db");
    job.path = appdir + QStringLiteral("/target");
    {
      DownloadJob builder(job);
      builder.add(files);
      if (builder.commit().type() != Error::NoError) state.SkipWithError("cannot build the job");
      job.files = builder.jobDescription().files;
      job.bytes = builder.jobDescription().bytes;
      builder.unload(true);
    }
    Downloadmanager dm(6, 0, appdir + QStringLiteral("/db"), Credentials());
    Jobmanager jm(appdir + QStringLiteral("/db"));
    dm.subscribe(&jm);
    jm.subscribe(&dm);
    QEventLoop loop;
    QObject::connect(&jm, &Jobmanager::download_job_completed, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    dm.start();
    jm.start();
    jm.addDownloadJob(job);
    loop.exec();
    const double jobSeconds = double(t.nsecsElapsed()) / 1e9;
    jm.stop(false);
    dm.stop(false);

    QFile config(g->dir.filePath(QStringLiteral("curl.cfg")));
    config.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const QString& h : {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
                             QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
                             QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("laptop").toBase64()),
                             QStringLiteral("X-ID: 123456789012")})
      config.write(("header = \"" + h + "\"\n").toUtf8());
    for (const QString& u : uris)
      config.write(("url = \"" + g->url(emu::Role::Download) + "/mfs" + u + "?mode=bin&revision=1\"\noutput = \"/dev/null\"\n").toUtf8());
    config.close();
    QProcess curl;
    QElapsedTimer c;
    c.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("--cacert"), g->caPath,
                                        QStringLiteral("-K"), config.fileName()});
    curl.waitForFinished(-1);
    const double curlSeconds = double(c.nsecsElapsed()) / 1e9;
    state.SetIterationTime(jobSeconds);
    state.counters["job_files_per_s"] = n / jobSeconds;
    state.counters["curl_files_per_s"] = curl.exitCode() == 0 ? n / curlSeconds : 0;
    state.counters["ratio"] = curl.exitCode() == 0 ? curlSeconds / jobSeconds : 0;
  }
}

BENCHMARK(BM_DownloadJob)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  EmulatorBench env;
  g = &env;
  if (!env.start()) return 1;
  env.pointProtocolAt();
  Mftp::set_default_device("laptop");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  env.emu.stop();
  return 0;
}
