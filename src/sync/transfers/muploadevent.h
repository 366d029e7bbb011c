#pragma once

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "common/error.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/mabstractevent.h"

namespace mupl {
class uploadstub;
class uploadrequest;
}  // namespace mupl

namespace MSync {

// One look at a local file, taken when it is offered for upload and carried along, so that the
// questions asked of it (there? a folder? a link? size, times) cost one system call.
struct LocalFileStat {
  // The path itself is looked at; a link's target only to say whether it is there and a folder.
  static LocalFileStat of(const QString& path);
  bool exists = false;  // as QFileInfo::exists: a dangling link is not there
  bool isDir = false;   // a link to a folder counts, as QFileInfo::isDir
  bool isLink = false;
  qint64 size = 0;
  qint64 modified = 0;  // seconds since the epoch
  qint64 created = 0;   // the creation second where the file system keeps one, else `modified`
};

// What the upload event recorded of a queued file.
class MUploadEventFileContainer {
 public:
  MUploadEventFileContainer() = default;
  explicit MUploadEventFileContainer(const QFileInfo& info);
  MUploadEventFileContainer(const QFileInfo& info, const LocalFileStat& stat);
  // With the absolute path of `info` already made.
  MUploadEventFileContainer(const QFileInfo& info, const QString& absolute, const LocalFileStat& stat);

  // The file's size or modification second differs from what was recorded when it was queued.
  bool changed() const;
  QString change() const;

  QFileInfo info;
  QString path;  // info's absolute path
  qint64 size = 0;
  uint modified = 0;
  // As read, for the upload engine: seconds since the epoch; `created` 0 for a missing file.
  qint64 modifiedSeconds = 0;
  qint64 created = 0;
  bool exists = false;
};

// One batch of local files of the sync folder going to the account through the upload
// engine. A file is queued only when the database says it changed (or the batch is forced);
// the engine's result records it as synced, blocks it for a retry, or forgets a file that
// disappeared. The database is told only what was queued: a file edited during its upload is
// uploaded again.
class MUploadEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  MUploadEvent(const QString& path, bool force);
  // With the file's status as the caller already read it.
  MUploadEvent(const QString& path, bool force, const LocalFileStat& stat);
  explicit MUploadEvent(bool retry);
  ~MUploadEvent() override;

  // While one is open on a thread, the files that thread starts uploading wait in their
  // event's stub and reach the upload engine together, one call per event, when the outermost
  // closes. Ids, order and answers stay those of starting each file on its own.
  class StartBatch {
   public:
    StartBatch();
    ~StartBatch();
    StartBatch(const StartBatch&) = delete;
    StartBatch& operator=(const StartBatch&) = delete;
  };

  bool AddToUploadEvent(const QString& path);
  bool AddToUploadEvent(const QString& path, const LocalFileStat& stat);
  bool AddToRunningUploadEvent(const QString& path);
  bool AddToRunningUploadEvent(const QString& path, const LocalFileStat& stat);
  bool isUploading(const QString& path) const { return is_queued(path); }
  bool is_queued(const QString& path) const;
  int count() const { return m_totalFiles; }
  bool forced() const { return m_force; }
  bool isRetry() const { return m_retry; }

  bool cancelUpload(const QString& path);
  bool abortUpload(const QString& path);
  bool coversRemoteDelete(const QString& remotePath) const;
  QList<SyncManagerMessage::SyncFile> GetErrorList() const { return {}; }
  QStringList abortedPaths() const { return m_abortedPaths; }

  int uploadedFiles() const { return m_uploadedFiles; }
  int failedFiles() const { return m_failedFiles; }
  qint64 totalBytes() const { return m_totalBytes; }

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool isLocal() const override { return true; }
  bool pathIsActive(const QString& path) const override;
  bool pathBelowIsActive(const QString&) const override { return false; }
  MolvoCommon::MUuid lastUuid() const override { return MolvoCommon::MUuid(); }
  bool wasSuccess() const override { return outcome(m_failedFiles == 0); }
  QStringList paths() const override { return m_order; }

 public slots:
  void mountpoint_unavailiable();

 private slots:
  void finished(std::shared_ptr<mupl::uploadrequest> req, Error err);
  void finishedUploading();

 private:
  bool enqueue(const QString& path, const LocalFileStat& stat);
  bool needs_upload(const MUploadEventFileContainer& container);
  bool StartUploadingFile(const SyncManagerMessage::SyncFile& record);
  void complete(const QString& path, const Error& err);
  // `remote`: the file's remote path when it was already made, else empty.
  void addPending(const QString& path, const MUploadEventFileContainer& container, const QString& remote = QString());
  void dropConnection();

  std::shared_ptr<mupl::uploadstub> m_stub;
  int m_number;
  std::vector<int> m_startedIds;
  QMetaObject::Connection m_connection;
  QMetaObject::Connection m_unavailable;
  QHash<QString, MUploadEventFileContainer> m_queued;
  QHash<QString, QString> m_lower;
  QStringList m_order;
  QList<SyncManagerMessage::SyncFile> m_pending;
  QHash<QString, SyncManagerMessage::SyncFile> m_running;
  // The upload engine's request id of each started path, and the ids aborted by abortUpload.
  QHash<QString, int> m_requestOf;
  QSet<int> m_abortedIds;
  QStringList m_abortedPaths;
  // Paths whose row this batch made: only those rows go when their file disappears.
  QSet<QString> m_rowsMade;
  int m_totalFiles = 0;
  qint64 m_totalBytes = 0;
  int m_uploadedFiles = 0;
  qint64 m_uploadedBytes = 0;
  int m_failedFiles = 0;
  qint64 m_failedBytes = 0;
  bool m_retry = false;
  bool m_force = false;
  bool m_completed = false;

  static int upload_event_nr;
  static int upload_event_id;};

}  // namespace MSync
