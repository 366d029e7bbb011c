#include "sync/core/enginefilters.h"

#include "sync/core/msynccontext.h"

namespace MSync {
namespace engine {

Error buildComponents(const std::shared_ptr<msynccontext>& context) {
  (void)context;
  return Error();
}

void shutdownDatabase(const std::shared_ptr<msynccontext>&) {}
void resetBlocks() {}
void pauseBlocks() {}
void resumeBlocks() {}
void pokeBlocks() {}

bool blacklistIgnores(const std::shared_ptr<msynccontext>&, const QString&, bool) { return false; }
bool folderCacheContains(const std::shared_ptr<msynccontext>&, const QString&) { return false; }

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
