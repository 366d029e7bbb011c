/*
 * Answers the account-lock check over HTTP from a flag that a test sets on the emulator's
 * AccountStatus. The token is checked before the lock, so a request without a valid token gets 401
 * even while the account is locked.
 */
#include "emulator/accountstatus.h"

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

AccountStatus& AccountStatus::of(Emulator& e) { return e.state<AccountStatus>(); }

void AccountStatus::install(Emulator& e) {
  e.route(Role::Api, "GET", QString::fromLatin1(Path), [&e](const Request& req, Response& res) {
    const QByteArray auth = req.header("Authorization");
    const auto& accepted = e.state<mfs::BearerTokens>().accepted;
    // "Bearer " is 7 characters, so mid(7) is the bare token. While no accepted tokens are listed,
    // any token after the prefix passes.
    if (!auth.startsWith("Bearer ") || (!accepted.isEmpty() && !accepted.contains(auth.mid(7)))) {
      res.setXml(
          QByteArrayLiteral("<error>\n  <responseCode>401</responseCode><errorId>UNAUTHORIZED</errorId>"
                            "<message>No valid token</message></error>"),
          401);
      return;
    }
    // The flag is read at each request, so a lock set between two requests shows in the second.
    if (of(e).locked()) {
      res.setXml(QByteArrayLiteral("<error>\n  <responseCode>423</responseCode><errorId>LOCKED</errorId>"
                                   "<message>The account is locked</message></error>"),
                 423);
      return;
    }
    res.setXml(QByteArrayLiteral("<status>open</status>"));
  });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(accountstatus, [](emu::Emulator& e) { emu::AccountStatus::install(e); });
