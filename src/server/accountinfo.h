#pragma once

#include <QMetaType>
#include <QString>

namespace Molvo {

// The account and capacity state of the signed-in user.
class AccountInfo {
 public:
  AccountInfo() = default;

  QString userName() const { return m_userName; }
  void setUserName(const QString& name) { m_userName = name; }

 private:
  QString m_userName;
};

}  // namespace Molvo

Q_DECLARE_METATYPE(Molvo::AccountInfo)
