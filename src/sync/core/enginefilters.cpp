#include "sync/core/enginefilters.h"

#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/mpathblacklist.h"
#include "sync/filters/msyncfoldercache.h"

namespace MSync {
namespace engine {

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
  return Error();
}

void shutdownDatabase(const std::shared_ptr<msynccontext>& context) {
  if (context && context->mDatabase) context->mDatabase->shutdown();
}
void resetBlocks() {}
void pauseBlocks() {}
void resumeBlocks() {}
void pokeBlocks() {}

bool blacklistIgnores(const std::shared_ptr<msynccontext>& context, const QString& path, bool isDir) {
  if (!context || !context->mBlackList) return false;
  return isDir ? context->mBlackList->shouldIgnorePath(path) : context->mBlackList->shouldIgnoreFile(path);
}

bool folderCacheContains(const std::shared_ptr<msynccontext>& context, const QString& localPath) {
  return context && context->mFolderCache && context->mFolderCache->ContainsFolder(localPath);
}

bool blocksActive() { return false; }
BlockAnswer queryLocal(int, const QString&) { return BlockAnswer::Proceed; }
bool modifyLocalDiscards(int, const QString&, const QString&) { return false; }
BlockAnswer queryRemote(int, const QString&) { return BlockAnswer::Proceed; }
bool modifyRemoteDiscards(int, const QString&, const QString&) { return false; }

bool remoteNameNeedsFix(const QString& remotePath) {
  (void)remotePath;
  return false;
}

bool remotePathFiltered(const QString& remotePath, QString* reason) {
  if (remotePath.size() > 1023) {
    if (reason) *reason = QStringLiteral("Path len %1 is longer than 1024").arg(remotePath.size());
    return true;
  }
  return false;
}

bool remoteNameUnusable(const QString&) { return false; }

}  // namespace engine
}  // namespace MSync
