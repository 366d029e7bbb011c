#pragma once

#include <QString>
#include <QtGlobal>

namespace Platform {

// What openOwnFile does when the file is or is not there.
enum class OwnFileMode {
  CreateNew,     // the file must not exist yet; it is made 0600
  OpenOrCreate,  // an existing file is taken as it is, a missing one is made 0600
  OpenExisting,  // the file must exist
};

struct OwnFile {
  int fd = -1;           // open for reading and writing; the caller closes it
  bool created = false;  // the file was made by this call
  int error = 0;         // errno of the failure; 0 on success
  QString errorText;     // why the file was refused, for the log and the user
  bool ok() const { return fd >= 0; }
};

// Opens a file that the user's own data goes into, such that nothing standing at its name can
// redirect the writes: the parent folder is opened first and must be a folder, the file is
// opened relative to it without following a symbolic link, and only a regular file owned by the
// user with no other name (no hard link elsewhere) is accepted. A link (dangling or not), a folder, a named pipe or a device at the name, or
// another user's file, is refused and left as it is; so is the target of a link. A file made
// here is private to the user (0600) from its first byte on. The parent's own path may pass
// through links: a sync folder is often one.
OwnFile openOwnFile(const QString& path, OwnFileMode mode);

// Closes a descriptor that openOwnFile gave and nothing else took over.
void closeDescriptor(int fd);

// Sets the permission bits of an open file.
bool setDescriptorMode(int fd, quint32 mode);

// The size of an open file; -1 when it cannot be read.
qint64 descriptorSize(int fd);

// Modification time of an open file in whole seconds; -1 when it cannot be read.
qint64 descriptorModified(int fd);

// Shortens or lengthens an open file to `size` bytes.
bool resizeDescriptor(int fd, qint64 size);

// Copies what is left to read of `from` to `to`, to the end, and forces it to the disk; the
// bytes copied go to `copied`. False (with errno set) at the first read or write that fails.
bool copyDescriptor(int from, int to, qint64* copied);

}  // namespace Platform
