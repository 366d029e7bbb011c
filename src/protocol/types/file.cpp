/*
 * Builds a File from a "file" element and derives its full path and current revision. The three
 * revision tags share the Revision constructor and go into one list; the current and latest flags
 * are set here from the tag name, after the append.
 */
#include "protocol/types/file.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

File::File(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("file"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("file")) {
        const QXmlStreamAttributes attributes = reader.attributes();
        deleted = deletedAttribute(attributes, true);
        name = attributes.value(QLatin1String("name")).toString();
        uuid = attributes.value(QLatin1String("uuid")).toString();
      } else if (tag == QLatin1String("abspath")) {
        if (elementText(reader, &text)) abspath = text;
        continue;
      } else if (tag == QLatin1String("path")) {
        if (elementText(reader, &text)) path = text;
        continue;
      } else if (tag == QLatin1String("currentRevision")) {
        // Revision reads from the same reader and the readNext() below moves on, so there is no
        // continue. Nothing is merged: a revision sent under two tags gives two entries.
        revisions.append(Revision(reader));
        revisions.last().current = true;
      } else if (tag == QLatin1String("latestRevision")) {
        revisions.append(Revision(reader));
        revisions.last().latest = true;
      } else if (tag == QLatin1String("revision")) {
        revisions.append(Revision(reader));
      }
    }
    reader.readNext();
  }
  if (reader.hasError()) {
    reportError("Mftp::File::File(QXmlStreamReader &)", reader);
  }
}

// An empty path still gives the slash: "" and "a.txt" make "/a.txt".
QString File::fullPath() const { return path + QLatin1Char('/') + name; }

// The result is a copy, so changing it leaves the list as it was.
Revision File::currentRevision() const {
  for (const Revision& revision : revisions) {
    if (revision.current) {
      return revision;
    }
  }
  return Revision();
}

}  // namespace Mftp
