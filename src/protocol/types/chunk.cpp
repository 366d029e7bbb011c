/*
 * Fills a Chunk from its XML element, taking the children in any order, and stops on the "chunk"
 * end tag for the caller to step past.
 */
#include "protocol/types/chunk.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Chunk::Chunk(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("chunk"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef name = reader.name();
      if (name == QLatin1String("checksum")) {
        if (elementText(reader, &text)) checksum = text;
        continue;
      }
      if (name == QLatin1String("length")) {
        // Non-numeric text becomes 0, while a missing or unreadable length stays -1.
        if (elementText(reader, &text)) length = text.toLongLong();
        continue;
      }
      if (name == QLatin1String("start")) {
        if (elementText(reader, &text)) start = text.toLongLong();
        continue;
      }
    }
    reader.readNext();
  }
  // Fields read before the error keep their values.
  if (reader.hasError()) {
    reportError("Mftp::Chunk::Chunk(QXmlStreamReader &)", reader);
  }
}

}  // namespace Mftp
