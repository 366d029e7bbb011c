#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkRequest;

namespace mauth {

class identityobj;
class openidcconfig;
class registration;

// The OpenID Connect token set of the signed-in user, with what is needed to refresh it.
// Members are public: the network worker and the manager assign them in the auth thread.
class token {
 public:
  // Seconds before the end at which a token counts as expired.
  static constexpr qint64 refresh_margin = 30;

  token() = default;
  explicit token(const QByteArray& json);
  static std::shared_ptr<token> fromData(const QByteArray& json);

  QByteArray toData() const;
  bool isValid() const { return !refresh_token.isEmpty() && !access_token.isEmpty(); }
  QString accesstoken() const { return access_token; }
  QString refreshtoken() const { return refresh_token; }
  QString username() const { return mUsername; }
  qint64 expiresin() const { return expires_in; }
  qint64 createdat() const { return created_at; }

  bool expired() const;
  QString must_refresh_in() const;
  QString toString() const;
  void force_expire() { expires_in = 0; }

  // Sets "Authorization: Bearer ..." only for a secure address (isSecureUrl) of a host that may
  // see the token (see allowBearerHost); for any other request an existing header is removed.
  void writeBearerToken(QNetworkRequest* request) const;
  void writeHeader(QNetworkRequest* request) const { writeBearerToken(request); }

  QString pretty_print() const;
  QUrl refresh_url() const;
  bool isOpenIdConnectToken() const { return !id_token.isEmpty(); }

  // Hosts to which bearer tokens may be sent (compared case-insensitively). Loopback hosts
  // are always allowed, so the local service emulator works.
  static void allowBearerHost(const QString& host);
  static bool bearerAllowed(const QUrl& url);

  QString refresh_token;
  QString access_token;
  QString mUsername;
  QString scope;
  QString token_type;
  QString id_token;
  QString session_state;
  qint64 expires_in = 0;
  qint64 refresh_expires_in = 0;
  qint64 created_at = 0;
  qint64 expires_at = 0;
  std::shared_ptr<identityobj> identity;
  std::shared_ptr<openidcconfig> openidcfg;
  std::shared_ptr<mauth::registration> reg;
};

// "localhost" or a loopback address: the local service emulator.
bool isLoopbackHost(const QString& host);
// The one rule for an address that may see a secret (a bearer token, a code, a password, the
// client secret) and for trusting a provider: https, or plain http on a loopback host, where
// nothing leaves the machine.
bool isSecureUrl(const QUrl& url);

// The service's API base URL ("https://host"), the base of the default token URL: what was
// set, or else the API host of the provider settings.
void setDefaultApiHost(const QString& host);
QString defaultApiHost();

}  // namespace mauth

Q_DECLARE_METATYPE(std::shared_ptr<mauth::token>)
