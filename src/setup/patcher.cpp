/*
 * Carries the legacy client's mounts, folder tree, files, excludes and weekly schedule into
 * working copies of mm.db and sm.db, then swaps those in. start() drives it: recover() settles
 * what an earlier run left, run() fills the copies, and a mark file separates the stage where the
 * copies are thrown away from the one where they must be put in place. run() returns at the first
 * error that counts as a failure and leaves removing the copies to start(). Every way through
 * start() ends in finish(), which emits the statistics gathered in m_stats.
 */
#include "setup/patcher.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>

#include "backup/folders/mountpoint.h"
#include "backup/folders/mountpointdatabase.h"
#include "backup/scan/scandatabase.h"
#include "common/mlogger.h"
#include "setup/oldrecords.h"

namespace {

MLogger::Logger patcherLog() { return MLogger::logger(QStringLiteral("Patcher")); }

const char* kLegacyConnection = "client_patcher";
// The copies the run writes, and the mark that they are complete and may replace the originals.
const char* kWorkSuffix = ".patch";
const char* kCommitMark = "/patch.commit";

constexpr int kStateAdded = 1;      // ScanManagerMessage::Added
constexpr int kStatePersisted = 6;  // ScanManagerMessage::Persisted

const char* const kPhotoLibraryExcludes[] = {
    "*.iphotolibrary/Preview*", "*.iphotolibrary/Thumbnails*", "*/iPhoto Library/Previews*",
    "*/iPhoto Library/Thumbnails*", "*.aplibrary/Previews*",   "*.aplibrary/Thumbnails*",
    "*.photoslibrary/Previews*", "*.photoslibrary/Thumbnails*", "*.photolibrary/Previews*",
    "*.photolibrary/Thumbnails*"};

bool copyOver(const QString& from, const QString& to) {
  QFile::remove(to);
  if (!QFile::exists(from)) return true;  // nothing yet: the run makes it
  return QFile::copy(from, to);
}

// Puts a completed copy in place; a copy already moved counts as done.
bool promote(const QString& work, const QString& target) {
  if (!QFile::exists(work)) return true;
  // std::rename rather than QFile::rename, which refuses an existing target; on POSIX systems the
  // old database is replaced in a single step, so the name refers to either the old file or the
  // new one.
  return std::rename(work.toLocal8Bit().constData(), target.toLocal8Bit().constData()) == 0;
}

// Returns the MD5, as hex text, of the folder's name followed by its children in name order.
// Sorting makes the result independent of the order in which the queries returned differently
// named children; the vector is taken by value, so the caller's list keeps its order.
QByteArray folderChecksum(const Old::Folder& folder, std::vector<const Old::Node*> children) {
  std::sort(children.begin(), children.end(), ByNameComparator<const Old::Node*>());
  QByteArray bytes;
  {
    QDataStream stream(&bytes, QIODevice::ReadWrite);
    stream << folder.name;
    for (const Old::Node* child : children) stream << *child;
  }
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

}  // namespace

void Patcher::PatchStats::add(const QString& name, int value) {
  counters[QStringLiteral("patch.stats.") + name] += value;
}

Patcher::Patcher(QString datafolder, QString syncfolder, QObject* parent)
    : QObject(parent),
      m_dbfolder(datafolder + QStringLiteral("/db")),
      m_schedulefile(datafolder + QStringLiteral("/schedule.xml")),
      m_syncfolder(std::move(syncfolder)) {
  qRegisterMetaType<Patcher::PatchStats>("PatchStats");
  qRegisterMetaType<Error>("Error");
}

bool Patcher::needs_patch() const { return FileSystem::exists(m_dbfolder + QStringLiteral("/main.db")); }

bool Patcher::settings_is_set(const QString& key) { return QSettings().value(key).toBool(); }

FileSystem::LocationType Patcher::s_to_type(const QString& type) {
  if (type.compare(QLatin1String("network"), Qt::CaseInsensitive) == 0) return FileSystem::Remote;
  return FileSystem::Local;
}

// Builds the backup window that opens on the given day at start. With a limit of 02:30 the stop is
// start plus that time; without one it is the same time on the following day. The test for a limit
// looks at hours and minutes, so 00:00:40 counts as none.
MScheduler::MSchedulerPeriod Patcher::period_from_day(const QString& day, const QTime& start, const QTime& maxduration) {
  const int d = int(MScheduler::fromString(day));
  patcherLog().trace(QStringLiteral("s.day %1 >> %2").arg(day).arg(d));
  MScheduler::MSchedulerPoint from(d, start.hour(), start.minute());
  MScheduler::MSchedulerPoint to = from;
  if (maxduration.isValid() && (maxduration.hour() != 0 || maxduration.minute() != 0)) {
    to += maxduration;
  } else {
    // Gives 3 for 2 and 1 for 7. Day 6 is singled out because (6 + 1) % 7 would give 0 instead of
    // 7.
    to.day = d == 6 ? 7 : (d + 1) % 7;
  }
  patcherLog().debug(QStringLiteral("Start %1 Stop %2").arg(from.toString(), to.toString()));
  return MScheduler::MSchedulerPeriod(from, to, -1);
}

bool Patcher::move_old_db() {
  const QString target = m_dbfolder + QStringLiteral("/main.db.old");
  const QString source = m_dbfolder + QStringLiteral("/main.db");
  while (FileSystem::exists(target)) {
    if (!FileSystem::remove(target, true)) {
      patcherLog().error(QStringLiteral("Unable to remove %1").arg(target));
      return false;
    }
  }
  if (std::rename(source.toLocal8Bit().constData(), target.toLocal8Bit().constData()) == 0) {
    patcherLog().debug(QStringLiteral("Saved old database @ %1").arg(target));
    return true;
  }
  patcherLog().warn(QStringLiteral("Failed to move file from %1 to %2").arg(source, target));
  return false;
}

// The mark decides the direction: with it the copies are complete and go forward, without it they
// are deleted. When a promotion fails the mark stays, so the next call tries again; a copy that
// already got into place is simply no longer there, and promote() accepts that.
void Patcher::recover(const QString& dbfolder) {
  const QString mm = dbfolder + QStringLiteral("/mm.db"), sm = dbfolder + QStringLiteral("/sm.db");
  const QString suffix = QLatin1String(kWorkSuffix);
  if (QFile::exists(dbfolder + QLatin1String(kCommitMark))) {
    // The copies were complete: finish putting them in place.
    if (promote(sm + suffix, sm) && promote(mm + suffix, mm)) {
      // The constructor appends "/db" to the folder it is given, so the parent is passed: for
      // "/data/db" that is "/data", which leads back to "/data/db". This holds only while dbfolder
      // ends in "/db".
      Patcher(QFileInfo(dbfolder).path(), QString()).move_old_db();
      QFile::remove(dbfolder + QLatin1String(kCommitMark));
      patcherLog().info(QStringLiteral("Completed an interrupted migration"));
    }
    return;
  }
  // Copies of a run that did not finish: the originals are as they were.
  for (const QString& work : {sm + suffix, mm + suffix})
    if (QFile::exists(work) && QFile::remove(work)) patcherLog().info(QStringLiteral("Removed the copy %1 of an unfinished migration").arg(work));
}

void Patcher::finish(const Error& err) {
  if (err.type() != Error::NoError) patcherLog().warn(QStringLiteral("Error : %1").arg(err.errorString()));
  m_stats.add(QStringLiteral("duration.ms"), int(m_timer.elapsed()));
  emit finished(m_stats, err);
}

void Patcher::start() {
  m_timer.start();
  // Has to run before copyOver(), which deletes existing work files: copies already marked
  // complete would be lost.
  recover(m_dbfolder);
  const QString mm = m_dbfolder + QStringLiteral("/mm.db"), sm = m_dbfolder + QStringLiteral("/sm.db");
  const QString mmWork = mm + QLatin1String(kWorkSuffix), smWork = sm + QLatin1String(kWorkSuffix);
  if (!copyOver(mm, mmWork) || !copyOver(sm, smWork)) {
    QFile::remove(mmWork);
    QFile::remove(smWork);
    return finish(Error(Error::DatabaseError, QStringLiteral("Unable to copy the databases for the migration")));
  }
  const Error result = run();
  // run() keeps its connection handles and queries in local variables, so they are gone here; Qt
  // requires that before a connection is removed. The objects that opened the two copies are gone
  // as well before the files are renamed.
  QSqlDatabase::removeDatabase(QLatin1String(kLegacyConnection));
  if (result.type() != Error::NoError) {
    // Nothing of the run reaches the databases in use.
    QFile::remove(mmWork);
    QFile::remove(smWork);
    return finish(result);
  }
  // Put in place: the mark first, so that a run killed in between is completed at the next start.
  QFile mark(m_dbfolder + QLatin1String(kCommitMark));
  if (!mark.open(QIODevice::WriteOnly) || !mark.flush()) {
    QFile::remove(mmWork);
    QFile::remove(smWork);
    return finish(Error(Error::DatabaseError, QStringLiteral("Unable to complete the migration")));
  }
  mark.close();
  // On failure the mark and the remaining copies are kept, so that recover() can finish the move;
  // deleting them here could leave one database migrated and the other not.
  if (!promote(smWork, sm) || !promote(mmWork, mm))
    return finish(Error(Error::DatabaseError, QStringLiteral("Unable to put the migrated databases in place")));
  // Moved aside after both promotions, because needs_patch() looks for main.db: while the file is
  // there, the migration still counts as due.
  move_old_db();
  QFile::remove(m_dbfolder + QLatin1String(kCommitMark));
  finish(Error());
}

Error Patcher::run() {
  QSqlDatabase legacy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kLegacyConnection));
  legacy.setDatabaseName(m_dbfolder + QStringLiteral("/main.db"));
  legacy.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (!legacy.open()) return Error(Error::NotOpen, QStringLiteral("Could not open the main database"));
  // One read transaction for the whole run: the rows come from one state of the file, and the
  // library takes its lock and checks the file once, not again for each of the tens of
  // thousands of statements. Ended on every way out; nothing was written to end.
  legacy.transaction();
  // Declared before the queries on this connection, so C++ destroys it after them and the rollback
  // comes when no SELECT is still open.
  struct EndRead {
    QSqlDatabase& db;
    ~EndRead() { db.rollback(); }
  } endRead{legacy};
  patcherLog().info(QStringLiteral("[1/6] Old database OK"));
  // Crash dumps of the previous generation do not exist on this platform.

  QSqlQuery q(legacy);
  if (!q.exec(QStringLiteral("SELECT mwc_major,mwc_minor,mwc_hotfix,mwc_build FROM mwt_version ORDER BY mwc_id DESC LIMIT 1")))
    return Error(Error::DatabaseError,
                 QStringLiteral("Unable to get version information from database : %1").arg(q.lastError().text()));
  if (q.next())
    m_stats.version = QStringLiteral("%1.%2.%3.%4")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toInt())
                          .arg(q.value(3).toInt());

  QList<Old::Mountpoint> mountpoints;
  if (!q.exec(QStringLiteral("SELECT * FROM mwt_mpl")))
    return Error(Error::DatabaseError, QStringLiteral("Could not select list of mountpoints : %1").arg(q.lastError().text()));
  while (q.next()) {
    mountpoints << Old::Mountpoint(q.record());
    m_stats.add(QStringLiteral("mountpoint.found"), 1);
  }
  prune_mountpoints(mountpoints);
  const int total = mountpoints.size();
  patcherLog().info(QStringLiteral("[2/6] Listed %1 mounts OK").arg(total));

  MountpointDatabase mmdb(m_dbfolder + QStringLiteral("/mm.db") + QLatin1String(kWorkSuffix),
                          QStringLiteral("patcher_mm"));
  Error e = mmdb.open();
  if (e.type() != Error::NoError) return e;
  auto scan = std::make_unique<Scan::Database>(m_dbfolder + QStringLiteral("/sm.db") + QLatin1String(kWorkSuffix),
                                               [] { return false; });
  if (!scan->init()) return Error(Error::DatabaseError, QStringLiteral("Unable to initialize scan db"));
  QSqlDatabase scandb = scan->connection();
  patcherLog().info(QStringLiteral("[3/6] New databases OK"));

  // Excludes: the active legacy patterns and the photo libraries' caches, for every folder.
  if (!q.exec(QStringLiteral("SELECT * FROM mwt_excludes")))
    return Error(Error::DatabaseError, QStringLiteral("Unable to get excludes from old database"));
  MExcluder::MExcludes excludes;
  int excludeRows = 0;
  QStringList active;
  while (q.next()) {
    const Old::Exclude x(q.record());
    ++excludeRows;
    m_stats.add(QStringLiteral("excludes.found"), 1);
    if (!x.active) continue;
    m_stats.add(QStringLiteral("excludes.valid"), 1);
    active << x.pattern;
  }
  QStringList patterns = active;
  for (const char* p : kPhotoLibraryExcludes) patterns << QLatin1String(p);
  // All patterns share the key -1 and are inserted back to front, so the legacy pattern read first
  // goes in last.
  for (auto it = patterns.crbegin(); it != patterns.crend(); ++it) excludes.insert(-1, *it);
  e = mmdb.excludeList(excludes);
  if (e.type() != Error::NoError) return Error(Error::DatabaseError, e.errorString());
  // The first figure includes the ten photo library patterns: 3 active patterns out of 5 rows are
  // logged as [13/5].
  patcherLog().info(QStringLiteral("[4/6] Patched excludes %1 OK").arg(QStringLiteral("[%1/%2]").arg(patterns.size()).arg(excludeRows)));

  // The weekly schedule: a client that never had one has no file, which is no failure.
  Old::Schedules schedules;
  const Error loaded = schedules.load(m_schedulefile);
  if (loaded.type() == Error::DoesNotExist) {
    patcherLog().info(QStringLiteral("[5/6] No schedule to patch"));
  } else if (loaded.type() != Error::NoError) {
    return loaded;
  } else if (settings_is_set(QStringLiteral("ScheduledBackup/useScheduledBackup"))) {
    // Reached only when the setting is on; otherwise the file is read but nothing is stored. The
    // start time is shared by the listed days, so an invalid one skips them all and an empty set
    // is passed on.
    QMultiHash<int, MScheduler::MSchedulerPeriod> periods;
    for (const QString& day : schedules.days) {
      if (!schedules.start.isValid()) {
        patcherLog().warn(QStringLiteral("Skipping schedule day %1: no valid start time").arg(day));
        continue;
      }
      patcherLog().info(QStringLiteral("Adding schedule %1 %2").arg(day).arg(schedules.maxduration.hour()));
      periods.insert(-1, period_from_day(day, schedules.start, schedules.maxduration));
      m_stats.add(QStringLiteral("schedules.found"), 1);
    }
    e = mmdb.backupSchedule(periods);
    if (e.type() != Error::NoError) return e;
    patcherLog().info(QStringLiteral("[5/6] Patched 1 schedule OK - %1").arg(schedules.toString()));
  }

  // Done before the return for an empty mount list, so a client without legacy mounts still gets
  // its sync folder. One that is already present is not added again.
  if (!m_syncfolder.isEmpty() && !mmdb.contains(m_syncfolder)) {
    Mountpoint sync(QStringLiteral("Sync"), m_syncfolder, Mountpoint::Sync);
    sync.device = QStringLiteral("Molvo");
    sync.setStatus(Mountpoint::Ready);
    e = mmdb.add(&sync);
    if (e.type() != Error::NoError) return e;
  }

  if (mountpoints.isEmpty()) {
    patcherLog().info(QStringLiteral("[6/6] No mountpoints to patch. Exiting"));
    scan->cleanup();
    return Error();
  }

  patcherLog().info(QStringLiteral("Patching %1 mountpoints").arg(total));
  // One transaction covers the scan rows of every mount: SQLite would otherwise commit after each
  // insert, and fail() can drop them together.
  if (!scandb.transaction()) return Error(Error::DatabaseError, scandb.lastError().text());
  // Every row is read once, in order: forward only, so that the driver keeps no copy of the
  // rows read, and bound by position, as the driver binds anyway.
  QSqlQuery subfolders(legacy), files(legacy), root(legacy);
  for (QSqlQuery* query : {&subfolders, &files, &root}) query->setForwardOnly(true);
  subfolders.prepare(QStringLiteral("SELECT * FROM mwt_folder WHERE mwc_parentid = ?"));
  files.prepare(QStringLiteral("SELECT * FROM mwt_fl WHERE mwc_folderid = ?"));
  root.prepare(QStringLiteral("SELECT * FROM mwt_folder WHERE mwc_name = ? AND mwc_path = ?"));
  Old::Columns folderColumns, fileColumns;  // found at the first rows
  QSqlQuery insertFolder(scandb), insertFile(scandb);
  insertFolder.prepare(QStringLiteral("INSERT INTO folders (path, state, parent, mountpoint, checksum) VALUES (?, ?, ?, ?, ?)"));
  insertFile.prepare(QStringLiteral(
      "INSERT INTO files(path, parent, size, modified, created, checksum, state, mountpoint)VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
  QHash<int, qint64> ids;  // legacy folder id -> scan folder id
  QSet<int> met;           // legacy folders already taken: a folder met again is skipped
  int done = 0, folderCount = 0;
  // The file counts are added to the statistics once a folder, not once a file.
  int filesFound = 0, filesPatched = 0;
  // std::exchange hands over the count and sets it to zero, so a second call, such as the one in
  // fail() after a folder is complete, adds nothing twice.
  auto countFiles = [&] {
    if (filesFound) m_stats.add(QStringLiteral("files.found"), std::exchange(filesFound, 0));
    if (filesPatched) m_stats.add(QStringLiteral("files.patched"), std::exchange(filesPatched, 0));
  };
  // Adds the counts of the unfinished folder and rolls back the scan rows. The rows already added
  // through mmdb are outside this transaction; they go when start() deletes the copy.
  auto fail = [&](const Error& err) {
    countFiles();
    scandb.rollback();
    return err;
  };
  for (const Old::Mountpoint& old : mountpoints) {
    Mountpoint mp(old.name, old.path, Mountpoint::Backup);
    mp.location = s_to_type(old.type);
    mp.device = old.device;
    mp.ip = old.ip;
    mp.setStatus(Mountpoint::Ready);
    if (mmdb.contains(old.path)) {
      patcherLog().info(QStringLiteral("Already patched mountpoint (%2) %1").arg(old.path).arg(old.id));
      // Skipped mounts do not raise done, here or when the root folder is missing: with 3 mounts
      // and 1 skipped, the last progress reads 2 of 3.
      continue;
    }
    e = mmdb.add(&mp);
    if (e.type() != Error::NoError) return fail(e);
    patcherLog().info(QStringLiteral("Patching %1 - %2").arg(mp.id).arg(old.path));
    root.bindValue(0, old.name);
    root.bindValue(1, old.path);
    if (!root.exec())
      return fail(Error(Error::DatabaseError, QStringLiteral("Missing root folder for mountpoint : %1").arg(root.lastError().text())));
    // Having no legacy row for the folder is not a failure: the mount was added above and simply
    // gets no scan rows.
    if (!root.next()) {
      patcherLog().trace(QStringLiteral("No folder found %1").arg(old.path));
      continue;
    }
    // Breadth first: a folder is written before its subfolders leave the queue, so ids already
    // holds the new parent id when they need it. If legacy folder 40 became row 7, a child with
    // parentid 40 is written with parent 7.
    std::deque<std::unique_ptr<Old::Folder>> queue;
    queue.push_back(std::make_unique<Old::Folder>(root.record()));
    root.finish();
    bool isRoot = true;
    while (!queue.empty()) {
      std::unique_ptr<Old::Folder> folder = std::move(queue.front());
      queue.pop_front();
      m_stats.add(QStringLiteral("folders.found"), 1);
      // The set is kept across mounts, so a folder reachable from two of them is written for the
      // first alone. It also ends loops: a row with id 5 and parentid 5 would otherwise list
      // itself again and again. The skipped one still counts in folders.found.
      if (met.contains(folder->id)) {
        patcherLog().warn(QStringLiteral("Folder %1 met again; skipped").arg(folder->fullPath()));
        continue;
      }
      met.insert(folder->id);
      std::vector<std::unique_ptr<Old::Node>> children;
      subfolders.bindValue(0, folder->id);
      if (!subfolders.exec())
        return fail(Error(Error::DatabaseError, QStringLiteral("Unable to get subfolders : %1").arg(subfolders.lastError().text())));
      // Plain pointers for the checksum; the objects belong to queue and folderFiles. Moving a
      // unique_ptr does not move its object, so they stay valid until the next folder is taken
      // from the queue.
      std::vector<const Old::Node*> listed;
      while (subfolders.next()) {
        if (folderColumns.isEmpty()) folderColumns = Old::Folder::columns(subfolders.record());
        auto sub = std::make_unique<Old::Folder>(subfolders, folderColumns);
        listed.push_back(sub.get());
        queue.push_back(std::move(sub));
      }
      std::vector<std::unique_ptr<Old::File>> folderFiles;
      files.bindValue(0, folder->id);
      if (!files.exec())
        return fail(Error(Error::DatabaseError, QStringLiteral("Unable to get files : %1").arg(files.lastError().text())));
      while (files.next()) {
        if (fileColumns.isEmpty()) fileColumns = Old::File::columns(files.record());
        auto f = std::make_unique<Old::File>(files, fileColumns);
        listed.push_back(f.get());
        folderFiles.push_back(std::move(f));
        ++filesFound;
      }
      const QByteArray checksum = folderChecksum(*folder, listed);
      insertFolder.bindValue(0, folder->fullPath());
      insertFolder.bindValue(1, kStatePersisted);
      // The backup folder's own row has no parent.
      insertFolder.bindValue(2, isRoot ? qint64(-1) : ids.value(folder->parentid, folder->parentid));
      insertFolder.bindValue(3, mp.id);
      insertFolder.bindValue(4, checksum);
      if (!insertFolder.exec())
        return fail(Error(Error::DatabaseError, QStringLiteral("Unable to insert into fodlers : %1").arg(insertFolder.lastError().text())));
      isRoot = false;
      const qint64 newId = insertFolder.lastInsertId().toLongLong();
      ids.insert(folder->id, newId);
      for (const auto& f : folderFiles) {
        insertFile.bindValue(0, f->fullPath());
        insertFile.bindValue(1, newId);
        insertFile.bindValue(2, f->size);
        insertFile.bindValue(3, f->modified);
        insertFile.bindValue(4, f->created);
        insertFile.bindValue(5, f->checksum);
        // A revision above 0 counts as persisted; 0 or less makes the file an added one, while
        // folders are written as persisted whatever they hold.
        insertFile.bindValue(6, f->revision > 0 ? kStatePersisted : kStateAdded);
        insertFile.bindValue(7, mp.id);
        if (!insertFile.exec()) {
          const QString text = QStringLiteral("Unable to insert into file : %1").arg(insertFile.lastError().text());
          patcherLog().error(QStringLiteral("Error - %1").arg(text));
          return fail(Error(Error::DatabaseError, text));
        }
        ++filesPatched;
      }
      countFiles();
      m_stats.add(QStringLiteral("folders.patched"), 1);
      ++folderCount;
      // Called once the folder and its files are written; a false answer goes through fail(),
      // which takes back the scan rows of all mounts so far, not just this folder's.
      if (m_folderHook && !m_folderHook(folderCount))
        return fail(Error(Error::DatabaseError, QStringLiteral("stopped on request")));
    }
    ++done;
    emit progress(done, total, old.path);
    patcherLog().info(QStringLiteral("[6/6] Patched %1/%2 mounts OK").arg(done).arg(total));
    m_stats.add(QStringLiteral("mountpoint.patched"), 1);
  }
  // Resets both statements first, as SQLite refuses a commit while a write is still in progress.
  insertFolder.finish();
  insertFile.finish();
  if (!scandb.commit()) return fail(Error(Error::DatabaseError, scandb.lastError().text()));
  scan->cleanup();
  return Error();
}
