#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "common/error.h"
#include "protocol/core/generictasks.h"

// The records are built beside the core; src/protocol/CMakeLists.txt says which exist.
#include "protocol/types/downloadfilemetadata.h"
#include "protocol/types/file.h"

class MNetworkAccessManager;

// The request thread and its callback API. One process-wide worker in one request thread runs
// every request; a stub, made on any thread with an event loop, issues requests and receives
// each result in a callback on its own thread.
namespace Mftp {

using mftp_worker_id = qint64;

class NetworkRequest;
class DownloadRateController;

// Starts the request thread and its worker; does nothing while it runs.
void initialize_stubs();
// Aborts every request of the worker, stops the request thread and waits for it, at most
// waitMs. No callback is called after this, not even with an error.
void shutdown_stubs(int waitMs = 1000);

class worker : public QObject {
  Q_OBJECT
 public:
  worker();
  ~worker() override;

  // The next request id: unique across all stubs of the process, the first is 1.
  mftp_worker_id nextId() { return m_ids.fetch_add(1) + 1; }
  MNetworkAccessManager* manager() const { return m_manager.get(); }
  int runningRequests() const { return m_running.size(); }
  // Runs in the request thread; stubs queue it there. (Not a slot: its record type comes from
  // the records library, which the meta-object compiler does not see here.)
  void download(Mftp::mftp_worker_id id, Mftp::DownloadFileMetadata metadata);

 signals:
  void finished(Mftp::mftp_worker_id id, QByteArray data, Error err);
  void stream(Mftp::mftp_worker_id id, QByteArray data);
  void client_disabled();

 public slots:
  void initialize();
  void stream_and_process(Mftp::mftp_worker_id id, QString uri, Mftp::QStringHash params);
  void get_and_process(Mftp::mftp_worker_id id, QString uri, Mftp::QStringHash params);
  void abort_get(Mftp::mftp_worker_id id);
  // A stream whose reader caught up takes in what waited for it.
  void resume_stream(Mftp::mftp_worker_id id);
  void post_and_process(Mftp::mftp_worker_id id, QString uri, Mftp::QStringHash params);
  void post_and_process_data(Mftp::mftp_worker_id id, QString uri, Mftp::QStringHash params, QByteArray data,
                             QByteArray contentype);
  void abort_post(Mftp::mftp_worker_id id);
  void abort_download(Mftp::mftp_worker_id id);
  // Aborts and releases every running request and the network access manager, then ends the
  // request thread's event loop.
  void stop();

 private:
  enum class Kind { Get, Post, Stream, Download };
  void track(mftp_worker_id id, NetworkRequest* task, Kind kind);
  void complete(mftp_worker_id id, NetworkRequest* task, Kind kind);
  void abortRunning(mftp_worker_id id, const char* what);

  bool m_initialized = false;
  std::shared_ptr<MNetworkAccessManager> m_manager;
  std::atomic<qint64> m_ids{0};
  DownloadRateController* m_rates = nullptr;
  QHash<mftp_worker_id, NetworkRequest*> m_running;
};

class cancellable;

class stub : public QObject, public std::enable_shared_from_this<stub> {
  Q_OBJECT
 public:
  using DataCallback = std::function<void(QByteArray body, Error err)>;
  using StreamCallback = std::function<bool(QByteArray chunk, bool last, Error err)>;
  using DoneCallback = std::function<void(Error err)>;

  // A stub bound to the current worker, living in the calling thread (initialize_stubs first;
  // a stub made before calls back with NotSetup).
  static std::shared_ptr<stub> create();
  explicit stub(std::shared_ptr<worker> w);
  ~stub() override;

  // GET of a path whose answer is one remote file element.
  void get(QString uri, std::function<void(Mftp::File, Error)> callback, QStringHash params = QStringHash());
  std::shared_ptr<cancellable> get_data(QString uri, DataCallback callback,
                                        QStringHash params = QStringHash());
  std::shared_ptr<cancellable> post(QString uri, DataCallback callback, QStringHash params = QStringHash());
  std::shared_ptr<cancellable> post_data(QString uri, QByteArray data, QByteArray contentType,
                                         DataCallback callback, QStringHash params = QStringHash());
  // The callback gets (chunk, false, NoError) per piece and returns true to go on, then once
  // (empty, true, final error). Returning false ends it with (empty, true, Cancelled).
  std::shared_ptr<cancellable> get_stream_data(QString uri, StreamCallback callback,
                                               QStringHash params = QStringHash());
  std::shared_ptr<cancellable> download_file(Mftp::DownloadFileMetadata metadata, DoneCallback callback);
  // Forgets the request's callback (it is never called) and has the worker abort it.
  void abort(long long id);

  static void shutdown();

 signals:
  void client_disabled();

 private slots:
  void finished(Mftp::mftp_worker_id id, QByteArray data, Error err);
  void stream(Mftp::mftp_worker_id id, QByteArray data);

 private:
  mftp_worker_id issue(const char* slot, std::function<void(mftp_worker_id)> queue);
  // issue() of a worker slot that takes (id, uri, params).
  mftp_worker_id issueUri(const char* slot, const QString& uri, const QStringHash& params);
  std::shared_ptr<cancellable> handle(mftp_worker_id id);

  std::shared_ptr<worker> m_worker;
  QHash<mftp_worker_id, StreamCallback> m_stream;
  QHash<mftp_worker_id, DataCallback> m_post;
  QHash<mftp_worker_id, DataCallback> m_get;
  QHash<mftp_worker_id, DoneCallback> m_download;
};

// Request ids of one or more stub requests, cancelled together. Used on the stub's thread.
class cancellable {
 public:
  explicit cancellable(std::shared_ptr<stub> s);
  cancellable(long long id, std::shared_ptr<stub> s);

  void add(long long id);
  void add(std::shared_ptr<cancellable> other);
  // Aborts every held request in the order added; a second call only warns.
  void cancel();
  const std::vector<long long>& ids() const { return m_ids; }

 private:
  std::shared_ptr<stub> m_stub;
  std::vector<long long> m_ids;
};

}  // namespace Mftp
