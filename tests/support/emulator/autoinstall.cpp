/*
 * Answers the lookup of an installation code with the set-up a test has stored under it, plus a
 * one-time token from the sign-in provider. The handler and the test share one AutoInstall per
 * emulator: the test fills codes and picks the answer, the handler records requests, tokens and
 * stalled responses there.
 */
#include "emulator/autoinstall.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/oidcprovider.h"

namespace emu {
AutoInstall& AutoInstall::of(Emulator& e) { return e.state<AutoInstall>(); }
}  // namespace emu

MOLVO_EMULATOR_MODULE(autoinstall, [](emu::Emulator& e) {
  e.route(emu::Role::Api, "GET", QStringLiteral("/opin/public/auto_installation/{code}"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::AutoInstall& ai = emu::AutoInstall::of(e);
            // Recorded before the answer is chosen, so stalled, failed and unknown lookups are
            // kept too.
            ai.requests << req;
            if (ai.answer == emu::AutoInstall::Stall) {
              // The deferred response is held in the shared state and nothing is written to it
              // here, so the client is left waiting.
              ai.stalled << res.defer();
              return;
            }
            if (ai.answer == emu::AutoInstall::ServerError)
              return res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("busy")}}), 500);
            const auto found = ai.codes.constFind(req.param(QStringLiteral("code")));
            if (found == ai.codes.constEnd())
              return res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("not found")}}), 404);
            // Asked for at each successful lookup, so looking up one code twice adds two entries
            // to tokens; an unknown code or a ServerError adds none.
            const QString token = emu::OidcProvider::of(e).issueOneTimeToken(found->username);
            ai.tokens << token;
            QJsonObject o;
            o.insert(QStringLiteral("username"), found->username);
            o.insert(QStringLiteral("one-time-token"), token);
            o.insert(QStringLiteral("email"), found->email);
            o.insert(QStringLiteral("name"), found->name);
            o.insert(QStringLiteral("brand-name"),
                     ai.answer == emu::AutoInstall::OtherBrand ? QStringLiteral("OTHERBRAND") : found->brand);
            o.insert(QStringLiteral("configurable-options"),
                     QJsonObject{{QStringLiteral("default-backup-folders"), QJsonArray::fromStringList(found->folders)}});
            res.setJson(QJsonDocument(o));
          });
});
