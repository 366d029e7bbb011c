// Migration of the previous client generation's database, from legacy databases that
// tests/setup/data/make-legacy-db.py writes.
#include <QCryptographicHash>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "backup/folders/mountpoint.h"
#include "backup/folders/mountpointdatabase.h"
#include "setup/oldrecords.h"
#include "setup/patcher.h"
#include "testenv.h"

namespace {

// Each call fills a new temporary folder, so tests do not see one another's databases. A script
// that ends with a non-zero code gives an empty path. counts receives what the script printed, the
// folder and file totals as "folders files".
QString makeLegacy(const QStringList& options, QString* counts = nullptr) {
  const QString data = MolvoTest::makeTempFolder(QStringLiteral("data"));
  QProcess p;
  p.start(QStringLiteral("python3"), QStringList{QStringLiteral(MOLVO_TEST_DATA_DIR "/make-legacy-db.py"), data} + options);
  p.waitForFinished(60000);
  if (counts) *counts = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  return p.exitCode() == 0 ? data : QString();
}

// No event loop runs here, so finished has to be emitted inside start(), and exactly once. Any
// other count comes back as an error, which also keeps the lookups in the spy's list within range.
// The signal's first argument holds the statistics, the second the error.
Error runPatcher(Patcher& patcher, Patcher::PatchStats* stats = nullptr) {
  QSignalSpy done(&patcher, &Patcher::finished);
  patcher.start();
  if (done.size() != 1) return Error(QStringLiteral("finished %1 times").arg(done.size()));
  if (stats) *stats = done.at(0).at(0).value<Patcher::PatchStats>();
  return done.at(0).at(1).value<Error>();
}

// A file that cannot be opened gives "missing", which no hex digest equals, so a file that
// vanished between two calls shows up as a change.
QByteArray digestOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("missing");
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

// The scan database's rows as (query result) lines.
QStringList rows(const QString& db, const QString& sql) {
  // The connection and the query live in the inner block because removeDatabase() needs them gone;
  // Qt complains of a connection still in use otherwise. A database that does not open, or a
  // statement that fails, gives an empty list.
  QStringList out;
  {
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    c.setDatabaseName(db);
    if (c.open()) {
      QSqlQuery q(c);
      q.exec(sql);
      while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
      }
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("check"));
  return out;
}

}  // namespace

// The tests write a legacy data folder, run Patcher on it and then read the resulting database
// files directly. The failure tests compare digests of the files before and after.
class TestPatcher : public QObject {
  Q_OBJECT

 private slots:
  // This switch lives in QSettings and not in the legacy data folder, so it is set once for all
  // the tests.
  void initTestCase() { QSettings().setValue(QStringLiteral("ScheduledBackup/useScheduledBackup"), true); }

  void migratesTheBackupState() {
    QString counts;
    const QString data = makeLegacy({}, &counts);
    QVERIFY(!data.isEmpty());
    // With a sync folder given, the migration also writes a mount point for it, the "Sync" row
    // checked below. The other tests pass an empty path and get backup folders alone.
    Patcher patcher(data, data + "/Sync");
    QVERIFY(patcher.needs_patch());
    Patcher::PatchStats stats;
    const Error e = runPatcher(patcher, &stats);
    QVERIFY2(e.type() == Error::NoError, qPrintable(e.errorString()));
    QCOMPARE(stats.version, QStringLiteral("3.1.2.1024"));
    QVERIFY(stats.counters.contains("patch.stats.duration.ms"));
    QCOMPARE(QStringLiteral("%1 %2").arg(stats.value("folders.patched")).arg(stats.value("files.patched")), counts);
    // Counts the backup folders; the sync folder is a third row in mountpoints but not part of
    // this number.
    QCOMPARE(stats.value("mountpoint.patched"), 2);
    QVERIFY(!QFile::exists(data + "/db/main.db"));
    // The legacy database is kept under a new name, not deleted.
    QVERIFY(QFile::exists(data + "/db/main.db.old"));

    const QString mm = data + "/db/mm.db", sm = data + "/db/sm.db";
    QCOMPARE(rows(mm, "SELECT mwc_name, mwc_path, mwc_type FROM mountpoints ORDER BY mwc_id"),
             (QStringList{"Sync|" + data + "/Sync|1", "Backup1|/srv/legacy/Backup1|0", "Backup2|/srv/legacy/Backup2|0"}));
    QVERIFY(rows(mm, "SELECT pattern FROM excludes").contains("*.tmp"));
    QVERIFY(!rows(mm, "SELECT pattern FROM excludes").contains("*.old"));
    QCOMPARE(rows(mm, "SELECT start_day, start_hour, end_day, end_hour, end_minute FROM backup_schedule ORDER BY start_day").size(), 2);
    // Each backup folder's own row has no parent; every other row points at its new parent.
    QCOMPARE(rows(sm, "SELECT COUNT(*) FROM folders WHERE parent = -1"), QStringList{"2"});
    // Rows get new ids on the way, so a parent still holding a legacy id would tend to show here
    // as a folder without a parent row.
    QCOMPARE(rows(sm, "SELECT COUNT(*) FROM folders f WHERE parent <> -1 AND NOT EXISTS "
                      "(SELECT 1 FROM folders p WHERE p.id = f.parent)"),
             QStringList{"0"});
    QCOMPARE(rows(sm, "SELECT COUNT(*) FROM files f WHERE NOT EXISTS (SELECT 1 FROM folders p WHERE p.id = f.parent)"),
             QStringList{"0"});
    // Revision 0 is still to upload; a revision is persisted.
    QCOMPARE(rows(sm, "SELECT DISTINCT state FROM files ORDER BY state"), (QStringList{"1", "6"}));
    QCOMPARE(rows(sm, "SELECT DISTINCT state FROM folders"), QStringList{"6"});
    QVERIFY(!patcher.needs_patch());
  }

  // A legacy tree with a loop ends: a folder met again is skipped.
  void loopInTheTreeEnds() {
    const QString data = makeLegacy({"--cycle", "--mountpoints", "1"});
    Patcher patcher(data, QString());
    Patcher::PatchStats stats;
    const Error e = runPatcher(patcher, &stats);
    QVERIFY2(e.type() == Error::NoError, qPrintable(e.errorString()));
    QCOMPARE(stats.value("mountpoint.patched"), 1);
  }

  void noScheduleIsNoFailure() {
    const QString data = makeLegacy({"--no-schedule", "--mountpoints", "1"});
    Patcher patcher(data, QString());
    const Error e = runPatcher(patcher);
    QVERIFY2(e.type() == Error::NoError, qPrintable(e.errorString()));
    QVERIFY(rows(data + "/db/mm.db", "SELECT * FROM backup_schedule").isEmpty());
  }

  // All or nothing: a failure half-way leaves both databases and the legacy one as they were.
  void failureChangesNothing_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("failAfter");
    // With 0 the hook lets every folder through, so this row has to fail on its data. The next row
    // has good data and is stopped by the hook.
    QTest::newRow("duplicate path") << QStringList{"--duplicate"} << 0;
    QTest::newRow("stopped half-way") << QStringList{} << 5;
  }
  void failureChangesNothing() {
    QFETCH(QStringList, options);
    QFETCH(int, failAfter);
    const QString data = makeLegacy(options);
    // Databases of the current generation exist already.
    {
      // The block closes the database before its digest is taken, so the file no longer changes
      // through this connection.
      MountpointDatabase existing(data + "/db/mm.db", "existing");
      QCOMPARE(existing.open().type(), Error::NoError);
      Mountpoint mp("Kept", "/srv/kept", Mountpoint::Backup);
      QCOMPARE(existing.add(&mp).type(), Error::NoError);
    }
    const QByteArray mm = digestOf(data + "/db/mm.db"), legacy = digestOf(data + "/db/main.db");
    Patcher patcher(data, QString());
    // With failAfter 5, folder 4 still returns true and folder 5 returns false, which stops the
    // migration.
    patcher.setFolderHook([failAfter](int n) { return failAfter == 0 || n < failAfter; });
    QVERIFY(runPatcher(patcher).type() != Error::NoError);
    QCOMPARE(digestOf(data + "/db/mm.db"), mm);
    QCOMPARE(digestOf(data + "/db/main.db"), legacy);
    // There was no scan database before, so none may be left behind, nor the working copy of the
    // mount points.
    QVERIFY(!QFile::exists(data + "/db/sm.db"));
    QVERIFY(!QFile::exists(data + "/db/mm.db.patch"));
    // Just the row stopped by the hook can succeed now; the duplicate path is still in the other
    // row's data.
    if (options.isEmpty()) {
      // The next start completes it.
      Patcher again(data, QString());
      QCOMPARE(runPatcher(again).type(), Error::NoError);
      // The 3 are "Kept" from before and the two legacy backup folders. With no sync path given
      // there is no fourth.
      QCOMPARE(rows(data + "/db/mm.db", "SELECT COUNT(*) FROM mountpoints"), QStringList{"3"});
    }
  }

  // A migration killed while it runs leaves everything as it was; the next start completes it.
  void killedMidRun() {
    const QString data = makeLegacy({"--mountpoints", "3", "--depth", "4", "--fanout", "3", "--files", "20"});
    const QByteArray legacy = digestOf(data + "/db/main.db");
    // This program again, which holds still half-way through and is killed there.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--migrate-and-hold"), data});
    QVERIFY(child.waitForStarted(5000));
    // The child writes this file from inside the migration, so once it exists the work is known to
    // be half done.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(data + "/held"), 30000);
    child.kill();
    QVERIFY(child.waitForFinished(5000));
    // Shows that the kill ended the child, and that it had not finished by itself.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(digestOf(data + "/db/main.db"), legacy);
    // Whether the file exists is asked first, because opening a missing SQLite database can create
    // it.
    QVERIFY(!QFile::exists(data + "/db/sm.db") || rows(data + "/db/sm.db", "SELECT COUNT(*) FROM folders") == QStringList{"0"});
    Patcher again(data, QString());
    Patcher::PatchStats stats;
    QCOMPARE(runPatcher(again, &stats).type(), Error::NoError);
    QCOMPARE(stats.value("mountpoint.patched"), 3);
    QVERIFY(!QFile::exists(data + "/db/sm.db.patch"));
  }

  void schedulePeriods_data() {
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("stop");  // day hour:minute
    // Days count from Monday as 1 to Sunday as 7. A duration of 00:00 means a full day, so
    // Saturday 22:30 ends on day 7 at 22:30, and Sunday wraps round to day 1.
    QTest::newRow("no duration, Saturday") << "Saturday" << "22:30" << "00:00" << "7 22:30";
    QTest::newRow("no duration, Sunday") << "Sunday" << "22:30" << "00:00" << "1 22:30";
    QTest::newRow("to midnight") << "Monday" << "23:30" << "00:30" << "2 0:0";
    // 22:15 plus 2:45 is 25:00, so the period ends at 1:00 on the day after Sunday, day 1.
    QTest::newRow("over the week's end") << "Sunday" << "22:15" << "02:45" << "1 1:0";
  }
  void schedulePeriods() {
    QFETCH(QString, day);
    QFETCH(QString, start);
    QFETCH(QString, duration);
    QFETCH(QString, stop);
    const auto p = Patcher::period_from_day(day, QTime::fromString(start), QTime::fromString(duration));
    // The numbers are not padded, so midnight reads "0:0".
    QCOMPARE(QStringLiteral("%1 %2:%3").arg(p.end.day).arg(p.end.hour).arg(p.end.minute), stop);
  }

  void legacyValues() {
    QCOMPARE(Patcher::s_to_type("NetWork"), FileSystem::Remote);
    QCOMPARE(Patcher::s_to_type(""), FileSystem::Local);
    Old::Schedules s;
    QCOMPARE(s.load(MolvoTest::homePath() + "/none.xml").type(), Error::DoesNotExist);
    const QString file = MolvoTest::makeTempFolder() + "/schedule.xml";
    // The document breaks off inside a tag. What was read before that point still counts, and
    // load() reports no error.
    MolvoTest::writeFile(file, "<s><days>Monday,,Friday</days><start>08:00</start><broken");
    QCOMPARE(s.load(file).type(), Error::NoError);
    // The empty entry between the two commas is kept, which is why toString() speaks of 3 days.
    QCOMPARE(s.days, (QStringList{"Monday", "", "Friday"}));
    QCOMPARE(s.toString(), QStringLiteral("3 days (Monday,,Friday) - Start @ '08:00:00'"));
  }
};

// With "--migrate-and-hold <data folder>": runs the migration and holds still, for good, after
// its tenth folder, with a file "held" in the data folder to say so.
int main(int argc, char** argv) {
  // Handled ahead of isolateHome(), so the child works with the environment it inherited from the
  // test that started it.
  if (argc == 3 && QByteArray(argv[1]) == "--migrate-and-hold") {
    QCoreApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[2]);
    Patcher patcher(data, QString());
    patcher.setFolderHook([data](int n) {
      if (n == 10) {
        MolvoTest::writeFile(data + "/held", "x");
        // The hook is called from within the migration, so not returning holds it at this folder
        // until the process is killed.
        for (;;) QThread::sleep(1);
      }
      return true;
    });
    patcher.start();
    return 0;
  }
  MolvoTest::isolateHome();
  QCoreApplication app(argc, argv);
  TestPatcher tc;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tc, argc, argv);
}
#include "tst_patcher.moc"
