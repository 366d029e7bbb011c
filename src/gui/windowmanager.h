#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "common/error.h"
#include "download/jobs/downloadjobdescription.h"
#include "updater/clientversion.h"

class UploadModel;
class UploadErrorModel;
class MountpointModel;
class DownloadModel;
class DownloadQueueModel;
class transformmodel;
class mwGui;
class MWAboutWindow;

// Owns the main window and the secondary windows, on the GUI thread, and relays what the user
// asks of them to the application.
class WindowManager : public QObject {
  Q_OBJECT

 public:
  WindowManager(UploadModel* uploads, UploadErrorModel* uploadErrors, MountpointModel* mountpoints,
                DownloadModel* downloads, DownloadQueueModel* downloadQueues, transformmodel* transforms,
                QObject* parent = nullptr);
  ~WindowManager() override;

  // Creates the main window on first use, sizes it to the primary screen, shows and raises it,
  // and hands it the stored exception message. Sends please_push_intercom each time.
  void showMainWindow();
  // Stores the message; the main window shows it when it is next shown and the title is not empty.
  void setException(QString title, QString text);
  // Changes the pause button only when the main window exists and its state differs.
  void setPauseButtonEnabled(bool enabled, QString text);
  void setVersionInfo(ClientVersion version);
  ClientVersion versionInfo() const { return m_version; }
  // The about window (made once, then kept) with the newest known version; its install button
  // calls updateFn.
  void showAbout(ClientVersion version, std::function<void()> updateFn);
  // Asks for another name of a backup folder; answer gets the folder's path and the chosen name
  // (empty when the user declines).
  void mountpoint_new_name(QString path, QString defaultname, QString reason, std::function<void(QString, QString)> answer);
  void sync_toggle_result(Error error);
  void sync_move_result(Error error);
  // Closes the managed windows.
  void stop();

  mwGui* mainWindow() const { return m_main; }
  MWAboutWindow* aboutWindow() const;

 signals:
  void please_push_intercom();
  void paused_toggled();
  void sync_toggled(bool on);
  void move_sync_to(QString folder);
  void download_job_started(DownloadJobDescription description);
  void update_button_clicked();
  void clearDownloadsRequested();
  // Declared for the windows' close request; nothing sends it.
  void userRequestedClose();

 private:
  UploadModel* m_uploads;
  UploadErrorModel* m_uploadErrors;
  MountpointModel* m_mountpoints;
  DownloadModel* m_downloads;
  DownloadQueueModel* m_downloadQueues;
  transformmodel* m_transforms;
  QPointer<mwGui> m_main;
  QPointer<MWAboutWindow> m_about;
  QString m_exceptionTitle;
  QString m_exceptionText;
  ClientVersion m_version;
  bool m_stopped = false;
};
