#pragma once

#include <QMetaType>

// The state of a local path as the file-manager extension shows it. The sync engine answers
// path queries with it; the extension channel reads the same values.
namespace shellext {
namespace net {
enum PathState { NoState = 0, Updated = 1, Working = 2, Excluded = 3, Error = 4 };
}  // namespace net
}  // namespace shellext

Q_DECLARE_METATYPE(shellext::net::PathState)
