#include "sync/intake/eventfilter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
  // Asked now: the row is where the delete says, before any move of a folder above it is in.
  if (e->type == Event::Deleted && m_synced && m_synced(e->path, e->is_dir)) m_gone.push_back({e->path, e->is_dir});
  return true;
}

void empty_folder_pusher::followMove(const QString& from, const QString& to) {
  for (Gone& gone : m_gone)
    if (MSync::path_is_within(from, gone.path)) gone.path = to + gone.path.mid(from.size());
}

int empty_folder_pusher::push(qint64 now, const EventSink& emitFn, const EventSink&) {
  if (now < qMin(m_due, m_latest)) return Hold;
  auto self = std::make_shared<Event>(true, -1, Event::Added, m_folder);
  emitFn(self);
  list(m_folder, emitFn);
  // An item made again at the path was in the listing.
  QSet<QString> told;
  for (const Gone& gone : m_gone) {
    if (told.contains(gone.path)) continue;
    told.insert(gone.path);
    const QFileInfo there(gone.path);
    if (!there.exists() && !there.isSymLink()) emitFn(std::make_shared<Event>(gone.isDir, -1, Event::Deleted, gone.path));
  }
  m_gone.clear();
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
  // A folder's move on its way to the engine, which moves the rows below it: the kept deletes of
  // the folders still to be listed inside it go with it. A move inside such a folder is replaced
  // by its listing, as its other changes are, and the rows stay where they were.
  if (e->passes > 0 && e->type == Event::Moved && e->is_dir && !e->destination.isEmpty())
    for (const auto& pusher : m_pushers) pusher->followMove(e->path, e->destination);
  if (e->passes == 0) {
    if (m_compactor)
      m_compactor->claimAt(e, now());
    else
      m_compactor = std::make_unique<eventcompactor>(e, now(), m_holdMs, longestMs());
    return true;
  }
  if (e->type == Event::Added && e->is_dir && !FileSystem::dir_is_empty(e->path)) {
    if (m_pusherByFolder.contains(e->path)) return true;
    auto pusher = std::make_unique<empty_folder_pusher>(e->path, now(), m_holdMs, longestMs(), m_synced);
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
