#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "sync/filters/block.h"

namespace MSync {

class msynccontext;
class MUploadEvent;
class MDownloadEvent;

// The kept blocks by path: ordered, for the blocks of a subtree, and hashed, so that the
// question asked of every change (is this path blocked?) costs one hash look-up however many
// blocks are kept. Both always hold the same blocks.
class BlockMap {
 public:
  using const_iterator = QMap<QString, Block*>::const_iterator;
  Block* value(const QString& path) const { return mByPath.value(path); }
  void insert(const QString& path, Block* block) {
    mOrdered.insert(path, block);
    mByPath.insert(path, block);
  }
  int remove(const QString& path) {
    mByPath.remove(path);
    return mOrdered.remove(path);
  }
  bool isEmpty() const { return mOrdered.isEmpty(); }
  int size() const { return mOrdered.size(); }
  QList<Block*> values() const { return mOrdered.values(); }
  const_iterator lowerBound(const QString& path) const { return mOrdered.lowerBound(path); }
  const_iterator begin() const { return mOrdered.cbegin(); }
  const_iterator end() const { return mOrdered.cend(); }

 private:
  QMap<QString, Block*> mOrdered;
  QHash<QString, Block*> mByPath;
};

// The one process-wide index of blocked sync operations. It keeps every block in memory,
// ordered by path so that "inside a folder" questions read only that folder's range, mirrors
// the blocks in the sync database, publishes their counts and retries them with back-off.
// Sync thread only; no lock.
class BlockIndex : public QObject {
  Q_OBJECT

 public:
  static BlockIndex* Instance();
  static void reset();
  static bool Initialize(std::shared_ptr<msynccontext> context);

  static void AddBlockedEvent(Block block);
  static bool HasBlocks();
  static BlockActionType GetBlockType(const QString& path);
  static bool ShouldIgnorePath(const QString& path);
  // An upload or capacity block lies strictly inside `path`.
  static bool MatchesBlock(const QString& path);
  // A download block lies strictly inside `path`.
  static bool MatchedBlockDownload(const QString& path);
  // The check could not list the sync folder on the account: one row of the problem list says
  // so until a listing succeeds again. It is no blocked operation: nothing is stored or retried.
  static void ReportRemoteRootUnreadable(const QString& remoteRoot, const QString& why);
  static void ClearRemoteRootUnreadable();
  static bool HasMissingRootBlocks();
  static int NumMissingRootBlocks();
  static void Poke();

  // The retry schedule.
  static void Pause();
  static void Resume();
  static void ClearBusy();
  static void ReleaseUploadBlocks();
  static void ReportUploadResult(const QString& path, bool ok);
  static bool ReportDownloadResult(const QString& path, bool ok);

  // Milliseconds of a monotonic clock; tests replace it to step through the back-off.
  static void setClock(std::function<qint64()> clock);
  static void setRetryInterval(int ms);

  void UpdateState();
  void update_download_block(const QString& remotePath);
  bool AlreadyHasBlock(const QString& path) const;
  bool AttemptClear(Block& block);
  bool verify_block_path(const Block& block) const;
  void AttemptUploads(QList<Block*>& list);
  bool AttemptUpload(Block& block);
  void AttemptDownloads(QList<Block*>& list);

  BlockState state() const { return mState; }
  bool timerActive() const { return mTimer && mTimer->isActive(); }
  int uploadsInFlight() const { return mUploadsInFlight; }
  int downloadsInFlight() const { return mDownloadsInFlight; }
  // Blocks by path, for the matcher, which edits them in place.
  BlockMap& blocks() { return mBlocks; }
  std::shared_ptr<msynccontext> context() const { return mContext; }
  // Restarts the clock that the upload back-off is measured from.
  void restartUploadClock();
  void restartDownloadClock();
  void runTick() { tick(); }

 signals:
  void TryBlockedUpload(MSync::MUploadEvent* event);
  void TryBlockedDownload(MSync::MDownloadEvent* event);
  void StateChanged(std::shared_ptr<MSync::BlockState> state);
  void added(MSync::Block b);
  void removed(MSync::Block b);

 private slots:
  void tick();

 private:
  explicit BlockIndex(std::shared_ptr<msynccontext> context);
  ~BlockIndex() override;

  // Drops a kept block: its row, its memory and its transfer record.
  void dropBlock(Block* block, bool announce, const char* failureText);
  void removeStoredRow(const Block& block, const char* failureText);
  qint64 elapsed(qint64 start) const;
  void startTimerIfIdle();
  void stopTimer(const char* why);
  // The kept blocks whose path lies strictly below `path`, in path order.
  QList<Block*> blocksInside(const QString& path) const;

  QTimer* mTimer = nullptr;
  BlockMap mBlocks;
  BlockState mState;
  std::shared_ptr<msynccontext> mContext;
  qint64 mUploadClock = -1;
  int mUploadsInFlight = 0;
  qint64 mDownloadClock = -1;
  int mDownloadsInFlight = 0;

  static BlockIndex* mInstance;
  static bool mActive;
};

}  // namespace MSync
