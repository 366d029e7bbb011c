#include <benchmark/benchmark.h>

#include "common/util.h"

// The name checks run on every path that is sent to the service, so they must stay cheap
// for long paths.
static void BM_NameChecks(benchmark::State& state) {
  const QString path =
      QStringLiteral("/Users/someone/Documents/Projects/") + QString(int(state.range(0)), 'a');
  for (auto _ : state) {
    benchmark::DoNotOptimize(Util::contains_emojii(path));
    benchmark::DoNotOptimize(Util::contains_illegal_ascii(path));
    benchmark::DoNotOptimize(Util::contains_invalid_windows_char(path));
  }
  state.SetBytesProcessed(state.iterations() * path.size() * 2);
}
BENCHMARK(BM_NameChecks)->Arg(64)->Arg(1024);

static void BM_UrlEncode(benchmark::State& state) {
  const QString path = QStringLiteral("/Backup/My Folder/report 2026+final?.pdf");
  for (auto _ : state) benchmark::DoNotOptimize(Util::urlEncode(path));
}
BENCHMARK(BM_UrlEncode);

static void BM_SizeCalc(benchmark::State& state) {
  qint64 n = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Util::SizeCalc(n));
    n = (n * 7) % (qint64(1) << 41);
  }
}
BENCHMARK(BM_SizeCalc);

BENCHMARK_MAIN();
