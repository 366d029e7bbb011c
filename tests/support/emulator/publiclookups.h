#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Lookups the service answers without signing in:
//   filesystem  GET /mfs/PublicKey?encoding=pem           the service's public key as PEM text
//   api         GET /opin/public/phone/find/{number}?brand=B
//               {"username": ...} for a registered number of that brand, 404 otherwise
// The state is per emulator: `emu::PublicLookups::of(emulator)`.
namespace emu {

class Emulator;

class PublicLookups {
 public:
  static PublicLookups& of(Emulator& e);
  static void install(Emulator& e);

  void addPhone(const QString& brand, const QString& number, const QString& username) {
    phones.insert(brand + QLatin1Char('|') + number, username);
  }

  QByteArray publicKey = QByteArrayLiteral(
      "-----BEGIN PUBLIC KEY-----\nMFwwDQYJKoZIhvcNAQEBBQADSwAwSAJBAK1emulatorEMULATORemulatorEMU\n"
      "-----END PUBLIC KEY-----\n");
  QHash<QString, QString> phones;  // "brand|number" -> user name
};

}  // namespace emu
