/*
 * Keeps blocked sync operations in memory by path, mirrors them in the sync database and signals
 * each change. Initialize binds the context, creates the retry timer and decides which stored rows
 * live on. AddBlockedEvent then takes new blocks through a path check, a duplicate check and, for
 * deletes, an immediate attempt, before storing, announcing and keeping them. For most download
 * kinds it also asks the account for the current revision, and the answer later refreshes the file
 * row and the block's transfer record. The path queries read only the in-memory map, while the
 * tray counts are recomputed by UpdateState after changes.
 */
#include "sync/filters/blockindex.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>

#include "common/errorhub.h"
#include "common/filesystem.h"
#include "common/mlogger.h"
#include "sync/filters/filterlogs_p.h"
#include "protocol/core/stub.h"
#include "sync/core/msynccontext.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/confine.h"
#include "sync/intake/mignorelist.h"

namespace MSync {

BlockIndex* BlockIndex::mInstance = nullptr;
// True between Initialize and reset. A late answer from the account checks it before touching the
// index.
bool BlockIndex::mActive = false;

namespace {
const MLogger::Logger& blockindexLog() { return detail::blockIndexLog(); }

// Counts from the first call, so only differences between two readings mean anything. Changes to
// the system time do not disturb them.
qint64 monotonicMs() {
  static QElapsedTimer timer;
  if (!timer.isValid()) timer.start();
  return timer.elapsed();
}
std::function<qint64()>& clock() {
  static std::function<qint64()> c = monotonicMs;
  return c;
}
int& retryInterval() {
  static int ms = 30000;
  return ms;
}

// Null when there is no context or no database, so callers must test the result before use.
MDao::MSyncDatabase* database(const std::shared_ptr<msynccontext>& context) {
  return context ? context->mDatabase.get() : nullptr;
}
}  // namespace

// An empty function brings the monotonic clock back.
void BlockIndex::setClock(std::function<qint64()> c) { clock() = c ? std::move(c) : monotonicMs; }
// Takes effect at the next Initialize, the point where the timer is given its interval.
void BlockIndex::setRetryInterval(int ms) { retryInterval() = ms; }

BlockIndex::BlockIndex(std::shared_ptr<msynccontext> context) : mContext(std::move(context)) {}

// Block has no destructor that frees its transfer record, so the record must go before the block
// does.
BlockIndex::~BlockIndex() {
  for (Block* block : qAsConst(mBlocks)) {
    block->updateData(nullptr);
    delete block;
  }
}

// Before Initialize this creates an index with an empty context and no timer, so queries can be
// asked early and simply find no blocks.
BlockIndex* BlockIndex::Instance() {
  if (!mInstance)
    mInstance = new BlockIndex(std::make_shared<msynccontext>(std::make_shared<syncdata>()));
  return mInstance;
}

void BlockIndex::reset() {
  delete mInstance;
  mInstance = nullptr;
  mActive = false;
}

// A negative start marks a clock that was never started and counts as no time passed.
qint64 BlockIndex::elapsed(qint64 start) const { return start < 0 ? 0 : clock()() - start; }
void BlockIndex::restartUploadClock() { mUploadClock = clock()(); }
void BlockIndex::restartDownloadClock() { mDownloadClock = clock()(); }

// Calling start() on a running QTimer begins its interval again, so without the check a steady
// flow of new blocks would keep pushing the next tick back.
void BlockIndex::startTimerIfIdle() {
  if (mTimer && !mTimer->isActive()) mTimer->start();
}

void BlockIndex::stopTimer(const char* why) {
  blockindexLog().trace(QLatin1String(why));
  if (mTimer) mTimer->stop();
}

// Download kinds are checked against the account's root, the others against the local one. The
// root itself, a path ending in a slash and an unclean relative part are refused.
bool BlockIndex::verify_block_path(const Block& block) const {
  const std::shared_ptr<syncdata> data = mContext ? mContext->data() : nullptr;
  if (!data) return false;
  const QString root = block.isDownload() ? data->remote : data->local;
  if (!path_is_below(root, block.Path())) return false;
  QString base = root;
  // With the slash cut, "/sync/" becomes "/sync", and skipping 5 + 1 characters of "/sync/a.txt"
  // leaves "a.txt".
  if (base.length() > 1 && base.endsWith(QLatin1Char('/'))) base.chop(1);
  return relative_is_clean(block.Path().mid(base.length() + 1)) && !block.Path().endsWith(QLatin1Char('/'));
}

// A missing database counts as a failure. A null failureText keeps the failure quiet.
void BlockIndex::removeStoredRow(const Block& block, const char* failureText) {
  MDao::MSyncDatabase* db = database(mContext);
  if ((!db || !db->RemoveBlock(block)) && failureText)
    blockindexLog().error(QString::fromLatin1(failureText).arg(block.toString()));
}

// The pointer is dead afterwards. The signal goes out before the record is freed because its copy
// of the block points at the same record.
void BlockIndex::dropBlock(Block* block, bool announce, const char* failureText) {
  removeStoredRow(*block, failureText);
  if (announce) emit removed(*block);
  // Another block may have taken this path in the meantime, and its entry must stay.
  if (mBlocks.value(block->Path()) == block) mBlocks.remove(block->Path());
  block->updateData(nullptr);
  delete block;
}

// An existing index is reused, so receivers connected to its signals stay connected. On a false
// return the context and timer are already in place, but no stored block was loaded. The timer is
// created here without being started.
bool BlockIndex::Initialize(std::shared_ptr<msynccontext> context) {
  if (mInstance)
    mInstance->mContext = std::move(context);
  else
    mInstance = new BlockIndex(std::move(context));
  BlockIndex* self = mInstance;
  delete self->mTimer;
  self->mTimer = new QTimer(self);
  self->mTimer->setInterval(retryInterval());
  connect(self->mTimer, &QTimer::timeout, self, &BlockIndex::tick);
  mActive = true;

  MDao::MSyncDatabase* db = database(self->mContext);
  QList<Block> stored;
  if (!db || !db->GetBlockers(&stored)) return false;
  for (const Block& block : stored) {
    // A row naming a path outside the sync folder (or an unclean one) is never acted on.
    if (!self->verify_block_path(block) || block.Type() == InvalidBat) {
      blockindexLog().warn(QStringLiteral("Dropping stored block outside the sync folder %1").arg(block.toString()));
      db->RemoveBlock(block);
      continue;
    }
    // Transfer blocks do not carry over into a new run: their rows are deleted and their removal
    // is announced. An upload or capacity block stays in memory only if its row could not be
    // deleted.
    if (block.isUpload() || block.isCapacityError()) {
      if (!db->RemoveBlock(block)) self->mBlocks.insert(block.Path(), new Block(block));
      emit self->removed(block);
    } else if (block.isDownload() || block.isMissingRoot()) {
      if (!db->RemoveBlock(block)) blockindexLog().warn(QStringLiteral("unable to remove dl block %1").arg(block.toString()));
      blockindexLog().debug(QStringLiteral("Removed block %1").arg(block.toString()));
      emit self->removed(block);
    } else {
      // Reached by blocked deletes and write locks, the kinds that survive a restart.
      self->mBlocks.insert(block.Path(), new Block(block));
    }
  }
  self->UpdateState();
  return true;
}

namespace {
// The problem row of an unreadable remote root, which no stored block has: its own id.
constexpr qint64 kRemoteRootRowId = -2;
bool g_remoteRootUnreadable = false;
QString g_remoteRoot;
}  // namespace

// Repeated reports are ignored until the row is cleared, so the first reason stays on show. The
// root is remembered because ClearRemoteRootUnreadable must announce a row with the same path and
// id.
void BlockIndex::ReportRemoteRootUnreadable(const QString& remoteRoot, const QString& why) {
  if (g_remoteRootUnreadable) return;
  g_remoteRootUnreadable = true;
  g_remoteRoot = remoteRoot;
  Block row(BlockMissingDRoot, remoteRoot, nullptr);
  row.SetBlockId(kRemoteRootRowId);
  row.SetText(QObject::tr("The sync folder on your account cannot be read (%1). Nothing is changed on either side "
                          "until it can be read again.")
                  .arg(why));
  emit Instance()->added(row);
}

void BlockIndex::ClearRemoteRootUnreadable() {
  if (!g_remoteRootUnreadable) return;
  g_remoteRootUnreadable = false;
  Block row(BlockMissingDRoot, g_remoteRoot, nullptr);
  row.SetBlockId(kRemoteRootRowId);
  emit Instance()->removed(row);
}

// Takes over the block's transfer record: on every way out it is kept, freed or shared with the
// block already held.
void BlockIndex::AddBlockedEvent(Block block) {
  BlockIndex* self = Instance();
  if (!self->verify_block_path(block)) {
    blockindexLog().error(QStringLiteral("Invalid blocked event added %1").arg(block.toString()));
    block.updateData(nullptr);
    return;
  }
  if (block.Type() == BlockedUploadCapacity)
    Errorhub::get()->report(Error(Error::CapacityError, QString()), QString());
  if (block.isDownload() && block.Type() != BlockNoSpaceOnDevice) self->update_download_block(block.Path());
  // Capacity and download blocks do not count as duplicates here, so a newer block on the same
  // path gets through and replaces them further down.
  if (self->AlreadyHasBlock(block.Path())) {
    if (block.isUpload()) {
      // A repeated upload block ends the busy state of the one kept. The look-up can be null,
      // since a path below a blocked folder delete also counts as already blocked.
      if (Block* kept = self->mBlocks.value(block.Path()); kept && kept->IsBusy()) kept->SetBusy(false);
    } else {
      blockindexLog().warn(QStringLiteral("Duplicate block %1").arg(block.toString()));
    }
    // The refused copy's transfer record is nobody's unless the kept block shares it.
    Block* kept = self->mBlocks.value(block.Path());
    if (block.data() && (!kept || kept->data() != block.data())) block.updateData(nullptr);
    return;
  }
  // A delete that succeeds now, or whose target is already gone, leaves no trace in the index.
  // Otherwise the failed attempt is already counted in the block that gets stored.
  if (block.isDelete() && self->AttemptClear(block)) return;

  MDao::MSyncDatabase* db = database(self->mContext);
  // If the insert fails, a row with the same kind and path may already exist, and its id is
  // adopted. Without one the block is still kept, in memory only.
  if (db && !db->AddBlock(block)) {
    QList<Block> stored;
    if (db->GetBlockers(&stored))
      for (const Block& row : stored)
        if (row == block) block.SetBlockId(row.BlockID());
    if (block.BlockID() == -1) blockindexLog().error(QStringLiteral("Unable to add block to database %1").arg(block.toString()));
  }
  emit self->added(block);
  if (Block* old = self->mBlocks.value(block.Path())) {
    // The old and new block can share one transfer record. Freeing it here would leave the new
    // block with a dangling pointer.
    if (old->data() != block.data()) old->updateData(nullptr);
    delete old;
  }
  self->mBlocks.insert(block.Path(), new Block(block));
  self->startTimerIfIdle();
  self->UpdateState();
  self->restartDownloadClock();
  self->restartUploadClock();
}

bool BlockIndex::HasBlocks() { return !Instance()->mBlocks.isEmpty(); }

BlockActionType BlockIndex::GetBlockType(const QString& path) {
  Block* block = Instance()->mBlocks.value(path);
  return block ? block->Type() : InvalidBat;
}

// The added slash keeps siblings out: for "/a" the prefix "/a/" matches "/a/b" but not "/ab". Keys
// with a common prefix lie together in the ordered map, so the walk can stop at the first one that
// differs.
QList<Block*> BlockIndex::blocksInside(const QString& path) const {
  QList<Block*> inside;
  const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  for (auto it = mBlocks.lowerBound(prefix); it != mBlocks.end() && it.key().startsWith(prefix); ++it)
    if (it.key().length() > prefix.length()) inside << it.value();
  return inside;
}

// Costs one look-up per path level, whatever the number of blocks. With a folder delete blocked on
// "/s/a", the path "/s/a/b/c" is matched on the second step up, after "/s/a/b".
bool BlockIndex::ShouldIgnorePath(const QString& path) {
  BlockIndex* self = Instance();
  if (Block* block = self->mBlocks.value(path); block && block->Blocks(path)) return true;
  // A blocked folder delete covers everything below it: only the path's own ancestors can hold one.
  for (QString up = parent_of(path); !up.isEmpty(); up = parent_of(up))
    if (Block* block = self->mBlocks.value(up); block && block->Type() == BlockedDeleteFolder) return true;
  return false;
}

bool BlockIndex::MatchesBlock(const QString& path) {
  for (Block* block : Instance()->blocksInside(path))
    if (block->isUpload() || block->isCapacityError()) return true;
  return false;
}

bool BlockIndex::MatchedBlockDownload(const QString& path) {
  for (Block* block : Instance()->blocksInside(path))
    if (block->isDownload()) return true;
  return false;
}

bool BlockIndex::HasMissingRootBlocks() { return NumMissingRootBlocks() > 0; }

int BlockIndex::NumMissingRootBlocks() {
  int count = 0;
  for (Block* block : qAsConst(Instance()->mBlocks))
    if (block->isMissingRoot()) ++count;
  return count;
}

// Relies on the counts of the last UpdateState: when they are all zero it neither publishes nor
// starts the timer.
void BlockIndex::Poke() {
  BlockIndex* self = Instance();
  if (self->mState.IsUpdated()) return;
  self->UpdateState();
  if (!self->mBlocks.isEmpty()) self->startTimerIfIdle();
}

// Decides whether AddBlockedEvent refuses a block, which is a different question from
// ShouldIgnorePath. A folder delete on the path itself is no duplicate here, but one on an
// ancestor is.
bool BlockIndex::AlreadyHasBlock(const QString& path) const {
  if (Block* block = mBlocks.value(path)) {
    switch (block->Type()) {
      case BlockedDeleteFile:
      case BlockedUploadFile:
      case BlockMissingDRoot:
      case BlockWriteLock:
      case BlockMissingURoot:
        return true;
      default:
        break;
    }
  }
  for (QString up = parent_of(path); !up.isEmpty(); up = parent_of(up))
    if (Block* block = mBlocks.value(up); block && block->Type() == BlockedDeleteFolder) return true;
  return false;
}

// True means there is nothing left to retry, which includes a block that is no delete at all.
// False tells the caller to keep the block.
bool BlockIndex::AttemptClear(Block& block) {
  if (!block.isDelete()) {
    blockindexLog().error(QStringLiteral("Invalid block for clear : %1").arg(block.toString()));
    return true;
  }
  const QString path = block.Path();
  if (!somethingAt(path)) return true;
  // Counted before the confinement check, so a refused delete also raises the attempt number.
  block.AddAttempt();
  const std::shared_ptr<syncdata> data = mContext ? mContext->data() : nullptr;
  if (!data || !confinedBelow(data->local, path)) {
    blockindexLog().error(QStringLiteral("Refusing to delete outside the sync folder %1").arg(path));
    return false;
  }
  // The engine's own delete: its file-system echo must not come back as the user's change.
  if (mContext && mContext->mIgnoreList) mContext->mIgnoreList->addBusyPath(path, LocalDelete);
  // The item goes to the Trash or stays: a user's file is never unlinked for good. A refusal
  // keeps the block, with the attempt counted, for the next pass.
  if (FileSystem::remove(path, false)) return !somethingAt(path);
  if (!somethingAt(path)) return true;
  if (block.Type() == BlockedDeleteFolder)
    blockindexLog().warn(QStringLiteral("Failed attempt %2 to clear %3. e:%1")
                   .arg(QStringLiteral("Y"))
                   .arg(block.Attempts())
                   .arg(path));
  return false;
}

// Recounts from zero, so the totals cannot drift from the map. Write locks are not counted, and
// lack of space is added to the failed downloads along with the 404s.
void BlockIndex::UpdateState() {
  BlockState state;
  for (Block* block : qAsConst(mBlocks)) {
    switch (block->Type()) {
      case BlockedDeleteFolder: ++state.folderDeletes; break;
      case BlockedDeleteFile: ++state.fileDeletes; break;
      case BlockedUploadFile: ++state.uploads; break;
      case BlockedUploadCapacity: ++state.capacityUploads; break;
      case BlockedDownload: ++state.downloads; break;
      case BlockedDownload404:
      case BlockNoSpaceOnDevice: ++state.failedDownloads; break;
      case BlockMissingDRoot:
      case BlockMissingURoot: ++state.missingRoots; break;
      default: break;
    }
  }
  // Set before the signal, so a receiver that calls state() sees the new counts.
  mState = state;
  emit StateChanged(std::make_shared<BlockState>(state));
}

// The answer may arrive after the index was reset or replaced, so the callback captures just the
// path and fetches the instance again.
void BlockIndex::update_download_block(const QString& remotePath) {
  std::shared_ptr<Mftp::stub> stub = mContext ? mContext->mftp() : nullptr;
  if (!stub) return;
  stub->get(remotePath, [remotePath](Mftp::File file, Error error) {
    if (error.type() != Error::NoError) {
      blockindexLog().warn(QStringLiteral("file_data_update failed : %1 : %2").arg(remotePath, error.errorString()));
      return;
    }
    if (!mActive || !mInstance) return;
    BlockIndex* self = mInstance;
    MDao::MSyncDatabase* db = database(self->mContext);
    if (!db) return;
    MSyncFile row = db->getFileByRemotePath(remotePath);
    if (!row.isValid()) {
      blockindexLog().warn(QStringLiteral("Unable to get valid remote after block confirm for : %1").arg(remotePath));
      return;
    }
    const Mftp::Revision current = file.currentRevision();
    // An answer without a revision number or checksum must not overwrite the stored row.
    if (current.number <= 0 || current.md5.isEmpty()) {
      blockindexLog().warn(QStringLiteral("Invalid current from remote for : %1").arg(remotePath));
      return;
    }
    row.setChecksum(current.md5);
    row.setRevision(current.number);
    row.setRemoteSize(current.size);
    row.setLocalSize(current.size);
    // A time the answer lacks keeps the stored one rather than turning into 1970.
    if (current.modified.isValid()) row.setModified(current.modified.toSecsSinceEpoch());
    if (current.created.isValid()) row.setCreated(current.created.toSecsSinceEpoch());
    if (!db->updateFileById(row)) {
      blockindexLog().warn(QStringLiteral("Unable to update current for block : %1").arg(remotePath));
      return;
    }
    blockindexLog().trace(QStringLiteral("update after block : %1 : %2").arg(remotePath, row.toString()));
    // The block may have been dropped while the request was running. The file row keeps its update
    // in that case.
    Block* block = self->mBlocks.value(remotePath);
    if (!block) {
      blockindexLog().warn(QStringLiteral("no such block for remote update : %1").arg(row.mLocalPath));
      return;
    }
    // Must be a heap SyncFile, because updateData deletes it through that type. The block owns it
    // from the updateData call on, which also frees the record it replaces.
    auto* transfer = new SyncManagerMessage::SyncFile;
    transfer->localpath = row.mLocalPath;
    transfer->remotepath = row.mRemotePath;
    transfer->checksum = row.mChecksum;
    transfer->size = row.mRemoteSize;
    transfer->revision = row.mRevision;
    transfer->modified = static_cast<uint>(row.mModified);
    transfer->created = static_cast<uint>(row.mCreated);
    transfer->uuid = row.mUuid.toString();
    block->updateData(transfer);
    blockindexLog().trace(QStringLiteral("update block timer[%2][%3ms] %1")
                    .arg(remotePath, self->timerActive() ? QStringLiteral("active") : QStringLiteral("inactive"))
                    .arg(self->mTimer ? self->mTimer->interval() : 0));
  });
}

}  // namespace MSync
