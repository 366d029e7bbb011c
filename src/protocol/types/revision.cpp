/*
 * Fills a revision from its XML element, child by child, until a revision end tag, the end of
 * input or an error. The reader is left on that end tag for the caller. A child that is missing or
 * has no text keeps the member's default.
 */
#include "protocol/types/revision.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Revision::Revision(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (reader.isEndElement()) {
      const QStringRef name = reader.name();
      if (name == QLatin1String("currentRevision") || name == QLatin1String("latestRevision") ||
          name == QLatin1String("revision")) {
        break;
      }
    }
    if (reader.isStartElement()) {
      const QStringRef name = reader.name();
      // elementText() leaves the reader on the token after the text, so these branches continue
      // without the readNext() below, which would skip that token. name must not be used after the
      // call, since it refers to the reader's storage.
      if (name == QLatin1String("number")) {
        if (elementText(reader, &text)) number = text.toInt();
        continue;
      }
      if (name == QLatin1String("state")) {
        if (elementText(reader, &text)) state = text;
        continue;
      }
      if (name == QLatin1String("created")) {
        if (elementText(reader, &text)) created = serviceTime(text);
        continue;
      }
      if (name == QLatin1String("modified")) {
        if (elementText(reader, &text)) modified = serviceTime(text);
        continue;
      }
      if (name == QLatin1String("updated")) {
        if (elementText(reader, &text)) updated = serviceTime(text);
        continue;
      }
      if (name == QLatin1String("mime")) {
        if (elementText(reader, &text)) mime = text;
        continue;
      }
      if (name == QLatin1String("mstyle")) {
        if (elementText(reader, &text)) mstyle = text;
        continue;
      }
      if (name == QLatin1String("size")) {
        if (elementText(reader, &text)) size = text.toLongLong();
        continue;
      }
      if (name == QLatin1String("md5")) {
        if (elementText(reader, &text)) md5 = text;
        continue;
      }
      if (name == QLatin1String("chunk")) {
        // Unlike the text children this goes on to readNext(), so Chunk must leave the reader on a
        // token that can be passed over.
        chunks.append(Chunk(reader));
      }
    }
    reader.readNext();
  }
}

}  // namespace Mftp
