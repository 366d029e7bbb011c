#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>

#include "common/count.h"
#include "common/error.h"
#include "protocol/types/channel.h"
#include "updater/cancheckupdate.h"
#include "updater/clientversion.h"
#include "updater/updateworker.h"

// The updater's face on the GUI thread. It owns the check schedule, a worker thread and the
// update worker on it. It decides whether the update channel offers a newer client, has the
// worker download and verify it, reports the outcome with updateAvailiable, and has the worker
// install the update when the user asks. It also relays the offer of the new desktop application
// and the user's answer.
//
// Nothing installs by itself: only update() starts an installation, and only after a verified
// download. Every member runs on the GUI thread.
class ClientUpdater : public QObject {
  Q_OBJECT

 public:
  ClientUpdater(ClientVersion current, QString brandUpdateName, QString updateChannel, QString tempFolder,
                QByteArray userAgent, std::function<QString()> userName, QObject* parent = nullptr);
  explicit ClientUpdater(QObject* parent = nullptr);
  ~ClientUpdater() override;

  // Sets up the worker and its thread; nothing when they exist.
  void initialize();

  // Periodic checking on: a check now when one is due, else when the interval is over.
  void start();
  // Periodic checking off; an answer under way is handled as usual.
  void stop();
  // A check now, whatever the schedule says.
  void poke();
  // Installs the verified update once; nothing before a verified download or while one runs.
  void update();
  // Ends the updater: a running patch script or version query is ended, a running update
  // script is left to finish by itself, and the worker thread has ended when this returns.
  void shutdown();

  // The version of the last answer; unknown before the first.
  ClientVersion newversion() const { return latest; }
  ClientVersion current() const { return m_current; }
  // True once a newer version has been downloaded and verified.
  bool hasDownloadedUpdate() const { return downloaded; }
  // The callback run on every answer, before anything is reported.
  void setNewVersionHook(std::function<void(bool, ClientVersion)> hook);
  // Seconds between checks (3600); also the longest pause between repeated failed downloads and
  // between checks repeated while network access is disabled (it sets the tuning's bound).
  void setCheckInterval(int seconds);
  // The first pause before a failed download is tried again (5000 ms); it doubles each time.
  void setDownloadRetryDelay(int ms) { m_firstRetryMs = m_retryMs = ms; }
  void setWorkerTuning(const UpdateWorker::Tuning& tuning);
  void setPatcherSetup(std::function<void(new_desktop_patcher&)> setup);
  CanCheckUpdate& schedule() { return m_schedule; }
  bool workerThreadRunning() const { return m_thread.isRunning(); }
  // The update worker's own folder for the update's files.
  QString updateFolder() const;

  // Post the worker's slots of the same name; nothing in the client calls them.
  void start_check();
  void start_update();
  void start_download(int delay);

  // Called on every answer with (newer, version); does nothing until the application sets it.
  std::function<void(bool newversion, ClientVersion version)> check_completed;

 signals:
  void new_desktop_client_patch_avaliable(QString version);
  // An installation was started and did not replace this client (the script failed, or the
  // files had changed and are being downloaded again).
  void updateError(Error err);
  void downloadProgress(Count completed, Count total);
  // The outcome of a check: false with the offered version when nothing newer is ready, true
  // with the version once a newer one is downloaded and verified (forced as the channel says).
  void updateAvailiable(bool newversion, ClientVersion version);

 public slots:
  void check_finished(Mftp::Channel channel);
  void continue_new_desktop_client_patch(bool doContinue);

 private slots:
  void download_finished(Mftp::Channel channel, Error err);
  void update_finished(Error err, bool downloadAgain);

 private:
  static bool isComplete(const Mftp::Channel& channel);
  void postDownload();

  CanCheckUpdate m_schedule{3600};
  QString m_channelName;
  QString m_brand;
  QString m_tempFolder;
  QByteArray m_userAgent;
  std::function<QString()> m_userName;
  ClientVersion m_current;
  ClientVersion latest;
  QThread m_thread;
  UpdateWorker* m_worker = nullptr;
  Mftp::Channel lastChannel;
  bool downloaded = false;
  bool updateStarted = false;
  bool m_shutdown = false;
  QTimer m_retry;
  int m_firstRetryMs = 5000;
  int m_retryMs = 5000;
  UpdateWorker::Tuning m_tuning;
};
