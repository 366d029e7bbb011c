/*
 * Watches backup folders and the weekly backup periods, and reports changes through signals.
 * Callers leave their requests in queues guarded by queueLock; schedule empties these into the
 * watch table, the planner and the scheduler, then checks in turn the backup period, the presence
 * of the folder roots and the scans that are due. The checks run after the lock is released, so a
 * handler of their signals may queue new requests. A watch holds copies of a record's fields, so
 * the record may be deleted once it has been unwatched.
 */
#include "backup/folders/mountpointworker.h"

#include <QDateTime>
#include <algorithm>
#include <mutex>

#include "backup/folders/mountidentity.h"
#include "common/util.h"

namespace {
QString fmt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("ddd d. MMM - hh:mm:ss")); }
}  // namespace

// A known id keeps its item: a fresh one would count as not started and make do_schedule_check
// announce the running period again. Watching a folder a second time relies on this.
void MountpointScheduler::add(int id) {
  if (items.contains(id)) return;
  items.insert(id, std::make_shared<Item>());
  pending_update = true;
}

void MountpointScheduler::remove(int id) {
  if (items.remove(id) > 0) pending_update = true;
}

void MountpointScheduler::set(const QList<MScheduler::MSchedulerPeriod>& list, qint64 now) {
  const QDateTime ref = QDateTime::fromMSecsSinceEpoch(now);
  periods = list;
  std::stable_sort(periods.begin(), periods.end(),
                   [&ref](const MScheduler::MSchedulerPeriod& a, const MScheduler::MSchedulerPeriod& b) {
                     return a.start.toDateTime(ref) < b.start.toDateTime(ref);
                   });
  pending_update = true;
}

// Lets a check through at most once in five seconds and notes its time: after one at 10000, 14999
// is refused and 15000 passes. A now of 0 reads the clock instead.
bool MountpointScheduler::can_check(qint64 now) {
  if (now == 0) now = Util::getmolvotimeofdayms();
  if (now - last_check < 5000) return false;
  last_check = now;
  return true;
}

void MountpointScheduler::for_each_mountpoint(const std::function<void(int, std::shared_ptr<Item>)>& fn) {
  for (auto it = items.begin(); it != items.end(); ++it) fn(it.key(), it.value());
}

MountpointWorker::MountpointWorker(QObject* parent)
    : AbstractManagerWorker(parent),
      m_planner(14400),
      m_clock([] { return Util::getmolvotimeofdayms(); }),
      m_volumes([] { return Platform::VolumeTable::current(); }),
      m_uuidRoot(QStringLiteral("/dev/disk/by-uuid")),
      m_log(MLogger::logger(QStringLiteral("MPMW"))) {
  qRegisterMetaType<QPair<qint64, qint64>>("QPair<qint64,qint64>");
  m_listeners.append([this](const MountpointStateChange& c) {
    if (c.from == Mountpoint::Scanning)
      m_planner.setScanning(c.id, true);
    else if (c.to == Mountpoint::Scanning)
      m_planner.setScanning(c.id, false);
  });
}

MountpointWorker::~MountpointWorker() = default;

// The clock counts milliseconds and the planner seconds, so 12345 reaches the planner as 12. An
// empty function is ignored, which keeps m_clock callable.
void MountpointWorker::setClock(Clock clock) {
  if (!clock) return;
  m_clock = clock;
  m_planner.setClock([clock] { return clock() / 1000; });
}

// The live mount table has to be switched off as well, or do_exists_check would go on reading it
// and ignore the given source.
void MountpointWorker::setVolumeSource(VolumeSource source) {
  if (!source) return;
  m_volumes = std::move(source);
  m_liveVolumes = false;
}

void MountpointWorker::setUuidRoot(const QString& root) { m_uuidRoot = root; }

bool MountpointWorker::rootPresent(const QString& path, const QString& identity) const {
  return MountIdentity::rootPresent(path, identity, m_volumes(), m_uuidRoot);
}

QString MountpointWorker::identityOf(const QString& path) const { return MountIdentity::of(path, m_volumes(), m_uuidRoot); }

// The missing flag starts from what is true now, so the first check reports a change since this
// moment and not the state itself.
MountpointWatch MountpointWorker::watchFor(const Mountpoint* mp) const {
  MountpointWatch w;
  w.path = mp->path;
  w.id = mp->id;
  w.location = mp->location;
  w.identity = mp->identity;
  w.missing = MountIdentity::rootPresent(w.path, w.identity, m_volumes(), m_uuidRoot) ? 0 : 1;
  return w;
}

void MountpointWorker::Watch(Mountpoint* mp) {
  if (!mp) return;
  // Built before the lock is taken, because it looks at the volumes and the folder and should not
  // hold up others at the queue meanwhile.
  MountpointWatch w = watchFor(mp);
  std::lock_guard<std::mutex> lock(*queueLock);
  m_toStart.append(w);
  // schedule handles starts before stops, so an older stop left in the queue would undo this
  // start. Walking backwards keeps the remaining indexes valid as entries are removed. Unwatch
  // needs no such step: its stop is handled after a start queued earlier.
  for (int i = m_toStop.size() - 1; i >= 0; --i) {
    if (m_toStop[i].id == w.id) {
      m_log.debug(QStringLiteral("Replaced stop with start... %1").arg(m_toStop[i].path));
      m_toStop.removeAt(i);
    }
  }
}

void MountpointWorker::Unwatch(Mountpoint* mp) {
  if (!mp) return;
  MountpointWatch w;
  w.path = mp->path;
  w.id = mp->id;
  w.location = mp->location;
  std::lock_guard<std::mutex> lock(*queueLock);
  m_toStop.append(w);
}

void MountpointWorker::SetSchedule(const QList<MScheduler::MSchedulerPeriod>& periods) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_scheduleQueue.append(periods);
}

void MountpointWorker::requestScheduleUpdate() {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_updateRequested = true;
}

void MountpointWorker::QueuedChange(const MountpointStateChange& change) {
  std::lock_guard<std::mutex> lock(*queueLock);
  m_changes.append(change);
}

void MountpointWorker::schedule() {
  const qint64 before = m_clock();
  int lists = 0;
  {
    // The change listeners run with this lock held. The mutex is not recursive, so a listener that
    // called Watch or QueuedChange would deadlock.
    std::lock_guard<std::mutex> lock(*queueLock);
    while (!m_toStart.isEmpty()) {
      MountpointWatch w = m_toStart.takeFirst();
      // A folder watched again (its identity renewed) keeps what the last check saw, so that
      // the next check reports the change.
      auto old = m_watches.constFind(w.path);
      if (old != m_watches.constEnd() && old->id == w.id) w.missing = old->missing;
      m_watches.insert(w.path, w);
      if (w.location == FileSystem::Remote) m_planner.add(w.id);
      m_scheduler.add(w.id);
      m_log.trace(QStringLiteral("Started %1").arg(w.path));
    }
    while (!m_toStop.isEmpty()) {
      MountpointWatch w = m_toStop.takeFirst();
      auto it = m_watches.find(w.path);
      // A folder deleted and added again has a new id under the same path; a late stop for the old
      // id must not take away the new watch.
      if (it == m_watches.end() || it->id != w.id) continue;
      m_watches.erase(it);
      if (w.location == FileSystem::Remote) m_planner.remove(w.id);
      m_scheduler.remove(w.id);
      m_log.trace(QStringLiteral("Stopped %1").arg(w.path));
    }
    while (!m_changes.isEmpty()) {
      MountpointStateChange c = m_changes.takeFirst();
      if (c.from == Mountpoint::InvalidStatus || c.from == c.to) continue;
      for (const ChangeListener& l : m_listeners) l(c);
    }
    while (!m_scheduleQueue.isEmpty()) {
      m_scheduler.set(m_scheduleQueue.takeFirst(), before);
      ++lists;
    }
    if (m_updateRequested) {
      m_scheduler.pending_update = true;
      m_log.trace(QStringLiteral("SchedulerUpdateRequested"));
      m_updateRequested = false;
    }
  }
  const qint64 now = m_clock();
  if (lists > 0) m_scheduler.reset_check_time();
  do_schedule_check(now);
  do_exists_check(now);
  do_scan_check(now);
}

// Turns the weekly periods into millisecond pairs, the running or next one first. With a week of
// 604800 seconds and now at second 1000000, a start at 1500000 and an end at 1100000 become 895200
// to 1100000, which holds now. A pair from 900000 to 950000 lies wholly in the past and moves to
// 1504800 to 1554800.
QList<QPair<qint64, qint64>> MountpointWorker::to_ts_pairs(qint64 now, const QList<MScheduler::MSchedulerPeriod>& periods) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(now);
  QList<QPair<qint64, qint64>> pairs;
  for (const MScheduler::MSchedulerPeriod& p : periods) {
    QDateTime sd = p.start.toDateTime(t), ed = p.end.toDateTime(t);
    if (!sd.isValid() || !ed.isValid()) continue;  // a stored day that names no day
    qint64 s = sd.toSecsSinceEpoch(), e = ed.toSecsSinceEpoch();
    // The end came round first: the period began before now's date (or crosses the week end),
    // so its start belongs to the week before. Otherwise a client started inside it would wait
    // for next week's start.
    if (s > e) s -= Week;
    if (s * 1000 < now && e * 1000 < now) {
      s += Week;
      e += Week;
    }
    pairs.append({s * 1000, e * 1000});
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const QPair<qint64, qint64>& a, const QPair<qint64, qint64>& b) { return a.first < b.first; });
  return pairs;
}

void MountpointWorker::do_schedule_update(qint64 now) {
  if (m_scheduler.periods.isEmpty()) return;
  m_scheduler.pending_update = false;
  const QList<QPair<qint64, qint64>> pairs = to_ts_pairs(now, m_scheduler.periods);
  if (pairs.isEmpty()) return;
  const qint64 start = pairs.first().first, end = pairs.first().second;
  m_log.debug(QStringLiteral("Updating schedule @ %1 - %2").arg(fmt(now), fmt(start)));
  const qint64 s = now / 1000;
  bool active = false;
  if (s < start / 1000 || s >= end / 1000) {
    m_scheduler.current_start = m_scheduler.current_end = 0;
    m_scheduler.next_start = start;
    m_scheduler.next_end = end;
  } else {
    // A current_start that is still set means the period was announced before. Recomputing inside
    // it, as after requestScheduleUpdate, must not announce it again.
    if (m_scheduler.current_start == 0) {
      m_log.info(QStringLiteral("Starting scheduled backup period %1").arg(start));
      emit schedule_started();
    }
    m_scheduler.current_start = start;
    m_scheduler.current_end = end;
    if (pairs.size() > 1) {
      m_scheduler.next_start = pairs[1].first;
      m_scheduler.next_end = pairs[1].second;
    } else {
      m_scheduler.next_start = m_scheduler.next_end = 0;
    }
    m_log.trace(QStringLiteral("Currently scheduled  FROM:%1 > TO:%2").arg(fmt(start), fmt(end)));
    active = true;
  }
  if (m_scheduler.next_start != 0)
    m_log.trace(QStringLiteral("Next schedule set to FROM:%1  TO:%2 ")
                    .arg(fmt(m_scheduler.next_start), fmt(m_scheduler.next_end)));
  emit next_schedule(qMakePair(m_scheduler.next_start, m_scheduler.next_end), active);
}

void MountpointWorker::do_schedule_check(qint64 now) {
  MountpointScheduler& sc = m_scheduler;
  if (sc.periods.isEmpty()) return;
  // Comes before the five-second limit, so a new list or a requested update is worked out in this
  // pass even if the last check was a moment ago.
  if (sc.pending_update) do_schedule_update(now);
  if (!sc.can_check(now)) return;
  const qint64 s = now / 1000;
  if (sc.current_start != 0) {
    if (sc.current_end / 1000 < s) {
      m_log.info(QStringLiteral("Scheduled backup period over"));
      do_schedule_update(now);
      emit schedule_stopped();
      sc.in_period = false;
    } else {
      bool changed = false;
      // A folder added during the period has an item not yet marked started. Marking it and
      // emitting schedule_started once more gives it its start; one signal covers all such folders
      // found in this pass.
      sc.for_each_mountpoint([&changed](int, std::shared_ptr<MountpointScheduler::Item> item) {
        if (!item->started) {
          item->started = true;
          changed = true;
        }
      });
      if (changed) {
        m_log.trace(QStringLiteral("Started due to new mp"));
        emit schedule_started();
      }
      m_log.trace(QStringLiteral("In scheduled backup period for %1 more seconds. %2 seconds elapsed")
                      .arg((sc.current_end - now) / 1000)
                      .arg((now - sc.current_start) / 1000));
      sc.in_period = true;
    }
    return;
  }
  const bool was = sc.in_period;
  if (s < sc.next_start / 1000 || s >= sc.next_end / 1000) {
    sc.in_period = false;
    m_log.trace(QStringLiteral("Next scheduled backup period : %1 to %2   ---   NOW: %3  --- SECS: %4")
                    .arg(fmt(sc.next_start), fmt(sc.next_end), fmt(now))
                    .arg((sc.next_start - now) / 1000));
  } else {
    // The next period becomes the current one. The next pair stays 0 until do_schedule_update
    // fills it again, which happens when this period is over or an update is requested.
    sc.current_start = sc.next_start;
    sc.current_end = sc.next_end;
    sc.next_start = sc.next_end = 0;
    m_log.info(QStringLiteral("Starting scheduled backup period %1").arg(sc.current_start));
    sc.in_period = true;
  }
  if (sc.in_period != was) {
    if (sc.in_period)
      emit schedule_started();
    else
      emit schedule_stopped();
  }
}

void MountpointWorker::do_exists_check(qint64 now) {
  bool tableRead = false;
  Platform::VolumeTable table;
  // Fetches the volume table when a folder first needs it and reuses it for the rest of the pass,
  // so many folders cost one read. With live volumes the table kept by m_liveMounts is used.
  auto volumes = [&]() -> const Platform::VolumeTable& {
    if (m_liveVolumes) return m_liveMounts.table();
    if (!tableRead) {
      table = m_volumes();
      tableRead = true;
    }
    return table;
  };
  for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
    MountpointWatch& w = it.value();
    if (now - w.last_check < 500) continue;
    w.last_check = now;
    const bool present = MountIdentity::rootPresent(w.path, w.identity, volumes(), m_uuidRoot);
    // A folder without a stored identity takes the file system that holds it once its root
    // lists entries: an empty folder may be a mount point whose volume is not there.
    if (present && w.identity.isEmpty() && MountIdentity::listsEntries(w.path)) {
      const QString identity = MountIdentity::of(w.path, volumes(), m_uuidRoot);
      if (!identity.isEmpty()) {
        w.identity = identity;
        emit identified(w.id, identity);
      }
    }
    // Signals go out on a change of state and not on each check: a folder that stays away is
    // reported once, and again when it returns. An identity taken just above counts from the next
    // check on.
    if (w.missing == 0 && !present) {
      w.missing = 1;
      m_log.debug(QStringLiteral("Disappeared %1 %2").arg(w.id).arg(w.path));
      emit disappeared(w.id);
    } else if (w.missing == 1 && present) {
      w.missing = 0;
      m_log.debug(QStringLiteral("Appeared %1 %2").arg(w.id).arg(w.path));
      emit reappeared(w.id);
    }
  }
}

// Asks for scans by signal and starts none itself. schedule enters just the folders on remote file
// systems into the planner, so local ones are not asked for here.
void MountpointWorker::do_scan_check(qint64 now) {
  if (!m_planner.hasReady(now)) return;
  for (int id : m_planner.ready()) {
    m_log.trace(QStringLiteral("Needs scan : %1").arg(id));
    emit needs_scan(id);
  }
}
