#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <memory>

namespace mauth {

// Kinds of outcome of a token operation.
enum error_type : qint32 {
  success_kind = 0,
  uninitialized = 1,
  authentication_required = 2,
  unknown = 3,
  server_error = 4,
  two_factor_auth_required = 5,
  unavailable = 6,
};

QString error_type_to_string(error_type kind);

// The outcome of a token operation. Immutable once built.
class error {
 public:
  error() = default;
  explicit error(error_type t);
  explicit error(const QString& text);
  error(const QString& error, const QString& description, const QString& uri);
  // A grant that the provider refused, of the kind the caller decided, with the provider's
  // reason ("error", "error_description", "error_uri" of the reply) kept for the user and the log.
  error(error_type kind, const QString& error, const QString& description, const QString& uri);
  // A request that was cancelled on time-out, or no token could be had in time.
  explicit error(bool timeout);

  // Reads the error members of a provider reply. A body that is not a JSON object is
  // a failure: a proxy's HTML page or a truncated body must never read as success.
  static std::shared_ptr<error> fromData(const QByteArray& json);
  // An error of the given kind carrying the reason of a provider reply, when it names one.
  static std::shared_ptr<error> refusal(error_type kind, const QByteArray& json);

  QString message() const;
  QString description() const { return m_description; }
  QString url() const { return m_url; }
  error_type type() const { return m_kind; }
  bool success() const { return m_kind == success_kind; }
  bool isTimeout() const { return m_timeout; }

  static bool success(const std::shared_ptr<error>& e) { return e && e->success(); }

 private:
  QString m_message;
  QString m_description;
  QString m_url;
  error_type m_kind = success_kind;
  bool m_timeout = false;
};

}  // namespace mauth

Q_DECLARE_METATYPE(std::shared_ptr<mauth::error>)
