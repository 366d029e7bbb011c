// The cost of deciding about one local change: the block index, the folder cache and the path
// blacklist asked about it, with 100k cached folders and 10k blocks beside 1k folders and no
// blocks, in the same run. "ratio" is the small setup's time per change / the large one's; the
// goal is at least 0.5 (the decision must not grow with what the engine holds).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchmain.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/block.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"

namespace {

const QString kLocal = QStringLiteral("/home/u/Sync");
const QString kRemote = QStringLiteral("/u/Molvo/Sync");
constexpr int kChanges = 100000;

QString folderPath(int i) { return QStringLiteral("%1/top/d%2").arg(kLocal).arg(i); }

// A database of `folders` folders below one parent, loaded into a context with `blocks`
// blocked uploads; the time per change of the decision's lookups.
double nsPerChange(const QString& dbPath, int folders, int blocks) {
  auto data = std::make_shared<MSync::syncdata>(kRemote, kLocal, QStringLiteral("u"), QString(), dbPath);
  {
    MDao::MSyncDatabase db(dbPath, data);
    db.isValid();
    db.startTransaction();
    auto make = [](const QString& local, const QString& remote, qint64 parent) {
      MSync::MSyncFolder f;
      f.mLocalPath = local;
      f.mRemotePath = remote;
      f.mBasePath = kLocal;
      f.mParentID = parent;
      f.mValid = true;
      return f;
    };
    auto root = make(kLocal, kRemote, -1);
    db.insertFolder(&root);
    auto top = make(kLocal + "/top", kRemote + "/top", root.databaseID());
    db.insertFolder(&top);
    for (int i = 0; i < folders; ++i) {
      auto f = make(folderPath(i), QStringLiteral("%1/top/d%2").arg(kRemote).arg(i), top.databaseID());
      db.insertFolder(&f);
    }
    db.endTransaction(true);
    db.shutdown();
  }
  auto context = std::make_shared<MSync::msynccontext>(data);
  MSync::engine::resetBlocks();
  if (MSync::engine::buildComponents(context).type() != Error::NoError) return -1;
  for (int i = 0; i < blocks; ++i)
    MSync::BlockIndex::AddBlockedEvent(
        MSync::Block(MSync::BlockedUploadFile, QStringLiteral("%1/blocked%2.txt").arg(folderPath(i % folders)).arg(i),
                     nullptr));
  if (blocks > 0 && !MSync::engine::blocksActive()) return -1;  // the blocks were refused
  QStringList paths;
  for (int i = 0; i < kChanges; ++i) paths.append(QStringLiteral("%1/f%2.txt").arg(folderPath((i * 7919) % folders)).arg(i));
  QElapsedTimer t;
  t.start();
  int kept = 0;
  for (const QString& p : paths) {
    const bool blocked = MSync::engine::blocksActive() &&
                         MSync::engine::queryLocal(1, p) == MSync::engine::BlockAnswer::Discard;
    const bool known = MSync::engine::folderCacheContains(context, p.section(QLatin1Char('/'), 0, -2));
    const bool listed = MSync::engine::blacklistIgnores(context, p, false);
    kept += !blocked && known && !listed;
  }
  const double ns = double(t.nsecsElapsed()) / kChanges;
  benchmark::DoNotOptimize(kept);
  MSync::engine::resetBlocks();
  MSync::engine::shutdownDatabase(context);
  return ns;
}

void BM_Decision(benchmark::State& state) {
  QTemporaryDir dir;
  double small = 0, large = 0;
  for (auto _ : state) {
    small = nsPerChange(dir.filePath(QStringLiteral("small.db")), 1000, 0);
    large = nsPerChange(dir.filePath(QStringLiteral("large.db")), 100000, 10000);
  }
  if (small < 0 || large < 0) {
    state.SkipWithError("the sync database or its blocks could not be set up");
    return;
  }
  state.counters["small_ns"] = small;
  state.counters["large_ns"] = large;
  state.counters["ratio"] = large > 0 ? small / large : 0;
  std::printf("decision per change: %.0f ns with 1k folders and no blocks, %.0f ns with 100k folders and 10k blocks: "
              "ratio %.2f (goal >= 0.5)\n",
              small, large, large > 0 ? small / large : 0);
}
BENCHMARK(BM_Decision)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

MOLVO_BENCH_MAIN()
