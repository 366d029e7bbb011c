// The comparison side of the full state check at scale: case-only renames of every file through
// the locator, and the reduction of local delete roots. Per-item time at 100,000 items should
// stay within 1.5 times that at 10,000; the printed ratio is large over small.
//
// The locator's inputs (two sets of file records, one the other's names in capitals) are the
// fixture: both sets are built before the clock starts, and the time is that of the locator
// alone, its construction making its three output lists. Each size takes the best of ten
// runs, so a neighbour's burst on a shared machine does not decide the ratio.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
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

// Every file renamed to capitals: the renamed names as the comparison's first set, the names
// that vanished as its second, each made as the comparison makes it (a copy of one side less
// the other).
struct CaseRenames {
  explicit CaseRenames(int n) : onDisk(files(n, true)), inDatabase(files(n, false)) {
    renamed = QSet<MSync::MConfirmFile>(onDisk).subtract(inDatabase);
    vanished = QSet<MSync::MConfirmFile>(inDatabase).subtract(onDisk);
  }
  QSet<MSync::MConfirmFile> onDisk, inDatabase;
  QSet<MSync::MConfirmFile> renamed;
  QSet<MSync::MConfirmFile> vanished;
};

QStringList deleteRoots(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << QStringLiteral("/home/u/Sync/%1/sub-%2/f").arg(i % 1000).arg(i);
  for (int i = 0; i < 1000; i += 2) out << QStringLiteral("/home/u/Sync/%1").arg(i);
  return out;
}

using Clock = std::chrono::steady_clock;
double nanosSince(Clock::time_point start) {
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

void locate(const CaseRenames& in) {
  MSync::CaseInsensitiveRenameLocator<MSync::MConfirmFile> loc(in.renamed, in.vanished);
  benchmark::DoNotOptimize(loc.renames.size());
}

// The best of `runs` locator passes over one prepared input, per file. The output lists are
// freed after the clock stops.
double locatorNsPerFile(int n, int runs) {
  const CaseRenames in(n);
  double best = 0;
  for (int r = 0; r < runs; ++r) {
    const auto start = Clock::now();
    MSync::CaseInsensitiveRenameLocator<MSync::MConfirmFile> loc(in.renamed, in.vanished);
    const double ns = nanosSince(start);
    benchmark::DoNotOptimize(loc.renames.size());
    best = r == 0 ? ns : std::min(best, ns);
  }
  return best / double(n);
}

void reduce(int n) { benchmark::DoNotOptimize(MSync::reduceToRoots(deleteRoots(n)).size()); }

double reduceNsPerPath(int n) {
  const auto start = Clock::now();
  reduce(n);
  return nanosSince(start) / double(n);
}

}  // namespace

static void BM_LocatorCaseRenames(benchmark::State& state) {
  const CaseRenames in(int(state.range(0)));
  for (auto _ : state) locate(in);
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
  const double ls = locatorNsPerFile(10000, 10), ll = locatorNsPerFile(100000, 10);
  std::printf("locator: %.0f ns per file at 10k, %.0f at 100k; ratio %.2f (at most 1.5)\n", ls, ll, ll / ls);
  const double rs = reduceNsPerPath(10000), rl = reduceNsPerPath(100000);
  std::printf("delete roots: %.0f ns per path at 10k, %.0f at 100k; ratio %.2f (at most 1.5)\n", rs, rl, rl / rs);
  return 0;
}
