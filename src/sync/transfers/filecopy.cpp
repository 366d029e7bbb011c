#include "sync/transfers/filecopy.h"

#include "common/filesystem.h"

namespace MSync {

const QString& download_suffix() {
  static const QString suffix = QStringLiteral(".molvoclouddownload");
  return suffix;
}

CopyResult CopyFileAsync(CopyFileInstance instance) {
  if (!FileSystem::exists(instance.source)) return CopyResult();
  return MFileCopy(&instance).run();
}

}  // namespace MSync
