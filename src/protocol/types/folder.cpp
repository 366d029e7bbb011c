/*
 * Builds a folder tree by recursion over one shared reader: a nested "folder" tag starts a Folder
 * one level deeper, and a "file" tag hands over to File. Both give the reader back on their end
 * tag, and the readNext() at the loop's foot steps past it; without that step a sub-folder's end
 * tag would also end its parent.
 */
#include "protocol/types/folder.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

using namespace XmlRead;

Folder::Folder(QXmlStreamReader& reader) : Folder(reader, 0) {}

Folder::Folder(QXmlStreamReader& reader, int depth) {
  QString text;
  bool ownTagSeen = false;
  while (!reader.atEnd() && !reader.hasError()) {
    if (isEnd(reader, QLatin1String("folder"))) {
      break;
    }
    if (reader.isStartElement()) {
      const QStringRef tag = reader.name();
      if (tag == QLatin1String("folder")) {
        if (!ownTagSeen) {
          ownTagSeen = true;
          const QXmlStreamAttributes attributes = reader.attributes();
          deleted = deletedAttribute(attributes, true);
          name = attributes.value(QLatin1String("name")).toString();
        } else if (depth + 1 >= MaxDepth) {
          // The outermost folder has depth 0, so at depth 511 the test 512 >= 512 refuses a 513th
          // level. The raised error also ends the loops of the enclosing folders.
          reader.raiseError(QStringLiteral("Folders nested too deeply"));
          break;
        } else {
          folders.append(Folder(reader, depth + 1));
        }
      } else if (tag == QLatin1String("path")) {
        // File consumes the paths inside its own element, so this one belongs to the folder.
        if (elementText(reader, &text)) path = text;
        continue;
      } else if (tag == QLatin1String("abspath")) {
        if (elementText(reader, &text)) abspath = text;
        continue;
      } else if (tag == QLatin1String("file")) {
        files.append(File(reader));
      }
    }
    reader.readNext();
  }
  if (reader.hasError()) {
    reportError("Mftp::Folder::Folder(QXmlStreamReader &)", reader);
  }
}

QString Folder::fullPath() const { return path + QLatin1Char('/') + name; }

}  // namespace Mftp
