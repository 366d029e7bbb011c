#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace MSync {

// A set of paths kept beside one of the full check's maps or lists, so that its builders find
// the entries they ask about without visiting every one: those that equal a path but for letter
// case, those a path lies below, and those that lie below a path. "Below" is path_is_below: by
// "/" boundary, letter case counting. Each answer holds exactly the entries that satisfy the
// test; the indexes only narrow down which ones are tested.
class PathIndex {
 public:
  enum Lookup { SameButCase = 1, Above = 2, Under = 4 };
  explicit PathIndex(int lookups) : m_lookups(lookups) {}

  void insert(const QString& path);
  void remove(const QString& path);
  void clear();
  bool contains(const QString& path) const { return m_paths.contains(path); }
  bool isEmpty() const { return m_paths.isEmpty(); }

  // The entries other than `path` that QString::compare finds equal to it ignoring case.
  QStringList sameButCase(const QString& path) const;
  // The entries that `path` lies strictly below, nearest first.
  QStringList above(const QString& path) const;
  // The entries that lie strictly below `path`, in sorted order.
  QStringList under(const QString& path) const;
  bool anyUnder(const QString& path) const;

 private:
  template <typename F>
  bool visitUnder(const QString& path, F&& visit) const;

  int m_lookups;
  QHash<QString, int> m_paths;             // entry -> nothing (a set that keeps its keys shared)
  QHash<QString, QStringList> m_folded;    // case-folded entry -> the entries
  QHash<QString, QStringList> m_trimmed;   // entry without trailing "/" -> the entries
  QMap<QString, int> m_sorted;             // the entries in order, for the ranges below a path
};

// One of the check's maps from a path to its event, with its keys indexed as `lookups` asks.
template <typename T>
class IndexedMap {
 public:
  using Map = QHash<QString, T>;
  explicit IndexedMap(int lookups) : m_index(lookups) {}

  bool contains(const QString& key) const { return m_map.contains(key); }
  T value(const QString& key) const { return m_map.value(key); }
  int size() const { return m_map.size(); }
  bool isEmpty() const { return m_map.isEmpty(); }
  QStringList keys() const { return m_map.keys(); }
  void insert(const QString& key, T value) {
    m_map.insert(key, value);
    m_index.insert(key);
  }
  T take(const QString& key) {
    m_index.remove(key);
    return m_map.take(key);
  }
  typename Map::iterator begin() { return m_map.begin(); }
  typename Map::iterator end() { return m_map.end(); }
  typename Map::const_iterator begin() const { return m_map.cbegin(); }
  typename Map::const_iterator end() const { return m_map.cend(); }
  typename Map::const_iterator cbegin() const { return m_map.cbegin(); }
  typename Map::const_iterator cend() const { return m_map.cend(); }
  typename Map::iterator erase(typename Map::iterator it) {
    m_index.remove(it.key());
    return m_map.erase(it);
  }
  const PathIndex& index() const { return m_index; }

 private:
  Map m_map;
  PathIndex m_index;
};

// Records in order of addition, each under a path, that can be looked up and taken out by
// path without a scan. A record taken out leaves a hole; the records are read in order with
// the holes skipped.
template <typename T>
class KeyedList {
 public:
  explicit KeyedList(int lookups) : m_index(lookups) {}

  void append(const QString& key, const T& value) {
    const int at = int(m_values.size());
    m_values.push_back(value);
    m_keys.push_back(key);
    m_alive.push_back(1);
    ++m_live;
    QVector<int>& same = m_at[key];
    if (same.isEmpty()) m_index.insert(key);
    same.append(at);
    m_atFolded[key.toCaseFolded()].append(at);
  }
  bool isEmpty() const { return m_live == 0; }
  int count() const { return m_live; }
  bool contains(const QString& key) const { return m_at.contains(key); }
  // The first record, in order of addition, whose path equals `key` ignoring case; with
  // `exactFirst`, the first under exactly `key` when there is one. -1 when none is.
  int firstSameButCase(const QString& key, bool exactFirst = false) const {
    if (exactFirst && m_at.contains(key)) return m_at.value(key).first();
    for (int at : m_atFolded.value(key.toCaseFolded()))
      if (m_alive[size_t(at)] && QString::compare(m_keys[size_t(at)], key, Qt::CaseInsensitive) == 0) return at;
    return -1;
  }
  void removeAt(int at) {
    if (!m_alive[size_t(at)]) return;
    const QString key = m_keys[size_t(at)];
    m_alive[size_t(at)] = 0;
    --m_live;
    auto it = m_at.find(key);
    it->removeOne(at);
    if (it->isEmpty()) {
      m_at.erase(it);
      m_index.remove(key);
    }
    auto folded = m_atFolded.find(key.toCaseFolded());
    folded->removeOne(at);
    if (folded->isEmpty()) m_atFolded.erase(folded);
  }
  // Takes out every record under exactly `key`; false when there was none.
  bool remove(const QString& key) {
    const QVector<int> at = m_at.value(key);
    for (int i : at) removeAt(i);
    return !at.isEmpty();
  }
  QList<T> values() const {
    QList<T> out;
    out.reserve(m_live);
    for (size_t i = 0; i < m_values.size(); ++i)
      if (m_alive[i]) out.append(m_values[i]);
    return out;
  }
  const PathIndex& index() const { return m_index; }

 private:
  std::vector<T> m_values;
  std::vector<QString> m_keys;
  std::vector<char> m_alive;
  int m_live = 0;
  QHash<QString, QVector<int>> m_at;        // path -> its live records, in order
  QHash<QString, QVector<int>> m_atFolded;  // case-folded path -> its live records, in order
  PathIndex m_index;
};

}  // namespace MSync
