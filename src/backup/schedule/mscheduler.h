#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QSet>
#include <functional>

#include "backup/schedule/mschedulerperiod.h"
#include "backup/schedule/mschedulertimeperiod.h"
#include "common/error.h"

class QTimer;

namespace MSchedulerPrivate {
struct MSchedulerEvent {
  qint32 type = 0;  // 1 start, 2 stop
  qint32 mountpoint = -1;
};
}  // namespace MSchedulerPrivate

// Holds weekly periods per backup folder (-1: every folder), refuses overlapping ones and, on
// a ten-second timer, announces the minute a folder's period begins and ends. The id -42 stands
// for all periods in count() and schedules(). Lives in the thread that made it; no locks.
class MSchedulerEngine : public QObject {
  Q_OBJECT

 public:
  struct ScheduleWindow {
    QDateTime start;
    QDateTime end;
    bool running = false;
  };
  using Clock = std::function<QDateTime()>;
  static constexpr int AllPeriods = -42;

  explicit MSchedulerEngine(QObject* parent = nullptr);
  ~MSchedulerEngine() override;

  // Tests give a clock of their own; the default is the local time now.
  void setClock(Clock clock);

  void start();
  void stop();

  Error addSchedule(const MScheduler::MSchedulerPeriod& period);
  Error removeSchedule(const MScheduler::MSchedulerPeriod& period);
  void removeAll();
  void clear();

  int count(int id) const;
  QMultiHash<int, MScheduler::MSchedulerPeriod> schedules(int id);
  bool isScheduled(int id) const;
  bool hasChanges() const { return m_changed; }
  bool hasSchedules(int id) const;
  ScheduleWindow nextSchedule(int id) const;

 signals:
  void scheduleStart(int id);
  void scheduleStop(int id);

 public slots:
  // One timer tick; public so that tests drive it with their clock.
  void timer();

 private:
  using TimePeriod = MSchedulerPrivate::MSchedulerTimePeriod;

  bool hasConflicts(int id, const TimePeriod& candidate) const;
  bool covers(const TimePeriod& p, const QDateTime& now) const;
  void update();
  void discardAll();

  Clock m_clock;
  QTimer* m_timer;
  QHash<int, int> m_mountpointStates;
  QMultiHash<int, TimePeriod*> m_periods;
  QList<int> m_startQueue;
  QList<int> m_stopQueue;
  QSet<int> m_started;
  bool m_changed = false;
};
