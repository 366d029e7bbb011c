#include "backup/coordinator/mautosetup.h"

#include <QDir>
#include <QObject>

DefaultExclude::DefaultExclude(QString p) {
  if (p.trimmed().isEmpty()) return;
  pattern = p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('*')) ? p : QStringLiteral("*") + p;
}

namespace MAutoSetup {

QHash<QString, QString> GetLocations() {
  const QString home = QDir::homePath();
  QHash<QString, QString> out;
  out.insert(QObject::tr("Documents"), home + QStringLiteral("/Documents"));
  out.insert(QObject::tr("Pictures"), home + QStringLiteral("/Pictures"));
  out.insert(QObject::tr("Desktop"), home + QStringLiteral("/Desktop"));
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
  for (const char* p : fixed) out.insert(-1, DefaultExclude(QString::fromLatin1(p)));
  return out;
}

}  // namespace MAutoSetup
