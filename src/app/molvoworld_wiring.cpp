// The application object's wiring: push channel, tray, backup and sync, windows, updater, account.

#include <QClipboard>
#include <QDir>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QXmlStreamReader>

#include "app/appwiring.h"
#include "app/clientmanagerfactory.h"
#include "app/molvoworld.h"
#include "app/syncquestions.h"
#include "app/startupchecks.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "backup/folders/mountpointdatabase.h"
#include "common/filesystem.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "platform/confined.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "protocol/core/stub.h"
#include "protocol/tasks/linktasks.h"
#include "server/accountmanager.h"
#include "server/applicationstate.h"
#include "server/customer/accountinfo.h"
#include "server/customer/intercom.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "sync/core/sync.h"
#include "sync/core/syncdata.h"
#include "sync/transforms/transformmodel.h"
#include "updater/clientupdater.h"

namespace {

// Fetched afresh at each use rather than kept, because the result can be null. Every caller here
// tests it first, and the queued and connected callbacks ask again when they run.
MWSystemTray* molvoworldwiringTray() { return Tray::ComponentPointer(); }

// Built from the settings on each call, so the path follows the sync folder when sync_move stores
// a new location. A folder /home/ann/Sync gives /home/ann/Sync/.molvocloudsyncstate.
QString stateFile() { return MWSettings::instance()->SyncFolderLocation() + QStringLiteral("/.molvocloudsyncstate"); }

}  // namespace

// ---- push channel

void MolvoWorld::setup_mnote() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_mnote()"));
  push_client = AppWiring::setupPush(MWSettings::instance()->hasSetupCompleted());
  // Builds a callback that posts the named method to account_manager, which lives on
  // account_thread, so the call runs there and not in the thread that delivers the push. The null
  // test happens when the event arrives, so these filters may be installed before
  // setup_account_manager has run. Only the pointer to the name is kept, so pass string literals.
  auto poke = [this](const char* method) {
    return [this, method] {
      if (account_manager) QMetaObject::invokeMethod(account_manager, method, Qt::QueuedConnection);
    };
  };
  // The method names are looked up at run time. Renaming poke or force_poke in AccountManager
  // still compiles, but the call would then no longer reach it.
  AppWiring::filterPush(push_client, AppWiring::PushFilter::HardDelete, poke("poke"));
  for (auto kind : {AppWiring::PushFilter::DeleteDevice, AppWiring::PushFilter::SubscriptionChange,
                    AppWiring::PushFilter::AccountWriteLocked, AppWiring::PushFilter::AccountWriteBreachLocked,
                    AppWiring::PushFilter::AccountLocked, AppWiring::PushFilter::AccountQuotaLocked,
                    AppWiring::PushFilter::AccountUnlocked, AppWiring::PushFilter::AccountSoonTerminated})
    AppWiring::filterPush(push_client, kind, poke("force_poke"));
  AppWiring::filterPush(push_client, AppWiring::PushFilter::Refresh, [] { accountinfo::force_poll(); });
  // AccountUnlocked is registered a second time, next to its force_poke entry in the loop above:
  // one handler asks for a new account record, this one clears the local termination flag.
  AppWiring::filterPush(push_client, AppWiring::PushFilter::AccountUnlocked, [this] { account_terminated = false; });
  AppWiring::onPushClientDisabled(push_client, this, [this] { set_client_disabled(); });
}

void MolvoWorld::start_mnote() {
  logger().trace(QStringLiteral("void MolvoWorld::start_mnote()"));
  // Runs on every pass, ahead of the guard below, which only keeps the connections from being made
  // twice.
  AppWiring::setPushSetupOk();
  // One set of connections, however often start-up passes here again.
  if (connected_watch_installed) return;
  connected_watch_installed = true;
  AppWiring::watchPush(
      push_client, this,
      [this] {
        // The tray is marked offline before set_is_connected, which returns early when the
        // application already counts as disconnected. The tray therefore shows the lost channel
        // even during start-up.
        logger().trace(QStringLiteral("mnote disconnected"));
        if (MWSystemTray* t = molvoworldwiringTray()) t->setOffline(MWSystemTray::PushChannel, true);
        set_is_connected(false);
      },
      [this] {
        logger().trace(QStringLiteral("mnote (re)connected"));
        if (MWSystemTray* t = molvoworldwiringTray()) t->setOffline(MWSystemTray::PushChannel, false);
        connected_step();
      },
      [this] {
        // Handled like a reconnect. If both events arrive, the first may run the waiting start-up
        // callbacks and the second then finds none and goes on to set_is_connected, where a
        // repeated true does nothing.
        logger().trace(QStringLiteral("mnote subscribed"));
        if (MWSystemTray* t = molvoworldwiringTray()) t->setOffline(MWSystemTray::PushChannel, false);
        connected_step();
      });
}

void MolvoWorld::connected_step() {
  // Callbacks waiting for a connection take precedence, and the event ends with them. The list is
  // moved out before the loop, so a callback may register another one without changing the list
  // being walked; the new one waits for the next event. The clear is needed because a moved-from
  // container has no promised content.
  if (!on_connected_callbacks.empty()) {
    auto callbacks = std::move(on_connected_callbacks);
    on_connected_callbacks.clear();
    for (auto& fn : callbacks) fn();
    return;
  }
  // Until start-up has succeeded, a connection with no waiting callbacks starts nothing.
  if (start_succeeded) set_is_connected(true);
}

// Switches the components to match the push channel. The shared flag is changed before the start
// or stop begins, so a repeated event returns early while the work is still under way. Start and
// stop finish through callbacks, and the channel may have changed by then, so each callback looks
// at the real channel state and, if it differs, calls this method again with the opposite value.
void MolvoWorld::set_is_connected(bool connected) {
  logger().trace(QStringLiteral("%1 %2").arg(QStringLiteral("void MolvoWorld::set_is_connected(bool)"),
                                              connected ? QStringLiteral("true") : QStringLiteral("false")));
  // Once shutdown has begun, neither a late event nor a finishing callback may start or stop
  // components from here.
  if (shutdown_started) return;
  const bool now = Molvo::ApplicationState::isConnected();
  if (connected) {
    if (now) {
      logger().trace(QStringLiteral("app already connected"));
      return;
    }
    Molvo::ApplicationState::setConnected(true);
    // The connection is already recorded at this point, so a pause holds back only the components
    // and isConnected still tells the truth about the channel.
    if (MWSettings::instance()->paused() || pause_in_progress) return;
    start_components([this] {
      logger().info(QStringLiteral("app connected"));
      if (!AppWiring::pushConnected(push_client)) {
        logger().info(QStringLiteral("disconnected while starting application. Stopping"));
        set_is_connected(false);
      }
    });
    return;
  }
  if (!now) {
    logger().trace(QStringLiteral("app already disconnected"));
    return;
  }
  Molvo::ApplicationState::setConnected(false);
  stop_components([this] {
    // Example: the channel drops and returns before the stop has finished. The reconnect event may
    // come and go meanwhile, so the check here makes sure the components are brought up again.
    if (AppWiring::pushConnected(push_client)) {
      logger().trace(QStringLiteral("mnote connected while we were stopping. restarting now"));
      set_is_connected(true);
    } else {
      logger().info(QStringLiteral("app disconnected. waiting for connect..."));
    }
  });
}

void MolvoWorld::set_client_disabled() {
  // Works as a latch: a repeated push event must not create a second reminder timer or attach the
  // update button a second time.
  if (client_disabled) return;
  client_disabled = true;
  logger().warn(QStringLiteral("client has been disabled. Update required"));
  if (MWSystemTray* t = molvoworldwiringTray()) t->setException(true, tr("Client requires update"));
  // The updater is examined when the button is pressed, not now, so an update downloaded after the
  // client was disabled can still be installed.
  AppWiring::onUpdateButton(window_manager, this, [this] {
    // The user asked for it: install what is downloaded.
    if (updater && AppWiring::hasDownloadedUpdate(updater)) {
      logger().info(QStringLiteral("Updating from disabled client version:%1 to version:%2")
                        .arg(QCoreApplication::applicationVersion(), AppWiring::newestVersionText(updater)));
      AppWiring::installUpdate(updater);
    } else {
      logger().warn(QStringLiteral("No update availiable for disabled client."));
    }
  });
  AppWiring::setWindowException(window_manager, tr("Client requires update"),
                                tr("This client version has been disabled. Please update."));
  // The callback is empty on purpose: unlike the stop in set_is_connected, finishing this one does
  // not look at the channel and restarts nothing.
  stop_components([] {});
  // Used both for the immediate call below and for each timer tick. Poking the updater every time
  // gives a client without a downloaded update another chance to find one.
  auto remind = [this] {
    AppWiring::pokeUpdater(updater);
    Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
        tr("Client requires update"), tr("This client version has been disabled. Please update."), [] {}));
  };
  disabled_reminder = new QTimer(this);
  // QTimer counts in milliseconds, so 600000 is ten minutes. The timer fires first after a full
  // interval, which is why remind is also called directly.
  disabled_reminder->setInterval(AppWiring::timing(QStringLiteral("disabledReminderMs"), 600000));
  connect(disabled_reminder, &QTimer::timeout, this, remind);
  disabled_reminder->start();
  remind();
  // Nothing installs without the user: a ready update is offered, and the client stays stopped
  // until it is installed.
  if (updater && AppWiring::hasDownloadedUpdate(updater)) offer_update(AppWiring::newestVersion(updater), false);
}

// ---- tray

void MolvoWorld::setup_tray() {
  // Needs setup_backup and setup_sync to have run, and the models to exist: the connections below
  // take backup_manager and sync as sender or receiver, and Qt refuses a connection to a null
  // object with no more than a warning. The updater may come later, since it is read only when a
  // signal arrives.
  logger().trace(QStringLiteral("void MolvoWorld::setup_tray()"));
  network_manager = new MNetworkAccessManager();
  Tray::start();
  MWSystemTray* t = molvoworldwiringTray();
  if (!t) return;
  t->setErrorModel(upload_error_model);
  t->setTransformModel(transform_model);
  connect(t, &MWSystemTray::requestLinks, t, [this] {
    // One link request at a time. Further requests are dropped until the finished handler clears
    // the flag, so every way out of a started request has to pass through that handler.
    if (tray_link_busy) return;
    tray_link_busy = true;
    Mftp::NetworkRequest* task = nullptr;
    // The two task classes each have their own links(), so the typed pointer is hidden in this
    // function and one finished handler serves both. With setup completed the links are asked for
    // by user name; before that only the customer group can be used.
    std::function<MolvoLinks()> links;
    if (MWSettings::instance()->hasSetupCompleted()) {
      auto* byUser = new Mftp::GetLinksByUsernameTask(MWSettings::instance()->uname(), network_manager, nullptr);
      links = [byUser] { return byUser->links(); };
      task = byUser;
    } else {
      auto* byGroup = new Mftp::GetLinksByCustomerGroupTask(WhiteLabel::Get()->customerGroup(), network_manager, nullptr);
      links = [byGroup] { return byGroup->links(); };
      task = byGroup;
    }
    // Connected before start(), so an early finish is not missed. The task has no parent and is
    // freed here; deleteLater is required because the handler runs inside the task's own signal.
    // The links are read before that, and the tray is looked up again because it may have gone
    // while the request ran.
    connect(task, &Mftp::NetworkRequest::finished, task, [this, task, links](int) {
      tray_link_busy = false;
      AppWiring::rememberLinks(links());
      if (MWSystemTray* tr = molvoworldwiringTray()) tr->receiveLinks(links());
      task->deleteLater();
    });
    if (task->start().type() != Error::NoError) {
      // finished is still announced through the event loop.
    }
  });
  Tray::show();
  connect(backup_manager, &BackupManager::RequestOpenViewOnline, t, &MWSystemTray::openUrl);
  connect(backup_manager, &BackupManager::RequestShareFolder, sync.get(), &MSync::Sync::startShare);
  // Every tray message of the process ("File shared!", "Your account is full", a finished
  // download job...) is posted to the application state, which reaches the user through here.
  if (Molvo::ApplicationState* state = Molvo::ApplicationState::get())
    connect(state, &Molvo::ApplicationState::NewTrayMessage, t, &MWSystemTray::showMessage);
  // A finished download job; the "notify on completed transfer" switch may silence it.
  connect(backup_manager, &BackupManager::trayMessage, t, [](QString title, QString text, QString) {
    Molvo::ApplicationState::AddTrayMessage(
        Molvo::TrayMessage(title, text, [] {}, Molvo::TrayMessage::CompletedTransfer));
  });
  AppWiring::setNotificationPush([](QString title, QString message) {
    Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(title, message, [] {}));
  });
  // While the login flow is still running, its window is what the user gets; the main window is
  // opened only when it is not.
  connect(t, &MWSystemTray::showMainGui, t, [this] {
    auto l = login::create();
    if (l->isRunning())
      l->showWindow();
    else
      AppWiring::showMainWindow(window_manager);
  });
  connect(t, &MWSystemTray::showTransfers, t, [this](bool uploads) { AppWiring::showTransfers(window_manager, uploads); });
  connect(t, &MWSystemTray::quit, this, &MolvoWorld::start_shutdown);
  connect(t, &MWSystemTray::paused, this, &MolvoWorld::pause_toggled);
  AppWiring::connectProgress(upload_model, download_model, download_queue_model, t);
  AppWiring::connectIdle(mountpoint_model, t);
  AppWiring::connectOffline(t, mountpoint_model);
  // The tray's idle signal drives the updater: idle starts it, activity stops it. Before an
  // updater exists the signal is ignored.
  connect(t, &MWSystemTray::idle, t, [this](bool idle) {
    if (!updater) return;
    if (idle)
      AppWiring::startUpdater(updater);
    else
      AppWiring::stopUpdater(updater);
  });
  connect(t, &MWSystemTray::showAbout, t, [this] {
    if (!updater) return;
    AppWiring::showAbout(window_manager, updater, [this] {
      if (MWSystemTray* tr = molvoworldwiringTray()) tr->setVisible(false);
      AppWiring::installUpdate(updater);
    });
    AppWiring::pokeUpdater(updater);
  });
  connect(sync.get(), &MSync::Sync::errors, t, &MWSystemTray::BlockStateUpdated);
  connect(sync.get(), &MSync::Sync::working, t, &MWSystemTray::setSyncWorking);
  connect(t, &MWSystemTray::GotShareCommand, sync.get(), &MSync::Sync::startShare);
}

// ---- backup and sync

void MolvoWorld::setup_backup() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_backup()"));
  // Created without a parent because moveToThread refuses an object that has one. The models
  // handed over here must already exist.
  backup_manager = new BackupManager(mountpoint_model, upload_model, download_model, download_queue_model,
                                     upload_error_model, MWSettings::instance()->language());
  backup_manager->setFactory(std::make_unique<ClientManagerFactory>());
  // The settings are read each time the manager calls this function, so a changed rate limit or
  // device name reaches it without being pushed. Both the factory and this source are installed
  // before prepare is queued, so prepare finds them in place.
  backup_manager->setSettingsSource([] {
    MWSettings* s = MWSettings::instance();
    BackupManager::Settings out;
    out.dataFolder = s->appDirLocation();
    out.userName = s->uname();
    out.deviceName = s->devName();
    out.includeHidden = s->includeHidden();
    out.maxDownloads = s->maxDownloads();
    out.downloadRate = s->downloadRate();
    return out;
  });
  backup_manager->moveToThread(&backup_thread);
  connect(backup_manager, &BackupManager::uploadFinishedReport, this, &MolvoWorld::UploadFinishedReport);
  connect(backup_manager, &BackupManager::backup_finished, this, &MolvoWorld::backup_finished);
  // Queued, so it runs in the event loop of backup_thread. If that thread is not running yet, the
  // call waits in its queue.
  QMetaObject::invokeMethod(backup_manager, "prepare", Qt::QueuedConnection);
  backup = std::make_shared<backupwrapper>(backup_manager);
  connect(backup.get(), &backupwrapper::share_file_path, this, [this](QString path) { share_file(path); });
  // Direct, so the query is handled in the thread that emits it, without a detour through this
  // object's thread. The share connection above is an ordinary one and is delivered to the thread
  // of this object.
  connect(backup.get(), &backupwrapper::sync_path_query, backup.get(), [this](QString path) { answer_path_query(path); },
          Qt::DirectConnection);
}

void MolvoWorld::share_file(QString path) {
  // Only the signed-in user's own files are shared.
  const QString user = MWSettings::instance()->uname();
  // The path is normalised before the prefix test, otherwise dot segments could lead out of the
  // account. For user ann, /ann/../bob/x becomes /bob/x and is refused. The closing slash in the
  // prefix matters too: /anna/x does not match /ann/. The account root alone, cleaned to /ann, is
  // refused as well.
  const QString clean = QDir::cleanPath(path);
  if (user.isEmpty() || !clean.startsWith(QStringLiteral("/%1/").arg(user))) {
    logger().warn(QStringLiteral("Refusing to share a path outside the account"));
    return;
  }
  auto keep = stub;
  stub->get_data(
      clean,
      [keep](QByteArray body, Error err) {
        // On failure the user gets a dialog and the clipboard keeps what it had.
        if (err.type() != Error::NoError) {
          AppWiring::warningBox(tr("Unable to share file"), tr("The file could not be found on the server"));
          return;
        }
        QXmlStreamReader reader(body);
        const QString sharePath = AppWiring::publicSharePath(reader);
        QString base;
        if (MWSystemTray* t = molvoworldwiringTray()) base = t->links().Get(MolvoLinks::Key(9));
        if (base.isEmpty() || !base.startsWith(QLatin1String("https://")))
          base = QStringLiteral("https://") + WhiteLabel::Get()->brandWebHost();
        QGuiApplication::clipboard()->setText(base + sharePath, QClipboard::Clipboard);
        Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
            tr("File shared!"), tr("The link to the shared file was copied to your clipboard"), nullptr));
      },
      {{QStringLiteral("mode"), QStringLiteral("enableShare")}});
}

// Every query gets an answer, because the asker is waiting for one: 0 when there is no sync engine
// or when it reports an error, otherwise the state as a number. It is reached over a direct
// connection, so it runs in the thread of the asker.
void MolvoWorld::answer_path_query(QString path) {
  if (!sync) {
    logger().trace(QStringLiteral("Cannot query sync paths when sync does not exist"));
    AppWiring::answerPathQuery(backup, path, 0);
    return;
  }
  sync->query(path, [this](Error err, QString p, shellext::net::PathState state) {
    AppWiring::answerPathQuery(backup, p, err.type() == Error::NoError ? int(state) : 0);
  });
}

// Puts the stored settings and the state file in order first, and only then creates the engine and
// connects it. Must run after setup_backup, since the engine's download signals are tied to
// backup.
void MolvoWorld::setup_sync() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_sync()"));
  MWSettings* s = MWSettings::instance();
  const QString current = s->sync_database_path();
  const QString standard = s->sync_default_database_path();
  // Brings a database left elsewhere back to its standard path. A file already there is set aside
  // as .save, and removed only after the move succeeds. The setting too changes only then, so
  // after a failure it still names the old place and the next start tries again.
  if (current != standard) {
    logger().debug(QStringLiteral("sync db not in default location: %1 != %2").arg(current, standard));
    bool ok = true;
    if (FileSystem::exists(standard) && !FileSystem::rename_file(standard, standard + QStringLiteral(".save"))) {
      logger().trace(QStringLiteral("Could not move old db"));
      ok = false;
    }
    if (ok && FileSystem::move_file(current, standard)) {
      // The state file carries its own copy of the database path, which must change together with
      // the setting. If it cannot be loaded, the setting is still updated.
      auto loaded = MSync::syncdata::load(stateFile());
      if (loaded.second) {
        loaded.first->databasepath = standard;
        if (!loaded.first->save(stateFile())) logger().warn(QStringLiteral("Unable to persist syncstate data"));
      }
      s->set_sync_database_path(standard);
      FileSystem::remove(standard + QStringLiteral(".save"), false);
      logger().debug(QStringLiteral("successfully moved sync database back to default position after a possible move problem"));
    }
  }
  // Carries an older pair of flags over to the newer ones. It runs once: the end of the block sets
  // sync_is_setup and clears SyncSetupCompleted, so the condition is false from then on.
  if (!s->sync_is_setup() && s->SyncSetupCompleted()) {
    logger().debug(QStringLiteral("Patching sync settings"));
    {
      // The sync folder is dropped from the backup's mount point table, as it is now described by
      // the sync record. A negative id means no entry was found. The inner block closes over the
      // database object, so it is gone before the new record is written.
      MountpointDatabase db(s->appDirLocation() + QStringLiteral("/db/mm.db"), QStringLiteral("sync-patch-databaseconn"));
      if (db.open().type() == Error::NoError) {
        Mountpoint mp = db.get(s->SyncFolderLocation());
        if (mp.id >= 0 && db.rem(&mp).type() != Error::NoError)
          logger().warn(QStringLiteral("Unable to clear redundant sync reference in mountpointdb"));
      }
    }
    auto record = default_sync_record();
    if (record->save(stateFile()))
      logger().debug(QStringLiteral("Saved patch data to %1").arg(stateFile()));
    else
      logger().warn(QStringLiteral("Unable to save patched syncdata"));
    s->set_sync_is_setup(true);
    s->set_sync_is_started(true);
    s->setSyncSetupCompleted(false);
  }
  if (s->sync_is_setup()) {
    auto loaded = MSync::syncdata::load(stateFile());
    if (loaded.second) {
      // Only an empty path is filled in from the settings; a path already recorded is left alone.
      if (loaded.first->databasepath.isEmpty()) {
        loaded.first->databasepath = s->sync_database_path();
        if (!loaded.first->save(stateFile())) logger().warn(QStringLiteral("Unable to set updated database path"));
      }
    } else {
      logger().warn(QStringLiteral("Unable to load syncdata for review: %1").arg(stateFile()));
    }
  }
  const auto urls = Molvo::Config::LoadUrls();
  MSync::ConfigData cfg;
  cfg.fsurl = urls.mfsHost();
  cfg.resturl = urls.mfsHost();
  cfg.webhost = WhiteLabel::Get()->brandWebHost();
  sync = std::make_shared<MSync::Sync>(cfg);
  connect(sync.get(), &MSync::Sync::working, sync.get(), [](bool w) { Molvo::ApplicationState::setSynching(w); });
  // The sync engine's downloads go through the one download queue of the backup side, and each
  // answer comes back to the engine's download event. Both ends queue into the thread that
  // handles the call, so these run where the signal is sent: a request crosses from the engine's
  // thread to the backup side's once, and an answer back once, not through this thread too.
  connect(sync.get(), &MSync::Sync::download_please, backup.get(), &backupwrapper::download_please,
          Qt::DirectConnection);
  connect(backup.get(), &backupwrapper::download_completed, sync.get(), &MSync::Sync::download_complete,
          Qt::DirectConnection);
  connect(backup.get(), &backupwrapper::please_reupload, sync.get(), &MSync::Sync::reupload_please);
  connect(sync.get(), &MSync::Sync::openUrl, sync.get(), [](QUrl url) {
    qDebug() << "void MolvoWorld::setup_sync() link" << url;
    if (MWSystemTray* t = molvoworldwiringTray()) t->openUrl(url.toString());
  });
  connect(sync.get(), &MSync::Sync::abort_sync_downloads, backup.get(), &backupwrapper::abort_sync_downloads);
  AppWiring::setBlockTexts(transform_model, WhiteLabel::Get()->productDisplayName());
  // The problem list (the tray's and the main window's) is fed by the engine.
  sync->setModel(transform_model);
  SyncQuestions::wire(transform_model, sync);
}

// ---- window manager

void MolvoWorld::setup_window_manager() {
  // The window manager gets callbacks instead of direct access to this object. The sync callbacks
  // use sync without a null test, so setup_sync must have run before the user can reach the switch
  // or the move.
  logger().trace(QStringLiteral("void MolvoWorld::setup_window_manager()"));
  window_manager = AppWiring::makeWindowManager(upload_model, upload_error_model, mountpoint_model, download_model,
                                                download_queue_model, transform_model);
  AppWiring::wireWindowManager(
      window_manager, this, backup_manager, [this] { push_intercom(); }, [this] { pause_toggled(); },
      [this](bool on) { sync_switch(on); }, [this](QString path) { sync_move(path); });
}

// Returns true when the engine finds its setup in the folder. With recreate false this is a pure
// test that writes nothing; with true a missing or unusable record is written anew, and the result
// tells whether that worked.
bool MolvoWorld::ensure_sync_state_file(bool recreate) {
  const QString location = MWSettings::instance()->SyncFolderLocation();
  if (sync->isSetup(location)) return true;
  if (!recreate) return false;
  // Never into a sync folder that is gone or not there (the mount point of a volume that is not
  // mounted): its check would take every file for deleted.
  if (!SyncQuestions::syncFolderReady(sync.get(), location)) return false;
  if (FileSystem::exists(stateFile())) {
    logger().warn(QStringLiteral("recreating sync config file"));
  } else {
    logger().warn(QStringLiteral("sync config file does not exist. recreating"));
  }
  // Replaced whole by the new record; a link or pipe at the name is left as it is.
  return write_sync_state();
}

// Reports exactly one result to the window on every path, so the switch there can settle. A lock
// on the account blocks only switching on; switching off is always let through to the engine.
void MolvoWorld::sync_switch(bool enabled) {
  const Error lock = AppWiring::stationLockError(error_station);
  if (enabled && lock.type() != Error::NoError) {
    logger().warn(QStringLiteral("cannot start sync when locked"));
    AppWiring::syncToggleResult(window_manager, lock);
    return;
  }
  const QString location = MWSettings::instance()->SyncFolderLocation();
  if (enabled && MWSettings::instance()->sync_is_setup() && !SyncQuestions::syncFolderReady(sync.get(), location)) {
    // Switched on while its folder is gone or not there: waited for as at start-up, so that
    // sync starts by itself once the folder is back; the problem list says why it waits.
    MWSettings::instance()->set_sync_is_started(true);
    // The window is told of success at once, although sync may still be waiting, so the switch
    // stays on and matches the setting saved just before.
    start_sync([] {});
    AppWiring::syncToggleResult(window_manager, Error());
    return;
  }
  // The engine and the settings can disagree when the state file has vanished. It is recreated
  // only if the settings say sync was set up; otherwise the call goes on and the engine's own
  // result is reported.
  if (!sync->isSetup(location)) {
    logger().warn(QStringLiteral("sync is suddenly not setup @ %1").arg(location));
    if (MWSettings::instance()->sync_is_setup() && !ensure_sync_state_file(true)) {
      AppWiring::syncToggleResult(window_manager, Error(Error::NotSetup, QString()));
      return;
    }
  }
  if (enabled) {
    logger().debug(QStringLiteral("Toggling sync ON %1").arg(location));
    sync->start([this](Error err) {
      if (err.type() != Error::NoError) {
        logger().warn(QStringLiteral("Sync not toggled ON : %1").arg(err.errorString()));
      } else {
        // Saved only after the engine reports success, so the setting does not claim a start that
        // failed. Switching off below follows the same rule.
        MWSettings::instance()->set_sync_is_started(true);
        logger().debug(QStringLiteral("Toggled sync ON"));
      }
      AppWiring::syncToggleResult(window_manager, err);
      backup->set_sync_root(MWSettings::instance()->SyncFolderLocation());
    });
  } else {
    logger().debug(QStringLiteral("Toggling sync OFF %1").arg(location));
    sync->stop([this](Error err) {
      backup->set_sync_root(QString());
      if (err.type() != Error::NoError) {
        logger().warn(QStringLiteral("Sync not toggled OFF : %1").arg(err.errorString()));
      } else {
        MWSettings::instance()->set_sync_is_started(false);
        logger().debug(QStringLiteral("Toggled sync OFF"));
      }
      AppWiring::syncToggleResult(window_manager, err);
    });
  }
}

// Moves in a fixed order: make sure of the state file, clear the sync root, stop the engine if it
// runs, move, store the new paths, start again. Each step waits for the callback of the one
// before, and each path gives the window one result.
void MolvoWorld::sync_move(QString newpath) {
  MWSettings* s = MWSettings::instance();
  logger().debug(QStringLiteral("Moving sync [%1] => [%2]").arg(s->SyncFolderLocation(), newpath));
  if (!ensure_sync_state_file(true)) {
    AppWiring::syncMoveResult(window_manager,
                              Error(Error::InvalidState,
                                    tr("Sync configuration error.\n\nSetup was probably not completed successfully.")));
    return;
  }
  backup->set_sync_root(QString());
  // Both settings are taken from the record the engine returns, not from newpath, so they match
  // what it actually used. From then on stateFile() points into the new folder.
  auto store = [](std::shared_ptr<MSync::syncdata> d) {
    MWSettings::instance()->set_sync_database_path(d->databasepath);
    MWSettings::instance()->setSyncFolderLocation(d->local);
  };
  // With the engine stopped there is nothing to stop or restart. The sync root stays empty here;
  // sync_switch sets it when sync is turned on.
  if (!sync->isStarted()) {
    sync->move(newpath, [this, store](Error err, std::shared_ptr<MSync::syncdata> d) {
      if (err.type() != Error::NoError) {
        logger().warn(QStringLiteral("Could not move sync: %1").arg(err.errorString()));
      } else {
        logger().debug(QStringLiteral("Moved sync while not started"));
        if (d) store(d);
      }
      AppWiring::syncMoveResult(window_manager, err);
    });
    return;
  }
  logger().trace(QStringLiteral("Stopping sync before move"));
  sync->stop([this, newpath, store](Error err) {
    if (err.type() != Error::NoError) {
      logger().warn(QStringLiteral("Could not stop sync before move: %1").arg(err.errorString()));
      AppWiring::syncMoveResult(window_manager, err);
      return;
    }
    logger().trace(QStringLiteral("Stopped sync"));
    sync->move(newpath, [this, store](Error moved, std::shared_ptr<MSync::syncdata> d) {
      if (moved.type() != Error::NoError) {
        logger().warn(QStringLiteral("Could not move sync: %1").arg(moved.errorString()));
        AppWiring::syncMoveResult(window_manager, moved);
        return;
      }
      logger().debug(QStringLiteral("Moved sync"));
      if (d) store(d);
      // The engine is started again only while the push channel is up, and then the result of the
      // start is what the window sees. Without a connection the move is reported as done and sync
      // stays stopped.
      if (AppWiring::pushConnected(push_client))
        sync->start([this](Error e) { AppWiring::syncMoveResult(window_manager, e); });
      else
        AppWiring::syncMoveResult(window_manager, Error());
      // Read from the settings after store has run, so it is the new folder. It does not wait for
      // the start above to finish.
      backup->set_sync_root(MWSettings::instance()->SyncFolderLocation());
    });
  });
}

// ---- account poller and customer messaging

void MolvoWorld::setup_account_manager() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_account_manager()"));
  account_manager = new AccountManager(nullptr);
  account_manager->moveToThread(&account_thread);
  // Direct, so handle_user_record runs in the thread that emits updated. Anything added to it must
  // suit that thread.
  connect(account_manager, &AccountManager::updated, account_manager,
          [this](Mftp::User user) { handle_user_record(user); }, Qt::DirectConnection);
}

// Applies a fresh account record. The old figures are taken from account_info before it is
// overwritten, since the comparison needs both. More room makes sync and backup retry failed work,
// but only where they are already started.
void MolvoWorld::handle_user_record(const Mftp::User& user) {
  Molvo::AccountInfo fresh = Molvo::ApplicationState::accountInfo();
  fresh.update(user);
  fresh.setLoggedIn(true);
  const qint64 c0 = account_info.capacity(), u0 = account_info.usage();
  const qint64 c = fresh.capacity(), u = fresh.usage();
  if (StartupChecks::capacityIncreased(c0, u0, c, u)) {
    // Shows the space left, not the total: capacity 100 with usage 90 gives 10. Unlimited is
    // stored as -1 and needs its own case, as the subtraction would give -91.
    auto text = [](qint64 cap, qint64 use) { return cap == -1 ? QStringLiteral("Unlimited") : Util::SizeCalc(cap - use); };
    logger().trace(QStringLiteral("Capacity increased. %1 => %2 retry sync errors").arg(text(c0, u0), text(c, u)));
    if (sync && sync->isStarted()) sync->retry_errors();
    if (backup && backup->isStarted()) backup->retry_errors();
  }
  account_info = fresh;
  // A record without this device's name means the device was removed from the account. Letter case
  // is ignored in the comparison. The shared application state is updated only when the device is
  // still listed.
  if (user.containsDevice(MWSettings::instance()->devName(), Qt::CaseInsensitive)) {
    Molvo::ApplicationState::setAccountInfo(fresh);
  } else {
    device_deleted(user.deviceList());
  }
}

void MolvoWorld::setup_intercom() {
  // The filled brand list doubles as the mark that this setup is done, so polling and the message
  // handler are not installed again.
  if (!intercom_brands.isEmpty()) return;
  logger().trace(QStringLiteral("void MolvoWorld::setup_intercom()"));
  intercom::pusher::initialize();
  intercom_brands = AppWiring::intercomBrands();
  accountinfo::start_polling();
  // Copied to a local so that the message handler holds the station itself and does not depend on
  // this object.
  auto station = error_station;
  accountinfo::onMessage([station](accountinfo::message m) { AppWiring::reportMessage(station, m); });
  push_intercom();
}

void MolvoWorld::push_intercom() {
  logger().trace(QStringLiteral("void MolvoWorld::push_intercom()"));
  accountinfo::do_when_ready([this] {
    const QString brand = accountinfo::brand();
    const QString mine = WhiteLabel::Get()->customerGroup();
    logger().trace(QStringLiteral("Checking brand: %1 vs %2").arg(brand, mine));
    // Only a known brand can differ: an answer without one says nothing.
    if (brand.isEmpty()) return;
    // The order of the tests matters: an account of another brand is rejected even if that brand
    // is not in the intercom list, and only a matching brand that is in the list is pushed.
    if (brand != mine) {
      logger().warn(QStringLiteral("Invalid account[%1] for client build[%2]").arg(brand, mine));
      invalid_customer_group_for_client(mine, brand);
      return;
    }
    if (!intercom_brands.contains(brand)) return;
    logger().trace(QStringLiteral("Pushing intercom"));
    // Repeated here because the window manager can call push_intercom directly, without
    // setup_intercom having run first.
    intercom::pusher::initialize();
    intercom::pusher::create()->push(accountinfo::get_intercom_data());
  });
}

// ---- backup reports and capacity warnings

void MolvoWorld::upload_error_model_updated(int errorcount) {
  // A running timer means a round of warnings is already under way, so further errors do not begin
  // another.
  if (errorcount <= 0 || capacity_dialog_timer.isActive()) return;
  if (AppWiring::capacityErrorCount(upload_error_model) <= 0) return;
  // 86400000 milliseconds is 24 hours. The first warning is shown directly below; the timer only
  // brings the repeats.
  capacity_dialog_timer.setInterval(AppWiring::timing(QStringLiteral("capacityCheckMs"), 86400000));
  capacity_dialog_timer.start();
  // The unique connection keeps one timeout from calling the method twice if this point is passed
  // again.
  connect(&capacity_dialog_timer, &QTimer::timeout, this, &MolvoWorld::show_capacity_error_dialog, Qt::UniqueConnection);
  show_capacity_error_dialog();
}

void MolvoWorld::show_capacity_error_dialog() {
  static qint64 lastWarning = 0;
  const int n = AppWiring::capacityErrorCount(upload_error_model);
  // No capacity errors left: the round ends and the memory of the last warning is wiped, so a
  // later error warns at once instead of waiting out the day.
  if (n == 0) {
    lastWarning = 0;
    capacity_dialog_timer.stop();
    disconnect(&capacity_dialog_timer, &QTimer::timeout, this, &MolvoWorld::show_capacity_error_dialog);
    return;
  }
  const qint64 now = AppWiring::clockSeconds();
  // 86340 seconds is a day less one minute, which lets a daily tick through even if it comes
  // slightly early. After a warning at 1000000, a call at 1086300 is silent (the limit is 999960),
  // while one at 1086400 warns (the limit is 1000060). Zero means no warning has been given yet.
  if (lastWarning != 0 && lastWarning >= now - 86340) return;
  lastWarning = now;
  // The context mwGui and the exact English text are the keys for the translations, so changing
  // either loses them. The count n fills %n and picks the plural form.
  Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
      QCoreApplication::translate("mwGui", "Your account is full"),
      QCoreApplication::translate(
          "mwGui", "%n files could not be uploaded.\n\nUpgrade your account to complete backup.", nullptr, n),
      [this] { AppWiring::showMainWindow(window_manager); }));
}

void MolvoWorld::backup_finished(QString, Count count) { AppWiring::notifyBackupFinished(count); }

// Announces a finished backup only when more files were completed than failed: 5 completed with 2
// errors is announced, 3 with 3 is not, nor is an empty run of 0 and 0.
void MolvoWorld::UploadFinishedReport(Count completed, Count errors) {
  if (completed.files > errors.files) AppWiring::notifyBackupFinished(completed);
}
