#include "sync/check/checkpaths.h"

#include <algorithm>
#include <array>

#include "common/util.h"
#include "protocol/types/pathfix.h"
#include "sync/core/syncpaths.h"

namespace MSync {

bool never_legal(const QString& path) {
  return path.endsWith(QLatin1String("/.")) || path.endsWith(QLatin1String("/.."));
}

bool fixFreeText(const QString& text) {
  // One table of the printable ASCII characters the fixes leave alone, made once.
  static const std::array<bool, 128> plain = [] {
    std::array<bool, 128> t{};
    for (int c = 0x20; c < 0x7F; ++c) t[size_t(c)] = !Util::is_invalid_windows_char(QChar(c));
    return t;
  }();
  const QChar* p = text.constData();
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const ushort u = p[i].unicode();
    if (u >= 0x80 || !plain[u]) return false;
    if (u == ' ' && (i + 1 == n || p[i + 1] == QLatin1Char('/'))) return false;
  }
  return true;
}

QString checkedLocalPath(const QString& localRoot, const QString& remoteRoot, const QString& remotePath,
                         QString* reason) {
  auto refuse = [reason](const QString& why) {
    if (reason) *reason = why;
    return QString();
  };
  if (localRoot.isEmpty() || remoteRoot.isEmpty()) return refuse(QStringLiteral("no sync root"));
  QString root = remoteRoot;
  while (root.size() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
  // localPathFor accepts a leading "/" below the root; "Sync//a" still names an empty segment.
  if (remotePath.startsWith(root + QLatin1Char('/')) && !relative_is_clean(remotePath.mid(root.size() + 1), reason))
    return QString();
  Error error;
  const QString local = Mftp::localPathFor(localRoot, remoteRoot, remotePath, &error);
  if (local.isEmpty()) return refuse(error.errorString());
  // localPathFor confines by construction; the check here keeps that promise independent of it.
  if (!path_is_within(localRoot, local)) return refuse(QStringLiteral("%1 is outside %2").arg(local, localRoot));
  return local;
}

QString checkedRemotePath(const QString& localRoot, const QString& remoteRoot, const QString& localPath,
                          QString* reason) {
  return map_between_roots(localRoot, remoteRoot, localPath, reason);
}

QStringList reduceToRoots(const QStringList& paths) {
  // Shorter paths first: a parent always comes before what lies below it.
  QStringList sorted = paths;
  std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
  QSet<QString> kept;
  QStringList out;
  for (const QString& p : sorted) {
    bool covered = false;
    // Walk up the parents: linear in the depth, not in the number of kept paths.
    for (int i = p.lastIndexOf(QLatin1Char('/')); i > 0; i = p.lastIndexOf(QLatin1Char('/'), i - 1)) {
      if (kept.contains(p.left(i))) {
        covered = true;
        break;
      }
    }
    if (!covered && !kept.contains(p)) {
      kept.insert(p);
      out.append(p);
    }
  }
  return out;
}

}  // namespace MSync
