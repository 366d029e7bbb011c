#pragma once

#include <QList>
#include <QMultiHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "backup/excludes/mexcluder.h"
#include "backup/folders/mountpoint.h"
#include "backup/schedule/mschedulerperiod.h"
#include "common/error.h"
#include "common/mlogger.h"

// The backup folders, their weekly schedules and exclude lists in mm.db. Used from the thread
// that opened it. The two lists are rewritten whole, each rewrite in one transaction, so a
// failure part-way leaves the previous list in place.
class MountpointDatabase {
 public:
  struct BackupScheduleRow {
    qint32 mountpoint = -1;
    QString start_day;
    qint32 start_hour = 0;
    qint32 start_minute = 0;
    QString end_day;
    qint32 end_hour = 0;
    qint32 end_minute = 0;
  };
  struct ExcludesRow {
    qint32 mountpoint = -1;
    QString pattern;
  };

  // A connection name of its own, so that several instances may be open on one file.
  explicit MountpointDatabase(QString path);
  MountpointDatabase(QString path, QString connectionName);
  ~MountpointDatabase();
  MountpointDatabase(const MountpointDatabase&) = delete;
  MountpointDatabase& operator=(const MountpointDatabase&) = delete;

  // Creates or migrates the mountpoints table; no error when already open.
  Error open();
  // Closes and unregisters the connection; the instance cannot be opened again.
  Error close();
  bool isOpen() const;

  // New records owned by the caller. Transient statuses are brought back to where the folder
  // can start again: scans and uploads to Ready, deletions to DeleteQueue, creations to Added.
  QList<Mountpoint*> getAll(Error* error = nullptr);
  QMultiHash<int, MScheduler::MSchedulerPeriod> getSchedules(Error* error = nullptr);
  // Stored patterns plus, under -1, the folder that holds the data directory. Rows repeating
  // an earlier (folder, pattern) pair are deleted.
  MExcluder::MExcludes getExcludes(Error* error = nullptr);

  Error add(Mountpoint* mountpoint);
  Error rem(Mountpoint* mountpoint);
  Error update(Mountpoint* mountpoint);
  Mountpoint get(const QString& path);
  bool contains(const QString& path);

  Error backupSchedule(const QMultiHash<int, MScheduler::MSchedulerPeriod>& schedules);
  Error excludeList(MExcluder::MExcludes& excludes);

  Error initializeDatabase();

  QString connectionName() const { return m_connectionName; }

  // Test hook: the Nth row insert of a list rewrite (counting from 1) fails; 0 switches it off.
  void injectInsertFault(int nth) { m_faultAt = nth; }

  static MLogger::Logger logger();

 private:
  Error rewriteList(const QString& table, const QString& createTable, const QString& createCopy,
                    const std::function<QString(QSqlDatabase&)>& copyRows,
                    const std::function<QString(QSqlDatabase&)>& writeRows);
  bool faultNow();

  QString m_path;
  QString m_connectionName;
  QSqlDatabase m_database;
  bool m_closed = false;
  int m_faultAt = 0;
  int m_inserts = 0;
};
