#include <QDir>
#include <QtTest>
#include <atomic>

#include "hostiletree.h"
#include "sync/check/localtree.h"
#include "testenv.h"

namespace {
QString g_swap;     // the folder to swap when the walk comes to it
QString g_outside;  // what it is swapped for a link to

void swapWhenReached(const QString& folder) {
  if (folder != g_swap) return;
  QDir().rename(folder, folder + QStringLiteral(".away"));
  MolvoTest::makeLink(g_outside, folder);
}
}  // namespace

// The local check's walk reads each folder through a descriptor of its own: a folder swapped for
// a link after its parent was listed is not read (nothing outside enters the check) and is
// reported, so that the check leaves its rows alone.
class TestLocalTree : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { MSync::setWalkHook(nullptr); }

  void folderSwappedForALinkIsNotRead() {
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("sync"));
    g_outside = MolvoTest::makeTempFolder(QStringLiteral("outside"));
    QVERIFY(MolvoTest::writeFile(g_outside + QStringLiteral("/foreign.txt"), "outside"));
    QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/a/own.txt"), "own"));
    QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/b/kept.txt"), "kept"));
    // A link already there when listed is neither followed nor counted.
    QVERIFY(MolvoTest::makeLink(g_outside, root + QStringLiteral("/link")));
    const QByteArray before = MolvoTest::treeSnapshot(g_outside);

    g_swap = root + QStringLiteral("/a");
    MSync::setWalkHook(&swapWhenReached);
    const std::atomic<bool> stop{false};
    const MSync::LocalWalk walk = MSync::walkForCheck({root}, nullptr, stop);
    QCOMPARE(walk.unread, QStringList{root + QStringLiteral("/a")});
    QStringList files;
    for (const MSync::MConfirmFile& f : walk.files) files << f.path;
    QCOMPARE(files, QStringList{root + QStringLiteral("/b/kept.txt")});
    QVERIFY(!walk.folders.contains(root + QStringLiteral("/link")));
    QCOMPARE(MolvoTest::treeSnapshot(g_outside), before);

    // Unswapped, the whole tree reads as before.
    MSync::setWalkHook(nullptr);
    QVERIFY(QFile::remove(root + QStringLiteral("/a")));
    QVERIFY(QDir().rename(root + QStringLiteral("/a.away"), root + QStringLiteral("/a")));
    const MSync::LocalTree tree = MSync::collectLocalTree(root, nullptr);
    QVERIFY(tree.unread.isEmpty());
    QCOMPARE(tree.files.size(), 2);
  }
};

MOLVO_TEST_MAIN(TestLocalTree)
#include "tst_localtree.moc"
