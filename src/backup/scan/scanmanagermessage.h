#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

#include "backup/scan/scancounts.h"
#include "managers/message.h"
#include "sync/core/pathstate.h"

namespace Scan {
// Which kind of scan a task, a signal or a message is about; 0 where none applies.
enum ScanType { NoScan = 0, MountpointScan = 1, SubTreeScan = 2, FolderScan = 3 };
}  // namespace Scan


// What the scanner tells the other backup managers, in a Message of type ScanManager. Every
// reader takes only the fields that belong to the message's type.
class ScanManagerMessage : public MessageContent {
 public:
  enum Type {
    Invalid = 0,
    ScanStarted = 1,
    ScanDone = 2,
    ScanFindings = 3,
    ScanStats = 4,
    ScanMountpointAvailable = 5,
    ScanMountpointUnavailable = 6,
    ScanMountpointCreated = 7,
    ScanMountpointDeleted = 8,
    ScanMountpointExcludeAdded = 9,
    ScanMountpointExcludeRemoved = 10,
    ScanCancelledAction = 11,
    ScanMountpointStatus = 12,
    ScanRequestIgnored = 13,
    ScanManagerError = 14,
    ScanPathQueryResponse = 15,
  };
  enum EntryType { Unknown = 0, File = 1, Folder = 2 };
  // Also the state of a row in the scan database.
  enum Action {
    None = 0,
    Added = 1,
    Removed = 2,
    CancelUpload = 3,
    RemovePersisted = 4,
    Updated = 5,
    Persisted = 6,
    PersistedError = 7,
    CancelUpdate = 8,
  };
  enum ScanResults { ScanNoResult = 0, ScanCompleted = 1, ScanAborted = 2 };
  // What a ScanManagerError message warns of; its error is the text for the user, and an
  // error of type NoError takes the warning of that kind back.
  enum WarningKind {
    NoWarning = 0,
    FolderGone = 1,
    FolderUnreadable = 2,
    RemovalsHeld = 3,
    RemovalsWaiting = 4,
    NamesNotUtf8 = 5
  };
  enum ScanMountpointStatusReasons { NoReason = 0 };

  // One change a scan found, or one action to report about a file or folder. Never changed
  // once it is in a list.
  struct ScanFinding {
    ScanFinding(EntryType entryType, Action action, const QString& path = QString())
        : path(path), entryType(entryType), action(action) {}
    QString path;
    EntryType entryType = Unknown;
    Action action = None;
    quint32 created = 0;
    quint32 modified = 0;
    qint64 size = 0;
    int mountpoint = -2;
    int id = 0;
    int parent = 0;
    // A file's inode change time (ns) as the scan saw it; 0 when not read.
    qint64 changed = 0;
  };

  // What one scan step found, in order. Kept inline: a first scan makes one per file.
  using FindingList = QVector<std::shared_ptr<ScanFinding>>;

  struct PathAnswer {
    shellext::net::PathState state = shellext::net::NoState;
    QString path;
  };

  ScanManagerMessage(int mountpointId, Type type) : type(type), mountpointId(mountpointId) {}
  // A status message: the backup folder's current counts.
  ScanManagerMessage(int mountpointId, ScanCounts::Counts counts, ScanMountpointStatusReasons reason)
      : reason(reason), counts(counts), type(ScanMountpointStatus), mountpointId(mountpointId) {}
  ~ScanManagerMessage() override;
  ScanManagerMessage(const ScanManagerMessage&) = delete;
  ScanManagerMessage& operator=(const ScanManagerMessage&) = delete;

  bool isValid() const override { return type != Invalid; }

  // Kept only by a ScanDone message.
  void setResult(ScanResults value) {
    if (type == ScanDone) result_ = value;
  }
  ScanResults result() const { return result_; }
  // Kept only by a ScanFindings message.
  void setFindings(std::shared_ptr<FindingList> list) {
    if (type == ScanFindings) findings_ = std::move(list);
  }
  std::shared_ptr<FindingList> findings() const { return findings_; }
  void setCancelled(const QList<int>& ids) { cancelled = ids; }
  void setExcludes(const QStringList& list) { excludes = list; }

  static QString toString(Type type);
  static QString toString(EntryType type);
  static QString toString(Action action);

  ScanMountpointStatusReasons reason = NoReason;
  ScanCounts::Counts counts;
  QList<int> cancelled;
  Type type = Invalid;
  int scanType = Scan::NoScan;
  int mountpointId = -1;
  int folderId = -1;
  QStringList excludes;
  PathAnswer* pathAnswer = nullptr;  // owned
  // A ScanManagerError message: the kind, the folder it names, and for RemovalsHeld the
  // files the held removals would take off the service.
  WarningKind warningKind = NoWarning;
  QString warningPath;
  int warningFiles = 0;

 private:
  ScanResults result_ = ScanNoResult;
  std::shared_ptr<FindingList> findings_;
};

using ScanMessageFindingList = std::shared_ptr<ScanManagerMessage::FindingList>;

// The value stored in a message's scanType: 1 to 3 as they are, anything else 0.
int scanTypeValue(int type);

QDebug operator<<(QDebug dbg, ScanManagerMessage::Type type);
QDebug operator<<(QDebug dbg, ScanManagerMessage::EntryType type);
QDebug operator<<(QDebug dbg, ScanManagerMessage::Action action);

Q_DECLARE_METATYPE(ScanMessageFindingList)
