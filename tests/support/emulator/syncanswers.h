#pragma once

#include <QString>

// Wrong answers of the file-system interface to the sync engine's tree actions, each a switch
// that stays on until it is turned off (or the emulator goes):
//   unconfirmedDeletes   "dl" and "dlDir" delete nothing and answer the item without "deleted"
//   deletedMkDir         "mkDir" creates the folder and answers it marked "deleted"
//   movesAnswerSource    "mv" and "mvDir" move nothing and answer the item at its old place,
//                        so the answer's full path is not the one asked for
namespace emu {

class Emulator;

namespace syncanswers {
void unconfirmedDeletes(Emulator& e, bool on);
void deletedMkDir(Emulator& e, bool on);
void movesAnswerSource(Emulator& e, bool on);
}  // namespace syncanswers

}  // namespace emu
