#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The service's tasks host, as the maintenance and device-check tasks ask it (all bearer):
//   tasks  GET /opin/tasks/{user}/getTasks                         <tasks><clientTask>..</clientTask></tasks>
//   tasks  GET /opin/tasks/{user}/UPLOAD_CHECKSUMS/getInfo         <info><checksum>..</checksum></info>
//   tasks  GET /opin/devicecheck/{user}/getMountPointFileList/{device}/{mountpoint}
//          <files><File deleted="0|1"><path/><md5/><size/></File>..</files>, from the account's tree
// A user other than the account's gets 404, and so does a mountpoint the account lacks.
// The state is per emulator: `emu::TaskHost::of(emulator)`.
namespace emu {

class Emulator;

class TaskHost {
 public:
  static TaskHost& of(Emulator& e);
  static void install(Emulator& e);

  // The names listed as client tasks, as they are sent (any text).
  QStringList clientTasks;
  // The checksums asked for again.
  QStringList reuploadChecksums;
};

}  // namespace emu
