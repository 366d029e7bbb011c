/*
 * Wraps the database, the blacklist, the folder cache and the block index in free functions that
 * deal in paths, integers and short answers. buildComponents() has to run first: it puts the
 * database, the blacklist and the folder cache on the context and initialises the block index with
 * it. The blacklist and folder cache questions answer false while their component is unset. Block
 * match results are boiled down to a BlockAnswer or to a plain yes or no about discarding.
 */
#include "sync/core/enginefilters.h"

#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/blockmatcher.h"
#include "sync/filters/mpathblacklist.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {
namespace engine {

// The order matters: the folder cache is built from the context and so finds mDatabase already set
// there. A database that does not open is shut here and leaves the context as it was. A folder
// cache without its root returns an error with all three components already on the context, which
// the caller then has to reset.
Error buildComponents(const std::shared_ptr<msynccontext>& context) {
  const std::shared_ptr<syncdata> data = context->data();
  auto db = std::make_shared<MDao::MSyncDatabase>(data->databasepath, data);
  if (!db->isValid()) {
    const Error err = db->loadError().type() != Error::NoError
                          ? db->loadError()
                          : Error(Error::DatabaseError, QStringLiteral("Unable to open the sync database"));
    db->shutdown();
    return err;
  }
  context->mBlackList = std::make_shared<MPathBlackList>();
  context->mDatabase = db;
  context->mFolderCache = std::make_shared<MSyncFolderCache>(context);
  context->mFolderCache->Initialize();
  if (!context->mFolderCache->HasBeenSetup())
    return Error(Error::DatabaseError, QStringLiteral("Missing root folder in cache. Cannot start"));
  BlockIndex::Initialize(context);
  return Error();
}

void shutdownDatabase(const std::shared_ptr<msynccontext>& context) {
  if (context && context->mDatabase) context->mDatabase->shutdown();
}
bool inDatabaseBatch(const std::shared_ptr<msynccontext>& context, const std::function<void()>& work) {
  // Held here: the work may stop the engine and drop the context's database.
  const std::shared_ptr<MDao::MSyncDatabase> db = context ? context->mDatabase : nullptr;
  // Without a database, or when no batch could be begun, the work still runs and the answer is
  // true; false means that endBatch() failed.
  const bool batch = db && db->beginBatch();
  work();
  return !batch || db->endBatch();
}
void resetBlocks() { BlockIndex::reset(); }
void pauseBlocks() { BlockIndex::Pause(); }
void resumeBlocks() { BlockIndex::Resume(); }
void pokeBlocks() { BlockIndex::Poke(); }

bool blacklistIgnores(const std::shared_ptr<msynccontext>& context, const QString& path, bool isDir) {
  if (!context || !context->mBlackList) return false;
  return isDir ? context->mBlackList->shouldIgnorePath(path) : context->mBlackList->shouldIgnoreFile(path);
}

bool folderCacheContains(const std::shared_ptr<msynccontext>& context, const QString& localPath) {
  return context && context->mFolderCache && context->mFolderCache->ContainsFolder(localPath);
}

namespace {
BlockAnswer answer(const BlockMatchResult& r) {
  // Discard is asked first, so a result with both flags set gives Discard, and one with neither
  // gives Proceed.
  if (r.DiscardEvent()) return BlockAnswer::Discard;
  if (r.UpdateRequested()) return BlockAnswer::Update;
  return BlockAnswer::Proceed;
}
}  // namespace

bool blocksActive() { return BlockIndex::HasBlocks(); }
BlockAnswer queryLocal(int type, const QString& path) {
  return answer(BlockMatcher::QueryLocal(BlockMatcher::LocalEventType(type), path));
}
bool modifyLocalDiscards(int type, const QString& from, const QString& to) {
  return BlockMatcher::ModifyLocal(BlockMatcher::LocalEventType(type), from, to).DiscardEvent();
}
BlockAnswer queryRemote(int type, const QString& path) {
  return answer(BlockMatcher::QueryRemote(BlockMatcher::RemoteEventType(type), path));
}
bool modifyRemoteDiscards(int type, const QString& path, const QString& path2) {
  return BlockMatcher::ModifyRemote(BlockMatcher::RemoteEventType(type), path, path2).DiscardEvent();
}

bool remotePathFiltered(const QString& remotePath, QString* reason) {
  // 1023 UTF-16 units still pass, 1024 do not. A null reason is allowed.
  if (remotePath.size() > 1023) {
    if (reason) *reason = QStringLiteral("Path len %1 is longer than 1024").arg(remotePath.size());
    return true;
  }
  return false;
}

bool remoteNameUnusable(const QString&) { return false; }

}  // namespace engine
}  // namespace MSync
