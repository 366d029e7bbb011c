#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <mutex>

#include "protocol/types/user.h"

// Who is being set up on this computer: user name, e-mail address, device name and user
// record, filled by the first-run set-up. Writing the user or device name also writes the
// settings store (before this record's lock is taken, so the two locks never nest).
class clientstate {
 public:
  static std::shared_ptr<clientstate> get();
  // A separate, empty record; the text is not read.
  static std::shared_ptr<clientstate> load(const QString& path);
  static QByteArray userAgent();

  // The stored name, or the settings' one while none is stored.
  QString username() const;
  void setUsername(QString name);
  QString email() const;
  void setEmail(QString email);
  QString devicename() const;
  void setDevicename(QString name);
  Mftp::User user() const;
  void setUser(Mftp::User user);
  QString databaselocation() const;
  QJsonObject toJSON() const;
  QByteArray toDATA() const;

 private:
  QString m_username;
  QString m_email;
  QString m_devicename;
  Mftp::User m_user;

  static std::shared_ptr<clientstate> mInst;
  static std::mutex mMutex;
};
