/*
 * Passes the create calls on to ClientManagers, except for the scan manager, which is put together
 * here from a worker and an upload bridge. Constructing a factory installs the message readers
 * first, so they are in place before a manager it creates can receive a message.
 */
#include "app/clientmanagerfactory.h"

#include "backup/scan/scanmanager.h"
#include "backup/scan/scanmanagerworker.h"
#include "backup/scan/scanuploadbridge.h"

#include <mutex>

#include "app/clientmanagers.h"

ClientManagerFactory::ClientManagerFactory() { installMessageReaders(); }

AbstractManager* ClientManagerFactory::createScanManager(bool includeHidden, const QString& databasePath) {
  auto* worker = new ScanManagerWorker(includeHidden, databasePath);
  // The worker already belongs to its own thread, so the bridge is moved there first and only
  // then made the worker's child: it answers in the scanning thread and goes with the worker.
  auto* bridge = new ScanUploadBridge;
  // Qt moves only objects without a parent and refuses a parent that lives in another thread, so
  // swapping these two lines would break both steps.
  bridge->moveToThread(worker);
  bridge->setParent(worker);
  // Set before the manager gets the worker, so the worker has its uploader from the start.
  worker->setUploader(bridge);
  return new ScanManager(worker);
}

AbstractManager* ClientManagerFactory::createNetworkManager(const Credentials& credentials, const Mftp::Device& device) {
  return ClientManagers::makeNetworkManager(credentials, device);
}

AbstractManager* ClientManagerFactory::createTaskmanager(const QString& dataFolder) {
  return ClientManagers::makeTaskmanager(dataFolder);
}

AbstractManager* ClientManagerFactory::createUploadErrorManager() { return ClientManagers::makeUploadErrorManager(); }

AbstractManager* ClientManagerFactory::createDownloadmanager(int concurrentDownloads, qint64 downloadRate,
                                                             const QString& databaseFolder,
                                                             const Credentials& credentials) {
  return ClientManagers::makeDownloadmanager(concurrentDownloads, downloadRate, databaseFolder, credentials);
}

AbstractManager* ClientManagerFactory::createShellManager(const QString& deviceName, const QString& userName,
                                                          const QString& language) {
  return ClientManagers::makeShellManager(deviceName, userName, language);
}

AbstractManager* ClientManagerFactory::createTaskManagerProxy() { return ClientManagers::makeTaskManagerProxy(); }

AbstractManager* ClientManagerFactory::createJobmanager(const QString& databaseFolder) {
  return ClientManagers::makeJobmanager(databaseFolder);
}

// The readers are static and serve the whole process, so a second factory must not install them
// again. With call_once, a caller arriving while the first is still installing waits until all
// four groups are set.
void ClientManagerFactory::installMessageReaders() {
  static std::once_flag once;
  std::call_once(once, [] {
    ClientManagers::installDownloadReader();
    ClientManagers::installTaskReaders();
    ClientManagers::installFolderAndScanReaders();
    ClientManagers::installShellReaders();
  });
}
