/*
 * Fills a file record by pulling tokens from an XML stream, with a depth counter deciding which
 * elements count and when the root has ended.
 */
#include "gui/mwfile.h"

#include <QXmlStreamReader>

MWFile::MWFile(QXmlStreamReader* reader) {
  if (!reader) return;
  int depth = 0;
  while (!reader->atEnd()) {
    const QXmlStreamReader::TokenType t = reader->readNext();
    if (t == QXmlStreamReader::StartElement) {
      ++depth;
      const QStringRef element = reader->name();
      if (depth == 1) {
        valid = element == QLatin1String("file");
        name = reader->attributes().value(QStringLiteral("name")).toString();
        path = reader->attributes().value(QStringLiteral("path")).toString();
      } else if (depth == 2 && element == QLatin1String("publicSharePath")) {
        publicSharePath = reader->readElementText().trimmed();
        // readElementText() has already consumed the end tag, so the level is closed here, not in
        // the EndElement branch.
        --depth;
      } else if (depth == 2 && element == QLatin1String("size")) {
        bool ok = false;
        const qint64 n = reader->readElementText().trimmed().toLongLong(&ok);
        if (ok) size = n;
        --depth;
      }
    } else if (t == QXmlStreamReader::EndElement) {
      if (--depth == 0) break;
    }
  }
  // Broken XML ends the loop early; fields read before the error keep their values.
  if (reader->hasError()) valid = false;
}
