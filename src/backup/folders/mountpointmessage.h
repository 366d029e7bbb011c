#pragma once

#include <QDebug>
#include <QList>
#include <QStringList>

#include "backup/folders/mountpoint.h"
#include "managers/message.h"

// What the backup-folder manager tells the other backup managers, in a Message of type 1.
// Subscribers read the fields directly and copy what they keep.
class MountpointMessage : public MessageContent {
 public:
  enum Type {
    InvalidMessageType = 0,
    CreateMountpoint = 1,
    DeleteMountpoint = 2,
    AvailiableMountpoint = 3,
    UnavaliableMountpoint = 4,
    Mountpoints = 5,
    UpdatedState = 6,
    StartScanning = 7,
    CreatedSyncMountpoint = 8,
    AddExcludes = 9,
    RemoveExcludes = 10,
    PathEvent = 11,
    StartMaintanence = 12,
    RemoteAddError = 13,
    StopEverything = 14,
    StartEverything = 15,
    // The user's answer to the removals the scanner holds for a backup folder that lost all or
    // most of its files at once; `follow` says whether the backup follows the folder.
    HeldRemovalsAnswer = 16,
  };

  // The record is copied without its observer; the id is the record's.
  MountpointMessage(Type type, const Mountpoint& mountpoint, bool shutdown);
  MountpointMessage(Type type, int id);
  // A batch start: type Mountpoints, id -1.
  explicit MountpointMessage(const QList<Mountpoint>& list);
  MountpointMessage(Type type, int id, const QStringList& paths, bool immediate);
  ~MountpointMessage() override;

  bool isValid() const override { return type != InvalidMessageType; }

  Type type = InvalidMessageType;
  bool shutdown = false;
  qint32 mountpoint_id = -1;
  bool immediate = false;
  bool follow = false;
  Mountpoint mountpoint;
  Error error;
  QList<Mountpoint> mountpoints;
  QStringList paths;
};

// "MountpointMessage::<name>" for the known types, nothing for any other value.
QDebug operator<<(QDebug dbg, MountpointMessage::Type type);
