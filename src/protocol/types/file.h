#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

#include "protocol/types/revision.h"

namespace Mftp {

// A remote file with every revision element the service sent for it, in document order.
//
// The XML constructors of the file-tree records may be called with the reader on the
// element's start tag or anywhere before it (tokens before the element are passed over).
// They return with the reader on the element's end tag, at the end of the input or on a
// reader error, and keep what they read; the caller tests the reader.
class File {
 public:
  File() = default;
  explicit File(QXmlStreamReader& reader);

  // path + "/" + name.
  QString fullPath() const;
  // The first revision flagged current, or an empty revision when there is none.
  Revision currentRevision() const;

  QString name;
  bool deleted = false;
  QString uuid;
  QString abspath;
  QString path;
  QList<Revision> revisions;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::File)
