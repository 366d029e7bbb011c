#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>
#include <memory>

#include "common/molvocommon.h"

namespace MNote {

// The "T" of an event frame.
enum EventType : qint32 { UnsupportedEventType = 0, PATH = 1, META = 2, JOB = 3, PHOTOS = 4 };

// The "ST" of an event frame. The values are fixed: components register callbacks by them and
// several have no wire text at all.
enum SubEventType : qint32 {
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
  ShareEvent = 14,
  UnshareEvent = 15,
  CreateDeviceEvent = 16,
  DeleteDeviceEvent = 17,
  CreateMountpointEvent = 18,
  DeleteMountpointEvent = 19,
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
  ArchiveCompleted = 34,
  DeleteDeviceCompleted = 35,
  DesktopNotification = 36,
  Refresh = 37,
  VERIFY_MISSING_CHECKSUMS = 38,
  MISSING_CHECKSUMS = 39,
};

// Case-sensitive, whole text; anything else is UnsupportedEventType.
EventType type_from_json(const QString& text);
// The wire table: most texts in any case, the later additions exactly as the server writes them.
SubEventType subtype_from_json(const QString& text);
// The display name for logs; "Invalid event" outside 0..39.
QString meta_toString(SubEventType subType);

bool means_download(SubEventType t);
bool means_delete(SubEventType t);
bool means_restore(SubEventType t);
bool means_move(SubEventType t);
bool means_folder(SubEventType t);
bool means_file(SubEventType t);

// The date form of "created" and "modified" (a hyphen before the T).
extern const QString push_date_format;
// What an absent or unreadable date reads as: the unsigned 32-bit value of -1.
constexpr qint64 invalid_push_date = 4294967295LL;

// The "D" object of a PATH event.
struct path_data {
  QString from;
  QString to;
  qint64 created = 0;
  qint64 modified = 0;
  QString md5;
  QString mimeType;
  QString dfs;
  QString xid;
  QString actorDevice;
  qint64 revision = 0;
  qint64 size = 0;
  QUuid uuid;
  QUuid fileuuid;

  static std::shared_ptr<path_data> fromJSON(const QJsonObject& d);
  QString toString() const;
};

// The "D" object of a META event: share details and the checksums of a checksum notice.
struct meta_data {
  QHash<QString, QString> extra;
  QStringList checksums;
  QString from;
  QString actorName;

  static std::shared_ptr<meta_data> fromJSON(const QJsonObject& d);
  QString toString() const;
};

// The "D" object of a PHOTOS event: a desktop notice with a link.
struct photos_data {
  QString share_uri = QStringLiteral("invalid share uri");
  QMap<QString, QString> messages;

  static std::shared_ptr<photos_data> fromJSON(const QJsonObject& d);
};

// One event received over the push channel, or made locally for the sync engine's own work.
// Copies share their payloads, so a setter on one copy is seen through every other; records
// cross threads only as shared pointers and are read-only once shared.
class MNotification {
 public:
  MNotification() = default;
  explicit MNotification(const QByteArray& frame);
  MNotification(SubEventType subType, const QString& path);
  MNotification(SubEventType subType, const QString& user, const QString& actor, const QString& path,
                const QString& path2);
  // Everything but the user name and the operation text, which start empty.
  explicit MNotification(const MNotification* other);
  // Maps are not an event form the service sends; the record stays the default one.
  explicit MNotification(const QVariantMap& map);

  // True when the frame held no event object (the only failure recorded).
  bool load_data(const QByteArray& frame);
  bool load_json_map(const QVariantMap&) { return true; }

  QUuid uuid() const { return m_uuid; }
  EventType eventType() const { return m_type; }
  SubEventType eventSubType() const { return m_subType; }
  QString username() const { return m_user; }
  void setUsername(const QString& user) { m_user = user; }
  QString operation() const { return m_operation; }
  QString actor() const { return m_owner.owner(); }
  void setActor(const QString& actor) { m_owner.SetUsername(actor); }
  QString actorDevice() const { return m_owner.device(); }
  QString actorName() const;
  MolvoCommon::Owner owner() const { return m_owner; }
  void addSharedFolderInfo(const MolvoCommon::PathInfo& info) { m_owner.SetFolder(info); }
  QDateTime time() const { return m_time; }
  bool isLocallyMade() const { return m_local; }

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
  QString url() const { return m_photos ? m_photos->share_uri : QString(); }
  // The notice in the given language, else in "en", else empty.
  QString message(const QString& language) const;

  // The payloads, for readers that need more than the accessors (the checksum list).
  std::shared_ptr<path_data> pathData() const { return m_path; }
  std::shared_ptr<meta_data> metaData() const { return m_meta; }
  std::shared_ptr<photos_data> photosData() const { return m_photos; }

  bool isError() const { return m_error; }
  QString errorString() const { return m_errorText; }
  void set_queue_identifier(const QString& id) { m_queue = id; }
  QString queue_identifier() const { return m_queue; }
  bool hasQueue() const { return !m_queue.isEmpty(); }
  bool isValid() const;

  bool Path() const { return m_type == PATH; }
  bool Meta() const { return m_type == META; }
  bool Photos() const { return m_type == PHOTOS; }
  bool isDownload() const { return means_download(m_subType); }
  bool isDelete() const { return means_delete(m_subType); }
  bool isCopy() const { return m_subType == Copy || m_subType == CopyDir; }
  bool isRestore() const { return means_restore(m_subType); }
  bool isMove() const { return means_move(m_subType); }
  bool isFolder() const { return means_folder(m_subType); }
  bool isFile() const { return means_file(m_subType); }
  bool WasSharedWithUser() const { return m_subType == FolderShared; }
  bool isDeviceDeleted() const { return m_subType == DeleteDevice; }
  bool isInitShare() const { return m_type == META && m_subType == ShareInitiated; }
  bool isUnshare() const { return m_type == META && m_subType == ShareUnshared; }
  bool isUserLeft() const { return m_type == META && m_subType == ShareUserLeft; }
  bool isUserRemoved() const { return m_type == META && m_subType == ShareUserRemoved; }
  bool isUserAdded() const { return m_type == META && m_subType == ShareInviteAccepted; }

  // The log line of the event.
  QString toString() const;
  // The short log line: time, user, operation and path.
  QString pp() const;

  // Same path ignoring case and same sub-type; nothing else counts.
  bool operator==(const MNotification& other) const;
  bool operator!=(const MNotification& other) const { return !(*this == other); }

 private:
  std::shared_ptr<path_data> m_path;
  std::shared_ptr<meta_data> m_meta;
  std::shared_ptr<photos_data> m_photos;
  QString m_queue;
  bool m_local = false;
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

// Orders records by uuid (QUuid's ordering).
bool sorter(const MNotification& a, const MNotification& b);

// The server's answer to a subscription: the subscribed path and the uuid of its last change.
struct subscription {
  QString path;
  QUuid last;
  static std::shared_ptr<subscription> fromData(const QByteArray& data);
  bool isValid() const { return !last.isNull() && path == QLatin1String("ALL"); }
};

// The two refusals a server answers a subscription with.
bool is_unautorized_error(const QByteArray& frame);
bool is_client_disabled_error(const QByteArray& frame);

}  // namespace MNote

// The type table outside the namespace, as older callers name it.
MNote::EventType get_event_type_from_str(const QString& text);
