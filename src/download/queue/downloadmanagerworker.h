#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <atomic>
#include <memory>

#include "common/count.h"
#include "common/credentials.h"
#include "common/error.h"
#include "download/database/downloaddatabase.h"
#include "download/queue/downloadmodelitem.h"
#include "managers/abstractmanagerworker.h"
#include "protocol/core/filemetadata.h"

class MNetworkAccessManager;
namespace Mftp {
class DownloadRateController;
class DownloadTask;
class SmallDownload;
class TokenHandle;
}  // namespace Mftp

// The download queue: holds at most 50 requests in memory and parks the rest in dl.db, runs at
// most `concurrent` transfers under one shared bandwidth limit and answers every request it
// accepted exactly once through downloaded(), which carries the answers of a step together.
// Everything happens in schedule(), on the worker's thread; the operations called from other
// threads only leave a value under the queue lock.
class DownloadmanagerWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  static constexpr int MaxInMemory = 50;
  // Answers to requests: the file as it was asked for (a job file under its own path) and how
  // its download ended.
  using Answers = QList<QPair<Mftp::FileMetaData, Error>>;
  static constexpr int TaskTimeout = 60;

  struct DownloadRequest {
    ~DownloadRequest();
    int id() const { return meta.id; }
    bool isJobFile() const { return queue != -1; }
    QString toString() const;

    int queue = -1;
    int callerid = -1;
    Mftp::FileMetaData meta;
    QString remotepath;
    // For a job file: where the file goes once verified; meta.localpath is then its partial.
    QString finalPath;
    Mftp::DownloadTask* task = nullptr;
    // A small job file first goes the plain way; what that does not finish goes to a task.
    Mftp::SmallDownload* small = nullptr;
    // The plain way verified it: the partial waits for the job.
    bool smallVerified = false;
    // Has a row in dl.db (it came through the store rather than straight into memory).
    bool stored = false;
    // The local path it was asked for, while it is held in memory.
    QString heldPath;
    // When the list last heard of this download's bytes (monotonic ms).
    qint64 progressShownMs = 0;
  };
  // A download's bytes go to the list at most this often: a small file is done long before,
  // and its row goes when it ends.
  static constexpr qint64 ProgressIntervalMs = 250;

  DownloadmanagerWorker(int concurrent, qint64 rate, QString folder, Credentials credentials,
                        QObject* parent = nullptr);
  ~DownloadmanagerWorker() override;

  // Any thread.
  void setConcurrentDownloads(int n);
  void setMaxDownloadRate(qint64 rate);
  void setAvailiable(bool available);
  void updateCredentials(Credentials credentials);
  // Takes ownership.
  void enqueue(DownloadRequest* request);
  void abortqueue(int queue);
  void abort_sync_downloads();
  void premptqueue(int queue, QPair<Count, Count> counts);

 signals:
  void added(DownloadModelItem::Data data);
  void update(DownloadModelItem::Data data);
  void progress(Count completed, Count total);
  void progress(int id, qlonglong bytes, qlonglong total);
  void all_downloads_completed(Count downloaded, Count errors);
  void removed(int id);
  void availiability(bool available);
  void failure(Error err);
  // The answers of a step, in the order given: one signal for all, not one per file.
  void downloaded(DownloadmanagerWorker::Answers answers);

 protected:
  void schedule() override;
  bool readyToStop() override;
  // Both stops abort what runs and answer everything in hand, so a stop never waits for ever
  // and no requester is left without an answer.
  void notImmediateStopPreparations() override;
  void immediateStopPreparations() override;
  void threadFinishing() override;

 private slots:
  void download_progress(qlonglong bytes, qlonglong total);
  void requestFinished(int id);
  // A step right away instead of at the next tick, so a freed slot does not wait 250 ms.
  void stepSoon();

 private:
  bool has_downloads() const;
  bool ensureStarted();
  bool processAvailiability();
  void processQueued();
  void processAborts();
  void processWaiting();
  void processDownloads();
  void processFinished();
  void push_finished(DownloadRequest* request, const Error* error = nullptr);
  void push_counts();
  // Hands the answers gathered so far to the requesters, before anything that must follow them.
  void sendAnswers();
  // Answers a request that never got a row's worth of handling (not stored, dropped).
  void answerUnstored(const DownloadDatabase::Record& record, const Error& error);
  // Answers the requests whose rows a failed commit took with it, unless they are in hand.
  void answerLost(const QList<DownloadDatabase::Record>& lost);
  DownloadRequest* fromRecord(const DownloadDatabase::Record& record) const;
  // Holds a request in memory, waiting for a slot, and lists it.
  void takeIn(DownloadRequest* request);
  // Cancels every request that was not yet started: incoming, waiting and queued rows.
  void cancelUnstarted();
  void abortRunning();
  // A job file is answered under its own path; the job puts its verified partial in place.
  void finishJobFile(DownloadRequest* request);
  void startTask(DownloadRequest* request);
  // A small job file, with no rate limit in force, goes the plain way; false when it cannot.
  bool startSmall(DownloadRequest* request);
  void smallEnded(int id, bool verified);
  // The plain downloads that ended: verified ones finish, the others go to a task.
  void processSmallEnds();
  // Stops a plain download; it finishes as cancelled, or as done when it was verified already.
  void abortSmall(DownloadRequest* request);

  Credentials credentials;
  int concurrent;
  int requestedConcurrent;
  qint64 rate;
  qint64 requestedRate;
  QString folder;
  DownloadDatabase* database = nullptr;
  Mftp::DownloadRateController* rateController = nullptr;
  MNetworkAccessManager* network = nullptr;
  bool requestedAvailable = false;
  bool available = false;
  bool stopping = false;
  QHash<int, QPair<Count, Count>> queueCounts;
  QHash<int, QPair<Count, Count>> announced;
  Count completedTotal;
  Count errorTotal;
  QList<int> finishedIds;
  Answers answers;
  QList<DownloadRequest*> waiting;
  QHash<int, DownloadRequest*> downloading;
  QHash<int, DownloadRequest*> active;
  // The local paths of what is held in memory: with the rows of dl.db, one request per path.
  QSet<QString> heldPaths;
  // The ids of requests, in memory or in the store alike, so that the two never meet.
  int lastId = 0;
  QList<DownloadRequest*> incoming;
  QList<int> aborts;
  // For each abort asked for: its queue and how many requests were handed over (and not yet
  // taken in) when it was asked. Those of its queue go with it; later ones are not touched.
  QList<QPair<int, int>> abortsOfIncoming;
  std::atomic<bool> stepQueued{false};
  std::shared_ptr<Mftp::TokenHandle> tokens;
  QList<QPair<int, bool>> smallEnds;
};
