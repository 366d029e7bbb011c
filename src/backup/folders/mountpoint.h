#pragma once

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <QXmlStreamReader>
#include <functional>

#include "common/filesystem.h"

// The per-kind counters of one backup folder. A kind never set is absent, not zero.
class MountpointCount {
 public:
  enum Type {
    Folders = 0,
    New = 1,
    Modified = 2,
    UploadedNew = 3,
    UploadedModified = 4,
    Total = 5,
    Removing = 6,
    Removed = 7,
    RemovedFolder = 8,
    UploadError = 9,
    UploadQueued = 10,
    UploadCompleted = 11,
    Invalid = 99,
  };

  struct FileCount {
    qint32 files = 0;
    qint64 bytes = 0;
    FileCount() = default;
    FileCount(qint32 f, qint64 b) : files(f), bytes(b) {}
    bool operator==(const FileCount& o) const { return files == o.files && bytes == o.bytes; }
    bool operator!=(const FileCount& o) const { return !(*this == o); }
  };

  // Stores the value; true when the kind was absent or held another value.
  bool update(Type type, const FileCount& value);
  // Adds to the kind, starting from zero when absent.
  void add(Type type, const FileCount& value);
  // The kind's value, zero when absent.
  FileCount get(Type type) const { return counts.value(type); }

  qint32 mountpoint = 0;
  QHash<Type, FileCount> counts;
};

QString toString(MountpointCount::Type type);
QDebug operator<<(QDebug dbg, MountpointCount::Type type);
inline uint qHash(MountpointCount::Type t, uint seed = 0) { return ::qHash(static_cast<int>(t), seed); }

// One backup folder as the client keeps it. The manager owns the live records and installs its
// status observer in each; everybody else works on copies, which notify nobody.
class Mountpoint {
 public:
  enum Type { Backup = 0, Sync = 1, Crash = 2 };
  enum StatusName {
    InvalidStatus = 0,
    Parsed = 1,
    Added = 2,
    AddingRemotely = 3,
    AddError = 4,
    Created = 5,
    Ready = 6,
    QueuedForScan = 7,
    Scanning = 8,
    Uploading = 9,
    ScheduleWaiting = 10,
    Paused = 11,
    Stopping = 12,
    DeleteQueue = 13,
    Deleting = 14,
    DeletingRemotely = 15,
    DeleteError = 16,
    AllGood = 17,
    ExcludedAboveRoot = 18,
    ScheduleRunning = 19,
  };
  using StatusObserver = std::function<void(int, StatusName, StatusName)>;

  Mountpoint();
  // A folder chosen by the user or by set-up: status Added, presence and location from the path.
  Mountpoint(QString name, QString path, Type type);
  // A row of table mountpoints; a column the row lacks leaves its field as in the empty record.
  explicit Mountpoint(const QSqlRecord& row);
  // The children of a service "mountPoint" element; status Parsed, or InvalidStatus when the
  // element is malformed or names nothing.
  explicit Mountpoint(QXmlStreamReader* reader);
  // Copies every field but the observer: a copy notifies nobody.
  Mountpoint(const Mountpoint& other);
  // Copies every field, the observer included.
  Mountpoint& operator=(const Mountpoint& other);
  ~Mountpoint();

  Mountpoint copy() const { return Mountpoint(*this); }

  // Stores the status, then tells the observer (also when it is unchanged).
  void setStatus(StatusName next);
  void setStatusObserver(StatusObserver observer);

  QString toString() const;
  QString countRepr() const;

  bool updateCount(const MountpointCount& other);
  bool isUploading() const;
  MountpointCount::FileCount uploading() const;

  // Paths compared ignoring case.
  bool operator==(const Mountpoint& other) const;

  static QString toString(StatusName status);
  static QString toString(Type type);
  // Names of statuses a folder may be loaded in; any other text (the transient ones among them)
  // gives InvalidStatus.
  static StatusName from_status_string(const QString& text);
  // The folder whose root is the path or lies above it ("/a/b" holds "/a/b" and "/a/b/c", not
  // "/a/bc"); the deepest root wins. -1 when none holds it.
  static int GetForPath(const QHash<int, Mountpoint*>& folders, const QString& path);

  Type type = Backup;
  bool suspended = false;
  qint32 id = -1;
  bool deleted = false;
  QString name;
  QString path;
  QString description;
  bool present = false;
  StatusName status = InvalidStatus;
  FileSystem::LocationType location = FileSystem::Invalid;
  QString ip;
  MountpointCount count;
  QString device;
  bool unscheduled = true;
  QDateTime schedule_start;
  QDateTime schedule_end;
  bool schedule_active = false;
  // The mount that held the root when it was last seen with entries (see mountidentity.h);
  // empty until known.
  QString identity;
  StatusObserver status_observer;
};

QDebug operator<<(QDebug dbg, Mountpoint::StatusName status);

// One status change as the manager reports it to its worker.
struct MountpointStateChange {
  qint32 id = -1;
  Mountpoint::StatusName from = Mountpoint::InvalidStatus;
  Mountpoint::StatusName to = Mountpoint::InvalidStatus;
};

Q_DECLARE_METATYPE(Mountpoint)
Q_DECLARE_METATYPE(QList<Mountpoint>)
Q_DECLARE_METATYPE(MountpointStateChange)
