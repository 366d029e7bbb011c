/*
 * Runs Scan::Database against real SQLite files, each test on a path in a new temporary folder.
 * The tests go from opening (fresh, foreign, incomplete and earlier files) through rows and their
 * states to the lookups and the binary journals. Rows are mostly made through the addFile and
 * addFolder helpers, and the ids they return tie the later calls and checks together. The state
 * checks depend on call order: a row starts as Added, persisting moves it on, and the repair,
 * delete and reset calls are judged by what they do to that.
 */
#include <QSqlField>
#include <QSqlQuery>
#include <QtTest>
#include <sys/stat.h>

#include "backup/scan/scandatabase.h"
#include "common/dbhelpers.h"
#include "testenv.h"

using A = ScanManagerMessage;
using Scan::Database;

namespace {
// Gives only the permission bits. A failed stat gives -1, which cannot equal an expected mode such
// as 0600, so a file that is not there fails the comparison.
int modeOf(const QString& path) {
  struct stat st;
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// SQLite creates sqlite_sequence by itself for autoincrement tables, so it is taken out before the
// comparison. Sorting makes the result independent of the order in which the driver lists tables.
QStringList tablesOf(Database& db) {
  QStringList t = db.connection().tables();
  t.removeAll(QStringLiteral("sqlite_sequence"));
  t.sort();
  return t;
}

// Returns the row's id, or -1 when the database is closed. Only these four fields are set; the
// rest keep the record's defaults, and the row is stored as Added unless the path is already
// there.
int addFile(Database& db, const QString& path, int parent, int mp, qint64 size = 1) {
  Database::FilesTableRecord r;
  r.path = path;
  r.parent = parent;
  r.mountpoint = mp;
  r.size = size;
  return db.addFile(&r);
}

int addFolder(Database& db, const QString& path, int parent, int mp) {
  Database::FoldersTableRecord r;
  r.path = path;
  r.parent = parent;
  r.mountpoint = mp;
  return db.addFolder(&r);
}
}  // namespace

class TestScanDatabase : public QObject {
  Q_OBJECT
  QString m_path;

 private slots:
  // Qt Test calls this before each test function and again before each data row, so no database
  // file is carried from one case to the next.
  void init() { m_path = MolvoTest::makeTempFolder(QStringLiteral("db")) + "/sm.db"; }

  // Qt serves a connection only to the thread that opened it: work done on another thread
  // before the worker's own started (a scan its creator drove) must not leave the worker's
  // thread with a database that answers nothing.
  void theWorkersThreadOpensItsOwnConnection() {
    // The callback is the abort question: false lets long work run to its end.
    // startupRepairHonoursAbort passes one that answers true.
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int root = addFolder(db, "/r", -1, 1);
    QVERIFY(root > 0);
    // Starts at a value that is no row id, so a failed init on the other thread shows as -2 and
    // not as a lookup result.
    int seen = -2;
    std::unique_ptr<QThread> other(QThread::create([&] {
      if (db.init()) seen = db.GetFolderIdForPath("/r");
      // The connection has to be closed on the thread that opened it, before this thread opens its
      // own again.
      db.cleanup();
    }));
    other->start();
    // The result is read only after the thread has finished, which is what makes the unguarded
    // write to seen visible here without a race.
    QVERIFY(other->wait(10000));
    QCOMPARE(seen, root);
    // And back on this thread.
    QVERIFY(db.init());
    QCOMPARE(db.GetFolderIdForPath("/r"), root);
  }

  void freshFileHasSchemaAndIndexes() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    // A second init on an open instance must succeed and leave the schema as it is.
    QVERIFY(db.init());
    QCOMPARE(tablesOf(db), QStringList({"files", "folders", "mountpoint_status"}));
    QSqlDatabase c = db.connection();
    bool err = false;
    for (const auto& pair : QList<QPair<QString, QString>>{{"folders", "folder_parent_index"},
                                                            {"files", "files_parent_index"},
                                                            {"folders", "folder_path_index"},
                                                            {"files", "files_mountpoint_index"},
                                                            {"folders", "folders_mountpoint_index"}})
      QVERIFY2(MDao::table_has_index(pair.first, pair.second, c, &err), qPrintable(pair.second));
    QVERIFY(!QFile::exists(m_path + ".old"));
    QSqlQuery q(c);
    // A query stands before its first row after exec, so next has to succeed before value can be
    // read.
    QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
  }

  void foreignFilesAreKeptAsOld_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("not sqlite") << QByteArray("garbage");
    QTest::newRow("foreign table") << QByteArray("foreign");
    QTest::newRow("missing table") << QByteArray("missing");
  }
  // Each kind must be moved aside whole, with a usable empty database put in its place. One table
  // too many and one too few both count as foreign, so the set of tables has to match exactly.
  void foreignFilesAreKeptAsOld() {
    QFETCH(QByteArray, kind);
    if (kind == "garbage") {
      QVERIFY(MolvoTest::writeFile(m_path, QByteArray(4096, 'x')));
    } else {
      // The seed and its query live only in this block. In WAL mode recent changes can sit in a
      // side file until a checkpoint, so the bytes to compare are read after the seed is gone.
      Database seed(m_path, [] { return false; });
      QVERIFY(seed.init());
      QSqlQuery q(seed.connection());
      QVERIFY(q.exec(kind == "foreign" ? "CREATE TABLE other (x integer)" : "DROP TABLE mountpoint_status"));
    }
    const QByteArray before = MolvoTest::readFile(m_path);
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    QCOMPARE(tablesOf(db), QStringList({"files", "folders", "mountpoint_status"}));
    QCOMPARE(MolvoTest::readFile(m_path + ".old"), before);
  }

  // A missing index, unlike a missing table, is no reason to set the file aside: init adds the
  // index and the row stays.
  void completeFileKeepsRowsAndGainsIndexes() {
    {
      Database db(m_path, [] { return false; });
      QVERIFY(db.init());
      addFile(db, "/r/a", 1, 1);
      QSqlQuery q(db.connection());
      QVERIFY(q.exec("DROP INDEX files_parent_index"));
    }
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    QCOMPARE(db.files(-1, true).size(), 1);
    QSqlDatabase c = db.connection();
    bool err = false;
    QVERIFY(MDao::table_has_index("files", "files_parent_index", c, &err));
  }

  // A database of the earlier schema (no device per folder, no change time per file), left
  // readable by others: it keeps its rows, gains the columns empty, and is the user's alone.
  void earlierSchemaGainsColumnsAndIsMadePrivate() {
    {
      QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
      c.setDatabaseName(m_path);
      QVERIFY(c.open());
      QSqlQuery q(c);
      QVERIFY(q.exec("CREATE TABLE folders (id integer primary key autoincrement, path text UNIQUE, state integer, "
                     "parent integer, mountpoint integer, checksum varchar(20))"));
      QVERIFY(q.exec("CREATE TABLE files (id integer primary key autoincrement, path text UNIQUE, parent integer, "
                     "size integer, modified integer, created integer, checksum varchar(16), state integer, "
                     "mountpoint integer)"));
      QVERIFY(q.exec("CREATE TABLE mountpoint_status (id integer primary key autoincrement, mountpoint integer, "
                     "date integer, files integer, folders integer, other integer, bytes integer)"));
      QVERIFY(q.exec("INSERT INTO folders (path, state, parent, mountpoint) VALUES ('/r', 6, -1, 1)"));
      QVERIFY(q.exec("INSERT INTO files (path, parent, size, modified, created, state, mountpoint) "
                     "VALUES ('/r/a', 1, 3, 10, 10, 6, 1)"));
      // Qt warns that a connection is still in use if removeDatabase is called while a query or a
      // handle refers to it. The query is finished, the file closed, and the block ended before
      // the name is removed.
      q.finish();
      c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther));
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    QVERIFY(!QFile::exists(m_path + ".old"));
    QCOMPARE(modeOf(m_path), 0600);
    const auto root = db.folder(QStringLiteral("/r"));
    // A folder row without a stored device reads as -1, and below a file row without a change time
    // reads as 0.
    QCOMPARE(root->device, qint64(-1));
    db.setFolderDevice(root->id, 42);
    QCOMPARE(db.folder(root->id)->device, qint64(42));
    const auto file = db.GetFileFromPath(QStringLiteral("/r/a"));
    QCOMPARE(file->size, qint64(3));
    QCOMPARE(file->changed, qint64(0));
    // The number is too large for 32 bits, so it comes back intact only if the column and the
    // record both hold 64.
    db.setFileChanged(file->id, 1234567890123LL);
    QCOMPARE(db.file(file->id)->changed, 1234567890123LL);
    // The side files SQLite makes take the database's mode.
    for (const char* side : {"-wal", "-shm"})
      if (QFile::exists(m_path + side))
        QCOMPARE(modeOf(m_path + side), 0600);
  }

  // A folder row renamed to its name on disk takes every row below it along, and only those.
  void renamedFolderTakesItsRowsAlong() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    // The two names look alike but differ in code points: the first has é as one character, the
    // second as e followed by a combining accent. Compared as strings they are different paths.
    const QString composed = QString::fromUtf8("/r/R\u00e9sum\u00e9");
    const QString decomposed = QString::fromUtf8("/r/Re\u0301sume\u0301");
    const int root = addFolder(db, "/r", -1, 1);
    const int folder = addFolder(db, composed, root, 1);
    const int below = addFolder(db, composed + "/x", folder, 1);
    const int file = addFile(db, composed + "/x/a.txt", below, 1);
    // This path begins with the folder's whole name as text, yet lies in a sibling with an s at
    // the end. A rename that matched the bare prefix without the slash would change it too.
    const int beside = addFile(db, composed + "s/b.txt", root, 1);
    db.renameFolder(folder, composed, decomposed);
    QCOMPARE(db.folder(folder)->path, decomposed);
    QCOMPARE(db.folder(below)->path, decomposed + "/x");
    QCOMPARE(db.file(file)->path, decomposed + "/x/a.txt");
    QCOMPARE(db.file(beside)->path, composed + "s/b.txt");
  }

  // The migration or the checksum lookup keeps its own instance alongside the worker's.
  void secondInstanceAlongside() {
    Database a(m_path, [] { return false; });
    QVERIFY(a.init());
    {
      Database b(m_path, [] { return false; });
      QVERIFY(b.init());
      // Qt keeps connections by name, and adding one under a name in use replaces the earlier one.
      // The names must differ, and closing b must leave a able to write, which the add after the
      // block checks.
      QVERIFY(a.connectionName() != b.connectionName());
      addFile(b, "/r/b", 1, 1);
    }
    QCOMPARE(addFile(a, "/r/a", 1, 1) > 0, true);
    QCOMPARE(a.files(-1, true).size(), 2);
  }

  // After cleanup each call must fail quietly with its own empty answer: false, -1, or an empty
  // list. A folder lookup still gives a record that can be dereferenced, with id -1, so callers
  // test the id and not the pointer.
  void closedDatabaseGivesSentinels() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    db.cleanup();
    QSqlQuery q;
    QVERIFY(!db.runQuery(q));
    QCOMPARE(addFile(db, "/x", 1, 1), -1);
    QCOMPARE(db.folder(1)->id, -1);
    QVERIFY(db.files(-1, true).isEmpty());
  }

  void duplicatePathUpdatesInstead() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int id = addFile(db, "/r/a", 1, 1, 10);
    // Moves the row out of Added first, so the Updated state seen after the second add can only
    // come from that add.
    db.persistFile(id, "abc", false);
    QCOMPARE(addFile(db, "/r/a", 1, 1, 20), id);
    QCOMPARE(db.file(id)->state, int(A::Updated));
    const int f = addFolder(db, "/r/s", 1, 1);
    QCOMPARE(addFolder(db, "/r/s", 1, 1), f);
  }

  // A folder's new files are added many rows a statement: every row gets its own id, in
  // order; a path with a row already keeps it (taken over as changed) wherever it falls in a
  // statement, and no id is ever given twice, even after the rows are gone again.
  void addFilesInBatches_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("existing");
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("one") << 1 << QList<int>();
    QTest::newRow("every statement size") << 63 << QList<int>();
    QTest::newRow("known inside and at the end of statements") << 70 << QList<int>({5, 17, 31, 69});
    QTest::newRow("all known") << 3 << QList<int>({0, 1, 2});
  }
  void addFilesInBatches() {
    QFETCH(int, count);
    QFETCH(QList<int>, existing);
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    QHash<int, int> known;
    // Existing rows are added before the batch and so take the first ids. In the case with 70
    // records, record 5 must get back the id of the first row added, while the new records around
    // it get later ones.
    for (int i : existing) known.insert(i, addFile(db, QStringLiteral("/r/f%1").arg(i), 1, 1, 5));
    QVector<Database::FilesTableRecord> records(count);
    for (int i = 0; i < count; ++i) {
      records[i].path = QStringLiteral("/r/f%1").arg(i);
      records[i].parent = 1;
      records[i].mountpoint = 1;
      // Size and time are derived from the index, so a row stored under its neighbour's id is
      // caught: record 7 must read back as size 107 and time 1007.
      records[i].size = 100 + i;
      records[i].modified = quint32(1000 + i);
    }
    QVERIFY(db.begin());
    const QVector<int> ids = db.addFiles(records.data(), count);
    QVERIFY(db.commit());
    QCOMPARE(ids.size(), count);
    QSet<int> seen;
    int highest = 0;
    for (int i = 0; i < count; ++i) {
      QVERIFY2(ids[i] > 0 && !seen.contains(ids[i]), qPrintable(QString::number(i)));
      seen.insert(ids[i]);
      highest = qMax(highest, ids[i]);
      const auto row = db.file(ids[i]);
      QCOMPARE(row->path, records[i].path);
      if (known.contains(i)) {
        QCOMPARE(ids[i], known.value(i));
        QCOMPARE(row->state, int(A::Updated));
      } else {
        QCOMPARE(row->state, int(A::Added));
        QCOMPARE(row->size, qint64(100 + i));
        QCOMPARE(row->modified, quint32(1000 + i));
      }
    }
    // The total equals the number of records, so a path that was already known has not gained a
    // second row.
    QCOMPARE(db.files(-1, true).size(), count);
    for (int id : ids) db.removeFile(id);
    // With the rows gone, the next id must still be above the highest one given. With no records,
    // highest is 0 and any valid id passes.
    QVERIFY(addFile(db, QStringLiteral("/r/later"), 1, 1) > highest);
  }

  // Start-up repair marks only its own backup folder's pending rows failed.
  void startupRepairStaysInItsBackupFolder() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int rootA = addFolder(db, "/a", -1, 1);
    const int rootB = addFolder(db, "/b", -1, 2);
    // Both roots are made Persisted first, so a change to PersistedError stands out. Only the
    // first root, whose file x is still Added, may change; the second keeps Persisted although its
    // file y is pending as well.
    db.persistFolder(rootA, false);
    db.persistFolder(rootB, false);
    const int fa = addFile(db, "/a/x", rootA, 1);
    const int fb = addFile(db, "/b/y", rootB, 2);
    db.startupSanityForMountpoint(1);
    QCOMPARE(db.file(fa)->state, int(A::PersistedError));
    QCOMPARE(db.file(fb)->state, int(A::Added));
    QCOMPARE(int(db.folder(rootA)->state), int(A::PersistedError));
    QCOMPARE(int(db.folder(rootB)->state), int(A::Persisted));
  }

  void startupRepairHonoursAbort() {
    Database db(m_path, [] { return true; });
    QVERIFY(db.init());
    const int root = addFolder(db, "/a", -1, 1);
    const int f = addFile(db, "/a/x", root, 1);
    db.startupSanityForMountpoint(1);
    // The same call without the abort would make this pending file PersistedError. Init itself
    // must succeed even though the callback already answers true.
    QCOMPARE(db.file(f)->state, int(A::Added));
  }

  // Takes one subtree through delete, undelete and final removal. It holds an uploaded file of 5
  // bytes and, one level deeper, a pending one of 7, so each step has to reach every depth.
  void deleteAndUndeleteSubtree() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int root = addFolder(db, "/a", -1, 1);
    const int sub = addFolder(db, "/a/s", root, 1);
    const int deep = addFolder(db, "/a/s/d", sub, 1);
    const int done = addFile(db, "/a/s/done", sub, 1, 5);
    db.persistFile(done, "c", false);
    const int pending = addFile(db, "/a/s/d/pending", deep, 1, 7);
    db.updateFolderChecksumById(QByteArray(16, '\1'), sub);
    // Both files count towards the totals, 2 files and 5 + 7 = 12 bytes, but only the pending one
    // is listed for cancelling. The rows stay, marked Removed, which is what lets undeleteFolder
    // bring them back.
    const Database::DeleteFolderResult r = db.deleteFolder(sub);
    QCOMPARE(r.totalFiles, 2);
    QCOMPARE(r.totalBytes, qint64(12));
    QCOMPARE(r.cancelFileIds, QList<int>({pending}));
    QCOMPARE(db.file(pending)->state, int(A::Removed));
    QCOMPARE(int(db.folder(deep)->state), int(A::Removed));
    // Refused by the service: never-uploaded files must be offered again, so nothing below
    // counts as in step and the folder digests are gone.
    db.undeleteFolder(sub);
    QCOMPARE(db.file(pending)->state, int(A::PersistedError));
    QCOMPARE(db.file(done)->state, int(A::PersistedError));
    QCOMPARE(int(db.folder(sub)->state), int(A::PersistedError));
    QVERIFY(db.folder(sub)->checksum.isEmpty());
    // This deletes the rows themselves: lookups below now give id -1, while the parent folder's
    // row stays.
    db.removeFolder(sub);
    QCOMPARE(db.folder(deep)->id, -1);
    QCOMPARE(db.file(pending)->id, -1);
    QCOMPARE(db.folder(root)->id, root);
  }

  // The row keeps its id but goes to PersistedError with its size set from 9 to 0, and the digest
  // of the folder holding it is emptied. A path without a row gives an error and not a silent
  // success.
  void resetPathKeepsRowAndClearsFolderDigest() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int root = addFolder(db, "/a", -1, 1);
    db.updateFolderChecksumById(QByteArray(16, '\2'), root);
    const int f = addFile(db, "/a/x", root, 1, 9);
    QCOMPARE(db.resetPath("/a/x").type(), Error::NoError);
    QCOMPARE(db.file(f)->state, int(A::PersistedError));
    QCOMPARE(db.file(f)->size, qint64(0));
    QVERIFY(db.folder(root)->checksum.isEmpty());
    QCOMPARE(db.resetPath("/a/none").type(), Error::NotAvailiable);
  }

  // The read-only lookups: listings in slices, counts over every state, sizes of the files
  // directly in a folder, the statements handed back for stepping.
  void lookupsReadWhatIsThere() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    const int root = addFolder(db, "/r", -1, 1);
    const int sub = addFolder(db, "/r/sub", root, 1);
    const int a = addFile(db, "/r/a", root, 1, 10);
    const int b = addFile(db, "/r/b", root, 1, 20);
    const int c = addFile(db, "/r/sub/c", sub, 1, 5);
    const int other = addFile(db, "/o/x", -1, 2, 7);
    db.persistFile(a, QStringLiteral("sum-a"), false);
    // Gives b the same checksum as a and then marks it Removed, so the checksum lookup has to
    // answer with the path of a.
    db.persistFile(b, QStringLiteral("sum-a"), false);
    db.deleteFile(b);  // marked Removed

    QCOMPARE(db.GetCountForMountpoint(1), 3);  // the Removed row counts too
    QCOMPARE(db.GetCountForMountpoint(9), 0);
    QCOMPARE(db.GetParentForFile(c), sub);
    QCOMPARE(db.GetParentForFile(999), -1);
    QCOMPARE(db.GetFilePathForID(other), QStringLiteral("/o/x"));
    QVERIFY(db.GetFilePathForID(999).isNull());
    QCOMPARE(db.has_checksum(QStringLiteral("sum-a")), QStringLiteral("/r/a"));
    QVERIFY(db.has_checksum(QStringLiteral("none")).isNull());
    // 10 + 20 from the two files directly in the folder: the Removed one is included, the 5 bytes
    // in the subfolder are not.
    QCOMPARE(db.calculateFolderSize("/r"), quint64(30));
    QCOMPARE(db.calculateFolderSize("/nowhere"), quint64(0));

    auto ids = [](const QList<Database::ConfirmFile>& l) {
      QList<int> out;
      for (const auto& f : l) out.append(f.id);
      return out;
    };
    QCOMPARE(ids(db.GetFilesForMountpoint(1, 0, 2)), QList<int>({a, b}));
    // The second argument is the last id already seen and is itself left out, so passing the last
    // id of one slice gives the next one.
    QCOMPARE(ids(db.GetFilesForMountpoint(1, b, 2)), QList<int>({c}));
    QCOMPARE(db.GetFilesForMountpoint(1).size(), 3);
    QCOMPARE(db.GetFilesForMountpoint(1, 0, 1).first().checksum, QStringLiteral("sum-a"));
    // A row that lacks the size column reads as -1, which keeps an unknown size apart from a real
    // size of 0.
    QSqlRecord noSize;
    noSize.append(QSqlField(QStringLiteral("id"), QVariant::Int));
    QCOMPARE(Database::ConfirmFile(noSize).size, qint64(-1));

    QSqlQuery byParent = db.selectFilesByParentId(root);
    QStringList listed;
    while (byParent.next()) listed.append(byParent.value(0).toString());
    QCOMPARE(listed, QStringList({"/r/a"}));  // the Removed one is left out
    QSqlQuery st = db.selectFileSizeStateAndMountpoint(a);
    QVERIFY(st.next());
    QCOMPARE(st.value(0).toInt(), int(A::Persisted));
    QCOMPARE(st.value(1).toLongLong(), qint64(10));
    QCOMPARE(st.value(2).toInt(), 1);
    // The folder must match on both path and backup folder: the same path asked for under 2 gives
    // no row.
    QSqlQuery sum = db.selectChecksum("/r/sub", 1);
    QVERIFY(sum.next());
    QCOMPARE(sum.value(1).toInt(), sub);
    QVERIFY(!db.selectChecksum("/r/sub", 2).next());
  }

  // Records land in private temporary journals; a preserved journal is their exact copy next
  // to the database, readable by its owner only, and the journal starts afresh.
  void journalsArePreservedByteForByte() {
    // Init is not called here: the journals work without an open database, and the path only
    // decides where the copies go.
    Database db(m_path, [] { return false; });
    Database::FoldersTableRecord nullPath;
    QVERIFY(db.writeToFoldersJournal(&nullPath));
    const QString folders = db.preserveJournal(Database::FoldersJournal);
    QVERIFY(folders.startsWith(QFileInfo(m_path).absolutePath() + "/folder-journal-"));
    QVERIFY(folders.endsWith(".jdb"));
    QCOMPARE(MolvoTest::readFile(folders).toHex(),
             QByteArray("aa55001000000002"
                        "00000000ffffffffffffffffffffffffffffffffffffffff55aa55aa"));
    QCOMPARE(QFile(folders).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    Database::FilesTableRecord file;
    // The path alone takes 4 bytes of length and 4900 * 2 = 9800 of UTF-16 text. Two such records
    // make 19712 bytes, and the copy must hold them all, so nothing may be left in a write buffer.
    file.path = QString(4900, QLatin1Char('p'));  // one record of 9,856 bytes
    file.checksum = QStringLiteral("ab");
    file.size = 5;
    qint64 written = 0;
    for (int i = 0; i < 2; ++i) {
      QVERIFY(db.writeToFilesJournal(&file));
      written += 9856;
    }
    const QByteArray copy = MolvoTest::readFile(db.preserveJournal(Database::FilesJournal));
    QCOMPARE(qint64(copy.size()), written);
    QVERIFY(copy.startsWith(QByteArray::fromHex("aa55001000000001")));
    // The record ends with the size, 5 as a 64-bit big-endian number, followed by the closing
    // marker.
    QVERIFY(copy.endsWith(QByteArray::fromHex("000000000000000555aa55aa")));
    // Afresh: the next copy holds only what came after.
    QVERIFY(MolvoTest::readFile(db.preserveJournal(Database::FilesJournal)).isEmpty());

    Database::MountpointStatusTableRecord status;
    // Every field gets a different value, so two fields swapped in the journal cannot go
    // unnoticed.
    for (int i = 0; i < 3; ++i) status.ints[i] = i + 1;  // 1 2 3
    for (int i = 0; i < 9; ++i) status.longs[i] = 10 + i;  // 10 .. 18
    QVERIFY(db.writeToMountpointsJournal(&status));
    const QByteArray st = MolvoTest::readFile(db.preserveJournal(Database::MountpointsJournal));
    QDataStream in(st);
    quint32 magic, trailer;
    qint32 type, a, b, c;
    qint64 l[9];
    in >> magic >> type >> c >> l[2] >> l[5] >> l[8] >> l[0] >> l[3] >> a >> l[1] >> l[4] >> l[7] >> l[6] >> b >> trailer;
    QCOMPARE(magic, 0xAA550010u);
    QCOMPARE(type, 4);
    QCOMPARE(QList<qint32>({a, b, c}), QList<qint32>({1, 2, 3}));
    for (int i = 0; i < 9; ++i) QCOMPARE(l[i], qint64(10 + i));
    QCOMPARE(trailer, 0x55AA55AAu);
    QVERIFY(in.atEnd());
  }

  void pathsAreBoundNotSpliced() {
    Database db(m_path, [] { return false; });
    QVERIFY(db.init());
    // The quote would end a string literal if the path were pasted into the statement. Bound as a
    // value, it comes back unchanged and all three tables remain.
    const QString evil = "/a/x'); DROP TABLE files; --";
    QVERIFY(addFile(db, evil, 1, 1) > 0);
    QCOMPARE(db.GetFileFromPath(evil)->path, evil);
    QCOMPARE(tablesOf(db), QStringList({"files", "folders", "mountpoint_status"}));
  }
};

// The Q_OBJECT class is defined in this source file and not in a header, so the output of moc is
// included after it.
MOLVO_TEST_MAIN(TestScanDatabase)
#include "tst_scandatabase.moc"
