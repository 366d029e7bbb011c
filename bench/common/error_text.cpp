#include <benchmark/benchmark.h>

#include "common/error.h"

// How expensive it is to describe an error, which every failing request does at least once.
static void BM_ErrorString(benchmark::State& state) {
  int t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Error(Error::ErrorType(t), QString()).errorString());
    t = (t + 1) % 55;
  }
}
BENCHMARK(BM_ErrorString);

BENCHMARK_MAIN();
