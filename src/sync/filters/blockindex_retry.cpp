// The retry schedule of the block index: a pass every retry interval, with back-off.
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/filters/filterlogs_p.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/database/msyncdatabase.h"
#include "sync/events/syncevents.h"
#include "sync/filters/blockindex.h"
#include "sync/filters/confine.h"

namespace MSync {

namespace {
const MLogger::Logger& blockindexretryLog() { return detail::blockIndexLog(); }
// The wait between batches is the mean attempt count in whole steps of this length, so blocks that
// keep failing are tried less often.
constexpr qint64 kAttemptStepMs = 60000;
// Longest wait, reached once the mean attempt count is 60; higher counts add nothing.
constexpr qint64 kMaxDelayMs = 3600000;
}  // namespace

// One pass: settles the blocks that need no transfer, sorts the rest by direction and starts at
// most one batch, whose results come in through ReportUploadResult or ReportDownloadResult.
void BlockIndex::tick() {
  blockindexretryLog().trace(QStringLiteral("%1 => %2").arg(QLatin1String(Q_FUNC_INFO)).arg(mBlocks.size()));
  QList<Block*> uploads;
  QList<Block*> downloads;
  qint64 count = 0;
  qint64 attempts = 0;
  MDao::MSyncDatabase* db = mContext ? mContext->mDatabase.get() : nullptr;
  // A copy of the values, because dropBlock takes blocks out of the index during the walk.
  const QList<Block*> visit = mBlocks.values();
  for (Block* block : visit) {
    ++count;
    attempts += block->Attempts();
    if (block->isDelete()) {
      if (AttemptClear(*block)) {
        dropBlock(block, true, "Failed to remove block from database %1");
      } else if (!db || !db->UpdateBlock(*block)) {
        blockindexretryLog().error(QStringLiteral("Unable to update block %1").arg(block->toString()));
      }
      continue;
    }
    // With nothing on disk there is nothing left to send, so the block goes. A dangling link still
    // counts as present.
    if ((block->isUpload() || block->isCapacityError()) && !somethingAt(block->Path())) {
      dropBlock(block, true, "Failed to remove block from database %1");
      continue;
    }
    // While results are still due in one direction, its blocks sit out the pass; the other
    // direction is not held up.
    if ((block->isUpload() && mUploadsInFlight > 0) || (block->isDownload() && mDownloadsInFlight > 0) ||
        block->IsBusy())
      continue;
    // A block whose root is absent waits without an attempt being counted. Once the root exists,
    // the type tells which way to retry.
    if (block->isMissingRoot()) {
      if (FileSystem::exists(FileSystem::get_root(block->Path()))) {
        if (block->Type() == BlockMissingDRoot) {
          blockindexretryLog().trace(QStringLiteral("Root exists so adding download back %1").arg(block->Path()));
          downloads << block;
        } else {
          blockindexretryLog().trace(QStringLiteral("Root exists so adding upload path back %1").arg(block->Path()));
          uploads << block;
        }
      }
    } else if (block->isDownload()) {
      downloads << block;
    } else if (block->isUpload()) {
      uploads << block;
    }
  }
  if (count > 0) {
    // Whole-number division: 5 attempts over 2 blocks give 2 steps, 120000 ms, while 1 attempt
    // over 3 blocks gives no wait. Blocks dropped above are still in the mean.
    const qint64 delay = qMin((attempts / count) * kAttemptStepMs, kMaxDelayMs);
    // Uploads go first, and a pass that starts them leaves the downloads for a later one. The
    // clocks are separate, so downloads may go while uploads still wait.
    if (elapsed(mUploadClock) > delay && !uploads.isEmpty())
      AttemptUploads(uploads);
    else if (elapsed(mDownloadClock) > delay && !downloads.isEmpty())
      AttemptDownloads(downloads);
    if (!downloads.isEmpty())
      blockindexretryLog().trace(QStringLiteral("%1 %2ms left of %3")
                      .arg(QLatin1String(Q_FUNC_INFO))
                      .arg(delay - elapsed(mDownloadClock))
                      .arg(delay));
  }
  if (mBlocks.isEmpty()) stopTimer("NOPE1");
  UpdateState();
}

void BlockIndex::Pause() {
  BlockIndex* self = Instance();
  if (self->timerActive()) self->stopTimer("NOPE2");
}

void BlockIndex::Resume() {
  BlockIndex* self = Instance();
  if (self->mBlocks.isEmpty()) return;
  blockindexretryLog().trace(QStringLiteral("Resuming %1 blocks").arg(self->mBlocks.size()));
  self->tick();
  if (self->mTimer) self->mTimer->start();
  ClearBusy();
}

// Makes the blocks of both directions eligible again. The counts must be zeroed along with the
// busy marks, or tick would go on skipping those blocks; the restarted clocks make the next pass
// measure its delay from now.
void BlockIndex::ClearBusy() {
  BlockIndex* self = Instance();
  for (Block* block : qAsConst(self->mBlocks))
    if (block->isUpload() || block->isDownload()) block->SetBusy(false);
  self->mUploadsInFlight = 0;
  self->mDownloadsInFlight = 0;
  self->restartUploadClock();
  self->restartDownloadClock();
}

void BlockIndex::ReleaseUploadBlocks() {
  BlockIndex* self = Instance();
  // Back-off does not apply here: the only brake is 20 seconds on the upload clock.
  if (self->elapsed(self->mUploadClock) < 20000) return;
  QList<Block*> list;
  for (Block* block : qAsConst(self->mBlocks))
    if (block->isUpload() || block->isCapacityError()) list << block;
  if (!list.isEmpty()) self->AttemptUploads(list);
}

// True means the block is done with and the caller should drop it; false means it was marked busy
// and belongs in the batch. The attempt is counted here, at the start, so a failure report must
// not count it again.
bool BlockIndex::AttemptUpload(Block& block) {
  if (!somethingAt(block.Path())) return true;
  switch (block.Type()) {
    case BlockedUploadFile:
    case BlockedUploadCapacity:
    case BlockWriteLock:
    case BlockMissingURoot:
      block.AddAttempt();
      block.SetBusy(true);
      return false;
    default:
      blockindexretryLog().error(QStringLiteral("Unable to upload this block : %1").arg(block.toString()));
      return true;
  }
}

void BlockIndex::AttemptUploads(QList<Block*>& list) {
  auto* batch = new MUploadEvent(true);
  for (auto it = list.begin(); it != list.end();) {
    Block* block = *it;
    if (!AttemptUpload(*block)) {
      batch->AddToUploadEvent(block->Path());
      ++it;
      continue;
    }
    dropBlock(block, true, nullptr);
    // Dropped blocks leave the list as well, since its final size becomes the number of results to
    // wait for.
    it = list.erase(it);
  }
  // Set before the signal: a directly connected receiver could report results during the emit, and
  // each one lowers this count.
  mUploadsInFlight = list.size();
  emit TryBlockedUpload(batch);
}

void BlockIndex::AttemptDownloads(QList<Block*>& list) {
  blockindexretryLog().trace(QStringLiteral("void MSync::BlockIndex::AttemptDownloads(QList<MSync::Block *> &)"));
  auto* batch = new MDownloadEvent(true);
  for (Block* block : list) {
    // Without its transfer record a block cannot be put in the batch, so it is neither marked busy
    // nor counted. That is why the in-flight count comes from the batch and not from the list.
    if (!block->data()) {
      blockindexretryLog().trace(QStringLiteral("dlid %1").arg(block->toString()));
      continue;
    }
    batch->addFile(*static_cast<SyncManagerMessage::SyncFile*>(block->data()));
    block->SetBusy(true);
  }
  mDownloadsInFlight = batch->count();
  emit TryBlockedDownload(batch);
}

void BlockIndex::ReportUploadResult(const QString& path, bool ok) {
  BlockIndex* self = Instance();
  Block* block = self->mBlocks.value(path);
  if (!block) return;
  --self->mUploadsInFlight;
  MDao::MSyncDatabase* db = self->mContext ? self->mContext->mDatabase.get() : nullptr;
  if (!ok) {
    // The block stays for another try, and saving it keeps the attempt counted in AttemptUpload.
    block->SetBusy(false);
    if (!db || !db->UpdateBlock(*block)) blockindexretryLog().error(QStringLiteral("Unable to update block %1").arg(block->toString()));
  } else {
    self->dropBlock(block, true, "Failed to remove block from database %1");
  }
  self->UpdateState();
  if (self->mBlocks.isEmpty()) self->stopTimer("NOPE3");
  // The delay runs from the latest result, not from the start of the batch.
  self->restartUploadClock();
}

bool BlockIndex::ReportDownloadResult(const QString& path, bool ok) {
  BlockIndex* self = Instance();
  Block* block = self->mBlocks.value(path);
  if (!block) return false;
  --self->mDownloadsInFlight;
  MDao::MSyncDatabase* db = self->mContext ? self->mContext->mDatabase.get() : nullptr;
  if (!ok) {
    self->update_download_block(path);
    // Downloads count an attempt when they fail, uploads when they start.
    block->AddAttempt();
    block->SetBusy(false);
    if (!db || !db->UpdateBlock(*block)) blockindexretryLog().error(QStringLiteral("Unable to update block %1").arg(block->toString()));
  } else {
    self->dropBlock(block, true, "Failed to remove block from database %1");
  }
  self->UpdateState();
  if (self->mBlocks.isEmpty()) self->stopTimer("NOPE4");
  self->restartDownloadClock();
  return true;
}

}  // namespace MSync
