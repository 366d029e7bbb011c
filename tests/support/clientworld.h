#pragma once

// The assembled client in this test process, on the emulator: the development account loaded
// into the emulator, the client pointed at it, a profile as a finished set-up leaves it (signed
// in, sync not started), and the application object run until its start-up is done. Window and
// wiring tests drive the real tray, window manager and models the object builds.

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>

#include "download/jobs/downloadjobdescription.h"
#include "emulator/emulatorthread.h"

class MolvoWorld;
class mwGui;

namespace MolvoTest {

class ClientWorld {
 public:
  ClientWorld() = default;
  ClientWorld(const ClientWorld&) = delete;
  ClientWorld& operator=(const ClientWorld&) = delete;
  // The application object is left to the test's process end, as the program leaves it, and
  // the process ends without tearing down what its threads use (endWithoutTeardown): stop it
  // with stop() and wait for its "Shutdown completed" line where a test checks the shutdown.
  ~ClientWorld() = default;

  // Once per process. `beforeRun` runs after the profile is written and before the application
  // object is made: the place for settings and box answerers a test needs from the start. The
  // object is running when this returns, its start-up under way. False with the reason.
  bool start(QString* why, const std::function<void()>& beforeRun = {});
  // Waits, running the event loop, until the start-up is done (the startup mode is Done).
  bool waitForStartup(QString* why, int timeoutMs = 20000);
  // Asks the application object for its orderly shutdown (the tray's Quit does the same).
  bool stop();

  emu::EmulatorThread& emulator() { return m_emulator; }
  MolvoWorld* world() const { return m_world; }

 private:
  emu::EmulatorThread m_emulator;
  MolvoWorld* m_world = nullptr;
};

// A download job of a remote folder of the development device as the download wizard makes it:
// the change-log parser lists the folder on a thread of its own and commits the job, which then
// gets its target. An empty description (no path) when the parser did not commit one in time.
DownloadJobDescription wizardDownloadJob(const QString& remoteFolder, const QString& target, int timeoutMs = 20000);

// The main window as the user opens it, with the tray menu's "Open"; null when it did not come.
mwGui* openMainWindow(MolvoWorld* world);

// The visible top-level window of that class, or null.
template <class T>
T* shownWindow() {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<T*>(t); d && d->isVisible()) return d;
  return nullptr;
}

// Opens the main window's menu of the backup folder in that row of its backup page and chooses
// the entry that starts with `entry`, as the user does; the texts of the menu's entries, whether
// one was chosen or not (none until the row is drawn).
QStringList chooseFolderMenuEntry(mwGui* window, int row, const QString& entry);

}  // namespace MolvoTest
