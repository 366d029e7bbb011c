// The comparison side of the full state check at scale: case-only renames of every file through
// the locator, and the reduction of local delete roots. Per-item time at 100,000 items should
// stay within 1.5 times that at 10,000; the printed ratio is large over small.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "sync/check/checkpaths.h"
#include "sync/check/renamelocator.h"

namespace {

QSet<MSync::MConfirmFile> files(int n, bool upper) {
  QSet<MSync::MConfirmFile> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    SyncManagerMessage::SyncFile f;
    f.localpath = QStringLiteral("/home/u/Sync/%1/file-%2.txt").arg(i % 100).arg(i);
    if (upper) f.localpath = f.localpath.toUpper();
    f.size = i;
    f.modified = static_cast<uint>(1000 + i);
    out.insert(MSync::MConfirmFile(f));
  }
  return out;
}

QStringList deleteRoots(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QStringLiteral("/home/u/Sync/%1/sub-%2/f").arg(i % 1000).arg(i);
  for (int i = 0; i < 1000; i += 2) out << QStringLiteral("/home/u/Sync/%1").arg(i);
  return out;
}

template <typename F>
double nsPerItem(int n, F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work(n);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  return double(ns) / double(n);
}

void locate(int n) {
  MSync::CaseInsensitiveRenameLocator<MSync::MConfirmFile> loc(files(n, true), files(n, false));
  benchmark::DoNotOptimize(loc.renames.size());
}

void reduce(int n) { benchmark::DoNotOptimize(MSync::reduceToRoots(deleteRoots(n)).size()); }

}  // namespace

static void BM_LocatorCaseRenames(benchmark::State& state) {
  for (auto _ : state) locate(int(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LocatorCaseRenames)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_DeleteRoots(benchmark::State& state) {
  for (auto _ : state) reduce(int(state.range(0)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double ls = nsPerItem(10000, locate), ll = nsPerItem(100000, locate);
  std::printf("locator: %.0f ns per file at 10k, %.0f at 100k; ratio %.2f (at most 1.5)\n", ls, ll, ll / ls);
  const double rs = nsPerItem(10000, reduce), rl = nsPerItem(100000, reduce);
  std::printf("delete roots: %.0f ns per path at 10k, %.0f at 100k; ratio %.2f (at most 1.5)\n", rs, rl, rl / rs);
  return 0;
}
