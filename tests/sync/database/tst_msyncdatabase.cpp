#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>

#include "dbfixture.h"
#include "sync/filters/block.h"
#include "sync/shares/sharedfolder.h"
#include "testenv.h"

using namespace SyncDbTest;

class TestMSyncDatabase : public QObject {
  Q_OBJECT

  QString dbPath() { return MolvoTest::makeTempFolder(QStringLiteral("db")) + QStringLiteral("/dlsq.db"); }

  // A small tree: root /r, folders /r/a and /r/a/b, three files.
  struct Tree {
    qint64 root, a, b, f1, f2, f3;
  };
  Tree seed(MDao::MSyncDatabase* db, const QString& r) {
    Tree t{};
    auto root = folderRow(r, QStringLiteral("/u/Molvo/Sync"), -1, r);
    db->insertFolder(&root);
    auto a = folderRow(r + "/a", QStringLiteral("/u/Molvo/Sync/a"), root.databaseID(), r);
    db->insertFolder(&a);
    auto b = folderRow(r + "/a/b", QStringLiteral("/u/Molvo/Sync/a/b"), a.databaseID(), r);
    db->insertFolder(&b);
    auto f1 = fileRow(r + "/a/f1", QStringLiteral("/u/Molvo/Sync/a/f1"), a.databaseID());
    auto f2 = fileRow(r + "/a/f2", QStringLiteral("/u/Molvo/Sync/a/f2"), a.databaseID());
    auto f3 = fileRow(r + "/a/b/f3", QStringLiteral("/u/Molvo/Sync/a/b/f3"), b.databaseID());
    db->insertFile(f1);
    db->insertFile(f2);
    db->insertFile(f3);
    t = {root.databaseID(), a.databaseID(), b.databaseID(), f1.mDatabaseID, f2.mDatabaseID, f3.mDatabaseID};
    return t;
  }

  // Folders beside "/r/a" whose names begin alike: "/r/ab", and "/r/A" in another case.
  struct Neighbours {
    qint64 sibling, upper;
  };
  static Neighbours neighbours(MDao::MSyncDatabase* db, const Tree& t) {
    auto sibling = folderRow("/r/ab", "/u/Molvo/Sync/ab", t.root, "/r");
    auto upper = folderRow("/r/A", "/u/Molvo/Sync/A", t.root, "/r");
    if (!db->insertFolder(&sibling) || !db->insertFolder(&upper)) return {-1, -1};
    return {sibling.databaseID(), upper.databaseID()};
  }

  // The two tables of an older file, file rows with full paths.
  static bool makeOlderLayout(RawDb& raw) {
    return raw.exec("CREATE TABLE mwt_folders (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, mwc_stateid, "
                    "mwc_remotepath, mwc_localpath, mwc_basepath, mwc_relativepath )") &&
           raw.exec("CREATE TABLE mwt_files (mwc_id INTEGER PRIMARY KEY ASC AUTOINCREMENT, mwc_remotepath, "
                    "mwc_remotesize INTEGER, mwc_localpath, mwc_localsize INTEGER, mwc_relativepath, mwc_created "
                    "INTEGER, mwc_modified INTEGER, mwc_updated INTEGER, mwc_status, mwc_checksum, mwc_state, "
                    "mwc_uuid, mwc_revision )");
  }

  // Every row of both tables as text, to show that a failed operation changed nothing.
  QStringList snapshot(MDao::MSyncDatabase* db) {
    QStringList rows;
    for (const auto& f : db->getFoldersList())
      rows << QStringLiteral("D %1 %2 %3 %4").arg(f.databaseID()).arg(f.parentID()).arg(f.localPath(), f.remotePath());
    for (const auto& f : db->getAllFiles())
      rows << QStringLiteral("F %1 %2 %3 %4").arg(f.mDatabaseID).arg(f.mFolderId).arg(f.mLocalPath, f.mRemotePath);
    rows.sort();
    return rows;
  }

 private slots:
  void freshFileHasTheWholeSchema() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor(QStringLiteral("/r"), path));
    QVERIFY(db->isValid());
    QVERIFY(db->isValid());
    RawDb raw(path);
    QCOMPARE(raw.column("select name from sqlite_master where type='table' and name like 'mwt_%' order by name"),
             QStringList({"mwt_blockingevents", "mwt_filerows", "mwt_folders", "mwt_shares"}));
    QCOMPARE(raw.column("select name from sqlite_master where type='view' order by name"), QStringList({"mwt_files"}));
    QCOMPARE(raw.column("select name from sqlite_master where type='index' and name like 'mwt_%' order by name"),
             QStringList({"mwt_files_checksum", "mwt_lpath_idx", "mwt_lpath_idx_folders", "mwt_rpath_idx",
                          "mwt_rpath_idx_folders", "mwt_split_idx", "mwt_unique_event", "mwt_unique_shares"}));
    QCOMPARE(raw.column("select name from pragma_table_info('mwt_folders')").mid(6),
             QStringList({"mwc_state", "mwc_parent", "mwc_newpath"}));
    QCOMPARE(raw.column("select name from pragma_table_info('mwt_files')").mid(14),
             QStringList({"mwc_folderid", "mwc_newpath"}));
    QCOMPARE(raw.scalar("pragma journal_mode").toString(), QStringLiteral("wal"));
    QVERIFY(db->loadError().type() == Error::NoError);
  }

  void connectionNamesAreUniquePerObject() {
    const QString path = dbPath();
    OpenDb one(path, nullptr);
    OpenDb two(path, nullptr);
    QVERIFY(one->databaseName() != two->databaseName());
    QVERIFY(one->isValid());
    QVERIFY(two->isValid());
    auto f = fileRow("/r/x", "/u/x", 1);
    QVERIFY(one->insertFile(f));
    // The second object's connection is its own and still sees the file.
    QVERIFY(two->getFileByLocalPath("/r/x").isValid());
  }

  void olderFileIsUpgradedAndKeepsDuplicates() {
    const QString path = dbPath();
    {
      RawDb raw(path);
      QVERIFY(makeOlderLayout(raw));
      QVERIFY(raw.exec("CREATE TABLE mwt_states (x)"));
      QVERIFY(raw.exec("CREATE INDEX mwt_rhash_index ON mwt_files (mwc_remotepath)"));
      QVERIFY(raw.exec("INSERT INTO mwt_folders (mwc_remotepath, mwc_localpath) values ('/u/Molvo/Sync/a', '/r/a')"));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath) values ('/u/1', '/r/a/dup')"));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath) values ('/u/2', '/r/a/dup')"));
    }
    OpenDb db(path, settingsFor(QStringLiteral("/r"), path));
    QVERIFY(db->isValid());
    RawDb raw(path);
    QCOMPARE(raw.column("select name from pragma_table_info('mwt_folders')").mid(6),
             QStringList({"mwc_state", "mwc_parent", "mwc_newpath"}));
    QCOMPARE(raw.column("select name from pragma_table_info('mwt_files')").mid(14),
             QStringList({"mwc_folderid", "mwc_newpath"}));
    QVERIFY(raw.scalar("select mwc_parent is null and mwc_state is null from mwt_folders").toBool());
    QVERIFY(raw.scalar("select count(*) from sqlite_master where name in ('mwt_states','mwt_rhash_index')").toInt() == 0);
    // The duplicate keeps its rows; only the unique index on local paths is missing.
    QCOMPARE(raw.scalar("select count(*) from mwt_files where mwc_localpath='/r/a/dup'").toInt(), 2);
    QCOMPARE(raw.scalar("select count(*) from sqlite_master where name='mwt_lpath_idx'").toInt(), 0);
    QCOMPARE(raw.scalar("select count(*) from sqlite_master where name='mwt_rpath_idx'").toInt(), 1);
  }

  // An older file holds its file rows with full paths in a table of their own: they are
  // carried over whole, ids and sequence included, once.
  void olderFileRowsAreCarriedOver() {
    const QString path = dbPath();
    QStringList before;
    {
      RawDb raw(path);
      QVERIFY(makeOlderLayout(raw));
      QVERIFY(raw.exec("INSERT INTO mwt_folders (mwc_remotepath, mwc_localpath) values "
                       "('/u/Molvo/Sync', '/r'), ('/u/Molvo/Sync/a', '/r/a')"));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath, mwc_checksum) values "
                       "('/u/Molvo/Sync/top', '/r/top', 's1'), ('/u/Molvo/Sync/a/f', '/r/a/f', 's2'), "
                       "('/u/Molvo/Sync/a/x/deep', '/r/a/x/deep', 's3'), ('/u/elsewhere/g', '/r/a/g', 's4'), "
                       "('/u/Molvo/Sync/gone', '/r/gone', 's5')"));
      QVERIFY(raw.exec("DELETE FROM mwt_files WHERE mwc_localpath = '/r/gone'"));
      before = raw.column("select mwc_id || ' ' || mwc_localpath || ' ' || mwc_remotepath || ' ' || mwc_checksum "
                          "from mwt_files order by mwc_id");
    }
    QCOMPARE(before.size(), 4);
    for (int open = 0; open < 2; ++open) {
      OpenDb db(path, settingsFor("/r", path));
      QVERIFY(db->isValid());
      RawDb raw(path);
      QCOMPARE(raw.column("select mwc_id || ' ' || mwc_localpath || ' ' || mwc_remotepath || ' ' || mwc_checksum "
                          "from mwt_files order by mwc_id"),
               before);
      QCOMPARE(raw.scalar("select type from sqlite_master where name = 'mwt_files'").toString(), QStringLiteral("view"));
      // Rows in a folder with a row are keyed by it; the others keep their full paths.
      QCOMPARE(raw.column("select mwc_ldir || ' ' || mwc_lname || ' ' || mwc_rdir || ' ' || mwc_rname from "
                          "mwt_filerows order by mwc_id"),
               QStringList({"1 top 1 top", "2 f 2 f", "0 /r/a/x/deep 0 /u/Molvo/Sync/a/x/deep", "2 g 0 /u/elsewhere/g"}));
      QVERIFY(db->getFileByLocalPath("/r/a/x/deep").isValid());
      QCOMPARE(db->getFileByRemotePath("/u/elsewhere/g").mLocalPath, QStringLiteral("/r/a/g"));
      if (open == 0) {
        // The id of the row deleted before is not given again.
        auto fresh = fileRow("/r/a/new", "/u/Molvo/Sync/a/new", 2);
        QVERIFY(db->insertFile(fresh));
        QCOMPARE(fresh.mDatabaseID, 6);
        QVERIFY(db->removeFile(&fresh));
      }
    }
  }

  // A step of the carrying over that fails leaves the older file as it was, readable.
  void failedCarryOverKeepsTheOlderFile() {
    const QString path = dbPath();
    {
      RawDb raw(path);
      QVERIFY(makeOlderLayout(raw));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath) values ('/u/x', '/r/x')"));
      // A name the new layout needs is taken.
      QVERIFY(raw.exec("CREATE TRIGGER mwt_folders_adopt AFTER INSERT ON mwt_folders BEGIN SELECT 1; END"));
    }
    {
      OpenDb db(path, nullptr);
      QVERIFY(!db->isValid());
    }
    RawDb raw(path);
    QCOMPARE(raw.scalar("select type from sqlite_master where name = 'mwt_files'").toString(), QStringLiteral("table"));
    QCOMPARE(raw.column("select mwc_localpath from mwt_files"), QStringList{"/r/x"});
    QCOMPARE(raw.scalar("select count(*) from sqlite_master where name = 'mwt_filerows'").toInt(), 0);
  }

  // A file row is keyed by its folder row exactly while one holds its parent path: a folder
  // row inserted takes the rows directly in it, one given a new path takes those of that path
  // (its own go with it), one deleted gives its rows back their full paths.
  void fileRowsFollowTheirFolderRows() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    RawDb raw(path);
    const auto keys = [&]() {
      return raw.column("select mwc_lname || ' ' || mwc_ldir || ' ' || mwc_rname || ' ' || mwc_rdir from "
                        "mwt_filerows order by mwc_id");
    };
    const auto paths = [&]() { return raw.column("select mwc_localpath || ' ' || mwc_remotepath from mwt_files order by mwc_id"); };
    for (const char* name : {"/a/f", "/a/x/deep", "/ab/g", "/c/h"}) {
      auto row = fileRow(QStringLiteral("/r") + name, QStringLiteral("/u") + name, 0);
      QVERIFY(db->insertFile(row));
    }
    const QStringList full = {"/r/a/f /u/a/f", "/r/a/x/deep /u/a/x/deep", "/r/ab/g /u/ab/g", "/r/c/h /u/c/h"};
    QCOMPARE(paths(), full);
    auto a = folderRow("/r/a", "/u/a", 0, "/r");
    QVERIFY(db->insertFolder(&a));
    const QString id = QString::number(a.databaseID());
    QCOMPARE(keys(), QStringList({"f " + id + " f " + id, "/r/a/x/deep 0 /u/a/x/deep 0", "/r/ab/g 0 /u/ab/g 0",
                                  "/r/c/h 0 /u/c/h 0"}));
    QCOMPARE(paths(), full);
    // The folder row takes the path of c: its own file goes with it, c's file joins it.
    a.moveTo(QStringLiteral("/r/c"));
    a.setRemotePath(QStringLiteral("/u/c"));
    QVERIFY(db->updateFolder(&a));
    QCOMPARE(keys(), QStringList({"f " + id + " f " + id, "/r/a/x/deep 0 /u/a/x/deep 0", "/r/ab/g 0 /u/ab/g 0",
                                  "h " + id + " h " + id}));
    QCOMPARE(paths(), QStringList({"/r/c/f /u/c/f", "/r/a/x/deep /u/a/x/deep", "/r/ab/g /u/ab/g", "/r/c/h /u/c/h"}));
    QCOMPARE(db->getFileByLocalPath("/r/c/f").mRemotePath, QStringLiteral("/u/c/f"));
    QVERIFY(!db->getFileByLocalPath("/r/a/f").isValid());
    QVERIFY(db->deleteFolder(&a));
    QCOMPARE(keys(), QStringList({"/r/c/f 0 /u/c/f 0", "/r/a/x/deep 0 /u/a/x/deep 0", "/r/ab/g 0 /u/ab/g 0",
                                  "/r/c/h 0 /u/c/h 0"}));
    QVERIFY(db->getFileByRemotePath("/u/c/h").isValid());
    QVERIFY(db->removeFileByRemotePath("/u/c/h"));
    QVERIFY(db->removeFileByLocalPath("/r/c/f"));
    QCOMPARE(paths(), QStringList({"/r/a/x/deep /u/a/x/deep", "/r/ab/g /u/ab/g"}));
  }

  // Moving a folder rewrites folder rows and the rows kept with full paths below it, no row
  // keyed by a moved folder; "a/b" never takes "a/bc" along.
  void moveRewritesFolderRowsOnly() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    auto bc = folderRow("/r/a/bc", "/u/Molvo/Sync/a/bc", t.a, "/r");
    QVERIFY(db->insertFolder(&bc));
    const struct {
      const char* local;
      const char* remote;
      const char* moved;
    } files[] = {
        {"/r/a/bc/k", "/u/Molvo/Sync/a/bc/k", "/r/a/bc/k"},
        {"/r/a/bcd", "/u/Molvo/Sync/a/bcd", "/r/a/bcd"},
        {"/r/a/bc/no-row/m", "/u/Molvo/Sync/a/bc/no-row/m", "/r/a/bc/no-row/m"},
        {"/r/a/b/no-row/n", "/u/Molvo/Sync/a/b/no-row/n", "/r/z/b/no-row/n"},
    };
    for (const auto& f : files) {
      auto row = fileRow(f.local, f.remote, t.a);
      QVERIFY(db->insertFile(row));
    }
    auto z = folderRow("/r/z", "/u/Molvo/Sync/z", t.root, "/r");
    QVERIFY(db->insertFolder(&z));
    RawDb raw(path);
    QVERIFY(raw.exec("CREATE TABLE touched (id)"));
    QVERIFY(raw.exec("CREATE TRIGGER count_touched AFTER UPDATE ON mwt_filerows BEGIN INSERT INTO touched VALUES "
                     "(NEW.mwc_id); END"));
    QVERIFY(db->startRename("/r/a/b", "/r/z/b", "/u/Molvo/Sync/a/b", "/u/Molvo/Sync/z/b"));
    for (const auto& f : files) {
      const MSync::MSyncFile moved = db->getFileByLocalPath(f.moved);
      QVERIFY2(moved.isValid(), f.moved);
      QCOMPARE(moved.mRemotePath, QString(f.moved).replace("/r/", "/u/Molvo/Sync/"));
    }
    QCOMPARE(db->getFileByLocalPath("/r/z/b/f3").mDatabaseID, t.f3);
    QCOMPARE(db->getFileByLocalPath("/r/a/f1").mDatabaseID, t.f1);
    // Only the row below the moved folder that no folder row holds was written.
    QCOMPARE(raw.column("select count(distinct id) from touched"), QStringList{"1"});
    QCOMPARE(raw.scalar("select mwc_localpath from mwt_files where mwc_id = (select id from touched)").toString(),
             QStringLiteral("/r/z/b/no-row/n"));
  }

  void rowsLoadByTheirColumns_data() {
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("state");
    QTest::addColumn<qint64>("revision");
    QTest::addColumn<int>("expectedState");
    QTest::addColumn<int>("expectedRevision");
    QTest::addColumn<bool>("uuidNull");
    QTest::addColumn<QString>("expectedChecksum");
    QTest::newRow("all columns") << "*" << "UpdatedFileState" << qint64(7) << 1 << 7 << false << "sum";
    QTest::newRow("uuid column missing") << "mwc_id, mwc_state, mwc_revision, mwc_checksum"
                                         << "MovingFileState" << qint64(7) << 7 << 7 << true << "sum";
    QTest::newRow("checksum missing keeps default") << "mwc_id, mwc_uuid" << "UpdatedFileState" << qint64(7)
                                                    << 0 << 0 << false << "";
    QTest::newRow("state in lower case") << "*" << "updatedfilestate" << qint64(1) << 0 << 1 << false << "sum";
    QTest::newRow("state with trailing blank") << "*" << "UpdatedFileState " << qint64(1) << 0 << 1 << false << "sum";
    QTest::newRow("state NULL") << "*" << QString() << qint64(1) << 0 << 1 << false << "sum";
    QTest::newRow("revision past 32 bits") << "*" << "UpdatedFileState" << ((qint64(1) << 32) + 1) << 1 << 1
                                           << false << "sum";
  }
  void rowsLoadByTheirColumns() {
    QFETCH(QString, columns);
    QFETCH(QString, state);
    QFETCH(qint64, revision);
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    RawDb raw(path);
    QSqlQuery ins(raw.handle);
    ins.prepare("INSERT INTO mwt_files (mwc_localpath, mwc_state, mwc_revision, mwc_uuid, mwc_checksum) values "
                "('/r/f', :state, :rev, '{6f1c1f5e-32a0-4c2b-9c0e-8a4d5b6c7d8e}', 'sum')");
    ins.bindValue(":state", state.isNull() ? QVariant(QVariant::String) : QVariant(state));
    ins.bindValue(":rev", revision);
    QVERIFY(ins.exec());
    QSqlQuery sel(raw.handle);
    QVERIFY(sel.exec("SELECT " + columns + " FROM mwt_files"));
    QVERIFY(sel.next());
    const MSync::MSyncFile file(sel.record());
    QVERIFY(file.isValid());
    QTEST(int(file.mLocalState), "expectedState");
    QTEST(int(file.mRevision), "expectedRevision");
    QTEST(file.mUuid.isNull(), "uuidNull");
    QTEST(file.mChecksum, "expectedChecksum");
  }

  void folderStatesAndNullColumns() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    RawDb raw(path);
    QVERIFY(raw.exec("INSERT INTO mwt_folders (mwc_localpath, mwc_state) values ('/r/up', 'UPDATED'), "
                     "('/r/blank', 'Updated '), ('/r/null', NULL)"));
    QHash<QString, MSync::MSyncFolder> byPath;
    for (const auto& f : db->getFoldersList()) byPath.insert(f.localPath(), f);
    QCOMPARE(byPath.value("/r/up").folderState(), MSync::Updated);
    QCOMPARE(byPath.value("/r/blank").folderState(), MSync::NotUpdated);
    QCOMPARE(byPath.value("/r/null").folderState(), MSync::NotUpdated);
    // NULL parent reads as 0, not as the -1 of a fresh record.
    QCOMPARE(byPath.value("/r/null").parentID(), qint64(0));
  }

  void insertFileReplacesTheRowOfItsLocalPath() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    auto first = fileRow("/r/a.txt", "/u/a.txt", 1);
    QVERIFY(db->insertFile(first));
    auto second = fileRow("/r/a.txt", "/u/a-renamed.txt", 1);
    QVERIFY(db->insertFile(second));
    QVERIFY(second.mDatabaseID != first.mDatabaseID);
    QCOMPARE(db->getAllFiles().size(), 1);
    QCOMPARE(db->getFileByLocalPath("/r/a.txt").mRemotePath, QStringLiteral("/u/a-renamed.txt"));
    RawDb raw(path);
    QCOMPARE(raw.scalar("select mwc_status from mwt_files").toString(), QStringLiteral("lololol"));
    QVERIFY(raw.scalar("select mwc_newpath is null from mwt_files").toBool());
  }

  void refusedInsertKeepsTheOldRow() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    auto x = fileRow("/r/x", "/u/x", 1);
    auto y = fileRow("/r/y", "/u/y", 1);
    QVERIFY(db->insertFile(x));
    QVERIFY(db->insertFile(y));
    const QStringList before = snapshot(db.db.get());
    // Local path of y, remote path of x: the unique remote index refuses the new row twice.
    auto clash = fileRow("/r/y", "/u/x", 1);
    QVERIFY(!db->insertFile(clash));
    QCOMPARE(snapshot(db.db.get()), before);
  }

  // A new file's row goes in at once; a row at either of its paths refuses it whole, keeps
  // every row as it was and uses up no id, so the next row gets the id it would have had.
  void newFileRowOnlyWhereNoRowIs() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    auto a = folderRow("/r/a", "/u/a", 0, "/r");
    QVERIFY(db->insertFolder(&a));
    auto x = fileRow("/r/a/x", "/u/a/x", a.databaseID());
    QVERIFY(db->insertNewFile(x));
    QCOMPARE(db->getFileByLocalPath("/r/a/x").mDatabaseID, x.mDatabaseID);
    QCOMPARE(db->getFileByRemotePath("/u/a/x").mLocalPath, QStringLiteral("/r/a/x"));
    const QStringList before = snapshot(db.db.get());
    for (const auto& [local, remote] : {std::pair{"/r/a/x", "/u/a/other"}, std::pair{"/r/a/other", "/u/a/x"}}) {
      auto clash = fileRow(QLatin1String(local), QLatin1String(remote), a.databaseID());
      QVERIFY2(!db->insertNewFile(clash), local);
      QCOMPARE(snapshot(db.db.get()), before);
    }
    auto y = fileRow("/r/y", "/u/y", 0);
    QVERIFY(db->insertNewFile(y));
    QCOMPARE(y.mDatabaseID, x.mDatabaseID + 1);
    QCOMPARE(db->getFileStampByLocalPath("/r/y").mDatabaseID, y.mDatabaseID);
  }

  // An older file without the unique index on local paths could take a second row of a path
  // unnoticed: there every new row goes through the look-up first.
  void newFileRowNeedsTheUniqueLocalKey() {
    const QString path = dbPath();
    {
      RawDb raw(path);
      QVERIFY(makeOlderLayout(raw));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath) values ('/u/1', '/r/dup')"));
      QVERIFY(raw.exec("INSERT INTO mwt_files (mwc_remotepath, mwc_localpath) values ('/u/2', '/r/dup')"));
    }
    OpenDb db(path, settingsFor(QStringLiteral("/r"), path));
    QVERIFY(db->isValid());
    auto again = fileRow("/r/dup", "/u/3", 0);
    QVERIFY(!db->insertNewFile(again));
    QCOMPARE(db->getAllFiles().size(), 2);
  }

  // A new file row is the row the driver writes for the same file: keyed by the folder row
  // that holds each of its parents at that moment, with the same values of the same types.
  // Inside a batch the folder rows are looked up once for the files of one folder; that
  // answer must not outlive a folder row written, or one taken back by a rolled-back
  // savepoint, between two files.
  void newFileRowsAreTheDriversRows() {
    enum Way { Driver, Alone, InABatch };
    const auto rows = [this](Way way) {
      const QString path = dbPath();
      OpenDb db(path, nullptr);
      if (!db->isValid()) return QStringList{"not opened"};
      if (way == InABatch && !db->beginBatch()) return QStringList{"no batch"};
      QStringList refused;
      const auto file = [&](const QString& local, const QString& remote) {
        auto row = fileRow(local, remote, 7);
        row.mModified = 1700000000;
        row.mLocalSize = 12;
        if (local.endsWith(QLatin1String("nosum"))) row.mChecksum = QString();
        if (!(way == Driver ? db->insertFile(row) : db->insertNewFile(row))) refused << local;
      };
      const auto folder = [&](const QString& local, const QString& remote) {
        auto row = folderRow(local, remote, 1, "/r");
        if (!db->insertFolder(&row)) refused << local;
      };
      folder("/r/a", "/u/a");
      file("/r/a/x1", "/u/a/x1");
      file("/r/a/x2-nosum", "/u/a/x2-nosum");
      file("/r/b/y1", "/u/b/y1");
      folder("/r/b", "/u/b");
      file("/r/b/y2", "/u/b/y2");
      db->startTransaction();
      folder("/r/c", "/u/c");
      file("/r/c/z1", "/u/c/z1");
      db->endTransaction(false);
      file("/r/c/z2", "/u/c/z2");
      file(QStringLiteral("/r/a/\u00fc\u20ac"), QStringLiteral("/u/a/\u00fc\u20ac"));
      file(QStringLiteral("/r/a/\U0001F600 x"), QStringLiteral("/u/a/\U0001F600 x"));
      file("/r/a/w", "/u/elsewhere/w");
      if (way == InABatch && !db->endBatch()) refused << "batch";
      RawDb raw(path);
      QStringList columns;
      for (const QString& c : raw.column("select name from pragma_table_info('mwt_filerows')"))
        columns << QStringLiteral("quote(%1)").arg(c);
      return refused + raw.column("select " + columns.join(" || ' ' || ") + " from mwt_filerows order by mwc_id");
    };
    const QStringList driver = rows(Driver);
    QCOMPARE(driver.size(), 8);
    QVERIFY2(driver.first().startsWith(QStringLiteral("1 1 'x1' 0 1 'x1'")), qPrintable(driver.first()));
    QCOMPARE(rows(Alone), driver);
    QCOMPARE(rows(InABatch), driver);
  }

  // The rows of a batch reach the file together. Inside it a refused row and a transaction
  // rolled back undo only their own rows; a batch rolled back leaves none of its rows.
  void batchCommitsItsRowsTogether() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    RawDb raw(path);
    const QString count = QStringLiteral("select count(*) from mwt_files");
    QVERIFY(db->beginBatch());
    auto a = fileRow("/r/a", "/u/a", 1);
    auto b = fileRow("/r/b", "/u/b", 1);
    auto clash = fileRow("/r/c", "/u/a", 1);  // the remote path of a
    auto undone = fileRow("/r/d", "/u/d", 1);
    QVERIFY(db->insertFile(a));
    QVERIFY(db->insertFile(b));
    QVERIFY(!db->insertFile(clash));
    QVERIFY(db->startTransaction());
    QVERIFY(db->insertFile(undone));
    QVERIFY(db->endTransaction(false));
    QCOMPARE(raw.scalar(count).toInt(), 0);
    QVERIFY(db->endBatch());
    QCOMPARE(raw.column("select mwc_localpath from mwt_files order by mwc_localpath"), QStringList({"/r/a", "/r/b"}));
    // The stamp of a row: what tells a change, nothing else.
    const MSync::MSyncFile full = db->getFileByLocalPath("/r/a");
    const MSync::MSyncFile stamp = db->getFileStampByLocalPath("/r/a");
    QVERIFY(stamp.isValid());
    QCOMPARE(stamp.mDatabaseID, full.mDatabaseID);
    QCOMPARE(stamp.mLocalSize, full.mLocalSize);
    QCOMPARE(stamp.mModified, full.mModified);
    QCOMPARE(stamp.mLocalState, full.mLocalState);
    QVERIFY(stamp.mRemotePath.isEmpty());
    QVERIFY(!db->getFileStampByLocalPath("/r/c").isValid());

    QVERIFY(db->beginBatch());
    auto e = fileRow("/r/e", "/u/e", 1);
    QVERIFY(db->insertFile(e));
    QVERIFY(!db->endBatch(false));
    QCOMPARE(raw.scalar(count).toInt(), 2);
    QVERIFY(!db->getFileByLocalPath("/r/e").isValid());
  }

  // Rows whose commit is held are read at once on this connection and reach the file together:
  // at commitHeld, after the interval, or at shutdown. A unit opened meanwhile nests in them and
  // its rollback undoes only its own rows; a commit asked for from inside a unit waits for its end.
  void heldRowsCommitTogether() {
    const QString path = dbPath();
    const QString count = QStringLiteral("select count(*) from mwt_files");
    {
      OpenDb db(path, nullptr);
      QVERIFY(db->isValid());
      RawDb raw(path);
      db->holdCommit();
      auto a = fileRow("/r/a", "/u/a", 1);
      QVERIFY(db->insertFile(a));
      db->holdCommit();
      a.setChecksum(QStringLiteral("changed"));
      QVERIFY(db->updateFileById(a));
      QCOMPARE(db->getFileByLocalPath("/r/a").mChecksum, QStringLiteral("changed"));
      QCOMPARE(raw.scalar(count).toInt(), 0);

      QVERIFY(db->startTransaction());
      auto undone = fileRow("/r/u", "/u/u", 1);
      QVERIFY(db->insertFile(undone));
      QVERIFY(!db->commitHeld());
      QVERIFY(db->endTransaction(false));
      QCOMPARE(raw.scalar(count).toInt(), 0);
      QTRY_COMPARE_WITH_TIMEOUT(raw.scalar(count).toInt(), 1, 5000);
      QCOMPARE(raw.scalar("select mwc_checksum from mwt_files where mwc_localpath = '/r/a'").toString(),
               QStringLiteral("changed"));
      QVERIFY(db->commitHeld());

      db->holdCommit();
      auto b = fileRow("/r/b", "/u/b", 1);
      QVERIFY(db->insertFile(b));
      QCOMPARE(raw.scalar(count).toInt(), 1);
      QTRY_COMPARE_WITH_TIMEOUT(raw.scalar(count).toInt(), 2, 5000);

      db->holdCommit();
      auto c = fileRow("/r/c", "/u/c", 1);
      QVERIFY(db->insertFile(c));
      db->shutdown();
    }
    OpenDb again(path, nullptr);
    QVERIFY(again->isValid());
    for (const char* p : {"/r/a", "/r/b", "/r/c"}) QVERIFY2(again->getFileByLocalPath(p).isValid(), p);
    QVERIFY(!again->getFileByLocalPath("/r/u").isValid());
  }

  // The engine shut down during a batch (a stop within a tick of local changes): the rows the
  // batch wrote are kept, and the batch's end finds nothing left to do.
  void shutdownDuringABatchKeepsItsRows() {
    const QString path = dbPath();
    {
      OpenDb db(path, nullptr);
      QVERIFY(db->isValid());
      QVERIFY(db->beginBatch());
      auto a = fileRow("/r/a", "/u/a", 1);
      QVERIFY(db->insertFile(a));
      db->shutdown();
      QVERIFY(db->endBatch());
    }
    OpenDb again(path, nullptr);
    QVERIFY(again->isValid());
    QVERIFY(again->getFileByLocalPath("/r/a").isValid());
  }

  void duplicateFolderInsertUpdatesTheStoredRow() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    auto a = folderRow("/r/a", "/u/Molvo/Sync/a", 1, "/r");
    QVERIFY(db->insertFolder(&a));
    auto again = folderRow("/r/a", "/u/Molvo/Sync/a", 1, "/r");
    again.setFolderState(MSync::Updated);
    QVERIFY(db->insertFolder(&again));
    QCOMPARE(again.databaseID(), a.databaseID());
    QCOMPARE(db->getFolderByLocalPath("/r/a").folderState(), MSync::Updated);
    // Parent 0 is looked up from the parent path.
    auto child = folderRow("/r/a/c", "/u/Molvo/Sync/a/c", 0, "/r");
    QVERIFY(db->insertFolder(&child));
    QCOMPARE(child.parentID(), a.databaseID());
  }

  void recursiveRenameKeepsIds() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    QVERIFY(db->startRename("/r/a", "/r/z", "/u/Molvo/Sync/a", "/u/Molvo/Sync/z"));
    QCOMPARE(db->getFolderByLocalPath("/r/z").databaseID(), t.a);
    QCOMPARE(db->getFolderByLocalPath("/r/z").remotePath(), QStringLiteral("/u/Molvo/Sync/z"));
    QCOMPARE(db->getFolderByLocalPath("/r/z/b").databaseID(), t.b);
    QCOMPARE(db->getFolderByLocalPath("/r/z/b").remotePath(), QStringLiteral("/u/Molvo/Sync/z/b"));
    QCOMPARE(db->getFileByLocalPath("/r/z/f1").mDatabaseID, t.f1);
    QCOMPARE(db->getFileByLocalPath("/r/z/f2").mRemotePath, QStringLiteral("/u/Molvo/Sync/z/f2"));
    QCOMPARE(db->getFileByLocalPath("/r/z/b/f3").mDatabaseID, t.f3);
    QVERIFY(!db->getFolderByLocalPath("/r/a").isValid());
    QVERIFY(!db->startRename("/r/missing", "/r/q", "", "/u/Molvo/Sync/q"));
  }

  // Only the leading folder part of a path is rewritten: a sibling that shares the name's
  // first letters stays, an inner "a/" stays, and a remote name that differs from the local
  // one (a transformed name) keeps its own spelling.
  void renameRewritesTheLeadingFolderOnly() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    const Neighbours n = neighbours(db.db.get(), t);
    QVERIFY(n.sibling > 0 && n.upper > 0);
    auto inner = folderRow("/r/a/b/a", "/u/Molvo/Sync/a/b/a", t.b, "/r");
    QVERIFY(db->insertFolder(&inner));
    struct Case {
      const char* local;
      const char* remote;
      qint64 folder;
      const char* movedLocal;
      const char* movedRemote;
    };
    const Case cases[] = {
        {"/r/ab/f", "/u/Molvo/Sync/ab/f", n.sibling, "/r/ab/f", "/u/Molvo/Sync/ab/f"},
        {"/r/a.txt", "/u/Molvo/Sync/a.txt", t.root, "/r/a.txt", "/u/Molvo/Sync/a.txt"},
        {"/r/a/b/a/f", "/u/Molvo/Sync/a/b/a/f", inner.databaseID(), "/r/x/y/b/a/f", "/u/Molvo/Sync/x/y/b/a/f"},
        {"/r/a/q_", "/u/Molvo/Sync/a/q?", t.a, "/r/x/y/q_", "/u/Molvo/Sync/x/y/q?"},
        // A remote path outside the folder's is rebuilt from the local one.
        {"/r/a/stray", "/u/elsewhere/stray", t.a, "/r/x/y/stray", "/u/Molvo/Sync/x/y/stray"},
        // Its remote side keyed by a folder row that does not move: rebuilt from the local one.
        {"/r/a/odd", "/u/Molvo/Sync/ab/odd", t.a, "/r/x/y/odd", "/u/Molvo/Sync/x/y/odd"},
        {"/r/A/f", "/u/Molvo/Sync/A/f", n.upper, "/r/A/f", "/u/Molvo/Sync/A/f"},
        {"/r/a/R\xc3\xa9sum\xc3\xa9 %_'*.txt", "/u/Molvo/Sync/a/R\xc3\xa9sum\xc3\xa9 %_'*.txt", t.a,
         "/r/x/y/R\xc3\xa9sum\xc3\xa9 %_'*.txt", "/u/Molvo/Sync/x/y/R\xc3\xa9sum\xc3\xa9 %_'*.txt"},
    };
    for (const Case& c : cases) {
      auto row = fileRow(c.local, c.remote, c.folder);
      QVERIFY2(db->insertFile(row), c.local);
    }
    auto x = folderRow("/r/x", "/u/Molvo/Sync/x", t.root, "/r");
    QVERIFY(db->insertFolder(&x));
    QVERIFY(db->startRename("/r/a", "/r/x/y", "/u/Molvo/Sync/a", "/u/Molvo/Sync/x/y"));
    for (const Case& c : cases) {
      const MSync::MSyncFile moved = db->getFileByLocalPath(QString::fromUtf8(c.movedLocal));
      QVERIFY2(moved.isValid(), c.movedLocal);
      QCOMPARE(moved.mRemotePath, QString::fromUtf8(c.movedRemote));
    }
    QCOMPARE(db->getFolderByLocalPath("/r/x/y/b/a").databaseID(), inner.databaseID());
    QCOMPARE(db->getFolderByLocalPath("/r/x/y/b/a").remotePath(), QStringLiteral("/u/Molvo/Sync/x/y/b/a"));
    QCOMPARE(db->getFolderByLocalPath("/r/ab").remotePath(), QStringLiteral("/u/Molvo/Sync/ab"));
    QCOMPARE(db->getFileByLocalPath("/r/x/y/b/f3").mDatabaseID, t.f3);
  }

  // The rows at and below a folder, read at once: those kept with full paths too, but not a
  // sibling sharing the name's first letters, another case, or a name that only begins alike.
  void fileStampsBelowAFolder() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    const Neighbours n = neighbours(db.db.get(), t);
    QVERIFY(n.sibling > 0 && n.upper > 0);
    auto edited = fileRow("/r/a/b/\xc3\xa9t\xc3\xa9 %_.txt", "/u/Molvo/Sync/a/b/\xc3\xa9t\xc3\xa9 %_.txt", t.b);
    edited.mLocalSize = 42;
    edited.mModified = 1700000000;
    edited.mLocalState = MSync::UploadingFileState;
    auto loose = fileRow("/r/a/nofolder/g", "/u/Molvo/Sync/a/nofolder/g", 0);  // no folder row: a full path
    auto others = {fileRow("/r/ab/f", "/u/Molvo/Sync/ab/f", n.sibling), fileRow("/r/A/f", "/u/Molvo/Sync/A/f", n.upper),
                   fileRow("/r/a.txt", "/u/Molvo/Sync/a.txt", t.root)};
    for (MSync::MSyncFile row : others) QVERIFY(db->insertFile(row));
    QVERIFY(db->insertFile(edited));
    QVERIFY(db->insertFile(loose));
    const QHash<QString, MSync::MSyncFile> below = db->getFileStampsBelow("/r/a");
    QStringList paths = below.keys();
    paths.sort();
    QCOMPARE(paths, QStringList({"/r/a/b/f3", QString::fromUtf8("/r/a/b/\xc3\xa9t\xc3\xa9 %_.txt"), "/r/a/f1", "/r/a/f2",
                                 "/r/a/nofolder/g"}));
    const MSync::MSyncFile stamp = below.value(QString::fromUtf8("/r/a/b/\xc3\xa9t\xc3\xa9 %_.txt"));
    QCOMPARE(stamp.mDatabaseID, edited.mDatabaseID);
    QCOMPARE(stamp.mLocalSize, qint64(42));
    QCOMPARE(stamp.mModified, qint64(1700000000));
    QCOMPARE(stamp.mLocalState, MSync::UploadingFileState);
    QCOMPARE(below.value("/r/a/f1").mLocalState, MSync::UpdatedFileState);
    QVERIFY(db->getFileStampsBelow("/r/missing").isEmpty());
  }

  void renameFailingMidwayChangesNothing() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    // Something else already holds the subfolder's new local path: only the local index clashes.
    auto squatter = folderRow("/r/z/b", "/u/elsewhere", t.root, "/r");
    QVERIFY(db->insertFolder(&squatter));
    const QStringList before = snapshot(db.db.get());
    QSignalSpy invalidated(db.db.get(), &MDao::MSyncDatabase::invalidatedCache);
    QVERIFY(!db->startRename("/r/a", "/r/z", "/u/Molvo/Sync/a", "/u/Molvo/Sync/z"));
    QCOMPARE(snapshot(db.db.get()), before);
    QCOMPARE(invalidated.count(), 0);
  }

  void conflictingFolderRowGoesWithItsFiles() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    auto stale = folderRow("/r/stale", "/u/Molvo/Sync/z", t.root, "/r");
    QVERIFY(db->insertFolder(&stale));
    auto staleFile = fileRow("/r/stale/s", "/u/Molvo/Sync/z/s", stale.databaseID());
    QVERIFY(db->insertFile(staleFile));
    QList<qint64> seenRows;
    connect(db.db.get(), &MDao::MSyncDatabase::invalidatedCache, this, [&](qlonglong id) {
      // Emitted after the commit: the row is already gone for everyone.
      RawDb raw(path);
      seenRows << raw.scalar(QStringLiteral("select count(*) from mwt_folders where mwc_id=%1").arg(id)).toLongLong();
      QCOMPARE(id, stale.databaseID());
    });
    QVERIFY(db->startRename("/r/a", "/r/z", "/u/Molvo/Sync/a", "/u/Molvo/Sync/z"));
    QCOMPARE(seenRows, QList<qint64>{0});
    QVERIFY(!db->getFileByLocalPath("/r/stale/s").isValid());
    QCOMPARE(db->getFolderByRemotePath("/u/Molvo/Sync/z").databaseID(), t.a);
  }

  void pathsFollowAMovedRoot() {
    const QString path = dbPath();
    {
      OpenDb db(path, settingsFor("/Users/a/Sync", path));
      QVERIFY(db->isValid());
      seed(db.db.get(), "/Users/a/Sync");
      auto stray = fileRow("/Users/a/Syncother/x", "/u/x", 1);
      QVERIFY(db->insertFile(stray));
    }
    {
      // Without settings there is nothing to compare with: the rows stay.
      OpenDb plain(path, nullptr);
      QVERIFY(plain->isValid());
      QVERIFY(plain->getFolderByLocalPath("/Users/a/Sync/a").isValid());
    }
    OpenDb db(path, settingsFor("/Volumes/b/Sync", path));
    QVERIFY(db->isValid());
    QVERIFY(db->getFolderByLocalPath("/Volumes/b/Sync").isValid());
    QCOMPARE(db->getFolderByLocalPath("/Volumes/b/Sync").remotePath(), QStringLiteral("/u/Molvo/Sync"));
    QVERIFY(db->getFolderByLocalPath("/Volumes/b/Sync/a/b").isValid());
    QVERIFY(db->getFileByLocalPath("/Volumes/b/Sync/a/b/f3").isValid());
    QVERIFY(!db->getFolderByLocalPath("/Users/a/Sync/a").isValid());
    // A row that was never under the old root (only a prefix of its text) is left alone.
    QVERIFY(db->getFileByLocalPath("/Users/a/Syncother/x").isValid());
  }

  void sharesKeepOneRowPerId() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    MSync::SharedFolder share("s1", "/r/Team", "/u/Molvo/Sync/Team", "owner", {});
    QVERIFY(db->addShare(&share));
    RawDb raw(path);
    QVERIFY(raw.scalar("select mwc_members is null from mwt_shares").toBool());
    MSync::SharedFolder caseOnly("s1", "/r/team", "/u/Molvo/Sync/team", "owner", {"m1", "m2"});
    QVERIFY(db->addShare(&caseOnly));
    QCOMPARE(raw.scalar("select mwc_members from mwt_shares").toString(), QStringLiteral(";m1;m2"));
    MSync::SharedFolder other("s1", "/r/x", "/u/Molvo/Sync/x", "owner", {});
    QVERIFY(!db->addShare(&other));
    QCOMPARE(db->getShare("/u/Molvo/Sync/team").members(), QStringList({"m1", "m2"}));
    MSync::SharedFolder byPath("unknown", "/r/team", "", "", {});
    QVERIFY(db->deleteShare(byPath));
    QVERIFY(db->getShares().isEmpty());
    QVERIFY(!db->deleteShare(byPath));
  }

  void blocksAreKeyedByTypeAndPath() {
    const QString path = dbPath();
    OpenDb db(path, nullptr);
    QVERIFY(db->isValid());
    MSync::Block block(MSync::BlockedDeleteFile, "/r/x", nullptr);
    QVERIFY(db->AddBlock(block));
    QVERIFY(block.BlockID() > 0);
    MSync::Block again(MSync::BlockedDeleteFile, "/r/x", nullptr);
    QVERIFY(!db->AddBlock(again));
    QCOMPARE(again.BlockID(), qint64(-1));
    QVERIFY(!db->RemoveBlock(again));
    block.AddAttempt();
    QVERIFY(db->UpdateBlock(block));
    RawDb raw(path);
    QVERIFY(raw.exec("INSERT INTO mwt_blockingevents (mwc_type, mwc_path) values ('Nonsense', '/r/y')"));
    QList<MSync::Block> stored;
    QVERIFY(db->GetBlockers(&stored));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).Attempts(), 1);
    QCOMPARE(stored.at(1).Type(), MSync::InvalidBat);
    QCOMPARE(stored.at(1).Path(), QStringLiteral("/r/y"));
    QVERIFY(db->RemoveBlock(block));
  }

  void subtreeDeleteIsOneUnit() {
    const QString path = dbPath();
    OpenDb db(path, settingsFor("/r", path));
    QVERIFY(db->isValid());
    const Tree t = seed(db.db.get(), "/r");
    const MSync::MSyncFolder a = db->getFolderByLocalPath("/r/a");
    QVERIFY(MSync::delete_path(db.db.get(), &a));
    QCOMPARE(db->getFoldersList().size(), 1);
    QVERIFY(db->getAllFiles().isEmpty());
    QCOMPARE(db->getFoldersList().first().databaseID(), t.root);
  }
};

MOLVO_TEST_MAIN(TestMSyncDatabase)
#include "tst_msyncdatabase.moc"
