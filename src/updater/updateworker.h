#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "common/count.h"
#include "common/error.h"
#include "platform/programrun.h"
#include "protocol/types/channel.h"
#include "updater/clientversion.h"

class MNetworkAccessManager;
class new_desktop_patcher;

namespace Mftp {
class CheckUpdateTask;
}

// The updater's network and file work, on the updater's own thread. One check has two stages:
// the new-client patcher decides whether the new desktop application is offered; only when that
// path is declined or fails is the update channel asked, and its answer goes out as done().
// Asked to, it downloads the Mac script and binary of a newer client into a private folder of
// its own, verifies them, and later runs the verified script.
//
// Created without a parent and moved to the worker thread; every slot runs there and is reached
// by queued calls. Only cancelRunning() may be called from another thread.
class UpdateWorker : public QObject {
  Q_OBJECT

 public:
  // Delays and bounds; the defaults are the client's.
  struct Tuning {
    int stallMs = 15000;              // a download that moves nothing this long fails, as a check does
    int networkRetryMs = 1000;        // first repetition of a check that found network access disabled
    int networkRetryMaxMs = 3600000;  // the repetitions double up to this
    int patchWaitMs = 30000;          // after a started patch, the channel is asked anyway
    int programTimeoutMs = 30000;     // the version tool and the patch script
  };

  UpdateWorker(QString brandUpdateName, QString updateChannel, QString tempFolder,
               std::function<QString()> userName, QByteArray userAgent, ClientVersion current,
               QObject* parent = nullptr);
  ~UpdateWorker() override;

  // Why an entry of the channel is not fetched at all (an empty text: it may be): a name that is
  // no plain file name, no MD5 of 32 lower-case hexadecimal digits, a size not above 0, or an
  // address that leaves the software host.
  static QString refusal(const Mftp::Channel::Data& entry);
  // The channel lists a script or a package for this operating system; without either nothing
  // is downloaded and no update is offered.
  static bool offersThisPlatform(const Mftp::Channel& channel);
  // Both entries of this operating system may be fetched, and under different names.
  static bool fetchable(const Mftp::Channel& channel);

  // "<temporary folder>/update": the update's files, private to the user.
  QString updateFolder() const;
  // "<temporary folder>/newclient": the new desktop application's package and patch script.
  QString patchFolder() const;

  // Any thread. Ends a running patch script or version query at once, stops waiting for a
  // running update script (which ends this client by itself), and starts no program afterwards.
  void cancelRunning() { m_run.cancel(); }

  // Worker thread (queued from elsewhere).
  void setTuning(const Tuning& tuning) { m_tuning = tuning; }
  // Runs on every patcher this worker makes, before it starts: tests give it a version source
  // and a script of their own.
  void setPatcherSetup(std::function<void(new_desktop_patcher&)> setup) { m_patcherSetup = std::move(setup); }

 signals:
  // Files and bytes of the running download: finished so far, and in all.
  void downloadProgress(Count completed, Count total);
  // A download request has ended: NoError when both files are in place and verified.
  void downloadCompleted(Mftp::Channel channel, Error err);
  // The update channel's answer to one check; an empty channel when the check failed.
  void done(Mftp::Channel channel);
  void new_desktop_client_patch_avaliable(QString version);
  // An installation has ended without this client being replaced: NoError when the script exited
  // with 0. `downloadAgain` when the files no longer passed their check, so nothing ran.
  void updateFinished(Error err, bool downloadAgain);

 public slots:
  void continue_new_desktop_client_patch(bool doContinue);
  void start_download(Mftp::Channel channel);
  void start_check();
  void start_update();

 private slots:
  void start_old_check();
  void finished(int id);

 private:
  struct Transfer;

  void handleEntry(const Mftp::Channel::Data& entry, const QString& refused);
  void fetch(const Mftp::Channel::Data& entry, const QString& path);
  void received(Transfer* t, const QByteArray& bytes);
  void transferEnded(Transfer* t);
  void countDone(qint64 bytes, bool failed);
  void maybeComplete();
  void complete(const Mftp::Channel& channel);
  void abortTransfers();
  void renewNetwork();

  QString m_brand;
  QString m_channelName;
  QString m_tempFolder;
  std::function<QString()> m_userName;
  QByteArray m_userAgent;
  ClientVersion m_current;
  Tuning m_tuning;
  std::function<void(new_desktop_patcher&)> m_patcherSetup;

  std::unique_ptr<MNetworkAccessManager> m_network;
  bool m_renewNetwork = false;
  QTimer m_networkRetry;
  int m_networkRetryDelay = 0;
  std::shared_ptr<new_desktop_patcher> m_patcher;
  QList<QPointer<Mftp::CheckUpdateTask>> m_tasks;

  // The download.
  QString binaryPath;
  QString m_scriptPath;
  bool ready = false;
  Mftp::Channel channel;    // of the last finished download
  Mftp::Channel m_request;  // of the download under way
  bool m_downloading = false;
  Count doneCount;
  Count totalCount;
  Count failedCount;
  std::vector<std::unique_ptr<Transfer>> m_transfers;
  std::vector<std::unique_ptr<Transfer>> m_retired;

  Platform::ProgramRun m_run;
};
