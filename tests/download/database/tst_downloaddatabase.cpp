/*
 * Checks the download queue's SQLite table: opening, adding with duplicates and failures, reading,
 * updating and deleting records, and the sharing of one commit between steps. Records enter
 * through addRecords(), come back as Started from getReadyRecords(), and change their rows only
 * when addUpdate() or addDelete() is followed by the matching commit call. beginStep() and
 * endStep() bracket work whose transaction may stay open across steps. The hold interval is
 * static, so a test that changes it has to put it back.
 */
#include <QFile>
#include <QQueue>
#include <QSqlQuery>

#include "download/database/downloaddatabase.h"
#include "testenv.h"

using Record = DownloadDatabase::Record;

class TestDownloadDatabase : public QObject {
  Q_OBJECT

  static Record record(const QString& local, int queue = -1, qint64 size = 10) {
    // Only path, queue and size vary between tests; queue -1 is the default and is counted under
    // that number like the others.
    auto r = std::make_shared<DownloadDatabase::DownloadRecord>();
    r->localpath = local;
    r->remotepath = QStringLiteral("/u/dev/mp/") + local;
    r->queue = queue;
    r->size = size;
    r->callerid = 7;
    r->checksum = QStringLiteral("0123456789abcdef0123456789abcdef");
    r->modified = 4000000000u;  // beyond signed 32 bits: stored unsigned
    return r;
  }

 private slots:
  void openingEmptiesAndRefusesTwice() {
    const QString dir = MolvoTest::makeTempFolder();
    {
      // The block ends the first database object before a second one opens the same folder.
      DownloadDatabase db(dir);
      QCOMPARE(db.openDatabase().type(), Error::NoError);
      QQueue<Record> q{{record("a"), record("b")}};
      QCOMPARE(db.addRecords(q).total.files, 2);
      QCOMPARE(db.openDatabase().type(), Error::AlreadyStarted);
      db.close();
    }
    DownloadDatabase again(dir);
    QCOMPARE(again.openDatabase().type(), Error::NoError);
    QQueue<Record> q{{record("a")}};
    // The row of the earlier run is gone, so the same path is not a duplicate.
    QCOMPARE(again.addRecords(q).total.files, 1);
    again.close();
  }

  void unmakeableFolder() {
    const QString dir = MolvoTest::makeTempFolder();
    QVERIFY(MolvoTest::writeFile(dir + "/file", "x"));
    // The parent of sub is a plain file, so the folder can't be created. The close() at the end
    // shows that closing is allowed after a failed open.
    DownloadDatabase db(dir + "/file/sub");
    const Error e = db.openDatabase();
    QCOMPARE(e.type(), Error::DoesNotExist);
    QCOMPARE(e.message(), QStringLiteral("The database folder did not exist"));
    db.close();
  }

  void addCountsPerQueueAndHandsBackDuplicates() {
    DownloadDatabase db(MolvoTest::makeTempFolder());
    QVERIFY(db.openDatabase().type() == Error::NoError);
    // The local path alone decides what is a duplicate: the second "a" is handed back although its
    // queue and size differ. That leaves 5 + 7 + 1 = 13 bytes, with two files in queue 3 and one
    // byte in queue -1.
    QQueue<Record> q{{record("a", 3, 5), record("a", -1, 6), record("b", 3, 7), record("c", -1, 1)}};
    const DownloadDatabase::AddResult r = db.addRecords(q);
    QVERIFY(q.isEmpty());
    QCOMPARE(r.total.files, 3);
    QCOMPARE(r.total.bytes, qint64(13));
    QCOMPARE(r.perQueue.value(3).files, 2);
    QCOMPARE(r.perQueue.value(-1).bytes, qint64(1));
    QCOMPARE(r.duplicates.size(), 1);
    QCOMPARE(r.duplicates.first()->size, qint64(6));

    const auto ready = db.getReadyRecords(50);
    QCOMPARE(ready.records.size(), 3);
    QCOMPARE(ready.records.first()->modified, 4000000000u);
    QCOMPARE(ready.records.first()->state, DownloadDatabase::DownloadRecord::Started);
    // The returned objects already say Started, but the two rows of queue 3 still count as queued.
    QCOMPARE(db.getQueuedFromQueue(3).records.size(), 2);
    // Rows stay Queued until their new state is committed.
    for (const Record& rec : ready.records) db.addUpdate(rec);
    db.commitUpdates();
    QCOMPARE(db.getReadyRecords(50).records.size(), 0);
    QCOMPARE(db.queuedHint(), 0);
    db.close();
  }

  void failedInsertIsHandedBackNotCounted() {
    const QString dir = MolvoTest::makeTempFolder();
    DownloadDatabase db(dir);
    QVERIFY(db.openDatabase().type() == Error::NoError);
    // RAISE(ABORT) undoes just the failing insert and leaves the transaction open, so "good" is
    // still stored from the same batch.
    QSqlQuery(db.conn()).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON requests WHEN NEW.localpath = 'bad' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    QQueue<Record> q{{record("good"), record("bad")}};
    const auto r = db.addRecords(q);
    QCOMPARE(r.total.files, 1);
    QCOMPARE(r.failed.size(), 1);
    QCOMPARE(r.failed.first()->localpath, QStringLiteral("bad"));
    QCOMPARE(db.getReadyRecords(10).records.size(), 1);
    db.close();
  }

  // Steps share one commit until it has been open for the interval or holds enough rows; what
  // they wrote is read back before that. A commit that fails hands back the requests it stored,
  // whose rows it took with it, so that they can still be answered.
  void stepsShareACommit() {
    // Ten minutes, far longer than the test runs, so that until it is changed below only the
    // number of rows can end a hold.
    DownloadDatabase::setHoldInterval(600000);
    DownloadDatabase db(MolvoTest::makeTempFolder());
    QVERIFY(db.openDatabase().type() == Error::NoError);
    QQueue<Record> q;
    for (int i = 0; i < DownloadDatabase::HoldRows + 10; ++i) q.enqueue(record(QStringLiteral("f%1").arg(i)));
    QCOMPARE(db.addRecords(q).total.files, DownloadDatabase::HoldRows + 10);

    db.beginStep();
    const auto first = db.getReadyRecords(3);
    for (const Record& rec : first.records) db.addUpdate(rec);
    db.commitUpdates();
    QVERIFY(db.endStep().isEmpty());
    QVERIFY(db.holdsChanges());
    db.beginStep();  // joins the held transaction
    db.addDelete(first.records.first()->id);
    db.commitDeletes();
    QQueue<Record> more{{record("joined")}};
    QCOMPARE(db.addRecords(more).total.files, 1);
    QVERIFY(db.endStep().isEmpty());
    QVERIFY(db.holdsChanges());
    // HoldRows + 10 rows, less the three now started, plus "joined", makes HoldRows + 8. The
    // deleted row was one of the three. The read sees these changes although they are not
    // committed.
    QCOMPARE(db.getReadyRecords(1000).records.size(), DownloadDatabase::HoldRows + 8);
    // Enough rows end the hold at once, however soon.
    db.beginStep();
    const auto many = db.getReadyRecords(DownloadDatabase::HoldRows);
    for (const Record& rec : many.records) db.addUpdate(rec);
    db.commitUpdates();
    QVERIFY(db.endStep().isEmpty());
    QVERIFY(!db.holdsChanges());

    // A commit refused at its end (a deferred constraint stands in for a full disk).
    QSqlQuery setup(db.conn());
    QVERIFY(setup.exec(QStringLiteral("PRAGMA foreign_keys=ON")));
    QVERIFY(setup.exec(QStringLiteral(
        "CREATE TABLE guard (request REFERENCES requests(id) DEFERRABLE INITIALLY DEFERRED)")));
    db.beginStep();
    QQueue<Record> lost{{record("x"), record("y")}};
    QCOMPARE(db.addRecords(lost).total.files, 2);
    // No request has this id. Being deferred, the constraint accepts the insert and fails only at
    // the commit, which takes x and y down with it.
    QVERIFY(QSqlQuery(db.conn()).exec(QStringLiteral("INSERT INTO guard VALUES (999999)")));
    QVERIFY(db.endStep().isEmpty());
    // Forces the commit that endStep() had put off, and returns the lost requests in the order
    // they were added.
    const QList<Record> back = db.commitHeld();
    QVERIFY(!db.holdsChanges());
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0)->localpath, QStringLiteral("x"));
    QCOMPARE(back.at(1)->localpath, QStringLiteral("y"));
    const auto left = db.getReadyRecords(1000);
    // Of the HoldRows + 8 queued rows, HoldRows were started, which leaves 8. The failed commit
    // must not touch those.
    QCOMPARE(left.records.size(), 8);
    for (const Record& rec : left.records) QVERIFY(rec->localpath != "x" && rec->localpath != "y");

    // The interval ends a hold, and so does closing.
    DownloadDatabase::setHoldInterval(0);
    // With an interval of 0 the step is committed as soon as it ends. This works because the
    // rollback also removed the offending guard row.
    db.beginStep();
    QQueue<Record> late{{record("late")}};
    db.addRecords(late);
    QVERIFY(db.endStep().isEmpty());
    QVERIFY(!db.holdsChanges());
    DownloadDatabase::setHoldInterval(600000);
    db.beginStep();
    db.addDelete(1);
    db.commitDeletes();
    db.close();
    QVERIFY(!db.holdsChanges());
    // Restores the default for the tests that follow, as the setting is shared by all databases of
    // the process.
    DownloadDatabase::setHoldInterval(DownloadDatabase::HoldMs);
  }

  void deletes() {
    DownloadDatabase db(MolvoTest::makeTempFolder());
    QVERIFY(db.openDatabase().type() == Error::NoError);
    QQueue<Record> q{{record("a"), record("b"), record("c")}};
    db.addRecords(q);
    const auto rows = db.getReadyRecords(1);
    // Only a committed update turns the row into Started. Without it clearAllBut() would delete
    // this row along with the other two, and the later delete would prove nothing.
    db.addUpdate(rows.records.first());
    db.commitUpdates();
    QCOMPARE(db.clearAllBut(DownloadDatabase::DownloadRecord::Started).type(), Error::NoError);
    QCOMPARE(db.getReadyRecords(10).records.size(), 0);
    QCOMPARE(db.remove(999).type(), Error::NoError);  // logged, not an error
    db.addDelete(rows.records.first()->id);
    db.commitDeletes();
    QSqlQuery count(db.conn());
    QVERIFY(count.exec(QStringLiteral("SELECT count(1) FROM requests")) && count.next());
    QCOMPARE(count.value(0).toInt(), 0);
    db.close();
    // On a closed database the same call is an error, whereas an unknown id on an open one is not.
    QCOMPARE(db.remove(1).type(), Error::InvalidState);
  }
};

MOLVO_TEST_MAIN(TestDownloadDatabase)
#include "tst_downloaddatabase.moc"
