#pragma once

#include <QString>

#include "common/credentials.h"
#include "protocol/types/device.h"

class AbstractManager;
class MountpointWorker;

// Builds the backup managers of the upload, download, server-task and Finder-extension sides
// for the coordinator, on the coordinator's thread and without parent. The coordinator reaches
// them only as managers and through their slots and signals by name, so this library needs
// none of their classes. A null result means that side is not part of this build.
class BackupManagerFactory {
 public:
  virtual ~BackupManagerFactory() = default;

  virtual AbstractManager* createScanManager(bool includeHidden, const QString& databasePath);
  virtual AbstractManager* createNetworkManager(const Credentials& credentials, const Mftp::Device& device);
  virtual AbstractManager* createTaskmanager(const QString& dataFolder);
  virtual AbstractManager* createTaskManagerProxy();
  virtual AbstractManager* createUploadErrorManager();
  virtual AbstractManager* createDownloadmanager(int concurrentDownloads, qint64 downloadRate,
                                                 const QString& databaseFolder, const Credentials& credentials);
  virtual AbstractManager* createJobmanager(const QString& databaseFolder);
  virtual AbstractManager* createShellManager(const QString& deviceName, const QString& userName,
                                              const QString& language);
  virtual MountpointWorker* createMountpointWorker();
};
