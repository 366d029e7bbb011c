#pragma once

#include <QString>

// The account's user record: GET file-system "/mfs/{user}" without a mode answers the <user>
// element (capacity from the account's quota, usage from what it stores, the devices, the lock
// flags). Tests shape the answer through UserRecord::of(e):
//   usage, maxDevices, readLocked, writeLocked, quotaWriteLocked, lockedCause — the record's values
//   answer = Normal | Unparsable (200 with broken XML) | Empty (200, no body) | OtherUser
//   (the record of "otheruser").
namespace emu {

class Emulator;

struct UserRecord {
  enum Answer { Normal, Unparsable, Empty, OtherUser };
  static UserRecord& of(Emulator& e);

  // What the account uses: `usage` when set, else every revision it stores, of deleted files
  // (its Trash) too.
  static qint64 usedBytes(Emulator& e);

  Answer answer = Normal;
  qint64 usage = -1;  // -1: what the account stores
  int maxDevices = 5;
  bool readLocked = false;
  bool writeLocked = false;
  bool quotaWriteLocked = false;
  QString lockedCause;
  int requests = 0;
};

}  // namespace emu
