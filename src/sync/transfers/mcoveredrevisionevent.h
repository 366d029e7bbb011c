#pragma once

#include <QString>

#include "common/error.h"
#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

// A revision another device stored of a file just before this client's upload of the same
// file covered it, unseen here: its content is fetched beside the file under a free conflict
// name, where it goes on as a new file of the user's, so that both edits are in sight on every
// computer. Where the file's folder is gone here the revision stays only in the account's
// history. Sync thread only.
class MCoveredRevisionEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MCoveredRevisionEvent(const MNote::MNotification& note);

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool pathIsActive(const QString& path) const override { return path == m_kept || path == m_local; }
  // Where the revision was put (empty until it was).
  QString keptAs() const { return m_placed ? m_kept : QString(); }

 signals:
  void download_please(SyncManagerMessage::SyncFile file);

 public slots:
  void completed_download(SyncManagerMessage::SyncFile answer, Error error);

 private:
  MNote::MNotification m_note;
  QString m_local;      // the file the revision belongs to
  QString m_kept;       // the conflict name it is fetched to
  QString m_temporary;  // written there first
  bool m_placed = false;
};

}  // namespace MSync
