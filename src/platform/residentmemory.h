#pragma once

#include <QString>

namespace Platform {

// The resident memory size of this process in bytes, or -1 when the system does not tell.
// statusFile replaces the system's own status source (for tests).
qint64 residentMemoryBytes(const QString& statusFile = QString());

}  // namespace Platform
