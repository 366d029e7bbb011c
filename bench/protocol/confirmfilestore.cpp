#include "protocol/tasks/confirmfilestore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMap>
#include <QRandomGenerator>
#include <cstdio>

#include "testenv.h"

// A device check reads the service's whole file list of a mountpoint into one store. The store
// must keep a list of 200,000 files from growing the client's memory (the spill), and answer the
// check's lookups fast enough both before and after the spill. The spill file goes to a private
// temporary folder of the run. The last line gives the resident memory that the spilled store
// grew by over that of the store held in memory, with its goal (at most 0.25), and the lookup
// times of both.

namespace {

constexpr int kFiles = 200000;
constexpr int kSpillLimit = 20000;
QMap<int, double> g_growthMiB;        // by spill limit
QMap<int, double> g_lookupNs;         // by spill limit * 2 + (by checksum)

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
  auto store = std::make_unique<Mftp::ConfirmfileStore>(spillAt(limit), QStringLiteral("confirmfiles-bench"));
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
  g_growthMiB[int(state.range(0))] = double(growth) / (1024.0 * 1024.0);
  state.counters["files_held_in_memory"] = held;
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Fill200k)->Arg(kSpillLimit)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// Range 0: the spill limit (0 = never spill); range 1: 0 path lookups, 1 checksum lookups.
static void BM_Lookup(benchmark::State& state) {
  auto store = filledStore(int(state.range(0)));
  const bool byChecksum = state.range(1) == 1;
  QRandomGenerator random(7);
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) {
    const auto wanted = listed(int(random.bounded(kFiles)));
    auto found = byChecksum ? store->get_by_checksum(wanted->checksum) : store->get_by_path(wanted->path);
    if (found->size < 0) state.SkipWithError("a listed file was not found");
    benchmark::DoNotOptimize(found);
  }
  g_lookupNs[int(state.range(0)) * 2 + (byChecksum ? 1 : 0)] = double(timer.nsecsElapsed()) / double(state.iterations());
  state.SetLabel(std::string(store->spilled() ? "spilled" : "in memory") +
                 (byChecksum ? ", by checksum" : ", by path"));
  state.SetItemsProcessed(state.iterations());
}
// A fixed count, so each case fills its store once rather than once per calibration round.
BENCHMARK(BM_Lookup)->Args({0, 0})->Args({0, 1})->Args({kSpillLimit, 0})->Args({kSpillLimit, 1})->Iterations(20000);

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  // The spill database notes every miss at debug level.
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const double spilled = g_growthMiB.value(kSpillLimit, -1), held = g_growthMiB.value(0, -1);
  std::printf("%d files: spilled store grew %.1f MiB, store in memory %.1f MiB: ratio %.2f (goal at most 0.25); "
              "lookups by path %.1f us spilled, %.2f us in memory, by checksum %.1f us spilled, %.2f us in memory\n",
              kFiles, spilled, held, held > 0 ? spilled / held : -1, g_lookupNs.value(kSpillLimit * 2) / 1e3,
              g_lookupNs.value(0) / 1e3, g_lookupNs.value(kSpillLimit * 2 + 1) / 1e3, g_lookupNs.value(1) / 1e3);
  return 0;
}
