#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// An account's user name and password, with the HTTP Basic header form.
class Credentials {
 public:
  Credentials() = default;
  Credentials(const QString& username, const QString& password);

  QString username() const;  // lower-cased
  QString password() const { return m_password; }
  QByteArray headerData() const;
  bool isValid() const;

 private:
  QString m_username;
  QString m_password;
};

Q_DECLARE_METATYPE(Credentials)
