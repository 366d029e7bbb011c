/*
 * Checks the in-memory folder cache against the database rows and the folders on disk. The fixture
 * writes rows first and loads the cache from them; tests then change things through the cache and
 * read both sides back, since a failed step must leave the two in agreement. Covered are the path
 * table under the cache, work counts that decide folder states, repair of file links, and
 * creating, renaming and deleting folders. Paths are compared with their case, and folders are
 * made only below the sync root.
 */
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "../database/dbfixture.h"
#include "common/filesystem.h"
#include "sync/core/msynccontext.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/intake/mignorelist.h"
#include "testenv.h"

using namespace SyncDbTest;

namespace {
// A sync folder on disk with its database, context and folder cache.
struct Fixture {
  QString root;
  std::shared_ptr<MSync::msynccontext> context;
  std::unique_ptr<MSync::MSyncFolderCache> cache;

  Fixture() {
    root = MolvoTest::makeTempFolder(QStringLiteral("sync")) + QStringLiteral("/Sync");
    QDir().mkpath(root);
    const QString dbPath = MolvoTest::makeTempFolder(QStringLiteral("db")) + QStringLiteral("/dlsq.db");
    context = std::make_shared<MSync::msynccontext>(settingsFor(root, dbPath));
    context->mDatabase = std::make_shared<MDao::MSyncDatabase>(dbPath, context->data());
    context->mIgnoreList = std::make_shared<MSync::MIgnoreList>();
    QVERIFY(context->mDatabase->isValid());
    // The root's row has to exist before the cache loads, and it gets -1 because it has no parent
    // row.
    auto r = folderRow(root, QStringLiteral("/u/Molvo/Sync"), -1, root);
    QVERIFY(db()->insertFolder(&r));
  }
  ~Fixture() {
    // The cache goes first, while the database and context it was built on are still alive.
    cache.reset();
    context->mDatabase->shutdown();
    context->reset();
  }
  MDao::MSyncDatabase* db() { return context->mDatabase.get(); }
  // Adds folder rows below the root, parents first, then loads the cache.
  void load(const QStringList& folders) {
    for (const QString& rel : folders) {
      const QString local = root + "/" + rel;
      // Cutting the last section turns "Sync/a/b" into "Sync/a". getParentID() given a folder's
      // path yields that folder's row id, so the parent's row must already be stored when its
      // child is added.
      auto f = folderRow(local, "/u/Molvo/Sync/" + rel, db()->getParentID(local.section('/', 0, -2)), root);
      f.setFolderState(MSync::Updated);
      QVERIFY(db()->insertFolder(&f));
    }
    // The cache is built after the rows are in, as Initialize() is what reads them.
    cache = std::make_unique<MSync::MSyncFolderCache>(context);
    QVERIFY(cache->Initialize());
  }
  // Reads the state from the database, so a test can tell it apart from the state held in the
  // cache. An empty argument means the root.
  MSync::FolderState stored(const QString& rel) {
    return db()->getFolderByLocalPath(rel.isEmpty() ? root : root + "/" + rel).folderState();
  }
};
}  // namespace

class TestFolderCache : public QObject {
  Q_OBJECT

 private slots:
  // The flat table of the cache's paths answers as a hash does through any order of inserts,
  // replacements and removals, among them removals inside long runs of neighbouring slots and
  // across the end of the array.
  void pathTableAnswersAsAHash() {
    MSync::PathTable<int*> table;
    QHash<QString, int*> reference;
    // The table holds pointers, so just the addresses matter; four of them are enough for an
    // insert to replace one value with a different one.
    int values[4] = {};
    QStringList keys;
    for (int i = 0; i < 300; ++i) keys << QStringLiteral("/home/u/Sync/d%1").arg(i);
    // A non-ASCII key and the empty string are ordinary keys too; the empty one must not be
    // mistaken for a free slot.
    keys << QString::fromUtf8("/home/u/Sync/\u00e4") << QStringLiteral("");
    // A fixed seed repeats the same sequence on each run, so a failing step can be found again.
    // The unsigned arithmetic wraps around by definition.
    quint32 state = 12345;
    auto next = [&state](quint32 n) {
      state = state * 1103515245u + 12345u;
      // The low bits of such a generator repeat after a few steps, so they are shifted out before
      // the remainder is taken.
      return (state >> 8) % n;
    };
    for (int step = 0; step < 20000; ++step) {
      const QString& key = keys[int(next(quint32(keys.size())))];
      // One step in three removes. A key is present when its last step was an insert, so about 200
      // of the 302 keys are in the table at a time and slots keep being freed and reused.
      if (next(3) == 0) {
        table.remove(key);
        reference.remove(key);
      } else {
        int* v = &values[next(4)];
        table.insert(key, v);
        reference.insert(key, v);
      }
      // The full comparison walks all the keys, so it runs every 500 steps and then after each of
      // the last 99.
      if (step % 500 == 0 || step > 19900) {
        QCOMPARE(table.size(), reference.size());
        for (const QString& k : keys) {
          QCOMPARE(table.value(k), reference.value(k));
          QCOMPARE(table.contains(k), reference.contains(k));
        }
        // A walk meets each entry once, with its value.
        QHash<QString, int*> walked;
        // The callback returns true to go on, and the walk returns true when it got to the end.
        QVERIFY(table.forEach([&walked](const QString& k, int* v) {
          walked.insert(k, v);
          return true;
        }));
        QCOMPARE(walked, reference);
        QStringList listed = table.keys(), expected = reference.keys();
        std::sort(listed.begin(), listed.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(listed, expected);
      }
    }
    // A walk stops where asked to.
    int visits = 0;
    // The first call returns true (1 < 2) and the second false (2 < 2), so the walk stops after
    // two entries and reports false.
    QVERIFY(!table.forEach([&visits](const QString&, int*) { return ++visits < 2; }));
    QCOMPARE(visits, qMin(2, table.size()));
    // Many of these keys are already absent; removing them again must not push the size below
    // zero.
    for (const QString& k : keys) table.remove(k);
    QCOMPARE(table.size(), 0);
    QVERIFY(!table.contains(keys.first()));
  }

  void workCountsTurnFolderStates() {
    Fixture fx;
    fx.load({"a", "a/b"});
    auto& cache = *fx.cache;
    const QStringList levels{fx.root, fx.root + "/a", fx.root + "/a/b"};
    for (const QString& p : levels) QVERIFY(cache.UpdateEmptyFolder(p, true));

    // One working file in "a/b" counts for that folder and each folder above it up to the root,
    // and turns them all to NotUpdated.
    cache.AddWorkingFile(fx.root + "/a/b/f1");
    for (const QString& p : levels) {
      QCOMPARE(cache.workCountFor(p), 1);
      QCOMPARE(cache.GetStateForFolder(p), MSync::NotUpdated);
    }
    QCOMPARE(fx.stored("a/b"), MSync::NotUpdated);
    cache.AddWorkingFile(fx.root + "/a/b/f2");
    QCOMPARE(cache.workCountFor(fx.root), 2);

    // The counts go from 2 to 1, so the folders stay NotUpdated. The state turns back when a count
    // reaches 0, with the second clear.
    cache.ClearWorkingFile(fx.root + "/a/b/f1");
    QCOMPARE(cache.GetStateForFolder(fx.root + "/a"), MSync::NotUpdated);
    cache.ClearWorkingFile(fx.root + "/a/b/f2");
    for (const QString& p : levels) QCOMPARE(cache.GetStateForFolder(p), MSync::Updated);
    QCOMPARE(fx.stored(""), MSync::Updated);

    // More clears than adds take the count below zero without turning any state.
    cache.ClearWorkingFile(fx.root + "/a/b/f3");
    QCOMPARE(cache.workCountFor(fx.root + "/a/b"), -1);
    QCOMPARE(cache.GetStateForFolder(fx.root + "/a/b"), MSync::Updated);
    // A file of an unknown folder changes nothing.
    cache.AddWorkingFile(fx.root + "/zz/f");
    // The root still shows -1 from the clear before, so the file in the unknown folder did not
    // reach it.
    QCOMPARE(cache.workCountFor(fx.root), -1);
  }

  void lookupsAreExact() {
    Fixture fx;
    fx.load({"Photos"});
    QVERIFY(fx.cache->ContainsFolder(fx.root + "/Photos"));
    // On a case-sensitive file system "photos" is a folder of its own and must not find "Photos".
    QVERIFY(!fx.cache->ContainsFolder(fx.root + "/photos"));
    QVERIFY(!fx.cache->GetFolderByPath(fx.root + "/photos").isValid());
    QCOMPARE(fx.cache->GetParentFolderIdForFile(fx.root + "/x.txt"), fx.db()->getParentID(fx.root));
    // An unknown folder gives 0, which callers must not take for a row id.
    QCOMPARE(fx.cache->GetParentFolderIdForFile(fx.root + "/nope/x.txt"), qint64(0));
  }

  void initializeRepairsFileLinks() {
    Fixture fx;
    fx.load({"a"});
    // The rows below are inserted without a cache, so that the next Initialize() meets them as a
    // new start would.
    fx.cache.reset();
    // Beside the misplaced row: one already right, one in the root, one whose folder has no row
    // (nothing to point it to, so it stays as it is).
    const qint64 a = fx.db()->getParentID(fx.root + "/a");
    const qint64 top = fx.db()->getParentID(fx.root);
    // 999, 998 and 997 are no ids of these folders. Initialize() should turn 999 into the id of
    // "a" and 998 into the root's, by looking up the folder part of each path.
    for (auto row : {fileRow(fx.root + "/a/f", "/u/Molvo/Sync/a/f", 999),
                            fileRow(fx.root + "/a/g", "/u/Molvo/Sync/a/g", a),
                            fileRow(fx.root + "/t", "/u/Molvo/Sync/t", 998),
                            fileRow(fx.root + "/gone/h", "/u/Molvo/Sync/gone/h", 997)})
      QVERIFY(fx.db()->insertFile(row));
    fx.cache = std::make_unique<MSync::MSyncFolderCache>(fx.context);
    QVERIFY(fx.cache->Initialize());
    // The second run must find nothing more to repair and leave the links as they are.
    QVERIFY(fx.cache->Initialize());
    QCOMPARE(fx.db()->getFileByLocalPath(fx.root + "/a/f").mFolderId, a);
    QCOMPARE(fx.db()->getFileByLocalPath(fx.root + "/a/g").mFolderId, a);
    QCOMPARE(fx.db()->getFileByLocalPath(fx.root + "/t").mFolderId, top);
    QCOMPARE(fx.db()->getFileByLocalPath(fx.root + "/gone/h").mFolderId, qint64(997));
  }

  void deleteKeepsEntriesUntilCommit() {
    Fixture fx;
    fx.load({"a", "a/b", "a/b/c"});
    const qint64 c = fx.db()->getParentID(fx.root + "/a/b/c");
    auto f = fileRow(fx.root + "/a/b/c/f", "/u/Molvo/Sync/a/b/c/f", c);
    QVERIFY(fx.db()->insertFile(f));
    {
      // The database refuses one of the file deletes: everything is rolled back and cached.
      RawDb raw(fx.db()->settings()->databasepath);
      // The trigger fails the delete of file rows only. Folder rows could still be deleted, so
      // without one transaction around both the subtree would be half gone.
      QVERIFY(raw.exec("CREATE TRIGGER refuse BEFORE DELETE ON mwt_filerows BEGIN SELECT RAISE(ABORT, 'no'); END"));
    }
    // After the failure the three folders must be in the cache and in the table. Entries dropped
    // before the commit would leave the cache without folders that still have rows.
    QVERIFY(!fx.cache->DeleteFolder(fx.root + "/a"));
    for (const char* p : {"/a", "/a/b", "/a/b/c"}) {
      QVERIFY(fx.cache->ContainsFolder(fx.root + p));
      QVERIFY(fx.db()->getFolderByLocalPath(fx.root + p).isValid());
    }
    {
      RawDb raw(fx.db()->settings()->databasepath);
      QVERIFY(raw.exec("DROP TRIGGER refuse"));
    }
    // The same call succeeds once the trigger is gone and takes the subtree and its file along,
    // leaving the root as the one folder.
    QVERIFY(fx.cache->DeleteFolder(fx.root + "/a"));
    QCOMPARE(fx.cache->GetFolderListLocalPaths(), QStringList{fx.root});
    QCOMPARE(fx.cache->GetFolderListRemotePaths(), QStringList{"/u/Molvo/Sync"});
    QCOMPARE(fx.db()->getFoldersList().size(), 1);
    QVERIFY(fx.db()->getAllFiles().isEmpty());
  }

  void missingFoldersAreMadeParentsFirst() {
    Fixture fx;
    fx.load({});
    const qint64 rootId = fx.db()->getParentID(fx.root);
    // Creates each missing level on disk and as a row, and returns the id of the deepest one.
    const qint64 c = fx.cache->AddPathsForFolder(fx.root + "/A/B/C");
    QVERIFY(c > 0);
    QVERIFY(QFileInfo(fx.root + "/A/B/C").isDir());
    const auto a = fx.db()->getFolderByLocalPath(fx.root + "/A");
    const auto b = fx.db()->getFolderByLocalPath(fx.root + "/A/B");
    QCOMPARE(a.parentID(), rootId);
    QCOMPARE(b.parentID(), a.databaseID());
    QCOMPARE(fx.db()->getFolderByLocalPath(fx.root + "/A/B/C").parentID(), b.databaseID());
    // Rising ids show that a parent's row was stored before its child's, which the child needs for
    // its parent id.
    QVERIFY(a.databaseID() < b.databaseID() && b.databaseID() < c);
    QCOMPARE(fx.db()->getFolderByLocalPath(fx.root + "/A/B").remotePath(), QStringLiteral("/u/Molvo/Sync/A/B"));
    // Folders that exist already are not made twice: the same id comes back, also when asked for
    // through a file inside.
    QCOMPARE(fx.cache->AddPathsForFolder(fx.root + "/A/B/C"), c);
    QCOMPARE(fx.cache->AddPathsForFile(fx.root + "/A/B/C/f.txt"), c);
    // Asking for the root returns 0 and not its row id, while a path ending in a slash is refused
    // with -1.
    QCOMPARE(fx.cache->AddPathsForFolder(fx.root), qint64(0));
    QCOMPARE(fx.cache->AddPathsForFolder(fx.root + "/D/"), qint64(-1));
  }

  void foldersAreMadeOnlyInsideTheRoot_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("sibling with the root as prefix") << "Other/x";
    QTest::newRow("dot-dot escape") << "Sync/../escape";
    QTest::newRow("through a link") << "Sync/link/inside";
  }
  void foldersAreMadeOnlyInsideTheRoot() {
    QFETCH(QString, path);
    Fixture fx;
    fx.load({});
    const QString outside = MolvoTest::makeTempFolder("outside");
    // "Sync/link/inside" lies below the root by its text, but the link leads to the outside
    // folder. Comparing strings would not be enough to catch it.
    QVERIFY(QFile::link(outside, fx.root + "/link"));
    const QString base = fx.root.section('/', 0, -2);
    // "Other/x" turns into "SyncOther/x" beside the root, so the full path begins with the root's
    // text without being inside it.
    QCOMPARE(fx.cache->AddPathsForFolder(base + "/" + path.replace("Other", "SyncOther")), qint64(-1));
    QVERIFY(!QFileInfo::exists(base + "/SyncOther"));
    QVERIFY(!QFileInfo::exists(base + "/escape"));
    QVERIFY(QDir(outside).isEmpty());
    // The root's row is still the only one, so a refused path leaves no rows behind either.
    QCOMPARE(fx.db()->getFoldersList().size(), 1);
  }

  // A file in the way of a folder: one the account has as it is here goes to the Trash (while
  // the Trash refuses, nothing changes); any other is the user's, kept under a conflict name and
  // announced as new, never trashed.
  void aFileInTheWayOfAFolder_data() {
    QTest::addColumn<bool>("synced");
    QTest::newRow("as its row says") << true;
    QTest::newRow("changed since its row") << false;
  }
  void aFileInTheWayOfAFolder() {
    QFETCH(bool, synced);
    Fixture fx;
    fx.load({});
    const QString name = synced ? QStringLiteral("X") : QStringLiteral("Y");
    const QString path = fx.root + "/" + name;
    QVERIFY(MolvoTest::writeFile(path, "user data"));
    auto row = fileRow(path, "/u/Molvo/Sync/" + name, fx.db()->getParentID(fx.root));
    const QFileInfo info(path);
    // One byte more than on disk makes the row disagree with the file, as if the user had edited
    // it since the last sync. The modified time matches in both cases.
    row.setLocalSize(synced ? info.size() : info.size() + 1);
    row.setModified(info.lastModified().toSecsSinceEpoch());
    QVERIFY(fx.db()->insertFile(row));
    // Follows the desktop trash convention: XDG_DATA_HOME when set, otherwise ".local/share" in
    // the home folder.
    const QString trashDir = qEnvironmentVariableIsSet("XDG_DATA_HOME")
                                 ? qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files"
                                 : QDir::homePath() + "/.local/share/Trash/files";
    if (synced) {
      FileSystem::toggle_delete(false);
      // While the Trash refuses, the call fails as a whole: the file keeps its content and its
      // row, and no folder row appears.
      QCOMPARE(fx.cache->AddPathsForFolder(path), qint64(-1));
      FileSystem::toggle_delete(true);
      QCOMPARE(MolvoTest::readFile(path), QByteArray("user data"));
      QVERIFY(!fx.db()->getFolderByLocalPath(path).isValid());
      QVERIFY(fx.db()->getFileByLocalPath(path).isValid());
    }
    QVERIFY(fx.cache->AddPathsForFolder(path) > 0);
    QVERIFY(QFileInfo(path).isDir());
    // The path changes from a file to a folder, so the file's row must go or one path would have
    // both.
    QVERIFY(!fx.db()->getFileByLocalPath(path).isValid());
    QVERIFY(fx.cache->ContainsFolder(path));
    if (synced) {
      // The ignore list holds the path as a local delete, because the sync moved the file away
      // itself.
      QVERIFY(fx.context->mIgnoreList->hasBusyPath(path, MSync::LocalDelete));
      QCOMPARE(MolvoTest::readFile(trashDir + "/X"), QByteArray("user data"));
    } else {
      QCOMPARE(MolvoTest::readFile(fx.root + "/Y(Conflicted)"), QByteArray("user data"));
      QVERIFY(!QFileInfo::exists(trashDir + "/Y"));
    }
  }

  void renamesRekeyTheSubtree() {
    Fixture fx;
    fx.load({"A", "A/X", "A/X/deep", "B"});
    const qint64 x = fx.db()->getParentID(fx.root + "/A/X");
    const qint64 deep = fx.db()->getParentID(fx.root + "/A/X/deep");
    // The rename of "A" carries "A/X" and "A/X/deep" along in local and remote paths, while their
    // ids stay the same.
    QVERIFY(fx.cache->DoRename(fx.root + "/A", fx.root + "/C", "/u/Molvo/Sync/A", "/u/Molvo/Sync/C"));
    QVERIFY(!fx.cache->ContainsFolder(fx.root + "/A/X"));
    QCOMPARE(fx.cache->GetFolderByPath(fx.root + "/C/X/deep").databaseID(), deep);
    QCOMPARE(fx.cache->GetFolderByPath(fx.root + "/C/X/deep").remotePath(), QStringLiteral("/u/Molvo/Sync/C/X/deep"));
    QVERIFY(fx.cache->GetFolderListRemotePaths().contains("/u/Molvo/Sync/C/X"));

    // Into another parent: the parent id follows, in the cache and the row.
    QVERIFY(fx.cache->DoRename(fx.root + "/C/X", fx.root + "/B/X", "/u/Molvo/Sync/C/X", "/u/Molvo/Sync/B/X"));
    const qint64 b = fx.db()->getParentID(fx.root + "/B");
    QCOMPARE(fx.cache->GetFolderByPath(fx.root + "/B/X").parentID(), b);
    QCOMPARE(fx.db()->getFolderByLocalPath(fx.root + "/B/X").parentID(), b);
    QCOMPARE(fx.db()->getFolderByLocalPath(fx.root + "/B/X").databaseID(), x);
    QVERIFY(fx.cache->ContainsFolder(fx.root + "/B/X/deep"));

    // An unknown source is refused, and so is a target that leaves the root through dot-dot.
    QVERIFY(!fx.cache->DoRename(fx.root + "/none", fx.root + "/n2", "", "/u/Molvo/Sync/n2"));
    QVERIFY(!fx.cache->DoRename(fx.root + "/B", fx.root + "/../out", "", "/u/Molvo/Sync/out"));
  }

  void caseFallbackOnlyForAFolderGoneFromDisk() {
    Fixture fx;
    fx.load({"Photos"});
    QDir().mkpath(fx.root + "/Photos");
    // Photos is still on disk: "photos" is another folder, its twin is left alone.
    QVERIFY(!fx.cache->DoRename(fx.root + "/photos", fx.root + "/Pics", "", "/u/Molvo/Sync/Pics"));
    QVERIFY(fx.cache->ContainsFolder(fx.root + "/Photos"));
    // The folder moves on disk first. That makes "Photos" missing, which is what allows the next
    // call to find its entry by another case.
    QVERIFY(QDir().rename(fx.root + "/Photos", fx.root + "/Pics"));
    fx.context->mIgnoreList->addBusyPaths(fx.root + "/photos", fx.root + "/Pics");
    // Given "photos", the cache now falls back to the entry "Photos" and rekeys it to "Pics".
    QVERIFY(fx.cache->DoRename(fx.root + "/photos", fx.root + "/Pics", "", "/u/Molvo/Sync/Pics"));
    QVERIFY(fx.cache->ContainsFolder(fx.root + "/Pics"));
    QVERIFY(!fx.cache->ContainsFolder(fx.root + "/Photos"));
    QCOMPARE(fx.context->mIgnoreList->busyRenameCount(), 1);
  }

  void pathChain() {
    QCOMPARE(MSync::tt("/r", "/r"), QStringList{"/r"});
    QCOMPARE(MSync::tt("/r/a/b/c", "/r"), QStringList({"/r", "/r/a", "/r/a/b", "/r/a/b/c"}));
    QCOMPARE(MSync::tt("/r/", "/r"), QStringList({"/r", "/r/"}));
    QCOMPARE(MSync::tt("/r", "/r/a/b"), QStringList{"/r/a/b"});
  }
};

MOLVO_TEST_MAIN(TestFolderCache)
#include "tst_msyncfoldercache.moc"
