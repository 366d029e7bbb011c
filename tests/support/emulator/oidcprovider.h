#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include "emulator/fault.h"
#include "emulator/http.h"

// The emulator's OpenID Connect provider and the service endpoints around sign-in:
//   api     GET  /rest/info/linksByBrand/{brand}?APIKEY=...   names the brand's realm
//   signin  GET  /auth/realms/{realm}/.well-known/openid-configuration
//   signin  POST /auth/realms/{realm}/protocol/openid-connect/token
//           (authorization_code with PKCE, refresh_token, password)
//   signin  POST /auth/realms/{realm}/protocol/openid-connect/logout   (end-session)
//   api     POST /usersessions/v1/sessions                    names the session (bearer)
//   api     GET  /account/v1/customer                         brand code and user name (bearer)
//   api     GET  /rest/token/{user}/createToken               legacy one-time token (bearer)
// The provider is the module state of every emulator: `emu::OidcProvider::of(emulator)`.
// It is as strict as a standard provider: codes are single-use and short-lived, and a code used
// twice revokes what it gave; the authorization answer carries "state" and "iss"; errors are
// JSON with "error" and "error_description" (400 "invalid_grant", 401 "invalid_client"); a
// refresh for a confidential client answers without a new refresh token (the old one stays).
namespace emu {

class Emulator;

class OidcProvider {
 public:
  enum Endpoint { Lookup, Discovery, Token, EndSession, SessionName, Customer, LegacyToken };

  struct Account {
    QString username;
    QString password;
    QString brand;  // customer group, e.g. "CUST"
    bool twoFactor = false;
  };

  static OidcProvider& of(Emulator& e);
  // Installs the routes; the module does this for every emulator.
  static void install(Emulator& e);

  // Set-up.
  void addRealm(const QString& brand, const QString& realm) { m_realms.insert(brand, realm); }
  void addAccount(const Account& account);
  void setClient(const QString& clientId, const QString& secret);  // empty secret: public client
  void setApiKey(const QString& key) { m_apiKey = key; }
  void setTokenLifetime(int seconds) { m_lifetime = seconds; }
  void setSessionNameStatus(int status) { m_sessionStatus = status; }
  // How long an issued code may be exchanged (60 s unless set).
  void setCodeLifetime(int milliseconds) { m_codeLifetimeMs = milliseconds; }
  // On (the default): a refresh for a confidential client answers without a new refresh token,
  // and the one sent stays good. Off: every refresh rotates the refresh token.
  void setKeepRefreshToken(bool keep) { m_keepRefreshToken = keep; }
  // What the browser sign-in hands to the client's callback: a one-time code bound to the PKCE
  // challenge, the client and the redirect address.
  QString issueCode(const QString& username, const QString& clientId, const QString& redirectUri,
                    const QString& challenge, const QString& method = QStringLiteral("S256"));
  // The whole authorization answer: the redirect address with "code", "state", "session_state"
  // and "iss" (RFC 9207).
  QUrl authorize(const QString& username, const QString& clientId, const QString& redirectUri,
                 const QString& challenge, const QString& state, const QString& method = QStringLiteral("S256"));
  // Revokes a refresh token and the access tokens of its grant; a refresh then answers
  // 400 "invalid_grant".
  void revokeRefreshToken(const QString& refreshToken);
  // Forgets every session, as a restarted service or a changed password does: every access and
  // refresh token is refused from now on, the accounts stay.
  void forgetSessions() {
    m_refresh.clear();
    m_access.clear();
  }
  // A one-time token of the older sign-in scheme, good for one password grant of the user.
  QString issueOneTimeToken(const QString& username);
  // An access token of the older sign-in scheme, accepted as bearer by the service endpoints.
  QString issueLegacyToken(const QString& username);
  // Model misconfigured or hostile answers: another realm URL from the lookup, or another
  // discovery document for a realm.
  void overrideRealmUrl(const QString& brand, const QString& url) { m_realmOverride.insert(brand, url); }
  void overrideDiscovery(const QString& realm, const QByteArray& body) {
    m_discoveryOverride.insert(realm, body);
  }
  void clearOverrides();
  // What discovery lists as "code_challenge_methods_supported": both (the default), one, or
  // nothing at all; the sign-in page accepts what is listed (S256 and plain when nothing is).
  enum ChallengeMethods { BothMethods, S256Only, PlainOnly, NoMethods };
  void setChallengeMethods(ChallengeMethods methods) { m_methods = methods; }
  QStringList challengeMethods() const;
  // For the sign-in pages: the password is the account's, in that realm; the client is known.
  bool passwordMatches(const QString& username, const QString& password, const QString& realm) const;
  bool knowsClient(const QString& clientId) const { return m_clients.contains(clientId); }
  bool knowsRealmName(const QString& realm) const { return knownRealm(realm); }

  // Faults through the emulator's own fault rules, on the next `times` requests of the endpoint.
  static Fault errorReply(int status, const QString& error, const QString& description = QString());
  void failNext(Endpoint e, const Fault& fault, int times = 1);
  // The next `times` requests of the endpoint get a 200 answer whose body never ends, until the
  // client goes away.
  void streamEndlessly(Endpoint e, int times = 1);
  // Body bytes written by those answers so far, and how many of them still stream.
  qint64 endlessBytes() const { return m_endlessBytes; }
  int endlessOpen() const { return m_endlessOpen; }
  void clearFaults();

  // Inspection, from the emulator's request log (faulted requests included).
  int count(Endpoint e) const;
  QList<Request> requests(Endpoint e) const;
  QString base() const;  // the sign-in role's https origin
  QString realmUrl(const QString& realm) const { return base() + QStringLiteral("/auth/realms/") + realm; }
  bool refreshTokenValid(const QString& refreshToken) const { return m_refresh.contains(refreshToken); }
  QString lastSessionName() const { return m_lastSessionName; }
  QString userOfAccessToken(const QString& accessToken) const;
  // Every secret handed out or accepted so far, for checks that none leaks into a log.
  QStringList secrets() const { return m_secrets; }

  static Role roleOf(Endpoint e);
  static QByteArray methodOf(Endpoint e);
  static QString patternOf(Endpoint e);

 private:
  struct Session {
    QString username;
    QString realm;
    QString clientId;
    int grant = 0;  // the tokens of one sign-in share it across refreshes
  };
  struct Code {
    QString username;
    QString realm;
    QString clientId;
    QString redirectUri;
    QString challenge;
    QString method;
    qint64 expiresMs = 0;
  };

  void lookup(const Request& r, Response& res);
  void discovery(const Request& r, Response& res);
  void tokenEndpoint(const Request& r, Response& res);
  void endSession(const Request& r, Response& res);
  void sessionName(const Request& r, Response& res);
  void customer(const Request& r, Response& res);
  void legacyToken(const Request& r, Response& res);
  void grant(const Session& s, Response& res, bool withRefreshToken = true);
  void revokeGrant(int grant);
  void streamEndless(Response& res);
  // Keeps a value that the client sent, so that log checks look for it too. Short values are
  // left out: test values such as "x" would match ordinary words.
  void noteSecret(const QString& value);
  // An account added here, or else the emulator's own account user (customer group "CUST"
  // when it has none), so that the development service signs its seeded user in.
  const Account* accountFor(const QString& username) const;
  bool knownRealm(const QString& realm) const { return m_realms.values().contains(realm); }
  bool clientOk(const QUrlQuery& form, const QString& clientId) const;
  QString bearerUser(const Request& r) const;
  QString fresh(const char* prefix);
  static void oauthError(Response& res, int status, const QString& error,
                         const QString& description = QString());

  Emulator* m_emu = nullptr;
  QString m_apiKey;
  int m_lifetime = 300;
  int m_codeLifetimeMs = 60000;
  bool m_keepRefreshToken = true;
  int m_grants = 0;
  QHash<QString, int> m_usedCodes;  // code -> the grant it gave
  QHash<int, int> m_endless;        // endpoint -> answers still to stream endlessly
  qint64 m_endlessBytes = 0;
  int m_endlessOpen = 0;
  int m_sessionStatus = 200;
  QHash<QString, QString> m_realms;  // brand -> realm
  QHash<QString, QString> m_realmOverride;
  QHash<QString, QByteArray> m_discoveryOverride;
  QHash<QString, Account> m_accounts;
  QHash<QString, QString> m_clients;  // client id -> secret
  QHash<QString, Code> m_codes;
  QHash<QString, Session> m_refresh;                // refresh token -> session
  QHash<QString, QPair<Session, qint64>> m_access;  // access token -> session, expiry
  QHash<QString, QString> m_ott;                    // one-time token -> user
  QList<int> m_faultIds;
  mutable Account m_seeded;
  QString m_lastSessionName;
  QStringList m_secrets;
  ChallengeMethods m_methods = BothMethods;
};

}  // namespace emu
