/*
 * Tests how unfit local names are recognised, renamed on disk, kept in an index while pending, and
 * fixed during a folder walk. create() judges a path against the root given to set_ignore_root()
 * and returns a transform with its list of single renames, which perform() then carries out. The
 * index works on paths alone, while the walker and perform() tests use real temporary folders. The
 * ignore root is shared state that outlives a test, so each test sets it before calling create()
 * or walking, and cleanup() empties it.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "common/filesystem.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transform.h"
#include "hostiletree.h"
#include "sync/transforms/walker.h"
#include "testenv.h"

using transforms::transform;

namespace {
// Splits composed letters, so that U+00E9 becomes "e" followed by U+0301. Both spellings look
// alike but are different strings.
QString nfd(const QString& s) { return s.normalized(QString::NormalizationForm_D); }
// Keeps the order of the fixes, because the rules compare it too: the deepest name comes first,
// while the folders above it still have their old names.
QStringList fixTexts(const transforms::transform_ptr& t) {
  QStringList out;
  for (const auto& f : t->fixes) out << f->source + " > " + f->destination;
  return out;
}
// Without the Hidden flag dot files would be missed, and the tests count the entries to prove that
// nothing was lost or added.
QStringList names(const QString& folder) {
  QStringList list = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  list.sort();
  return list;
}
}  // namespace

class TestTransforms : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { transforms::set_ignore_root(QString()); }

  // The action column is the number of the transform's action: 0 for nothing to do, 1 for blanks,
  // 2 for control characters, 3 for a decomposed name, 4 for characters such as a colon or
  // question mark. The destination is the path once all fixes are done.
  void rules_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("fixes");
    const QString e = QString::fromUtf8("\xc3\xa9");
    QTest::newRow("trailing blank") << "/S" << "/S/a " << 1 << "/S/a" << QStringList{"/S/a  > /S/a"};
    // Two names need fixing, so there are two steps: "b " is renamed inside the still unfixed "a
    // ", then "a  " loses both its blanks.
    QTest::newRow("blanks before a slash") << "/S" << "/S/a  /b " << 1 << "/S/a/b"
                                           << QStringList{"/S/a  /b  > /S/a  /b", "/S/a   > /S/a"};
    QTest::newRow("root ending in a blank keeps its name") << "/T " << "/T /x " << 1 << "/T /x"
                                                           << QStringList{"/T /x  > /T /x"};
    QTest::newRow("root ending in a blank alone") << "/T " << "/T /x" << 0 << "" << QStringList{};
    QTest::newRow("tab is a control character") << "/S" << "/S/a\tb" << 2 << "/S/a_b" << QStringList{"/S/a\tb > /S/a_b"};
    QTest::newRow("U+0001") << "/S" << QStringLiteral("/S/x\x01y") << 2 << "/S/x_y"
                            << QStringList{QStringLiteral("/S/x\x01y > /S/x_y")};
    QTest::newRow("line feed is allowed") << "/S" << "/S/a\nb" << 0 << "" << QStringList{};
    // The exemption covers the whole path: the control character in the folder above the icon file
    // is not fixed here either.
    QTest::newRow("icon file exempt") << "/S" << QStringLiteral("/S/d\x01/Icon\r") << 0 << "" << QStringList{};
    QTest::newRow("decomposed name") << "/S" << nfd("/S/caf" + e) << 3 << "/S/caf" + e
                                     << QStringList{nfd("/S/caf" + e) + " > /S/caf" + e};
    // The first fix keeps "a:b" in its destination, since that folder is renamed only by the
    // second. The other order would leave the first source path pointing nowhere.
    QTest::newRow("colon at two depths") << "/S" << "/S/a:b/c?d" << 4 << "/S/a_b/c_d"
                                         << QStringList{"/S/a:b/c?d > /S/a:b/c_d", "/S/a:b > /S/a_b"};
    QTest::newRow("backslash and quote") << "/S" << "/S/a\\b\"c" << 4 << "/S/a_b_c"
                                         << QStringList{"/S/a\\b\"c > /S/a_b_c"};
    QTest::newRow("root components are never fixed") << "/S:x" << "/S:x/a:b" << 4 << "/S:x/a_b"
                                                     << QStringList{"/S:x/a:b > /S:x/a_b"};
    // "/S:" starts with the text of the root "/S" but is another folder, so no part of the path is
    // exempt.
    QTest::newRow("a sibling sharing the root's prefix is judged whole") << "/S" << "/S:/a" << 4 << "/S_/a"
                                                                         << QStringList{"/S: > /S_"};
    // A transform deals with one kind of problem. Blanks win here, and the colon is still in the
    // destination.
    QTest::newRow("blank first, colon later") << "/S" << "/S/a: " << 1 << "/S/a:" << QStringList{"/S/a:  > /S/a:"};
  }
  void rules() {
    QFETCH(QString, root);
    QFETCH(QString, path);
    QFETCH(int, action);
    transforms::set_ignore_root(root);
    const auto t = transform::create(path);
    QCOMPARE(int(t->action), action);
    if (action == 0) {
      // For a path in order create() returns the shared nulltrans_form, so the destination and
      // fixes columns are not looked at.
      QCOMPARE(t, transform::nulltrans_form);
      return;
    }
    QTEST(t->destination, "destination");
    QTEST(fixTexts(t), "fixes");
    QVERIFY(t->id > 0);
  }

  void takenDestinationsGetConflictNames() {
    const QString root = MolvoTest::makeTempFolder("tr");
    transforms::set_ignore_root(root);
    QVERIFY(MolvoTest::writeFile(root + "/a:b.txt", "mine"));
    QVERIFY(MolvoTest::writeFile(root + "/a_b.txt", "theirs"));
    QVERIFY(QDir().mkpath(root + "/d:/inner"));
    QVERIFY(QDir().mkpath(root + "/d_"));
    for (const QString& p : {root + "/a:b.txt", root + "/d:"}) {
      const auto t = transform::create(p);
      QCOMPARE(transforms::perform(t)->type, transforms::transform_error::no_error);
      // perform() uses up the list of fixes; an empty list means that no rename is left to do.
      QVERIFY(t->fixes.isEmpty());
    }
    // Worked out after the renames, yet expected to give the names perform() used. This holds only
    // as long as next_conflicted_path() does not skip a name that is already taken.
    const QString fileConflict = FileSystem::next_conflicted_path(root + "/a_b.txt");
    const QString folderConflict = FileSystem::next_conflicted_path(root + "/d_");
    // The two names that were taken and the two conflict names; both names with a colon are gone.
    QCOMPARE(names(root).size(), 4);
    QCOMPARE(MolvoTest::readFile(root + "/a_b.txt"), QByteArray("theirs"));
    QCOMPARE(MolvoTest::readFile(fileConflict), QByteArray("mine"));
    QVERIFY(QFileInfo(folderConflict + "/inner").isDir());
    QVERIFY(QFileInfo(root + "/d_").isDir());
  }

  // Twins whose names differ only in normal form: different bytes both survive, the
  // decomposed one under a conflict name; the same bytes make one file, the other copy trashed.
  void composedAndDecomposedTwins_data() {
    QTest::addColumn<QByteArray>("decomposedBytes");
    QTest::addColumn<int>("files");
    QTest::newRow("different bytes") << QByteArray("nfd") << 2;
    QTest::newRow("same bytes") << QByteArray("nfc") << 1;
  }
  void composedAndDecomposedTwins() {
    QFETCH(QByteArray, decomposedBytes);
    QFETCH(int, files);
    const QString root = MolvoTest::makeTempFolder("tw");
    transforms::set_ignore_root(root);
    const QString composed = root + QString::fromUtf8("/caf\xc3\xa9");
    const QString decomposed = nfd(composed);
    QVERIFY(MolvoTest::writeFile(composed, "nfc"));
    // Needs a file system that keeps the two forms apart. Otherwise this write would land in the
    // composed file and replace its "nfc".
    QVERIFY(MolvoTest::writeFile(decomposed, decomposedBytes));
    const auto t = transform::create(decomposed);
    QCOMPARE(t->action, transform::NormalizeUnicodePath);
    QCOMPARE(transforms::perform(t)->type, transforms::transform_error::no_error);
    QCOMPARE(MolvoTest::readFile(composed), QByteArray("nfc"));
    // The transform notes in placed where the item ended up, so both rows can be checked without
    // working out a conflict name.
    QCOMPARE(MolvoTest::readFile(t->placed), decomposedBytes);
    QCOMPARE(names(root).size(), files);
    // Done already: a second attempt touches nothing.
    QCOMPARE(transforms::perform(t)->type, transforms::transform_error::no_error);
    QCOMPARE(names(root).size(), files);
  }

  void movesRewriteOnlyTheLeadingFolder() {
    transforms::set_ignore_root("/S");
    const auto t = transform::create("/S/old/x/old/a ");
    // "/S/ol" is a prefix of the text but not a folder of the path, and "/S/OLD" differs in case,
    // so neither matches. The second "old" further down must stay as it is.
    QVERIFY(!t->move("/S/ol", "/S/new"));
    QVERIFY(!t->move("/S/OLD", "/S/new"));
    QVERIFY(t->move("/S/old", "/S/new"));
    QCOMPARE(t->source, QStringLiteral("/S/new/x/old/a "));
    QCOMPARE(t->destination, QStringLiteral("/S/new/x/old/a"));
    QCOMPARE(fixTexts(t), QStringList{"/S/new/x/old/a  > /S/new/x/old/a"});
  }

  void indexAddsReplacesClearsAndMoves() {
    transforms::set_ignore_root("/S");
    auto index = transforms::index::get();
    QSignalSpy added(index.get(), &transforms::index::added);
    QSignalSpy removed(index.get(), &transforms::index::removed);
    using Q = transforms::index::query;
    const auto child = transform::create("/S/a:/b?");
    index->add(child);
    QCOMPARE(index->size(), 1);
    index->add(transform::create("/S/a:/b?/c:"));  // below a pending source: nothing
    QCOMPARE(index->size(), 1);
    const auto parent = transform::create("/S/a:");
    index->add(parent);
    QCOMPARE(index->size(), 1);
    QCOMPARE(removed.count(), 1);
    // The child and then the parent were announced as added. The transform for "c:" was dropped
    // without a signal, and the parent's arrival removed the child.
    QCOMPARE(added.count(), 2);
    QCOMPARE(index->matches("/S/a:").result, Q::matched_transform_source);
    QCOMPARE(index->matches("/S/a:/x").result, Q::is_child_of_transform_source);
    QCOMPARE(index->matches("/S/A:").result, Q::no_match);  // exact: another folder
    QCOMPARE(index->matches("/S/a_").result, Q::matched_transform_destination);
    QCOMPARE(index->matches("/S").result, Q::is_parent_of_transform_destination);

    // The transform's own source is not below itself, so nothing moves and "/S/a:" stays in the
    // index. It is the one that clear("/S") counts at the end.
    QCOMPARE(index->move("/S/a:", "/S/z"), 0);
    index->add(transform::create("/S/k/m:"));
    QCOMPARE(index->move("/S/k", "/S/K2"), 1);
    QCOMPARE(index->matches("/S/K2/m:").result, Q::matched_transform_source);
    QCOMPARE(index->clear("/S/K2/m:"), 0);  // a transform of the folder itself stays
    QCOMPARE(index->clear("/S/K2"), 1);
    QCOMPARE(index->clear("/S"), 1);
    QCOMPARE(index->size(), 0);
  }

  void walkerFixesAndDescends() {
    const QString root = MolvoTest::makeTempFolder("walk");
    transforms::set_ignore_root(root);
    QVERIFY(MolvoTest::writeFile(root + "/folder /inner?.txt", "x"));
    QVERIFY(MolvoTest::writeFile(root + "/.hidden", "h"));
    QVERIFY(MolvoTest::writeFile(root + "/Icon\r", "icon"));
    QVERIFY(QDir().mkpath(root + "/iconfolder/Icon\r"));
    // The link must be neither reported nor entered.
    QVERIFY(QFile::link(MolvoTest::makeTempFolder("outside"), root + "/link"));
    QStringList seen;
    transforms::filesystem::walker walker(root);
    int walkedDirs = 0;
    walker.log = [&](const QString& a, const QString&, const QString&) { walkedDirs += a == "Walk dir"; };
    const auto failed = walker.walk([&](const QFileInfo& info) { seen << info.absoluteFilePath().mid(root.length()); });
    seen.sort();
    QVERIFY(failed.isEmpty());
    // Paths are reported under their fixed names. The icon file in the root is left out, but a
    // folder of the same name is reported.
    QCOMPARE(seen, QStringList({"/.hidden", "/folder", "/folder/inner_.txt", "/iconfolder", "/iconfolder/Icon\r"}));
    // The root, "/folder", "/iconfolder" and the "Icon\r" folder inside it.
    QCOMPARE(walkedDirs, 4);
    QVERIFY(QFileInfo(root + "/folder/inner_.txt").isFile());
  }

  // A folder swapped for a link to a folder outside just before the walk reads it: the walk
  // neither reads nor renames anything there, and goes on with the rest.
  void walkerNeverFollowsAFolderSwappedForALink() {
    const QString root = MolvoTest::makeTempFolder("walk");
    const QString outside = MolvoTest::makeTempFolder("outside");
    transforms::set_ignore_root(root);
    QVERIFY(MolvoTest::writeFile(root + "/sub/fine.txt", "x"));
    QVERIFY(MolvoTest::writeFile(root + "/other/fix?.txt", "y"));
    QVERIFY(MolvoTest::writeFile(outside + "/fix?.txt", "outside"));
    const QByteArray before = MolvoTest::treeSnapshot(outside);
    transforms::filesystem::walker walker(root);
    // The log call comes before the folder is read, which lets the test swap "/sub" at exactly
    // that moment.
    walker.log = [&](const QString& a, const QString& path, const QString&) {
      if (a != "Walk dir" || path != root + "/sub") return;
      QDir().rename(path, path + ".away");
      MolvoTest::makeLink(outside, path);
    };
    QStringList seen;
    const auto failed = walker.walk([&](const QFileInfo& info) { seen << info.absoluteFilePath().mid(root.length()); });
    seen.sort();
    QVERIFY(failed.isEmpty());
    // "/sub" was reported while it was still a real folder. Its file is absent because it moved
    // away with the folder, and "/other" shows that the walk went on.
    QCOMPARE(seen, QStringList({"/other", "/other/fix_.txt", "/sub"}));
    // The outside folder holds a name the walker would fix, so following the link would change
    // this snapshot.
    QCOMPARE(MolvoTest::treeSnapshot(outside), before);
  }
};

MOLVO_TEST_MAIN(TestTransforms)
#include "tst_transform.moc"
