#include <QDir>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "hostiletree.h"
#include "sync/check/localtree.h"
#include "testenv.h"

namespace {
QString g_swap;     // the folder to swap when the walk comes to it
QString g_outside;  // what it is swapped for a link to

int swapWhenReached(const QString& folder) {
  if (folder != g_swap) return 0;
  QDir().rename(folder, folder + QStringLiteral(".away"));
  MolvoTest::makeLink(g_outside, folder);
  return 0;
}
QString g_failing;  // the folder whose reading fails, as the system would fail it
int failWhenReached(const QString& folder) { return folder == g_failing ? EIO : 0; }

// This thread without root's power over file permissions (its effective capabilities to read
// and search any folder), for as long as the object lives; false where it cannot be had.
class PlainUser {
 public:
  PlainUser() {
    if (::geteuid() != 0) {
      m_ok = true;
      return;
    }
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    if (::syscall(SYS_capget, &head, m_saved) != 0) return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) lowered[cap / 32].effective &= ~(1u << (cap % 32));
    m_ok = m_dropped = ::syscall(SYS_capset, &head, lowered) == 0;
  }
  ~PlainUser() {
    if (!m_dropped) return;
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    ::syscall(SYS_capset, &head, m_saved);
  }
  bool ok() const { return m_ok; }

 private:
  __user_cap_data_struct m_saved[2]{};
  bool m_ok = false;
  bool m_dropped = false;
};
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

  // A folder that cannot be read is reported with the system's reason, and nothing below it is
  // taken for gone: neither its files nor its folders count as found, and the rest is read.
  void folderThatCannotBeReadIsReported() {
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("sync"));
    QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/locked/a.txt"), "a"));
    QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/failing/b.txt"), "b"));
    QVERIFY(MolvoTest::writeFile(root + QStringLiteral("/open/c.txt"), "c"));
    const QByteArray locked = QFile::encodeName(root + QStringLiteral("/locked"));
    QVERIFY(::chmod(locked.constData(), 0) == 0);
    g_failing = root + QStringLiteral("/failing");
    MSync::setWalkHook(&failWhenReached);
    MSync::LocalWalk walk;
    {
      const PlainUser plain;
      if (!plain.ok()) {
        ::chmod(locked.constData(), 0755);
        QSKIP("this thread cannot lose the power to read any folder");
      }
      const std::atomic<bool> stop{false};
      walk = MSync::walkForCheck({root}, nullptr, stop);
    }
    ::chmod(locked.constData(), 0755);
    QStringList files;
    for (const MSync::MConfirmFile& f : walk.files) files << f.path;
    QCOMPARE(files, QStringList{root + QStringLiteral("/open/c.txt")});
    QMap<QString, QString> unreadable;
    for (const auto& entry : walk.unreadable) unreadable.insert(entry.first, entry.second);
    QCOMPARE(unreadable.keys(), (QStringList{root + QStringLiteral("/failing"), root + QStringLiteral("/locked")}));
    QCOMPARE(unreadable.value(root + QStringLiteral("/locked")), QString::fromLocal8Bit(std::strerror(EACCES)));
    QCOMPARE(unreadable.value(root + QStringLiteral("/failing")), QString::fromLocal8Bit(std::strerror(EIO)));
    QVERIFY(walk.unread.isEmpty());
  }
};

MOLVO_TEST_MAIN(TestLocalTree)
#include "tst_localtree.moc"
