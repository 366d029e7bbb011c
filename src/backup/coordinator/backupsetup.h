#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <memory>

#include "backup/coordinator/defaultfolder.h"
#include "backup/coordinator/mautosetup.h"
#include "backup/folders/mountpoint.h"
#include "common/error.h"
#include "common/mlogger.h"

class MNetworkAccessManager;
class MountpointDatabase;
namespace Mftp {
class NetworkRequest;
}

// The backup share of first-time set-up: clears the old databases, stores the default
// excludes and the chosen folders, creates each folder on the service (restoring one the
// service holds as deleted) and reports once through `completed`. Runs on its owner's thread.
class BackupSetup : public QObject {
  Q_OBJECT

 public:
  struct Database {
    QString path;
  };
  struct Action {
    Mountpoint mountpoint;
    std::unique_ptr<Mftp::NetworkRequest> request;
    DefaultFolder folder;
    int restores = 0;
  };
  // A service that keeps answering "deleted" is asked to restore a folder this often; the
  // folder then stays to be created by the backup-folder manager.
  static constexpr int MaxRestores = 3;

  BackupSetup(QString deviceName, QString databaseFolder, QObject* parent = nullptr);
  ~BackupSetup() override;

  const QList<Database>& databases() const { return m_databases; }

 public slots:
  void start(QList<DefaultFolder> folders, QMultiHash<int, DefaultExclude> defaulexcludes = {});

 signals:
  void completed(Error err);

 private slots:
  void create_finished(int id);

 private:
  void pushFinished();
  void completedWithErrors(const Error& err);
  void track(std::unique_ptr<Action> action);

  QString m_databasePath;
  QList<Database> m_databases;
  QString m_deviceName;
  std::shared_ptr<MNetworkAccessManager> m_network;
  std::unique_ptr<MountpointDatabase> m_database;
  QHash<int, Action*> m_pending;
  QStringList m_refused;
  QStringList m_missing;  // chosen folders that are not there
  MLogger::Logger m_log;
};
