/*
 * Adds one GET route to the emulator's API role: a request with an acceptable bearer token is
 * answered with a numbered web token as XML. The accepted tokens are read from the emulator's
 * shared state, and the counter and last values are left there as well.
 */
#include "emulator/webtoken.h"

#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

MOLVO_EMULATOR_MODULE(webtoken, [](emu::Emulator& e) {
  e.route(emu::Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"),
          [&e](const emu::Request& req, emu::Response& res) {
            const QByteArray auth = req.header("Authorization");
            const auto& accepted = e.state<emu::mfs::BearerTokens>().accepted;
            // An empty accepted set lets every bearer token through. mid(7) drops "Bearer " with
            // its space, so "Bearer abc" is looked up as "abc".
            if (!auth.startsWith("Bearer ") || (!accepted.isEmpty() && !accepted.contains(auth.mid(7)))) {
              emu::mfs::answerStatus(res, 401);
              return;
            }
            auto& st = e.state<emu::WebTokens>();
            const QString user = req.param(QStringLiteral("user"));
            st.lastUser = user;
            // One counter serves all users: ann's first token is wt-ann-1, and bob's after it is
            // wt-bob-2.
            st.lastToken = QStringLiteral("wt-%1-%2").arg(user).arg(++st.issued);
            res.setXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<token><authToken>" +
                       st.lastToken.toHtmlEscaped().toUtf8() + "</authToken><username>" +
                       user.toHtmlEscaped().toUtf8() + "</username></token>\n");
          });
});
