/*
 * Applies to the local disk a rename that was made on the server, and keeps the database rows and
 * the folder cache in step with it. The event resolves its two local paths first, then startMoving
 * runs from the event loop, tests both paths and hands over to moveFile or moveFolder. Those two
 * set m_success, which starts false, and finishEvent turns it into the event's result. Paths are
 * marked busy in the ignore list before the disk changes, and a move is noted there once it has
 * happened. A folder that can't be renamed in one step goes to FolderMover, whose result decides
 * the outcome.
 */
#include "sync/events/mmoveevent.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "common/molvohelpers.h"
#include "common/mutil.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "sync/check/localtree.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/database/msyncfile.h"
#include "sync/events/eventsupport_p.h"
#include "sync/filters/block.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/confine.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

namespace {
MLogger::Logger mmoveeventLog() { return MLogger::logger(QStringLiteral("MMVER")); }
MLogger::Logger moverLog() { return MLogger::logger(QStringLiteral("FolderMover")); }

// Renames without replacing; across volumes a copy into the free name, then the source goes.
bool moveNoReplace(const QString& from, const QString& to) {
  // The rename comes first and the look at the target second. A rename can fail because the name
  // is taken or because the volumes differ, and the copy is right for the second case alone.
  if (FileSystem::rename_no_replace(from, to)) return true;
  if (somethingAt(to)) return false;
  return FileSystem::move_file(from, to);
}
}  // namespace

// The getters in the body read m_note and resolve the paths at once, so a refused path is logged
// here already.
MMoveEvent::MMoveEvent(const MNote::MNotification& note)
    : MAbstractEvent(Move, QStringLiteral("MMoveEvent")), m_note(note), m_owner(note.owner()) {
  setUuid(note.uuid());
  setPaths({oldPath(), newPath()});
}

// No notification stands behind this form, so the owner keeps its default. The remote paths are
// stored even when no local path comes out, and since the getters resolve when both strings of a
// side are empty, a non-empty remote path keeps them from trying again.
MMoveEvent::MMoveEvent(const QString& oldRemotePath, const QString& newRemotePath)
    : MAbstractEvent(Move, QStringLiteral("MMoveEvent")), m_oldRemote(oldRemotePath), m_newRemote(newRemotePath) {
  const auto ctx = context();
  if (ctx && ctx->data()) {
    m_oldLocal = ctx->local_path_from_remote(oldRemotePath);
    m_newLocal = ctx->local_path_from_remote(newRemotePath);
  }
  setPaths({m_oldLocal, m_newLocal});
}

QString MMoveEvent::toString() const {
  if (!m_oldRemote.isEmpty()) return QStringLiteral("Move %2 > %1").arg(m_oldRemote, m_newRemote);
  return QStringLiteral("Move %2 > %1").arg(m_note.remotePath2(), m_note.remotePath());
}

// Resolved on first use and then kept, which is why the strings are mutable. If the mapping
// refuses the path, both strings stay empty, so a later call tries again and logs again. The
// notification's remotePath() is the source and remotePath2() the destination.
QString MMoveEvent::oldPath() const {
  if (m_oldLocal.isEmpty() && m_oldRemote.isEmpty()) {
    const auto ctx = context();
    if (ctx && ctx->data()) {
      m_oldLocal = ctx->local_path_from_remote(m_note.remotePath());
      m_oldRemote = m_oldLocal.isEmpty() ? QString() : m_note.remotePath();
    }
    if (m_oldLocal.isEmpty()) mmoveeventLog().error(QStringLiteral("Refused move source %1").arg(m_note.remotePath()));
  }
  return m_oldLocal;
}

QString MMoveEvent::newPath() const {
  if (m_newLocal.isEmpty() && m_newRemote.isEmpty()) {
    const auto ctx = context();
    if (ctx && ctx->data()) {
      m_newLocal = ctx->local_path_from_remote(m_note.remotePath2());
      m_newRemote = m_newLocal.isEmpty() ? QString() : m_note.remotePath2();
    }
    if (m_newLocal.isEmpty()) mmoveeventLog().error(QStringLiteral("Refused move destination %1").arg(m_note.remotePath2()));
  }
  return m_newLocal;
}

void MMoveEvent::prepare() {
  oldPath();
  newPath();
}

// Both ends have to fit. A move of /a to /b and one of /a/x to /c/x agree on the source side
// alone, so the answer is false.
bool MMoveEvent::covers(const QString& a, const QString& b) const {
  return Util::is_part_of_path(m_oldRemote, a) && Util::is_part_of_path(m_newRemote, b);
}

bool MMoveEvent::iscoveredby(const QString& a, const QString& b) const {
  return Util::is_part_of_path(a, m_oldRemote) && Util::is_part_of_path(b, m_newRemote);
}

// A source that could not be resolved skips the block test and passes as valid; startMoving tests
// both paths before it touches the disk.
bool MMoveEvent::isValid() const {
  if (standInInstalled()) return true;
  const QString old = oldPath();
  if (!old.isEmpty() && BlockIndex::MatchesBlock(old)) {
    mmoveeventLog().warn(QStringLiteral("Invalid move due to source block : %1").arg(old));
    return false;
  }
  return true;
}

void MMoveEvent::startEvent() {
  if (!beginStart(mmoveeventLog())) return;
  // The paths are resolved before eventStarted goes out, so a receiver can read them. The move
  // itself is queued by slot name and runs after this method has returned, so startMoving has to
  // stay a slot or be otherwise invokable.
  prepare();
  emit eventStarted();
  QMetaObject::invokeMethod(this, "startMoving", Qt::QueuedConnection);
}

bool MMoveEvent::abortEvent() {
  mmoveeventLog().trace(QStringLiteral("Event aborting"));
  if (standInInstalled()) return MAbstractEvent::abortEvent();
  setAborted();
  // True means the event had not started. After a start the answer is false, and startMoving still
  // ends in finishEvent whichever way it goes.
  return !isStarted();
}

void MMoveEvent::startMoving() {
  const auto ctx = context();
  const QString old = oldPath();
  const QString now = newPath();
  // Both ends are tested because a move takes something away at one and creates something at the
  // other. This is also the null check for the database and the folder cache that moveFile and
  // moveFolder rely on; the ignore list may be missing and is tested at each use.
  if (!ctx || !ctx->mDatabase || !ctx->mFolderCache || !eventsupport::mayChangeLocally(ctx, old) ||
      !eventsupport::mayChangeLocally(ctx, now)) {
    mmoveeventLog().error(QStringLiteral("Refusing move outside the sync folder %1 >> %2").arg(old, now));
    m_success = false;
    finishEvent();
    return;
  }
  const QFileInfo from(old);
  // isFile() and isDir() follow links, so a link has to be ruled out by itself, or it would be
  // handled as the file or folder it points to.
  if (from.isFile() && !from.isSymLink()) {
    moveFile(old, now);
  } else if (from.isDir() && !from.isSymLink()) {
    moveFolder(old, now);
  } else if (!somethingAt(old) && !somethingAt(now)) {
    mmoveeventLog().error(QStringLiteral("Neither old or new path exists for startMoving - %1 %2").arg(old, now));
    m_success = false;
  }
  // The one exit for whatever was found at the old path. A link at the source gets here with
  // m_success still false and is reported as a failed move.
  finishEvent();
}

void MMoveEvent::moveFile(const QString& old, const QString& now) {
  const auto ctx = context();
  MSyncFile row = ctx->mDatabase->getFileByLocalPath(old);
  // The database decides whether there is work left. No row at the old path but one at the new
  // path means the rename is already recorded, so this counts as success without touching the
  // disk.
  if (!row.isValid()) {
    if (ctx->mDatabase->getFileByLocalPath(now).isValid()) {
      mmoveeventLog().debug(QStringLiteral("Ignoring local rename event that cycled back %1 >> %2").arg(old, now));
      m_success = true;
    } else {
      mmoveeventLog().error(QStringLiteral("Invalid local ALREADY RENAMED file in remote_rename_event %1 >> %2").arg(old, now));
    }
    return;
  }
  const QString parent = parent_of(now);
  if (!FileSystem::is_dir(parent) && ctx->mFolderCache->AddPathsForFolder(parent) < 0) {
    mmoveeventLog().error(QStringLiteral("Error renaming %1 %2").arg(old, now));
    return;
  }
  QString target = now;
  // When both paths are equal, the item found at the destination is the source itself. Without the
  // second test it would compare equal to itself and the only copy would be removed as a
  // duplicate.
  if (somethingAt(now) && now != old) {
    if (eventsupport::sameContent(old, now)) {
      // The file is already where the service put it; only the old copy goes.
      if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPath(old, BusyType::LocalDelete);
      m_success = FileSystem::remove(old, false);
      if (m_success) {
        ctx->mDatabase->removeFile(&row);
        addResult(EventResultAction(MovedFile, 1, 0, m_owner));
      }
      return;
    }
    // From here on target and now differ, and the later steps use that difference to tell a
    // conflict copy from a plain rename.
    target = eventsupport::freeConflictPath(now);
    mmoveeventLog().warn(QStringLiteral("A different file is at %1; the moved file takes %2").arg(now, target));
  }
  // An edit the row does not vouch for travels with the file, and is sent from its new name.
  const bool editedHere = row.mLocalState != UpdatedFileState || has_changed(row, QFileInfo(old));
  // Has to come before the rename. Marked afterwards, the two paths would for a moment show a
  // change that nothing had announced.
  if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(old, target);
  m_success = moveNoReplace(old, target);
  if (!m_success) {
    mmoveeventLog().error(QStringLiteral("Error renaming %1 %2").arg(old, target));
    return;
  }
  if (ctx->mIgnoreList) ctx->mIgnoreList->noteMove(old, target);
  if (target != now) {
    // The remote file stands for the one already here; the moved copy is a new local file,
    // and the engine is told of it as of one: its rename here is this event's own.
    ctx->mDatabase->removeFile(&row);
    eventsupport::announceNewLocalItem(ctx, target);
    return;
  }
  // Read after the rename, so the row gets the stamps of the file at its new place. The row is
  // then stored by id, because its path is the very thing that changes.
  const QFileInfo info(now);
  row.setRenaming(info);
  row.setRenameCompleted(info, ctx->remote_path_from_local(now));
  if (ctx->mDatabase->updateFileById(row)) {
    mmoveeventLog().trace(QStringLiteral("Completed rename of file %1 >> %2").arg(old, now));
    addResult(EventResultAction(MovedFile, 1, 0, m_owner));
  } else {
    mmoveeventLog().error(QStringLiteral("Unable to update file by id in remote rename event %1 %2").arg(old, now));
  }
  // The edit was detected before the rename, while the old path could still be read and the row
  // still held its old stamps. By now the row carries the stamps of the edited file, so the same
  // test would find no difference.
  if (editedHere) {
    mmoveeventLog().info(QStringLiteral("%1 was changed here while it was renamed in the account: sending it as %2").arg(old, now));
    eventsupport::announceNewLocalItem(ctx, now);
  }
}

// Tries up to two ways. A free destination gets a single rename; if that fails, or if something is
// already there, m_success is still false and the contents are merged file by file.
void MMoveEvent::moveFolder(const QString& old, const QString& now) {
  const auto ctx = context();
  if (!somethingAt(now)) {
    // Where nothing is in the way the whole folder moves in one rename, on any parent.
    const QString parent = parent_of(now);
    // A failure here is logged and not final: the rename is still tried, and after it the mover
    // makes its own attempt at the destination path.
    if (!FileSystem::is_dir(parent) && ctx->mFolderCache->AddPathsForFolder(parent) < 0)
      mmoveeventLog().error(QStringLiteral("Unable to create destination for move %1 >> %2").arg(old, now));
    mmoveeventLog().trace(QStringLiteral("Attempting to rename %1 - %2 >> %3").arg(parent, old.section('/', -1), now.section('/', -1)));
    if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(old, now);
    // A plain rename without the copying fallback of moveNoReplace. Across volumes it fails, and
    // the mover then handles the files one at a time, with conflict names and a count of failures.
    m_success = FileSystem::rename_no_replace(old, now);
    if (!m_success) mmoveeventLog().error(QStringLiteral("Unable to rename folder %1 >> %2").arg(old, now));
  }
  if (!m_success) {
    FolderMover mover(old, now, ctx->mIgnoreList);
    std::weak_ptr<msynccontext> weak = ctx;
    mover.setConfinement([weak](const QString& path) { return eventsupport::mayChangeLocally(weak.lock(), path); });
    const FolderMover::Result r = mover.DoIt();
    // Tested first because the mover returns early in this case with filesFailed still 0, which
    // the last branch would take for a complete move.
    if (r.destinationFailed) {
      mmoveeventLog().error(QStringLiteral("Unable to create destination for move %1 >> %2").arg(old, now));
    } else if (r.filesFailed > 0) {
      mmoveeventLog().error(QStringLiteral("Unable to move the entire folder %1 >> %2").arg(old, now));
      mmoveeventLog().error(QStringLiteral("Failed was %1")
                      .arg(QStringLiteral(" Files %1 / %2 Folders %3 / %4")
                               .arg(r.filesFailed)
                               .arg(r.filesTotal)
                               .arg(r.foldersFailed)
                               .arg(r.foldersTotal)));
      // No delete block for the source: its retry would trash the files that did not move.
      // The failed move makes the engine check the whole folder instead.
    } else {
      m_success = true;
      mmoveeventLog().trace(QStringLiteral("Moved %1 bytes for move of %2 >> %3").arg(r.bytesMoved).arg(old, now));
    }
  }
  if (!m_success) {
    mmoveeventLog().trace(QStringLiteral("Failed rename"));
    return;
  }
  if (ctx->mIgnoreList) ctx->mIgnoreList->noteMove(old, now);
  // The folder is already in its new place on disk, so a refusal by the cache leaves m_success
  // true and costs just the result entry.
  if (ctx->mFolderCache->DoRename(old, now, m_oldRemote, m_newRemote)) {
    mmoveeventLog().trace(QStringLiteral("Rename success %1 >> %2").arg(old, now));
    addResult(EventResultAction(MovedFolder, 1, 0, m_owner));
  } else {
    mmoveeventLog().trace(QStringLiteral("Cache failed a rename :S %1 >> %2").arg(old, now));
  }
  // Files changed here that moved along are sent from their new place.
  for (const QString& file : editedBelow(now)) {
    mmoveeventLog().info(QStringLiteral("%1 was changed here while its folder was moved in the account").arg(file));
    eventsupport::announceNewLocalItem(ctx, file);
  }
}

// Rows are looked up by the paths the files have now, so moveFolder calls this after the cache
// rename and not before it.
QStringList MMoveEvent::editedBelow(const QString& folder) const {
  const auto ctx = context();
  QStringList out;
  if (!ctx || !ctx->mDatabase) return out;
  QStringList folders;
  QStringList files;
  Molvo::get_all_subfolders(QDir(folder), folders, files);
  // The rows of the whole folder in one read, not one look-up per file.
  const QHash<QString, MSyncFile> rows = ctx->mDatabase->getFileStampsBelow(folder);
  for (const QString& file : files) {
    const auto row = rows.constFind(file);
    // A file without a row is new here; its own event sends it.
    if (row == rows.constEnd()) continue;
    Platform::FileStatus st;
    const bool read = Platform::lstatPath(file, &st) == 0;
    // The status is that of the link itself, not of its target, so links are recognised and left
    // out. The mode is read after a successful call only, since st is not filled otherwise.
    if (read && (st.mode & Platform::ModeTypeMask) == Platform::ModeSymlink) continue;
    if (row->mLocalState != UpdatedFileState || has_changed(*row, read ? &st : nullptr)) out << file;
  }
  return out;
}

void MMoveEvent::finishEvent() {
  // Shares follow the folder before finish reports the end, so whoever reacts to the finished
  // event finds them at the new path.
  if (m_success) eventsupport::followShares(context(), oldPath(), newPath());
  finish(m_success ? Error() : Error(Error::UnkownError, QStringLiteral("remote move failed")));
}

// ---- FolderMover

FolderMover::FolderMover(QString source, QString destination, std::shared_ptr<MIgnoreList> busyPaths, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_destination(std::move(destination)), m_busy(std::move(busyPaths)) {}

FolderMover::Result FolderMover::DoIt() {
  Result r;
  r.source = m_source;
  r.destination = m_destination;
  // Without this return each file would be its own target, compare equal to itself and be removed
  // as already moved.
  if (m_destination == m_source) {
    moverLog().trace(QStringLiteral("Already good %1").arg(m_destination));
    return r;
  }
  const auto allowed = [this](const QString& path) { return !m_confined || m_confined(path); };
  QStringList folders;
  QStringList files;
  // Listed before any folder is created, so the lists hold what the source had at the start even
  // if the destination lies inside it.
  Molvo::get_all_subfolders(QDir(m_source), folders, files);
  r.filesTotal = files.size();
  r.foldersTotal = folders.size();
  if (!FileSystem::is_dir(m_destination) && (!allowed(m_destination) || !FileSystem::mkpath(m_destination))) {
    moverLog().error(QStringLiteral("Unable to create root folder for move :S "));
    r.destinationFailed = true;
    return r;
  }
  for (const QString& folder : folders) {
    const QString target = eventsupport::rebase(folder, m_source, m_destination);
    // A folder passed over here is not counted. Files below it go through their own test in the
    // next loop and are counted there.
    if (target.isEmpty() || !allowed(target)) continue;
    if (!FileSystem::is_dir(target) && !FileSystem::mkpath(target))
      moverLog().trace(QStringLiteral("Unable to mkpath %1").arg(target));
  }
  for (const QString& file : files) {
    QString target = eventsupport::rebase(file, m_source, m_destination);
    bool moved = false;
    if (!target.isEmpty() && allowed(target) && allowed(file)) {
      if (somethingAt(target) && eventsupport::sameContent(file, target)) {
        // Already there: the source has reached its target.
        if (m_busy) m_busy->addBusyPath(file, BusyType::LocalDelete);
        moved = FileSystem::remove(file, false);
      } else {
        if (somethingAt(target)) {
          target = eventsupport::freeConflictPath(target);
          r.conflicts << target;
        }
        if (m_busy) {
          // The two ends get different marks: the source is about to vanish and the target is
          // about to appear. Both are set before the move starts.
          m_busy->addBusyPath(file, BusyType::LocalDelete);
          m_busy->addBusyPath(target, BusyType::Upload);
        }
        // Taken before the move, since the file is gone from this path afterwards. Files already
        // present at the target add nothing: of three 100-byte files with one identical copy
        // there, bytesMoved ends at 200 and filesFailed at 0.
        const qint64 size = QFileInfo(file).size();
        moved = moveNoReplace(file, target);
        if (moved) r.bytesMoved += size;
      }
    }
    if (moved) {
      moverLog().trace(QStringLiteral("Moved file %1 %2").arg(file, target));
    } else {
      moverLog().error(QStringLiteral("Unable to move file %1 >> %2").arg(file, target));
      ++r.filesFailed;
    }
    // Runs whether or not the file moved, and a failure is logged without adding to filesFailed,
    // so an icon can't keep the source tree from being cleared.
    if (MUtil::is_iconfile(target) && !Molvo::reset_shared_folder_icon(parent_of(target)))
      moverLog().error(QStringLiteral("Unable to reset shared folder icon %1").arg(target));
  }
  // Names that are not UTF-8 were not seen by the listing, so they did not move.
  r.filesFailed += untextNamesBelow(m_source).size();
  // One file is enough to keep the tree: with ten listed files moved and one unlisted name left,
  // filesFailed is 1 and nothing more is removed.
  if (r.filesFailed > 0) {
    // Files that did not move stay where they are, and so does the tree that holds them.
    moverLog().trace(QStringLiteral("unable to recursivly delete %2 source folder(s) %1").arg(m_source).arg(r.foldersFailed));
    return r;
  }
  if (m_busy) {
    // The tree is removed in one call, but every folder in it disappears, so each is marked as
    // well as the root.
    for (const QString& folder : folders) m_busy->addBusyPath(folder, BusyType::LocalDelete);
    m_busy->addBusyPath(m_source, BusyType::LocalDelete);
  }
  // What is left is empty folders and links: the tree goes to the Trash as one item.
  if (allowed(m_source) && FileSystem::remove(m_source, false))
    moverLog().trace(QStringLiteral("Deleted tree %1").arg(m_source));
  else
    moverLog().trace(QStringLiteral("unable to recursivly delete %2 source folder(s) %1").arg(m_source).arg(r.foldersFailed));
  // A source tree that could not be removed is logged and leaves filesFailed at 0, so moveFolder
  // still counts the move as complete.
  return r;
}

}  // namespace MSync
