/*
 * Describes where the running program is installed and starts the update script through the shell,
 * with its output sent to a log file.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/updatescript.h"

namespace Platform {

InstallLocation installLocation() {
  InstallLocation at;
  QDir dir(QCoreApplication::applicationDirPath());
  at.bundlePath = dir.absolutePath();
  // cdUp() moves `dir` itself, so the second absolutePath() is the parent; if that step fails,
  // both fields hold the same folder.
  at.bundleFolder = dir.cdUp() ? dir.absolutePath() : at.bundlePath;
  return at;
}

QStringList updateScriptArguments(const QString& script, qint64 pid, const InstallLocation& at,
                                  const QString& binary) {
  // The shell takes the first entry as the file to run, so the script sees the pid as $1 and the
  // binary as $4.
  return {script, QString::number(pid), at.bundlePath, at.bundleFolder, binary};
}

ProgramRun::Result runUpdateScript(ProgramRun& run, const QString& script, qint64 pid,
                                   const InstallLocation& at, const QString& binary, const QString& logFile) {
  ProgramRun::Options options;
  options.outputFile = logFile;
  options.onCancel = ProgramRun::OnCancel::LeaveRunning;
  return run.run(QStringLiteral("/bin/sh"), updateScriptArguments(script, pid, at, binary), options);
}

}  // namespace Platform
