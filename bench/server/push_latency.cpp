/*
 * Runs an in-process emulator, the sync engine and a plain WebSocket client together, and times
 * one pushed record on its way to both receivers. The rig has to be started before any round and
 * stopped afterwards. Each round clears the engine's time stamp, pushes a record and turns the
 * event loop until both sides have noted an arrival. The registered benchmark reports the engine's
 * latency alone; a second series of rounds in main collects both latencies for the printed
 * medians.
 */
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QWebSocket>
#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/oidcprovider.h"
#include "emulator/push.h"
#include "queueobserver.h"
#include "server/push/mnote.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "sync/events/mabstractevent.h"
#include "testenv.h"

// From the push host's NEW_UPLOAD frame to the download event started by the sync engine's
// queue, beside a bare WebSocket client that receives the same frame in the same run. The
// medians are printed with their ratio (target: the engine within 3 times the bare client).
namespace {

using Clock = std::chrono::steady_clock;

struct Rig {
  std::unique_ptr<TLSConfig> tls;
  std::unique_ptr<emu::Emulator> emu;
  std::shared_ptr<MSync::syncdata> data;
  std::unique_ptr<MSync::MSyncManager> manager;
  std::unique_ptr<MolvoTest::QueueObserver> observer;
  std::unique_ptr<QWebSocket> bare;
  int bareFrames = 0;
  Clock::time_point bareAt;
  int sent = 0;
  // When the queue started the last download event (nanoseconds of the steady clock).
  std::atomic<qint64> engineNs{0};

  // Spins the event loop without sleeping, so that no wait of ours lands in a measurement.
  static bool spin(const std::function<bool()>& done, int timeoutMs = 10000) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the clock, so work finished by the last processEvents call
    // still counts as success even past the deadline.
    while (!done()) {
      if (Clock::now() > end) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
  }

  bool start() {
    tls = std::make_unique<TLSConfig>(emu::Emulator::caCertificate().toPem());
    if (!tls->isValid()) return false;
    emu = std::make_unique<emu::Emulator>();
    if (!emu->start()) return false;
    QUrl ws = emu->url(emu::Role::Push);
    ws.setScheme(QStringLiteral("wss"));
    const QString token = emu::OidcProvider::of(*emu).issueLegacyToken(QStringLiteral("alice"));
    MNote::mnote::configure(ws, QStringLiteral("Desktop_Bench"),
                            [token](MNote::CredentialsReply reply) { reply(QStringLiteral("alice"), token, true); });
    observer = std::make_unique<MolvoTest::QueueObserver>();
    // Each Download event overwrites the stamp, so the latest one stands; other event types leave
    // it alone. Every event gets the same answer, Complete.
    observer->setPolicy([this](MSync::MAbstractEvent* e) {
      if (e->eventType() == MSync::MAbstractEvent::Download)
        engineNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
      return MolvoTest::QueueObserver::Complete;
    });
    const QString base = MolvoTest::makeTempFolder(QStringLiteral("bench"));
    QDir().mkpath(base + QStringLiteral("/app"));
    data = std::make_shared<MSync::syncdata>(QStringLiteral("/alice/Molvo/Sync"), base + QStringLiteral("/Sync"),
                                             QStringLiteral("alice"), base + QStringLiteral("/app"),
                                             base + QStringLiteral("/app/sync.db"));
    if (MSync::SyncSetup().start(data).type() != Error::NoError) return false;
    manager = std::make_unique<MSync::MSyncManager>(MSync::ConfigData{});
    if (manager->start(data).type() != Error::NoError) return false;
    if (!MolvoTest::QueueObserver::waitFor([&] { return !data->confirmed.isNull(); })) return false;

    bare = std::make_unique<QWebSocket>();
    QObject::connect(bare.get(), &QWebSocket::connected, bare.get(), [this] {
      bare->sendTextMessage(QStringLiteral("{\"SUBSCRIBE\":{\"path\":\"ALL\",\"UA\":\"bare\"}}"));
    });
    // Connected before open(), so the subscription reply is counted too and a ready rig starts its
    // rounds with bareFrames at 1.
    QObject::connect(bare.get(), &QWebSocket::textMessageReceived, bare.get(), [this](const QString&) {
      ++bareFrames;
      bareAt = Clock::now();
    });
    // The bare client signs in through the URL path, with the same user and token that the
    // credentials callback gives the engine.
    QUrl bareUrl = ws;
    bareUrl.setPath(QStringLiteral("/ws/alice/") + token);
    bare->open(bareUrl);
    // The subscription reply is the bare client's first frame.
    return MolvoTest::QueueObserver::waitFor([&] { return bareFrames == 1 && emu::Push::of(*emu).subscribedCount() == 2; });
  }

  // Both receivers are taken down before the emulator that serves them.
  void stop() {
    bare.reset();
    manager->stop([] {});
    manager.reset();
    MNote::mnote::shutdown();
    observer.reset();
    emu.reset();
  }

  // One frame to both clients; the two latencies in microseconds, or false on a time-out.
  bool once(double* engineUs, double* bareUs) {
    // Zero means that no download has started yet. It must be set before the push, or the previous
    // round's stamp would end the wait at once.
    engineNs = 0;
    const int bareBefore = bareFrames;
    emu::PushRecord r;
    // The counter is never reset, so each round names a new path: f1.txt, then f2.txt, and so on.
    r.from = QStringLiteral("/alice/Molvo/Sync/f%1.txt").arg(++sent);
    r.md5 = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    r.size = 1;
    r.modified = 1700000000;
    // Both latencies share this start, so the emulator's own work in pushRecord is part of each.
    const auto t0 = Clock::now();
    emu::Push::of(*emu).pushRecord(r);
    // Waiting for both sides keeps a late arrival out of the next round. On a time-out the two
    // outputs stay unwritten.
    if (!spin([&] { return engineNs != 0 && bareFrames > bareBefore; })) return false;
    const Clock::time_point engineAt{std::chrono::nanoseconds(engineNs.load())};
    *engineUs = std::chrono::duration<double, std::micro>(engineAt - t0).count();
    *bareUs = std::chrono::duration<double, std::micro>(bareAt - t0).count();
    return true;
  }
};

Rig* g_rig = nullptr;

// Takes a copy because sorting reorders it. An even count yields the upper middle value: for 100
// samples, index 50, the 51st smallest. An empty list gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

static void BM_PushFrameToSyncQueue(benchmark::State& state) {
  for (auto _ : state) {
    double engine = 0, bare = 0;
    if (!g_rig->once(&engine, &bare)) {
      state.SkipWithError("no event in time");
      break;
    }
    // SetIterationTime expects seconds, so 250 microseconds is passed as 0.00025.
    state.SetIterationTime(engine / 1e6);
  }
}
BENCHMARK(BM_PushFrameToSyncQueue)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  Rig rig;
  if (!rig.start()) {
    std::fprintf(stderr, "the push rig did not start\n");
    return 1;
  }
  // Benchmark functions receive only their State, so the rig reaches them through this pointer,
  // which must be set before the benchmarks run.
  g_rig = &rig;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::vector<double> engine, bare;
  for (int i = 0; i < 100; ++i) {
    double e = 0, b = 0;
    // A time-out ends the series early, and the medians then cover only the rounds completed so
    // far.
    if (!rig.once(&e, &b)) break;
    engine.push_back(e);
    bare.push_back(b);
  }
  const double me = median(engine), mb = median(bare);
  std::printf("push frame to sync queue: median %.0f us; bare WebSocket client: median %.0f us; ratio %.2f (target at most 3)\n",
              me, mb, mb > 0 ? me / mb : 0.0);
  rig.stop();
  return 0;
}
