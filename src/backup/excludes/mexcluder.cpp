#include "backup/excludes/mexcluder.h"

namespace {
QString withoutTrailingSlash(QString path) {
  while (path.length() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return path;
}
}  // namespace

void MExcluder::addExclude(const QString& pattern) {
  if (pattern.trimmed().isEmpty()) return;
  if (pattern.startsWith(QLatin1Char('/')) && !pattern.contains(QLatin1Char('*')) &&
      !pattern.contains(QLatin1Char('?')) && !pattern.contains(QLatin1Char('['))) {
    m_paths.insert(withoutTrailingSlash(pattern));
    return;
  }
  QRegExp rx(pattern, Qt::CaseSensitive, QRegExp::Wildcard);
  if (rx.isValid()) m_wildcards.insert(pattern, rx);
}

void MExcluder::removeExclude(const QString& pattern) {
  m_paths.remove(withoutTrailingSlash(pattern));
  m_wildcards.remove(pattern);
}

bool MExcluder::isExcluded(const QString& path) const {
  QString p = withoutTrailingSlash(path);
  if (p.isEmpty()) return false;
  // The path and each folder above it.
  QString walk = p;
  while (!walk.isEmpty()) {
    if (m_paths.contains(walk)) return true;
    int slash = walk.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) {
      if (walk != QLatin1String("/") && m_paths.contains(QStringLiteral("/"))) return true;
      break;
    }
    walk.truncate(slash);
  }
  const QString leaf = p.section(QLatin1Char('/'), -1);
  for (const QRegExp& rx : m_wildcards) {
    if (rx.exactMatch(p) || rx.exactMatch(leaf)) return true;
  }
  return false;
}
