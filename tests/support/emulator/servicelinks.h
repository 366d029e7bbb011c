#pragma once

#include <QMap>
#include <QString>

// The service's web links and the update channel, asked without a token:
//   filesystem  GET /rest/info/linksByUsername/{user}?APIKEY=K  <links><faqLink>..</faqLink>..</links>
//   filesystem  GET /rest/info/linksByBrand/{brand}?APIKEY=K
//   any role    GET /update/{channel*}   the channel's release, X-ForceUpdate when `forceUpdate` is set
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

  // The update channel: version and the relative URLs of its four files.
  QString version = QStringLiteral("4.2.0.1");
  QString pcBin = QStringLiteral("/files/client.exe");
  QString pcScript = QStringLiteral("/files/client.bat");
  QString macBin = QStringLiteral("/files/client.pkg");
  QString macScript = QStringLiteral("/files/client.sh");
  QString forceUpdate;  // the X-ForceUpdate value; empty: no such header
};

}  // namespace emu
