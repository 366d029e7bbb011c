#pragma once

#include <QDir>
#include <QList>
#include <QSet>
#include <QString>

// Path helpers of the sync engine. Containment here is case-sensitive: on Linux two names that
// differ only in case are two files, and a remote path must never be steered onto another one.
namespace MSync {

// True: events and the queue log their steps.
bool LoggingEnabled();

// The listing filter the engine walks folders with: folders, files, hidden entries, no links.
QDir::Filters checkFlags();

// Text before the last "/" (empty for "a" and for "/a").
QString parent_of(const QString& path);

// QFileInfo(path).absoluteFilePath(), without a file information object when the path is
// absolute and clean already (no "//", "." or ".." piece), as most paths the engine handles are.
QString absolute_file_path(const QString& path);

// `path` is `root` itself or lies under `root` + "/". A trailing "/" on root is ignored.
bool path_is_within(const QString& root, const QString& path);
// `path` lies under `root` + "/" and is not root itself.
bool path_is_below(const QString& root, const QString& path);

// Checks the part of a path below its root: no empty, ".", ".." or NUL segment, at most one
// trailing "/". On failure fills *reason.
bool relative_is_clean(const QString& relative, QString* reason = nullptr);

// The one mapping between the two trees. `path` must be `fromRoot` or under `fromRoot` + "/",
// with a clean remainder; the result is the same remainder under `toRoot`. A refused path gives
// an empty text and a reason.
QString map_between_roots(const QString& fromRoot, const QString& toRoot, const QString& path,
                          QString* reason = nullptr);

// The remote path of a local path given both roots (checked as above). The root itself maps to
// remoteroot + "/".
QString mfspath_from_local(const QString& localroot, const QString& remoteroot, const QString& localpath);

// Every ancestor of path (path included) longer than root.
QSet<QString> get_all_parents(QString path, const QString& root);
bool string_compare_by_length(const QString& a, const QString& b);
QList<QString> get_sorted_by_len(const QSet<QString>& paths);
// The paths that have no ancestor in the set.
QSet<QString> get_roots(const QSet<QString>& paths, const QString& root);
// Whether the sync folder is there to be synced. A volume that is not mounted leaves an empty
// folder (its mount point) at the sync folder's place, without the state file the sync folder
// holds: taken for the sync folder, it would read as every file deleted.
enum class SyncFolderPresence {
  Present,  // a folder holding the state file, or anything else
  NotHere,  // an empty folder without the state file
  Missing,  // nothing, or not a folder, at the path
};
SyncFolderPresence sync_folder_presence(const QString& folder);

// The topmost missing ancestor of path (path itself when its parent exists); empty when the walk
// reaches the top.
QString get_root_that_doesnt_exist(QString path);

}  // namespace MSync
