#pragma once

#include <QObject>
#include <QStringList>

#include "common/error.h"

// Returns the installation to a fresh state: signs out, clears the settings, and leaves the
// rest to a small script, since a running process cannot remove its own data folder and
// start itself again. The script ends this process, removes the data folder and starts the
// program anew, which then comes up unconfigured.
class resetMolvoEvent : public QObject {
  Q_OBJECT

 public:
  // Signs out, then resets once the sign-out has finished.
  static void doReset();
  // Resets at once. Returns only when the reset stops early.
  static void actually_do_reset();

  // The pieces of the reset, each on its own.

  // The script. It takes the process id, the program's path and the data folder as its
  // three arguments and quotes them itself, so no path is ever parsed by a shell.
  static QByteArray scriptText();
  static QString scriptPath(const QString& tempDir);
  // Writes the script into tempDir, created private (owner only) when missing. An earlier
  // script is replaced, never written through.
  static Error writeScript(const QString& tempDir);
  // A data folder the script may remove: absolute, clean, and neither the root nor the
  // home folder nor one of the home folder's parents.
  static Error checkDataFolder(const QString& dataFolder);
  static QStringList scriptArguments(qint64 pid, const QString& program, const QString& dataFolder);
  // Starts the script detached, so that it outlives this process.
  static Error launchScript(const QString& script, const QStringList& arguments);
};
