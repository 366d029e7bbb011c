#pragma once

#include <QList>
#include <QString>

#include "backup/scan/scanmanagermessage.h"

// The scan worker's queue. Folder scans go first, but a waiting tree scan runs at the latest
// after five other tasks. Tasks of one backup folder for one path merge into one, and a tree
// scan covers the tree scans below it; a merged task is forced when any of its parts was.
class ScanScheduler {
 public:
  struct Task {
    enum Kind { TreeScan = 1, FolderScan = 2 };
    Kind kind = TreeScan;
    int mountpoint = -1;
    Scan::ScanType type = Scan::MountpointScan;
    QString path;
    bool force = false;
  };

  void add(const Task& task);
  // Takes the next task; false when there is none.
  bool next(Task* task);
  bool isEmpty() const { return m_pending.isEmpty() && m_tree.isEmpty() && m_folder.isEmpty(); }
  int size() const { return m_pending.size() + m_tree.size() + m_folder.size(); }
  bool hasMountpoint(int mountpoint) const;
  // Drops every task of the backup folder.
  void removeMountpoint(int mountpoint);
  void clear();

  // -1 when `b` lies below `a`, 1 when `a` lies below `b`, 0 otherwise (equal paths too).
  // A path test: /a/b does not contain /a/bc.
  static int calculateRelationship(const QString& a, const QString& b);

 private:
  void organise();
  static QList<Task> removeDuplicates(const QList<Task>& list);
  static QList<Task> compressByMountpoint(const QList<Task>& list);

  QList<Task> m_pending;
  QList<Task> m_tree;
  QList<Task> m_folder;
  int m_sinceTreeScan = 0;
};
