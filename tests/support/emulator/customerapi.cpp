#include "emulator/customerapi.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {
CustomerApi& CustomerApi::of(Emulator& e) { return e.state<CustomerApi>(); }
}  // namespace emu

MOLVO_EMULATOR_MODULE(customerapi, [](emu::Emulator& e) {
  e.route(emu::Role::Api, "POST", QStringLiteral("/customer/v2/get_customer"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi& api = emu::CustomerApi::of(e);
            api.customerRequests << req;
            if (api.answer == emu::CustomerApi::NotJson) return res.setBody("<html>busy</html>", "text/html");
            const emu::User& u = e.account().user;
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
            customer.insert(QStringLiteral("quota"), double(u.quota));
            customer.insert(QStringLiteral("messages"), api.messages);
            res.setJson(QJsonDocument(QJsonObject{{QStringLiteral("customer"), customer}}));
          });
  e.route(emu::Role::Api, "POST", QStringLiteral("/hooks/intercom/user"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi::of(e).hooks << req;
            res.setJson(QJsonDocument(QJsonObject()));
          });
  e.route(emu::Role::Tasks, "POST", QStringLiteral("/opin/tasks/{user}/UPLOAD_CHECKSUMS/storeTaskStats"),
          [&e](const emu::Request& req, emu::Response& res) {
            emu::CustomerApi::of(e).stats << req;
            res.setJson(QJsonDocument(QJsonObject()));
          });
});
