/*
 * Carries the sync engine through its life: a successful start goes from state 0 to 2, and a stop
 * returns to 0 once the engine calls back, with 3 in between while that is pending. Each start
 * builds a new engine and links its signals to this object's own, so receivers stay connected from
 * one engine to the next. Start, stop, move and query answer with an error when the state does not
 * fit, while the other requests are dropped when there is no engine.
 */
#include "sync/core/syncthreadwrapper.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

#include "common/filesystem.h"
#include "sync/core/msyncmanager.h"
#include "sync/core/syncmover.h"

namespace MSync {

sync_thread_wrapper::sync_thread_wrapper(const ConfigData& config) : m_config(config) {}

sync_thread_wrapper::~sync_thread_wrapper() { qDebug() << "virtual MSync::sync_thread_wrapper::~sync_thread_wrapper()"; }

void sync_thread_wrapper::start(std::shared_ptr<syncdata> data) {
  if (m_state != 0) {
    emit started(Error(Error::InvalidState, QString()));
    return;
  }
  // The engine is always deleted from this thread's loop: a stop ends inside one of the
  // engine's own calls, and at shutdown the thread deletes it as it finishes.
  m_manager = std::shared_ptr<MSyncManager>(new MSyncManager(m_config), [](MSyncManager* m) { m->deleteLater(); });
  // Linked before the engine starts, so that signals it emits during its own start are passed on
  // too.
  connect(m_manager.get(), &MSyncManager::sync_working, this, &sync_thread_wrapper::working);
  connect(m_manager.get(), &MSyncManager::errors, this, &sync_thread_wrapper::errors);
  connect(m_manager.get(), &MSyncManager::download_please, this, &sync_thread_wrapper::download_please);
  connect(this, &sync_thread_wrapper::reupload_please, m_manager.get(), &MSyncManager::reupload_please);
  connect(m_manager.get(), &MSyncManager::openUrl, this, &sync_thread_wrapper::openUrl);
  connect(m_manager.get(), &MSyncManager::notice, this, &sync_thread_wrapper::notice);
  connect(m_manager.get(), &MSyncManager::noticeWithdrawn, this, &sync_thread_wrapper::noticeWithdrawn);
  connect(this, &sync_thread_wrapper::startShare, m_manager.get(), &MSyncManager::SharePathsRequest);
  const Error err = m_manager->start(data);
  if (err.type() != Error::NoError)
    m_manager.reset();
  else
    m_state = 2;
  emit started(err);
}

void sync_thread_wrapper::stop() {
  if (m_state != 2) {
    emit stopped(Error(Error::InvalidState, QString()));
    return;
  }
  m_manager->stop([this] {
    // The state is 0 before stopped goes out, so a directly connected receiver can start or move
    // at once.
    m_state = 0;
    m_manager.reset();
    emit stopped(Error());
  });
  // The callback may already have run inside stop(): the state is then 0, and setting 3 without
  // this check would block every later start.
  if (m_state == 2) m_state = 3;
}

void sync_thread_wrapper::shutdownEngine() {
  if (!m_manager) return;
  // A stop still waiting for its event is answered by the engine's shutdown.
  const std::shared_ptr<MSyncManager> engine = m_manager;
  // Answering a pending stop resets m_manager in the callback; the local copy holds back the
  // engine's deleteLater until this function returns.
  engine->shutdown();
  m_manager.reset();
  m_state = 0;
}

void sync_thread_wrapper::move(std::shared_ptr<syncdata> olddata, QString newpath) {
  if (m_state != 0 || !olddata) {
    emit moved(Error(Error::InvalidState, QString()), olddata);
    return;
  }
  moveoperation mover(olddata->databasepath, olddata->local, newpath);
  Error err = mover.startMoving().error;
  std::shared_ptr<syncdata> result = olddata;
  if (err.type() == Error::NoError) {
    const QString dest = mover.destination();
    QString state = dest + '/' + syncStateFileName();
    // The state file is looked for in the destination first, then one level up: for "/a/b/c" the
    // section call gives "/a/b".
    if (!FileSystem::exists(state)) state = dest.section('/', 0, -2) + '/' + syncStateFileName();
    auto loaded = syncdata::load(state);
    if (loaded.second)
      result = loaded.first;
    else
      err = Error(Error::InvalidState, QStringLiteral("No syncdata in destionation folder after sucessfull move"));
  }
  emit moved(err, result);
}

void sync_thread_wrapper::query(QString path) {
  // While stopping, the engine still exists but is not asked any more.
  if (m_manager && m_state == 2)
    emit query_response(path, shellext::net::PathState(m_manager->query(path)));
  else
    emit query_response(path, shellext::net::Error);
}

void sync_thread_wrapper::retry_errors() {
  if (m_manager) m_manager->retry_blocks_requested();
}

void sync_thread_wrapper::answerHeldDeletes(int kind, bool deleteThem) {
  if (m_manager) m_manager->answerHeldDeletes(kind, deleteThem);
}

void sync_thread_wrapper::download_complete(SyncManagerMessage::SyncFile file, Error err) {
  if (!m_manager) return;
  // Called in the engine's thread already (the facade queues it here): the answer goes on at
  // once instead of through the event loop a second time.
  if (m_manager->thread() == QThread::currentThread()) {
    emit m_manager->download_completed(std::move(file), std::move(err));
    return;
  }
  // A queued call by name copies its arguments, so both types must be known to Qt's meta-type
  // system.
  QMetaObject::invokeMethod(m_manager.get(), "download_completed", Qt::QueuedConnection,
                            Q_ARG(SyncManagerMessage::SyncFile, file), Q_ARG(Error, err));
}

}  // namespace MSync
