/*
 * Passes calls from the GUI thread to the coordinator as queued invocations and brings its answers
 * back as signals. start() and stop() each store a callback and return at once; the coordinator's
 * started and stopped signals later settle the state flags and run that callback. The other calls
 * are passed on without a stored callback.
 */
#include "backup/coordinator/backupwrapper.h"

#include <QMetaObject>

#include "backup/coordinator/backupmanager.h"
#include "sync/core/pathstate.h"

namespace {
// Stands in when no callback is waiting, since calling an empty std::function would throw.
void ignore(Error) {}
}  // namespace

backupwrapper::backupwrapper(BackupManager* manager)
    : m_manager(manager), m_startCallback(ignore), m_stopCallback(ignore) {
  if (!manager) return;
  connect(manager, &BackupManager::stopped, this, &backupwrapper::stopped);
  connect(manager, &BackupManager::started, this, &backupwrapper::started);
  connect(manager, &BackupManager::sync_path_query, this, &backupwrapper::sync_path_query);
  // Relayed on the coordinator's thread: its receiver (the sync facade) queues the answer into
  // the engine's thread itself.
  connect(manager, &BackupManager::download_completed, this, &backupwrapper::download_completed,
          Qt::DirectConnection);
  connect(manager, &BackupManager::please_reupload, this, &backupwrapper::please_reupload);
  connect(this, &backupwrapper::abort_sync_downloads, manager, &BackupManager::abort_sync_downloads);
  connect(manager, &BackupManager::share_file_path, this, &backupwrapper::share_file_path);
}

void backupwrapper::start(std::function<void(Error)> callback) {
  if (m_started) {
    callback(Error(Error::AlreadyStarted, QStringLiteral("Backup was already started")));
    return;
  }
  m_startCallback = std::move(callback);
  // Set when the start is requested, not when it succeeds, so a second start() before the answer
  // is refused.
  m_started = true;
  QMetaObject::invokeMethod(m_manager, "start", Qt::QueuedConnection);
}

void backupwrapper::stop(std::function<void(Error)> callback) {
  if (!m_started) {
    callback(Error(Error::InvalidState, QString()));
    return;
  }
  // m_started stays true until the coordinator answers; this flag alone makes isStarted() false
  // meanwhile.
  m_stopping = true;
  m_stopCallback = std::move(callback);
  QMetaObject::invokeMethod(m_manager, "stop", Qt::QueuedConnection);
}

void backupwrapper::set_sync_root(QString sync_root) {
  if (m_manager) QMetaObject::invokeMethod(m_manager, "set_sync_root", Qt::QueuedConnection, Q_ARG(QString, sync_root));
}

void backupwrapper::retry_errors() {
  if (m_manager) QMetaObject::invokeMethod(m_manager, "retry_errors", Qt::QueuedConnection);
}

void backupwrapper::sync_path_query_response(QString path, int state) {
  if (m_manager)
    QMetaObject::invokeMethod(m_manager, "sync_path_query_response", Qt::QueuedConnection, Q_ARG(QString, path),
                              Q_ARG(shellext::net::PathState, shellext::net::PathState(state)));
}

void backupwrapper::download_please(SyncManagerMessage::SyncFile file) {
  if (!m_manager) return;
  BackupManager* manager = m_manager;
  // The manager is also the context object, so the lambda runs on its thread and is dropped if the
  // manager is destroyed first.
  QMetaObject::invokeMethod(manager, [manager, file] { manager->download_please(file); }, Qt::QueuedConnection);
}

void backupwrapper::started(Error err) {
  m_started = err.type() == Error::NoError;
  std::function<void(Error)> cb = m_startCallback;
  // Reset before the call, so a callback that calls start() again does not have its new callback
  // overwritten.
  m_startCallback = ignore;
  cb(err);
}

void backupwrapper::stopped(Error err) {
  m_stopping = false;
  // A failed stop leaves the backup counted as started, so stop() can be asked for again.
  m_started = err.type() != Error::NoError;
  std::function<void(Error)> cb = m_stopCallback;
  m_stopCallback = ignore;
  cb(err);
}
