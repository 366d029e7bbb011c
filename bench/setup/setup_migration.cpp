#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <cstdio>

#include "backup/scan/scandatabase.h"
#include "setup/patcher.h"
#include "testenv.h"

// Migrating a legacy database of 20,000 folders and 200,000 file rows (four backup folders, a
// tree of 5,000 folders each, ten files per folder), beside copying the same rows with one
// INSERT ... SELECT per table into a scan database made as the migration makes its own, in the
// same run. The legacy database has indexes on the columns the migration looks folders and
// files up by. Each side reads a copy of its own, written just before (so both are as warm in
// the page cache), and the two take turns going first. The last line prints the ratio and its
// goal.
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Mountpoints = 4;
constexpr int FoldersPerMountpoint = 5000;
constexpr int FilesPerFolder = 10;

double g_patchMs = 0, g_referenceMs = 0;

bool exec(QSqlQuery& q, const QString& sql) { return q.exec(sql); }

// The legacy database, written once; each run migrates a copy.
bool makeLegacy(const QString& path) {
  bool ok = true;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(path);
    if (!db.open()) return false;
    QSqlQuery q(db);
    ok = exec(q, "CREATE TABLE mwt_version(mwc_id INTEGER PRIMARY KEY, mwc_major, mwc_minor, mwc_hotfix, mwc_build)") &&
         exec(q, "CREATE TABLE mwt_mpl(mwc_id INTEGER PRIMARY KEY, mwc_name, mwc_path, mwc_device, mwc_ip, mwc_type)") &&
         exec(q, "CREATE TABLE mwt_excludes(mwc_id INTEGER PRIMARY KEY, mwc_string, mwc_active)") &&
         exec(q, "CREATE TABLE mwt_folder(mwc_id INTEGER PRIMARY KEY, mwc_parentid, mwc_path, mwc_name)") &&
         exec(q, "CREATE INDEX folder_parent ON mwt_folder(mwc_parentid)") &&
         exec(q, "CREATE INDEX folder_name ON mwt_folder(mwc_name, mwc_path)") &&
         exec(q, "CREATE TABLE mwt_fl(mwc_id INTEGER PRIMARY KEY, mwc_folderid, mwc_mp, mwc_revision, mwc_chksum, "
                 "mwc_size, mwc_modified, mwc_created, mwc_path, mwc_name)") &&
         exec(q, "CREATE INDEX file_folder ON mwt_fl(mwc_folderid)") && db.transaction();
    QSqlQuery mp(db), folder(db), file(db);
    mp.prepare("INSERT INTO mwt_mpl VALUES(?, ?, ?, 'devbox', '', 'normal')");
    folder.prepare("INSERT INTO mwt_folder VALUES(?, ?, ?, ?)");
    file.prepare("INSERT INTO mwt_fl(mwc_folderid, mwc_mp, mwc_revision, mwc_chksum, mwc_size, mwc_modified, "
                 "mwc_created, mwc_path, mwc_name) VALUES(?, ?, 1, ?, 100, 1600000000, 1500000000, ?, ?)");
    int id = 0;
    for (int m = 1; ok && m <= Mountpoints; ++m) {
      const QString name = QStringLiteral("Backup%1").arg(m), root = QStringLiteral("/srv/legacy/") + name;
      mp.addBindValue(m);
      mp.addBindValue(name);
      mp.addBindValue(root);
      ok = mp.exec();
      QList<QPair<int, QString>> paths;  // id -> full path, in creation order
      for (int f = 0; ok && f < FoldersPerMountpoint; ++f) {
        ++id;
        // Ten children per folder, breadth first; the first is the backup folder's own row.
        const int parentIndex = f == 0 ? -1 : (f - 1) / 10;
        const int parent = f == 0 ? 0 : paths.at(parentIndex).first;
        const QString parentPath = f == 0 ? root : paths.at(parentIndex).second;
        const QString fname = f == 0 ? name : QStringLiteral("dir%1").arg(f);
        folder.addBindValue(id);
        folder.addBindValue(parent);
        folder.addBindValue(parentPath);
        folder.addBindValue(fname);
        ok = folder.exec();
        paths.append({id, parentPath + QLatin1Char('/') + fname});
        for (int k = 0; ok && k < FilesPerFolder; ++k) {
          file.addBindValue(id);
          file.addBindValue(m);
          file.addBindValue(QStringLiteral("%1").arg(id * 100 + k, 16, 16, QLatin1Char('0')));
          file.addBindValue(paths.last().second);
          file.addBindValue(QStringLiteral("file%1.txt").arg(k));
          ok = file.exec();
        }
      }
    }
    ok = ok && db.commit();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("make"));
  return ok;
}

// The reference: the same rows copied by SQLite alone, one INSERT ... SELECT per table in one
// transaction, into a scan database made as the migration makes its own (the same tables,
// indexes and journal), so that both write the same rows into the same structures.
bool insertSelect(const QString& legacy, const QString& target) {
  Scan::Database scan(target, [] { return false; });
  if (!scan.init()) return false;
  QSqlDatabase db = scan.connection();
  bool ok;
  {
    QSqlQuery q(db);
    ok = exec(q, QStringLiteral("ATTACH DATABASE '%1' AS legacy").arg(legacy)) && db.transaction() &&
         exec(q, "INSERT INTO folders (path, state, parent, mountpoint, checksum) SELECT mwc_path || '/' || mwc_name, 6, "
                 "mwc_parentid, 1, '' FROM legacy.mwt_folder") &&
         exec(q, "INSERT INTO files (path, parent, size, modified, created, checksum, state, mountpoint) SELECT "
                 "mwc_path || '/' || mwc_name, mwc_folderid, mwc_size, mwc_modified, mwc_created, mwc_chksum, 6, mwc_mp "
                 "FROM legacy.mwt_fl") &&
         db.commit() && exec(q, "DETACH DATABASE legacy");
  }
  scan.cleanup();
  return ok;
}

void BM_LegacyMigration(benchmark::State& state) {
  const QString base = MolvoTest::makeTempFolder(QStringLiteral("legacy"));
  const QString legacy = base + QStringLiteral("/main.db");
  if (!makeLegacy(legacy)) return state.SkipWithError("cannot write the legacy database");
  double patchSeconds = 0, referenceSeconds = 0;
  int run = 0;
  for (auto _ : state) {
    const QString data = base + QStringLiteral("/run%1").arg(++run);
    const QString referenceCopy = base + QStringLiteral("/reference%1.db").arg(run);
    QDir().mkpath(data + QStringLiteral("/db"));
    QFile::copy(legacy, data + QStringLiteral("/db/main.db"));
    QFile::copy(legacy, referenceCopy);
    const QString target = data + QStringLiteral("/reference.db");

    const auto reference = [&] {
      const auto start = Clock::now();
      if (!insertSelect(referenceCopy, target)) return false;
      referenceSeconds += std::chrono::duration<double>(Clock::now() - start).count();
      return true;
    };
    const auto migrate = [&] {
      Patcher patcher(data, QString());
      QSignalSpy done(&patcher, &Patcher::finished);
      const auto start = Clock::now();
      patcher.start();
      patchSeconds += std::chrono::duration<double>(Clock::now() - start).count();
      return done.size() == 1 && done.at(0).at(1).value<Error>().type() == Error::NoError;
    };
    const bool referenceFirst = run % 2 == 1;
    if (referenceFirst && !reference()) return state.SkipWithError("reference failed");
    if (!migrate()) return state.SkipWithError("migration failed");
    if (!referenceFirst && !reference()) return state.SkipWithError("reference failed");
  }
  const double n = double(state.iterations()) * Mountpoints * FoldersPerMountpoint * (1 + FilesPerFolder);
  g_patchMs = 1000 * patchSeconds / double(state.iterations());
  g_referenceMs = 1000 * referenceSeconds / double(state.iterations());
  state.counters["patch_rows_per_s"] = n / patchSeconds;
  state.counters["reference_rows_per_s"] = n / referenceSeconds;
  state.counters["ratio"] = referenceSeconds / patchSeconds;
  state.SetItemsProcessed(int64_t(n));
}

BENCHMARK(BM_LegacyMigration)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("migrating %d folders and %d files: migration %.0f ms, INSERT ... SELECT %.0f ms: ratio %.2f (goal >= 0.2)\n",
              Mountpoints * FoldersPerMountpoint, Mountpoints * FoldersPerMountpoint * FilesPerFolder, g_patchMs,
              g_referenceMs, g_patchMs > 0 ? g_referenceMs / g_patchMs : 0.0);
  return 0;
}
