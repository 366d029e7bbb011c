/*
 * Runs the crash file cache against a real SQLite file, with a fresh temporary folder for each
 * test. HelpfulFile records go in through add and update and come back as a Cache::List, whose
 * wash then thins out a list of found files. A Peek reads or prepares the same database over a
 * connection of its own, so results can be checked without the cache. Connections live in Qt's
 * process-wide registry, so the cache is closed after each test.
 */
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "common/dbhelpers.h"
#include "crashreporter/cache.h"
#include "testenv.h"

using Crashreporter::Cache;
using Crashreporter::HelpfulFile;

namespace {

HelpfulFile record(const QString& path, quint32 time, qint64 size = 10, int attempts = 0,
                   bool known = false) {
  HelpfulFile f;
  f.type = HelpfulFile::Logfile;
  f.path = path;
  f.time = time;
  f.size = size;
  f.attempts = attempts;
  f.known = known;
  f.valid = true;
  return f;
}

// A second, private look at c.db, beside the cache's own connection.
struct Peek {
  QString name;
  // Connection names are shared by the whole process, so the object's address makes each one
  // unique while several of these exist. A copy would carry the same name, and the first
  // destructor would remove the connection from under the other.
  explicit Peek(const QString& file) : name(QStringLiteral("peek-%1").arg(quintptr(this))) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(file);
    db.open();
  }
  ~Peek() {
    // The handle is a temporary that ends with this statement, so it no longer refers to the
    // connection when removeDatabase runs. Passing false keeps the look-up from opening the
    // database again.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
  }
  QSqlDatabase db() { return QSqlDatabase::database(name, false); }
  bool hasIndex(const QString& index) {
    QSqlDatabase d = db();
    bool error = false;
    return MDao::table_has_index("c", index, d, &error) && !error;
  }
  QVariant value(const QString& sql) {
    QSqlQuery q(db());
    // A failed statement and an empty result both give an invalid QVariant; otherwise only the
    // first column of the first row is returned.
    if (!q.exec(sql) || !q.next()) return QVariant();
    return q.value(0);
  }
};

}  // namespace

// The crash database "c.db": its table, its rows and how found files are washed through it.
class TestCache : public QObject {
  Q_OBJECT

  QString appdir;
  Cache cache;

 private slots:
  void init() {
    appdir = MolvoTest::makeTempFolder();
    // The new cache only knows its folder. Each test decides itself when to open it, since some
    // need the file prepared first or the cache still closed.
    cache = Cache(appdir);
  }
  void cleanup() { cache.close(); }

  void openCreatesTableAndIndexes() {
    QCOMPARE(cache.databasepath(), appdir + "/c.db");
    QVERIFY(!QFile::exists(appdir + "/c.db"));
    QCOMPARE(cache.open().type(), Error::NoError);
    QVERIFY(QFile::exists(appdir + "/c.db"));
    Peek peek(appdir + "/c.db");
    QSqlDatabase db = peek.db();
    bool error = true;
    QVERIFY(MDao::database_has_table("c", db, &error));
    QVERIFY(peek.hasIndex("unique_file_path_time"));
    QVERIFY(peek.hasIndex("file_path_idx"));

    const Cache::List list = cache.get();
    QCOMPARE(list.error.type(), Error::NoError);
    QVERIFY(list.files.isEmpty());
  }

  void existingTableIsKept() {
    {
      // The inner block closes this connection before the cache opens the same file.
      Peek peek(appdir + "/c.db");
      QSqlQuery q(peek.db());
      QVERIFY(q.exec(
          "CREATE TABLE c (id INTEGER PRIMARY KEY, path string, time integer, known, attempts integer, "
          "size integer, type integer, checksum string)"));
      QVERIFY(q.exec(
          "INSERT INTO c (path, time, known, attempts, size, type) VALUES ('/old.log', 5, 0, 2, 3, 2)"));
    }
    QCOMPARE(cache.open().type(), Error::NoError);
    Peek peek(appdir + "/c.db");
    // The table was made by hand without indexes, and open leaves it so: indexes come with a newly
    // created table only, and old rows survive.
    QVERIFY(!peek.hasIndex("unique_file_path_time"));
    QVERIFY(!peek.hasIndex("file_path_idx"));
    const Cache::List list = cache.get();
    QCOMPARE(list.files.size(), 1);
    QCOMPARE(list.files.first().attempts, 2);
  }

  void unopenablePath() {
    // SQLite creates a missing file but not a missing folder, so opening has to fail here.
    const QString dir = appdir + "/missing/deeper";
    cache.set_appdir(dir);
    const Error e = cache.open();
    QCOMPARE(e.type(), Error::DatabaseError);
    QCOMPARE(e.message(), QString("Unable to open database %1/c.db").arg(dir));
    QVERIFY(!cache.conn().isValid());

    // The registration stays; once the file can be made, statements run on it without a table.
    QVERIFY(QDir().mkpath(dir));
    HelpfulFile f = record("/a.log", 1);
    const Error added = cache.add(f);
    QCOMPARE(added.type(), Error::DatabaseError);
    QVERIFY(added.message().startsWith("Error adding "));
    // The statement itself opened the registered connection, and SQLite made a new file now that
    // the folder exists. Table creation belongs to open and did not run again, so the insert had
    // no table to go to.
    QVERIFY(cache.conn().isOpen());
    QVERIFY(QFile::exists(dir + "/c.db"));
    Peek peek(dir + "/c.db");
    QSqlDatabase db = peek.db();
    bool error = false;
    QVERIFY(!MDao::database_has_table("c", db, &error));
  }

  void creationFailures() {
    Peek readOnlyFile(appdir + "/ro.db");
    // Reading from the database makes SQLite create the file, which the read-only connection below
    // could not do.
    QVERIFY(readOnlyFile.value("PRAGMA user_version").isValid());
    {
      // The handle is confined to this block, so that none is left when the connection is removed
      // after it.
      QSqlDatabase ro = QSqlDatabase::addDatabase("QSQLITE", "ro");
      ro.setDatabaseName(appdir + "/ro.db");
      ro.setConnectOptions("QSQLITE_OPEN_READONLY");
      QVERIFY(ro.open());
      const Error e = cache.initializeDatabase(ro);
      QCOMPARE(e.type(), Error::UnkownError);
      QVERIFY2(e.message().startsWith("Unable to create table : "), qPrintable(e.message()));
      ro.close();
    }
    QSqlDatabase::removeDatabase("ro");

    Peek taken(appdir + "/taken.db");
    QSqlQuery q(taken.db());
    QVERIFY(q.exec("CREATE TABLE other (x)"));
    // SQLite keeps index names unique across the whole database, not per table, so this one blocks
    // the index of the same name on c although the table itself can be created.
    QVERIFY(q.exec("CREATE INDEX file_path_idx on other (x)"));
    const Error e = cache.initializeDatabase(taken.db());
    QCOMPARE(e.type(), Error::UnkownError);
    QVERIFY2(e.message().startsWith("Unable to create index : "), qPrintable(e.message()));
  }

  void rows() {
    QCOMPARE(cache.open().type(), Error::NoError);
    HelpfulFile a = record("/logs/a.log", 100, 42);
    QVERIFY(!cache.contains(a));
    QCOMPARE(cache.add(a).type(), Error::NoError);
    QVERIFY(cache.contains(a));

    // One row per path and time.
    const Error twice = cache.add(a);
    QCOMPARE(twice.type(), Error::DatabaseError);
    QVERIFY(twice.message().startsWith("Error adding "));
    HelpfulFile later = record("/logs/a.log", 101, 43);
    QVERIFY(!cache.contains(later));
    QCOMPARE(cache.add(later).type(), Error::NoError);

    a.known = true;
    a.attempts = 2;
    a.checksum = "0123456789abcdef0123456789abcdef";
    a.size = 999;  // not stored by update
    QCOMPARE(cache.update(a).type(), Error::NoError);
    Peek peek(appdir + "/c.db");
    // Read directly from the table, because get leaves the checksum empty, as checked below.
    QCOMPARE(peek.value("SELECT checksum FROM c WHERE time = 100").toString(), a.checksum);

    const Cache::List list = cache.get();
    QCOMPARE(list.error.type(), Error::NoError);
    QCOMPARE(list.files.size(), 2);
    // The look-up matches path and time, with case respected, and returns the stored record, here
    // with size 42 and not the 10 of the probe. Without a match it returns a record whose valid is
    // false.
    const HelpfulFile stored = list.contains(record("/logs/a.log", 100));
    QVERIFY(stored.valid && stored.known);
    QCOMPARE(stored.attempts, 2);
    QCOMPARE(stored.size, qint64(42));
    QCOMPARE(stored.type, HelpfulFile::Logfile);
    QVERIFY(stored.checksum.isEmpty());
    QVERIFY(!list.contains(record("/logs/A.log", 100)).valid);
    QVERIFY(!Cache::List().contains(a).valid);

    HelpfulFile missing = record("/logs/none.log", 7, 12);
    const Error notThere = cache.update(missing);
    QCOMPARE(notThere.type(), Error::DatabaseError);
    // The message names path, time and size of the record that matched no row; an update never
    // inserts one.
    QCOMPARE(notThere.message(), QString("No rows updated /logs/none.log 7 12"));

    // Removing goes by path: every search time of it.
    QCOMPARE(cache.remove(a).type(), Error::NoError);
    QVERIFY(!cache.contains(later));
    const Error again = cache.remove(a);
    QCOMPARE(again.type(), Error::DatabaseError);
    QCOMPARE(again.message(), QString("No rows deleted"));
  }

  void wash() {
    Cache::List list;
    list.files << record("/five", 1, 500, 5) << record("/six", 1, 600, 6) << record("/known", 1, 700, 1, true)
               << record("/other-time", 2, 800, 0);
    QList<HelpfulFile> found;
    found << record("/new1", 1) << record("/five", 1, 5) << record("/six", 1) << record("/known", 1)
          << record("/other-time", 1) << record("/new2", 1);
    // The list is filtered in place and keeps its order. A match in path and time is dropped if it
    // is known or has more than 5 attempts: /five stays, /six and /known go. /other-time was
    // stored for time 2 but found with time 1, so it counts as new.
    list.wash(found);
    QStringList paths;
    for (const HelpfulFile& f : found) paths << f.path;
    QCOMPARE(paths, (QStringList{"/new1", "/five", "/other-time", "/new2"}));
    // The stored record stands in for the found one.
    QCOMPARE(found.at(1).attempts, 5);
    QCOMPARE(found.at(1).size, qint64(500));
    // Without a match in time the found record stays as it was, with size 10 and not the stored
    // 800.
    QCOMPARE(found.at(2).size, qint64(10));

    QList<HelpfulFile> nothing;
    list.wash(nothing);
    QVERIFY(nothing.isEmpty());
  }

  void closedCacheFails() {
    const auto check = [this] {
      HelpfulFile f = record("/x.log", 1);
      QVERIFY(!cache.contains(f));
      QCOMPARE(cache.add(f).type(), Error::DatabaseError);
      QCOMPARE(cache.update(f).type(), Error::DatabaseError);
      QCOMPARE(cache.remove(f).type(), Error::DatabaseError);
      const Cache::List list = cache.get();
      QCOMPARE(list.error.type(), Error::DatabaseError);
      QVERIFY(list.error.message().startsWith("Error h "));
      QVERIFY(list.files.isEmpty());
    };
    // The same failures are expected twice: before the cache was ever opened and again after it
    // was closed.
    check();
    QCOMPARE(cache.open().type(), Error::NoError);
    cache.close();
    // The registration has to go, not just the connection: a statement opens a registered database
    // by itself, as unopenablePath shows, and the calls in the second check could then succeed.
    QVERIFY(!QSqlDatabase::contains("cdb"));
    check();
  }
};

MOLVO_TEST_MAIN(TestCache)
#include "tst_cache.moc"
