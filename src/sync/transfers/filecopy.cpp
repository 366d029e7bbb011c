#include "sync/transfers/filecopy.h"

#include "common/filesystem.h"
#include "common/partialfile.h"

namespace MSync {

const QString& download_suffix() { return PartialFile::suffix(); }

QString download_path(const QString& localPath) { return PartialFile::pathFor(localPath); }

CopyResult CopyFileAsync(CopyFileInstance instance) {
  if (!FileSystem::exists(instance.source)) return CopyResult();
  // Inside the sync folder the copier reads the twin and makes the copy through the folder's
  // descriptor: neither may lie beyond a link.
  return MFileCopy(&instance).run();
}

}  // namespace MSync
