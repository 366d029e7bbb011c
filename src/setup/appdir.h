#pragma once

#include <QString>

// The application's data folder as an unattended set-up prepares it.
namespace settings::appdir {

// The client's data folder (`MWSettings::appDirLocation`: "<data home>/<organisation>/<application>"),
// empty while the application object has no names; the file system is not looked at.
QString location();
// Makes the folder with its "log" and (owner-only) "db" folders when missing; true when all three
// exist afterwards.
bool ensure();
// Moves the folder to the Trash and makes it again; true on success.
bool reset();

}  // namespace settings::appdir
