#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace MSync {

// Paths to pointers, laid out for look-ups in a large cache: one flat array of slots (the
// key's hash, the key and the value) searched by linear probing, so that a look-up reads one
// slot and the key's text where a hash of nodes reads a bucket, a node and the text, each at
// its own place in memory. Removal moves the slots after it back, so no slot is ever marked
// deleted. The table doubles once it is half full. The hash is seeded per process, as Qt's
// own hashes are, so names chosen to collide cannot make look-ups slow. Values are never null.
template <typename V>
class PathTable {
 public:
  V value(const QString& key) const {
    const int i = indexOf(key);
    return i < 0 ? nullptr : m_slots[size_t(i)].value;
  }
  bool contains(const QString& key) const { return indexOf(key) >= 0; }
  int size() const { return int(m_size); }

  // A key that is there already gets the new value.
  void insert(const QString& key, V value) {
    Q_ASSERT(value);
    if ((m_size + 1) * 2 > m_slots.size()) rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    const uint h = hashOf(key);
    for (size_t i = h & mask();; i = (i + 1) & mask()) {
      Slot& s = m_slots[i];
      if (!s.value) {
        s = Slot{h, key, value};
        ++m_size;
        return;
      }
      if (s.hash == h && s.key == key) {
        s.value = value;
        return;
      }
    }
  }

  void remove(const QString& key) {
    int found = indexOf(key);
    if (found < 0) return;
    size_t hole = size_t(found);
    m_slots[hole] = Slot();
    --m_size;
    // Each slot of the run after the hole moves into it when the hole lies between the
    // slot's home and the slot itself; the run ends at the first empty slot.
    for (size_t j = (hole + 1) & mask(); m_slots[j].value; j = (j + 1) & mask()) {
      const size_t home = m_slots[j].hash & mask();
      if (((j - home) & mask()) >= ((j - hole) & mask())) {
        m_slots[hole] = std::move(m_slots[j]);
        m_slots[j] = Slot();
        hole = j;
      }
    }
  }

  // Calls f(key, value) for each entry, in no set order, until f returns false; false then.
  // The table must not change meanwhile.
  template <typename F>
  bool forEach(F f) const {
    for (const Slot& s : m_slots)
      if (s.value && !f(s.key, s.value)) return false;
    return true;
  }

  QStringList keys() const {
    QStringList out;
    out.reserve(int(m_size));
    forEach([&out](const QString& key, V) {
      out.append(key);
      return true;
    });
    return out;
  }

  void reserve(int n) {
    size_t want = 16;
    while (want < size_t(qMax(n, 0)) * 2) want *= 2;
    if (want > m_slots.size()) rehash(want);
  }

 private:
  struct Slot {
    uint hash = 0;
    QString key;
    V value = nullptr;
  };

  size_t mask() const { return m_slots.size() - 1; }

  uint hashOf(const QString& key) const {
    // Qt's hash of the text, then a finaliser so that keys differing in their last characters
    // do not fill one run of neighbouring slots.
    uint h = qHash(key, m_seed);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    return h ^ (h >> 16);
  }

  int indexOf(const QString& key) const {
    if (m_size == 0) return -1;
    const uint h = hashOf(key);
    for (size_t i = h & mask();; i = (i + 1) & mask()) {
      const Slot& s = m_slots[i];
      if (!s.value) return -1;
      if (s.hash == h && s.key == key) return int(i);
    }
  }

  void rehash(size_t count) {
    std::vector<Slot> old(count);
    old.swap(m_slots);
    for (Slot& s : old) {
      if (!s.value) continue;
      for (size_t i = s.hash & mask();; i = (i + 1) & mask()) {
        if (m_slots[i].value) continue;
        m_slots[i] = std::move(s);
        break;
      }
    }
  }

  std::vector<Slot> m_slots;
  size_t m_size = 0;
  uint m_seed = uint(qGlobalQHashSeed());
};

}  // namespace MSync
