// Pause, resume, the second instance's message, the shutdown, the updater and the handler registry.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdio>
#include <unistd.h>

#include "gui/dialogs/updatereadydialog.h"

#include "app/appwiring.h"
#include "app/autherrorexceptionhandler.h"
#include "app/accountlockedexceptionhandler.h"
#include "app/molvoworld.h"
#include "app/networkdownexceptionhandler.h"
#include "app/serverconnectionerrorexceptionhandler.h"
#include "auth/mauth.h"
#include "backup/coordinator/backupmanager.h"
#include "gui/tray/mwsystemtray.h"
#include "protocol/core/stub.h"
#include "protocol/transfer/uplstats.h"
#include "server/applicationstate.h"
#include "server/customer/intercom.h"
#include "settings/molvoconfig.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "sync/core/sync.h"
#include "updater/clientupdater.h"
#include "upload/engine/uploadstub.h"

namespace {
MWSystemTray* molvoworldshutdownTray() { return Tray::ComponentPointer(); }
}  // namespace

// ---- pause and resume

void MolvoWorld::pause_toggled() {
  MWSettings* s = MWSettings::instance();
  // While breach locked, a press only flips the stored flag; no component is started or stopped,
  // since start_components() refuses under that lock once the components have run.
  if (Molvo::ApplicationState::lockError().is_breach_locked()) {
    s->setPaused(!s->paused());
    return;
  }
  // A second press while the pause is still being completed changes nothing.
  if (pause_in_progress) return;
  // The stored flag stays true here: start_application() clears it once backup and sync are up.
  // When a read lock prevents the start it remains set, so the next press tries to resume again.
  if (s->paused()) {
    AppWiring::setPauseButton(window_manager, false, QCoreApplication::translate("mwGui", "Resuming..."));
    s->setStartupMode(StartupMode::Done);
    const Error lock = AppWiring::stationLockError(error_station);
    // The download queues run again before the components start, whose first checks queue
    // downloads at once.
    AppWiring::setQueuesPaused(download_queue_model, false);
    if (lock.is_read_locked())
      logger().warn(QStringLiteral("not starting after resume due to error: %1").arg(lock.errorString()));
    else
      start_application();
    // Pausing marked the client disconnected; running again over a live channel, it is
    // connected, so that a later loss of the channel stops the components as it should.
    if (AppWiring::pushConnected(push_client) && !lock.is_read_locked()) Molvo::ApplicationState::setConnected(true);
    return;
  }
  pause_application();
  AppWiring::setPauseButton(window_manager, false, QCoreApplication::translate("mwGui", "Pausing..."));
}

void MolvoWorld::pause_application() {
  logger().info(QStringLiteral("Pausing application"));
  Molvo::ApplicationState::setConnected(false);
  if (MWSystemTray* t = molvoworldshutdownTray()) t->setTrayState(MWSystemTray::Pausing);
  pause_in_progress = true;
  // start_backup() remembers this count when it queues a restart behind a running stop. Queued at
  // 3 and paused to 4, the restart sees 3 != 4 and gives up.
  ++pause_count;
  // pause_in_progress has to be set before this call: with neither component started,
  // stop_components() runs the callback before it returns, and a flag set afterwards would stay
  // true and block further presses.
  stop_components([this] {
    pause_in_progress = false;
    MWSettings::instance()->setPaused(true);
    AppWiring::setQueuesPaused(download_queue_model, true);
    // Only now is the pause complete; a resume asked for meanwhile has changed the state.
    if (MWSystemTray* t = molvoworldshutdownTray())
      if (t->trayState() == MWSystemTray::Pausing) t->setTrayState(MWSystemTray::Paused);
  });
}

void MolvoWorld::message_received(QString message) {
  logger().info(QStringLiteral("Message from other: %1").arg(message));
  auto l = login::create();
  if (l->isRunning())
    l->showWindow();
  else
    AppWiring::showMainWindow(window_manager);
}

// ---- shutdown

void MolvoWorld::start_shutdown() {
  // Raised before the stop is asked for, so the flag already stands while the components stop.
  // From here control normally runs through stop_application(), stop_components(),
  // do_shutdown_soon(), do_shutdown_sooner() and do_shutdown(), which ends the event loop.
  if (backup_manager) backup_manager->immediateStop = true;
  stop_application();
}

void MolvoWorld::external_quit_called() {
  logger().info(QStringLiteral("External close intercepted. Starting normal shutdown"));
  start_shutdown();
}

// The services go down inside this call; ms only delays the step after it. A second call skips the
// teardown but still schedules do_shutdown_sooner().
void MolvoWorld::do_shutdown_soon(int ms) {
  // The services are shut down once, whichever way got here first (components or watchdog).
  if (!services_shut_down) {
    services_shut_down = true;
    end_threads();
    AppWiring::stopWindows(window_manager);
    mauth::shutdown(100);
    intercom::pusher::shutdown(100);
    mupl::shutdown();
    Mftp::stub::shutdown();
    if (sync) sync->shutdown();
    if (updater) AppWiring::shutdownUpdater(updater);
    uplr::uplstats::shutdown();
    AppWiring::shutdownPush();
  }
  // SLOT() is looked up by its text at run time, so do_shutdown_sooner() has to stay a declared
  // slot with no arguments; a rename would still compile and the shutdown would stop here.
  QTimer::singleShot(ms, this, SLOT(do_shutdown_sooner()));
}

void MolvoWorld::do_shutdown_sooner() {
  // A shutdown that did not pass through stop_application(), such as a cancelled set-up, has no
  // running clock; starting it now makes the logged time close to 0.
  if (!shutdown_watchdog.isActive() && !shutdown_clock.isValid()) shutdown_clock.start();
  Tray::stop();
  shutdown_watchdog.stop();
  logger().info(QStringLiteral("Shutdown completed in %1ms").arg(shutdown_clock.isValid() ? shutdown_clock.elapsed() : 0));
  QTimer::singleShot(0, this, SLOT(do_shutdown()));
}

void MolvoWorld::do_shutdown() {
  exit_if_a_thread_runs();
  QCoreApplication::quit();
}

void MolvoWorld::end_threads() {
  // The threads are asked to end together, then waited for, all within what is left of the
  // watchdog's time (a bounded wait of its own once the watchdog has fired): a thread that does
  // not end in that time is left to exit_if_a_thread_runs().
  const int threadWait = AppWiring::timing(QStringLiteral("threadWaitMs"), 10000);
  int budget = threadWait;
  // Ends 500 ms before the watchdog is due: with 8000 ms left and a threadWait of 10000 the budget
  // is 7500, and with 300 ms left it is 0 rather than negative.
  if (shutdown_watchdog.isActive()) budget = qMin(budget, qMax(0, shutdown_watchdog.remainingTime() - 500));
  // shutdown_timeout() has stopped the watchdog by now, so the line above did not apply and the
  // budget would still be the full threadWait.
  if (watchdog_fired) budget = qMin(budget, 1000);
  // One deadline serves both waits: of a budget of 7500 ms, a first thread that takes 6000 leaves
  // 1500 for the second.
  QDeadlineTimer deadline(budget);
  const QList<QThread*> threads = {&backup_thread, &account_thread};
  for (QThread* t : threads)
    if (t->isRunning()) t->quit();
  for (QThread* t : threads) {
    if (t->isRunning() && !t->wait(deadline))
      logger().warn(QStringLiteral("The %1 thread did not end within %2 ms").arg(t->objectName()).arg(budget));
  }
}

void MolvoWorld::exit_if_a_thread_runs() {
  // A thread that did not end in its bounded wait must never be destroyed under itself: the
  // process then ends here, with the logs written, without running the destructors.
  QStringList running;
  for (QThread* t : {&backup_thread, &account_thread})
    if (t->isRunning()) running << t->objectName();
  if (AppWiring::anyServiceThreadRunning(sync)) running << QStringLiteral("sync");
  if (running.isEmpty()) return;
  logger().warn(QStringLiteral("A thread is still running; ending the process without tearing it down (%1)")
                    .arg(running.join(QStringLiteral(", "))));
  // _exit() runs no atexit handlers and flushes no stdio buffers, so both have to be written out
  // by hand or the last lines could be lost.
  AppWiring::flushLogs();
  std::fflush(nullptr);
  ::_exit(0);
}

void MolvoWorld::shutdown_timeout() {
  // Stopping the watchdog and setting watchdog_fired come before do_shutdown_soon(), because
  // end_threads() reads both to choose its short wait. If the services are already down, only the
  // next step is scheduled again.
  shutdown_watchdog.stop();
  watchdog_fired = true;
  logger().trace(QStringLiteral("Forced shutdown"));
  do_shutdown_soon(10);
}

// The list is moved out before any callback runs, so a callback that queues another one adds it to
// the fresh list and does not disturb the loop. clear() gives the moved-from list a known empty
// state.
void MolvoWorld::on_backup_stopped() {
  auto callbacks = std::move(backup_stopped_callbacks);
  backup_stopped_callbacks.clear();
  for (auto& fn : callbacks) fn();
}

// Works like on_backup_stopped(), on the list kept for sync.
void MolvoWorld::on_sync_stopped() {
  auto callbacks = std::move(sync_stopped_callbacks);
  sync_stopped_callbacks.clear();
  for (auto& fn : callbacks) fn();
}

// ---- updater

void MolvoWorld::setup_updater() {
  MWSettings* s = MWSettings::instance();
  const ClientVersion current = ClientVersion::fromString(QCoreApplication::applicationVersion());
  logger().info(QStringLiteral("checking update channel %2/%3")
                    .arg(WhiteLabel::Get()->updateBrandCode().toLower(), s->updateChannel().toLower()));
  updater = new ClientUpdater(current, WhiteLabel::Get()->updateBrandCode().toLower(), s->updateChannel(), s->tempDir(),
                              Molvo::Config::Get().Useragent(), [] { return MWSettings::instance()->uname(); }, nullptr);
  // The timing is in milliseconds and the interval in seconds: 3600000 becomes 3600. The division
  // drops the remainder, so a value under 1000 gives 0.
  updater->setCheckInterval(AppWiring::timing(QStringLiteral("updateCheckIntervalMs"), 3600000) / 1000);
  connect(updater, &ClientUpdater::updateError, updater, [](Error e) {
    Molvo::ApplicationState::AddTrayMessage(Molvo::TrayMessage(
        tr("An error occured"),
        tr("The update could not be applied properly : %1\nPlease try downloading and installing the latest version "
           "manually")
            .arg(e.errorString()),
        nullptr));
  });
  connect(updater, &ClientUpdater::new_desktop_client_patch_avaliable, this,
          &MolvoWorld::new_desktop_client_patch_avaliable);
  // Only the first report goes to application_update_check_completed(), which then reconnects this
  // signal to UpdateAvailiable() for the later ones.
  connect(updater, &ClientUpdater::updateAvailiable, this, &MolvoWorld::application_update_check_completed);
  // The check on the startup mode keeps a version found by a later check from taking a running
  // client back to DownloadingUpdate.
  AppWiring::setNewVersionHook(updater, [](bool newversion, ClientVersion) {
    if (newversion && MWSettings::instance()->startupMode() != StartupMode::Done) {
      logger().trace(QStringLiteral("newversion startup mode"));
      MWSettings::instance()->setStartupMode(StartupMode::DownloadingUpdate);
    }
  });
  // Start-up waits for the first report a bounded time, then goes on as if nothing is new.
  first_update_wait.setSingleShot(true);
  first_update_wait.setInterval(AppWiring::timing(QStringLiteral("updateReportWaitMs"), 60000));
  // Stands in for a missing report. application_update_check_completed() sets
  // first_update_check_handled, so a timeout that comes late does nothing.
  connect(&first_update_wait, &QTimer::timeout, this, [this] {
    if (first_update_check_handled) return;
    logger().warn(QStringLiteral("No update report in time; starting without it"));
    application_update_check_completed(false, ClientVersion());
  });
  first_update_wait.start();
}

void MolvoWorld::UpdateAvailiable(bool newversion, ClientVersion version) {
  if (!newversion || !MWSettings::instance()->shouldAutoUpdateClient()) return;
  // Set ahead of the checks below, so the window knows the version even when no dialog is shown.
  // After "Not now" an unforced version waits 361 seconds: presented at 1000, a report at 1360 is
  // dropped and one at 1361 goes on.
  AppWiring::setVersionInfo(window_manager, version);
  // A forced version is offered at every report, without the "Not now" delay.
  if (!version.forced() && update_deferred &&
      AppWiring::clockSeconds() - UpdateReadyDialog::last_presented < 361)
    return;
  if (UpdateReadyDialog::visible) {
    logger().trace(QStringLiteral("Already visible"));
    return;
  }
  AppWiring::stopUpdater(updater);
  logger().trace(QStringLiteral("New version on interval. %1").arg(version.toString()));
  offer_update(version, false);
}

// The answer arrives in the callback. During start-up the start is held until then, so a refusal
// has to call release_startup(); an installation does not release it.
void MolvoWorld::offer_update(ClientVersion version, bool duringStartup) {
  AppWiring::showUpdateDialog(version, WhiteLabel::Get()->productDisplayName(), [this, duringStartup](bool install) {
    if (install) {
      if (MWSystemTray* t = molvoworldshutdownTray()) t->setVisible(false);
      AppWiring::installUpdate(updater);
      return;
    }
    update_deferred = true;
    logger().trace(QStringLiteral("Defering update... "));
    if (duringStartup) release_startup();
  });
}

void MolvoWorld::new_desktop_client_patch_avaliable(QString version) {
  logger().trace(QStringLiteral("new_desktop_client_patch_avaliable %1").arg(version));
  AppWiring::offerDesktopPatch(updater, version, WhiteLabel::Get()->productDisplayName());
}

// ---- exception handlers

void MolvoWorld::setup_handlers() {
  logger().trace(QStringLiteral("void MolvoWorld::setup_handlers()"));
  // processException() asks the handlers in the order they are registered here and stops at the
  // first that can handle the exception.
  registerHandler(QStringLiteral("authError"), new AuthErrorExceptionHandler(this));
  registerHandler(QStringLiteral("serverConnectionError"), new ServerConnectionErrorExceptionHandler(this));
  registerHandler(QStringLiteral("networkDownError"), new NetworkDownExceptionHandler(this));
  registerHandler(QStringLiteral("accountLockedError"), new AccountLockedExceptionHandler(this));
}

// A null handler is ignored. "default" is kept apart from the list, so handlerNames() and
// handler() do not know it; a name already listed keeps its place and gets the new handler.
void MolvoWorld::registerHandler(QString name, ExceptionHandler* handler) {
  if (!handler) return;
  if (name == QLatin1String("default")) {
    m_defaultHandler = handler;
  } else {
    bool replaced = false;
    for (auto& entry : m_handlers)
      if (entry.first == name) {
        entry.second = handler;
        replaced = true;
      }
    if (!replaced) m_handlers.append(qMakePair(name, handler));
  }
  connect(handler, &ExceptionHandler::outcome, this, &MolvoWorld::emergencyOutcome);
}

void MolvoWorld::unregisterHandler(QString const&) {}

QStringList MolvoWorld::handlerNames() const {
  QStringList names;
  for (const auto& entry : m_handlers) names << entry.first;
  return names;
}

ExceptionHandler* MolvoWorld::handler(const QString& name) const {
  for (const auto& entry : m_handlers)
    if (entry.first == name) return entry.second;
  return nullptr;
}

void MolvoWorld::processException(ExceptionManager::ExceptionInfo info) {
  using Info = ExceptionManager::ExceptionInfo;
  logger().trace(QStringLiteral("Processing exception: %1").arg(Info::toString(info.type)));
  std::unique_ptr<Exception> e;
  // This flag only decides whether the tray changes below; it stops no component.
  bool stopping = false;
  switch (info.type) {
    case Info::ExceptionInfoAuthenticationError:
      e.reset(new AuthException);
      stopping = true;
      break;
    case Info::ExceptionInfoAccountLocked:
      e.reset(new AccountLockedException);
      stopping = true;
      break;
    case Info::ExceptionInfoServerConnectionError: {
      e.reset(new ServerException);
      auto* data = new ServerConnectionExceptionData;
      data->detail = info.detail.toBool();
      e->setData(data);
      break;
    }
    case Info::ExceptionInfoNetworkDownError:
      e.reset(new NetworkDownException);
      stopping = true;
      break;
    default:
      e.reset(new Exception(Exception::ExceptionTypeOther));
      break;
  }
  if (stopping) {
    // A network that is down is no fault of the user's: the tray says offline, and is back to
    // its state once the network checks reach the service again.
    if (MWSystemTray* t = molvoworldshutdownTray()) {
      if (info.type == Info::ExceptionInfoNetworkDownError)
        t->setOffline(MWSystemTray::Network, true);
      else
        t->setTrayState(MWSystemTray::Exception);
    }
  }
  // Taken before the move, which empties e. m_exceptions then owns the object, at the same
  // address, so raw stays valid for the handler.
  Exception* raw = e.get();
  m_exceptions.push_back(std::move(e));
  for (const auto& entry : qAsConst(m_handlers)) {
    if (entry.second->canHandle(raw)) {
      logger().trace(QStringLiteral("handler %1 can take care of this exception").arg(entry.first));
      entry.second->handle(raw);
      return;
    }
  }
  if (m_defaultHandler) {
    logger().trace(QStringLiteral("Using the default handler"));
    m_defaultHandler->handle(raw);
  }
}

// Outcomes other than ExceptionFixed change nothing. A fix clears the network offline mark, but
// moves the tray to Started only from Exception, so a state such as Paused survives.
void MolvoWorld::emergencyOutcome(ExceptionHandler::ExceptionOutcome outcome) {
  if (outcome != ExceptionHandler::ExceptionFixed) return;
  if (MWSystemTray* t = molvoworldshutdownTray()) {
    t->setOffline(MWSystemTray::Network, false);
    if (t->trayState() == MWSystemTray::Exception) t->setTrayState(MWSystemTray::Started);
  }
}

// Stops backup and sync but not the program: neither the watchdog nor the shutdown steps are
// started.
void MolvoWorld::stop_application_for_exception() {
  if (MWSystemTray* t = molvoworldshutdownTray()) t->setException(true);
  stop_components([] {});
}
