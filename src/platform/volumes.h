#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Platform {

// What kind of volume holds a path.
enum class VolumeKind { Unknown, Local, External, Remote };

// One line of the mount table.
struct MountEntry {
  QString mountPoint;  // where the file system is mounted, escapes decoded
  QString fsType;      // for example "ext4", "nfs4", "cifs", "fuse.sshfs"
  QString source;      // for example "/dev/sdb1", "//user@server/share", "server:/export"
};

// The mounted file systems, as /proc/self/mountinfo lists them.
class VolumeTable {
 public:
  // The mount table of this process, read now.
  static VolumeTable current();
  // Tests: current() reads this file in place of /proc/self/mountinfo; empty restores it.
  static void setMountInfoFile(const QString& file);
  // A table built from the text of a mountinfo file. `sysBlockRoot` is the folder in which
  // each block device tells whether it is removable (<root>/<disk>/removable).
  static VolumeTable fromMountInfo(const QByteArray& text,
                                   const QString& sysBlockRoot = QStringLiteral("/sys/block"));

  const QList<MountEntry>& entries() const { return m_entries; }

  // The mount that holds the path: the deepest mount point above it, the later line where two
  // lines mount the same point (it hides the earlier). Null when no line holds the path.
  const MountEntry* mountFor(const QString& path) const;

  // Remote for network file systems; External for removable disks and for the desktop's
  // mount folders of plugged-in media; Local for the rest; Unknown when no mount holds it.
  VolumeKind kindOf(const QString& path) const;

  // Whether the block device behind a mount source is a removable one.
  bool isRemovableSource(const QString& source) const;

  static bool isNetworkFsType(const QString& fsType);
  static bool isMediaMountPoint(const QString& mountPoint);

 private:
  QString resolve(const QString& path) const;

  QList<MountEntry> m_entries;
  QString m_sysBlockRoot;
  bool m_live = false;
};

// The UUID under which the system lists the file system of a block-device mount source
// (a link in `byUuidRoot` that leads to the same device); empty for sources that no link names,
// such as network shares and tmpfs.
QString volumeUuidForSource(const QString& source,
                            const QString& byUuidRoot = QStringLiteral("/dev/disk/by-uuid"));

// The volume's fundamental block size and the blocks available to unprivileged users, for the
// volume that holds the path, or its nearest existing parent when the path does not exist yet
// (where it would be made). The file system answers itself (statvfs); the mount table plays no
// part, as it may lack the path's mount (a chroot, some containers). False when nothing on the
// way up can be examined.
bool volumeBlocks(const QString& path, qint64* blockSize, qint64* blocksAvailable);

// Free bytes that the user may write there, as volumeBlocks() measures them; -1 when unknown.
qint64 volumeBytesAvailable(const QString& path);

// The system's own file-system type of the path says it is a network file system. `ok` is
// false when the path cannot be examined.
bool fileSystemIsNetwork(const QString& path, bool* ok = nullptr);

}  // namespace Platform
