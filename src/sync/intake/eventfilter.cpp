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
  touch(e, now);
  if (!m_synced) return true;
  // Asked now: the row is where the change says (or where a kept move found it), before any move
  // of a folder above it is in.
  if (e->type == Event::Deleted) {
    // Moved here a moment ago and gone again: what goes is the item at the old place.
    for (auto it = m_moved.begin(); it != m_moved.end(); ++it)
      if (it->destination == e->path) {
        const QString from = it->path;
        m_moved.erase(it);
        if (wasSynced(from, e->is_dir)) m_gone.push_back({from, e->is_dir});
        return true;
      }
    if (wasSynced(e->path, e->is_dir)) m_gone.push_back({e->path, e->is_dir});
  } else if (e->type == Event::Moved && MSync::path_is_below(m_folder, e->destination)) {
    // Moved on again: one move from where the row is.
    for (Kept& kept : m_moved)
      if (kept.destination == e->path) {
        kept.destination = e->destination;
        return true;
      }
    if (wasSynced(e->path, e->is_dir)) m_moved.push_back({e->path, e->destination, e->is_dir});
  }
  return true;
}

void empty_folder_pusher::touch(const EventPtr& e, qint64 now) {
  if (e->passes == 0) m_due = qMax(m_due, now + m_holdMs);
}

void empty_folder_pusher::letGo(const EventPtr& e, qint64 now) {
  touch(e, now);
  if (e->passes == 0) {
    m_onTheirWay.insert(e.get());
    // Held no longer than the longest hold (one swallowed as a repeat never comes back).
    m_wayDue = qMax(m_wayDue, now + m_longestMs + m_holdMs);
  } else {
    m_onTheirWay.erase(e.get());
  }
}

bool empty_folder_pusher::wasSynced(const QString& path, bool isDir) const {
  if (!m_synced) return false;
  QString p = path;
  for (auto it = m_moved.rbegin(); it != m_moved.rend(); ++it)
    if (MSync::path_is_within(it->destination, p)) p = it->path + p.mid(it->destination.size());
  return m_synced(p, isDir);
}

void empty_folder_pusher::followMove(const QString& from, const QString& to) {
  const auto follow = [&](QString& path) {
    if (MSync::path_is_within(from, path)) path = to + path.mid(from.size());
  };
  for (Gone& gone : m_gone) follow(gone.path);
  for (Kept& kept : m_moved) {
    follow(kept.path);
    follow(kept.destination);
  }
}

int empty_folder_pusher::push(qint64 now, const EventSink& emitFn, const EventSink&) {
  if (now < qMin(m_due, m_latest)) return Hold;
  // What went on from inside reaches the engine first: its moves are in before the listing
  // tells of the items where they are now.
  if (!m_onTheirWay.empty() && now < m_wayDue) return Hold;
  m_onTheirWay.clear();
  auto self = std::make_shared<Event>(true, -1, Event::Added, m_folder);
  emitFn(self);
  // The rows go to where their items are before the listing tells of them there. A move whose
  // item no longer stands where it went is let go: its rows stay, as they did without it.
  for (const Kept& kept : m_moved) {
    const QFileInfo there(kept.destination);
    if (there.exists() && !there.isSymLink() && there.isDir() == kept.isDir)
      emitFn(std::make_shared<Event>(kept.isDir, -1, Event::Moved, kept.path, kept.destination));
  }
  m_moved.clear();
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
    const bool movedOut = e->type == Event::Moved && !e->destination.isEmpty() && !pusherAbove(e->destination);
    // Two changes inside go on to the engine, held as any change outside is: the making of a
    // folder the engine knows (its own, for a download: the engine takes it for the echo it
    // expects, and no later move of that folder is taken for one), and a synced item's move
    // out of the folder, which the listing no longer finds. Asked on each pass: the row is where
    // the move says until the engine has it. An item that is synced only at the place a kept
    // move took it to is taken as new where it went, as before.
    const bool goesOn = m_synced && ((movedOut && m_synced(e->path, e->is_dir)) ||
                                     (e->type == Event::Added && e->is_dir && m_synced(e->path, true)));
    if (!goesOn) {
      pusher->claimAt(e, now());
      // A move out of the folder would vanish with the listing, which no longer holds it: what
      // it left behind outside is a new item.
      if (movedOut) {
        auto arrived = std::make_shared<Event>(e->is_dir, e->watch_id, Event::Added, e->destination);
        if (!claim(arrived)) m_requeue(arrived);
      }
      return true;
    }
    pusher->letGo(e, now());
    if (e->passes > 0) {
      if (e->type == Event::Moved && e->is_dir)
        for (const auto& other : m_pushers) other->followMove(e->path, e->destination);
      return false;
    }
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
