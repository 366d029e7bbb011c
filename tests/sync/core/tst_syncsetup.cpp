// Setting a sync folder up on real folders.
#include <QDir>
#include <QFile>

#include "sync/core/syncsetup.h"
#include "sync/database/msyncdatabase.h"
#include "syncfixture.h"

using namespace MSync;
using SyncTest::SyncFolder;

// Runs SyncSetup on real folders, once over an existing installation and once for each kind of
// failure. Results are read back from the database and the state file, not just from the returned
// error.
class TestSyncSetup : public QObject {
  Q_OBJECT

 private slots:
  // The old database goes with its log files: a fresh database beside an old write-ahead log
  // would take the old rows back in.
  void setUpAgainReplacesTheDatabaseAndItsLogs() {
    SyncFolder f;
    QVERIFY(f.setUp());
    {
      MDao::MSyncDatabase db(f.data->databasepath, static_cast<QObject*>(nullptr));
      QVERIFY(db.isValid());
      // Built from the root folder, which exists, and then given another local path. It is the
      // marker row that must be gone after the second set-up.
      MSyncFolder extra(QFileInfo(f.local()), f.data, f.remote("old"));
      extra.moveTo(f.local("old"));
      QVERIFY(db.insertFolder(&extra));
      db.shutdown();
    }
    // Written after the shutdown, when no connection of this test uses these names any more.
    QVERIFY(MolvoTest::writeFile(f.data->databasepath + "-wal", "stale log"));
    QVERIFY(MolvoTest::writeFile(f.data->databasepath + "-shm", "stale shm"));
    QVERIFY(MolvoTest::writeFile(f.local("keep.txt"), "mine"));
    QCOMPARE(SyncSetup().start(f.data).type(), Error::NoError);
    MDao::MSyncDatabase db(f.data->databasepath, static_cast<QObject*>(nullptr));
    QVERIFY(db.isValid());
    // Just the root's row is left. Two rows would mean the old database had survived.
    QCOMPARE(db.getFoldersList().size(), 1);
    db.shutdown();
    // Setting up again replaces the database and not the user's own files.
    QCOMPARE(MolvoTest::readFile(f.local("keep.txt")), QByteArray("mine"));
    QVERIFY(syncdata::load(f.data->syncstatefilepath()).second);
  }

  void failures_data() {
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("type");
    QTest::newRow("database folder missing") << "database" << int(Error::DatabaseError);
    QTest::newRow("folder cannot be made") << "local" << int(Error::DoesNotExist);
  }
  void failures() {
    QFETCH(QString, broken);
    QFETCH(int, type);
    SyncFolder f;
    if (broken == "database") f.data->databasepath = f.base + "/nowhere/deeper/sync.db";
    if (broken == "local") {
      QVERIFY(MolvoTest::writeFile(f.base + "/file", "x"));
      // The parent is a regular file, so no folder can be created below it, whatever the
      // permissions.
      f.data->local = f.base + "/file/Sync";
    }
    QCOMPARE(int(SyncSetup().start(f.data).type()), type);
    // A failed set-up leaves no state file, so the folder is not later taken for one that is
    // ready.
    QVERIFY(!QFile::exists(f.data->syncstatefilepath()));
  }
};

MOLVO_TEST_MAIN(TestSyncSetup)
#include "tst_syncsetup.moc"
