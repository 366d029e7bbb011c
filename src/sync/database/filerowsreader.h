#pragma once

#include <QString>
#include <functional>

#include "sync/database/msyncfile.h"

namespace MDao {

// The file rows in one state as a connection of its own sees them (what is committed), with
// only local path, remote path, local size, modification time, checksum, state and new path
// read; `row` gets them one by one and ends the read early by returning false. Opens, uses and
// removes that connection on the calling thread, so it may run on any thread beside the
// database's own connection. False when the file cannot be read (a database held in memory
// cannot: it belongs to its connection).
bool readFileRows(const QString& databasePath, MSync::LocalFileState state,
                  const std::function<bool(const MSync::MSyncFile&)>& row);

}  // namespace MDao
