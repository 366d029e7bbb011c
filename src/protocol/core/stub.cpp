/*
 * Runs network requests in one request thread and returns their results as callbacks in the thread
 * that asked. A stub takes an id from the worker, queues the matching worker call and stores the
 * callback under that id. The worker keeps the task while it runs and emits its result with the
 * id; every connected stub hears the signal and acts only on ids it holds. Streams also share a
 * count of bytes not yet taken in, by which a slow reader holds back the request thread.
 */
#include "protocol/core/stub.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "protocol/core/factories.h"
#include "protocol/transfer/downloadratecontroller.h"
#include "protocol/transfer/downloadtask.h"

namespace Mftp {

namespace {

// What a streamed answer may be ahead of its reader: handed on by the request thread and not
// yet taken in by the reader's thread. Past it the request thread reads no more until the
// reader has taken in half of it.
constexpr qint64 kStreamWindow = 4 * 1024 * 1024;

// The count of each running stream, by request id (unique across the stubs of the process),
// shared by the request thread and the reader's.
struct StreamWindows {
  QMutex lock;
  QHash<mftp_worker_id, std::shared_ptr<std::atomic<qint64>>> pending;

  // Both threads hold the counter by shared_ptr, so drop only ends the lookup; whoever still has
  // it may go on counting.
  std::shared_ptr<std::atomic<qint64>> make(mftp_worker_id id) {
    auto p = std::make_shared<std::atomic<qint64>>(0);
    QMutexLocker l(&lock);
    pending.insert(id, p);
    return p;
  }
  std::shared_ptr<std::atomic<qint64>> of(mftp_worker_id id) {
    QMutexLocker l(&lock);
    return pending.value(id);
  }
  void drop(mftp_worker_id id) {
    QMutexLocker l(&lock);
    pending.remove(id);
  }
};
StreamWindows& streamWindows() {
  static StreamWindows w;
  return w;
}


const MLogger::Logger& log() {
  static const MLogger::Logger* l = new MLogger::Logger(MLogger::logger(QStringLiteral("MftpWorker")));
  return *l;
}

struct Module {
  QMutex lock;
  QThread* thread = nullptr;
  std::shared_ptr<worker> current;
  bool typesRegistered = false;
  // Set by shutdown: from then on no stub calls a callback.
  std::atomic<bool> stopped{false};
};

Module& module() {
  static Module* m = new Module;  // the request thread may outlive static destruction
  return *m;
}

// Queued calls carry their arguments as metatypes found by name, so these names must match the
// spelling in Q_ARG and in the signal and slot signatures.
void registerTypes() {
  qRegisterMetaType<mftp_worker_id>("Mftp::mftp_worker_id");
  qRegisterMetaType<QStringHash>("Mftp::QStringHash");
  qRegisterMetaType<DownloadFileMetadata>("Mftp::DownloadFileMetadata");
  qRegisterMetaType<Error>("Error");
}

QByteArray bodyOf(NetworkRequest* task) {
  if (auto* g = qobject_cast<GetTask*>(task)) return g->data();
  if (auto* p = qobject_cast<PostTask*>(task)) return p->data();
  return QByteArray();
}

}  // namespace

void initialize_stubs() {
  Module& m = module();
  QMutexLocker l(&m.lock);
  if (m.thread && m.thread->isRunning()) return;
  if (!m.typesRegistered) {
    registerTypes();
    m.typesRegistered = true;
  }
  if (!m.thread) {
    m.thread = new QThread;
    m.thread->setObjectName(QStringLiteral("MftpWorker"));
  }
  m.stopped = false;
  m.current = std::make_shared<worker>();
  m.thread->start(QThread::InheritPriority);
  m.current->moveToThread(m.thread);
  QMetaObject::invokeMethod(m.current.get(), "initialize", Qt::QueuedConnection);
}

// Waits with the module lock held, so stub::create and initialize_stubs block meanwhile.
// worker::stop does not take that lock, so the two cannot deadlock.
void shutdown_stubs(int waitMs) {
  Module& m = module();
  QMutexLocker l(&m.lock);
  // Set before the wait, so that results already queued to a stub are dropped on delivery.
  m.stopped = true;
  if (!m.thread || !m.thread->isRunning()) return;
  // The worker aborts and releases its requests in its own thread and then ends the loop; only
  // after that (or after the bound) does anything here go on.
  if (m.current) QMetaObject::invokeMethod(m.current.get(), "stop", Qt::QueuedConnection);
  if (!m.thread->wait(unsigned(qMax(0, waitMs)))) {
    log().warn(QStringLiteral("Request thread did not stop in %1 ms").arg(waitMs));
    m.thread->quit();
  }
}

// ---- worker

worker::worker() = default;

worker::~worker() = default;

// Runs in the request thread, because a network access manager must be used in the thread it lives
// in. The request slots call it too when there is no manager yet.
void worker::initialize() {
  if (m_initialized) return;
  m_initialized = true;
  m_rates = new DownloadRateController();
  m_rates->setParent(this);
  m_manager = std::make_shared<MNetworkAccessManager>();
}

void worker::track(mftp_worker_id id, NetworkRequest* task, Kind kind) {
  // A task that failed while it was being set up is reported at once and never enters m_running.
  if (task->error().type() != Error::NoError) {
    emit finished(id, kind == Kind::Get || kind == Kind::Post ? bodyOf(task) : QByteArray(), task->error());
    task->deleteLater();
    return;
  }
  m_running.insert(id, task);
  // Direct, so complete runs inside the task's own signal. With the worker as context object, stop
  // can cut the link by disconnecting the task from it.
  connect(
      task, &NetworkRequest::finished, this, [this, id, task, kind](int) { complete(id, task, kind); },
      Qt::DirectConnection);
  if (kind == Kind::Stream) {
    const std::shared_ptr<std::atomic<qint64>> pending = streamWindows().of(id);
    connect(
        task, &NetworkRequest::streamed, this,
        [this, id, pending](QByteArray chunk) {
          // Counted before the emit: the reader could otherwise take the chunk in first and drive
          // the count below zero.
          if (pending) pending->fetch_add(chunk.size());
          emit stream(id, chunk);
        },
        Qt::DirectConnection);
  }
}

// The task is still inside its finished signal here, so it is released with deleteLater, not
// deleted. client_disabled goes out ahead of finished, so a stub hears it first.
void worker::complete(mftp_worker_id id, NetworkRequest* task, Kind kind) {
  if (kind != Kind::Stream && task->httpStatus() == 482) emit client_disabled();
  if (kind == Kind::Stream) streamWindows().drop(id);
  m_running.remove(id);
  emit finished(id, kind == Kind::Get || kind == Kind::Post ? bodyOf(task) : QByteArray(), task->error());
  task->deleteLater();
}

void worker::stream_and_process(mftp_worker_id id, QString uri, QStringHash params) {
  if (!m_manager) initialize();
  StreamTask* task = Mftp::Stream(uri, m_manager.get(), params);
  task->setTimeout(60);
  // The counter has to exist before track looks it up, or the chunks would go uncounted.
  task->setWindow(streamWindows().make(id), kStreamWindow);
  track(id, task, Kind::Stream);
}

void worker::resume_stream(mftp_worker_id id) {
  if (NetworkRequest* task = m_running.value(id)) task->resumeReading();
}

void worker::get_and_process(mftp_worker_id id, QString uri, QStringHash params) {
  if (!m_manager) initialize();
  track(id, Mftp::Get(uri, m_manager.get(), params), Kind::Get);
}

void worker::post_and_process(mftp_worker_id id, QString uri, QStringHash params) {
  if (!m_manager) initialize();
  track(id, Mftp::Post(uri, m_manager.get(), params), Kind::Post);
}

void worker::post_and_process_data(mftp_worker_id id, QString uri, QStringHash params, QByteArray data,
                                   QByteArray contentype) {
  if (!m_manager) initialize();
  track(id, Mftp::PostData(uri, m_manager.get(), data, contentype, params), Kind::Post);
}

void worker::download(mftp_worker_id id, DownloadFileMetadata metadata) {
  if (!m_manager) initialize();
  FileMetaData file;
  file.localpath = metadata.localpath;
  file.checksum = metadata.checksum;
  file.size = metadata.size;
  file.created = quint32(metadata.created);
  file.modified = quint32(metadata.modified);
  file.revision = metadata.revision;
  track(id, Mftp::Download(metadata.uri, file, m_manager.get(), m_rates, 0), Kind::Download);
}

// Leaves the entry in m_running, which complete clears when the task reports its end. An id that
// has already finished finds no task and is ignored.
void worker::abortRunning(mftp_worker_id id, const char* what) {
  NetworkRequest* task = m_running.value(id);
  if (!task) return;
  log().trace(QStringLiteral("Aborting %1 %2").arg(QLatin1String(what), task->toString()));
  task->abort();
}

// Serves plain gets as well as streams; a get has no counter, so the drop does nothing. For a
// stream, the reader finds no counter afterwards and asks for no more resumes.
void worker::abort_get(mftp_worker_id id) {
  streamWindows().drop(id);
  abortRunning(id, "get");
}
void worker::abort_post(mftp_worker_id id) { abortRunning(id, "post"); }
void worker::abort_download(mftp_worker_id id) { abortRunning(id, "download"); }

// Each task is disconnected first, so that a finished signal from abort cannot reach complete and
// release the task a second time. The tasks must be gone before the manager they were given is let
// go. The loop ends once this slot has returned.
void worker::stop() {
  const auto running = m_running;
  m_running.clear();
  for (NetworkRequest* task : running) {
    task->disconnect(this);
    task->abort();
    delete task;
  }
  m_manager.reset();
  m_initialized = false;
  QThread::currentThread()->quit();
}

// ---- stub

std::shared_ptr<stub> stub::create() {
  std::shared_ptr<worker> w;
  {
    QMutexLocker l(&module().lock);
    w = module().current;
  }
  return std::make_shared<stub>(w);
}

// The worker emits in the request thread and the stub lives in its maker's thread, so these
// automatic connections queue each signal to the stub's event loop.
stub::stub(std::shared_ptr<worker> w) : m_worker(std::move(w)) {
  if (!m_worker) return;
  connect(m_worker.get(), &worker::finished, this, &stub::finished);
  connect(m_worker.get(), &worker::stream, this, &stub::stream);
  connect(m_worker.get(), &worker::client_disabled, this, &stub::client_disabled);
}

stub::~stub() = default;

// The caller may store its callback after this returns: a result arrives as a queued event on the
// stub's thread, so it cannot overtake code still running there.
mftp_worker_id stub::issue(const char* slot, std::function<void(mftp_worker_id)> queue) {
  if (!m_worker) {
    // Used before the request thread was started: the request fails, later, like any other.
    static std::atomic<qint64> orphanIds{0};
    // Counts down from -1 (a counter of 0 gives -1, 1 gives -2) while worker ids count up from 1,
    // so the two never meet.
    const mftp_worker_id id = -(orphanIds.fetch_add(1) + 1);
    QTimer::singleShot(0, this, [this, id] {
      finished(id, QByteArray(), Error(Error::NotSetup, QStringLiteral("The request thread is not running")));
    });
    Q_UNUSED(slot);
    return id;
  }
  const mftp_worker_id id = m_worker->nextId();
  queue(id);
  return id;
}

// The slot is found by name at run time, so the string and argument types must match a worker slot
// exactly. The lambda runs within issue, and only when there is a worker, so the bare pointer is
// valid there.
mftp_worker_id stub::issueUri(const char* slot, const QString& uri, const QStringHash& params) {
  worker* w = m_worker.get();
  return issue(slot, [w, slot, uri, params](mftp_worker_id i) {
    QMetaObject::invokeMethod(w, slot, Qt::QueuedConnection, Q_ARG(Mftp::mftp_worker_id, i),
                              Q_ARG(QString, uri), Q_ARG(Mftp::QStringHash, params));
  });
}

// The handle shares ownership of the stub, which therefore lives at least until the handle is
// cancelled or released.
std::shared_ptr<cancellable> stub::handle(mftp_worker_id id) {
  return std::make_shared<cancellable>(id, weak_from_this().lock());
}

void stub::get(QString uri, std::function<void(Mftp::File, Error)> callback, QStringHash params) {
  DataCallback wrapped = [callback](QByteArray body, Error err) {
    if (err.type() != Error::NoError) {
      callback(Mftp::File(), err);
      return;
    }
    QXmlStreamReader reader(body);
    callback(Mftp::File(reader), err);
  };
  m_get.insert(issueUri("get_and_process", uri, params), wrapped);
}

std::shared_ptr<cancellable> stub::get_data(QString uri, DataCallback callback, QStringHash params) {
  const mftp_worker_id id = issueUri("get_and_process", uri, params);
  m_get.insert(id, std::move(callback));
  return handle(id);
}

std::shared_ptr<cancellable> stub::post(QString uri, DataCallback callback, QStringHash params) {
  const mftp_worker_id id = issueUri("post_and_process", uri, params);
  m_post.insert(id, std::move(callback));
  return handle(id);
}

std::shared_ptr<cancellable> stub::post_data(QString uri, QByteArray data, QByteArray contentType,
                                             DataCallback callback, QStringHash params) {
  worker* w = m_worker.get();
  const mftp_worker_id id =
      issue("post_and_process_data", [w, uri, params, data, contentType](mftp_worker_id i) {
        QMetaObject::invokeMethod(w, "post_and_process_data", Qt::QueuedConnection,
                                  Q_ARG(Mftp::mftp_worker_id, i), Q_ARG(QString, uri),
                                  Q_ARG(Mftp::QStringHash, params), Q_ARG(QByteArray, data),
                                  Q_ARG(QByteArray, contentType));
      });
  m_post.insert(id, std::move(callback));
  return handle(id);
}

std::shared_ptr<cancellable> stub::get_stream_data(QString uri, StreamCallback callback, QStringHash params) {
  const mftp_worker_id id = issueUri("stream_and_process", uri, params);
  m_stream.insert(id, std::move(callback));
  return handle(id);
}

std::shared_ptr<cancellable> stub::download_file(DownloadFileMetadata metadata, DoneCallback callback) {
  worker* w = m_worker.get();
  const mftp_worker_id id = issue("download", [w, metadata](mftp_worker_id i) {
    QMetaObject::invokeMethod(
        w, [w, i, metadata] { w->download(i, metadata); }, Qt::QueuedConnection);
  });
  m_download.insert(id, std::move(callback));
  return handle(id);
}

// Removing the callback first means a result already on its way finds no entry and is dropped. An
// unknown or finished id leaves slot null, and nothing is sent to the worker.
void stub::abort(long long id) {
  const char* slot = nullptr;
  if (m_download.remove(id)) {
    slot = "abort_download";
  } else if (m_post.remove(id)) {
    slot = "abort_post";
  } else if (m_get.remove(id)) {
    slot = "abort_get";
  } else if (m_stream.remove(id)) {
    slot = "abort_get";
  }
  if (!slot || !m_worker) return;
  QMetaObject::invokeMethod(m_worker.get(), slot, Qt::QueuedConnection, Q_ARG(Mftp::mftp_worker_id, id));
}

void stub::shutdown() { shutdown_stubs(); }

// The entry is taken out before the call, so the callback may issue or abort requests, or release
// the stub: the local copy stays, and no member is read afterwards.
void stub::finished(mftp_worker_id id, QByteArray data, Error err) {
  if (module().stopped) return;
  if (m_get.contains(id)) {
    const DataCallback cb = m_get.take(id);
    cb(data, err);
  } else if (m_post.contains(id)) {
    const DataCallback cb = m_post.take(id);
    cb(data, err);
  } else if (m_stream.contains(id)) {
    const StreamCallback cb = m_stream.take(id);
    cb(data, true, err);
  } else if (m_download.contains(id)) {
    const DoneCallback cb = m_download.take(id);
    cb(err);
  }
}

void stub::stream(mftp_worker_id id, QByteArray data) {
  if (module().stopped) return;
  const auto it = m_stream.constFind(id);
  if (it == m_stream.constEnd()) return;
  // Copied, because the callback may abort its own request, which removes the entry while it runs.
  const StreamCallback cb = it.value();
  // The holder may let go of this stub from within the callback.
  const QPointer<stub> self(this);
  const bool more = cb(data, false, Error());
  // Taken in: a request thread that held the stream back reads on once half the window is free.
  if (const std::shared_ptr<std::atomic<qint64>> pending = streamWindows().of(id)) {
    const qint64 before = pending->fetch_sub(data.size());
    // True only for the chunk that takes the count below half the window, 2097152: with 2100000
    // pending, a chunk of 16384 leaves 2083616 and queues one resume. The next chunk already
    // starts below the mark and queues none.
    if (before >= kStreamWindow / 2 && before - data.size() < kStreamWindow / 2 && self && m_worker)
      QMetaObject::invokeMethod(m_worker.get(), "resume_stream", Qt::QueuedConnection, Q_ARG(Mftp::mftp_worker_id, id));
  }
  if (more) return;
  if (!self) return;
  // The receiver wants no more: it gets its one final call now, and the request ends, so that
  // an answer that would never end is not read on for nobody.
  if (m_stream.remove(id)) {
    // Reached only if the callback did not abort the request itself. The abort is queued ahead of
    // the final call, which may release the stub; with the entry gone, a later finished signal
    // cannot repeat that call.
    if (m_worker)
      QMetaObject::invokeMethod(m_worker.get(), "abort_get", Qt::QueuedConnection, Q_ARG(Mftp::mftp_worker_id, id));
    cb(QByteArray(), true, Error(Error::Cancelled, QString()));
  }
}

// ---- cancellable

cancellable::cancellable(std::shared_ptr<stub> s) : m_stub(std::move(s)) {}

cancellable::cancellable(long long id, std::shared_ptr<stub> s) : m_stub(std::move(s)) {
  m_ids.push_back(id);
}

void cancellable::add(long long id) { m_ids.push_back(id); }

// Takes only the ids: cancel aborts them on this object's stub, so the other must belong to the
// same stub. The other keeps its ids, and aborting one twice does nothing.
void cancellable::add(std::shared_ptr<cancellable> other) {
  if (!other) return;
  m_ids.insert(m_ids.end(), other->m_ids.begin(), other->m_ids.end());
}

// A null stub marks the handle as used up. Letting go of it may destroy the stub, if this was its
// last owner.
void cancellable::cancel() {
  if (!m_stub) {
    qWarning("Double cancel: %p object is invalidated", static_cast<void*>(this));
    return;
  }
  for (long long id : m_ids) m_stub->abort(id);
  m_ids.clear();
  m_stub.reset();
}

}  // namespace Mftp
