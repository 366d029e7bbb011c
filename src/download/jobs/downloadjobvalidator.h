#pragma once

#include <QString>

namespace DownloadJobValidator {
// No path length limit applies to job files.
inline bool PathLengthOk(const QString&) { return true; }
}  // namespace DownloadJobValidator
