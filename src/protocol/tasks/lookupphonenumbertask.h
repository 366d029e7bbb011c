#pragma once

#include <QHash>

#include "protocol/core/networkrequest.h"

namespace Mftp {

// Which account user name belongs to a phone number within a brand, asked of the public API
// without a token.
class LookupPhonenumberTask : public NetworkRequest {
  Q_OBJECT

 public:
  // The number is kept with every "+" replaced by "00".
  LookupPhonenumberTask(QString phoneNumber, QString brand, MNetworkAccessManager* manager,
                        QObject* parent = nullptr);

  QString toString() const override { return QStringLiteral("LookupPhonenumberTask"); }
  Error start() override;
  // The name the answer gave; a name of three characters or fewer is kept but is an error.
  QString username() const { return m_username; }
  QString phoneNumber() const { return m_phoneNumber; }

  static bool isPhoneNumber(const QString& text);
  static QString countryCode();
  static QHash<QString, QString> contryCodes(bool uniqueOnly);

 protected:
  void parseData(QByteArray data) override;

 private:
  QString m_phoneNumber;
  QString m_brand;
  QString m_username;
};

}  // namespace Mftp
