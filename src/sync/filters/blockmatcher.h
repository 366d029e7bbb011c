#pragma once

#include <QString>

namespace MSync {

class BlockMatchResult {
 public:
  enum ResultAction { ActionDiscard = 0, ActionUpdate = 1, ActionProceed = 2 };
  BlockMatchResult() = default;
  explicit BlockMatchResult(ResultAction action) : mAction(action) {}
  bool DiscardEvent() const { return mAction == ActionDiscard; }
  bool UpdateRequested() const { return mAction == ActionUpdate; }
  bool Proceed() const { return mAction == ActionProceed; }
  ResultAction action() const { return mAction; }

 private:
  ResultAction mAction = ActionProceed;
};

// Checks a new local or remote change against the kept blocks before the engine acts on it,
// dropping blocks the change makes moot and moving blocks along with a moved folder. Paths
// compare exactly: on this file system /s/A and /s/a are two folders.
class BlockMatcher {
 public:
  enum LocalEventType { DeleteLocalPath = 0, UploadLocalFile = 1, MoveLocalDir = 2, MoveLocalFile = 3, OtherLocalEvent = 4 };
  enum RemoteEventType {
    DeleteRemoteDir = 0,
    RestoreRemoteDir = 1,
    RestoreRemoteFile = 2,
    DownloadRemoteFile = 4,
    MoveRemoteDir = 5,
    MoveRemoteFile = 6,
    OtherRemoteEvent = 7
  };

  static BlockMatchResult QueryLocal(LocalEventType type, const QString& path);
  static BlockMatchResult ModifyLocal(LocalEventType type, const QString& from, const QString& to);
  static BlockMatchResult QueryRemote(RemoteEventType type, const QString& path);
  // Download blocks keep their paths (their transfer records name the old ones): proceed.
  static BlockMatchResult ModifyRemote(RemoteEventType type, const QString& from, const QString& to);
};

}  // namespace MSync
