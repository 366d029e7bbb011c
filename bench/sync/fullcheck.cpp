// The full state check of a sync folder that is in sync, at scale (MOLVO_BENCH_FILES files,
// 100,000 by default): the listing is read, the database loaded, the folder walked and the
// three compared, against the same work done bare (a parse of the listing, an lstat walk and a
// SELECT of the rows). Prints the ratio (goal: at most 3), the peak memory per tracked file
// (goal: at most 1 KB) and the longest stall of the thread the check runs on (goal: under
// 100 ms). The listing comes from memory, so the network is not measured.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <dirent.h>
#include <malloc.h>
#include <sys/stat.h>
#include <utime.h>

#include "protocol/types/modeliststream.h"
#include "queueobserver.h"
#include "sync/check/mconfirmstateevent.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncsetup.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/filters/msyncfoldercache.h"
#include "testenv.h"

namespace {
const qint64 kTime = 1700000000;
const char* kEmptyMd5 = "d41d8cd98f00b204e9800998ecf8427e";

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
qint64 statusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = QByteArray(key) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

// The resident size now, with freed memory handed back and the high-water mark reset to it,
// so that the peak read later is the check's own.
qint64 resetPeakKb() {
  ::malloc_trim(0);
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  return statusKb("VmRSS");
}

qint64 lstatWalk(const QByteArray& dir) {
  qint64 n = 0;
  DIR* d = ::opendir(dir.constData());
  if (!d) return 0;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0))) continue;
    const QByteArray path = dir + '/' + QByteArray(e->d_name);
    struct stat st;
    if (::lstat(path.constData(), &st) != 0) continue;
    ++n;
    if (S_ISDIR(st.st_mode)) n += lstatWalk(path);
  }
  ::closedir(d);
  return n;
}
}  // namespace

int main(int argc, char** argv) {
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  const int files = qEnvironmentVariableIntValue("MOLVO_BENCH_FILES") > 0 ? qEnvironmentVariableIntValue("MOLVO_BENCH_FILES")
                                                                          : 100000;
  const int perFolder = 1000;
  MolvoTest::QueueObserver observer;  // nothing may run but the check itself

  const QString base = MolvoTest::makeTempFolder(QStringLiteral("fullcheck"));
  QDir().mkpath(base + "/app");
  auto data = std::make_shared<MSync::syncdata>(QStringLiteral("/bench/Molvo/Sync"), base + "/Sync", QStringLiteral("bench"),
                                                base + "/app", base + "/app/sync.db");
  if (MSync::SyncSetup().start(data).type() != Error::NoError) return 2;
  const int folders = (files + perFolder - 1) / perFolder;
  const auto folderName = [](int f) { return QStringLiteral("folder-%1").arg(f); };
  const auto fileName = [](int i) { return QStringLiteral("file-%1.txt").arg(i); };
  // The tree is made before the engine watches the folder: its changes would otherwise reach
  // the engine, on the check's thread, while the check is timed.
  for (int f = 0; f < folders; ++f) {
    const QString dir = data->local + '/' + folderName(f);
    QDir().mkpath(dir);
    for (int i = f * perFolder; i < qMin(files, (f + 1) * perFolder); ++i) {
      const QString path = dir + '/' + fileName(i);
      QFile(path).open(QIODevice::WriteOnly);
      struct utimbuf t{static_cast<time_t>(kTime), static_cast<time_t>(kTime)};
      ::utime(QFile::encodeName(path).constData(), &t);
    }
  }
  MSync::MSyncManager manager(MSync::ConfigData{});
  if (manager.start(data).type() != Error::NoError) return 3;
  auto ctx = manager.context();

  // The rows and the listing that agree with the tree.
  QByteArray listing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<listing version=\"2\">\n<path>/bench/Molvo/Sync</path>\n";
  ctx->mDatabase->startTransaction();
  for (int f = 0; f < folders; ++f) {
    const QString rel = folderName(f);
    const QString dir = data->local + '/' + rel;
    ctx->mFolderCache->AddPathsForFolder(dir);
    const qint64 folderId = ctx->mFolderCache->GetParentFolderIdForFile(dir + "/x");
    listing += "<path>/bench/Molvo/Sync/" + rel.toUtf8() + "</path>\n";
    for (int i = f * perFolder; i < qMin(files, (f + 1) * perFolder); ++i) {
      const QString name = fileName(i);
      const QString path = dir + '/' + name;
      MSync::MSyncFile row{QFileInfo(path)};
      row.setRemotePath(data->remote + '/' + rel + '/' + name);
      row.setChecksum(QString::fromLatin1(kEmptyMd5));
      row.setModified(kTime);
      row.setCreated(kTime);
      row.setRevision(1);
      row.setLocalState(MSync::UpdatedFileState);
      row.setFolderId(folderId);
      ctx->mDatabase->insertFile(row, true);
      listing += "<file><path>/bench/Molvo/Sync/" + rel.toUtf8() + "</path><filename>" + name.toUtf8() +
                 "</filename><cr>1</cr><size>0</size><md5>" + kEmptyMd5 +
                 "</md5><created>2023-11-14T22:13:20Z</created><modified>2023-11-14T22:13:20Z</modified></file>\n";
    }
  }
  ctx->mDatabase->endTransaction(true);
  listing += "<stats><files>" + QByteArray::number(files) + "</files><folders>" + QByteArray::number(folders + 1) +
             "</folders></stats>\n</listing>\n";

  // The bare work.
  QElapsedTimer t;
  t.start();
  {
    Mftp::ModeListStreamParser parser;
    for (int at = 0; at < listing.size(); at += 65536) parser.parseData(listing.mid(at, 65536));
    if (parser.result()->files.size() != files) return 4;
  }
  const qint64 parseMs = t.restart();
  const qint64 walked = lstatWalk(QFile::encodeName(data->local));
  const qint64 walkMs = t.restart();
  qint64 selected = 0;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-select"));
    db.setDatabaseName(data->databasepath);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT * FROM mwt_files"));
    while (q.next()) ++selected;
  }
  QSqlDatabase::removeDatabase(QStringLiteral("bench-select"));
  const qint64 selectMs = t.restart();

  // The check, timed with a tick beside it to see how long its thread is held.
  const qint64 peakBefore = resetPeakKb();
  qint64 longestStall = 0;
  QElapsedTimer sinceTick;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (sinceTick.isValid()) longestStall = qMax(longestStall, sinceTick.elapsed());
    sinceTick.restart();
  });
  tick.start();
  auto* check = new MSync::MConfirmStateEvent(MolvoCommon::MUuid());
  bool done = false;
  QObject::connect(check, &MSync::MAbstractEvent::eventCompleted, [&] { done = true; });
  QTimer::singleShot(20, [&] {
    t.restart();
    // The pieces arrive through the loop, as the download hands them to the check.
    for (int at = 0; at < listing.size(); at += 65536) {
      if (!check->takeListingPiece(listing.mid(at, 65536), at + 65536 >= listing.size())) break;
      QCoreApplication::processEvents();
    }
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const qint64 checkMs = t.elapsed();
  // The tick that was held up by the check's last stretch comes now.
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const qint64 peakAfter = statusKb("VmHWM");
  const bool inSync = check->wasSuccess() && !check->hasResults();
  delete check;

  const qint64 bare = parseMs + walkMs + selectMs;
  std::printf("files %d (walked %lld entries, selected %lld rows), in sync: %s\n", files, walked, selected,
              inSync ? "yes" : "NO");
  std::printf("bare: parse %lld ms + walk %lld ms + select %lld ms = %lld ms\n", parseMs, walkMs, selectMs, bare);
  std::printf("full check %lld ms, ratio %.2f (goal <= 3)\n", checkMs, bare ? double(checkMs) / double(bare) : 0.0);
  std::printf("peak memory above the start %lld KiB, %.0f bytes per file (goal <= 1024)\n", peakAfter - peakBefore,
              1024.0 * double(peakAfter - peakBefore) / double(files));
  std::printf("longest stall of the check's thread %lld ms (goal < 100)\n", longestStall);
  manager.stop([] {});
  QDir(base).removeRecursively();
  return inSync ? 0 : 1;
}
