#include "sync/core/sync.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include "common/mlogger.h"
#include "sync/core/syncsetup.h"
#include "sync/core/syncthreadwrapper.h"
#include "sync/filters/blockindex.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transformmodel.h"

namespace MSync {

namespace {
MLogger::Logger syncLog() { return MLogger::logger(QStringLiteral("SYNC")); }

void registerTypes() {
  static bool done = [] {
    qRegisterMetaType<std::shared_ptr<MSync::syncdata>>("std::shared_ptr<MSync::syncdata>");
    qRegisterMetaType<missing_files_vector>("missing_files_vector");
    qRegisterMetaType<SyncManagerMessage::SyncFile>("SyncManagerMessage::SyncFile");
    qRegisterMetaType<Error>("Error");
    qRegisterMetaType<shellext::net::PathState>("shellext::net::PathState");
    qRegisterMetaType<std::shared_ptr<MSync::BlockState>>("std::shared_ptr<MSync::BlockState>");
    qRegisterMetaType<MSync::SyncNotice>("MSync::SyncNotice");
    return true;
  }();
  (void)done;
}
}  // namespace

// Mirrors the blocked operations of the block index into the problem list. It lives on the
// sync thread, where the block index emits, and alone touches its map of block ids to row ids.
// The engine drops the block index when it stops and makes a new one for its next run, so the
// mirror attaches again before every start.
class BlockMirror : public QObject {
 public:
  BlockMirror(transformmodel* model, QObject* parent) : QObject(parent), mModel(model) {}

  void attach() {
    BlockIndex* blocks = BlockIndex::Instance();
    if (mAttached == blocks) return;
    mAttached = blocks;
    connect(blocks, &BlockIndex::added, this, &BlockMirror::added, Qt::DirectConnection);
    connect(blocks, &BlockIndex::removed, this, &BlockMirror::removed, Qt::DirectConnection);
  }

 private:
  void added(const Block& block) {
    if (mRows.contains(block.BlockID())) return;
    const transforms::blockerror_ptr row = transforms::blockerror::create(
        static_cast<blockitem::block_action>(to_model_type(block.Type())), int(block.BlockID()), block.LastAttempt(),
        block.Path(), block.Text());
    mRows.insert(block.BlockID(), row->id);
    QMetaObject::invokeMethod(mModel, "added_block", Qt::QueuedConnection, Q_ARG(transforms::blockerror_ptr, row));
  }

  void removed(const Block& block) {
    const bool held = mRows.contains(block.BlockID());
    syncLog().trace(QStringLiteral("Removing block? %1 contained[%2]").arg(block.toString(), held ? QStringLiteral("yes") : QStringLiteral("no")));
    if (!held) {
      qWarning("remove of invalid block id: %lld", block.BlockID());
      return;
    }
    QMetaObject::invokeMethod(mModel, "removed_block", Qt::QueuedConnection, Q_ARG(int, mRows.take(block.BlockID())));
  }

  transformmodel* mModel;  // the application's, living as long as the process
  QPointer<BlockIndex> mAttached;
  QHash<qint64, int> mRows;
};

Sync::Sync(const ConfigData& config, QObject* parent) : QObject(parent) {
  registerTypes();
  mWrapper = new sync_thread_wrapper(config);
  connect(mWrapper, &sync_thread_wrapper::started, this, &Sync::started);
  connect(mWrapper, &sync_thread_wrapper::stopped, this, &Sync::stopped);
  connect(mWrapper, &sync_thread_wrapper::moved, this, &Sync::moved);
  connect(mWrapper, &sync_thread_wrapper::working, this, &Sync::working);
  connect(mWrapper, &sync_thread_wrapper::errors, this, &Sync::errors);
  connect(mWrapper, &sync_thread_wrapper::query_response, this, &Sync::query_response);
  // A download request goes on from the engine's thread: its receiver queues it to the download
  // queue's side itself, so a turn of this thread's event loop per file would only add a wake-up.
  connect(mWrapper, &sync_thread_wrapper::download_please, this, &Sync::download_please, Qt::DirectConnection);
  connect(this, &Sync::startShare, mWrapper, &sync_thread_wrapper::startShare);
  connect(mWrapper, &sync_thread_wrapper::openUrl, this, &Sync::openUrl);
  mThread.setObjectName(QStringLiteral("sync"));
  mThread.start(QThread::InheritPriority);
  mWrapper->moveToThread(&mThread);
}

Sync::~Sync() {
  shutdown();
  // Only when the thread never ran; otherwise the wrapper went with it.
  delete mWrapper;
}

namespace {
Error shutDown() { return Error(Error::NotOpen, QStringLiteral("sync has shut down")); }
}  // namespace

Error Sync::setup(std::shared_ptr<syncdata> data) {
  if (mMoving) return Error();
  // The engine owns the database file while it starts or runs; setting up beneath it would
  // delete the file it has open.
  if (mStarted || mStarting) return Error(Error::InvalidState, QStringLiteral("sync is running. stop it first"));
  mResetRequired = false;
  mData = data;
  SyncSetup setupOp(nullptr);
  return setupOp.start(data);
}

bool Sync::isSetup(const QString& folder) {
  if (mResetRequired) return false;
  auto loaded = syncdata::load(folder + '/' + syncStateFileName());
  mData = loaded.first;
  return loaded.second;
}

void Sync::start(Callback callback) {
  if (!mWrapper) {
    callback(shutDown());
    return;
  }
  if (mStarted) {
    callback(Error());
    return;
  }
  if (mMoving) {
    callback(Error(Error::InvalidState, QStringLiteral("sync is moving. cannot start yet")));
    return;
  }
  mStartCallbacks.append(std::move(callback));
  if (!mStarting) {
    mStarting = true;
    if (mMirror) QMetaObject::invokeMethod(mWrapper, [m = mMirror] { m->attach(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(mWrapper, "start", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<MSync::syncdata>, mData));
  }
}

void Sync::stop(Callback callback) {
  if (!mWrapper) {
    callback(Error());
    return;
  }
  if (mStarting) {
    mStartCallbacks.append([this, callback](Error) { stop(callback); });
    return;
  }
  if (mStarted) {
    mStopCallbacks.append(std::move(callback));
    if (!mStopping) {
      mStopping = true;
      emit abort_sync_downloads();
      QMetaObject::invokeMethod(mWrapper, "stop", Qt::QueuedConnection);
    }
    return;
  }
  callback(Error());
}

void Sync::shutdown() {
  if (!mWrapper || !mThread.isRunning()) return;
  // The engine saves its state and releases the database before the thread ends. What lived on
  // the thread (the engine, its events, the wrapper) is deleted there as the thread finishes,
  // never later from this thread, where its timers cannot be stopped.
  QMetaObject::invokeMethod(
      mWrapper,
      [w = mWrapper] {
        w->shutdownEngine();
        w->deleteLater();
      },
      Qt::BlockingQueuedConnection);
  mWrapper = nullptr;
  mThread.quit();
  mThread.wait();
  mStarted = mStarting = mStopping = false;
  for (const Callback& cb : std::exchange(mStartCallbacks, {})) cb(shutDown());
  for (const Callback& cb : std::exchange(mStopCallbacks, {})) cb(Error());
  for (const path_query& q : std::exchange(mQueries, {}))
    q.callback(Error(Error::NotOpen, QString()), QString(), shellext::net::Working);
  if (mMoveCallback) std::exchange(mMoveCallback, nullptr)(shutDown(), mData);
}

void Sync::move(const QString& newpath, MoveCallback callback) {
  if (!mWrapper) {
    callback(shutDown(), mData);
    return;
  }
  if (mStarted) {
    callback(Error(Error::InvalidState, QString()), std::make_shared<syncdata>());
    return;
  }
  mMoving = true;
  // Only one move is answered; a caller whose move was replaced hears so instead of nothing.
  if (mMoveCallback) std::exchange(mMoveCallback, nullptr)(Error(Error::InvalidState, QStringLiteral("replaced by a later move")), mData);
  mMoveCallback = [this, callback](Error err, std::shared_ptr<syncdata> newdata) {
    mData = newdata;
    mMoving = false;
    callback(err, newdata);
  };
  QMetaObject::invokeMethod(mWrapper, "move", Qt::QueuedConnection, Q_ARG(std::shared_ptr<MSync::syncdata>, mData),
                            Q_ARG(QString, newpath));
}

void Sync::query(const QString& path, QueryCallback callback) {
  if (!mStarted) {
    callback(Error(Error::NotOpen, QString()), path, shellext::net::Working);
    return;
  }
  if (mQueries.contains(path)) {
    // One answer per path is on its way; this caller is told now rather than never.
    callback(Error(Error::NotOpen, QStringLiteral("query already pending")), path, shellext::net::Working);
  } else {
    mQueries.insert(path, path_query{std::move(callback)});
  }
  QMetaObject::invokeMethod(mWrapper, "query", Qt::QueuedConnection, Q_ARG(QString, path));
}

void Sync::setModel(transformmodel* model) {
  if (!model || mMirror || !mWrapper) return;
  qRegisterMetaType<transforms::blockerror_ptr>("transforms::blockerror_ptr");
  model->setIndex(transforms::index::get());
  mModel = model;
  connect(mWrapper, &sync_thread_wrapper::notice, model, &transformmodel::set_notice);
  connect(mWrapper, &sync_thread_wrapper::noticeWithdrawn, model, &transformmodel::clear_notice);
  mMirror = new BlockMirror(model, nullptr);
  mMirror->moveToThread(&mThread);
  QMetaObject::invokeMethod(mWrapper, [m = mMirror, w = mWrapper] { m->setParent(w); }, Qt::QueuedConnection);
}

void Sync::showNotice(const SyncNotice& notice) {
  if (mModel) mModel->set_notice(notice);
}

void Sync::withdrawNotice(const SyncNotice& notice) {
  if (mModel) mModel->clear_notice(notice.key());
}

void Sync::answerHeldDeletes(SyncNotice::Kind kind, bool deleteThem) {
  if (mWrapper)
    QMetaObject::invokeMethod(mWrapper, "answerHeldDeletes", Qt::QueuedConnection, Q_ARG(int, int(kind)),
                              Q_ARG(bool, deleteThem));
}

void Sync::retry_errors() {
  if (mWrapper) QMetaObject::invokeMethod(mWrapper, "retry_errors", Qt::QueuedConnection);
}

void Sync::reupload_please(missing_files_vector files) {
  if (!mWrapper) return;
  QMetaObject::invokeMethod(mWrapper, "reupload_please", Qt::QueuedConnection,
                            Q_ARG(missing_files_vector, files));
}

// Called on the backup side's thread in the program, which has ended before shutdown() clears
// the wrapper: only the queued call touches the engine.
void Sync::download_complete(SyncManagerMessage::SyncFile file, Error err) {
  if (!mWrapper) return;
  QMetaObject::invokeMethod(mWrapper, "download_complete", Qt::QueuedConnection,
                            Q_ARG(SyncManagerMessage::SyncFile, file), Q_ARG(Error, err));
}

void Sync::query_response(QString path, shellext::net::PathState state) {
  auto it = mQueries.find(path);
  if (it == mQueries.end()) {
    syncLog().trace(QStringLiteral("404 for %1").arg(path));
    return;
  }
  QueryCallback cb = it->callback;
  mQueries.erase(it);
  cb(Error(), path, state);
}

void Sync::started(Error err) {
  syncLog().trace(QStringLiteral("Starte sync? %1").arg(err.errorString()));
  mStarted = err.type() == Error::NoError;
  mStarting = false;
  const QList<Callback> callbacks = std::exchange(mStartCallbacks, {});
  for (const Callback& cb : callbacks) cb(err);
}

void Sync::stopped(Error err) {
  if (err.type() != Error::NoError) syncLog().trace(QStringLiteral("not stopppepd?! => %1").arg(err.errorString()));
  mStopping = false;
  mStarted = false;
  const QList<Callback> callbacks = std::exchange(mStopCallbacks, {});
  for (const Callback& cb : callbacks) cb(err);
  // Sync has stopped: every pending query is told so.
  const QHash<QString, path_query> queries = std::exchange(mQueries, {});
  for (auto it = queries.cbegin(); it != queries.cend(); ++it)
    it->callback(Error(Error::NotOpen, QString()), it.key(), shellext::net::Working);
}

void Sync::moved(Error err, std::shared_ptr<syncdata> newdata) {
  if (err.type() == Error::NoError) mData = newdata;
  MoveCallback cb = std::exchange(mMoveCallback, nullptr);
  if (cb) cb(err, newdata);
}

}  // namespace MSync
