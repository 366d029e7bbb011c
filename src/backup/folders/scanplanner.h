#pragma once

#include <QHash>
#include <QList>
#include <functional>

#include "common/mlogger.h"

// Folders on network file systems get no reliable change events, so they are rescanned on a
// timer. The planner keeps one plan per such folder and hands out those that are due; it never
// starts a scan itself. Used from the backup-folder worker's thread only.
class ScanPlanner {
 public:
  struct Plan {
    qint32 state = 0;  // 0 waiting, 1 handed out, 2 scanning
    quint32 last = 0;  // seconds, when made or when its scanning state last changed
  };
  using Clock = std::function<qint64()>;  // seconds since 1970

  explicit ScanPlanner(int interval);
  ~ScanPlanner();
  ScanPlanner(const ScanPlanner&) = delete;
  ScanPlanner& operator=(const ScanPlanner&) = delete;

  void setClock(Clock clock);

  void add(int id);
  void remove(int id);
  void setNext();
  bool hasReady(qint64 nowMs) const;
  QList<int> ready();
  void setScanning(int id, bool scanned);

  quint32 next() const { return m_next; }

 private:
  quint32 due(const Plan* p) const { return quint32(m_interval) + p->last; }

  QHash<int, Plan*> m_plans;
  qint32 m_interval;
  quint32 m_next = 0;
  Clock m_clock;
  MLogger::Logger m_log;
};
