// The start-up state machine, first-run set-up, sign-in, and starting and stopping the components.

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QXmlStreamReader>

#include "app/appwiring.h"
#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "app/startupchecks.h"
#include "app/syncquestions.h"
#include "auth/mauth.h"
#include "auth/manager.h"
#include "auth/store.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "common/filesystem.h"
#include "common/mnetworkaccessmanager.h"
#include "gui/tray/mwsystemtray.h"
#include "managers/resetmolvoevent.h"
#include "protocol/core/factories.h"
#include "protocol/core/generictasks.h"
#include "protocol/core/tokenstore.h"
#include "protocol/tasks/linktasks.h"
#include "server/accountmanager.h"
#include "server/applicationstate.h"
#include "server/push/mnote.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "setup/patch.h"
#include "sync/core/sync.h"
#include "sync/core/syncdata.h"
#include "updater/clientupdater.h"
#include "gui/dialogs/updatereadydialog.h"
#include "upload/engine/uploadstub.h"
#include "upload/model/uploadrequest.h"

namespace {

// Lets the first start of the process through even under a breach lock; start_components() refuses
// that lock only from the second start on.
bool g_components_started_once = false;
// Set when start_migration() succeeds. application_first_startup() then goes past the hint file
// even if it could not be removed, so one process does not migrate twice.
bool g_migration_completed = false;

MWSystemTray* molvoworldstartupTray() { return Tray::ComponentPointer(); }

void setTrayState(MWSystemTray::TrayState state) {
  if (MWSystemTray* t = molvoworldstartupTray()) t->setTrayState(state);
}

void setIdleMountpoints() {
  if (MWSystemTray* t = molvoworldstartupTray()) t->setIdleMountpoints(true);
}

QString customerGroup() { return WhiteLabel::Get()->customerGroup(); }

// Only an error of the sync database itself calls for resetting it. Every other failure (a
// missing or unmounted sync folder, no rights, a full disk, the network, the sign-in, a lock, a
// start refused in the current state) leaves the database sound, and resetting it would lose
// the sync state on a false alarm.
bool syncErrorLeavesStateSound(const Error& e) {
  // A type not named in the first two cases, a newly added one included, counts as sound; only
  // those two can lead start_sync() to reset the database.
  switch (e.type()) {
    case Error::DatabaseError:
    case Error::NotOpen:
      return false;
    default:
      return true;
  }
}

// How often a sync folder that is not there is looked for again.
constexpr int kSyncFolderRecheckMs = 10000;

}  // namespace

// ---- the two reports

void MolvoWorld::initial_token_loaded(bool ok) {
  logger().trace(QStringLiteral("%1 %2 %3")
                     .arg(QStringLiteral("void MolvoWorld::initial_token_loaded(bool)"),
                          ok ? QStringLiteral("true") : QStringLiteral("false"),
                          update_check_done ? QStringLiteral("true") : QStringLiteral("false")));
  // Start-up needs two reports, this one and the update check, in either order. Each side sets its
  // flag and starts only if the other's is set, so the later one goes on. A failed token is
  // recorded, not refused here; check_account_after_patch() deals with it.
  token_loaded = true;
  token_ok = ok;
  if (update_check_done) application_first_startup();
}

void MolvoWorld::application_update_check_completed(bool newversion, ClientVersion version) {
  logger().trace(QStringLiteral("%1 %2 %3")
                     .arg(QStringLiteral("void MolvoWorld::application_update_check_completed(bool, ClientVersion)"),
                          token_loaded ? QStringLiteral("tloaded") : QStringLiteral("tnotloaded"),
                          MWSettings::instance()->hasSetupCompleted() ? QStringLiteral("scomplete")
                                                                       : QStringLiteral("snotcomplete")));
  if (first_update_check_handled) return;
  // From here a second call, by the updater or by the waiting timer, returns at the check above.
  // Later reports are for a running client, so the signal is moved to UpdateAvailiable().
  first_update_check_handled = true;
  first_update_wait.stop();
  if (updater) {
    disconnect(updater, &ClientUpdater::updateAvailiable, this, &MolvoWorld::application_update_check_completed);
    connect(updater, &ClientUpdater::updateAvailiable, this, &MolvoWorld::UpdateAvailiable);
  }
  MWSettings* settings = MWSettings::instance();
  if (newversion && settings->shouldAutoUpdateClient()) {
    // Even a forced version waits for the user: it is offered, and declining lets start-up on.
    if (UpdateReadyDialog::visible) return;
    logger().info(QStringLiteral("%1 %2 version was availliable. presenting update option")
                      .arg(QStringLiteral("void MolvoWorld::application_update_check_completed(bool, ClientVersion)"),
                           version.toString()));
    // Start-up stays held while the dialog is open: release_startup() is called by offer_update()
    // if the user declines, and not at all if the update is installed.
    offer_update(version, true);
    return;
  }
  if (!settings->hasSetupCompleted()) {
    logger().warn(QStringLiteral("Setup not completed?"));
    // Any outcome but NoError, a cancelled set-up included, ends the program. After a good one
    // token_ok is set by hand, since the stored token may have been reported as failed before the
    // set-up signed in.
    start_setup([this](Error err) {
      if (err.type() != Error::NoError) {
        // Ended in order: the services and threads first, then the event loop.
        do_shutdown_soon(10);
        return;
      }
      token_ok = true;
      release_startup();
    });
    return;
  }
  // A stored password marks a client that still has to sign in anew. It is cleared after the
  // sign-in succeeds, so that this branch is not taken at the next start; a failed sign-in keeps
  // it.
  if (!settings->passwd().isEmpty()) {
    if (account_terminated) {
      logger().trace(QStringLiteral("Not starting login if terminated"));
      return;
    }
    logger().warn(QStringLiteral("pre mauth client detected. needs reauth"));
    auto l = login::create();
    l->startLogin(customerGroup(), [this, l](Error err) {
      // Tested before the general error check, which would otherwise treat a sign-in with another
      // account as a failure and just stop the program.
      if (err.type() == Error::ResetTriggered) return reset_for_another_account();
      if (err.type() != Error::NoError) {
        if (backup_manager) backup_manager->immediateStop = true;
        stop_application();
        return;
      }
      logger().debug(QStringLiteral("successfully authenticated after pre mauth client"));
      MWSettings::instance()->clearPassword();
      release_startup();
    }, true);
    return;
  }
  release_startup();
}

void MolvoWorld::reset_for_another_account() {
  // As the sign-in's box said: this client forgets everything of the previous account (its
  // data folder and settings; the files on disk stay), the new session is signed out, and the
  // program starts again with the first-run set-up.
  logger().warn(QStringLiteral("Signed in with another account: resetting the client and starting setup again"));
  if (backup_manager) backup_manager->immediateStop = true;
  auto store = mauth::store::create();
  store->logout([this, store] {
    MWSettings* settings = MWSettings::instance();
    const QString dataFolder = settings->appDirLocation();
    const QString tempDir = settings->tempDir();
    // Both steps that can refuse the reset come before the records and settings are cleared; if
    // either fails the program stops with its settings intact.
    Error e = resetMolvoEvent::checkDataFolder(dataFolder);
    if (e.type() == Error::NoError) e = resetMolvoEvent::writeScript(tempDir);
    if (e.type() != Error::NoError) {
      logger().error(QStringLiteral("Unable to reset the client: %1").arg(e.errorString()));
      stop_application();
      return;
    }
    AuthRecordStore::clearAll();
    settings->clearSettings();
    // The script waits for this process to end, removes the data folder and starts the
    // program again; this process ends in order meanwhile rather than be killed.
    e = resetMolvoEvent::launchScript(resetMolvoEvent::scriptPath(tempDir),
                                      resetMolvoEvent::scriptArguments(QCoreApplication::applicationPid(),
                                                                       QCoreApplication::applicationFilePath(),
                                                                       dataFolder));
    if (e.type() != Error::NoError) logger().error(QStringLiteral("Unable to restart the client: %1").arg(e.errorString()));
    stop_application();
  });
}

// The counterpart of initial_token_loaded(): if the token has not been reported yet, only the flag
// is set and that report starts the client later.
void MolvoWorld::release_startup() {
  update_check_done = true;
  if (token_loaded) application_first_startup();
}

// ---- first start-up

void MolvoWorld::application_first_startup() {
  // The hint file asks for a migration. start_migration() calls this method again when it is done,
  // with g_migration_completed set, and in that case only then is the patch step reached.
  const bool hint = FileSystem::exists(get_migration_hint_location());
  logger().trace(QStringLiteral("%1 %2 %3")
                     .arg(QStringLiteral("void MolvoWorld::application_first_startup()"),
                          g_migration_completed ? QStringLiteral("ignore:true") : QStringLiteral("ignore:false"),
                          hint ? QStringLiteral("exists:true") : QStringLiteral("exists:false")));
  if (!g_migration_completed && hint) {
    logger().debug(QStringLiteral("Detected migration hint. Starting patch"));
    start_migration();
    return;
  }
  if (g_migration_completed) logger().trace(QStringLiteral("Continueing startup after migration..."));
  // A migration still running (start-up again after a sign-in) goes on and reports itself.
  if (patch && patch->isRunning()) return;
  patch = std::make_shared<Patch>();
  // Connected before start(), so a patch that finishes at once is not missed. The patch is also
  // the context object, so the connection goes when the patch is destroyed.
  connect(patch.get(), &Patch::finished, patch.get(), [this](Error err) { check_account_after_patch(err); });
  patch->start();
}

// A failed patch is only logged and the start goes on. The user's record then decides: a refused
// sign-in asks for new credentials, another failure waits in the start loop, a missing device is
// reported, and a good answer starts the client.
void MolvoWorld::check_account_after_patch(Error patchError) {
  if (patchError.type() != Error::NoError)
    logger().warn(QStringLiteral("Patch failed: %1").arg(patchError.errorString()));
  if (!token_ok) {
    logger().trace(QStringLiteral("Started with token fail"));
    start_mnote();
    // Leaves start_succeeded false, which handle_auth_error() reads after the sign-in to rerun
    // application_first_startup() instead of just starting the components.
    application_start_loop(Error(Error::AuthenticationError, QString()));
    handle_auth_error();
    return;
  }
  const QString user = MWSettings::instance()->uname();
  Mftp::GetTask* task = Mftp::Get(QStringLiteral("/%1").arg(user), network_manager);
  connect(task, &Mftp::NetworkRequest::finished, task, [this, task, user](int) {
    // The task is emitting the signal at this moment, so it may not be deleted directly;
    // deleteLater() keeps it readable until control is back in the event loop.
    task->deleteLater();
    if (task->error().type() != Error::NoError) {
      // Only a 401 is taken as a refused sign-in. Other errors may pass by themselves, so they go
      // to the start loop, which waits without asking for credentials.
      if (task->httpStatus() == 401) {
        logger().warn(QStringLiteral("Authentication error during startup"));
        start_mnote();
        application_start_loop(task->error());
        handle_auth_error();
        return;
      }
      start_mnote();
      application_start_loop(task->error());
      return;
    }
    const QString device = MWSettings::instance()->devName();
    const auto verdict = StartupChecks::readUserRecord(task->data(), user, device);
    if (verdict.kind == StartupChecks::UserRecordVerdict::Unreadable) {
      // An answer that is not this user's record says nothing about the device: retry on connect.
      logger().warn(QStringLiteral("Unreadable user record during startup"));
      start_mnote();
      application_start_loop(Error(Error::XmlError, QStringLiteral("Unreadable user record")));
      return;
    }
    Molvo::Config::setLoggedIn(true);
    if (verdict.kind == StartupChecks::UserRecordVerdict::DeviceMissing) {
      device_deleted(verdict.user.deviceList());
      return;
    }
    Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
    info.update(verdict.user);
    info.setLoggedIn(true);
    Molvo::ApplicationState::setAccountInfo(info);
    start_mnote();
    if (info.lockError().is_read_locked())
      application_start_loop(info.lockError());
    else
      application_start_loop(Error());
  });
  const Error started = task->start();
  Q_UNUSED(started)
}

void MolvoWorld::device_deleted(const QString& deviceList) {
  logger().warn(QStringLiteral("Device was deleted! [%1] not in [%2]").arg(MWSettings::instance()->devName(), deviceList));
  // Once per process: every later poll finds the same, and one dialog is what the user needs.
  if (device_deleted_reported) return;
  device_deleted_reported = true;
  AppWiring::reportDeviceDeleted(error_station);
}

// ---- the start loop

void MolvoWorld::application_start_loop(Error err) {
  // There is no loop in here: with an error the method queues a callback and returns, and the
  // callback enters it again with an empty Error when the lock is lifted or the connection is
  // back. Without an error it goes on to start the components.
  logger().trace(QStringLiteral("%1 - %2").arg(QStringLiteral("void MolvoWorld::application_start_loop(Error)"),
                                                err.errorString()));
  start_succeeded = err.type() == Error::NoError;
  // Shared by both waiting branches. The pause setting is read when the wait ends, not now, so a
  // pause set meanwhile is respected.
  auto pausedCheck = [this] {
    if (MWSettings::instance()->paused())
      show_application_starting_paused();
    else
      application_start_loop(Error());
  };
  if (err.type() != Error::NoError) {
    setTrayState(MWSystemTray::Started);
    set_is_connected(false);
    if (err.is_lock()) {
      if (MWSystemTray* t = molvoworldstartupTray()) emit t->requestLinks();
      logger().warn(QStringLiteral("starting locked. Waiting on unlock..."));
      on_unlock_callbacks.push_back([this, pausedCheck] {
        set_is_connected(true);
        pausedCheck();
      });
    } else {
      logger().warn(QStringLiteral("starting disconnected. Waiting on connect..."));
      on_connected_callbacks.push_back([this, pausedCheck] {
        // Invoked by name and queued, so the call returns at once and force_poke runs from the
        // event loop of the manager's thread; the name has to match an invokable method, as the
        // compiler does not check it.
        if (account_manager) QMetaObject::invokeMethod(account_manager, "force_poke", Qt::QueuedConnection);
        pausedCheck();
      });
    }
    return;
  }
  if (customer_group_mismatch) {
    logger().warn(QStringLiteral("Aborting startup due to user group mismatch"));
    return;
  }
  if (MWSystemTray* t = molvoworldstartupTray()) emit t->requestLinks();
  setup_intercom();
  if (account_manager) QMetaObject::invokeMethod(account_manager, "start", Qt::QueuedConnection);
  setTrayState(MWSystemTray::Started);
  MWSettings* settings = MWSettings::instance();
  settings->setStartupMode(StartupMode::Done);
  logger().info(QStringLiteral("Startup mode %1").arg(toString(StartupMode::Done)));
  // The mark is written only after the rename succeeds, so a failed rename is tried again the next
  // time a start gets this far, and a successful one is not repeated.
  if (settings->getAuth(QStringLiteral("session_renamed")).isEmpty() && settings->hasSetupCompleted()) {
    auto store = mauth::store::create();
    store->rename_session(settings->devName(), [store](Error e) {
      if (e.type() == Error::NoError)
        MWSettings::instance()->setAuth(QStringLiteral("session_renamed"), QByteArrayLiteral("true"));
    });
  }
  if (settings->paused())
    show_application_starting_paused();
  else
    start_application();
}

// Replaces the Done mode and the Started tray state that application_start_loop() may have set
// just before. No component is started; pause_toggled() does that when the user resumes.
void MolvoWorld::show_application_starting_paused() {
  MWSettings::instance()->setStartupMode(StartupMode::Paused);
  logger().info(QStringLiteral("Startup mode %1").arg(toString(StartupMode::Paused)));
  const QString product = WhiteLabel::Get()->productDisplayName();
  Molvo::ApplicationState::AddTrayMessage(
      Molvo::TrayMessage(QCoreApplication::translate("StartupWindow", "%1 was started as paused").arg(product),
                         tr("Synchronization will not continue until you resume %1").arg(product), nullptr));
  setTrayState(MWSystemTray::Paused);
}

void MolvoWorld::start_application() {
  // The flag is cleared in the callback, not here, so a start that start_components() refuses
  // leaves the client recorded as paused.
  start_components([] {
    if (MWSettings::instance()->paused()) MWSettings::instance()->setPaused(false);
  });
  setTrayState(MWSystemTray::Started);
  if (account_manager) QMetaObject::invokeMethod(account_manager, "poke", Qt::QueuedConnection);
}

// ---- first-run set-up and migration

void MolvoWorld::start_setup(std::function<void(Error)> after) {
  // Both copies of every record: an old token must not come back after an unfinished set-up.
  AuthRecordStore::clearAll();
  logger().trace(QStringLiteral("starting setup"));
  auto l = login::create();
  // l is captured so that the login object lives until its answer comes. after gets the error of a
  // cancelled or failed set-up, or an empty Error; application_update_check_completed() ends the
  // program or releases the start from it.
  const Error started = l->startSetup(customerGroup(), [this, after, l](Error err) {
    if (err.type() == Error::Cancelled) {
      logger().debug(QStringLiteral("setup was cancelled"));
      after(err);
      return;
    }
    if (err.type() != Error::NoError) {
      logger().error(QStringLiteral("unhandled error from setup wizard: %1").arg(err.errorString()));
      AppWiring::applicationErrorBox(tr("%1 application error").arg(WhiteLabel::Get()->productDisplayName()),
                                     err.errorString());
      after(err);
      return;
    }
    logger().trace(QStringLiteral("setup completed"));
    MWSettings::instance()->setRunAtStartUp(true);
    MWSettings::instance()->setupCompleted();
    // An automatic set-up ends the program here without calling after, so the start is not
    // released.
    if (AppWiring::autoSetupCompleted(l)) {
      logger().info(QStringLiteral("auto setup completed ok! exiting application"));
      do_shutdown_soon(10);
      return;
    }
    after(Error());
  }, true);
  Q_UNUSED(started)
}

void MolvoWorld::setup_completed(std::function<void(Error)> after) {
  AppWiring::setPushSetupOk();
  setup_intercom();
  MWSettings* settings = MWSettings::instance();
  Molvo::Config::UpdateDeviceinfo(settings->cid(), settings->sid(), settings->devName());
  if (account_manager) QMetaObject::invokeMethod(account_manager, "start", Qt::QueuedConnection);
  mupl::config cfg;
  cfg.devicename = settings->devName();
  const QByteArray ua = Molvo::Config::Get().Useragent();
  // The agent is cut at its first NUL byte: with one at index 3 the first 3 bytes are kept.
  // indexOf() gives -1 when there is none, and the whole array is used.
  cfg.useragent = QString::fromLatin1(ua.left(ua.indexOf('\0') < 0 ? ua.size() : ua.indexOf('\0')));
  mupl::uploadstub::update_config(cfg);
  auto* task = new Mftp::GetLinksByUsernameTask(settings->uname(), network_manager, nullptr);
  const Error started = task->start();
  if (started.type() != Error::NoError) {
    logger().warn(QStringLiteral("Failed to get links after setup : %1").arg(started.errorString()));
    task->deleteLater();
    if (after) after(started);
    return;
  }
  connect(task, &Mftp::NetworkRequest::finished, task, [this, task, after](int) {
    if (task->error().type() == Error::NoError) {
      if (MWSystemTray* t = molvoworldstartupTray())
        QMetaObject::invokeMethod(t, "receiveLinks", Qt::QueuedConnection, Q_ARG(MolvoLinks, task->links()));
    }
    // Set even when the links could not be fetched: the set-up itself has succeeded, so
    // handle_auth_error() may go straight to start_application() after a later sign-in.
    start_succeeded = true;
    const Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
    if (info.lockError().type() != Error::NoError)
      AppWiring::reportLockError(error_station, info.lockError(), info.user());
    else
      AppWiring::showMainWindow(window_manager);
    task->deleteLater();
    if (after) after(task->error());
  });
}

void MolvoWorld::move_sync_to_folder_for_migration(QString, std::function<void(Error)> done) { done(Error()); }

void MolvoWorld::start_migration() {
  TokenStore::Get()->Get(this, [this](MToken token, Error err) {
    if (err.type() != Error::NoError) {
      logger().error(QStringLiteral("Unable to get token... what to do???"));
      return;
    }
    logger().trace(QStringLiteral("migration token arrived"));
    const QString location = MWSettings::instance()->SyncFolderLocation();
    // Replaces the last part of the path: /home/ann/Old with a sync folder name of New gives the
    // parts "", home and ann, and so /home/ann/New. The empty first part is what keeps the leading
    // slash.
    QStringList parts = location.split(QLatin1Char('/'));
    if (!parts.isEmpty()) parts.removeLast();
    const QString target = parts.join(QLatin1Char('/')) + QLatin1Char('/') + WhiteLabel::Get()->syncFolderName();
    logger().trace(QStringLiteral("Moving sync folder %1 => %2").arg(location, target));
    // Every completion comes back to the GUI thread before it writes the hint file or quits.
    auto fail = [this](Error e) {
      QMetaObject::invokeMethod(
          this,
          [this, e] {
            // The error text replaces what the file held, so the migration program reads it alone.
            QFile hint(get_migration_hint_location());
            if (hint.exists() && hint.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
              hint.write(e.errorString().toUtf8());
              hint.close();
            } else {
              logger().error(QStringLiteral("Unable to update file with error message %1").arg(e.errorString()));
            }
            logger().warn(QStringLiteral("Migration failed; ending"));
            do_shutdown_soon(10);
          },
          Qt::QueuedConnection);
    };
    const QString legacy = token.toString();
    move_sync_to_folder_for_migration(target, [this, fail, legacy](Error moved) {
      if (moved.type() != Error::NoError) {
        logger().error(QStringLiteral("failed to move sync folder %1").arg(moved.errorString()));
        fail(moved);
        return;
      }
      logger().debug(QStringLiteral("moved sync folder successfully"));
      auth_manager->startMigration(legacy, customerGroup(), [this, fail](Error migrated) {
        if (migrated.type() != Error::NoError) {
          fail(migrated);
          return;
        }
        QMetaObject::invokeMethod(
            this,
            [this, migrated] {
              const QString hint = get_migration_hint_location();
              FileSystem::remove(hint, true);
              if (!FileSystem::exists(hint))
                logger().trace(QStringLiteral("Removed migration app signal"));
              else
                logger().warn(QStringLiteral("Unable to signal complete to migration app"));
              logger().debug(QStringLiteral("Migration complete! %1").arg(migrated.errorString()));
              // Set whether or not the hint file could be removed. The call below relies on it:
              // with the hint still there and the flag false, application_first_startup() would
              // begin the migration again.
              g_migration_completed = true;
              application_first_startup();
            },
            Qt::QueuedConnection);
      });
    });
  });
}

// ---- sign-in

void MolvoWorld::setup_mauth() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_mauth()"));
  token_obfuscator = AuthRecordStore::makeObfuscator();
  MWSettings* settings = MWSettings::instance();
  // Comes before mauth::initialize(), so that records left by an unfinished set-up are gone when
  // its callbacks begin to read.
  if (!settings->hasSetupCompleted()) AuthRecordStore::clearAll();
  mauth::mauthconfig cfg;
  cfg.retry_failures = true;
  cfg.useragent = Molvo::Config::Get().Useragent();
  cfg.apihost = Molvo::Config::LoadUrls().apiHost();
  cfg.devicename = settings->devName();
  cfg.dbfolder = settings->appDirLocation() + QStringLiteral("/db");
  cfg.customergroup = customerGroup();
  auto obf = token_obfuscator;
  // The callbacks use obf, a copy of the pointer, and so do not reach through this object. The
  // user name is read from the settings at each request, not fixed now, because a set-up may store
  // it later.
  auth_manager = mauth::initialize([obf](const QString& key) { return obf->Get(key); },
                                   [obf](const QString& key, const QByteArray& value) { obf->Set(key, value); },
                                   [] {
                                     auto c = std::make_shared<mauth::credentials>();
                                     c->username = MWSettings::instance()->uname();
                                     return c;
                                   },
                                   cfg, [] { return QFile::exists(get_migration_hint_location()); });
  // Connected before mauth::start(), so the first report is not missed; without it token_loaded
  // stays false and start-up waits for good.
  connect(auth_manager.get(), &mauth::manager::initial_token_loaded, this, &MolvoWorld::initial_token_loaded);
  connect(auth_manager.get(), &mauth::manager::authentication_error, this, &MolvoWorld::handle_auth_error);
  connect(auth_manager.get(), &mauth::manager::customer_group_mismatch, this,
          &MolvoWorld::invalid_customer_group_for_client);
  mauth::start();
}

void MolvoWorld::handle_auth_error() {
  // Before set-up is complete there is no sign-in to renew, so the refusal is only logged; the
  // set-up signs in by itself.
  if (!MWSettings::instance()->hasSetupCompleted()) {
    logger().trace(QStringLiteral("%1 when not setup").arg(QStringLiteral("void MolvoWorld::handle_auth_error()")));
    return;
  }
  if (MWSystemTray* t = molvoworldstartupTray()) t->setException(true);
  // The sign-in opens only after the components have stopped. On success start_components() may
  // run again, which it refuses while a sign-in is under way.
  stop_components([this] {
    if (account_terminated) {
      logger().trace(QStringLiteral("Not starting login if terminated"));
      return;
    }
    auto l = login::create();
    // A second refusal while a sign-in runs is that sign-in's business: it decides.
    if (l->isRunning()) return;
    l->startLogin(customerGroup(), [this, l](Error err) {
      // Another sign-in is already at work and its own callback decides what follows, so this one
      // leaves the program alone.
      if (err.type() == Error::AlreadyStarted) return;
      if (err.type() == Error::ResetTriggered) return reset_for_another_account();
      if (err.type() == Error::Cancelled) {
        stop_application();
        return;
      }
      if (err.type() != Error::NoError) {
        logger().warn(QStringLiteral("could not get new credentials : %1").arg(err.errorString()));
        logger().warn(QStringLiteral("stopping application"));
        stop_application();
        return;
      }
      // A start that had got through only needs its components back. One that failed on the token
      // has not fetched the user's record yet, so the whole first start-up is run again.
      if (start_succeeded) {
        logger().debug(QStringLiteral("resolved auth. going back to normal"));
        start_application();
      } else {
        logger().trace(QStringLiteral("resolved auth. rerunning startup"));
        application_first_startup();
      }
      set_is_connected(true);
      if (MWSystemTray* t = molvoworldstartupTray()) t->setException(false);
    }, true);
  });
}

// ---- starting and stopping the components

// The state file of the sync folder, written anew from the settings. Where something that is not
// a file of the client's stands at its name (a link to anywhere, a pipe, a socket), it is left
// as it is: the user is told once, and sync runs from the settings' record, which the state file
// only repeats. True when sync is set up afterwards.
bool MolvoWorld::write_sync_state() {
  const QString location = MWSettings::instance()->SyncFolderLocation();
  auto record = default_sync_record();
  bool leftAlone = false;
  if (!record->save(record->syncstatefilepath(), &leftAlone)) logger().warn(QStringLiteral("Unable to save syncdata"));
  // The engine is asked rather than the result of save(): if it counts sync as set up, a failed
  // save does not matter. If not, only a file deliberately left alone leads on to adopt(); another
  // failure returns false and start_sync() gives up.
  if (sync->isSetup(location)) return true;
  if (!leftAlone) return false;
  logger().warn(QStringLiteral("The sync state file %1 is not a file; sync runs without it").arg(record->syncstatefilepath()));
  if (!sync_state_left_reported) {
    sync_state_left_reported = true;
    Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
        tr("The sync folder's state file was left as it is"),
        tr("Something other than a file stands at %1 (a link, for instance). %2 leaves it alone and keeps "
           "synchronizing; remove it to let %2 keep its state there again.")
            .arg(record->syncstatefilepath(), WhiteLabel::Get()->productDisplayName()),
        nullptr));
  }
  sync->adopt(record);
  return true;
}

// Built from the settings alone. For the user ann the remote side is /ann/Molvo/Sync, paired with
// the local sync folder. start_sync() uses the same record to set the database up again after an
// error.
std::shared_ptr<MSync::syncdata> MolvoWorld::default_sync_record() const {
  MWSettings* s = MWSettings::instance();
  return std::make_shared<MSync::syncdata>(QStringLiteral("/") + s->uname() + QStringLiteral("/Molvo/Sync"),
                                           s->SyncFolderLocation(), s->uname(),
                                           s->appDirLocation() + QStringLiteral("/db"), s->sync_database_path());
}

// A refused start returns without calling done and is not queued, so whoever asked has to ask
// again.
void MolvoWorld::start_components(std::function<void()> done) {
  if (client_disabled) {
    logger().warn(QStringLiteral("will not start if disabled"));
    return;
  }
  if (g_components_started_once && Molvo::ApplicationState::lockError().is_breach_locked()) {
    logger().warn(QStringLiteral("will not start if breach locked"));
    return;
  }
  // A sign-in under way decides whether this device may go on: backup and sync start after it.
  if (login::isRunning()) {
    logger().info(QStringLiteral("Not starting backup and sync while the sign-in waits"));
    return;
  }
  g_components_started_once = true;
  logger().trace(QStringLiteral("void MolvoWorld::start_components(std::function<void ()>)"));
  // done runs once per call, when both sides have reached their state.
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  auto finish = [once] {
    if (!*once) return;
    // Moved out and emptied before f() runs, so a second finish, even one made from inside f(),
    // finds nothing to call.
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  // Both sides get the same finish. Each calls it only if it sees the other one settled, so the
  // side that gets there last reports; the backup side also speaks for a sync that is not set up.
  start_backup(finish);
  start_sync(finish);
}

void MolvoWorld::start_backup(std::function<void()> done) {
  MWSettings* settings = MWSettings::instance();
  // Sync counts as settled when it is not set up at all or is running; when set up but not running
  // yet, the report is left to start_sync().
  auto syncSettled = [this, settings] { return !settings->sync_is_started() || (sync && sync->isStarted()); };
  if (backup->isStarted()) {
    if (syncSettled()) done();
    return;
  }
  auto startIt = [this, done, syncSettled] {
    logger().info(QStringLiteral("starting backup"));
    backup->start([this, done, syncSettled](Error err) {
      if (err.type() != Error::NoError && err.type() != Error::AlreadyStarted) {
        logger().warn(QStringLiteral("backup start error: %1").arg(err.errorString()));
        return;
      }
      logger().info(QStringLiteral("backup started"));
      if (syncSettled()) done();
    });
  };
  if (backup->isStopping()) {
    logger().trace(QStringLiteral("backup is stopping... queue restart after stop"));
    // pauses keeps the count as it is now, and on_backup_stopped() runs this later. If pause_count
    // has moved on, or the push channel is not connected by then, the restart is dropped.
    backup_stopped_callbacks.push_back([this, startIt, pauses = pause_count] {
      // A pause (or a quit) that came after this start has the last word.
      if (pauses != pause_count || shutdown_started) return;
      if (push_client && AppWiring::pushConnected(push_client)) startIt();
    });
    return;
  }
  startIt();
}

void MolvoWorld::start_sync(std::function<void()> done) {
  MWSettings* settings = MWSettings::instance();
  if (!settings->sync_is_started()) {
    Molvo::ApplicationState::setSynching(true);
    Molvo::ApplicationState::setSynching(false);
    logger().info(QStringLiteral("sync is not setup."));
    return;
  }
  if (sync->isStarted()) {
    logger().trace(QStringLiteral("sync already started"));
    return;
  }
  const QString location = settings->SyncFolderLocation();
  if (!SyncQuestions::syncFolderReady(sync.get(), location)) {
    // Looked at again shortly, by one timer however often the start is asked: sync starts by
    // itself once the folder is back.
    auto* recheck = findChild<QTimer*>(QStringLiteral("syncFolderRecheck"));
    if (!recheck) {
      recheck = new QTimer(this);
      recheck->setObjectName(QStringLiteral("syncFolderRecheck"));
      recheck->setSingleShot(true);
      recheck->setInterval(kSyncFolderRecheckMs);
      connect(recheck, &QTimer::timeout, this, [this] {
        // Both conditions are tested again, as sync may have been turned off or started during the
        // wait. The first caller's done is not kept, so an empty one is passed.
        if (MWSettings::instance()->sync_is_started() && !sync->isStarted()) start_sync([] {});
      });
    }
    if (!recheck->isActive()) recheck->start();
    return;
  }
  if (!sync->isSetup(location)) {
    if (!write_sync_state()) {
      logger().warn(QStringLiteral("Sync still not setup. Aborting"));
      return;
    }
    logger().debug(QStringLiteral("(re)setup sync in %1").arg(location));
  }
  // A sync folder that has never synced here (an existing tree, a state file made by set-up or
  // just now) has no database yet: it is set up now, without asking anybody. Only a set-up that
  // fails leaves the start to fail and to be handled as the critical error it then is.
  if (std::shared_ptr<MSync::syncdata> data = sync->data()) {
    if (data->databasepath.isEmpty()) data->databasepath = settings->sync_database_path();
    if (!FileSystem::exists(data->databasepath)) {
      logger().info(QStringLiteral("No sync database yet at %1: setting it up").arg(data->databasepath));
      const Error setupErr = sync->setup(data);
      if (setupErr.type() != Error::NoError)
        logger().warn(QStringLiteral("Unable to set up the sync database: %1").arg(setupErr.errorString()));
      else
        logger().info(QStringLiteral("Sync database set up for %1").arg(data->local));
    }
  }
  backup->set_sync_root(location);
  logger().info(QStringLiteral("starting sync"));
  // One callback for all outcomes: success is logged, an error that leaves the database sound is
  // shown once and sync stays stopped, and a database error leads to a single reset followed by a
  // new start. done is called here only if the backup is already up.
  auto started = [this, done](Error err) {
    if (err.type() == Error::NoError) {
      logger().info(QStringLiteral("sync started"));
      if (backup->isStarted()) done();
      return;
    }
    logger().trace(QStringLiteral("\n\n\n\n\n\n"));
    logger().warn(QStringLiteral("sync start error: %1").arg(err.errorString()));
    // sync_reset_done limits this to one reset: a database error after it is reported like the
    // others instead of deleting the database again.
    if (syncErrorLeavesStateSound(err) || sync_reset_done) {
      // The database is sound, or was reset already: sync stays stopped, said once. The engine
      // keeps its set-up, so its state file and database stay as they are.
      if (!sync_stopped_reported) {
        sync_stopped_reported = true;
        Molvo::ApplicationState::AddTrayMessage(
            Molvo::TrayMessage(tr("Sync has stopped"), err.errorString(), nullptr));
      }
      if (backup->isStarted()) done();
      return;
    }
    sync_reset_done = true;
    // Until the reset below has set it up again, the engine counts as not set up.
    sync->setResetRequired(true);
    AppWiring::applicationErrorBox(tr("Sync has encountered a critical error"),
                                   tr("%1 needs to be reset").arg(WhiteLabel::Get()->productDisplayName()));
    auto record = default_sync_record();
    // Only the database file named in the settings, and only inside the data directory.
    const QString db = record->databasepath;
    // The added slash makes the prefix match whole folder names: with /home/ann/app as data
    // folder, /home/ann/app/db/x matches and /home/ann/app2/x does not.
    const QString dataDir = MWSettings::instance()->appDirLocation() + QLatin1Char('/');
    if (db.startsWith(dataDir)) FileSystem::remove_own_file(db);
    // Looks at the disk instead of the removal's result, so a database outside the data folder,
    // which was left alone, also ends the attempt here.
    if (FileSystem::exists(db)) {
      logger().warn(QStringLiteral("Unable to remove previous sync"));
      if (backup->isStarted()) done();
      return;
    }
    const Error again = sync->setup(record);
    if (again.type() != Error::NoError) {
      logger().warn(QStringLiteral("unable to setup sync after error: %1").arg(again.errorString()));
      if (backup->isStarted()) done();
      return;
    }
    logger().info(QStringLiteral("resetup sync after critical error. Restarting shortly"));
    // done has not run yet and is handed on to the new start, which goes through the same refusals
    // as the first.
    start_components(done);
  };
  // sync_start, when set, takes the place of the engine's own start; it has to call started, or
  // done and the error handling are skipped.
  if (sync_start)
    sync_start(*sync, started);
  else
    sync->start(started);
}

void MolvoWorld::stop_components(std::function<void()> done) {
  const bool backupWas = backup && backup->isStarted();
  const bool syncWas = sync && sync->isStarted();
  auto once = std::make_shared<std::function<void()>>(std::move(done));
  // Done once every stop asked for here has completed: a component still stopping is not
  // stopped, whatever its "started" says meanwhile.
  auto pending = std::make_shared<int>(int(backupWas) + int(syncWas));
  auto finish = [this, once, pending] {
    // With both running, pending begins at 2: the first stop makes it 1 and returns, the second
    // makes it 0 and goes on to done. With one running it begins at 1.
    if (--*pending > 0 || !*once) return;
    setIdleMountpoints();
    auto f = std::move(*once);
    *once = nullptr;
    f();
  };
  // With nothing to stop, done runs before this method returns, so callers have to set their state
  // before the call, as stop_application() does.
  if (!backupWas && !syncWas) {
    logger().info(QStringLiteral("neither sync nor backup was started"));
    setIdleMountpoints();
    auto f = std::move(*once);
    if (f) f();
    return;
  }
  if (backupWas) {
    logger().info(QStringLiteral("stopping backup"));
    auto stopped = [this, finish](Error err) {
      if (err.type() == Error::NoError)
        logger().info(QStringLiteral("backup stopped"));
      else if (err.type() != Error::InvalidState)
        logger().warn(QStringLiteral("backup stop error: %1").arg(err.errorString()));
      // Called after an error too, or a failed stop would keep done waiting. It comes before
      // on_backup_stopped(), so when this is the last stop, done has run before queued restarts
      // are looked at.
      finish();
      on_backup_stopped();
    };
    // backup_stop, when set, replaces the backup's own stop and is given the backup thread as
    // well; it has to call stopped for the count to reach 0.
    if (backup_stop)
      backup_stop(backup_thread, stopped);
    else
      backup->stop(stopped);
  }
  if (syncWas) {
    logger().info(QStringLiteral("stopping sync"));
    sync->stop([this, finish](Error err) {
      if (err.type() == Error::NoError)
        logger().info(QStringLiteral("sync stopped"));
      else if (err.type() != Error::InvalidState)
        logger().warn(QStringLiteral("sync stop error: %1").arg(err.errorString()));
      finish();
      on_sync_stopped();
    });
  } else {
    logger().trace(QStringLiteral("sync already stopped"));
  }
}

void MolvoWorld::stop_application() {
  if (shutdown_watchdog.isActive() || shutdown_started) {
    logger().warn(QStringLiteral("Stop already running"));
    return;
  }
  // Set before the stop, because stop_components() may call back at once and because a restart
  // queued in start_backup() reads it to give up.
  shutdown_started = true;
  setTrayState(MWSystemTray::Stopped);
  shutdown_clock.start();
  // Runs before the components are asked to stop, so a stop that does not answer is cut short by
  // shutdown_timeout().
  shutdown_watchdog.start();
  if (MWSettings::instance()->hasSetupCompleted()) {
    stop_components([this] {
      logger().trace(QStringLiteral("components stopped. stopping application"));
      do_shutdown_soon(500);
    });
  } else {
    do_shutdown_soon(100);
  }
}

void MolvoWorld::invalid_customer_group_for_client(QString application_customer_group, QString user_customer_group) {
  // One dialog at a time; a report while it is open changes nothing.
  if (mismatch_dialog_open) return;
  if (application_customer_group.isEmpty() || user_customer_group.isEmpty()) return;
  // From now on application_start_loop() returns before it starts the components, also when it is
  // entered again after a wait for the connection.
  customer_group_mismatch = true;
  logger().error(QStringLiteral("Critical error. User group logged in [%1] is not compatibel with client [%2]")
                     .arg(user_customer_group, application_customer_group));
  stop_application_for_exception();
  mismatch_dialog_open = true;
  const QString product = WhiteLabel::Get()->productDisplayName();
  const QString other = AppWiring::brandProductName(user_customer_group);
  const bool reset = AppWiring::mismatchDialog(
      tr("The %1 app is no longer compatible with your %2 account").arg(product, other),
      tr("You are using a %1 app to backup and synchronize your files, but your %2 account is no longer compatible "
         "with this app\n\nPlease download a new app to continue")
          .arg(product, other),
      tr("Reset %1 and log in with a different user").arg(product), tr("Close application and download correct app"));
  mismatch_dialog_open = false;
  // true means a reset, which is left to AppWiring::resetClient(); this method then does not
  // schedule a shutdown. The other choice opens the download page and ends the program without
  // stop_application(), as the components have already been asked to stop.
  if (reset) {
    AppWiring::resetClient();
    return;
  }
  AppWiring::openDownloadPage(user_customer_group);
  do_shutdown_soon(10);
}
