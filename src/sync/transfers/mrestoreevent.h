#pragma once

#include <QString>
#include <memory>

#include "common/error.h"
#include "common/molvocommon.h"
#include "protocol/types/modelist.h"
#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"

namespace Mftp {
class cancellable;
}

namespace MSync {

class MDownloadEvent;

// Brings a whole remote folder of the sync area into the sync folder: lists it once, creates
// the local folders the listing names and hands its files to one inner download event.
class MRestoreEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MRestoreEvent(const MNote::MNotification& notification);
  MRestoreEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid);
  ~MRestoreEvent() override;

  bool HasAndWillClearUploadsMatchingPath(const QString& path);
  QString remotePath() const { return m_remotePath; }
  QString localPath() const { return m_localPath; }
  MolvoCommon::Owner owner() const { return m_owner; }
  MDownloadEvent* innerEvent() const { return m_inner; }

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool isLocal() const override { return false; }
  bool pathIsActive(const QString& path) const override;
  bool pathBelowIsActive(const QString& path) const override;
  bool addRenameHint(const QString& oldpath, const QString& newpath) override;
  MolvoCommon::MUuid lastUuid() const override { return m_uuid; }
  bool wasSuccess() const override { return outcome(m_success); }
  QStringList paths() const override { return {m_localPath}; }

 private slots:
  void modelistresult(std::shared_ptr<Mftp::ModeListResult> result, Error err);
  void gotFile(SyncManagerMessage::SyncFile sf);
  void gotFolder(QString remotepath);
  void fileListingCompleted(bool success);
  void downloadCompleted();

 private:
  void init();
  bool matches_path(const QString& path) const;
  QString localOf(const QString& remote) const;
  void completeOnce(bool success, bool queued);

  Mftp::ModeListParser m_parser;
  bool m_success = false;
  QString m_localPath;
  QString m_remotePath;
  QString m_relativePath;
  QString m_folderName;
  MolvoCommon::MUuid m_uuid;
  MDownloadEvent* m_inner = nullptr;
  MolvoCommon::Owner m_owner;
  // The listing request, kept so that an abort can cancel it.
  std::shared_ptr<Mftp::cancellable> m_listing;
  bool m_completed = false;};

}  // namespace MSync
