// How close the bandwidth controllers keep transfers to a set limit, with their real timers.
// Readers pull as fast as they are allowed to, the way the network layer drains an upload
// device or a download's reply; after a second of warm-up the bytes of the next three seconds
// are counted and set beside the limit (ratio 1.00 = exactly the limit).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

#include "protocol/transfer/downloadratecontroller.h"
#include "protocol/transfer/ratecontroller.h"
#include "protocol/transfer/uploaddevice.h"

namespace {

constexpr int WarmupMs = 1000;
constexpr int MeasureMs = 3000;

QString g_body;

// Runs the event loop for the warm-up and the measurement; returns the bytes counted in the
// measurement and its real length in seconds.
template <typename Count>
std::pair<qint64, double> measure(Count& counted) {
  QEventLoop loop;
  QTimer::singleShot(WarmupMs, &loop, &QEventLoop::quit);
  loop.exec();
  counted = 0;
  QElapsedTimer timer;
  timer.start();
  QTimer::singleShot(MeasureMs, &loop, &QEventLoop::quit);
  loop.exec();
  return {counted, double(timer.nsecsElapsed()) / 1e9};
}

void report(benchmark::State& state, qint64 bytes, double seconds, qint64 limit) {
  const double rate = double(bytes) / seconds;
  state.SetIterationTime(seconds);
  state.counters["limit_Bps"] = double(limit);
  state.counters["achieved_Bps"] = rate;
  state.counters["ratio"] = rate / double(limit);
}

void BM_UploadLimit(benchmark::State& state) {
  const qint64 limit = state.range(0);
  const int count = int(state.range(1));
  RateController* rc = RateController::instance();
  rc->changeRate(limit);
  for (auto _ : state) {
    qint64 counted = 0;
    std::vector<std::unique_ptr<Mftp::UploadDevice>> devices;
    QByteArray buf(65536, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
      devices.push_back(std::make_unique<Mftp::UploadDevice>(g_body, QFileInfo(g_body).size()));
      Mftp::UploadDevice* d = devices.back().get();
      d->open(QIODevice::ReadOnly);
      const auto drain = [d, &buf, &counted] {
        for (;;) {
          if (d->atEnd()) d->seek(0);
          const qint64 n = d->read(buf.data(), buf.size());
          if (n <= 0) return;
          counted += n;
        }
      };
      QObject::connect(d, &QIODevice::readyRead, d, drain, Qt::QueuedConnection);
      // The network layer also comes back on its own as the socket drains.
      auto* poll = new QTimer(d);
      QObject::connect(poll, &QTimer::timeout, d, drain);
      poll->start(20);
    }
    const auto [bytes, seconds] = measure(counted);
    report(state, bytes, seconds, limit);
  }
  rc->changeRate(0);
}

void BM_DownloadLimit(benchmark::State& state) {
  const qint64 limit = state.range(0);
  const int count = int(state.range(1));
  for (auto _ : state) {
    Mftp::DownloadRateController controller;
    controller.init(limit);
    qint64 counted = 0;
    QObject context;
    for (int i = 0; i < count; ++i) {
      const qint64 id = i + 1;
      // A reply whose 4096-byte read buffer is always full again when asked.
      const auto readyRead = [&controller, &counted, id] {
        for (;;) {
          const qint64 grant = controller.reserveBytes(4096, id);
          if (grant < 1) {
            controller.addStarved(id);
            return;
          }
          counted += grant;
        }
      };
      QObject::connect(&controller, &Mftp::DownloadRateController::starvedDownloadsGogo, &context, readyRead);
      QObject::connect(&controller, &Mftp::DownloadRateController::otherDownloadsGogo, &context, readyRead);
      auto* arrival = new QTimer(&context);
      QObject::connect(arrival, &QTimer::timeout, &context, readyRead);
      arrival->start(20);
    }
    const auto [bytes, seconds] = measure(counted);
    report(state, bytes, seconds, limit);
  }
}

void limits(benchmark::internal::Benchmark* b) {
  for (qint64 limit : {100000, 1000000, 10000000, 50000000})
    for (int devices : {1, 3}) b->Args({limit, devices});
}

}  // namespace

BENCHMARK(BM_UploadLimit)->Apply(limits)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadLimit)->Apply(limits)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  g_body = dir.path() + QStringLiteral("/body.bin");
  {
    QFile f(g_body);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) return 1;
    f.write(QByteArray(8 << 20, 'u'));
  }
  RateController::initialize(6, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
