#pragma once

#include <QMainWindow>

#include "common/error.h"
#include "download/jobs/downloadjobdescription.h"

class QLabel;
class QPushButton;
class QCheckBox;
class UploadModel;
class UploadErrorModel;
class MountpointModel;
class DownloadModel;
class DownloadQueueModel;
class transformmodel;

// The main window: the client's state, the pause button, the switch of sync and the message of
// a problem that needs the user (with its update button when an update would solve it).
class mwGui : public QMainWindow {
  Q_OBJECT

 public:
  mwGui(UploadModel* uploadModel, UploadErrorModel* uploadErrorModel, MountpointModel* mountpointModel,
        DownloadModel* downloadModel, DownloadQueueModel* downloadQueueModel, transformmodel* transformModel,
        QWidget* parent = nullptr);

  void setException(const QString& title, const QString& text);
  QString exceptionTitle() const;
  bool pauseButtonEnabled() const;
  void setPauseButtonEnabled(bool enabled, const QString& text);
  void sync_toggle_result(Error error);
  void sync_move_result(Error error);

 signals:
  void update_button_clicked();
  void move_sync_to(QString newpath);
  void sync_toggled(bool enabled);
  void download_job_started(DownloadJobDescription job);
  void windowClosedByUser();
  void clearDownloadsRequested();
  void paused_clicked();

 public slots:
  void ApplicationPaused();
  void ApplicationResumed();

 private:
  QLabel* m_exceptionTitle = nullptr;
  QLabel* m_exceptionText = nullptr;
  QPushButton* m_update = nullptr;
  QPushButton* m_pause = nullptr;
  QCheckBox* m_sync = nullptr;
  QLabel* m_syncResult = nullptr;
};
