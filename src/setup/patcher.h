#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTime>
#include <functional>

#include "backup/schedule/mschedulerperiod.h"
#include "common/error.h"
#include "common/filesystem.h"

// Carries the backup state of the previous client generation ("main.db" in the "db" folder and
// "schedule.xml" in the data folder) over into the backup-folder and scan databases, then moves
// "main.db" aside. All or nothing: the run writes into copies of the two databases and puts them
// in place only when everything is written; a failure or a killed process leaves both databases
// and "main.db" as they were, and the next start runs it again.
class Patcher : public QObject {
  Q_OBJECT

 public:
  struct PatchStats {
    QString version;
    QHash<QString, int> counters;  // "patch.stats.<name>"
    void add(const QString& name, int value);
    int value(const QString& name) const { return counters.value(QStringLiteral("patch.stats.") + name); }
  };

  Patcher(QString datafolder, QString syncfolder, QObject* parent = nullptr);

  bool needs_patch() const;
  bool move_old_db();
  // Finishes or undoes what a run killed while putting its results in place left behind.
  static void recover(const QString& dbfolder);

  static bool settings_is_set(const QString& key);
  static MScheduler::MSchedulerPeriod period_from_day(const QString& day, const QTime& start, const QTime& maxduration);
  static FileSystem::LocationType s_to_type(const QString& type);

  // Test hook, called after each folder written with the count so far: false stops the run
  // with a failure.
  void setFolderHook(std::function<bool(int)> hook) { m_folderHook = std::move(hook); }

 public slots:
  void start();

 signals:
  void progress(int mountpoint_done, int mountpoint_total, QString mountpoint_current);
  void finished(Patcher::PatchStats stats, Error err);

 private:
  Error run();
  void finish(const Error& err);

  QString m_dbfolder;
  QString m_schedulefile;
  QString m_syncfolder;
  QElapsedTimer m_timer;
  PatchStats m_stats;
  std::function<bool(int)> m_folderHook;
};

Q_DECLARE_METATYPE(Patcher::PatchStats)
