#include "download/jobs/jobpaths.h"

#include <QDir>
#include <QStringList>
#include <cerrno>

#include "platform/filestatus.h"

namespace JobPaths {

bool isCleanRelative(const QString& relative) {
  if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QChar(0))) return false;
  const QStringList parts = relative.split(QLatin1Char('/'));
  for (const QString& p : parts)
    if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..")) return false;
  return true;
}

QString confinedPath(const QString& target, const QString& relative, QSet<QString>* seen, bool* missing) {
  if (missing) *missing = false;
  if (!isCleanRelative(relative) || target.isEmpty()) return QString();
  const QString root = QDir::cleanPath(target);
  const QString joined = QDir::cleanPath(root + QLatin1Char('/') + relative);
  const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
  if (!joined.startsWith(prefix) || joined.size() <= prefix.size()) return QString();
  // Every folder between the target and the file must be a real folder of its own, not a link.
  const QStringList parts = joined.mid(prefix.size()).split(QLatin1Char('/'));
  QString at = root;
  for (int i = 0; i + 1 < parts.size(); ++i) {
    at += QLatin1Char('/');
    at += parts.at(i);
    if (seen && seen->contains(at)) continue;
    // One look at the item itself, not following a link: a link is refused, and where
    // nothing is (or nothing can be looked at) the folders below are not there either.
    Platform::FileStatus status;
    if (Platform::lstatPath(at, &status) != 0) {
      if (missing) *missing = errno == ENOENT;
      break;
    }
    if ((status.mode & Platform::ModeTypeMask) == Platform::ModeSymlink) return QString();
    if (seen) seen->insert(at);
  }
  return joined;
}

}  // namespace JobPaths
