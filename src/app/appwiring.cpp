/*
 * Connects models, windows, tray, push channel, updater and message boxes through free functions,
 * many of which just pass a call on to an object the caller supplies. Many accept a null pointer
 * and then do nothing or return a neutral value, but filterPush(), connectIdle() and
 * wireWindowManager(), among others, need real objects. The state kept here is small: the
 * replaceable clock, and the last service links, which rememberLinks() stores and the installed
 * links source reads under one mutex.
 */
#include "app/appwiring.h"

#include <QApplication>
#include <QTimer>
#include <QRegularExpression>
#include <QDesktopServices>
#include <QMetaType>
#include <QSettings>
#include <QUrl>
#include <QXmlStreamReader>
#include <mutex>
#include <vector>

#include "app/clientmanagerfactory.h"
#include "auth/store.h"
#include "auth/token.h"
#include "backup/coordinator/backupmanager.h"
#include "backup/coordinator/backupwrapper.h"
#include "common/util.h"
#include "download/jobs/downloadjobdescription.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/tray/errorstation.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/mwfile.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/dialogs/newdesktoppatchdialog.h"
#include "gui/tray/notificationcenter.h"
#include "gui/prompt.h"
#include "gui/dialogs/updatereadydialog.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "gui/windowmanager.h"
#include "gui/mainwindow/mwgui.h"
#include "managers/exceptionhandler.h"
#include "managers/resetmolvoevent.h"
#include "settings/molvoconfig.h"
#include "protocol/types/user.h"
#include "server/applicationstate.h"
#include "server/push/mnote.h"
#include "settings/mwsettings.h"
#include "settings/servicehosts.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "sync/core/sync.h"
#include "sync/transforms/transformmodel.h"
#include "updater/clientupdater.h"
#include "updater/clientversion.h"

namespace AppWiring {
namespace {

QString httpsBase(const char* role) {
  QString host = ServiceHosts::host(QLatin1String(role));
  if (host.startsWith(QLatin1String("https://")) || host.startsWith(QLatin1String("http://"))) return host;
  return QStringLiteral("https://") + host;
}

// Without a default label the compiler can warn when a new PushFilter has no case. The return
// after the switch catches values that match none.
MNote::SubEventType subTypeOf(PushFilter f) {
  switch (f) {
    case PushFilter::HardDelete: return MNote::SubEventType(2);
    case PushFilter::DeleteDevice: return MNote::SubEventType(12);
    case PushFilter::SubscriptionChange: return MNote::SubEventType(25);
    case PushFilter::AccountWriteLocked: return MNote::SubEventType(22);
    case PushFilter::AccountWriteBreachLocked: return MNote::SubEventType(23);
    case PushFilter::AccountLocked: return MNote::SubEventType(21);
    case PushFilter::AccountQuotaLocked: return MNote::SubEventType(26);
    case PushFilter::AccountUnlocked: return MNote::SubEventType(20);
    case PushFilter::AccountSoonTerminated: return MNote::SubEventType(27);
    case PushFilter::Refresh: return MNote::SubEventType(37);
  }
  return MNote::SubEventType(0);
}

}  // namespace

// Lets the settings key "timing/" plus the name override a built-in interval. A missing,
// non-numeric, zero or negative value falls back: "250" gives 250, while "0" or "fast" gives
// defaultMs.
int timing(const QString& name, int defaultMs) {
  QSettings settings;
  bool ok = false;
  const int v = settings.value(QStringLiteral("timing/") + name).toInt(&ok);
  return ok && v > 0 ? v : defaultMs;
}

namespace {
// A static inside a function is built at first use, so callers do not depend on the order in which
// other globals are set up. It stays empty until setClock() fills it.
std::function<qint64()>& clock() {
  static std::function<qint64()> seconds;
  return seconds;
}
}  // namespace

// An empty function means the time from Util, so passing an empty one to setClock() goes back to
// that. No lock guards the swap: set the clock before other threads ask for the time.
qint64 clockSeconds() { return clock() ? clock()() : Util::getmolvotimeofday(); }
void setClock(std::function<qint64()> seconds) { clock() = std::move(seconds); }

// Must run before the first queued connection that carries one of these types. Qt copies queued
// arguments by their registered type and drops the call, with a warning, when it does not know it.
void registerMetaTypes() {
  qRegisterMetaType<ExceptionHandler::ExceptionOutcome>("ExceptionHandler::ExceptionOutcome");
  qRegisterMetaType<MWSettings*>("MWSettings*");
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
  qRegisterMetaType<QPair<Count, Count>>("CountPair");
  qRegisterMetaType<Count>("Count");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<ClientVersion>("ClientVersion");
  qRegisterMetaType<MolvoLinks>("MolvoLinks");
  qRegisterMetaType<Mftp::User>("Mftp::User");
  qRegisterMetaType<Molvo::AccountInfo>("Molvo::AccountInfo");
  qRegisterMetaType<errorstation::after_func>("errorstation::after_func");
  // The same type under two spellings, without and with a space after the comma, because Qt looks
  // types up by the text of their name.
  qRegisterMetaType<std::vector<QPair<QString, QString>>>("std::vector<QPair<QString,QString> >");
  qRegisterMetaType<std::vector<QPair<QString, QString>>>("std::vector<QPair<QString, QString> >");
}

void registerResources() {}

void setQuitOnLastWindowClosed(bool quit) {
  // The setting belongs to QApplication, so a process running with a plainer application object
  // skips it.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setQuitOnLastWindowClosed(quit);
}

QString apiBase() { return httpsBase(ServiceHosts::Api); }
QString statisticsBase() { return httpsBase(ServiceHosts::Statistics); }
QString publicWebAddress() { return httpsBase(ServiceHosts::CrashReport); }
void installManagerHooks() { ClientManagerFactory::installMessageReaders(); }

// ---- models

void makeModels(QObject*, transformmodel** transform, MountpointModel** mountpoints, UploadModel** uploads,
                DownloadModel** downloads, DownloadQueueModel** queues, UploadErrorModel** errors) {
  *transform = new transformmodel(nullptr);
  *mountpoints = new MountpointModel(nullptr);
  // The models are made without a parent, so their lifetime is up to whoever receives the
  // pointers. The connections need no clean-up, as Qt drops them when either end is destroyed.
  QObject::connect(MWSettings::instance(), &MWSettings::pausedChanged, *mountpoints, &MountpointModel::pause_toggled);
  *uploads = new UploadModel(nullptr);
  *downloads = new DownloadModel(nullptr);
  QObject::connect(*uploads, &UploadModel::folderProgress, *mountpoints, &MountpointModel::setUploadsUnderWay);
  *queues = new DownloadQueueModel(nullptr);
  *errors = new UploadErrorModel(nullptr);
}

void setUseBps(DownloadModel* downloads, UploadModel* uploads, bool kilo) {
  if (downloads) downloads->setUseBps(kilo);
  if (uploads) uploads->setUseBps(kilo);
}

void setLockError(MountpointModel* model, const Error& lock) {
  if (model) model->setLockError(lock);
}

// A missing model counts as having no capacity errors.
int capacityErrorCount(UploadErrorModel* model) { return model ? model->errorCountByType(Error::CapacityError) : 0; }

void setQueuesPaused(DownloadQueueModel* model, bool paused) {
  if (model) model->setPaused(paused);
}

// The job count is read afresh from the queue model after each change instead of being added to or
// subtracted from, so overlapping signals cannot make it drift. With no queue model only the two
// progress connections are made.
void connectProgress(UploadModel* uploads, DownloadModel* downloads, DownloadQueueModel* jobs, MWSystemTray* tray) {
  QObject::connect(uploads, &UploadModel::uploadProgress, tray, &MWSystemTray::uploadProgress);
  QObject::connect(downloads, &DownloadModel::downloadProgress, tray, &MWSystemTray::downloadProgress);
  if (!jobs) return;
  auto count = [jobs, tray] { tray->setDownloadJobs(jobs->runningCount()); };
  // These two signals share one signature and so fit in one list; the three below have other
  // signatures and are connected one by one. The lambda takes no arguments, which Qt allows for
  // any of them.
  for (auto sig : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    QObject::connect(jobs, sig, tray, count);
  QObject::connect(jobs, &QAbstractItemModel::dataChanged, tray, count);
  QObject::connect(jobs, &QAbstractItemModel::modelReset, tray, count);
  QObject::connect(jobs, &QAbstractItemModel::layoutChanged, tray, count);
}

// The tray passed in serves only as the context that ends the connection. The one to update is
// looked up at each signal and may be gone by then.
void connectIdle(MountpointModel* model, MWSystemTray* tray) {
  QObject::connect(model, &MountpointModel::idle, tray, [](bool idle) {
    if (MWSystemTray* t = Tray::ComponentPointer()) t->setIdleMountpoints(idle);
  });
}

// Gives the model two functions over the same kinds, 1 to 6 and 10: the first returns a short
// title, the second a longer explanation. A new kind needs a case in both, or one of them answers
// "Unknown error".
void setBlockTexts(transformmodel* model, const QString& product) {
  if (!model) return;
  model->productName = product;
  // The explanations are shown as rich text: what comes from the brand or the service is
  // escaped, and a link the service has not given (yet) is left out rather than shown empty.
  auto link = [](int key, const QString& text) {
    // Looked up each time a text is built, not once here, so links that arrive after this setup
    // still appear in later explanations.
    MWSystemTray* t = Tray::ComponentPointer();
    const QString url = t ? t->links().Get(MolvoLinks::Key(key)).trimmed() : QString();
    if (url.isEmpty()) return text.toHtmlEscaped();
    // Both values go into one arg() call, which fills the markers in a single pass. With chained
    // calls, a percent escape inside the address could be taken for a marker.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
  };
  const QString name = product.toHtmlEscaped();
  // The functions outlive this call, so they hold product, name and link by value. Titles use the
  // product name as given; only the explanations use the escaped one.
  model->setBlockFuncs(
      [product](int kind) -> QString {
        switch (kind) {
          case 1: return QObject::tr("Failed to delete file.");
          case 2: return QObject::tr("Failed to delete folder.");
          case 3: return QObject::tr("Failed to upload file.");
          case 4: return QObject::tr("Your %1 account is full.").arg(product);
          // Kinds 5 and 6 share this title and differ only in their explanation: 6 adds that the
          // file may be temporarily unavailable.
          case 5:
          case 6: return QObject::tr("Failed to download file.");
          case 10: return QObject::tr("There is no free space on the device.");
          default: return QObject::tr("Unknown error %1").arg(kind);
        }
      },
      [name, link](int kind) -> QString {
        // Without a support address this is just the escaped words, and the text for kind 3 ends
        // "If the problem persists, contact support."
        const QString support = link(1, QObject::tr("contact support"));
        switch (kind) {
          case 1:
            return QObject::tr("The file couldn't be deleted. It's possible that the file is open in a different program "
                               "running on your computer. If you close the program %1 should be able to delete the file.")
                .arg(name);
          case 2:
            return QObject::tr("The folder couldn't be deleted. It's possible it contains a file that is open in a "
                               "different program running on your computer. If you close the program %1 should be able "
                               "to delete the folder.")
                .arg(name);
          case 3:
            return QObject::tr("The file couldn't be uploaded. The upload will be retried automatically. If the problem "
                               "persists, %1.")
                .arg(support);
          case 4:
            // The name and the link are already HTML here, so they must not be escaped again.
            return QObject::tr("Your %1 account is full and you need to upgrade your subscription to continue uploading "
                               "files. Go to your %2 to upgrade.")
                .arg(name, link(2, QObject::tr("account settings")));
          case 5:
            return QObject::tr("Failed to download the file from the server. The download will be retried automatically. "
                               "If the problem persists, %1.")
                .arg(support);
          case 6:
            return QObject::tr("Failed to download the file from the server. It's possible that the file is temporarily "
                               "unavailable, and the download will be retried automatically. If the problem persists, %1.")
                .arg(support);
          case 10:
            return QObject::tr("Failed to download the file because your device or hard drive is full. The file will not be "
                               "downloaded until you free up enough space for the file.");
          default:
            return QObject::tr("Unknown error %1").arg(kind);
        }
      });
}

// ---- error station

void reportLockError(const std::shared_ptr<errorstation>& station, const Error& lock, const Mftp::User& user) {
  if (station) station->report_lock_error(lock, user);
}

// The tray and the station are told independently, so a missing one does not keep the other from
// hearing of it.
void reportDeviceDeleted(const std::shared_ptr<errorstation>& station) {
  if (MWSystemTray* t = Tray::ComponentPointer()) t->SetDeviceDeleted();
  if (station) station->report_device_deleted();
}

void reportMessage(const std::shared_ptr<errorstation>& station, const accountinfo::message& message) {
  if (station) station->report_message(message);
}

// Without a station the answer is a default-constructed Error.
Error stationLockError(const std::shared_ptr<errorstation>& station) { return station ? station->lockError() : Error(); }

// ---- push channel

std::shared_ptr<MNote::mnote> setupPush(bool setupDone) {
  // The connection draws its token from the sign-in service itself.
  MNote::Timing t;
  // The built-in value is passed as the fallback, so it stays unless the settings hold a positive
  // number under timing/pushRetryMs.
  t.retryMs = timing(QStringLiteral("pushRetryMs"), t.retryMs);
  // Has to come before create(), which takes no arguments and so relies on what is handed to the
  // class here.
  MNote::mnote::intialize(QString::fromLatin1(Molvo::Config::Get().Useragent()), MNote::pushBaseUrl(), setupDone, {}, t);
  return MNote::mnote::create();
}

void filterPush(const std::shared_ptr<MNote::mnote>& client, PushFilter kind, std::function<void()> fn) {
  // The notification itself is dropped: fn learns only that one of this kind came in.
  client->filter(subTypeOf(kind), [fn](std::shared_ptr<MNote::MNotification>) { fn(); });
}

void onPushClientDisabled(const std::shared_ptr<MNote::mnote>& client, QObject* context, std::function<void()> fn) {
  // A direct connection runs fn in the thread that emits the signal, before the emit returns,
  // whatever thread context lives in. The context only decides when the connection ends.
  QObject::connect(client.get(), &MNote::mnote::client_disabled, context, fn, Qt::DirectConnection);
}

void setPushSetupOk() { MNote::mnote::set_setup_ok(); }

// Both callbacks run directly in the emitting thread, so they must be fit for it and should not
// block. The client is its own context, and the QObject argument is not used.
void watchPush(const std::shared_ptr<MNote::mnote>& client, QObject*, std::function<void()> disconnected,
               std::function<void()> reconnected, std::function<void()> subscribed) {
  QObject::connect(client.get(), &MNote::mnote::disconnected_from_host, client.get(), disconnected, Qt::DirectConnection);
  QObject::connect(client.get(), &MNote::mnote::reconnected_to_host, client.get(), reconnected, Qt::DirectConnection);
  // Notifications are ignored here, since filterPush() is the way to receive them by kind; only
  // the subscription answer is passed on.
  client->watch([](std::shared_ptr<MNote::MNotification>) {},
                [subscribed](std::shared_ptr<MNote::subscription>) { subscribed(); });
}

bool pushConnected(const std::shared_ptr<MNote::mnote>& client) { return client && client->isConnected(); }

void shutdownPush() { MNote::mnote::shutdown(); }

// ---- windows

WindowManager* makeWindowManager(UploadModel* uploads, UploadErrorModel* errors, MountpointModel* mountpoints,
                                 DownloadModel* downloads, DownloadQueueModel* queues, transformmodel* transforms) {
  // Created without a parent, so the caller has to see to its deletion.
  return new WindowManager(uploads, errors, mountpoints, downloads, queues, transforms, nullptr);
}

void wireWindowManager(WindowManager* wm, QObject* context, BackupManager* coordinator,
                       std::function<void()> pushIntercom, std::function<void()> pauseToggled,
                       std::function<void(bool)> syncToggled, std::function<void(QString)> moveSync) {
  // These two callbacks run in the thread of context, and their connections end when it is
  // destroyed.
  QObject::connect(wm, &WindowManager::please_push_intercom, context, pushIntercom);
  QObject::connect(wm, &WindowManager::paused_toggled, context, pauseToggled);
  // With wm as the context, a request emitted in the coordinator's thread is queued to the thread
  // of the window manager, where windows may be touched.
  QObject::connect(coordinator, &BackupManager::openWindowRequested, wm, [wm] { wm->showMainWindow(); });
  QObject::connect(coordinator, &BackupManager::new_name_please, wm, &WindowManager::mountpoint_new_name);
  // A job started in the download wizard; the coordinator lives in the backup thread.
  QObject::connect(wm, &WindowManager::download_job_started, coordinator, &BackupManager::download_job_started);
  // Direct, so the callback has finished by the time the signal returns. An outcome goes back to
  // the windows separately, through syncToggleResult() or syncMoveResult().
  QObject::connect(wm, &WindowManager::sync_toggled, wm, syncToggled, Qt::DirectConnection);
  QObject::connect(wm, &WindowManager::move_sync_to, wm, moveSync, Qt::DirectConnection);
}

void showTransfers(WindowManager* wm, bool uploads) {
  if (wm) wm->showTransfers(uploads);
}

void showMainWindow(WindowManager* wm) {
  if (wm) wm->showMainWindow();
}
void setWindowException(WindowManager* wm, const QString& title, const QString& text) {
  if (wm) wm->setException(title, text);
}
void setPauseButton(WindowManager* wm, bool enabled, const QString& text) {
  if (wm) wm->setPauseButtonEnabled(enabled, text);
}
void syncToggleResult(WindowManager* wm, const Error& e) {
  if (wm) wm->sync_toggle_result(e);
}
void syncMoveResult(WindowManager* wm, const Error& e) {
  if (wm) wm->sync_move_result(e);
}
void onUpdateButton(WindowManager* wm, QObject*, std::function<void()> fn) {
  // The window manager is its own context here, so the connection lasts as long as it does; the
  // QObject argument is ignored.
  if (wm) QObject::connect(wm, &WindowManager::update_button_clicked, wm, fn, Qt::DirectConnection);
}
void stopWindows(WindowManager* wm) {
  if (wm) wm->stop();
}
void setVersionInfo(WindowManager* wm, const ClientVersion& version) {
  if (wm) wm->setVersionInfo(version);
}
void showAbout(WindowManager* wm, ClientUpdater* updater, std::function<void()> update) {
  // The version is read when the window is opened; one found later is not passed on by this call.
  if (wm && updater) wm->showAbout(updater->newversion(), update);
}

// ---- updater

void setNewVersionHook(ClientUpdater* updater, std::function<void(bool, ClientVersion)> hook) {
  // The hook is moved into the updater. Without an updater it is simply discarded and never
  // called.
  if (updater) updater->setNewVersionHook(std::move(hook));
}
void pokeUpdater(ClientUpdater* updater) {
  if (updater) updater->poke();
}
void startUpdater(ClientUpdater* updater) {
  if (updater) updater->start();
}
void stopUpdater(ClientUpdater* updater) {
  if (updater) updater->stop();
}
void installUpdate(ClientUpdater* updater) {
  if (updater) updater->update();
}
bool hasDownloadedUpdate(ClientUpdater* updater) { return updater && updater->hasDownloadedUpdate(); }
ClientVersion newestVersion(ClientUpdater* updater) { return updater ? updater->newversion() : ClientVersion(); }
// Without an updater this is the text of a default-constructed version, so it needs no null check
// of its own.
QString newestVersionText(ClientUpdater* updater) { return newestVersion(updater).toString(); }
void shutdownUpdater(ClientUpdater* updater) {
  if (updater) updater->shutdown();
}

void showUpdateDialog(const ClientVersion& version, const QString& product, std::function<void(bool)> answer) {
  // Only the user installs: the dialog's end and its close box put the update off.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // Widgets need a QApplication, so without one the update is put off. The answer goes through
    // the event loop, which keeps the callback from running inside this call.
    QTimer::singleShot(0, [answer] { answer(false); });
    return;
  }
  // Set before the dialog is built. The value is in milliseconds and is cut to whole seconds:
  // 120000 gives 120, while 500 gives 0 and is raised to 1.
  UpdateReadyDialog::countdown_seconds = qMax(1, timing(QStringLiteral("updateCountdownMs"), 120000) / 1000);
  auto* dialog = new UpdateReadyDialog(version, product, std::move(answer), nullptr);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
}

void offerDesktopPatch(ClientUpdater* updater, const QString& version, const QString& product) {
  auto* dialog = new NewDesktopPatchDialog(version, product, nullptr);
  // Both buttons lead to the same updater call, with true or false. The dialog is the context, but
  // the updater is captured as a bare pointer, so it must not be null and must outlive the dialog.
  QObject::connect(dialog, &NewDesktopPatchDialog::okClicked, dialog,
                   [updater] { updater->continue_new_desktop_client_patch(true); });
  QObject::connect(dialog, &NewDesktopPatchDialog::cancelClicked, dialog,
                   [updater] { updater->continue_new_desktop_client_patch(false); });
  dialog->setWindowModality(Qt::WindowModal);
  dialog->show();
}

bool autoSetupCompleted(const std::shared_ptr<login>& l) { return l && l->autoSetupCompleted(); }

void routeLoginBoxes() {
  // Turns each box of the login code into a Prompt box and hands back what Prompt::ask() returns.
  // The buttons keep their order, so a position in one list is the same position in the other.
  login::setBoxAnswerer([](const login::Box& b) {
    Prompt::Box box;
    box.name = b.name;
    box.icon = b.warning ? QMessageBox::Warning : QMessageBox::NoIcon;
    box.iconPixmap = b.iconPixmap;
    box.text = b.text;
    box.informativeText = b.informativeText;
    for (int i = 0; i < b.buttons.size(); ++i) {
      Prompt::Button button;
      button.text = b.buttons.at(i);
      // Only the first button accepts: three buttons become accept, reject, reject.
      button.role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
      box.buttons << button;
    }
    return Prompt::ask(box);
  });
}

// ---- notifications

void setNotificationPush(std::function<void(QString, QString)> pushFn) {
  // Reduces each notification to its title and message, so pushFn needs to know nothing of the
  // notification type.
  notifications::notificationcenter::get()->SetPushFunc(
      [pushFn](std::shared_ptr<notifications::notification> n) { pushFn(n->title(), n->message()); });
}

void notifyBackupFinished(const Count& count) {
  // A run that backed nothing up (a folder removed, a rescan that found no change) is no news.
  if (count.files <= 0) return;
  // The last argument runs on a click and only writes a trace line; clicking opens nothing.
  notifications::notificationcenter::get()->Add(notifications::New(
      notifications::Added, notifications::Backup, count, [](std::shared_ptr<notifications::notification>) {
        MLogger::logger(QStringLiteral("MW")).trace(QStringLiteral("Clicked on notification"));
      }));
}

// ---- boxes

void warningBox(const QString& title, const QString& text) {
  Prompt::Box box;
  box.name = QStringLiteral("warning");
  box.icon = QMessageBox::Warning;
  box.text = title;
  box.informativeText = text;
  // The box offers no choice of its own, so the answer is ignored.
  Prompt::ask(box);
}

void applicationErrorBox(const QString& text, const QString& informative) {
  Prompt::Box box;
  box.name = QStringLiteral("application-error");
  box.iconPixmap = QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png");
  box.text = text;
  box.informativeText = informative;
  Prompt::ask(box);
}

bool mismatchDialog(const QString& text, const QString& informative, const QString& resetText, const QString& closeText) {
  Prompt::Box box;
  box.name = QStringLiteral("customer-group-mismatch");
  box.iconPixmap = QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png");
  box.text = text;
  box.informativeText = informative;
  box.buttons = {{resetText, QMessageBox::AcceptRole, QMessageBox::NoButton},
                 {closeText, QMessageBox::RejectRole, QMessageBox::NoButton}};
  // Positions count from 0, so the default is the close button and resetting takes a deliberate
  // choice. Only position 0, the reset button, makes the function return true.
  box.defaultButton = 1;
  return Prompt::ask(box) == 0;
}

// ---- brands

QString brandProductName(const QString& customerGroup) {
  // A group without a name here gets an empty string, which the caller must expect. The same code
  // is tested in openDownloadPage() and listed in intercomBrands(), so a new brand may need adding
  // in all three.
  if (customerGroup == QLatin1String("CUST")) return QStringLiteral("Molvocloud");
  return QString();
}

void openDownloadPage(const QString& customerGroup) {
  if (customerGroup != QLatin1String("CUST")) return;
  QDesktopServices::openUrl(QUrl(QStringLiteral("https://%1/nb/download/all.html").arg(WhiteLabel::Get()->publicWebHost())));
}

QSet<QString> intercomBrands() { return {QStringLiteral("CUST")}; }

void resetClient() { resetMolvoEvent::actually_do_reset(); }

// ---- service links

namespace {
// Guards lastLinks(), which must be touched only while this is held. Both statics are built at
// first use, which C++ makes thread-safe.
std::mutex& linksLock() {
  static std::mutex m;
  return m;
}
MolvoLinks& lastLinks() {
  static MolvoLinks links;
  return links;
}
}  // namespace

void rememberLinks(const MolvoLinks& links) {
  std::lock_guard<std::mutex> lock(linksLock());
  lastLinks() = links;
}

void installLinksSource() {
  // The lambda returns by value, so the copy is made before the lock is released and the reader
  // never shares the stored object. Until rememberLinks() has run it returns a default-constructed
  // MolvoLinks.
  Molvo::ApplicationState::setLinksSource([] {
    std::lock_guard<std::mutex> lock(linksLock());
    return lastLinks();
  });
}

// ---- coordinator answers

QString publicSharePath(QXmlStreamReader& reader) {
  // Parses a whole MWFile for this one field, moving the caller's reader forward as it does so.
  MWFile file(&reader);
  return file.publicSharePath;
}

void answerPathQuery(const std::shared_ptr<backupwrapper>& backup, const QString& path, int state) {
  if (backup) backup->sync_path_query_response(path, state);
}

bool anyServiceThreadRunning(const std::shared_ptr<MSync::Sync>& sync) {
  // Looks at one thread only, that of the sync object passed in. No sync object, or one without a
  // thread, counts as not running.
  return sync && sync->thread_() && sync->thread_()->isRunning();
}

// A null argument makes fflush() write out every open C output stream of the process, not just the
// log.
void flushLogs() { std::fflush(nullptr); }

}  // namespace AppWiring
