/*
 * Checks the arithmetic on points in a week, the overlap rules for periods and the engine that
 * announces when a period starts or stops. No test waits for real time: the engine reads its time
 * from the function given to setClock, and a test sets that time and then calls timer() for one
 * tick. Signal spies count the announcements. Days run from 1 for Monday to 7 for Sunday, and a
 * folder id of -1 makes a period global.
 */
#include <QSignalSpy>
#include <QtTest>

#include "backup/schedule/mscheduler.h"
#include "testenv.h"

using MScheduler::MSchedulerPeriod;
using MScheduler::MSchedulerPoint;
using MSchedulerPrivate::MSchedulerTimePeriod;
using MSchedulerPrivate::MSchedulerTimePoint;

Q_DECLARE_METATYPE(MScheduler::MSchedulerPoint)

namespace {
// 2026-12-14 is a Monday.
QDateTime at(int day, int hour, int minute) {
  // Day 1 gives 13 + 1 = 14 December and day 7 gives Sunday the 20th, so the day numbers match
  // those of the scheduler's points.
  return QDateTime(QDate(2026, 12, 13 + day), QTime(hour, minute), Qt::LocalTime);
}
MSchedulerPeriod period(int sd, int sh, int sm, int ed, int eh, int em, int id) {
  return MSchedulerPeriod({sd, sh, sm}, {ed, eh, em}, id);
}
}  // namespace

class TestMScheduler : public QObject {
  Q_OBJECT

 private slots:
  void addTime_data();
  void addTime();
  void addPoints();
  void placing();
  void pointComparison();
  void dayNames();
  void conflicts_data();
  void conflicts();
  void announcements();
  void removal();
  void nextWindow();
};

// The carry runs from minutes to hours to days, and the day wraps from 7 to 1, never to 0. In the
// last row 23:59 plus 23:59 is 47:58, which is one day and 23:58, so Sunday becomes Monday 23:58.
void TestMScheduler::addTime_data() {
  QTest::addColumn<MSchedulerPoint>("point");
  QTest::addColumn<QTime>("add");
  QTest::addColumn<MSchedulerPoint>("expect");
  QTest::newRow("no carry") << MSchedulerPoint(1, 10, 30) << QTime(0, 29) << MSchedulerPoint(1, 10, 59);
  QTest::newRow("minute carry") << MSchedulerPoint(1, 10, 30) << QTime(0, 30) << MSchedulerPoint(1, 11, 0);
  QTest::newRow("into next day") << MSchedulerPoint(1, 23, 0) << QTime(1, 0) << MSchedulerPoint(2, 0, 0);
  QTest::newRow("into sunday") << MSchedulerPoint(6, 23, 30) << QTime(0, 30) << MSchedulerPoint(7, 0, 0);
  QTest::newRow("over the week end") << MSchedulerPoint(7, 23, 59) << QTime(23, 59) << MSchedulerPoint(1, 23, 58);
}

void TestMScheduler::addTime() {
  QFETCH(MSchedulerPoint, point);
  QFETCH(QTime, add);
  QFETCH(MSchedulerPoint, expect);
  QCOMPARE(point + add, expect);
  MSchedulerPoint inPlace = point;
  inPlace += add;
  QCOMPARE(inPlace, expect);
}

// Days add up as numbers and wrap past 7: 3 + 4 stays 7, while 3 + 5 = 8 becomes 1.
void TestMScheduler::addPoints() {
  QCOMPARE(MSchedulerPoint(3, 5, 5) + MSchedulerPoint(4, 0, 0), MSchedulerPoint(7, 5, 5));
  QCOMPARE(MSchedulerPoint(3, 5, 5) + MSchedulerPoint(5, 0, 0), MSchedulerPoint(1, 5, 5));
}

// toDateTime picks the day within the week of the reference, even if that moment has already
// passed.
void TestMScheduler::placing() {
  MSchedulerPoint wed(3, 10, 0);
  QCOMPARE(wed.toDateTime(at(1, 15, 0)), at(3, 10, 0));
  QCOMPARE(wed.toDateTime(at(3, 15, 0)), at(3, 10, 0));  // the same day, earlier than the reference
  MSchedulerTimePoint tp(3, 10, 0, -1, 1);
  // With the same point and reference, toStartDateTime lands a week later than toDateTime, on 23
  // December instead of the 16th, so the two are not interchangeable.
  QCOMPARE(tp.toStartDateTime(at(1, 15, 0)), at(3, 10, 0).addDays(7));
  // A stored day that names no day cannot be placed, and placing it ends.
  QVERIFY(!MSchedulerPoint(9, 1, 0).toDateTime(at(1, 0, 0)).isValid());
}

// At equal times the last constructor argument decides, with 1 sorting before 2, while folder ids
// 5 and -1 do not put one start below the other. A period wraps when its end lies earlier in the
// week than its start; equal ends do not wrap.
void TestMScheduler::pointComparison() {
  MSchedulerTimePoint start5(1, 10, 0, 5, 1), startAll(1, 10, 0, -1, 1), end5(1, 10, 0, 5, 2);
  QVERIFY(start5 >= startAll);
  QVERIFY(!(start5 >= end5));
  QVERIFY(!MSchedulerTimePeriod(1, 10, 0, 1, 10, 0, -1).wraps);
  QVERIFY(MSchedulerTimePeriod(7, 22, 0, 1, 6, 0, -1).wraps);
  // The two point types format differently: this one leaves hours and minutes unpadded, the next
  // pads both to two digits. Day 0 has no name, so only the space before the time remains.
  QCOMPARE(MSchedulerPoint(1, 9, 5).toString(), QStringLiteral("Monday 9:5"));
  QCOMPARE(MSchedulerTimePoint(1, 9, 5, -1, 1).toString(), QStringLiteral("Monday 09:05"));
  QCOMPARE(MSchedulerPoint(0, 9, 5).toString(), QStringLiteral(" 9:5"));
}

// Numbers outside 1 to 7 give an empty name. The way back needs the full name with its capital
// letter, and anything else gives -1.
void TestMScheduler::dayNames() {
  QCOMPARE(MScheduler::toString(MScheduler::Days(0)), QString());
  QCOMPARE(MScheduler::toString(MScheduler::Days(8)), QString());
  QCOMPARE(int(MScheduler::fromString(QStringLiteral("Sunday"))), 7);
  QCOMPARE(int(MScheduler::fromString(QStringLiteral("monday"))), -1);
  QCOMPARE(int(MScheduler::fromString(QStringLiteral("Mon"))), -1);
}

// Periods clash only if they share time and either have the same folder id or one of them is
// global.
void TestMScheduler::conflicts_data() {
  QTest::addColumn<MSchedulerPeriod>("held");
  QTest::addColumn<MSchedulerPeriod>("added");
  QTest::addColumn<bool>("conflict");
  const MSchedulerPeriod mon10to12 = period(1, 10, 0, 1, 12, 0, 5);
  QTest::newRow("overlap, same folder") << mon10to12 << period(1, 11, 0, 1, 13, 0, 5) << true;
  QTest::newRow("overlap, other folder") << mon10to12 << period(1, 11, 0, 1, 13, 0, 6) << false;
  QTest::newRow("overlap, global new") << mon10to12 << period(1, 11, 0, 1, 13, 0, -1) << true;
  QTest::newRow("overlap, global held") << period(1, 10, 0, 1, 12, 0, -1) << period(1, 11, 0, 1, 13, 0, 8) << true;
  // The end is not part of a period, so one may start at 12:00 exactly when another stops.
  QTest::newRow("touching") << mon10to12 << period(1, 12, 0, 1, 13, 0, 5) << false;
  QTest::newRow("enclosing") << mon10to12 << period(1, 9, 0, 1, 13, 0, 5) << true;
  QTest::newRow("enclosed") << mon10to12 << period(1, 10, 30, 1, 11, 0, 5) << true;
  // Runs from Sunday 22:00 over the end of the week to Monday 06:00, so a plain test of start
  // before end would miss its overlaps. The rows probe both edges; ending at 22:01 is one minute
  // inside.
  const MSchedulerPeriod wrap = period(7, 22, 0, 1, 6, 0, 5);
  QTest::newRow("wrap vs monday morning") << wrap << period(1, 5, 0, 1, 7, 0, 5) << true;
  QTest::newRow("wrap vs after its end") << wrap << period(1, 6, 0, 1, 7, 0, 5) << false;
  QTest::newRow("wrap vs before its start") << wrap << period(7, 21, 0, 7, 22, 0, 5) << false;
  QTest::newRow("wrap vs into its start") << wrap << period(7, 21, 0, 7, 22, 1, 5) << true;
  // Two wrapping periods both cover the turn of the week, so they overlap whatever their other
  // times are.
  QTest::newRow("two wrapping") << wrap << period(6, 23, 0, 2, 1, 0, 5) << true;
}

void TestMScheduler::conflicts() {
  QFETCH(MSchedulerPeriod, held);
  QFETCH(MSchedulerPeriod, added);
  QFETCH(bool, conflict);
  MSchedulerEngine engine;
  // Wednesday midnight lies outside the periods of every row, so none is under way while they are
  // added.
  engine.setClock([] { return at(3, 0, 0); });
  QCOMPARE(engine.addSchedule(held).type(), Error::NoError);
  Error err = engine.addSchedule(added);
  QCOMPARE(err.type(), conflict ? Error::IntervalOverlaps : Error::NoError);
  // A refused period must not be stored, hence a count of 1 after a conflict.
  QCOMPARE(engine.count(MSchedulerEngine::AllPeriods), conflict ? 1 : 2);
}

void TestMScheduler::announcements() {
  QDateTime now = at(1, 10, 30);
  MSchedulerEngine engine;
  // The clock captures now by reference, so each later assignment to it moves the engine's time.
  engine.setClock([&now] { return now; });
  QSignalSpy starts(&engine, &MSchedulerEngine::scheduleStart);
  QSignalSpy stops(&engine, &MSchedulerEngine::scheduleStop);
  // Added while under way: announced at the next tick.
  QCOMPARE(engine.addSchedule(period(1, 10, 0, 1, 12, 0, 5)).type(), Error::NoError);
  QVERIFY(engine.hasChanges());
  engine.timer();
  QCOMPARE(starts.size(), 1);
  QCOMPARE(starts.first().first().toInt(), 5);
  // A second tick at the same moment must not announce the same start again.
  engine.timer();
  QCOMPARE(starts.size(), 1);
  now = at(1, 12, 0);
  engine.timer();
  QCOMPARE(stops.size(), 1);
  // Day, hour and minute must all match: a Monday 20:30 start is not announced at 08:30.
  QCOMPARE(engine.addSchedule(period(1, 20, 30, 1, 21, 0, 7)).type(), Error::NoError);
  now = at(1, 8, 30);
  engine.timer();
  QCOMPARE(starts.size(), 1);
  now = at(1, 20, 30);
  engine.timer();
  QCOMPARE(starts.size(), 2);
  QVERIFY(engine.isScheduled(7));
  QCOMPARE(engine.count(7), 1);
  // The returned periods are not needed here; what matters is that no change is reported once they
  // have been fetched.
  engine.schedules(7);
  QVERIFY(!engine.hasChanges());
}

void TestMScheduler::removal() {
  MSchedulerEngine engine;
  engine.setClock([] { return at(1, 11, 0); });
  QCOMPARE(engine.removeSchedule(period(1, 10, 0, 1, 12, 0, 5)).type(), Error::IntervalNotFound);
  QCOMPARE(engine.addSchedule(period(1, 10, 0, 1, 12, 0, 5)).type(), Error::NoError);
  // This tick announces the running period before it is removed. The spy is created afterwards, so
  // it sees only what the removal causes.
  engine.timer();
  QSignalSpy stops(&engine, &MSchedulerEngine::scheduleStop);
  QCOMPARE(engine.removeSchedule(period(1, 10, 0, 1, 12, 0, 5)).type(), Error::NoError);
  QCOMPARE(engine.count(5), 0);
  engine.timer();
  QCOMPARE(stops.size(), 1);  // removed while it covered now
  // The two calls differ in the change flag: after removeAll it is down, after clear it is up.
  engine.removeAll();
  QVERIFY(!engine.hasChanges());
  engine.clear();
  QVERIFY(engine.hasChanges());
}

// Without a period the result has an invalid start. With Monday and Wednesday 10:00 to 12:00 held,
// 09:00 on Monday gives Monday's window as upcoming, 11:00 gives the same window as running, and
// 13:00 moves on to Wednesday.
void TestMScheduler::nextWindow() {
  QDateTime now = at(1, 9, 0);
  MSchedulerEngine engine;
  engine.setClock([&now] { return now; });
  QVERIFY(!engine.nextSchedule(3).start.isValid());
  engine.addSchedule(period(1, 10, 0, 1, 12, 0, 3));
  engine.addSchedule(period(3, 10, 0, 3, 12, 0, 3));
  auto w = engine.nextSchedule(3);
  QCOMPARE(w.start, at(1, 10, 0));
  QVERIFY(!w.running);
  now = at(1, 11, 0);
  w = engine.nextSchedule(3);
  QVERIFY(w.running);
  QCOMPARE(w.end, at(1, 12, 0));
  now = at(1, 13, 0);
  QCOMPARE(engine.nextSchedule(3).start, at(3, 10, 0));
}

MOLVO_TEST_MAIN(TestMScheduler)
#include "tst_mscheduler.moc"
