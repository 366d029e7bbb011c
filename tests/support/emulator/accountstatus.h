#pragma once

#include <QString>

// The account-status resource that the account-lock check asks:
//   api  GET /rest/account/status   (bearer, as the file-system interface accepts it)
//        200 while the account is open, 423 while locked
// The state is per emulator: `emu::AccountStatus::of(emulator)`.
namespace emu {

class Emulator;

class AccountStatus {
 public:
  static constexpr const char* Path = "/rest/account/status";

  static AccountStatus& of(Emulator& e);
  static void install(Emulator& e);

  void setLocked(bool locked) { m_locked = locked; }
  bool locked() const { return m_locked; }

 private:
  bool m_locked = false;
};

}  // namespace emu
