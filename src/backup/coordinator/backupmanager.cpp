#include "backup/coordinator/backupmanager.h"

#include <QMetaMethod>
#include <QMetaObject>

#include "backup/coordinator/backupmanagerfactory.h"
#include "backup/excludes/mexcluder.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/folders/mountpointworker.h"
#include "backup/schedule/mschedulerperiod.h"
#include "managers/abstractmanager.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"

namespace {

// Connects by name when both ends have the member; a side not in this build stays unwired.
bool wire(QObject* sender, const char* signal, QObject* receiver, const char* member) {
  if (!sender || !receiver) return false;
  const QByteArray sig = QMetaObject::normalizedSignature(signal + 1);
  const QByteArray mem = QMetaObject::normalizedSignature(member + 1);
  if (sender->metaObject()->indexOfSignal(sig.constData()) < 0) return false;
  const bool memberIsSignal = member[0] == '2';
  const int index = memberIsSignal ? receiver->metaObject()->indexOfSignal(mem.constData())
                                   : receiver->metaObject()->indexOfMethod(mem.constData());
  if (index < 0) return false;
  return QObject::connect(sender, signal, receiver, member);
}

BackupManager::Settings settingsFromStore() {
  MWSettings* s = MWSettings::instance();
  BackupManager::Settings out;
  out.dataFolder = s->appDirLocation();
  out.userName = s->uname();
  out.deviceName = s->devName();
  out.includeHidden = s->includeHidden();
  out.maxDownloads = s->maxDownloads();
  out.downloadRate = s->downloadRate();
  return out;
}

}  // namespace

BackupManager::BackupManager(QObject* mountpointModel, QObject* uploadModel, QObject* downloadModel,
                             QObject* downloadQueueModel, QObject* uploadErrorModel, QString language, QObject* parent)
    : QObject(parent),
      m_uploadModel(uploadModel),
      m_downloadModel(downloadModel),
      m_downloadQueueModel(downloadQueueModel),
      m_mountpointModel(mountpointModel),
      m_uploadErrorModel(uploadErrorModel),
      m_language(std::move(language)),
      m_factory(std::make_unique<BackupManagerFactory>()),
      m_settings(settingsFromStore),
      m_log(MLogger::logger(QStringLiteral("BackupManager"))) {
  qRegisterMetaType<Mountpoint>("Mountpoint");
  qRegisterMetaType<QList<Mountpoint>>("QList<Mountpoint>");
  qRegisterMetaType<Error>("Error");
  qRegisterMetaType<Count>("Count");
  qRegisterMetaType<MScheduler::MSchedulerPeriod>("MScheduler::MSchedulerPeriod");
  qRegisterMetaType<QList<MScheduler::MSchedulerPeriod>>("QList<MScheduler::MSchedulerPeriod>");
  qRegisterMetaType<MExcluder::MExcludes>("MExcluder::MExcludes");
  qRegisterMetaType<ExceptionManager::ExceptionInfo>("ExceptionManager::ExceptionInfo");
  qRegisterMetaType<Molvo::AccountInfo>("Molvo::AccountInfo");
  qRegisterMetaType<shellext::net::PathState>("shellext::net::PathState");
  if (Molvo::ApplicationState* state = Molvo::ApplicationState::get())
    connect(state, &Molvo::ApplicationState::AccountInfoChanged, this, &BackupManager::accountInfoChanged);
}

// The managers live until the process ends, like the coordinator itself.
BackupManager::~BackupManager() = default;

void BackupManager::setFactory(std::unique_ptr<BackupManagerFactory> factory) {
  if (factory && !m_built) m_factory = std::move(factory);
}

void BackupManager::setSettingsSource(std::function<Settings()> source) {
  if (source) m_settings = std::move(source);
}

void BackupManager::prepare() {
  if (m_exceptionManager) return;
  m_exceptionManager = new ExceptionManager();
  connect(m_exceptionManager, &ExceptionManager::startManagers, this, &BackupManager::start);
  connect(m_exceptionManager, &ExceptionManager::stopManagers, this, &BackupManager::emergencyStop);
  m_exceptionManager->start();
}

void BackupManager::start() {
  if (!m_exceptionManager) prepare();
  if (!m_built) build();
  startManagers();
}

void BackupManager::build() {
  const Settings s = m_settings();
  m_device.name = s.deviceName;
  if (m_credentials.username().isEmpty()) m_credentials = Credentials(s.userName, QString());
  m_scanManager = m_factory->createScanManager(s.includeHidden, s.dataFolder + QStringLiteral("/db/sm.db"));
  m_mountpointManager = new MountpointManager(s.dataFolder + QStringLiteral("/db/mm.db"), m_device.name,
                                              m_credentials.username(), m_factory->createMountpointWorker());
  m_mountpointManager->setDeviceName(s.deviceName);
  connect(m_mountpointManager, &MountpointManager::backup_finished, this, &BackupManager::backup_finished);
  m_networkManager = m_factory->createNetworkManager(m_credentials, m_device);
  if (MWSettings* store = MWSettings::instance())
    connect(store, &MWSettings::includeHiddenChanged, this, &BackupManager::includeHiddenChanged);
  m_taskmanager = m_factory->createTaskmanager(s.dataFolder);
  wire(m_taskmanager, SIGNAL(please_reupload(std::vector<QPair<QString,QString> >)), this,
       SIGNAL(please_reupload(std::vector<QPair<QString,QString> >)));
  m_taskManagerProxy = m_factory->createTaskManagerProxy();
  m_uploadErrorManager = m_factory->createUploadErrorManager();
  wire(m_taskManagerProxy, SIGNAL(RequestOpenViewOnline(QString)), this, SIGNAL(RequestOpenViewOnline(QString)));
  wire(m_taskManagerProxy, SIGNAL(RequestShareFolder(QString)), this, SIGNAL(RequestShareFolder(QString)));
  m_downloadmanager = m_factory->createDownloadmanager(s.maxDownloads, s.downloadRate,
                                                       s.dataFolder + QStringLiteral("/db"), m_credentials);
  m_jobmanager = m_factory->createJobmanager(s.dataFolder + QStringLiteral("/db"));
  m_shellManager = m_factory->createShellManager(m_device.name, m_credentials.username(), m_language);
  wire(m_shellManager, SIGNAL(share_file_path(QString)), this, SIGNAL(share_file_path(QString)));
  wire(m_shellManager, SIGNAL(path_query(QString)), this, SIGNAL(sync_path_query(QString)));
  wire(m_shellManager, SIGNAL(openAppRequested()), this, SIGNAL(openWindowRequested()));
  wireShellManager();

  MountpointManager* mm = m_mountpointManager;
  QObject* model = m_mountpointModel;
  wire(model, SIGNAL(add(QString,QString)), mm, SLOT(add(QString,QString)));
  wire(model, SIGNAL(del(Mountpoint)), mm, SLOT(del(Mountpoint)));
  wire(model, SIGNAL(scan(Mountpoint)), mm, SLOT(scan(Mountpoint)));
  wire(model, SIGNAL(excludesAdded(int,QStringList,bool)), mm, SLOT(addExcludes(int,QStringList,bool)));
  wire(model, SIGNAL(excludesRemoved(int,QStringList)), mm, SLOT(removeExcludes(int,QStringList)));
  wire(model, SIGNAL(suspend(Mountpoint)), mm, SLOT(suspend(Mountpoint)));
  wire(mm, SIGNAL(excludes(MExcluder::MExcludes,Error)), model, SLOT(excludeList(MExcluder::MExcludes,Error)));
  wire(mm, SIGNAL(added(Mountpoint,Error)), model, SLOT(added(Mountpoint,Error)));
  wire(mm, SIGNAL(list(QList<Mountpoint>)), model, SLOT(list(QList<Mountpoint>)));
  wire(mm, SIGNAL(deleted(Mountpoint,Error)), model, SLOT(deleted(Mountpoint,Error)));
  wire(mm, SIGNAL(error(Mountpoint,Error)), model, SLOT(error(Mountpoint,Error)));
  wire(mm, SIGNAL(updated(Mountpoint)), model, SLOT(updated(Mountpoint)));
  connect(mm, &MountpointManager::stoppedManagers, this, &BackupManager::stoppedManagers);
  wire(mm, SIGNAL(addedExcludes(int,QStringList,bool)), model, SLOT(addExclude(int,QStringList,bool)));
  wire(mm, SIGNAL(removedExcludes(int,QStringList,bool)), model, SLOT(removeExclude(int,QStringList,bool)));
  connect(mm, &MountpointManager::new_name_please, this, &BackupManager::new_name_please);
  wire(model, SIGNAL(set_schedules(QList<MScheduler::MSchedulerPeriod>)), mm,
       SLOT(setSchedules(QList<MScheduler::MSchedulerPeriod>)));
  wire(model, SIGNAL(listSchedules(int)), mm, SLOT(listSchedules(int)));
  wire(mm, SIGNAL(schedules(QList<MScheduler::MSchedulerPeriod>,Error)), model,
       SLOT(gotschedules(QList<MScheduler::MSchedulerPeriod>,Error)));
  wire(m_uploadErrorManager, SIGNAL(addedError(UploadErrorManager::UploadError)), m_uploadErrorModel,
       SLOT(addErrorUpload(UploadErrorManager::UploadError)));
  wire(m_uploadErrorManager, SIGNAL(updatedError(UploadErrorManager::UploadError)), m_uploadErrorModel,
       SLOT(updateErrorUpload(UploadErrorManager::UploadError)));
  wire(m_uploadErrorManager, SIGNAL(clearedError(int)), m_uploadErrorModel, SLOT(removeErrorUpload(int)));
  wire(m_uploadErrorModel, SIGNAL(retryPlease(int)), m_uploadErrorManager, SLOT(retryRequested(int)));
  wire(m_jobmanager, SIGNAL(completed_download_queue(int)), m_downloadQueueModel, SLOT(queue_completed(int)));
  wire(m_downloadQueueModel, SIGNAL(abort_please(int)), m_jobmanager, SLOT(abortDownloadJob(int)));
  wire(m_downloadmanager, SIGNAL(removed(int)), m_downloadModel, SLOT(removeDownload(int)));
  wire(m_downloadmanager, SIGNAL(progress(int,qlonglong,qlonglong)), m_downloadModel,
       SLOT(addProgress(int,qlonglong,qlonglong)));
  wire(m_downloadmanager, SIGNAL(progress(Count,Count)), m_downloadModel, SLOT(setGlobalProgress(Count,Count)));

  auto enter = [this](Message::Type type, PublishSubscribe* manager, const char* name) {
    if (manager) m_registry.insert(type, new SubManagerInstance{manager, QString::fromLatin1(name)});
  };
  enter(Message::MountpointMessage, m_mountpointManager, "mm");
  enter(Message::NetworkManager, m_networkManager, "nm");
  enter(Message::ScanManager, m_scanManager, "sm");
  enter(Message::Task, m_taskManagerProxy, "tmp");
  enter(Message::UploadError, m_uploadErrorManager, "uem");
  enter(Message::ShellManager, m_shellManager, "shm");
  enter(Message::Downloader, m_downloadmanager, "dlm");
  enter(Message::JobManager, m_jobmanager, "jm");
  enter(Message::TaskManager, m_taskmanager, "tm");
  mesh();
  m_built = true;
}

void BackupManager::mesh() {
  for (SubManagerInstance* x : qAsConst(m_registry)) {
    for (SubManagerInstance* y : qAsConst(m_registry)) {
      if (x != y) x->manager->subscribe(y->manager);
    }
    x->manager->subscribe(m_exceptionManager);
    m_exceptionManager->subscribe(x->manager);
  }
}

void BackupManager::startManagers() {
  for (AbstractManager* m : {m_scanManager, m_networkManager, m_taskmanager,
                             static_cast<AbstractManager*>(m_mountpointManager), m_taskManagerProxy,
                             m_uploadErrorManager, m_shellManager}) {
    if (m) m->start();
  }
  m_exceptionManager->start();
  for (AbstractManager* m : {m_downloadmanager, m_jobmanager}) {
    if (m) m->start();
  }
  m_started = true;
  if (Molvo::ApplicationState::accountLocked())
    m_exceptionManager->setLockState(ExceptionManager::Locked, Molvo::ApplicationState::accountInfo().user().lockError);
  emit started(Error());
}

void BackupManager::stop() {
  if (!m_started) {
    emit stopped(Error(Error::InvalidState, QString()));
    return;
  }
  abort_sync_downloads();
  m_log.info(QStringLiteral("Stopping all"));
  m_mountpointManager->stopManagers(immediateStop);
}

void BackupManager::stoppedManagers() {
  const QList<QPair<AbstractManager*, bool>> order = {
      {m_scanManager, true},        {m_networkManager, false},     {m_mountpointManager, false},
      {m_taskManagerProxy, false},  {m_uploadErrorManager, false}, {m_downloadmanager, false},
      {m_jobmanager, false},        {m_taskmanager, false}};
  for (const auto& step : order) {
    if (step.first) step.first->stop(step.second);
  }
  if (m_exceptionManager) m_exceptionManager->stop();
  if (m_shellManager) m_shellManager->stop(false);
  m_log.info(QStringLiteral("Stopped all"));
  emit stopped(Error());
}

void BackupManager::emergencyStop(ExceptionManager::ExceptionInfo info) {
  m_log.trace(QStringLiteral("emergency stop called, info: %1").arg(ExceptionManager::ExceptionInfo::toString(info.type)));
  stop();
  if (info.type == ExceptionManager::ExceptionInfo::ExceptionInfoNetworkDownError && m_mountpointManager)
    m_mountpointManager->clearStarted();
}

bool BackupManager::capacityRetryDue(qint64 oldCapacity, qint64 newCapacity) {
  const qint64 increase = newCapacity == -1 ? 2000000000LL : newCapacity - oldCapacity;
  return increase > 1000000000LL;
}

void BackupManager::accountInfoChanged(Molvo::AccountInfo info) {
  const Mftp::User& user = info.user();
  const bool retry = capacityRetryDue(m_capacity, user.capacity);
  m_capacity = user.capacity;
  m_credentials = Credentials(user.username, m_credentials.password());
  if (m_exceptionManager)
    m_exceptionManager->setLockState(user.writeLocked ? ExceptionManager::Locked : ExceptionManager::Unlocked,
                                     user.lockError);
  if (m_uploadErrorManager && retry) {
    // Only the uploads that failed for lack of space are retried at once.
    std::function<bool(Error::ErrorType)> capacityOnly = [](Error::ErrorType t) { return t == Error::CapacityError; };
    const int type = QMetaType::type("UploadErrorManager::force_retry_func");
    if (type != QMetaType::UnknownType)
      QMetaObject::invokeMethod(m_uploadErrorManager, "retry_requested", Qt::QueuedConnection,
                                QGenericArgument("UploadErrorManager::force_retry_func", &capacityOnly));
  }
}

QString BackupManager::downloadJobText(const Count& completed, const Count& errors) {
  if (errors.files != 0)
    return QObject::tr("%1 was downloaded, but there were errors. %2 errors").arg(completed.toString(), errors.toString());
  return QObject::tr("%1 was downloaded").arg(completed.toString());
}

void BackupManager::download_job_completed(Count completed, Count errors, QString jobLocalPath) {
  emit trayMessage(QObject::tr("Download completed!"), downloadJobText(completed, errors), jobLocalPath);
}

void BackupManager::abort_sync_downloads() {
  if (m_downloadmanager) QMetaObject::invokeMethod(m_downloadmanager, "abort_sync_downloads", Qt::DirectConnection);
}

void BackupManager::set_sync_root(QString sync_root) {
  if (!m_shellManager) {
    m_log.trace(QStringLiteral("No shellmanager for set_sync_root"));
    return;
  }
  QMetaObject::invokeMethod(m_shellManager, "set_sync_mountpoint", Qt::QueuedConnection, Q_ARG(QString, sync_root));
}

void BackupManager::includeHiddenChanged(bool includeHidden) {
  if (m_scanManager) QMetaObject::invokeMethod(m_scanManager, "setInludeHiddenFiles", Qt::DirectConnection, Q_ARG(bool, includeHidden));
}

void BackupManager::retry_errors() { m_log.trace(QStringLiteral("retry_errors")); }

// ---- the file manager's extension

void BackupManager::wireShellManager() {
  if (!m_shellManager) return;
  // A language change reaches the shell manager in its own thread, which pushes the roots at once.
  if (MWSettings* store = MWSettings::instance())
    connect(store, &MWSettings::languageChanged, this, &BackupManager::languageChanged, Qt::UniqueConnection);
}

void BackupManager::languageChanged(QString language) {
  m_language = language;
  if (m_shellManager)
    QMetaObject::invokeMethod(m_shellManager, "LanguageChanged", Qt::QueuedConnection, Q_ARG(QString, language));
}

void BackupManager::sync_path_query_response(QString path, shellext::net::PathState state) {
  if (!m_shellManager) {
    m_log.trace(QStringLiteral("No shellmanager for path query response"));
    return;
  }
  QMetaObject::invokeMethod(m_shellManager, "path_queried", Qt::QueuedConnection, Q_ARG(QString, path),
                            Q_ARG(shellext::net::PathState, state));
}
