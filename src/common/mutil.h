#pragma once

#include <QFile>
#include <QString>

// Helpers on open files, sizes, free space and display texts that need no object.
namespace MUtil {

// The current path of an open descriptor, after any rename; empty on failure.
QString get_real_path(int fd);
// An exclusive advisory lock on the whole open file, waiting until granted.
bool lock_open_file(QFile& file);
bool unlock_open_file(QFile& file);
qint64 get_size(const QString& path);
// Free space in units of 2^30 bytes; -3 when the path is not a folder, 0 when unknown.
float getFreeDiscSpace(QString folder);
bool SetFileVisible(QFile& file, bool visible, bool closeAfter);
// Seconds east of UTC.
int get_time_zone_offset();
bool is_iconfile(const QString& path);
bool is_dotfile(const QString& path);
// A rate for display, in bits when `useKiloBits` (the user's setting) is on.
QString hrSpeedFromBps(qint64 bytesPerSecond, bool useKiloBits);

}  // namespace MUtil

// Whole-file advisory locks on a descriptor: 0 on success, 1 on failure.
int WriteLock(int fd);
int ReadLock(int fd);
int UnLock(int fd);
// 0 when nothing had to change or the change worked, 1 when the file cannot be examined.
int SetFileInvisibility(int fd, bool visible);
