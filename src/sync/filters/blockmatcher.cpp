/*
 * Finds the kept blocks at or below a changed path and turns them into a discard, update or
 * proceed answer. Local events look at upload and capacity blocks, remote events at download
 * blocks. Deletions and new downloads remove the blocks they find, while a local folder move has
 * its blocks filed again under the new path by ModifyLocal. The work is done directly on the map
 * and database of the shared BlockIndex, so a block's row, map entry and object have to be kept in
 * step here.
 */
#include "sync/filters/blockmatcher.h"

#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/blockindex.h"

namespace MSync {

namespace {
const MLogger::Logger& blockmatcherLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("BlockMatcher"));
  return logger;
}

// Capacity errors count as uploads here, so a local change treats both kinds alike.
bool uploadSide(const Block& b) { return b.isUpload() || b.isCapacityError(); }
bool downloadSide(const Block& b) { return b.isDownload(); }

// The kept blocks filed at `path` (when `exact`) and strictly below it (when `inside`), in
// path order, read from the index's ordered map without visiting the others.
QList<Block*> blocksAt(BlockIndex* index, const QString& path, bool exact, bool inside) {
  QList<Block*> found;
  BlockMap& blocks = index->blocks();
  if (exact)
    if (Block* b = blocks.value(path)) found << b;
  if (inside) {
    // The slash keeps siblings out: for /s/a the prefix is /s/a/, so /s/ab does not match.
    // Starting there also steps over /s/a-b, which sorts between /s/a and /s/a/f.
    const QString prefix = path + QLatin1Char('/');
    for (auto it = blocks.lowerBound(prefix); it != blocks.end() && it.key().startsWith(prefix); ++it)
      found << it.value();
  }
  // A separate list, so callers may remove blocks from the map while looping over it.
  return found;
}

MDao::MSyncDatabase* database(BlockIndex* index) {
  return index->context() ? index->context()->mDatabase.get() : nullptr;
}

// A failed row removal is only logged; the block leaves memory all the same. The map key is read
// from the block, so the entry must go before the delete.
void drop(BlockIndex* index, Block* block, const char* failureText) {
  MDao::MSyncDatabase* db = database(index);
  if (!db || !db->RemoveBlock(*block)) blockmatcherLog().error(QString::fromLatin1(failureText).arg(block->toString()));
  index->blocks().remove(block->Path());
  block->updateData(nullptr);
  delete block;
}
}  // namespace

BlockMatchResult BlockMatcher::QueryLocal(LocalEventType type, const QString& path) {
  BlockIndex* index = BlockIndex::Instance();
  switch (type) {
    case DeleteLocalPath:
      for (Block* b : blocksAt(index, path, true, true))
        if (uploadSide(*b)) drop(index, b, "DeleteLocalPath Failed to remove block from database %1");
      return BlockMatchResult();
    case UploadLocalFile:
      // The block at this path already stands for a pending upload, so a second event for it is
      // discarded.
      for (Block* b : blocksAt(index, path, true, false))
        if (uploadSide(*b)) return BlockMatchResult(BlockMatchResult::ActionDiscard);
      return BlockMatchResult();
    case MoveLocalDir:
    case MoveLocalFile:
      for (Block* b : blocksAt(index, path, true, type == MoveLocalDir))
        if (uploadSide(*b)) return BlockMatchResult(BlockMatchResult::ActionUpdate);
      return BlockMatchResult();
    default:
      return BlockMatchResult();
  }
}

BlockMatchResult BlockMatcher::ModifyLocal(LocalEventType type, const QString& from, const QString& to) {
  blockmatcherLog().trace(QStringLiteral("Modifying local block %1 >> %2").arg(from, to));
  if (type != MoveLocalDir) return BlockMatchResult();
  BlockIndex* index = BlockIndex::Instance();
  MDao::MSyncDatabase* db = database(index);
  QList<Block*> moved;
  BlockMap& blocks = index->blocks();
  for (Block* b : blocksAt(index, from, true, true)) {
    if (!uploadSide(*b)) continue;
    // The blocks all leave the map before the first goes back, so a new path is checked against
    // blocks that stay put, not against one whose own move is still to come.
    blocks.remove(b->Path());
    // Only the leading folder changes: /x/sub/x/f.txt moved from /x to /y is /y/sub/x/f.txt.
    b->updatePath(to + b->Path().mid(from.length()));
    if (!db || !db->UpdateBlock(*b))
      blockmatcherLog().warn(QStringLiteral("Failed to clear old block on MoveRemoteDir %1 >> %2 - %3").arg(from, to, b->toString()));
    moved << b;
  }
  for (Block* b : moved) {
    // The block already filed at the new path wins. The moved one is out of the map by now, so
    // deleting it leaves no dangling entry.
    if (Block* there = blocks.value(b->Path())) {
      blockmatcherLog().warn(QStringLiteral("Already L exists %1 >> %2").arg(b->toString(), there->toString()));
      if (db) db->RemoveBlock(*b);
      b->updateData(nullptr);
      delete b;
    } else {
      blocks.insert(b->Path(), b);
    }
    index->restartUploadClock();
  }
  return BlockMatchResult();
}

BlockMatchResult BlockMatcher::QueryRemote(RemoteEventType type, const QString& path) {
  BlockIndex* index = BlockIndex::Instance();
  switch (type) {
    case DeleteRemoteDir:
      for (Block* b : blocksAt(index, path, true, true))
        if (downloadSide(*b)) drop(index, b, "DeleteRemoteDir Failed to remove block from database %1");
      return BlockMatchResult();
    case DownloadRemoteFile:
      // The new download replaces the kept one: the block goes and the event proceeds, whereas a
      // new upload gives way to its block.
      for (Block* b : blocksAt(index, path, true, false))
        if (downloadSide(*b)) drop(index, b, "DownloadRemoteFile Failed to remove block from database %1");
      return BlockMatchResult();
    case MoveRemoteDir:
    case MoveRemoteFile:
      // A moved folder is checked only below its path and a moved file only at it; QueryLocal
      // checks the moved folder's own path too.
      for (Block* b : blocksAt(index, path, type == MoveRemoteFile, type == MoveRemoteDir))
        if (downloadSide(*b)) return BlockMatchResult(BlockMatchResult::ActionUpdate);
      return BlockMatchResult();
    default:
      return BlockMatchResult();
  }
}

BlockMatchResult BlockMatcher::ModifyRemote(RemoteEventType, const QString& from, const QString& to) {
  blockmatcherLog().trace(QStringLiteral("Modifying remote block %1 >> %2").arg(from, to));
  return BlockMatchResult();
}

}  // namespace MSync
