/*
 * Answers the customer and hook requests from the emulator's account and from a CustomerApi state
 * object, in which tests choose the answers and find the requests again. Every handler stores the
 * request before it decides on an answer, so refused and stalled calls are recorded too. The
 * session route also asks the sign-in provider which user a bearer token belongs to.
 */
#include "emulator/customerapi.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/module.h"
#include "emulator/oidcprovider.h"

namespace emu {
CustomerApi& CustomerApi::of(Emulator& e) { return e.state<CustomerApi>(); }

QString CustomerApi::serviceApiKey() {
  // Read on each call, so a changed environment takes effect with the next request; an empty
  // variable counts as unset.
  const QByteArray env = qgetenv("MOLVO_KEY_SERVICE_API_KEY");
  return env.isEmpty() ? QStringLiteral("Qw7rTz2Lm9Xc4Vb8Nk3Hs6Jd1Fg5Rp0Ye2Ua") : QString::fromUtf8(env);
}
}  // namespace emu

MOLVO_EMULATOR_MODULE(customerapi, [](emu::Emulator& e) {
  e.route(emu::Role::Api, "POST", QStringLiteral("/customer/v2/get_customer"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi& api = emu::CustomerApi::of(e);
            api.customerRequests << req;
            if (api.answer == emu::CustomerApi::NotJson) return res.setBody("<html>busy</html>", "text/html");
            const emu::User& u = e.account().user;
            // NoBranding leaves the whole "branding_info" object out instead of sending it with
            // empty fields.
            QJsonObject customer;
            if (api.answer != emu::CustomerApi::NoBranding) {
              customer.insert(QStringLiteral("branding_info"),
                              QJsonObject{{QStringLiteral("customer_group_code"), u.customerGroup},
                                          {QStringLiteral("brand_code"), api.brandCode}});
            }
            customer.insert(QStringLiteral("full_name"), api.fullName);
            customer.insert(QStringLiteral("language_code"), QStringLiteral("en"));
            customer.insert(QStringLiteral("country_code"), QStringLiteral("SE"));
            customer.insert(QStringLiteral("email"), u.email);
            customer.insert(QStringLiteral("usage"), 1024.0);
            // JSON numbers are doubles here, which hold whole numbers exactly up to 2^53.
            customer.insert(QStringLiteral("quota"), double(u.quota));
            customer.insert(QStringLiteral("messages"), api.messages);
            res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("customer"), customer}}));
          });
  e.route(emu::Role::Api, "GET", QStringLiteral("/session/v1/customer"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi& api = emu::CustomerApi::of(e);
            api.sessionRequests << req;
            // The key is checked before the token, so a request with both wrong gets 403 and not
            // 401.
            if (QString::fromUtf8(req.header("APIKEY")) != emu::CustomerApi::serviceApiKey())
              return res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("forbidden")}}), 403);
            const QByteArray auth = req.header("Authorization");
            // The seven characters of "Bearer " are cut off; a missing header or another scheme
            // leaves the user empty and ends in the 401 below.
            const QString user = auth.startsWith("Bearer ")
                                     ? emu::OidcProvider::of(e).userOfAccessToken(QString::fromLatin1(auth.mid(7)))
                                     : QString();
            if (user.isEmpty())
              return res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_token")}}), 401);
            // The chosen answer applies only to requests that passed both checks: a wrong key gets
            // its 403 even with SessionStall set.
            switch (api.sessionAnswer) {
              case emu::CustomerApi::SessionError:
                return res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("busy")}}), 500);
              case emu::CustomerApi::SessionNotJson:
                return res.setBody("<html>busy</html>", "text/html");
              case emu::CustomerApi::SessionStall:
                // Keeping the stream holds the response open; no code here ever sends on it, so
                // the client waits until it gives up or the connection is closed.
                api.stalled << res.defer();
                return;
              default:
                break;
            }
            QJsonObject record{{QStringLiteral("email"), e.account().user.email}};
            if (api.sessionAnswer != emu::CustomerApi::SessionNoUsername) record.insert(QStringLiteral("username"), user);
            res.setJson(QJsonDocument(record));
          });
  e.route(emu::Role::Api, "POST", QStringLiteral("/hooks/intercom/user"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi::of(e).hooks << req;
            res.setJson(QJsonDocument(QJsonObject()));
          });
  // The {user} segment accepts any name and is not compared with the account.
  e.route(emu::Role::Tasks, "POST", QStringLiteral("/opin/tasks/{user}/UPLOAD_CHECKSUMS/storeTaskStats"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi::of(e).stats << req;
            res.setJson(QJsonDocument(QJsonObject()));
          });
});
