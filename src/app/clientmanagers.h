#pragma once

#include <QString>

#include "common/credentials.h"
#include "protocol/types/device.h"

class AbstractManager;

// The managers of the backup coordinator, built where their headers can be read together:
// the download, task and scan libraries each declare types the others declare too.
namespace ClientManagers {

AbstractManager* makeNetworkManager(const Credentials& credentials, const Mftp::Device& device);
AbstractManager* makeUploadErrorManager();
AbstractManager* makeTaskmanager(const QString& dataFolder);
AbstractManager* makeDownloadmanager(int concurrent, qint64 rate, const QString& folder, const Credentials& credentials);
AbstractManager* makeJobmanager(const QString& folder);
AbstractManager* makeShellManager(const QString& deviceName, const QString& userName, const QString& language);
AbstractManager* makeTaskManagerProxy();

void installFolderAndScanReaders();
void installTaskReaders();
void installDownloadReader();
void installShellReaders();

}  // namespace ClientManagers
