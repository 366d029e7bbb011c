// A 10,000-file folder moved remotely to another parent, repeated on the local sync folder by
// the remote move event (disk and rows), with the time per moved row of the event and of its
// row work alone, beside a bare SQLite update of the same rows on the same schema, on a plain
// connection to the same database: file rows are keyed by their folder row, so the move
// rewrites the folder rows by prefix (their triggers included) and the file rows kept with full
// paths below the folder (none here), and then commits. Of the 10,101 rows moved, only the 101
// folder rows change: the times per row are per changed row. The last line gives the ratio of
// the event's row work to the bare update of the same rows and its goal (at most 2).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncsetup.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/mmoveevent.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "testenv.h"

namespace {

constexpr int kFiles = 10000;

void makeTree(const QString& root) {
  for (int i = 0; i < kFiles; ++i) {
    const QString dir = QStringLiteral("%1/sub-%2").arg(root).arg(i % 100);
    if (i < 100) QDir().mkpath(dir);
    QFile f(QStringLiteral("%1/file-%2.txt").arg(dir).arg(i));
    if (f.open(QIODevice::WriteOnly)) f.write("0123456789");
  }
}

struct Folder {
  std::shared_ptr<MSync::msynccontext> ctx;
  QString local;
  QString database;

  bool setUp() {
    const QString base = MolvoTest::makeTempFolder(QStringLiteral("move"));
    auto data = std::make_shared<MSync::syncdata>(QStringLiteral("/u/Molvo/Sync"), base + "/Sync", QStringLiteral("u"),
                                                  base, base + "/sync.db");
    if (MSync::SyncSetup().start(data).type() != Error::NoError) return false;
    local = data->local;
    database = base + "/sync.db";
    ctx = std::make_shared<MSync::msynccontext>(data);
    MSync::context_instance::mInstance = std::make_shared<MSync::context_instance>(ctx);
    ctx->mIgnoreList = std::make_shared<MSync::MIgnoreList>();
    if (MSync::engine::buildComponents(ctx).type() != Error::NoError) return false;
    makeTree(local + "/src");
    QDir().mkpath(local + "/dst");
    ctx->mDatabase->startTransaction();
    for (int i = 0; i < kFiles; ++i) {
      const QString rel = QStringLiteral("src/sub-%1/file-%2.txt").arg(i % 100).arg(i);
      MSync::MSyncFile row{QFileInfo(local + '/' + rel)};
      row.setRemotePath(data->remote + '/' + rel);
      row.setChecksum(QStringLiteral("781e5e245d69b566979b86e28d23f2c7"));
      row.setLocalSize(10);
      row.setFolderId(ctx->mFolderCache->AddPathsForFile(local + '/' + rel));
      row.setLocalState(MSync::UpdatedFileState);
      ctx->mDatabase->insertFile(row);
    }
    ctx->mDatabase->endTransaction(true);
    ctx->mFolderCache->AddPathsForFolder(local + "/dst");
    return true;
  }
  void tearDown() {
    MSync::engine::shutdownDatabase(ctx);
    ctx->reset();
  }
};

// Seconds for the event to move "src" below "dst", or -1.
double moveByEvent() {
  Folder f;
  if (!f.setUp()) return -1;
  MSync::MMoveEvent e(QStringLiteral("/u/Molvo/Sync/src"), QStringLiteral("/u/Molvo/Sync/dst/src"));
  QEventLoop loop;
  QObject::connect(&e, &MSync::MAbstractEvent::eventCompleted, &loop, &QEventLoop::quit);
  QElapsedTimer t;
  t.start();
  e.startEvent();
  loop.exec();
  const double s = t.nsecsElapsed() / 1e9;
  const bool ok = e.wasSuccess() && QFileInfo::exists(f.local + "/dst/src/sub-7/file-7.txt");
  f.tearDown();
  return ok ? s : -1;
}

// Seconds for the folder cache to rename the rows alone, after the disk rename.
double rowsOnly() {
  Folder f;
  if (!f.setUp()) return -1;
  QDir().rename(f.local + "/src", f.local + "/dst/src");
  QElapsedTimer t;
  t.start();
  const bool ok = f.ctx->mFolderCache->DoRename(f.local + "/src", f.local + "/dst/src", QStringLiteral("/u/Molvo/Sync/src"),
                                                QStringLiteral("/u/Molvo/Sync/dst/src"));
  const double s = t.nsecsElapsed() / 1e9;
  f.tearDown();
  return ok ? s : -1;
}

struct Bare {
  double update = -1;
  double commit = -1;
};

// Seconds for the bare UPDATEs of the rows below "src" and for their commit, the rows read into
// the connection's cache first as they are in the engine's own.
Bare bareStatement() {
  Folder f;
  if (!f.setUp()) return {};
  f.tearDown();
  Bare b;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
    db.setDatabaseName(f.database);
    if (db.open()) {
      QSqlQuery q(db);
      q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
      q.exec(QStringLiteral("SELECT count(mwc_localpath), count(mwc_remotepath), sum(length(mwc_checksum)) FROM mwt_files "
                            "WHERE mwc_localpath > '' AND mwc_remotepath > ''"));
      const QString oldLocal = f.local + "/src", oldRemote = QStringLiteral("/u/Molvo/Sync/src");
      QSqlQuery orphans(db);
      q.prepare(QStringLiteral("UPDATE mwt_folders SET mwc_localpath = :newlocal || substr(mwc_localpath, :cut), "
                               "mwc_remotepath = :newremote || substr(mwc_remotepath, :rcut) "
                               "WHERE mwc_localpath = :old OR (mwc_localpath > :lo AND mwc_localpath < :hi)"));
      q.bindValue(QStringLiteral(":newlocal"), f.local + "/dst/src");
      q.bindValue(QStringLiteral(":cut"), oldLocal.size() + 1);
      q.bindValue(QStringLiteral(":newremote"), QStringLiteral("/u/Molvo/Sync/dst/src"));
      q.bindValue(QStringLiteral(":rcut"), oldRemote.size() + 1);
      q.bindValue(QStringLiteral(":old"), oldLocal);
      q.bindValue(QStringLiteral(":lo"), oldLocal + '/');
      q.bindValue(QStringLiteral(":hi"), oldLocal + '0');
      orphans.prepare(QStringLiteral("UPDATE mwt_filerows SET mwc_lname = :newlocal || substr(mwc_lname, :cut) "
                                     "WHERE mwc_ldir = 0 AND mwc_lname > :lo AND mwc_lname < :hi"));
      orphans.bindValue(QStringLiteral(":newlocal"), f.local + "/dst/src");
      orphans.bindValue(QStringLiteral(":cut"), oldLocal.size() + 1);
      orphans.bindValue(QStringLiteral(":lo"), oldLocal + '/');
      orphans.bindValue(QStringLiteral(":hi"), oldLocal + '0');
      QElapsedTimer t;
      db.transaction();
      t.start();
      // The folder and its 100 subfolders; no file row is kept with a full path below it.
      const bool updated = q.exec() && q.numRowsAffected() == 101 && orphans.exec() && orphans.numRowsAffected() == 0;
      const qint64 u = t.nsecsElapsed();
      q.finish();
      orphans.finish();
      if (db.commit() && updated) {
        b.update = u / 1e9;
        b.commit = (t.nsecsElapsed() - u) / 1e9;
      }
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bare"));
  return b;
}

}  // namespace

static void BM_RemoteFolderMove(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(moveByEvent());
}
BENCHMARK(BM_RemoteFolderMove)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The machine may be shared: each side is the median of a few runs, taken in turn.
  constexpr int kRuns = 5;
  constexpr int kChangedRows = 101;  // the folder and its subfolders; the file rows stay as they are
  std::vector<double> event, rows, bare;
  for (int i = 0; i < kRuns; ++i) {
    event.push_back(moveByEvent());
    rows.push_back(rowsOnly());
    const Bare b = bareStatement();
    bare.push_back(b.update < 0 || b.commit < 0 ? -1 : b.update + b.commit);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double e = median(event), r = median(rows), b = median(bare);
  if (e < 0 || r < 0 || b < 0) {
    std::printf("a run failed: event %.1f ms, rows %.1f ms, bare %.1f ms\n", e * 1e3, r * 1e3, b * 1e3);
    return 1;
  }
  std::printf("remote folder move of %d files and 101 folders (median of %d): event %.1f ms, %.2f us per changed row\n",
              kFiles, kRuns, e * 1e3, e * 1e6 / kChangedRows);
  std::printf("rows of the event %.2f us per changed row, bare SQLite update of the same %d rows %.2f us per row: ratio "
              "%.2f (goal at most 2)\n",
              r * 1e6 / kChangedRows, kChangedRows, b * 1e6 / kChangedRows, r / b);
  return 0;
}
