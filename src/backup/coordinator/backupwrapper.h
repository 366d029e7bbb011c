#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "common/error.h"
#include "sync/core/syncmanagermessage.h"

class BackupManager;

// The GUI thread's handle on the backup coordinator, which lives on the backup thread: starts
// and stops it with completion callbacks (always called on the GUI thread) and keeps the
// started and stopping state the application asks for.
class backupwrapper : public QObject {
  Q_OBJECT

 public:
  explicit backupwrapper(BackupManager* manager);

  // Refused at once with AlreadyStarted when a start was already asked for.
  void start(std::function<void(Error)> callback);
  // Refused at once with InvalidState when the backup is not started.
  void stop(std::function<void(Error)> callback);
  bool isStarted() const { return m_started && !m_stopping; }
  bool isStopping() const { return m_stopping; }
  void set_sync_root(QString sync_root);
  void retry_errors();
  // Hands the sync engine's answer to a path query back to the coordinator (queued).
  void sync_path_query_response(QString path, int state);

 public slots:
  // A file the sync engine wants downloaded; any thread: queued to the coordinator on the backup
  // thread.
  void download_please(SyncManagerMessage::SyncFile file);

 signals:
  void share_file_path(QString path);
  // The download manager's answer to download_please, sent on the coordinator's (backup) thread.
  void download_completed(SyncManagerMessage::SyncFile file, Error err);
  void sync_path_query(QString path);
  void please_reupload(std::vector<QPair<QString, QString>> files);
  void abort_sync_downloads();

 private slots:
  void started(Error err);
  void stopped(Error err);

 private:
  BackupManager* m_manager;
  std::function<void(Error)> m_startCallback;
  std::function<void(Error)> m_stopCallback;
  bool m_stopping = false;
  bool m_started = false;
};
