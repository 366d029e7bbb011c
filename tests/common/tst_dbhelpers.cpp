/*
 * Exercises the schema helper functions on a small SQLite file, then the life of a
 * DatabaseTemplate subclass: open, set-up, failure, close, reopen and file permissions. Each test
 * starts with a fresh folder and a plain connection that holds one table and one index; tests that
 * need a template database add their own file in that folder. Results are often confirmed from
 * outside the object under test, through Qt's connection registry, a second connection or the file
 * system. Connections are registered by name, so handles and queries have to be gone before a name
 * is removed.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <sys/stat.h>

#include "common/databasetemplate.h"
#include "common/dbhelpers.h"
#include "testenv.h"

namespace {

// A database whose set-up creates one table and can be told to fail afterwards.
class SampleDb : public MDao::DatabaseTemplate {
 public:
  using DatabaseTemplate::DatabaseTemplate;
  // Read only after the table has been created, so a failing set-up leaves real work behind to be
  // rolled back.
  bool failSetup = false;
  // Counts failed runs too; a value of 1 after two opens shows that the second one never reached
  // the set-up.
  int setups = 0;

 protected:
  // IF NOT EXISTS lets the set-up run again on a file that already holds the table and its rows.
  Error initializeDatabase() override {
    ++setups;
    QSqlQuery q(conn());
    if (!q.exec("CREATE TABLE IF NOT EXISTS items (id INTEGER PRIMARY KEY, Name TEXT)")) {
      return Error(Error::DatabaseError, "create failed");
    }
    if (failSetup) return Error(Error::DatabaseError, "migration failed");
    return Error();
  }
};

// Opens a plain connection on a file for checks from outside the object under test.
QSqlDatabase openPlain(const QString& name, const QString& path) {
  // The connection stays registered under this name after the returned handle is gone, so each
  // caller ends with removeDatabase(name).
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
  db.setDatabaseName(path);
  db.open();
  return db;
}

// Gives the permission bits alone, or -1 when stat fails, so a missing file can't match an
// expected mode. A regular file's 0100644 becomes 0644. Links are followed, so the mode is that of
// the target.
int modeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

}  // namespace

class TestDbHelpers : public QObject {
  Q_OBJECT

  QString m_dir;
  QSqlDatabase m_db;

 private slots:
  // Qt Test runs this before every test function and every data row, so a test may drop the table
  // or close the connection without affecting the next.
  void init() {
    m_dir = MolvoTest::makeTempFolder("db");
    m_db = openPlain("helpers", m_dir + "/h.db");
    QVERIFY(m_db.isOpen());
    QSqlQuery q(m_db);
    QVERIFY(q.exec("CREATE TABLE mounts (id INTEGER, Name TEXT)"));
    QVERIFY(q.exec("CREATE INDEX mounts_id ON mounts(id)"));
  }
  void cleanup() {
    // The order matters: removeDatabase expects no handle to be left, so the member is overwritten
    // with an empty one first. Closing again is harmless for tests that have already closed it.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase("helpers");
  }

  void hasTable() {
    // Starts as true so that the check below proves a successful call clears the flag, rather than
    // leaving it untouched.
    bool error = true;
    QVERIFY(MDao::database_has_table("mounts", m_db, &error));
    QVERIFY(!error);
    error = true;
    QVERIFY(!MDao::database_has_table("missing", m_db, &error));
    QVERIFY(!error);
    // An index is not a table, even under a table's name lookup.
    QVERIFY(!MDao::database_has_table("mounts_id", m_db, &error));
    // A value with quotes is bound, never spliced.
    QVERIFY(!MDao::database_has_table("x' OR '1'='1", m_db, &error));
    QVERIFY(!error);

    // On a closed connection the answer is false, just as for a missing table; only the error flag
    // tells the two apart. It is reset to false first, to show that the call sets it.
    m_db.close();
    error = false;
    QVERIFY(!MDao::database_has_table("mounts", m_db, &error));
    QVERIFY(error);
  }

  void hasColumn() {
    bool error = true;
    QVERIFY(MDao::table_has_column("mounts", "Name", m_db, &error));
    QVERIFY(!error);
    QVERIFY(!MDao::table_has_column("mounts", "name", m_db, &error));  // case-sensitive
    QVERIFY(!error);
    QVERIFY(!MDao::table_has_column("missing", "id", m_db, &error));
    m_db.close();
    QVERIFY(!MDao::table_has_column("mounts", "id", m_db, &error));
    QVERIFY(error);
  }

  void hasIndex() {
    bool error = true;
    QVERIFY(MDao::table_has_index("mounts", "mounts_id", m_db, &error));
    QVERIFY(!error);
    // The index exists but belongs to another table, so both names have to match.
    QVERIFY(!MDao::table_has_index("other", "mounts_id", m_db, &error));
    QVERIFY(!MDao::table_has_index("mounts", "nope", m_db, &error));
    QVERIFY(!error);
    m_db.close();
    QVERIFY(!MDao::table_has_index("mounts", "mounts_id", m_db, &error));
    QVERIFY(error);
  }

  void addColumnOnce() {
    bool error = false;
    // The helpers return a QSqlError, where an invalid one means success; hence the negation.
    QVERIFY(!MDao::table_add_column_if_hasnot("mounts", "mwc_suspended", m_db).isValid());
    QVERIFY(MDao::table_has_column("mounts", "mwc_suspended", m_db, &error));
    // The second call finds the column and runs no ALTER TABLE (which would fail).
    QVERIFY(!MDao::table_add_column_if_hasnot("mounts", "mwc_suspended", m_db).isValid());
    // The unconditional variant does fail on a duplicate column, which shows that the call before
    // it skipped the statement.
    QVERIFY(MDao::table_add_column("mounts", "mwc_suspended", m_db).isValid());
    // The column argument may carry a type as well: "size INTEGER" adds a column that is then
    // found as "size".
    QVERIFY(!MDao::table_add_column("mounts", "size INTEGER", m_db).isValid());
    QVERIFY(MDao::table_has_column("mounts", "size", m_db, &error));
  }

  void addColumnFailures() {
    // PRAGMA on a missing table succeeds with no rows, so the ALTER TABLE reports the error.
    const QSqlError missing = MDao::table_add_column_if_hasnot("missing", "c", m_db);
    QCOMPARE(missing.type(), QSqlError::StatementError);
    m_db.close();
    const QSqlError closed = MDao::table_add_column_if_hasnot("mounts", "c", m_db);
    // With the connection closed the column check itself fails, and that is reported as a
    // connection error with its own text instead of going on to ALTER TABLE.
    QCOMPARE(closed.type(), QSqlError::ConnectionError);
    QCOMPARE(closed.driverText(), QString("Failed to call table_has_column"));
    QCOMPARE(closed.databaseText(), QString());
  }

  void dropTable() {
    bool error = false;
    QVERIFY(!MDao::drop_table("mounts", m_db).isValid());
    QVERIFY(!MDao::database_has_table("mounts", m_db, &error));
    // Dropping a table that is already gone is an error, not a silent success.
    QVERIFY(MDao::drop_table("mounts", m_db).isValid());
  }

  void queryText() {
    QSqlQuery q(m_db);
    q.prepare("INSERT INTO mounts (id, Name) VALUES (:id, :name)");
    q.bindValue(":id", 7);
    q.bindValue(":name", "docs");
    // Values are put in without quotes (docs, not 'docs'), so the text is for reading and not for
    // running again.
    QCOMPARE(MDao::toString(q), QString("INSERT INTO mounts (id, Name) VALUES (7, docs)"));
    // Replacing ":name" first turns "SELECT :name, :name2" into "SELECT a, a2"; no ":name2" is
    // left for the value b.
    QSqlQuery p(m_db);
    p.prepare("SELECT :name, :name2");
    p.bindValue(":name", "a");
    p.bindValue(":name2", "b");
    // A placeholder that prefixes another is replaced inside it too.
    QCOMPARE(MDao::toString(p), QString("SELECT a, a2"));
  }

  void uniqueHash() {
    const QString h = MDao::unique_hash("abc");
    // Only the form, 40 lowercase hex digits, is fixed here, not the value for a given input.
    QVERIFY(QRegularExpression("^[0-9a-f]{40}$").match(h).hasMatch());
    QVERIFY(MDao::unique_hash("abd") != h);
  }

  void openCreatesFolderAndRunsSetup() {
    const QString path = m_dir + "/new/deeper/s.db";
    SampleDb db("sample-open", path);
    QVERIFY(!db.isOpen());
    QVERIFY(!db.conn().isValid());
    const Error e = db.openDatabase();
    QCOMPARE(e.type(), Error::NoError);
    QVERIFY(db.isOpen());
    QVERIFY(QFile::exists(path));
    QCOMPARE(db.name(), QString("sample-open"));
    QCOMPARE(db.path(), path);
    QSqlDatabase c = db.conn();
    bool error = true;
    QVERIFY(MDao::database_has_table("items", c, &error));
    // This copy of the handle has to go before close(false) below, which removes the connection
    // from the registry.
    c = QSqlDatabase();

    // A second open leaves the first connection alone.
    const Error again = db.openDatabase();
    QCOMPARE(again.type(), Error::AlreadyStarted);
    QCOMPARE(again.message(), QString());
    QVERIFY(db.conn().isOpen());
    QCOMPARE(db.setups, 1);

    db.close(false);
    QVERIFY(!db.isOpen());
    QVERIFY(!db.conn().isValid());
    QVERIFY(!QSqlDatabase::contains("sample-open"));
  }

  void emptyPath() {
    SampleDb db("sample-empty", QString());
    const Error e = db.openDatabase();
    QCOMPARE(e.type(), Error::InvalidState);
    QCOMPARE(e.message(), QString("Cannot create database from null"));
    // The path is refused before a connection is registered, so there is nothing to remove
    // afterwards.
    QVERIFY(!QSqlDatabase::contains("sample-empty"));
    QVERIFY(!db.isOpen());
  }

  void unopenableFile() {
    // The path is a folder, so SQLite cannot open it as a database file.
    SampleDb db("sample-dir", m_dir);
    const Error e = db.openDatabase();
    QCOMPARE(e.type(), Error::InvalidState);
    QVERIFY2(e.message().startsWith("Unable to open database " + m_dir + " - "), qPrintable(e.message()));
    QVERIFY(!db.isOpen());
    QVERIFY(QSqlDatabase::contains("sample-dir"));  // registered but closed
    // A failed open leaves the name registered, unlike a failed set-up, so the test removes it
    // itself.
    QSqlDatabase::removeDatabase("sample-dir");
  }

  void failedSetupRollsBack() {
    const QString path = m_dir + "/fail.db";
    SampleDb db("sample-fail", path);
    db.failSetup = true;
    const Error e = db.openDatabase();
    QCOMPARE(e.type(), Error::DatabaseError);
    QCOMPARE(e.message(), QString("migration failed"));
    QVERIFY(!db.isOpen());
    QVERIFY(!QSqlDatabase::contains("sample-fail"));
    {
      // A separate connection sees only what was committed to the file. The block ends its handle
      // before the name is removed.
      QSqlDatabase check = openPlain("check-fail", path);
      bool error = true;
      // The set-up created this table before it failed, so its absence shows the rollback.
      QVERIFY(!MDao::database_has_table("items", check, &error));
      QVERIFY(!error);
      check.close();
    }
    QSqlDatabase::removeDatabase("check-fail");

    // Fixed, the same object opens and keeps the table this time.
    db.failSetup = false;
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    db.close(false);
  }

  void reopenAfterKeepingConnection() {
    SampleDb db("sample-keep", m_dir + "/keep.db");
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    {
      // The block destroys the query, and the handle it holds, before the connection is closed.
      QSqlQuery q(db.conn());
      QVERIFY(q.exec("INSERT INTO items (Name) VALUES ('kept')"));
    }
    db.close(true);
    QVERIFY(QSqlDatabase::contains("sample-keep"));
    // Passing false keeps database() from opening the connection itself, which would make this
    // check fail.
    QVERIFY(!QSqlDatabase::database("sample-keep", false).isOpen());
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    {
      QSqlQuery q(db.conn());
      QVERIFY(q.exec("SELECT Name FROM items"));
      QVERIFY(q.next());
      QCOMPARE(q.value(0).toString(), QString("kept"));
    }
    db.close(false);

    // Another name and file after setDatabaseName.
    db.setDatabaseName("sample-other", m_dir + "/other.db");
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    QCOMPARE(db.conn().connectionName(), QString("sample-other"));
    QVERIFY(QFile::exists(m_dir + "/other.db"));
    db.close(false);
  }

  // A database and its side files are the user's alone: made so when the database is first
  // opened (SQLite gives the log and shared-memory files the database's mode), and narrowed
  // when an earlier version left them readable by others. The folder made for it is 0700.
  void databaseFilesArePrivate_data() {
    QTest::addColumn<bool>("existing");
    QTest::newRow("first open") << false;
    QTest::newRow("earlier files readable by others") << true;
  }
  void databaseFilesArePrivate() {
    QFETCH(bool, existing);
    const QString folder = m_dir + (existing ? "/old" : "/first");
    const QString path = folder + "/s.db";
    if (existing) {
      QVERIFY(QDir().mkpath(folder));
      for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        QVERIFY(MolvoTest::writeFile(path + side, QByteArray()));
        QVERIFY(::chmod(QFile::encodeName(path + side).constData(), 0644) == 0);
      }
      // Only the empty main file and journal stay; SQLite takes an empty main file as a new
      // database and makes its own log files.
      QFile::remove(path + "-wal");
      QFile::remove(path + "-shm");
      {
        QSqlDatabase c = openPlain("sample-earlier", path);
        QSqlQuery q(c);
        QVERIFY(q.exec("PRAGMA journal_mode=WAL"));
        QVERIFY(q.exec("CREATE TABLE t (x)"));
      }
      QSqlDatabase::removeDatabase("sample-earlier");
      // SQLite normally deletes the log and shared-memory files when the last connection closes,
      // so only those still present are changed.
      for (const char* side : {"", "-wal", "-shm"})
        if (QFile::exists(path + side)) QVERIFY(::chmod(QFile::encodeName(path + side).constData(), 0644) == 0);
    }
    SampleDb db("sample-private", path);
    QCOMPARE(db.openDatabase().type(), Error::NoError);
    {
      QSqlQuery q(db.conn());
      // In WAL mode a write creates the side files, and they stay while db is open, so the loop
      // below has them to check.
      QVERIFY(q.exec("PRAGMA journal_mode=WAL"));
      QVERIFY(q.exec("INSERT INTO items (Name) VALUES ('a')"));
    }
    QStringList seen;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
      if (!QFile::exists(path + side)) continue;
      seen << QString::fromLatin1(side);
      QVERIFY2(modeOf(path + side) == 0600, qPrintable(path + side + " " + QString::number(modeOf(path + side), 8)));
    }
    // Guards against the loop passing because it skipped the side files as absent.
    QVERIFY(seen.contains("-wal"));
    // Only checked where opening made the folder; in the other row the test made it with mkpath.
    if (!existing) QCOMPARE(modeOf(folder), 0700);
    db.close(false);
  }

  // Nothing standing at the database's name in another's stead is narrowed or followed.
  void linkAtTheNameIsLeftAlone() {
    const QString target = m_dir + "/elsewhere.txt";
    QVERIFY(MolvoTest::writeFile(target, "x"));
    // Set explicitly so that the later comparison does not depend on the umask.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    const QString path = m_dir + "/linked.db";
    QVERIFY(QFile::link(target, path));
    QVERIFY(!MDao::makeDatabasePrivate(path));
    QCOMPARE(modeOf(target), 0644);
    // With false as second argument a missing file is reported as failure and not created.
    QVERIFY(!MDao::makeDatabasePrivate(m_dir + "/missing.db", false));
    QVERIFY(!QFile::exists(m_dir + "/missing.db"));
  }
};

MOLVO_TEST_MAIN(TestDbHelpers)
#include "tst_dbhelpers.moc"
