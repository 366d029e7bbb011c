/*
 * Holds changes in a list ordered by the time they were last seen. add() drops suppressed names
 * and moves a repeated change to the end with a new time; take() releases from the front.
 */
#include "backup/scan/eventdelayer.h"

#include "common/util.h"

EventDelayer::EventDelayer(Clock clock, qint64 delayMs)
    : m_clock(clock ? std::move(clock) : Clock([] { return Util::getmolvotimeofdayms(); })), m_delay(delayMs) {}

qint64 EventDelayer::defaultDelayMs() {
  static const qint64 value = [] {
    bool ok = false;
    const qint64 ms = qEnvironmentVariable("MOLVO_BACKUP_EVENT_DELAY_MS").toLongLong(&ok);
    // Only values from 1 to 9999 are accepted; an unset or unreadable variable gives 10000. The
    // result is fixed at the first call.
    return ok && ms > 0 && ms < 10000 ? ms : qint64(10000);
  }();
  return value;
}

bool EventDelayer::suppressed(const QString& path) {
  const QString name = path.section(QLatin1Char('/'), -1);
  return name == QLatin1String(".DS_Store") || name.endsWith(QLatin1String("-journal")) ||
         name.startsWith(QLatin1String(".molvopart-")) || name.startsWith(QLatin1String(".molvomove-"));
}

bool EventDelayer::add(const Event& e) {
  // A move is dropped only if both ends are suppressed: renaming ".molvopart-x" to "a.txt" brings
  // in a real file and must be kept.
  if (suppressed(e.path) && (e.type != Event::Moved || suppressed(e.destination))) return false;
  const qint64 now = m_clock();
  for (int i = 0; i < m_held.size(); ++i) {
    const Event& h = m_held[i].event;
    // Changes of different types to one path are held separately.
    if (h.path == e.path && h.type == e.type && h.destination == e.destination) {
      m_held.removeAt(i);
      break;
    }
  }
  m_held.append({e, now});
  return true;
}

QList<Event> EventDelayer::take() {
  QList<Event> out;
  const qint64 now = m_clock();
  while (!m_held.isEmpty() && now - m_held.first().at > m_delay) out.append(m_held.takeFirst().event);
  return out;
}

bool EventDelayer::holdsBelow(const QString& folder) const {
  // The added slash keeps "/a/bc" from counting as below "/a/b".
  const QString below = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  for (const Held& h : m_held)
    if (h.event.path == folder || h.event.path.startsWith(below)) return true;
  return false;
}
