#include "sync/intake/fsevents.h"

#include <QTimerEvent>

#include "backup/watcher/filesystemwatcher.h"
#include "common/mlogger.h"
#include "common/partialfile.h"
#include "sync/intake/eventfilter.h"

namespace MSync {

namespace {
// A download's partial file: its making, its writes and its rename into place are the engine's
// own work, and the rules further on drop every one of them. Dropped here, before they are held
// or looked at, a burst of downloads costs the watch nothing per file. A move away from a real
// file to such a name still counts: the real file is gone.
// A path as the watcher decodes a name that is not UTF-8: each bad byte reads as U+FFFD.
bool isUntextPath(const QString& path) { return path.contains(QChar(QChar::ReplacementCharacter)); }

bool isOwnPartial(const Event& e) {
  if (e.is_dir) return false;
  if (!PartialFile::isPartial(e.path)) return false;
  return e.type == Event::Added || e.type == Event::Updated || e.type == Event::Deleted || e.type == Event::Moved;
}
}  // namespace

bool PathEventFilter::Filter(const std::shared_ptr<Event>& e) const {
  for (const Rule& rule : m_rules)
    if (rule(e)) return true;
  return false;
}

FSEvents::FSEvents(IgnoreRule ignored)
    : m_ignored(std::move(ignored)), m_pathFilter(std::make_shared<PathEventFilter>()),
      m_watcher(std::make_shared<FilesystemWatcher>(nullptr)) {
  m_filter = std::make_shared<EventFilter>([this](EventPtr e) { m_ready.push_back(std::move(e)); },
                                           [this](EventPtr e) { m_buffer.push_back(std::move(e)); });
  auto ignored_ = [this](const QString& path, bool isDir) { return m_ignored && m_ignored(path, isDir); };
  // A move is dropped only when both of its ends are uninteresting.
  m_pathFilter->add([ignored_](const std::shared_ptr<Event>& e) {
    if (e->type != Event::Moved) return false;
    const bool from = ignored_(e->path, e->is_dir);
    const bool to = ignored_(e->destination, e->is_dir);
    return from && to;
  });
  m_pathFilter->add([ignored_](const std::shared_ptr<Event>& e) {
    return e->type != Event::Moved && ignored_(e->path, e->is_dir);
  });
  // A folder's own metadata changes carry nothing to sync.
  m_pathFilter->add([](const std::shared_ptr<Event>& e) { return e->is_dir && e->type == Event::Updated; });
}

FSEvents::~FSEvents() = default;

Error FSEvents::watch(const QString& root, Callback callback) {
  m_callback = std::move(callback);
  const Error armed = arm(root);
  if (armed.type() != Error::NoError) return armed;
  m_timerId = startTimer(m_tickMs, Qt::CoarseTimer);
  return Error();
}

Error FSEvents::rewatch() {
  if (!m_watch) return Error(Error::InvalidState, QStringLiteral("nothing is watched"));
  const QString root = m_watch->root();
  m_watcher->remove_path(root);
  m_watch = nullptr;
  return arm(root);
}

Error FSEvents::arm(const QString& root) {
  const FilesystemWatcher::AddResult r = m_watcher->add_path(root, Watch::WatchTree);
  if (r.error.type() != Error::NoError) return r.error;
  m_watch = r.watch;
  connect(
      m_watch, &Watch::changed, m_watch,
      [this](const Event& e) {
        if (isOwnPartial(e)) return;
        // An item renamed from a name that is not UTF-8 to one that is (as the user does when
        // told its name cannot be synced) was never synchronized: under its new name it is new
        // here, a folder with all it holds. The move itself still tells that the old name is gone.
        if (e.type == Event::Moved && isUntextPath(e.path) && !e.destination.isEmpty() && !isUntextPath(e.destination)) {
          m_buffer.push_back(std::make_shared<Event>(e));
          m_buffer.push_back(std::make_shared<Event>(e.is_dir, e.watch_id, Event::Added, e.destination));
          m_lastRaw = m_buffer.back();
          startTicking();
          return;
        }
        // The holding stage swallows a repeat of the change just before it (a file's writes and
        // its close after it was made): it is not kept for it.
        if (m_lastRaw && m_lastRaw->path == e.path && eventcompactor::repeats(*m_lastRaw, e)) return;
        m_buffer.push_back(std::make_shared<Event>(e));
        m_lastRaw = m_buffer.back();
        startTicking();
      },
      Qt::DirectConnection);
  return Error();
}

void FSEvents::startTicking() {
  if (m_timerId == -1 && m_watch) m_timerId = startTimer(m_tickMs, Qt::PreciseTimer);
}

void FSEvents::stopTicking() {
  if (m_timerId == -1) return;
  killTimer(m_timerId);
  m_timerId = -1;
}

void FSEvents::stop() {
  m_callback = [](std::shared_ptr<Event>) {};
  m_lastRaw.reset();
  stopTicking();
  if (m_watch) {
    m_watcher->remove_path(m_watch->root());
    m_watch = nullptr;
  }
}

void FSEvents::timerEvent(QTimerEvent* e) {
  if (e->timerId() != m_timerId) return;
  tick();
}

void FSEvents::offer(std::vector<std::shared_ptr<Event>>& events) {
  for (auto& e : events)
    if (!m_filter->claim(e)) m_ready.push_back(e);
  events.clear();
}

void FSEvents::tick() {
  std::vector<std::shared_ptr<Event>> buffer;
  buffer.swap(m_buffer);
  // What comes after this tick is held anew: a change before it is no repeat to compare with.
  m_lastRaw.reset();
  offer(buffer);
  m_filter->push();
  // What the stage let go of has waited long enough: it is offered again now, not a tick later.
  buffer.swap(m_buffer);
  offer(buffer);
  buffer.shrink_to_fit();
  if (m_buffer.empty() && m_filter->heldCount() == 0) stopTicking();
  std::vector<std::shared_ptr<Event>> ready;
  ready.swap(m_ready);
  if (ready.empty()) return;
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("FSEventsWatch"));
  const bool trace = log.isTraceEnabled();
  // The callback may stop this source (m_callback is then replaced): each change reads it anew.
  auto deliver = [this, &ready, trace] {
    for (auto& e : ready) {
      if (m_pathFilter->Filter(e)) continue;
      if (trace) log.trace(QStringLiteral("Ready %1").arg(e->toString()));
      m_callback(e);
    }
  };
  if (const TickScope scope = m_scope)
    scope(deliver);
  else
    deliver();
}

}  // namespace MSync
