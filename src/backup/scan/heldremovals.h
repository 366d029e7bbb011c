#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>
#include <memory>

#include "backup/scan/scanmanagermessage.h"
#include "common/error.h"

// Removals found in a backup folder wait here before they reach the service, so that the
// backup never holds less than the disk did a moment ago. A folder renamed on disk is seen as
// a removal beside new files: the old name goes only once the new one is up. So every removal
// of a backup folder waits until nothing is left to upload there (nothing queued, nothing
// under way, no scan pending, no upload that the service refused for want of space or
// service), and a backup folder that lost all (or most) of its files at once waits for the
// user: keep the backup as it is, or let it follow the disk.
//
// Only memory: after a restart the rows of the removals are failed again, the next scan finds
// them missing and they are held anew.
class HeldRemovals {
 public:
  using Finding = ScanManagerMessage::ScanFinding;
  struct Held {
    std::shared_ptr<Finding> finding;
    int files = 1;  // the files the removal takes off the service (a folder's: all below it)
  };

  // A folder with files in it: at least this many files, and more than are left, removed at
  // once, are a question for the user. So is the last file of a backup folder.
  static constexpr int MassRemovalFiles = 100;
  static bool massRemoval(int removedFiles, int liveFiles) {
    return removedFiles > 0 && (liveFiles == 0 || (removedFiles >= MassRemovalFiles && removedFiles > liveFiles));
  }
  // The upload failed because the service did not take it (no space, no connection, an error
  // of its own, a lock), not because of the file: its content is not on the service yet.
  static bool refusedByService(const Error& error);

  void hold(int mountpoint, std::shared_ptr<Finding> finding, int files);
  bool holds(int mountpoint) const { return m_held.contains(mountpoint); }
  bool isEmpty() const { return m_held.isEmpty(); }
  QList<int> mountpoints() const { return m_held.keys(); }
  QVector<Held> take(int mountpoint) { return m_held.take(mountpoint); }
  int files(int mountpoint) const;

  // Uploads of the backup folder that the service refused, by file row; they keep its removals
  // waiting until they succeed or their rows go.
  void uploadEnded(int mountpoint, int fileId, const Error& error);
  QSet<int>& refused(int mountpoint) { return m_refused[mountpoint]; }
  bool anyRefused(int mountpoint) const { return !m_refused.value(mountpoint).isEmpty(); }

  // The question to the user: asked once per hold; a "follow" lets the next release through.
  bool asked(int mountpoint) const { return m_asked.contains(mountpoint); }
  void ask(int mountpoint) { m_asked.insert(mountpoint); }
  void answer(int mountpoint, bool follow);
  // True once after a "follow".
  bool takeFollow(int mountpoint) { return m_follow.remove(mountpoint); }

  // The backup folder stopped or went: nothing of it waits any longer.
  void forget(int mountpoint);

 private:
  QHash<int, QVector<Held>> m_held;
  QHash<int, QSet<int>> m_refused;
  QSet<int> m_asked;
  QSet<int> m_follow;
};
