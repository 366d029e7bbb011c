#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "backup/folders/mountidentity.h"
#include "backup/folders/mountpoint.h"
#include "backup/folders/scanplanner.h"
#include "backup/schedule/mschedulerperiod.h"
#include "common/mlogger.h"
#include "managers/abstractmanagerworker.h"
#include "platform/volumes.h"

// The presence record of one watched backup folder.
struct MountpointWatch {
  QString path;
  qint32 missing = 0;
  qint32 id = -1;
  FileSystem::LocationType location = FileSystem::Invalid;
  qint64 last_check = 0;
  // The mount identity the root must have to count as present; empty until it is known.
  QString identity;

  bool operator==(const MountpointWatch& o) const { return id == o.id; }
};

// When the weekly schedule opens and closes. Periods open the schedule for every folder.
class MountpointScheduler {
 public:
  struct Item {
    bool started = false;
  };

  void add(int id);
  void remove(int id);
  // Sorted by where their start falls from `now` on.
  void set(const QList<MScheduler::MSchedulerPeriod>& periods, qint64 now);
  void reset_check_time() { last_check = 0; }
  bool has_schedules() const { return !periods.isEmpty(); }
  bool has_updates() const { return pending_update; }
  bool is_scheduled() const { return current_start != 0; }
  bool can_check(qint64 now);
  void for_each_mountpoint(const std::function<void(int, std::shared_ptr<Item>)>& fn);

  qint64 last_check = 0;
  bool pending_update = false;
  bool in_period = false;
  QList<MScheduler::MSchedulerPeriod> periods;
  qint64 next_start = 0;
  qint64 next_end = 0;
  qint64 current_start = 0;
  qint64 current_end = 0;
  QHash<int, std::shared_ptr<Item>> items;
};

// The backup-folder manager's worker: watches whether each active folder's root is present,
// opens and closes the weekly schedule and asks for periodic rescans of network folders. The
// manager's thread only queues work (under the queue lock); results leave as signals.
class MountpointWorker : public AbstractManagerWorker {
  Q_OBJECT

 public:
  using Clock = std::function<qint64()>;                        // milliseconds since 1970
  using VolumeSource = std::function<Platform::VolumeTable()>;  // the mount table now
  using ChangeListener = std::function<void(const MountpointStateChange&)>;
  static constexpr qint64 Week = 604800;

  explicit MountpointWorker(QObject* parent = nullptr);
  ~MountpointWorker() override;

  // Set before the thread starts; tests use their own clock, mount table and uuid folder.
  void setClock(Clock clock);
  void setVolumeSource(VolumeSource source);
  void setUuidRoot(const QString& root);
  ScanPlanner& planner() { return m_planner; }
  // Any thread: the clock, mount table and uuid folder are set before the thread starts.
  bool rootPresent(const QString& path, const QString& identity) const;
  QString identityOf(const QString& path) const;

  // Manager thread, under the queue lock.
  void Watch(Mountpoint* mountpoint);
  void Unwatch(Mountpoint* mountpoint);
  void SetSchedule(const QList<MScheduler::MSchedulerPeriod>& periods);
  void requestScheduleUpdate();
  void QueuedChange(const MountpointStateChange& change);

  // Each period as (start, end) in milliseconds, resolved from `now`; a period under way whose
  // start resolves after its end is moved a week back, one already over a week ahead. Sorted
  // by start.
  static QList<QPair<qint64, qint64>> to_ts_pairs(qint64 now, const QList<MScheduler::MSchedulerPeriod>& periods);

 signals:
  void next_schedule(QPair<qint64, qint64> ts, bool active);
  void schedule_stopped();
  void schedule_started();
  void needs_scan(int id);
  void disappeared(int id);
  void reappeared(int id);
  // A folder without a stored mount identity was seen with entries on this file system.
  void identified(int id, QString identity);

 protected:
  void schedule() override;
  bool readyToStop() override { return true; }

  void do_schedule_check(qint64 now);
  void do_schedule_update(qint64 now);
  void do_exists_check(qint64 now);
  void do_scan_check(qint64 now);

 private:
  MountpointWatch watchFor(const Mountpoint* mp) const;

  ScanPlanner m_planner;
  QHash<QString, MountpointWatch> m_watches;
  QList<MountpointWatch> m_toStart;
  QList<MountpointWatch> m_toStop;
  QList<QList<MScheduler::MSchedulerPeriod>> m_scheduleQueue;
  QList<MountpointStateChange> m_changes;
  QList<ChangeListener> m_listeners;
  MountpointScheduler m_scheduler;
  bool m_updateRequested = false;
  Clock m_clock;
  VolumeSource m_volumes;
  // Worker thread only: the live table, read again only after a mount change, unless a test
  // gives its own source.
  bool m_liveVolumes = true;
  MountIdentity::LiveMounts m_liveMounts;
  QString m_uuidRoot;
  MLogger::Logger m_log;
};

