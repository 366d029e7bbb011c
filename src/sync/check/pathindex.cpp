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

}  // namespace

uint PathIndex::foldedHash(const QString& text) {
  // Per character simple case folding, as QString::compare applies it; a pair of surrogates
  // folds as the one character it encodes. FNV-1a over the folded characters.
  uint h = 2166136261u;
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    uint c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate())
      c = QChar::surrogateToUcs4(ushort(c), text.at(++i).unicode());
    c = QChar::toCaseFolded(c);
    h = (h ^ c) * 16777619u;
  }
  return h;
}

void PathIndex::insert(const QString& path) {
  if (m_lookups & SameButCase) m_folded.insert(foldedHash(path), path);
  if (m_lookups & Above) m_trimmed.insert(trimmed(path), path);
  if (m_lookups & Under) m_sorted.insert(path, 0);
}

void PathIndex::remove(const QString& path) {
  if (m_lookups & SameButCase) m_folded.remove(foldedHash(path), path);
  if (m_lookups & Above) m_trimmed.remove(trimmed(path), path);
  if (m_lookups & Under) m_sorted.remove(path);
}

void PathIndex::clear() {
  m_folded.clear();
  m_trimmed.clear();
  m_sorted.clear();
}

QStringList PathIndex::sameButCase(const QString& path) const {
  QStringList out;
  const uint h = foldedHash(path);
  for (auto it = m_folded.constFind(h); it != m_folded.cend() && it.key() == h; ++it)
    if (it.value() != path && QString::compare(it.value(), path, Qt::CaseInsensitive) == 0) out << it.value();
  return out;
}

QStringList PathIndex::above(const QString& path) const {
  QStringList out;
  if (m_trimmed.isEmpty()) return out;
  auto take = [&](const QString& key) {
    for (auto it = m_trimmed.constFind(key); it != m_trimmed.cend() && it.key() == key; ++it)
      if (path_is_below(it.value(), path)) out << it.value();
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
