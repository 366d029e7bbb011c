/*
 * Keeps a rescan timer for each folder id, counted in seconds. A plan waits in state 0, is handed
 * out once by ready(), and comes back into the timing when setScanning() reports the scan done.
 * Each change to the plans ends in setNext(), since hasReady() looks at m_next alone.
 */
#include "backup/folders/scanplanner.h"

#include <QDateTime>

#include "common/util.h"

ScanPlanner::ScanPlanner(int interval)
    : m_interval(interval), m_clock([] { return Util::getmolvotimeofday(); }), m_log(MLogger::logger(QStringLiteral("MPMSP"))) {}

ScanPlanner::~ScanPlanner() { qDeleteAll(m_plans); }

void ScanPlanner::setClock(Clock clock) {
  if (clock) m_clock = std::move(clock);
}

void ScanPlanner::add(int id) {
  auto* plan = new Plan;
  plan->last = quint32(m_clock());
  delete m_plans.value(id);
  m_plans.insert(id, plan);
  setNext();
  m_log.trace(QStringLiteral("Queing scan of [%1] next %2").arg(id).arg(m_next));
}

void ScanPlanner::remove(int id) {
  delete m_plans.take(id);
  setNext();
}

void ScanPlanner::setNext() {
  m_next = 0;
  for (const Plan* p : m_plans) {
    if (p->state == 0 && due(p) > m_next) m_next = due(p);
  }
}

// Takes milliseconds, while plans count seconds: with one plan made at 1000 and an interval of
// 600, this turns true at 1600000. Zero in m_next means that no plan is waiting.
bool ScanPlanner::hasReady(qint64 nowMs) const { return m_next != 0 && nowMs / 1000 >= qint64(m_next); }

QList<int> ScanPlanner::ready() {
  QList<int> out;
  for (auto it = m_plans.begin(); it != m_plans.end(); ++it) {
    Plan* p = it.value();
    if (p->state == 0 && due(p) >= m_next) {
      p->state = 1;
      out.append(it.key());
      m_log.trace(QStringLiteral("ready %1").arg(it.key()));
    }
  }
  setNext();
  return out;
}

void ScanPlanner::setScanning(int id, bool scanned) {
  Plan* p = m_plans.value(id);
  if (!p) return;
  // The interval restarts when the scan ends, so a long scan doesn't shorten the pause after it.
  p->state = scanned ? 0 : 2;
  p->last = quint32(m_clock());
  m_log.trace(QStringLiteral("Setting %2 for %1 next @ %3")
                  .arg(id)
                  .arg(scanned ? QStringLiteral("Scanned") : QStringLiteral("Scanning"))
                  .arg(QDateTime::fromSecsSinceEpoch(due(p)).toString()));
  setNext();
}
