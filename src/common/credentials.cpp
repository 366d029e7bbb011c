/*
 * Holds a login and builds its Basic header.
 */
#include "common/credentials.h"

Credentials::Credentials(const QString& username, const QString& password)
    : m_username(username), m_password(password) {}

QString Credentials::username() const { return m_username.toLower(); }

// Uses the name as given, not the lower-cased form of username().
QByteArray Credentials::headerData() const {
  return QByteArrayLiteral("Basic ") + (m_username + QLatin1Char(':') + m_password).toUtf8().toBase64();
}

bool Credentials::isValid() const { return !m_username.isEmpty() && !m_password.isEmpty(); }
