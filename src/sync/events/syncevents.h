#pragma once

#include <QSet>
#include <QStringList>

#include "server/push/mnotification.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"
#include "sync/events/mclearshareevent.h"
#include "sync/events/mdeletepathevent.h"
#include "sync/events/mlocaldeleteevent.h"
#include "sync/events/mlocalfolderadded.h"
#include "sync/events/mlocalmoveevent.h"
#include "sync/events/mmoveevent.h"
#include "sync/events/mremotefolderadded.h"
#include "sync/shares/sharedfolder.h"
#include "sync/events/memptyevent.h"
#include "sync/events/mconfirmlocalstateevent.h"

// The sync events that the engine core creates and queues. Each names its paths and the
// change uuid it carries, and answers the queue's questions about them.
namespace MSync {

// A batch of uploads of local files.
class MUploadEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MUploadEvent(const QString& path, bool force);
  explicit MUploadEvent(bool retry);
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString& path) const override { return isUploading(path); }
  bool AddToUploadEvent(const QString& path);
  bool isUploading(const QString& path) const { return m_files.contains(path); }
  // Drops the path from the batch; its upload, if running, is cancelled.
  void abortUpload(const QString& path);
  int count() const { return m_files.size(); }
  QStringList paths() const override { return m_files; }
  bool forced() const { return m_force; }
  bool isRetry() const { return m_retry; }
  QStringList abortedPaths() const { return m_aborted; }

 private:
  QStringList m_files;
  QStringList m_aborted;
  bool m_force = false;
  bool m_retry = false;
};

// A batch of downloads of remote files into the sync folder.
class MDownloadEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MDownloadEvent(const MNote::MNotification& note);
  explicit MDownloadEvent(bool retry);
  void addFile(SyncManagerMessage::SyncFile file);
  // False when the notification's file is already in the batch.
  bool addNotification(const MNote::MNotification& note);
  int count() const { return m_files.size(); }
  QList<SyncManagerMessage::SyncFile> files() const { return m_files; }
  bool HasAndWillClearUploadsMatchingPath(const QString& localPath);
  QSet<QString> skipped() const { return m_skip; }
  bool wasFolder() const { return m_folder; }
  QString path() const { return m_path; }
  bool pathIsActive(const QString& path) const override;
  QStringList paths() const override;
  bool isRetry() const { return m_retry; }

 private:
  QList<SyncManagerMessage::SyncFile> m_files;
  QSet<QString> m_skip;
  bool m_folder = false;
  bool m_retry = false;
  QString m_path;
};

// Lists a remote folder and downloads its files into the mirroring local folder.
class MRestoreEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MRestoreEvent(const MNote::MNotification& note);
  MRestoreEvent(const QString& remotePath, const MolvoCommon::MUuid& uuid);
  bool HasAndWillClearUploadsMatchingPath(const QString& path);
  QString remotePath() const { return m_remote; }

 private:
  QString m_remote;
  QSet<QString> m_skip;
};

}  // namespace MSync

// The full state check, which builds and runs the events above.
#include "sync/check/mconfirmstateevent.h"
