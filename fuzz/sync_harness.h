#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include "server/push/mnotification.h"
#include "sync/core/syncdata.h"

// Readers of the sync engine's outside input: the state file in the sync folder and the push
// channel's frames. Each answers false only for a broken promise of the reader.
namespace MolvoFuzz {

inline bool syncState(const QByteArray& input) {
  const auto record = MSync::syncdata::create(input);
  if (!record) return false;
  // What loads must map its own root onto the other root and back, and nothing outside it.
  if (!record->local.isEmpty() && !record->remote.isEmpty()) {
    const QString mapped = record->remote_path_from_local(record->local + QStringLiteral("/x"));
    // A root written with trailing slashes ("//", "/a//") is that root without them.
    QString root = record->remote;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    if (!mapped.isEmpty() && !mapped.startsWith(root == QLatin1String("/") ? root : root + '/')) return false;
  }
  // A saved record reads back the same.
  const auto again = MSync::syncdata::create(record->toDATA());
  return again->toJSON() == record->toJSON();
}

inline bool pushFrame(const QByteArray& input) {
  MNote::MNotification note(input);
  (void)note.isValid();
  (void)note.toString();
  (void)note.Extra();
  const auto sub = MNote::subscription::fromData(input);
  return sub && (!sub->isValid() || !sub->last.isNull());
}

}  // namespace MolvoFuzz
