/*
 * Implements one waiting stage that spreads its requests over a database file and an in-memory
 * deque. prepare() must run before a disk queue can use its file; until then, or after it fails,
 * requests go to the deque. Adding tries the file first, and taking empties the file before the
 * deque. Removal and size cover both places.
 */
#include "upload/queue/queue.h"

#include "common/mlogger.h"

namespace mupl {

Queue::Queue(int limit) : m_limit(limit) {}

Queue::Queue(QString databasePath) : m_limit(-1), m_path(std::move(databasePath)) {}

bool Queue::prepare() {
  if (m_limit.load() != -1) return true;
  m_store = std::make_shared<uploaddatabase>(m_path);
  if (m_store->init().type() == Error::NoError) return true;
  MLogger::Logger(QStringLiteral("uldb")).error(QStringLiteral("unable to create uploaddatabase. using inmemory"));
  m_fallback = true;
  return false;
}

void Queue::add(const request_ptr& request) {
  if (onDisk() && m_store && m_store->addItem(request).type() == Error::NoError) return;
  // In memory, or the spill file refused the row (it has logged why): the request waits here.
  m_memory.push_back(request);
}

// Rows on disk go first, so a refused request is overtaken by later ones: with 1 and 3 on disk and
// 2 in memory, the order is 1, 3, 2. A request taken from memory leaves *error untouched.
request_ptr Queue::take(Error* error) {
  if (onDisk() && m_store && m_store->size() > 0) return m_store->next(error);
  if (m_memory.empty()) {
    if (error) *error = Error(Error::DatabaseError, QStringLiteral("no queued upload"));
    return uploadrequest::fromJSON(QByteArray());
  }
  request_ptr r = m_memory.front();
  m_memory.pop_front();
  if (m_memory.empty()) m_memory.shrink_to_fit();
  return r;
}

std::vector<request_ptr> Queue::takeIf(std::deque<request_ptr>& from,
                                       const std::function<bool(const request_ptr&)>& pred) {
  std::vector<request_ptr> out;
  for (auto it = from.begin(); it != from.end();) {
    if (pred(*it)) {
      out.push_back(*it);
      it = from.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

bool Queue::remove(const request_ptr& request) {
  // Two requests may name the same file; only the id says which one this is.
  const upload_id_t id = request->id;
  for (auto it = m_memory.begin(); it != m_memory.end(); ++it) {
    if ((*it)->id == id) {
      m_memory.erase(it);
      return true;
    }
  }
  // True here means the delete statement ran, not that a row with this id existed.
  if (onDisk() && m_store) return m_store->remove(request).type() == Error::NoError;
  return false;
}

std::vector<request_ptr> Queue::removeById(upload_id_t id) {
  std::vector<request_ptr> out;
  if (m_store && onDisk()) out = m_store->removeById(id);
  for (auto& r : takeIf(m_memory, [id](const request_ptr& r) { return r->id == id; })) out.push_back(r);
  return out;
}

std::vector<request_ptr> Queue::removeByTag(tag_t tag) {
  std::vector<request_ptr> out;
  if (m_store && onDisk()) out = m_store->removeByTag(tag);
  for (auto& r : takeIf(m_memory, [tag](const request_ptr& r) { return r->data->tag == tag; })) out.push_back(r);
  return out;
}

// Rows on disk are not visited, and fn must not add to or remove from this queue, since that would
// invalidate the running iteration.
void Queue::for_each(const std::function<void(const request_ptr&)>& fn) const {
  for (const auto& r : m_memory) fn(r);
}

int Queue::size() const {
  const int disk = (onDisk() && m_store) ? m_store->size() : 0;
  return disk + int(m_memory.size());
}

bool Queue::hasRoom() const {
  // Read once, because another thread may change the limit between the two tests.
  const int limit = m_limit.load();
  if (limit == -1) return onDisk();
  return size() < limit;
}

}  // namespace mupl
