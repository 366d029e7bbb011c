/*
 * Keeps the backup folders' records in memory and decides from status, presence, schedule and
 * exclude patterns when a folder is started, stopped, scanned or deleted. m_records owns the
 * records, while m_byId and m_byPath point at the same objects. start() has to come first: it
 * opens the database, creates the matcher and the timers and fills those maps. Worker signals then
 * change a record and go on to m_startStopper, while requests to the rest of the program leave as
 * MountpointMessage. A status set through setStatus() runs m_observer, which informs the worker
 * and queues the id until pushUpdates() emits updated with a copy.
 */
#include "backup/folders/mountpointmanager.h"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointworker.h"
#include "backup/scan/scanmanagermessage.h"
#include "common/filesystem.h"
#include "protocol/core/stub.h"

MountpointManager::MountpointManager(QString databasePath, QString deviceName, QString userName,
                                     MountpointWorker* worker, QObject* parent)
    : AbstractManager(worker, parent),
      m_databasePath(std::move(databasePath)),
      m_deviceName(std::move(deviceName)),
      m_userName(std::move(userName)),
      m_startStopper(this),
      m_log(MLogger::logger(QStringLiteral("MPM"))) {
  // Started here so that the first elapsed() check in administrative() or updateTick() has a
  // moment to measure from.
  m_lastPush.start();
  // Qt can carry these types through a queued signal or call between threads only once they are
  // registered under the names used there.
  qRegisterMetaType<std::function<void(QString, QString)>>("std::function<void(QString,QString)>");
  qRegisterMetaType<Mountpoint>("Mountpoint");
  qRegisterMetaType<QList<Mountpoint>>("QList<Mountpoint>");
  qRegisterMetaType<MExcluder::MExcludes>("MExcluder::MExcludes");
  qRegisterMetaType<MScheduler::MSchedulerPeriod>("MScheduler::MSchedulerPeriod");
  qRegisterMetaType<QList<MScheduler::MSchedulerPeriod>>("QList<MScheduler::MSchedulerPeriod>");
  qRegisterMetaType<QPair<qint64, qint64>>("QPair<qint64,qint64>");
  // Every status change reaches the worker (for its scan planner) and, after the next push,
  // the GUI. The manager outlives its records, which it frees before it goes.
  m_observer = [this](int id, Mountpoint::StatusName from, Mountpoint::StatusName to) {
    if (MountpointWorker* w = mw()) w->QueuedChange({id, from, to});
    queueUpdate(id);
  };
  if (worker) {
    connect(worker, &MountpointWorker::reappeared, this, &MountpointManager::appeared);
    connect(worker, &MountpointWorker::disappeared, this, &MountpointManager::disappeared);
    connect(worker, &MountpointWorker::identified, this, &MountpointManager::identified);
    connect(worker, &MountpointWorker::schedule_started, this, &MountpointManager::scheduleStart);
    connect(worker, &MountpointWorker::schedule_stopped, this, &MountpointManager::scheduleStop);
    connect(worker, &MountpointWorker::next_schedule, this, &MountpointManager::scheduleNext);
    connect(worker, &MountpointWorker::needs_scan, this, &MountpointManager::scanRequested);
  }
}

// Stops while the records still exist, then clears the starter and frees the records. The database
// is closed before it is deleted because the connection is separate from the object's own memory.
MountpointManager::~MountpointManager() {
  if (state() == AbstractManagerWorker::Running) AbstractManager::stop(true);
  m_startStopper.clear();
  qDeleteAll(m_records);
  m_records.clear();
  if (m_database) {
    m_database->close();
    delete m_database;
  }
  delete m_excluder;
}

// The cast holds because the constructor accepts no other worker type. A null worker stays null,
// so callers test the result before using it.
MountpointWorker* MountpointManager::mw() const { return static_cast<MountpointWorker*>(worker); }

// With a worker, the stored identity counts as well as the path, so another volume mounted at the
// same place can be told apart. Without one, the existence of the path has to do.
bool MountpointManager::rootPresent(const Mountpoint& mp) const {
  if (MountpointWorker* w = mw()) return w->rootPresent(mp.path, mp.identity);
  return FileSystem::exists(mp.path);
}

// Before start() has loaded the folders m_byId is empty, so the name is just remembered and
// start() applies it to the records. A failed write leaves the new name in memory, and the next
// load compares the stored name again.
void MountpointManager::setDeviceName(QString name) {
  m_log.trace(QStringLiteral("setDeviceName %1").arg(name));
  const QString old = m_deviceName;
  m_deviceName = name;
  for (Mountpoint* mp : qAsConst(m_byId)) {
    if (mp->type != Mountpoint::Backup || mp->device == name) continue;
    const QString before = mp->device;
    mp->device = name;
    Error err = m_database ? m_database->update(mp) : Error(QStringLiteral("No database"));
    if (err.type() != Error::NoError)
      m_log.warn(QStringLiteral("Unable to update mountpoint after device name change %1 >> %2 : %3")
                     .arg(before, name, err.errorString()));
    else
      m_log.trace(QStringLiteral("Updated device %1 >> %2 [%3]").arg(before, name, mp->name));
  }
  Q_UNUSED(old);
}

void MountpointManager::setDeviceLister(DeviceLister lister) { m_lister = std::move(lister); }

// Hands out copies, so a caller can neither change the live records nor be left with a pointer to
// one that has been freed.
QList<Mountpoint> MountpointManager::mountpoints() const {
  QList<Mountpoint> out;
  for (const Mountpoint* mp : m_records) out.append(Mountpoint(*mp));
  return out;
}

// An unknown path gives a default Mountpoint, not an error, so the caller has to check what it
// got.
Mountpoint MountpointManager::mountpoint(QString path) const {
  const Mountpoint* mp = m_byPath.value(path);
  return mp ? Mountpoint(*mp) : Mountpoint();
}

// A folder that m_startStopper already counts as started is refused, so a second request does not
// start it twice.
bool MountpointManager::can_start_backup(const Mountpoint& mp) const {
  return mp.type != Mountpoint::Sync && !mp.suspended && mp.present && !m_startStopper.isStarted(mp.id);
}

void MountpointManager::publishMountpointMessage(MountpointMessage* content) {
  publish(new Message(Message::MountpointMessage, content));
}

// Reports the outcome through inited, since it returns nothing. On an error it returns before
// administrative(), so no folder is moved on. A later start reuses the database, the matcher, the
// timers and the loaded records.
void MountpointManager::start() {
  if (state() == AbstractManagerWorker::Running) {
    qDebug() << "virtual void MountpointManager::start()"
             << "Already started";
    return;
  }
  // A lister set earlier through setDeviceLister() is kept. The default one captures the shared
  // pointer by value, which keeps the stub alive as long as the lister exists.
  if (!m_lister) {
    std::shared_ptr<Mftp::stub> stub = Mftp::stub::create();
    m_lister = [stub](const QString& path, std::function<void(QByteArray, Error)> answer) {
      stub->get_data(path, std::move(answer));
    };
  }
  m_stopped = false;
  m_stopping = false;
  AbstractManager::start();
  m_everStarted = true;
  if (!m_database) {
    m_database = new MountpointDatabase(m_databasePath);
    Error err = m_database->open();
    if (err.type() != Error::NoError) {
      m_log.warn(QStringLiteral("Database did not properly open : %1").arg(err.errorString()));
      emit inited(err);
      return;
    }
  }
  // Catches a start that finds a database object left from an earlier start whose connection is
  // not open.
  if (!m_database->isOpen()) {
    emit inited(Error(Error::DatabaseError, QStringLiteral("Database did not properly open")));
    return;
  }
  if (!m_excluder) m_excluder = new MExcluder();
  // Created once and reused, so a restart does not connect the timeout a second time.
  // queueUpdate() starts it on demand and pushUpdates() stops it.
  if (!m_updateTimer) {
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &MountpointManager::updateTick);
    m_updateTimer->setInterval(100);
  }
  if (!m_settleTimer) {
    m_settleTimer = new QTimer(this);
    connect(m_settleTimer, &QTimer::timeout, this, &MountpointManager::stopScanningTick);
    m_settleTimer->setInterval(300);
  }
  m_startStopper.clear();

  // Loading is done just while no record is held. A restart with records in memory skips to
  // administrative(), because reading again would create a second object for each folder.
  if (m_records.isEmpty()) {
    Error err;
    // The records now belong to this object, and the destructor frees them.
    m_records = m_database->getAll(&err);
    if (err.type() != Error::NoError) {
      emit inited(err);
      return;
    }
    QList<MScheduler::MSchedulerPeriod> scheduleList = m_database->getSchedules().values();
    m_scheduleMode = !scheduleList.isEmpty();
    // Passing false keeps this call from starting folders whose presence is not yet known. m_byId
    // is still empty here, so its queueUpdate() calls have no effect either.
    setSchedulesPrivate(scheduleList, false);

    Error exErr;
    MExcluder::MExcludes table = m_database->getExcludes(&exErr);
    if (exErr.type() != Error::NoError) {
      emit inited(exErr);
      return;
    }
    // The client's own files are never backed up; a data folder so short that it would name
    // the file system's root is not taken.
    const QString dataDir = m_databasePath.section(QLatin1Char('/'), 0, -3);
    // The path is cut two levels above the database file: /home/u/app/data/mm.db gives
    // /home/u/app. With /data/mm.db nothing is left, and the empty result is skipped.
    if (!dataDir.isEmpty() && dataDir != QLatin1String("/")) m_excluder->addExclude(dataDir);
    m_excludeTable = table;
    if (!table.isEmpty()) {
      // The other side gets the stored patterns under -1, the key for entries that belong to no
      // single folder, and the local matcher gets the same ones below.
      publishMountpointMessage(new MountpointMessage(MountpointMessage::AddExcludes, -1, table.values(), false));
      for (const QString& pattern : table) m_excluder->addExclude(pattern);
    }
    QString syncPath;
    for (const Mountpoint* mp : qAsConst(m_records)) {
      if (mp->type == Mountpoint::Sync) syncPath = mp->path;
    }
    Error reported;
    // The test against the matcher means the sync folder is added and stored once; on the next
    // start its stored pattern already covers it. A failed write does not end the start: the
    // matcher has the path for this run, and the error travels with inited and excludes.
    if (!syncPath.isEmpty() && !m_excluder->isExcluded(syncPath)) {
      m_excluder->addExclude(syncPath);
      m_excludeTable.insert(-1, syncPath);
      m_log.trace(QStringLiteral("Added sync folder to exclude list : %1 - %2")
                      .arg(m_excluder->isExcluded(syncPath) ? QStringLiteral("Y") : QStringLiteral("N"), syncPath));
      Error e = m_database->excludeList(m_excludeTable);
      if (e.type() != Error::NoError) {
        m_log.error(QStringLiteral("Unable to set syncfolder as excluded: %1").arg(e.errorString()));
        reported = e;
      }
    }
    emit inited(reported);
    emit excludes(m_excludeTable, reported);

    QList<Mountpoint> startList;
    QList<Mountpoint> reportList;
    for (Mountpoint* mp : qAsConst(m_records)) {
      // An empty device name means none was given, and the stored ones are then left alone.
      if (!m_deviceName.isEmpty() && mp->type == Mountpoint::Backup && mp->device != m_deviceName) {
        mp->device = m_deviceName;
        if (m_database->update(mp).type() == Error::NoError)
          m_log.trace(QStringLiteral("Updated mountpoint %2 set device %1").arg(m_deviceName, mp->name));
        else
          m_log.warn(QStringLiteral("Unable to update device name %1 for mountpoint %2").arg(m_deviceName, mp->name));
      }
      // Mirrors the mode on the record, where idleStatus(), uploadCounts() and scanRequested()
      // read it.
      mp->unscheduled = !m_scheduleMode;
      // A root whose volume is missing is not present, also when its empty mount folder is.
      mp->present = rootPresent(*mp);
      // A folder being deleted is neither reported as missing nor marked as excluded below. The
      // excluded status would replace DeleteQueue, and administrative() would then not find the
      // deletion.
      const bool deleting = mp->status == Mountpoint::DeleteQueue || mp->status == Mountpoint::Deleting;
      const QString word = deleting ? QStringLiteral("Deleting")
                                    : mp->suspended ? QStringLiteral("Suspended")
                                                    : mp->present ? QStringLiteral("Present") : QStringLiteral("Not Present");
      m_log.info(QStringLiteral("Loaded [%3][%2]  %1 ").arg(mp->path, word).arg(mp->id));
      if (!mp->present && !deleting && !mp->suspended && mp->type == Mountpoint::Backup) warnGone(mp);
      // The maps are filled before the observer is attached, because queueUpdate() drops ids that
      // m_byId does not know and the first status change would be lost.
      m_byId.insert(mp->id, mp);
      m_byPath.insert(mp->path, mp);
      mp->setStatusObserver(m_observer);
      if (MountpointWorker* w = mw()) w->Watch(mp);
      bool excluded = false;
      if (!deleting && m_excluder->isExcluded(mp->path)) {
        mp->setStatus(Mountpoint::ExcludedAboveRoot);
        m_excludedAboveRoot.insert(mp->id);
        excluded = true;
      }
      if (!excluded && !mp->suspended && mp->type == Mountpoint::Backup) {
        // In schedule mode the list is filled but not sent; the start is left to the schedule
        // signals. Its entries still matter, since a list that is not empty holds back
        // StartEverything below.
        if (m_scheduleMode) {
          m_log.trace(QStringLiteral("Starting %1 as scheduled").arg(mp->path));
          startList.append(*mp);
        } else if (mp->status != Mountpoint::Added && mp->status != Mountpoint::DeleteQueue && mp->unscheduled &&
                   mp->present) {
          // The status is set before the record is copied into the list, so the copy handed to the
          // starter already says QueuedForScan. A folder in Added is left out because
          // administrative() first has it created remotely.
          mp->setStatus(Mountpoint::QueuedForScan);
          startList.append(*mp);
        }
      }
      if (mp->status == Mountpoint::DeleteQueue)
        m_log.warn(QStringLiteral("Started as deleted"));
      else
        reportList.append(*mp);
    }
    emit schedules(scheduleList, Error());
    emit list(reportList);
    // Sent after schedules and list, so receivers know the folders before the first one starts.
    if (!m_scheduleMode && !startList.isEmpty()) m_startStopper.sendStart(startList);
    if (startList.isEmpty()) publishMountpointMessage(new MountpointMessage(MountpointMessage::StartEverything, -1));
  }
  administrative();
}

// Moves each backup folder one step on from a resting status: DeleteQueue to Deleting, Ready to
// QueuedForScan, Added to AddingRemotely. Since the status changes with the step, a repeated call
// does not send the same request again.
void MountpointManager::administrative() {
  for (int i = 0; i < m_records.size(); ++i) {
    Mountpoint* mp = m_records[i];
    if (mp->type != Mountpoint::Backup) continue;
    if (mp->status == Mountpoint::DeleteQueue) {
      if (MountpointWorker* w = mw()) w->Unwatch(mp);
      m_log.info(QStringLiteral("Queuing delete of [%1]%2").arg(mp->id).arg(mp->name));
      // Entered before the status changes, because sendDelete and stopScanningTick() both ask this
      // set whether the deletion still stands.
      m_deleting.insert(mp->id);
      mp->setStatus(Mountpoint::Deleting);
      const int id = mp->id;
      // The step keeps the folder id, not the record: the folder may be gone by then.
      auto sendDelete = [this, id] {
        // Looked up again when the step runs: if the folder is gone or the deletion was withdrawn
        // in the meantime, no message goes out.
        Mountpoint* live = m_byId.value(id);
        if (!live || !m_deleting.contains(id)) return;
        m_log.trace(QStringLiteral("Sending delete message for [%1]%2").arg(id).arg(live->name));
        publishMountpointMessage(new MountpointMessage(MountpointMessage::DeleteMountpoint, *live, false));
      };
      // A started folder has to be stopped first, so the message is handed to sendStop() as the
      // follow-up step. Otherwise it goes out after one second.
      if (m_startStopper.isStarted(id))
        m_startStopper.sendStop(*mp, sendDelete);
      else
        QTimer::singleShot(1000, Qt::PreciseTimer, this, sendDelete);
      checkFinishedUploads();
    } else if (mp->status == Mountpoint::Ready) {
      mp->setStatus(Mountpoint::QueuedForScan);
      if (m_database) m_database->update(mp);
    } else if (mp->status == Mountpoint::Added) {
      // Filled in before the record is stored and copied into the message, so both carry the
      // address.
      mp->ip = FileSystem::GetIpForPath(mp->path);
      mp->setStatus(Mountpoint::AddingRemotely);
      if (m_database) m_database->update(mp);
      publishMountpointMessage(new MountpointMessage(MountpointMessage::CreateMountpoint, *mp, false));
    }
  }
  // Complements updateTick(): from 51 ms after the last push the queue goes out at once, and at 50
  // ms or less it waits for the timer.
  if (m_lastPush.elapsed() >= 51 && !m_pendingUpdates.isEmpty()) {
    pushUpdates();
    m_lastPush.restart();
  }
}

// The set merges repeated changes: five status changes between two pushes give one updated signal
// with the latest state.
void MountpointManager::queueUpdate(int id) {
  if (!m_byId.contains(id)) return;
  m_pendingUpdates.insert(id);
  if (m_updateTimer && !m_updateTimer->isActive()) m_updateTimer->start();
}

void MountpointManager::updateTick() {
  // Too early after the last push, the tick does nothing and the timer keeps running, so the ids
  // go out on a later tick.
  if (m_lastPush.elapsed() <= 50) return;
  if (!m_pendingUpdates.isEmpty()) {
    pushUpdates();
    m_lastPush.restart();
  }
}

void MountpointManager::pushUpdates() {
  // Works on a copy and empties the member first, since a slot connected to updated may queue more
  // ids while the loop runs.
  const QSet<int> pending = m_pendingUpdates;
  m_pendingUpdates.clear();
  for (int id : pending) {
    Mountpoint* mp = m_byId.value(id);
    if (!mp) continue;
    if (m_scheduleMode && !m_inPeriod && mp->status != Mountpoint::ScheduleWaiting) {
      // The observer would queue this folder again; the push sends it now.
      Mountpoint::StatusName old = mp->status;
      // Assigning the field directly bypasses the observer, so the worker has to be told by hand
      // on the next line.
      mp->status = Mountpoint::ScheduleWaiting;
      if (MountpointWorker* w = mw()) w->QueuedChange({id, old, mp->status});
    }
    emit updated(Mountpoint(*mp));
  }
  if (m_updateTimer) m_updateTimer->stop();
  checkForMaintanence();
}

// Announces maintenance once, when no present folder other than a sync folder is busy. One in
// Scanning or Uploading is enough to hold it back, while a missing folder does not count, as it
// might stay away for good.
void MountpointManager::checkForMaintanence() {
  if (m_maintenanceAnnounced) return;
  for (const Mountpoint* mp : qAsConst(m_records)) {
    if (mp->type == Mountpoint::Sync || !mp->present) continue;
    switch (mp->status) {
      case Mountpoint::ScheduleWaiting:
      case Mountpoint::Paused:
      case Mountpoint::AllGood:
      case Mountpoint::ScheduleRunning:
        break;
      default:
        return;
    }
  }
  m_maintenanceAnnounced = true;
  publishMountpointMessage(new MountpointMessage(MountpointMessage::StartMaintanence, -1));
}

// Waits until no folder is uploading, then reports one total. If folder 3 finished 10 files and
// folder 5 finished 2, the signal carries 12. Results of folders removed meanwhile are left out,
// and the table is emptied so the next round starts from nothing.
void MountpointManager::checkFinishedUploads() {
  for (const Mountpoint* mp : qAsConst(m_records)) {
    if (mp->status == Mountpoint::Uploading) return;
  }
  Count sum;
  for (auto it = m_finishedUploads.constBegin(); it != m_finishedUploads.constEnd(); ++it) {
    if (!m_byId.contains(it.key())) continue;
    sum.files += it.value().files;
    sum.bytes += it.value().bytes;
  }
  m_finishedUploads.clear();
  emit backup_finished(QStringLiteral("all"), sum);
}

// Pushes inside the loop, past the usual waiting time, so each cleared error count is shown at
// once.
void MountpointManager::cleanup() {
  for (Mountpoint* mp : qAsConst(m_records)) {
    mp->count.update(MountpointCount::UploadError, {0, 0});
    queueUpdate(mp->id);
    pushUpdates();
  }
}

// The order decides: a running upload wins over the schedule, and a folder without a schedule is
// AllGood whatever the period.
Mountpoint::StatusName MountpointManager::idleStatus(const Mountpoint* mp) const {
  if (mp->isUploading()) return Mountpoint::Uploading;
  if (mp->unscheduled) return Mountpoint::AllGood;
  return m_scheduleMode ? Mountpoint::ScheduleRunning : Mountpoint::ScheduleWaiting;
}

// Derives the status from what is left to do. With 3 files in total the folder is Uploading; with
// 0 it is Scanning if a scan runs, and otherwise idle. A report arriving late for a folder that is
// Stopping or Deleting is dropped, or it would overwrite that status.
void MountpointManager::uploadCounts(int tag, Count completed, Count total) {
  Mountpoint* mp = m_byId.value(tag);
  if (!mp || mp->status == Mountpoint::Stopping || mp->status == Mountpoint::Deleting) return;
  mp->count.update(MountpointCount::UploadQueued, {total.files, total.bytes});
  mp->count.update(MountpointCount::UploadCompleted, {completed.files, completed.bytes});
  Mountpoint::StatusName next = mp->status;
  if (total.files > 0)
    next = Mountpoint::Uploading;
  else if (m_scanning.contains(tag))
    next = Mountpoint::Scanning;
  else if (m_everStarted)
    next = mp->unscheduled ? Mountpoint::AllGood
                           : mp->status == Mountpoint::ScheduleWaiting ? Mountpoint::ScheduleWaiting
                                                                       : Mountpoint::ScheduleRunning;
  mp->setStatus(next);
}

// One folder may report several times before the round ends, so the counts add up. The check comes
// last, so that the report which ends the round is part of the total.
void MountpointManager::uploadsCompleted(int tag, Count count) {
  if (!m_byId.contains(tag)) return;
  Count& c = m_finishedUploads[tag];
  c.files += count.files;
  c.bytes += count.bytes;
  checkFinishedUploads();
}

// A repeated signal for a present folder has no effect. In schedule mode the folder is not started
// here; it waits and the worker is asked for the schedule, so that it does not run outside a
// period.
void MountpointManager::appeared(int id) {
  Mountpoint* mp = m_byId.value(id);
  if (!mp || mp->present) return;
  mp->present = true;
  if (m_scheduleMode) {
    mp->setStatus(Mountpoint::ScheduleWaiting);
    if (MountpointWorker* w = mw()) w->requestScheduleUpdate();
  } else if (mp->suspended) {
    m_log.info(QStringLiteral("Now present [%1] but still suspended").arg(mp->path));
  } else {
    m_log.info(QStringLiteral("Now present [%1]").arg(mp->path));
    m_startStopper.sendStart(*mp);
  }
  // Uses the same kind and path as warnGone(), now with a default Error, to mark the folder as
  // back.
  warn(mp, ScanManagerMessage::FolderGone, mp->path, Error());
  emit updated(Mountpoint(*mp));
}

// The flag is cleared before anything is sent, so the copies given to the starter and to updated
// already say the folder is missing.
void MountpointManager::disappeared(int id) {
  Mountpoint* mp = m_byId.value(id);
  if (!mp || !mp->present) return;
  mp->present = false;
  warnGone(mp);
  if (m_startStopper.isStarted(id)) m_startStopper.sendStop(*mp);
  emit updated(Mountpoint(*mp));
}

// Its backup stays as it was; the user is told, since nothing of the folder is backed up now.
void MountpointManager::warnGone(Mountpoint* mp) {
  warn(mp, ScanManagerMessage::FolderGone, mp->path,
       Error(Error::DoesNotExist, tr("The backup folder %1 cannot be found; its backup is kept as it was. "
                                     "Backup goes on once the folder is back.")
                                      .arg(mp->path)));
}

// Fills in an identity just while none is stored. If another volume appears at the same path, the
// record keeps the first identity, and rootPresent() goes on passing that one to the worker.
void MountpointManager::identified(int id, QString identity) {
  Mountpoint* mp = m_byId.value(id);
  if (!mp || identity.isEmpty() || mp->identity == identity) return;
  if (!mp->identity.isEmpty()) return;  // a stored identity changes only by the user's scan
  mp->identity = identity;
  if (m_database) m_database->update(mp);
}

void MountpointManager::scanRequested(int id) {
  Mountpoint* mp = m_byId.value(id);
  if (!mp) return;
  m_log.info(QStringLiteral("Scan requested : %1").arg(mp->path));
  if (!rootPresent(*mp)) {
    m_log.warn(QStringLiteral("Scan request discarded since root is not present"));
    // The folder's status has not changed, so the observer stays silent. The worker is told
    // directly that the scan it asked for is not running.
    if (MountpointWorker* w = mw()) w->QueuedChange({id, Mountpoint::Scanning, mp->status});
    return;
  }
  // Requests for local folders, or for folders under a schedule, end here without effect.
  if (mp->unscheduled && mp->location == FileSystem::Remote) {
    if (mp->suspended) {
      m_log.warn(QStringLiteral("Ingoring scan queue reqiest for suspended mountpoint [%1] %2").arg(id).arg(mp->path));
      return;
    }
    publishMountpointMessage(new MountpointMessage(MountpointMessage::StartScanning, *mp, false));
    mp->setStatus(Mountpoint::QueuedForScan);
  }
}

// Settles finished scans after a pause. An entry counts only if its number still equals the one in
// m_scanStarts: with 2 in m_scanDone and 3 in m_scanStarts another scan has begun since, and the
// folder must not be shown as idle.
void MountpointManager::stopScanningTick() {
  for (auto it = m_scanDone.begin(); it != m_scanDone.end();) {
    const int id = it.key();
    if (it.value() != m_scanStarts.value(id) || m_scanning.contains(id) || !m_byId.contains(id)) {
      ++it;
      continue;
    }
    // erase() returns the following entry, so the iterator is advanced by hand only in the branch
    // that skips.
    it = m_scanDone.erase(it);
    // The entry is gone, but the status stays as it is, or an idle status would replace Deleting.
    if (m_deleting.contains(id)) continue;
    Mountpoint* mp = m_byId.value(id);
    if (m_database) m_database->update(mp);
    if (m_everStarted) mp->setStatus(idleStatus(mp));
  }
  if (m_settleTimer) m_settleTimer->stop();
}

// Stores the list before applying it. If the write fails, the worker, m_scheduleMode and the
// records keep the previous schedule, and the error goes out with the schedules signal. An empty
// list switches schedule mode off.
void MountpointManager::setSchedulesPrivate(QList<MScheduler::MSchedulerPeriod> list, bool startNow) {
  if (!m_database || !m_database->isOpen()) {
    emit schedules(list, Error(Error::DatabaseError, QStringLiteral("mpm db is not active. cannot persist schedule change")));
    return;
  }
  QMultiHash<int, MScheduler::MSchedulerPeriod> stored;
  // Periods are kept under -1, since the schedule applies to the folders together and not to a
  // single one.
  for (const MScheduler::MSchedulerPeriod& p : list) stored.insert(-1, p);
  Error err = m_database->backupSchedule(stored);
  if (err.type() != Error::NoError)
    m_log.error(QStringLiteral("Unable to store the backup schedule : %1").arg(err.errorString()));
  else if (MountpointWorker* w = mw())
    w->SetSchedule(list);
  emit schedules(list, err);
  if (err.type() != Error::NoError) return;
  m_scheduleMode = !list.isEmpty();
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (list.isEmpty()) {
      mp->unscheduled = true;
      // A folder already running is not started again; it just gets a status that fits life
      // without a schedule.
      if (m_startStopper.isStarted(mp->id)) {
        mp->setStatus(mp->isUploading() ? Mountpoint::Uploading : Mountpoint::AllGood);
      } else if (startNow && mp->type != Mountpoint::Sync && !mp->suspended && mp->present) {
        mp->setStatus(Mountpoint::QueuedForScan);
        m_startStopper.sendStart(*mp);
      }
    } else {
      mp->unscheduled = false;
    }
    // Queued explicitly because a change of unscheduled alone does not run the observer, and the
    // GUI would not hear of it.
    queueUpdate(mp->id);
  }
}

void MountpointManager::setSchedules(QList<MScheduler::MSchedulerPeriod> schdule) { setSchedulesPrivate(schdule, true); }

// Reads from the database and not from memory, so the answer is what was really stored. The
// argument is ignored.
void MountpointManager::listSchedules(int) {
  if (!m_database || !m_database->isOpen()) {
    emit schedules({}, Error(Error::NotSetup, QStringLiteral("mpm db is not active")));
    return;
  }
  emit schedules(m_database->getSchedules().values(), Error());
}

void MountpointManager::scheduleStart() {
  // Set before folders are started, because pushUpdates() turns their status back to
  // ScheduleWaiting while this is false.
  m_inPeriod = true;
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (mp->type == Mountpoint::Sync || mp->suspended || !mp->present || m_startStopper.isStarted(mp->id)) continue;
    if (m_startStopper.sendStart(*mp)) {
      // Set only when the starter accepts the folder, so a refused one does not appear as queued.
      mp->setStatus(Mountpoint::QueuedForScan);
    } else {
      m_log.warn(QStringLiteral("Unable to start %1 for its scheduled period").arg(mp->path));
    }
  }
}

// Stops just the folders that are running; suspended, missing and sync folders are passed over.
// The waiting status is set before the stop, so the copy handed over carries it.
void MountpointManager::scheduleStop() {
  m_inPeriod = false;
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (mp->type == Mountpoint::Sync || mp->suspended || !mp->present || !m_startStopper.isStarted(mp->id)) continue;
    mp->setStatus(Mountpoint::ScheduleWaiting);
    if (!m_startStopper.sendStop(*mp)) m_log.warn(QStringLiteral("Unable to stop %1 after its period").arg(mp->path));
  }
}

// Brings the folders in line with the worker's view of the schedule, with both times in
// milliseconds since the epoch. A missing folder gets the new times for display but is neither
// started nor stopped.
void MountpointManager::scheduleNext(QPair<qint64, qint64> next, bool active) {
  m_inPeriod = active;
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (mp->type == Mountpoint::Sync || mp->suspended) continue;
    mp->schedule_start = QDateTime::fromMSecsSinceEpoch(next.first);
    mp->schedule_end = QDateTime::fromMSecsSinceEpoch(next.second);
    mp->schedule_active = active;
    if (!mp->present) continue;
    if (active) {
      if (m_startStopper.isStarted(mp->id)) continue;
      mp->setStatus(Mountpoint::QueuedForScan);
      if (!m_startStopper.sendStart(*mp))
        m_log.warn(QStringLiteral("Unable to start %1 for its scheduled period").arg(mp->path));
      continue;
    }
    // Outside every period of the schedule nothing of the folder goes up: a folder still
    // running from before the schedule was set (or from a period that ended unseen) stops,
    // and waits for the next period.
    mp->setStatus(Mountpoint::ScheduleWaiting);
    if (m_startStopper.isStarted(mp->id) && !m_startStopper.sendStop(*mp))
      m_log.warn(QStringLiteral("Unable to stop %1 until its scheduled period").arg(mp->path));
  }
}

// Patterns take effect in the matcher and the table first and are then stored whole. A failed
// store is logged, and the patterns still apply for this run.
void MountpointManager::addExcludes(int mountpointId, QStringList paths, bool immediate) {
  // Without the database the change could not be kept; the manager is not running.
  if (!m_database || !m_database->isOpen() || !m_excluder) return;
  for (const QString& p : paths) {
    if (p.trimmed().isEmpty()) continue;
    m_excluder->addExclude(p);
    m_excludeTable.insert(mountpointId, p);
  }
  Error err = m_database->excludeList(m_excludeTable);
  if (err.type() != Error::NoError) m_log.error(QStringLiteral("Unable to store excludes : %1").arg(err.errorString()));
  publishMountpointMessage(new MountpointMessage(MountpointMessage::AddExcludes, mountpointId, paths, immediate));
  // Checks all the folders, not just the given one, because a pattern may cover the root of
  // another. Such a folder is stopped and remembered in m_excludedAboveRoot, so that
  // removeExcludes() can find it again.
  for (Mountpoint* mp : qAsConst(m_records)) {
    if (!m_excluder->isExcluded(mp->path)) continue;
    mp->setStatus(Mountpoint::ExcludedAboveRoot);
    queueUpdate(mp->id);
    if (m_startStopper.isStarted(mp->id)) m_startStopper.sendStop(*mp);
    m_excludedAboveRoot.insert(mp->id);
  }
}

void MountpointManager::removeExcludes(int mountpointId, QStringList paths) {
  if (!m_database || !m_database->isOpen() || !m_excluder) return;
  for (const QString& p : paths) {
    m_excludeTable.remove(mountpointId, p);
    // The matcher is shared by every key: a pattern that another key still holds stays in it,
    // or files that entry excludes would be uploaded.
    bool held = false;
    for (const QString& v : qAsConst(m_excludeTable)) {
      if (v == p) held = true;
    }
    // If *.tmp stands under both -1 and 4, removing it for 4 leaves it in the matcher; removing it
    // for -1 as well takes it out.
    if (!held) m_excluder->removeExclude(p);
  }
  Error err = m_database->excludeList(m_excludeTable);
  if (err.type() != Error::NoError) {
    m_log.error(QStringLiteral("Unable to store excludes : %1").arg(err.errorString()));
    return;
  }
  publishMountpointMessage(new MountpointMessage(MountpointMessage::RemoveExcludes, mountpointId, paths, false));
  // A copy, because the loop removes ids from the member.
  const QSet<int> excluded = m_excludedAboveRoot;
  for (int id : excluded) {
    Mountpoint* mp = m_byId.value(id);
    // Another pattern may still cover the folder's root, and it then stays excluded and is not
    // started.
    if (!mp || m_excluder->isExcluded(mp->path)) continue;
    m_excludedAboveRoot.remove(id);
    mp->setStatus(Mountpoint::Ready);
    if (!m_startStopper.sendStart(*mp)) m_log.warn(QStringLiteral("Unable to start %1 after excludes").arg(mp->path));
  }
}

// Answers from the table in memory, whatever id is asked for, and so works without the database.
void MountpointManager::listExcludes(int) { emit excludes(m_excludeTable, Error()); }
