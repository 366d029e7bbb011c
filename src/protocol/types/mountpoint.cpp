/*
 * Fills a backup root from the reader's current position up to the "mountPoint" end tag, where the
 * reader is left for the caller. Simple fields are read through elementText(), and nested folders
 * and files are built by their own constructors from the same reader. After an XML error the
 * fields read so far remain and the error is reported.
 */
#include "protocol/types/mountpoint.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Mountpoint::Mountpoint(QXmlStreamReader& reader) {
  QString text;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("mountPoint"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("deleted")) {
        // An empty element marks the root deleted; an explicit "false" does not.
        deleted = !(elementText(reader, &text) &&
                    text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
        // Skips the readNext() below, so the loop examines the token where elementText() left the
        // reader.
        continue;
      }
      if (tag == QLatin1String("name")) {
        if (elementText(reader, &text)) name = text;
        continue;
      }
      if (tag == QLatin1String("path")) {
        if (elementText(reader, &text)) path = text;
        continue;
      }
      if (tag == QLatin1String("abspath")) {
        if (elementText(reader, &text)) abspath = text;
        continue;
      }
      if (tag == QLatin1String("size")) {
        // Text that is not a number gives 0.
        if (elementText(reader, &text)) size = text.toLongLong();
        continue;
      }
      if (tag == QLatin1String("modified")) {
        if (elementText(reader, &text)) modified = serviceTime(text);
        continue;
      }
      if (tag == QLatin1String("device")) {
        if (elementText(reader, &text)) device = text;
        continue;
      }
      if (tag == QLatin1String("user")) {
        if (elementText(reader, &text)) user = text;
        continue;
      }
      if (tag == QLatin1String("folder")) {
        folders.append(Folder(reader));
      } else if (tag == QLatin1String("file")) {
        files.append(File(reader));
      }
    }
    reader.readNext();
  }
  if (reader.hasError()) {
    reportError("Mftp::Mountpoint::Mountpoint(QXmlStreamReader &)", reader);
  }
}

}  // namespace Mftp
