#pragma once

#include "platform/confined.h"

// Steps below an open folder of a ConfinedRoot, for a caller that makes several looks and
// changes in one folder and so opens it once.
namespace Platform {

// Opens the folder that holds `path` below `root`, as ConfinedRoot::openParent does (with
// `create`, missing folders are made with the root's folder mode), and leaves `identity` empty:
// for a caller that only needs the descriptor.
Confined openParentOf(const ConfinedRoot& root, const QString& path, bool create = false);
// The status of the item `name` in the folder `dirFd` itself (a link at the name is reported as
// a link); Missing when nothing is there.
Confined statItemAt(int dirFd, const QString& name, ItemIdentity* identity = nullptr);
// Removes the file or link `name` (never following it), or the empty folder `name`, in the
// folder `dirFd`.
Confined removeAt(int dirFd, const QString& name);
// Makes a new, empty, private (0600) file in the folder `dirFd` under a free side name
// (".molvopart-" and a random tail, a name the file watchers never report) and gives its name.
// The file is the caller's to fill, rename into place or remove.
Confined createSideFile(int dirFd, QString* name);
// Makes the folder `name` in the folder `dirFd` (mode `mode`, the umask applies) and opens it
// without following a link; an item already there is refused (System, EEXIST).
Confined makeFolderAt(int dirFd, const QString& name, quint32 mode);
// Makes the symbolic link `name` in the folder `dirFd`, holding `target` as it is.
Confined makeLinkAt(int dirFd, const QString& name, const QString& target);
// The text the link `name` in the folder `dirFd` holds; null text when it is no link.
QString linkTargetAt(int dirFd, const QString& name);

}  // namespace Platform
