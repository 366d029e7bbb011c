#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>

#include <QUrl>

#include "common/count.h"
#include "protocol/tasks/molvolinks.h"
#include "server/accountinfo.h"

class QAction;
class QTimer;
class custommenu;
class UploadErrorModel;
class UploadErrorWidget;
class transformerrorwidget;
class transformmodel;
namespace MSync {
struct BlockState;
}
namespace MTray {
class RequestHandler;
}

// The tray icon with its menu. Where the desktop has no system tray (a headless session, a
// bare window manager) or the process has no widget application, the object still works: its
// state is kept, its messages go to the log, and the client runs on without an icon. So the
// icon is a member that exists only where it can, not the object's base.
class MWSystemTray : public QObject {
  Q_OBJECT

 public:
  enum TrayState { Starting = 0, Started = 1, Working = 2, Paused = 3, Offline = 4, Stopping = 5, Stopped = 6, Exception = 7, Pausing = 8 };
  Q_ENUM(TrayState)
  // Who finds the service unreachable.
  enum OfflineSource { PushChannel = 1, Network = 2 };

  explicit MWSystemTray(QObject* parent = nullptr);
  ~MWSystemTray() override;

  int trayState() const { return m_state; }
  // The state the icon, the tool tip and the menu show: the set state, made more precise by
  // what is known of the connection and the work under way (Working, Offline), and Exception
  // while a warning holds.
  int shownState() const;
  bool isOffline() const { return m_offline != 0; }
  bool exception() const { return m_exception; }
  QString statusText() const { return m_status; }
  bool idleMountpoints() const { return m_idle; }
  bool deviceDeleted() const { return m_deviceDeleted; }
  MolvoLinks links() const { return m_links; }
  // The interval before links that were not valid are asked for again; shortened by tests.
  void setLinksRetryInterval(int ms) { m_linksRetryMs = ms; }
  // Called by Tray::stop: no more link requests go out.
  void setStopping() { m_stopping = true; }

  // The handler that opens links for the tray and the windows.
  MTray::RequestHandler* requestHandler() const { return m_handler; }

  // Shows or hides the icon, as QSystemTrayIcon::setVisible does; nothing without an icon.
  void setVisible(bool visible);
  bool isVisible() const;
  // The icon; null in a process without a widget application.
  QSystemTrayIcon* icon() const { return m_icon; }
  QString toolTip() const { return m_toolTip; }
  // The icon's context menu; null without an icon.
  custommenu* menu() const { return m_menu; }
  // The entry that pauses or resumes; its text says which it will do.
  QAction* pauseAction() const { return m_pauseAction; }
  // The menu entries that open the problem lists; shown only while their model holds rows.
  QAction* syncProblemAction() const { return m_syncProblemAction; }
  QAction* uploadProblemAction() const { return m_uploadProblemAction; }
  // The list windows the tray keeps: each is built once, the sync problems' one as soon as the
  // first problem is reported, the upload errors' one on the first request; null before.
  transformerrorwidget* syncProblemWindow() const;
  // The models the entries follow.
  transformmodel* transformModel() const;
  UploadErrorWidget* uploadErrorWindow() const;

 signals:
  void requestLinks();
  void idle(bool idle);
  void paused();
  void quit();
  void showAbout();
  void showMainGui();
  // The status entry was clicked while transfers run: their page, uploads first.
  void showTransfers(bool uploads);
  void GotShareCommand(QString localPath);
  // The context menu closed, whether an entry was chosen or not, also where the desktop shows
  // the menu itself.
  void contextMenuHidden();

 public slots:
  // A notification for the user through the desktop's notification service; the texts are
  // plain. Logged as well, so a desktop without the service loses nothing but the pop-up.
  void notify(const QString& title, const QString& text);
  // A message of the application: clicking it runs its action, once.
  void showMessage(Molvo::TrayMessage message);
  void receiveLinks(MolvoLinks links);
  void setTrayState(MWSystemTray::TrayState state);
  // Whether the service can be reached, as seen by `source` (the push channel, the network
  // checks); offline while any source says so. Going offline tells the user once.
  void setOffline(MWSystemTray::OfflineSource source, bool offline);
  // Work that shows the client busy: the sync engine checking or transferring, and the number
  // of download jobs running.
  void setSyncWorking(bool working);
  void setDownloadJobs(int running);
  void setException(bool on, QString text);
  void setException(bool on);
  void setIdleMountpoints(bool idle);
  void setErrorModel(UploadErrorModel* model);
  void setTransformModel(transformmodel* model);
  void BlockStateUpdated(std::shared_ptr<MSync::BlockState> state);
  void uploadProgress(Count completed, Count total, qint64 bps);
  void downloadProgress(Count completed, Count total, qint64 bps);
  // Opens a link. A remote path of the signed-in user becomes the service's web address of it.
  void openUrl(QString url);
  // This computer was deleted on the server; the status says so.
  void SetDeviceDeleted();
  // Show and raise the kept list of sync problems, or of failed uploads of every folder.
  void showSyncProblems();
  void showUploadErrors();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Progress comes many times a second; what it changes is shown at most ten times a second.
  void refreshSoon();
  void refresh();
  void retranslate();
  bool busy() const;
  void rebuildLinks();
  void syncProblemsChanged();
  void uploadErrorsChanged();

  int m_state = Starting;
  int m_offline = 0;  // OfflineSource bits
  bool m_offlineTold = false;
  bool m_syncWorking = false;
  bool m_backupBusy = false;
  int m_downloadJobs = 0;
  QTimer* m_refreshTimer = nullptr;
  bool m_exception = false;
  bool m_idle = false;
  bool m_deviceDeleted = false;
  bool m_stopping = false;
  int m_linksRetryMs = 30000;
  QString m_exceptionText;
  QString m_status;
  QString m_uploadText;
  QString m_downloadText;
  MolvoLinks m_links;
  QSystemTrayIcon* m_icon = nullptr;
  // The state the icon's picture was drawn for; -1 before the first.
  int m_iconState = -1;
  QString m_toolTip;
  custommenu* m_menu = nullptr;
  QAction* m_statusAction = nullptr;
  QAction* m_openAction = nullptr;
  QAction* m_pauseAction = nullptr;
  QAction* m_aboutAction = nullptr;
  QAction* m_quitAction = nullptr;
  QAction* m_supportAction = nullptr;
  QAction* m_upgradeAction = nullptr;
  QAction* m_syncProblemAction = nullptr;
  QAction* m_uploadProblemAction = nullptr;
  MTray::RequestHandler* m_handler = nullptr;
  QPointer<UploadErrorModel> m_errorModel;
  QPointer<transformmodel> m_transformModel;
  // Top-level windows without parent, owned here.
  QPointer<transformerrorwidget> m_syncProblems;
  QPointer<UploadErrorWidget> m_uploadErrors;
};

// The running tray component.
class Tray {
 public:
  // Creates the tray object once (GUI thread) and follows the interface language.
  static void start();
  // Makes the icon visible; false when the tray is not running or the desktop has no tray.
  static bool show();
  // Hides the icon and destroys the tray object.
  static void stop();
  // The tray of the running component, or null when the tray has not been started.
  static MWSystemTray* ComponentPointer();
  // Hands the link to the running tray's request handler; nothing when the tray does not run.
  static void openUrl(QUrl url);
};
