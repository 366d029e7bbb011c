/*
 * Builds shared events and their log text; the constructor, not create(), decides whether a
 * destination is kept.
 */
#include "backup/watcher/event.h"

std::shared_ptr<Event> Event::create(Type type, const QString& path, bool isDir, const QString& destination) {
  return std::make_shared<Event>(isDir, -1, type, path, destination);
}

QString Event::toString() const {
  const QString kind = is_dir ? QStringLiteral("dir") : QStringLiteral("file");
  switch (type) {
    // Both values go into one arg() call, so a path that itself contains "%2" is not expanded.
    case Added: return QStringLiteral("Added %2 [%1]").arg(path, kind);
    case Updated: return QStringLiteral("Updated %2 [%1]").arg(path, kind);
    case Deleted: return QStringLiteral("Deleted %2 [%1]").arg(path, kind);
    case Moved: return QStringLiteral("Moved ") + kind + QStringLiteral(" [") + path + QStringLiteral("] to ]") + destination + ']';
    case FolderChanged: return QStringLiteral("Folder changed [%1]").arg(path);
    case MightHaveMoved:
      return QStringLiteral("Might Have Moved") + kind + QStringLiteral(" [") + path + QStringLiteral("] to [") + destination + ']';
    case FolderNeedsAttention: return QStringLiteral("Folder Needs attention [") + path + ']';
  }
  // Reached only by a value that is none of the enumerators, such as 3.
  return QStringLiteral("Invalid event");
}
