/*
 * Tests BackupSetup, which clears out old databases, creates or restores the backup folders on the
 * service, stores them in a new mm.db and reports through its completed signal. A TaskEmulator
 * plays the service and gets a fresh laptop device before each test. run() takes one setup to its
 * end, and stored() reads back what was left in the database. The tests at the end concern the
 * device listing instead, which MountpointManager requests before it adds a folder.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QtTest>

#include "../../protocol/taskemulator.h"
#include "backup/coordinator/backupsetup.h"
#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/folders/mountpointworker.h"
#include "emulator/backupfolders.h"
#include "emulator/fileservice.h"
#include "protocol/core/stub.h"
#include "protocol/types/device.h"
#include "testenv.h"

namespace {

QString dbFolder() {
  QString d = MolvoTest::makeTempFolder(QStringLiteral("db"));
  return d;
}

// Returns the error reported by completed. If the signal stays away for 15 seconds or arrives more
// than once, the result is an Error with a text of its own, so a test that expects NoError notices
// both.
Error run(BackupSetup& setup, const QList<DefaultFolder>& folders,
          const QMultiHash<int, DefaultExclude>& excludes = {}) {
  QSignalSpy done(&setup, &BackupSetup::completed);
  setup.start(folders, excludes);
  // completed may have been emitted inside start() already, and wait() would notice only a later
  // emission, so the spy is looked at first.
  if (done.isEmpty() && !done.wait(15000)) return Error(QStringLiteral("no completion"));
  // Gives an unwanted second completion time to arrive before the count is checked.
  QTest::qWait(20);
  if (done.size() != 1) return Error(QStringLiteral("completed %1 times").arg(done.size()));
  return done.first().first().value<Error>();
}

// Reads mm.db through a connection of its own and maps each folder's name to its status. The
// objects from getAll() are deleted here once they have been read.
QHash<QString, Mountpoint::StatusName> stored(const QString& folder) {
  MountpointDatabase db(folder + QStringLiteral("/mm.db"));
  db.open();
  QHash<QString, Mountpoint::StatusName> out;
  for (Mountpoint* mp : db.getAll()) {
    out.insert(mp->name, mp->status);
    delete mp;
  }
  return out;
}

}  // namespace

class TestBackupSetup : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void twoFoldersOneRefused();
  void deletedMountpointIsRestored();
  void restoreThatStaysDeletedEnds();
  void oldDatabasesAndCompanionsGo();
  void unremovableDatabase();
  void deviceListing();
  void addListsTheDeviceOnTheService_data();
  void addListsTheDeviceOnTheService();

 private:
  TaskEmulator service;
};

// A failure here makes Qt Test skip the tests, none of which can do without the service.
void TestBackupSetup::initTestCase() { QVERIFY(service.start()); }

void TestBackupSetup::init() {
  service.reset();
  // Removing the device before adding it again drops the backup folders that the previous test
  // created on it.
  service.emu.account().root().folders.erase(QStringLiteral("laptop"));
  service.emu.account().addDevice(QStringLiteral("laptop"));
}

void TestBackupSetup::twoFoldersOneRefused() {
  QString dir = dbFolder();
  BackupSetup setup(QStringLiteral("laptop"), dir);
  QString docs = MolvoTest::makeTempFolder(QStringLiteral("Docs"));
  QString bad = MolvoTest::makeTempFolder(QStringLiteral("bad"));
  // The folder is handed over as a symbolic link with a trailing slash. The database is later
  // asked for the canonical path of docs, so the lookup succeeds only if both were resolved.
  QString link = MolvoTest::makeTempFolder(QStringLiteral("l")) + QStringLiteral("/toDocs");
  QVERIFY(QFile::link(docs, link));
  QMultiHash<int, DefaultExclude> ex;
  // Neither entry may be stored as given: the pattern under key 5 has to end up under -1, and the
  // empty pattern has to be left out.
  ex.insert(5, DefaultExclude(QStringLiteral("*.tmp")));
  ex.insert(-1, DefaultExclude(QString()));
  // The name .. would lead out of the device's folder, so this one is refused.
  Error err = run(setup, {DefaultFolder(QStringLiteral("Docs"), link + QStringLiteral("/"), 0),
                          DefaultFolder(QStringLiteral(".."), bad, 1)},
                  ex);
  // The refused name is reported; the other folder is created all the same.
  QCOMPARE(err.type(), Error::InvalidRequest);
  QVERIFY(service.emu.account().folder(QStringLiteral("/laptop/Docs")));
  // The whole hash is compared, so the refused folder must not appear in the database at all.
  QCOMPARE(stored(dir), (QHash<QString, Mountpoint::StatusName>{{QStringLiteral("Docs"), Mountpoint::Ready}}));
  MountpointDatabase db(dir + QStringLiteral("/mm.db"));
  db.open();
  QCOMPARE(db.get(QFileInfo(docs).canonicalFilePath()).name, QStringLiteral("Docs"));
  MExcluder::MExcludes stored = db.getExcludes();
  QVERIFY(stored.values(-1).contains(QStringLiteral("*.tmp")));
  QVERIFY(!stored.values(-1).contains(QString()));
  QVERIFY(!stored.contains(5));
}

void TestBackupSetup::deletedMountpointIsRestored() {
  service.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Pics"));
  // The folder now exists on the service but is marked as deleted, a state that calls for a
  // restore, not a new folder.
  service.emu.account().remove(QStringLiteral("/laptop/Pics"));
  QString dir = dbFolder();
  BackupSetup setup(QStringLiteral("laptop"), dir);
  Error err = run(setup, {DefaultFolder(QStringLiteral("Pics"), MolvoTest::makeTempFolder(QStringLiteral("p")), 0)});
  QCOMPARE(err.type(), Error::NoError);
  // A single request is enough when the service does restore the folder.
  QCOMPARE(emu::BackupFolders::restoresAsked(service.emu, QStringLiteral("Pics")), 1);
  QVERIFY(!service.emu.account().folder(QStringLiteral("/laptop/Pics"))->deleted);
  QCOMPARE(stored(dir).value(QStringLiteral("Pics")), Mountpoint::Ready);
}

void TestBackupSetup::restoreThatStaysDeletedEnds() {
  service.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("Stuck"));
  service.emu.account().remove(QStringLiteral("/laptop/Stuck"));
  // The emulator now leaves the folder deleted whatever is asked, so only the limit of MaxRestores
  // ends the repeated requests.
  emu::BackupFolders::keepDeleted(service.emu, QStringLiteral("Stuck"));
  QString dir = dbFolder();
  BackupSetup setup(QStringLiteral("laptop"), dir);
  Error err = run(setup, {DefaultFolder(QStringLiteral("Stuck"), MolvoTest::makeTempFolder(QStringLiteral("s")), 0)});
  // Running out of attempts is no error for the setup as a whole; it shows only in the stored
  // status, which is Added where a restored folder has Ready.
  QCOMPARE(err.type(), Error::NoError);
  QCOMPARE(emu::BackupFolders::restoresAsked(service.emu, QStringLiteral("Stuck")), BackupSetup::MaxRestores);
  // Left for the backup-folder manager to create.
  QCOMPARE(stored(dir).value(QStringLiteral("Stuck")), Mountpoint::Added);
}

void TestBackupSetup::oldDatabasesAndCompanionsGo() {
  QString dir = dbFolder();
  // Mixes databases with the -journal, -wal and -shm files that SQLite keeps beside them.
  // dl.db-wal and jobs.db-shm lie here without their database, so companions must be looked for
  // even where the main file is absent.
  for (const char* f : {"/sm.db", "/sm.db-journal", "/dl.db-wal", "/jobs.db-shm", "/keep.db", "/mm.db-journal"})
    QVERIFY(MolvoTest::writeFile(dir + QLatin1String(f), "stale"));
  BackupSetup setup(QStringLiteral("laptop"), dir);
  // With no folders to create, the setup still removes the old files and leaves a new mm.db.
  QCOMPARE(run(setup, {}).type(), Error::NoError);
  for (const char* f : {"/sm.db", "/sm.db-journal", "/dl.db-wal", "/jobs.db-shm", "/mm.db-journal"})
    QVERIFY2(!QFileInfo::exists(dir + QLatin1String(f)), f);
  QVERIFY(QFileInfo::exists(dir + QStringLiteral("/keep.db")));  // not one of ours
  QVERIFY(QFileInfo::exists(dir + QStringLiteral("/mm.db")));
}

void TestBackupSetup::unremovableDatabase() {
  QString dir = dbFolder();
  // A folder where a database file should be cannot be removed as a file.
  QVERIFY(QDir().mkpath(dir + QStringLiteral("/sm.db/inside")));
  // Shows how far the removal gets: mm.db is deleted even though sm.db makes the setup fail.
  QVERIFY(MolvoTest::writeFile(dir + QStringLiteral("/mm.db"), "old"));
  BackupSetup setup(QStringLiteral("laptop"), dir);
  Error err = run(setup, {DefaultFolder(QStringLiteral("x"), MolvoTest::makeTempFolder(), 0)});
  QCOMPARE(err.type(), Error::AlreadyExists);
  QCOMPARE(err.errorString(), QStringLiteral("Unable to remove existing database %1").arg(dir + QStringLiteral("/sm.db")));
  QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/mm.db")));  // gone before, no new one made
  // What could not be removed as a file is left as it was, contents included.
  QVERIFY(QFileInfo::exists(dir + QStringLiteral("/sm.db/inside")));
}

void TestBackupSetup::deviceListing() {
  service.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("documents"));
  // The request the backup-folder manager makes before it adds a folder.
  Mftp::initialize_stubs();
  auto stub = Mftp::stub::create();
  QByteArray body;
  // Starts out as an error, so that a callback that never ran cannot pass for a success.
  Error err(QStringLiteral("not called"));
  bool called = false;
  stub->get_data(QStringLiteral("/tester/laptop"), [&](QByteArray b, Error e) {
    body = b;
    err = e;
    called = true;
  });
  QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
  QCOMPARE(err.type(), Error::NoError);
  QXmlStreamReader reader(body);
  // Device reads on from the current element, so the reader has to stand on the root element
  // first.
  QVERIFY(reader.readNextStartElement());
  Mftp::Device device(reader);
  QCOMPARE(device.mountpoints.size(), 1);
  QCOMPARE(device.mountpoints.first().name, QStringLiteral("documents"));
  // A folder below the device answers its own listing.
  called = false;
  stub->get_data(QStringLiteral("/tester/laptop/documents"), [&](QByteArray b, Error e) {
    body = b;
    err = e;
    called = true;
  });
  QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
  QCOMPARE(err.type(), Error::NoError);
  QVERIFY(!body.isEmpty());
}

void TestBackupSetup::addListsTheDeviceOnTheService_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("status");  // of the listing; 200 answers with the device
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("stored");
  // The two names differ only in case. The folder known to the service wins, and its spelling is
  // the one that gets stored.
  QTest::newRow("service spelling adopted") << "Documents" << 200 << int(Error::NoError) << "documents";
  QTest::newRow("new name") << "Music" << 200 << int(Error::NoError) << "Music";
  // The last column stays empty because the name is compared only when the folder was added
  // without an error.
  QTest::newRow("listing answers 500") << "Music" << 500 << int(Error::UnkownError) << "";
}

void TestBackupSetup::addListsTheDeviceOnTheService() {
  QFETCH(QString, name);
  QFETCH(int, status);
  QFETCH(int, error);
  QFETCH(QString, stored);
  service.emu.account().addMountpoint(QStringLiteral("laptop"), QStringLiteral("documents"));
  if (status != 200) {
    // Takes the place of the emulator's own answer for this path until the end of the test.
    service.emu.route(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/tester/laptop"),
                      [status](const emu::Request&, emu::Response& res) { emu::mfs::answerStatus(res, status); });
  }
  Mftp::initialize_stubs();
  // Uses a temporary tree of its own, separate from the folder added below, since the surroundings
  // of the data folder are kept out of backups.
  QString data = MolvoTest::makeTempFolder(QStringLiteral("data")) + QStringLiteral("/Org/App/db");
  QDir().mkpath(data);
  auto* manager = new MountpointManager(data + QStringLiteral("/mm.db"), QStringLiteral("laptop"),
                                        QStringLiteral("tester"), new MountpointWorker());
  manager->start();
  QSignalSpy added(manager, &MountpointManager::added);
  manager->add(MolvoTest::makeTempFolder(QStringLiteral("f")), name);
  // The signal carries the folder and an Error and is emitted for a failure too, so this wait also
  // ends in the row with status 500.
  QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, 10000);
  QCOMPARE(int(added.first().at(1).value<Error>().type()), error);
  if (error == int(Error::NoError)) QCOMPARE(added.first().at(0).value<Mountpoint>().name, stored);
  // Proves that the service was asked; the result for a new name such as Music would look the same
  // without any listing.
  QVERIFY(!service.emu.requests(emu::Role::FileSystem, QStringLiteral("/mfs/tester/laptop")).isEmpty());
  // The manager has no parent and belongs to the test, which stops it before deleting it.
  manager->stop(true);
  delete manager;
  if (status != 200) {
    // Later tests get the module's answer again.
    service.emu.route(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/tester/laptop"),
                      [this](const emu::Request&, emu::Response& res) {
                        // The XML is built when a request arrives, so it shows the device that
                        // init() has set up by then.
                        res.setXml(emu::FileService::deviceXml(service.emu, QStringLiteral("laptop")));
                      });
  }
}

MOLVO_TEST_MAIN(TestBackupSetup)
#include "tst_backupsetup.moc"
