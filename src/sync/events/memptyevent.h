#pragma once

#include "sync/events/mabstractevent.h"

namespace MSync {

// Stands in the queue for pushed changes that need no work, so that their change uuid is
// confirmed in turn, after everything queued before them. Sync thread only.
class MEmptyEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MEmptyEvent(const MolvoCommon::MUuid& uuid);

  // Completes on the next turn of the loop; a second start does nothing.
  void startEvent() override;
  // A started event still reports completion; one never started has nothing to wind down.
  bool abortEvent() override { return standsIn(this) ? MAbstractEvent::abortEvent() : !isStarted(); }
  QString toString() const override;
  bool pathIsActive(const QString&) const override { return false; }
  bool wasSuccess() const override { return true; }

  // Keeps the newer of the held uuid and this one; a null uuid or one that is not time-based
  // (time stamp -1) never replaces the held one, and an equal time stamp keeps it.
  void addUUID(const MolvoCommon::MUuid& uuid);
};

}  // namespace MSync
