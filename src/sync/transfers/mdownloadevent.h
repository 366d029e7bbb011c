#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/count.h"
#include "common/error.h"
#include "platform/confined.h"
#include "server/push/mnotification.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/database/msyncfile.h"
#include "sync/events/mabstractevent.h"

namespace MSync {

class MCopyEvent;
class MLocalMoveEvent;

// The download record of a pushed change: its file's remote and local path, size, revision,
// checksum, times, uuid and owner.
SyncManagerMessage::SyncFile CreateDownloadObject(const MNote::MNotification& notification,
                                                  const std::shared_ptr<syncdata>& settings);

// One batch of remote files brought into the sync folder. At its start it decides per file:
// already in place, only its time to set, created empty, copied from a local twin, or
// requested from the download manager through the sync engine. Answers come back through the
// engine; each one is put in place under its final name, recorded, counted, or blocked.
//
// A file that the user changed locally, or that the database does not know, is never
// replaced: it is first renamed to a free conflict name and left to be uploaded.
class MDownloadEvent : public MAbstractEvent {
  Q_OBJECT
 public:
  explicit MDownloadEvent(const MNote::MNotification& notification);
  explicit MDownloadEvent(const SyncManagerMessage::SyncFile& file);
  explicit MDownloadEvent(bool retryOfBlocked);
  MDownloadEvent();
  ~MDownloadEvent() override;

  bool addNotification(const MNote::MNotification& notification);
  // False, with nothing changed, for a local path already in the batch or one outside the root.
  bool addFile(SyncManagerMessage::SyncFile file);
  void setUUID(const MolvoCommon::MUuid& uuid) { mUuid = uuid; }
  int count() const { return mTotal.files; }
  QString queueId() const { return mQueueId; }
  bool wasFolder() const { return mWasFolder; }
  QString path() const { return mPath; }
  bool isRetry() const { return mRetryOfBlocked; }
  // Downloads of changes the account pushed while the user may be changing the same items here:
  // a synced file or folder missing here is taken for a change the watcher has still to report
  // (a move, a delete), is never made again, and the account is looked at again once that is
  // in. Every other download (the full check's, which compared both sides, a conflict's, a
  // restore's) brings such a file back.
  void setLive(bool live) { mLive = live; }
  // Files left alone because they were gone here or in the account.
  QStringList lookedPast() const { return mLookedPast; }
  bool cancelDownload(const QString& path);
  bool HasAndWillClearUploadsMatchingPath(const QString& path);
  QList<SyncManagerMessage::SyncFile> files() const { return mFiles.values(); }
  QSet<QString> skipped() const { return mIgnoredPaths; }
  // Files refused because their way out of the sync folder is not sound, with the reason the
  // user is shown ("a folder on the way is a link").
  QHash<QString, QString> refused() const { return mRefused; }

  Count total() const { return mTotal; }
  Count done() const { return mDone; }
  Count failed() const { return mFailed; }

  void startEvent() override;
  bool abortEvent() override;
  QString toString() const override;
  bool isLocal() const override { return false; }
  bool pathIsActive(const QString& path) const override;
  bool pathBelowIsActive(const QString& path) const override;
  bool addRenameHint(const QString& oldpath, const QString& newpath) override;
  MolvoCommon::MUuid lastUuid() const override { return mUuid; }
  bool wasSuccess() const override { return outcome(mSuccess && mFailed.files == 0); }
  QStringList paths() const override { return mFiles.keys(); }

  // The margin left free on the sync folder's volume on top of each file, 10 MiB.
  static constexpr qint64 FreeSpaceMargin = 10 * 1024 * 1024;
  // How long a file moved while downloading waits for the rename, 5000 ms; tests shorten it.
  static void setRenameHintWait(int ms);
  // Measures the free bytes of a path's volume; tests stand in for a nearly full disk.
  static void setFreeSpaceProbe(std::function<qint64(const QString&)> probe);
  // How long requested downloads may go without progress (no answer, no byte more in their
  // temporary files) before they fail as retryable blocks, so that the queue behind the event
  // moves on: 300000 ms; tests shorten it.
  static void setStallLimit(int ms);

 signals:
  void download_please(SyncManagerMessage::SyncFile file);

 public slots:
  void completed_download(SyncManagerMessage::SyncFile answer, Error error);
  void completed_modify_update(SyncManagerMessage::SyncFile record, MSync::MSyncFile row);
  void mountpoint_unavailiable();

 private slots:
  void startDownloading();
  void startNextFiles();
  void finishDownloading();
  void finisheCopying();
  void moveEventCompleted();
  void renameHintExpired();
  void checkProgress();

 private:
  // What stood at a local path when its download was requested.
  struct Seen {
    bool existed = false;
    qint64 size = 0;
    qint64 modified = 0;
  };

  // How many files one step of the start handles before the event loop runs again.
  static constexpr int FilesPerStep = 20;

  void init();
  void startFile(const std::shared_ptr<msynccontext>& ctx, const QString& key);
  // `before` is what stands at the path now, when the caller has just looked.
  void requestDownload(SyncManagerMessage::SyncFile record, qint64 freeSpace, qint64* allocated,
                       const Seen* before = nullptr);
  bool writeRow(MSyncFile& row);
  MSyncFile rowFor(const SyncManagerMessage::SyncFile& record, LocalFileState state) const;
  // Moves a local file the database does not vouch for out of the way; false when it stays.
  bool setAsideLocalVersion(const QString& path, const char* why);
  // Renames inside the sync folder through its descriptor: no folder on either way may be a link.
  bool renameInside(const QString& from, const QString& to, bool noReplace);
  // Blocks a file whose way is not sound, touching nothing on disk.
  void refuseUnsafe(const SyncManagerMessage::SyncFile& record, const QString& reason);
  bool changedSinceRequest(const QString& path) const;
  // The file of this batch that an answer's temporary path stands for.
  QString finalPathOf(const QString& temporary) const;
  void clearFolderForFile(const QString& path);
  bool folderIsSynced(const QString& folder) const;
  // Puts the temporary file in place; the error says why it could not be.
  // `somethingHere`: anything stood at the path when the caller last looked, just before.
  Error place(const QString& localPath, bool fromTemporary, bool somethingHere);
  void blockFailure(const SyncManagerMessage::SyncFile& answer, const MSyncFile& row, const Error& error,
                    bool report);
  void busy(const QString& path, int kind);
  void markWorking(const QString& path);
  void unmarkWorking(const QString& path);
  void startWaitingForRenameHint();
  void pushMoveEvents();

  bool mWasFolder = false;
  bool mSuccess = true;
  QString mQueueId;
  QString mPath;
  QHash<QString, SyncManagerMessage::SyncFile> mFiles;
  QSet<MCopyEvent*> mCopies;
  Count mTotal;
  Count mDone;
  Count mFailed;
  QTimer mRenameHintTimer;
  QList<SyncManagerMessage::SyncFile> mWaitingForHint;
  QList<MLocalMoveEvent*> mMoves;
  MolvoCommon::MUuid mUuid;
  QSet<QString> mIgnoredPaths;
  QHash<QString, QString> mRefused;
  QHash<QString, Seen> mRequested;
  // The start: free space measured once, what the requests so far take of it, and the order
  // in which the files are handled.
  qint64 mFreeSpace = 0;
  qint64 mAllocated = 0;
  QStringList mStartOrder;
  int mNextStart = 0;
  // Files the per-file work has dealt with (or the abort has counted as failed).
  QSet<QString> mHandled;
  // Files already counted as placed or failed; a second answer for one changes nothing.
  QSet<QString> mAccounted;
  // Files counted as work of their folders.
  QSet<QString> mMarked;
  bool mRetryOfBlocked = false;
  bool mLive = false;
  QStringList mLookedPast;
  // Folders of the sync folder this batch found in place (or made) while it started its files,
  // with the folders above them, each as the item it was.
  QHash<QString, Platform::ItemIdentity> mSeenFolders;
  void seenFolder(const QString& root, const QString& folder);
  // The nearest of `folder` and the folders above it that this batch found in place, when that
  // one is gone now or another folder stands in its place; empty otherwise.
  QString displacedFolder(const QString& root, const QString& folder) const;
  // Removes the temporary file of a download fetched into a displaced folder, and the empty
  // folders the transfer made for it up to that folder.
  void dropDisplacedTemporary(const QString& root, const QString& localPath, const QString& displaced);
  // Leaves the file alone (no row changed, nothing blocked) and has the account looked at again,
  // once the watcher has said what became of `goneHere` (a local path gone) when there is one.
  void lookPast(const SyncManagerMessage::SyncFile& record, const QString& why, const QString& goneHere = QString());
  bool mCompleted = false;
  bool mConnected = false;
  // The no-progress watch over the requested downloads.
  void noteProgress();
  QTimer mStallTimer;
  qint64 mLastProgressMs = 0;
  QHash<QString, qint64> mTemporarySizes;
};

}  // namespace MSync
