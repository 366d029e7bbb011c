#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#define MOLVO_TEST_APPLICATION QApplication
#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "platform/volumes.h"
#include "testenv.h"

using Fatal = QAbstractItemModelTester::FailureReportingMode;

namespace {

// A backup folder with folders, files whose names sort naturally, a link to its own parent
// (never followed) and the client's data directory inside, beside a folder whose name only
// begins like it.
struct Tree {
  QString root;
  QString folder;  // the backup folder
  QString data;    // the data directory

  Tree() {
    root = MolvoTest::makeTempFolder(QStringLiteral("fs"));
    folder = root + QStringLiteral("/backup");
    data = folder + QStringLiteral("/app");
    for (const char* f : {"/docs/file10.txt", "/docs/file2.txt", "/docs/File1.txt", "/photos/a.jpg", "/app/db/x.db",
                          "/app-old/keep.txt", "/cache/c.bin", "/notes.md", "/big.iso", "/.DS_Store"}) {
      MolvoTest::writeFile(folder + QLatin1String(f), QByteArray(f).repeated(qstrcmp(f, "/big.iso") == 0 ? 100 : 1));
    }
    QDir().mkpath(folder + QStringLiteral("/empty"));
    QFile::link(folder, folder + QStringLiteral("/docs/loop"));
  }
};

// Lists a folder and waits for its entries.
QModelIndex open(MFileSystemModel& m, const QString& path) {
  QSignalSpy loaded(&m, &MFileSystemModel::directoryLoaded);
  const QModelIndex i = m.setCurrentPath(path, true);
  if (!i.isValid()) return i;
  if (m.getItem(i)->loadState() != MFileSystemItem::LoadState::Loaded) {
    for (int n = 0; n < 100 && m.getItem(i)->loadState() != MFileSystemItem::LoadState::Loaded; ++n) loaded.wait(100);
  }
  return i;
}

QStringList names(const QAbstractItemModel& m, const QModelIndex& parent) {
  QStringList out;
  for (int r = 0; r < m.rowCount(parent); ++r) out << m.index(r, 0, parent).data().toString();
  return out;
}

Mountpoint backupFolder(int id, const QString& path) {
  Mountpoint mp(QStringLiteral("backup"), path, Mountpoint::Backup);
  mp.id = id;
  return mp;
}

}  // namespace

class TestMFileSystemModel : public QObject {
  Q_OBJECT

 private slots:
  // The tree as a view walks it: the top entries, a folder's entries once listed (the rows
  // arrive with insert signals), the paths and kinds behind the indexes, and a link that stays
  // a leaf. The proxy sorts folders first and names in natural order.
  void browsesALocalTree() {
    Tree t;
    MountpointModel mounts;
    MFileSystemModel m(t.folder, &mounts);
    MFileSystemProxyModel proxy;
    proxy.setSourceModel(&m);
    proxy.sort(0);

    QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("/"));
    QCOMPARE(m.columnCount(), 4);
    QStringList headers;
    for (int c = 0; c < 4; ++c) headers << m.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Name", "Size", "Type", "Date Modified"}));

    QSignalSpy aboutToInsert(&m, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    const QModelIndex folder = open(m, t.folder);
    QVERIFY(folder.isValid());
    QCOMPARE(m.currentPath(), t.folder);
    QCOMPARE(m.absolutePath(folder), t.folder);
    QCOMPARE(m.rowCount(folder), 9);
    // The listing's rows came in one insert under their folder, announced before.
    QCOMPARE(aboutToInsert.count(), inserted.count());
    QCOMPARE(inserted.last().at(0).value<QModelIndex>(), folder);
    QCOMPARE(inserted.last().at(1).toInt(), 0);
    QCOMPARE(inserted.last().at(2).toInt(), 8);
    // Made once the folder is listed: a tester walks every folder it reaches and asks for each
    // one's listing, so one that watched the wait above would crawl the machine's whole tree.
    QAbstractItemModelTester tester(&m, Fatal::Fatal);
    QAbstractItemModelTester proxyTester(&proxy, Fatal::Fatal);
    QCOMPARE(m.index(t.folder + QStringLiteral("/docs")).parent(), folder);

    const QModelIndex docs = open(m, t.folder + QStringLiteral("/docs"));
    QVERIFY(m.isDir(docs));
    QCOMPARE(names(proxy, proxy.mapFromSource(docs)), (QStringList{"File1.txt", "file2.txt", "file10.txt", "loop"}));
    const QModelIndex loop = m.index(t.folder + QStringLiteral("/docs/loop"));
    QVERIFY(!m.isDir(loop));
    QVERIFY(!m.hasChildren(loop));
    QCOMPARE(m.index(t.folder + QStringLiteral("/big.iso"), 2).data().toString(), QStringLiteral("ISO File"));

    // Sizes sort by value, not by their text.
    proxy.sort(1, Qt::DescendingOrder);
    const QModelIndex pf = proxy.mapFromSource(folder);
    int firstFile = 0;
    while (m.isDir(proxy.mapToSource(proxy.index(firstFile, 0, pf)))) ++firstFile;
    QCOMPARE(proxy.index(firstFile, 0, pf).data().toString(), QStringLiteral("big.iso"));

    // The invisible top entry stands behind an invalid index and has no path.
    QVERIFY(m.getItem(QModelIndex())->isTop());
    QVERIFY(m.absolutePath(QModelIndex()).isEmpty());
    QVERIFY(!m.index(QStringLiteral("relative/path")).isValid());
    QVERIFY(!m.setCurrentPath(t.folder + QStringLiteral("/docs/nothing"), true).isValid());
  }

  // A path named before its folder was listed is provisional: the folder's listing removes it
  // when it is not there, with remove signals.
  void provisionalEntriesSettle() {
    Tree t;
    MFileSystemModel m(t.folder, nullptr);
    const QModelIndex ghost = m.index(t.folder + QStringLiteral("/ghost/deeper"));
    QVERIFY(ghost.isValid());
    const QPersistentModelIndex kept(ghost);
    QSignalSpy aboutToRemove(&m, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    open(m, t.folder);
    QVERIFY(!kept.isValid());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(aboutToRemove.count(), 1);
    QCOMPARE(removed.first().at(0).value<QModelIndex>(), m.index(t.folder));
    QAbstractItemModelTester tester(&m, Fatal::Fatal);  // after the wait, as in browsesALocalTree()
    QVERIFY(!m.index(t.folder + QStringLiteral("/ghost")).isValid());
    QVERIFY(m.index(t.folder + QStringLiteral("/docs")).isValid());
  }

  // What ticking and clearing an entry does to the pending sets, and which entries refuse it.
  void toggles_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("pending");  // "add", "remove" or ""
    QTest::newRow("file") << "/notes.md" << true << "add";
    QTest::newRow("folder") << "/docs" << true << "add";
    QTest::newRow("excluded folder") << "/cache" << true << "remove";
    QTest::newRow("below an excluded folder") << "/cache/c.bin" << false << "";
    QTest::newRow("data directory") << "/app" << false << "";
    QTest::newRow("below the data directory") << "/app/db" << false << "";
    QTest::newRow("name beginning like it") << "/app-old" << true << "add";
    QTest::newRow("default name") << "/.DS_Store" << false << "";
    QTest::newRow("the backup folder") << "" << false << "";
    QTest::newRow("outside it") << "/.." << false << "";
  }
  void toggles() {
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(QString, pending);
    Tree t;
    MountpointModel mounts;
    mounts.list({backupFolder(3, t.folder)});
    mounts.addExclude(3, {t.folder + QStringLiteral("/cache")}, true);
    MFileSystemModel m(t.folder, &mounts);
    m.dataDirectoryPath = t.data + QLatin1Char('/');
    open(m, t.folder);
    // Made once the folder is listed: a tester walks every folder it reaches and asks for each
    // one's listing, so one that watched the waits above would crawl the machine's whole tree.
    QAbstractItemModelTester tester(&m, Fatal::Fatal);
    const QString path = QDir::cleanPath(t.folder + entry);
    const QModelIndex i = m.index(path);
    QVERIFY(i.isValid());
    QSignalSpy changed(&m, &MFileSystemModel::modelchanged);
    const QVariant before = i.data(Qt::CheckStateRole);

    QCOMPARE(m.setData(i, Qt::Unchecked, Qt::CheckStateRole), accepted);
    QCOMPARE(bool(m.flags(i) & Qt::ItemIsUserCheckable), accepted);
    QCOMPARE(m.pendingAdditions(), pending == "add" ? QStringList{path} : QStringList());
    QCOMPARE(m.pendingRemovals(), pending == "remove" ? QStringList{path} : QStringList());
    QCOMPARE(changed.count(), accepted ? 1 : 0);
    QCOMPARE(m.hasChanges(), accepted);
    if (!accepted) return;
    QVERIFY(i.data(Qt::CheckStateRole) != before);
    // A second toggle takes the change back.
    QVERIFY(m.setData(i, Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!m.hasChanges());
    QCOMPARE(i.data(Qt::CheckStateRole), before);
  }

  // Applying: the additions and removals go to the backup-folder model under key -1, its
  // confirmations empty the pending sets, and a second window over the same model follows.
  // Cancelling drops what is pending.
  void commitAndCancel() {
    Tree t;
    MountpointModel mounts;
    mounts.list({backupFolder(3, t.folder)});
    mounts.addExclude(3, {t.folder + QStringLiteral("/cache")}, true);
    MFileSystemModel m(t.folder, &mounts), other(t.folder, &mounts);
    for (MFileSystemModel* fs : {&m, &other}) {
      connect(fs, &MFileSystemModel::updatedExcludes, &mounts,
              [&mounts](MExcluder::MExcludes added, MExcluder::MExcludes removed) {
                mounts.updateExcludes(added, removed);
              });
      connect(&mounts, &MountpointModel::excludesAdded, fs, &MFileSystemModel::excludesAdded);
      connect(&mounts, &MountpointModel::excludesRemoved, fs, &MFileSystemModel::excludesRemoved);
    }
    QSignalSpy toManagerAdd(&mounts, &MountpointModel::excludesAdded);
    QSignalSpy toManagerRemove(&mounts, &MountpointModel::excludesRemoved);
    QSignalSpy updated(&m, &MFileSystemModel::updatedExcludes);
    open(m, t.folder);
    open(other, t.folder);
    // After the waits, as in toggles().
    QAbstractItemModelTester tester(&m, Fatal::Fatal);
    const QString docs = t.folder + QStringLiteral("/docs"), cache = t.folder + QStringLiteral("/cache");
    QVERIFY(m.setData(m.index(docs), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(m.setData(m.index(cache), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(m.index(docs).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // What lies below a pending exclusion shows it.
    QCOMPARE(m.index(docs + QStringLiteral("/file2.txt")).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    m.commitExcludes();
    QCOMPARE(updated.count(), 1);
    const auto added = updated.at(0).at(0).value<MExcluder::MExcludes>();
    const auto removed = updated.at(0).at(1).value<MExcluder::MExcludes>();
    QCOMPARE(added.values(-1), QStringList{docs});
    QCOMPARE(removed.values(-1), QStringList{cache});
    QCOMPARE(toManagerAdd.count(), 1);
    QCOMPARE(toManagerAdd.at(0).at(0).toInt(), -1);
    QCOMPARE(toManagerAdd.at(0).at(1).toStringList(), QStringList{docs});
    QCOMPARE(toManagerAdd.at(0).at(2).toBool(), true);
    QCOMPARE(toManagerRemove.at(0).at(1).toStringList(), QStringList{cache});
    // The folder's own entry goes too, or the manager would go on excluding it.
    QCOMPARE(toManagerRemove.count(), 2);
    QCOMPARE(toManagerRemove.at(1).at(0).toInt(), 3);
    QVERIFY(mounts.excludes(3).isEmpty());
    QVERIFY(!m.hasChanges());
    QCOMPARE(mounts.excludes(-1), QStringList{docs});
    for (MFileSystemModel* fs : {&m, &other}) {
      QVERIFY(fs->isExcluded(docs));
      QVERIFY(!fs->isExcluded(cache));
    }

    QVERIFY(m.setData(m.index(t.folder + QStringLiteral("/notes.md")), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(m.hasChanges());
    m.cancelExcludes();
    QVERIFY(!m.hasChanges());
    QVERIFY(!m.isExcluded(t.folder + QStringLiteral("/notes.md")));
  }

  // Mounted media stand beside "/" at the top; their paths are found below them.
  void mediaAtTheTop() {
    const QString file = MolvoTest::makeTempFolder(QStringLiteral("mi")) + QStringLiteral("/mountinfo");
    MolvoTest::writeFile(file,
                         "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
                         "44 28 8:17 / /media/me/STICK rw - vfat /dev/sdb1 rw\n"
                         "47 28 0:54 / /run/media/me/CARD\\040A rw - exfat /dev/mmcblk0p1 rw\n"
                         "48 28 0:55 / /mnt/data rw - ext4 /dev/sdc1 rw\n");
    Platform::VolumeTable::setMountInfoFile(file);
    MFileSystemModel m(QStringLiteral("/media/me/STICK/photos"), nullptr);
    Platform::VolumeTable::setMountInfoFile(QString());
    QAbstractItemModelTester tester(&m, Fatal::Fatal);
    QCOMPARE(names(m, QModelIndex()), (QStringList{"/", "STICK", "CARD A"}));
    QCOMPARE(m.absolutePath(m.index(2, 0)), QStringLiteral("/run/media/me/CARD A"));
    const QModelIndex photos = m.index(QStringLiteral("/media/me/STICK/photos"));
    QCOMPARE(m.parent(photos), m.index(1, 0));
    QCOMPARE(m.index(QStringLiteral("/mnt/data")).parent().parent(), m.index(0, 0));
  }
};

MOLVO_TEST_MAIN(TestMFileSystemModel)
#include "tst_mfilesystemmodel.moc"
