/*
 * Finds the UUID of a mount source by resolving it to its device node and returning the name of
 * the first by-uuid link that resolves to the same node, or an empty string.
 */
#include <QDir>
#include <QFileInfo>

#include "platform/volumes.h"

namespace Platform {

QString volumeUuidForSource(const QString& source, const QString& byUuidRoot) {
  if (!source.startsWith(QLatin1Char('/'))) return QString();
  const QString device = QFileInfo(source).canonicalFilePath();
  if (device.isEmpty()) return QString();
  // QDir::System is needed because links to device nodes are not regular files.
  const QFileInfoList links = QDir(byUuidRoot).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& link : links) {
    if (link.canonicalFilePath() == device) return link.fileName();
  }
  return QString();
}

}  // namespace Platform
