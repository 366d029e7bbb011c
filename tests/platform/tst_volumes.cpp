/*
 * Feeds a made-up mount table and a made-up /sys/block tree to VolumeTable and checks which mount
 * holds a path and whether it is local, remote or external. initTestCase() builds the tree once
 * and stores its place in m_sys, which the cases with a made-up table hand over along with the
 * text. The later cases use the live table of the machine, or one read from a file through
 * MountInfoFixture, and ask for free space by path.
 */
#include <QDir>
#include <QFile>

#include "machine.h"
#include "platform/volumes.h"
#include "testenv.h"

using Platform::VolumeKind;
using Platform::VolumeTable;

// Lets the enum be a test data column and be fetched again. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Platform::VolumeKind)

namespace {

// A mount table as a desktop with a network share, an SSH mount, a USB stick and a second
// internal disk would have it. "\040" is how the kernel writes a space.
const char* const kMountInfo =
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
    "40 28 0:50 / /home rw,relatime shared:2 - ext4 /dev/nvme0n1p3 rw\n"
    "41 28 0:51 / /mnt/nas rw,relatime - nfs4 192.168.1.20:/export/photos rw,vers=4.2\n"
    "42 28 0:52 / /mnt/office\\040share rw - cifs //anna@fileserver/team rw\n"
    "43 40 0:53 / /home/me/remote rw - fuse.sshfs me@build.example.org:/srv rw\n"
    "44 28 8:17 / /media/me/STICK rw - vfat /dev/sdb1 rw\n"
    "45 28 8:33 / /data rw - ext4 /dev/sdc1 rw\n"
    "46 28 8:49 / /backup rw - ext4 /dev/sdd rw\n"
    "47 28 0:54 / /run/media/me/CARD rw - exfat /dev/mmcblk0p1 rw\n"
    "48 28 0:55 / /data/nested rw - tmpfs tmpfs rw\n"
    "49 28 0:56 / /data/nested rw - nfs nas:/over rw\n"
    "garbage line\n";

// The process's mount table read from a file while the object lives.
struct MountInfoFixture {
  // The setting is static and so shared by the whole process. Undoing it in the destructor also
  // covers a failing QVERIFY, which returns early; two fixtures alive at once would overwrite each
  // other.
  explicit MountInfoFixture(const QString& file) { VolumeTable::setMountInfoFile(file); }
  ~MountInfoFixture() { VolumeTable::setMountInfoFile(QString()); }
};

}  // namespace

class TestVolumes : public QObject {
  Q_OBJECT

  QString m_sys;

 private slots:
  void initTestCase() {
    // Block devices as /sys/block shows them: a removable disk with a partition, a fixed one.
    m_sys = MolvoTest::makeTempFolder("sysblock");
    // As in the real tree, a partition is a folder inside its disk and only the disk has a
    // "removable" file. Looking up sdb1 therefore means finding sdb first. A null part is a disk
    // with a file system directly on it.
    const struct {
      const char* disk;
      const char* part;
      const char* removable;
    } disks[] = {
        {"sdb", "sdb1", "1"}, {"sdc", "sdc1", "0"}, {"sdd", nullptr, "1"}, {"nvme0n1", "nvme0n1p3", "0"}};
    for (const auto& d : disks) {
      QDir().mkpath(m_sys + "/" + d.disk + (d.part ? QString("/") + d.part : QString()));
      QFile f(m_sys + "/" + d.disk + "/removable");
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(d.removable) + "\n");
    }
  }

  void kinds_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<VolumeKind>("kind");
    QTest::addColumn<QString>("mountPoint");
    QTest::newRow("root disk") << "/usr/share" << VolumeKind::Local << "/";
    QTest::newRow("home disk") << "/home/me/Documents" << VolumeKind::Local << "/home";
    QTest::newRow("nfs") << "/mnt/nas/2019" << VolumeKind::Remote << "/mnt/nas";
    // The table has this mount point with \040 in it; it must be decoded before it can match a
    // path with a real space.
    QTest::newRow("cifs with escaped space")
        << "/mnt/office share/x" << VolumeKind::Remote << "/mnt/office share";
    QTest::newRow("sshfs below home") << "/home/me/remote/a" << VolumeKind::Remote << "/home/me/remote";
    // /home/me/remote is a prefix of this path as text but not as a folder. Matching goes by whole
    // path components, so the answer is /home.
    QTest::newRow("prefix of a mount point is not in it")
        << "/home/me/remotefolder" << VolumeKind::Local << "/home";
    QTest::newRow("media folder") << "/media/me/STICK/DCIM" << VolumeKind::External << "/media/me/STICK";
    // The made-up /sys/block has no mmcblk0, so the place below /run/media must be enough to make
    // this external.
    QTest::newRow("run media") << "/run/media/me/CARD" << VolumeKind::External << "/run/media/me/CARD";
    QTest::newRow("partition of a fixed disk") << "/data/x" << VolumeKind::Local << "/data";
    // Here the place says nothing, and the removable flag of sdd decides. The row above has the
    // flag 0 for sdc and stays local.
    QTest::newRow("whole removable disk") << "/backup/2020" << VolumeKind::External << "/backup";
    // A tmpfs and then an nfs share are mounted on the same folder; the later line is the one in
    // effect.
    QTest::newRow("later mount hides earlier") << "/data/nested/y" << VolumeKind::Remote << "/data/nested";
    // Resolves to /mnt/nas/a before the lookup; taken as text, it would match /home.
    QTest::newRow("dot segments cleaned") << "/home/me/../../mnt/nas/a" << VolumeKind::Remote << "/mnt/nas";
  }
  void kinds() {
    QFETCH(QString, path);
    QFETCH(VolumeKind, kind);
    QFETCH(QString, mountPoint);
    const VolumeTable table = VolumeTable::fromMountInfo(kMountInfo, m_sys);
    QCOMPARE(table.kindOf(path), kind);
    const Platform::MountEntry* entry = table.mountFor(path);
    QVERIFY(entry);
    QCOMPARE(entry->mountPoint, mountPoint);
  }

  void sourcesAndTypes() {
    const VolumeTable table = VolumeTable::fromMountInfo(kMountInfo, m_sys);
    // Both mounts on /data/nested are kept as entries; which of them wins is decided at the
    // lookup.
    QCOMPARE(table.entries().size(), 12);  // the malformed line is skipped
    QCOMPARE(table.mountFor("/mnt/office share/x")->source, QString("//anna@fileserver/team"));
    QCOMPARE(table.mountFor("/mnt/nas")->fsType, QString("nfs4"));
    QVERIFY(table.isRemovableSource("/dev/sdb1"));
    QVERIFY(!table.isRemovableSource("/dev/sdc1"));
    QVERIFY(!table.isRemovableSource("tmpfs"));
    // A device that is not in the tree counts as fixed, not as an error.
    QVERIFY(!table.isRemovableSource("/dev/unknown9"));
  }

  void emptyTableKnowsNothing() {
    const VolumeTable table = VolumeTable::fromMountInfo(QByteArray(), m_sys);
    QVERIFY(!table.mountFor("/home"));
    // A table built from text has nothing else to go by, so a path without a mount is Unknown;
    // compare freeSpaceWithoutAMountEntry(), where the live table still finds an answer.
    QCOMPARE(table.kindOf("/home"), VolumeKind::Unknown);
  }

  void liveTable() {
    const VolumeTable table = VolumeTable::current();
    const QString home = MolvoTest::makeTempFolder("local");
    MOLVO_REQUIRE_MOUNT_OF(home);
    QCOMPARE(table.kindOf(home), VolumeKind::Local);
    // A file system in memory counts as local too.
    if (QDir("/dev/shm").exists()) QCOMPARE(table.kindOf("/dev/shm"), VolumeKind::Local);
    QVERIFY(table.mountFor(home));
  }

  void freeSpaceOfThePathsOwnVolume() {
    const QString home = MolvoTest::makeTempFolder("space");
    QVERIFY(Platform::volumeBytesAvailable(home) > 0);
    qint64 bs = 0, blocks = 0;
    QVERIFY(Platform::volumeBlocks(home, &bs, &blocks));
    QVERIFY(bs > 0);
    // A folder not made yet is measured where it would be made.
    qint64 bs2 = 0, blocks2 = 0;
    QVERIFY(Platform::volumeBlocks(home + "/missing/deeper", &bs2, &blocks2));
    // The nearest existing folder is measured, so the block size must agree. The block counts are
    // not compared, as other programs may use space between the two calls.
    QCOMPARE(bs2, bs);
    QVERIFY(Platform::volumeBytesAvailable(home + "/missing/deeper") > 0);
    QCOMPARE(Platform::volumeBytesAvailable(QString()), qint64(-1));
    if (QDir("/dev/shm").exists()) {
      // Two volumes, two answers: the space reported is the path's own, not its parent's.
      qint64 shmBs = 0, shmBlocks = 0;
      QVERIFY(Platform::volumeBlocks("/dev/shm", &shmBs, &shmBlocks));
      // Ties the two functions together: the bytes are the block size times the available blocks.
      QCOMPARE(Platform::volumeBytesAvailable("/dev/shm"), shmBs * shmBlocks);
    }
  }

  void freeSpaceWithoutAMountEntry() {
    // As in a chroot: the table lists no mount that holds the path, not even "/".
    const QString home = MolvoTest::makeTempFolder("chroot");
    QVERIFY(MolvoTest::writeFile(home + "/mountinfo", "22 28 0:21 / /proc rw,relatime - proc proc rw\n"));
    // Must be in place before current() is called, so that the table is taken from this file,
    // which lists only /proc.
    MountInfoFixture fixture(home + "/mountinfo");
    const VolumeTable table = VolumeTable::current();
    QVERIFY(!table.mountFor(home));
    QCOMPARE(table.kindOf(home), VolumeKind::Local);  // the file system itself says so
    qint64 bs = 0, blocks = 0;
    // No mount entry and no such folder: the space must still be found, by way of the existing
    // parent.
    QVERIFY(Platform::volumeBlocks(home + "/not/yet", &bs, &blocks));
    QVERIFY(bs > 0 && blocks > 0);
    QVERIFY(Platform::volumeBytesAvailable(home) > 0);
  }
};

MOLVO_TEST_MAIN(TestVolumes)
#include "tst_volumes.moc"
