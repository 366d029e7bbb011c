/*
 * Serves two GET routes, a public key and a phone number lookup, from state kept with the
 * emulator. The handlers fetch that state through of() on each request, so a test can change the
 * key or add phones after install() has run.
 */
#include "emulator/publiclookups.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

PublicLookups& PublicLookups::of(Emulator& e) { return e.state<PublicLookups>(); }

void PublicLookups::install(Emulator& e) {
  e.route(Role::FileSystem, "GET", QStringLiteral("/mfs/PublicKey"), [&e](const Request& req, Response& res) {
    if (!mfs::admit(e, req, res, false)) return;
    if (req.queryItem(QStringLiteral("encoding")) != QLatin1String("pem")) return mfs::answerStatus(res, 400);
    res.setBody(of(e).publicKey, "application/x-pem-file");
  });
  e.route(Role::Api, "GET", QStringLiteral("/opin/public/phone/find/{number}"),
          [&e](const Request& req, Response& res) {
            if (!mfs::admit(e, req, res, false)) return;
            // Must be put together as addPhone() does it: brand "B" and number "123" give "B|123".
            // An empty brand gives "|123", which is a key of its own.
            const QString key = req.queryItem(QStringLiteral("brand")) + QLatin1Char('|') +
                                req.param(QStringLiteral("number"));
            const auto it = of(e).phones.constFind(key);
            if (it == of(e).phones.constEnd()) {
              res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("not found")}}),
                          404);
              return;
            }
            res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("username"), it.value()}}));
          });
}

}  // namespace emu

MOLVO_EMULATOR_MODULE(publiclookups, [](emu::Emulator& e) { emu::PublicLookups::install(e); });
