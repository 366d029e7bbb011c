#include "sync/transfers/filecopy.h"

#include "common/filesystem.h"
#include "platform/confined.h"

namespace MSync {

const QString& download_suffix() {
  static const QString suffix = QStringLiteral(".molvoclouddownload");
  return suffix;
}

CopyResult CopyFileAsync(CopyFileInstance instance) {
  if (!FileSystem::exists(instance.source)) return CopyResult();
  // Inside the sync folder, neither the twin that is read nor the copy that is made may lie
  // beyond a link: the copy would read or write outside.
  const QString root = FileSystem::sync_root();
  if (!root.isEmpty()) {
    const Platform::ConfinedRoot confined(root);
    for (const QString& path : {instance.source, instance.temporaryPath, instance.destination}) {
      if (!path.startsWith(root + QLatin1Char('/'))) continue;
      const Platform::Confined way = confined.openParent(path);
      if (way.fd >= 0) Platform::closeDescriptor(way.fd);
      if (way.reason == Platform::ConfinedReason::LinkOnTheWay || way.reason == Platform::ConfinedReason::OutsideRoot) {
        CopyResult refused;
        refused.note = way.errorText;
        return refused;
      }
    }
  }
  return MFileCopy(&instance).run();
}

}  // namespace MSync
