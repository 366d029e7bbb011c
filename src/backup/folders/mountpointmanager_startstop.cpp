// The start and stop of backup folders across the managers, and the manager's own stop.
#include <QTimer>

#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/folders/mountpointworker.h"

namespace {
void noop() {}
}  // namespace

MountpointManager::StartStopper::StartStopper(MountpointManager* m) : manager(m), inactive_callback(noop) {}

MountpointManager::StartStopper::~StartStopper() { clear(); }

// qDeleteAll frees the counters but leaves their dangling pointers in the hashes, hence the
// clearing after it. Completions still waiting are dropped without being run.
void MountpointManager::StartStopper::clear() {
  qDeleteAll(starting);
  qDeleteAll(stopping);
  starting.clear();
  stopping.clear();
  started.clear();
  completions.clear();
}

// Starts a batch with a single message. Unlike the form for one folder, it tests neither for a
// missing root nor for folders already started, so the list must be fit to start when it is passed
// in.
void MountpointManager::StartStopper::sendStart(const QList<Mountpoint>& list) {
  for (const Mountpoint& mp : list) {
    if (starting.contains(mp.id)) {
      manager->m_log.warn(QStringLiteral("Unable to start. already starting [%1] %2").arg(mp.id).arg(mp.path));
      continue;
    }
    // The counter has to exist before the message goes out: countStart ignores an acknowledgement
    // whose id has no counter.
    starting.insert(mp.id, new ManagerAckCounter(mp));
  }
  manager->publishMountpointMessage(new MountpointMessage(list));
  for (const Mountpoint& mp : list) {
    if (Mountpoint* live = manager->m_byId.value(mp.id)) live->setStatus(Mountpoint::QueuedForScan);
  }
  if (starting.size() == 1) manager->armWatchdog(true);
}

bool MountpointManager::StartStopper::sendStart(const Mountpoint& mp) {
  if (starting.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send start for already starting mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  if (!manager->rootPresent(mp)) {
    manager->m_log.warn(QStringLiteral("Unable to start when root is unavailiable [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  if (started.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send start for active mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  starting.insert(mp.id, new ManagerAckCounter(mp));
  manager->publishMountpointMessage(new MountpointMessage(MountpointMessage::AvailiableMountpoint, mp, false));
  if (Mountpoint* live = manager->m_byId.value(mp.id)) live->setStatus(Mountpoint::QueuedForScan);
  manager->armWatchdog(true);
  return true;
}

bool MountpointManager::StartStopper::sendStop(const Mountpoint& mp) {
  if (stopping.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send stop for already stopping mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  if (!started.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send stop for non-active mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  stopping.insert(mp.id, new ManagerAckCounter(mp));
  manager->publishMountpointMessage(new MountpointMessage(MountpointMessage::UnavaliableMountpoint, mp, shutdown));
  // stoppingTimer arms itself again while stops are pending, so the first pending stop is the one
  // that needs a timer; one for each folder would multiply the log lines.
  if (stopping.size() == 1) manager->armWatchdog(false);
  return true;
}

// Repeats the checks of the plain form before storing the completion, since a refused request must
// not overwrite the completion of a stop already pending. It is stored before the send, so that it
// is in place when acknowledgements arrive.
bool MountpointManager::StartStopper::sendStop(const Mountpoint& mp, std::function<void()> completion) {
  if (stopping.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send stop for already stopping mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  if (!started.contains(mp.id)) {
    manager->m_log.warn(QStringLiteral("cannot send stopfn for non-active mp: [%1]%2").arg(mp.id).arg(mp.name));
    return false;
  }
  completions.insert(mp.id, std::move(completion));
  return sendStop(mp);
}

// Books one acknowledgement; false means the id has no start pending. With 4 and 7 starting, the
// last acknowledgement for 4 moves it to started and returns early. The last one for 7 empties
// starting, and then the managers count as started, a deferred stop gets its turn and
// StartEverything is published.
bool MountpointManager::StartStopper::countStart(Message::Type type, int id) {
  ManagerAckCounter* counter = starting.value(id);
  if (!counter) return false;
  if (counter->complete(type)) {
    delete starting.take(id);
    started.insert(id);
  }
  if (!starting.isEmpty()) return true;
  manager->m_stopped = false;
  emit manager->startedManagers();
  callInactiveFunc();
  manager->publishMountpointMessage(new MountpointMessage(MountpointMessage::StartEverything, -1));
  return true;
}

bool MountpointManager::StartStopper::countStop(Message::Type type, int id) {
  ManagerAckCounter* counter = stopping.value(id);
  if (!counter) return false;
  if (counter->complete(type)) {
    delete stopping.take(id);
    started.remove(id);
    auto it = completions.find(id);
    if (it != completions.end()) {
      // Copied out and erased before the call, because the completion may ask for another stop and
      // so change completions, which could invalidate the iterator.
      std::function<void()> fn = it.value();
      completions.erase(it);
      fn();
    }
  }
  if (!started.isEmpty()) {
    // A stop of everything that waited for these stops runs once none is pending any more;
    // otherwise the folders still started would never be stopped.
    if (!pending()) callInactiveFunc();
    return true;
  }
  // Pausing the last running folder empties started as well. m_stopping tells that apart from a
  // stop of the whole manager, which alone runs cleanup and reports stoppedManagers.
  if (manager->m_stopping && !manager->m_stopped) {
    manager->m_stopped = true;
    manager->m_stopping = false;
    manager->cleanup();
    emit manager->stoppedManagers();
    callInactiveFunc();
  }
  return true;
}

// The callback is replaced before it runs, so it runs once and may itself install a new one.
void MountpointManager::StartStopper::callInactiveFunc() {
  std::function<void()> fn = inactive_callback;
  inactive_callback = noop;
  if (fn) fn();
}

void MountpointManager::armWatchdog(bool starting) {
  // The manager is the timer's context: a watchdog never outlives it.
  QTimer::singleShot(m_watchdogMs, Qt::CoarseTimer, this,
                     starting ? &MountpointManager::startingTimer : &MountpointManager::stoppingTimer);
}

// Logs the owners whose acknowledgement is still missing and arms itself again until starting is
// empty. A start is neither given up nor repeated here, however long it takes.
void MountpointManager::startingTimer() {
  if (m_startStopper.starting.isEmpty()) return;
  m_log.trace(QStringLiteral("-----------------------------"));
  for (const ManagerAckCounter* c : qAsConst(m_startStopper.starting)) {
    for (auto it = c->acks.constBegin(); it != c->acks.constEnd(); ++it) {
      if (!it.value())
        m_log.trace(QStringLiteral("Not started owner: %1 -- %2").arg(Message::toString(it.key())).arg(int(it.value())));
    }
  }
  armWatchdog(true);
}

void MountpointManager::stoppingTimer() {
  if (m_startStopper.stopping.isEmpty()) return;
  m_log.trace(QStringLiteral("-----------------------------"));
  for (const ManagerAckCounter* c : qAsConst(m_startStopper.stopping)) {
    for (auto it = c->acks.constBegin(); it != c->acks.constEnd(); ++it) {
      if (!it.value())
        m_log.trace(QStringLiteral("Not stopped[%1] owner: %2 -- %3")
                        .arg(c->id)
                        .arg(Message::toString(it.key()))
                        .arg(int(it.value())));
    }
  }
  armWatchdog(false);
}

// Stops the folders now, or leaves performStop in inactive_callback for countStart or countStop to
// run when folders are still in transition. From here on m_stopping makes refusedWhileStopped turn
// new folders away and lets countStop recognise the end of the stop.
void MountpointManager::stopManagers(bool shutdown) {
  if (m_stopped) {
    // Whoever asks waits for this answer; a stop that is already done is done at once.
    qWarning() << "Already stopped";
    emit stoppedManagers();
    return;
  }
  publishMountpointMessage(new MountpointMessage(MountpointMessage::StopEverything, 0));
  m_stopping = true;
  resetUnpreparedMountpoints();
  m_startStopper.shutdown = shutdown;
  if (m_startStopper.pending()) {
    m_log.trace(QStringLiteral("deffering stop til %1 mps report status").arg(m_startStopper.started.size()));
    m_startStopper.inactive_callback = [this] {
      // countStop may finish the stop itself and then run this callback with m_stopped already
      // set; a second performStop would report stoppedManagers twice.
      if (!m_stopped) performStop();
    };
  } else {
    m_log.trace(QStringLiteral("Stopping now"));
    performStop();
  }
  pushUpdates();
}

void MountpointManager::resetUnpreparedMountpoints() {
  // A folder whose creation on the service is under way goes back to Added, so that the next
  // start creates it; throwing it away would silently drop the user's folder.
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (mp->status != Mountpoint::AddingRemotely) continue;
    mp->setStatus(Mountpoint::Added);
    if (m_database) m_database->update(mp);
  }
}

void MountpointManager::performStop() {
  const QHash<int, Mountpoint*> records = m_byId;
  for (Mountpoint* mp : records) {
    const int id = mp->id;
    if (m_startStopper.isStarting(id)) m_log.warn(QStringLiteral("Stopping while starting [%1]%2").arg(id).arg(mp->name));
    const bool sent = m_startStopper.sendStop(*mp, [this, id] {
      if (Mountpoint* live = m_byId.value(id)) live->setStatus(Mountpoint::Paused);
      pushUpdates();
    });
    if (sent) mp->setStatus(Mountpoint::Stopping);
  }
  // Folders leave started as their acknowledgements come in, and countStop then ends the stop.
  // With none started no acknowledgement will come, so the end is reported here.
  if (!m_startStopper.started.isEmpty()) {
    armWatchdog(false);
  } else {
    m_stopped = true;
    m_stopping = false;
    emit stoppedManagers();
  }
}

// The order matters: Unwatch reads the records, so it comes before they are deleted; the indexes
// and waiting completions go before the records they lead to; the database is closed last. When
// the manager is not running, the call does nothing.
void MountpointManager::stop(bool immediate) {
  if (state() != AbstractManagerWorker::Running) return;
  if (MountpointWorker* w = mw()) {
    for (Mountpoint* mp : qAsConst(m_records)) w->Unwatch(mp);
  }
  AbstractManager::stop(immediate);
  m_byId.clear();
  m_byPath.clear();
  m_startStopper.clear();
  qDeleteAll(m_records);
  m_records.clear();
  if (m_database) {
    m_database->close();
    delete m_database;
    m_database = nullptr;
  }
}
