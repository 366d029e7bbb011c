/*
 * Tests how folders, excludes and schedules are stored in the SQLite file and read back. The tests
 * write through MountpointDatabase and look at the same file through RawFile, which has a
 * connection of its own and can also plant tables and rows in an older shape. Where the raw view
 * comes after the database has done its work, the database is closed first. Each test takes a new
 * file from the freshFile helper, so nothing carries over from one to the next.
 */
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include "backup/folders/mountpointdatabase.h"
#include "testenv.h"

namespace {

// Raw SQL on the file, under a connection of the test's own.
class RawFile {
 public:
  // Qt keeps connections in one registry by name, and adding a name twice replaces the first
  // connection, hence a counter in the name.
  explicit RawFile(const QString& path) : m_name(QStringLiteral("raw-%1").arg(++s_count)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(path);
    db.open();
  }
  ~RawFile() {
    { QSqlDatabase::database(m_name).close(); }
    // No QSqlDatabase handle of this connection may be alive at this point, or Qt warns and leaves
    // the open queries broken. The braces above end the temporary handle first.
    QSqlDatabase::removeDatabase(m_name);
  }
  bool exec(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(m_name));
    return q.exec(sql);
  }
  // Gives one string per row with the columns joined by |, and NULL as an empty text. A failing
  // query yields the single row "error", so a missing table cannot be mistaken for an empty one.
  QStringList rows(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(m_name));
    QStringList out;
    if (!q.exec(sql)) return {QStringLiteral("error")};
    while (q.next()) {
      QStringList cols;
      for (int i = 0; i < q.record().count(); ++i) cols << q.value(i).toString();
      out << cols.join(QLatin1Char('|'));
    }
    return out;
  }

 private:
  static int s_count;
  QString m_name;
};
int RawFile::s_count = 0;

// The depth of the path matters: the built-in exclude is worked out by dropping its last three
// parts.
QString dbPath() { return MolvoTest::makeTempFolder(QStringLiteral("mm")) + QStringLiteral("/Org/App/db/mm.db"); }

// Makes the folders but not the file. SQLite creates a missing file on opening, but not a missing
// folder.
QString freshFile() {
  QString path = dbPath();
  QDir().mkpath(QFileInfo(path).path());
  return path;
}

}  // namespace

class TestMountpointDatabase : public QObject {
  Q_OBJECT

 private slots:
  void freshFile();
  void oldSchemaIsMigrated();
  void transientStatusesLoadRestartable();
  void updateAndRemoveOfMissingRow();
  void excludeDuplicates();
  void rewriteKilledPartWayKeepsOldList_data();
  void rewriteKilledPartWayKeepsOldList();
  void schedulesKeepTheirOwnFolder();
  void twoInstancesOnOneFile();
  void reopenAfterClose();
};

void TestMountpointDatabase::freshFile() {
  // The leading :: is needed in these slots because the test slot freshFile hides the helper of
  // the same name inside the class.
  QString path = ::freshFile();
  MountpointDatabase db(path);
  QCOMPARE(db.open().type(), Error::NoError);
  QVERIFY(db.isOpen());
  QCOMPARE(db.open().type(), Error::NoError);  // already open
  QVERIFY(db.getSchedules().isEmpty());
  MExcluder::MExcludes ex = db.getExcludes();
  QCOMPARE(ex.size(), 1);
  // The folder that holds the data directory.
  QCOMPARE(ex.value(-1), path.section(QLatin1Char('/'), 0, -4));
  QVERIFY(ex.value(-1).endsWith(QStringLiteral("/Org")));
  db.close();
  RawFile raw(path);
  // Reading the schedules and excludes above must not create their tables. The data folder's
  // exclude is therefore worked out on reading, not stored. SQLite's own tables are filtered out
  // by their prefix.
  QCOMPARE(raw.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'")),
           QStringList{QStringLiteral("mountpoints")});
}

void TestMountpointDatabase::oldSchemaIsMigrated() {
  QString path = ::freshFile();
  {
    RawFile raw(path);
    // This table lacks the mwc_suspended and mwc_identity columns; opening the file has to add
    // them without losing the row.
    QVERIFY(raw.exec(QStringLiteral("CREATE TABLE mountpoints(mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT,mwc_name,"
                                    "mwc_path,mwc_device,mwc_description,mwc_status,mwc_location,mwc_type,mwc_ip)")));
    QVERIFY(raw.exec(QStringLiteral("INSERT INTO mountpoints(mwc_name,mwc_path,mwc_status,mwc_type) "
                                    "VALUES('old','/old','AllGood',0)")));
    QVERIFY(raw.exec(QStringLiteral("CREATE TABLE backup_schedule(id INTEGER PRIMARY KEY, mountpoint INTEGER, "
                                    "start_day TEXT, start_hour INTEGER, start_minute INTEGER, end_day TEXT, "
                                    "end_hour INTEGER, end_minute INTEGER)")));
    // The period has no end day. It must still load, and the check below expects Sunday in that
    // place.
    QVERIFY(raw.exec(QStringLiteral("INSERT INTO backup_schedule(mountpoint,start_day,start_hour,start_minute,"
                                    "end_day,end_hour,end_minute) VALUES(-1,'Monday',8,0,NULL,18,0)")));
  }
  MountpointDatabase db(path);
  QCOMPARE(db.open().type(), Error::NoError);
  auto schedules = db.getSchedules();
  QCOMPARE(schedules.size(), 1);
  QCOMPARE(schedules.value(-1).end.day, int(MScheduler::Sunday));
  Error err;
  // The records come back as bare pointers that the caller owns, hence the qDeleteAll calls.
  QList<Mountpoint*> all = db.getAll(&err);
  QCOMPARE(all.size(), 1);
  QCOMPARE(all.first()->status, Mountpoint::AllGood);
  QVERIFY(!all.first()->suspended);
  QVERIFY(all.first()->identity.isEmpty());
  // The new columns take values like any other.
  all.first()->suspended = true;
  all.first()->identity = QStringLiteral("/mnt|ext4|1234");
  QCOMPARE(db.update(all.first()).type(), Error::NoError);
  qDeleteAll(all);
  // Read again from the file, so that the check does not merely see the values set on the objects
  // in memory.
  all = db.getAll();
  QVERIFY(all.first()->suspended);
  QCOMPARE(all.first()->identity, QStringLiteral("/mnt|ext4|1234"));
  qDeleteAll(all);
}

void TestMountpointDatabase::transientStatusesLoadRestartable() {
  QString path = ::freshFile();
  MountpointDatabase db(path);
  QCOMPARE(db.open().type(), Error::NoError);
  // The left status is stored, the right one expected on loading. Work that was under way when the
  // program ended falls back to a status it can start from again, e.g. Uploading to Ready and
  // Deleting to DeleteQueue, while AllGood stays as it is.
  const QList<QPair<Mountpoint::StatusName, Mountpoint::StatusName>> cases = {
      {Mountpoint::Scanning, Mountpoint::Ready},     {Mountpoint::QueuedForScan, Mountpoint::Ready},
      {Mountpoint::Uploading, Mountpoint::Ready},    {Mountpoint::Deleting, Mountpoint::DeleteQueue},
      {Mountpoint::AddError, Mountpoint::Added},     {Mountpoint::AddingRemotely, Mountpoint::Added},
      {Mountpoint::Paused, Mountpoint::InvalidStatus}, {Mountpoint::AllGood, Mountpoint::AllGood}};
  for (int i = 0; i < cases.size(); ++i) {
    Mountpoint mp(QString::number(i), QStringLiteral("/r/%1").arg(i), Mountpoint::Backup);
    mp.status = cases[i].first;
    mp.suspended = true;  // an insert never stores it
    QCOMPARE(db.add(&mp).type(), Error::NoError);
    // Adding writes the new row's id back into the record and into its counts.
    QCOMPARE(mp.count.mountpoint, mp.id);
  }
  QList<Mountpoint*> all = db.getAll();
  QCOMPARE(all.size(), cases.size());
  for (int i = 0; i < cases.size(); ++i) {
    // Also pins the order: records come back as they were inserted.
    QCOMPARE(all[i]->name, QString::number(i));
    QCOMPARE(all[i]->status, cases[i].second);
    QVERIFY(!all[i]->suspended);
  }
  qDeleteAll(all);
  QVERIFY(db.contains(QStringLiteral("/r/3")));
  // Paths are looked up with their case, so /R/3 is another folder than /r/3.
  QVERIFY(!db.contains(QStringLiteral("/R/3")));
  QCOMPARE(db.get(QStringLiteral("/r/3")).name, QStringLiteral("3"));
  // A path that is not stored gives a default record, to be recognised by its id of -1.
  QCOMPARE(db.get(QStringLiteral("/none")).id, -1);
}

void TestMountpointDatabase::updateAndRemoveOfMissingRow() {
  MountpointDatabase db(::freshFile());
  QCOMPARE(db.open().type(), Error::NoError);
  Mountpoint mp(QStringLiteral("x"), QStringLiteral("/x"), Mountpoint::Backup);
  mp.id = 42;
  // No row has id 42. An update must report that rather than pass as a statement that changed
  // nothing, which SQL itself counts as success.
  QCOMPARE(db.update(&mp).type(), Error::DoesNotExist);
  QCOMPARE(db.rem(&mp).type(), Error::DoesNotExist);
  QCOMPARE(db.add(&mp).type(), Error::NoError);
  QCOMPARE(db.rem(&mp).type(), Error::NoError);
  QCOMPARE(db.rem(&mp).type(), Error::DoesNotExist);
}

void TestMountpointDatabase::excludeDuplicates() {
  QString path = ::freshFile();
  {
    MountpointDatabase db(path);
    QCOMPARE(db.open().type(), Error::NoError);
    // This is a multi-hash, so the pair (1, x) really is in it twice and the writing side has to
    // merge it.
    MExcluder::MExcludes ex;
    ex.insert(1, QStringLiteral("x"));
    ex.insert(1, QStringLiteral("x"));
    ex.insert(2, QStringLiteral("x"));
    QCOMPARE(db.excludeList(ex).type(), Error::NoError);
  }
  {
    RawFile raw(path);
    QCOMPARE(raw.rows(QStringLiteral("SELECT mountpoint, pattern FROM excludes ORDER BY mountpoint")),
             (QStringList{QStringLiteral("1|x"), QStringLiteral("2|x")}));
    // Rows as an older client left them: (1,a) (2,a) (1,a) (1,b).
    QVERIFY(raw.exec(QStringLiteral("DELETE FROM excludes")));
    QVERIFY(raw.exec(QStringLiteral("INSERT INTO excludes(mountpoint,pattern) VALUES(1,'a'),(2,'a'),(1,'a'),(1,'b')")));
  }
  MountpointDatabase db(path);
  QCOMPARE(db.open().type(), Error::NoError);
  MExcluder::MExcludes ex = db.getExcludes();
  QStringList one = ex.values(1);
  // A multi-hash gives the values of one key in no order worth relying on, so they are sorted
  // before comparing.
  one.sort();
  QCOMPARE(one, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  // The same pattern of another folder is that folder's own exclude.
  QCOMPARE(ex.values(2), QStringList{QStringLiteral("a")});
  db.close();
  RawFile raw(path);
  // Sorted by id, the list shows which duplicate survives: the first. Had the later (1,a) been
  // kept, 1|a would come after 2|a.
  QCOMPARE(raw.rows(QStringLiteral("SELECT mountpoint, pattern FROM excludes ORDER BY id")),
           (QStringList{QStringLiteral("1|a"), QStringLiteral("2|a"), QStringLiteral("1|b")}));
}

void TestMountpointDatabase::rewriteKilledPartWayKeepsOldList_data() {
  QTest::addColumn<bool>("schedules");
  QTest::newRow("excludes") << false;
  QTest::newRow("schedules") << true;
}

void TestMountpointDatabase::rewriteKilledPartWayKeepsOldList() {
  QFETCH(bool, schedules);
  QString path = ::freshFile();
  MountpointDatabase db(path);
  QCOMPARE(db.open().type(), Error::NoError);
  MExcluder::MExcludes oldEx, newEx;
  QMultiHash<int, MScheduler::MSchedulerPeriod> oldS, newS;
  // Old and new lists have the same length, so a count cannot tell them apart; the old0 to old2
  // patterns and the start day, 1 against 2, do.
  for (int i = 0; i < 3; ++i) {
    oldEx.insert(-1, QStringLiteral("old%1").arg(i));
    newEx.insert(-1, QStringLiteral("new%1").arg(i));
    oldS.insert(-1, MScheduler::MSchedulerPeriod({1, i, 0}, {1, i, 30}, -1));
    newS.insert(-1, MScheduler::MSchedulerPeriod({2, i, 0}, {2, i, 30}, -1));
  }
  QCOMPARE((schedules ? db.backupSchedule(oldS) : db.excludeList(oldEx)).type(), Error::NoError);
  // With three entries to write, a fault set to 2 falls inside the list, so a rewrite without a
  // rollback would leave a mixture.
  db.injectInsertFault(2);
  QVERIFY((schedules ? db.backupSchedule(newS) : db.excludeList(newEx)).type() != Error::NoError);
  // Zero switches the fault off again, so that the rewrite further down can succeed.
  db.injectInsertFault(0);
  if (schedules) {
    auto loaded = db.getSchedules();
    QCOMPARE(loaded.size(), 3);
    for (const auto& p : loaded) QCOMPARE(p.start.day, 1);
  } else {
    QStringList loaded = db.getExcludes().values(-1);
    loaded.sort();
    QCOMPARE(loaded.size(), 4);  // three patterns and the data folder
    QVERIFY(loaded.contains(QStringLiteral("old0")) && loaded.contains(QStringLiteral("old2")));
    QVERIFY(!loaded.join(QString()).contains(QStringLiteral("new")));
  }
  // The next rewrite goes through, and the copy table holds what it replaced.
  QCOMPARE((schedules ? db.backupSchedule(newS) : db.excludeList(newEx)).type(), Error::NoError);
  db.close();
  RawFile raw(path);
  QStringList copy = raw.rows(schedules ? QStringLiteral("SELECT start_day FROM backup_schedule_copy")
                                        : QStringLiteral("SELECT pattern FROM excludes_copy"));
  QCOMPARE(copy.size(), 3);
  // Start day 1 is stored as Monday, so Monday marks the old schedule; the new one starts on day
  // 2.
  QVERIFY(copy.first() == QStringLiteral("Monday") || copy.first().startsWith(QStringLiteral("old")));
}

void TestMountpointDatabase::schedulesKeepTheirOwnFolder() {
  MountpointDatabase db(::freshFile());
  QCOMPARE(db.open().type(), Error::NoError);
  QMultiHash<int, MScheduler::MSchedulerPeriod> s;
  // The key says -1 but the period says folder 5, and the period's own value is what gets stored.
  // The period also runs from day 7 to day 1, across the end of the week, and its ends must not be
  // swapped.
  s.insert(-1, MScheduler::MSchedulerPeriod({7, 22, 0}, {1, 6, 0}, 5));
  QCOMPARE(db.backupSchedule(s).type(), Error::NoError);
  auto loaded = db.getSchedules();
  QCOMPARE(loaded.keys(), QList<int>{5});
  QCOMPARE(loaded.value(5).start, MScheduler::MSchedulerPoint(7, 22, 0));
  QCOMPARE(loaded.value(5).end, MScheduler::MSchedulerPoint(1, 6, 0));
}

void TestMountpointDatabase::twoInstancesOnOneFile() {
  QString path = ::freshFile();
  MountpointDatabase a(path);
  MountpointDatabase b(path);
  // With one shared name, the second open would take over the first instance's connection in Qt's
  // registry.
  QVERIFY(a.connectionName() != b.connectionName());
  QCOMPARE(a.open().type(), Error::NoError);
  QCOMPARE(b.open().type(), Error::NoError);
  Mountpoint mp(QStringLiteral("x"), QStringLiteral("/x"), Mountpoint::Backup);
  QCOMPARE(a.add(&mp).type(), Error::NoError);
  // The second instance was open before the row was added and must still find it, so the lookup
  // has to go to the file.
  QVERIFY(b.contains(QStringLiteral("/x")));
}

void TestMountpointDatabase::reopenAfterClose() {
  MountpointDatabase db(::freshFile());
  QCOMPARE(db.open().type(), Error::NoError);
  db.close();
  // Closing is final for the object: opening it again fails with an error, and whoever needs the
  // file again has to build a new instance.
  Error err = db.open();
  QCOMPARE(err.errorString(), QStringLiteral("Invalid database"));
  QVERIFY(!db.isOpen());
}

MOLVO_TEST_MAIN(TestMountpointDatabase)
#include "tst_mountpointdatabase.moc"
