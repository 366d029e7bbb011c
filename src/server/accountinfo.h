#pragma once

#include <QMetaType>
#include <QString>

#include "protocol/types/user.h"

namespace Molvo {

// The account and capacity state of the signed-in user, as the service last reported it.
class AccountInfo {
 public:
  AccountInfo() = default;

  // Takes user name, capacity, usage, lock flags, devices and the rest from the record.
  void update(Mftp::User user);

  QString userName() const { return m_user.username; }
  void setUserName(const QString& name) { m_user.username = name; }
  const Mftp::User& user() const { return m_user; }

 private:
  Mftp::User m_user;
};

}  // namespace Molvo

Q_DECLARE_METATYPE(Molvo::AccountInfo)
