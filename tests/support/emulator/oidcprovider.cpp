/*
 * Answers the sign-in and account requests of an emulated service from in-memory tables. A code or
 * password exchange at the token endpoint ends in a grant, which fills the access and refresh
 * tables; the bearer endpoints then look the caller up in the access table. A grant number ties
 * the tokens of one sign-in together, so that logout, revocation or a replayed code can drop them
 * all at once. Routes, injected faults and request inspection share the same role, method and
 * pattern per endpoint. The install step has to run first, because it stores the emulator pointer
 * that the account and address lookups need.
 */
#include "emulator/oidcprovider.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>

#include "emulator/emulator.h"
#include "emulator/module.h"

namespace emu {

namespace {

// URL-safe base64 without padding, as PKCE and JWT require: a 32-byte SHA-256 digest becomes 43
// characters, with no trailing "=" that would break a comparison with the challenge.
QByteArray b64url(const QByteArray& b) {
  return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Token expiry is kept in whole seconds, code expiry in milliseconds; the two clocks must not be
// mixed in one comparison.
qint64 now() { return QDateTime::currentSecsSinceEpoch(); }
qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// A code verifier is 43 to 128 characters of the unreserved set; a provider refuses any other,
// even when its digest happens to match the challenge.
bool wellFormedVerifier(const QString& v) {
  // Static, so the pattern is compiled once. The hyphen stands last in the set and is therefore a
  // literal character, not a range.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9._~-]{43,128}$"));
  return re.match(v).hasMatch();
}

// The values the client's build uses by default, so that the development service and the
// client meet without set-up.
const char* kDefaultApiKey = "TRUVSELD";
const char* kDefaultClientSecret = "3c1e9a52-7d04-4b8e-9f61-2a5b8c7d0e13";

}  // namespace

OidcProvider& OidcProvider::of(Emulator& e) { return e.state<OidcProvider>(); }

// Together with methodOf and patternOf this identifies an endpoint. The routes, failNext and
// requests all build on the three, so a change here moves them together. The default covers the
// lookup, session name, customer and legacy token endpoints.
Role OidcProvider::roleOf(Endpoint e) {
  switch (e) {
    case Discovery:
    case Token:
    case EndSession:
      return Role::SignIn;
    default:
      return Role::Api;
  }
}

QByteArray OidcProvider::methodOf(Endpoint e) {
  switch (e) {
    case Token:
    case EndSession:
    case SessionName:
      return "POST";
    default:
      return "GET";
  }
}

// The names in braces are what the handlers pass to r.param(), so renaming one here means renaming
// it in its handler too.
QString OidcProvider::patternOf(Endpoint e) {
  switch (e) {
    case Lookup:
      return QStringLiteral("/rest/info/linksByBrand/{brand}");
    case Discovery:
      return QStringLiteral("/auth/realms/{realm}/.well-known/openid-configuration");
    case Token:
      return QStringLiteral("/auth/realms/{realm}/protocol/openid-connect/token");
    case EndSession:
      return QStringLiteral("/auth/realms/{realm}/protocol/openid-connect/logout");
    case SessionName:
      return QStringLiteral("/usersessions/v1/sessions");
    case Customer:
      return QStringLiteral("/account/v1/customer");
    case LegacyToken:
      return QStringLiteral("/rest/token/{user}/createToken");
  }
  // Reached only for a value outside the enumeration, since each enumerator returns above.
  return QString();
}

void OidcProvider::install(Emulator& e) {
  OidcProvider& p = of(e);
  // Needed before any request arrives: accountFor, base and the fault calls all go through this
  // pointer.
  p.m_emu = &e;
  p.m_apiKey = QString::fromLatin1(kDefaultApiKey);
  p.m_secrets << p.m_apiKey;
  // The same brand that accountFor falls back to, so the emulator's own user without a customer
  // group resolves to this realm.
  p.addRealm(QStringLiteral("CUST"), QStringLiteral("molvocloud"));
  // A non-empty secret makes this a confidential client: it must send the secret with each token
  // request, and by default its refresh token is not rotated.
  p.setClient(QStringLiteral("desktop"), QString::fromLatin1(kDefaultClientSecret));
  using Member = void (OidcProvider::*)(const Request&, Response&);
  const QList<QPair<Endpoint, Member>> table = {
      {Lookup, &OidcProvider::lookup},           {Discovery, &OidcProvider::discovery},
      {Token, &OidcProvider::tokenEndpoint},     {EndSession, &OidcProvider::endSession},
      {SessionName, &OidcProvider::sessionName}, {Customer, &OidcProvider::customer},
      {LegacyToken, &OidcProvider::legacyToken},
  };
  for (const auto& row : table) {
    // Copied out of the row because the handler runs long after this table is gone.
    const Member m = row.second;
    const int endpoint = row.first;
    e.route(roleOf(row.first), methodOf(row.first), patternOf(row.first),
            [&e, m, endpoint](const Request& r, Response& res) {
              OidcProvider& p = of(e);
              // Checked before the handler, so a streamed answer has no side effects: a code sent
              // in such a request is not used up and can still be exchanged afterwards.
              if (p.m_endless.value(endpoint) > 0) {
                p.m_endless[endpoint] -= 1;
                return p.streamEndless(res);
              }
              (p.*m)(r, res);
            });
  }
}

// Accounts added by a test win over the emulator's own user. The pointer leads into m_accounts or
// to m_seeded, so use it before an account is added or the next fallback lookup overwrites it.
// Null means an unknown or empty user name.
const OidcProvider::Account* OidcProvider::accountFor(const QString& username) const {
  const auto it = m_accounts.constFind(username);
  if (it != m_accounts.constEnd()) return &it.value();
  const User& u = m_emu->account().user;
  if (username.isEmpty() || u.username != username) return nullptr;
  // Rebuilt on each call, so a password or group changed on the emulator's user takes effect at
  // once. The member is mutable because this lookup is const.
  m_seeded = Account{u.username, u.password,
                     u.customerGroup.isEmpty() ? QStringLiteral("CUST") : u.customerGroup, false};
  return &m_seeded;
}

// Adding a user name again replaces the account, while the earlier password stays among the
// secrets.
void OidcProvider::addAccount(const Account& account) {
  m_accounts.insert(account.username, account);
  m_secrets << account.password;
}

void OidcProvider::setClient(const QString& clientId, const QString& secret) {
  m_clients.insert(clientId, secret);
  // An empty string occurs in every text, so recording it would make each log check fail.
  if (!secret.isEmpty()) m_secrets << secret;
}

void OidcProvider::clearOverrides() {
  m_realmOverride.clear();
  m_discoveryOverride.clear();
}

// Makes an unpredictable token and records it among the secrets, so callers need not do so. The 24
// random bytes become 32 characters after the prefix: "at-" gives 35 in all.
QString OidcProvider::fresh(const char* prefix) {
  QByteArray raw(24, '\0');
  // Six 32-bit words fill the 24 bytes exactly; the two numbers must change together.
  QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(raw.data()), 6);
  const QString s = QString::fromLatin1(prefix) + QString::fromLatin1(b64url(raw));
  m_secrets << s;
  return s;
}

// The code is bound to the realm of the user's brand at this moment, and the exchange must come
// through that realm. The user name is not verified: an unknown one still gets a code, normally
// for the default realm.
QString OidcProvider::issueCode(const QString& username, const QString& clientId, const QString& redirectUri,
                                const QString& challenge, const QString& method) {
  const QString code = fresh("code-");
  const Account* a = accountFor(username);
  const QString realm = m_realms.value(a ? a->brand : QString(), QStringLiteral("molvocloud"));
  m_codes.insert(code,
                 Code{username, realm, clientId, redirectUri, challenge, method, nowMs() + m_codeLifetimeMs});
  return code;
}

QUrl OidcProvider::authorize(const QString& username, const QString& clientId, const QString& redirectUri,
                             const QString& challenge, const QString& state, const QString& method) {
  const QString code = issueCode(username, clientId, redirectUri, challenge, method);
  const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
  m_secrets << session;
  QUrl url(redirectUri);
  // Starts from the query the redirect address already has, so a parameter such as "x=1" survives
  // next to the added ones.
  QUrlQuery q(url);
  q.addQueryItem(QStringLiteral("state"), state);
  q.addQueryItem(QStringLiteral("session_state"), session);
  // Read from the stored code, which the exchange later removes. It is built by realmUrl, like the
  // issuer in the discovery document, so a client can compare the two as strings.
  q.addQueryItem(QStringLiteral("iss"), realmUrl(m_codes.value(code).realm));
  q.addQueryItem(QStringLiteral("code"), code);
  url.setQuery(q);
  return url;
}

void OidcProvider::revokeGrant(int grant) {
  // Zero means "no grant": legacy access tokens carry it, and so does a used code whose exchange
  // failed. Without this return, replaying such a code would drop every legacy token.
  if (grant == 0) return;
  for (auto it = m_refresh.begin(); it != m_refresh.end();) {
    // Erasing invalidates the current iterator, so the loop continues from the one that erase
    // returns.
    it = it->grant == grant ? m_refresh.erase(it) : std::next(it);
  }
  for (auto it = m_access.begin(); it != m_access.end();) {
    it = it->first.grant == grant ? m_access.erase(it) : std::next(it);
  }
}

void OidcProvider::revokeRefreshToken(const QString& refreshToken) {
  const auto it = m_refresh.constFind(refreshToken);
  if (it == m_refresh.constEnd()) return;
  // The grant number is passed by value, because this call erases the entry behind the iterator.
  // The removal below goes by key and also covers a session with grant 0, which revokeGrant skips.
  revokeGrant(it->grant);
  m_refresh.remove(refreshToken);
}

void OidcProvider::noteSecret(const QString& value) {
  // A value of 8 characters is kept, one of 7 is not. Repeats are skipped because a client sends
  // the same client secret with each request.
  if (value.size() >= 8 && !m_secrets.contains(value)) m_secrets << value;
}

// Calls add up: two calls with 1 and 2 leave three requests of that endpoint to be streamed.
void OidcProvider::streamEndlessly(Endpoint e, int times) { m_endless[int(e)] += times; }

// Defers the answer, sends the head and the start of a JSON string, then lets a timer add to that
// string until the stream closes. The client thus sees a plausible JSON body that does not finish.
void OidcProvider::streamEndless(Response& res) {
  auto stream = res.defer();
  Response head;
  head.setStatus(200);
  head.setHeader("Content-Type", "application/json");
  stream->begin(head);
  stream->writeChunk("{\"padding\":\"");
  ++m_endlessOpen;
  // The emulator is both parent and connection context, so the writing ends with it even if the
  // client is still connected.
  auto* timer = new QTimer(m_emu);
  const QByteArray piece(256 * 1024, 'x');
  QObject::connect(timer, &QTimer::timeout, m_emu, [this, timer, stream, piece]() {
    // Closure is noticed on the next tick, so endlessOpen may lag slightly behind the client's
    // disconnect. The count drops once, because the timer is stopped right after.
    if (!stream->isOpen()) {
      --m_endlessOpen;
      timer->stop();
      timer->deleteLater();
      return;
    }
    stream->writeChunk(piece);
    // Counts the padding pieces and not the opening bytes: four ticks add 1 MiB.
    m_endlessBytes += piece.size();
  });
  timer->start(1);
}

QString OidcProvider::issueOneTimeToken(const QString& username) {
  const QString ott = fresh("ott-");
  m_ott.insert(ott, username);
  return ott;
}

// The session has no realm, no client and grant 0, so revoking a grant leaves this token alone; it
// ends by expiry or by forgetSessions.
QString OidcProvider::issueLegacyToken(const QString& username) {
  const QString access = fresh("legacy-");
  m_access.insert(access, qMakePair(Session{username, QString(), QString()}, now() + m_lifetime));
  return access;
}

// Builds the same JSON shape as oauthError, so that a client cannot tell an injected failure from
// a real refusal.
Fault OidcProvider::errorReply(int status, const QString& error, const QString& description) {
  QJsonObject o{{"error", error}};
  if (!description.isEmpty()) o.insert("error_description", description);
  return Fault::withStatus(status, QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json");
}

void OidcProvider::failNext(Endpoint e, const Fault& fault, int times) {
  // The rule ids are kept so that clearFaults removes just these rules and leaves those a test set
  // on the emulator directly.
  m_faultIds << m_emu->failOn(roleOf(e), methodOf(e), patternOf(e), fault, 1, times);
}

void OidcProvider::clearFaults() {
  for (int id : m_faultIds) m_emu->removeFault(id);
  m_faultIds.clear();
}

int OidcProvider::count(Endpoint e) const { return requests(e).size(); }

QList<Request> OidcProvider::requests(Endpoint e) const {
  QList<Request> out;
  for (const Request& r : m_emu->requests(roleOf(e), patternOf(e))) {
    // The log is queried by role and pattern alone, so the method is filtered here.
    if (r.method == methodOf(e)) out << r;
  }
  return out;
}

// Trailing slashes are cut because callers append paths that begin with one; a doubled slash would
// change the issuer string.
QString OidcProvider::base() const {
  QString s = m_emu->url(Role::SignIn).toString();
  while (s.endsWith(QLatin1Char('/'))) s.chop(1);
  return s;
}

// An empty result means unknown or expired. The last second still counts: issued at 1000 with a
// lifetime of 300, a token works through 1300 and is refused from 1301.
QString OidcProvider::userOfAccessToken(const QString& accessToken) const {
  const auto it = m_access.constFind(accessToken);
  if (it == m_access.constEnd() || it->second < now()) return QString();
  return it->first.username;
}

void OidcProvider::oauthError(Response& res, int status, const QString& error, const QString& description) {
  QJsonObject o{{"error", error}};
  if (!description.isEmpty()) o.insert("error_description", description);
  res.setJson(QJsonDocument(o), status);
}

void OidcProvider::lookup(const Request& r, Response& res) {
  const QString brand = r.param("brand");
  // The key is checked before the brand, so a wrong key gets 403 whether or not the brand exists.
  if (r.queryItem(QStringLiteral("APIKEY")) != m_apiKey)
    return oauthError(res, 403, QStringLiteral("forbidden"), QStringLiteral("invalid api key"));
  QString url;
  // The override comes first, so it works for a registered brand and for one that has no realm.
  if (m_realmOverride.contains(brand)) {
    url = m_realmOverride.value(brand);
  } else if (m_realms.contains(brand)) {
    url = realmUrl(m_realms.value(brand));
  } else {
    return oauthError(res, 404, QStringLiteral("not_found"), QStringLiteral("unknown brand"));
  }
  res.setJson(QJsonDocument(QJsonObject{{"realmUrl", url}}));
}

void OidcProvider::discovery(const Request& r, Response& res) {
  const QString realm = r.param("realm");
  // Answered before the realm is checked and sent byte for byte, so a test can serve malformed
  // JSON or a document for an unknown realm.
  if (m_discoveryOverride.contains(realm)) {
    res.setBody(m_discoveryOverride.value(realm), "application/json");
    return;
  }
  if (!knownRealm(realm)) return oauthError(res, 404, QStringLiteral("not_found"), QStringLiteral("Realm does not exist"));
  const QString issuer = realmUrl(realm);
  const QString oidc = issuer + QStringLiteral("/protocol/openid-connect");
  const QJsonObject o{
      {"issuer", issuer},
      {"authorization_endpoint", oidc + "/auth"},
      {"token_endpoint", oidc + "/token"},
      {"token_introspection_endpoint", oidc + "/token/introspect"},
      {"userinfo_endpoint", oidc + "/userinfo"},
      {"end_session_endpoint", oidc + "/logout"},
      {"check_session_iframe", oidc + "/login-status-iframe.html"},
      {"jwks_uri", oidc + "/certs"},
      {"authorization_response_iss_parameter_supported", true},
      {"grant_types_supported", QJsonArray{"authorization_code", "refresh_token", "password"}},
      {"response_types_supported", QJsonArray{"code", "id_token", "code id_token"}},
      {"subject_types_supported", QJsonArray{"public"}},
      {"id_token_signing_alg_values_supported", QJsonArray{"RS256"}},
      {"response_modes_supported", QJsonArray{"query", "fragment"}},
      {"token_endpoint_auth_methods_supported", QJsonArray{"client_secret_post"}},
      {"scopes_supported", QJsonArray{"openid", "offline_access", "profile"}},
      {"claims_parameter_supported", true},
      {"request_parameter_supported", true},
      {"request_uri_parameter_supported", true},
  };
  QJsonObject doc = o;
  // With no methods the field is left out altogether, not sent as an empty list.
  if (m_methods != NoMethods) doc.insert("code_challenge_methods_supported", QJsonArray::fromStringList(challengeMethods()));
  res.setJson(QJsonDocument(doc));
}

QStringList OidcProvider::challengeMethods() const {
  switch (m_methods) {
    case S256Only:
      return {QStringLiteral("S256")};
    case PlainOnly:
      return {QStringLiteral("plain")};
    case NoMethods:
      return {};
    default:
      return {QStringLiteral("S256"), QStringLiteral("plain")};
  }
}

// An empty password is refused even if the account's own is empty. The realm must be the one of
// the account's brand, so a right password in another realm fails.
bool OidcProvider::passwordMatches(const QString& username, const QString& password, const QString& realm) const {
  const Account* a = accountFor(username);
  return a && !password.isEmpty() && a->password == password && m_realms.value(a->brand) == realm;
}

bool OidcProvider::clientOk(const QUrlQuery& form, const QString& clientId) const {
  // Needed because value() gives an empty string for an unknown client, which the test below would
  // take for a public one.
  if (!m_clients.contains(clientId)) return false;
  const QString secret = m_clients.value(clientId);
  return secret.isEmpty() ||
         form.queryItemValue(QStringLiteral("client_secret"), QUrl::FullyDecoded) == secret;
}

// Stores new tokens for the session and writes the token answer. Without a refresh token m_refresh
// is not touched, which lets a caller pass a reference into that table; a caller that wants a new
// one must pass a copy.
void OidcProvider::grant(const Session& s, Response& res, bool withRefreshToken) {
  const QString access = fresh("at-");
  m_access.insert(access, qMakePair(s, now() + m_lifetime));
  QString refresh;
  if (withRefreshToken) {
    refresh = fresh("rt-");
    m_refresh.insert(refresh, s);
  }
  const QByteArray header = b64url("{\"alg\":\"none\",\"typ\":\"JWT\"}");
  const QByteArray payload = b64url(QJsonDocument(QJsonObject{{"iss", realmUrl(s.realm)},
                                                              {"sub", s.username},
                                                              {"aud", s.clientId},
                                                              {"iat", double(now())},
                                                              {"exp", double(now() + m_lifetime)}})
                                        .toJson(QJsonDocument::Compact));
  // An unsigned JWT: the signature part is empty, but its dot must stay for the token to have
  // three parts.
  const QString idToken = QString::fromLatin1(header + '.' + payload + '.');
  const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // These two do not come from fresh(), so they are recorded by hand.
  m_secrets << idToken << session;
  res.setHeader("Cache-Control", "no-store");
  QJsonObject o{{"access_token", access},
                {"id_token", idToken},
                {"token_type", "Bearer"},
                {"expires_in", m_lifetime},
                {"refresh_expires_in", 1800},
                {"session_state", session},
                {"scope", "openid offline_access"}};
  // When the field is absent, the client goes on using the refresh token it sent.
  if (withRefreshToken) o.insert("refresh_token", refresh);
  res.setJson(QJsonDocument(o));
}

// Checks run from the outside in: realm, body type, client, then the grant. A request refused by
// the earlier checks leaves codes and tokens untouched, so a wrong client secret does not use up a
// code.
void OidcProvider::tokenEndpoint(const Request& r, Response& res) {
  const QString realm = r.param("realm");
  if (!knownRealm(realm)) return oauthError(res, 404, QStringLiteral("not_found"), QStringLiteral("Realm does not exist"));
  // Compared by prefix, because a charset parameter may follow the type.
  if (!r.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
    return oauthError(res, 400, QStringLiteral("invalid_request"), QStringLiteral("form body expected"));
  }
  // Form encoding turns "+" into a space; QUrlQuery does not, so do it first.
  QByteArray body = r.body;
  // "a+b" becomes "a%20b" and decodes to "a b"; a real plus sign arrives as "%2B" and is not
  // affected.
  body.replace('+', "%20");
  const QUrlQuery form(QString::fromLatin1(body));
  auto value = [&form](const char* name) {
    return form.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
  };
  // Done before the client and grant checks, so values in requests that those refuse are covered
  // as well.
  for (const char* name : {"code", "code_verifier", "client_secret", "password", "refresh_token"}) {
    noteSecret(value(name));
  }
  const QString clientId = value("client_id");
  if (!clientOk(form, clientId)) {
    return oauthError(res, 401, QStringLiteral("invalid_client"), "Invalid client credentials");
  }
  const QString grantType = value("grant_type");
  if (grantType == QLatin1String("authorization_code")) {
    const QString code = value("code");
    if (m_usedCodes.contains(code)) {
      // A code seen twice may have been stolen: what it gave is no longer good (RFC 6749 4.1.2).
      revokeGrant(m_usedCodes.value(code));
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Code not valid");
    }
    if (!m_codes.contains(code))
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Code not valid");
    const Code c = m_codes.take(code);  // single use, whatever happens next
    // Zero marks the code as used without a grant. If a check below fails, a second attempt is
    // still refused but has nothing to revoke.
    m_usedCodes.insert(code, 0);
    // The limit itself is still accepted: a code issued at 1000 ms with the default 60000 works
    // through 61000.
    if (nowMs() > c.expiresMs) return oauthError(res, 400, QStringLiteral("invalid_grant"), "Code is expired");
    if (c.realm != realm || c.clientId != clientId) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Code not valid");
    }
    // An exact string comparison: even an added trailing slash is a mismatch.
    if (c.redirectUri != value("redirect_uri")) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Incorrect redirect_uri");
    }
    const QString verifier = value("code_verifier");
    // Applies only to a code issued with a challenge; without one, neither PKCE check takes
    // effect.
    if (!c.challenge.isEmpty() && !wellFormedVerifier(verifier)) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "PKCE verification failed");
    }
    // For S256 the verifier is hashed and encoded as the client did for its challenge. For another
    // method name the verifier itself must equal the challenge; the name is case-sensitive.
    const QString expect = c.method == QLatin1String("S256")
                               ? QString::fromLatin1(b64url(QCryptographicHash::hash(
                                     verifier.toLatin1(), QCryptographicHash::Sha256)))
                               : verifier;
    if (!c.challenge.isEmpty() && (verifier.isEmpty() || expect != c.challenge)) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "PKCE verification failed");
    }
    // Incremented before use, so real grants start at 1 and 0 stays free for "none".
    const int g = ++m_grants;
    // Replaces the zero stored above, so a replay of this code now finds the grant to revoke.
    m_usedCodes.insert(code, g);
    return grant(Session{c.username, realm, clientId, g}, res);
  }
  if (grantType == QLatin1String("refresh_token")) {
    const QString rt = value("refresh_token");
    const auto it = m_refresh.constFind(rt);
    // A token of another realm or client gets the same answer as an unknown one, and stays valid
    // for its owner.
    if (it == m_refresh.constEnd() || it->realm != realm || it->clientId != clientId) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Token is not active");
    }
    // A confidential client keeps its refresh token when the switch is on; others rotate it.
    if (m_keepRefreshToken && !m_clients.value(clientId).isEmpty()) return grant(*it, res, false);
    // Takes the session out as a copy before grant() inserts into the same table. The grant number
    // goes along, so revoking it later also reaches tokens issued after several refreshes.
    const Session s = m_refresh.take(rt);
    return grant(s, res);
  }
  if (grantType == QLatin1String("password")) {
    const QString user = value("username");
    const QString password = value("password");
    const Account* acc = accountFor(user);
    // The password field may carry a one-time token instead. It counts only for the user it was
    // issued to.
    const bool ott = !password.isEmpty() && m_ott.value(password) == user;
    // Used up before the checks below, so it is gone even if the request is then refused, for
    // example for a wrong realm.
    if (ott) m_ott.remove(password);
    if (!acc || (!ott && acc->password != password) || m_realms.value(acc->brand) != realm) {
      return oauthError(res, 400, QStringLiteral("invalid_grant"), "Invalid user credentials");
    }
    // Tested after the password, so a wrong password gets the plain credentials error. A one-time
    // token stands in for the second factor.
    if (acc->twoFactor && !ott) {
      return oauthError(res, 400, QStringLiteral("invalid_client_or_otp_missing_or_wrong"),
                        "Missing one-time code");
    }
    return grant(Session{user, realm, clientId, ++m_grants}, res);
  }
  // Also the answer when grant_type is absent, since its value is then empty.
  oauthError(res, 400, QStringLiteral("unsupported_grant_type"), QStringLiteral("Unsupported grant_type"));
}

void OidcProvider::endSession(const Request& r, Response& res) {
  QByteArray body = r.body;
  body.replace('+', "%20");
  const QUrlQuery form(QString::fromLatin1(body));
  const QString rt = form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded);
  const auto it = m_refresh.constFind(rt);
  if (it == m_refresh.constEnd() || it->realm != r.param("realm")) {
    return oauthError(res, 400, QStringLiteral("invalid_grant"), "Session not active");
  }
  // Ends the access tokens of the sign-in along with its refresh tokens. The iterator may no
  // longer be used after this call, hence the removal by key.
  revokeGrant(it->grant);
  m_refresh.remove(rt);
  res.setStatus(204);
}

// Gives an empty name for an absent header, another scheme, or an unknown or expired token, so
// callers need a single test. Seven is the length of "Bearer " with its space.
QString OidcProvider::bearerUser(const Request& r) const {
  const QByteArray auth = r.header("Authorization");
  if (!auth.startsWith("Bearer ")) return QString();
  return userOfAccessToken(QString::fromLatin1(auth.mid(7)));
}

void OidcProvider::sessionName(const Request& r, Response& res) {
  if (bearerUser(r).isEmpty()) return oauthError(res, 401, QStringLiteral("invalid_token"), QStringLiteral("bearer token not valid"));
  // Recorded whatever status is set, so a test can check the name sent even when the answer is a
  // failure. A body that is not a JSON object leaves it empty.
  m_lastSessionName = QJsonDocument::fromJson(r.body).object().value("device_name").toString();
  res.setJson(QJsonDocument(QJsonObject{}), m_sessionStatus);
}

void OidcProvider::customer(const Request& r, Response& res) {
  const QString user = bearerUser(r);
  if (user.isEmpty()) return oauthError(res, 401, QStringLiteral("invalid_token"), QStringLiteral("bearer token not valid"));
  const Account* a = accountFor(user);
  // The brand is empty when the token's user has no account, as with a legacy token issued for an
  // unknown name.
  res.setJson(QJsonDocument(QJsonObject{{"brand_code", a ? a->brand : QString()}, {"username", user}}));
}

void OidcProvider::legacyToken(const Request& r, Response& res) {
  const QString user = r.param("user");
  const QString bearer = bearerUser(r);
  // A valid bearer is not enough: it must belong to the user named in the path.
  if (bearer.isEmpty() || bearer != user) return oauthError(res, 401, QStringLiteral("invalid_token"), QStringLiteral("bearer token not valid"));
  const QString ott = issueOneTimeToken(user);
  // The token holds only letters, digits, "-" and "_", so it needs no XML escaping.
  res.setXml(QByteArray("<?xml version=\"1.0\"?><token><authToken>") + ott.toLatin1() +
             "</authToken></token>");
}

}  // namespace emu

// The lambda captures nothing, because install finds the provider state through the emulator it is
// given.
MOLVO_EMULATOR_MODULE(oidc, [](emu::Emulator& e) { emu::OidcProvider::install(e); });
