/*
 * Turns a provider's JSON reply or a local failure into an outcome with a kind and its texts, and
 * picks the line that message() gives for it. fromData() derives the kind from the reply, while
 * refusal() takes it from the caller.
 */
#include "auth/error.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace mauth {

QString error_type_to_string(error_type kind) {
  switch (kind) {
    case success_kind:
      return QStringLiteral("success");
    case uninitialized:
      return QStringLiteral("uninitialized mauth");
    case authentication_required:
      return QStringLiteral("authentication_required");
    case server_error:
      return QStringLiteral("server_error");
    case two_factor_auth_required:
      return QStringLiteral("two_factor_auth_required");
    // These share the fallback text, as does a value outside the enum.
    case unknown:
    case unavailable:
      break;
  }
  return QStringLiteral("unknown error");
}

error::error(error_type t) : m_kind(t) {}

error::error(const QString& text) : m_message(text), m_kind(unknown) {}

// One exact code means that a second factor is wanted; any other text, even an empty one, makes a
// server error.
error::error(const QString& err, const QString& description, const QString& uri)
    : m_message(err),
      m_description(description),
      m_url(uri),
      m_kind(err == QLatin1String("invalid_client_or_otp_missing_or_wrong") ? two_factor_auth_required
                                                                            : server_error) {}

error::error(error_type kind, const QString& err, const QString& description, const QString& uri)
    : m_message(err), m_description(description), m_url(uri), m_kind(kind) {}

// A failure of kind unknown even with false; the flag only decides whether message() says
// "timeout".
error::error(bool timeout) : m_kind(unknown), m_timeout(timeout) {}

std::shared_ptr<error> error::fromData(const QByteArray& json) {
  QJsonParseError perr{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
  if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
    return std::make_shared<error>(QStringLiteral("reply is not a JSON object"));
  }
  const QJsonObject o = doc.object();
  // Any object without an "error" member counts as success, the empty object included.
  if (!o.contains(QLatin1String("error"))) return std::make_shared<error>();
  return std::make_shared<error>(o.value(QLatin1String("error")).toString(),
                                 o.value(QLatin1String("error_description")).toString(),
                                 o.value(QLatin1String("error_uri")).toString());
}

// A body that is not a JSON object leaves the texts empty, but the kind stays as given, so this
// never reads as success unless the caller asked for it.
std::shared_ptr<error> error::refusal(error_type kind, const QByteArray& json) {
  const QJsonObject o = QJsonDocument::fromJson(json).object();
  return std::make_shared<error>(kind, o.value(QLatin1String("error")).toString(),
                                 o.value(QLatin1String("error_description")).toString(),
                                 o.value(QLatin1String("error_uri")).toString());
}

QString error::message() const {
  switch (m_kind) {
    case server_error:
      // Can be empty, when the reply's "error" was empty or not a string; a caller then has to
      // look at description().
      return m_message;
    case two_factor_auth_required:
      return error_type_to_string(m_kind);
    case unknown:
      if (!m_message.isEmpty()) return m_message;
      return m_timeout ? QStringLiteral("timeout") : error_type_to_string(m_kind);
    default:
      // A refused grant names the provider's reason; other kinds carry no message.
      return m_message.isEmpty() ? error_type_to_string(m_kind) : m_message;
  }
}

}  // namespace mauth
