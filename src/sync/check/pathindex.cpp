#include "sync/check/pathindex.h"

#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
// The path as path_is_below reads its first argument: without trailing "/", "/" itself kept.
QString trimmed(const QString& path) {
  int n = path.size();
  while (n > 1 && path.at(n - 1) == QLatin1Char('/')) --n;
  return n == path.size() ? path : path.left(n);
}

void dropFrom(QHash<QString, QStringList>& buckets, const QString& key, const QString& path) {
  auto it = buckets.find(key);
  if (it == buckets.end()) return;
  it->removeOne(path);
  if (it->isEmpty()) buckets.erase(it);
}
}  // namespace

void PathIndex::insert(const QString& path) {
  if (m_paths.contains(path)) return;
  m_paths.insert(path, 0);
  // Case folding is per character and simple, as QString::compare ignores case: two texts it
  // finds equal fold to the same text.
  if (m_lookups & SameButCase) m_folded[path.toCaseFolded()].append(path);
  if (m_lookups & Above) m_trimmed[trimmed(path)].append(path);
  if (m_lookups & Under) m_sorted.insert(path, 0);
}

void PathIndex::remove(const QString& path) {
  if (!m_paths.remove(path)) return;
  if (m_lookups & SameButCase) dropFrom(m_folded, path.toCaseFolded(), path);
  if (m_lookups & Above) dropFrom(m_trimmed, trimmed(path), path);
  if (m_lookups & Under) m_sorted.remove(path);
}

void PathIndex::clear() {
  m_paths.clear();
  m_folded.clear();
  m_trimmed.clear();
  m_sorted.clear();
}

QStringList PathIndex::sameButCase(const QString& path) const {
  QStringList out;
  for (const QString& e : m_folded.value(path.toCaseFolded()))
    if (e != path && QString::compare(e, path, Qt::CaseInsensitive) == 0) out << e;
  return out;
}

QStringList PathIndex::above(const QString& path) const {
  QStringList out;
  if (m_trimmed.isEmpty()) return out;
  auto take = [&](const QString& key) {
    const auto it = m_trimmed.constFind(key);
    if (it == m_trimmed.cend()) return;
    for (const QString& e : *it)
      if (path_is_below(e, path)) out << e;
  };
  // Every entry a path lies below is, without its trailing "/", a part of it that ends just
  // before one of its "/", or the root "/".
  for (int i = path.size() - 1; i > 0; --i) {
    if (path.at(i) != QLatin1Char('/') || path.at(i - 1) == QLatin1Char('/')) continue;
    take(path.left(i));
  }
  if (path.startsWith(QLatin1Char('/'))) take(QStringLiteral("/"));
  return out;
}

template <typename F>
bool PathIndex::visitUnder(const QString& path, F&& visit) const {
  const QString root = trimmed(path);
  if (root.isEmpty()) return false;
  const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
  for (auto it = m_sorted.lowerBound(prefix); it != m_sorted.cend() && it.key().startsWith(prefix); ++it)
    if (path_is_below(path, it.key()) && visit(it.key())) return true;
  return false;
}

QStringList PathIndex::under(const QString& path) const {
  QStringList out;
  visitUnder(path, [&out](const QString& e) {
    out << e;
    return false;
  });
  return out;
}

bool PathIndex::anyUnder(const QString& path) const {
  return visitUnder(path, [](const QString&) { return true; });
}

}  // namespace MSync
