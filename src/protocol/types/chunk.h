#pragma once

#include <QString>
#include <QXmlStreamReader>

namespace Mftp {

// One byte range of a stored revision with its checksum.
class Chunk {
 public:
  Chunk() = default;
  // Reads a "chunk" element; see File for the calling rules.
  explicit Chunk(QXmlStreamReader& reader);

  qint64 length = -1;
  qint64 start = -1;
  QString checksum;
};

}  // namespace Mftp
