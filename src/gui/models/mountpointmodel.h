#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

#include "backup/excludes/mexcluder.h"
#include "backup/folders/mountpoint.h"
#include "backup/schedule/mschedulerperiod.h"
#include "common/count.h"
#include "common/error.h"
#include "common/mlogger.h"

// The backup folders, one row each, as the folder manager reports them, and the way the windows
// ask that manager for anything about them: every request leaves as a signal, every answer comes
// back to a slot and shows as a change of the rows, the exclusions or the schedules. It also
// tells whether every folder is idle, which decides when the tray says "up to date" and when
// update checks run. GUI thread; the manager lives on the backup thread and is reached queued.
class MountpointModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit MountpointModel(QObject* parent = nullptr);

  // One row per folder; one row without a folder when there is none (the empty-list hint).
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  bool isIdle() const { return m_idle; }
  bool isPaused() const { return m_paused; }
  Error lockError() const { return m_lockError; }

  // Copies of the listed folders in row order, and their local paths.
  QList<Mountpoint> mountpoints() const;
  QStringList paths() const;
  // The folder of a row; null for an invalid index, a row out of range and the hint row.
  const Mountpoint* itemForIndex(const QModelIndex& index) const;
  // The folder's uploads under way as the upload engine counts them: (completed, total), both
  // empty when none is under way. The folder's own status may not know of them yet.
  QPair<Count, Count> uploadsUnderWay(int id) const { return m_uploads.value(id); }
  // The last error the manager reported for a folder (none once it is reported healthy again).
  Error folderError(int id) const { return m_errors.value(id); }
  // What the folder manager warns of for a folder (gone, a folder in it that cannot be read,
  // removals waiting for the user), the most pressing first; none when all is well.
  Error folderWarning(int id) const;
  // The user's answer to the question removalsQuestion asked.
  Q_INVOKABLE void answerHeldRemovals(int id, bool follow);
  // The excluded paths of a folder, as the manager last told them.
  QStringList excludes(int id) const;
  // The schedule periods last set or last answered by the manager.
  QList<MScheduler::MSchedulerPeriod> scheduleList() const { return m_schedules; }

  // Requests, as the windows make them. Those on a row do nothing for a row that does not exist.
  Q_INVOKABLE void deleteClicked(const QModelIndex& index);
  // DoesNotExist for a row that does not exist.
  Error pauseMountpoint(const QModelIndex& index);
  Q_INVOKABLE void scanRequested(const QModelIndex& index);
  void setSchedules(QList<MScheduler::MSchedulerPeriod> list);
  bool clearSchedules();
  void requestSchedules() { emit listSchedules(-42); }
  void requestExcludesAdded(int mountpointId, const QStringList& paths, bool immediate = false);
  void requestExcludesRemoved(int mountpointId, const QStringList& paths);

 signals:
  // Whether all backup folders are idle; sent when that changes.
  void idle(bool mountpoints_idle);
  // Towards the folder manager.
  void add(QString path, QString name);
  void del(Mountpoint mp);
  void scan(Mountpoint mp);
  void suspend(Mountpoint mp);
  void excludesAdded(int mountpointId, QStringList paths, bool immediate);
  void excludesRemoved(int mountpointId, QStringList paths);
  void listSchedules(int mountpoint);
  void set_schedules(QList<MScheduler::MSchedulerPeriod> schedule);
  // Towards the windows.
  void add_error(Error error);
  void schedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error);
  void excludesChanged(int mountpointId);
  // The whole exclude list, each time the manager reports it.
  void excludes(MExcluder::MExcludes excludes);
  void folderFailed(Mountpoint mp, Error error);
  // The folder lost all or most of its files at once: should its backup follow?
  void removalsQuestion(Mountpoint mp, int files, QString text);
  void heldRemovalsAnswered(int id, bool follow);

 public slots:
  void pause_toggled(bool paused);
  // The upload engine's count of a folder's uploads (see uploadsUnderWay).
  void setUploadsUnderWay(int id, Count completed, Count total);
  // The account-lock error shown in the rows; an empty error clears it.
  void setLockError(Error error);
  // Asks for a new backup folder at the path; the manager settles its name.
  void drop(QString path);
  // Reports of the folder manager.
  void list(QList<Mountpoint> mountpoints);
  void updated(Mountpoint mountpoint);
  void added(Mountpoint mountpoint, Error error);
  void deleted(Mountpoint mountpoint, Error error);
  void error(Mountpoint mountpoint, Error error);
  void excludeList(MExcluder::MExcludes exclude_list, Error error);
  void addExclude(int mountpointId, QStringList paths, bool immediate);
  void removeExclude(int mountpointId, QStringList paths, bool immediate);
  void gotschedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error);
  void folderWarning(Mountpoint mountpoint, int kind, QString path, Error warning);
  void removalsHeld(Mountpoint mountpoint, int files, QString text);
  // Changes made in an exclusions window: recorded here, then asked of the folder manager
  // (through excludesAdded/excludesRemoved, which the windows' file models also follow).
  void updateExcludes(MExcluder::MExcludes added, MExcluder::MExcludes removed);

 private:
  void put(const Mountpoint& mountpoint);
  void recount();
  void refreshAll();

  QMap<qint32, Mountpoint> m_rows;
  QHash<qint32, Error> m_errors;
  QHash<qint32, QPair<Count, Count>> m_uploads;
  QHash<qint32, QMap<int, Error>> m_warnings;  // by folder, then by kind
  MExcluder::MExcludes m_excludes;
  QList<MScheduler::MSchedulerPeriod> m_schedules;
  bool m_idle = true;
  bool m_paused = false;
  Error m_lockError;
  MLogger::Logger m_log;
};
