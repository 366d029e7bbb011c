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
#include "curlreference.h"
#include "sync/transfers/mrestoreevent.h"
#include "sync/transfers/muploadevent.h"

namespace {

SyncTransfersFixture* g = nullptr;
CurlReference* g_curl = nullptr;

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
    // What the engine's start does: the sync folder is the root its files are read and written in.
    FileSystem::set_sync_root(g->local(QString()));
    const QString folder = QStringLiteral("down%1").arg(QRandomGenerator::global()->generate());
    QByteArray config;
    for (int i = 0; i < n; ++i) {
      const QString rel = QStringLiteral("%1/%2/f%3.txt").arg(folder).arg(i % 50).arg(i);
      const SyncManagerMessage::SyncFile f = g->remoteFile(rel, QByteArray::number(i).repeated(64));
      config += g_curl->download(f.remotepath, f.revision, rel);
    }
    auto* e = new MSync::MRestoreEvent(g->remote(folder), MolvoCommon::MUuid());
    QElapsedTimer t;
    t.start();
    const bool ended = SyncTransfersFixture::run(e, 600000);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    if (!ended || !e->wasSuccess()) state.SkipWithError("the restore did not succeed");
    delete e;
    report(state, n, seconds, g_curl->run(config));
    g->stopSync();
  }
}

void BM_Up(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    if (!g->startSync()) state.SkipWithError("no sync folder");
    // What the engine's start does: the sync folder is the root its files are read and written in.
    FileSystem::set_sync_root(g->local(QString()));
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
    QByteArray allocate;
    QByteArray data;
    for (int i = 0; i < n; ++i) {
      const QByteArray body = QByteArray::number(i).repeated(64);
      allocate += g_curl->allocate(QStringLiteral("/Molvo/Sync/curl%1/f%2.txt").arg(tag).arg(i), body);
      data += g_curl->data(firstToken + i, body);
    }
    const double a = g_curl->run(allocate);
    const double d = g_curl->run(data);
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
  SyncTransfersFixture fixture;
  g = &fixture;
  if (!fixture.setUpAll()) return 1;
  CurlReference curl(fixture.emu, dir.path());
  g_curl = &curl;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture.stopSync();
  fixture.dm->stop(false);
  return 0;
}
