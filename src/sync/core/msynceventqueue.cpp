/*
 * Keeps waiting events in a list and at most one running event in m_current. addEvent() numbers
 * and appends an event, pushNextEvent() moves the first one into m_current and starts it, and the
 * event's own eventCompleted signal brings it back here. The queue then lets go of it and emits
 * eventFinished; the receiver deletes the event and calls pushNextEvent() for the next one, since
 * the queue does not go on by itself. The remaining methods cut this cycle short or answer
 * questions from m_current and the waiting list.
 */
#include "sync/core/msynceventqueue.h"

#include <QDebug>
#include <QMetaObject>
#include <utility>

#include "common/mlogger.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"
#include "sync/events/syncevents.h"

#if __has_include("sync/database/msyncpathwatcher.h")
#include "sync/database/msyncpathwatcher.h"
// Lets query() compile without the path watcher's header; it then answers 0.
#define MOLVO_HAVE_PATHWATCHER 1
#endif
#include "sync/filters/msyncfoldercache.h"

namespace MSync {

// Shared by all queues of the process, so the numbers keep rising when sync is stopped and started
// again.
qint64 MSyncEventQueue::next_id = 1;

namespace {
// Looked up once: it logs for every change that passes.
const MLogger::Logger& msynceventqueueLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MSEQ"));
  return l;
}
}  // namespace

// Whether single steps are logged is read once here; switching logging on later does not reach a
// queue that already exists.
MSyncEventQueue::MSyncEventQueue(std::shared_ptr<msynccontext> context, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_stepLogging(LoggingEnabled()) {
  m_queue.reserve(1000);
  m_workingTick.setInterval(30000);
  connect(&m_workingTick, &QTimer::timeout, this, &MSyncEventQueue::workingTick);
  m_recentDeleteTimer.setSingleShot(true);
  connect(&m_recentDeleteTimer, &QTimer::timeout, this, &MSyncEventQueue::clearRecentDelete);
}

MSyncEventQueue::~MSyncEventQueue() { qDebug() << "virtual MSync::MSyncEventQueue::~MSyncEventQueue()"; }

bool MSyncEventQueue::addEvent(MAbstractEvent* e) {
  if (m_stepLogging) msynceventqueueLog().trace(QStringLiteral("Adding event %1").arg(e->toString()));
  e->assignSequenceNumber(next_id++);
  if (e->eventType() != MAbstractEvent::Empty) emit working(true);
  m_queue.append(e);
  if (e->eventType() == MAbstractEvent::ConfirmState)
    msynceventqueueLog().trace(QStringLiteral("Queing confirm"));
  else if (m_stepLogging)
    msynceventqueueLog().trace(QStringLiteral("Queued event %1").arg(e->toString()));
  pushNextEvent();
  return true;
}

// Returns false when an event is running or none is waiting. True means that an event was taken,
// not that it started: one that fails validation also becomes m_current and blocks the queue until
// its queued finish() arrives.
bool MSyncEventQueue::pushNextEvent() {
  if (m_current) return false;
  if (m_queue.isEmpty()) return false;
  m_current = m_queue.takeFirst();
  MAbstractEvent* e = m_current;
  connect(e, &MAbstractEvent::eventStarted, this, &MSyncEventQueue::eventStarted);
  connect(e, &MAbstractEvent::eventAborted, this, &MSyncEventQueue::eventAborted);
  connect(e, &MAbstractEvent::eventCompleted, this, &MSyncEventQueue::eventCompleted);
  if (e->validateEvent() && e->isValid()) {
    if (m_stepLogging) msynceventqueueLog().trace(QStringLiteral("Starting event %1").arg(e->toString()));
    if (!m_workingTick.isActive()) m_workingTick.start();
    e->startEvent();
    return true;
  }
  // Remembered so that eventCompleted() does not log it as completed work. The finish is posted
  // with the event as its context object, so Qt discards the call if the event is deleted first.
  m_invalid.append(e);
  // Completed through the normal path, after this call has returned.
  QMetaObject::invokeMethod(
      e, [e] { e->finish(Error(Error::InvalidRequest, QStringLiteral("event did not validate"))); },
      Qt::QueuedConnection);
  return true;
}

void MSyncEventQueue::eventStarted() {
  if (m_stepLogging) {
    auto* e = qobject_cast<MAbstractEvent*>(sender());
    msynceventqueueLog().trace(QStringLiteral("Event Started %1").arg(e ? e->toString() : QString()));
  }
}

void MSyncEventQueue::eventCompleted() {
  auto* e = qobject_cast<MAbstractEvent*>(sender());
  // Only the running event may complete. A signal from another one would otherwise clear m_current
  // and let a second event start beside the one still running.
  if (!e || e != m_current) {
    msynceventqueueLog().error(QStringLiteral("invalid sender in eventCompleted %1").arg(e ? e->toString() : QString()));
    return;
  }
  disconnect(e, nullptr, this, nullptr);
  if (e->hasAuthenticationError()) msynceventqueueLog().warn(QStringLiteral("authentication error. going quiet"));
  if (m_stopping) {
    m_stopping = false;
    if (!m_queue.isEmpty()) msynceventqueueLog().error(QStringLiteral("Event queue not empty :S %1").arg(m_queue.size()));
    e->clearWorking();
  }
  if (e->eventType() == MAbstractEvent::RemoteDelete) {
    // The list is replaced, so it holds one path at most, for at most m_recentDeleteMs.
    m_recentDeletes = {static_cast<MDeletePathEvent*>(e)->deletedLocalPath()};
    m_recentDeleteTimer.start(m_recentDeleteMs);
  }
  if (m_invalid.contains(e))
    m_invalid.removeAll(e);
  else if (m_stepLogging)
    msynceventqueueLog().trace(QStringLiteral("Completed event %1 - %2 left").arg(e->toString()).arg(m_queue.size()));
  if (m_queue.isEmpty()) m_recentDeletes.clear();
  // Cleared before the signals go out: the receiver of eventFinished calls pushNextEvent(), which
  // refuses while m_current is set.
  m_current = nullptr;
  if (m_queue.isEmpty()) {
    emit working(false);
    m_workingTick.stop();
  }
  emit eventFinished(e);
}

void MSyncEventQueue::workingTick() {
  if (m_current) msynceventqueueLog().trace(QStringLiteral("Still working on %1").arg(m_current->toString()));
}

// Waiting events are deleted without eventFinished. The running one is asked to abort: if it can
// at once, it is disconnected and deleted here, also without a signal; if not, it stays in
// m_current and its end comes through eventCompleted() as usual.
bool MSyncEventQueue::stop() {
  m_stopping = true;
  while (!m_queue.isEmpty()) {
    MAbstractEvent* e = m_queue.takeFirst();
    e->clearWorking();
    delete e;
  }
  if (!m_current) return true;
  if (!m_current->abortEvent()) {
    msynceventqueueLog().trace(QStringLiteral("Waiting for aborted event to return %1").arg(m_current->toString()));
    return false;
  }
  msynceventqueueLog().trace(QStringLiteral("Successfully aborted %1").arg(m_current->toString()));
  MAbstractEvent* e = m_current;
  m_current = nullptr;
  disconnect(e, nullptr, this, nullptr);
  m_invalid.removeAll(e);
  delete e;
  m_workingTick.stop();
  return true;
}

MAbstractEvent* MSyncEventQueue::releaseCurrent() {
  MAbstractEvent* e = std::exchange(m_current, nullptr);
  if (!e) return nullptr;
  disconnect(e, nullptr, this, nullptr);
  m_invalid.removeAll(e);
  // The event's completion, which would have ended the stopping state, no longer reaches this
  // queue.
  m_stopping = false;
  m_workingTick.stop();
  return e;
}

// A running event goes on and the new check waits behind it. When the running event is itself a
// full check, nothing is changed and the waiting events stay.
void MSyncEventQueue::resetAndConfirm(const MolvoCommon::MUuid& uuid) {
  if (m_current && m_current->eventType() == MAbstractEvent::ConfirmState) {
    msynceventqueueLog().trace(QStringLiteral("Already confirming. Not resetting"));
    return;
  }
  const int n = m_queue.size();
  MolvoCommon::MUuid c = uuid;
  while (!m_queue.isEmpty()) {
    MAbstractEvent* e = m_queue.takeFirst();
    const MolvoCommon::MUuid u = e->lastUuid();
    // The check has to stand for the newest change among the dropped events. Given a uuid of time
    // 100 and waiting events of times 90, 120 and null, it is queued for 120.
    if (!u.isNull() && u.toTimestamp() > c.toTimestamp()) c = u;
    e->clearWorking();
    delete e;
  }
  msynceventqueueLog().trace(QStringLiteral(" Cleared %1 queued and added a confirm for %2").arg(n).arg(c.toString()));
  addEvent(new MConfirmStateEvent(c));
}

bool MSyncEventQueue::hasQueuedUploadEvent() const { return getQueuedUploadEvent() != nullptr; }

MUploadEvent* MSyncEventQueue::getQueuedUploadEvent() const {
  for (MAbstractEvent* e : m_queue)
    if (e->eventType() == MAbstractEvent::Upload) return static_cast<MUploadEvent*>(e);
  return nullptr;
}

MEmptyEvent* MSyncEventQueue::getQueuedEmptyEvent() const {
  for (MAbstractEvent* e : m_queue)
    if (e->eventType() == MAbstractEvent::Empty) return static_cast<MEmptyEvent*>(e);
  return nullptr;
}

bool MSyncEventQueue::hasQueuedDownloadEvent() const {
  // Just the last waiting event counts: a download with another event behind it gives false.
  return !m_queue.isEmpty() && m_queue.last()->eventType() == MAbstractEvent::Download;
}

// A full check that is next in line behind a running event counts too; one further back does not,
// and with nothing running the answer is false.
bool MSyncEventQueue::isConfirming() const {
  if (!m_current) return false;
  if (m_current->eventType() == MAbstractEvent::ConfirmState) return true;
  return !m_queue.isEmpty() && m_queue.first()->eventType() == MAbstractEvent::ConfirmState;
}

bool MSyncEventQueue::isUploading(const QString& path) const {
  if (!m_current) return false;
  if (m_current->eventType() == MAbstractEvent::Upload) return m_current->pathIsActive(path);
  if (m_current->eventType() == MAbstractEvent::ConfirmState)
    return static_cast<MConfirmStateEvent*>(m_current)->isUploading(path);
  return false;
}

bool MSyncEventQueue::recentlyDeleted(const QString& path) const {
  // The deleted path covers itself and what lay below it; a sibling that merely shares its
  // first characters (/a/bc beside /a/b) is a different item whose delete must not be lost.
  for (const QString& d : m_recentDeletes) {
    if (!d.isEmpty() && path_is_within(d, path)) {
      if (m_stepLogging) msynceventqueueLog().trace(QStringLiteral("Ignoring local delete %1 due to remote delete event %2").arg(path, d));
      return true;
    }
  }
  return false;
}

bool MSyncEventQueue::isDeleting(const QString& path) const {
  // While a remote delete or a full check runs, its answer stands alone; the recently deleted path
  // is consulted in the other cases.
  if (m_current && m_current->eventType() == MAbstractEvent::RemoteDelete) return m_current->pathIsActive(path);
  if (m_current && m_current->eventType() == MAbstractEvent::ConfirmState)
    return static_cast<MConfirmStateEvent*>(m_current)->isDeleting(path);
  return recentlyDeleted(path);
}

bool MSyncEventQueue::isMoving(const QString& path) const {
  if (m_current && m_current->eventType() == MAbstractEvent::Move) return m_current->pathIsActive(path);
  for (MAbstractEvent* e : m_queue)
    if (e->eventType() == MAbstractEvent::Move && e->pathIsActive(path)) return true;
  return false;
}

bool MSyncEventQueue::HasAndWillClearDownloadsMatchingPath(const QString& path) {
  // The call stands left of the || so that it is made for each download even when any is already
  // true. With the operands swapped, the first match would keep the later events from being asked.
  bool any = false;
  if (m_current && m_current->eventType() == MAbstractEvent::Download)
    any = static_cast<MDownloadEvent*>(m_current)->HasAndWillClearUploadsMatchingPath(path) || any;
  else if (m_current && m_current->eventType() == MAbstractEvent::Restore)
    any = static_cast<MRestoreEvent*>(m_current)->HasAndWillClearUploadsMatchingPath(path) || any;
  for (MAbstractEvent* e : m_queue)
    if (e->eventType() == MAbstractEvent::Download)
      any = static_cast<MDownloadEvent*>(e)->HasAndWillClearUploadsMatchingPath(path) || any;
  return any;
}

void MSyncEventQueue::setFoldersOk() {
  if (m_context && m_context->mFolderCache) m_context->mFolderCache->SetAllFoldersToUpdated();
}

int MSyncEventQueue::query(const QString& path) const {
#ifdef MOLVO_HAVE_PATHWATCHER
  if (m_context && m_context->mPathWatcher) return m_context->mPathWatcher->query(path);
#endif
  (void)path;
  return 0;
}

}  // namespace MSync
