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

// The sync events that the engine core creates and queues. Each names its paths and the
// change uuid it carries, and answers the queue's questions about them.
namespace MSync {

// Full three-way state check of the sync folder against the remote folder and the database.
class MConfirmStateEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConfirmStateEvent(const MolvoCommon::MUuid& uuid);
  // Whether one of the check's own inner uploads or deletes holds the path.
  bool isUploading(const QString& path) const;
  bool isDeleting(const QString& path) const;
  void setInnerUploads(const QSet<QString>& paths) { m_uploads = paths; }
  void setInnerDeletes(const QSet<QString>& paths) { m_deletes = paths; }

 private:
  QSet<QString> m_uploads;
  QSet<QString> m_deletes;
};

// State check of the local folder against the database only.
class MConfirmLocalStateEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MConfirmLocalStateEvent(const MolvoCommon::MUuid& uuid);
};

// Does nothing and succeeds; carries the newest uuid of the changes it stands for.
class MEmptyEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MEmptyEvent(const MolvoCommon::MUuid& uuid);
  void addUUID(const MolvoCommon::MUuid& uuid);
};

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
