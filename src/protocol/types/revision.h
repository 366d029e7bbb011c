#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QXmlStreamReader>

#include "protocol/types/chunk.h"

namespace Mftp {

// One stored version of a file. current and latest are set by the file reader according to
// the element the revision came from.
class Revision {
 public:
  Revision() = default;
  // Reads a "currentRevision", "latestRevision" or "revision" element.
  explicit Revision(QXmlStreamReader& reader);

  qint32 number = 0;
  QString state;
  QDateTime created;
  QDateTime modified;
  QDateTime updated;
  QString mime;
  QString mstyle;
  qint64 size = 0;
  QString md5;
  bool current = false;
  bool latest = false;
  QList<Chunk> chunks;
};

}  // namespace Mftp

Q_DECLARE_METATYPE(Mftp::Revision)
