/*
 * Works out which mounted volume a path lies on, whether it is local, external or remote, and how
 * much room it has. A VolumeTable is parsed from mountinfo text; one made by current() is marked
 * live and also consults the file system about links and types, while one made from given text
 * goes by that text and the sysfs folder passed with it. kindOf() finds the deepest mount that
 * holds the path, then tests file system type, mount point and block device in that order. The
 * space queries bypass the table and ask the kernel directly.
 */
#include <sys/statvfs.h>
#include <sys/vfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

#include "platform/volumes.h"

Q_LOGGING_CATEGORY(lcVolumes, "molvo.platform.volumes")

namespace Platform {

namespace {

// mountinfo writes space, tab, newline and backslash as three octal digits after a backslash.
QString decodeField(const QByteArray& field) {
  QByteArray out;
  out.reserve(field.size());
  for (int i = 0; i < field.size(); ++i) {
    // A backslash without three octal digits after it is copied as it stands. For example \040
    // gives 0 * 64 + 4 * 8 + 0 = 32, a space, and i then skips the digits.
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '7' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out.append(char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
      i += 3;
    } else {
      out.append(field[i]);
    }
  }
  return QFile::decodeName(out);
}

QList<MountEntry> parseMountInfo(const QByteArray& text) {
  QList<MountEntry> entries;
  for (const QByteArray& line : text.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    // id parent major:minor root mount-point options [optional...] - type source super-options
    const int dash = fields.indexOf("-");
    // The optional fields vary in number, so type and source are located from the dash. At least
    // six fields precede it; a line without a dash gives -1 and is dropped here too, as is the
    // empty piece after the last newline.
    if (dash < 6 || dash + 2 >= fields.size()) continue;
    MountEntry entry;
    entry.mountPoint = decodeField(fields[4]);
    entry.fsType = decodeField(fields[dash + 1]);
    entry.source = decodeField(fields[dash + 2]);
    if (entry.mountPoint.isEmpty() || entry.fsType.isEmpty()) continue;
    entries.append(entry);
  }
  return entries;
}

bool holds(const QString& mountPoint, const QString& path) {
  // Appending a slash to the root would give "//" and match nothing, hence its own case. Elsewhere
  // the added slash lets /mnt/a hold /mnt/a/b but not /mnt/ab.
  if (mountPoint == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

bool readFlag(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16).trimmed() == "1";
}

// Magic numbers of the network file systems that statfs reports.
bool isNetworkMagic(qint64 type) {
  // The cast keeps the low 32 bits, so a magic with its top bit set still matches if it arrived
  // sign-extended as a negative 64-bit value.
  switch (quint32(type)) {
    case 0x6969u:      // NFS
    case 0x517Bu:      // SMB
    case 0xFF534D42u:  // CIFS
    case 0xFE534D42u:  // SMB2
    case 0x73757245u:  // Coda
    case 0x5346414Fu:  // AFS
    case 0x564Cu:      // NCP
    case 0x00C36400u:  // Ceph
      return true;
    default:
      return false;
  }
}

// Returns a reference to the static string, so that setMountInfoFile() can assign through it and
// the next current() reads the new path.
QString& mountInfoFile() {
  static QString file = QStringLiteral("/proc/self/mountinfo");
  return file;
}

}  // namespace

void VolumeTable::setMountInfoFile(const QString& file) {
  mountInfoFile() = file.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : file;
}

VolumeTable VolumeTable::current() {
  QFile file(mountInfoFile());
  QByteArray text;
  if (file.open(QIODevice::ReadOnly)) {
    text = file.readAll();
  } else {
    qCWarning(lcVolumes) << "Cannot read the mount table" << file.errorString();
  }
  VolumeTable table = fromMountInfo(text);
  // Set even when the file could not be read: kindOf() can then still judge by statfs with no
  // entries at all.
  table.m_live = true;
  return table;
}

VolumeTable VolumeTable::fromMountInfo(const QByteArray& text, const QString& sysBlockRoot) {
  VolumeTable table;
  table.m_entries = parseMountInfo(text);
  table.m_sysBlockRoot = sysBlockRoot;
  return table;
}

QString VolumeTable::resolve(const QString& path) const {
  // Symbolic links lead onto other volumes, so the live table judges where the path really is.
  if (m_live) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
  }
  // Reached by a live table when the path does not exist, because canonicalFilePath() is then
  // empty; the path is made absolute and cleaned as text.
  return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
}

// The result points into m_entries, so it must not outlive the table; it is null when no mount
// holds the path.
const MountEntry* VolumeTable::mountFor(const QString& path) const {
  const QString p = resolve(path);
  const MountEntry* best = nullptr;
  for (const MountEntry& entry : m_entries) {
    if (!holds(entry.mountPoint, p)) continue;
    // The longest mount point is the deepest. On a tie the later entry wins, since a mount stacked
    // on the same folder is listed after the one it covers.
    if (!best || entry.mountPoint.size() >= best->mountPoint.size()) best = &entry;
  }
  return best;
}

VolumeKind VolumeTable::kindOf(const QString& path) const {
  const MountEntry* entry = mountFor(path);
  if (m_live) {
    bool ok = false;
    // A network magic decides before the table is looked at. ok tells "not a network" from "could
    // not ask": without an entry, the first gives Local and the second Unknown.
    if (fileSystemIsNetwork(path, &ok)) return VolumeKind::Remote;
    if (!entry && !ok) return VolumeKind::Unknown;
    if (!entry) return VolumeKind::Local;
  }
  if (!entry) return VolumeKind::Unknown;
  if (isNetworkFsType(entry->fsType)) return VolumeKind::Remote;
  if (isMediaMountPoint(entry->mountPoint) || isRemovableSource(entry->source)) return VolumeKind::External;
  return VolumeKind::Local;
}

bool VolumeTable::isRemovableSource(const QString& source) const {
  if (!source.startsWith(QLatin1String("/dev/"))) return false;
  QString device = source;
  if (m_live) {
    // /dev/disk/by-uuid/... and the like are links to the device node.
    const QString canonical = QFileInfo(source).canonicalFilePath();
    if (!canonical.isEmpty()) device = canonical;
  }
  const QString name = device.mid(device.lastIndexOf(QLatin1Char('/')) + 1);
  if (name.isEmpty()) return false;
  const QDir root(m_sysBlockRoot);
  // A whole disk such as sdb has its own removable file; a partition such as sdb1 does not and
  // goes on to the search below, where sdb/sdb1 leads to sdb/removable.
  if (root.exists(name + QStringLiteral("/removable"))) return readFlag(root.filePath(name + "/removable"));
  // A partition sits inside its disk's folder; the disk tells.
  const QStringList disks = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& disk : disks) {
    if (QFileInfo::exists(root.filePath(disk + QLatin1Char('/') + name)))
      return readFlag(root.filePath(disk + QStringLiteral("/removable")));
  }
  return false;
}

bool VolumeTable::isNetworkFsType(const QString& fsType) {
  // Types are compared whole, so a FUSE file system is matched with its subtype: fuse.sshfs is in
  // the set, plain fuse is not.
  static const QSet<QString> network = {
      QStringLiteral("nfs"),
      QStringLiteral("nfs4"),
      QStringLiteral("cifs"),
      QStringLiteral("smb3"),
      QStringLiteral("smbfs"),
      QStringLiteral("ncpfs"),
      QStringLiteral("afs"),
      QStringLiteral("ceph"),
      QStringLiteral("glusterfs"),
      QStringLiteral("lustre"),
      QStringLiteral("coda"),
      QStringLiteral("davfs"),
      QStringLiteral("sshfs"),
      QStringLiteral("fuse.sshfs"),
      QStringLiteral("fuse.rclone"),
      QStringLiteral("fuse.s3fs"),
      QStringLiteral("fuse.gcsfuse"),
      QStringLiteral("fuse.glusterfs"),
      QStringLiteral("fuse.curlftpfs"),
      QStringLiteral("fuse.smbnetfs"),
      QStringLiteral("fuse.davfs2"),
      QStringLiteral("fuse.gvfsd-fuse"),
      QStringLiteral("fuse.ceph-fuse"),
      QStringLiteral("fuse.cephfs"),
  };
  return network.contains(fsType);
}

bool VolumeTable::isMediaMountPoint(const QString& mountPoint) {
  return mountPoint.startsWith(QLatin1String("/media/")) ||
         mountPoint.startsWith(QLatin1String("/run/media/"));
}

bool volumeBlocks(const QString& path, qint64* blockSize, qint64* blocksAvailable) {
  if (path.isEmpty()) return false;
  struct statvfs st;
  // Asked of the path, then of its folders up to the first that is there: a download asks this
  // of a file not made yet, and looking for each one before asking is a system call more.
  QString p = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
  for (;;) {
    // Any failure moves p one folder up, from /data/new/a.bin to /data/new to /data. The path is
    // absolute and clean, so the climb ends at the root at the latest.
    if (::statvfs(QFile::encodeName(p).constData(), &st) == 0) break;
    if (p == QLatin1String("/")) return false;
    p = QFileInfo(p).path();
  }
  // f_bavail counts units of f_frsize, not f_bsize, and leaves out blocks reserved for privileged
  // users. Either pointer may be null, and neither target is written on failure.
  if (blockSize) *blockSize = qint64(st.f_frsize);
  if (blocksAvailable) *blocksAvailable = qint64(st.f_bavail);
  return true;
}

qint64 volumeBytesAvailable(const QString& path) {
  qint64 blockSize = 0, blocks = 0;
  // -1 keeps a failed query apart from a full volume, which gives 0.
  if (!volumeBlocks(path, &blockSize, &blocks)) return -1;
  return blockSize * blocks;
}

bool fileSystemIsNetwork(const QString& path, bool* ok) {
  struct statfs st;
  const bool read = ::statfs(QFile::encodeName(path).constData(), &st) == 0;
  // The return value is false both for a local file system and for a failed call; only ok tells
  // them apart.
  if (ok) *ok = read;
  return read && isNetworkMagic(qint64(st.f_type));
}

}  // namespace Platform
