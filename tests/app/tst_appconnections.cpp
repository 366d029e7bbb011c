// Starts the client on the emulator and asks Qt, row by row, whether the signals that join its
// subsystems are connected. initTestCase waits until the coordinator has built its managers, since
// they are the ends of many rows. The one test then fetches those objects, runs the check in each
// row of a table and reports all the gaps together. Three helpers do the asking: hasReceiver only
// looks, while linked and linkedByName disconnect and connect again. At the end cleanupTestCase
// shuts the client down and follows that through the captured log.
#define MOLVO_TEST_APPLICATION QApplication
#include <QApplication>
#include <QMetaMethod>
#include <QSettings>
#include <functional>

#include "app/authrecordstore.h"
#include "app/molvoworld.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "backup/folders/mountpointmanager.h"
#include "common/errorhub.h"
#include "download/jobs/jobmanager.h"
#include "download/queue/downloadmanager.h"
#include "clientworld.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/windowmanager.h"
#include "logcapture.h"
#include "lib/shell-ext/shellmanager.h"
#include "lib/shell-ext/taskmanagerproxy.h"
#include "profile.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "sync/core/sync.h"
#include "testenv.h"
#include "upload/errors/uploaderrormanager.h"

namespace {

// Whether a signal has any receiver: for the connections whose receiving end is a function.
struct Peek : QObject {
  // isSignalConnected is protected in QObject. Named through a derived class it still has the type
  // of a QObject member pointer, so it can be called on an object of any class. A null object
  // counts as not connected.
  static bool connected(const QObject* object, const QMetaMethod& signal) {
    auto probe = &Peek::isSignalConnected;  // QObject's own member, reached through this class
    return object && (object->*probe)(signal);
  }
};

// Tells that somebody listens, not who. The receiver and slot texts in rows that use it are
// therefore only for the report, and a second listener on the same signal would satisfy the row
// too.
template <typename S, typename Signal>
bool hasReceiver(const S* sender, Signal signal) {
  return Peek::connected(sender, QMetaMethod::fromSignal(signal));
}

// Whether exactly this connection is made: taken apart and made again as it was.
template <typename S, typename Signal, typename R, typename Slot>
bool linked(S* sender, Signal signal, R* receiver, Slot slot) {
  // disconnect returns true only when it removed something, which is the proof that the connection
  // was there. A null end is answered with false before Qt is asked.
  if (!sender || !receiver || !QObject::disconnect(sender, signal, receiver, slot)) return false;
  // Made with the default type, so delivery is queued when the receiver lives in another thread
  // than the one that emits. Without this line the client would run on with the connection gone.
  QObject::connect(sender, signal, receiver, slot);
  return true;
}

// The same for a connection made by signature texts.
bool linkedByName(QObject* sender, const char* signal, QObject* receiver, const char* member) {
  // The member may be a SIGNAL text as well as a SLOT text, which is how relays from signal to
  // signal are checked. Qt compares normalized signatures, so spacing does not matter, but the
  // argument types must be spelled as they were declared.
  if (!sender || !receiver || !QObject::disconnect(sender, signal, receiver, member)) return false;
  QObject::connect(sender, signal, receiver, member);
  return true;
}

}  // namespace

// Every connection between the subsystems that the client's parts rely on, checked on the real
// objects of an application object started on the emulator: a missing one is a part of the
// program that silently never hears from another (a download nobody answers, a tray message
// nobody shows).
class TestAppConnections : public QObject {
  Q_OBJECT

  MolvoTest::ClientWorld client;
  // Stays null when the client fails to start, which cleanupTestCase uses to tell whether there is
  // anything to shut down.
  MolvoWorld* world = nullptr;
  // Holds the log lines written since its creation; the shutdown is judged from them.
  std::unique_ptr<LogCapture> log;

 private slots:
  void initTestCase() {
    QString why;
    // Answers 0 to each prompt, so no box can hold up the start while it waits for a person.
    QVERIFY2(client.start(&why, [] { Prompt::setAnswerer([](const Prompt::Box&) { return 0; }); }), qPrintable(why));
    world = client.world();
    // Created before the first check that can fail after world is set, so a world that is not null
    // means that log is not null either.
    log = std::make_unique<LogCapture>();
    QVERIFY2(client.waitForStartup(&why), qPrintable(why));
    // The coordinator builds its managers on the first start of backup.
    QTRY_VERIFY_WITH_TIMEOUT(world->backupCoordinator() && world->backupCoordinator()->isBuilt(), 20000);
  }

  void everyConnectionIsMade() {
    BackupManager* bm = world->backupCoordinator();
    backupwrapper* wrapper = world->backupWrapper();
    MSync::Sync* sync = world->syncFacade();
    MWSystemTray* tray = Tray::ComponentPointer();
    MountpointModel* mpModel = world->mountpointModel();
    UploadErrorModel* errorModel = world->uploadErrorModel();
    DownloadModel* dlModel = world->downloadModel();
    DownloadQueueModel* queueModel = world->downloadQueueModel();
    WindowManager* wm = world->windowManager();
    MWSettings* settings = MWSettings::instance();
    Molvo::ApplicationState* state = Molvo::ApplicationState::get();
    // Stops here if a part is absent, because each row touching it would otherwise be reported as
    // a missing connection and hide the real cause.
    QVERIFY(bm && wrapper && sync && tray && mpModel && errorModel && dlModel && queueModel && wm && state);
    // Looks a manager up by its message type. The registry holds it under another base class, so
    // dynamic_cast crosses over to its QObject side. An unregistered type or a manager that is no
    // QObject gives null.
    auto manager = [bm](Message::Type type) -> QObject* {
      auto* entry = bm->registry().value(type);
      return entry ? dynamic_cast<QObject*>(entry->manager) : nullptr;
    };
    MountpointManager* mm = bm->mountpointManager();
    // qobject_cast passes null on and also gives null for an object of another class, so the one
    // check after these lines covers both cases.
    auto* dlm = qobject_cast<Downloadmanager*>(manager(Message::Downloader));
    auto* jm = qobject_cast<Jobmanager*>(manager(Message::JobManager));
    // Kept as a plain QObject because the class is not known by type here. Its class is therefore
    // checked with inherits and its signal by text.
    QObject* tm = manager(Message::TaskManager);
    auto* uem = qobject_cast<UploadErrorManager*>(manager(Message::UploadError));
    auto* shm = qobject_cast<ShellManager*>(manager(Message::ShellManager));
    auto* tmp = qobject_cast<TaskManagerProxy*>(manager(Message::Task));
    QVERIFY(mm && dlm && jm && tm && tm->inherits("Taskmanager") && uem && shm && tmp);

    // The four texts serve only the failure message, and made does the work. The lambdas capture
    // the local pointers by reference, so they must be run before this function returns.
    const struct {
      const char* sender;
      const char* signal;
      const char* receiver;
      const char* slot;
      std::function<bool()> made;
    } rows[] = {
        // The sync engine's downloads go through the backup side's download queue and back.
        {"MSync::Sync", "download_please", "backupwrapper", "download_please",
         [&] {
           // First hop of a download the sync engine asks for. The three rows after it are the way
           // back, listed from the last hop to the first.
           return linked(sync, &MSync::Sync::download_please, wrapper, &backupwrapper::download_please);
         }},
        {"backupwrapper", "download_completed", "MSync::Sync", "download_complete",
         [&] {
           // Last hop of the way back, where the sync engine learns that the file is there.
           return linked(wrapper, &backupwrapper::download_completed, sync, &MSync::Sync::download_complete);
         }},
        {"BackupManager", "download_completed", "backupwrapper", "download_completed (relay)",
         [&] {
           // Both ends are signals: the wrapper emits its own download_completed whenever the
           // coordinator's fires, with no slot in between.
           return linked(bm, &BackupManager::download_completed, wrapper, &backupwrapper::download_completed);
         }},
        {"Downloadmanager", "download_completed", "BackupManager", "download_completed (relay)",
         [&] {
           // The way back starts here. A completed download travels Downloadmanager,
           // BackupManager, backupwrapper, Sync, and a gap at any hop leaves the sync engine
           // waiting.
           return linked(dlm, &Downloadmanager::download_completed, bm, &BackupManager::download_completed);
         }},
        {"backupwrapper", "please_reupload", "MSync::Sync", "reupload_please",
         [&] {
           // Reupload requests run the same way as completed downloads. This is the last of three
           // hops, and the next two rows lead back to the Taskmanager that starts them.
           return linked(wrapper, &backupwrapper::please_reupload, sync, &MSync::Sync::reupload_please);
         }},
        {"BackupManager", "please_reupload", "backupwrapper", "please_reupload (relay)",
         [&] {
           return linked(bm, &BackupManager::please_reupload, wrapper, &backupwrapper::please_reupload);
         }},
        {"Taskmanager", "please_reupload", "BackupManager", "please_reupload (relay)",
         [&] {
           // Checked by text because tm is only a QObject pointer here, so there is no member to
           // point to.
           return linkedByName(tm, SIGNAL(please_reupload(std::vector<QPair<QString, QString> >)), bm,
                               SIGNAL(please_reupload(std::vector<QPair<QString, QString> >)));
         }},
        {"MSync::Sync", "abort_sync_downloads", "backupwrapper", "abort_sync_downloads (relay)",
         [&] {
           // Aborting runs outward, from the sync engine to the wrapper, and the next row takes it
           // on to the coordinator.
           return linked(sync, &MSync::Sync::abort_sync_downloads, wrapper,
                         &backupwrapper::abort_sync_downloads);
         }},
        {"backupwrapper", "abort_sync_downloads", "BackupManager", "abort_sync_downloads",
         [&] {
           return linked(wrapper, &backupwrapper::abort_sync_downloads, bm,
                         &BackupManager::abort_sync_downloads);
         }},
        {"MSync::Sync", "working", "ApplicationState", "setSynching",
         [&] { return hasReceiver(sync, &MSync::Sync::working); }},
        {"MSync::Sync", "openUrl", "MWSystemTray", "openUrl",
         [&] { return hasReceiver(sync, &MSync::Sync::openUrl); }},
        {"MSync::Sync", "errors", "MWSystemTray", "BlockStateUpdated",
         [&] { return linked(sync, &MSync::Sync::errors, tray, &MWSystemTray::BlockStateUpdated); }},
        // The file manager's channel.
        {"ShellManager", "share_file_path", "BackupManager", "share_file_path (relay)",
         [&] {
           // First hop of a path from the file manager. It goes on from the coordinator to the
           // wrapper and ends in a function of the application object, each checked in a row
           // further down.
           return linkedByName(shm, SIGNAL(share_file_path(QString)), bm, SIGNAL(share_file_path(QString)));
         }},
        {"ShellManager", "path_query", "BackupManager", "sync_path_query (relay)",
         [&] {
           // The signal changes its name on the way: path_query leaves the shell side and
           // sync_path_query leaves the coordinator.
           return linkedByName(shm, SIGNAL(path_query(QString)), bm, SIGNAL(sync_path_query(QString)));
         }},
        {"ShellManager", "openAppRequested", "BackupManager", "openWindowRequested (relay)",
         [&] { return linkedByName(shm, SIGNAL(openAppRequested()), bm, SIGNAL(openWindowRequested())); }},
        {"BackupManager", "share_file_path", "backupwrapper", "share_file_path (relay)",
         [&] {
           return linked(bm, &BackupManager::share_file_path, wrapper, &backupwrapper::share_file_path);
         }},
        {"BackupManager", "sync_path_query", "backupwrapper", "sync_path_query (relay)",
         [&] {
           return linked(bm, &BackupManager::sync_path_query, wrapper, &backupwrapper::sync_path_query);
         }},
        {"backupwrapper", "share_file_path", "MolvoWorld", "share_file",
         [&] { return hasReceiver(wrapper, &backupwrapper::share_file_path); }},
        {"backupwrapper", "sync_path_query", "MolvoWorld", "answer_path_query",
         [&] { return hasReceiver(wrapper, &backupwrapper::sync_path_query); }},
        {"TaskManagerProxy", "RequestOpenViewOnline", "BackupManager", "RequestOpenViewOnline (relay)",
         [&] {
           // The request comes in from the task manager side and leaves the coordinator for the
           // tray's openUrl, checked two rows below.
           return linkedByName(tmp, SIGNAL(RequestOpenViewOnline(QString)), bm, SIGNAL(RequestOpenViewOnline(QString)));
         }},
        {"TaskManagerProxy", "RequestShareFolder", "BackupManager", "RequestShareFolder (relay)",
         [&] {
           return linkedByName(tmp, SIGNAL(RequestShareFolder(QString)), bm,
                               SIGNAL(RequestShareFolder(QString)));
         }},
        {"BackupManager", "RequestOpenViewOnline", "MWSystemTray", "openUrl",
         [&] { return linked(bm, &BackupManager::RequestOpenViewOnline, tray, &MWSystemTray::openUrl); }},
        {"BackupManager", "RequestShareFolder", "MSync::Sync", "startShare (relay)",
         [&] { return linked(bm, &BackupManager::RequestShareFolder, sync, &MSync::Sync::startShare); }},
        {"MWSystemTray", "GotShareCommand", "MSync::Sync", "startShare (relay)",
         [&] { return linked(tray, &MWSystemTray::GotShareCommand, sync, &MSync::Sync::startShare); }},
        // Tray messages.
        {"ApplicationState", "NewTrayMessage", "MWSystemTray", "showMessage",
         [&] {
           // The end of the path for tray messages. The next row checks that the coordinator's
           // messages have a listener, and what ApplicationState does between the two is not
           // covered here.
           return linked(state, &Molvo::ApplicationState::NewTrayMessage, tray, &MWSystemTray::showMessage);
         }},
        {"BackupManager", "trayMessage", "ApplicationState", "AddTrayMessage",
         [&] { return hasReceiver(bm, &BackupManager::trayMessage); }},
        {"Jobmanager", "download_job_completed", "BackupManager", "download_job_completed",
         [&] {
           // Closes the pair with download_job_started below: the windows announce a job to the
           // coordinator, and the job manager tells it when the job is done.
           return linked(jm, &Jobmanager::download_job_completed, bm, &BackupManager::download_job_completed);
         }},
        // The windows.
        {"WindowManager", "download_job_started", "BackupManager", "download_job_started",
         [&] {
           return linked(wm, &WindowManager::download_job_started, bm, &BackupManager::download_job_started);
         }},
        {"BackupManager", "new_name_please", "WindowManager", "mountpoint_new_name",
         [&] {
           // The question for a new folder name starts in MountpointManager, is relayed by the
           // coordinator as the next row shows, and reaches the user through the window manager.
           return linked(bm, &BackupManager::new_name_please, wm, &WindowManager::mountpoint_new_name);
         }},
        {"MountpointManager", "new_name_please", "BackupManager", "new_name_please (relay)",
         [&] {
           return linked(mm, &MountpointManager::new_name_please, bm, &BackupManager::new_name_please);
         }},
        {"BackupManager", "openWindowRequested", "WindowManager", "showMainWindow",
         [&] { return hasReceiver(bm, &BackupManager::openWindowRequested); }},
        {"WindowManager", "sync_toggled", "MolvoWorld", "sync_switch",
         [&] { return hasReceiver(wm, &WindowManager::sync_toggled); }},
        {"WindowManager", "move_sync_to", "MolvoWorld", "sync_move",
         [&] { return hasReceiver(wm, &WindowManager::move_sync_to); }},
        {"WindowManager", "paused_toggled", "MolvoWorld", "pause_toggled",
         [&] { return hasReceiver(wm, &WindowManager::paused_toggled); }},
        {"WindowManager", "please_push_intercom", "MolvoWorld", "push_intercom",
         [&] { return hasReceiver(wm, &WindowManager::please_push_intercom); }},
        // The application object and the tray.
        {"BackupManager", "backup_finished", "MolvoWorld", "backup_finished",
         [&] { return hasReceiver(bm, &BackupManager::backup_finished); }},
        {"MountpointManager", "backup_finished", "BackupManager", "backup_finished (relay)",
         [&] {
           // Relays the folder manager's signal to the coordinator's signal of the same name,
           // whose listener was checked in the row before.
           return linked(mm, &MountpointManager::backup_finished, bm, &BackupManager::backup_finished);
         }},
        {"BackupManager", "uploadFinishedReport", "MolvoWorld", "UploadFinishedReport",
         [&] { return hasReceiver(bm, &BackupManager::uploadFinishedReport); }},
        {"MWSystemTray", "quit", "MolvoWorld", "start_shutdown",
         [&] { return linked(tray, &MWSystemTray::quit, world, &MolvoWorld::start_shutdown); }},
        {"MWSystemTray", "paused", "MolvoWorld", "pause_toggled",
         [&] { return hasReceiver(tray, &MWSystemTray::paused); }},
        {"MWSystemTray", "requestLinks", "MolvoWorld", "links request",
         [&] { return hasReceiver(tray, &MWSystemTray::requestLinks); }},
        {"MWSystemTray", "showMainGui", "WindowManager", "showMainWindow",
         [&] { return hasReceiver(tray, &MWSystemTray::showMainGui); }},
        {"MWSystemTray", "showAbout", "WindowManager", "showAbout",
         [&] { return hasReceiver(tray, &MWSystemTray::showAbout); }},
        {"MWSystemTray", "idle", "ClientUpdater", "start/stop",
         [&] { return hasReceiver(tray, &MWSystemTray::idle); }},
        {"UploadModel", "uploadProgress", "MWSystemTray", "uploadProgress",
         [&] {
           // The upload model is fetched in place and is not among the pointers checked above. If
           // it were null, linked would return false and the row would be listed as missing.
           return linked(world->uploadModel(), &UploadModel::uploadProgress, tray,
                         &MWSystemTray::uploadProgress);
         }},
        {"DownloadModel", "downloadProgress", "MWSystemTray", "downloadProgress",
         [&] {
           return linked(dlModel, &DownloadModel::downloadProgress, tray, &MWSystemTray::downloadProgress);
         }},
        {"MountpointModel", "idle", "MWSystemTray", "setIdleMountpoints",
         [&] { return hasReceiver(mpModel, &MountpointModel::idle); }},
        {"MWSystemTray", "offlineChanged", "MountpointModel", "setOffline",
         [&] { return linked(tray, &MWSystemTray::offlineChanged, mpModel, &MountpointModel::setOffline); }},
        {"UploadErrorModel", "errors_updated", "MolvoWorld", "upload_error_model_updated",
         [&] { return hasReceiver(errorModel, &UploadErrorModel::errors_updated); }},
        // The settings store and the account state.
        {"MWSettings", "pausedChanged", "MountpointModel", "pause_toggled",
         [&] {
           // One of several rows that start at the settings store. A part connected this way
           // learns of a change when it is made, without reading the setting again.
           return linked(settings, &MWSettings::pausedChanged, mpModel, &MountpointModel::pause_toggled);
         }},
        {"MWSettings", "includeHiddenChanged", "BackupManager", "includeHiddenChanged",
         [&] {
           return linked(settings, &MWSettings::includeHiddenChanged, bm,
                         &BackupManager::includeHiddenChanged);
         }},
        {"MWSettings", "languageChanged", "BackupManager", "languageChanged",
         [&] { return linked(settings, &MWSettings::languageChanged, bm, &BackupManager::languageChanged); }},
        {"MWSettings", "maxDownloadsChanged", "Downloadmanager", "setConcurrentDownloads",
         [&] { return hasReceiver(settings, &MWSettings::maxDownloadsChanged); }},
        {"MWSettings", "downloadRateChanged", "Downloadmanager", "setDownloadRate",
         [&] { return hasReceiver(settings, &MWSettings::downloadRateChanged); }},
        {"ApplicationState", "AccountInfoChanged", "BackupManager", "accountInfoChanged",
         [&] {
           // Without this connection the coordinator would go on with the account data it had when
           // it was built.
           return linked(state, &Molvo::ApplicationState::AccountInfoChanged, bm,
                         &BackupManager::accountInfoChanged);
         }},
        {"MWSettings", "proxyChanged", "MolvoWorld", "setup_proxy",
         [&] { return hasReceiver(settings, &MWSettings::proxyChanged); }},
        {"MWSettings", "settingsChanged", "DownloadModel/UploadModel", "setUseBps",
         [&] { return hasReceiver(settings, &MWSettings::settingsChanged); }},
        {"Errorhub", "new_error", "MolvoWorld", "new_error",
         [&] { return hasReceiver(Errorhub::get().get(), &Errorhub::new_error); }},
        {"Errorhub", "repeat_error", "MolvoWorld", "repeat_error",
         [&] { return hasReceiver(Errorhub::get().get(), &Errorhub::repeat_error); }},
        // The backup folders' model and the folder manager.
        {"MountpointModel", "add", "MountpointManager", "add",
         [&] {
           // Connections by text are resolved only at run time. A renamed slot or a changed
           // argument list still compiles and merely leaves the connection out, which is what
           // these rows catch.
           return linkedByName(mpModel, SIGNAL(add(QString, QString)), mm, SLOT(add(QString, QString)));
         }},
        {"MountpointModel", "del", "MountpointManager", "del",
         [&] { return linkedByName(mpModel, SIGNAL(del(Mountpoint)), mm, SLOT(del(Mountpoint))); }},
        {"MountpointModel", "scan", "MountpointManager", "scan",
         [&] { return linkedByName(mpModel, SIGNAL(scan(Mountpoint)), mm, SLOT(scan(Mountpoint))); }},
        {"MountpointModel", "excludesAdded", "MountpointManager", "addExcludes",
         [&] {
           // The request carries four arguments, while the answer checked further down,
           // addedExcludes, carries three. Each text has to follow its own signal and not its
           // counterpart.
           return linkedByName(mpModel, SIGNAL(excludesAdded(int, QStringList, bool, bool)), mm,
                               SLOT(addExcludes(int, QStringList, bool, bool)));
         }},
        {"MountpointModel", "excludesRemoved", "MountpointManager", "removeExcludes",
         [&] {
           return linkedByName(mpModel, SIGNAL(excludesRemoved(int, QStringList)), mm, SLOT(removeExcludes(int, QStringList)));
         }},
        {"MountpointModel", "suspend", "MountpointManager", "suspend",
         [&] { return linkedByName(mpModel, SIGNAL(suspend(Mountpoint)), mm, SLOT(suspend(Mountpoint))); }},
        {"MountpointManager", "excludes", "MountpointModel", "excludeList",
         [&] {
           // The namespace belongs to the type's spelling in the text, since Qt compares the
           // signatures as strings.
           return linkedByName(mm, SIGNAL(excludes(MExcluder::MExcludes, Error)), mpModel,
                               SLOT(excludeList(MExcluder::MExcludes, Error)));
         }},
        {"MountpointManager", "added", "MountpointModel", "added",
         [&] {
           // The answer to add. It carries an Error beside the folder, so the model hears of the
           // failure as well as the success through one signal.
           return linkedByName(mm, SIGNAL(added(Mountpoint, Error)), mpModel, SLOT(added(Mountpoint, Error)));
         }},
        {"MountpointManager", "list", "MountpointModel", "list",
         [&] {
           // Carries the whole list of folders at once, where added, deleted and updated report on
           // a single one.
           return linkedByName(mm, SIGNAL(list(QList<Mountpoint>)), mpModel, SLOT(list(QList<Mountpoint>)));
         }},
        {"MountpointManager", "deleted", "MountpointModel", "deleted",
         [&] {
           // The answer to del, shaped like the one to add.
           return linkedByName(mm, SIGNAL(deleted(Mountpoint, Error)), mpModel,
                               SLOT(deleted(Mountpoint, Error)));
         }},
        {"MountpointManager", "error", "MountpointModel", "error",
         [&] {
           return linkedByName(mm, SIGNAL(error(Mountpoint, Error)), mpModel, SLOT(error(Mountpoint, Error)));
         }},
        {"MountpointManager", "updated", "MountpointModel", "updated",
         [&] { return linkedByName(mm, SIGNAL(updated(Mountpoint)), mpModel, SLOT(updated(Mountpoint))); }},
        {"MountpointManager", "stoppedManagers", "BackupManager", "stoppedManagers",
         [&] {
           // Goes to the coordinator and not to the model, unlike its neighbours, and both classes
           // are known by type here, so no text is needed.
           return linked(mm, &MountpointManager::stoppedManagers, bm, &BackupManager::stoppedManagers);
         }},
        {"MountpointManager", "addedExcludes", "MountpointModel", "addExclude",
         [&] {
           // The way back for added excludes: the model sends excludesAdded to the folder manager,
           // which answers with this signal.
           return linkedByName(mm, SIGNAL(addedExcludes(int, QStringList, bool)), mpModel,
                               SLOT(addExclude(int, QStringList, bool)));
         }},
        {"MountpointManager", "removedExcludes", "MountpointModel", "removeExclude",
         [&] {
           return linkedByName(mm, SIGNAL(removedExcludes(int, QStringList, bool)), mpModel,
                               SLOT(removeExclude(int, QStringList, bool)));
         }},
        {"MountpointModel", "set_schedules", "MountpointManager", "setSchedules",
         [&] {
           // Schedules need three connections: this one sends a changed set to the folder manager,
           // the next asks for the set of one folder, and the third brings the answer to the
           // model.
           return linkedByName(mpModel, SIGNAL(set_schedules(QList<MScheduler::MSchedulerPeriod>)), mm,
                               SLOT(setSchedules(QList<MScheduler::MSchedulerPeriod>)));
         }},
        {"MountpointModel", "listSchedules", "MountpointManager", "listSchedules",
         [&] { return linkedByName(mpModel, SIGNAL(listSchedules(int)), mm, SLOT(listSchedules(int))); }},
        {"MountpointManager", "schedules", "MountpointModel", "gotschedules",
         [&] {
           // Both listSchedules and this answer must be connected, or the model asks and never
           // hears back.
           return linkedByName(mm, SIGNAL(schedules(QList<MScheduler::MSchedulerPeriod>, Error)), mpModel,
                               SLOT(gotschedules(QList<MScheduler::MSchedulerPeriod>, Error)));
         }},
        // Upload errors, download jobs and downloads and their models.
        {"UploadErrorManager", "addedError", "UploadErrorModel", "addErrorUpload",
         [&] {
           // The nested type is written with its class in front, as the declaration has it, or the
           // text would not match.
           return linkedByName(uem, SIGNAL(addedError(UploadErrorManager::UploadError)), errorModel,
                               SLOT(addErrorUpload(UploadErrorManager::UploadError)));
         }},
        {"UploadErrorManager", "updatedError", "UploadErrorModel", "updateErrorUpload",
         [&] {
           return linkedByName(uem, SIGNAL(updatedError(UploadErrorManager::UploadError)), errorModel,
                               SLOT(updateErrorUpload(UploadErrorManager::UploadError)));
         }},
        {"UploadErrorManager", "clearedError", "UploadErrorModel", "removeErrorUpload",
         [&] {
           // Only an int travels here, while the two rows above carry the whole error record.
           return linkedByName(uem, SIGNAL(clearedError(int)), errorModel, SLOT(removeErrorUpload(int)));
         }},
        {"UploadErrorModel", "retryPlease", "UploadErrorManager", "retryRequested",
         [&] { return linkedByName(errorModel, SIGNAL(retryPlease(int)), uem, SLOT(retryRequested(int))); }},
        {"Jobmanager", "started_download_queue", "DownloadQueueModel", "queue_started",
         [&] {
           // The life of a queue reaches the model in three signals, started, updated and
           // completed, each with an int as its first argument.
           return linkedByName(jm, SIGNAL(started_download_queue(int, DownloadJobDescription, CountPair)), queueModel,
                               SLOT(queue_started(int, DownloadJobDescription, CountPair)));
         }},
        {"Jobmanager", "updated_download_queue", "DownloadQueueModel", "queue_updated",
         [&] {
           return linkedByName(jm, SIGNAL(updated_download_queue(int, CountPair)), queueModel,
                               SLOT(queue_updated(int, CountPair)));
         }},
        {"Jobmanager", "completed_download_queue", "DownloadQueueModel", "queue_completed",
         [&] {
           return linkedByName(jm, SIGNAL(completed_download_queue(int)), queueModel,
                               SLOT(queue_completed(int)));
         }},
        {"DownloadQueueModel", "abort_please", "Jobmanager", "abortDownloadJob",
         [&] {
           // Runs against the three rows above: the model asks the job manager to abort the queue
           // with the given number.
           return linkedByName(queueModel, SIGNAL(abort_please(int)), jm, SLOT(abortDownloadJob(int)));
         }},
        {"Downloadmanager", "added", "DownloadModel", "addDownload",
         [&] {
           // Downloads are reported like the queues: added, updated, progress and removed, each to
           // its own slot of the model.
           return linkedByName(dlm, SIGNAL(added(DownloadModelItem::Data)), dlModel, SLOT(addDownload(DownloadModelItem::Data)));
         }},
        {"Downloadmanager", "update", "DownloadModel", "updateDownload",
         [&] {
           return linkedByName(dlm, SIGNAL(update(DownloadModelItem::Data)), dlModel,
                               SLOT(updateDownload(DownloadModelItem::Data)));
         }},
        {"Downloadmanager", "progress(int,qlonglong,qlonglong)", "DownloadModel", "addProgress",
         [&] {
           // progress is overloaded. The argument list in the text picks the form for a single
           // download here, and the last row of the table picks the total with two Count values.
           return linkedByName(dlm, SIGNAL(progress(int, qlonglong, qlonglong)), dlModel,
                               SLOT(addProgress(int, qlonglong, qlonglong)));
         }},
        {"Downloadmanager", "removed", "DownloadModel", "removeDownload",
         [&] { return linkedByName(dlm, SIGNAL(removed(int)), dlModel, SLOT(removeDownload(int))); }},
        {"Downloadmanager", "progress(Count,Count)", "DownloadModel", "setGlobalProgress",
         [&] {
           // The other overload of progress, which feeds the figure for all downloads together.
           return linkedByName(dlm, SIGNAL(progress(Count, Count)), dlModel,
                               SLOT(setGlobalProgress(Count, Count)));
         }},
    };
    // Gathers the gaps instead of stopping at the first, so one run shows them all.
    QStringList missing;
    for (const auto& row : rows) {
      // A failed row is listed in the form "Downloadmanager::removed ->
      // DownloadModel::removeDownload". Each check puts back what it took apart, so the order of
      // the rows does not matter.
      if (!row.made())
        missing << QStringLiteral("%1::%2 -> %3::%4").arg(QLatin1String(row.sender), QLatin1String(row.signal),
                                                          QLatin1String(row.receiver), QLatin1String(row.slot));
    }
    // Passes only with an empty list, and otherwise prints one gap per line.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\n  ") + missing.join(QStringLiteral("\n  "))));
    // And nothing the coordinator wires by name failed to resolve.
    QVERIFY2(BackupManager::wiringFaults().isEmpty(), qPrintable(BackupManager::wiringFaults().join(QLatin1Char(' '))));
  }

  // The managers' threads are still starting when the checks are done: the client ends in its
  // orderly way before the process does.
  void cleanupTestCase() {
    // Qt Test runs this slot even when initTestCase has failed, and without a started client there
    // is nothing to shut down.
    if (!world) return;
    // The direct call runs start_shutdown before invokeMethod returns. The result only says that a
    // slot of that name was found and called, not that the shutdown is finished.
    QVERIFY(QMetaObject::invokeMethod(world, "start_shutdown", Qt::DirectConnection));
    // The shutdown goes on in the event loop, which the macro keeps running while it polls the log
    // for up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(log->contains(QStringLiteral("Shutdown completed in")), 30000);
    // Read only after the completion line has appeared, so a warning logged during the shutdown is
    // already in the capture.
    QVERIFY(!log->contains(QStringLiteral("A thread is still running")));
  }
};

MOLVO_TEST_MAIN(TestAppConnections)
#include "tst_appconnections.moc"
