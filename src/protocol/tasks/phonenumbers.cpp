/*
 * Checks and rewrites phone numbers, and derives the dialling prefix of a country from a locale
 * name. A constant table pairs country codes with calling codes; each lookup copies it into a new
 * hash and, for the prefix, leaves out the rows marked as shared. No state is kept between calls.
 * Checking and rewriting are independent: the rewriting takes any text and does not run the check
 * first. Both it and the prefix lookup use the "00" form, so their results can be compared as
 * text.
 */
#include "protocol/tasks/phonenumbers.h"

#include <QLocale>

namespace Mftp {

namespace {

// One row of the table. The code holds bare digits without "+" or "00"; countryCode() puts the
// "00" in front.
struct CallingCode {
  const char* country;
  const char* code;
  bool shared;  // a territory that shares the code of another row
};

// Each country may have one row only, because contryCodes() inserts the rows into a hash, where a
// later row would replace an earlier one. The order of the rows has no effect on lookups. The flag
// separates rows with the same code: "1" is unmarked for US and marked for CA, "7" is unmarked for
// RU and marked for KZ.
const CallingCode kCodes[] = {
    {"AD", "376", false}, {"AE", "971", false}, {"AF", "93", false},  {"AG", "1", true},
    {"AI", "1", true},    {"AL", "355", false}, {"AM", "374", false}, {"AO", "244", false},
    {"AR", "54", false},  {"AS", "1", true},    {"AT", "43", false},  {"AU", "61", false},
    {"AW", "297", false}, {"AX", "358", false}, {"AZ", "994", false}, {"BA", "387", false},
    {"BB", "1", true},    {"BD", "880", false}, {"BE", "32", false},  {"BF", "226", false},
    {"BG", "359", false}, {"BH", "973", false}, {"BI", "257", false}, {"BJ", "229", false},
    {"BM", "1", true},    {"BN", "673", false}, {"BO", "591", false}, {"BR", "55", false},
    {"BS", "1", true},    {"BT", "975", false}, {"BW", "267", false}, {"BY", "375", false},
    {"BZ", "501", false}, {"CA", "1", true},    {"CC", "61", true},   {"CD", "243", false},
    {"CF", "236", false}, {"CG", "242", false}, {"CH", "41", false},  {"CI", "225", false},
    {"CK", "682", false}, {"CL", "56", false},  {"CM", "237", false}, {"CN", "86", false},
    {"CO", "57", false},  {"CR", "506", false}, {"CU", "53", false},  {"CV", "238", false},
    {"CX", "61", true},   {"CY", "357", false}, {"CZ", "420", false}, {"DE", "49", false},
    {"DJ", "253", false}, {"DK", "45", false},  {"DM", "1", true},    {"DO", "1", true},
    {"DZ", "213", false}, {"EC", "593", false}, {"EE", "372", false}, {"EG", "20", false},
    {"EH", "212", false}, {"ER", "291", false}, {"ES", "34", false},  {"ET", "251", false},
    {"FI", "358", false}, {"FJ", "679", false}, {"FK", "500", false}, {"FM", "691", false},
    {"FO", "298", false}, {"FR", "33", false},  {"GA", "241", false}, {"GB", "44", false},
    {"GD", "1", true},    {"GE", "995", false}, {"GF", "594", false}, {"GH", "233", false},
    {"GI", "350", false}, {"GL", "299", false}, {"GM", "220", false}, {"GN", "224", false},
    {"GP", "590", false}, {"GQ", "240", false}, {"GR", "30", false},  {"GT", "502", false},
    {"GU", "1", true},    {"GW", "245", false}, {"GY", "592", false}, {"HK", "852", false},
    {"HN", "504", false}, {"HR", "385", false}, {"HT", "509", false}, {"HU", "36", false},
    {"ID", "62", false},  {"IE", "353", false}, {"IL", "972", false}, {"IN", "91", false},
    {"IO", "246", false}, {"IQ", "964", false}, {"IR", "98", false},  {"IS", "354", false},
    {"IT", "39", false},  {"JM", "1", true},    {"JO", "962", false}, {"JP", "81", false},
    {"KE", "254", false}, {"KG", "996", false}, {"KH", "855", false}, {"KI", "686", false},
    {"KM", "269", false}, {"KN", "1", true},    {"KP", "850", false}, {"KR", "82", false},
    {"KW", "965", false}, {"KY", "1", true},    {"KZ", "7", true},    {"LA", "856", false},
    {"LB", "961", false}, {"LC", "1", true},    {"LI", "423", false}, {"LK", "94", false},
    {"LR", "231", false}, {"LS", "266", false}, {"LT", "370", false}, {"LU", "352", false},
    {"LV", "371", false}, {"LY", "218", false}, {"MA", "212", false}, {"MC", "377", false},
    {"MD", "373", false}, {"ME", "382", false}, {"MG", "261", false}, {"MH", "692", false},
    {"MK", "389", false}, {"ML", "223", false}, {"MM", "95", false},  {"MN", "976", false},
    {"MO", "853", false}, {"MP", "1", true},    {"MQ", "596", false}, {"MR", "222", false},
    {"MS", "1", true},    {"MT", "356", false}, {"MU", "230", false}, {"MV", "960", false},
    {"MW", "265", false}, {"MX", "52", false},  {"MY", "60", false},  {"MZ", "258", false},
    {"NA", "264", false}, {"NC", "687", false}, {"NE", "227", false}, {"NF", "672", false},
    {"NG", "234", false}, {"NI", "505", false}, {"NL", "31", false},  {"NO", "47", false},
    {"NP", "977", false}, {"NR", "674", false}, {"NU", "683", false}, {"NZ", "64", false},
    {"OM", "968", false}, {"PA", "507", false}, {"PE", "51", false},  {"PF", "689", false},
    {"PG", "675", false}, {"PH", "63", false},  {"PK", "92", false},  {"PL", "48", false},
    {"PM", "508", false}, {"PR", "1", true},    {"PS", "970", false}, {"PT", "351", false},
    {"PW", "680", false}, {"PY", "595", false}, {"QA", "974", false}, {"RE", "262", false},
    {"RO", "40", false},  {"RS", "381", false}, {"RU", "7", false},   {"RW", "250", false},
    {"SA", "966", false}, {"SB", "677", false}, {"SC", "248", false}, {"SD", "249", false},
    {"SE", "46", false},  {"SG", "65", false},  {"SH", "290", false}, {"SI", "386", false},
    {"SJ", "47", true},   {"SK", "421", false}, {"SL", "232", false}, {"SM", "378", false},
    {"SN", "221", false}, {"SO", "252", false}, {"SR", "597", false}, {"ST", "239", false},
    {"SV", "503", false}, {"SY", "963", false}, {"SZ", "268", false}, {"TC", "1", true},
    {"TD", "235", false}, {"TG", "228", false}, {"TH", "66", false},  {"TJ", "992", false},
    {"TK", "690", false}, {"TL", "670", false}, {"TM", "993", false}, {"TN", "216", false},
    {"TO", "676", false}, {"TR", "90", false},  {"TT", "1", true},    {"TV", "688", false},
    {"TW", "886", false}, {"TZ", "255", false}, {"UA", "380", false}, {"UG", "256", false},
    {"US", "1", false},   {"UY", "598", false}, {"UZ", "998", false}, {"VA", "39", true},
    {"VC", "1", true},    {"VE", "58", false},  {"VG", "1", true},    {"VI", "1", true},
    {"VN", "84", false},  {"VU", "678", false}, {"WF", "681", false}, {"WS", "685", false},
    {"YE", "967", false}, {"YT", "262", false}, {"ZA", "27", false},  {"ZM", "260", false},
    {"ZW", "263", false},
};

}  // namespace

// Stops at the first character that does not fit, so "+4712" passes while "47 12" fails at the
// space and "47+12" at the "+". A lone "+" passes too, since no digit is required after it.
bool PhoneNumbers::isPhoneNumber(const QString& text) {
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isDigit()) continue;
    if (i == 0 && c == QLatin1Char('+')) continue;
    return false;
  }
  return true;
}

// QString::replace edits in place, so it works on a copy and the caller's text stays as it was.
// "+4712" becomes "004712"; a number without "+" comes back unchanged.
QString PhoneNumbers::normalised(const QString& number) {
  QString kept = number;
  return kept.replace(QLatin1Char('+'), QStringLiteral("00"));
}

// The system name is "C" when no real locale is set; that matches no row and gives an empty text.
QString PhoneNumbers::countryCode() { return countryCode(QLocale::system().name()); }

QString PhoneNumbers::countryCode(const QString& localeName) {
  // Keeping empty parts guarantees at least one element, so last() is valid even for an empty
  // name. It also makes "nb_" end in an empty country, which finds nothing, instead of taking the
  // language for the country. A name without "_" is looked up whole.
  const QString country = localeName.split(QLatin1Char('_'), Qt::KeepEmptyParts).last();
  // The reduced table decides which countries have a prefix here: "en_US" gives "001", but "en_CA"
  // gives an empty text because the CA row is marked as shared.
  const QHash<QString, QString> codes = contryCodes(true);
  // The lookup is case-sensitive and the table's keys are upper case, so "nb_NO" finds "47" and
  // returns "0047", while "nb_no" finds nothing.
  const auto it = codes.constFind(country);
  return it == codes.constEnd() ? QString() : QStringLiteral("00") + it.value();
}

// Builds a new hash on every call, so the caller may change the result freely; code that needs
// many lookups should keep one copy.
QHash<QString, QString> PhoneNumbers::contryCodes(bool uniqueOnly) {
  QHash<QString, QString> table;
  for (const CallingCode& row : kCodes) {
    if (uniqueOnly && row.shared) continue;
    table.insert(QLatin1String(row.country), QLatin1String(row.code));
  }
  return table;
}

}  // namespace Mftp
