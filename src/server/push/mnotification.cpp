#include "server/push/mnotification.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace MNote {

EventType type_from_json(const QString& text) {
  if (text == QLatin1String("PATH")) return PATH;
  if (text == QLatin1String("META")) return META;
  if (text == QLatin1String("JOB")) return JOB;
  if (text == QLatin1String("PHOTOS")) return PHOTOS;
  return UnsupportedEventType;
}

SubEventType subtype_from_json(const QString& text) {
  struct Wire {
    const char* text;
    SubEventType value;
  };
  static const Wire table[] = {
      {"NEW_UPLOAD", Upload},
      {"INTERN_COPY", Copy},
      {"RESTORE", Upload},
      {"RESTORE_DIR", RestoreDir},
      {"DELETE", Delete},
      {"DELETE_DIR", Delete},
      {"HARD_DELETE_DIR", HardDelete},
      {"HARD_DELETE_FILE", HardDelete},
      {"CREATE_MP", CreateMountpointEvent},
      {"MOVE_FILE", MoveFileEvent},
      {"MOVE_DIR", MoveDir},
      {"CREATE_DIR", Folder},
      {"PARTIAL_UPLOAD", Upload},
      {"FOLDERSHARE_MOUNTED", FolderShared},
      {"DELETE_DEVICE", DeleteDevice},
      {"COPY_DIR", CopyDir},
      {"COPY", Copy},
      {"HARD_DELETE_MP", HARD_DELETE_MP},
      {"INIT_SHARE_FOLDER", ShareInitiated},
      {"LEAVE_SHARE_FOLDER", ShareUserLeft},
      {"UNSHARE_SHARED_FOLDER", ShareUnshared},
      {"ACCEPT_SHARE_FOLDER_INVITE", ShareInviteAccepted},
      {"OWNER_REMOVED_MEMBER", ShareUserRemoved},
      {"FOLDER_SHARE_INVITE_SENT", ShareInvited},
      {"ACCOUNT_READ_LOCKED", AccountLocked},
      {"ACCOUNT_WRITE_LOCKED", AccountWriteLocked},
      {"ACCOUNT_UNLOCKED", AccountUnlocked},
      {"SUBSCRIPTION_CHANGE", SubscriptionChange},
      {"REFRESH", Refresh},
      {"DesktopNotification", DesktopNotification},
  };
  for (const Wire& w : table)
    if (text.compare(QLatin1String(w.text), Qt::CaseInsensitive) == 0) return w.value;
  if (text == QLatin1String("ACCOUNT_BREACH_LOCKED")) return AccountWriteBreachLocked;
  if (text == QLatin1String("ACCOUNT_QUOTA_LOCKED")) return AccountQuotaLocked;
  return UnsupportedSubEventType;
}

namespace {
QString str(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  return v.isString() ? v.toString() : QString();
}
qint64 num(const QJsonObject& o, const char* key) {
  bool ok = false;
  const qint64 n = str(o, key).toLongLong(&ok);
  return ok ? n : 0;
}
}  // namespace

MNotification::MNotification(const QByteArray& frame) { load_data(frame); }

MNotification::MNotification(SubEventType subType, const QString& path)
    : m_path(std::make_shared<path_data>()), m_type(PATH), m_subType(subType) {
  m_path->from = path;
}

MNotification::MNotification(SubEventType subType, const QString& user, const QString& actor, const QString& path,
                             const QString& path2)
    : MNotification(subType, path) {
  m_user = user;
  setActor(actor);
  m_path->to = path2;
}

void MNotification::setActor(const QString& actor) {
  m_owner = MolvoCommon::Owner(actor, m_owner.device(), m_owner.pathInfo());
}

void MNotification::addSharedFolderInfo(const MolvoCommon::PathInfo& info) {
  m_owner = MolvoCommon::Owner(m_owner.owner(), m_owner.device(), info);
}

QString MNotification::actorName() const {
  if (m_meta && !m_meta->actorName.isEmpty()) return m_meta->actorName;
  return actor();
}

bool MNotification::load_data(const QByteArray& frame) {
  const QJsonObject top = QJsonDocument::fromJson(frame).object();
  const QJsonObject ev = top.value(QLatin1String("EVENT")).toObject();
  if (ev.isEmpty()) {
    m_error = true;
    m_errorText = QStringLiteral("No EVENT object in json");
    return true;
  }
  m_type = type_from_json(str(ev, "T"));
  m_operation = str(ev, "ST");
  m_subType = subtype_from_json(m_operation);
  m_time = QDateTime::fromMSecsSinceEpoch(num(ev, "TS"), Qt::UTC);
  m_user = str(ev, "U");
  const QString actor = str(ev, "A");
  m_uuid = QUuid(str(ev, "uuid"));
  const QJsonObject d = ev.value(QLatin1String("D")).toObject();
  QString device;
  if (m_type == PATH) {
    m_path = std::make_shared<path_data>();
    m_path->from = str(d, "FROM");
    m_path->to = str(d, "TO");
    m_path->created = num(d, "created");
    m_path->modified = num(d, "modified");
    m_path->md5 = str(d, "md5");
    m_path->actorDevice = str(d, "actorDevice");
    m_path->revision = num(d, "revision");
    bool ok = false;
    const qint64 size = str(d, "size").toLongLong(&ok);
    m_path->size = ok ? size : 0;
    device = m_path->actorDevice;
  } else if (m_type == META) {
    m_meta = std::make_shared<meta_data>();
    m_meta->from = str(d, "FROM");
    m_meta->actorName = str(d, "actorName");
    static const char* const keys[][2] = {{"owner", "owner"},
                                          {"members", "members"},
                                          {"shareId", "SHAREID"},
                                          {"userRemoved", "USERREMOVED"},
                                          {"deleteOnUnshare", "deleteOnUnshare"}};
    for (const auto& k : keys) {
      const QJsonValue v = d.value(QLatin1String(k[0]));
      if (v.isString()) m_meta->extra.insert(QLatin1String(k[1]), v.toString());
    }
  }
  m_owner = MolvoCommon::Owner(actor, device, MolvoCommon::PathInfo());
  return false;
}

QString MNotification::remotePath() const {
  if (m_path) return m_path->from;
  if (m_meta) return m_meta->from;
  return QString();
}

QString MNotification::remotePath2() const { return m_path ? m_path->to : QString(); }

bool MNotification::isValid() const {
  if (m_subType == Refresh) return true;
  if (m_type == UnsupportedEventType || m_subType == UnsupportedSubEventType) return false;
  if (m_user.isEmpty() || actor().isEmpty() || m_uuid.isNull() || !m_time.isValid()) return false;
  switch (m_type) {
    case PATH:
      if (remotePath().isEmpty()) return false;
      if (isDownload()) return !checksum().isEmpty() && filesize() != -1;
      return true;
    case META:
      if (int(m_subType) > 39) return false;
      switch (m_subType) {
        case ShareInvited:
        case ShareInitiated:
        case ShareInviteAccepted: return m_meta && m_meta->extra.contains(QStringLiteral("owner"));
        case AccountUnlocked:
        case AccountLocked:
        case AccountWriteLocked:
        case AccountWriteBreachLocked:
        case SubscriptionChange:
        case AccountQuotaLocked:
        case AccountSoonTerminated:
        case ShareUserLeft:
        case ShareUserRemoved:
        case ShareUnshared:
        case VERIFY_MISSING_CHECKSUMS:
        case MISSING_CHECKSUMS: return true;
        default: return false;
      }
    default: return false;
  }
}

QString MNotification::toString() const {
  if (m_type == META) return QStringLiteral(" Meta event %1 %2").arg(int(m_subType)).arg(remotePath());
  const QString owner = m_owner.toString();
  const QString uuid = m_uuid.toString();
  if (isDelete()) return QStringLiteral(" ### %1 Deleted %2 - %3").arg(owner, remotePath(), uuid);
  if (isDownload())
    return QStringLiteral(" ### %1 Uploaded  %2 - %3 - %4").arg(owner, remotePath(), checksum()).arg(filesize());
  if (isMove() || m_subType == CopyDir)
    return QStringLiteral(" ### %1 Moved %2 >> %3 - %4").arg(owner, remotePath(), remotePath2(), uuid);
  if (isFolder()) return QStringLiteral(" ### %1 Added folder %2 - %3").arg(owner, uuid, remotePath());
  if (isRestore()) return QStringLiteral(" ### %1 Restored %2 - %3").arg(owner, remotePath(), uuid);
  return QStringLiteral(" ### - Invalid event");
}

std::shared_ptr<subscription> subscription::fromData(const QByteArray& data) {
  auto s = std::make_shared<subscription>();
  const QJsonObject sub = QJsonDocument::fromJson(data).object().value(QLatin1String("SUBSCRIBE")).toObject();
  const QJsonValue path = sub.value(QLatin1String("PATH"));
  s->path = path.isString() ? path.toString() : QStringLiteral("Invalid");
  s->last = QUuid(sub.value(QLatin1String("LAST_UUID")).toString());
  return s;
}

}  // namespace MNote
