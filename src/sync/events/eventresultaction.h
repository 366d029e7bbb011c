#pragma once

#include <QList>

#include "common/molvocommon.h"

namespace MSync {

// What a finished event counts for the user's notifications.
enum CountType {
  FilesUploaded = 0,
  FilesUploadFailed = 1,
  FilesDownloaded = 2,
  MetadataUpdated = 3,
  FilesMoved = 4,
  FoldersMoved = 5,
  FilesDeletedLocally = 6,
  FoldersDeleted = 7,
  LocalFoldersCreated = 8,
  RemoteFoldersCreated = 9,
};

struct EventResultAction {
  EventResultAction() = default;
  EventResultAction(CountType kind, int files, qint64 bytes, const MolvoCommon::Owner& owner = MolvoCommon::Owner())
      : files(files), bytes(bytes), kind(kind), owner(owner) {}
  int files = 0;
  qint64 bytes = 0;
  CountType kind = FilesUploaded;
  MolvoCommon::Owner owner;
};

}  // namespace MSync
