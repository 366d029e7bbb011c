#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <memory>
#include <vector>

namespace mauth {

class registration;

bool vec_contains(const std::vector<QString>& list, const QString& text);
QString join_vec(std::vector<QString> list);

// A provider's discovery document ("/.well-known/openid-configuration").
class identityobj {
 public:
  identityobj() = default;
  explicit identityobj(const QJsonObject& json);
  // Text that is not a JSON object gives a document with all defaults.
  static std::shared_ptr<identityobj> create(const QByteArray& json);

  QJsonObject toJSON() const;
  QByteArray toDATA() const;

  QString scopes() const;
  QString response_type() const;
  QString grant_type() const { return QStringLiteral("authorization_code"); }

  QString issuer;
  QString authorization_endpoint;
  QString token_endpoint;
  QString token_introspection_endpoint;
  QString userinfo_endpoint;
  QString end_session_endpoint;
  QString mwks_uri;  // the provider's key set, from "jwks_uri"
  QString check_session_iframe;
  QString registration_endpoint;

  std::vector<QString> grant_types_supported;
  std::vector<QString> response_types_supported;
  std::vector<QString> subject_types_supported;
  std::vector<QString> id_token_signing_alg_values_supported;
  std::vector<QString> userinfo_signing_alg_values_supported;
  std::vector<QString> request_object_signing_alg_values_supported;
  std::vector<QString> response_modes_supported;
  std::vector<QString> token_endpoint_auth_methods_supported;
  std::vector<QString> token_endpoint_auth_signing_alg_values_supported;
  std::vector<QString> claims_supported;
  std::vector<QString> claim_types_supported;
  std::vector<QString> scopes_supported;
  std::vector<QString> code_challenge_methods_supported;

  bool claims_parameter_supported = false;
  bool request_parameter_supported = false;
  bool request_uri_parameter_supported = false;
};

// The client configuration of one sign-in provider. Shared and changed in place by its holders.
class openidcconfig {
 public:
  openidcconfig() = default;
  openidcconfig(QString url, QString callback, QString clientid, QString clientsecret = QString());
  explicit openidcconfig(const QJsonObject& json);

  QJsonObject toJSON() const;
  QByteArray toDATA() const;
  bool needsSecret() const { return clientid.isEmpty(); }
  // The redirect address of a browser sign-in: the callback path on this computer's port.
  QString fullcallbackuri() const;

  QString url;
  QString callback;
  bool loaded = false;
  int port = 0;
  std::shared_ptr<identityobj> ptr;
  std::shared_ptr<mauth::registration> registration;
  QString clientid;
  QString clientsecret;
  QString code_challenge;
  QString code_verifier;
  QString code_challenge_method;
};

}  // namespace mauth

Q_DECLARE_METATYPE(std::shared_ptr<mauth::openidcconfig>)
