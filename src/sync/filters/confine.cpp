#include "sync/filters/confine.h"

#include <QFileInfo>

#include "sync/core/syncpaths.h"

namespace MSync {

bool confinedBelow(const QString& root, const QString& path) {
  QString base = root;
  while (base.length() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
  if (base.isEmpty() || !path_is_below(base, path)) return false;
  const QString relative = path.mid(base.length() + 1);
  if (relative.isEmpty() || !relative_is_clean(relative)) return false;
  // Every folder on the way; the item itself may be a link (it is moved, never followed).
  QString step = base;
  const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (int i = 0; i + 1 < parts.size(); ++i) {
    step += QLatin1Char('/') + parts.at(i);
    if (QFileInfo(step).isSymLink()) return false;
  }
  return true;
}

bool somethingAt(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace MSync
