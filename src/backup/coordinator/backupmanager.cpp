/*
 * Builds the backup managers once, connects them to one another and to the GUI's models, and
 * starts and stops them as a set. start() runs prepare() and build() where still needed and then
 * startManagers(). Stopping takes two steps: stop() asks the mountpoint manager to wind down, and
 * its stoppedManagers signal leads to stoppedManagers(), which stops the rest in a fixed order.
 * The exception manager can ask for a start or an emergency stop. Many connections go by name
 * through wire(), which records what does not resolve.
 */
#include "backup/coordinator/backupmanager.h"

#include <QDir>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

#include "backup/coordinator/backupmanagerfactory.h"
#include "backup/excludes/mexcluder.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/folders/mountpointworker.h"
#include "backup/scan/scanmanager.h"
#include "backup/schedule/mschedulerperiod.h"
#include "common/util.h"
#include "download/jobs/jobmanager.h"
#include "download/queue/downloadmanager.h"
#include "managers/abstractmanager.h"
#include "upload/errors/uploaderrormanager.h"
#include "server/applicationstate.h"
#include "server/push/mnote.h"
#include "server/push/mnotification.h"
#include "settings/mwsettings.h"

namespace {

QMutex& faultLock() {
  static QMutex m;
  return m;
}
// Read and changed only under faultLock(); entries are added and never removed.
QStringList& faults() {
  static QStringList f;
  return f;
}

// One end of a by-name connection that does not resolve: a fault of the build, never skipped.
void wiringFault(const QObject* object, const QByteArray& member) {
  const QString what = QStringLiteral("%1::%2").arg(QString::fromLatin1(object->metaObject()->className()),
                                                    QString::fromLatin1(member));
  {
    // The scope ends before the logging, so a log handler that asks for wiringFaults() does not
    // block on the lock held here.
    QMutexLocker lock(&faultLock());
    faults().append(what);
  }
  MLogger::logger(QStringLiteral("BackupManager")).error(QStringLiteral("Cannot wire %1: no such member").arg(what));
#ifndef QT_NO_DEBUG
  // A debug build ends the process at the first fault, unless this variable is set; then, as in a
  // release build, the fault is only logged and listed.
  if (!qEnvironmentVariableIsSet("MOLVO_WIRING_FAULTS_LOGGED_ONLY"))
    qFatal("Cannot wire %s: no such member", qPrintable(what));
#endif
}

// Called from build(), not from the constructor, so the values are those of the first start.
// build() connects the hidden-files and download settings separately to follow later changes; the
// data folder and the device name stay as read here.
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

// Creates no manager yet; that waits for start(), so setFactory() and setSettingsSource() can
// still be called in between.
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
  // A queued connection copies its arguments through the meta-type system and finds each type by
  // name. The names here have to match the spelling in the SIGNAL and SLOT strings; otherwise Qt
  // cannot queue the arguments and delivers nothing, with only a warning.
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
  qRegisterMetaType<SyncManagerMessage::SyncFile>("SyncManagerMessage::SyncFile");
  qRegisterMetaType<DownloadJobDescription>("DownloadJobDescription");
  // Reports may arrive before start(). The user name they leave in m_credentials is then the one
  // build() uses.
  if (Molvo::ApplicationState* state = Molvo::ApplicationState::get())
    connect(state, &Molvo::ApplicationState::AccountInfoChanged, this, &BackupManager::accountInfoChanged);
}

// The managers live until the process ends, like the coordinator itself.
BackupManager::~BackupManager() = default;

// SIGNAL() and SLOT() put one digit before the signature, 2 for a signal and 1 for a slot; signal
// + 1 steps over it. A null end is not counted as a fault, so an absent model or manager simply
// stays unconnected.
bool BackupManager::wire(QObject* sender, const char* signal, QObject* receiver, const char* member) {
  if (!sender || !receiver) return false;
  const QByteArray sig = QMetaObject::normalizedSignature(signal + 1);
  const QByteArray mem = QMetaObject::normalizedSignature(member + 1);
  // Both ends are checked before giving up, so one call can report two faults.
  bool ok = true;
  if (sender->metaObject()->indexOfSignal(sig.constData()) < 0) {
    wiringFault(sender, sig);
    ok = false;
  }
  // indexOfMethod() would find slots as well, so a name passed with SIGNAL() is looked up among
  // signals alone.
  const bool memberIsSignal = member[0] == '2';
  const int index = memberIsSignal ? receiver->metaObject()->indexOfSignal(mem.constData())
                                   : receiver->metaObject()->indexOfMethod(mem.constData());
  if (index < 0) {
    wiringFault(receiver, mem);
    ok = false;
  }
  if (!ok) return false;
  if (QObject::connect(sender, signal, receiver, member)) return true;
  // Both members exist, so only their arguments can disagree.
  wiringFault(receiver, mem + " (arguments of " + sig + ")");
  return false;
}

QStringList BackupManager::wiringFaults() {
  QMutexLocker lock(&faultLock());
  return faults();
}

// Ignored once build() is done, since the managers then come from the old factory and are not
// built twice; null leaves the current factory in place.
void BackupManager::setFactory(std::unique_ptr<BackupManagerFactory> factory) {
  if (factory && !m_built) m_factory = std::move(factory);
}

// Has an effect only before build(), the one place that calls the source.
void BackupManager::setSettingsSource(std::function<Settings()> source) {
  if (source) m_settings = std::move(source);
}

void BackupManager::prepare() {
  // The exception manager is made once, and ahead of the others, so that its startManagers signal
  // can bring about the first start().
  if (m_exceptionManager) return;
  m_exceptionManager = new ExceptionManager();
  // Connected before start() below, so that a signal sent while it starts is not lost.
  connect(m_exceptionManager, &ExceptionManager::startManagers, this, &BackupManager::start);
  connect(m_exceptionManager, &ExceptionManager::stopManagers, this, &BackupManager::emergencyStop);
  m_exceptionManager->start();
}

void BackupManager::start() {
  if (!m_exceptionManager) prepare();
  if (!m_built) build();
  startManagers();
}

// Runs once. The order counts: the device and credentials are filled before the managers that
// receive them, and all managers exist before mesh() subscribes them to each other.
void BackupManager::build() {
  const Settings s = m_settings();
  m_device.name = s.deviceName;
  // A name from an account report that came first is kept; the stored name only fills a gap, with
  // an empty password.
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
  // Its files-to-send-again type is declared apart from the sync engine's one of the same shape,
  // so the two headers do not meet in one unit: it is wired by name.
  if (m_taskmanager && m_taskmanager->inherits("Taskmanager"))
    wire(m_taskmanager, SIGNAL(please_reupload(std::vector<QPair<QString,QString> >)), this,
         SIGNAL(please_reupload(std::vector<QPair<QString,QString> >)));
  filterChecksumNotices();
  m_taskManagerProxy = m_factory->createTaskManagerProxy();
  m_uploadErrorManager = m_factory->createUploadErrorManager();
  // The file manager's channel sits above this library: its two managers are wired by name,
  // when they are the real ones (a test may build stand-ins that only take part in the mesh).
  if (m_taskManagerProxy && m_taskManagerProxy->inherits("TaskManagerProxy")) {
    wire(m_taskManagerProxy, SIGNAL(RequestOpenViewOnline(QString)), this, SIGNAL(RequestOpenViewOnline(QString)));
    wire(m_taskManagerProxy, SIGNAL(RequestShareFolder(QString)), this, SIGNAL(RequestShareFolder(QString)));
  }
  m_downloadmanager = m_factory->createDownloadmanager(s.maxDownloads, s.downloadRate,
                                                       s.dataFolder + QStringLiteral("/db"), m_credentials);
  if (auto* dlm = qobject_cast<Downloadmanager*>(m_downloadmanager)) {
    // Both run on the thread that changed the setting; the manager keeps the value under its
    // worker's lock.
    if (MWSettings* store = MWSettings::instance()) {
      // With dlm as the context object the connection ends when the manager is destroyed, even
      // though the lambda holds a bare pointer.
      connect(store, &MWSettings::maxDownloadsChanged, dlm, [dlm](int n) { dlm->setConcurrentDownloads(n); },
              Qt::DirectConnection);
      connect(store, &MWSettings::downloadRateChanged, dlm, [dlm](qlonglong rate) { dlm->setDownloadRate(rate); },
              Qt::DirectConnection);
    }
    connect(dlm, &Downloadmanager::download_completed, this, &BackupManager::download_completed);
  }
  m_jobmanager = m_factory->createJobmanager(s.dataFolder + QStringLiteral("/db"));
  m_shellManager = m_factory->createShellManager(m_device.name, m_credentials.username(), m_language);
  if (m_shellManager && m_shellManager->inherits("ShellManager")) {
    wire(m_shellManager, SIGNAL(share_file_path(QString)), this, SIGNAL(share_file_path(QString)));
    wire(m_shellManager, SIGNAL(path_query(QString)), this, SIGNAL(sync_path_query(QString)));
    wire(m_shellManager, SIGNAL(openAppRequested()), this, SIGNAL(openWindowRequested()));
  }
  wireShellManager();

  // The models, in the order the GUI expects its first reports.
  MountpointManager* mm = m_mountpointManager;
  QObject* model = m_mountpointModel;
  // Signals from the model go to slots of the manager and answers come back the same way. With a
  // null model each wire() call returns false and the rest of the build goes on.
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
  wire(mm, SIGNAL(folderWarning(Mountpoint,int,QString,Error)), model, SLOT(folderWarning(Mountpoint,int,QString,Error)));
  wire(mm, SIGNAL(removalsHeld(Mountpoint,int,QString)), model, SLOT(removalsHeld(Mountpoint,int,QString)));
  wire(model, SIGNAL(heldRemovalsAnswered(int,bool)), mm, SLOT(answerHeldRemovals(int,bool)));
  connect(mm, &MountpointManager::stoppedManagers, this, &BackupManager::stoppedManagers);
  wire(mm, SIGNAL(addedExcludes(int,QStringList,bool)), model, SLOT(addExclude(int,QStringList,bool)));
  wire(mm, SIGNAL(removedExcludes(int,QStringList,bool)), model, SLOT(removeExclude(int,QStringList,bool)));
  connect(mm, &MountpointManager::new_name_please, this, &BackupManager::new_name_please);
  wire(model, SIGNAL(set_schedules(QList<MScheduler::MSchedulerPeriod>)), mm,
       SLOT(setSchedules(QList<MScheduler::MSchedulerPeriod>)));
  wire(model, SIGNAL(listSchedules(int)), mm, SLOT(listSchedules(int)));
  wire(mm, SIGNAL(schedules(QList<MScheduler::MSchedulerPeriod>,Error)), model,
       SLOT(gotschedules(QList<MScheduler::MSchedulerPeriod>,Error)));
  if (auto* uem = qobject_cast<UploadErrorManager*>(m_uploadErrorManager)) {
    wire(uem, SIGNAL(addedError(UploadErrorManager::UploadError)), m_uploadErrorModel,
         SLOT(addErrorUpload(UploadErrorManager::UploadError)));
    wire(uem, SIGNAL(updatedError(UploadErrorManager::UploadError)), m_uploadErrorModel,
         SLOT(updateErrorUpload(UploadErrorManager::UploadError)));
    wire(uem, SIGNAL(clearedError(int)), m_uploadErrorModel, SLOT(removeErrorUpload(int)));
    wire(m_uploadErrorModel, SIGNAL(retryPlease(int)), uem, SLOT(retryRequested(int)));
    // A backup folder's own troubles are listed with the failed uploads.
    connect(mm, &MountpointManager::folderWarning, uem,
            [uem](Mountpoint mp, int kind, QString path, Error warning) { uem->folderWarning(mp.id, kind, path, warning); });
  }
  if (auto* jm = qobject_cast<Jobmanager*>(m_jobmanager)) {
    wire(jm, SIGNAL(started_download_queue(int,DownloadJobDescription,CountPair)), m_downloadQueueModel,
         SLOT(queue_started(int,DownloadJobDescription,CountPair)));
    wire(jm, SIGNAL(updated_download_queue(int,CountPair)), m_downloadQueueModel, SLOT(queue_updated(int,CountPair)));
    wire(jm, SIGNAL(completed_download_queue(int)), m_downloadQueueModel, SLOT(queue_completed(int)));
    wire(m_downloadQueueModel, SIGNAL(abort_please(int)), jm, SLOT(abortDownloadJob(int)));
  }
  if (auto* dlm = qobject_cast<Downloadmanager*>(m_downloadmanager)) {
    wire(dlm, SIGNAL(added(DownloadModelItem::Data)), m_downloadModel, SLOT(addDownload(DownloadModelItem::Data)));
    wire(dlm, SIGNAL(update(DownloadModelItem::Data)), m_downloadModel, SLOT(updateDownload(DownloadModelItem::Data)));
    wire(dlm, SIGNAL(progress(int,qlonglong,qlonglong)), m_downloadModel, SLOT(addProgress(int,qlonglong,qlonglong)));
    wire(dlm, SIGNAL(removed(int)), m_downloadModel, SLOT(removeDownload(int)));
    wire(dlm, SIGNAL(progress(Count,Count)), m_downloadModel, SLOT(setGlobalProgress(Count,Count)));
    // Sent on the list's own thread, a batch at a time, rather than through this one per row.
    if (m_downloadModel) dlm->showViewIn(m_downloadModel->thread());
  }
  if (auto* jm = qobject_cast<Jobmanager*>(m_jobmanager))
    connect(jm, &Jobmanager::download_job_completed, this, &BackupManager::download_job_completed);

  // A manager the factory did not supply gets no entry, so mesh() can use every entry without a
  // null test.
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

// Subscribes each registered manager to each other one, in both directions, because the loops pass
// every ordered pair: three managers a, b and c give six calls. The exception manager is not in
// the registry and is joined to each of them separately, so it has to exist before this runs.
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
  // A lock reported before prepare() ran found no exception manager to tell in
  // accountInfoChanged(), so it is passed on here.
  if (Molvo::ApplicationState::accountLocked())
    m_exceptionManager->setLockState(ExceptionManager::Locked, Molvo::ApplicationState::accountInfo().user().lockError);
  emit started(Error());
}

// Only begins the stop; the stopped signal follows from stoppedManagers(). If nothing was started
// the signal comes at once with InvalidState, so a caller waiting for it is not left hanging.
void BackupManager::stop() {
  if (!m_started) {
    emit stopped(Error(Error::InvalidState, QString()));
    return;
  }
  // Sync downloads are aborted first, before any manager is asked to stop.
  abort_sync_downloads();
  m_log.info(QStringLiteral("Stopping all"));
  m_mountpointManager->stopManagers(immediateStop);
}

void BackupManager::stoppedManagers() {
  // The flag is the argument for stop(), true for the scan manager alone. The exception manager
  // and then the shell manager come after the whole list; a manager that was not built is skipped.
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

// May come before build(): stop() then only reports InvalidState, and there is no mountpoint
// manager yet, hence the null test below.
void BackupManager::emergencyStop(ExceptionManager::ExceptionInfo info) {
  m_log.trace(QStringLiteral("emergency stop called, info: %1").arg(ExceptionManager::ExceptionInfo::toString(info.type)));
  stop();
  if (info.type == ExceptionManager::ExceptionInfo::ExceptionInfoNetworkDownError && m_mountpointManager)
    m_mountpointManager->clearStarted();
}

// A capacity of -1 means no limit and is passed on as -1, which callers must not take for a number
// of bytes. Use beyond the capacity counts as zero: without that floor, capacity 100 and usage 101
// would give -1 and read as unlimited.
qint64 BackupManager::freeSpace(const Mftp::User& user) {
  if (user.capacity == -1) return -1;
  return qMax<qint64>(0, user.capacity - user.usage);
}

// True when space was gained. From 50 to 80 is a gain, from 80 to 50 is not. Since -1 stands for
// no limit, 50 to -1 is a gain and -1 to 80 is not; a plain comparison would judge both the wrong
// way round.
bool BackupManager::spaceRetryDue(qint64 oldFree, qint64 newFree) {
  if (newFree == -1) return oldFree != -1;
  return oldFree != -1 && newFree > oldFree;
}

void BackupManager::accountInfoChanged(Molvo::AccountInfo info) {
  const Mftp::User& user = info.user();
  const qint64 free = freeSpace(user);
  // Space that came back (files deleted anywhere, a larger plan): what was refused for want
  // of it is tried again, as far as it fits. The first report after a start counts too.
  const bool retry = !m_freeKnown || spaceRetryDue(m_free, free);
  m_free = free;
  m_freeKnown = true;
  // Only the name is replaced; the password already held is carried over.
  m_credentials = Credentials(user.username, m_credentials.password());
  if (m_exceptionManager)
    m_exceptionManager->setLockState(user.writeLocked ? ExceptionManager::Locked : ExceptionManager::Unlocked,
                                     user.lockError);
  auto* uem = qobject_cast<UploadErrorManager*>(m_uploadErrorManager);
  if (uem && retry) QMetaObject::invokeMethod(uem, [uem, free] { uem->spaceAvailable(free); }, Qt::QueuedConnection);
}

// Builds one to three lines: the downloaded files always, then those saved beside existing ones
// and those that failed, each only if its count is above zero. Three completed, one beside and no
// errors give two lines. A count of exactly one has its own sentence, which needs no %n.
QString BackupManager::downloadJobText(const Count& completed, const Count& errors, const QString& folder,
                                       int savedBeside) {
  const QString where = QDir::toNativeSeparators(folder);
  // Size and folder are filled in by one arg() call, so a folder name that contains %1 is not
  // taken for a placeholder.
  const QString size = Util::SizeCalc(completed.bytes);
  // Languages with more than one plural form take theirs from the count.
  QString text = completed.files == 1
                     ? QObject::tr("1 file (%1) was downloaded to %2").arg(size, where)
                     : QObject::tr("%n files (%1) were downloaded to %2", nullptr, int(completed.files)).arg(size, where);
  // A file already there is never overwritten by an older one: what came is beside it.
  if (savedBeside == 1)
    text += QLatin1Char('\n') + QObject::tr("1 file was already there: the downloaded one is beside it, its name "
                                            "marked \"(Conflicted)\".");
  else if (savedBeside > 1)
    text += QLatin1Char('\n') + QObject::tr("%n files were already there: the downloaded ones are beside them, "
                                            "their names marked \"(Conflicted)\".",
                                            nullptr, savedBeside);
  if (errors.files == 1) text += QLatin1Char('\n') + QObject::tr("1 file could not be downloaded.");
  else if (errors.files > 1)
    text += QLatin1Char('\n') + QObject::tr("%n files could not be downloaded.", nullptr, int(errors.files));
  return text;
}

void BackupManager::download_job_completed(Count completed, Count errors, DownloadJobDescription job) {
  emit trayMessage(QObject::tr("Download completed!"), downloadJobText(completed, errors, job.path, job.savedBeside), job.path);
}

void BackupManager::download_job_started(DownloadJobDescription job) {
  if (auto* jm = qobject_cast<Jobmanager*>(m_jobmanager)) jm->addDownloadJob(job);
}

void BackupManager::download_please(SyncManagerMessage::SyncFile file) {
  auto* dlm = qobject_cast<Downloadmanager*>(m_downloadmanager);
  // With no real download manager the request is dropped without a message.
  if (!dlm) return;
  // The download queue takes requests from any thread; from its own, without another turn of
  // the event loop per file.
  if (dlm->thread() == QThread::currentThread()) {
    dlm->download_please(std::move(file));
    return;
  }
  QMetaObject::invokeMethod(dlm, [dlm, file] { dlm->download_please(file); }, Qt::QueuedConnection);
}

void BackupManager::abort_sync_downloads() {
  if (auto* dlm = qobject_cast<Downloadmanager*>(m_downloadmanager)) dlm->abort_sync_downloads();
}

void BackupManager::set_sync_root(QString sync_root) {
  if (!m_shellManager) {
    m_log.trace(QStringLiteral("No shellmanager for set_sync_root"));
    return;
  }
  if (!m_shellManager->inherits("ShellManager")) return;
  // invokeMethod() looks the name up at each call and returns false when it does not fit, so a
  // renamed slot shows up in wiringFaults().
  if (!QMetaObject::invokeMethod(m_shellManager, "set_sync_mountpoint", Qt::QueuedConnection, Q_ARG(QString, sync_root)))
    wiringFault(m_shellManager, "set_sync_mountpoint(QString)");
}

void BackupManager::includeHiddenChanged(bool includeHidden) {
  // createScanManager() got the value of the first start; this passes on later changes.
  if (auto* sm = qobject_cast<ScanManager*>(m_scanManager)) sm->setInludeHiddenFiles(includeHidden);
}

void BackupManager::retry_errors() { m_log.trace(QStringLiteral("retry_errors")); }

// The service's notices about missing checksums start the server-task manager's checksum task.
// The client is made here, on the backup thread, so its callbacks run here and only queue.
void BackupManager::filterChecksumNotices() {
  // Needs the task manager, so build() calls this after creating it. An m_push that is already set
  // means the filters are in place, and a second set would start each task twice.
  if (!m_taskmanager || !m_taskmanager->inherits("Taskmanager") || m_push) return;
  m_push = MNote::mnote::create();
  // The filters may outlive the task manager; the QPointer turns null when it is destroyed and the
  // notice is then ignored.
  QPointer<QObject> tm = m_taskmanager;
  m_push->filter(MNote::VERIFY_MISSING_CHECKSUMS, [tm](std::shared_ptr<MNote::MNotification>) {
    if (tm && !QMetaObject::invokeMethod(tm, "start_get_checksumlist", Qt::QueuedConnection))
      wiringFault(tm, "start_get_checksumlist()");
  });
  m_push->filter(MNote::MISSING_CHECKSUMS, [tm](std::shared_ptr<MNote::MNotification> note) {
    // A notice without metadata still starts the task, with an empty list.
    std::vector<QString> checksums;
    if (note && note->metaData())
      for (const QString& c : note->metaData()->checksums) checksums.push_back(c);
    if (tm && !QMetaObject::invokeMethod(tm, "start_get_checksum", Qt::QueuedConnection,
                                         Q_ARG(std::vector<QString>, checksums)))
      wiringFault(tm, "start_get_checksum(std::vector<QString>)");
  });
}

// ---- the file manager's extension

void BackupManager::wireShellManager() {
  // build() has already given m_language to the shell manager; this connection is for later
  // changes. UniqueConnection keeps a repeated call from doubling it.
  if (!m_shellManager) return;
  // A language change reaches the shell manager in its own thread, which pushes the roots at once.
  if (MWSettings* store = MWSettings::instance())
    connect(store, &MWSettings::languageChanged, this, &BackupManager::languageChanged, Qt::UniqueConnection);
}

void BackupManager::languageChanged(QString language) {
  // Kept before the checks, so a shell manager built later gets the new language.
  m_language = language;
  if (!m_shellManager || !m_shellManager->inherits("ShellManager")) return;
  if (!QMetaObject::invokeMethod(m_shellManager, "LanguageChanged", Qt::QueuedConnection, Q_ARG(QString, language)))
    wiringFault(m_shellManager, "LanguageChanged(QString)");
}

// Carries the answer to a sync_path_query signal back to the shell manager, whose path_query
// signal build() forwards under that name. Q_ARG passes the type by its written name, so it must
// match the registration in the constructor.
void BackupManager::sync_path_query_response(QString path, shellext::net::PathState state) {
  if (!m_shellManager) {
    m_log.trace(QStringLiteral("No shellmanager for path query response"));
    return;
  }
  if (!m_shellManager->inherits("ShellManager")) return;
  if (!QMetaObject::invokeMethod(m_shellManager, "path_queried", Qt::QueuedConnection, Q_ARG(QString, path),
                                 Q_ARG(shellext::net::PathState, state)))
    wiringFault(m_shellManager, "path_queried(QString,shellext::net::PathState)");
}
