#pragma once

#include "sync/events/mabstractevent.h"
#include "sync/shares/sharedfolder.h"

namespace MSync {

class MLocalDeleteEvent;

enum ClearAction { LeaveShare = 0, Unshare = 1 };

// Ends a share on the server (the owner unshares, a member leaves), then clears the folder's
// share marks and carries out the local deletion of the folder that the engine held back.
class MClearShareEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MClearShareEvent(ClearAction action, const SharedFolder& share);
  ~MClearShareEvent() override;

  void startEvent() override;
  // Cancels the request in flight; the event may go at once.
  bool abortEvent() override;
  QString toString() const override;
  bool validateEvent() override { return true; }
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString&) const override { return false; }
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return outcome(m_success); }

  ClearAction action() const { return m_action; }
  SharedFolder share() const { return m_share; }

 private slots:
  void deleteEventCompleted();

 private:
  void answered(const QByteArray& body, Error error);

  ClearAction m_action;
  SharedFolder m_share;
  bool m_success = false;
  MLocalDeleteEvent* m_delete = nullptr;
};

}  // namespace MSync
