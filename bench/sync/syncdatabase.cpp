// The sync database beside Debian's sqlite3 tool doing the same work on the same rows in the
// same run. Each benchmark reports "ratio" = the tool's time / ours (higher is better).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "benchmain.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncdata.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/msyncfoldercache.h"

namespace {

// Neither root ends in a slash, because folder() and file() add one before the relative path. Both
// are also pasted into single-quoted SQL, and kRoot into LIKE patterns, so they must stay free of
// quotes, % and _.
const QString kRoot = QStringLiteral("/home/u/Sync");
const QString kRemote = QStringLiteral("/u/Molvo/Sync");

std::shared_ptr<MSync::syncdata> settings(const QString& db) {
  return std::make_shared<MSync::syncdata>(kRemote, kRoot, QStringLiteral("u"), QString(), db);
}

// Seconds the sqlite3 tool takes for a script on a file; -1 when the tool is missing.
double toolSeconds(const QString& db, const QByteArray& script, const QString& output = QString()) {
  QProcess tool;
  // Set before start, so that the rows go straight to the file and reading them back through a
  // pipe doesn't add to the measured time.
  if (!output.isEmpty()) tool.setStandardOutputFile(output);
  QElapsedTimer clock;
  // Starts before the process does, so the tool's figure includes its launch and its opening of
  // the database.
  clock.start();
  tool.start(QStringLiteral("sqlite3"), {db});
  if (!tool.waitForStarted()) return -1;
  tool.write(script);
  // End of input is what makes sqlite3 finish the script and exit; without it the unlimited wait
  // below would hang.
  tool.closeWriteChannel();
  tool.waitForFinished(-1);
  return clock.nsecsElapsed() / 1e9;
}

// An empty rel means the sync root itself, which gets the bare root paths with no trailing slash.
MSync::MSyncFolder folder(const QString& rel, qint64 parent) {
  MSync::MSyncFolder f;
  f.mLocalPath = rel.isEmpty() ? kRoot : kRoot + "/" + rel;
  f.mRemotePath = rel.isEmpty() ? kRemote : kRemote + "/" + rel;
  f.mBasePath = kRoot;
  f.mParentID = parent;
  f.mValid = true;
  return f;
}

MSync::MSyncFile file(const QString& rel, qint64 folderId, int i) {
  MSync::MSyncFile f;
  f.mLocalPath = kRoot + "/" + rel;
  f.mRemotePath = kRemote + "/" + rel;
  // A distinct 32-digit hex value per index, not a hash of any content: 255 becomes thirty zeros
  // and then ff. insertScript() builds the same values.
  f.mChecksum = QString::number(i, 16).rightJustified(32, '0');
  f.mFolderId = folderId;
  f.mLocalState = MSync::UpdatedFileState;
  f.mValid = true;
  return f;
}

// Fills a database with `folders` folders below one parent and `files` files spread over them.
void fill(MDao::MSyncDatabase& db, int folders, int files, const QString& top = QStringLiteral("top")) {
  // One transaction around all the rows, as in the tool's script, so neither side pays for a
  // commit per row.
  db.startTransaction();
  auto root = folder(QString(), -1);
  db.insertFolder(&root);
  // insertFolder() gets a pointer and the row's id is read from the same object afterwards, so
  // each parent has to be inserted before its children.
  auto parent = folder(top, root.databaseID());
  db.insertFolder(&parent);
  QList<qint64> ids;
  for (int i = 0; i < folders; ++i) {
    auto f = folder(QStringLiteral("%1/d%2").arg(top).arg(i), parent.databaseID());
    db.insertFolder(&f);
    ids << f.databaseID();
  }
  for (int i = 0; i < files; ++i) {
    // Files go round the folders in turn: with 1000 folders, file 1234 becomes top/d234/f1234 and
    // takes the id stored at position 234. The folder count must be above zero whenever there are
    // files.
    auto f = file(QStringLiteral("%1/d%2/f%3").arg(top).arg(i % folders).arg(i), ids.at(i % folders), i);
    db.insertFile(f);
  }
  db.endTransaction(true);
}

QByteArray insertScript(int folders, int files) {
  QByteArray s = "BEGIN;\n";
  s += "INSERT INTO mwt_folders (mwc_remotepath, mwc_localpath, mwc_basepath, mwc_parent, mwc_state) VALUES ('" +
       kRemote.toUtf8() + "','" + kRoot.toUtf8() + "','" + kRoot.toUtf8() + "',-1,'NotUpdated');\n";
  // The two-argument arg() fills %1 and %2 together and leaves %3 for the folder number.
  for (int i = 0; i < folders; ++i)
    s += QStringLiteral("INSERT INTO mwt_folders (mwc_remotepath, mwc_localpath, mwc_basepath, mwc_parent, mwc_state) "
                        "VALUES ('%1/top/d%3','%2/top/d%3','%2',2,'NotUpdated');\n")
             .arg(kRemote, kRoot)
             .arg(i)
             .toUtf8();
  for (int i = 0; i < files; ++i)
    // Keyed by the folder row of top/d<n> (id 2 + n) and the name, on both sides.
    s += QStringLiteral("INSERT INTO mwt_filerows (mwc_rdir, mwc_rname, mwc_remotesize, mwc_ldir, mwc_lname, "
                        "mwc_localsize, mwc_created, mwc_modified, mwc_updated, mwc_status, mwc_checksum, mwc_state, "
                        "mwc_uuid, mwc_revision, mwc_folderid) VALUES (%1,'f%2',0,%1,'f%2',0,0,0,0,'lololol',"
                        "'%3','UpdatedFileState','{00000000-0000-0000-0000-000000000000}',0,%4);\n")
             .arg(2 + i % folders)
             .arg(i)
             .arg(QString::number(i, 16).rightJustified(32, '0'))
             .arg(3 + i % folders)
             .toUtf8();
  return s + "COMMIT;\n";
}

// Opens and closes a database under the given name. insertScript() creates no tables, so the tool
// relies on this step having set up the schema.
QString freshFile(QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  MDao::MSyncDatabase db(path, settings(path));
  db.isValid();
  db.shutdown();
  return path;
}

// A missing tool arrives as -1 and gives a ratio of 0. Otherwise 0.5 s for ours and 1 s for the
// tool give 2.
void report(benchmark::State& state, double ours, double tool) {
  state.counters["ours_s"] = ours;
  state.counters["sqlite3_s"] = tool;
  state.counters["ratio"] = tool > 0 && ours > 0 ? tool / ours : 0;
}

void BM_InsertRows(benchmark::State& state) {
  QTemporaryDir dir;
  double ours = 0, tool = 0;
  for (auto _ : state) {
    const QString path = freshFile(dir, QStringLiteral("ours.db"));
    MDao::MSyncDatabase db(path, settings(path));
    db.isValid();
    QElapsedTimer clock;
    clock.start();
    // Only this call is timed for our side, which includes building the row objects but not
    // opening or shutting down the database.
    fill(db, 1000, 100000);
    ours = clock.nsecsElapsed() / 1e9;
    db.shutdown();
    // The database and the script are both ready before toolSeconds() starts its clock, so
    // generating the SQL text isn't charged to the tool.
    tool = toolSeconds(freshFile(dir, QStringLiteral("tool.db")), insertScript(1000, 100000));
  }
  report(state, ours, tool);
}
// One iteration, because the file names are fixed and a second pass would find the first one's
// rows. The benchmark's own time also covers setup and the tool's run; the counters hold the
// comparison.
BENCHMARK(BM_InsertRows)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadRowsAndCache(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = freshFile(dir, QStringLiteral("load.db"));
  {
    // Filled once outside the loop, since the measured work only loads. The scope closes this
    // connection before the context opens its own.
    MDao::MSyncDatabase db(path, settings(path));
    db.isValid();
    fill(db, 1000, 100000);
    db.shutdown();
  }
  double ours = 0, tool = 0;
  for (auto _ : state) {
    auto context = std::make_shared<MSync::msynccontext>(settings(path));
    context->mDatabase = std::make_shared<MDao::MSyncDatabase>(path, context->data());
    context->mDatabase->isValid();
    QElapsedTimer clock;
    clock.start();
    // Keeps the compiler from treating the loaded result as unused.
    benchmark::DoNotOptimize(context->mDatabase->getAllFiles().size());
    MSync::MSyncFolderCache cache(context);
    cache.Initialize();
    ours = clock.nsecsElapsed() / 1e9;
    context->mDatabase->shutdown();
    context->reset();
    // Runs after our connection is shut down. Sending the output to /dev/null still makes the tool
    // fetch and format every row, but costs no disk writes.
    tool = toolSeconds(path, "SELECT * FROM mwt_folders;\nSELECT * FROM mwt_files;\n", QStringLiteral("/dev/null"));
  }
  report(state, ours, tool);
}
BENCHMARK(BM_LoadRowsAndCache)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RecursiveRename(benchmark::State& state) {
  QTemporaryDir dir;
  double ours = 0, tool = 0;
  for (auto _ : state) {
    const QString path = freshFile(dir, QStringLiteral("rename.db"));
    MDao::MSyncDatabase db(path, settings(path));
    db.isValid();
    fill(db, 1000, 20000);
    QElapsedTimer clock;
    clock.start();
    db.startRename(kRoot + "/top", kRoot + "/moved", kRemote + "/top", kRemote + "/moved");
    ours = clock.nsecsElapsed() / 1e9;
    db.shutdown();
    // The tool gets its own database with the same rows, since the first one has already been
    // renamed.
    const QString toolDb = freshFile(dir, QStringLiteral("rename_tool.db"));
    {
      MDao::MSyncDatabase seed(toolDb, settings(toolDb));
      seed.isValid();
      fill(seed, 1000, 20000);
      seed.shutdown();
    }
    const QByteArray from = (kRoot + "/top").toUtf8();
    // SQLite's substr counts from 1, so size + 1 is the first character after the old prefix. That
    // prefix has 16 characters, so position 17 of /home/u/Sync/top/d5 yields /d5 and the result is
    // /home/u/Sync/moved/d5. The equality test catches the top folder itself, and the slash in the
    // LIKE pattern leaves out siblings such as topper.
    const QByteArray script =
        "BEGIN;\nUPDATE mwt_folders SET mwc_localpath = '" + kRoot.toUtf8() + "/moved' || substr(mwc_localpath, " +
        QByteArray::number(from.size() + 1) + ") WHERE mwc_localpath = '" + from + "' OR mwc_localpath LIKE '" + from +
        "/%';\nUPDATE mwt_filerows SET mwc_lname = '" + kRoot.toUtf8() + "/moved' || substr(mwc_lname, " +
        QByteArray::number(from.size() + 1) + ") WHERE mwc_ldir = 0 AND mwc_lname LIKE '" + from + "/%';\nCOMMIT;\n";
    tool = toolSeconds(toolDb, script);
  }
  report(state, ours, tool);
}
BENCHMARK(BM_RecursiveRename)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

MOLVO_BENCH_MAIN()
