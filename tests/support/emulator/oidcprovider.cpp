#include "oidcprovider.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace emulator {

namespace {

const QString kRealmPrefix = QStringLiteral("/auth/realms/");
const QString kWellKnown = QStringLiteral("/.well-known/openid-configuration");

QByteArray b64url(const QByteArray& b) {
  return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

}  // namespace

OidcProvider::Fault OidcProvider::errorReply(int status, const QString& error, const QString& description) {
  Fault f;
  f.status = status;
  QJsonObject o{{"error", error}};
  if (!description.isEmpty()) o.insert("error_description", description);
  f.body = QJsonDocument(o).toJson(QJsonDocument::Compact);
  return f;
}

OidcProvider::Fault OidcProvider::stalled() {
  Fault f;
  f.stall = true;
  return f;
}

OidcProvider::OidcProvider(QString base) : m_base(std::move(base)) {
  addRealm(QStringLiteral("CUST"), QStringLiteral("molvocloud"));
  setClient(QStringLiteral("desktop"), QString());
  m_secrets << m_apiKey;
}

void OidcProvider::addRealm(const QString& brand, const QString& realm) { m_realms.insert(brand, realm); }

void OidcProvider::addAccount(const Account& account) {
  m_accounts.insert(account.username, account);
  m_secrets << account.password;
}

void OidcProvider::setClient(const QString& clientId, const QString& secret) {
  m_clients.insert(clientId, secret);
  if (!secret.isEmpty()) m_secrets << secret;
}

QString OidcProvider::fresh(const char* prefix) {
  QByteArray raw(24, '\0');
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(raw.data()), 6);
  const QString s = QString::fromLatin1(prefix) + QString::fromLatin1(b64url(raw));
  m_secrets << s;
  return s;
}

QString OidcProvider::issueCode(const QString& username, const QString& clientId, const QString& redirectUri,
                                const QString& challenge, const QString& method) {
  const QString code = fresh("code-");
  const QString realm = m_realms.value(m_accounts.value(username).brand, QStringLiteral("molvocloud"));
  m_codes.insert(code, Code{username, realm, clientId, redirectUri, challenge, method});
  return code;
}

QString OidcProvider::issueLegacyToken(const QString& username) {
  const QString access = fresh("legacy-");
  m_access.insert(access, qMakePair(Session{username, QString(), QString()}, now() + m_lifetime));
  return access;
}

void OidcProvider::failNext(Endpoint e, const Fault& fault, int times) {
  for (int i = 0; i < times; ++i) m_faults[e].append(fault);
}

void OidcProvider::clearFaults() { m_faults.clear(); }

QString OidcProvider::userOfAccessToken(const QString& accessToken) const {
  const auto it = m_access.constFind(accessToken);
  if (it == m_access.constEnd() || it->second < now()) return QString();
  return it->first.username;
}

bool OidcProvider::handles(const OidcRequest& r) const {
  return r.path.startsWith(QLatin1String("/rest/info/linksByBrand/")) || r.path.startsWith(kRealmPrefix) ||
         r.path == QLatin1String("/usersessions/v1/sessions") || r.path == QLatin1String("/account/v1/customer") ||
         r.path.startsWith(QLatin1String("/rest/token/"));
}

OidcReply OidcProvider::handle(const OidcRequest& r) {
  Endpoint which = EndpointCount;
  // Route first without side effects, to know which endpoint a fault applies to.
  static const QRegularExpression realmPath(QStringLiteral("^/auth/realms/([^/]+)(/.*)$"));
  if (r.path.startsWith(QLatin1String("/rest/info/linksByBrand/"))) {
    which = Lookup;
  } else if (r.path == QLatin1String("/usersessions/v1/sessions")) {
    which = SessionName;
  } else if (r.path == QLatin1String("/account/v1/customer")) {
    which = Customer;
  } else if (r.path.startsWith(QLatin1String("/rest/token/"))) {
    which = LegacyToken;
  } else {
    const auto m = realmPath.match(r.path);
    if (m.hasMatch()) {
      const QString rest = m.captured(2);
      if (rest == kWellKnown) which = Discovery;
      if (rest == QLatin1String("/protocol/openid-connect/token")) which = Token;
      if (rest == QLatin1String("/protocol/openid-connect/logout")) which = EndSession;
    }
  }
  if (which == EndpointCount) return json(404, "{\"error\":\"not_found\"}");
  ++m_counts[which];
  m_log[which].append(r);
  auto& faults = m_faults[which];
  if (!faults.isEmpty()) {
    const Fault f = faults.takeFirst();
    OidcReply reply;
    reply.status = f.status;
    reply.body = f.body;
    reply.contentType = f.contentType;
    reply.stall = f.stall;
    return reply;
  }
  return route(r, which);
}

OidcReply OidcProvider::route(const OidcRequest& r, Endpoint& which) {
  static const QRegularExpression realmPath(QStringLiteral("^/auth/realms/([^/]+)(/.*)$"));
  switch (which) {
    case Lookup:
      if (r.method != "GET") return json(405, "{}");
      return lookup(r.path.mid(int(qstrlen("/rest/info/linksByBrand/"))), r);
    case SessionName:
      if (r.method != "POST") return json(405, "{}");
      return sessionName(r);
    case Customer:
      if (r.method != "GET") return json(405, "{}");
      return customer(r);
    case LegacyToken: {
      static const QRegularExpression legacy(QStringLiteral("^/rest/token/(.+)/createToken$"));
      const auto m = legacy.match(r.path);
      if (!m.hasMatch() || r.method != "GET") return json(404, "{}");
      return legacyToken(m.captured(1), r);
    }
    default:
      break;
  }
  const auto m = realmPath.match(r.path);
  const QString realm = m.captured(1);
  if (!m_realms.values().contains(realm)) return oauthError(404, QStringLiteral("Realm does not exist"));
  if (which == Discovery) return r.method == "GET" ? discovery(realm) : json(405, "{}");
  if (r.method != "POST") return json(405, "{}");
  if (which == Token) return tokenEndpoint(realm, r);
  return endSession(realm, r);
}

OidcReply OidcProvider::json(int status, const QByteArray& body) {
  OidcReply reply;
  reply.status = status;
  reply.body = body;
  return reply;
}

OidcReply OidcProvider::oauthError(int status, const QString& error, const QString& description) {
  const Fault f = errorReply(status, error, description);
  return json(status, f.body);
}

OidcReply OidcProvider::lookup(const QString& brand, const OidcRequest& r) {
  if (r.query.queryItemValue(QStringLiteral("APIKEY")) != m_apiKey) {
    return oauthError(403, QStringLiteral("invalid api key"));
  }
  if (m_realmOverride.contains(brand)) {
    return json(200, QJsonDocument(QJsonObject{{"realmUrl", m_realmOverride.value(brand)}}).toJson());
  }
  if (!m_realms.contains(brand)) return oauthError(404, QStringLiteral("unknown brand"));
  return json(200, QJsonDocument(QJsonObject{{"realmUrl", realmUrl(m_realms.value(brand))}}).toJson());
}

OidcReply OidcProvider::discovery(const QString& realm) {
  if (m_discoveryOverride.contains(realm)) return json(200, m_discoveryOverride.value(realm));
  const QString issuer = realmUrl(realm);
  const QString oidc = issuer + QStringLiteral("/protocol/openid-connect");
  QJsonObject o{
      {"issuer", issuer},
      {"authorization_endpoint", oidc + "/auth"},
      {"token_endpoint", oidc + "/token"},
      {"token_introspection_endpoint", oidc + "/token/introspect"},
      {"userinfo_endpoint", oidc + "/userinfo"},
      {"end_session_endpoint", oidc + "/logout"},
      {"check_session_iframe", oidc + "/login-status-iframe.html"},
      {"grant_types_supported", QJsonArray{"authorization_code", "refresh_token", "password"}},
      {"response_types_supported", QJsonArray{"code", "id_token", "code id_token"}},
      {"subject_types_supported", QJsonArray{"public"}},
      {"id_token_signing_alg_values_supported", QJsonArray{"RS256"}},
      {"response_modes_supported", QJsonArray{"query", "fragment"}},
      {"token_endpoint_auth_methods_supported", QJsonArray{"client_secret_post"}},
      {"scopes_supported", QJsonArray{"openid", "offline_access", "profile"}},
      {"code_challenge_methods_supported", QJsonArray{"S256", "plain"}},
      {"claims_parameter_supported", true},
      {"request_parameter_supported", true},
      {"request_uri_parameter_supported", true},
  };
  return json(200, QJsonDocument(o).toJson());
}

bool OidcProvider::clientOk(const QUrlQuery& form, const QString& clientId) const {
  if (!m_clients.contains(clientId)) return false;
  const QString secret = m_clients.value(clientId);
  return secret.isEmpty() || form.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded) == secret;
}

OidcReply OidcProvider::grant(const Session& s) {
  const QString access = fresh("at-");
  const QString refresh = fresh("rt-");
  m_access.insert(access, qMakePair(s, now() + m_lifetime));
  m_refresh.insert(refresh, s);
  const QByteArray header = b64url("{\"alg\":\"none\",\"typ\":\"JWT\"}");
  const QByteArray payload = b64url(QJsonDocument(QJsonObject{{"iss", realmUrl(s.realm)},
                                                              {"sub", s.username},
                                                              {"aud", s.clientId},
                                                              {"iat", double(now())},
                                                              {"exp", double(now() + m_lifetime)}})
                                        .toJson(QJsonDocument::Compact));
  const QString idToken = QString::fromLatin1(header + '.' + payload + '.');
  m_secrets << idToken;
  QJsonObject o{{"access_token", access},
                {"refresh_token", refresh},
                {"id_token", idToken},
                {"token_type", "Bearer"},
                {"expires_in", m_lifetime},
                {"refresh_expires_in", 1800},
                {"session_state", fresh("ss-")},
                {"scope", "openid offline_access"}};
  return json(200, QJsonDocument(o).toJson());
}

OidcReply OidcProvider::tokenEndpoint(const QString& realm, const OidcRequest& r) {
  if (!r.headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
    return oauthError(400, QStringLiteral("invalid_request"), QStringLiteral("form body expected"));
  }
  const QUrlQuery form(QString::fromUtf8(r.body));
  auto value = [&form](const char* name) {
    return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
  };
  const QString clientId = value("client_id");
  if (!clientOk(form, clientId)) return oauthError(401, QStringLiteral("unauthorized_client"));
  const QString grantType = value("grant_type");
  if (grantType == QLatin1String("authorization_code")) {
    const QString code = value("code");
    if (!m_codes.contains(code)) return oauthError(400, QStringLiteral("invalid_grant"), "Code not valid");
    const Code c = m_codes.take(code);  // single use, whatever happens next
    if (c.realm != realm || c.clientId != clientId) {
      return oauthError(400, QStringLiteral("invalid_grant"), "Code not valid");
    }
    if (c.redirectUri != value("redirect_uri")) {
      return oauthError(400, QStringLiteral("invalid_grant"), "Incorrect redirect_uri");
    }
    const QString verifier = value("code_verifier");
    const QString expect =
        c.method == QLatin1String("S256")
            ? QString::fromLatin1(b64url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)))
            : verifier;
    if (!c.challenge.isEmpty() && (verifier.isEmpty() || expect != c.challenge)) {
      return oauthError(400, QStringLiteral("invalid_grant"), "PKCE verification failed");
    }
    return grant(Session{c.username, realm, clientId});
  }
  if (grantType == QLatin1String("refresh_token")) {
    const QString rt = value("refresh_token");
    const auto it = m_refresh.constFind(rt);
    if (it == m_refresh.constEnd() || it->realm != realm || it->clientId != clientId) {
      return oauthError(400, QStringLiteral("invalid_grant"), "Token is not active");
    }
    const Session s = m_refresh.take(rt);  // refresh tokens rotate
    return grant(s);
  }
  if (grantType == QLatin1String("password")) {
    const QString user = value("username");
    const QString password = value("password");
    const auto acc = m_accounts.constFind(user);
    const bool ott = m_ott.value(password) == user && !password.isEmpty();
    if (ott) m_ott.remove(password);
    if (acc == m_accounts.constEnd() || (!ott && acc->password != password)) {
      return oauthError(401, QStringLiteral("invalid_grant"), "Invalid user credentials");
    }
    if (acc->twoFactor && !ott) {
      return oauthError(400, QStringLiteral("invalid_client_or_otp_missing_or_wrong"), "Missing one-time code");
    }
    if (m_realms.value(acc->brand) != realm) {
      return oauthError(401, QStringLiteral("invalid_grant"), "Invalid user credentials");
    }
    return grant(Session{user, realm, clientId});
  }
  return oauthError(400, QStringLiteral("unsupported_grant_type"));
}

OidcReply OidcProvider::endSession(const QString& realm, const OidcRequest& r) {
  const QUrlQuery form(QString::fromUtf8(r.body));
  const QString rt = form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
  const auto it = m_refresh.constFind(rt);
  if (it == m_refresh.constEnd() || it->realm != realm) {
    return oauthError(400, QStringLiteral("invalid_grant"), "Session not active");
  }
  const QString user = it->username;
  m_refresh.remove(rt);
  for (auto a = m_access.begin(); a != m_access.end();) {
    a = a->first.username == user ? m_access.erase(a) : a + 1;
  }
  return json(204, QByteArray());
}

QString OidcProvider::bearerUser(const OidcRequest& r) const {
  const QByteArray auth = r.headers.value("authorization");
  if (!auth.startsWith("Bearer ")) return QString();
  return userOfAccessToken(QString::fromLatin1(auth.mid(7)));
}

OidcReply OidcProvider::sessionName(const OidcRequest& r) {
  if (bearerUser(r).isEmpty()) return oauthError(401, QStringLiteral("unauthorized"));
  m_lastSessionName = QJsonDocument::fromJson(r.body).object().value("device_name").toString();
  return json(m_sessionStatus, "{}");
}

OidcReply OidcProvider::customer(const OidcRequest& r) {
  const QString user = bearerUser(r);
  if (user.isEmpty()) return oauthError(401, QStringLiteral("unauthorized"));
  const Account a = m_accounts.value(user);
  return json(200, QJsonDocument(QJsonObject{{"brand_code", a.brand}, {"username", a.username}}).toJson());
}

OidcReply OidcProvider::legacyToken(const QString& user, const OidcRequest& r) {
  const QString bearer = bearerUser(r);
  if (bearer.isEmpty() || bearer != user) return oauthError(401, QStringLiteral("unauthorized"));
  const QString ott = fresh("ott-");
  m_ott.insert(ott, user);
  OidcReply reply = json(200, QByteArray("<?xml version=\"1.0\"?><token><authToken>") + ott.toLatin1() +
                                  "</authToken></token>");
  reply.contentType = "application/xml";
  return reply;
}

}  // namespace emulator
