#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "sync/intake/eventfilter.h"

// The holding stage finds held changes and pending folder listings by path, so the cost of one
// change does not grow with the number already held. A burst of 100k changes (1,000 folders of
// 100 files) is pushed through on a test clock, beside a burst of 1,000; the per-change ratio is
// printed and should stay near 1.
namespace {

struct Burst {
  qint64 now = 0;
  size_t delivered = 0;
  std::vector<EventPtr> buffer;
  EventFilter filter{[this](EventPtr) { ++delivered; }, [this](EventPtr e) { buffer.push_back(std::move(e)); }};
  Burst() { filter.setClock([this] { return now; }); }

  void run(int folders, int files) {
    for (int d = 0; d < folders; ++d)
      for (int f = 0; f < files; ++f) {
        auto e = std::make_shared<Event>(false, 1, Event::Updated,
                                         QStringLiteral("/sync/folder%1/file%2").arg(d).arg(f));
        filter.claim(e);
        filter.claim(e);  // a repeat, swallowed
      }
    now += 2000;
    filter.push();
    auto again = std::move(buffer);
    buffer.clear();
    for (auto& e : again)
      if (!filter.claim(e)) ++delivered;
  }
};

double nsPerChange(int folders, int files) {
  const auto start = std::chrono::steady_clock::now();
  Burst b;
  b.run(folders, files);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  return double(ns) / double(folders * files);
}

}  // namespace

static void BM_HoldingBurst(benchmark::State& state) {
  const int folders = int(state.range(0));
  for (auto _ : state) {
    Burst b;
    b.run(folders, 100);
    benchmark::DoNotOptimize(b.delivered);
  }
  state.SetItemsProcessed(state.iterations() * folders * 100);
}
BENCHMARK(BM_HoldingBurst)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  nsPerChange(10, 100);  // warm up
  const double small = nsPerChange(10, 100);
  const double large = nsPerChange(1000, 100);
  std::printf("holding stage: %.0f ns per change with 1k held, %.0f ns with 100k held; ratio %.2f (at least 0.5)\n", small,
              large, small / large);
  return 0;
}
