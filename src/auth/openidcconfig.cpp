/*
 * Converts a provider's discovery document, and the client configuration that wraps it, to JSON
 * and back. Three tables pair JSON keys with member pointers and drive both the reading
 * constructor and toJSON, so one new row covers both directions. The configuration nests the
 * document under "ptr" and handles its own few fields by hand, where each key has to match in
 * constructor and toJSON. The remaining functions derive sign-in values such as the scope text and
 * the redirect address.
 */
#include "auth/openidcconfig.h"

#include <QJsonDocument>

#include "auth/jsonread.h"

namespace mauth {

bool vec_contains(const std::vector<QString>& list, const QString& text) {
  for (const QString& s : list) {
    if (s == text) return true;
  }
  return false;
}

// The separator goes before each item but the first: "a" and "b" give "a, b", a single item stays
// bare and an empty list gives empty text.
QString join_vec(std::vector<QString> list) {
  QString out;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += QLatin1String(", ");
    out += list[i];
  }
  return out;
}

namespace {

// The member pointer names a field without an object; this->*f.member then picks it from the
// instance at hand, for writing in the constructor and for reading in toJSON.
struct TextField {
  const char* key;
  QString identityobj::*member;
};
struct ListField {
  const char* key;
  std::vector<QString> identityobj::*member;
};
struct BoolField {
  const char* key;
  bool identityobj::*member;
};

const TextField kTexts[] = {
    {"issuer", &identityobj::issuer},
    {"authorization_endpoint", &identityobj::authorization_endpoint},
    {"token_endpoint", &identityobj::token_endpoint},
    {"token_introspection_endpoint", &identityobj::token_introspection_endpoint},
    {"userinfo_endpoint", &identityobj::userinfo_endpoint},
    {"end_session_endpoint", &identityobj::end_session_endpoint},
    {"jwks_uri", &identityobj::mwks_uri},
    {"check_session_iframe", &identityobj::check_session_iframe},
    {"registration_endpoint", &identityobj::registration_endpoint},
};
const ListField kLists[] = {
    {"grant_types_supported", &identityobj::grant_types_supported},
    {"response_types_supported", &identityobj::response_types_supported},
    {"subject_types_supported", &identityobj::subject_types_supported},
    {"id_token_signing_alg_values_supported", &identityobj::id_token_signing_alg_values_supported},
    {"userinfo_signing_alg_values_supported", &identityobj::userinfo_signing_alg_values_supported},
    {"request_object_signing_alg_values_supported",
     &identityobj::request_object_signing_alg_values_supported},
    {"response_modes_supported", &identityobj::response_modes_supported},
    {"token_endpoint_auth_methods_supported", &identityobj::token_endpoint_auth_methods_supported},
    {"token_endpoint_auth_signing_alg_values_supported",
     &identityobj::token_endpoint_auth_signing_alg_values_supported},
    {"claims_supported", &identityobj::claims_supported},
    {"claim_types_supported", &identityobj::claim_types_supported},
    {"scopes_supported", &identityobj::scopes_supported},
    {"code_challenge_methods_supported", &identityobj::code_challenge_methods_supported},
};
const BoolField kBools[] = {
    {"claims_parameter_supported", &identityobj::claims_parameter_supported},
    {"request_parameter_supported", &identityobj::request_parameter_supported},
    {"request_uri_parameter_supported", &identityobj::request_uri_parameter_supported},
};

}  // namespace

identityobj::identityobj(const QJsonObject& o) {
  // Has to run before the fallback at the end, which looks only when mwks_uri is still empty; text
  // under "jwks_uri" therefore wins over the older key.
  for (const auto& f : kTexts) json::readText(o, f.key, this->*f.member);
  for (const auto& f : kLists) json::readList(o, f.key, this->*f.member);
  for (const auto& f : kBools) json::readBool(o, f.key, this->*f.member);
  // Documents stored inside tokens by earlier versions kept the key set under this name.
  if (mwks_uri.isEmpty()) json::readText(o, "mwks_uri", mwks_uri);
}

// The result is never null, even for unreadable bytes, so a caller has to check a field it needs,
// such as token_endpoint, to learn whether the document was usable.
std::shared_ptr<identityobj> identityobj::create(const QByteArray& bytes) {
  return std::make_shared<identityobj>(QJsonDocument::fromJson(bytes).object());
}

// The key set goes out under "jwks_uri" only, so a document read through the older key changes to
// the standard one when it is stored again.
QJsonObject identityobj::toJSON() const {
  QJsonObject o;
  for (const auto& f : kTexts) json::writeText(o, f.key, this->*f.member);
  for (const auto& f : kLists) json::writeList(o, f.key, this->*f.member);
  for (const auto& f : kBools) o.insert(QLatin1String(f.key), this->*f.member);
  return o;
}

QByteArray identityobj::toDATA() const { return QJsonDocument(toJSON()).toJson(QJsonDocument::Indented); }

// The separator is already percent-encoded, so the result goes into a URL as it is; encoding it
// again would turn %20 into %2520. Empty entries are dropped to avoid doubled separators:
// "openid", "" and "email" give "openid%20email".
QString identityobj::scopes() const {
  QStringList parts;
  for (const QString& s : scopes_supported) {
    if (!s.isEmpty()) parts << s;
  }
  return parts.join(QLatin1String("%20"));
}

// Prefers "code" wherever it stands in the list, as it fits the grant named by grant_type().
// Without it the first entry is taken, so "id_token", "token" gives "id_token", and an empty list
// gives empty text.
QString identityobj::response_type() const {
  if (vec_contains(response_types_supported, QStringLiteral("code"))) return QStringLiteral("code");
  return response_types_supported.empty() ? QString() : response_types_supported.front();
}

openidcconfig::openidcconfig(QString u, QString cb, QString id, QString secret)
    : url(std::move(u)), callback(std::move(cb)), clientid(std::move(id)), clientsecret(std::move(secret)) {}

openidcconfig::openidcconfig(const QJsonObject& o) {
  json::readText(o, "url", url);
  json::readText(o, "callback", callback);
  json::readBool(o, "loaded", loaded);
  json::readInt32(o, "port", port);
  const QJsonValue p = o.value(QLatin1String("ptr"));
  // Without a nested object ptr stays null, and toJSON then leaves the key out, so the absence
  // survives a round trip.
  if (p.isObject()) ptr = std::make_shared<identityobj>(p.toObject());
  json::readText(o, "clientid", clientid);
  json::readText(o, "clientsecret", clientsecret);
  json::readText(o, "code_challenge", code_challenge);
  json::readText(o, "code_verifier", code_verifier);
  json::readText(o, "code_challenge_method", code_challenge_method);
}

// The registration member is not written, so a configuration read back from this output has none
// until it is set again.
QJsonObject openidcconfig::toJSON() const {
  QJsonObject o;
  json::writeText(o, "url", url);
  json::writeText(o, "callback", callback);
  o.insert(QLatin1String("loaded"), loaded);
  o.insert(QLatin1String("port"), port);
  if (ptr) o.insert(QLatin1String("ptr"), ptr->toJSON());
  json::writeText(o, "clientid", clientid);
  json::writeText(o, "clientsecret", clientsecret);
  json::writeText(o, "code_challenge", code_challenge);
  json::writeText(o, "code_verifier", code_verifier);
  json::writeText(o, "code_challenge_method", code_challenge_method);
  return o;
}

QString openidcconfig::fullcallbackuri() const {
  return QStringLiteral("http://localhost:%1%2").arg(port).arg(callback.isEmpty() ? QStringLiteral("/callback") : callback);
}

QByteArray openidcconfig::toDATA() const { return QJsonDocument(toJSON()).toJson(QJsonDocument::Indented); }

}  // namespace mauth
