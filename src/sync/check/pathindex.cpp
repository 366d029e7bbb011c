#include "sync/check/pathindex.h"

#include "common/foldedhash.h"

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

uint PathIndex::foldedHash(const QString& text) { return foldedFnv1a<uint>(text, 2166136261u, 16777619u); }

void PathIndex::insert(const QString& path) {
  if (m_lookups & SameButCase) m_folded.insert(foldedHash(path), path);
  if (m_lookups & Above) m_trimmed.insert(trimmed(path), path);
  if (m_lookups & Under) {
    // The entry and each folder above it that is new to the tree are linked to their parents;
    // the climb ends at the first folder the tree has already.
    Node& node = m_nodes[path];
    const bool linked = node.entry || !node.kids.isEmpty();
    node.entry = true;
    QString child = path;
    while (!linked && !child.isEmpty()) {
      const QString parent = parent_of(child);
      const bool known = m_nodes.contains(parent);
      m_nodes[parent].kids.insert(child);
      if (known) break;
      child = parent;
    }
  }
}

void PathIndex::remove(const QString& path) {
  if (m_lookups & SameButCase) m_folded.remove(foldedHash(path), path);
  if (m_lookups & Above) m_trimmed.remove(trimmed(path), path);
  if (m_lookups & Under) {
    auto it = m_nodes.find(path);
    if (it == m_nodes.end()) return;
    it->entry = false;
    // Nodes left with neither an entry nor children are unlinked, up the tree.
    QString node = path;
    while (true) {
      it = m_nodes.find(node);
      if (it == m_nodes.end() || it->entry || !it->kids.isEmpty()) break;
      m_nodes.erase(it);
      if (node.isEmpty()) break;
      const QString parent = parent_of(node);
      auto up = m_nodes.find(parent);
      if (up != m_nodes.end()) up->kids.remove(node);
      node = parent;
    }
  }
}

void PathIndex::clear() {
  m_folded.clear();
  m_trimmed.clear();
  m_nodes.clear();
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
  if (root.isEmpty() || m_nodes.isEmpty()) return false;
  // Every entry below the root climbs, parent by parent, through the root; below "/" the climb
  // ends at the empty path.
  QStringList todo{root == QLatin1String("/") ? QString() : root};
  while (!todo.isEmpty()) {
    const auto at = m_nodes.constFind(todo.takeLast());
    if (at == m_nodes.cend()) continue;
    for (const QString& child : at->kids) {
      const auto kid = m_nodes.constFind(child);
      if (kid == m_nodes.cend()) continue;
      if (kid->entry && path_is_below(path, child) && visit(child)) return true;
      if (!kid->kids.isEmpty()) todo << child;
    }
  }
  return false;
}

QStringList PathIndex::under(const QString& path) const {
  QStringList out;
  visitUnder(path, [&out](const QString& e) {
    out << e;
    return false;
  });
  out.sort();
  return out;
}

bool PathIndex::anyUnder(const QString& path) const {
  return visitUnder(path, [](const QString&) { return true; });
}

}  // namespace MSync
