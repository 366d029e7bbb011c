#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "common/error.h"

// The engine's calls into the sync database, the blacklist, the folder cache, the block index
// and the name transforms, gathered in one place so the manager's decisions read as decisions.
namespace MSync {

class msynccontext;

namespace engine {

enum class BlockAnswer { Proceed, Discard, Update };

// Opens the database and builds the context's blacklist, folder cache and path watcher, and
// initialises the block index. An error leaves the context for the caller to reset.
Error buildComponents(const std::shared_ptr<msynccontext>& context);
void shutdownDatabase(const std::shared_ptr<msynccontext>& context);
// Runs `work` with the database rows it writes committed together (one batch); a failed commit
// rolls back that batch alone and returns false.
bool inDatabaseBatch(const std::shared_ptr<msynccontext>& context, const std::function<void()>& work);
void resetBlocks();
void pauseBlocks();
void resumeBlocks();
void pokeBlocks();

bool blacklistIgnores(const std::shared_ptr<msynccontext>& context, const QString& path, bool isDir);
bool folderCacheContains(const std::shared_ptr<msynccontext>& context, const QString& localPath);

bool blocksActive();
BlockAnswer queryLocal(int type, const QString& path);
bool modifyLocalDiscards(int type, const QString& from, const QString& to);
BlockAnswer queryRemote(int type, const QString& path);
bool modifyRemoteDiscards(int type, const QString& path, const QString& path2);

// The selective filter's rejection of a remote path; fills *reason.
bool remotePathFiltered(const QString& remotePath, QString* reason);
bool remoteNameUnusable(const QString& remotePath);

}  // namespace engine
}  // namespace MSync
