#include "gui/models/mwfile.h"

#include <QXmlStreamReader>

MWFile::MWFile(QXmlStreamReader* reader) {
  if (!reader) return;
  // Find the file element.
  while (!reader->isStartElement() || reader->name() != QLatin1String("file")) {
    if (reader->atEnd()) return;
    reader->readNext();
  }
  name = reader->attributes().value(QStringLiteral("name")).toString();
  int depth = 1;
  while (depth > 0 && !reader->atEnd()) {
    const QXmlStreamReader::TokenType t = reader->readNext();
    if (t == QXmlStreamReader::EndElement) {
      --depth;
      continue;
    }
    if (t != QXmlStreamReader::StartElement) continue;
    const QString element = reader->name().toString();
    if (depth == 1 && element == QLatin1String("path")) {
      path = reader->readElementText();
    } else if (depth == 1 && element == QLatin1String("abspath")) {
      abspath = reader->readElementText();
    } else if (depth == 1 && element == QLatin1String("publicSharePath")) {
      publicSharePath = reader->readElementText().trimmed();
    } else if (depth == 2 && element == QLatin1String("size")) {
      bool ok = false;
      const qint64 n = reader->readElementText().trimmed().toLongLong(&ok);
      if (ok && n >= 0) size = n;
    } else {
      ++depth;  // an element whose children are read (the revision) or skipped
    }
  }
  valid = depth == 0 && !reader->hasError();
}
