/*
 * Finishes without doing any work and folds further change uuids into the one it holds, so one
 * event can stand for several changes.
 */
#include "sync/events/memptyevent.h"

#include <QMetaObject>
#include <QUuid>

namespace MSync {

MEmptyEvent::MEmptyEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(Empty) { setUuid(uuid); }

void MEmptyEvent::startEvent() {
  if (!beginStart(MLogger::logger(QStringLiteral("MEMPTY")))) return;
  finishLater();
}

QString MEmptyEvent::toString() const { return QStringLiteral("OutOfScope %1").arg(lastUuid().toString()); }

void MEmptyEvent::addUUID(const MolvoCommon::MUuid& uuid) {
  if (uuid.isNull()) return;
  // Only a time-based uuid tells when its change was made.
  if (QUuid(uuid.toString()).version() != QUuid::Time) return;
  // A held uuid that is not time-based counts as -1, so a time-based one replaces it.
  if (uuid.toTimestamp() > lastUuid().toTimestamp()) setUuid(uuid);
}

}  // namespace MSync
