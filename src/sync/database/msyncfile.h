#pragma once

#include <QFileInfo>
#include <QSqlRecord>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <functional>

#include "platform/filestatus.h"
#include "sync/core/localfilestate.h"
#include "sync/core/syncmanagermessage.h"

namespace MSync {

// One row of the sync database's file table as a plain value. Built and used on the sync
// thread; copied freely into lists, events and the folder cache.
class MSyncFile {
 public:
  MSyncFile() = default;
  // A column is read only when the record holds it, so a partial SELECT leaves the other
  // fields at their defaults; a NULL column reads as 0 or the empty text.
  explicit MSyncFile(const QSqlRecord& record);
  explicit MSyncFile(const QFileInfo& info);
  explicit MSyncFile(const SyncManagerMessage::SyncFile& file);
  explicit MSyncFile(const MSyncFile* other) : MSyncFile(*other) {}

  void load_from_sql(const QSqlRecord& record);

  // The positions of the columns in a result, taken once per statement so that every row is
  // read by position (-1: the result lacks the column).
  struct Columns {
    explicit Columns(const QSqlRecord& record);
    int id, remotepath, remotesize, localpath, localsize, created, modified, checksum, state, revision, uuid,
        folderid, newpath;
  };
  template <typename Query>
  static MSyncFile fromRow(const Query& q, const Columns& c) {
    MSyncFile f;
    f.mValid = true;
    f.read([&q](int i) { return q.value(i); }, c);
    return f;
  }

  void setLocalPath(const QString& path) { mLocalPath = path; }
  void setRemotePath(const QString& path) { mRemotePath = path; }
  void setChecksum(const QString& checksum) { mChecksum = checksum; }
  void setRemoteSize(qint64 size) { mRemoteSize = size; }
  void setLocalSize(qint64 size) { mLocalSize = size; }
  void setModified(qint64 seconds) { mModified = seconds; }
  void setCreated(qint64 seconds) { mCreated = seconds; }
  void setFolderId(qint64 id) { mFolderId = id; }
  void setUuid(const QUuid& uuid) { mUuid = uuid; }
  void setRevision(int revision) { mRevision = revision; }
  void setLocalState(LocalFileState state) { mLocalState = state; }
  void setDatabaseID(int id) { mDatabaseID = id; }

  bool isValid() const { return mValid; }
  bool isDownloading() const { return mLocalState == DownloadingFileState; }
  bool isUploading() const { return mLocalState == UploadingFileState; }
  bool isUpdated() const { return mLocalState == UpdatedFileState; }
  bool isRenaming() const { return !mNewPath.isEmpty(); }
  QString newPath() const { return mNewPath; }

  QString fileName() const;
  QString folderPath() const;

  void setRenaming(const QFileInfo& info);
  void cancelRename() { mNewPath.clear(); }
  bool setRenameCompleted(const QFileInfo& info, const QString& remotePath);
  // Carries the file into a renamed folder; the two roots are accepted for the callers'
  // convenience and not needed.
  void setNewPath(const QString& localFolder, const QString& remoteFolder, const QString& localRoot,
                  const QString& remoteRoot);

  QString toString() const;

 private:
  void read(const std::function<QVariant(int)>& value, const Columns& c);

 public:
  QString mRemotePath;
  QString mLocalPath;
  qint64 mRemoteSize = 0;
  qint64 mLocalSize = 0;
  QString mChecksum;
  qint64 mCreated = 0;
  qint64 mModified = 0;
  qint64 mDatabaseID = 0;
  qint64 mFolderId = 0;
  qint64 mUpdated = 0;
  QString mNewPath;
  QUuid mUuid;
  qint32 mRevision = 0;
  bool mValid = false;
  LocalFileState mLocalState = InvalidFileState;
};

// True when the file's modification time (whole seconds) or size differs from the row.
bool has_changed(const MSyncFile& file, const QFileInfo& info);
// The same for what lstat gave; `status` null when the path could not be read.
bool has_changed(const MSyncFile& file, const Platform::FileStatus* status);

}  // namespace MSync
