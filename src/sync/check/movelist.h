#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <algorithm>
#include <vector>

#include "sync/check/pathindex.h"

namespace MSync {

// The full check's list of moves (local or remote), in order of addition, with their sources
// and destinations indexed. The builders add moves and take out those a later move covers;
// a move taken out leaves a hole that is closed the next time the list is read as a whole, so
// taking one out costs no shift of the rest. Each move keeps the number it was added under,
// and "first in list order" is the smallest number.
template <typename T>
class MoveList {
 public:
  using Id = qint64;

  // As a list, for the code that runs the moves.
  int size() const {
    compact();
    return int(m_items.size());
  }
  bool isEmpty() const { return m_live == 0; }
  const T& at(int i) const {
    compact();
    return m_items[size_t(i)];
  }
  void removeAt(int i) {
    compact();
    unindex(size_t(i));
    erase(size_t(i));
  }
  typename std::vector<T>::const_iterator begin() const {
    compact();
    return m_items.cbegin();
  }
  typename std::vector<T>::const_iterator end() const {
    compact();
    return m_items.cend();
  }

  // For the builders.
  Id append(const T& item, const QString& from, const QString& to) {
    const Id id = m_next++;
    m_items.push_back(item);
    m_ids.push_back(id);
    m_alive.push_back(1);
    m_from.push_back(from);
    m_to.push_back(to);
    ++m_live;
    add(m_bySource, m_sources, from, id);
    add(m_byTarget, m_targets, to, id);
    return id;
  }
  // Takes the move out; its item is the caller's to destroy.
  T take(Id id) {
    const size_t at = position(id);
    const T item = m_items[at];
    unindex(at);
    m_alive[at] = 0;
    --m_live;
    ++m_holes;
    return item;
  }
  const T& item(Id id) const { return m_items[position(id)]; }
  // Whether the move numbered `id` is still in the list.
  bool contains(Id id) const {
    if (id < 0 || id >= m_next) return false;
    const size_t at = position(id);
    return at < m_ids.size() && m_ids[at] == id && m_alive[at];
  }

  // The moves whose source lies strictly below `path` (`under`), or that `path` lies strictly
  // below (`above`), or that have exactly this source; likewise for destinations. In no
  // particular order.
  QVector<Id> sourcesAbove(const QString& path) const { return collect(m_bySource, m_sources.above(path)); }
  QVector<Id> sourcesUnder(const QString& path) const { return collect(m_bySource, m_sources.under(path)); }
  QVector<Id> sourcesAt(const QString& path) const { return collect(m_bySource, {path}); }
  QVector<Id> targetsAbove(const QString& path) const { return collect(m_byTarget, m_targets.above(path)); }
  QVector<Id> targetsAt(const QString& path) const { return collect(m_byTarget, {path}); }
  const QString& from(Id id) const { return m_from[position(id)]; }
  const QString& to(Id id) const { return m_to[position(id)]; }

  // The moves in list order, as (id, item), for the scans that report every move they pass.
  template <typename F>
  void forEach(F&& visit) const {
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_alive[i]) visit(m_ids[i], m_items[i]);
  }

 private:
  size_t position(Id id) const {
    // Until holes are first closed a move's number is its place.
    if (!m_compacted) return size_t(id);
    return size_t(std::lower_bound(m_ids.cbegin(), m_ids.cend(), id) - m_ids.cbegin());
  }
  static void add(QMultiHash<QString, Id>& by, PathIndex& index, const QString& path, Id id) {
    if (!by.contains(path)) index.insert(path);
    by.insert(path, id);
  }
  static void drop(QMultiHash<QString, Id>& by, PathIndex& index, const QString& path, Id id) {
    if (by.remove(path, id) && !by.contains(path)) index.remove(path);
  }
  static QVector<Id> collect(const QMultiHash<QString, Id>& by, const QStringList& paths) {
    QVector<Id> out;
    for (const QString& p : paths)
      for (auto it = by.constFind(p); it != by.cend() && it.key() == p; ++it) out << it.value();
    return out;
  }
  void unindex(size_t at) {
    drop(m_bySource, m_sources, m_from[at], m_ids[at]);
    drop(m_byTarget, m_targets, m_to[at], m_ids[at]);
  }
  void erase(size_t at) {
    m_compacted = true;
    m_items.erase(m_items.begin() + long(at));
    m_ids.erase(m_ids.begin() + long(at));
    m_alive.erase(m_alive.begin() + long(at));
    m_from.erase(m_from.begin() + long(at));
    m_to.erase(m_to.begin() + long(at));
    --m_live;
  }
  void compact() const {
    if (m_holes == 0) return;
    size_t out = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
      if (!m_alive[i]) continue;
      if (out != i) {
        m_items[out] = m_items[i];
        m_ids[out] = m_ids[i];
        m_alive[out] = 1;
        m_from[out] = m_from[i];
        m_to[out] = m_to[i];
      }
      ++out;
    }
    m_items.resize(out);
    m_ids.resize(out);
    m_alive.resize(out);
    m_from.resize(out);
    m_to.resize(out);
    m_holes = 0;
    m_compacted = true;
  }

  // Holes are closed lazily, from readers that see the list as const.
  mutable std::vector<T> m_items;
  mutable std::vector<Id> m_ids;  // ascending
  mutable std::vector<char> m_alive;
  mutable std::vector<QString> m_from;
  mutable std::vector<QString> m_to;
  mutable int m_holes = 0;
  mutable bool m_compacted = false;  // whether places have shifted since the moves were numbered
  int m_live = 0;
  Id m_next = 0;
  QMultiHash<QString, Id> m_bySource;
  QMultiHash<QString, Id> m_byTarget;
  PathIndex m_sources{PathIndex::Above | PathIndex::Under};
  PathIndex m_targets{PathIndex::Above};
};

}  // namespace MSync
