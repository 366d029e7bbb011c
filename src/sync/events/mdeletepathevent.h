#pragma once

#include <QStringList>

#include "server/push/mnotification.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

class MUploadEvent;

// Carries a deletion on the server into the local sync folder: the item goes to the Trash
// (never unlinked) and its rows go. Local data the server never had is not given up: a file
// that changed since its row was written, or that has no row, is uploaded again instead; a
// folder goes to the Trash only when all of it is synced, else only its synced files go.
// A failed Trash leaves a block for the block index to retry; the event still succeeds.
class MDeletePathEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MDeletePathEvent(const MNote::MNotification& note);
  MDeletePathEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid);
  ~MDeletePathEvent() override;

  void startEvent() override;
  // Marks the event aborted; a deletion already scheduled still runs and completes.
  bool abortEvent() override;
  QString toString() const override { return QStringLiteral("RDELE : %1").arg(m_remote); }
  bool validateEvent() override;
  bool isLocal() const override { return false; }
  // The queue asks whether a path is being deleted: the local item or anything below it.
  bool pathIsActive(const QString& path) const override;
  MolvoCommon::MUuid lastUuid() const override { return m_uuid; }
  bool wasSuccess() const override { return outcome(m_attempted <= 0 || m_deleted); }

  // The local path of the remote path, through the checked mapping: empty for a remote path
  // outside the remote root or with an empty, "." or ".." segment.
  QString localPath() const;
  QString deletedLocalPath() const { return localPath(); }
  QString remotePath() const { return m_remote; }
  bool covers(const QString& path) const;
  // The local files kept and uploaded again because they held unsynced data.
  QStringList keptForUpload() const { return m_keep; }

 private slots:
  void runDeletePath();
  void uploadCompleted();

 private:
  bool trash(const QString& path);
  void deleteFolder(const QString& absolute);
  // Notes what was synced at or below a known folder gone from its path, for a move to bring.
  void noteFolderGone(const QString& absolute);
  void deleteFile(const QString& absolute);
  void cleanUpShares(const QString& absolute);
  void finishEvent();

  MolvoCommon::MUuid m_uuid;
  mutable QString m_local;
  mutable bool m_localKnown = false;
  QString m_remote;
  bool m_folder = false;
  bool m_deleted = false;
  int m_attempted = 0;
  MolvoCommon::Owner m_owner;
  QStringList m_keep;
  MUploadEvent* m_upload = nullptr;
  // When the delete was announced (on the echo list's clock), -1 where unknown.
  qint64 m_announced = -1;
  bool wentUpSince(const QString& path) const;
};

}  // namespace MSync
