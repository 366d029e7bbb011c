/*
 * Gathers download list changes and re-emits them as signals in batches, at least IntervalMs
 * apart, so a busy queue does not flood the view. The recording calls go through append(), which
 * stores entries in order under m_lock and posts due() to the relay's thread. due() runs flush()
 * at once or leaves it to the timer. Entries overtaken within a batch are marked superseded and
 * skipped, not erased, because the index maps hold positions in m_pending.
 */
#include "download/queue/downloadviewrelay.h"

#include <QMetaObject>
#include <QTimer>

DownloadViewRelay::DownloadViewRelay(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, &DownloadViewRelay::flush);
}

DownloadViewRelay::~DownloadViewRelay() = default;

void DownloadViewRelay::add(const DownloadModelItem::Data& data) {
  Entry e;
  e.kind = Entry::Added;
  e.data = data;
  e.id = int(data.identifier);
  append(std::move(e));
}

void DownloadViewRelay::update(const DownloadModelItem::Data& data) {
  Entry e;
  e.kind = Entry::Updated;
  e.data = data;
  e.id = int(data.identifier);
  append(std::move(e));
}

void DownloadViewRelay::progress(int id, qlonglong bytes, qlonglong total) {
  Entry e;
  e.kind = Entry::Progress;
  e.id = id;
  e.bytes = bytes;
  e.total = total;
  append(std::move(e));
}

void DownloadViewRelay::totals(Count completed, Count total) {
  Entry e;
  e.kind = Entry::Totals;
  e.first = completed;
  e.second = total;
  append(std::move(e));
}

void DownloadViewRelay::remove(int id) {
  Entry e;
  e.kind = Entry::Removed;
  e.id = id;
  append(std::move(e));
}

void DownloadViewRelay::allCompleted(Count downloaded, Count errors) {
  Entry e;
  e.kind = Entry::AllCompleted;
  e.first = downloaded;
  e.second = errors;
  append(std::move(e));
}

void DownloadViewRelay::append(Entry entry) {
  std::lock_guard<std::mutex> l(m_lock);
  const size_t at = m_pending.size();
  switch (entry.kind) {
    case Entry::Progress: {
      auto it = m_progressAt.find(entry.id);
      if (it != m_progressAt.end()) {
        // With progress for id 7 at positions 0 and 3, 0 is superseded and 3 is kept; a Removed at
        // 5 then supersedes 3 too. An Added entry is not tracked here, so it is still delivered
        // before its Removed.
        m_pending[it.value()].superseded = true;
        it.value() = at;
      } else {
        m_progressAt.insert(entry.id, at);
      }
      m_rowEntries[entry.id].push_back(at);
      break;
    }
    case Entry::Updated: m_rowEntries[entry.id].push_back(at); break;
    case Entry::Totals:
      if (m_totalsAt != size_t(-1)) m_pending[m_totalsAt].superseded = true;
      m_totalsAt = at;
      break;
    case Entry::Removed: {
      // The row goes: what it showed on the way there is not worth a repaint.
      auto it = m_rowEntries.find(entry.id);
      if (it != m_rowEntries.end()) {
        for (size_t i : it.value()) m_pending[i].superseded = true;
        m_rowEntries.erase(it);
      }
      m_progressAt.remove(entry.id);
      break;
    }
    case Entry::Added:
    case Entry::AllCompleted: break;
  }
  m_pending.push_back(std::move(entry));
  // One post covers the whole batch: m_posted stays true until flush() takes the entries, even
  // while the timer runs.
  if (m_posted) return;
  m_posted = true;
  QMetaObject::invokeMethod(this, &DownloadViewRelay::due, Qt::QueuedConnection);
}

void DownloadViewRelay::due() {
  if (m_timer->isActive()) return;
  // Before the first delivery the clock is invalid, so nothing waits.
  const qint64 wait = m_sinceDelivery.isValid() ? IntervalMs - m_sinceDelivery.elapsed() : 0;
  if (wait > 0) {
    m_timer->start(int(wait));
    return;
  }
  flush();
}

void DownloadViewRelay::flush() {
  m_timer->stop();
  std::vector<Entry> batch;
  {
    // The positions refer to m_pending, so they must be cleared in the same locked step as the
    // swap.
    std::lock_guard<std::mutex> l(m_lock);
    batch.swap(m_pending);
    m_rowEntries.clear();
    m_progressAt.clear();
    m_totalsAt = size_t(-1);
    m_posted = false;
  }
  m_sinceDelivery.start();
  // m_lock is already released, so slots may record new entries while signals go out.
  std::lock_guard<std::mutex> delivering(m_deliveryLock);
  if (m_detached) return;
  for (const Entry& e : batch) {
    if (e.superseded) continue;
    switch (e.kind) {
      case Entry::Added: emit added(e.data); break;
      case Entry::Updated: emit updated(e.data); break;
      case Entry::Progress: emit progressed(e.id, e.bytes, e.total); break;
      case Entry::Totals: emit totalsChanged(e.first, e.second); break;
      case Entry::Removed: emit removed(e.id); break;
      case Entry::AllCompleted: emit all_downloads_completed(e.first, e.second); break;
    }
  }
}

void DownloadViewRelay::detach() {
  // Waits for a running delivery to end, so no signal is emitted after detach() returns. Calling
  // it from a directly connected slot would deadlock, as flush() holds this lock while emitting.
  std::lock_guard<std::mutex> delivering(m_deliveryLock);
  m_detached = true;
  disconnect(this, nullptr, nullptr, nullptr);
}
