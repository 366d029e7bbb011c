#pragma once

#include <QString>

namespace MSync {

// True when `path` lies strictly below `root`, its remainder has no empty, "." or ".." segment,
// and no folder between the root and the path is a symbolic link. Only such paths may be
// created, trashed or renamed by the engine: whatever a row, a block or a dotfile names, the
// change stays inside the sync folder.
bool confinedBelow(const QString& root, const QString& path);

// Something is at the path, a dangling link included (lstat, not stat).
bool somethingAt(const QString& path);

}  // namespace MSync
