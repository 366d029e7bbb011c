/*
 * Maps file states to their stored names and back by scanning one table, so both directions agree.
 */
#include "sync/core/localfilestate.h"

namespace MSync {

namespace {
struct StateName {
  LocalFileState state;
  const char* name;
};
// InvalidFileState has no entry: both lookups reach it by running off the end. A state added to
// the enum without a row here would be written, and read back, as InvalidFileState.
constexpr StateName kNames[] = {
    {UpdatedFileState, "UpdatedFileState"},   {DiscoveredFileState, "DiscoveredFileState"},
    {DownloadingFileState, "DownloadingFileState"}, {UploadingFileState, "UploadingFileState"},
    {BlockedFileState, "BlockedFileState"},   {CopyingFileState, "CopyingFileState"},
    {MovingFileState, "MovingFileState"},
};
}  // namespace

LocalFileState get_filestate_from_string(const QString& name) {
  for (const StateName& s : kNames)
    if (name == QLatin1String(s.name)) return s.state;
  return InvalidFileState;
}

QString get_string_from_file_state(LocalFileState state) {
  for (const StateName& s : kNames)
    if (s.state == state) return QLatin1String(s.name);
  return QStringLiteral("InvalidFileState");
}

}  // namespace MSync
