/*
 * Sets a folder's icon by running an external tool and judging its exit. The call blocks its
 * thread while the tool starts and runs, with a time limit on each step. The tool's name is shared
 * by all threads and guarded by g_toolLock.
 */
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/foldericon.h"

Q_LOGGING_CATEGORY(lcFolderIcon, "molvo.platform.foldericon")

namespace Platform {

namespace {
QMutex g_toolLock;
QString g_tool;
constexpr int kToolTimeoutMs = 10000;

QString tool() {
  // Returns a copy made under the lock, so a later setFolderIconTool() cannot affect a call in
  // progress.
  QMutexLocker locker(&g_toolLock);
  return g_tool.isEmpty() ? QStringLiteral("gio") : g_tool;
}
}  // namespace

void setFolderIconTool(const QString& program) {
  QMutexLocker locker(&g_toolLock);
  g_tool = program;
}

bool setFolderIcon(const QString& folder, const QString& imageFile) {
  const QString program = QStandardPaths::findExecutable(tool());
  if (program.isEmpty()) {
    qCInfo(lcFolderIcon) << "No gio tool; the folder keeps its usual icon:" << folder;
    return true;
  }
  // Each path is one argument of its own; no shell ever sees them.
  const QStringList args = {QStringLiteral("set"), folder, QStringLiteral("metadata::custom-icon"),
                            QUrl::fromLocalFile(imageFile).toString(QUrl::FullyEncoded)};
  QProcess process;
  process.start(program, args);
  if (!process.waitForStarted(kToolTimeoutMs)) {
    qCWarning(lcFolderIcon) << "Could not start" << program << process.errorString();
    return false;
  }
  if (!process.waitForFinished(kToolTimeoutMs)) {
    // The tool is killed and given a second to end, so that it does not outlive the process
    // object.
    process.kill();
    process.waitForFinished(1000);
    qCWarning(lcFolderIcon) << program << "did not finish setting the icon of" << folder;
    return false;
  }
  // The exit code means something only after a normal exit, so a crash is tested for first.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    qCWarning(lcFolderIcon) << "Could not set the icon of" << folder
                            << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return false;
  }
  return true;
}

}  // namespace Platform
