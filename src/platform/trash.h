#pragma once

#include <QString>

namespace Platform {

class ConfinedRoot;

// Moves one file or folder into the user's trash, the freedesktop way: the item goes into the
// trash's files/ folder and an info file beside it in info/ records where it came from, which
// is what lets the desktop put it back. Items on the home volume go to $XDG_DATA_HOME/Trash;
// items on other volumes to that volume's own trash, so nothing is ever copied.
// False when the item stays where it is; `errorText` then says why.
bool moveToTrash(const QString& path, QString* errorText = nullptr);

// The same for an item below `root`: its folders are opened through the root's descriptor one
// name at a time, so a folder on the way that is (or has just become) a link makes the move fail
// and nothing outside the root is moved; a link at the name goes to the trash as itself.
bool moveToTrash(const ConfinedRoot& root, const QString& path, QString* errorText = nullptr);

// The trash folder that an item at `path` would go to; empty when there is none.
QString trashFolderFor(const QString& path);

}  // namespace Platform
