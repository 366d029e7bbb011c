/*
 * Orders and prints the schedule engine's weekly points and periods and places them on dates.
 * Comparisons go through key(), which flattens a point to minutes, so a period's wraps flag and
 * lessThen rest on the same number.
 */
#include "backup/schedule/mschedulertimeperiod.h"

namespace MSchedulerPrivate {

namespace {
// Monday 09:05 gives (1 * 24 + 9) * 60 + 5 = 1985. This matches the order of day, hour, minute
// only while hours stay below 24 and minutes below 60: Monday 24:00 and Tuesday 00:00 both give
// 2880.
int key(const MSchedulerTimePoint& p) { return (p.day * 24 + p.hour) * 60 + p.minute; }
}  // namespace

bool MSchedulerTimePoint::operator<(const MSchedulerTimePoint& o) const { return key(*this) < key(o); }
bool MSchedulerTimePoint::operator>(const MSchedulerTimePoint& o) const { return key(*this) > key(o); }

// Not transitive: points of folders 3 and 5 can each equal a global one (-1) but not each other.
bool MSchedulerTimePoint::sameAs(const MSchedulerTimePoint& o) const {
  return key(*this) == key(o) && type == o.type &&
         (mountpoint == o.mountpoint || mountpoint == -1 || o.mountpoint == -1);
}

// Not the same as !(*this < o), which also holds for a start and an end at one instant.
bool MSchedulerTimePoint::operator>=(const MSchedulerTimePoint& o) const { return *this > o || sameAs(o); }
bool MSchedulerTimePoint::operator<=(const MSchedulerTimePoint& o) const { return *this < o || sameAs(o); }

QString MSchedulerTimePoint::toString() const {
  return QStringLiteral("%1 %2:%3")
      .arg(MScheduler::toString(static_cast<MScheduler::Days>(day)))
      .arg(hour, 2, 10, QLatin1Char('0'))
      .arg(minute, 2, 10, QLatin1Char('0'));
}

QDateTime MSchedulerTimePoint::toDateTime(const QDateTime& ref) const {
  return MScheduler::MSchedulerPoint(day, hour, minute).toDateTime(ref);
}

namespace {
bool beforeTimeOfDay(const MSchedulerTimePoint& p, const QDateTime& ref) {
  const QTime t = ref.time();
  return p.hour < t.hour() || (p.hour == t.hour() && p.minute < t.minute());
}
}  // namespace

QDateTime MSchedulerTimePoint::toStartDateTime(const QDateTime& ref) const {
  QDateTime dt = toDateTime(ref);
  return dt.isValid() && beforeTimeOfDay(*this, ref) ? dt.addDays(7) : dt;
}

QDateTime MSchedulerTimePoint::toEndDateTime(const QDateTime& ref) const { return toStartDateTime(ref); }

// The initialiser of wraps reads both points, so the member must stay declared after them.
// Saturday 22:00 (9960) to Monday 06:00 (1800) wraps; equal points do not. It is not worked out
// again if a point is changed later.
MSchedulerTimePeriod::MSchedulerTimePeriod(qint32 sd, qint32 sh, qint32 sm, qint32 ed, qint32 eh, qint32 em, qint32 id)
    : start(new MSchedulerTimePoint(sd, sh, sm, id, MSchedulerTimePoint::Start)),
      end(new MSchedulerTimePoint(ed, eh, em, id, MSchedulerTimePoint::End)),
      mountpoint(id),
      wraps(*start > *end) {}

MSchedulerTimePeriod::~MSchedulerTimePeriod() {
  delete start;
  delete end;
}

QString MSchedulerTimePeriod::toString() const {
  return QStringLiteral("from: %1 to: %2").arg(start->toString(), end->toString());
}

MScheduler::MSchedulerPeriod MSchedulerTimePeriod::toPeriod() const {
  return MScheduler::MSchedulerPeriod({start->day, start->hour, start->minute}, {end->day, end->hour, end->minute},
                                      mountpoint);
}

// Looks at the start alone, so periods that start together tie whatever their end or folder.
bool lessThen(const MSchedulerTimePeriod* a, const MSchedulerTimePeriod* b) { return *a->start < *b->start; }

}  // namespace MSchedulerPrivate

// The saver gives the caller's stream its spacing and quoting back on return.
QDebug operator<<(QDebug dbg, const MSchedulerPrivate::MSchedulerTimePoint& p) {
  QDebugStateSaver saver(dbg);
  dbg.nospace().noquote() << "* Timepoint\n* -- id: " << p.mountpoint << "\n*  +-- type   : "
                          << (p.type == 1 ? "period started" : p.type == 2 ? "period ended" : "")
                          << "\n*  +-- day    : " << p.day << "\n*  +-- hour   : " << p.hour
                          << "\n*  +-- minute : " << p.minute;
  return dbg;
}

QDebug operator<<(QDebug dbg, const MSchedulerPrivate::MSchedulerTimePeriod& p) {
  QDebugStateSaver saver(dbg);
  dbg.nospace().noquote() << "* Period\n* -- id    : " << p.mountpoint << "\n* -- wraps :"
                          << (p.wraps ? "true" : "false") << "\n"
                          << *p.start << "\n"
                          << *p.end;
  return dbg;
}
