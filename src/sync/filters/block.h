#pragma once

#include <QMetaType>
#include <QSqlRecord>
#include <QString>
#include <memory>

namespace MSync {

// The kinds of blocked operation. The names are the texts stored in the sync database, so
// the mapping binds every version of the client that reads the same file.
enum BlockActionType {
  InvalidBat = 0,
  BlockedDeleteFile = 1,
  BlockedDeleteFolder = 2,
  BlockedUploadFile = 3,
  BlockedUploadCapacity = 4,
  BlockedDownload404 = 5,
  BlockedDownload = 6,
  BlockMissingDRoot = 7,
  BlockWriteLock = 8,
  BlockMissingURoot = 9,
  BlockNoSpaceOnDevice = 10,
};

QString BlockActionTypeToString(BlockActionType type);
// Exact and case-sensitive; InvalidBat for any other text.
BlockActionType BlockActionTypeFromString(const QString& text);
// The block kinds of the synchronisation-errors model use the same numbers.
int to_model_type(BlockActionType type);

// One operation that keeps failing and is retried later. Copied by value; copies share the
// opaque transfer record, which the copy kept by the block index owns.
class Block {
 public:
  Block() = default;
  Block(BlockActionType type, const QString& path, void* data);
  explicit Block(const QSqlRecord& row);

  void SetBusy(bool busy) { mBusy = busy; }
  bool IsBusy() const { return mBusy; }
  void updatePath(const QString& path) { mPath = path; }
  // Frees the transfer record held so far. Only the index's own copy may call this.
  void updateData(void* data);
  void* data() const { return mData; }
  void AddAttempt();
  void SetBlockId(qint64 id) { mBlockId = id; }
  qint64 BlockID() const { return mBlockId; }
  int Attempts() const { return mAttempts; }
  qint64 LastAttempt() const { return mLastAttempt; }
  QString Path() const { return mPath; }
  BlockActionType Type() const { return mType; }
  // Why the operation is held, for the problem list; empty for the kind's own text. Kept for
  // the run only: a block read back from the database has none.
  void SetText(const QString& text) { mText = text; }
  QString Text() const { return mText; }

  // Whether this block holds back an operation on `path`.
  bool Blocks(const QString& path) const;
  bool operator==(const Block& other) const { return mType == other.mType && mPath == other.mPath; }

  bool isDelete() const { return mType == BlockedDeleteFile || mType == BlockedDeleteFolder; }
  bool isUpload() const { return mType == BlockedUploadFile; }
  bool isCapacityError() const { return mType == BlockedUploadCapacity; }
  bool isDownload() const {
    return mType == BlockedDownload404 || mType == BlockedDownload || mType == BlockNoSpaceOnDevice;
  }
  bool isMissingRoot() const { return mType == BlockMissingDRoot || mType == BlockMissingURoot; }
  // Download-side blocks carry a heap SyncManagerMessage::SyncFile as their data.
  bool carriesTransfer() const { return isDownload() || mType == BlockMissingDRoot; }

  QString toString() const;

 private:
  qint32 mAttempts = 0;
  qint64 mLastAttempt = 0;
  qint64 mBlockId = -1;
  QString mPath;
  QString mText;
  BlockActionType mType = InvalidBat;
  bool mBusy = false;
  void* mData = nullptr;
};

// Counts of blocks by kind, as shown by the tray.
struct BlockState {
  qint32 folderDeletes = 0;
  qint32 fileDeletes = 0;
  qint32 uploads = 0;
  qint32 capacityUploads = 0;
  qint32 downloads = 0;
  qint32 failedDownloads = 0;
  qint32 missingRoots = 0;

  bool IsUpdated() const {
    return folderDeletes == 0 && fileDeletes == 0 && uploads == 0 && capacityUploads == 0 &&
           downloads == 0 && failedDownloads == 0 && missingRoots == 0;
  }
};

}  // namespace MSync

Q_DECLARE_METATYPE(MSync::Block)
Q_DECLARE_METATYPE(std::shared_ptr<MSync::BlockState>)
