#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTime>

// The week of a backup schedule. A point names a weekday, an hour and a minute; it only becomes
// a date when it is placed against a reference time.
namespace MScheduler {

// Numbered as QDate::dayOfWeek() numbers days.
enum Days { Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6, Sunday = 7 };

struct MSchedulerPoint {
  qint32 day = 1;
  qint32 hour = 0;
  qint32 minute = 0;

  MSchedulerPoint() = default;
  MSchedulerPoint(qint32 d, qint32 h, qint32 m) : day(d), hour(h), minute(m) {}

  // Later by the hours and minutes of t (seconds ignored); at most one day is carried and
  // Sunday is followed by Monday.
  MSchedulerPoint operator+(const QTime& t) const;
  MSchedulerPoint& operator+=(const QTime& t);
  // "Monday 9:5": the day's name, hour and minute without leading zeros.
  QString toString() const;
  // The first date on or after ref's date with this weekday, at this hour and minute, local
  // time. Invalid for a day outside 1 to 7 (stored data may name no day).
  QDateTime toDateTime(const QDateTime& ref) const;

  bool operator==(const MSchedulerPoint& o) const {
    return day == o.day && hour == o.hour && minute == o.minute;
  }
};

// `b.day` counts days to add; the result's day is brought into 1 to 7.
MSchedulerPoint operator+(const MSchedulerPoint& a, const MSchedulerPoint& b);

// One weekly interval; mountpoint -1 applies to every backup folder. An end before the start in
// the week runs over the week end.
struct MSchedulerPeriod {
  MSchedulerPoint start;
  MSchedulerPoint end;
  qint32 mountpoint = -1;

  MSchedulerPeriod() = default;
  MSchedulerPeriod(MSchedulerPoint s, MSchedulerPoint e, qint32 id = -1) : start(s), end(e), mountpoint(id) {}
  bool operator==(const MSchedulerPeriod& o) const {
    return start == o.start && end == o.end && mountpoint == o.mountpoint;
  }
};

// "Monday" ... "Sunday"; empty for any other value.
QString toString(Days day);
// The day of a stored name (case-sensitive); -1 cast to Days for any other text.
Days fromString(const QString& name);
// The week always runs Monday to Sunday here; the system's first day is accepted and unused.
void setFirstDayOfTheWeek(Qt::DayOfWeek day);
// The week's first day as the system gave it (Monday until set).
Qt::DayOfWeek firstDayOfTheWeek();

int toDay(const QDate& date);
int toDay(const QDateTime& dateTime);

}  // namespace MScheduler

uint qHash(const MScheduler::MSchedulerPeriod& period);

Q_DECLARE_METATYPE(MScheduler::MSchedulerPeriod)
Q_DECLARE_METATYPE(QList<MScheduler::MSchedulerPeriod>)
