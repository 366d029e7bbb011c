#pragma once

#include <memory>

#include "common/count.h"
#include "common/credentials.h"
#include "common/error.h"
#include "download/downloadmanagermessage.h"
#include "download/queue/downloadmanagerworker.h"
#include "download/queue/downloadviewrelay.h"
#include "managers/abstractmanager.h"
#include "sync/core/syncmanagermessage.h"

// The one download queue of the program, for the sync engine (single files) and for download
// jobs (batches from the job manager). Lives in the managers' thread; the worker does the work.
class Downloadmanager : public AbstractManager {
  Q_OBJECT

 public:
  Downloadmanager(int concurrent, qint64 rate, QString folder, Credentials credentials, QObject* parent = nullptr);
  ~Downloadmanager() override;

  void start() override;
  void stop(bool immediate) override;

  // Any thread.
  void updateCredentials(Credentials credentials);
  void setConcurrentDownloads(int n);
  void setDownloadRate(qint64 rate);

  DownloadmanagerWorker* downloadWorker() const { return static_cast<DownloadmanagerWorker*>(worker); }

  // This object's thread: the list's reports (added, update, the progress
  // signals, removed, all_downloads_completed) are then sent on `thread`, the thread of their
  // receivers, one turn of its event loop per batch instead of one per report.
  void showViewIn(QThread* thread);
  bool isAvailable() const { return available; }

 signals:
  void download_completed(SyncManagerMessage::SyncFile file, Error err);
  void added(DownloadModelItem::Data data);
  void update(DownloadModelItem::Data data);
  void progress(int id, qlonglong bytes, qlonglong total);
  void progress(Count completed, Count total);
  void all_downloads_completed(Count downloaded, Count errors);
  void removed(int id);

 public slots:
  void abort_sync_downloads();
  void download_please(SyncManagerMessage::SyncFile file);

 protected:
  void processMessages() override;
  void processMountpointMessage(MessageContent* content);
  void processSyncMessage(MessageContent*) {}
  void processJobMessage(MessageContent* content);

 private slots:
  void failure(Error err);
  void availiable(bool a);
  void downloaded(DownloadmanagerWorker::Answers answers);
  void publishMessage(DownloadManagerMessage* m);

 private:
  int mountpoint = -1;
  bool available = false;
  // Shared with the worker's reports into it, so that it outlives the worker; deleted in its
  // own thread.
  std::shared_ptr<DownloadViewRelay> m_view;
};
