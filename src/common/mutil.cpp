/*
 * Answers small questions about open files, sizes, free space and time, leaving system access
 * mostly to the Platform layer and turning its results into simple values. The descriptor
 * functions at the end report 0 for success, which the QFile wrappers turn into true.
 */
#include "common/mutil.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>

#include "common/filesystem.h"
#include "common/util.h"
#include "platform/filestatus.h"
#include "platform/volumes.h"

namespace MUtil {

QString get_real_path(int fd) {
  const QString path = Platform::pathOfDescriptor(fd);
  return path.isNull() ? QString(QLatin1String("")) : path;
}

bool lock_open_file(QFile& file) {
  if (!file.isOpen()) return false;
  return WriteLock(file.handle()) == 0;
}

bool unlock_open_file(QFile& file) {
  if (!file.isOpen()) return false;
  return UnLock(file.handle()) == 0;
}

qint64 get_size(const QString& path) {
  Platform::FileStatus status;
  // The fallback yields 0 for a missing file, so 0 does not prove that an empty file exists.
  if (Platform::statPath(path, &status) == 0) return status.size;
  return QFileInfo(path).size();
}

float getFreeDiscSpace(QString folder) {
  if (!QFileInfo(folder).isDir()) return -3;
  const qint64 bytes = Platform::volumeBytesAvailable(folder);
  if (bytes < 0) return 0;
  // Whole KiB first, then units of 2^30 bytes: 5368709120 bytes are 5242880 KiB, which gives 5.0.
  return float(double(bytes / 1024) / 1048576.0);
}

bool SetFileVisible(QFile& file, bool visible, bool closeAfter) {
  bool close = closeAfter;
  const QString name = file.fileName();
  if (!file.isOpen()) {
    if (!FileSystem::openOwn(file, Platform::OwnFileMode::OpenExisting).ok()) {
      file.setFileName(name);
      qDebug() << "Failed to open file for set visible" << file.fileName() << (visible ? "true" : "false");
      return false;
    }
    // A file opened here is closed here, whatever closeAfter says; only a file that came in open
    // can stay open.
    close = true;
  }
  const int rc = SetFileInvisibility(file.handle(), visible);
  if (close) {
    file.close();
    // A file opened from a descriptor forgets its name; the caller's QFile keeps it.
    if (file.fileName().isEmpty()) file.setFileName(name);
  }
  return rc == 0;
}

// Reads the clock once and compares the same moment under two labels. At 14:00 local and 12:00
// UTC, the local time relabelled as UTC is 7200 seconds ahead, so the result is 7200. Daylight
// saving is included as it applies now.
int get_time_zone_offset() {
  const QDateTime local = QDateTime::currentDateTime();
  const QDateTime utc = local.toUTC();
  QDateTime relabelled = local;
  relabelled.setTimeSpec(Qt::UTC);
  return int(utc.secsTo(relabelled));
}

// Only the end of the path is compared, so full paths and bare names both work.
bool is_iconfile(const QString& path) { return path.endsWith(QStringLiteral("Icon\r")); }
bool is_dotfile(const QString& path) { return path.endsWith(QStringLiteral(".molvocloud")); }

QString hrSpeedFromBps(qint64 bytesPerSecond, bool useKiloBits) {
  return Util::SpeedFromBps(bytesPerSecond, useKiloBits);
}

}  // namespace MUtil

int WriteLock(int fd) { return Platform::writeLockDescriptor(fd); }
int ReadLock(int fd) { return Platform::readLockDescriptor(fd); }
int UnLock(int fd) { return Platform::unlockDescriptor(fd); }

int SetFileInvisibility(int fd, bool visible) {
  Q_UNUSED(visible)
  Platform::FileStatus status;
  // Only the return code matters: it tells whether the descriptor can be examined at all.
  if (Platform::statDescriptor(fd, &status) != 0) return 1;
  // These file systems keep no hidden flag; the file manager hides names that begin with a
  // dot, and renaming the file is not what the caller asked for. Nothing to change, then.
  static const bool logged = [] {
    // The initializer of a static runs once, so the line is logged once per process.
    qInfo() << "File hidden flags are not kept on this system; visibility stays as it is";
    return true;
  }();
  Q_UNUSED(logged)
  return 0;
}
