/*
 * Checks the two stores behind downloads: the list of jobs, and the queue of files that a single
 * job owns. Each test opens a database in a temporary folder, changes it through the class's own
 * calls and compares what those calls report and what is read back. Calls made before
 * openDatabase() must answer NotOpen. The job test also closes and reopens its file, so its later
 * checks read stored rows.
 */
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

#include "download/database/downloadjobdatabase.h"
#include "download/database/jobdatabase.h"
#include "testenv.h"

using File = DownloadJobDatabase::File;

class TestJobDatabases : public QObject {
  Q_OBJECT

  static File file(const QString& uri, qint64 bytes = 10) {
    File f;
    f.uri = uri;
    // For "/u/a/3" the filename is "3" and relativeuri is "u/a/3".
    f.filename = uri.section('/', -1);
    f.relativeuri = uri.mid(1);
    f.bytes = bytes;
    f.status = File::Added;
    // Must not survive add(): filesAddGetAndCount reads attempts back as 0.
    f.attempts = 9;
    // Above 2147483647, so a signed 32-bit conversion on the way in or out would change it.
    f.modified = 4000000000u;
    return f;
  }

 private slots:
  void jobsKeepTheirRowsAndIds() {
    const QString path = MolvoTest::makeTempFolder() + "/db/jobs.db";
    int firstId = 0;
    {
      JobDatabase db(QStringLiteral("JobDatabase"), path);
      QCOMPARE(db.add(*std::make_unique<JobDatabase::Job>()).type(), Error::NotOpen);
      QCOMPARE(db.get().error.type(), Error::NotOpen);
      QCOMPARE(db.openDatabase().type(), Error::NoError);
      DownloadJobDescription d;
      d.name = "n1";
      d.uri = "u";
      d.files = 3;
      d.bytes = 5000000000;
      d.maxpathlength = 40;
      JobDatabase::Job a = JobDatabase::Job::fromDescription(d);
      // Copied before a is added, so b carries no id taken from the database.
      JobDatabase::Job b = a;
      QCOMPARE(db.add(a).type(), Error::NoError);
      QCOMPARE(db.add(b).type(), Error::NoError);
      QVERIFY(b.id > a.id);
      firstId = a.id;
      QCOMPARE(db.remove(b.id).type(), Error::NoError);
      // This copy already carries a's id, and add() must still give it a new one.
      JobDatabase::Job c = a;
      QCOMPARE(db.add(c).type(), Error::NoError);
      QVERIFY(c.id > b.id);  // never reused
      QCOMPARE(db.get(12345).id, 0);
      // Removing or updating an id that has no row counts as success.
      QCOMPARE(db.remove(12345).type(), Error::NoError);
      QCOMPARE(db.update(12345, JobDatabase::Job::Paused).type(), Error::NoError);
      db.close(false);
    }
    JobDatabase db(QStringLiteral("JobDatabase"), path);
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    const auto all = db.get();
    // Jobs a and c; b was removed before the close.
    QCOMPARE(all.jobs.size(), 2);
    const JobDatabase::Job a = db.get(firstId);
    QCOMPARE(a.bytes, qint64(5000000000));
    QCOMPARE(a.maxpathlength, 0);  // not stored
    // Written past the class, to store a status number it has no name for.
    QSqlQuery(db.conn()).exec(QStringLiteral("UPDATE jobs SET status = 7"));
    QCOMPARE(toString(db.get(firstId).status), QStringLiteral("Job::Invalid"));
    db.close(false);
  }

  void filesAddGetAndCount() {
    const QString path = MolvoTest::makeTempFolder() + "/jobs/dljdb.1.db.db";
    DownloadJobDatabase db(QStringLiteral("job1"), path);
    QList<File> none;
    QCOMPARE(db.add(none).error.type(), Error::NotOpen);
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    QList<File> files;
    for (int i = 0; i < 25; ++i) files << file(QStringLiteral("/u/a/%1").arg(i));
    files << file("/u/a/3");  // the same remote file twice, same revision: taken once
    File newer = file("/u/a/4", 30);
    newer.revision = 2;  // a later revision of a file replaces the earlier one
    files << newer;
    const auto added = db.add(files);
    QCOMPARE(added.count, 25);
    // 24 files of 10 bytes plus the newer /u/a/4 with 30 make 270; the repeated /u/a/3 adds
    // nothing.
    QCOMPARE(added.bytes, qint64(270));
    // add() empties the caller's list.
    QVERIFY(files.isEmpty());

    const auto batch = db.get(10, 7);
    QCOMPARE(batch.count, 10);
    QCOMPARE(batch.ids.size(), 10);
    QCOMPARE(batch.files.first().jobid, 7);
    QCOMPARE(batch.files.first().attempts, 0);
    QCOMPARE(batch.files.first().modified, 4000000000u);

    QList<File> started = batch.files;
    for (File& f : started) f.localpath = "/t/" + f.relativeuri;
    QCOMPARE(db.update(started, File::Started).rows, 10);
    QCOMPARE(db.update(started.at(0).id, 2, File::Completed).rows, 1);
    QCOMPARE(db.update(started.at(1).id, 1, File::Error).rows, 1);
    // 25 less the completed one; the file in Error still counts.
    QCOMPARE(db.recount().files, 24);
    // Everything but the completed file goes back to Added: 9 started, 1 error.
    QCOMPARE(db.reset().rows, 24);
    // The 24 are 8 still Started, 1 in Error and 15 never updated.
    QCOMPARE(db.get(100, 1).count, 24);

    // Refused while the database is open, so close() has to come first.
    QCOMPARE(db.remove().type(), Error::AlreadyStarted);
    db.close(false);
    QCOMPARE(db.remove().type(), Error::NoError);
    QVERIFY(!QFileInfo::exists(path));
    // The client's own file is deleted, not handed to the user's trash.
    QVERIFY(QDir(qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share") + "/Trash/files")
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                .isEmpty());
  }

  void emptyRecount() {
    DownloadJobDatabase db(QStringLiteral("job2"), MolvoTest::makeTempFolder() + "/x.db");
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    const auto r = db.recount();
    QCOMPARE(r.error.type(), Error::NoError);
    // With no rows the totals must be plain zeros, without an error.
    QCOMPARE(r.files, 0);
    QCOMPARE(r.bytes, qint64(0));
    QCOMPARE(DownloadJobDatabase::toString(File::Status(9)), QStringLiteral("File::Invalid"));
    db.close(false);
  }
};

MOLVO_TEST_MAIN(TestJobDatabases)
#include "tst_jobdatabases.moc"
