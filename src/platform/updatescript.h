#pragma once

#include <QString>
#include <QStringList>

#include "platform/programrun.h"

namespace Platform {

// Where this client is installed, in the terms of the update script: on macOS the application
// bundle and the folder that holds it. Here the program's own folder stands for the bundle and
// its parent for the bundle's folder.
struct InstallLocation {
  QString bundlePath;
  QString bundleFolder;
};
InstallLocation installLocation();

// The arguments the update script gets, in order: the script itself, the client's process id,
// the bundle, the bundle's folder and the downloaded binary.
QStringList updateScriptArguments(const QString& script, qint64 pid, const InstallLocation& at,
                                  const QString& binary);

// Runs a verified update script as "/bin/sh" with those arguments, its standard output going to
// logFile (made or emptied first). Waits until the script ends. The script's job is to end this
// client and replace it, so a cancel() of `run` while it waits leaves it running: the wait ends
// and the script finishes by itself.
ProgramRun::Result runUpdateScript(ProgramRun& run, const QString& script, qint64 pid,
                                   const InstallLocation& at, const QString& binary, const QString& logFile);

}  // namespace Platform
