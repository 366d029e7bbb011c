#pragma once

#include "backup/coordinator/backupmanagerfactory.h"

// The managers of this build for the backup coordinator: network actions, server tasks, upload
// errors, downloads and download jobs, and the scan manager with its uploads through the
// process's upload engine. Also installs, once,
// the readers through which those managers understand each other's messages (each library reads
// the others' payloads only through them, so none links a library above it).
class ClientManagerFactory : public BackupManagerFactory {
 public:
  ClientManagerFactory();

  AbstractManager* createScanManager(bool includeHidden, const QString& databasePath) override;
  AbstractManager* createNetworkManager(const Credentials& credentials, const Mftp::Device& device) override;
  AbstractManager* createTaskmanager(const QString& dataFolder) override;
  AbstractManager* createUploadErrorManager() override;
  AbstractManager* createDownloadmanager(int concurrentDownloads, qint64 downloadRate, const QString& databaseFolder,
                                         const Credentials& credentials) override;
  AbstractManager* createJobmanager(const QString& databaseFolder) override;
  // The file manager extension's channel: the shell manager, which connects to the extension's
  // socket and asks the user on the GUI thread before a command adds or removes a backup
  // folder, and the proxy of its "view" and "share" commands.
  AbstractManager* createShellManager(const QString& deviceName, const QString& userName,
                                      const QString& language) override;
  AbstractManager* createTaskManagerProxy() override;

  static void installMessageReaders();
};
