#pragma once

#include <QHash>
#include <QString>

namespace Mftp {

// Phone numbers as the account lookup by phone number takes them.
class PhoneNumbers {
 public:
  // True when every character is a decimal digit (of any script), or a "+" in the first place.
  // The empty text counts as a phone number.
  static bool isPhoneNumber(const QString& text);
  // Every "+", wherever it stands, becomes "00".
  static QString normalised(const QString& number);
  // "00" and the calling code of the system locale's country; empty when there is none.
  static QString countryCode();
  // The same for a locale name such as "nb_NO": its last "_" part is the country.
  static QString countryCode(const QString& localeName);
  // ISO 3166-1 alpha-2 code -> ITU-T E.164 calling code (digits only), 233 rows. With
  // uniqueOnly, the 28 territories that share the code of another row are left out (205 rows).
  static QHash<QString, QString> contryCodes(bool uniqueOnly);
};

}  // namespace Mftp
