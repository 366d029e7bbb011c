// The user's requests on backup folders: add, delete, pause and resume, scan.
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>

#include "backup/folders/foldername.h"
#include "backup/folders/mountidentity.h"
#include "backup/folders/mountpointdatabase.h"
#include "backup/folders/mountpointmanager.h"
#include "backup/scan/scanmanagermessage.h"
#include "backup/folders/mountpointworker.h"
#include "common/util.h"
#include "protocol/types/device.h"

using FolderName::isSafeSegment;

// Serves add and settleName alike: when it returns true, the refusal has already gone out through
// added, so the caller must return without a signal of its own. A null or closed database counts
// as stopped too.
bool MountpointManager::refusedWhileStopped(const QString& path, const QString& name) {
  // A stop under way drops the folders it holds and closes their database; a folder added
  // meanwhile would be half added, or written into a database that is gone.
  if (!m_stopped && !m_stopping && m_database && m_database->isOpen()) return false;
  const QString text = tr("Cannot add folders to backup when stopped");
  m_log.warn(text);
  emit added(Mountpoint(name, path, Mountpoint::Backup), Error(Error::NotAvailiable, text));
  return true;
}

// Cleans and checks the request, then asks the service for the device's folders; settleName ends
// the work when the listing arrives. Nothing is stored in this half, so a refusal has nothing to
// undo.
void MountpointManager::add(QString path, QString name) {
  if (refusedWhileStopped(path, name)) return;
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  // Trailing slashes must be gone by now: "/home/a/Pics//" has become "/home/a/Pics" and yields
  // "Pics", where a slash left at the end would yield an empty name. A path of "/" is empty here
  // and is refused below as not existing.
  if (name.isEmpty()) name = path.split(QLatin1Char('/')).last();
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  // The same accented letter can be one code point or a base letter with a combining accent. The
  // name comparisons further on ignore case but not this difference, so they need the composed
  // form.
  name = name.normalized(QString::NormalizationForm_C);
  auto refuse = [&](const Error& err) { emit added(Mountpoint(name, path, Mountpoint::Backup), err); };
  if (path.isEmpty() || !FileSystem::exists(path)) return refuse(Error(Error::DoesNotExist, QString()));
  // Folders are kept under their canonical path, so that one reached through a symbolic link
  // is scanned where it lies and compared with the others there.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  if (!canonical.isEmpty()) path = canonical;
  if (m_byPath.contains(path)) return refuse(Error(Error::AlreadyExists, tr("The folder is already added to backup")));
  if (!isSafeSegment(name))
    return refuse(Error(Error::InvalidRequest, tr("The folder name cannot be empty, \".\", \"..\" or hold \"/\"")));
  if (!isSafeSegment(m_deviceName))
    return refuse(Error(Error::InvalidRequest, tr("The device name cannot be used as a folder on the service")));
  if (Util::contains_illegal_ascii(name)) {
    const int at = Util::index_of_invalid_ascii(name);
    if (at <= 0) return refuse(Error(Error::InvalidRequest, tr("The folder contains one or more invalid characters")));
    return refuse(Error(Error::InvalidRequest, tr("The folder contains an invalid character: [%1]").arg(name.at(at))));
  }
  if (Util::contains_emojii(name)) m_log.warn(QStringLiteral("The folder name holds an emoji: %1").arg(name));
  if (name.length() >= 64)
    return refuse(Error(Error::UnkownError, tr("The name of the folder added cannot be longer then 64 characters")));
  // With a backup of /home/a/docs, both /home/a/docs/x (below) and /home/a (above) are refused,
  // since either way files would be in two backups. A sync folder refuses just what lies inside
  // it: with /home/a/sync synced, /home/a may be backed up and /home/a/sync/x may not.
  for (const Mountpoint* other : qAsConst(m_records)) {
    const bool below = Util::is_part_of_path(other->path, path);
    const bool above = Util::is_part_of_path(path, other->path);
    if (!below && !above) continue;
    if (other->type == Mountpoint::Sync) {
      if (below)
        return refuse(Error(Error::ConflictError,
                            tr("The folder is located in your sync folder and can’t be added to your backup. All "
                               "files and folder inside the sync folder are automatically uploaded and synchronized "
                               "between all your registered devices.")));
      continue;
    }
    return refuse(
        Error(Error::ConflictError, tr("The path is in conflict with an existing backup : %1 %2").arg(path, other->path)));
  }
  // The listing may come back after the manager is destroyed; the guarded pointer is null then and
  // the answer is dropped. Path and name are captured by value, as this call has returned by that
  // time.
  QPointer<MountpointManager> self(this);
  const QString devicePath = QLatin1Char('/') + m_userName + QLatin1Char('/') + m_deviceName;
  m_lister(devicePath, [self, path, name](QByteArray body, Error err) {
    if (self) self->settleName(path, name, body, err);
  });
}

// Second half of add. It ends in one of three ways: added with an error, added with the stored
// record, or new_name_please when another local backup holds the name.
void MountpointManager::settleName(const QString& path, const QString& name, const QByteArray& body,
                                   const Error& err) {
  // The service answered after the backup began to stop.
  if (refusedWhileStopped(path, name)) return;
  if (err.type() != Error::NoError) {
    m_log.warn(QStringLiteral("Listing the device failed: %1").arg(err.errorString()));
    emit added(Mountpoint(name, path, Mountpoint::Backup),
               Error(Error::UnkownError,
                     tr("Unable to check server state prior to adding folder to backup. Please try again later")));
    return;
  }
  QXmlStreamReader reader(body);
  // Stays the user's name when the body holds no device element or no remote folder matches. With
  // "Photos" on the service, a request for "photos" goes on as "Photos", so that both sides keep
  // one spelling.
  QString candidate = name;
  if (reader.readNextStartElement() && reader.name() == QLatin1String("device")) {
    Mftp::Device device(reader);
    for (const Mftp::Mountpoint& remote : device.mountpoints) {
      if (remote.name.compare(candidate, Qt::CaseInsensitive) == 0) {
        // The service's own spelling, unless it could name another folder there.
        if (isSafeSegment(remote.name)) candidate = remote.name;
        break;
      }
    }
  }
  const QString result = get_name_(candidate);
  if (result.isEmpty()) {
    QPointer<MountpointManager> self(this);
    // The add ends here without an added signal. The callback may be called much later, so it goes
    // through a guarded pointer; it posts a fresh add, which repeats the checks and the listing
    // with the new name.
    emit new_name_please(path, name, tr("The name we attempted to use was '%1', but this name was already taken").arg(name),
                         [self](QString p, QString n) {
                           if (self) QMetaObject::invokeMethod(self, "add", Qt::QueuedConnection, Q_ARG(QString, p), Q_ARG(QString, n));
                         });
    return;
  }
  if (result != name) m_log.debug(QStringLiteral("Using the name %1 in place of %2").arg(result, name));
  Error e = add_(result, path);
  if (e.type() != Error::NoError) {
    emit added(Mountpoint(result, path, Mountpoint::Backup), e);
    return;
  }
  emit added(Mountpoint(*m_byPath.value(path)), Error());
  QMetaObject::invokeMethod(this, "tick", Qt::QueuedConnection);
}

// An empty result means the name is taken. Case is ignored, so "photos" is taken when a backup
// "Photos" exists; the name of a sync folder does not count.
QString MountpointManager::get_name_(QString name) const {
  for (const Mountpoint* mp : m_records) {
    if (mp->type == Mountpoint::Sync) continue;
    if (mp->name.compare(name, Qt::CaseInsensitive) == 0) return QString();
  }
  while (name.endsWith(QLatin1Char(' '))) name.chop(1);
  return name;
}

// The database goes first: if it refuses, no container holds the record yet and deleting it is
// enough. The three containers then share one pointer, which stop frees through m_records, so a
// record must enter or leave them together.
Error MountpointManager::add_(QString name, QString path) {
  if (name.length() >= 64)
    return Error(Error::UnkownError, tr("The name of the folder added cannot be longer then 64 characters"));
  auto* mp = new Mountpoint(name, path, Mountpoint::Backup);
  mp->device = m_deviceName;
  Error err = m_database->add(mp);
  if (err.type() != Error::NoError) {
    delete mp;
    return err;
  }
  m_records.append(mp);
  m_byPath.insert(mp->path, mp);
  m_byId.insert(mp->id, mp);
  if (MountpointWorker* w = mw()) w->Watch(mp);
  mp->setStatusObserver(m_observer);
  return Error();
}

// Takes the record out of the containers without freeing it, because the callers still read its
// fields and then delete it themselves. The signals go out first, while the record can still be
// looked up.
void MountpointManager::removeRecord(Mountpoint* mp) {
  // A folder no longer backed up has no trouble left to tell.
  for (int kind : {ScanManagerMessage::FolderGone, ScanManagerMessage::FolderUnreadable,
                   ScanManagerMessage::RemovalsHeld, ScanManagerMessage::RemovalsWaiting,
                   ScanManagerMessage::NamesNotUtf8})
    emit folderWarning(Mountpoint(*mp), kind, mp->path, Error());
  m_byId.remove(mp->id);
  m_byPath.remove(mp->path);
  m_records.removeAll(mp);
}

void MountpointManager::finish_creating_mountpoint(Mountpoint copy, Error err) {
  Mountpoint* mp = m_byPath.value(copy.path);
  if (!mp) return;
  mp->setStatus(err.type() != Error::NoError ? Mountpoint::AddError : Mountpoint::Ready);
  if (err.type() != Error::NoError) {
    removeRecord(mp);
    // The record is out of the containers but still alive: the database, the worker and the error
    // signal need its fields, so the delete comes last. Unwatch copies path and id, so its queued
    // entry outlives the record.
    Error e = m_database ? m_database->rem(mp) : Error();
    if (e.type() != Error::NoError) m_log.warn(QStringLiteral("Unable to remove %1 : %2").arg(mp->path, e.errorString()));
    if (MountpointWorker* w = mw()) w->Unwatch(mp);
    emit error(Mountpoint(*mp), Error(Error::DatabaseError, QStringLiteral("Unable to add mountpoint : %1").arg(err.errorString())));
    delete mp;
  } else {
    Error e = m_database ? m_database->update(mp) : Error(QStringLiteral("No database"));
    if (e.type() != Error::NoError) {
      emit error(Mountpoint(*mp),
                 Error(Error::DatabaseError, QStringLiteral("Unable to update database after remote add : %1").arg(e.errorString())));
    } else {
      // Exclusion is tested first, so an excluded folder is not started in either mode. Otherwise
      // a folder starts at once when there is no schedule, and waits for a period to be announced
      // when there is one.
      mp->unscheduled = !m_scheduleMode;
      if (m_excluder && m_excluder->isExcluded(mp->path)) {
        mp->setStatus(Mountpoint::ExcludedAboveRoot);
        m_excludedAboveRoot.insert(mp->id);
      } else if (mp->unscheduled) {
        m_startStopper.sendStart(*mp);
      } else {
        mp->setStatus(Mountpoint::ScheduleWaiting);
        if (MountpointWorker* w = mw()) w->requestScheduleUpdate();
      }
      emit updated(Mountpoint(*mp));
      if (MountpointWorker* w = mw()) w->Watch(mp);
    }
  }
  administrative();
}

void MountpointManager::del(Mountpoint m) {
  if (m_stopped) {
    m_log.warn(QStringLiteral("Cannot delete %1 while not running").arg(m.path));
    emit deleted(m, Error(Error::NotSetup, QStringLiteral("Not running")));
    return;
  }
  if (m_deleting.contains(m.id)) {
    m_log.warn(QStringLiteral("Deletion of %1 already under way").arg(m.path));
    emit deleted(m, Error(Error::AlreadyExists, QStringLiteral("Duplicate mountpoint")));
    return;
  }
  Mountpoint* mp = m_byPath.value(m.path);
  if (!mp) {
    m_log.warn(QStringLiteral("No such mountpoint to delete %1").arg(m.path));
    emit deleted(m, Error(Error::DoesNotExist, QStringLiteral("No such mountpoint")));
    return;
  }
  mp->setStatus(Mountpoint::DeleteQueue);
  Error e = m_database ? m_database->update(mp) : Error(QStringLiteral("No database"));
  if (e.type() != Error::NoError) {
    m_log.debug(QStringLiteral("Unable to store the deletion of %1 : %2").arg(mp->path, e.errorString()));
    emit error(Mountpoint(*mp), Error(QStringLiteral("Unable to start deleting mp")));
    return;
  }
  emit updated(Mountpoint(*mp));
  QMetaObject::invokeMethod(this, "tick", Qt::QueuedConnection);
}

// The entry in m_deleting is what makes an answer count, so a second or stray answer for the same
// id changes nothing. A failed deletion just frees the id and leaves record and row in place.
void MountpointManager::finish_deleting_mountpoint(Mountpoint copy, Error err) {
  if (!m_deleting.contains(copy.id)) {
    m_log.warn(QStringLiteral("Deletion of %1 was not under way").arg(copy.path));
    return;
  }
  m_deleting.remove(copy.id);
  if (err.type() == Error::NoError) {
    Mountpoint* mp = m_byPath.value(copy.path);
    Error e = mp && m_database ? m_database->rem(mp) : Error();
    if (e.type() != Error::NoError) {
      emit deleted(copy, Error(QStringLiteral("The mountpoint could not be removed from the database : %1").arg(e.errorString())));
    } else if (mp) {
      removeRecord(mp);
      m_scanDone.remove(mp->id);
      m_pendingUpdates.remove(mp->id);
      delete mp;
    }
    emit deleted(copy, e);
  }
  administrative();
}

// Turns round the state found in the request: m.suspended false pauses, true resumes. As it is
// taken from the copy and not from the live record, the same request delivered twice sets the same
// value and does not flip it back.
void MountpointManager::suspend(Mountpoint m) {
  const bool resume = m.suspended;
  Mountpoint* mp = m_byPath.value(m.path);
  if (!mp) {
    m_log.warn(QStringLiteral("No such mountpoint to suspend %1").arg(m.path));
    return;
  }
  mp->suspended = !m.suspended;
  Error e = m_database ? m_database->update(mp) : Error(QStringLiteral("No database"));
  if (e.type() != Error::NoError) {
    mp->suspended = m.suspended;
    m_log.error(QStringLiteral("Unable to store the pause of %1 : %2").arg(mp->path, e.errorString()));
    return;
  }
  mp->count.update(MountpointCount::Total, {0, 0});
  const int id = mp->id;
  if (!resume) {
    // A running folder reports its pause once the managers have acknowledged the stop; the
    // callback holds the id, since the record may be deleted by then. A folder that is not running
    // has no acknowledgement to wait for, so its update is queued now.
    if (m_startStopper.isStarted(id)) {
      if (!m_startStopper.sendStop(*mp, [this, id] {
            queueUpdate(id);
            pushUpdates();
          }))
        m_log.warn(QStringLiteral("Unable to stop %1").arg(mp->path));
    } else {
      queueUpdate(id);
    }
  } else if (m_scheduleMode) {
    mp->setStatus(Mountpoint::ScheduleWaiting);
    if (MountpointWorker* w = mw()) w->requestScheduleUpdate();
  } else {
    mp->setStatus(Mountpoint::QueuedForScan);
    if (!m_startStopper.sendStart(*mp)) m_log.warn(QStringLiteral("Unable to start %1").arg(mp->path));
  }
  pushUpdates();
}

void MountpointManager::scan(Mountpoint m) {
  if (m_scheduleMode && !m_startStopper.isStarted(m.id)) {
    m_log.warn(QStringLiteral("Not scanning %1 outside its scheduled period").arg(m.path));
    return;
  }
  Mountpoint* mp = m_byId.value(m.id);
  if (!mp) return;
  if (mp->suspended) {
    m_log.warn(QStringLiteral("Not scanning suspended %1").arg(mp->path));
    return;
  }
  // The user says the folder is the one to back up: the file system holding it now becomes
  // its identity.
  MountpointWorker* w = mw();
  // An empty folder keeps its old identity, as does one whose identity comes back empty. Adopting
  // the file system under an unmounted volume would make the bare mount point pass for the folder.
  if (w && FileSystem::exists(mp->path) && MountIdentity::listsEntries(mp->path)) {
    const QString identity = w->identityOf(mp->path);
    if (!identity.isEmpty() && identity != mp->identity) {
      mp->identity = identity;
      if (m_database) m_database->update(mp);
      // The worker compares against its own copy of the identity, so without this it would go on
      // looking for the old one.
      w->Watch(mp);
    }
  }
  mp->setStatus(Mountpoint::QueuedForScan);
  publishMountpointMessage(new MountpointMessage(MountpointMessage::StartScanning, m, false));
}
