/*
 * Converts a client registration between JSON and its fields. The constructor and toJSON use the
 * same member names, so what toData writes can be read back by create; a new field has to be added
 * to both.
 */
#include "auth/registration.h"

#include <QJsonDocument>
#include <QStringList>

#include "auth/jsonread.h"

namespace mauth {

registration::registration(const QJsonObject& o) {
  json::readText(o, "client_id", client_id);
  json::readText(o, "client_secret", client_secret);
  json::readInt64(o, "client_secret_expires_at", client_secret_expires_at);
  json::readText(o, "client_name", client_name);
  json::readText(o, "registration_client_uri", registration_client_uri);
  json::readText(o, "registration_access_token", registration_access_token);
  json::readList(o, "grant_types", grant_types);
  json::readList(o, "response_types", response_types);
  json::readList(o, "redirect_uris", redirect_uris);
  json::readText(o, "token_endpoint_auth_method", token_endpoint_auth_method);
  json::readText(o, "application_type", application_type);
  json::readText(o, "subject_type", subject_type);
  json::readText(o, "id_token_signed_response_alg", id_token_signed_response_alg);
}

std::shared_ptr<registration> registration::create(const QByteArray& bytes) {
  // Bytes that do not parse become an empty object, not a null pointer or an error, so callers
  // must test isValid.
  return std::make_shared<registration>(QJsonDocument::fromJson(bytes).object());
}

QString registration::client_registration_client_uri() const {
  const QStringList parts = registration_client_uri.split(QLatin1Char('/'));
  int count = 0;
  // Counts path parts equal to the client id, from the end. With id "abc", "/clients/abc/abc" has
  // two and is cut at its last slash to "/clients/abc", while "/clients/abc" has one and stays
  // whole. Part 0, the text before the first slash, is not compared.
  for (int i = parts.size() - 1; i >= 1; --i) {
    if (parts.at(i) == client_id && ++count == 2) {
      return registration_client_uri.left(registration_client_uri.lastIndexOf(QLatin1Char('/')));
    }
  }
  return registration_client_uri;
}

QJsonObject registration::toJSON() const {
  QJsonObject o;
  json::writeText(o, "client_id", client_id);
  json::writeText(o, "client_secret", client_secret);
  // Inserted as a number, and also when it is 0.
  o.insert(QLatin1String("client_secret_expires_at"), client_secret_expires_at);
  json::writeText(o, "client_name", client_name);
  json::writeText(o, "registration_client_uri", registration_client_uri);
  json::writeText(o, "registration_access_token", registration_access_token);
  json::writeList(o, "grant_types", grant_types);
  json::writeList(o, "response_types", response_types);
  json::writeList(o, "redirect_uris", redirect_uris);
  json::writeText(o, "token_endpoint_auth_method", token_endpoint_auth_method);
  json::writeText(o, "application_type", application_type);
  json::writeText(o, "subject_type", subject_type);
  json::writeText(o, "id_token_signed_response_alg", id_token_signed_response_alg);
  return o;
}

QByteArray registration::toData() const { return QJsonDocument(toJSON()).toJson(QJsonDocument::Indented); }

QString registration::toString() const {
  const QByteArray d = toData();
  // The text ends at the first null byte; indexOf gives -1 when there is none, and then the whole
  // data is used.
  const int nul = d.indexOf('\0');
  return QString::fromUtf8(nul < 0 ? d : d.left(nul));
}

}  // namespace mauth
