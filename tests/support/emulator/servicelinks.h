#pragma once

#include <QMap>
#include <QString>

// The service's web links, asked without a token:
//   filesystem  GET /rest/info/linksByUsername/{user}?APIKEY=K  <links><faqLink>..</faqLink>..</links>
//   filesystem  GET /rest/info/linksByBrand/{brand}?APIKEY=K
// (The update channel is updatechannel.h.)
// A wrong key answers 403, an unknown user or brand 404. The state is per emulator:
// `emu::ServiceLinks::of(emulator)`.
namespace emu {

class Emulator;

class ServiceLinks {
 public:
  static ServiceLinks& of(Emulator& e);
  static void install(Emulator& e);

  // The built-in development key of the service-links interface.
  QString apiKey = QStringLiteral("Hz4tWcYe72pqn5vbk8rmsdq3ghfjuw");
  // Element name -> text, per user name and per brand code.
  QMap<QString, QMap<QString, QString>> byUser;
  QMap<QString, QMap<QString, QString>> byBrand;
};

}  // namespace emu
