#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "backup/folders/mountpoint.h"
#include "common/mlogger.h"
#include "lib/shell-ext/shell-ext-net/values.h"
#include "lib/shell-ext/shellmanagermessage.h"
#include "lib/shell-ext/shellmanagerworker.h"
#include "managers/abstractmanager.h"
#include "protocol/core/serverpath.h"

// Ties the extension's channel to the backup side. Keeps its own copies of the backup folders,
// the excluded paths and the sync folder; sends the extension its roots (at most once per
// 1500 ms of quiet); answers path queries, for backup folders through the scanner and for the
// sync folder through path_query; turns context-menu commands into messages and signals.
// Lives in the backup coordinator's thread; reaches the worker only through its queue.
//
// A command names a path of a process that is not ours. It is taken only when that path is
// absolute and clean and lies in a backup folder or the sync folder ("addtobackup" excepted);
// removing a backup folder or adding one waits for the user's yes to a question naming it.
class ShellManager : public AbstractManager {
  Q_OBJECT

 public:
  // Asks the user whether the command may go ahead on the folder; `answer` is called once,
  // from any thread, with true for yes. Not asking (no function) is no.
  using Confirmation =
      std::function<void(ShellmanagerMessage::CommandType command, QString folder, std::function<void(bool)> answer)>;

  ShellManager(QString deviceName, QString userName, QString language, QObject* parent = nullptr);
  ~ShellManager() override;

  ShellmanagerWorker* worker() const { return m_worker; }
  // The remote path of a local path under a held backup folder or the sync folder; empty when
  // it lies under neither.
  QString createRemotePath(QString localPath) const;
  void queue_push_roots();
  void start() override;

  void setConfirmation(Confirmation confirm) { m_confirm = std::move(confirm); }
  void setRootPushInterval(int ms) { m_rootTimer.setInterval(ms); }

  QString language() const { return m_language; }
  QString syncFolder() const { return m_syncFolder; }
  QList<Mountpoint> folders() const;
  QStringList excludedPaths() const { return m_excluded; }

  // An absolute path with no empty, "." or ".." part.
  static bool isCleanAbsolute(const QString& path);
  // The path is the root or lies below it, by whole names.
  static bool isAtOrBelow(const QString& path, const QString& root);

 signals:
  void path_query(QString path);
  void share_file_path(QString path);
  void openAppRequested();

 public slots:
  void set_sync_mountpoint(QString path);
  void path_queried(QString path, shellext::net::PathState state);
  void LanguageChanged(QString language);
  void push_roots();

 protected:
  void processMessages() override;

 private slots:
  void shellConnected();
  void command(QString cmd, QString path);
  void pathRequest(QString path, bool sync);
  void processMountpointMessages(MessageContent* content);
  void processScanMessages(MessageContent* content);
  void processSyncMessages(MessageContent* content);
  void publishShellMessage(ShellmanagerMessage* m);

 private:
  void refuse(const QString& cmd, const QString& path, const QString& published, const QString& why);
  void askThenPublish(const QString& cmd, ShellmanagerMessage::CommandType type, const QString& path);
  void answered(const QString& cmd, ShellmanagerMessage::CommandType type, const QString& path, bool yes);
  bool insideRoot(const QString& path) const;
  void clearFolders();

  ShellmanagerWorker* m_worker;
  QHash<int, Mountpoint*> m_folders;
  QString m_syncFolder;
  QString m_deviceName;
  QString m_userName;
  QString m_language;
  mutable Mftp::ServerPath m_serverPath;
  QStringList m_excluded;
  QTimer m_rootTimer;
  Confirmation m_confirm;
  bool m_asking = false;
  MLogger::Logger m_log;
};
