/*
 * Turns the configuration, read at the time of the call, into start-up tasks; with either crash
 * switch off the list comes back empty.
 */
#include "crashreporter/tasklist.h"

#include "crashreporter/reportcrashtask.h"
#include "protocol/tasks/mftpconfig.h"

namespace MFTP {

QList<MftpTask*> GetTaskList(MNetworkAccessManager* manager) {
  QList<MftpTask*> tasks;
  const Config config = GetConfig();
  if (config.reportCrashes && config.reportCrashesAtStartup) {
    tasks.append(new ReportCrashTask(manager, config.dataFolder, GetMainThread(), false, false, nullptr));
  }
  return tasks;
}

}  // namespace MFTP
