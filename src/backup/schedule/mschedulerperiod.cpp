/*
 * Does the arithmetic, naming and hashing of points in a week, given as day, hour and minute. Days
 * run from 1 for Monday to 7 for Sunday, as in Qt, and sums wrap back into that range. The first
 * day of the week is merely stored here for others to read; neither the sums nor the names depend
 * on it.
 */
#include "backup/schedule/mschedulerperiod.h"

#include <QHash>

namespace MScheduler {

namespace {
Qt::DayOfWeek g_firstDay = Qt::Monday;

const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
}  // namespace

MSchedulerPoint MSchedulerPoint::operator+(const QTime& t) const {
  MSchedulerPoint p = *this;
  p += t;
  return p;
}

// Expects a point within range; then one subtraction per unit is enough. Sunday 23:30 plus 0:45
// makes 75 minutes, so 15 and a carry, then hour 24, so 0 and a carry, then day 8, so Monday 0:15.
MSchedulerPoint& MSchedulerPoint::operator+=(const QTime& t) {
  int carry = 0;
  minute += t.minute();
  if (minute > 59) {
    minute -= 60;
    carry = 1;
  }
  hour += t.hour() + carry;
  carry = 0;
  if (hour > 23) {
    hour -= 24;
    carry = 1;
  }
  day += carry;
  if (day == 8) day = 1;
  return *this;
}

QString MSchedulerPoint::toString() const {
  return QStringLiteral("%1 %2:%3").arg(MScheduler::toString(static_cast<Days>(day))).arg(hour).arg(minute);
}

QDateTime MSchedulerPoint::toDateTime(const QDateTime& ref) const {
  // Without the range check the search below would never meet its day. It starts at the
  // reference's own date, so a time earlier that same day gives a moment before the reference.
  if (day < 1 || day > 7 || !ref.isValid()) return QDateTime();
  QDate date = ref.date();
  while (date.dayOfWeek() != day) date = date.addDays(1);
  return QDateTime(date, QTime(hour, minute, 0, 0), Qt::LocalTime);
}

MSchedulerPoint operator+(const MSchedulerPoint& a, const MSchedulerPoint& b) {
  MSchedulerPoint p;
  int carry = 0;
  p.minute = a.minute + b.minute;
  if (p.minute > 59) {
    p.minute -= 60;
    carry = 1;
  }
  p.hour = a.hour + b.hour + carry;
  carry = 0;
  if (p.hour > 23) {
    p.hour -= 24;
    carry = 1;
  }
  // The second day acts as a number of days: 6 plus 3 gives 9, so 2. Sums can reach 15, which
  // takes two subtractions.
  p.day = a.day + b.day + carry;
  while (p.day > 7) p.day -= 7;
  return p;
}

QString toString(Days day) {
  if (day < 1 || day > 7) return QString();
  return QString::fromLatin1(kDayNames[day - 1]);
}

Days fromString(const QString& name) {
  for (int i = 0; i < 7; ++i) {
    if (name == QLatin1String(kDayNames[i])) return static_cast<Days>(i + 1);
  }
  // Names match exactly, case included; the -1 for an unknown name is a value toString() turns
  // into an empty string.
  return static_cast<Days>(-1);
}

void setFirstDayOfTheWeek(Qt::DayOfWeek day) { g_firstDay = day; }
Qt::DayOfWeek firstDayOfTheWeek() { return g_firstDay; }

int toDay(const QDate& date) { return date.dayOfWeek(); }
int toDay(const QDateTime& dateTime) { return dateTime.date().dayOfWeek(); }

}  // namespace MScheduler

// Built from the texts of both ends, start first. The mountpoint is left out, so equal times in
// two folders give the same hash, which a hash table allows.
uint qHash(const MScheduler::MSchedulerPeriod& period) {
  const quint32 k = 0x9E3779B9u;
  quint32 seed = 0;
  for (quint32 h : {static_cast<quint32>(qHash(period.start.toString())),
                    static_cast<quint32>(qHash(period.end.toString()))}) {
    seed ^= h + k + (seed << 6) + (seed >> 2);
  }
  return seed;
}
