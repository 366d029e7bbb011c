#pragma once

#include <QHash>
#include <QMetaType>

// The scanner's running tally per backup folder: folders, files and bytes as the scans and
// upload results reveal them. Owned and changed by the scan worker's thread only.
class ScanCounts {
 public:
  // The reported part of one backup folder's counters.
  struct Counts {
    quint64 files = 0;
    qint64 bytes = 0;
  };

  class MountpointCounts {
   public:
    void addFile(qint64 size);
    void removeFile(qint64 size);
    void addFolder(quint64 files, qint64 bytes, qint64 folders);
    void removeFolder(quint64 files, qint64 bytes);
    qint64 folders() const { return m_folders; }
    quint64 files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }

   private:
    qint64 m_folders = 0;
    quint64 m_files = 0;
    qint64 m_bytes = 0;
  };

  // Starts the backup folder's counts afresh.
  void addMounpoint(int mp);
  void removeMountpoint(int mp);
  void addFile(int mp, qint64 size);
  // Subtractions are floored at zero; an unknown backup folder is left alone.
  void removeFile(int mp, qint64 size);
  // The two ids name the parent and the new folder; they do not change the counts.
  void addFolder(int mp, int parentId, int folderId, quint64 files, qint64 bytes);
  void addFolders(int mp, int folders, quint64 files, quint64 bytes);
  void removeFolder(int mp, qint64 files, qint64 bytes);
  Counts mountpoint(int mp) const;
  // The whole counters of one backup folder; a zero record when unknown.
  MountpointCounts counters(int mp) const { return mountpoints.value(mp); }
  bool contains(int mp) const { return mountpoints.contains(mp); }
  void reset() { mountpoints.clear(); }

  QHash<int, MountpointCounts> mountpoints;
};

Q_DECLARE_METATYPE(ScanCounts::Counts)
