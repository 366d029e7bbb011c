/*
 * Turns one JSON text frame of the push channel into a record that other code can test and print.
 * load_data() reads the "EVENT" object, maps its texts to enum values and lets the event type
 * choose which payload, if any, is built from "D". Reading is lenient: a missing or malformed
 * field becomes an empty, zero, null or "unknown" value, and isValid() decides afterwards whether
 * enough arrived to act on. The subscription answer and the two error frames have small readers of
 * their own, which parse the raw bytes separately.
 */
#include "server/push/mnotification.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace MNote {

// A hyphen stands before the T, so this is not ISO 8601 and Qt::ISODate would not read it.
// pushDate() has the same shape written out by hand; the two must change together.
const QString push_date_format = QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'");

// Matches exact upper case: "path" is unsupported. JOB is recognised here, yet load_data() builds
// no payload for it.
EventType type_from_json(const QString& text) {
  if (text == QLatin1String("PATH")) return PATH;
  if (text == QLatin1String("META")) return META;
  if (text == QLatin1String("JOB")) return JOB;
  if (text == QLatin1String("PHOTOS")) return PHOTOS;
  return UnsupportedEventType;
}

namespace {
// One row ties a text of the frame's "ST" field to a sub-type. Several texts may share a value, so
// a sub-type cannot be turned back into the text that was sent.
struct Wire {
  const char* text;
  Qt::CaseSensitivity cs;
  SubEventType value;
};
// In the server's order: the older texts arrive in any case, the later ones exactly as written.
const Wire wireTable[] = {
    {"NEW_UPLOAD", Qt::CaseInsensitive, Upload},
    {"INTERN_COPY", Qt::CaseInsensitive, Copy},
    {"RESTORE", Qt::CaseInsensitive, Upload},
    {"RESTORE_DIR", Qt::CaseInsensitive, RestoreDir},
    {"DELETE", Qt::CaseInsensitive, Delete},
    {"DELETE_DIR", Qt::CaseInsensitive, Delete},
    {"HARD_DELETE_DIR", Qt::CaseInsensitive, HardDelete},
    {"HARD_DELETE_FILE", Qt::CaseInsensitive, HardDelete},
    {"CREATE_MP", Qt::CaseInsensitive, CreateMountpointEvent},
    {"MOVE_FILE", Qt::CaseInsensitive, MoveFileEvent},
    {"MOVE_DIR", Qt::CaseInsensitive, MoveDir},
    {"CREATE_DIR", Qt::CaseInsensitive, Folder},
    {"PARTIAL_UPLOAD", Qt::CaseInsensitive, Upload},
    {"FOLDERSHARE_MOUNTED", Qt::CaseInsensitive, FolderShared},
    {"DELETE_DEVICE", Qt::CaseInsensitive, DeleteDevice},
    {"COPY_DIR", Qt::CaseInsensitive, CopyDir},
    {"COPY", Qt::CaseInsensitive, Copy},
    {"HARD_DELETE_MP", Qt::CaseInsensitive, HARD_DELETE_MP},
    {"INIT_SHARE_FOLDER", Qt::CaseInsensitive, ShareInitiated},
    {"LEAVE_SHARE_FOLDER", Qt::CaseInsensitive, ShareUserLeft},
    {"UNSHARE_SHARED_FOLDER", Qt::CaseInsensitive, ShareUnshared},
    {"ACCEPT_SHARE_FOLDER_INVITE", Qt::CaseInsensitive, ShareInviteAccepted},
    {"OWNER_REMOVED_MEMBER", Qt::CaseInsensitive, ShareUserRemoved},
    {"ACCOUNT_READ_LOCKED", Qt::CaseInsensitive, AccountLocked},
    {"ACCOUNT_WRITE_LOCKED", Qt::CaseInsensitive, AccountWriteLocked},
    {"ACCOUNT_BREACH_LOCKED", Qt::CaseSensitive, AccountWriteBreachLocked},
    {"ACCOUNT_UNLOCKED", Qt::CaseInsensitive, AccountUnlocked},
    {"ACCOUNT_QUOTA_LOCKED", Qt::CaseSensitive, AccountQuotaLocked},
    {"SUBSCRIPTION_CHANGE", Qt::CaseSensitive, SubscriptionChange},
    {"FOLDER_SHARE_INVITE_SENT", Qt::CaseSensitive, ShareInvited},
    {"VERIFY_MISSING_CHECKSUMS", Qt::CaseSensitive, VERIFY_MISSING_CHECKSUMS},
    {"MISSING_CHECKSUMS", Qt::CaseSensitive, MISSING_CHECKSUMS},
    {"ACCOUNT_SOON_TERMINATE", Qt::CaseSensitive, AccountSoonTerminated},
    {"TERMINATED_ACCOUNT", Qt::CaseSensitive, AccountSoonTerminated},
    {"REFRESH", Qt::CaseSensitive, Refresh},
    {"DesktopNotification", Qt::CaseSensitive, DesktopNotification},
};

// Indexed by the numeric value of SubEventType, so the order must follow the enum: 0 is the
// unsupported type, 3 is "Upload", 39 is the last entry.
const char* const displayNames[] = {
    "UnsupportedSubEventType", "Delete", "HardDelete", "Upload", "Restore", "Copy", "CopyDir", "MoveDir",
    "MoveFileEvent", "Folder", "RestoreDir", "FolderShared", "DeleteDevice", "HARD_DELETE_MP", "ShareEvent",
    "UnshareEvent", "CreateDeviceEvent", "DeleteDeviceEvent", "CreateMountpointEvent", "DeleteMountpointEvent",
    "AccountUnlocked", "AccountLocked", "AccountWriteLocked", "AccountWriteBreachLocked", "AccountTerminated",
    "SubscriptionChange", "AccountQuotaLocked", "AccountSoonTerminated", "Invited to share", "Share initiated",
    "Share invite accepted", "Share user left", "Share user removed", "Share unshared", "ArchiveCompleted",
    "DeleteDeviceCompleted", "DesktopNotification", "Refresh", "VERIFY_MISSING_CHECKSUMS", "MISSING_CHECKSUMS",
};

// Every scalar of an event frame is a JSON string; anything else reads as empty.
QString str(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  return v.isString() ? v.toString() : QString();
}

// Numbers travel as text: "123" gives 123, while a bare JSON 123, a missing key, "12a" or a value
// beyond 64 bits gives 0. A caller cannot tell these from a real "0".
qint64 num(const QJsonObject& o, const char* key) {
  bool ok = false;
  const qint64 n = str(o, key).toLongLong(&ok);
  return ok ? n : 0;
}

// Text that is no uuid gives a null QUuid; isValid() refuses an event whose own uuid is null.
QUuid uuidOf(const QJsonObject& o, const char* key) { return QUuid(str(o, key)); }

// The digits of text[at, at + n), or -1 where one is not a digit.
int digitsAt(const QString& text, int at, int n) {
  // The caller must make sure that at + n lies within the text, as nothing here checks it.
  int v = 0;
  for (int i = at; i < at + n; ++i) {
    // Compared with ASCII digits rather than through QChar::isDigit(), which also accepts the
    // digits of other scripts.
    const ushort c = text.at(i).unicode();
    if (c < '0' || c > '9') return -1;
    // For "2026" the value grows 2, 20, 202, 2026.
    v = v * 10 + (c - '0');
  }
  return v;
}

// Read by hand in the one fixed form of push_date_format ("2026-12-17-T20:29:00Z"), in UTC: a
// pushed batch carries two times per change, and the general date parser costs far more than
// the rest of the event's reading.
qint64 pushDate(const QJsonObject& o, const char* key) {
  const QString text = str(o, key);
  // Must come first: the fixed length keeps every index used below inside the text.
  if (text.size() != 21) return invalid_push_date;
  // A 'd' marks a place that digitsAt() checks later; every other character must match exactly.
  const char* const shape = "dddd-dd-dd-Tdd:dd:ddZ";
  for (int i = 0; i < 21; ++i)
    if (shape[i] != 'd' && text.at(i) != QLatin1Char(shape[i])) return invalid_push_date;
  // A non-digit puts -1 into its field. That makes a month, day, hour, minute or second invalid,
  // but QDate accepts year -1 as 1 BCE, so a bad year is caught only by the negative-seconds check
  // below.
  const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
  const QTime time(digitsAt(text, 12, 2), digitsAt(text, 15, 2), digitsAt(text, 18, 2));
  // QTime allows seconds up to 59, so a leap second such as 23:59:60 reads as unknown too.
  if (!date.isValid() || !time.isValid()) return invalid_push_date;
  // Naming UTC keeps the machine's time zone out of the result: "2026-12-17-T20:29:00Z" is
  // 1797539340 everywhere.
  const qint64 s = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
  // Times the 32-bit unsigned seconds of the service cannot hold read as unknown.
  if (s < 0 || s >= invalid_push_date) return invalid_push_date;
  return s;
}

// Both values go in through one arg() call, so a path that itself holds "%1" or "%2" is printed as
// it is and not filled in again.
QString item(const char* label, const QString& value) {
  return QStringLiteral(" %1[%2]").arg(QLatin1String(label), value);
}
}  // namespace

// Compares whole texts, so "DELETE" does not catch "DELETE_DIR". "restore" gives Upload because
// its row ignores case; "refresh" is unsupported because that row does not.
SubEventType subtype_from_json(const QString& text) {
  for (const Wire& w : wireTable)
    if (text.compare(QLatin1String(w.text), w.cs) == 0) return w.value;
  return UnsupportedSubEventType;
}

QString meta_toString(SubEventType subType) {
  const int v = int(subType);
  // 39 is the last index of displayNames; a new sub-type needs both a name there and a higher
  // limit here.
  if (v < 0 || v > 39) return QStringLiteral("Invalid event");
  return QLatin1String(displayNames[v]);
}

// A frame's "RESTORE" already became Upload in the table, so it counts as a download and not as a
// restore in the sense of means_restore().
bool means_download(SubEventType t) { return t == Upload || t == Restore || t == Copy; }
bool means_delete(SubEventType t) { return t == Delete || t == HardDelete || t == HARD_DELETE_MP; }
bool means_restore(SubEventType t) { return t == RestoreDir || t == FolderShared; }
bool means_move(SubEventType t) { return t == MoveDir || t == MoveFileEvent; }
bool means_folder(SubEventType t) { return t == Folder; }
// The groups overlap: MoveFileEvent is both a move and a file event, while MoveDir is only a move.
// CopyDir belongs to none of them.
bool means_file(SubEventType t) { return means_download(t) || t == MoveFileEvent; }

// Returns an object even for an empty `d`, so a path event without data still has a payload, with
// empty texts. Key case matters: "FROM" and "TO" are upper case, the rest are not.
std::shared_ptr<path_data> path_data::fromJSON(const QJsonObject& d) {
  auto p = std::make_shared<path_data>();
  p->from = str(d, "FROM");
  p->to = str(d, "TO");
  p->dfs = str(d, "dfs");
  p->mimeType = str(d, "mimeType");
  p->md5 = str(d, "md5");
  p->xid = str(d, "x-id");
  p->actorDevice = str(d, "actorDevice");
  // Both times are seconds since the epoch, or invalid_push_date when the text does not fit; the
  // event's own "TS" is in milliseconds.
  p->created = pushDate(d, "created");
  p->modified = pushDate(d, "modified");
  p->size = num(d, "size");
  p->revision = num(d, "revision");
  p->uuid = uuidOf(d, "uuid");
  p->fileuuid = uuidOf(d, "fileuuid");
  return p;
}

QString path_data::toString() const {
  QString s = item("from", from);
  if (!to.isEmpty()) s += item(">> to", to);
  s += item("dfs", dfs) + item("md5", md5) + item("mime", mimeType) + item("modified", QString::number(modified)) +
       item("created", QString::number(created)) + item("size", QString::number(size)) +
       item("revision", QString::number(revision)) + item("fileuuid", fileuuid.toString()) + item("xid", xid) +
       item("uuid", uuid.toString());
  return s;
}

std::shared_ptr<meta_data> meta_data::fromJSON(const QJsonObject& d) {
  auto m = std::make_shared<meta_data>();
  // Left is the key in the frame, right the key under which `extra` keeps it. Readers must use the
  // right one: "SHAREID", not "shareId".
  static const char* const keys[][2] = {{"owner", "owner"},
                                        {"members", "members"},
                                        {"shareId", "SHAREID"},
                                        {"userRemoved", "USERREMOVED"},
                                        {"deleteOnUnshare", "deleteOnUnshare"}};
  for (const auto& k : keys) {
    const QJsonValue v = d.value(QLatin1String(k[0]));
    // Only texts are stored, so a key present in `extra` was really sent, though its text may be
    // empty. isValid() relies on this for "owner".
    if (v.isString()) m->extra.insert(QLatin1String(k[1]), v.toString());
  }
  m->from = str(d, "FROM");
  const QJsonValue sums = d.value(QLatin1String("checksums"));
  // An entry that is not a text stays as an empty string, so the count and positions match the
  // array that was sent.
  if (sums.isArray())
    for (const QJsonValue& v : sums.toArray()) m->checksums << (v.isString() ? v.toString() : QString());
  m->actorName = str(d, "actorName");
  return m;
}

QString meta_data::toString() const {
  // Share details win over checksums; the checksum count shows only when `extra` is empty.
  if (!extra.isEmpty())
    return QStringLiteral("[%1] [%2] [%3]")
        .arg(from, extra.value(QStringLiteral("owner")), extra.value(QStringLiteral("SHAREID")));
  if (!checksums.isEmpty()) return QStringLiteral("META checksums[%1]").arg(checksums.size());
  return from;
}

std::shared_ptr<photos_data> photos_data::fromJSON(const QJsonObject& d) {
  auto p = std::make_shared<photos_data>();
  const QJsonValue uri = d.value(QLatin1String("share_uri"));
  if (uri.isString()) p->share_uri = uri.toString();
  const QJsonValue messages = d.value(QLatin1String("messages"));
  if (messages.isObject()) {
    const QJsonObject m = messages.toObject();
    // Keys are language codes such as "en", which message() looks up; entries that are not texts
    // are dropped.
    for (auto it = m.begin(); it != m.end(); ++it)
      if (it.value().isString()) p->messages.insert(it.key(), it.value().toString());
  }
  return p;
}

// The result of load_data() is not needed here: a bad frame leaves m_error set and its reason in
// m_errorText, which pp() prints.
MNotification::MNotification(const QByteArray& frame) { load_data(frame); }

// A record made in this process rather than read from a frame. It gets no user, uuid or time, so
// it does not meet the checks isValid() makes on received events.
MNotification::MNotification(SubEventType subType, const QString& path)
    : m_path(std::make_shared<path_data>()), m_local(true), m_type(PATH), m_subType(subType) {
  m_path->from = path;
}

// Delegates for the path and the local mark, then adds the names and the second path, which
// toString() prints as the target of a move or copy.
MNotification::MNotification(SubEventType subType, const QString& user, const QString& actor, const QString& path,
                             const QString& path2)
    : MNotification(subType, path) {
  m_user = user;
  m_owner.SetUsername(actor);
  m_path->to = path2;
}

// `other` must not be null. With the user cleared, isValid() refuses the copy unless its sub-type
// is Refresh.
MNotification::MNotification(const MNotification* other) : MNotification(*other) {
  m_user.clear();
  m_operation.clear();
}

MNotification::MNotification(const QVariantMap&) {}

QString MNotification::actorName() const {
  if (m_meta && !m_meta->actorName.isEmpty()) return m_meta->actorName;
  return actor();
}

// Returns true on failure, not on success.
bool MNotification::load_data(const QByteArray& frame) {
  const QJsonObject top = QJsonDocument::fromJson(frame).object();
  const QJsonObject ev = top.value(QLatin1String("EVENT")).toObject();
  // Malformed JSON, a top level that is no object, a missing "EVENT" and an empty one all arrive
  // here as an empty object.
  if (ev.isEmpty()) {
    m_error = true;
    m_errorText = QStringLiteral("No EVENT object in json");
    return true;
  }
  m_type = type_from_json(str(ev, "T"));
  // The raw text is kept for pp(), since the sub-type loses detail: "NEW_UPLOAD" and
  // "PARTIAL_UPLOAD" both become Upload.
  m_operation = str(ev, "ST");
  m_subType = subtype_from_json(m_operation);
  // "TS" is milliseconds as text: "1500" is one and a half seconds after the epoch. A missing one
  // reads as 0, the epoch itself, which is still a valid time.
  m_time = QDateTime::fromMSecsSinceEpoch(num(ev, "TS"), Qt::UTC).toLocalTime();
  m_user = str(ev, "U");
  m_owner.SetUsername(str(ev, "A"));
  m_uuid = uuidOf(ev, "uuid");
  const QJsonObject d = ev.value(QLatin1String("D")).toObject();
  // At most one payload pointer is set per frame, so the accessors test the pointer before they
  // read through it.
  switch (m_type) {
    case PATH:
      m_path = path_data::fromJSON(d);
      // The device comes inside "D", unlike the actor's name, so it can be set only after the
      // payload is read.
      m_owner.SetDevice(m_path->actorDevice);
      break;
    case META: m_meta = meta_data::fromJSON(d); break;
    case PHOTOS: m_photos = photos_data::fromJSON(d); break;
    default: break;
  }
  return false;
}

QString MNotification::remotePath() const {
  if (m_path) return m_path->from;
  if (m_meta) return m_meta->from;
  return QString();
}

QString MNotification::remotePath2() const { return m_path ? m_path->to : QString(); }

// Exact lookup, then English: "de-AT" does not try "de". Without an "en" text the result is empty.
QString MNotification::message(const QString& language) const {
  if (!m_photos) return QString();
  auto it = m_photos->messages.constFind(language);
  if (it != m_photos->messages.constEnd()) return it.value();
  return m_photos->messages.value(QStringLiteral("en"));
}

bool MNotification::isValid() const {
  // Accepted before the other checks, so a refresh needs no user, actor, uuid or path.
  if (m_subType == Refresh) return true;
  if (m_type == UnsupportedEventType || m_subType == UnsupportedSubEventType) return false;
  if (m_user.isEmpty() || actor().isEmpty() || m_uuid.isNull() || !m_time.isValid()) return false;
  switch (m_type) {
    case PATH:
      if (remotePath().isEmpty()) {
        qDebug() << "NO PATH";
        return false;
      }
      if (m_subType == CreateMountpointEvent) return true;
      // A download needs a checksum and a size other than -1; other path events are content with a
      // path.
      if (isDownload()) return !checksum().isEmpty() && filesize() != -1;
      return true;
    case PHOTOS:
      if (m_subType == DesktopNotification && m_photos && !m_photos->messages.isEmpty()) return true;
      qDebug() << "INVALID TO THE END";
      return false;
    case META:
      // The sub-type must suit the event type: a Delete sent as META ends in the default branch
      // and is refused.
      switch (m_subType) {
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
        case ShareInvited:
        case ShareInitiated:
        case ShareInviteAccepted:
          if (m_meta && m_meta->extra.contains(QStringLiteral("owner"))) return true;
          qDebug() << "INVALID TO THE END";
          return false;
        default: qDebug() << "Invalid meta event subtype"; return false;
      }
    default: qDebug() << "INVALID TO THE END"; return false;
  }
}

QString MNotification::toString() const {
  const QString path = remotePath();
  // Meta events leave here, so the account cases in the switch below serve only records of another
  // type.
  if (m_type == META)
    return QStringLiteral(" Meta event %1 %2 - %3")
        .arg(meta_toString(m_subType), path, m_meta ? m_meta->toString() : QString());
  const QString owner = m_owner.toString();
  const QString uuid = m_uuid.toString();
  switch (m_subType) {
    case Delete:
    case HardDelete:
    case HARD_DELETE_MP:
      // Placeholders are filled by number, not by position: the owner (%3) and the verb (%4) are
      // printed before the path (%1) and the uuid (%2).
      return QStringLiteral(" ### %3 %4 %1 - %2")
          .arg(path, uuid, owner, m_subType == Delete ? QStringLiteral("Deleted") : QStringLiteral("Removed"));
    case Upload:
    case Restore:
    case Copy:
      return QStringLiteral(" ### %5 Uploaded  %3 - %1 - %2 - %4")
          .arg(checksum(), QString::number(filesize()), path, QString::number(modified()), owner);
    case CopyDir: return QStringLiteral(" ### %3 Copied %1 to %2").arg(path, remotePath2(), owner);
    case MoveDir:
    case MoveFileEvent: return QStringLiteral(" ### %4 Moved %1 >> %2 - %3").arg(path, remotePath2(), uuid, owner);
    case Folder: return QStringLiteral(" ### %3 Added folder %2 - %1").arg(path, uuid, owner);
    case RestoreDir:
    case FolderShared: return QStringLiteral(" ### %3 Restored %1 - %2").arg(path, uuid, owner);
    case DeleteDevice: {
      // "/a/b/c" splits into "", "a", "b", "c", so index 2 is the second path segment, "b". A path
      // with fewer segments prints no name.
      const QStringList parts = path.split(QLatin1Char('/'));
      return QStringLiteral(" ### Device deleted %1").arg(parts.size() >= 3 ? parts.at(2) : QString());
    }
    case AccountUnlocked: return QStringLiteral(" ### Account unlocked...");
    case AccountLocked: return QStringLiteral(" ### Account locked...");
    case AccountWriteLocked: return QStringLiteral(" ### Account write locked");
    case AccountWriteBreachLocked: return QStringLiteral(" ### AccountWriteBreachLocked");
    case AccountTerminated: return QStringLiteral(" ### AccountTerminated");
    case SubscriptionChange: return QStringLiteral(" ### SubscriptionChange");
    case AccountQuotaLocked: return QStringLiteral(" ### AccountQuotaLocked");
    // The wording is no verdict of isValid(): CreateMountpointEvent and Refresh have no case of
    // their own and print this as well.
    default: return QStringLiteral(" ### - Invalid event");
  }
}

QString MNotification::pp() const {
  if (m_error) return m_errorText;
  const QString clock = m_time.isValid() ? m_time.toLocalTime().toString(QStringLiteral("HH:mm:ss")) : QString();
  return QStringLiteral("%1 - USERNAME:%2 - Operation:%3 Path:%4").arg(clock, m_user, m_operation, remotePath());
}

// Means "the same thing happened to the same path", ignoring case. The uuid, time and second path
// are not compared, so two moves of one file to different targets are equal.
bool MNotification::operator==(const MNotification& other) const {
  return m_subType == other.m_subType && remotePath().compare(other.remotePath(), Qt::CaseInsensitive) == 0;
}

// Orders by uuid alone, which operator== ignores: records that compare equal need not end up next
// to each other after sorting.
bool sorter(const MNotification& a, const MNotification& b) { return a.uuid() < b.uuid(); }

// The result is never null. A frame without a "PATH" text under "SUBSCRIBE" gives the path
// "Invalid", and a missing "LAST_UUID" gives a null uuid.
std::shared_ptr<subscription> subscription::fromData(const QByteArray& data) {
  auto s = std::make_shared<subscription>();
  const QJsonObject sub = QJsonDocument::fromJson(data).object().value(QLatin1String("SUBSCRIBE")).toObject();
  const QJsonValue path = sub.value(QLatin1String("PATH"));
  s->path = path.isString() ? path.toString() : QStringLiteral("Invalid");
  s->last = QUuid(sub.value(QLatin1String("LAST_UUID")).toString());
  return s;
}

namespace {
// The whole "error" text must match, case included, so a change in the service's wording makes the
// frame unrecognised. Bytes that are not JSON simply give false.
bool refusal(const QByteArray& frame, const char* text) {
  const QJsonValue v = QJsonDocument::fromJson(frame).object().value(QLatin1String("error"));
  return v.isString() && v.toString() == QLatin1String(text);
}
}  // namespace

bool is_unautorized_error(const QByteArray& frame) { return refusal(frame, "401 - Unauthorized"); }
bool is_client_disabled_error(const QByteArray& frame) {
  return refusal(frame, "483 - Disabled client. Please Upgrade");
}

}  // namespace MNote

// Gives code outside the namespace the same exact-case mapping.
MNote::EventType get_event_type_from_str(const QString& text) { return MNote::type_from_json(text); }
