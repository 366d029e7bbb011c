/*
 * Drives MountpointWorker by hand: each test queues folders or a schedule, moves a clock by
 * changing a local variable, calls schedule() for one tick and counts the emitted signals with
 * QSignalSpy. No event loop or waiting is involved, so what a tick reports depends on the clock
 * value and on what changed since the tick before. Volumes come either from a mount table written
 * as text, which a test swaps to fake an unmount, or from a real tmpfs. The period arithmetic and
 * the ScanPlanner are also tested directly, without a worker.
 */
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include "backup/folders/mountidentity.h"
#include "backup/folders/mountpointworker.h"
#include "backup/folders/scanplanner.h"
#include "common/util.h"
#include "mountnamespace.h"
#include "testenv.h"

using MScheduler::MSchedulerPeriod;

namespace {

// Drives the worker's tick from the test thread.
class Worker : public MountpointWorker {
 public:
  using MountpointWorker::schedule;
};

// 2026-12-14 is a Monday.
qint64 ms(int day, int hour, int minute, int second = 0) {
  // Day 1 is Monday the 14th and day 7 Sunday the 20th, matching the weekday numbers used in the
  // periods. The result is in milliseconds and local time.
  return QDateTime(QDate(2026, 12, 13 + day), QTime(hour, minute, second), Qt::LocalTime).toMSecsSinceEpoch();
}

// Builds mountinfo text with one ext4 line for / and one tmpfs line per path. The source name is
// the line's id plus one, so the first path has id 30 and source vol31, which
// identityTakenOnceRootListsEntries compares literally.
QByteArray mountInfo(const QStringList& extraMounts) {
  QByteArray text = "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
  int id = 30;
  for (const QString& m : extraMounts) {
    text += QByteArray::number(id) + " 20 0:40 / " + QFile::encodeName(m) + " rw - tmpfs vol" +
            QByteArray::number(id + 1) + " rw\n";
    ++id;
  }
  return text;
}

}  // namespace


// Qt Test runs the private slots in the order they are declared. tsPairs_data is no test of its
// own: by its suffix it supplies the rows for tsPairs, which runs once per row.
class TestMountpointWorker : public QObject {
  Q_OBJECT

 private slots:
  void tsPairs_data();
  void tsPairs();
  void periodUnderWayAtStart();
  void watchUnwatchQueue();
  void presenceOnRealFolders();
  void unmountedVolumeIsGone();
  void realUnmountIsGone();
  void identityTakenOnceRootListsEntries();
  void planner();
  void remoteFoldersAreRescanned();
};

void TestMountpointWorker::tsPairs_data() {
  QTest::addColumn<qint64>("now");
  QTest::addColumn<MSchedulerPeriod>("period");
  QTest::addColumn<qint64>("start");
  QTest::addColumn<qint64>("end");
  // Week counts seconds while the timestamps here are milliseconds.
  const qint64 week = MountpointWorker::Week * 1000;
  const MSchedulerPeriod mon8to10({1, 8, 0}, {1, 10, 0}, -1);
  // At 11:00 the Monday period ended an hour ago, so both ends move by a week and not just the
  // start.
  QTest::newRow("over today: next week") << ms(1, 11, 0) << mon8to10 << ms(1, 8, 0) + week << ms(1, 10, 0) + week;
  QTest::newRow("under way") << ms(1, 9, 0) << mon8to10 << ms(1, 8, 0) << ms(1, 10, 0);
  // The end is inclusive: at exactly 10:00:00 the period still counts as this week's.
  QTest::newRow("end second still this week") << ms(1, 10, 0) << mon8to10 << ms(1, 8, 0) << ms(1, 10, 0);
  const MSchedulerPeriod overMidnight({1, 22, 0}, {2, 6, 0}, -1);
  QTest::newRow("before midnight") << ms(1, 23, 0) << overMidnight << ms(1, 22, 0) << ms(2, 6, 0);
  QTest::newRow("after midnight") << ms(2, 3, 0) << overMidnight << ms(1, 22, 0) << ms(2, 6, 0);
  QTest::newRow("after midnight, over") << ms(2, 7, 0) << overMidnight << ms(1, 22, 0) + week << ms(2, 6, 0) + week;
  const MSchedulerPeriod tueToThu({2, 22, 0}, {4, 6, 0}, -1);
  QTest::newRow("inside a two-day period") << ms(3, 12, 0) << tueToThu << ms(2, 22, 0) << ms(4, 6, 0);
  QTest::newRow("before a two-day period") << ms(1, 12, 0) << tueToThu << ms(2, 22, 0) << ms(4, 6, 0);
  // The start weekday is greater than the end weekday, so the period wraps from Sunday into the
  // next week's Monday.
  const MSchedulerPeriod weekEnd({7, 22, 0}, {1, 6, 0}, -1);
  QTest::newRow("week end, sunday") << ms(7, 23, 0) << weekEnd << ms(7, 22, 0) << ms(1, 6, 0) + week;
  // Monday 03:00 lies in the period that began the evening before. ms(7, 22, 0) is Sunday the
  // 20th, so a week is taken off to reach Sunday the 13th.
  QTest::newRow("week end, monday morning") << ms(1, 3, 0) << weekEnd << ms(7, 22, 0) - week << ms(1, 6, 0);
  QTest::newRow("week end, saturday") << ms(6, 12, 0) << weekEnd << ms(7, 22, 0) << ms(1, 6, 0) + week;
}

void TestMountpointWorker::tsPairs() {
  QFETCH(qint64, now);
  QFETCH(MSchedulerPeriod, period);
  QFETCH(qint64, start);
  QFETCH(qint64, end);
  auto pairs = MountpointWorker::to_ts_pairs(now, {period});
  QCOMPARE(pairs.size(), 1);
  // Compared as QDateTime so that a failing row prints readable dates instead of raw millisecond
  // counts.
  QCOMPARE(QDateTime::fromMSecsSinceEpoch(pairs.first().first), QDateTime::fromMSecsSinceEpoch(start));
  QCOMPARE(QDateTime::fromMSecsSinceEpoch(pairs.first().second), QDateTime::fromMSecsSinceEpoch(end));
  QVERIFY(pairs.first().first < pairs.first().second);
}

void TestMountpointWorker::periodUnderWayAtStart() {
  // A client started on Wednesday inside Tuesday 22:00 - Thursday 06:00 backs up now, not a
  // week later.
  qint64 now = ms(3, 12, 0);
  Worker w;
  // The clock captures now by reference, so assigning to now moves the worker's time without
  // another setClock().
  w.setClock([&now] { return now; });
  QSignalSpy started(&w, &MountpointWorker::schedule_started);
  QSignalSpy stopped(&w, &MountpointWorker::schedule_stopped);
  QSignalSpy next(&w, &MountpointWorker::next_schedule);
  Mountpoint mp(QStringLiteral("x"), MolvoTest::makeTempFolder(), Mountpoint::Backup);
  mp.id = 1;
  w.Watch(&mp);
  w.SetSchedule({MSchedulerPeriod({2, 22, 0}, {4, 6, 0}, -1), MSchedulerPeriod({6, 10, 0}, {6, 11, 0}, -1)});
  w.schedule();
  QCOMPARE(started.size(), 2);  // the update finds it under way, the check marks the folder
  QCOMPARE(next.size(), 1);
  QVERIFY(next.first().at(1).toBool());
  auto pair = next.first().at(0).value<QPair<qint64, qint64>>();
  // While Tuesday's period is still running, the announced pair is already the one after it,
  // Saturday 10:00.
  QCOMPARE(pair.first, ms(6, 10, 0));
  now += 1000;
  w.schedule();  // within 5 s of the last check: nothing
  QCOMPARE(started.size(), 2);
  // One second past the inclusive end on Thursday 06:00:00, and far more than 5 s after the last
  // check.
  now = ms(4, 6, 1);
  w.schedule();
  QCOMPARE(stopped.size(), 1);
  // With an empty list no schedule signal at all.
  Worker quiet;
  QSignalSpy any(&quiet, &MountpointWorker::next_schedule);
  quiet.SetSchedule({});
  quiet.schedule();
  QCOMPARE(any.size(), 0);
}

void TestMountpointWorker::watchUnwatchQueue() {
  Worker w;
  QString root = MolvoTest::makeTempFolder();
  Mountpoint mp(QStringLiteral("x"), root, Mountpoint::Backup);
  mp.id = 4;
  w.Watch(&mp);
  // Both calls come before the first tick, and the later one must win: the folder removed below
  // may not be reported.
  w.Unwatch(&mp);
  w.schedule();
  QSignalSpy gone(&w, &MountpointWorker::disappeared);
  QVERIFY(QDir(root).removeRecursively());
  w.schedule();
  QCOMPARE(gone.size(), 0);  // not watched
  QVERIFY(QDir().mkpath(root));
  w.Unwatch(&mp);
  w.Watch(&mp);  // the stop is replaced
  w.schedule();
  QVERIFY(QDir(root).removeRecursively());
  // Puts the worker a second ahead of the time its previous tick saw, in place of really waiting.
  w.setClock([] { return Util::getmolvotimeofdayms() + 1000; });
  w.schedule();
  QCOMPARE(gone.size(), 1);
}

void TestMountpointWorker::presenceOnRealFolders() {
  qint64 now = 1000000;
  Worker w;
  w.setClock([&now] { return now; });
  QSignalSpy gone(&w, &MountpointWorker::disappeared);
  QSignalSpy back(&w, &MountpointWorker::reappeared);
  QString root = MolvoTest::makeTempFolder();
  QString later = MolvoTest::makeTempFolder() + QStringLiteral("/later");
  Mountpoint a(QStringLiteral("a"), root, Mountpoint::Backup), b(QStringLiteral("b"), later, Mountpoint::Backup);
  a.id = 1;
  b.id = 2;
  w.Watch(&a);
  w.Watch(&b);  // absent when watched: nothing until it exists
  w.schedule();
  QCOMPARE(gone.size() + back.size(), 0);
  QVERIFY(QDir(root).removeRecursively());
  // Several ticks pass while the folder is missing, yet one signal is expected: the loss is
  // reported on the change, not on each tick.
  for (int i = 0; i < 3; ++i) {
    now += 600;
    w.schedule();
  }
  QCOMPARE(gone.size(), 1);
  QCOMPARE(gone.first().first().toInt(), 1);
  QVERIFY(QDir().mkpath(root));
  QVERIFY(QDir().mkpath(later));
  for (int i = 0; i < 3; ++i) {
    now += 600;
    w.schedule();
  }
  // One signal is for the folder that came back, the other for the one that was absent when
  // watched and exists for the first time. Both arrive as reappeared.
  QCOMPARE(back.size(), 2);
  QCOMPARE(gone.size(), 1);
}

void TestMountpointWorker::unmountedVolumeIsGone() {
  qint64 now = 1000000;
  QString root = MolvoTest::makeTempFolder(QStringLiteral("vol"));
  QString uuids = MolvoTest::makeTempFolder(QStringLiteral("uuids"));
  QByteArray table = mountInfo({root});
  auto makeWorker = [&](Worker& w) {
    w.setClock([&now] { return now; });
    // An empty folder stands in for the UUID directory, so the machine's own disks can't influence
    // the identity.
    w.setUuidRoot(uuids);
    // The source reads table by reference on each call, so assigning a new text is enough to mount
    // or unmount the volume for the worker.
    w.setVolumeSource([&table] { return Platform::VolumeTable::fromMountInfo(table, QStringLiteral("/nonexistent")); });
  };
  const QString mounted = MountIdentity::of(root, Platform::VolumeTable::fromMountInfo(table), uuids);
  QVERIFY(mounted.startsWith(root + QStringLiteral("|tmpfs|")));
  Mountpoint mp(QStringLiteral("v"), root, Mountpoint::Backup);
  mp.id = 7;
  // With the identity preset, the worker has something to compare the folder against from its
  // first tick.
  mp.identity = mounted;
  {
    Worker w;
    makeWorker(w);
    QSignalSpy gone(&w, &MountpointWorker::disappeared);
    QSignalSpy scans(&w, &MountpointWorker::needs_scan);
    w.Watch(&mp);
    w.schedule();
    QCOMPARE(gone.size(), 0);
    // The volume goes; its empty mount folder stays behind and passes access().
    table = mountInfo({});
    now += 600;
    w.schedule();
    QVERIFY(QFileInfo::exists(root));
    QCOMPARE(gone.size(), 1);
    // A scan of the leftover mount folder would find none of the volume's files, so the loss must
    // not ask for one.
    QCOMPARE(scans.size(), 0);
  }
  {
    // A restart with the volume still missing: the folder is not present from the start.
    Worker w;
    makeWorker(w);
    QSignalSpy back(&w, &MountpointWorker::reappeared);
    w.Watch(&mp);
    now += 600;
    w.schedule();
    QCOMPARE(back.size(), 0);
    QVERIFY(!MountIdentity::rootPresent(root, mp.identity, Platform::VolumeTable::fromMountInfo(table), uuids));
    table = mountInfo({root});
    now += 600;
    w.schedule();
    QCOMPARE(back.size(), 1);
  }
}

void TestMountpointWorker::realUnmountIsGone() {
  // Has to stand before the first mount(), which the kernel refuses without the needed privilege.
  MOLVO_RUN_IN_MOUNT_NAMESPACE();
  const QString root = MolvoTest::makeTempFolder(QStringLiteral("mnt"));
  QVERIFY2(::mount("none", QFile::encodeName(root).constData(), "tmpfs", 0, nullptr) == 0, strerror(errno));
  // The root needs an entry, because no identity is taken from an empty folder.
  QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/file"), "x"));
  qint64 now = 1000000;
  Mountpoint mp(QStringLiteral("v"), root, Mountpoint::Backup);
  mp.id = 9;
  {
    Worker w;
    w.setClock([&now] { return now; });
    QSignalSpy identified(&w, &MountpointWorker::identified);
    QSignalSpy gone(&w, &MountpointWorker::disappeared);
    QSignalSpy scans(&w, &MountpointWorker::needs_scan);
    w.Watch(&mp);
    w.schedule();
    QCOMPARE(identified.size(), 1);
    // The test copies the reported identity into mp itself; the rootPresent() check further down
    // depends on it.
    mp.identity = identified.first().at(1).toString();
    QVERIFY(mp.identity.contains(QStringLiteral("|tmpfs|")));
    QCOMPARE(::umount(QFile::encodeName(root).constData()), 0);
    QVERIFY(QFileInfo(root).isDir());  // the empty mount folder stays
    now += 600;
    w.schedule();
    QCOMPARE(gone.size(), 1);
    QCOMPARE(scans.size(), 0);
  }
  // After a restart with the volume still missing it is not present.
  Worker w;
  w.setClock([&now] { return now; });
  QSignalSpy back(&w, &MountpointWorker::reappeared);
  QVERIFY(!w.rootPresent(root, mp.identity));
  w.Watch(&mp);
  now += 600;
  w.schedule();
  QCOMPARE(back.size(), 0);
  // This is a new, empty tmpfs without the earlier file. It still counts as the volume's return,
  // so presence follows the identity and not the contents.
  QCOMPARE(::mount("none", QFile::encodeName(root).constData(), "tmpfs", 0, nullptr), 0);
  now += 600;
  w.schedule();
  QCOMPARE(back.size(), 1);
  ::umount(QFile::encodeName(root).constData());
}

void TestMountpointWorker::identityTakenOnceRootListsEntries() {
  qint64 now = 1000000;
  QString root = MolvoTest::makeTempFolder(QStringLiteral("empty"));
  QByteArray table = mountInfo({root});
  Worker w;
  w.setClock([&now] { return now; });
  w.setUuidRoot(MolvoTest::makeTempFolder());
  w.setVolumeSource([&table] { return Platform::VolumeTable::fromMountInfo(table, QStringLiteral("/nonexistent")); });
  QSignalSpy identified(&w, &MountpointWorker::identified);
  Mountpoint mp(QStringLiteral("e"), root, Mountpoint::Backup);
  mp.id = 3;
  w.Watch(&mp);
  w.schedule();
  QCOMPARE(identified.size(), 0);  // an empty folder may be a mount point without its volume
  QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/f"), "x"));
  now += 600;
  w.schedule();
  QCOMPARE(identified.size(), 1);
  QCOMPARE(identified.first().at(1).toString(), root + QStringLiteral("|tmpfs|vol31"));
  // Another tick with nothing changed must not report the identity again.
  now += 600;
  w.schedule();
  QCOMPARE(identified.size(), 1);
}

void TestMountpointWorker::planner() {
  qint64 t = 100000;
  // The interval and the planner's clock are in seconds, while hasReady() takes milliseconds,
  // hence the factors of 1000.
  ScanPlanner p(14400);
  p.setClock([&t] { return t; });
  QVERIFY(!p.hasReady(qint64(t + 100000) * 1000));
  p.add(1);
  QVERIFY(!p.hasReady((t + 14399) * 1000));
  QVERIFY(p.hasReady((t + 14400) * 1000));
  t += 10;
  p.add(2);  // due 10 s after folder 1
  // Folder 1 is due at 114400 and folder 2 at 114410. The clock now stands at 114420, so both are
  // due.
  t += 14410;
  QCOMPARE(p.ready(), QList<int>{2});  // only the latest due is handed out first
  QCOMPARE(p.ready(), QList<int>{1});
  QVERIFY(p.ready().isEmpty());
  // Zero means nothing is planned: ready() took both folders out when it handed them over.
  QCOMPARE(p.next(), 0u);
  p.setScanning(1, false);
  t += 5;
  p.setScanning(1, true);
  // Folder 1 is planned anew from the moment of the second call: 114425 + 14400 = 128825.
  QCOMPARE(p.next(), quint32(t + 14400));
  p.setScanning(99, true);  // unplanned: nothing
  p.remove(1);
  // Would not be zero if the call for the unplanned folder 99 had created an entry.
  QCOMPARE(p.next(), 0u);
}

void TestMountpointWorker::remoteFoldersAreRescanned() {
  qint64 now = 1000000000;
  Worker w;
  w.setClock([&now] { return now; });
  QSignalSpy scans(&w, &MountpointWorker::needs_scan);
  QString root = MolvoTest::makeTempFolder();
  // The remote path is never created on disk, and its rescan is expected all the same.
  Mountpoint local(QStringLiteral("l"), root, Mountpoint::Backup), remote(QStringLiteral("r"), root + QStringLiteral("/r"), Mountpoint::Backup);
  local.id = 1;
  local.location = FileSystem::Local;
  remote.id = 2;
  remote.location = FileSystem::Remote;
  w.Watch(&local);
  w.Watch(&remote);
  w.schedule();
  // Moves on by exactly one rescan interval, 14400 s in milliseconds. Only the remote folder may
  // ask for a scan, though both were watched equally long.
  now += 14400 * 1000;
  w.schedule();
  QCOMPARE(scans.size(), 1);
  QCOMPARE(scans.first().first().toInt(), 2);
  // Scanning and back: the next rescan is due an interval after the scan ended.
  w.QueuedChange({2, Mountpoint::Ready, Mountpoint::Scanning});
  w.QueuedChange({2, Mountpoint::Scanning, Mountpoint::Ready});
  w.QueuedChange({2, Mountpoint::InvalidStatus, Mountpoint::Scanning});  // reaches no listener
  w.schedule();
  // The planner holds seconds: now is 1014400000 ms, so the next rescan is due at 1014400 + 14400
  // = 1028800.
  QCOMPARE(w.planner().next(), quint32(now / 1000 + 14400));
}

MOLVO_TEST_MAIN(TestMountpointWorker)
#include "tst_mountpointworker.moc"
