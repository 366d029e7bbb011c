/*
 * Turns stored weekly periods into start and stop signals. addSchedule(), removeSchedule() and
 * update() only put ids into m_startQueue and m_stopQueue; timer() empties both into signals, so
 * an announcement waits for the next tick. m_started holds a folder from the moment its start is
 * queued, while m_mountpointStates becomes 1 only when timer() announces it. The current time
 * comes from m_clock throughout, and m_periods owns its periods through raw pointers.
 */
#include "backup/schedule/mscheduler.h"

#include <QTimer>
#include <algorithm>

using MSchedulerPrivate::MSchedulerTimePeriod;
using MSchedulerPrivate::MSchedulerTimePoint;

namespace {
// (day, hour, minute) of a moment, as a point for comparisons.
MSchedulerTimePoint pointOf(const QDateTime& t) {
  return MSchedulerTimePoint(t.date().dayOfWeek(), t.time().hour(), t.time().minute(), -1, 0);
}
const char* const kOverlaps = "This interval overlaps with another interval for this mountpoint (or a global interval)";
const char* const kNotFound = "Could not delete requested interval because it was not found";
}  // namespace

MSchedulerEngine::MSchedulerEngine(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }), m_timer(new QTimer(this)) {
  connect(m_timer, &QTimer::timeout, this, &MSchedulerEngine::timer);
}

// The periods need deleting by hand; the timer is a child object and goes with its parent.
MSchedulerEngine::~MSchedulerEngine() { discardAll(); }

void MSchedulerEngine::setClock(Clock clock) {
  // An empty function is ignored, so m_clock can be called without a check.
  if (clock) m_clock = std::move(clock);
}

// The interval must stay well below a minute: update() matches the exact minute and would miss one
// that falls between two ticks.
void MSchedulerEngine::start() { m_timer->start(10000); }
void MSchedulerEngine::stop() { m_timer->stop(); }

bool MSchedulerEngine::hasConflicts(int id, const TimePeriod& n) const {
  for (auto it = m_periods.constBegin(); it != m_periods.constEnd(); ++it) {
    // Periods of two different folders do not clash, but a global one (-1) is held against every
    // period, and every period against the global ones.
    if (id != -1 && it.key() != -1 && it.key() != id) continue;
    const TimePeriod& e = *it.value();
    const MSchedulerTimePoint &ns = *n.start, &ne = *n.end, &es = *e.start, &ee = *e.end;
    // Both run across the end of the week, so they share that moment.
    if (n.wraps && e.wraps) return true;
    if (n.wraps != e.wraps) {
      // The wrapping period covers the week from its start onwards and up to its end. Sunday 22:00
      // to Monday 2:00 clashes with Monday 1:00 to 3:00, because its end at 2:00 lies after the
      // other's start at 1:00.
      if (ns < ee || ne > es) return true;
      continue;
    }
    // The new period starts inside the old one, ends inside it or encloses it. Periods may touch:
    // 10:00 to 12:00 and 12:00 to 14:00 on one day do not clash.
    if ((ns >= es && ns < ee) || (ne > es && ne <= ee) || (ns <= es && ne >= ee)) return true;
  }
  return false;
}

bool MSchedulerEngine::covers(const TimePeriod& p, const QDateTime& now) const {
  if (p.wraps) return false;
  MSchedulerTimePoint t = pointOf(now);
  return !(t < *p.start) && !(t > *p.end);
}

Error MSchedulerEngine::addSchedule(const MScheduler::MSchedulerPeriod& period) {
  auto* p = new TimePeriod(period.start.day, period.start.hour, period.start.minute, period.end.day, period.end.hour,
                           period.end.minute, period.mountpoint);
  // Checked before anything is stored, so a refusal leaves the engine as it was; the period has no
  // owner yet and is deleted here.
  if (hasConflicts(period.mountpoint, *p)) {
    delete p;
    return Error(Error::IntervalOverlaps, QString::fromLatin1(kOverlaps));
  }
  m_periods.insert(p->mountpoint, p);
  const int id = p->mountpoint;
  if (m_mountpointStates.contains(id)) m_mountpointStates[id] = 0;
  // A period already under way is past the start minute that update() looks for, so its start is
  // queued here.
  if (!m_started.contains(id) && covers(*p, m_clock())) {
    m_started.insert(id);
    m_startQueue.append(id);
  }
  m_changed = true;
  return Error();
}

Error MSchedulerEngine::removeSchedule(const MScheduler::MSchedulerPeriod& period) {
  const int id = period.mountpoint;
  // The id must match exactly: a folder's id does not reach a global period.
  if (!m_periods.contains(id)) return Error(Error::IntervalNotFound, QString::fromLatin1(kNotFound));
  TimePeriod probe(period.start.day, period.start.hour, period.start.minute, period.end.day, period.end.hour,
                   period.end.minute, id);
  if (m_started.contains(id)) {
    MSchedulerTimePoint t = pointOf(m_clock());
    if (!(t < *probe.start) && !(t > *probe.end)) {
      m_started.remove(id);
      m_stopQueue.append(id);
    }
  }
  // Entries of one key lie side by side in a QMultiHash, so the walk can stop at the first other
  // key.
  for (auto it = m_periods.find(id); it != m_periods.end() && it.key() == id; ++it) {
    TimePeriod* p = it.value();
    auto samePoint = [id](const MSchedulerTimePoint& a, const MSchedulerTimePoint& b) {
      return a.day == b.day && a.hour == b.hour && a.minute == b.minute && a.type == b.type &&
             (a.mountpoint == -1 || id == -1 || a.mountpoint == id);
    };
    // Both ends must match to the minute; a part of a period cannot be cut out.
    if (samePoint(*p->start, *probe.start) && samePoint(*p->end, *probe.end)) {
      // The erase invalidates the iterator, so the loop must not go on after it; p still holds the
      // period for the delete.
      m_periods.erase(it);
      m_changed = true;
      // The folder's state goes with its last period.
      if (!m_periods.contains(id)) m_mountpointStates.remove(id);
      delete p;
      m_startQueue.clear();
      return Error();
    }
  }
  return Error(Error::IntervalNotFound, QString::fromLatin1(kNotFound));
}

void MSchedulerEngine::discardAll() {
  qDeleteAll(m_periods);
  m_periods.clear();
}

void MSchedulerEngine::removeAll() {
  discardAll();
  m_startQueue.clear();
  m_stopQueue.clear();
  m_started.clear();
  m_changed = false;
}

void MSchedulerEngine::clear() {
  m_mountpointStates.clear();
  discardAll();
  m_changed = true;
}

int MSchedulerEngine::count(int id) const {
  return id == AllPeriods ? m_periods.size() : m_periods.count(id);
}

QMultiHash<int, MScheduler::MSchedulerPeriod> MSchedulerEngine::schedules(int id) {
  QMultiHash<int, MScheduler::MSchedulerPeriod> out;
  for (auto it = m_periods.constBegin(); it != m_periods.constEnd(); ++it) {
    if (id == AllPeriods || it.key() == id) out.insert(it.key(), it.value()->toPeriod());
  }
  // Reading counts as taking note of the changes, even for a single id: hasChanges() stays false
  // until periods change again.
  m_changed = false;
  return out;
}

// A global period that has begun counts for every folder.
bool MSchedulerEngine::isScheduled(int id) const { return m_started.contains(-1) || m_started.contains(id); }

bool MSchedulerEngine::hasSchedules(int id) const {
  // For -1 any period will do, one of a single folder included.
  if (id == -1) return !m_periods.isEmpty();
  return m_periods.contains(-1) || m_periods.contains(id);
}

MSchedulerEngine::ScheduleWindow MSchedulerEngine::nextSchedule(int id) const {
  if (!hasSchedules(id)) return {};
  // Global periods, where there are any, are used in place of the folder's own.
  QList<TimePeriod*> candidates = m_periods.contains(-1) ? m_periods.values(-1) : m_periods.values(id);
  // For -1, hasSchedules() is true with folder periods alone, yet no candidate is found then;
  // first() below needs at least one.
  if (candidates.isEmpty()) return {};
  std::sort(candidates.begin(), candidates.end(), MSchedulerPrivate::lessThen);
  const QDateTime now = m_clock();
  for (const TimePeriod* p : candidates) {
    QDateTime s = p->start->toDateTime(now);
    QDateTime e = p->end->toDateTime(now);
    if (!s.isValid() || !e.isValid()) continue;
    // In sorted order, the first period that is running or has not begun yet wins; those already
    // over are passed by.
    if (s < now && now < e) return {s, e, true};
    if (s < now && e <= now) continue;
    return {s, e, false};
  }
  const TimePeriod* first = candidates.first();
  return {first->start->toDateTime(now), first->end->toDateTime(now), false};
}

void MSchedulerEngine::update() {
  const QDateTime now = m_clock();
  const int day = now.date().dayOfWeek(), hour = now.time().hour(), minute = now.time().minute();
  for (auto it = m_periods.constBegin(); it != m_periods.constEnd(); ++it) {
    for (const MSchedulerTimePoint* pt : {it.value()->start, it.value()->end}) {
      // Several ticks fall into one minute. At 9:00:05 a start is queued and the id enters
      // m_started; at 9:00:15 the same point matches again, and that entry keeps it from being
      // queued twice.
      if (pt->minute != minute || pt->hour != hour || pt->day != day) continue;
      const int id = pt->mountpoint;
      if (pt->type == MSchedulerTimePoint::End) {
        // A stop needs an announced start. timer() sets the state back to 0, so later ticks of the
        // same minute stay silent.
        if (m_mountpointStates.value(id, 0) != 0) {
          m_stopQueue.append(id);
          m_started.remove(id);
        }
      } else if (m_mountpointStates.value(id, 0) != 1 && !m_started.contains(id)) {
        m_startQueue.append(id);
        m_started.insert(id);
      }
    }
  }
}

void MSchedulerEngine::timer() {
  update();
  if (m_startQueue.isEmpty() && m_stopQueue.isEmpty()) return;
  QList<MSchedulerPrivate::MSchedulerEvent> events;
  for (int id : m_startQueue) {
    events.append({1, id});
    m_mountpointStates[id] = 1;
  }
  for (int id : m_stopQueue) {
    events.append({2, id});
    m_mountpointStates[id] = 0;
  }
  // The queues are emptied and the states set before the first signal, so a slot that adds or
  // removes periods fills fresh queues and does not disturb the loop below.
  m_startQueue.clear();
  m_stopQueue.clear();
  for (const auto& e : events) {
    if (e.type == 1)
      emit scheduleStart(e.mountpoint);
    else
      emit scheduleStop(e.mountpoint);
  }
}
