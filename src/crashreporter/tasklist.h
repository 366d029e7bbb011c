#pragma once

#include <QList>

class MNetworkAccessManager;

namespace MFTP {

class MftpTask;

// The tasks to run at start-up, none started; the caller owns them. Holds the crash-report task
// (no question, no forced window) when the loaded configuration enables both crash-report switches.
QList<MftpTask*> GetTaskList(MNetworkAccessManager* manager);

}  // namespace MFTP
