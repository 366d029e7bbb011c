/*
 * Moves or renames the sync folder and brings its database and state file along. startMoving
 * checks the request, copies the database rows with rewritten paths into a temporary database,
 * moves the folder, swaps the databases and then writes the new state record. The order matters:
 * until the folder itself has moved, the old database and state file stay in place and still
 * describe the old location. Whether the request is a rename is settled once in the constructor,
 * and destination(), new_local_path() and move_folder() all build on that answer.
 */
#include "sync/core/syncmover.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/shellutil.h"
#include "common/util.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/block.h"
#include "sync/shares/sharedfolder.h"

namespace MSync {

namespace {
MLogger::Logger syncmoverLog() { return MLogger::logger(QStringLiteral("syncmover")); }
// 500 MiB that must stay free on top of the files' own size when the move crosses volumes.
constexpr quint64 kSpaceBuffer = 524288000ULL;

// The volume of a path is its st_dev: statvfs's f_fsid is 0 on several Linux file systems, so
// two volumes would look like one and a copy would go unchecked for space.
struct VolumeInfo {
  bool valid = false;
  quint64 device = 0;
  quint64 free = 0;
};
// The path must exist, since both calls fail on a missing one and the result then stays invalid.
// Free space counts only the blocks open to ordinary users: 1000 blocks of 4096 bytes give
// 4096000.
VolumeInfo volumeOf(const QString& path) {
  VolumeInfo v;
  struct stat st;
  struct statvfs vfs;
  const QByteArray p = QFile::encodeName(path);
  if (::stat(p.constData(), &st) != 0 || ::statvfs(p.constData(), &vfs) != 0) return v;
  v.valid = true;
  v.device = quint64(st.st_dev);
  v.free = quint64(vfs.f_bavail) * quint64(vfs.f_frsize);
  return v;
}

// A path below `from` written below `to`; anything else unchanged.
QString rebase(const QString& path, const QString& from, const QString& to) {
  // The test respects whole path pieces. With from "/home/u/Sync" and to "/data/Sync",
  // "/home/u/Sync/a" becomes "/data/Sync/a", while "/home/u/Sync2/a" stays as it is.
  if (!path_is_within(from, path)) return path;
  return to + path.mid(from.size());
}

// Removes a database with its two side files. A missing file counts as success, and since the
// removal stands before "&& ok", one failure does not stop the later removals.
bool unlinkWithLogs(const QString& db) {
  bool ok = true;
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (QFileInfo::exists(db + suffix)) ok = QFile::remove(db + suffix) && ok;
  return ok;
}
}  // namespace

moveoperation::moveoperation(const QString& databasepath, const QString& source, const QString& destination)
    : m_database(databasepath), m_source(source), m_destinationArg(destination), m_folderName(source.section('/', -1)) {
  while (m_source.size() > 1 && m_source.endsWith('/')) m_source.chop(1);
  // Taken again now that the trailing slashes are gone: for "/home/u/Sync/" the first reading gave
  // an empty name.
  m_folderName = m_source.section('/', -1);
  // A name beside the sync folder that does not exist yet, given without a trailing "/", is a
  // new name for it; an existing folder (or one given as "folder/") receives it.
  QString dest = m_destinationArg;
  while (dest.size() > 1 && dest.endsWith('/')) dest.chop(1);
  // Kept as a field because the answer depends on the destination not existing yet. Asked again
  // after the move, the same test would say no and destination() would name another path.
  m_rename = !m_destinationArg.endsWith('/') && dest != m_source && dest.section('/', 0, -2) == m_source.section('/', 0, -2) &&
             !QFileInfo::exists(dest);
}

bool moveoperation::isRename() const { return m_rename; }

// For the source "/home/u/Sync", a new name "/home/u/Files" ends at "/home/u/Files", while
// "/home/u/Files/" ends at "/home/u/Files/Sync" and "/data" at "/data/Sync".
QString moveoperation::destination() const {
  // A new name in the same parent folder renames the folder in place: that is where it ends.
  if (isRename()) {
    QString dest = m_destinationArg;
    while (dest.size() > 1 && dest.endsWith('/')) dest.chop(1);
    return dest;
  }
  if (m_destinationArg.endsWith('/')) return m_destinationArg + m_folderName;
  return m_destinationArg + '/' + m_folderName;
}

QString moveoperation::new_local_path(const QString& path) const { return rebase(path, m_source, destination()); }

// Moves only the folder on disk; the database and state file are startMoving's work. Both branches
// refuse a final path that already exists, so nothing there is merged or replaced. The rename is
// given the final path, the move the folder that receives it.
Error moveoperation::move_folder() {
  bool ok;
  if (isRename()) {
    syncmoverLog().trace(QStringLiteral("Starting rename: [%1] => [%2]").arg(m_source, destination()));
    ok = !QFileInfo::exists(destination()) && FileSystem::rename_folder(m_source, destination());
    if (ok) syncmoverLog().debug(QStringLiteral("Renamed ok: %1 => %2").arg(m_source, destination()));
  } else {
    syncmoverLog().trace(QStringLiteral("Starting move: [%1] => [%2]").arg(m_source, m_destinationArg));
    ok = !QFileInfo::exists(destination()) && shellutil::move_folder(m_source, m_destinationArg);
    if (ok) syncmoverLog().debug(QStringLiteral("Moved ok: %1 => %2").arg(m_source, destination()));
  }
  if (ok) return Error();
  syncmoverLog().warn(QStringLiteral("Unable to move folder: %1 => %2").arg(m_source, destination()));
  return Error(Error::UnkownError, QStringLiteral("Could not move folder"));
}

// Runs the whole move and reports it in one result: on failure the error is set and the
// destination stays empty, on success the destination is the new path. Once the databases are
// open, a failing exit has to shut them down before it returns.
moveoperationresult moveoperation::startMoving() {
  auto fail = [](Error::ErrorType type, const QString& text) {
    moveoperationresult r;
    r.error = Error(type, text);
    return r;
  };
  qDebug() << "------------------------------------------ moving the sync folder";
  syncmoverLog().debug(m_database);
  syncmoverLog().debug(QStringLiteral("Source: %1").arg(m_source));
  syncmoverLog().debug(QStringLiteral("Dest  : %1").arg(m_destinationArg));
  if (m_source.isEmpty() || !QFileInfo(m_source).isDir()) return fail(Error::DoesNotExist, QStringLiteral("The sync folder does not exist"));
  // This also catches a move to where the folder already is: "/home/u/Sync" sent to "/home/u" ends
  // at its own path, which counts as within itself.
  if (path_is_within(m_source, destination()))
    return fail(Error::InvalidRequest, QStringLiteral("The sync folder cannot be moved into itself"));
  // The folder that receives the sync folder (its parent, for a rename in place).
  const QString target = isRename() ? destination().section('/', 0, -2) : m_destinationArg;
  // The receiving folder must exist before its volume can be measured further down.
  if (!FileSystem::exists(target) && !FileSystem::mkpath(target))
    return fail(Error::CannotCreate, QStringLiteral("Could not create destination folder"));

  // The temporary database sits beside the real one, so the later swap is a rename within one
  // folder.
  const QString tmp = m_database + '.' + Util::random_string(12) + QStringLiteral(".db");
  MDao::MSyncDatabase oldDb(m_database, static_cast<QObject*>(nullptr));
  if (!oldDb.isValid()) return fail(Error::DatabaseError, QStringLiteral("Unable to open old database"));
  if (QFileInfo::exists(tmp) && !unlinkWithLogs(tmp)) {
    oldDb.shutdown();
    return fail(Error::UnkownError, QStringLiteral("Could not setup tmp folder for move"));
  }
  MDao::MSyncDatabase newDb(tmp, static_cast<QObject*>(nullptr));
  if (!newDb.isValid()) {
    oldDb.shutdown();
    return fail(Error::DatabaseError, QStringLiteral("Unable to open new database"));
  }
  // Used by the failing exits below and again after the copy, because the database files are
  // renamed or removed next.
  auto closeBoth = [&] {
    oldDb.shutdown();
    newDb.shutdown();
  };
  const QList<MSyncFile> files = oldDb.getAllFiles();
  quint64 required = 0;
  // A negative size counts as 0; cast straight to unsigned it would become a huge number and the
  // space check would fail.
  for (const MSyncFile& f : files) required += quint64(qMax<qint64>(0, f.mLocalSize));

  const VolumeInfo src = volumeOf(m_source);
  const VolumeInfo dst = volumeOf(target);
  if (!src.valid) {
    closeBoth();
    return fail(Error::UnkownError, QStringLiteral("Could not parse filesysteminfo of original path"));
  }
  if (!dst.valid) {
    closeBoth();
    syncmoverLog().warn(QStringLiteral("Invalid filesystem info for: %1").arg(target));
    return fail(Error::UnkownError, QStringLiteral("Could not parse filesysteminfo of destination path"));
  }
  const QString statePath = m_source + '/' + syncStateFileName();
  // Loaded while the file is still at its old path. A folder without a usable record is refused
  // here, before anything has moved, because the new record takes its remote root, user and data
  // folder from this one.
  const auto loaded = syncdata::load(statePath);
  if (!loaded.second) {
    closeBoth();
    return fail(Error::InvalidState, QStringLiteral("Could not load sync state from file : %1").arg(statePath));
  }
  syncmoverLog().trace(QString(42, '-'));
  syncmoverLog().trace(QStringLiteral("required space: %1").arg(Util::SizeCalc(qint64(required))));
  syncmoverLog().trace(QStringLiteral("free space    : %1").arg(Util::SizeCalc(qint64(dst.free))));
  syncmoverLog().trace(QStringLiteral("source id     : %1").arg(src.device));
  syncmoverLog().trace(QStringLiteral("destination id: %1").arg(dst.device));
  // Within one volume the files need no second copy, so free space is not compared. Across
  // volumes, 2000000000 bytes of files need at least 2524288000 free.
  if (src.device == dst.device) {
    syncmoverLog().debug(QStringLiteral("Source and destionation are on the same filesystem. Using shell mv"));
  } else if (dst.free < required + kSpaceBuffer) {
    closeBoth();
    return fail(Error::InvalidRequest, QStringLiteral("There is not enough disk space to move. %1 required( + %2 buffer ). %3 is availiable")
                                           .arg(Util::SizeCalc(qint64(required)), Util::SizeCalc(qint64(kSpaceBuffer)),
                                                Util::SizeCalc(qint64(dst.free))));
  } else {
    syncmoverLog().debug(QStringLiteral("Using copy/delete"));
  }

  // Every row of the sync folder moves in one transaction: folders (parents first), files,
  // shares and blocks, each local path rewritten by its prefix.
  const QString dest = destination();
  // Stays true only while every insert succeeds. The loops carry on after a failure so that each
  // failing row is logged, but one failure is enough to give up the move.
  bool copied = newDb.startTransaction();
  QList<MSyncFolder> folders = oldDb.getFoldersList();
  // A parent's path is shorter than those of its children, so sorting by length puts it first.
  std::stable_sort(folders.begin(), folders.end(),
                   [](const MSyncFolder& a, const MSyncFolder& b) { return a.localPath().size() < b.localPath().size(); });
  // Old folder id to new folder id, used to point the file rows at their folders in the new
  // database.
  QHash<qint64, qint64> newIds;
  for (MSyncFolder folder : folders) {
    // Read before the insert, because the id the folder carries afterwards is taken as the new
    // one.
    const qint64 oldId = folder.databaseID();
    const QString np = new_local_path(folder.localPath());
    if (newDb.getFolderByLocalPath(np).isValid()) continue;
    folder.moveTo(np);
    if (!newDb.insertFolder(&folder)) {
      syncmoverLog().warn(QStringLiteral("Unable to insert folder: %1").arg(np));
      copied = false;
      continue;
    }
    newIds.insert(oldId, folder.databaseID());
  }
  for (MSyncFile file : files) {
    const QString np = new_local_path(file.mLocalPath);
    if (newDb.getFileByLocalPath(np).isValid()) continue;
    file.setLocalPath(np);
    // The row's second path has to follow the same prefix change; an empty one stays empty.
    if (!file.mNewPath.isEmpty()) file.mNewPath = new_local_path(file.mNewPath);
    // A folder id without an entry in the map is kept unchanged.
    file.setFolderId(newIds.value(file.mFolderId, file.mFolderId));
    if (!newDb.insertFile(file, false)) {
      syncmoverLog().warn(QStringLiteral("Unable to insert file: %1").arg(np));
      copied = false;
    }
  }
  for (const SharedFolder& share : oldDb.getShares()) {
    // Only the local path changes; the id, remote path, owner and members are carried over.
    const SharedFolder moved(share.id(), new_local_path(share.localpath()), share.remotepath(), share.owner(), share.members());
    if (!newDb.addShare(&moved)) {
      syncmoverLog().warn(QStringLiteral("Unable to insert share: %1").arg(moved.localpath()));
      copied = false;
    }
  }
  QList<Block> blocks;
  oldDb.GetBlockers(&blocks);
  for (Block block : blocks) {
    // A block on a path outside the sync folder keeps its path.
    block.updatePath(rebase(block.Path(), m_source, dest));
    if (!newDb.AddBlock(block)) {
      syncmoverLog().warn(QStringLiteral("Unable to insert block: %1").arg(block.Path()));
      copied = false;
    }
  }
  newDb.endTransaction(copied);
  closeBoth();
  // The folder has not been touched yet, so dropping the temporary database is enough to give up.
  if (!copied) {
    unlinkWithLogs(tmp);
    return fail(Error::DatabaseError, QStringLiteral("Unable to copy the sync database for the move"));
  }
  syncmoverLog().debug(QStringLiteral("database moved. starting files and folders"));

  const Error moved = move_folder();
  // The old database was only read and still has its name, so it remains the one in use after a
  // failed move.
  if (moved.type() != Error::NoError) {
    syncmoverLog().error(QStringLiteral("Unable to move sync folders %1").arg(moved.errorString()));
    unlinkWithLogs(tmp);
    moveoperationresult r;
    r.error = moved;
    return r;
  }
  syncmoverLog().debug(QStringLiteral("files and folders moved. saving new state"));
  // The database path the new state record will name. It becomes the temporary file if either
  // rename below fails, since the old rows still hold the old paths.
  QString effective = m_database;
  // QFile::rename does not overwrite, so the old database must give up its name first, and a
  // ".save" file already there sends this to the else branch.
  if (QFile::rename(m_database, m_database + QStringLiteral(".save"))) {
    // SQLite finds these side files by the database's name, so the old ones must not be left for
    // the new database to pick up.
    QFile::remove(m_database + QStringLiteral("-wal"));
    QFile::remove(m_database + QStringLiteral("-shm"));
    if (QFile::rename(tmp, m_database)) {
      // The archived copy is deleted only once the new database has taken its name.
      unlinkWithLogs(m_database + QStringLiteral(".save"));
      syncmoverLog().trace(QStringLiteral("Database successfully moved back"));
    } else {
      syncmoverLog().warn(QStringLiteral("Unable to move new database back"));
      effective = tmp;
      syncmoverLog().warn(QStringLiteral("Temporarily using new database instread: %1").arg(effective));
    }
  } else {
    syncmoverLog().warn(QStringLiteral("Unable to archive old database: %1").arg(m_database));
    effective = tmp;
    syncmoverLog().warn(QStringLiteral("Temporarily using new database instread: %1").arg(effective));
  }
  const std::shared_ptr<syncdata> old = loaded.first;
  // Remote root, user and data folder are kept; the local root and database path are new. The
  // state file's path is asked of this record, not of the old one.
  syncdata next(old->remote, dest, old->username, old->appdata, effective);
  // Replaced whole by the save: a crash leaves the old record or the new one.
  if (!next.save(next.syncstatefilepath()))
    syncmoverLog().warn(QStringLiteral("Unable to persist new syncstate. %1").arg(next.syncstatefilepath()));
  syncmoverLog().trace(QStringLiteral("syncdata ?=> %1").arg(QString::fromUtf8(next.toDATA())));
  // Reached even when the state file could not be saved, which is only logged: by then the folder
  // is already at its new path.
  return moveoperationresult(dest, QString());
}

}  // namespace MSync
