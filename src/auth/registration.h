#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <memory>
#include <vector>

namespace mauth {

// The client registration of this installation at the provider (legacy sign-in scheme).
class registration {
 public:
  registration() = default;
  explicit registration(const QJsonObject& json);
  static std::shared_ptr<registration> create(const QByteArray& json);

  bool isValid() const { return !client_id.isEmpty() && !client_secret.isEmpty(); }
  QString clientid() const { return client_id; }
  QString clientsecret() const { return client_secret; }
  QString client_registration_access_token() const { return registration_access_token; }
  // Some providers repeat the client id at the end of the URI; the repetition is cut off.
  QString client_registration_client_uri() const;
  void setClientName(QString name) { client_name = std::move(name); }

  QJsonObject toJSON() const;
  QByteArray toData() const;
  QString toString() const;

  QString client_id;
  QString client_secret;
  qint64 client_secret_expires_at = 0;
  QString client_name;
  QString registration_client_uri;
  QString registration_access_token;
  std::vector<QString> grant_types;
  std::vector<QString> response_types;
  std::vector<QString> redirect_uris;
  QString token_endpoint_auth_method;
  QString application_type;
  QString subject_type;
  QString id_token_signed_response_alg;
};

}  // namespace mauth

Q_DECLARE_METATYPE(std::shared_ptr<mauth::registration>)
