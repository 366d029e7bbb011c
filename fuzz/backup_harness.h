#pragma once

// What the backup fuzz targets do with one input; the tests replay the seeds and every input a
// fuzzer ever found a fault with through the same functions (tests/backup/folders/data/fuzz/).

#include <QByteArray>
#include <QXmlStreamReader>

#include "backup/folders/mountpoint.h"

namespace MolvoFuzz {

// A service "mountPoint" element, or anything else: the reader ends, and the record is either
// parsed with a name or marked invalid.
inline bool backupMountpoint(const QByteArray& input) {
  QXmlStreamReader reader(input);
  reader.readNextStartElement();
  Mountpoint mp(&reader);
  if (mp.status == Mountpoint::Parsed) return !mp.name.isEmpty() && mp.id == -1;
  return mp.status == Mountpoint::InvalidStatus;
}

}  // namespace MolvoFuzz
