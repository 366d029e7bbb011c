/*
 * Supplies the suggestions for first-time set-up: the user's standard folders that exist on this
 * machine, and a fixed list of exclude patterns for photo library internals and thumbnail caches.
 */
#include "backup/coordinator/mautosetup.h"

#include "platform/userdirs.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QObject>

// A pattern starting with neither '/' nor '*' gets a leading '*': "cache" becomes "*cache", while
// "/tmp" stays as it is. Blank input leaves the pattern empty, and BackupSetup::start() skips such
// entries.
DefaultExclude::DefaultExclude(QString p) {
  if (p.trimmed().isEmpty()) return;
  pattern = p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('*')) ? p : QStringLiteral("*") + p;
}

namespace MAutoSetup {

QHash<QString, QString> GetLocations() {
  QHash<QString, QString> out;
  const QList<QPair<QString, Platform::UserDirectory>> folders = {
      {QObject::tr("Documents"), Platform::UserDirectory::Documents},
      {QObject::tr("Pictures"), Platform::UserDirectory::Pictures},
      {QObject::tr("Desktop"), Platform::UserDirectory::Desktop}};
  for (const auto& f : folders) {
    // Only a folder that is there is offered: one that is not would be ticked and then dropped.
    const QString path = Platform::userDirectory(f.second);
    if (!path.isEmpty() && QFileInfo(path).isDir()) out.insert(f.first, path);
  }
  return out;
}

QMultiHash<int, DefaultExclude> GetExcludes() {
  static const char* const fixed[] = {
      "*/iPhoto Library/Previews*",   "*/iPhoto Library/Thumbnails*",     "*.aplibrary/Previews*",
      "*.aplibrary/Thumbnails*",      "*.photoslibrary/Previews*",        "*.photoslibrary/Thumbnails*",
      "*.photolibrary/Previews*",     "*.photolibrary/Thumbnails*",       "*/iPhoto Library/iPod Photo Cache*",
      "*/iPhoto Library/Auto Import*", "*/iPhoto Library/Import*",        "*/iPhoto Library/Data*",
      "*/iPhoto Library/Contents*",   "*/Thumb32Segment.data",            "*/Thumb64Segment.data",
      "*/ThumbJPGSegment.data"};
  QMultiHash<int, DefaultExclude> out;
  // All sixteen patterns share the key -1, which needs a multi-hash: a plain QHash would keep just
  // the last. Each already begins with '*', so the constructor leaves it unchanged.
  for (const char* p : fixed) out.insert(-1, DefaultExclude(QString::fromLatin1(p)));
  return out;
}

}  // namespace MAutoSetup
