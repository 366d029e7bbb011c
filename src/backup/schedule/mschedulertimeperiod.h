#pragma once

#include <QDateTime>
#include <QDebug>
#include <QString>

#include "backup/schedule/mschedulerperiod.h"

// The schedule engine's own form of weekly periods.
namespace MSchedulerPrivate {

struct MSchedulerTimePoint {
  enum PointType { Start = 1, End = 2 };

  qint32 day = 1;
  qint32 hour = 0;
  qint32 minute = 0;
  qint32 mountpoint = -1;
  qint32 type = Start;

  MSchedulerTimePoint() = default;
  MSchedulerTimePoint(qint32 d, qint32 h, qint32 m, qint32 id, qint32 t)
      : day(d), hour(h), minute(m), mountpoint(id), type(t) {}

  // Lexicographic on (day, hour, minute).
  bool operator<(const MSchedulerTimePoint& o) const;
  bool operator>(const MSchedulerTimePoint& o) const;
  // Greater, or equal: the same instant, the same type, and the same folder unless either is
  // global. A start and an end at the same instant are neither equal nor ordered.
  bool operator>=(const MSchedulerTimePoint& o) const;
  bool operator<=(const MSchedulerTimePoint& o) const;
  bool sameAs(const MSchedulerTimePoint& o) const;

  // "Monday 09:05".
  QString toString() const;
  QDateTime toDateTime(const QDateTime& ref) const;
  // toDateTime, a week later when the point's time of day lies before ref's.
  QDateTime toStartDateTime(const QDateTime& ref) const;
  QDateTime toEndDateTime(const QDateTime& ref) const;
};

struct MSchedulerTimePeriod {
  MSchedulerTimePeriod(qint32 sd, qint32 sh, qint32 sm, qint32 ed, qint32 eh, qint32 em, qint32 id);
  ~MSchedulerTimePeriod();
  MSchedulerTimePeriod(const MSchedulerTimePeriod&) = delete;
  MSchedulerTimePeriod& operator=(const MSchedulerTimePeriod&) = delete;

  QString toString() const;
  MScheduler::MSchedulerPeriod toPeriod() const;

  MSchedulerTimePoint* start;
  MSchedulerTimePoint* end;
  qint32 mountpoint;
  // The start lies after the end in the week: the period runs over the week end.
  bool wraps;
};

bool lessThen(const MSchedulerTimePeriod* a, const MSchedulerTimePeriod* b);

}  // namespace MSchedulerPrivate

QDebug operator<<(QDebug dbg, const MSchedulerPrivate::MSchedulerTimePoint& p);
QDebug operator<<(QDebug dbg, const MSchedulerPrivate::MSchedulerTimePeriod& p);
