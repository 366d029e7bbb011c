/*
 * Starts the backup from fresh databases and registers the chosen folders, first locally and then
 * on the service. start() deletes the old database files, opens a new one, writes the excludes
 * and, for each usable folder, adds a mountpoint and sends a create request. Replies arrive in
 * create_finished(), which marks the mountpoint Ready, asks for a restore or only logs the
 * failure. Once m_pending is empty, pushFinished() has the database closed and completed()
 * emitted.
 */
#include "backup/coordinator/backupsetup.h"

#include <QFileInfo>

#include "backup/folders/foldername.h"
#include "backup/folders/mountpointdatabase.h"
#include "common/filesystem.h"
#include "common/mnetworkaccessmanager.h"
#include "protocol/core/factories.h"
#include "protocol/core/serverpath.h"
#include "protocol/tasks/mountpointtasks.h"

BackupSetup::BackupSetup(QString deviceName, QString databaseFolder, QObject* parent)
    : QObject(parent),
      m_databasePath(databaseFolder + QStringLiteral("/mm.db")),
      m_deviceName(std::move(deviceName)),
      m_network(std::make_shared<MNetworkAccessManager>()),
      m_log(MLogger::logger(QStringLiteral("BackupSetup"))) {
  // The first entry is the same file as m_databasePath, so start() deletes it before opening it
  // afresh.
  for (const char* file : {"/mm.db", "/sm.db", "/um.db", "/dlc.db", "/dlq.db", "/dl.db", "/jobs.db"})
    m_databases.append({databaseFolder + QLatin1String(file)});
}

BackupSetup::~BackupSetup() {
  // Requests still pending are deleted here, while m_network, whose raw pointer they were created
  // with, still exists.
  qDeleteAll(m_pending);
  if (m_database) m_database->close();
}

void BackupSetup::start(QList<DefaultFolder> folders, QMultiHash<int, DefaultExclude> excludes) {
  // Checked before anything is deleted, so a refused device name leaves the existing databases in
  // place.
  if (!FolderName::isSafeSegment(m_deviceName))
    return completedWithErrors(Error(Error::InvalidRequest, QStringLiteral("The device name cannot be used: %1").arg(m_deviceName)));
  m_refused.clear();
  m_missing.clear();
  // Each database with the companions SQLite leaves beside it: a stale journal would be rolled
  // back into the new file.
  for (const Database& db : qAsConst(m_databases)) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
      const QString path = db.path + QLatin1String(suffix);
      if (!FileSystem::exists(path)) continue;
      // A directory under one of these names is not removed but ends the set-up, as does a failed
      // removal; files cleared earlier in the loop stay deleted.
      if (!QFileInfo(path).isFile() || !FileSystem::remove(path, true))
        return completedWithErrors(Error(Error::AlreadyExists, QStringLiteral("Unable to remove existing database %1").arg(path)));
      m_log.debug(QStringLiteral("cleared existing database %1").arg(path));
    }
  }
  m_database = std::make_unique<MountpointDatabase>(m_databasePath);
  Error err = m_database->open();
  if (err.type() != Error::NoError) {
    m_log.warn(QStringLiteral("Unable to open database %1").arg(err.errorString()));
    return completedWithErrors(err);
  }
  MExcluder::MExcludes table;
  for (const DefaultExclude& e : excludes) {
    // The incoming keys are dropped: each pattern that is not blank is stored under -1.
    if (!e.pattern.trimmed().isEmpty()) table.insert(-1, e.pattern);
  }
  err = m_database->excludeList(table);
  if (err.type() != Error::NoError) return completedWithErrors(err);
  m_log.trace(QStringLiteral("added %1 excludes").arg(table.size()));
  // Without folders the set-up still succeeds, as the new database and its excludes are already
  // written.
  if (folders.isEmpty()) return completedWithErrors(Error());

  while (!folders.isEmpty()) {
    DefaultFolder folder = folders.takeFirst();
    const QString chosen = folder.path;
    // canonicalFilePath() resolves symbolic links and returns an empty string for a path that does
    // not exist, so the messages below use the saved original.
    folder.path = QFileInfo(folder.path).canonicalFilePath();
    if (folder.path.isEmpty() || !FileSystem::exists(folder.path)) {
      // Said, not dropped without a word: the user chose it.
      m_log.warn(QStringLiteral("Default folder does not exist [%1]").arg(chosen));
      m_missing.append(chosen);
      continue;
    }
    if (!FolderName::isSafeSegment(folder.name) || folder.name.length() >= 64) {
      m_log.warn(QStringLiteral("Refusing folder name [%1] for %2").arg(folder.name, folder.path));
      m_refused.append(folder.name);
      continue;
    }
    Mountpoint mp(folder.name, folder.path, Mountpoint::Backup);
    mp.device = m_deviceName;
    err = m_database->add(&mp);
    if (err.type() != Error::NoError) {
      m_log.warn(QStringLiteral("Unable to insert mountpoint into database : %1").arg(err.errorString()));
      continue;
    }
    auto action = std::make_unique<Action>();
    // Copied after add(), which gets mp by pointer, so anything it fills in reaches the later
    // update().
    action->mountpoint = mp;
    action->folder = folder;
    action->request.reset(Mftp::CreateMountpoint(Mftp::ServerPath(m_deviceName, folder.name, QString()), m_network.get()));
    track(std::move(action));
  }
  // Reports at once when no request was sent, for instance because each folder was missing or
  // refused.
  pushFinished();
}

void BackupSetup::track(std::unique_ptr<Action> action) {
  Mftp::NetworkRequest* request = action->request.get();
  connect(request, &Mftp::NetworkRequest::finished, this, &BackupSetup::create_finished);
  m_pending.insert(request->id(), action.release());
}

void BackupSetup::create_finished(int id) {
  Action* action = m_pending.take(id);
  if (!action) {
    m_log.error(QStringLiteral("Create_finished for unknown request %1").arg(id));
    return;
  }
  std::unique_ptr<Action> done(action);
  const Error err = done->request->error();
  // The create request carries restores = 0 and its restores carry 1, 2 and 3. If the third
  // restore also answers Incomplete, 3 < 3 fails and the folder falls through to the logged
  // failure. The new action is tracked before pushFinished() runs below, so m_pending is not empty
  // and completion waits for it.
  if (err.type() == Error::Incomplete && done->restores < MaxRestores) {
    m_log.warn(QStringLiteral("backup folder is deleted on remote. starting restore"));
    Mftp::ServerPath path;
    path.device = m_deviceName;
    path.mountpoint = done->mountpoint.name;
    path.local_root = done->mountpoint.path;
    auto next = std::make_unique<Action>();
    next->mountpoint = done->mountpoint;
    next->folder = done->folder;
    next->restores = done->restores + 1;
    next->request.reset(Mftp::RestoreMountpoint(path, m_network.get()));
    track(std::move(next));
  } else if (err.type() != Error::NoError) {
    m_log.trace(QStringLiteral("Unable to create %1 on the service: %2").arg(done->mountpoint.path, err.errorString()));
  } else {
    done->mountpoint.setStatus(Mountpoint::Ready);
    Error e = m_database ? m_database->update(&done->mountpoint) : Error();
    if (e.type() != Error::NoError) m_log.warn(QStringLiteral("Error updating mp after remote add : %1").arg(e.errorString()));
  }
  // The finished request object is deleted with its action, after its signal has returned.
  done->request.release()->deleteLater();
  pushFinished();
}

void BackupSetup::pushFinished() {
  if (!m_pending.isEmpty()) return;
  QStringList why;
  if (!m_missing.isEmpty())
    why << tr("These folders do not exist: %1").arg(m_missing.join(QStringLiteral(", ")));
  if (!m_refused.isEmpty()) why << tr("These folder names cannot be used: %1").arg(m_refused.join(QStringLiteral(", ")));
  // A missing folder decides the error type even if names were refused too: missing "/a" and
  // refused "b" give DoesNotExist, with both sentences joined by a full stop.
  completedWithErrors(why.isEmpty() ? Error() : Error(m_missing.isEmpty() ? Error::InvalidRequest : Error::DoesNotExist,
                                                      why.join(QStringLiteral(". "))));
}

void BackupSetup::completedWithErrors(const Error& err) {
  if (m_database) {
    m_database->close();
    m_database.reset();
  }
  emit completed(err);
}
