#pragma once

#include <QByteArray>

#include "sync/shares/sharedfolder.h"

// The reader of the marker file ".molvocloud", whose bytes anyone who can write into the sync
// folder may have put there. Answers false only for a broken promise of the reader.
namespace MolvoFuzz {

inline bool shareMarker(const QByteArray& input) {
  const MSync::SharedFolder record(input);
  // Nothing read comes from beyond the data: every string took its 4 length bytes and two
  // bytes per character.
  qint64 used = 0;
  for (const QString& s : {record.id(), record.remotepath(), record.localpath(), record.owner()}) used += 4 + 2 * s.size();
  used += 4;
  for (const QString& m : record.members()) used += 4 + 2 * m.size();
  if (!record.members().isEmpty() && used > input.size()) return false;
  // What was read writes out and reads back the same.
  const MSync::SharedFolder again(record.toFile());
  return again.id() == record.id() && again.remotepath() == record.remotepath() &&
         again.localpath() == record.localpath() && again.owner() == record.owner() &&
         again.members() == record.members() && again.isValid() == record.isValid();
}

}  // namespace MolvoFuzz
