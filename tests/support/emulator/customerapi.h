#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

#include "emulator/http.h"

// The customer API and the posts the client makes to the service's hooks (api and tasks roles).
//   POST api "/customer/v2/get_customer" ({"language"}) -> {"customer":{"branding_info":{...},
//        "full_name","language_code","country_code","email","usage","quota","messages":[...]}}
//        from the account (brandCode, fullName, messages below); answer = Normal | NoBranding |
//        NotJson.
//   POST api "/hooks/intercom/user"                                   -> 200, kept in `hooks`
//   POST tasks "/opin/tasks/{user}/UPLOAD_CHECKSUMS/storeTaskStats"   -> 200, kept in `stats`
// Every kept post has its headers and body (Request).
namespace emu {

class Emulator;

struct CustomerApi {
  enum Answer { Normal, NoBranding, NotJson };
  static CustomerApi& of(Emulator& e);

  Answer answer = Normal;
  QString brandCode = QStringLiteral("MOLVOCLOUD");
  QString fullName = QStringLiteral("Test Er");
  QJsonArray messages;
  QList<Request> customerRequests;
  QList<Request> hooks;
  QList<Request> stats;
};

}  // namespace emu
