#pragma once

#include <QString>

namespace Platform {

// Moves one file or folder into the user's trash, the freedesktop way: the item goes into the
// trash's files/ folder and an info file beside it in info/ records where it came from, which
// is what lets the desktop put it back. Items on the home volume go to $XDG_DATA_HOME/Trash;
// items on other volumes to that volume's own trash, so nothing is ever copied.
// False when the item stays where it is; `errorText` then says why.
bool moveToTrash(const QString& path, QString* errorText = nullptr);

// The trash folder that an item at `path` would go to; empty when there is none.
QString trashFolderFor(const QString& path);

}  // namespace Platform
