#pragma once

#include <QString>

namespace shellext {

// Tells the file manager's extension that the user opened a folder of the client, so that it
// refreshes the badges it draws there. The extension keeps its badges current on its own
// through the channel; nothing needs telling yet.
inline void notify(const QString& path) { (void)path; }

}  // namespace shellext
