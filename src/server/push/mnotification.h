#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>
#include <memory>

#include "common/molvocommon.h"

namespace MNote {

enum EventType { UnsupportedEventType = 0, PATH = 1, META = 2, JOB = 3, PHOTOS = 4 };

enum SubEventType {
  UnsupportedSubEventType = 0,
  Delete = 1,
  HardDelete = 2,
  Upload = 3,
  Restore = 4,
  Copy = 5,
  CopyDir = 6,
  MoveDir = 7,
  MoveFileEvent = 8,
  Folder = 9,
  RestoreDir = 10,
  FolderShared = 11,
  DeleteDevice = 12,
  HARD_DELETE_MP = 13,
  CreateMountpointEvent = 18,
  AccountUnlocked = 20,
  AccountLocked = 21,
  AccountWriteLocked = 22,
  AccountWriteBreachLocked = 23,
  AccountTerminated = 24,
  SubscriptionChange = 25,
  AccountQuotaLocked = 26,
  AccountSoonTerminated = 27,
  ShareInvited = 28,
  ShareInitiated = 29,
  ShareInviteAccepted = 30,
  ShareUserLeft = 31,
  ShareUserRemoved = 32,
  ShareUnshared = 33,
  DesktopNotification = 36,
  Refresh = 37,
  VERIFY_MISSING_CHECKSUMS = 38,
  MISSING_CHECKSUMS = 39,
};

EventType type_from_json(const QString& text);
SubEventType subtype_from_json(const QString& text);

// The "D" object of a PATH event.
struct path_data {
  QString from;
  QString to;
  qint64 created = 0;
  qint64 modified = 0;
  QString md5;
  QString actorDevice;
  qint64 revision = 0;
  qint64 size = 0;
};

// The "D" object of a META event.
struct meta_data {
  QHash<QString, QString> extra;
  QString from;
  QString actorName;
};

// One event received over the push channel, or made locally for the engine's own work.
class MNotification {
 public:
  MNotification() = default;
  explicit MNotification(const QByteArray& frame);
  MNotification(SubEventType subType, const QString& path);
  MNotification(SubEventType subType, const QString& user, const QString& actor, const QString& path,
                const QString& path2);

  // True when the frame held no event object.
  bool load_data(const QByteArray& frame);

  QUuid uuid() const { return m_uuid; }
  EventType eventType() const { return m_type; }
  SubEventType eventSubType() const { return m_subType; }
  QString username() const { return m_user; }
  void setUsername(const QString& user) { m_user = user; }
  QString actor() const { return m_owner.owner(); }
  void setActor(const QString& actor);
  QString actorName() const;
  QString operation() const { return m_operation; }
  MolvoCommon::Owner owner() const { return m_owner; }
  void addSharedFolderInfo(const MolvoCommon::PathInfo& info);
  QDateTime time() const { return m_time; }

  QString remotePath() const;
  QString remotePath2() const;
  QString checksum() const { return m_path ? m_path->md5 : QString(); }
  void setChecksum(const QString& md5) { if (m_path) m_path->md5 = md5; }
  qint64 filesize() const { return m_path ? m_path->size : 0; }
  void setSize(qint64 size) { if (m_path) m_path->size = size; }
  qint64 created() const { return m_path ? m_path->created : 0; }
  void setCreated(qint64 t) { if (m_path) m_path->created = t; }
  qint64 modified() const { return m_path ? m_path->modified : 0; }
  void setModified(qint64 t) { if (m_path) m_path->modified = t; }
  int revision() const { return m_path ? int(m_path->revision) : 0; }
  void setRevision(int r) { if (m_path) m_path->revision = r; }
  QHash<QString, QString> Extra() const { return m_meta ? m_meta->extra : QHash<QString, QString>(); }

  bool isError() const { return m_error; }
  QString errorString() const { return m_errorText; }
  bool isValid() const;

  bool isDownload() const { return m_subType == Upload || m_subType == Restore || m_subType == Copy; }
  bool isDelete() const { return m_subType == Delete || m_subType == HardDelete || m_subType == HARD_DELETE_MP; }
  bool isCopy() const { return m_subType == Copy || m_subType == CopyDir; }
  bool isRestore() const { return m_subType == RestoreDir || m_subType == FolderShared; }
  bool isMove() const { return m_subType == MoveDir || m_subType == MoveFileEvent; }
  bool isFolder() const { return m_subType == Folder; }
  bool isFile() const { return isDownload() || m_subType == MoveFileEvent; }
  bool isInitShare() const { return m_type == META && m_subType == ShareInitiated; }
  bool isUserAdded() const { return m_type == META && m_subType == ShareInviteAccepted; }
  bool isUserLeft() const { return m_type == META && m_subType == ShareUserLeft; }
  bool isUserRemoved() const { return m_type == META && m_subType == ShareUserRemoved; }
  bool isUnshare() const { return m_type == META && m_subType == ShareUnshared; }

  QString toString() const;

 private:
  std::shared_ptr<path_data> m_path;
  std::shared_ptr<meta_data> m_meta;
  bool m_error = false;
  QString m_errorText;
  QUuid m_uuid;
  EventType m_type = UnsupportedEventType;
  SubEventType m_subType = UnsupportedSubEventType;
  QDateTime m_time;
  QString m_user;
  QString m_operation;
  MolvoCommon::Owner m_owner;
};

// The server's answer to a subscription: the subscribed path and the uuid of its last change.
struct subscription {
  QString path;
  QUuid last;
  static std::shared_ptr<subscription> fromData(const QByteArray& data);
  bool isValid() const { return !last.isNull() && path == QLatin1String("ALL"); }
};

}  // namespace MNote
