#include "gui/models/mwfile.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include "common/mlogger.h"

namespace MWXml {

bool acceptableName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.size() <= kMaxText;
}

}  // namespace MWXml

namespace {

MLogger::Logger log() { return MLogger::logger(QStringLiteral("MWFILE")); }

QString boundedText(QXmlStreamReader* r) {
  QString t = r->readElementText(QXmlStreamReader::SkipChildElements);
  if (t.size() > MWXml::kMaxText) t.truncate(MWXml::kMaxText);
  return t;
}

qint64 timeOf(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (ok) return n > 0 ? n : 0;
  const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
  return d.isValid() ? qMax<qint64>(0, d.toSecsSinceEpoch()) : 0;
}

}  // namespace

MWFile::MWFile(QXmlStreamReader* reader) {
  if (!reader) return;
  while (!reader->isStartElement() || reader->name() != QLatin1String("file")) {
    if (reader->atEnd()) return;
    reader->readNext();
  }
  const QXmlStreamAttributes a = reader->attributes();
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
    if (depth == 1 && element == QLatin1String("path")) {
      path = boundedText(reader);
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
  valid = depth == 0 && !reader->hasError();
  if (valid && !MWXml::acceptableName(name)) {
    log().warn(QStringLiteral("Dropping a file record with an unusable name"));
    valid = false;
  }
}

void MWFile::readRevision(QXmlStreamReader* reader, int depth) {
  MWFileRevision rev;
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
      rev.number = boundedText(reader).trimmed().toInt();
    } else if (level == 1 && e == QLatin1String("state")) {
      rev.state = boundedText(reader).trimmed();
    } else if (level == 1 && e == QLatin1String("size")) {
      bool ok = false;
      const qint64 n = boundedText(reader).trimmed().toLongLong(&ok);
      if (ok && n >= 0) rev.size = n;
    } else if (level == 1 && e == QLatin1String("md5")) {
      rev.md5 = boundedText(reader).trimmed();
    } else if (level == 1 && e == QLatin1String("created")) {
      rev.created = timeOf(boundedText(reader));
    } else if (level == 1 && (e == QLatin1String("modified") || e == QLatin1String("updated"))) {
      const qint64 m = timeOf(boundedText(reader));
      if (m > 0) rev.modified = m;
    } else if (level == 1 && e == QLatin1String("mime")) {
      rev.mime = boundedText(reader).trimmed();
    } else if (depth + level >= MWXml::kMaxXmlDepth) {
      reader->raiseError(QStringLiteral("File record nested too deeply"));
      return;
    } else {
      reader->skipCurrentElement();
    }
  }
  if (rev.current) {
    size = rev.size;
    md5 = rev.md5;
    state = rev.state;
    created = rev.created;
    modified = rev.modified;
  }
  if (revisions.size() < 10000) revisions << rev;
}
