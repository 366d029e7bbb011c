#pragma once

#include <QString>

namespace Platform {

// The user's own folders as the desktop names them: the XDG user directories that
// xdg-user-dirs writes to "user-dirs.dirs" in the configuration folder (a German desktop's
// "Schreibtisch", say), and the English defaults below the home folder where that file names
// none.
enum class UserDirectory { Desktop, Documents, Pictures };

// The folder's path, whether or not it exists; empty when the desktop has switched the folder
// off (it names the home folder itself).
QString userDirectory(UserDirectory which);

}  // namespace Platform
