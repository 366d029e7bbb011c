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
class root;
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
  // Neither a regular file, a folder nor a link: a pipe, socket or device, never uploaded.
  bool isSpecial = false;
  qint64 size = 0;
  qint64 modified = 0;  // seconds since the epoch
  qint64 created = 0;   // the creation second where the file system keeps one, else `modified`
};

// What the upload event recorded of a queued file: one record per file offered and queued,
// in the order queued. A path queued again after it was cancelled gets a new record at the
// end; what belongs to the path rather than to one queueing (its run, its request, the row
// made for it) moves along to the new record.
struct MUploadEventFileContainer {
  // The file's size or modification second differs now from what was recorded when it was
  // queued (read anew from the absolute path).
  bool changed() const;
  // "Size old:%1 new:%2 ": the recorded size and the size now.
  QString change() const;

  QString path;      // as offered
  QString absolute;  // its absolute path (the same text when it was one already)
  QString remote;    // the remote path made with the file's new row (see needs_upload), else empty
  qint64 size = 0;
  qint64 modifiedSeconds = 0;  // as read: seconds since the epoch
  qint64 created = 0;          // 0 for a missing file
  uint modified = 0;
  uint lowerHash = 0;
  int id = 0;         // the pending record's id, drawn from upload_event_id when it is queued
  int sameHash = -1;  // the record before it with the same lowerHash, else -1
  int request = -1;   // the upload engine's id once started
  bool exists = false;
  bool queued = false;
  bool running = false;
  bool rowMade = false;  // this batch made the path's row: only such a row goes with its file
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

  // At most this many of the batch's files with the upload engine at a time (0: no bound); the
  // others keep their rows and start as answers come back. Set before the event starts; set
  // before files are added, it also spares each of them the remote path kept for its start.
  void setStartWindow(int files) { m_window = qMax(0, files); }
  // Room for this many files in all, made once when the caller knows how many it offers: a
  // batch of a whole folder would otherwise hold its records twice, and more, as they grow.
  void reserve(int files) {
    if (files > 0) m_files.reserve(size_t(files));
  }

  bool AddToUploadEvent(const QString& path);
  bool AddToUploadEvent(const QString& path, const LocalFileStat& stat);
  bool AddToRunningUploadEvent(const QString& path);
  bool AddToRunningUploadEvent(const QString& path, const LocalFileStat& stat);
  bool isUploading(const QString& path) const { return is_queued(path); }
  bool is_queued(const QString& path) const;
  // Queued, and not handed to the upload engine yet.
  bool waitsToStart(const QString& path) const;
  int count() const { return m_totalFiles; }
  bool forced() const { return m_force; }
  bool isRetry() const { return m_retry; }

  bool cancelUpload(const QString& path);
  bool abortUpload(const QString& path);
  // Stops what goes up to `local`, or below it, that the account has just moved elsewhere or
  // deleted: sent to its old place it would make that place again there, beside the moved item,
  // and a row it settled would have the delete take the user's edit for synced. A file not yet
  // started is taken out; one on its way is aborted, and should it arrive all the same its row
  // stays unsettled, so that the move sends it again from its new place and a delete keeps it.
  // Returns the files.
  QStringList stopGoneInAccount(const QString& local);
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
  QStringList paths() const override;

 public slots:
  void mountpoint_unavailiable();

 private slots:
  void finished(std::shared_ptr<mupl::uploadrequest> req, Error err);
  void answered(const std::shared_ptr<mupl::uploadrequest>& req, const Error& err);
  void finishedUploading();

 private:
  bool enqueue(const QString& path, const LocalFileStat& stat);
  // What is known of the file: a new row written, or an existing row compared. False when the
  // database vouches for it.
  bool needs_upload(MUploadEventFileContainer& container, const QString& parent);
  void startPending();
  bool StartUploadingFile(MUploadEventFileContainer& file);
  void complete(MUploadEventFileContainer& file, const Error& err);
  // The record the path has now (queued or not), or -1.
  int indexOf(const QString& path) const { return indexOf(path, lowerHashOf(path)); }
  int indexOf(const QString& path, uint hash) const;
  // The record of the path when it is queued, else null.
  MUploadEventFileContainer* queuedFile(const QString& path);
  const MUploadEventFileContainer* queuedFile(const QString& path) const;
  // A hash of the path's lower-case form; equal lower-case forms hash alike. The last one
  // made is kept with the text it was made of: a change's path is asked about several times.
  uint lowerHashOf(const QString& path) const;
  static uint lowerHashOfText(const QString& path);
  void dropConnection();

  std::shared_ptr<mupl::uploadstub> m_stub;
  int m_number;
  std::vector<int> m_startedIds;
  QMetaObject::Connection m_connection;
  QMetaObject::Connection m_unavailable;
  std::vector<MUploadEventFileContainer> m_files;
  // The newest record of each lowerHash; older ones follow through sameHash.
  QHash<uint, int> m_byHash;
  int m_queuedCount = 0;
  int m_window = 0;
  // With a window: the engine's requests started and not yet answered (each is answered once).
  QSet<int> m_outstanding;
  // Records before this one were taken to be started.
  int m_nextStart = 0;
  // The upload root of the files started, made again only when the sync folder's roots or
  // the user change.
  std::shared_ptr<mupl::root> m_root;
  QString m_rootLocal, m_rootRemote, m_rootUser;
  mutable QString m_hashed;
  mutable uint m_hashedValue = 0;
  QSet<int> m_abortedIds;
  QSet<QString> m_goneInAccount;
  QStringList m_abortedPaths;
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
  static int upload_event_id;
};

}  // namespace MSync
