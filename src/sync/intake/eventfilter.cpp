#include "sync/intake/eventfilter.h"

#include <QDir>
#include <QFileInfo>

#include "common/filesystem.h"
#include "common/util.h"
#include "sync/core/syncpaths.h"

eventcompactor::eventcompactor(const EventPtr& first, qint64 now, qint64 holdMs, qint64 longestMs)
    : m_holdMs(holdMs), m_longestMs(longestMs), m_now(now) {
  m_items.push_back({now, now, first});
  m_latest.insert(first->path, 0);
}

bool eventcompactor::repeats(const Event& held, const Event& e) {
  const bool sameChange = held.type == e.type && (e.type != Event::Moved || held.destination == e.destination);
  const bool updateOfAdd = held.type == Event::Added && e.type == Event::Updated;
  return sameChange || updateOfAdd;
}

bool eventcompactor::claim(const EventPtr& e) { return claimAt(e, m_now); }

bool eventcompactor::claimAt(const EventPtr& e, qint64 now) {
  m_now = now;
  auto it = m_latest.constFind(e->path);
  if (it != m_latest.constEnd()) {
    Item& held = m_items[size_t(it.value() - m_base)];
    if (repeats(*held.event, *e)) {
      held.last = now;
      return true;
    }
  }
  m_latest.insert(e->path, m_base + qint64(m_items.size()));
  m_items.push_back({now, now, e});
  return true;
}

int eventcompactor::push(qint64 now, const EventSink&, const EventSink& requeueFn) {
  // Release from the front while the front has settled, or has waited its longest: a busy path
  // holds back what came after it (no change overtakes an earlier one) for the longest hold at
  // most.
  const auto due = [&](const Item& item) { return item.last + m_holdMs < now || item.time + m_longestMs < now; };
  while (!m_items.empty() && due(m_items.front())) {
    Item item = std::move(m_items.front());
    m_items.pop_front();
    const qint64 index = m_base++;
    auto it = m_latest.find(item.event->path);
    if (it != m_latest.end() && it.value() == index) m_latest.erase(it);
    ++item.event->passes;
    requeueFn(item.event);
  }
  return m_items.empty() ? Finished : Hold;
}

bool empty_folder_pusher::accepts(const EventPtr& e) { return MSync::path_is_below(m_folder, e->path); }

bool empty_folder_pusher::claimAt(const EventPtr& e, qint64 now) {
  if (!accepts(e)) return false;
  if (e->passes == 0) m_due = qMax(m_due, now + m_holdMs);
  return true;
}

int empty_folder_pusher::push(qint64 now, const EventSink& emitFn, const EventSink&) {
  if (now < qMin(m_due, m_latest)) return Hold;
  auto self = std::make_shared<Event>(true, -1, Event::Added, m_folder);
  emitFn(self);
  list(m_folder, emitFn);
  return Finished;
}

void empty_folder_pusher::list(const QString& folder, const EventSink& emitFn) {
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QFileInfo& info : entries) {
    if (info.isSymLink()) continue;
    const QString path = folder + '/' + info.fileName();
    if (info.isDir()) {
      emitFn(std::make_shared<Event>(true, -1, Event::Added, path));
      list(path, emitFn);
    } else if (info.isFile()) {
      emitFn(std::make_shared<Event>(false, -1, Event::Added, path));
    }
  }
}

EventFilter::EventFilter() = default;

EventFilter::EventFilter(EventSink emitFn, EventSink requeueFn)
    : m_active(true), m_emit(std::move(emitFn)), m_requeue(std::move(requeueFn)) {}

EventFilter::~EventFilter() { reset(); }

qint64 EventFilter::now() const { return m_clock ? m_clock() : Util::getmolvotimeofdayms(); }

int EventFilter::heldCount() const { return (m_compactor ? m_compactor->size() : 0) + int(m_pushers.size()); }

empty_folder_pusher* EventFilter::pusherAbove(const QString& path) const {
  if (m_pusherByFolder.isEmpty()) return nullptr;
  QString p = MSync::parent_of(path);
  while (!p.isEmpty()) {
    if (auto* pusher = m_pusherByFolder.value(p)) return pusher;
    p = MSync::parent_of(p);
  }
  return nullptr;
}

bool EventFilter::claim(const EventPtr& e) {
  if (!m_active) return false;
  if (empty_folder_pusher* pusher = pusherAbove(e->path)) {
    pusher->claimAt(e, now());
    // A move out of the folder would vanish with the listing, which no longer holds it: what
    // it left behind outside is a new item.
    if (e->type == Event::Moved && !e->destination.isEmpty() && !pusherAbove(e->destination)) {
      auto arrived = std::make_shared<Event>(e->is_dir, e->watch_id, Event::Added, e->destination);
      if (!claim(arrived)) m_requeue(arrived);
    }
    return true;
  }
  if (e->passes == 0) {
    if (m_compactor)
      m_compactor->claimAt(e, now());
    else
      m_compactor = std::make_unique<eventcompactor>(e, now(), m_holdMs, longestMs());
    return true;
  }
  if (e->type == Event::Added && e->is_dir && !FileSystem::dir_is_empty(e->path)) {
    if (m_pusherByFolder.contains(e->path)) return true;
    auto pusher = std::make_unique<empty_folder_pusher>(e->path, now(), m_holdMs, longestMs());
    m_pusherByFolder.insert(e->path, pusher.get());
    m_pushers.push_back(std::move(pusher));
    return true;
  }
  return false;
}

int EventFilter::push() {
  if (!m_active) return 0;
  const qint64 t = now();
  int finished = 0;
  if (m_compactor && m_compactor->push(t, m_emit, m_requeue) == AbstractFilteredEvent::Finished) {
    m_compactor.reset();
    ++finished;
  }
  for (auto it = m_pushers.begin(); it != m_pushers.end();) {
    if ((*it)->push(t, m_emit, m_requeue) == AbstractFilteredEvent::Finished) {
      m_pusherByFolder.remove((*it)->folder());
      it = m_pushers.erase(it);
      ++finished;
    } else {
      ++it;
    }
  }
  return finished;
}

void EventFilter::reset() {
  m_compactor.reset();
  m_pusherByFolder.clear();
  m_pushers.clear();
}
