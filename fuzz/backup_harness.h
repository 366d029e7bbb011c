#pragma once

// What the backup fuzz targets do with one input; the tests replay the seeds and every input a
// fuzzer ever found a fault with through the same functions (tests/backup/folders/data/fuzz/).

#include <QByteArray>
#include <QXmlStreamReader>

#include "backup/excludes/mexcluder.h"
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

// Exclude entries, one a line up to an empty line, then paths one a line: compiling never
// crashes, and each path's answers agree with one another on repeated calls.
inline bool excludeMatch(const QByteArray& input) {
  const QList<QByteArray> lines = input.split('\n');
  MExcluder ex;
  int i = 0;
  for (; i < lines.size() && !lines[i].isEmpty(); ++i) ex.addExclude(QString::fromUtf8(lines[i]));
  for (++i; i < lines.size(); ++i) {
    const QString path = QString::fromUtf8(lines[i]);
    const int st = ex.status(path);
    if (st < 0 || st > 4 || ex.status(path) != st || ex.isExcluded(path) != (st != 0)) return false;
    if (!ex.patternForPath(path).isEmpty() && st != 2 && st != 3 && st != 1 && st != 4) return false;
    ex.isChildExcluded(path);
  }
  return true;
}

}  // namespace MolvoFuzz
