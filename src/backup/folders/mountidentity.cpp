#include "backup/folders/mountidentity.h"

#include <unistd.h>

#include <QDir>
#include <QFile>

namespace MountIdentity {

QString of(const QString& path, const Platform::VolumeTable& table, const QString& byUuidRoot) {
  const Platform::MountEntry* entry = table.mountFor(path);
  if (!entry) return QString();
  QString volume = Platform::volumeUuidForSource(entry->source, byUuidRoot);
  if (volume.isEmpty()) volume = entry->source;
  return entry->mountPoint + QLatin1Char('|') + entry->fsType + QLatin1Char('|') + volume;
}

bool rootPresent(const QString& path, const QString& stored, const Platform::VolumeTable& table,
                 const QString& byUuidRoot) {
  if (path.isEmpty() || ::access(QFile::encodeName(path).constData(), F_OK) != 0) return false;
  return stored.isEmpty() || of(path, table, byUuidRoot) == stored;
}

bool listsEntries(const QString& path) {
  return !QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

}  // namespace MountIdentity
