#pragma once

#include <QHash>
#include <QMultiHash>
#include <QString>

// One default exclude pattern. A pattern that begins with neither "/" nor "*" matches at any
// depth, so it gets a "*" in front.
struct DefaultExclude {
  // Empty or blank text stays empty (and is dropped by the set-up): made into "*" it would
  // exclude every file.
  explicit DefaultExclude(QString pattern);
  QString pattern;
};

// What first-time set-up proposes and applies for backup.
namespace MAutoSetup {

// Display name (in the user's language) to path: the user's Documents, Pictures and Desktop
// folders as the desktop names them (the XDG user directories), those that exist.
QHash<QString, QString> GetLocations();

// The fixed default patterns under key -1. There is no system list of standard backup
// exclusions on this platform.
QMultiHash<int, DefaultExclude> GetExcludes();

}  // namespace MAutoSetup
