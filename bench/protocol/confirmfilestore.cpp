#include "protocol/tasks/confirmfilestore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>

// A device check reads the service's whole file list of a mountpoint into one store. The store
// must keep a list of 200,000 files from growing the client's memory (the spill), and answer the
// check's lookups fast enough both before and after the spill.

namespace {

constexpr int kFiles = 200000;

std::shared_ptr<Mftp::ConfirmFile> listed(int i) {
  auto file = std::make_shared<Mftp::ConfirmFile>();
  file->path = QStringLiteral("/laptop/Documents/projects/folder-%1/file-%2.txt").arg(i / 50).arg(i);
  file->checksum = QStringLiteral("%1").arg(quint64(i) * 2654435761ULL, 32, 16, QLatin1Char('0'));
  file->size = i;
  return file;
}

std::function<bool(int)> spillAt(int limit) {
  if (limit == 0) return [](int) { return false; };
  return [limit](int count) { return count >= limit; };
}

std::unique_ptr<Mftp::ConfirmfileStore> filledStore(int limit, qint64* peakGrowth = nullptr) {
  const qint64 before = get_ram_usage();
  qint64 peak = before;
  auto store = std::make_unique<Mftp::ConfirmfileStore>(spillAt(limit), QStringLiteral("bench.db"));
  for (int i = 0; i < kFiles; ++i) {
    store->add(listed(i));
    if (i % 1000 == 0) peak = std::max(peak, get_ram_usage());
  }
  peak = std::max(peak, get_ram_usage());
  if (peakGrowth) *peakGrowth = peak - before;
  return store;
}

}  // namespace

// Range: the spill limit (0 = never spill). Reports how far resident memory grew while filling.
// The spilled run is registered first, so the in-memory run cannot reuse memory freed by it.
static void BM_Fill200k(benchmark::State& state) {
  qint64 growth = 0;
  int held = 0;
  for (auto _ : state) {
    auto store = filledStore(int(state.range(0)), &growth);
    held = store->spilled() ? store->pendingCount() : store->count();
    benchmark::DoNotOptimize(store.get());
  }
  state.counters["rss_growth_MiB"] = double(growth) / (1024.0 * 1024.0);
  state.counters["files_held_in_memory"] = held;
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Fill200k)->Arg(20000)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// Range 0: the spill limit (0 = never spill); range 1: 0 path lookups, 1 checksum lookups.
static void BM_Lookup(benchmark::State& state) {
  auto store = filledStore(int(state.range(0)));
  const bool byChecksum = state.range(1) == 1;
  QRandomGenerator random(7);
  for (auto _ : state) {
    const auto wanted = listed(int(random.bounded(kFiles)));
    auto found = byChecksum ? store->get_by_checksum(wanted->checksum) : store->get_by_path(wanted->path);
    if (found->size < 0) state.SkipWithError("a listed file was not found");
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(std::string(store->spilled() ? "spilled" : "in memory") +
                 (byChecksum ? ", by checksum" : ", by path"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lookup)->Args({0, 0})->Args({0, 1})->Args({20000, 0})->Args({20000, 1});

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The spill database notes every miss at debug level.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
