#pragma once

#include <QChar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/confined.h"
#include "platform/filestatus.h"
#include "platform/ownfile.h"

// Every read and change of the local file system goes through here. The operations are free
// functions that never throw; they report failure in their result. Paths are absolute, with
// "/" as separator.
namespace FileSystem {

// Process-wide switches, on from the start; while off, removals and renames are refused.
void toggle_delete(bool on);
void toggle_rename(bool on);
// The local sync folder. Folders that mkpath creates inside it are made owner-only.
void set_sync_root(QString root);
QString sync_root();
// Folders that reads and writes in them must not leave (the sync folder always is one): every
// folder below such a root is opened through its descriptor, and no link on the way is
// followed. A restore registers its target folder here, the backup scan each backup folder.
void add_confined_root(const QString& root);
// The innermost such root that `path` lies below; empty when none.
QString confined_root_of(const QString& path);

// Existence and kind; symbolic links are followed, so a dangling link does not exist.
bool exists(const QString& path);
bool file_exists(const QString& path);
bool dir_exists(const QString& path);
bool is_file(const QString& path);
bool is_dir(const QString& path);
// exists() for the path as passed or for its decomposed (NFD) form.
bool exists_hard(const QString& path);
// True when the folder holds no readable entry other than symbolic links.
bool dir_is_empty(const QString& path);
bool dir_is_empty(QDir& dir);
QList<QFileInfo> enumerate(const QDir& dir);

// Renames, moves, copies, removals and new folders below a confined root go through the
// root's descriptor and the descriptors of the folders on the way: a folder on the way that is,
// or becomes, a link makes them fail, and the item itself is renamed or removed as it is, never
// through a link at its name. A rename, move or copy replaces only a file or a folder at its
// target name, never a link, pipe, socket or device there. Elsewhere the item's folder is opened
// by its path and the change made relative to it.
bool rename_folder(const QString& from, const QString& to);
bool rename_file(const QString& from, const QString& to);
// Renames only when nothing is at `to`: an item there, a link included, is never replaced.
bool rename_no_replace(const QString& from, const QString& to);
// Moves a file, across volumes too. The source is never given up before the data is safely
// at the target: a rename where one works, otherwise a verified copy after which the source
// goes to the trash.
bool move_file(const QString& from, const QString& to);
// Copies a file. An existing target is replaced only by a complete copy.
bool copy(const QString& from, QString& to);
// Removes a file or folder: into the trash, or with `unlink_first` deleted at once where
// that is possible (a file or an empty folder). Nothing at the path is a success.
bool remove(const QString& path, bool unlink_first);
bool delete_osx_file(QString path);
bool delete_osx_folder(QString path);

// Creates the folder and its missing parents; the result is that of the creation alone.
bool mkpath(const QString& path);

// The client's own files inside the folders it serves (the sync folder's state file, folder
// icons, share markers). A save writes the whole new content beside the old file and renames it
// into place through the held folder, keeping the old file when the new one cannot be written
// whole; a removal unlinks the file (or, `toTrash`, moves it to the trash). A link (to
// anywhere), pipe, socket or device at the name is never followed, written, replaced or
// removed: it is left as it is, logged once, and the refusal says so (see left_alone). A folder
// at the name is never replaced or removed either; a removal then fails as one to retry.
Platform::Confined save_own_file(const QString& path, const QByteArray& bytes);
Platform::Confined remove_own_file(const QString& path, bool toTrash = false);
// Reads such a file, never through a link at its name nor waiting on a pipe; at most `limit`
// bytes (a longer file is refused as Swapped: it is not one of the client's).
Platform::Confined read_own_file(const QString& path, qint64 limit, QByteArray* bytes);
// The refusal is for something at the name that is not the client's own file: a link, pipe,
// socket, device or folder, which was left as it is.
bool left_alone(const Platform::Confined& result);

// Modification times, in seconds since 1970-01-01 00:00 UTC. Setting one also sets the
// access time to 1970-01-01.
// Opens the file named by `file` for reading and writing the way Platform::openOwnFile does:
// never through a link at the name, and only the user's own regular file; below a confined
// root never through a link on the way either. The QFile then holds
// the descriptor (and, as Qt has it, no name until it is given one again after closing). The
// result tells whether the file was made and, on failure, why.
Platform::OwnFile openOwn(QFile& file, Platform::OwnFileMode mode);
// The same for the file at `path`, giving the descriptor to the caller, who closes it.
Platform::OwnFile openOwnDescriptor(const QString& path, Platform::OwnFileMode mode);
// Dates the file at path without following a link at its name.
bool setModifiedDate(const QString& path, uint seconds);
bool setModifiedDate(const QFile& file, uint seconds);
bool setModifiedDate(int descriptor, uint seconds);
// 0 when the path's status cannot be read.
qint64 getModifiedDate(const QString& path);
// A time of 3,000,000,001 or more that stands for a file time before 1970 becomes 1.
qint64 normalizeModifiedDate(const QString& path, qint64 seconds);

qint64 get_size(const QFileInfo& info);
// Bytes available to the user on the volume that holds the path (the nearest existing folder
// above it when the path does not exist yet); -1 when it cannot be measured.
qint64 free_space_for_path(QString path, qint64* block_size, qint64* blocks);

// open() that retries once under the decomposed name; the file keeps that name then.
bool open_hard(QFile* file, QIODevice::OpenMode mode);
// Opens the file for reading the way open_hard does, but never through a link at its name and
// never waiting on a pipe: only a regular file is opened. With `expected`, it must also be the
// file that was seen (device, inode, size, modification time). Below a confined root no link on
// the way is followed either. The result says why not.
Platform::Confined open_regular(QFile* file, const Platform::ItemIdentity* expected = nullptr);
// The status of the item at `path` itself (a link at the name is seen as a link), under the
// decomposed name when the name as passed is missing. Below a confined root the folders on the
// way are opened through the root, so a link among them is refused, not followed.
Platform::Confined item_status(const QString& path, Platform::ItemIdentity* identity);
// Two regular files (links not followed) with the same bytes.
bool same_bytes(const QString& a, const QString& b);

// Conflict names; pure text, nothing on disk is looked at. Only the last component changes.
QString next_conflicted_path(QString path);
QString next_conflicted_name(QString name);
QString next_unicode_conflict_path(QString path);
QString next_unicode_conflict_name(QString name);
QString conflicted_from_list(QString name, QString tag);

// Functions on path text.
QString getPath(int descriptor);
QString get_root(const QString& path);
QString get_real_case(const QString& path);
void wash_windows_path(QString& path);
void ReplaceTrailingPathWhiteSpace(QString& path);
QChar CanCreateLocalPath(const QString& path);
bool IsPathLengthOk(const QString& path);
int MaxPathLen();

// A snapshot of a path's status, taken when built and again by refresh().
class PathPermissions {
 public:
  explicit PathPermissions(const QString& path);

  void refresh();
  bool exists() const;
  quint16 mode() const;
  Platform::FileStatus _stat() const;
  bool set_permissions(quint16 mode);

  // "rwxr-xr-x" for 0755.
  static QString permissions(quint16 mode);
  // The mode without group and others permissions.
  static quint16 to_wanted(quint16 mode);

 private:
  Platform::FileStatus m_stat;
  int m_result = -1;
  QString m_path;
};

// Where a path's file system lives. The texts are stored, so they stay as they are.
enum LocationType { Invalid = 0, Local = 1, External = 2, Remote = 3 };

// Invalid when the path cannot be examined.
LocationType GetLocation(QString path);
QString to_location_string(FileSystem::LocationType type);
FileSystem::LocationType from_location_string(QString text);

}  // namespace FileSystem

namespace Network {
// A dotted IPv4 address, or a host name where no address was found; empty for none.
using IPAddress = QString;
IPAddress Localhost();
}  // namespace Network

namespace FileSystem {
// The address of the server behind a network volume; the loopback address for local
// volumes, empty when nothing exists at the path.
const Network::IPAddress GetIpForPath(QString path);
}  // namespace FileSystem

// Moves the named items of one folder to the trash.
bool delete_items_from_folder(QString folder, QStringList names);

// The mount source of the volume that holds the path; empty when no mount holds it.
QString getHostFromPath(const QString& path);
// The server part of a mount source.
QString getIpFromHostName(const QString& text);
