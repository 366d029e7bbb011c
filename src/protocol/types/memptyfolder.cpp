/*
 * Scans a listing only as far as its first "files" or "folders" element, which alone decides that
 * the folder is not empty; a null reader leaves the defaults, empty and not valid.
 */
#include "protocol/types/memptyfolder.h"

#include "protocol/types/xmlread.h"

namespace Mftp {

MEmptyFolder::MEmptyFolder(QXmlStreamReader* reader) {
  if (!reader) {
    return;
  }
  while (!reader->atEnd() && !reader->hasError()) {
    reader->readNext();
    if (!reader->isStartElement()) {
      continue;
    }
    const QStringRef name = reader->name();
    if (name == QLatin1String("files") || name == QLatin1String("folders")) {
      m_empty = false;
      // Stopping here leaves the rest unread, so the valid and deleted flags reflect just the
      // "folder" tags before this element.
      return;
    }
    if (name == QLatin1String("folder")) {
      m_valid = true;
      if (XmlRead::deletedAttribute(reader->attributes(), false)) {
        m_deleted = true;
      }
    }
  }
}

}  // namespace Mftp
