/*
 * Default versions of the virtual creation calls: scanning and the mountpoint worker get real
 * objects, while the network, task, upload-error, download, job and shell calls answer null unless
 * a subclass overrides them.
 */
#include "backup/coordinator/backupmanagerfactory.h"

#include "backup/folders/mountpointworker.h"
#include "backup/scan/scanmanager.h"

AbstractManager* BackupManagerFactory::createScanManager(bool includeHidden, const QString& databasePath) {
  // The manager owns its worker; uploads leave once an upload engine is given to the worker.
  return new ScanManager(new ScanManagerWorker(includeHidden, databasePath));
}
// The parameters are unnamed because this default reads neither of them; a caller has to test the
// result for null before using it.
AbstractManager* BackupManagerFactory::createNetworkManager(const Credentials&, const Mftp::Device&) { return nullptr; }
AbstractManager* BackupManagerFactory::createTaskmanager(const QString&) { return nullptr; }
AbstractManager* BackupManagerFactory::createTaskManagerProxy() { return nullptr; }
AbstractManager* BackupManagerFactory::createUploadErrorManager() { return nullptr; }
AbstractManager* BackupManagerFactory::createDownloadmanager(int, qint64, const QString&, const Credentials&) {
  return nullptr;
}
AbstractManager* BackupManagerFactory::createJobmanager(const QString&) { return nullptr; }
AbstractManager* BackupManagerFactory::createShellManager(const QString&, const QString&, const QString&) {
  return nullptr;
}
MountpointWorker* BackupManagerFactory::createMountpointWorker() { return new MountpointWorker(); }
