/*
 * Runs one sync from start to stop and decides what follows each event. start() builds the
 * context, the watcher, the database components, the queue and the push subscription in that
 * order; the arriving subscription then queues the first check. Local changes, notifications and
 * retried blocks become events in the queue, and eventCompleted() deals with each result: it
 * starts the next event, queues a check or goes idle. Requests that come while the queue is busy
 * are kept as flags or lists until it has drained. stop() cuts off the sources first and may
 * finish later, when the running event reports back.
 */
#include "sync/core/msyncmanager.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>
#include <QTimerEvent>
#include <utility>

#include "common/filesystem.h"
#include "common/mlogger.h"
#include "server/push/mnote.h"
#include "sync/core/enginefilters.h"
#include "sync/core/msynccontext.h"
#include "sync/core/msynceventqueue.h"
#include "sync/core/noticeboard.h"
#include "sync/core/syncpaths.h"
#include "sync/database/msyncdatabase.h"
#include "sync/filters/msyncfoldercache.h"
#include "sync/events/sharedfoldermanager.h"
#include "sync/shares/foldericons.h"
#include "sync/filters/blockindex.h"
#include "sync/events/syncevents.h"
#include "sync/intake/eventfilter.h"
#include "sync/intake/fsevents.h"
#include "sync/transfers/muploadevent.h"
#include "sync/intake/interceptor.h"
#include "sync/intake/mignorelist.h"
#include "sync/transforms/remotetransformer.h"
#include "sync/transforms/transform.h"

namespace MSync {

namespace {
// Looked up once: it logs for every change that passes.
const MLogger::Logger& msyncmanagerLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MSMW"));
  return l;
}
// Process-wide. The watcher gets its values when start() sets it up, so a later change reaches it
// with the next start, while the look-again timing reads them directly.
int g_tickMs = FSEvents::DefaultTickMs;
int g_holdMs = int(EventFilter::DefaultHoldMs);
// How long a look again waits at most for the watcher to say something of a path gone here.
constexpr qint64 kAwaitHereMs = 20000;
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }
}  // namespace

// While a full check runs or is next in line, only a flag is set, and eventCompleted() turns it
// into a local state check once the queue has drained. Otherwise the waiting events give way to a
// full check at once.
void MSyncManager::syncFolderChanged() {
  if (!m_queue || !m_context || m_stopping) return;
  msyncmanagerLog().warn(QStringLiteral("The sync folder itself changed: %1 is checked whole").arg(m_context->data()->local));
  if (m_queue->isConfirming())
    extraConfirm = true;
  else
    m_queue->resetAndConfirm(m_context->data()->confirmed);
}

// Renews the watch and no more: it queues no check, and a failure is just logged.
void MSyncManager::syncFolderBack() {
  if (!m_fsEvents || m_stopping) return;
  const Error e = m_fsEvents->rewatch();
  if (e.type() == Error::NoError)
    msyncmanagerLog().info(QStringLiteral("The sync folder is back: watching it anew"));
  else
    msyncmanagerLog().warn(QStringLiteral("The sync folder is back, but cannot be watched: %1").arg(e.errorString()));
}

// Requests are gathered into one check. The first sets m_lookAgainSince and starts a repeating
// timer; later ones add their path but do not move the start, so a stream of requests cannot put
// the check off beyond the limit counted from the first. Zero in m_lookAgainSince means that no
// request is pending.
void MSyncManager::lookAgainSoon(const QString& goneHere) {
  if (!m_queue || !m_context || m_stopping || m_stopped) return;
  if (m_lookAgainSince == 0) m_lookAgainSince = nowMs();
  if (!goneHere.isEmpty()) m_awaitedHere.insert(goneHere);
  // Looked at on every tick of the watcher: a move or delete made here comes in first.
  if (m_lookAgainTimer == -1) m_lookAgainTimer = startTimer(g_tickMs + g_holdMs, Qt::CoarseTimer);
}

// The time noted here is what lookAgainTick() judges the watcher's quiet by. An event for /s/a
// settles the awaited paths /s/a and /s/a/b, while one for /s/a/b leaves /s/a waiting.
void MSyncManager::heardOf(const Event& e) {
  m_lastLocalChangeMs = nowMs();
  if (m_awaitedHere.isEmpty()) return;
  // A change of the path or of a folder above it says what became of it.
  for (auto it = m_awaitedHere.begin(); it != m_awaitedHere.end();)
    it = (*it == e.path || path_is_below(e.path, *it)) ? m_awaitedHere.erase(it) : std::next(it);
}

void MSyncManager::lookAgainTick() {
  const qint64 now = nowMs();
  const bool waitingForHere = !m_awaitedHere.isEmpty() && now - m_lookAgainSince < kAwaitHereMs;
  // The watcher counts as busy until two full timer periods have passed without a local change, or
  // while its holding stage still has something. With a tick of 1000 ms and a hold of 500 ms, this
  // runs every 1500 ms and wants 3000 ms of quiet. Both reasons to wait lapse 20 seconds after the
  // first request.
  const bool watcherBusy = now - m_lastLocalChangeMs < 2 * (g_tickMs + g_holdMs) ||
                           (m_fsEvents && m_fsEvents->holdingStage() && m_fsEvents->holdingStage()->heldCount() > 0);
  if (waitingForHere || (watcherBusy && now - m_lookAgainSince < kAwaitHereMs)) return;
  killTimer(m_lookAgainTimer);
  m_lookAgainTimer = -1;
  m_lookAgainSince = 0;
  m_awaitedHere.clear();
  if (!m_queue || !m_context) return;
  msyncmanagerLog().info(QStringLiteral("Looking at the account again"));
  // The check would drop the waiting events, so with work at hand it is left to eventCompleted(),
  // which reads the flag when the queue is empty.
  if (m_queue->isProcessing() || m_queue->hasEvents())
    recheckRemote = true;
  else
    m_queue->resetAndConfirm(m_context->data()->confirmed);
}

void MSyncManager::setEventTickInterval(int ms) { g_tickMs = ms; }
void MSyncManager::setEventHoldInterval(int ms) { g_holdMs = ms; }

MSyncManager::MSyncManager(const ConfigData& data, QObject* parent)
    : QObject(parent), m_fsurl(data.fsurl), m_resturl(data.resturl), m_webhost(data.webhost) {}

MSyncManager::~MSyncManager() {
  qDebug() << "virtual MSync::MSyncManager::~MSyncManager()";
  // The watcher's delivery callback holds a plain pointer to this manager, so it has to be stopped
  // before the members go.
  if (m_fsEvents) m_fsEvents->stop();
}

// Besides testing the two folders it sets the process-wide sync root and registers the types that
// signals carry, so start() calls it before anything is built.
Error MSyncManager::sanity(const std::shared_ptr<syncdata>& data) {
  if (!data || !FileSystem::exists(data->appdata)) {
    msyncmanagerLog().trace(QStringLiteral("Application data directory does not exist"));
    return Error(Error::DoesNotExist, QStringLiteral("The application data directory does not exist. Sync cannot start"));
  }
  if (!FileSystem::exists(data->local)) {
    msyncmanagerLog().trace(QStringLiteral("Sync root does not exist"));
    return Error(Error::DoesNotExist, QStringLiteral("The sync root does not exist. Sync cannot start"));
  }
  FileSystem::set_sync_root(data->local);
  // A static initialiser runs once per process, however many times sync starts. Qt needs these
  // types registered to pass them through queued connections.
  static bool registered = [] {
    qRegisterMetaType<MSync::BusyType>("MSync::BusyType");
    qRegisterMetaType<MolvoCommon::MUuid>("MUuid");
    qRegisterMetaType<std::shared_ptr<Event>>("std::shared_ptr<Event>");
    qRegisterMetaType<SyncManagerMessage::SyncFile>("SyncManagerMessage::SyncFile");
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<QList<MSync::ResultNotice>>("QList<MSync::ResultNotice>");
    return true;
  }();
  (void)registered;
  return Error();
}

Error MSyncManager::setup_filsystemevents(const std::shared_ptr<syncdata>& data) {
  // The callbacks below hold the context weakly, so they neither keep it alive after a stop nor
  // form a cycle with it. Each locks it for the length of one call and does without it when it is
  // gone.
  std::weak_ptr<msynccontext> weak = m_context;
  // The interceptor is a template over the event type and learns about events through these
  // functions: the paths of an event, its class of change, and makers for a delete, an add and a
  // folder notice.
  m_interceptor = std::make_shared<transforms::interceptor<Event>>(
      [](const std::shared_ptr<Event>& e) { return qMakePair(e->path, e->destination); },
      [](const std::shared_ptr<Event>& e) {
        switch (e->type) {
          case Event::Added:
          case Event::Updated:
          case Event::FolderChanged: return transforms::Change;
          case Event::Moved:
          case Event::MightHaveMoved: return transforms::Move;
          case Event::Deleted: return transforms::Delete;
          default: return transforms::Other;
        }
      },
      [](const std::shared_ptr<Event>& e) { return Event::create(Event::Deleted, e->path, e->is_dir); },
      [](const std::shared_ptr<Event>& e, const QString& path) { return Event::create(Event::Added, path, e->is_dir); },
      [](const QString& path) { return Event::create(Event::FolderNeedsAttention, path, true); });
  // The interceptor's own renames come back from the watcher; they are expected echoes.
  m_interceptor->on_fixed = [weak](QString from, QString to) {
    if (auto ctx = weak.lock())
      if (ctx->mIgnoreList) ctx->mIgnoreList->addBusyPaths(from, to);
  };
  transforms::set_ignore_root(data->local);
  m_fsEvents = std::make_shared<FSEvents>([weak](const QString& path, bool isDir) {
    auto ctx = weak.lock();
    return ctx && engine::blacklistIgnores(ctx, path, isDir);
  });
  m_fsEvents->setTickInterval(g_tickMs);
  m_fsEvents->holdingStage()->setHoldMs(g_holdMs);
  // A synced item deleted inside a folder the watcher has still to list: its delete is kept.
  m_fsEvents->holdingStage()->setSyncedRule([weak](const QString& path, bool isDir) {
    auto ctx = weak.lock();
    if (!ctx) return false;
    // Folders are known through the cache and files through their database rows, so isDir decides
    // which of the two is asked.
    if (isDir) return ctx->mFolderCache && ctx->mFolderCache->ContainsFolder(path);
    return ctx->mDatabase && ctx->mDatabase->getFileByLocalPath(path).isValid();
  });
  // The rows the changes of one tick make (a new file's row before its upload) are committed
  // together rather than one transaction each, and the files it starts uploading reach the
  // upload engine in one call.
  m_fsEvents->setTickScope([weak](const std::function<void()>& deliver) {
    // Declared before the batch runs and so destroyed after it: by the time the collected uploads
    // are let go, the rows have been through their commit.
    const MUploadEvent::StartBatch uploads;
    if (!engine::inDatabaseBatch(weak.lock(), deliver))
      msyncmanagerLog().error(QStringLiteral("Unable to commit the rows of a tick of local changes"));
  });
  return m_fsEvents->watch(data->local, [this](std::shared_ptr<Event> e) { local_filesystem_event(std::move(e)); });
}

// Notifications of a type other than META and PATH are dropped. The second callback brings the
// subscription, from which the first check is queued.
Error MSyncManager::setup_remoteevents(const std::shared_ptr<syncdata>&) {
  m_push = MNote::mnote::create();
  m_push->watch(
      [this](std::shared_ptr<MNote::MNotification> note) {
        if (!note) return;
        if (note->eventType() == MNote::META)
          add_meta_event(*note);
        else if (note->eventType() == MNote::PATH)
          add_remote_event(*note);
      },
      [this](std::shared_ptr<MNote::subscription> sub) { subscribed_ok(sub); });
  return Error();
}

// A failure in sanity() returns before anything is set. Later failures go through undoStart(),
// which clears m_context again, so that another start() is not turned away as already started.
// Success means that sync is set up; no check has been queued by this method itself.
Error MSyncManager::start(std::shared_ptr<syncdata> data) {
  if (m_context) return Error(Error::AlreadyStarted, QString());
  msyncmanagerLog().trace(QStringLiteral("Starting with sync settings => %1").arg(data ? QString::fromUtf8(data->toDATA()) : QString()));
  Error err = sanity(data);
  if (err.type() != Error::NoError) {
    msyncmanagerLog().warn(QStringLiteral("Invalid intial data for sync: %1").arg(err.errorString()));
    return err;
  }
  // The context first: the change source's drop rules and every component read it.
  m_context = std::make_shared<msynccontext>(data);
  m_context->mFsUrl = m_fsurl;
  m_context->mRestUrl = m_resturl;
  m_context->mWebHost = m_webhost;
  context_instance::mInstance = std::make_shared<context_instance>(m_context);
  m_context->mIgnoreList = std::make_shared<MIgnoreList>();
  m_context->mUploadEchoes = std::make_shared<UploadEchoes>();
  m_context->mManager = this;
  m_notices = new NoticeBoard(this);
  connect(m_notices, &NoticeBoard::given, this, &MSyncManager::notice);
  connect(m_notices, &NoticeBoard::withdrawn, this, &MSyncManager::noticeWithdrawn);

  err = setup_filsystemevents(data);
  if (err.type() != Error::NoError) {
    msyncmanagerLog().warn(QStringLiteral("Unable to watch filesystem for events: %1").arg(err.errorString()));
    undoStart();
    return err;
  }
  // The watcher's rules are in place before this call. Until it has filled in the blacklist, the
  // folder cache and the database, they answer false, that is, not ignored and not synced.
  err = engine::buildComponents(m_context);
  if (err.type() != Error::NoError) {
    msyncmanagerLog().error(QStringLiteral("Unable to setup sync database: %1").arg(err.errorString()));
    undoStart();
    return err;
  }
  // Name fixes on the server need the remote root (nothing at or above it is renamed) and the
  // context's request stub. Local fixes register their echo first; the transform index may run
  // them on the GUI thread, so the registration is handed over to the ignore list's thread.
  if (auto remote = transforms::remotetransformer::forThisThread()) {
    remote->setRemoteRoot(data->remote);
    if (m_context->mftp()) remote->setStub(m_context->mftp());
  }
  // An item renamed on the service does not come back by itself (the rename is this client's
  // own, and its old name is nowhere here): the account is looked at again once the queue is
  // idle, and the item fetched under its new name.
  disconnect(transforms::remote_notes(), nullptr, this, nullptr);
  // The disconnect before this keeps a repeated start from being connected twice and handling one
  // rename two times.
  connect(transforms::remote_notes(), &transforms::remotenotes::renamed, this,
          [this](const QString& from, const QString& to, bool) {
            if (!m_queue || !m_context || m_stopping) return;
            msyncmanagerLog().info(QStringLiteral("Renamed in the account: %1 => %2").arg(from, to));
            if (m_queue->isProcessing() || m_queue->hasEvents()) {
              // resetAndConfirm() would throw away the waiting events; the flag lets them finish
              // first.
              recheckRemote = true;
              return;
            }
            m_queue->resetAndConfirm(m_context->data()->confirmed);
          });
  {
    std::weak_ptr<msynccontext> weakContext = m_context;
    transforms::set_rename_hook([weakContext](const QString& from, const QString& to) {
      auto ctx = weakContext.lock();
      if (!ctx || !ctx->mIgnoreList) return;
      MIgnoreList* list = ctx->mIgnoreList.get();
      // On the list's own thread the call is made at once, otherwise it is posted. Qt discards a
      // posted call when the list is destroyed first, which is why the plain pointer can be
      // captured.
      QMetaObject::invokeMethod(list, [list, from, to]() { list->addBusyPaths(from, to); },
                                Qt::AutoConnection);
    });
  }
  m_context->mSharedFolders = std::make_shared<SharedFolderManager>(m_context);
  connect(m_context->mSharedFolders.get(), &SharedFolderManager::DelayedEvent, this, &MSyncManager::local_filesystem_event);
  connect(m_context->mSharedFolders.get(), &SharedFolderManager::SharesUpdated, this, &MSyncManager::SharesUpdated);
  set_sync_folder_icon(data->local);
  m_queue = std::make_shared<MSyncEventQueue>(m_context);
  connect(m_queue.get(), &MSyncEventQueue::eventFinished, this, &MSyncManager::eventCompleted);
  connect(m_queue.get(), &MSyncEventQueue::working, this, &MSyncManager::setWorking);
  BlockIndex* blocks = BlockIndex::Instance();
  connect(blocks, &BlockIndex::TryBlockedUpload, this, &MSyncManager::TryBlockedUpload);
  connect(blocks, &BlockIndex::TryBlockedDownload, this, &MSyncManager::TryBlockedDownload);
  connect(blocks, &BlockIndex::StateChanged, this, &MSyncManager::errors);
  // Comes after the queue exists: subscribed_ok() ignores a subscription that finds no queue, and
  // the first check would then not be queued.
  setup_remoteevents(data);
  // Every five seconds or so, timerEvent() collects the upload echoes whose time has run out.
  m_echoTimer = startTimer(5000, Qt::VeryCoarseTimer);
  // Reported as working from the start, although the first event comes with the subscription. The
  // queue reports false when it drains.
  setWorking(true);
  return Error();
}

// Works on a start that got any distance, since each part is tested first. The watcher goes before
// the rest so that it brings no more local changes while the parts behind it are taken down.
void MSyncManager::undoStart() {
  if (m_fsEvents) {
    m_fsEvents->stop();
    m_fsEvents.reset();
  }
  m_interceptor.reset();
  m_push.reset();
  if (m_queue) {
    m_queue->stop();
    m_queue->disconnect(this);
    m_queue.reset();
  }
  if (m_context) {
    engine::shutdownDatabase(m_context);
    transforms::set_rename_hook({});
    m_context->reset();
    m_context.reset();
  }
  context_instance::mInstance.reset();
}

void MSyncManager::setWorking(bool working) {
  msyncmanagerLog().trace(QStringLiteral("setWorking %1").arg(working ? QStringLiteral("true") : QStringLiteral("false")));
  emit sync_working(working);
}

// Chooses the first check of the run by comparing the subscription's uuid with the last confirmed
// one. A null uuid ends here with no check queued.
void MSyncManager::subscribed_ok(std::shared_ptr<MNote::subscription> sub) {
  if (!sub || !m_context || m_stopping || !m_queue) return;
  const MolvoCommon::MUuid u(sub->last);
  msyncmanagerLog().trace(QStringLiteral("subscription arrived @ %1").arg(u.toString()));
  if (u.isNull()) {
    msyncmanagerLog().warn(QStringLiteral("subscription is invalid. attempting retry"));
    return;
  }
  const std::shared_ptr<syncdata> data = m_context->data();
  FileSystem::PathPermissions perms(data->local);
  const quint16 mode = perms.mode();
  const quint16 wanted = FileSystem::PathPermissions::to_wanted(mode);
  if (perms.exists() && mode != wanted) {
    // A mode that cannot be set is logged and does not keep sync from starting.
    if (perms.set_permissions(wanted))
      msyncmanagerLog().warn(QStringLiteral("Set mode: %1 for %2 ").arg(FileSystem::PathPermissions::permissions(wanted), data->local));
    else
      msyncmanagerLog().warn(QStringLiteral("Unable to set mode: %1 for %2 ").arg(FileSystem::PathPermissions::permissions(wanted), data->local));
  }
  // sanity() tested this too, but the folder can disappear between start() and the arrival of the
  // subscription.
  if (!FileSystem::exists(data->local)) {
    msyncmanagerLog().warn(QStringLiteral("Ignoring start as root is missing : %1").arg(data->local));
    return;
  }
  if (!m_context->mSharedFolders || !m_context->mSharedFolders->InitializeLocalShares())
    msyncmanagerLog().warn(QStringLiteral("Unable to initialize local list of shared folders"));
  msyncmanagerLog().trace(QStringLiteral("Started sync @ %1").arg(u.toString()));
  const MolvoCommon::MUuid c = data->confirmed;
  // No confirmed uuid means a first run, which needs the full check. An equal one means that the
  // account has not moved on, so comparing the disk is enough. With confirmed at A and the
  // subscription at B, the account may have changed, and both sides are checked.
  if (c.isNull()) {
    msyncmanagerLog().trace(QStringLiteral("Started in creating state... Loading new initial download"));
    queueEvent(new MConfirmStateEvent(u));
  } else if (c == u) {
    msyncmanagerLog().debug(QStringLiteral("No remote changes. Checking local state"));
    queueEvent(new MConfirmLocalStateEvent(u));
  } else {
    msyncmanagerLog().debug(QStringLiteral("Possible remote changes. Full state check"));
    queueEvent(new MConfirmStateEvent(u));
  }
  // Block retries resume after the first check is in the queue, so a retry offered now finds it
  // busy and is put off.
  engine::resumeBlocks();
}

// Takes ownership in both cases: without a queue the event is deleted, so callers must not touch
// it afterwards.
void MSyncManager::queueEvent(MAbstractEvent* event) {
  if (!m_queue) {
    delete event;
    return;
  }
  m_queue->addEvent(event);
}

// The callback runs before this returns when the queue can stop at once, and otherwise when the
// running event has reported back or shutdown() is called. A return without error therefore does
// not mean that sync has ended. A second call is refused and its callback is dropped.
Error MSyncManager::stop(std::function<void()> callback) {
  if (!m_context || m_stopping || m_stopped) return Error(Error::AlreadyStarted, QStringLiteral("Already stopped/stopping"));
  msyncmanagerLog().trace(QStringLiteral("stopping"));
  // The sources of new work go first: the watcher, the push subscription, the block retries and
  // the timers. Otherwise they could add events to a queue that is being emptied.
  if (m_fsEvents) {
    m_fsEvents->stop();
    m_fsEvents.reset();
  }
  m_push.reset();
  engine::pauseBlocks();
  if (m_restartTimer != -1) {
    killTimer(m_restartTimer);
    m_restartTimer = -1;
  }
  if (m_lookAgainTimer != -1) {
    killTimer(m_lookAgainTimer);
    m_lookAgainTimer = -1;
  }
  if (m_echoTimer != -1) {
    killTimer(m_echoTimer);
    m_echoTimer = -1;
  }
  if (m_queue->stop()) {
    msyncmanagerLog().trace(QStringLiteral("stopped %1").arg(MAbstractEvent::current_events));
    for (auto it = MAbstractEvent::current_event_names.cbegin(); it != MAbstractEvent::current_event_names.cend(); ++it)
      qDebug() << it.key() << it.value();
    fullstop();
    callback();
  } else {
    msyncmanagerLog().debug(QStringLiteral("sync is busy. Will stop shortly"));
    // From here on, the next eventFinished is the one awaited: eventCompleted() finishes the stop
    // instead of handling the result.
    m_stopping = true;
    m_stopCallback = std::move(callback);
  }
  return Error();
}

// Ends sync within this call. It tries an ordinary stop first; if an event is still running, that
// event is detached from the queue and the stop is completed without its answer. The callback of
// an earlier stop() that is still pending is called at the end.
void MSyncManager::shutdown() {
  if (!m_context || m_stopped) return;
  if (!m_stopping) stop([] {});
  if (m_stopped) return;
  if (MAbstractEvent* running = m_queue->releaseCurrent()) {
    msyncmanagerLog().warn(QStringLiteral("Shutting down without waiting for %1").arg(running->toString()));
    // Deleted from the event loop because the event may still be inside one of its own calls
    // further up the stack.
    running->deleteLater();
  }
  fullstop();
  m_stopping = false;
  // The member is emptied before the call, so the callback runs once, and nothing of this object
  // is used after it.
  if (auto cb = std::exchange(m_stopCallback, nullptr)) cb();
}

// The common end of stop(), shutdown() and eventCompleted(). The state is saved first, then the
// database is shut, the rename hooks are removed and the context is emptied. A save that fails or
// is skipped is logged and does not hold up the rest.
Error MSyncManager::fullstop() {
  if (!m_context) return Error();
  m_stopped = true;
  const std::shared_ptr<syncdata> data = m_context->data();
  // Never into the empty folder a volume that went away leaves behind: a state file there
  // would make it pass for the sync folder with every file deleted.
  if (data && sync_folder_presence(data->local) != SyncFolderPresence::Present)
    msyncmanagerLog().warn(QStringLiteral("Not saving the sync state: the sync folder is not there %1").arg(data->local));
  else if (!data || !data->save(data->syncstatefilepath()))
    msyncmanagerLog().warn(QStringLiteral("Unable to save syncstate on close"));
  engine::shutdownDatabase(m_context);
  transforms::set_rename_hook({});
  disconnect(transforms::remote_notes(), nullptr, this, nullptr);
  recheckRemote = false;
  transforms::remotetransformer::get()->clear();
  // This empties the context but leaves m_context itself set, and start() answers AlreadyStarted
  // while it is.
  m_context->reset();
  engine::resetBlocks();
  // What this run said stands no longer: the next run says it again if it still holds.
  m_answers.clear();
  // The next start's check takes in whatever was held behind a move.
  m_heldBehindMoves.clear();
  m_heldBehindMoveKeys.clear();
  if (m_notices) m_notices->clearAll();
  return Error();
}

int MSyncManager::query(const QString& path) { return m_queue ? m_queue->query(path) : 0; }

// The path serves the log alone: the check that follows covers the whole sync folder, not just the
// part below it.
void MSyncManager::confirm_sub_tree(const QString& path) {
  if (!m_queue || !m_context) return;
  if (m_queue->isConfirming()) {
    // The running check walked the folder before this fix, and would leave the fixed item for
    // the next change to bring.
    msyncmanagerLog().trace(QStringLiteral("Fixed during a check, checked again after it: %1").arg(path));
    confirmAgain = true;
    return;
  }
  m_queue->resetAndConfirm(m_context->data()->confirmed);
}

void MSyncManager::retry_blocks_requested() {
  const bool has = engine::blocksActive();
  msyncmanagerLog().trace(QStringLiteral("retry_block_requested %1").arg(has ? "Y" : "N"));
  // Releases upload blocks alone; blocked downloads are not touched by this request.
  if (has) BlockIndex::ReleaseUploadBlocks();
}

// Each file becomes an upload event of its own, so one that is refused does not hold back the
// others.
void MSyncManager::reupload_please(missing_files_vector files) {
  if (!m_queue || !m_context) return;
  for (const auto& pair : files) {
    msyncmanagerLog().trace(QStringLiteral("Resetting : %1 %2").arg(pair.first, pair.second));
    // A server task names the file; only a file inside the sync folder is sent again.
    if (!path_is_below(m_context->data()->local, pair.second)) {
      msyncmanagerLog().warn(QStringLiteral("Refusing re-upload outside the sync folder: %1").arg(pair.second));
      continue;
    }
    queueEvent(new MUploadEvent(pair.second, true));
  }
}

// Owns the event it is given. While another event runs, the retry is given up rather than queued,
// and the block index is told through ClearBusy() that its attempt is over.
void MSyncManager::TryBlockedUpload(MUploadEvent* event) {
  if (m_queue && m_queue->isProcessing()) {
    msyncmanagerLog().trace(QStringLiteral("Delaying block upload. pipe is not ready"));
    BlockIndex::ClearBusy();
    event->deleteLater();
    return;
  }
  msyncmanagerLog().trace(QStringLiteral("Attempting blocked uploads %1").arg(event->count()));
  queueEvent(event);
}

void MSyncManager::TryBlockedDownload(MDownloadEvent* event) {
  if (m_queue && m_queue->isProcessing()) {
    msyncmanagerLog().trace(QStringLiteral("Delaying block download. pipe is not ready"));
    BlockIndex::ClearBusy();
    event->deleteLater();
    return;
  }
  queueEvent(event);
}

// The queue has let go of the event, so each way out of here has to delete it. The queue also
// waits for this method to start the next event. After a success that is the next waiting one or,
// with none left, at most one follow-up check.
void MSyncManager::eventCompleted(MAbstractEvent* event) {
  // The result is not looked at: confirmed stays where it was, so the saved state does not claim
  // the interrupted event's changes and the next start can see that there is something to check.
  if (m_stopping) {
    msyncmanagerLog().trace(QStringLiteral("sync can finally stop"));
    delete event;
    fullstop();
    m_stopping = false;
    auto cb = std::move(m_stopCallback);
    m_stopCallback = nullptr;
    if (cb) cb();
    return;
  }
  std::shared_ptr<syncdata> data = m_context ? m_context->data() : nullptr;
  if (!data) {
    event->deleteLater();
    return;
  }
  // Changes held behind the move come after it, failed or not (a failed one brings a check), as
  // the watcher's next changes would: once this event's end is dealt with.
  if (event->eventType() == MAbstractEvent::Move && !m_heldBehindMoves.isEmpty())
    QMetaObject::invokeMethod(this, &MSyncManager::takeInHeldBehindMoves, Qt::QueuedConnection);
  const MolvoCommon::MUuid last = event->lastUuid();
  // The confirmed point moves forward only, and only for a successful event that is not local.
  // With confirmed at time 100, an event of time 90 changes nothing and one of time 120 moves it
  // to 120.
  if (event->wasSuccess() && !event->isLocal() && !last.isNull() && data->confirmed.toTimestamp() < last.toTimestamp())
    data->confirmed = last;

  if (event->wasSuccess()) {
    m_failedConfirms = 0;
    m_results.append(event->countResults());
    if (m_queue->hasEvents()) {
      m_queue->pushNextEvent();
    } else if (takeAnswers()) {
      // takeAnswers() has just queued a full check, which also does the work these two flags ask
      // for.
      recheckRemote = false;
      confirmAgain = false;
    } else {
      const MolvoCommon::MUuid ignored = m_context->mIgnoreList ? m_context->mIgnoreList->getLastIgnoredUUID() : MolvoCommon::MUuid();
      // Ignored changes count as confirmed only once the queue is empty. With events still
      // waiting, this could move the point past changes that have not been carried out.
      if (!ignored.isNull() && data->confirmed.toTimestamp() < ignored.toTimestamp()) data->confirmed = ignored;
      // One full check serves both of the first two flags, so this branch clears them together.
      // extraConfirm asks for a local check and keeps its turn until the queue drains again.
      if (recheckRemote) {
        recheckRemote = false;
        confirmAgain = false;
        msyncmanagerLog().trace(QStringLiteral("Looking at the account again for items renamed there"));
        m_queue->resetAndConfirm(data->confirmed);
      } else if (confirmAgain) {
        confirmAgain = false;
        msyncmanagerLog().trace(QStringLiteral("Checking again for what was fixed during the last check"));
        m_queue->resetAndConfirm(data->confirmed);
      } else if (extraConfirm) {
        msyncmanagerLog().trace(QStringLiteral("Extra confirm :  %1").arg(last.toString()));
        extraConfirm = false;
        queueEvent(new MConfirmLocalStateEvent(last));
      } else {
        // Results are reported after two quiet seconds. If an event runs by then, they stay in
        // m_results and are reported with those of the next idle time.
        QTimer::singleShot(2000, this, &MSyncManager::handleBlocksOnTimeout);
        if (event->eventType() != MAbstractEvent::Empty)
          msyncmanagerLog().info(QStringLiteral("Ok & Waiting %1").arg(last.isNull() ? data->confirmed.toString() : last.toString()));
        m_queue->setFoldersOk();
        engine::pokeBlocks();
      }
    }
    event->deleteLater();
    return;
  }

  msyncmanagerLog().trace(QStringLiteral("Failed %1").arg(event->toString()));
  if (event->hasAuthenticationError()) {
    msyncmanagerLog().error(QStringLiteral("\n\n AUTH ERR \n\n"));
    // Nothing is queued in answer, and the push at the end is skipped as well, so the waiting
    // events stay where they are.
    authFailed = true;
  } else if (event->eventType() == MAbstractEvent::Upload) {
    // The results of a failed upload are still counted, and no check is queued for it.
    m_results.append(event->countResults());
  } else if (event->eventType() == MAbstractEvent::Download && static_cast<MDownloadEvent*>(event)->wasFolder()) {
    auto* dl = static_cast<MDownloadEvent*>(event);
    msyncmanagerLog().trace(QStringLiteral("Requeued download as restore %1").arg(dl->path()));
    // A failed folder download goes to the end of the queue as a restore for the same uuid; the
    // waiting events are kept.
    queueEvent(new MRestoreEvent(dl->path(), last));
  } else if (event->eventType() == MAbstractEvent::Download) {
    msyncmanagerLog().trace(QStringLiteral("Unable to continue after failed download. Launching confirm"));
    m_results.clear();
    // Waiting events may build on the file that did not arrive, so they are dropped and a full
    // check works out afresh what is left to do.
    m_queue->resetAndConfirm(data->confirmed);
  } else if (event->eventType() == MAbstractEvent::ConfirmState) {
    m_results.clear();
    if (event->error().type() == Error::ConnectionError) {
      msyncmanagerLog().warn(QStringLiteral("Possibly offline.. scheduling pause for 10s"));
    } else {
      ++m_failedConfirms;
      msyncmanagerLog().trace(QStringLiteral("%1 failed confirms.. scheduling restart int 10s").arg(m_failedConfirms));
    }
    // One restart timer at a time: a second failure starts the wait anew instead of adding another
    // check. Connection errors wait the same time but are not counted as failed checks.
    if (m_restartTimer != -1) killTimer(m_restartTimer);
    m_restartTimer = startTimer(m_restartMs, Qt::CoarseTimer);
  } else if (event->eventType() == MAbstractEvent::ConfirmLocalState) {
    m_results.clear();
    // A local check that fails is followed by the full one, for the same uuid.
    queueEvent(new MConfirmStateEvent(last));
  } else {
    m_results.clear();
    m_queue->resetAndConfirm(data->confirmed);
  }
  // Queueing an event or a check above also starts the queue, so in those cases something already
  // runs here. After a failed upload nothing has been added, and events waiting behind it are
  // started by this.
  if (!authFailed && m_queue->hasEvents() && !m_queue->isProcessing()) {
    msyncmanagerLog().error(QStringLiteral("Redundant push event called. Investigate please"));
    m_queue->pushNextEvent();
  }
  event->deleteLater();
}

// Serves three timers, told apart by id. The look-again and echo timers repeat, the first until
// lookAgainTick() ends it. The restart timer is killed on its first firing, which makes it run
// once.
void MSyncManager::timerEvent(QTimerEvent* e) {
  if (e->timerId() == m_lookAgainTimer && m_lookAgainTimer != -1) {
    lookAgainTick();
    return;
  }
  if (e->timerId() == m_echoTimer && m_echoTimer != -1) {
    if (m_context && m_context->mUploadEchoes)
      for (const UploadEchoes::Outcome& lapsed : m_context->mUploadEchoes->expire()) takeUploadOutcome(lapsed);
    return;
  }
  if (e->timerId() != m_restartTimer || m_restartTimer == -1) return;
  killTimer(m_restartTimer);
  m_restartTimer = -1;
  msyncmanagerLog().trace(QStringLiteral("Restarting?"));
  // A full check started meanwhile does the retry's work; it is not run a second time behind
  // itself.
  if (m_queue && m_queue->isConfirming()) {
    msyncmanagerLog().trace(QStringLiteral("Already confirming. Not restarting"));
    return;
  }
  if (m_context) queueEvent(new MConfirmStateEvent(m_context->data()->confirmed));
}

// Accepts answers for the two kinds of held deletes and ignores other kinds. An idle queue takes
// the answer at once; otherwise it waits in m_answers until eventCompleted() finds the queue
// empty.
void MSyncManager::answerHeldDeletes(int kind, bool deleteThem) {
  if (kind != SyncNotice::HeldLocalDeletes && kind != SyncNotice::HeldRemoteDeletes) return;
  m_answers.append(qMakePair(kind, deleteThem));
  if (m_queue && !m_queue->isProcessing() && !m_queue->hasEvents()) takeAnswers();
}

// Returns true when at least one answer still applied, in which case a full check has been queued
// and the caller needs no other follow-up.
bool MSyncManager::takeAnswers() {
  if (m_answers.isEmpty() || !m_context || !m_notices || !m_queue) return false;
  const QList<QPair<int, bool>> answers = std::exchange(m_answers, {});
  bool any = false;
  for (const auto& answer : answers) {
    const auto kind = SyncNotice::Kind(answer.first);
    QStringList roots;
    for (const SyncNotice& n : m_notices->of(kind)) roots += n.roots;
    // The notice may be gone since the user answered. If the same kind is undone twice, the first
    // answer clears its notices and the second finds no roots and does nothing.
    if (roots.isEmpty()) continue;
    any = true;
    if (answer.second) {
      msyncmanagerLog().info(QStringLiteral("Held deletes let go by the user: %1").arg(roots.join(QStringLiteral(", "))));
      // Just the approval is noted here; deleting is left to what follows the check queued below.
      m_notices->approve(kind, roots);
      continue;
    }
    // Without their rows the files count as new where they still are: the check that follows
    // brings them to the side that lost them.
    msyncmanagerLog().info(QStringLiteral("Held deletes undone by the user: %1").arg(roots.join(QStringLiteral(", "))));
    engine::inDatabaseBatch(m_context, [this, &roots] {
      for (const QString& root : roots) {
        // A root may be a folder or a file. What the folder cache does not know is treated as a
        // file and loses its row.
        if (m_context->mFolderCache && m_context->mFolderCache->ContainsFolder(root))
          m_context->mFolderCache->DeleteFolder(root);
        else if (m_context->mDatabase)
          m_context->mDatabase->removeFileByLocalPath(root);
      }
    });
    m_notices->clear(kind);
  }
  // One check for all the answers together, queued after the rows are gone so that it compares
  // against the changed database.
  if (any) m_queue->resetAndConfirm(m_context->data()->confirmed);
  return any;
}

void MSyncManager::handleBlocksOnTimeout() {
  if (m_queue && !m_queue->isProcessing()) handleResults();
}

void MSyncManager::handleResults() {
  QList<ResultNotice> notices;
  // Each result gives a notice of its own; nothing is added up here. Uploads are marked 0 and 1,
  // downloads 0 and 0, local deletes 1 and 0, and results of other kinds are left out.
  for (const EventResultAction& r : m_results) {
    switch (r.kind) {
      case FilesUploaded: notices.append({0, 1, r.files, r.bytes}); break;
      case FilesDownloaded: notices.append({0, 0, r.files, r.bytes}); break;
      case FilesDeletedLocally: notices.append({1, 0, r.files, r.bytes}); break;
      default: break;
    }
  }
  // Emptied before the signal, so a receiver that leads back here does not report the same results
  // again.
  m_results.clear();
  if (!notices.isEmpty()) emit notify_results(notices);
}

}  // namespace MSync
