/*
 * Checks the desktop helpers (notifications, side bar bookmarks, folder icons, free space) and the
 * moving of folders. A private session bus with a fake desktop on it takes the notifications and
 * lets the test click them. The folder tests work on real temporary folders and cover a plain
 * rename as well as moves that no rename can do. Those that need a mount namespace or a second
 * file system depend on the machine and can be skipped.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "../platform/privatebus.h"
#include "common/shellutil.h"
#include "machine.h"
#include "mountnamespace.h"
#include "testenv.h"

using MolvoTest::FakeDesktop;
using MolvoTest::PrivateBus;

namespace {}  // namespace

class TestShellUtil : public QObject {
  Q_OBJECT

  PrivateBus* m_bus = nullptr;
  // Stays null when the bus is not running; deleting it is then harmless.
  FakeDesktop* m_desktop = nullptr;

 private slots:
  void initTestCase() {
    m_bus = new PrivateBus;
    if (!m_bus->isRunning()) QSKIP(qPrintable(m_bus->unavailableReason()));
    // Has to be set before anything connects to the session bus, because the address is read on
    // connecting.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address().toUtf8());
    m_desktop = new FakeDesktop(*m_bus);
  }
  void cleanupTestCase() {
    // The desktop was built on the bus, so it goes first.
    delete m_desktop;
    delete m_bus;
  }

  void notificationCallbackRunsOnceForTheLatestOfItsKey() {
    int first = 0, second = 0, other = 0;
    shellutil::notify_with_callback("Backup", "done", "backup-key", [&] { ++first; });
    shellutil::notify_with_callback("Backup", "done again", "backup-key", [&] { ++second; });
    shellutil::notify_with_callback("Sync", "done", "sync-key", [&] {
      ++other;
      // A callback may post the next notification.
      shellutil::notify_with_callback("Next", "n", "next-key", [] {});
    });
    const auto posted = m_desktop->notifications->posted();
    QCOMPARE(posted.size(), 3);
    QCOMPARE(posted[1].text, QString("done again"));
    // The key now belongs to the second call, so a click on the older notification runs the second
    // callback, not the first.
    m_desktop->click(posted[0].id);
    QTRY_COMPARE(second, 1);
    // The callback was used up by the click before; this one must not raise the count to 2.
    m_desktop->click(posted[1].id);
    m_desktop->click(posted[2].id);
    QTRY_COMPARE(other, 1);
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
    // The fourth is the one posted from inside the Sync callback.
    QTRY_COMPARE(m_desktop->notifications->posted().size(), 4);
  }

  void sideBar() {
    const QString dir = MolvoTest::makeTempFolder("side");
    QUrl url = QUrl::fromLocalFile(dir + "/Sync/");
    QVERIFY(!shellutil::finderSideBarHasUrl(url));
    QVERIFY(shellutil::addFolderToFinderFavorites(url));
    // Added with a trailing slash and asked for without one: both forms mean the same folder.
    QVERIFY(shellutil::finderSideBarHasUrl(QUrl::fromLocalFile(dir + "/Sync")));
    // Adding a folder again reports success but must not write a second bookmark, as the count
    // below shows.
    QVERIFY(shellutil::addFolderToFinderFavorites(url));
    const QByteArray bookmarks =
        MolvoTest::readFile(qEnvironmentVariable("XDG_CONFIG_HOME") + "/gtk-3.0/bookmarks");
    QCOMPARE(bookmarks.count(QFile::encodeName(dir + "/Sync")), 1);
  }

  void customIconNeedsAFolder() {
    QByteArray icon("icns-data");
    QVERIFY(!shellutil::setCustomFolderIcon(MolvoTest::homePath() + "/missing", icon));
    QCOMPARE(icon, QByteArray("icns-data"));
  }

  void freeSpaceAndVolume() {
    const QString dir = MolvoTest::makeTempFolder("space");
    // An odd start value shows that a failed call leaves the caller's variable alone.
    qint64 free = -7;
    QVERIFY(!shellutil::get_free_space_for_path(dir + "/missing", &free));
    QCOMPARE(free, qint64(-7));
    QVERIFY(shellutil::get_free_space_for_path(dir, &free));
    QVERIFY(free > 0);
    QVERIFY(shellutil::macosCommonFirstWeekday() >= 1 && shellutil::macosCommonFirstWeekday() <= 7);
    QVERIFY(!shellutil::rename_folder(dir, dir + "2"));
    // The volume is the mount that holds the folder.
    MOLVO_REQUIRE_MOUNT_OF(dir);
    // Starts as true so that the call has to clear it on success.
    bool failed = true;
    const QString volume = QString::fromUtf8(shellutil::get_host_from_path_cocoa(qPrintable(dir), &failed));
    QVERIFY(!failed);
    QString root = QStorageInfo(dir).rootPath();
    // The volume is reported with a trailing slash. The root of the file system already ends in
    // one, other mount points don't.
    if (!root.endsWith('/')) root += '/';
    QCOMPARE(volume, QString::fromUtf8(QUrl::fromLocalFile(root).toEncoded()));
  }

  void moveFolder() {
    const QString dir = MolvoTest::makeTempFolder("mvdir");
    QVERIFY(MolvoTest::writeFile(dir + "/a/b/file.txt", "content"));
    QVERIFY(QDir().mkpath(dir + "/c"));
    // The second argument is the folder to move into: b keeps its name and becomes c/b.
    QVERIFY(shellutil::move_folder(dir + "/a/b", dir + "/c"));
    QCOMPARE(MolvoTest::readFile(dir + "/c/b/file.txt"), QByteArray("content"));
    QVERIFY(!QFileInfo::exists(dir + "/a/b"));
    QVERIFY(QDir().mkpath(dir + "/a/b"));
    // c/b exists from the first move, so the call must refuse rather than merge or overwrite, and
    // leave the source in place.
    QVERIFY(!shellutil::move_folder(dir + "/a/b", dir + "/c"));
    QVERIFY(QFileInfo(dir + "/a/b").isDir());
    QVERIFY(!shellutil::move_folder(dir + "/none", dir + "/c"));
  }

  void moveFolderIntoItselfFails() {
    const QString dir = MolvoTest::makeTempFolder("mvself");
    QVERIFY(MolvoTest::writeFile(dir + "/a/sub/file.txt", "content"));
    const QDateTime before = QFileInfo(dir + "/a/sub").lastModified();
    // Lets the clock move on, so that anything written into the folder would give it a different
    // modification time.
    QTest::qWait(20);
    QVERIFY(!shellutil::move_folder(dir + "/a", dir + "/a/sub"));
    QCOMPARE(MolvoTest::readFile(dir + "/a/sub/file.txt"), QByteArray("content"));
    // Not even a copy was begun inside it.
    QCOMPARE(QFileInfo(dir + "/a/sub").lastModified(), before);
    QCOMPARE(QDir(dir + "/a/sub").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"file.txt"});
  }

  void moveFolderOutOfASecondMount() {
    MOLVO_RUN_IN_MOUNT_NAMESPACE();
    // The same file system mounted twice: no rename leads from one mount to the other.
    const QString dir = MolvoTest::makeTempFolder("mvbind");
    QVERIFY(MolvoTest::writeFile(dir + "/real/Sync/a.txt", "a"));
    QVERIFY(QDir().mkpath(dir + "/bind") && QDir().mkpath(dir + "/c"));
    QVERIFY2(QProcess::execute("mount", {"--bind", dir + "/real", dir + "/bind"}) == 0, "the bind mount failed");
    const bool moved = shellutil::move_folder(dir + "/bind/Sync", dir + "/c");
    // Unmounted before the result is checked, since a failing check returns at once and would
    // leave the mount behind.
    QProcess::execute("umount", {dir + "/bind"});
    QVERIFY(moved);
    QCOMPARE(MolvoTest::readFile(dir + "/c/Sync/a.txt"), QByteArray("a"));
    // Both paths lead to the same folder, so removing the source through the bind mount removes it
    // here too.
    QVERIFY(!QFileInfo::exists(dir + "/real/Sync"));
  }

  void moveFolderAcrossVolumes() {
    // On one file system a rename would do and the copying would go untested.
    if (!QFileInfo("/dev/shm").isWritable() ||
        QStorageInfo("/dev/shm").device() == QStorageInfo(MolvoTest::homePath()).device())
      QSKIP("no second file system here");
    QTemporaryDir far("/dev/shm/molvo-mvdir-XXXXXX");
    const QString dir = MolvoTest::makeTempFolder("mvdirx");
    QVERIFY(MolvoTest::writeFile(dir + "/Sync/docs/a.txt", "a"));
    QVERIFY(MolvoTest::writeFile(dir + "/Sync/.hidden", "h"));
    QVERIFY(QFile::link("docs/a.txt", dir + "/Sync/link"));
    QVERIFY(shellutil::move_folder(dir + "/Sync", far.path()));
    QCOMPARE(MolvoTest::readFile(far.path() + "/Sync/docs/a.txt"), QByteArray("a"));
    QCOMPARE(MolvoTest::readFile(far.path() + "/Sync/.hidden"), QByteArray("h"));
    // The link holds a relative path, so once moved it resolves inside the new folder. Had its
    // target been copied in its place, there would be no link target at all.
    QCOMPARE(QFileInfo(far.path() + "/Sync/link").symLinkTarget(), far.path() + "/Sync/docs/a.txt");
    QVERIFY(!QFileInfo::exists(dir + "/Sync"));
  }
};

MOLVO_TEST_MAIN(TestShellUtil)
#include "tst_shellutil.moc"
