#pragma once

#include <QList>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/error.h"
#include "sync/events/mabstractevent.h"

namespace MolvoTest {

// Records every sync event the queue starts (type, paths, uuid) and decides its outcome:
// complete, fail, or hold it until the test says. Installed for the test program's lifetime
// of the object; one at a time.
class QueueObserver {
 public:
  enum Outcome { Complete, Fail, Hold };
  struct Record {
    int type;
    QString typeName;
    QStringList paths;
    QString uuid;
    QPointer<MSync::MAbstractEvent> event;
  };

  QueueObserver();
  ~QueueObserver();

  // The decision for each started event; Complete when unset.
  void setPolicy(std::function<Outcome(MSync::MAbstractEvent*)> policy) { m_policy = std::move(policy); }
  // The error a failing event ends with.
  void setFailure(const Error& error) { m_failure = error; }
  // Whether a running event stops at once when aborted (true) or reports later (false).
  void setAbortsAtOnce(bool atOnce) { m_abortsAtOnce = atOnce; }

  QList<Record> records() const {
    QMutexLocker locker(&m_lock);
    return m_records;
  }
  QStringList summary() const;  // "TypeName path[ >> path]" per record
  int count(int type) const;
  void clear() {
    QMutexLocker locker(&m_lock);
    m_records.clear();
  }

  // Ends a held event; false when none is held.
  bool completeHeld(const Error& error = Error());
  MSync::MAbstractEvent* held() const;

  static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

 private:
  std::function<Outcome(MSync::MAbstractEvent*)> m_policy;
  Error m_failure = Error(Error::UnkownError, QStringLiteral("failed by the test"));
  bool m_abortsAtOnce = true;
  mutable QMutex m_lock;  // events may run on the sync thread
  QList<Record> m_records;
  QList<QPointer<MSync::MAbstractEvent>> m_held;
};

}  // namespace MolvoTest
