#pragma once

#include "server/push/mnotification.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

// Makes locally a folder that was made on the server inside the synced tree, and records it in
// the folder cache and the database (which also turn a file standing there into the folder).
class MRemoteFolderAdded : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MRemoteFolderAdded(const MNote::MNotification& note);
  MRemoteFolderAdded(const QString& remotePath, const MolvoCommon::MUuid& uuid);

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override { return QStringLiteral("REMFADDED %1").arg(m_remote); }
  bool validateEvent() override { return true; }
  bool isLocal() const override { return false; }
  bool pathIsActive(const QString&) const override { return false; }
  MolvoCommon::MUuid lastUuid() const override { return m_uuid; }
  bool wasSuccess() const override { return outcome(m_success); }

  // Empty when the remote path was refused by the checked mapping.
  QString localPath() const { return m_local; }
  QString remotePath() const { return m_remote; }

 private slots:
  void startDelayed();

 private:
  // False when the nearest synced folder above is gone here (the watcher has still to tell of
  // its move or delete): the account is then looked at again.
  bool folderAboveIsHere(const std::shared_ptr<msynccontext>& ctx) const;
  QString m_remote;
  QString m_local;
  MolvoCommon::MUuid m_uuid;
  bool m_live = false;  // pushed by the account, not found by a check
  bool m_success = false;
};

}  // namespace MSync
