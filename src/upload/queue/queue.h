#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "upload/queue/uploaddatabase.h"

namespace mupl {

// One stage of the upload engine. A queue with the limit -1 keeps its requests in a spill file
// (only ids in memory) and has no bound; any other queue holds its requests in memory up to its
// limit. A request the spill file refuses stays in memory behind the rows on disk, so a failing
// disk costs memory, never an upload. Used only in the engine's thread, apart from the limit.
class Queue {
 public:
  // A memory queue of the given limit.
  explicit Queue(int limit);
  // A disk queue over that file.
  explicit Queue(QString databasePath);

  // Makes the spill file afresh. False when that fails; the queue then works in memory.
  bool prepare();
  void add(const request_ptr& request);
  // The next request. A row that could not be read back gives a request without data that
  // carries its id, with DatabaseError in *error.
  request_ptr take(Error* error = nullptr);
  // Removes the request with the same id.
  bool remove(const request_ptr& request);
  // Every waiting request with this id or tag, wherever the queue keeps it.
  std::vector<request_ptr> removeById(upload_id_t id);
  std::vector<request_ptr> removeByTag(tag_t tag);
  // The requests held in memory, front to back.
  void for_each(const std::function<void(const request_ptr&)>& fn) const;

  int size() const;
  bool empty() const { return size() == 0; }
  bool hasRoom() const;
  bool onDisk() const { return m_limit.load() == -1 && !m_fallback; }
  bool inMemoryFallback() const { return m_fallback; }
  void setLimit(int limit) { m_limit.store(limit); }
  int limit() const { return m_limit.load(); }
  std::shared_ptr<uploaddatabase> store() const { return m_store; }

 private:
  static std::vector<request_ptr> takeIf(std::deque<request_ptr>& from,
                                         const std::function<bool(const request_ptr&)>& pred);

  std::deque<request_ptr> m_memory;
  std::atomic<int> m_limit;
  QString m_path;
  bool m_fallback = false;
  std::shared_ptr<uploaddatabase> m_store;
};

// Keeps two uploads of the same content from running at once: the first reserves the key, later
// ones wait on it until ready() hands them back.
template <class K, class V>
class blocker {
 public:
  bool reserve(const K& key, const V& value) {
    if (m_reserved.contains(key)) {
      m_waiting[key].push_back(value);
      return false;
    }
    m_reserved.insert(key, value);
    return true;
  }
  std::vector<V> ready(const K& key) {
    m_reserved.remove(key);
    return m_waiting.take(key);
  }
  void for_each_waiting_remove_if(const std::function<bool(const V&)>& pred) {
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
      auto& list = it.value();
      std::vector<V> kept;
      for (const V& v : list) {
        if (!pred(v)) kept.push_back(v);
      }
      list.swap(kept);
      it = list.empty() ? m_waiting.erase(it) : std::next(it);
    }
  }
  bool reserved(const K& key) const { return m_reserved.contains(key); }
  int waitingCount() const {
    int n = 0;
    for (const auto& l : m_waiting) n += int(l.size());
    return n;
  }

 private:
  QHash<K, V> m_reserved;
  QHash<K, std::vector<V>> m_waiting;
};

// A short list of pairs searched front to back; equal keys may repeat.
template <class K, class V>
class MiniHash {
 public:
  void insert(const K& key, const V& value) { m_items.emplace_back(key, value); }
  std::pair<V, bool> take(const K& key) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
      if (it->first == key) {
        V v = it->second;
        m_items.erase(it);
        m_items.shrink_to_fit();
        return {v, true};
      }
    }
    return {V(), false};
  }
  const V* find(const K& key) const {
    for (const auto& p : m_items) {
      if (p.first == key) return &p.second;
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<K, V>> m_items;
};

// Runs its function once when it goes out of scope.
class Defer {
 public:
  explicit Defer(std::function<void()> fn) : m_fn(std::move(fn)) {}
  ~Defer() {
    if (m_fn) m_fn();
  }
  Defer(const Defer&) = delete;
  Defer& operator=(const Defer&) = delete;

 private:
  std::function<void()> m_fn;
};

}  // namespace mupl
