#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "backup/folders/mountpoint.h"
#include "common/count.h"
#include "common/credentials.h"
#include "common/error.h"
#include "common/mlogger.h"
#include "download/jobs/downloadjobdescription.h"
#include "managers/exceptionmanager.h"
#include "managers/message.h"
#include "protocol/types/device.h"
#include "server/accountinfo.h"
#include "sync/core/pathstate.h"
#include "sync/core/syncmanagermessage.h"

class AbstractManager;
namespace MNote {
class mnote;
}
class BackupManagerFactory;
class MountpointManager;
class PublishSubscribe;

// Builds the backup managers once on the backup thread, wires them to each other, to the GUI's
// item models and to the settings, starts and stops them as a group and carries a few requests
// between the application and them. The managers whose classes this library sees are wired by
// compile-checked member pointers. The models live on the GUI thread, above this library, and
// the file manager's channel sits above it too: those are wired by their signal and slot names,
// and a name that does not resolve is a wiring fault (see wire()).
class BackupManager : public QObject {
  Q_OBJECT

 public:
  struct SubManagerInstance {
    PublishSubscribe* manager = nullptr;
    QString name;
  };
  // What the coordinator reads of the settings store when it builds the managers.
  struct Settings {
    QString dataFolder;
    QString userName;
    QString deviceName;
    bool includeHidden = false;
    int maxDownloads = 3;
    qint64 downloadRate = 0;
  };

  BackupManager(QObject* mountpointModel, QObject* uploadModel, QObject* downloadModel, QObject* downloadQueueModel,
                QObject* uploadErrorModel, QString language, QObject* parent = nullptr);
  ~BackupManager() override;

  // Before the first start: where the later managers come from, and what the settings hold.
  void setFactory(std::unique_ptr<BackupManagerFactory> factory);
  void setSettingsSource(std::function<Settings()> source);

  // The account's free bytes; -1 without a limit.
  static qint64 freeSpace(const Mftp::User& user);
  // Whether the free space grew from one account report to the next.
  static bool spaceRetryDue(qint64 oldFree, qint64 newFree);
  // "3 files (1.2 MB) were downloaded to <folder>", with the files that failed when some did.
  static QString downloadJobText(const Count& completed, const Count& errors, const QString& folder,
                                 int savedBeside = 0);

  // Connects by signal and slot names (SIGNAL()/SLOT() texts). A missing end (null) is a side
  // not part of this build and is skipped. An end that lacks the named member is a fault of the
  // build: it is logged as an error, kept in wiringFaults(), and ends a debug build at once.
  // Any thread.
  static bool wire(QObject* sender, const char* signal, QObject* receiver, const char* member);
  // Every by-name connection of this process that could not be made, as "Class::member".
  static QStringList wiringFaults();

  MountpointManager* mountpointManager() const { return m_mountpointManager; }
  ExceptionManager* exceptionManager() const { return m_exceptionManager; }
  const QHash<Message::Type, SubManagerInstance*>& registry() const { return m_registry; }
  bool isBuilt() const { return m_built; }
  // Set on the GUI thread before a quit; the next stop skips the managers' stop preparations.
  bool immediateStop = false;
  Credentials credentials() const { return m_credentials; }

 signals:
  void started(Error err);
  void stopped(Error err);
  void share_file_path(QString path);
  void sync_path_query(QString path);
  void openWindowRequested();
  void please_reupload(std::vector<QPair<QString, QString>> files);
  // The download manager's answer to a sync download, relayed for the sync engine.
  void download_completed(SyncManagerMessage::SyncFile file, Error err);
  void backup_finished(QString mountpointname, Count count);
  void RequestOpenViewOnline(QString path);
  void RequestShareFolder(QString path);
  void new_name_please(QString path, QString defaultname, QString reason, std::function<void(QString, QString)> fn);
  // A finished download job, for the tray: the title, the text and the job's local folder.
  void trayMessage(QString title, QString text, QString path);
  void network_connected();
  void network_disconnected();
  void uploadFinishedReport(Count completed, Count errors);
  void initerr(Error e);

 public slots:
  void prepare();
  void start();
  void stop();
  void stoppedManagers();
  void emergencyStop(ExceptionManager::ExceptionInfo info);
  void accountInfoChanged(Molvo::AccountInfo info);
  void download_job_completed(Count completed, Count errors, DownloadJobDescription job);
  // A download job the user started in the download wizard; dropped before the job manager exists.
  void download_job_started(DownloadJobDescription job);
  // A file the sync engine wants; queued to the download manager, dropped before it exists.
  void download_please(SyncManagerMessage::SyncFile file);
  void abort_sync_downloads();
  void set_sync_root(QString sync_root);
  void includeHiddenChanged(bool includeHidden);
  void retry_errors();
  // The sync engine's answer to sync_path_query, for the extension's shell manager.
  void sync_path_query_response(QString path, shellext::net::PathState state);
  void languageChanged(QString language);

 private:
  void build();
  void startManagers();
  void mesh();
  void wireShellManager();
  void filterChecksumNotices();

  QObject* m_uploadModel;
  QObject* m_downloadModel;
  QObject* m_downloadQueueModel;
  QObject* m_mountpointModel;
  QObject* m_uploadErrorModel;
  qint64 m_free = 0;
  bool m_freeKnown = false;
  bool m_built = false;
  bool m_started = false;
  Mftp::Device m_device;
  Credentials m_credentials;
  QString m_language;
  std::unique_ptr<BackupManagerFactory> m_factory;
  std::function<Settings()> m_settings;

  ExceptionManager* m_exceptionManager = nullptr;
  MountpointManager* m_mountpointManager = nullptr;
  AbstractManager* m_scanManager = nullptr;
  AbstractManager* m_networkManager = nullptr;
  AbstractManager* m_taskmanager = nullptr;
  AbstractManager* m_taskManagerProxy = nullptr;
  AbstractManager* m_uploadErrorManager = nullptr;
  AbstractManager* m_downloadmanager = nullptr;
  AbstractManager* m_jobmanager = nullptr;
  AbstractManager* m_shellManager = nullptr;
  QHash<Message::Type, SubManagerInstance*> m_registry;
  std::shared_ptr<MNote::mnote> m_push;  // the checksum notices, made on the backup thread
  MLogger::Logger m_log;
};
