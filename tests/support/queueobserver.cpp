/*
 * Takes over the runner and aborter of MAbstractEvent, both static, so that each started event is
 * recorded and then completed, failed or held as the policy says. Endings are queued to the
 * event's own thread, so finish() never runs inside the runner. m_lock guards the two lists only;
 * the policy, failure and abort setting are read without it and should be set before events start.
 */
#include "queueobserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

namespace MolvoTest {

QueueObserver::QueueObserver() {
  MSync::MAbstractEvent::setRunner([this](MSync::MAbstractEvent* e) {
    {
      QMutexLocker locker(&m_lock);
      m_records.append({e->eventType(), MSync::MAbstractEvent::typeName(e->eventType()), e->paths(),
                        e->lastUuid().isNull() ? QString() : e->lastUuid().toString(),
                        QPointer<MSync::MAbstractEvent>(e)});
    }
    // The lock is released by now, so a policy may call records() or count() without blocking
    // itself.
    const Outcome o = m_policy ? m_policy(e) : Complete;
    if (o == Hold) {
      QMutexLocker locker(&m_lock);
      m_held.append(e);
      return;
    }
    const Error err = o == Fail ? m_failure : Error();
    // The event may be deleted before the queued call runs; the QPointer is then null and finish()
    // is skipped.
    QPointer<MSync::MAbstractEvent> p(e);
    QMetaObject::invokeMethod(e, [p, err] { if (p) p->finish(err); }, Qt::QueuedConnection);
  });
  MSync::MAbstractEvent::setAborter([this](MSync::MAbstractEvent*) { return m_abortsAtOnce; });
}

QueueObserver::~QueueObserver() {
  // Both callbacks capture this, so they must be removed before the object goes.
  MSync::MAbstractEvent::setRunner(nullptr);
  MSync::MAbstractEvent::setAborter(nullptr);
}

QStringList QueueObserver::summary() const {
  QMutexLocker locker(&m_lock);
  QStringList out;
  // Trimming removes the space left behind the type name when an event has no paths.
  for (const Record& r : m_records) out << (r.typeName + ' ' + r.paths.join(QStringLiteral(" >> "))).trimmed();
  return out;
}

int QueueObserver::count(int type) const {
  QMutexLocker locker(&m_lock);
  int n = 0;
  for (const Record& r : m_records) n += r.type == type;
  return n;
}

MSync::MAbstractEvent* QueueObserver::held() const {
  QMutexLocker locker(&m_lock);
  for (const auto& p : m_held)
    if (p) return p;
  return nullptr;
}

bool QueueObserver::completeHeld(const Error& error) {
  QMutexLocker locker(&m_lock);
  // The oldest held event goes first, and those deleted meanwhile are dropped. Each call ends one
  // event at most.
  while (!m_held.isEmpty()) {
    QPointer<MSync::MAbstractEvent> p = m_held.takeFirst();
    if (!p) continue;
    QMetaObject::invokeMethod(p, [p, error] { if (p) p->finish(error); }, Qt::QueuedConnection);
    return true;
  }
  return false;
}

bool QueueObserver::waitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > timeoutMs) return false;
    // Queued finish() calls for events of this thread are delivered here; a plain sleep would
    // never let them end.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

}  // namespace MolvoTest
