#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "common/count.h"
#include "common/error.h"
#include "common/mlogger.h"
#include "managers/exceptionhandler.h"
#include "managers/exceptionmanager.h"
#include "server/accountinfo.h"
#include "updater/clientversion.h"

class BackupManager;
class ClientUpdater;
class DownloadModel;
class DownloadQueueModel;
class Errorhub;
class MNetworkAccessManager;
class MountpointModel;
class Patch;
class QTranslator;
class UploadErrorModel;
class UploadModel;
class WindowManager;
class AccountManager;
class backupwrapper;
class errorstation;
class transformmodel;

namespace MNote {
class mnote;
}
namespace MSync {
class Sync;
class syncdata;
}
namespace Mftp {
class stub;
class User;
}
namespace Molvo {
class ApplicationState;
}
namespace mauth {
class manager;
class mauth_crypto;
template <typename T>
class obfuscator;
}  // namespace mauth

// The application object of the tray client. run() builds every component in a fixed order;
// start-up then goes on as a state machine driven by the stored token's report and the first
// update report; the components (backup and sync) are started and stopped as a pair, follow
// the push channel's connection, and the shutdown ends every thread in order under a watchdog.
// Everything here runs on the GUI thread.
class MolvoWorld : public QObject {
  Q_OBJECT

 public:
  class EventFilter : public QAbstractNativeEventFilter {
   public:
    ~EventFilter() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    QString report(unsigned int);
  };

  explicit MolvoWorld(QObject* parent = nullptr);
  ~MolvoWorld() override;

  static MLogger::Logger logger();

  // Builds every component; starts neither backup nor sync.
  void run();

  // Set-up steps usable on their own.
  static bool setup_appdir();
  static void setup_logging();
  static bool setup_tls();

  // Builds the emergency handlers and registers them, in their fixed order.
  void setup_handlers();
  // "default" sets the default handler; any other name enters the registry.
  void registerHandler(QString name, ExceptionHandler* handler);
  void unregisterHandler(QString const& name);
  QStringList handlerNames() const;
  ExceptionHandler* handler(const QString& name) const;
  ExceptionHandler* defaultHandler() const { return m_defaultHandler; }

  void start_components(std::function<void()> done);
  void stop_components(std::function<void()> done);
  void stop_application();
  void stop_application_for_exception();
  void set_is_connected(bool connected);
  void set_client_disabled();
  void pause_application();

  static QString get_migration_hint_location();

  // How the sync engine is started: its own start unless a test puts another in place (one
  // failing with a chosen error, say); null restores the engine's own.
  using SyncStart = std::function<void(MSync::Sync& engine, std::function<void(Error)> done)>;
  void setSyncStart(SyncStart start) { sync_start = std::move(start); }
  // How backup is stopped: the coordinator's own stop unless a test puts another in place (one
  // that hangs the backup thread and never answers, say); null restores the coordinator's own.
  using BackupStop = std::function<void(QThread& backupThread, std::function<void(Error)> done)>;
  void setBackupStop(BackupStop stop) { backup_stop = std::move(stop); }

  // The failed uploads (made by run()).
  UploadErrorModel* uploadErrorModel() const { return upload_error_model; }
  // The parts run() builds, for the checks that every connection between them is made.
  BackupManager* backupCoordinator() const { return backup_manager; }
  backupwrapper* backupWrapper() const { return backup.get(); }
  MSync::Sync* syncFacade() const { return sync.get(); }
  MountpointModel* mountpointModel() const { return mountpoint_model; }
  UploadModel* uploadModel() const { return upload_model; }
  DownloadModel* downloadModel() const { return download_model; }
  DownloadQueueModel* downloadQueueModel() const { return download_queue_model; }
  WindowManager* windowManager() const { return window_manager; }

  // Milliseconds of the shutdown watchdog (30000) and of the wait for the first update report.
  int shutdownWatchdogMs() const { return shutdown_watchdog.interval(); }

 public slots:
  void processException(ExceptionManager::ExceptionInfo info);
  void start_shutdown();
  void external_quit_called();
  void message_received(QString message);

 private slots:
  void new_desktop_client_patch_avaliable(QString version);
  void application_first_startup();
  void initial_token_loaded(bool ok);
  void upload_error_model_updated(int errorcount);
  void show_capacity_error_dialog();
  void display_error(QString title, QString message);
  void application_update_check_completed(bool newversion, ClientVersion version);
  void UpdateAvailiable(bool newversion, ClientVersion version);
  void UploadFinishedReport(Count completed, Count errors);
  void backup_finished(QString mountpointname, Count count);
  void pause_toggled();
  void shutdown_timeout();
  void do_shutdown_soon(int ms);
  void do_shutdown_sooner();
  void do_shutdown();
  void application_start_loop(Error err);
  void setup_completed(std::function<void(Error)> after);
  void emergencyOutcome(ExceptionHandler::ExceptionOutcome outcome);
  void push_intercom();
  void invalid_customer_group_for_client(QString application_customer_group, QString user_customer_group);
  void new_error(Error err, QString context);
  void repeat_error(Error err, QString context);
  void setup_proxy();
  void setup_language();
  void handle_auth_error();

 private:
  void setup_errorhub();
  void setup_models();
  void setup_first_day_of_week();
  void setup_mauth();
  void setup_mnote();
  void start_mnote();
  void setup_backup();
  void setup_sync();
  void setup_account_manager();
  void setup_window_manager();
  void setup_tray();
  void setup_updater();
  void setup_intercom();

  void show_application_starting_paused();
  void start_application();
  void start_setup(std::function<void(Error)> after);
  void move_sync_to_folder_for_migration(QString folder, std::function<void(Error)> done);
  void start_migration();
  void check_account_after_patch(Error patchError);
  void release_startup();
  void reset_for_another_account();
  void connected_step();
  void end_threads();
  void exit_if_a_thread_runs();
  void on_backup_stopped();
  void on_sync_stopped();
  void start_backup(std::function<void()> done);
  void start_sync(std::function<void()> done);
  void offer_update(ClientVersion version, bool duringStartup);
  void handle_user_record(const Mftp::User& user);
  void share_file(QString path);
  void answer_path_query(QString path);
  void sync_switch(bool enabled);
  void sync_move(QString newpath);
  bool ensure_sync_state_file(bool recreate);
  bool write_sync_state();
  void device_deleted(const QString& deviceList);
  std::shared_ptr<MSync::syncdata> default_sync_record() const;

  // Members in the order of their roles; raw pointers are not owned and live until the
  // process ends.
  QTranslator* translator = nullptr;
  bool translator_installed = false;
  Molvo::ApplicationState* application_state = nullptr;
  std::shared_ptr<mauth::obfuscator<mauth::mauth_crypto>> token_obfuscator;
  bool tray_link_busy = false;
  bool customer_group_mismatch = false;
  bool client_disabled = false;
  bool account_terminated = false;
  QThread backup_thread;
  QThread account_thread;
  std::shared_ptr<mauth::manager> auth_manager;
  UploadModel* upload_model = nullptr;
  DownloadModel* download_model = nullptr;
  MountpointModel* mountpoint_model = nullptr;
  UploadErrorModel* upload_error_model = nullptr;
  DownloadQueueModel* download_queue_model = nullptr;
  transformmodel* transform_model = nullptr;
  MNetworkAccessManager* network_manager = nullptr;
  WindowManager* window_manager = nullptr;
  BackupManager* backup_manager = nullptr;
  AccountManager* account_manager = nullptr;
  std::shared_ptr<MSync::Sync> sync;
  std::shared_ptr<backupwrapper> backup;
  std::shared_ptr<Errorhub> error_hub;
  std::shared_ptr<errorstation> error_station;
  bool start_succeeded = false;
  QTimer capacity_dialog_timer;
  std::shared_ptr<MNote::mnote> push_client;
  std::shared_ptr<Mftp::stub> stub;
  std::vector<std::function<void()>> on_connected_callbacks;
  std::vector<std::function<void()>> on_unlock_callbacks;
  std::vector<std::function<void()>> backup_stopped_callbacks;
  std::vector<std::function<void()>> sync_stopped_callbacks;
  ClientUpdater* updater = nullptr;
  bool update_deferred = false;
  EventFilter event_filter;
  QElapsedTimer shutdown_clock;
  QTimer shutdown_watchdog;
  std::shared_ptr<Patch> patch;
  bool first_update_check_handled = false;
  bool update_check_done = false;
  bool token_ok = false;
  bool token_loaded = false;
  QSet<QString> intercom_brands;
  Molvo::AccountInfo account_info;

  // Our own: what the mends need to remember.
  QTimer first_update_wait;           // bounds the wait for the first update report
  QTimer* disabled_reminder = nullptr;  // the disabled client's 10-minute reminder
  // The shutdown watchdog gave up on the components: threads then get a short grace only.
  bool watchdog_fired = false;
  bool services_shut_down = false;    // the services' shutdown runs once
  bool sync_reset_done = false;       // the sync database is reset at most once per process
  bool sync_stopped_reported = false;
  bool sync_state_left_reported = false;  // the state file's name holds something not ours
  bool device_deleted_reported = false;
  bool mismatch_dialog_open = false;
  bool connected_watch_installed = false;
  bool shutdown_started = false;
  // From the pause's start until its components have stopped: a connection regained meanwhile
  // must not start them again.
  bool pause_in_progress = false;
  // Counts the pauses: a start queued behind a stop is dropped when a pause came after it.
  int pause_count = 0;
  SyncStart sync_start;
  BackupStop backup_stop;

  QList<QPair<QString, ExceptionHandler*>> m_handlers;
  ExceptionHandler* m_defaultHandler = nullptr;
  // Handlers keep pointers to the exceptions they were handed, so they live with us.
  std::vector<std::unique_ptr<Exception>> m_exceptions;
};
