#include "sync/core/syncpaths.h"

#include "sync/core/syncdata.h"

#include <QFileInfo>
#include <algorithm>

namespace MSync {

bool LoggingEnabled() { return true; }

QDir::Filters checkFlags() {
  return QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::Readable | QDir::Hidden | QDir::NoDotAndDotDot;
}

// All of the path before its last '/', as section('/', 0, -2) gives it, without splitting it.
QString parent_of(const QString& path) { return path.left(qMax(0, path.lastIndexOf(QLatin1Char('/')))); }

static QString trimmedRoot(const QString& root) {
  QString r = root;
  while (r.size() > 1 && r.endsWith('/')) r.chop(1);
  return r;
}

bool path_is_within(const QString& root, const QString& path) {
  const QString r = trimmedRoot(root);
  if (r.isEmpty()) return false;
  if (path == r) return true;
  if (r == QLatin1String("/")) return path.startsWith('/');
  return path.size() > r.size() && path.startsWith(r) && path.at(r.size()) == '/';
}

namespace {
// True when QFileInfo gives the path back unchanged as its absolute path: it starts with "/"
// and passes Qt's own test for a clean path, followed here step by step.
bool isCleanAbsolute(const QString& path) {
  if (path.isEmpty() || path.at(0) != QLatin1Char('/')) return false;
  int dots = 0;
  bool dotok = true;
  bool slashok = true;
  for (const QChar c : path) {
    if (c == QLatin1Char('/')) {
      if (dots == 1 || dots == 2 || !slashok) return false;
      slashok = false;
      dotok = true;
    } else if (dotok) {
      slashok = true;
      if (c == QLatin1Char('.')) {
        if (++dots > 2) dotok = false;
      } else {
        // A piece holding something other than dots is clean.
        dots = 0;
        dotok = false;
      }
    } else {
      slashok = true;
    }
  }
  return dots != 1 && dots != 2;
}

}  // namespace

QString absolute_file_path(const QString& path) {
  return isCleanAbsolute(path) ? path : QFileInfo(path).absoluteFilePath();
}

bool path_is_below(const QString& root, const QString& path) {
  if (!path_is_within(root, path)) return false;
  const QString r = trimmedRoot(root);
  // Neither the root itself nor the root followed by "/".
  return path != r && !(path.size() == r.size() + 1 && path.endsWith(QLatin1Char('/')));
}

namespace {
// Each piece between "/" is looked at in place.
bool relativeIsClean(QStringRef relative, QString* reason) {
  auto fail = [reason](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  if (relative.isEmpty()) return true;
  if (relative.contains(QChar(0))) return fail(QStringLiteral("NUL in path"));
  if (relative.endsWith(QLatin1Char('/'))) relative.chop(1);
  if (relative.isEmpty()) return true;
  for (int start = 0;;) {
    const int end = relative.indexOf(QLatin1Char('/'), start);
    const QStringRef part = relative.mid(start, (end < 0 ? relative.size() : end) - start);
    if (part.isEmpty()) return fail(QStringLiteral("empty path segment"));
    if (part == QLatin1String(".") || part == QLatin1String("..")) return fail(QStringLiteral("dot segment"));
    if (end < 0) return true;
    start = end + 1;
  }
}
}  // namespace

bool relative_is_clean(const QString& relative, QString* reason) { return relativeIsClean(&relative, reason); }

QString map_between_roots(const QString& fromRoot, const QString& toRoot, const QString& path, QString* reason) {
  const QString from = trimmedRoot(fromRoot);
  const QString to = trimmedRoot(toRoot);
  if (from.isEmpty() || to.isEmpty()) {
    if (reason) *reason = QStringLiteral("no root");
    return QString();
  }
  if (!path_is_within(from, path)) {
    if (reason) *reason = QStringLiteral("%1 is not under %2").arg(path, from);
    return QString();
  }
  const QStringRef rest = path.midRef(from == QLatin1String("/") ? 0 : from.size());
  // rest is empty (the root itself) or starts with "/".
  if (!relativeIsClean(rest.mid(1), reason)) return QString();
  if (rest.isEmpty()) return to;
  if (to == QLatin1String("/")) return rest.toString();
  QString mapped;
  mapped.reserve(to.size() + rest.size());
  mapped += to;
  mapped += rest;
  return mapped;
}

QString mfspath_from_local(const QString& localroot, const QString& remoteroot, const QString& localpath) {
  const QString mapped = map_between_roots(localroot, remoteroot, localpath);
  if (mapped.isEmpty()) return QString();
  if (localpath == trimmedRoot(localroot)) return trimmedRoot(remoteroot) == QLatin1String("/") ? mapped : mapped + '/';
  return mapped;
}

QSet<QString> get_all_parents(QString path, const QString& root) {
  QSet<QString> result;
  while (path.size() > root.size()) {
    result.insert(path);
    path = parent_of(path);
  }
  return result;
}

bool string_compare_by_length(const QString& a, const QString& b) { return a.size() < b.size(); }

QList<QString> get_sorted_by_len(const QSet<QString>& paths) {
  QList<QString> list = paths.values();
  std::sort(list.begin(), list.end(), string_compare_by_length);
  return list;
}

QSet<QString> get_roots(const QSet<QString>& paths, const QString& root) {
  QSet<QString> result;
  for (const QString& p : get_sorted_by_len(paths)) {
    const QSet<QString> parents = get_all_parents(p, root);
    bool covered = false;
    for (const QString& parent : parents) {
      if (parent != p && result.contains(parent)) {
        covered = true;
        break;
      }
    }
    if (!covered) result.insert(p);
  }
  return result;
}

QString get_root_that_doesnt_exist(QString path) {
  for (;;) {
    const QString parent = parent_of(path);
    if (parent.isEmpty()) return QString();
    if (QFileInfo::exists(parent)) return path;
    path = parent;
  }
}

}  // namespace MSync

namespace MSync {

SyncFolderPresence sync_folder_presence(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return SyncFolderPresence::Missing;
  const QFileInfo state(folder + QLatin1Char('/') + syncStateFileName());
  if (state.exists() || state.isSymLink()) return SyncFolderPresence::Present;
  // A folder that cannot be listed is not known to be empty: what it holds is for the check's
  // walk to find, which leaves a folder it cannot read as it was.
  QDir dir(folder);
  if (!dir.isReadable()) return SyncFolderPresence::Present;
  const bool empty =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
  return empty ? SyncFolderPresence::NotHere : SyncFolderPresence::Present;
}

}  // namespace MSync
