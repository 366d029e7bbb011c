#pragma once

#include <QList>
#include <functional>

#include "backup/watcher/event.h"

// Holds each file-system change until it is old enough (10 s by default) that the burst of
// writes it belongs to has most likely ended, then releases it once. Changes to names the
// backup never holds (".DS_Store", "-journal", the copy and move side files) are dropped.
// The clock is injected so tests and benchmarks need not wait.
class EventDelayer {
 public:
  using Clock = std::function<qint64()>;  // milliseconds
  explicit EventDelayer(Clock clock = Clock(), qint64 delayMs = defaultDelayMs());
  // 10 s, unless a whole run (a test of the real program) shortens it by
  // MOLVO_BACKUP_EVENT_DELAY_MS.
  static qint64 defaultDelayMs();

  // False when the change was dropped.
  bool add(const Event& e);
  // The changes older than the delay, oldest first; a path changed again while held is
  // released once, timed from its last change.
  QList<Event> take();
  int size() const { return m_held.size(); }
  // A change at the folder or below it is held.
  bool holdsBelow(const QString& folder) const;
  static bool suppressed(const QString& path);

 private:
  struct Held {
    Event event;
    qint64 at;
  };
  Clock m_clock;
  qint64 m_delay;
  QList<Held> m_held;
};
