/*
 * Keeps the record of one backup folder with its counters, builds it from a path, a database row
 * or a service reply, and turns its enums into text. Status changes made through setStatus reach
 * an observer, while a direct write to the field does not. The status names are also the stored
 * form, so saving and loading depend on the same table. A static lookup finds the folder that
 * holds a given path.
 */
#include "backup/folders/mountpoint.h"

#include <QSqlField>

#include "common/util.h"

namespace {

// Indexed by StatusName, so the order must follow the enum: 7 gives "QueuedForScan". The database
// stores these texts; after a rename, rows saved under the old name would load as InvalidStatus.
const char* const kStatusNames[] = {
    "InvalidStatus", "Parsed",   "Added",       "AddingRemotely", "AddError",
    "Created",       "Ready",    "QueuedForScan", "Scanning",     "Uploading",
    "ScheduleWaiting", "Paused", "Stopping",    "DeleteQueue",    "Deleting",
    "DeletingRemotely", "DeleteError", "AllGood", "ExcludedAboveRoot", "ScheduleRunning"};

// Indexed by MountpointCount::Type, 0 to 11; Invalid (99) lies outside and is caught before the
// lookup.
const char* const kCountNames[] = {"Folders", "New", "Modified", "UploadedNew", "UploadedModified",
                                   "Total", "Removing", "Removed", "RemovedFolder", "UploadError",
                                   "UploadQueued", "UploadCompleted"};

void noObserver(int, Mountpoint::StatusName, Mountpoint::StatusName) {}

// An invalid QVariant marks a column the row lacks, so the row constructor can keep that field's
// default.
QVariant column(const QSqlRecord& row, const char* name) {
  int index = row.indexOf(QLatin1String(name));
  return index < 0 ? QVariant() : row.value(index);
}

}  // namespace

bool MountpointCount::update(Type type, const FileCount& value) {
  auto it = counts.find(type);
  if (it == counts.end()) {
    // A first value counts as a change even when it is zero.
    counts.insert(type, value);
    return true;
  }
  bool changed = *it != value;
  *it = value;
  return changed;
}

void MountpointCount::add(Type type, const FileCount& value) {
  FileCount& c = counts[type];
  c.files += value.files;
  c.bytes += value.bytes;
}

QString toString(MountpointCount::Type type) {
  int v = static_cast<int>(type);
  if (v < 0 || v > 11) return QStringLiteral("MountpointCount::Invalid");
  return QStringLiteral("MountpointCount::") + QLatin1String(kCountNames[v]);
}

QDebug operator<<(QDebug dbg, MountpointCount::Type type) {
  QDebugStateSaver saver(dbg);
  dbg.noquote() << toString(type);
  return dbg;
}

Mountpoint::Mountpoint() : status_observer(noObserver) {}

// The id stays -1 until the database's add() assigns one.
Mountpoint::Mountpoint(QString n, QString p, Type t) : status_observer(noObserver) {
  type = t;
  name = n;
  path = p;
  present = FileSystem::exists(path);
  status = Added;
  location = FileSystem::GetLocation(path);
}

Mountpoint::Mountpoint(const QSqlRecord& row) : status_observer(noObserver) {
  QVariant v = column(row, "mwc_id");
  if (v.isValid()) id = static_cast<qint32>(v.toLongLong());
  v = column(row, "mwc_name");
  if (v.isValid()) name = v.toString();
  v = column(row, "mwc_path");
  if (v.isValid()) path = v.toString();
  v = column(row, "mwc_status");
  if (v.isValid()) status = from_status_string(v.toString());
  v = column(row, "mwc_ip");
  if (v.isValid()) ip = v.toString();
  v = column(row, "mwc_description");
  if (v.isValid()) description = v.toString();
  v = column(row, "mwc_device");
  if (v.isValid()) device = v.toString();
  v = column(row, "mwc_type");
  if (v.isValid()) type = static_cast<Type>(v.toInt());
  v = column(row, "mwc_location");
  if (v.isValid()) location = FileSystem::from_location_string(v.toString());
  v = column(row, "mwc_suspended");
  // Only text longer than one character means suspended: "suspended" does, "0" or "1" does not.
  if (v.isValid()) suspended = v.toString().length() > 1;
  v = column(row, "mwc_identity");
  if (v.isValid()) identity = v.toString();
  present = FileSystem::exists(path);
  count.mountpoint = id;
}

Mountpoint::Mountpoint(QXmlStreamReader* reader) : status_observer(noObserver) {
  if (!reader) return;
  while (!reader->atEnd()) {
    QXmlStreamReader::TokenType token = reader->readNext();
    if (token == QXmlStreamReader::EndElement && reader->name() == QLatin1String("mountPoint")) break;
    if (token != QXmlStreamReader::StartElement) continue;
    const QStringRef tag = reader->name();
    if (tag == QLatin1String("name") || tag == QLatin1String("description") ||
        tag == QLatin1String("deleted")) {
      // Copied because tag refers to text held by the reader, which the next readNext() may
      // replace.
      const QString which = tag.toString();
      // An empty element gives no Characters token and leaves its field alone. For deleted, having
      // text is enough, whatever it says.
      if (reader->readNext() == QXmlStreamReader::Characters) {
        if (which == QLatin1String("name"))
          name = reader->text().toString();
        else if (which == QLatin1String("description"))
          description = reader->text().toString();
        else
          deleted = true;
      }
    } else if (tag == QLatin1String("files") || tag == QLatin1String("folders")) {
      // Skipped whole: a "name" nested inside would otherwise overwrite the folder's own.
      reader->skipCurrentElement();
    }
  }
  if (reader->hasError() || name.isEmpty()) {
    qDebug() << "Mountpoint::Mountpoint(QXmlStreamReader *)"
             << "Error during parsing" << reader->errorString() << (name.isEmpty() ? "true" : "false");
    status = InvalidStatus;
  } else {
    status = Parsed;
  }
}

// Fields are listed by hand here and in operator=, so a new field must be added to both or it is
// lost in copying.
Mountpoint::Mountpoint(const Mountpoint& o)
    : type(o.type),
      suspended(o.suspended),
      id(o.id),
      deleted(o.deleted),
      name(o.name),
      path(o.path),
      description(o.description),
      present(o.present),
      status(o.status),
      location(o.location),
      ip(o.ip),
      count(o.count),
      device(o.device),
      unscheduled(o.unscheduled),
      schedule_start(o.schedule_start),
      schedule_end(o.schedule_end),
      schedule_active(o.schedule_active),
      identity(o.identity),
      status_observer(noObserver) {}

// Assigning a copy to a live record also replaces its observer with the copy's silent one;
// setStatusObserver must be called again before changes are reported.
Mountpoint& Mountpoint::operator=(const Mountpoint& o) {
  if (this == &o) return *this;
  type = o.type;
  suspended = o.suspended;
  id = o.id;
  deleted = o.deleted;
  name = o.name;
  path = o.path;
  description = o.description;
  present = o.present;
  status = o.status;
  location = o.location;
  ip = o.ip;
  count = o.count;
  device = o.device;
  unscheduled = o.unscheduled;
  schedule_start = o.schedule_start;
  schedule_end = o.schedule_end;
  schedule_active = o.schedule_active;
  identity = o.identity;
  status_observer = o.status_observer;
  return *this;
}

Mountpoint::~Mountpoint() = default;

// The field is written first, so an observer that reads the record sees the new status.
void Mountpoint::setStatus(StatusName next) {
  StatusName old = status;
  status = next;
  if (status_observer) status_observer(id, old, next);
}

void Mountpoint::setStatusObserver(StatusObserver observer) {
  status_observer = observer ? std::move(observer) : StatusObserver(noObserver);
}

QString Mountpoint::toString() const {
  if (status == InvalidStatus) return QStringLiteral("Invalid mountpoint");
  // name, path and status go in through one arg() call, so a "%3" inside a folder name is not
  // taken for a placeholder.
  return QStringLiteral("%1 - %2 - %3 - '%4'").arg(id).arg(name, path, toString(status));
}

QString Mountpoint::countRepr() const {
  QString text = QStringLiteral(" ** Mountpoint %1 **").arg(name);
  for (auto it = count.counts.constBegin(); it != count.counts.constEnd(); ++it) {
    text += QStringLiteral("\n %1 - %2 %3")
                .arg(::toString(it.key()))
                .arg(it.value().files)
                .arg(Util::SizeCalc(it.value().bytes));
  }
  return text;
}

bool Mountpoint::updateCount(const MountpointCount& other) {
  bool changed = false;
  // Kinds absent from other keep their value. The loop goes on after the first change, so that
  // each kind in other is stored.
  for (auto it = other.counts.constBegin(); it != other.counts.constEnd(); ++it) {
    if (count.update(it.key(), it.value())) changed = true;
  }
  return changed;
}

bool Mountpoint::isUploading() const {
  if (count.counts.isEmpty()) return false;
  // Judged by files alone: 5 queued and 3 completed means uploading, and uploading() then reports
  // 2 files left.
  return count.get(MountpointCount::UploadQueued).files > count.get(MountpointCount::UploadCompleted).files;
}

MountpointCount::FileCount Mountpoint::uploading() const {
  if (count.counts.isEmpty()) return {};
  MountpointCount::FileCount q = count.get(MountpointCount::UploadQueued);
  MountpointCount::FileCount c = count.get(MountpointCount::UploadCompleted);
  return {q.files - c.files, q.bytes - c.bytes};
}

// Only the path counts: records with different ids are equal when their paths agree.
bool Mountpoint::operator==(const Mountpoint& other) const {
  return path.compare(other.path, Qt::CaseInsensitive) == 0;
}

QString Mountpoint::toString(StatusName s) {
  int v = static_cast<int>(s);
  if (v < 0 || v > 19) return QStringLiteral("Invalid");
  return QString::fromLatin1(kStatusNames[v]);
}

QString Mountpoint::toString(Type t) {
  switch (t) {
    case Backup:
      return QStringLiteral("Backup");
    case Sync:
      return QStringLiteral("Sync");
    default:
      return QStringLiteral("Crash");
  }
}

// Paused, Stopping and DeletingRemotely are not in the list, so a row saved in one of them loads
// as InvalidStatus.
Mountpoint::StatusName Mountpoint::from_status_string(const QString& text) {
  static const StatusName loadable[] = {Added,   AddingRemotely, AddError,        Created,         Ready,
                                        QueuedForScan, Scanning, Uploading,       Deleting,        DeleteQueue,
                                        DeleteError,   AllGood,  ScheduleRunning, ScheduleWaiting, Parsed,
                                        ExcludedAboveRoot};
  for (StatusName s : loadable) {
    if (text == QLatin1String(kStatusNames[s])) return s;
  }
  return InvalidStatus;
}

int Mountpoint::GetForPath(const QHash<int, Mountpoint*>& folders, const QString& path) {
  int best = -1;
  int bestLength = -1;
  for (auto it = folders.constBegin(); it != folders.constEnd(); ++it) {
    const Mountpoint* mp = it.value();
    if (!mp) continue;
    QString root = mp->path;
    while (root.length() > 1 && root.endsWith(QLatin1Char('/'))) root.chop(1);
    if (root.isEmpty()) continue;
    // A longer path must go on with "/" right after the root. at() stays in range, because a path
    // that starts with root and differs from it is longer. Roots "/a" and "/a/b/" both hold
    // "/a/b/c"; trimmed, they are 2 and 4 long, so the second wins. The root "/" keeps its slash
    // and holds every absolute path. Unlike operator==, letter case matters here.
    bool holds = path == root ||
                 (path.startsWith(root) &&
                  (root.endsWith(QLatin1Char('/')) || path.at(root.length()) == QLatin1Char('/')));
    if (holds && root.length() > bestLength) {
      best = it.key();
      bestLength = root.length();
    }
  }
  return best;
}

QDebug operator<<(QDebug dbg, Mountpoint::StatusName status) {
  QDebugStateSaver saver(dbg);
  dbg.noquote() << Mountpoint::toString(status);
  return dbg;
}
