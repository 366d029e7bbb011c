// The full state check runs its own events one after another, counts their outcomes and ends
// when the last has completed.
#include <QMetaObject>

#include "common/errorhub.h"
#include "common/mlogger.h"
#include "sync/check/mconfirmstateevent.h"
#include "sync/core/msynccontext.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/mconflictedfileevent.h"
#include "sync/events/syncevents.h"
#include "sync/filters/block.h"
#include "sync/filters/blockindex.h"

namespace MSync {

namespace {
MLogger::Logger checkrunLog() { return MLogger::logger(QStringLiteral("MCONF")); }
}  // namespace

void MConfirmStateEvent::startProcessingEvents() {
  m_pending = ownEvents();
  if (m_pending.isEmpty()) return;
  notePlaces();
  m_eventTotal = m_pending.size();
  checkrunLog().info(QStringLiteral("Starting to process %1 events").arg(m_eventTotal));
  QMetaObject::invokeMethod(this, [this] { processEvent(); }, Qt::QueuedConnection);
}

void MConfirmStateEvent::processEvent() {
  if (m_aborted) {
    checkrunLog().trace(QStringLiteral("abortin"));
    finishEvent();
    return;
  }
  MAbstractEvent* next = nullptr;
  while (!m_pending.isEmpty()) {
    MAbstractEvent* e = m_pending.takeFirst();
    if (e->validateEvent()) {
      next = e;
      break;
    }
    clearEvent(e);
    e->deleteLater();
    --m_eventTotal;
  }
  if (!next) {
    if (m_current) return;
    // The events left were no longer needed (the folders an upload batch made, for one): the
    // check has run all it had to, and says so as when its last event completes.
    logCompleted();
    finishEvent();
    return;
  }
  m_current = next;
  checkrunLog().debug(QStringLiteral("Starting %1 / %2 - %3").arg(m_eventsCompleted + m_failures + 1).arg(m_eventTotal).arg(next->toString()));
  connect(next, &MAbstractEvent::eventCompleted, this, &MConfirmStateEvent::internalEventCompleted);
  next->startEvent();
}

void MConfirmStateEvent::internalEventCompleted() {
  auto* sender = qobject_cast<MAbstractEvent*>(QObject::sender());
  if (!sender) return;
  disconnect(sender, &MAbstractEvent::eventCompleted, this, &MConfirmStateEvent::internalEventCompleted);
  if (m_aborted) {
    if (!m_pending.isEmpty()) {
      checkrunLog().trace(QStringLiteral("(ABORT) Internal event completed. Clearing %1 queued").arg(m_pending.size()));
      destroyPending();
    }
    checkrunLog().trace(QStringLiteral("(ABORT) ok"));
    if (sender == m_current) m_current = nullptr;
    clearEvent(sender);
    sender->deleteLater();
    finishEvent();
    return;
  }
  if (sender != m_current) {
    Errorhub::SimpleError report;
    report.message = sender->toString();
    if (m_current) report.additional = m_current->toString();
    Errorhub::get()->add_signal(m_current ? QStringLiteral("sync.unhandled.return.withcurrent")
                                          : QStringLiteral("sync.unhandled.return"),
                                report.toData());
    return;
  }
  if (sender->hasCapacityError()) setCapacityError(true);
  m_current = nullptr;
  if (sender->eventType() == Upload && !sender->wasSuccess() && !hasCapacityError()) {
    // The files that did not make it are retried through the block index; the batch stays the
    // check's own, so the queue's questions still see its files.
    ++m_eventsCompleted;
    for (const EventResultAction& r : sender->countResults()) addResult(r);
    int failed = 0;
    const auto db = context() ? context()->mDatabase : nullptr;
    const QStringList files = sender->paths();
    for (const QString& path : files) {
      const MSyncFile row = db ? db->getFileByLocalPath(path) : MSyncFile();
      if (row.isValid() && row.mLocalState == UpdatedFileState) continue;
      BlockIndex::AddBlockedEvent(Block(BlockedUploadFile, path, nullptr));
      ++failed;
    }
    checkrunLog().warn(QStringLiteral("Upload failed %1 / %2 files. Retrying them shortly").arg(failed).arg(files.size()));
    m_uploadBatchFailed = true;
  } else {
    if (sender->wasSuccess())
      ++m_eventsCompleted;
    else
      ++m_failures;
    for (const EventResultAction& r : sender->countResults()) addResult(r);
    clearEvent(sender);
    sender->deleteLater();
  }
  if (m_eventsCompleted + m_failures != m_eventTotal) {
    if (m_failures)
      checkrunLog().debug(QStringLiteral("Completed %1 / %2 ( %3 errors )").arg(m_eventsCompleted).arg(m_eventTotal).arg(m_failures));
    else
      checkrunLog().debug(QStringLiteral("Completed %1 / %2").arg(m_eventsCompleted).arg(m_eventTotal));
    // Queued, so a long run of events that complete at once never nests deeper and deeper.
    QMetaObject::invokeMethod(this, [this] { processEvent(); }, Qt::QueuedConnection);
    return;
  }
  logCompleted();
  finishEvent();
}

void MConfirmStateEvent::logCompleted() {
  checkrunLog().info(QStringLiteral("Completed confirm event %1 / %2 >> %3")
                 .arg(m_eventsCompleted)
                 .arg(m_eventTotal)
                 .arg(lastUuid().toString()));
}

void MConfirmStateEvent::notePlaces() {
  m_places.clear();
  m_places.reserve(m_pending.size());
  auto note = [this](const MAbstractEvent* event) -> Place& {
    const bool seen = m_places.contains(event);
    Place& place = m_places[event];
    if (seen) place.several = true;
    return place;
  };
  m_localMoves.forEach([&note](qint64 id, MLocalMoveEvent* e) { note(e).localMove = id; });
  m_remoteMoves.forEach([&note](qint64 id, const RemoteMove& m) { note(m.event).remoteMove = id; });
  forEachEventMap([&note](const auto& map) {
    for (auto it = map.cbegin(); it != map.cend(); ++it) note(it.value()).key = it.key();
  });
}

// An event that completes, or is thrown away, leaves the check's collections, so that neither
// the queue's questions nor the destructor find it there again. Each event was taken out of
// the queue of those to run before it gets here.
void MConfirmStateEvent::clearEvent(MAbstractEvent* event) {
  if (event == m_uploadEvent) m_uploadEvent = nullptr;
  if (event == m_downloadEvent) m_downloadEvent = nullptr;
  Q_ASSERT(!m_pending.contains(event));
  if (!clearEventAtPlace(event)) clearEventByScan(event);
}

// Takes the event out where it was noted; false when it was not noted, or when what is kept
// there is no longer this event, so that only a pass over everything can be sure.
bool MConfirmStateEvent::clearEventAtPlace(MAbstractEvent* event) {
  const auto it = m_places.constFind(event);
  if (it == m_places.cend()) return false;
  const Place place = it.value();
  m_places.erase(it);
  if (place.several) return false;
  if (place.localMove >= 0) {
    if (!m_localMoves.contains(place.localMove) || m_localMoves.item(place.localMove) != event) return false;
    m_localMoves.take(place.localMove);
    return true;
  }
  if (place.remoteMove >= 0) {
    if (!m_remoteMoves.contains(place.remoteMove) || m_remoteMoves.item(place.remoteMove).event != event) return false;
    m_remoteMoves.take(place.remoteMove);
    return true;
  }
  bool found = false;
  forEachEventMap([&](auto& map) {
    auto at = map.find(place.key);
    if (at == map.end() || static_cast<MAbstractEvent*>(at.value()) != event) return;
    map.erase(at);
    found = true;
  });
  return found;
}

void MConfirmStateEvent::clearEventByScan(MAbstractEvent* event) {
  for (int i = 0; i < m_localMoves.size(); ++i)
    if (static_cast<MAbstractEvent*>(m_localMoves.at(i)) == event) m_localMoves.removeAt(i--);
  for (int i = 0; i < m_remoteMoves.size(); ++i)
    if (m_remoteMoves.at(i).event == event) m_remoteMoves.removeAt(i--);
  forEachEventMap([event](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (static_cast<MAbstractEvent*>(it.value()) == event)
        it = map.erase(it);
      else
        ++it;
    }
  });
}

void MConfirmStateEvent::destroyPending() {
  const QList<MAbstractEvent*> pending = m_pending;
  m_pending.clear();
  for (MAbstractEvent* e : pending) {
    if (e == m_current) continue;
    clearEvent(e);
    delete e;
  }
}

}  // namespace MSync
