#pragma once

#include <QByteArray>

#include "server/push/mnotification.h"

// The push channel's frame readers: event records with their payloads and log forms, the
// subscription reply and the two refusal tests. Each answers false only for a broken promise.
namespace MolvoFuzz {

inline bool pushChannelFrame(const QByteArray& input) {
  MNote::MNotification note(input);
  const bool valid = note.isValid();
  (void)note.toString();
  (void)note.pp();
  (void)note.message(QStringLiteral("en"));
  (void)note.url();
  (void)note.Extra();
  if (note.pathData()) (void)note.pathData()->toString();
  if (note.metaData()) (void)note.metaData()->toString();
  // A frame without an event object is never used, and a used download names its content.
  if (note.isError() && valid) return false;
  if (valid && note.eventSubType() != MNote::Refresh && note.isDownload() &&
      (note.checksum().isEmpty() || note.filesize() == -1))
    return false;
  // Copies share the path payload.
  MNote::MNotification copy(note);
  copy.setChecksum(QStringLiteral("x"));
  if (note.pathData() && note.checksum() != QLatin1String("x")) return false;

  const auto sub = MNote::subscription::fromData(input);
  if (!sub) return false;
  if (sub->isValid() && (sub->last.isNull() || sub->path != QLatin1String("ALL"))) return false;
  // One text cannot be both refusals.
  return !(MNote::is_unautorized_error(input) && MNote::is_client_disabled_error(input));
}

}  // namespace MolvoFuzz
