/*
 * Describes one held-back sync operation: it converts block kinds to and from their stored text,
 * restores a block from a database row, counts attempts and decides which paths the block covers.
 * A restored block starts idle and without a transfer record, since neither state has a column
 * here. The record hangs on an untyped pointer, so the block's kind decides whether it may be
 * freed as a SyncFile.
 */
#include "sync/filters/block.h"

#include <QDateTime>
#include <QDebug>
#include <QVariant>

#include "sync/core/syncmanagermessage.h"
#include "sync/core/syncpaths.h"

namespace MSync {

namespace {
// Indexed by the numeric value of BlockActionType, so the order must follow the enum. Changing a
// text makes rows already stored under it read back as InvalidBat.
const char* const kNames[] = {"InvalidBat",          "BlockedDeleteFile",  "BlockedDeleteFolder",
                              "BlockedUploadFile",   "BlockedUploadCapacity", "BlockedDownload404",
                              "BlockedDownload",     "BlockMissingDRoot",  "BlockWriteLock",
                              "BlockMissingURoot",   "BlockNoSpaceOnDevice"};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);

qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }
}  // namespace

// Values outside 1 to 10 give the InvalidBat text, so an 11 never reads past the table.
QString BlockActionTypeToString(BlockActionType type) {
  const int value = static_cast<int>(type);
  return QLatin1String(value > 0 && value < kCount ? kNames[value] : kNames[0]);
}

BlockActionType BlockActionTypeFromString(const QString& text) {
  for (int i = 1; i < kCount; ++i)
    if (text == QLatin1String(kNames[i])) return static_cast<BlockActionType>(i);
  return InvalidBat;
}

int to_model_type(BlockActionType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kCount ? value : 0;
}

Block::Block(BlockActionType type, const QString& path, void* data)
    : mPath(path), mType(type), mData(data) {}

// A missing column or a NULL leaves the member's default, so a row without mwc_id keeps the id -1.
Block::Block(const QSqlRecord& row) {
  auto value = [&row](const char* name) {
    const int index = row.indexOf(QLatin1String(name));
    return index < 0 ? QVariant() : row.value(index);
  };
  QVariant v = value("mwc_id");
  if (v.isValid() && !v.isNull()) mBlockId = v.toLongLong();
  v = value("mwc_type");
  if (v.isValid() && !v.isNull()) mType = BlockActionTypeFromString(v.toString());
  v = value("mwc_path");
  if (v.isValid() && !v.isNull()) mPath = v.toString();
  v = value("mwc_attempts");
  if (v.isValid() && !v.isNull()) mAttempts = v.toInt();
  v = value("mwc_lastattempt");
  if (v.isValid() && !v.isNull()) mLastAttempt = v.toLongLong();
}

// Passing null frees the record, and passing the pointer already held frees nothing. Copies of the
// block still point at a freed record.
void Block::updateData(void* data) {
  if (mData && mData != data && carriesTransfer())
    delete static_cast<SyncManagerMessage::SyncFile*>(mData);
  mData = data;
}

void Block::AddAttempt() {
  ++mAttempts;
  mLastAttempt = nowSeconds();
}

// Only a blocked folder delete reaches below its own path. Kinds that fall to the default hold
// back nothing, even on their own path.
bool Block::Blocks(const QString& path) const {
  switch (mType) {
    case BlockedDeleteFile:
    case BlockedUploadFile:
    case BlockedUploadCapacity:
      return path == mPath;
    case BlockedDeleteFolder:
      return path == mPath || path_is_below(mPath, path);
    case BlockedDownload404:
    case BlockedDownload:
      if (path != mPath) return false;
      qDebug() << "Blocked download blocks" << path;
      return true;
    default:
      return false;
  }
}

// Delete blocks show the age of the last attempt in seconds: one made at 1000 and printed at 1060
// shows 60.
QString Block::toString() const {
  auto deleteText = [this](const char* what) {
    if (mLastAttempt <= 0) return QStringLiteral("%1 %2 - Not attempted yet").arg(QLatin1String(what), mPath);
    return QStringLiteral("%1 %2 - Attempts:%3 LastAttempt:%4")
        .arg(QLatin1String(what), mPath)
        .arg(mAttempts)
        .arg(nowSeconds() - mLastAttempt);
  };
  const char* what = nullptr;
  switch (mType) {
    case BlockedDeleteFile: return deleteText("Delete file");
    case BlockedDeleteFolder: return deleteText("Delete folder");
    case BlockedUploadFile: what = "Upload file"; break;
    case BlockedUploadCapacity: what = "Capacity missing file"; break;
    case BlockedDownload404: what = "Download 404 file"; break;
    case BlockedDownload: what = "Download file"; break;
    case BlockMissingDRoot: what = "Download root missing file"; break;
    case BlockMissingURoot: what = "Upload root missing file"; break;
    case BlockNoSpaceOnDevice: what = "Download space fail"; break;
    default: return QStringLiteral("NO BLOCK?");
  }
  return QString::fromLatin1(mBusy ? "%1 %2 - Attempt %3 ongoing" : "%1 %2 - Attempted %3 times")
      .arg(QLatin1String(what), mPath)
      .arg(mAttempts);
}

}  // namespace MSync
