/*
 * Sets up three event kinds with their UUID, answers whether a state check's upload or delete
 * collection holds a path, and moves an empty event's UUID forward.
 */
#include "sync/events/syncevents.h"

#include "sync/core/msynccontext.h"
#include "sync/core/syncpaths.h"

namespace MSync {

MConfirmStateEvent::MConfirmStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmState) {
  setUuid(uuid);
}

bool MConfirmStateEvent::isUploading(const QString& path) const { return m_uploads.contains(path); }
bool MConfirmStateEvent::isDeleting(const QString& path) const { return m_deletes.contains(path); }

MConfirmLocalStateEvent::MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(ConfirmLocalState) {
  setUuid(uuid);
}

MEmptyEvent::MEmptyEvent(const MolvoCommon::MUuid& uuid) : MAbstractEvent(Empty) { setUuid(uuid); }

// Keeps the UUID with the latest timestamp: adding 5, 9 and 7 in turn leaves 9.
void MEmptyEvent::addUUID(const MolvoCommon::MUuid& uuid) {
  if (uuid.toTimestamp() > lastUuid().toTimestamp()) setUuid(uuid);
}

}  // namespace MSync
