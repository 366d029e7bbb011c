#pragma once

#include "download/jobs/jobmanagermessage.h"
#include "download/jobs/jobmanagerworker.h"
#include "managers/abstractmanager.h"

// The manager of download jobs: takes new jobs and aborts from the user interface, hands the
// worker's batches to the download manager as messages and brings its answers back.
class Jobmanager : public AbstractManager {
  Q_OBJECT

 public:
  explicit Jobmanager(QString appdir, QObject* parent = nullptr);

  JobmanagerWorker* jobWorker() const { return static_cast<JobmanagerWorker*>(worker); }

  void start() override;
  void stop(bool immediate) override;

 signals:
  void started_download_queue(int id, DownloadJobDescription description, CountPair total);
  void updated_download_queue(int id, CountPair total);
  void completed_download_queue(int id);
  void download_job_completed(Count completed, Count errors, DownloadJobDescription description);

 public slots:
  void addDownloadJob(DownloadJobDescription job);
  void abortDownloadJob(int id);

 protected:
  void processMessages() override;

 private slots:
  void startedQueue(int id, DownloadJobDescription description, CountPair total);
  void activated(bool active);
  void failure(Error err);
  void download(QList<DownloadJobDatabase::File>* files);
  void completed_job(int id, Count completed, Count errors, DownloadJobDescription desc);
  void publishJobMessage(JobmanagerMessage* msg);

 private:
  int availabilityId = -1;
};
