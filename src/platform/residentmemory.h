#pragma once

#include <QString>

namespace Platform {

// The resident memory size of this process in bytes, or -1 when the system does not tell.
// statusFile replaces the system's own status source (for tests).
qint64 residentMemoryBytes(const QString& statusFile = QString());

// Hands back to the system the memory the allocator keeps free after a large piece of work
// (a full check, a first scan) has let it go: otherwise the freed pages stay resident, counted
// as the client's, until the same amount is needed again. Costs a pass over the free lists.
void returnFreeMemory();

// The memory the system could give this process now without swapping (MemAvailable), in bytes;
// -1 when the system does not tell. meminfoFile replaces the system's own source (for tests).
qint64 availableMemoryBytes(const QString& meminfoFile = QString());

}  // namespace Platform
