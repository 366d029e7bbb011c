#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "auth/error.h"
#include "backup/folders/mountpoint.h"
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
class MAuthPatchErrorDialog;
class MWAboutWindow;

// Owns the main window and the secondary top-level windows the application asks for (about,
// sign-in retry, backup-folder names). The main window exists only while it is open: built on
// request, deleted when the user closes it, built afresh the next time. Between it and the
// application the manager is a relay: the window's requests leave as the manager's signals,
// and results for the window are dropped while none is open. GUI thread only; the backup
// coordinator's requests arrive as queued calls.
class WindowManager : public QObject {
  Q_OBJECT

 public:
  WindowManager(UploadModel* uploads, UploadErrorModel* uploadErrors, MountpointModel* mountpoints,
                DownloadModel* downloads, DownloadQueueModel* downloadQueues, transformmodel* transforms,
                QObject* parent = nullptr);
  ~WindowManager() override;

  // Passed on to the about window when it exists, which refreshes its texts at once.
  void setVersionInfo(ClientVersion version);
  ClientVersion versionInfo() const { return m_version; }
  // To the main window when one is open; otherwise nothing.
  void setPauseButtonEnabled(bool enabled, QString text);
  void sync_move_result(Error error);
  void sync_toggle_result(Error error);
  // Kept, and shown at this and every later showing of the main window.
  void setException(QString title, QString text);

  mwGui* mainWindow() const { return m_main; }
  MAuthPatchErrorDialog* patchErrorDialog() const;
  MWAboutWindow* aboutWindow() const;

  // A window of `window` on a screen of `screen`: each side too long shrinks by the fewest
  // 100-pixel steps that make it fit; nothing grows.
  static QSize fitToScreen(QSize window, QSize screen);

  // For tests: the screen the main window is fitted to (the primary screen's geometry when
  // null), and what runs a function once the customer information is ready
  // (accountinfo::do_when_ready when null; it may run the function on any thread).
  void setScreenGeometry(std::function<QRect()> geometry) { m_screen = std::move(geometry); }
  void setWhenAccountReady(std::function<void(std::function<void()>)> whenReady) { m_whenReady = std::move(whenReady); }

 signals:
  void update_button_clicked();
  void sync_toggled(bool enabled);
  void move_sync_to(QString newpath);
  void please_push_intercom();
  void paused_toggled();
  void clear_user_downloads_requested();
  // Declared for the crash reporter and the windows' close request; the manager sends neither.
  void show_crash_reporter(bool showQueryStage);
  void userRequestedClose();
  void download_job_started(DownloadJobDescription job);

 public slots:
  // Shows the sign-in retry dialog on the first failure, updates it on later ones (also while
  // hidden), and forgets it once it reports the problem over.
  void mauth_patch_error(std::shared_ptr<mauth::error> error);
  // Opens a further name dialog each time; it answers through fn and deletes itself.
  void mountpoint_new_name(QString path, QString defaultname, QString reason, std::function<void(QString, QString)> fn);
  // A backup folder lost all or most of its files at once: keep its backup, or let it follow?
  void askAboutHeldRemovals(Mountpoint mp, int files, QString text);
  // Closes the main window as the user would; no window is built after it.
  void stop();
  void showAbout(ClientVersion version, std::function<void()> updateFn);
  // Builds the main window when none is open, fits it to the screen, brings it to the front,
  // opens the account dialogs that are due and the stored exception, and, once set up, asks
  // for the customer-messaging push and the account's e-mail.
  void showMainWindow();
  // The main window on its transfers page, at the uploads or the downloads.
  void showTransfers(bool uploads);

 private slots:
  void windowClosedByUser();

 private:
  void dropMainWindow();
  void showEmail();

  UploadModel* m_uploads;
  MountpointModel* m_mountpoints;
  DownloadModel* m_downloads;
  UploadErrorModel* m_uploadErrors;
  DownloadQueueModel* m_downloadQueues;
  QPointer<mwGui> m_main;
  transformmodel* m_transforms;
  QPointer<MAuthPatchErrorDialog> m_patchDialog;
  QPointer<MWAboutWindow> m_about;
  QString m_exceptionTitle;
  QString m_exceptionText;
  ClientVersion m_version;
  bool m_stopped = false;
  std::function<QRect()> m_screen;
  std::function<void(std::function<void()>)> m_whenReady;
};
