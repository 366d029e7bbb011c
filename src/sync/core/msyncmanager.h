#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "backup/watcher/event.h"
#include "common/error.h"
#include "common/molvocommon.h"
#include "sync/core/configdata.h"
#include "sync/core/syncnotice.h"
#include "sync/core/syncdata.h"
#include "sync/core/syncmanagermessage.h"
#include "sync/events/eventresultaction.h"
#include "sync/intake/uploadechoes.h"
#include "sync/shares/sharedfolder.h"

namespace MNote {
class mnote;
class MNotification;
struct subscription;
}  // namespace MNote

namespace transforms {
template <typename E>
class interceptor;
}

namespace MSync {

class msynccontext;
class MSyncEventQueue;
class FSEvents;
class MAbstractEvent;
class MUploadEvent;
class MDownloadEvent;
class NoticeBoard;
struct BlockState;

// One user notification made from counted results.
struct ResultNotice {
  int type;      // 0 added, 1 deleted
  int location;  // 0 remote (applied locally), 1 local (uploaded)
  int files;
  qint64 bytes;
};

// The engine of one running sync, on the sync thread. It takes local changes from the sync
// folder's watcher and pushed remote changes from the push channel, turns them into sync
// events and runs those one at a time. A stopped manager is not started again.
class MSyncManager : public QObject {
  Q_OBJECT
 public:
  MSyncManager(const ConfigData& data, QObject* parent = nullptr);
  ~MSyncManager() override;

  // An empty Error means started. A failed start is undone: the watch is removed, the
  // database shut and the context reset.
  Error start(std::shared_ptr<syncdata> data);
  // The callback runs once the engine has really stopped, now or after the running event.
  Error stop(std::function<void()> callback);
  // Ends the engine now, as the process goes down: like stop, but a running event that does
  // not abort is let go (deleted from this thread's loop) rather than waited for. A stop that
  // was waiting for it gets its callback.
  void shutdown();
  int query(const QString& path);
  void confirm_sub_tree(const QString& path);
  // A file that was gone when its upload came to read it: a move of a folder above it, told
  // already or still to come, takes the change along to where the file is now. `isNew`: it has
  // no synced version.
  void followGoneUpload(const QString& path, bool isNew);
  // Something an event expected was not where it looked (a file gone in the account, or
  // `goneHere`, a local path gone before the watcher said why): the account is looked at again
  // by a full check once the changes still on their way have come in (the watcher has said
  // something of `goneHere`, or a while has passed, and it has been quiet for a moment) and the
  // queue is idle.
  void lookAgainSoon(const QString& goneHere = QString());
  // The sync folder itself went, or came back (its volume unmounted or mounted again): it is
  // checked whole, which holds everything back while the folder is not there.
  void syncFolderChanged();
  // Stops the uploads of `local` and below, which the account has just moved or deleted.
  void stopUploadsGoneInAccount(const QString& local);
  // A delete of a folder above `remote` that this client sent is still to be echoed.
  bool ownFolderDeletePending(const QString& remote) const;
  // The sync folder is there again after a check found it gone or not there: its watch is made
  // anew, on the volume now mounted there.
  void syncFolderBack();

  // What the account's announcements said of one of this client's uploads: the row takes the
  // revision it became, a revision of another device that it covered is kept beside the file,
  // an upload that landed at the old place of a path the account had just moved is sent from
  // the new place, and changes held back while it ran go on.
  void takeUploadOutcome(const UploadEchoes::Outcome& outcome);

  // The notices of this run (null before the start).
  NoticeBoard* notices() const { return m_notices; }

  std::shared_ptr<MSyncEventQueue> queue() const { return m_queue; }
  std::shared_ptr<msynccontext> context() const { return m_context; }
  bool isStopping() const { return m_stopping; }

  // The pause after a failed full state check, 10 s; tests shorten it.
  void setRestartInterval(int ms) { m_restartMs = ms; }
  // The source of local changes, for tests that drive or tune it.
  FSEvents* fileSystemEvents() const { return m_fsEvents.get(); }
  // Ticks of the sync folder's change source while changes wait (FSEvents::DefaultTickMs).
  static void setEventTickInterval(int ms);
  // How long a path must be quiet before the holding stage lets its change go
  // (EventFilter::DefaultHoldMs).
  static void setEventHoldInterval(int ms);

  bool verboseTrace = false;
  bool extraConfirm = false;
  // An item of the account was renamed on the service to a name the sync folder takes; the
  // next idle moment looks at the account again, which fetches it under that name.
  bool recheckRemote = false;
  // A name fix finished while a check ran, after that check had walked the folder; the check's
  // end starts another, which finds the fixed item.
  bool confirmAgain = false;
  bool authFailed = false;
  MolvoCommon::MUuid lastNotificationUuid;

 public slots:
  void setWorking(bool working);
  void subscribed_ok(std::shared_ptr<MNote::subscription> sub);
  void retry_blocks_requested();
  void reupload_please(missing_files_vector files);
  void local_filesystem_event(std::shared_ptr<Event> e);
  void add_remote_event(MNote::MNotification& note);
  void add_meta_event(MNote::MNotification& note);
  void handleResults();
  void SharePathsRequest(QString localpath);
  void GotViewShareCommand(MSync::SharedFolder folder);
  // The user's answer to the deletes held as a notice of `kind` (SyncNotice::HeldLocalDeletes or
  // HeldRemoteDeletes): carried out (`deleteThem`), or undone by bringing the files back. Taken
  // once the queue is idle, then a full check acts on it.
  void answerHeldDeletes(int kind, bool deleteThem);

 signals:
  void sync_working(bool working);
  void errors(std::shared_ptr<MSync::BlockState> state);
  // The complete set of shares after each change the shared-folder manager made.
  void SharesUpdated(SharedFolderSet shares);
  void download_please(SyncManagerMessage::SyncFile file);
  void download_completed(SyncManagerMessage::SyncFile file, Error err);
  void openUrl(QUrl url);
  void sync_error(QString title, QString message);
  // Counted results for the user's notifications; the tray merges same type and location.
  void notify_results(QList<MSync::ResultNotice> notices);
  // A share change for the user: the notification type (2 joined, 3 left, 4 unshared,
  // 5 invited, 6 you joined, 7 you left), the acting user's name and the folder's name.
  void share_notification(int type, QString user, QString folder);
  // The sync folder's storage went away; a running upload batch ends on it. Nothing in the
  // engine raises it yet: it is for the component that watches the volumes.
  void mountpoint_unavailiable();
  // A notice for the problem list, and its end.
  void notice(MSync::SyncNotice notice);
  void noticeWithdrawn(QString key);

 protected:
  void timerEvent(QTimerEvent* e) override;

 private slots:
  void eventCompleted(MSync::MAbstractEvent* event);
  void handleBlocksOnTimeout();
  void TryBlockedUpload(MSync::MUploadEvent* event);
  void TryBlockedDownload(MSync::MDownloadEvent* event);

 private:
  Error sanity(const std::shared_ptr<syncdata>& data);
  Error setup_filsystemevents(const std::shared_ptr<syncdata>& data);
  Error setup_remoteevents(const std::shared_ptr<syncdata>& data);
  Error fullstop();
  void undoStart();
  void queueEvent(MAbstractEvent* event);
  // Applies the answers to held deletes the user gave; true when there were any.
  bool takeAnswers();
  void local_filesystem_event_wrapped(std::shared_ptr<Event> e);
  // A file or folder moved here from `from` to `to`: the changes of it (or of items below it)
  // that were gone when they came in are taken in again at their new paths.
  void followGoneChanges(const QString& from, const QString& to, bool byUser);
  // A change of an item moved since, taken in where the item is now.
  void takeInMoved(int type, const QString& now, bool isDir);
  // A change made at or below a move still to be carried out, kept until the move has run.
  void holdBehindMove(const Event& ev);
  void takeInHeldBehindMoves();
  // A synced file the account deleted while the user moved it: the delete follows it to `now`.
  void followAccountDelete(const QString& was, qint64 size, qint64 modified, const QString& now);
  // The same for a folder of it, once empty.
  void followAccountFolderDelete(const QString& was, const QString& now);
  // Takes back what the problem list says of names that are not UTF-8 at or below `path`.
  void withdrawUntextNotices(const QString& path);
  // Queues the delete of the synced item that the item of the other type in `ev` replaced,
  // when none is on its way yet; true when such a delete waits or runs.
  bool queueTypeChangeDelete(const Event& ev);
  // What the watcher said, for a look again that waits for it.
  void heardOf(const Event& e);
  void lookAgainTick();
  bool shouldIgnore(MNote::MNotification& note, MolvoCommon::MUuid& uuid);
  // The pushed change's name is one sync never takes.
  bool remoteNameRefused(const MNote::MNotification& note) const;
  // A pushed change that passed the filters and echoes becomes its event.
  void applyRemoteChange(MNote::MNotification& note);
  void carryUuid(const MolvoCommon::MUuid& uuid);
  void notifyShare(int type, const MNote::MNotification& note, const QString& folder);
  QUrl sharePage(const QString& page, const QString& uuid) const;
  void shareStarted(const QString& localpath, const QString& remote, const QByteArray& answer, const Error& err);
  QString checkedLocal(const QString& remotePath, QString* reason = nullptr) const;

  std::function<void()> m_stopCallback;
  int m_restartTimer = -1;
  int m_restartMs = 10000;
  bool m_stopping = false;
  bool m_stopped = false;
  QString m_fsurl;
  QString m_resturl;
  QString m_webhost;
  QList<EventResultAction> m_results;
  std::shared_ptr<msynccontext> m_context;
  std::shared_ptr<MNote::mnote> m_push;
  std::shared_ptr<MSyncEventQueue> m_queue;
  std::shared_ptr<FSEvents> m_fsEvents;
  std::shared_ptr<transforms::interceptor<Event>> m_interceptor;
  int m_failedConfirms = 0;
  NoticeBoard* m_notices = nullptr;
  int m_lookAgainTimer = -1;
  int m_echoTimer = -1;  // lets go of what uploads whose announcement never came held
  qint64 m_lookAgainSince = 0;           // ms, when the first look was asked for
  qint64 m_lastLocalChangeMs = 0;        // ms, the watcher's last change
  bool m_followingGone = false;          // a change taken in again behind a folder's move
  QList<std::shared_ptr<Event>> m_heldBehindMoves;  // in the order the watcher told them
  QSet<QPair<int, QString>> m_heldBehindMoveKeys;    // their types and paths
  QSet<QString> m_awaitedHere;           // local paths the watcher has still to say something of
  QList<QPair<int, bool>> m_answers;
};

}  // namespace MSync

Q_DECLARE_METATYPE(QList<MSync::ResultNotice>)
