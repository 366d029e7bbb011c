#pragma once

#include <QString>

namespace emu {

class Emulator;

// What the backup side asks of the file service beyond the plain file protocol:
//   GET  /mfs/u/dev                 (no "mode")  the device with its <mountPoints>  -> <device>
//   POST /mfs/u/dev/mp?rs=true      restores the mountpoint, unless it is kept deleted
namespace BackupFolders {

// Restores of this mountpoint of any device are answered with it still deleted.
void keepDeleted(Emulator& e, const QString& mountpoint, bool keep = true);
// How many restores were asked for the mountpoint.
int restoresAsked(Emulator& e, const QString& mountpoint);

}  // namespace BackupFolders
}  // namespace emu
