// 2,000 small files through the sync transfer events against the loopback emulator over HTTPS:
// down (a restore of a remote folder: one listing, then the download event) and up (one upload
// event: allocation and data for each file), each beside curl making the same requests over one
// connection in the same run. Prints files per second of both and the ratio (events / curl).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "../../tests/sync/transfers/synctransfersfixture.h"
#include "sync/transfers/mrestoreevent.h"
#include "sync/transfers/muploadevent.h"

namespace {

SyncTransfersFixture* g = nullptr;
QTemporaryDir* g_dir = nullptr;

QString caFile() {
  const QString path = g_dir->filePath(QStringLiteral("ca.pem"));
  if (!QFileInfo::exists(path)) SyncTransfersFixture::write(path, emu::Emulator::caCertificate().toPem());
  return path;
}

QByteArray curlHeaders() {
  QByteArray out;
  for (const QString& h : {QStringLiteral("Authorization: Bearer ") + QString::fromLatin1(TokenFixture::get().token),
                           QStringLiteral("User-Agent: curl"), QStringLiteral("x-mftp-version: 2.4"),
                           QStringLiteral("X-Mfs-DeviceName-Base64: ") + QString::fromLatin1(QByteArray("Molvo").toBase64()),
                           QStringLiteral("X-ID: 123456789012")})
    out += ("header = \"" + h + "\"\n").toUtf8();
  // Options of one transfer: "next" starts the next one without them.
  out += ("cacert = \"" + caFile() + "\"\nfail\n").toUtf8();
  return out;
}

// Runs curl over one config file while the emulator (in this thread) answers; seconds taken,
// or -1 when curl failed.
double runCurl(QByteArray config) {
  if (config.endsWith("next\n")) config.chop(5);
  const QString path = g_dir->filePath(QStringLiteral("curl.cfg"));
  SyncTransfersFixture::write(path, config);
  QProcess curl;
  QElapsedTimer t;
  t.start();
  curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-f"), QStringLiteral("--cacert"), caFile(),
                                      QStringLiteral("-K"), path});
  emu::Emulator::waitFor([&] { return curl.state() == QProcess::NotRunning; }, 600000);
  const double seconds = double(t.nsecsElapsed()) / 1e9;
  if (curl.exitCode() != 0) qWarning("curl: %s", curl.readAllStandardError().left(400).constData());
  return curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0 ? seconds : -1;
}

void report(benchmark::State& state, int n, double events, double curl) {
  state.SetIterationTime(events);
  state.counters["events_files_per_s"] = n / events;
  state.counters["curl_files_per_s"] = curl > 0 ? n / curl : 0;
  state.counters["ratio"] = curl > 0 ? curl / events : 0;
}

void BM_Down(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    if (!g->startSync()) state.SkipWithError("no sync folder");
    const QString folder = QStringLiteral("down%1").arg(QRandomGenerator::global()->generate());
    QByteArray config = curlHeaders();
    for (int i = 0; i < n; ++i) {
      const QString rel = QStringLiteral("%1/%2/f%3.txt").arg(folder).arg(i % 50).arg(i);
      const SyncManagerMessage::SyncFile f = g->remoteFile(rel, QByteArray::number(i).repeated(64));
      config += ("url = \"" + g->base(emu::Role::Download) + "/mfs" + f.remotepath + "?mode=bin&revision=" +
                 QString::number(f.revision) + "\"\noutput = \"/dev/null\"\n")
                    .toUtf8();
    }
    auto* e = new MSync::MRestoreEvent(g->remote(folder), MolvoCommon::MUuid());
    QElapsedTimer t;
    t.start();
    const bool ended = SyncTransfersFixture::run(e, 600000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!ended || !e->wasSuccess()) state.SkipWithError("the restore did not succeed");
    delete e;
    report(state, n, seconds, runCurl(config));
    g->stopSync();
  }
}

void BM_Up(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    if (!g->startSync()) state.SkipWithError("no sync folder");
    auto* e = new MSync::MUploadEvent(true);
    for (int i = 0; i < n; ++i) {
      const QString path = g->local(QStringLiteral("up/%1/f%2.txt").arg(i % 50).arg(i));
      SyncTransfersFixture::write(path, QByteArray::number(i).repeated(64));
      e->AddToUploadEvent(path);
    }
    QElapsedTimer t;
    t.start();
    const bool ended = SyncTransfersFixture::run(e, 600000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!ended || !e->wasSuccess()) state.SkipWithError("the upload did not succeed");
    delete e;

    // The same two requests per file: the allocation, then the data to the address it names
    // (the emulator numbers its upload addresses in order).
    emu::UploadService& service = g->emu.state<emu::UploadService>();
    const int firstToken = service.nextToken;
    const QString tag = QString::number(QRandomGenerator::global()->generate());
    // Each transfer is one block of the config ("next" between them), with its own headers.
    QByteArray allocate;
    QByteArray data;
    for (int i = 0; i < n; ++i) {
      const QByteArray body = QByteArray::number(i).repeated(64);
      const QString json = QStringLiteral(R"({"path":"/Molvo/Sync/curl%1/f%2.txt","bytes":%3,"md5":"%4","created":"2020-09-13T12:26:40+00:00","modified":"2020-09-13T12:26:40+00:00"})")
                               .arg(tag)
                               .arg(i)
                               .arg(body.size())
                               .arg(SyncTransfersFixture::md5(body));
      allocate += curlHeaders() + ("url = \"" + g->base(emu::Role::Api) + "/files/v1/allocate\"\ndata = \"" +
                   QString(json).replace(QLatin1Char('"'), QStringLiteral("\\\"")) + "\"\noutput = \"/dev/null\"\nnext\n")
                      .toUtf8();
      const QString file = g_dir->filePath(QStringLiteral("body%1").arg(i));
      SyncTransfersFixture::write(file, body);
      data += curlHeaders() + ("url = \"" + g->base(emu::Role::Upload) + "/upload/v1/" + QString::number(firstToken + i) +
               "\"\ndata-binary = \"@" + file + "\"\noutput = \"/dev/null\"\nnext\n")
                  .toUtf8();
    }
    const double a = runCurl(allocate);
    const double d = runCurl(data);
    report(state, n, seconds, a > 0 && d > 0 ? a + d : -1);
    g->stopSync();
  }
}

BENCHMARK(BM_Down)->Arg(2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Up)->Arg(2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  g_dir = &dir;
  SyncTransfersFixture fixture;
  g = &fixture;
  if (!fixture.setUpAll()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.stopSync();
  fixture.dm->stop(false);
  return 0;
}
