#pragma once

#include <QHash>
#include <QSet>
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

  // The caller inserts a path once and removes only what it inserted.
  void insert(const QString& path);
  void remove(const QString& path);
  void clear();
  bool isEmpty() const { return m_folded.isEmpty() && m_trimmed.isEmpty() && m_nodes.isEmpty(); }

  // The entries other than `path` that QString::compare finds equal to it ignoring case.
  QStringList sameButCase(const QString& path) const;
  // The entries that `path` lies strictly below, nearest first.
  QStringList above(const QString& path) const;
  // The entries that lie strictly below `path`, in sorted order.
  QStringList under(const QString& path) const;
  bool anyUnder(const QString& path) const;

  // A hash of the text as QString::compare sees it when it ignores case: texts it finds equal
  // hash alike. Made without building the folded text.
  static uint foldedHash(const QString& text);

 private:
  template <typename F>
  bool visitUnder(const QString& path, F&& visit) const;

  int m_lookups;
  QMultiHash<uint, QString> m_folded;      // folded hash -> the entries
  QMultiHash<QString, QString> m_trimmed;  // entry without trailing "/" -> the entries
  // For the entries below a path: the entries and the folders above them as a tree, each
  // node with its children (by path_of's parent), so that a folder's subtree is walked without
  // passing anything outside it.
  struct Node {
    bool entry = false;
    QSet<QString> kids;
  };
  QHash<QString, Node> m_nodes;
};

// One of the check's maps from a path to its event, with its keys indexed as `lookups` asks.
// The keys below a path (PathIndex::Under) are indexed from the first time they are asked for:
// a map that is never asked costs nothing for it.
template <typename T>
class IndexedMap {
 public:
  using Map = QHash<QString, T>;
  explicit IndexedMap(int lookups) : m_index(lookups & ~PathIndex::Under) {}

  bool contains(const QString& key) const { return m_map.contains(key); }
  T value(const QString& key) const { return m_map.value(key); }
  int size() const { return m_map.size(); }
  bool isEmpty() const { return m_map.isEmpty(); }
  QStringList keys() const { return m_map.keys(); }
  void insert(const QString& key, T value) {
    if (!m_map.contains(key)) {
      m_index.insert(key);
      if (m_belowBuilt) m_below.insert(key);
    }
    m_map.insert(key, value);
  }
  T take(const QString& key) {
    auto it = m_map.find(key);
    if (it == m_map.end()) return T();
    const T value = it.value();
    erase(it);
    return value;
  }
  typename Map::iterator find(const QString& key) { return m_map.find(key); }
  typename Map::iterator begin() { return m_map.begin(); }
  typename Map::iterator end() { return m_map.end(); }
  typename Map::const_iterator begin() const { return m_map.cbegin(); }
  typename Map::const_iterator end() const { return m_map.cend(); }
  typename Map::const_iterator cbegin() const { return m_map.cbegin(); }
  typename Map::const_iterator cend() const { return m_map.cend(); }
  typename Map::iterator erase(typename Map::iterator it) {
    m_index.remove(it.key());
    if (m_belowBuilt) m_below.remove(it.key());
    return m_map.erase(it);
  }
  const PathIndex& index() const { return m_index; }
  // The keys strictly below `path`, in sorted order.
  QStringList under(const QString& path) const {
    if (!m_belowBuilt) {
      m_belowBuilt = true;
      for (auto it = m_map.cbegin(); it != m_map.cend(); ++it) m_below.insert(it.key());
    }
    return m_below.under(path);
  }

 private:
  Map m_map;
  PathIndex m_index;
  mutable PathIndex m_below{PathIndex::Under};
  mutable bool m_belowBuilt = false;
};

// Records in order of addition, each under a path, that can be looked up and taken out by
// path without a scan. A record taken out leaves a hole; the records are read in order with
// the holes skipped. The path index and the look-up ignoring case are made the first time they
// are asked for: a first link lists every file of the sync folder here, and its comparison
// seldom asks either question, while each would cost more per record than the list itself.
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
    if (m_indexBuilt && !m_at.contains(key)) m_index.insert(key);
    m_at.insert(key, at);
    if (m_foldedBuilt) m_atFolded.insert(PathIndex::foldedHash(key), at);
  }
  bool isEmpty() const { return m_live == 0; }
  int count() const { return m_live; }
  bool contains(const QString& key) const { return m_at.contains(key); }
  // The first record, in order of addition, whose path equals `key` ignoring case; with
  // `exactFirst`, the first under exactly `key` when there is one. -1 when none is.
  int firstSameButCase(const QString& key, bool exactFirst = false) const {
    int first = -1;
    if (exactFirst)
      for (auto it = m_at.constFind(key); it != m_at.cend() && it.key() == key; ++it)
        if (first < 0 || it.value() < first) first = it.value();
    if (first >= 0) return first;
    if (!m_foldedBuilt) {
      m_foldedBuilt = true;
      for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_alive[i]) m_atFolded.insert(PathIndex::foldedHash(m_keys[i]), int(i));
    }
    const uint h = PathIndex::foldedHash(key);
    for (auto it = m_atFolded.constFind(h); it != m_atFolded.cend() && it.key() == h; ++it)
      if ((first < 0 || it.value() < first) && QString::compare(m_keys[size_t(it.value())], key, Qt::CaseInsensitive) == 0)
        first = it.value();
    return first;
  }
  void removeAt(int at) {
    if (!m_alive[size_t(at)]) return;
    const QString key = m_keys[size_t(at)];
    m_alive[size_t(at)] = 0;
    --m_live;
    m_at.remove(key, at);
    if (m_indexBuilt && !m_at.contains(key)) m_index.remove(key);
    if (m_foldedBuilt) m_atFolded.remove(PathIndex::foldedHash(key), at);
  }
  // Takes out every record under exactly `key`; false when there was none.
  bool remove(const QString& key) {
    const QList<int> at = m_at.values(key);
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
  const PathIndex& index() const {
    if (!m_indexBuilt) {
      m_indexBuilt = true;
      // A path under several live records is inserted once.
      for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_alive[i] && m_at.constFind(m_keys[i]).value() == int(i)) m_index.insert(m_keys[i]);
    }
    return m_index;
  }

 private:
  std::vector<T> m_values;
  std::vector<QString> m_keys;
  std::vector<char> m_alive;
  int m_live = 0;
  QMultiHash<QString, int> m_at;             // path -> its live records
  mutable QMultiHash<uint, int> m_atFolded;  // folded hash of the path -> its live records
  mutable PathIndex m_index;
  mutable bool m_indexBuilt = false;
  mutable bool m_foldedBuilt = false;
};

}  // namespace MSync
