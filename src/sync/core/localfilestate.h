#pragma once

#include <QString>

namespace MSync {

// The local state of a file row; the database stores it by name.
enum LocalFileState {
  InvalidFileState = 0,
  UpdatedFileState = 1,
  DownloadingFileState = 2,
  DiscoveredFileState = 3,
  UploadingFileState = 4,
  CopyingFileState = 5,
  BlockedFileState = 6,
  MovingFileState = 7,
};

// Exact, case-sensitive; anything unknown is InvalidFileState.
LocalFileState get_filestate_from_string(const QString& name);
QString get_string_from_file_state(LocalFileState state);

}  // namespace MSync
