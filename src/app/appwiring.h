#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "common/count.h"
#include "common/error.h"
#include "protocol/tasks/molvolinks.h"
#include "server/customer/accountinfo.h"

class AccountManager;
class BackupManager;
class ClientUpdater;
class ClientVersion;
class DownloadModel;
class DownloadQueueModel;
class MWSystemTray;
class MountpointModel;
class QXmlStreamReader;
class UploadErrorModel;
class UploadModel;
class WindowManager;
class backupwrapper;
class errorstation;
class login;
class transformmodel;
namespace MNote {
class mnote;
}
namespace MSync {
class Sync;
}
namespace Mftp {
class User;
}

// The application object's reach into its neighbours, one function per thing it asks of them,
// so that MolvoWorld reads as its start-up and nothing else. Everything here runs on the GUI
// thread unless it says otherwise.
namespace AppWiring {

// A duration of this build, in milliseconds. Tests shorten them through the settings store's
// "timing/<name>" (read once, at start).
int timing(const QString& name, int defaultMs);
// Wall-clock seconds (Util::getmolvotimeofday) unless a test clock is set; null restores it.
qint64 clockSeconds();
void setClock(std::function<qint64()> seconds);

void registerMetaTypes();
void registerResources();
void setQuitOnLastWindowClosed(bool quit);

// Service addresses of this build.
QString apiBase();
QString statisticsBase();
QString publicWebAddress();

// The readers by which the backup managers understand each other's messages.
void installManagerHooks();

// Models.
void makeModels(QObject* owner, transformmodel** transform, MountpointModel** mountpoints, UploadModel** uploads,
                DownloadModel** downloads, DownloadQueueModel** queues, UploadErrorModel** errors);
void setUseBps(DownloadModel* downloads, UploadModel* uploads, bool kilo);
void setLockError(MountpointModel* model, const Error& lock);
int capacityErrorCount(UploadErrorModel* model);
void setQueuesPaused(DownloadQueueModel* model, bool paused);
void connectProgress(UploadModel* uploads, DownloadModel* downloads, DownloadQueueModel* jobs, MWSystemTray* tray);
void connectIdle(MountpointModel* model, MWSystemTray* tray);
void setBlockTexts(transformmodel* model, const QString& product);

// Error station.
void reportLockError(const std::shared_ptr<errorstation>& station, const Error& lock, const Mftp::User& user);
void reportDeviceDeleted(const std::shared_ptr<errorstation>& station);
void reportMessage(const std::shared_ptr<errorstation>& station, const accountinfo::message& message);
Error stationLockError(const std::shared_ptr<errorstation>& station);

// Push channel.
enum class PushFilter {
  HardDelete,
  DeleteDevice,
  SubscriptionChange,
  AccountWriteLocked,
  AccountWriteBreachLocked,
  AccountLocked,
  AccountQuotaLocked,
  AccountUnlocked,
  AccountSoonTerminated,
  Refresh,
};
std::shared_ptr<MNote::mnote> setupPush(bool setupDone);
void filterPush(const std::shared_ptr<MNote::mnote>& client, PushFilter kind, std::function<void()> fn);
void onPushClientDisabled(const std::shared_ptr<MNote::mnote>& client, QObject* context, std::function<void()> fn);
void setPushSetupOk();
void watchPush(const std::shared_ptr<MNote::mnote>& client, QObject* context, std::function<void()> disconnected,
               std::function<void()> reconnected, std::function<void()> subscribed);
bool pushConnected(const std::shared_ptr<MNote::mnote>& client);
void shutdownPush();

// Windows.
WindowManager* makeWindowManager(UploadModel* uploads, UploadErrorModel* errors, MountpointModel* mountpoints,
                                 DownloadModel* downloads, DownloadQueueModel* queues, transformmodel* transforms);
void wireWindowManager(WindowManager* wm, QObject* context, BackupManager* coordinator, std::function<void()> pushIntercom,
                       std::function<void()> pauseToggled, std::function<void(bool)> syncToggled,
                       std::function<void(QString)> moveSync);
void showMainWindow(WindowManager* wm);
void showTransfers(WindowManager* wm, bool uploads);
void setWindowException(WindowManager* wm, const QString& title, const QString& text);
void setPauseButton(WindowManager* wm, bool enabled, const QString& text);
void syncToggleResult(WindowManager* wm, const Error& e);
void syncMoveResult(WindowManager* wm, const Error& e);
void onUpdateButton(WindowManager* wm, QObject* context, std::function<void()> fn);
void stopWindows(WindowManager* wm);
void setVersionInfo(WindowManager* wm, const ClientVersion& version);
void showAbout(WindowManager* wm, ClientUpdater* updater, std::function<void()> update);

// Updater.
void setNewVersionHook(ClientUpdater* updater, std::function<void(bool, ClientVersion)> hook);
void pokeUpdater(ClientUpdater* updater);
void startUpdater(ClientUpdater* updater);
void stopUpdater(ClientUpdater* updater);
void installUpdate(ClientUpdater* updater);
bool hasDownloadedUpdate(ClientUpdater* updater);
ClientVersion newestVersion(ClientUpdater* updater);
QString newestVersionText(ClientUpdater* updater);
void shutdownUpdater(ClientUpdater* updater);
void showUpdateDialog(const ClientVersion& version, const QString& product, std::function<void(bool)> answer);
void offerDesktopPatch(ClientUpdater* updater, const QString& version, const QString& product);

// Set-up assistant.
bool autoSetupCompleted(const std::shared_ptr<login>& l);
// The set-up runner's boxes (assistant crashed, other account) go through Prompt.
void routeLoginBoxes();

// Tray notifications.
void setNotificationPush(std::function<void(QString, QString)> push);
void notifyBackupFinished(const Count& count);

// Modal boxes, through the one prompt that headless runs answer.
void warningBox(const QString& title, const QString& text);
void applicationErrorBox(const QString& text, const QString& informative);
// True when the user chose to reset.
bool mismatchDialog(const QString& text, const QString& informative, const QString& resetText, const QString& closeText);

// Brands.
QString brandProductName(const QString& customerGroup);
void openDownloadPage(const QString& customerGroup);
QSet<QString> intercomBrands();
void resetClient();

// The service links last fetched; the account state reads them from any thread.
void rememberLinks(const MolvoLinks& links);
void installLinksSource();

// Backup coordinator answers.
QString publicSharePath(QXmlStreamReader& reader);
void answerPathQuery(const std::shared_ptr<backupwrapper>& backup, const QString& path, int state);

// Shutdown.
bool anyServiceThreadRunning(const std::shared_ptr<MSync::Sync>& sync);
void flushLogs();

}  // namespace AppWiring
