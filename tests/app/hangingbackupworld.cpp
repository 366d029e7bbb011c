// The tray client whose backup hangs when asked to stop: the stop blocks the backup thread in a
// call that never returns (as a dead network mount would) and never answers. The process test
// shows the shutdown still ends, within its watchdog, without destroying that thread.

#include <QSemaphore>
#include <QThread>

#include "app/molvoprogram.h"
#include "app/molvoworld.h"
#include "common/mlogger.h"

int main(int argc, char** argv) {
  return molvoProgram(argc, argv, [](MolvoWorld& world) {
    world.setBackupStop([](QThread& backupThread, std::function<void(Error)>) {
      MLogger::Logger(QStringLiteral("TEST")).info(QStringLiteral("backup thread hangs"));
      auto* hang = new QObject;
      hang->moveToThread(&backupThread);
      QMetaObject::invokeMethod(
          hang,
          [] {
            QSemaphore never;
            never.acquire();
          },
          Qt::QueuedConnection);
    });
  });
}
