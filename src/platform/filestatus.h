#pragma once

#include <QString>
#include <QtGlobal>

namespace Platform {

// The status of a file as the system reports it; a copy, so it can be kept and compared.
struct FileStatus {
  quint32 mode = 0;  // file type and permission bits
  qint64 size = 0;
  qint64 modifiedSeconds = 0;
  qint64 accessedSeconds = 0;
  quint64 inode = 0;
  quint64 device = 0;
  quint32 flags = 0;  // user flags where the file system keeps them (0 here)
  // Creation time where the file system keeps one (filled by lstatPath only), else -1.
  qint64 bornSeconds = -1;
};

// File type bits of FileStatus::mode.
constexpr quint32 ModeTypeMask = 0170000;
constexpr quint32 ModeDirectory = 0040000;
constexpr quint32 ModeRegular = 0100000;
constexpr quint32 ModeSymlink = 0120000;

// Reads the status of a path, following symbolic links. 0 on success, -1 on failure.
int statPath(const QString& path, FileStatus* status);
// The status of the path itself: a symbolic link is not followed. With the creation time where
// the file system keeps one. 0 on success, -1 on failure.
int lstatPath(const QString& path, FileStatus* status);
// The same for an open descriptor.
int statDescriptor(int fd, FileStatus* status);

// Sets the mode (permission, set-id and sticky bits) of a path.
bool changeMode(const QString& path, quint32 mode);

// Sets access and modification time of an open descriptor, in whole seconds.
bool setDescriptorTimes(int fd, qint64 accessedSeconds, qint64 modifiedSeconds);

// Renames `from` to `to` only when nothing is at `to`; an item already there is never
// replaced. False, with nothing changed, when something is in the way or the rename fails.
bool renameNoReplace(const QString& from, const QString& to);

// Forces the written data of a descriptor to the disk.
bool syncDescriptor(int fd);

// The current path of an open descriptor, after any rename since it was opened;
// null text when the descriptor is not open.
QString pathOfDescriptor(int fd);

// The text a symbolic link holds, exactly as stored (a relative target stays relative);
// null text when the path is not a link.
QString linkTarget(const QString& path);

// Advisory whole-file locks between processes. Each waits until the lock is granted and
// returns 0 on success, 1 on failure (after printing the system's reason to standard output).
int writeLockDescriptor(int fd);
int readLockDescriptor(int fd);
int unlockDescriptor(int fd);

// The text of the calling thread's last system error.
QString lastSystemError();

}  // namespace Platform
