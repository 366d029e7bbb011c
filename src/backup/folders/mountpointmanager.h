#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "backup/excludes/mexcluder.h"
#include "backup/folders/manageracks.h"
#include "backup/folders/mountpoint.h"
#include "backup/folders/mountpointmessage.h"
#include "backup/schedule/mschedulerperiod.h"
#include "common/count.h"
#include "common/error.h"
#include "common/mlogger.h"
#include "managers/abstractmanager.h"

class MountpointDatabase;
class MountpointWorker;
class QTimer;

// Keeps the backup folders: loads them, keeps their status, tells the other backup managers
// which folders to start, stop, create, delete and scan, and reports every change to the GUI.
// Lives on the backup coordinator's thread; requests reach its slots as queued calls and it
// answers by signals carrying copies of its records.
class MountpointManager : public AbstractManager {
  Q_OBJECT

 public:
  using ManagerAckCounter = ::ManagerAckCounter;
  using NameCallback = std::function<void(QString, QString)>;
  // The file manager's commands on backup folders, numbered as its channel numbers them.
  enum FinderCommand { FinderDelete = 5, FinderAddToBackup = 6, FinderExclude = 8, FinderUnexclude = 9 };
  // A command of the file manager's extension as the shell manager publishes it; read through
  // a reader installed once before the managers start, as its type lives above this library.
  struct FinderRequest {
    int command = 0;
    QString path;
  };
  using ShellCommandReader = std::function<std::optional<FinderRequest>(const MessageContent*)>;
  static void setShellReader(ShellCommandReader reader);
  // Answers a GET of the device's remote path with its body or the error.
  using DeviceLister = std::function<void(const QString& path, std::function<void(QByteArray, Error)> answer)>;

  // The start and stop bookkeeping across the managers. Runs on the manager's thread.
  class StartStopper {
   public:
    explicit StartStopper(MountpointManager* manager);
    ~StartStopper();
    StartStopper(const StartStopper&) = delete;
    StartStopper& operator=(const StartStopper&) = delete;

    void clear();
    void sendStart(const QList<Mountpoint>& list);
    bool sendStart(const Mountpoint& mp);
    bool sendStop(const Mountpoint& mp);
    bool sendStop(const Mountpoint& mp, std::function<void()> completion);
    bool countStart(Message::Type type, int id);
    bool countStop(Message::Type type, int id);
    void callInactiveFunc();

    bool isStarted(int id) const { return started.contains(id); }
    bool isStarting(int id) const { return starting.contains(id); }
    bool isStopping(int id) const { return stopping.contains(id); }
    bool pending() const { return !starting.isEmpty() || !stopping.isEmpty(); }

    bool shutdown = false;
    MountpointManager* manager;
    QHash<int, ManagerAckCounter*> starting;
    QHash<int, ManagerAckCounter*> stopping;
    QHash<int, std::function<void()>> completions;
    QSet<int> started;
    std::function<void()> inactive_callback;
  };

  MountpointManager(QString databasePath, QString deviceName, QString userName, MountpointWorker* worker,
                    QObject* parent = nullptr);
  ~MountpointManager() override;

  void setDeviceName(QString name);
  // Tests list the device without the service; the default asks through the request stub.
  void setDeviceLister(DeviceLister lister);
  // How long a start or stop waits before the missing acknowledgements are logged (5000 ms).
  void setWatchdogInterval(int ms) { m_watchdogMs = ms; }

  QList<Mountpoint> mountpoints() const;
  Mountpoint mountpoint(QString path) const;
  bool is_scheduled() const { return m_scheduleMode; }
  bool can_start_backup(const Mountpoint& mp) const;
  bool isStopped() const { return m_stopped; }
  // After a network-down emergency stop the folders' idle states wait for the next start.
  void clearStarted() { m_everStarted = false; }
  bool hasBeenStarted() const { return m_everStarted; }
  void publishMountpointMessage(MountpointMessage* content);

  void queueUpdate(int id);
  void pushUpdates();
  void checkForMaintanence();
  void checkFinishedUploads();

  void start() override;
  void stop(bool immediate) override;
  void performStop();

  // A folder counts as started after the scanner and the server-action manager acknowledged
  // its start, until they acknowledged its stop.
  const StartStopper& startStopper() const { return m_startStopper; }

 signals:
  void backup_finished(QString mountpointname, Count count);
  void stoppedManagers();
  void startedManagers();
  void addedSchedule(MScheduler::MSchedulerPeriod schedule, Error error);
  void removedSchedule(MScheduler::MSchedulerPeriod schedule, Error error);
  void schedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error);
  void excludes(MExcluder::MExcludes excludeList, Error error);
  void new_name_please(QString path, QString defaultname, QString reason, std::function<void(QString, QString)> fn);
  void list(QList<Mountpoint> mpl);
  void added(Mountpoint mp, Error err);
  void deleted(Mountpoint mp, Error err);
  void error(Mountpoint mp, Error err);
  void updated(Mountpoint mp);
  void inited(Error err);
  void addedExcludes(int id, QStringList paths, bool immediate);
  void removedExcludes(int id, QStringList paths, bool immediate);
  // A trouble of a backup folder as a whole (ScanManagerMessage::WarningKind), told to the user
  // until it is taken back by the same kind with an error of type NoError.
  void folderWarning(Mountpoint mp, int kind, QString path, Error warning);
  // The backup folder lost all or most of its files at once; nothing leaves its backup until
  // the user answers with answerHeldRemovals.
  void removalsHeld(Mountpoint mp, int files, QString text);

 public slots:
  void stopManagers(bool shutdown = false);
  void add(QString path, QString name);
  void suspend(Mountpoint m);
  void del(Mountpoint m);
  void scan(Mountpoint m);
  void setSchedules(QList<MScheduler::MSchedulerPeriod> schdule);
  void listSchedules(int mountpoint);
  void listSchedules() { listSchedules(-42); }
  // With `keepCopies` the copies of what the paths exclude stay on the service as they are;
  // otherwise they are removed from it, as files gone from the folder are.
  void addExcludes(int mountpointId, QStringList paths, bool immediate, bool keepCopies = false);
  void removeExcludes(int mountpointId, QStringList paths);
  void listExcludes(int mountpointId);
  void listExcludes() { listExcludes(-1); }
  // `follow`: the held removals go to the service; otherwise the backup keeps those files.
  void answerHeldRemovals(int mountpointId, bool follow);
  // The upload engine's progress per folder (the tag is the folder id) and its completions.
  void uploadCounts(int tag, Count completed, Count total);
  // A command the user chose in the file manager's context menu on a local path.
  void finderCommand(int command, QString path);
  void uploadsCompleted(int tag, Count count);

 protected:
  void processMessages() override;
  void cleanup() override;
  void administrative() override;

 private slots:
  void appeared(int id);
  void disappeared(int id);
  void identified(int id, QString identity);
  void scanRequested(int id);
  void scheduleStart();
  void scheduleStop();
  void scheduleNext(QPair<qint64, qint64> next, bool active);
  void stoppingTimer();
  void startingTimer();
  void stopScanningTick();
  void updateTick();

 private:
  friend class StartStopper;

  MountpointWorker* mw() const;
  bool rootPresent(const Mountpoint& mp) const;
  void processScanMessage(Message* m);
  void warn(Mountpoint* mp, int kind, const QString& path, const Error& warning);
  void warnGone(Mountpoint* mp);
  void processDownloaderMessage(Message* m);
  void processNetworkMessage(Message* m);
  void processExceptionMessage(Message* m);
  void processUploadErrorManagerMessage(Message* m);
  void finish_creating_mountpoint(Mountpoint mp, Error err);
  void finish_deleting_mountpoint(Mountpoint mp, Error err);
  void resetUnpreparedMountpoints();
  // Tells the user a folder cannot be added now, when the manager is stopped or stopping.
  bool refusedWhileStopped(const QString& path, const QString& name);
  void settleName(const QString& path, const QString& name, const QByteArray& body, const Error& err);
  QString get_name_(QString name) const;
  Error add_(QString name, QString path);
  void setSchedulesPrivate(QList<MScheduler::MSchedulerPeriod> list, bool startNow);
  void removeRecord(Mountpoint* mp);
  Mountpoint::StatusName idleStatus(const Mountpoint* mp) const;
  void armWatchdog(bool starting);

  QString m_databasePath;
  QString m_deviceName;
  QString m_userName;
  MountpointDatabase* m_database = nullptr;
  QList<Mountpoint*> m_records;
  QHash<int, Mountpoint*> m_byId;
  QHash<QString, Mountpoint*> m_byPath;
  MExcluder::MExcludes m_excludeTable;
  MExcluder* m_excluder = nullptr;
  QSet<int> m_excludedAboveRoot;
  QSet<int> m_deleting;
  QSet<int> m_scanning;
  QHash<int, int> m_scanStarts;
  QHash<int, int> m_scanDone;
  QSet<int> m_pendingUpdates;
  QElapsedTimer m_lastPush;
  QTimer* m_updateTimer = nullptr;
  QTimer* m_settleTimer = nullptr;
  Mountpoint::StatusObserver m_observer;
  bool m_scheduleMode = false;
  bool m_inPeriod = false;
  bool m_stopped = false;
  bool m_stopping = false;
  bool m_everStarted = false;
  StartStopper m_startStopper;
  QHash<int, Count> m_finishedUploads;
  bool m_maintenanceAnnounced = false;
  DeviceLister m_lister;
  int m_watchdogMs = 5000;
  MLogger::Logger m_log;
};

Q_DECLARE_METATYPE(MountpointManager::NameCallback)
