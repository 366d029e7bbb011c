#pragma once

#include <QList>
#include <QMap>
#include <map>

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
  // The names the events record them under.
  UploadedFiles = FilesUploaded,
  DownloadedFile = FilesDownloaded,
  UpdatedFile = MetadataUpdated,
  MovedFile = FilesMoved,
  MovedFolder = FoldersMoved,
  DeletedFile = FilesDeletedLocally,
  DeletedFolder = FoldersDeleted,
  CreatedRemoteFolder = LocalFoldersCreated,
  CreatedLocalFolder = RemoteFoldersCreated,
};

struct EventResultAction {
  EventResultAction() = default;
  EventResultAction(CountType kind, int files, qint64 bytes, const MolvoCommon::Owner& owner = MolvoCommon::Owner())
      : files(files), bytes(bytes), kind(kind), owner(owner) {}
  int files = 0;  // the count of items
  qint64 bytes = 0;
  qint64 extra = 0;
  CountType kind = FilesUploaded;
  MolvoCommon::Owner owner;
};

// Orders owners by their text form, so that results group by owner.
struct OwnerOrder {
  bool operator()(const MolvoCommon::Owner& a, const MolvoCommon::Owner& b) const {
    return a.toString() < b.toString();
  }
};

// Results grouped by owner and then by kind.
using EventResult = std::map<MolvoCommon::Owner, QMap<CountType, EventResultAction>, OwnerOrder>;

}  // namespace MSync
