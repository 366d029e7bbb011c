#include "sync/transfers/filecopy.h"

#include "common/filesystem.h"

namespace MSync {

const QString& download_suffix() {
  static const QString suffix = QStringLiteral(".molvoclouddownload");
  return suffix;
}

CopyResult CopyFileAsync(CopyFileInstance instance) {
  if (!FileSystem::exists(instance.source)) return CopyResult();
  // Inside the sync folder the copier reads the twin and makes the copy through the folder's
  // descriptor: neither may lie beyond a link.
  return MFileCopy(&instance).run();
}

}  // namespace MSync
