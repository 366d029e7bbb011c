/*
 * Keeps the configuration and main thread in plain file-level variables that
 * InitializeWithConfig() fills; before that call GetConfig() returns a default Config and
 * GetMainThread() a null pointer.
 */
#include "protocol/tasks/mftpconfig.h"

#include <QThread>
#include <QUrl>

#include "protocol/tasks/mftptask.h"

namespace MFTP {

namespace {
Config g_config;
QThread* g_mainThread = nullptr;
}  // namespace

bool Config::isValid() const {
  const QUrl url(baseUrl, QUrl::TolerantMode);
  return !url.isEmpty() && url.isValid();
}

bool InitializeWithConfig(Config config) {
  g_config = config;
  g_mainThread = QThread::currentThread();
  return MftpTask::Initialize(config);
}

Config GetConfig() { return g_config; }

QThread* GetMainThread() { return g_mainThread; }

}  // namespace MFTP
