#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>

#include "emulator/http.h"

// The customer API and the posts the client makes to the service's hooks (api and tasks roles).
//   POST api "/customer/v2/get_customer" ({"language"}) -> {"customer":{"branding_info":{...},
//        "full_name","language_code","country_code","email","usage","quota","messages":[...]}}
//        from the account (brandCode, fullName, messages below); answer = Normal | NoBranding |
//        NotJson.
//   POST api "/hooks/intercom/user"                                   -> 200, kept in `hooks`
//   POST tasks "/opin/tasks/{user}/UPLOAD_CHECKSUMS/storeTaskStats"   -> 200, kept in `stats`
//   GET api "/session/v1/customer" (header "APIKEY" = the development service API key, else 403;
//        a bearer token of the sign-in provider, else 401) -> {"username","email"} of the token's
//        user; sessionAnswer = SessionNormal | SessionError (500) | SessionNoUsername |
//        SessionNotJson | SessionStall (never answers). Kept in `sessionRequests`.
// Every kept post has its headers and body (Request).
namespace emu {

class Emulator;

struct CustomerApi {
  enum Answer { Normal, NoBranding, NotJson };
  enum SessionAnswer { SessionNormal, SessionError, SessionNoUsername, SessionNotJson, SessionStall };
  // The key the client is built with for development (its service API key's default), or the
  // environment's MOLVO_KEY_SERVICE_API_KEY when set, as the client reads it too.
  static QString serviceApiKey();
  static CustomerApi& of(Emulator& e);

  Answer answer = Normal;
  QString brandCode = QStringLiteral("MOLVOCLOUD");
  QString fullName = QStringLiteral("Test Er");
  QJsonArray messages;
  QList<Request> customerRequests;
  SessionAnswer sessionAnswer = SessionNormal;
  QList<Request> sessionRequests;
  QList<std::shared_ptr<ResponseStream>> stalled;
  QList<Request> hooks;
  QList<Request> stats;
};

}  // namespace emu
