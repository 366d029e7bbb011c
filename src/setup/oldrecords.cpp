/*
 * Builds in-memory folder, file, exclude and mountpoint records from database rows, and reads a
 * schedule from an XML file. Folders and files can be filled in two ways: from a record, looking
 * each column up by name, or from a query with positions that columns() resolved beforehand, which
 * spares the name lookups on every row. Both ways must yield the same fields. Folders and files
 * can also be written to a data stream.
 */
#include "setup/oldrecords.h"

#include <QFile>
#include <QVariant>
#include <QXmlStreamReader>
#include <algorithm>

namespace Old {

Node::~Node() = default;

// Adds a slash only where the path lacks one: "/" and "a" give "/a", "/docs" and "a" give
// "/docs/a".
QString Node::fullPath() const {
  if (path.endsWith(QLatin1Char('/'))) return path + name;
  return path + QLatin1Char('/') + name;
}

// A name the record lacks is stored as -1 rather than skipped, so later names keep their
// positions.
Columns::Columns(const QSqlRecord& record, std::initializer_list<const char*> names) {
  for (const char* name : names) m_at.append(record.indexOf(QLatin1String(name)));
}

// A column missing from the record reads as an invalid variant, which leaves an empty string or 0
// here.
Folder::Folder(const QSqlRecord& r) {
  path = r.value(QStringLiteral("mwc_path")).toString();
  name = r.value(QStringLiteral("mwc_name")).toString();
  id = r.value(QStringLiteral("mwc_id")).toInt();
  parentid = r.value(QStringLiteral("mwc_parentid")).toInt();
}

Columns Folder::columns(const QSqlRecord& r) { return Columns(r, {"mwc_path", "mwc_name", "mwc_id", "mwc_parentid"}); }

// The numbers index the name list in columns(), not the query's own columns; change both together.
Folder::Folder(const QSqlQuery& q, const Columns& c) {
  path = c.value(q, 0).toString();
  name = c.value(q, 1).toString();
  id = c.value(q, 2).toInt();
  parentid = c.value(q, 3).toInt();
}
Folder::~Folder() = default;
void Folder::write(QDataStream& stream) const { stream << name; }

File::File(const QSqlRecord& r) {
  path = r.value(QStringLiteral("mwc_path")).toString();
  name = r.value(QStringLiteral("mwc_name")).toString();
  id = r.value(QStringLiteral("mwc_id")).toInt();
  folderid = r.value(QStringLiteral("mwc_folderid")).toInt();
  mountpoint = r.value(QStringLiteral("mwc_mp")).toInt();
  revision = r.value(QStringLiteral("mwc_revision")).toInt();
  checksum = r.value(QStringLiteral("mwc_chksum")).toString();
  size = r.value(QStringLiteral("mwc_size")).toLongLong();
  modified = r.value(QStringLiteral("mwc_modified")).toUInt();
  created = r.value(QStringLiteral("mwc_created")).toUInt();
}
Columns File::columns(const QSqlRecord& r) {
  return Columns(r, {"mwc_path", "mwc_name", "mwc_id", "mwc_folderid", "mwc_mp", "mwc_revision", "mwc_chksum",
                     "mwc_size", "mwc_modified", "mwc_created"});
}

File::File(const QSqlQuery& q, const Columns& c) {
  path = c.value(q, 0).toString();
  name = c.value(q, 1).toString();
  id = c.value(q, 2).toInt();
  folderid = c.value(q, 3).toInt();
  mountpoint = c.value(q, 4).toInt();
  revision = c.value(q, 5).toInt();
  checksum = c.value(q, 6).toString();
  size = c.value(q, 7).toLongLong();
  modified = c.value(q, 8).toUInt();
  created = c.value(q, 9).toUInt();
}
File::~File() = default;
// The casts fix the width of each number in the stream, whatever the members' types; order and
// widths are the format.
void File::write(QDataStream& stream) const { stream << name << qint32(created) << qint32(modified) << qint64(size); }

Exclude::Exclude(const QSqlRecord& r)
    : pattern(r.value(QStringLiteral("mwc_string")).toString()), active(r.value(QStringLiteral("mwc_active")).toBool()) {}

// The first three values go by position, so the query must select id, name and path first, in that
// order.
Mountpoint::Mountpoint(const QSqlRecord& r)
    : id(r.value(0).toInt()),
      name(r.value(1).toString()),
      path(r.value(2).toString()),
      device(r.value(QStringLiteral("mwc_device")).toString()),
      ip(r.value(QStringLiteral("mwc_ip")).toString()),
      type(r.value(QStringLiteral("mwc_type")).toString()) {}

Error Schedules::load(const QString& path) {
  QFile f(path);
  if (!f.exists()) return Error(Error::DoesNotExist, QString());
  if (!f.open(QIODevice::ReadOnly)) return Error(Error::NotOpen, QString());
  const QByteArray bytes = f.readAll();
  f.close();
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd() && !xml.hasError()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringRef element = xml.name();
    if (element != QLatin1String("days") && element != QLatin1String("start") && element != QLatin1String("maxduration"))
      continue;
    // Copied because the reference points into the reader's own data, which the next readNext()
    // may replace.
    const QString which = element.toString();
    xml.readNext();
    const QString text = xml.text().toString();
    if (which == QLatin1String("days")) {
      daysText = text;
      // "1,3,5" gives three entries, which toString() reports as "3 days (1,3,5)".
      days = text.split(QLatin1Char(','));
    } else if (which == QLatin1String("start")) {
      start = QTime::fromString(text, Qt::TextDate);
    } else {
      maxduration = QTime::fromString(text, Qt::TextDate);
    }
  }
  return Error();
}

QString Schedules::toString() const {
  // An absent or unparsable maxduration is an invalid time, and the run length is then left out.
  if (!maxduration.isValid())
    return QStringLiteral("%1 days (%2) - Start @ '%3'").arg(days.size()).arg(daysText, start.toString());
  return QStringLiteral("%1 days (%2) - Start @ %3 , run for %4")
      .arg(days.size())
      .arg(daysText, start.toString(), maxduration.toString());
}

}  // namespace Old

QDataStream& operator<<(QDataStream& stream, const Old::Node& node) {
  node.write(stream);
  return stream;
}

bool sort_ids(const Old::Mountpoint& a, const Old::Mountpoint& b) { return a.id < b.id; }

// Reorders by id without removing entries; those with equal ids keep their relative order.
void prune_mountpoints(QList<Old::Mountpoint>& list) { std::stable_sort(list.begin(), list.end(), sort_ids); }
