#pragma once

#include <QString>

class QThread;

namespace MFTP {

// The configuration of the older task family.
struct Config {
  QString baseUrl;     // root of the family's requests
  QString statusPath;  // the account-status resource below baseUrl
  QString dataFolder;  // where the start-up crash-report task works
  // Both must be set for the start-up task list to offer the crash reporter.
  bool reportCrashes = false;
  bool reportCrashesAtStartup = false;

  // The base URL, read tolerantly, is a non-empty valid URL.
  bool isValid() const;
};

// Stores the configuration, records the calling thread as the main thread and hands the
// configuration to the task base. Returns whether it is valid. Call only while no task runs.
bool InitializeWithConfig(Config config);
Config GetConfig();
QThread* GetMainThread();

}  // namespace MFTP
