#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

// The emulator's OpenID Connect provider and the service endpoints around sign-in: the
// links-by-brand lookup, per-realm discovery, the token endpoint (authorization_code with
// PKCE, refresh_token, password), end-session, session naming, the customer record and the
// legacy one-time token. Independent of the transport: it maps a request to a reply.
namespace emulator {

struct OidcRequest {
  QByteArray method;
  QString path;
  QUrlQuery query;
  QHash<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
};

struct OidcReply {
  int status = 200;
  QByteArray contentType = "application/json";
  QByteArray body;
  bool stall = false;  // never answer: the client's own time limit has to end the request
};

class OidcProvider {
 public:
  enum Endpoint { Lookup, Discovery, Token, EndSession, SessionName, Customer, LegacyToken, EndpointCount };

  // A failure to give instead of the real answer.
  struct Fault {
    int status = 500;
    QByteArray body;
    QByteArray contentType = "application/json";
    bool stall = false;
  };
  static Fault errorReply(int status, const QString& error, const QString& description = QString());
  static Fault stalled();

  struct Account {
    QString username;
    QString password;
    QString brand;  // customer group, e.g. "CUST"
    bool twoFactor = false;
  };

  // `base` is the emulator's own origin, e.g. "https://127.0.0.1:4443".
  explicit OidcProvider(QString base);

  // Set-up.
  void addRealm(const QString& brand, const QString& realm);
  void addAccount(const Account& account);
  void setClient(const QString& clientId, const QString& secret);  // empty secret: public client
  void setApiKey(const QString& key) { m_apiKey = key; }
  void setTokenLifetime(int seconds) { m_lifetime = seconds; }
  void setSessionNameStatus(int status) { m_sessionStatus = status; }
  // What the browser sign-in would hand to the client's callback: a one-time code bound to
  // the PKCE challenge and the redirect address.
  QString issueCode(const QString& username, const QString& clientId, const QString& redirectUri,
                    const QString& challenge, const QString& method = QStringLiteral("S256"));
  // An access token of the older sign-in scheme, accepted as bearer by the service endpoints.
  QString issueLegacyToken(const QString& username);
  // Replaces the realm URL that the lookup names (to model a misconfigured or hostile answer).
  void overrideRealmUrl(const QString& brand, const QString& url) { m_realmOverride.insert(brand, url); }
  // Replaces members of a realm's discovery document.
  void overrideDiscovery(const QString& realm, const QByteArray& body) { m_discoveryOverride.insert(realm, body); }
  void clearOverrides() {
    m_realmOverride.clear();
    m_discoveryOverride.clear();
  }
  // Queues faults for an endpoint; each request takes the next one.
  void failNext(Endpoint e, const Fault& fault, int times = 1);
  void clearFaults();

  // Inspection.
  bool handles(const OidcRequest& request) const;
  OidcReply handle(const OidcRequest& request);
  int count(Endpoint e) const { return m_counts[e]; }
  QList<OidcRequest> requests(Endpoint e) const { return m_log.value(e); }
  QString realmUrl(const QString& realm) const { return m_base + QStringLiteral("/auth/realms/") + realm; }
  bool refreshTokenValid(const QString& refreshToken) const { return m_refresh.contains(refreshToken); }
  QString lastSessionName() const { return m_lastSessionName; }
  QString userOfAccessToken(const QString& accessToken) const;
  // Every secret handed out or accepted so far, for checks that none leaks into a log.
  QStringList secrets() const { return m_secrets; }

 private:
  struct Session {
    QString username;
    QString realm;
    QString clientId;
  };
  struct Code {
    QString username;
    QString realm;
    QString clientId;
    QString redirectUri;
    QString challenge;
    QString method;
  };

  OidcReply route(const OidcRequest& r, Endpoint& which);
  OidcReply lookup(const QString& brand, const OidcRequest& r);
  OidcReply discovery(const QString& realm);
  OidcReply tokenEndpoint(const QString& realm, const OidcRequest& r);
  OidcReply endSession(const QString& realm, const OidcRequest& r);
  OidcReply sessionName(const OidcRequest& r);
  OidcReply customer(const OidcRequest& r);
  OidcReply legacyToken(const QString& user, const OidcRequest& r);
  OidcReply grant(const Session& s);
  bool clientOk(const QUrlQuery& form, const QString& clientId) const;
  QString bearerUser(const OidcRequest& r) const;
  QString fresh(const char* prefix);
  static OidcReply json(int status, const QByteArray& body);
  static OidcReply oauthError(int status, const QString& error, const QString& description = QString());

  QString m_base;
  QString m_apiKey = QStringLiteral("PAGIOCVJ");
  int m_lifetime = 300;
  int m_sessionStatus = 200;
  QHash<QString, QString> m_realms;  // brand -> realm
  QHash<QString, QString> m_realmOverride;
  QHash<QString, QByteArray> m_discoveryOverride;
  QHash<QString, Account> m_accounts;
  QHash<QString, QString> m_clients;  // client id -> secret
  QHash<QString, Code> m_codes;
  QHash<QString, Session> m_refresh;  // refresh token -> session
  QHash<QString, QPair<Session, qint64>> m_access;  // access token -> session, expiry
  QHash<QString, QString> m_ott;  // one-time token -> user
  QHash<int, QList<Fault>> m_faults;
  int m_counts[EndpointCount] = {};
  QHash<int, QList<OidcRequest>> m_log;
  QString m_lastSessionName;
  QStringList m_secrets;
};

}  // namespace emulator
