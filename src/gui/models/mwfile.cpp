/*
 * Parses one remote file record from a streaming XML reader into an MWFile, bounding text length
 * and nesting. The MWFile constructor walks the record token by token, giving text children to
 * ElementText and revision elements to readRevision, which also fills the file's own size, md5,
 * state and times when the revision is the current one. Both helpers consume their element up to
 * its end tag, so the depth counters follow only elements the loops enter themselves. An XML
 * error, found or raised here, makes the reader report its end, which stops the loops and leaves
 * valid false.
 */
#include "gui/models/mwfile.h"

#include <QDateTime>
#include <climits>
#include <QXmlStreamReader>

#include "common/mlogger.h"

namespace MWXml {

// A slash or a dot name would change which folder a joined path points to. The length limit is
// inclusive: 4096 characters still pass.
bool acceptableName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.size() <= kMaxText;
}

ElementText::ElementText(QXmlStreamReader* r) {
  if (!r->isStartElement()) return;
  // The loop of QXmlStreamReader::readElementText, gathering into the buffer.
  for (;;) {
    switch (r->readNext()) {
      case QXmlStreamReader::Characters:
      case QXmlStreamReader::EntityReference: {
        const QStringRef t = r->text();
        // Text past the limit is dropped, but reading goes on, because callers rely on the reader
        // ending on the end tag.
        const int room = kMaxText - m_text.size();
        if (room > 0) m_text.append(t.unicode(), qMin(room, t.size()));
        break;
      }
      case QXmlStreamReader::EndElement:
        return;
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::Comment:
        break;
      case QXmlStreamReader::StartElement:
        // Skipping to the child's end tag keeps that tag from being taken for this element's own.
        // Text a, a child holding b, then text c gives "ac".
        r->skipCurrentElement();
        break;
      default:
        // After an error readNext keeps returning Invalid, so without this exit the loop would
        // never end.
        if (r->hasError() || r->atEnd()) return;
    }
  }
}

// Compares characters first, so a repeat only copies a reference to the string already held in
// last; a new value allocates once and replaces it.
QString ElementText::shared(QString& last) const {
  if (view() != QStringView(last)) last = toString();
  return last;
}

QString ElementText::trimmedShared(QString& last) const {
  const QStringView t = view().trimmed();
  if (t != QStringView(last)) last = t.toString();
  return last;
}

bool ElementText::toInt64(qint64* out) const {
  const QStringView t = view().trimmed();
  // Plain digits, the form the service writes, are read here; anything else the way
  // QString reads it.
  int i = 0;
  const bool negative = !t.isEmpty() && t.front() == QLatin1Char('-');
  if (!t.isEmpty() && (negative || t.front() == QLatin1Char('+'))) i = 1;
  const int digits = int(t.size()) - i;
  // Eighteen digits cannot overflow a qint64, so the loop below needs no overflow check; longer
  // numbers go to toLongLong, which has one. "-42" gives i = 1, digits = 2, n = 42 and the result
  // -42. A lone sign has no digits and fails in toLongLong, leaving out untouched.
  bool plain = digits > 0 && digits <= 18;
  qint64 n = 0;
  for (; plain && i < t.size(); ++i) {
    const char16_t c = t.at(i).unicode();
    if (c < u'0' || c > u'9') plain = false;
    else n = n * 10 + (c - u'0');
  }
  if (plain) {
    *out = negative ? -n : n;
    return true;
  }
  bool ok = false;
  const qint64 v = t.toString().toLongLong(&ok);
  if (ok) *out = v;
  return ok;
}

}  // namespace MWXml

namespace {

MLogger::Logger mwfileLog() { return MLogger::logger(QStringLiteral("MWFILE")); }

QString boundedText(QXmlStreamReader* r) { return MWXml::ElementText(r).toString(); }

// Seconds since the epoch, written as a number or as an ISO date; 0 when neither.
qint64 timeOf(const MWXml::ElementText& text) {
  qint64 n = 0;
  // The number is tried first, so a bare "2015" means 2015 seconds, not a year. Negative numbers
  // and dates before 1970 become 0, the mark for "not given".
  if (text.toInt64(&n)) return n > 0 ? n : 0;
  const QDateTime d = QDateTime::fromString(text.view().trimmed().toString(), Qt::ISODate);
  return d.isValid() ? qMax<qint64>(0, d.toSecsSinceEpoch()) : 0;
}

// Values that repeat from record to record share one string: the folder path of a listing's
// files, and a revision's state and type. Per thread, as listings are read on pool threads.
QString& lastPath() {
  thread_local QString last;
  return last;
}
QString& lastState() {
  thread_local QString last;
  return last;
}
QString& lastMime() {
  thread_local QString last;
  return last;
}

}  // namespace

MWFile::MWFile(QXmlStreamReader* reader) {
  if (!reader) return;
  // A reader already on the file's start tag is not moved, which lets a listing loop hand over its
  // reader in place.
  while (!reader->isStartElement() || reader->name() != QLatin1String("file")) {
    if (reader->atEnd()) return;
    reader->readNext();
  }
  const QXmlStreamAttributes a = reader->attributes();
  // Attributes do not pass through ElementText, so they are cut here.
  name = a.value(QStringLiteral("name")).toString().left(MWXml::kMaxText);
  uuid = a.value(QStringLiteral("uuid")).toString().left(MWXml::kMaxText);
  deleted = a.value(QStringLiteral("deleted")) == QLatin1String("true");
  int depth = 1;
  while (depth > 0 && !reader->atEnd()) {
    const QXmlStreamReader::TokenType t = reader->readNext();
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    const QStringRef element = reader->name();
    // The plain fields count only as direct children; a path inside some wrapper is not the
    // file's. Revisions are taken at any depth, since they may sit in a wrapper.
    if (depth == 1 && element == QLatin1String("path")) {
      path = MWXml::ElementText(reader).shared(lastPath());
    } else if (depth == 1 && element == QLatin1String("abspath")) {
      abspath = boundedText(reader);
    } else if (depth == 1 && element == QLatin1String("publicSharePath")) {
      // A repeated element that is empty does not take a link away.
      const QString v = boundedText(reader).trimmed();
      if (!v.isEmpty()) publicSharePath = v;
    } else if (depth == 1 && element == QLatin1String("publicURI")) {
      const QString v = boundedText(reader).trimmed();
      if (!v.isEmpty()) publicURI = v;
    } else if (depth == 1 && element == QLatin1String("deleted")) {
      const QString d = boundedText(reader).trimmed();
      // An empty deleted element counts as true, and the element overrides the attribute:
      // deleted="true" followed by an element holding "false" ends as false.
      deleted = d.isEmpty() || d == QLatin1String("true");
    } else if (element == QLatin1String("currentRevision") || element == QLatin1String("latestRevision") ||
               element == QLatin1String("revision")) {
      readRevision(reader, depth);
    } else if (depth >= MWXml::kMaxXmlDepth) {
      reader->raiseError(QStringLiteral("File record nested too deeply"));
    } else {
      ++depth;  // a wrapper ("revisions") or an element not read
    }
  }
  // Shared exactly when a link is known.
  shared = !publicSharePath.isEmpty() || !publicURI.isEmpty();
  // Depth reaches 0 only at the record's own end tag, so a document cut off midway is not valid.
  valid = depth == 0 && !reader->hasError();
  if (valid && !MWXml::acceptableName(name)) {
    mwfileLog().warn(QStringLiteral("Dropping a file record with an unusable name"));
    valid = false;
  }
}

void MWFile::readRevision(QXmlStreamReader* reader, int depth) {
  MWFileRevision rev;
  // Taken before the loop reads on, as name() then describes other elements.
  const bool currentElement = reader->name() != QLatin1String("revision");
  rev.current = currentElement;
  int level = 1;
  while (level > 0 && !reader->atEnd()) {
    const QXmlStreamReader::TokenType t = reader->readNext();
    if (t == QXmlStreamReader::EndElement) {
      --level;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    const QStringRef e = reader->name();
    if (level == 1 && e == QLatin1String("number")) {
      // As QString::toInt reads it: 0 for what is not a number of the int range.
      qint64 n = 0;
      rev.number = MWXml::ElementText(reader).toInt64(&n) && n >= INT_MIN && n <= INT_MAX ? int(n) : 0;
    } else if (level == 1 && e == QLatin1String("state")) {
      rev.state = MWXml::ElementText(reader).trimmedShared(lastState());
    } else if (level == 1 && e == QLatin1String("size")) {
      qint64 n = 0;
      // A missing, unreadable or negative size leaves -1, which keeps it distinct from a real size
      // of 0.
      if (MWXml::ElementText(reader).toInt64(&n) && n >= 0) rev.size = n;
    } else if (level == 1 && e == QLatin1String("md5")) {
      rev.md5 = MWXml::ElementText(reader).view().trimmed().toString();
    } else if (level == 1 && e == QLatin1String("created")) {
      rev.created = timeOf(MWXml::ElementText(reader));
    } else if (level == 1 && (e == QLatin1String("modified") || e == QLatin1String("updated"))) {
      const qint64 m = timeOf(MWXml::ElementText(reader));
      // Either element may give the time; an unreadable one yields 0 and must not wipe out a good
      // value read before.
      if (m > 0) rev.modified = m;
    } else if (level == 1 && e == QLatin1String("mime")) {
      rev.mime = MWXml::ElementText(reader).trimmedShared(lastMime());
    } else if (depth + level >= MWXml::kMaxXmlDepth) {
      reader->raiseError(QStringLiteral("File record nested too deeply"));
      return;
    } else {
      reader->skipCurrentElement();
    }
  }
  // Copied before the cap below, so a current revision that comes after 10000 others still sets
  // the file's fields. If a record has both a current and a latest revision, the later one in the
  // document wins.
  if (rev.current) {
    size = rev.size;
    md5 = rev.md5;
    state = rev.state;
    created = rev.created;
    modified = rev.modified;
  }
  // Duplicates are not merged: a version given both as currentRevision and as revision appears
  // twice.
  if (revisions.size() < 10000) revisions << rev;
}
