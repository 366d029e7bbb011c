#pragma once

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "download/jobs/downloadjobdescription.h"
#include "download/parser/mdownloadparser.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class QTimer;
class treeModel;

// The form of the download wizard: a dimmed backdrop with a centred panel.
class Ui_mwDownloadWizardContinue {
 public:
  void setupUi(QWidget* form);

  QWidget* failframe = nullptr;
  QWidget* mainFrame = nullptr;
  QLabel* statusLabelValueHeader = nullptr;
  QLabel* statusLabelValue = nullptr;
  QLabel* dotdotlabel = nullptr;
  QLabel* choseLocationLabel = nullptr;
  QLineEdit* choseLocationUri = nullptr;
  QPushButton* choseLocationChangeButton = nullptr;
  QCheckBox* checkBox = nullptr;
  QLabel* spaceAvaliableStatusIconLabel = nullptr;
  QLabel* spaceAvaliableValue = nullptr;
  QPushButton* startDownloadButton = nullptr;
  QPushButton* cancelButton = nullptr;
};

// Turns the chosen remote files and folders into a download job: runs the change-log parser in
// a thread of its own, lets the user pick the local folder and checks it (not the sync folder,
// exists, enough free space), and hands the job on once its database holds every file.
// A child of the main window; deletes itself when it closes.
class mwDownloadWizardContinue : public QWidget {
  Q_OBJECT

 public:
  mwDownloadWizardContinue(treeModel* model, const QList<QModelIndex>& indexes, QSize size, QWidget* parent);
  ~mwDownloadWizardContinue() override;

  void setMountpointPaths(QStringList paths);
  void init();

  // Free bytes at a path; tests stand in for the file system. -1 when unknown.
  using FreeSpaceProbe = std::function<qint64(const QString& path)>;
  static void setFreeSpaceProbe(FreeSpaceProbe probe);

  Ui_mwDownloadWizardContinue* form() const { return ui; }
  bool isPrepared() const { return prepared; }

 signals:
  void download_job_started(DownloadJobDescription job);
  void closedByUser(bool commit);

 public slots:
  void forceIntermediatePath(const QString& name);
  void updateFromParser(qint64 totalfiles, qint64 totalbytes);

 protected:
  // The parser for the chosen items, made from the settings; tests point it elsewhere.
  virtual MDownload::MDownloadParser* createParser();
  void changeEvent(QEvent* event) override;

 private slots:
  void parseWarning(MDownload::EncounteredError err);
  void started_job(DownloadJobDescription job);
  void committed_job(bool kept, DownloadJobDescription job);
  void on_startDownloadButton_clicked();
  void on_choseLocationUri_editingFinished();
  void on_choseLocationUri_textEdited(QString text);
  void on_choseLocationChangeButton_clicked();
  void on_cancelButton_clicked();
  void on_checkBox_clicked(bool) {}
  void startDelayedUpdateOfSpace();
  void triggerDelayedUpdateOfSpace();
  void startPrepareText();
  void animateStatusText();

 private:
  void checkPrepareStatusAndComplete();
  void setIcon(int n);
  void stopAnimation();
  void closeOnce(bool commit);

  Ui_mwDownloadWizardContinue* ui;
  treeModel* model;
  QList<QModelIndex> indexes;
  QPointer<MDownload::MDownloadParser> parser;
  QThread* parserThread = nullptr;
  DownloadJobDescription job;
  int files = 0;
  qint64 bytes = 0;
  MDownload::EncounteredError warnings;
  bool prepared = false;
  bool locationOk = false;
  bool backupPathsReceived = false;
  bool started = false;
  bool closed = false;
  float freeGiB = 0;
  int spaceChecks = 0;
  QTimer* spaceTimer = nullptr;
  QTimer* animationTimer = nullptr;
  int animationStep = 0;
  QStringList backupPaths;
  QString intermediatePath;
  bool hasIntermediatePath = false;

  QStringList folders;
  QStringList deletedFolders;
  QList<SyncManagerMessage::SyncFile> chosenFiles;
};
