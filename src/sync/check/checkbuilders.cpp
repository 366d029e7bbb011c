// The builders of the full state check: each difference the comparison finds becomes a new
// event, an addition to a batch, a merge into an event that already covers it, or nothing.
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "server/push/mnotification.h"
#include "sync/check/checkpaths.h"
#include "sync/check/listingintake.h"
#include "sync/check/mconfirmstateevent.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/noticeboard.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/mconflictedfileevent.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/events/syncevents.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
MLogger::Logger checkbuildersLog() { return MLogger::logger(QStringLiteral("MCONF")); }

bool onDisk(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Whether the map has the key, or a key that differs only in letter case and names the same
// item. A case-sensitive volume can hold both names; two names that both exist on disk are two
// items and are never merged.
template <typename Map>
bool containsKey(const Map& map, const QString& key, const std::function<bool(const QString&)>& exists) {
  if (map.contains(key)) return true;
  for (const QString& other : map.index().sameButCase(key)) {
    if (exists(other) && exists(key)) continue;
    return true;
  }
  return false;
}

// `inner` lies strictly below `outer`, by "/" boundary and with letter case counting.
bool below(const QString& outer, const QString& inner) { return path_is_below(outer, inner); }

// The first of the moves in list order, or -1.
qint64 firstOf(const QVector<qint64>& ids) {
  return ids.isEmpty() ? -1 : *std::min_element(ids.cbegin(), ids.cend());
}

// For a new move from -> to: the first move of the list that covers it (both its paths lie
// below that move's), or -1; when there is none, the moves it covers, in list order. No move of
// the list covers another, so there are never both.
template <typename T>
qint64 relatedMoves(const MoveList<T>& moves, const QString& from, const QString& to, QVector<qint64>* covered) {
  QVector<qint64> over;
  for (qint64 id : moves.sourcesAbove(from))
    if (below(moves.to(id), to)) over << id;
  if (!over.isEmpty()) return firstOf(over);
  for (qint64 id : moves.sourcesUnder(from))
    if (below(to, moves.to(id))) *covered << id;
  std::sort(covered->begin(), covered->end());
  return -1;
}

// Whether a local move carries `path`: its source (or, `byTarget`, destination) is `path` or
// a folder above it. The first such move in list order is named as `covers` words it; with
// traces on, every move before it is named as `passed` words it.
bool movedAlong(const MoveList<MLocalMoveEvent*>& moves, const QString& path, bool byTarget, const QString& passed,
                const QString& covers) {
  const qint64 at = firstOf(byTarget ? moves.targetsAt(path) + moves.targetsAbove(path)
                                     : moves.sourcesAt(path) + moves.sourcesAbove(path));
  if (checkbuildersLog().isTraceEnabled())
    moves.forEach([&](qint64 id, MLocalMoveEvent* m) {
      if (at < 0 || id < at) checkbuildersLog().trace(passed.arg(m->from(), m->to(), path));
    });
  if (at < 0) return false;
  const MLocalMoveEvent* m = moves.item(at);
  checkbuildersLog().trace(covers.arg(m->from(), m->to(), path));
  return true;
}

// A delete of a file whose path is a folder now: the file's row goes, the folder stays.
void dropFileRowOfFolder(const msynccontext& ctx, const QString& localPath) {
  MSyncFile row = ctx.mDatabase->getFileByLocalPath(localPath);
  if (!row.isValid()) return;
  if (ctx.mDatabase->removeFile(&row))
    checkbuildersLog().trace(QStringLiteral("Removed file from db when is dir"));
  else
    checkbuildersLog().trace(QStringLiteral("Error removing file for delete but is dir... "));
}
}  // namespace

void MConfirmStateEvent::addLocalPathMoved(const QString& from, const QString& to, bool isFolder) {
  if (from == to) return;
  checkbuildersLog().trace(QStringLiteral("AddingL %1 >> %2").arg(from, to));
  QVector<qint64> covered;
  const qint64 over = relatedMoves(m_localMoves, from, to, &covered);
  if (over >= 0) {
    checkbuildersLog().trace(QStringLiteral("Ignoring %1 >> %2. Covered by %3").arg(from, to, m_localMoves.item(over)->toString()));
    return;
  }
  for (qint64 id : covered) {
    checkbuildersLog().trace(QStringLiteral("Replacing %3 with %1 >> %2").arg(from, to, m_localMoves.item(id)->toString()));
    delete m_localMoves.take(id);
  }
  for (const QString& key : m_localFolderAdds.under(to)) {
    checkbuildersLog().trace(QStringLiteral("Move covers add %1 => %2 :: %3").arg(from, to, key));
    delete m_localFolderAdds.take(key);
  }
  m_localMoves.append(new MLocalMoveEvent(from, to, isFolder), from, to);
}

void MConfirmStateEvent::addLocalPathAdded(const QString& localPath) {
  if (containsKey(m_localFolderAdds, localPath, onDisk)) return;
  if (movedAlong(m_localMoves, localPath, true, QStringLiteral("Move DID NOT cover ADD %1 => %2 :: %3"),
                 QStringLiteral("Move covers add %1 => %2 :: %3")))
    return;
  if (downloadActive(localPath)) {
    check_for_conflict(localPath);
    return;
  }
  m_localFolderAdds.insert(localPath, new MLocalFolderAdded(localPath));
}

void MConfirmStateEvent::addLocalPathDelete(const QString& localPath, bool isFolder) {
  const auto ctx = context();
  if (movedAlong(m_localMoves, localPath, false, QStringLiteral("Move DID NOT cover delete %1 => %2 :: %3"),
                 QStringLiteral("Move covers delete %1 => %2 :: %3")))
    return;
  const QFileInfo info(localPath);
  // The synced item is gone in a type change when the other kind of item stands in its place
  // (a folder where a file was, a file where a folder was): it is still deleted in the account,
  // before the new item is sent (the check runs its deletes before its uploads and new folders).
  if (info.exists() && !info.isSymLink() && info.isDir() != isFolder)
    checkbuildersLog().info(QStringLiteral("%1 turned into a %2: the %3 goes from the account")
                                .arg(localPath, info.isDir() ? QStringLiteral("folder") : QStringLiteral("file"),
                                     isFolder ? QStringLiteral("folder") : QStringLiteral("file")));
  const QString remote = remoteOf(localPath);
  if (remote.isEmpty()) {
    checkbuildersLog().warn(QStringLiteral("Refused local delete outside the sync folder %1").arg(localPath));
    return;
  }
  if (m_conflicts.contains(remote)) return;
  const QString root = get_root_that_doesnt_exist(localPath);
  // The delete never climbs to the sync root or above it: a missing root is no delete at all.
  if (root.isEmpty() || !below(localRoot(), root)) return;
  if (containsKey(m_localDeletes, root, onDisk)) return;
  // No delete of the map lies below another: either one covers this one, or this one takes
  // the place of those below it.
  const QStringList over = m_localDeletes.index().above(root);
  if (!over.isEmpty()) {
    checkbuildersLog().trace(QStringLiteral("Delete of %1 supercedes %2. ignoring").arg(over.first(), root));
    return;
  }
  for (const QString& key : m_localDeletes.under(root)) {
    checkbuildersLog().trace(QStringLiteral("Delete of %1 supercedes %2").arg(root, key));
    dropLocalDelete(key);
  }
  checkbuildersLog().trace(QStringLiteral("Path deleted locally '%1'").arg(root));
  m_localDeletes.insert(root, new MLocalDeleteEvent(root));
  if (isFolder || root != localPath) m_localFolderDeletes.insert(root);
  // A folder the account has and the database does not (made there by a move into it, say),
  // deleted here with what was synced in it: the delete covers it, and making it here again
  // first would leave the delete nothing to do.
  const QString remoteRootOfDelete = remoteOf(root);
  QStringList made = m_remoteFolderAdds.under(remoteRootOfDelete);
  if (m_remoteFolderAdds.contains(remoteRootOfDelete)) made << remoteRootOfDelete;
  for (const QString& key : made) {
    checkbuildersLog().trace(QStringLiteral("Delete of %1 covers the folder add %2").arg(root, key));
    dropRemoteFolderAdd(key);
  }
}

void MConfirmStateEvent::addRemotePathDelete(const QString& remotePath, bool isFolder) {
  const auto ctx = context();
  const QString localPath = localOf(remotePath);
  if (localPath.isEmpty()) {
    checkbuildersLog().warn(QStringLiteral("Refused remote delete %1").arg(remotePath));
    return;
  }
  if (m_uploads.contains(localPath) || m_uploads.index().anyUnder(localPath)) {
    checkbuildersLog().trace(QStringLiteral("Ignoring delete event since its really just not uploaded yet %1").arg(remotePath));
    return;
  }
  const QFileInfo info(localPath);
  if (info.exists() && !info.isSymLink()) {
    if (info.isDir() && !isFolder) {
      checkbuildersLog().trace(QStringLiteral("Attempting to rdelete file but is dir %1").arg(localPath));
      dropFileRowOfFolder(*ctx, localPath);
      return;
    }
    if (!info.isDir() && isFolder) {
      checkbuildersLog().trace(QStringLiteral("Attempting to rdelete dir but is file %1").arg(localPath));
      if (ctx->mFolderCache->GetFolderByPath(localPath).isValid() &&
          ctx->mDatabase->getFileByLocalPath(localPath).isValid()) {
        qDebug() << "Should delete folder?" << localPath;
        ctx->mFolderCache->DeleteFolder(localPath);
      }
      return;
    }
  }
  if (m_remoteFolderAdds.contains(remotePath) && !isFolder) {
    checkbuildersLog().trace(QStringLiteral("Remote path added while file deleted... %1").arg(QStringLiteral("file")));
    checkbuildersLog().trace(QStringLiteral("The folder add event will take care of the file... "));
    return;
  }
  if (m_conflicts.contains(remotePath)) return;
  if (remotePath == remoteRoot()) return;
  if (!m_remoteDeletes.index().above(remotePath).isEmpty()) return;
  MNote::MNotification note(MNote::Delete, QString(), QString(), remotePath, QString());
  m_remoteDeletes.insert(remotePath, new MDeletePathEvent(note));
  checkbuildersLog().trace(QStringLiteral("Path deleted remotely %1 - %2 (%3)")
                  .arg(remotePath, localPath, isFolder ? QStringLiteral("dir") : QStringLiteral("file")));
}

void MConfirmStateEvent::addRemotePathMoved(const QString& from, const QString& to) {
  QVector<qint64> covered;
  const qint64 over = relatedMoves(m_remoteMoves, from, to, &covered);
  if (over >= 0) {
    const QString by = m_remoteMoves.item(over).event->toString();
    checkbuildersLog().trace(QStringLiteral("Ignoring %1 >> %2. Covered by %3").arg(from, to, by));
    return;
  }
  for (qint64 id : covered) {
    checkbuildersLog().trace(QStringLiteral("Replacing %3 with %1 >> %2").arg(from, to, m_remoteMoves.item(id).event->toString()));
    delete m_remoteMoves.take(id).event;
  }
  if (localOf(from).isEmpty() || localOf(to).isEmpty()) {
    checkbuildersLog().warn(QStringLiteral("Refused remote move %1 >> %2").arg(from, to));
    return;
  }
  m_remoteMoves.append({from, to, new MMoveEvent(from, to)}, from, to);
}

void MConfirmStateEvent::addRemotePathAdded(const QString& remotePath) {
  const QString local = localOf(remotePath);
  if (local.isEmpty() || local == localRoot()) {
    checkbuildersLog().warn(QStringLiteral("Refused remote folder add %1").arg(remotePath));
    return;
  }
  // Two remote folders whose names differ only in case are both in the listing: two folders.
  if (containsKey(m_remoteFolderAdds, remotePath,
                  [this](const QString& p) { return m_views.remoteFolders.contains(p); }))
    return;
  // Deleted here with what was synced in it: see addLocalPathDelete.
  if (m_localDeletes.contains(local) || !m_localDeletes.index().above(local).isEmpty()) {
    checkbuildersLog().trace(QStringLiteral("A local delete covers the folder add %1").arg(remotePath));
    return;
  }
  // The folder add confirms the check's own change uuid when it succeeds.
  m_remoteFolderAdds.insert(remotePath, new MRemoteFolderAdded(remotePath, lastUuid()));
}

void MConfirmStateEvent::addUploadPathEventFilter(QSet<QString>& remotePaths, const QString& localPath) {
  const auto ctx = context();
  // A file where a synced folder was keeps the folder's delete, which runs first; any other
  // upload of a path takes the place of its delete.
  if (!m_localFolderDeletes.contains(localPath)) dropLocalDelete(localPath);
  const QString remotePath = remoteOf(localPath);
  if (remotePath.isEmpty()) {
    checkbuildersLog().warn(QStringLiteral("Refused upload outside the sync folder %1").arg(localPath));
    return;
  }
  MSyncFile row = ctx->mDatabase->getFileByRemotePath(remotePath);
  if (remotePaths.contains(remotePath)) {
    if (row.isValid() && row.mLocalState == DownloadingFileState) {
      if (const MConfirmFileNoModified* found = remoteRecord(row.mRemotePath)) {
        const MConfirmFileNoModified& rec = *found;
        if (rec.revision != row.mRevision) {
          checkbuildersLog().trace(QStringLiteral("New revision for download. %1 :: %2 != %3")
                          .arg(rec.remotePath)
                          .arg(rec.revision)
                          .arg(row.mRevision));
          row.setRevision(rec.revision);
          row.setChecksum(rec.checksum);
          row.setModified(rec.modified);
          row.setRemoteSize(rec.size);
          row.setCreated(rec.created);
          ctx->mDatabase->updateFileById(row);
        }
      }
    } else if (untouchedContent(row, localPath)) {
      // Only its time changed here: the content is still what the row vouches for, older than
      // the account's, which comes down over it instead of going up as a conflict.
      checkbuildersLog().info(QStringLiteral("%1 holds the content it was synced with: the account's newer one comes down").arg(localPath));
      const QFileInfo info(localPath);
      row.setModified(info.lastModified().toSecsSinceEpoch());
      row.setLocalSize(info.size());
      if (!ctx->mDatabase->updateFileById(row)) checkbuildersLog().warn(QStringLiteral("Unable to update file %1").arg(localPath));
    } else {
      addConflictedFileEvent(remotePath);
    }
    return;
  }
  if (row.isValid() && row.mLocalState == MovingFileState) {
    if (FileSystem::exists(row.mLocalPath) && !FileSystem::exists(row.newPath())) {
      row.cancelRename();
      row.setLocalState(UploadingFileState);
      ctx->mDatabase->updateFileById(row);
      addUploadPathEvent(row.mLocalPath);
    } else {
      addLocalPathMoved(row.mLocalPath, row.newPath(), false);
    }
    return;
  }
  addUploadPathEvent(localPath);
}

bool MConfirmStateEvent::untouchedContent(const MSyncFile& row, const QString& localPath) const {
  if (!row.isValid() || row.mLocalState != UpdatedFileState || row.mChecksum.isEmpty()) return false;
  const QFileInfo info(localPath);
  if (!info.isFile() || info.isSymLink() || info.size() != row.mLocalSize) return false;
  QFile f(localPath);
  QCryptographicHash digest(QCryptographicHash::Md5);
  if (!FileSystem::open_regular(&f).ok() || !digest.addData(&f)) return false;
  return QString::fromLatin1(digest.result().toHex()).compare(row.mChecksum, Qt::CaseInsensitive) == 0;
}

void MConfirmStateEvent::addUploadPathEvent(const QString& localPath) {
  const qint64 cover = firstOf(m_localMoves.targetsAbove(localPath));
  if (cover >= 0) {
    const MLocalMoveEvent* m = m_localMoves.item(cover);
    checkbuildersLog().trace(QStringLiteral("Move covers add %1 => %2 :: %3").arg(m->from(), m->to(), localPath));
    return;
  }
  const QFileInfo info(localPath);
  if (info.isFile() && !info.isSymLink() && !m_uploads.contains(localPath)) {
    if (m_uploads.isEmpty()) checkbuildersLog().trace(QStringLiteral("Created uploadevent %1").arg(localPath));
    m_uploads.append(localPath, localPath);
  }
  // A folder being deleted on the server would take the uploaded file's local copy with it; a
  // delete of the file itself would throw away the local change the upload carries.
  const QString remote = remoteOf(localPath);
  if (remote.isEmpty()) return;
  delete m_remoteDeletes.take(remote);
  for (const QString& key : m_remoteDeletes.index().above(remote)) delete m_remoteDeletes.take(key);
}

void MConfirmStateEvent::addDownloadPathEvent(const MConfirmFileNoModified& record) {
  if (MConflictedFileEvent* conflict = m_conflicts.value(record.remotePath)) {
    conflict->setInfo(&record);
    return;
  }
  const QString local = localOf(record.remotePath);
  if (local.isEmpty() || local != record.localPath) {
    checkbuildersLog().warn(QStringLiteral("Refused download %1").arg(record.remotePath));
    return;
  }
  if (m_renameSourceToTarget.contains(record.localPath)) {
    const QString target = m_renameSourceToTarget.value(record.localPath);
    checkbuildersLog().trace(QStringLiteral("File was renaming.. Do UPL+DEL instead %1 >> %2").arg(record.localPath, target));
    addUploadPathEvent(target);
    addLocalPathDelete(record.localPath, false);
    return;
  }
  if (m_localFolderAdds.contains(record.localPath)) check_for_conflict(record.localPath);
  if (MDeletePathEvent* gone = m_remoteDeletes.take(record.remotePath)) delete gone;
  // A file that changed on the server wins over its local delete: the delete would otherwise
  // remove the newer remote version for good.
  if (m_localDeletes.contains(record.localPath)) {
    checkbuildersLog().trace(QStringLiteral("Remote change wins over local delete %1").arg(record.localPath));
    dropLocalDelete(record.localPath);
  }
  SyncManagerMessage::SyncFile f;
  f.size = record.size;
  f.revision = record.revision;
  f.id = -1;
  f.parent = -1;
  f.checksum = record.checksum;
  f.modified = static_cast<uint>(record.modified);
  f.created = static_cast<uint>(record.created);
  const QStringList parts = record.remotePath.split(QLatin1Char('/'));
  f.name = parts.last();
  f.localpath = record.localPath;
  f.remotepath = record.remotePath;
  f.owner = parts.value(2);
  f.state = SyncManagerMessage::SyncFile::Completed;
  m_downloads.append(f.localpath, f);
}

void MConfirmStateEvent::addConflictedFileEvent(const QString& remotePath) {
  if (m_conflicts.contains(remotePath)) {
    checkbuildersLog().error(QStringLiteral("Duplicate conflict??? %1").arg(remotePath));
    return;
  }
  m_conflicts.insert(remotePath, new MConflictedFileEvent(remotePath));
}

void MConfirmStateEvent::check_for_conflict(const QString& localPath) {
  const auto ctx = context();
  MLocalFolderAdded* add = m_localFolderAdds.take(localPath);
  if (!add) return;
  delete add;
  if (ctx->mFolderCache->GetFolderByPath(localPath).folderState() != NotUpdated) return;
  const QString newPath = FileSystem::next_conflicted_path(localPath);
  // The conflict name must stay in the folder of the original, inside the sync folder.
  if (!below(localRoot(), newPath) || !below(localRoot(), localPath)) return;
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(localPath, newPath);
  // Never onto something that is there already; a folder that could not be renamed stays as
  // it is and is not announced under a name it does not have.
  if (!FileSystem::rename_no_replace(localPath, newPath)) {
    checkbuildersLog().error(QStringLiteral("Error moving dir while resoving new file + new folder conflict %1").arg(localPath));
    return;
  }
  addLocalPathAdded(newPath);
  checkbuildersLog().trace(QStringLiteral("Added %1 instead due to conflict with remote file %2").arg(newPath, localPath));
}

template <typename F>
void MConfirmStateEvent::forEachSettled(F&& f) const {
  if (!m_rows) return;
  for (int place = 0; place < m_rows->size(); ++place)
    if (size_t(place) < m_settled.size() && m_settled[size_t(place)]) f(m_rows->record(place));
}

void MConfirmStateEvent::splitFolderDeletes() {
  // A local folder delete whose remote subtree holds files that are new or changed since their
  // rows would destroy those changes on the server. Such a delete is split: the files that
  // still match their rows are deleted one by one, the newer ones come down, and the folder
  // itself stays on the server.
  if (m_downloads.isEmpty() || m_localFolderDeletes.isEmpty()) return;
  PathIndex rows(PathIndex::Under);  // the file rows, indexed once a folder is split
  for (const QString& folder : m_localFolderDeletes.values()) {
    if (!m_downloads.index().anyUnder(folder)) continue;
    checkbuildersLog().trace(QStringLiteral("Remote changes below %1: deleting its synced files only").arg(folder));
    dropLocalDelete(folder);
    if (rows.isEmpty()) {
      for (const MConfirmFile& row : m_views.databaseFiles) rows.insert(row.path);
      forEachSettled([&rows](const MConfirmFile& row) { rows.insert(row.path); });
    }
    for (const QString& path : rows.under(folder)) {
      if (m_downloads.contains(path) || m_localDeletes.contains(path)) continue;
      if (onDisk(path)) continue;
      m_localDeletes.insert(path, new MLocalDeleteEvent(path));
    }
  }
}

namespace {
// How many of the sorted paths are `root` or lie below it.
int countAtOrBelow(const QVector<QString>& sorted, const QString& root) {
  const auto exact = std::equal_range(sorted.cbegin(), sorted.cend(), root);
  // Everything below the root sorts between root + "/" and root + "0", "0" following "/".
  const auto from = std::lower_bound(sorted.cbegin(), sorted.cend(), root + QLatin1Char('/'));
  const auto to = std::lower_bound(from, sorted.cend(), root + QLatin1Char('0'));
  return int(exact.second - exact.first) + int(to - from);
}

bool coveredBy(const QStringList& approved, const QString& root) {
  for (const QString& a : approved)
    if (a == root || path_is_below(a, root)) return true;
  return false;
}
}  // namespace

void MConfirmStateEvent::holdMassDeletes() {
  NoticeBoard* board = notices();
  if (!board) return;
  const int total = m_views.databaseFiles.size() + m_views.settledFiles;
  if (m_localDeletes.isEmpty() && m_remoteDeletes.isEmpty()) {
    board->clear(SyncNotice::HeldLocalDeletes);
    board->clear(SyncNotice::HeldRemoteDeletes);
    return;
  }
  QVector<QString> synced;
  synced.reserve(total);
  for (const MConfirmFile& f : m_views.databaseFiles) synced.append(f.path);
  forEachSettled([&synced](const MConfirmFile& f) { synced.append(f.path); });
  std::sort(synced.begin(), synced.end());

  // Each side: the local roots of its deletes; those the user let go are not counted again.
  const auto hold = [&](SyncNotice::Kind kind, const QStringList& roots, const std::function<void(const QString&)>& drop) {
    const QStringList approved = board->takeApproved(kind);
    QStringList held;
    int count = 0;
    for (const QString& root : roots) {
      if (coveredBy(approved, root)) continue;
      held << root;
      count += countAtOrBelow(synced, root);
    }
    if (!massDelete(count, total)) {
      board->clear(kind);
      return;
    }
    checkbuildersLog().warn(QStringLiteral("Holding %1 deletes of %2 of %3 synced files for the user's answer (%4)")
                                .arg(held.size())
                                .arg(count)
                                .arg(total)
                                .arg(kind == SyncNotice::HeldLocalDeletes ? QStringLiteral("deleted here")
                                                                          : QStringLiteral("deleted in the account")));
    for (const QString& root : held) drop(root);
    held.sort();
    SyncNotice notice;
    notice.kind = kind;
    notice.path = localRoot();
    notice.count = count;
    notice.total = total;
    notice.roots = held;
    board->set(notice);
  };
  hold(SyncNotice::HeldLocalDeletes, m_localDeletes.keys(), [this](const QString& root) { dropLocalDelete(root); });
  QStringList remoteRoots;
  QHash<QString, QString> remoteOfLocal;
  for (const QString& remote : m_remoteDeletes.keys()) {
    const QString local = localOf(remote);
    if (local.isEmpty()) continue;
    remoteRoots << local;
    remoteOfLocal.insert(local, remote);
  }
  hold(SyncNotice::HeldRemoteDeletes, remoteRoots,
       [this, &remoteOfLocal](const QString& root) { delete m_remoteDeletes.take(remoteOfLocal.value(root)); });
}

void MConfirmStateEvent::dropLocalDelete(const QString& localPath) {
  delete m_localDeletes.take(localPath);
  m_localFolderDeletes.remove(localPath);
}

const MConfirmFileNoModified* MConfirmStateEvent::remoteRecord(const QString& remotePath) {
  if (!m_remoteRecordsIndexed) {
    m_remoteRecordsIndexed = true;
    // The first record of each path in the set's order, as a pass over the set finds it.
    for (const MConfirmFileNoModified& rec : m_views.remoteFilesNoModified)
      if (!m_remoteRecords.contains(rec.remotePath)) m_remoteRecords.insert(rec.remotePath, &rec);
  }
  return m_remoteRecords.value(remotePath);
}

void MConfirmStateEvent::buildBatches() {
  // The comparison is over: the records and their indexes go as the batches are made of them,
  // so that a folder of many new files does not hold both at once.
  if (!m_uploads.isEmpty()) {
    const QList<QString> ups = std::exchange(m_uploads, KeyedList<QString>{PathIndex::Under}).values();
    // Every file gets its row now; the engine takes a window of them at a time.
    m_uploadEvent = new MUploadEvent(false);
    m_uploadEvent->setStartWindow(UploadWindow);
    m_uploadEvent->reserve(ups.size());
    for (const QString& path : ups) m_uploadEvent->AddToUploadEvent(path);
  }
  if (!m_downloads.isEmpty()) {
    m_downloadEvent = new MDownloadEvent(false);
    const QList<SyncManagerMessage::SyncFile> downs =
        std::exchange(m_downloads, KeyedList<SyncManagerMessage::SyncFile>{PathIndex::Under}).values();
    for (const auto& f : downs) m_downloadEvent->addFile(f);
  }
}

void MConfirmStateEvent::registerLocalFolder(const QString& localPath) {
  context()->mFolderCache->AddPathsForFolder(localPath);
}

QString MConfirmStateEvent::sharedFolderOrigin(const QString& localPath) {
  // The dotfile is only a hint a user can copy or forge: it counts when its share is one the
  // service listed, the recorded place lies in the sync folder, and the remote path agrees.
  const auto ctx = context();
  SharedFolderManager* shares = ctx->mSharedFolders.get();
  if (!shares || !shares->DotFileExists(localPath)) return QString();
  const SharedFolder record = shares->LoadDotFile(localPath);
  if (!record.isValid()) return QString();
  const SharedFolder indexed = shares->GetSharedFolder(record.remotepath());
  if (!indexed.isValid() || indexed.id() != record.id() || indexed.remotepath() != record.remotepath())
    return QString();
  if (!below(localRoot(), record.localpath()) || onDisk(record.localpath())) return QString();
  return record.localpath();
}

bool MConfirmStateEvent::matchesBlock(const QString& localPath) { return BlockIndex::MatchesBlock(localPath); }

bool MConfirmStateEvent::unconfirmedLocalFolder(const QString& localPath) const {
  const auto ctx = context();
  const MSyncFolder folder = ctx->mFolderCache->GetFolderByPath(localPath);
  const QFileInfo info(localPath);
  return folder.isValid() && folder.folderState() == NotUpdated && info.isDir() && !info.isSymLink();
}

bool MConfirmStateEvent::downloadActive(const QString& localPath) const { return m_downloads.contains(localPath); }

bool MConfirmStateEvent::uploadActive(const QString& localPath) const { return m_uploads.contains(localPath); }

bool MConfirmStateEvent::uploadCancellable(const QString& localPath) const {
  // Nothing of the check runs while it compares: a queued upload can always be taken back.
  return m_uploads.contains(localPath);
}

bool MConfirmStateEvent::cancelDownload(const QString& localPath) {
  // The download of exactly this path, else the first, in order of addition, whose path
  // matches ignoring case: where both names exist, the one asked for is the one that goes.
  const int at = m_downloads.firstSameButCase(localPath, true);
  if (at < 0) return false;
  m_downloads.removeAt(at);
  return true;
}

bool MConfirmStateEvent::cancelUpload(const QString& localPath) {
  if (!m_uploads.remove(localPath)) return false;
  checkbuildersLog().trace(QStringLiteral("Cancelling upload : %1").arg(localPath));
  return true;
}

void MConfirmStateEvent::dropLocalFolderAdd(const QString& localPath) { delete m_localFolderAdds.take(localPath); }

void MConfirmStateEvent::dropRemoteFolderAdd(const QString& remotePath) {
  delete m_remoteFolderAdds.take(remotePath);
}

}  // namespace MSync
