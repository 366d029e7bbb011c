#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QQueue>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <memory>

#include "common/count.h"
#include "common/error.h"
#include "download/database/downloadjobdatabase.h"
#include "download/database/jobdatabase.h"
#include "download/jobs/downloadjobdescription.h"
#include "managers/abstractmanagerworker.h"

// The worker of the job manager: keeps jobs.db and the file database of every active job, feeds
// the active job's files to the download manager in batches of at most 10 while fewer than 40 of
// them wait for their answer, books every result, retries failures (a file is given up after its
// fifth failed attempt), puts every verified file in its place and removes finished and aborted
// jobs with their file databases. Everything runs in schedule(), under the queue lock.
class JobmanagerWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  static constexpr int BatchSize = 10;
  // The files of the active job handed to the download manager and not yet answered are kept
  // below this: the rest wait in the job's own database rather than in the download queue's
  // store, and what the queue holds fits in its memory (50), so that a file costs it no row.
  static constexpr int FeedAhead = 40;
  static constexpr int GiveUpAttempts = 5;
  // The file states a job's database collects in one transaction: committed once this many
  // rows were written or this long after the first of them, whichever comes first.
  static constexpr int CommitRows = 256;
  static constexpr qint64 CommitIntervalMs = 1000;
  // Download results are taken in by a step at most this long after the first of them, while
  // they keep coming: a burst of small files costs the thread one wake-up per interval, not
  // one per answer. Short enough that the files fed ahead never run out meanwhile.
  static constexpr int ResultGatherMs = 4;

  struct JobResult {
    Error error;
    DownloadJobDatabase::File file;
  };
  struct JobError {
    qint64 timeMs = 0;
    Error error;
    DownloadJobDatabase::File file;
  };
  struct ActiveJob {
    Count total;
    Count queued;
    Count completed;
    Count startedat;
    Count errors;
    int id = 0;
    DownloadJobDescription description;
    std::shared_ptr<DownloadJobDatabase> database;
    int uncommittedRows = 0;
    qint64 batchSinceMs = 0;
    // Whether the chosen folder's file system finds names in any mix of letter case (-1: not
    // looked at yet), and there the file each path (folded) went to.
    int foldsCase = -1;
    QHash<quint64, int> caseClaims;
    // The folders of the chosen folder that were not there when this run first looked: nothing
    // the user had before is in them, so their files need no look for one already in place
    // (what the user puts there meanwhile is met where the downloaded file is placed).
    QSet<QString> absentFolders;
    QString toString() const;
  };

  explicit JobmanagerWorker(QString appdir);
  ~JobmanagerWorker() override;

  // Any thread; each holds the queue lock for one append.
  void enqueue(DownloadJobDescription job);
  void abort(int id);
  void activate();
  void deactivate();
  // The outcomes of downloads handed over together.
  void addresults(QList<JobResult> more);

  // How long a failed file waits before it is tried again (30 s; tests shorten it).
  void setRetryDelayMs(qint64 ms);

 signals:
  void updated_queue(int id, CountPair total);
  void startedQueue(int id, DownloadJobDescription desc, CountPair total);
  void activated(bool active);
  void completed_job(int id, Count completed, Count errors, DownloadJobDescription desc);
  void download(QList<DownloadJobDatabase::File>* files);
  void failure(Error err);

 private slots:
  // A step right away when anything is handed over (a job, an abort, a switch, a result), so
  // that it does not wait for the tick.
  void stepSoon();
  // Starts the gathering of results (the worker's thread).
  void resultsSoon();
  // The gathering's interval is over: a step for what came meanwhile, or the gathering ends.
  void resultsDue();

 protected:
  void schedule() override;
  bool readyToStop() override;
  // A stop takes the jobs out of the active table, so it never waits for them; they become
  // ready again when the worker is next switched on.
  void notImmediateStopPreparations() override;
  void immediateStopPreparations() override;
  void threadFinishing() override;

 private:
  // Queues one stepSoon() for the worker's thread unless one waits already; under the queue lock.
  void stepSoonOnce();
  bool ensureStarted();
  void processActivations();
  void resetAllJobs();
  void dropActiveJobs();
  void processAbortions();
  void processQueuedJobs();
  void processJobResults();
  void processReadyJobs();
  void processActiveJobs();
  void processErrors(const std::shared_ptr<ActiveJob>& job, bool delayed);
  // How many of the job's files the download manager holds without an answer yet.
  qint64 unanswered(const std::shared_ptr<ActiveJob>& job) const;
  void processCompletedJobs();
  void checkComplete(const std::shared_ptr<ActiveJob>& job);
  // An empty remote file is made here; false when it could not be and must be downloaded.
  bool createEmptyFile(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file);
  // A file the user already has in place, exactly this revision, is booked as done here; false
  // when it must be downloaded.
  bool alreadyInPlace(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file);
  // False when no path of its own is left for the file.
  bool keepApartByCase(const std::shared_ptr<ActiveJob>& job, DownloadJobDatabase::File& file);
  // Moves a downloaded file's verified partial to its place; the error is set when it cannot.
  void placeDownloaded(DownloadJobDatabase::File& file, Error* error);
  void removeStoredJob(int id);
  // Before a write to the job's database: joins the open batch or starts one.
  void booking(const std::shared_ptr<ActiveJob>& job);
  // Commits the batches that are full or old enough (all of them when `all`).
  void commitBatches(bool all);

  QString baseFolder;
  QString jobListPath;
  std::unique_ptr<JobDatabase> jobList;
  QList<JobResult> results;
  QMap<int, QQueue<std::shared_ptr<JobError>>> errorQueues;
  QMap<int, QMap<int, std::shared_ptr<JobError>>> retryRecords;
  QMap<int, std::shared_ptr<ActiveJob>> activeJobs;
  QList<int> readyList;
  QSet<int> recountSet;
  QList<std::shared_ptr<ActiveJob>> feedList;
  QList<int> completedList;
  QList<bool> activations;
  QList<int> abortQueue;
  QSet<int> abortedSet;
  bool active = false;
  QList<DownloadJobDescription> newJobs;
  qint64 retryDelayMs = 30000;
  std::atomic<bool> stepQueued{false};
  // Results are being gathered (set under the queue lock): a new one needs no call of its own.
  bool gatheringResults = false;
  QTimer* gatherTimer = nullptr;
};
