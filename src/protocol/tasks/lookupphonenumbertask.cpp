/*
 * Finds the user name that belongs to a phone number within a brand. The constructor normalises
 * the number, start() sends it without a token, and parseData takes the name from a JSON answer.
 * The static helpers only forward to PhoneNumbers and need no task.
 */
#include "protocol/tasks/lookupphonenumbertask.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "protocol/core/factories.h"
#include "protocol/core/serverpath.h"
#include "protocol/tasks/phonenumbers.h"

namespace Mftp {

LookupPhonenumberTask::LookupPhonenumberTask(QString phoneNumber, QString brand,
                                             MNetworkAccessManager* manager, QObject* parent)
    : NetworkRequest(ServerPath(QString(), QString(), QString()), manager, parent, Normal),
      m_phoneNumber(PhoneNumbers::normalised(phoneNumber)),
      m_brand(std::move(brand)) {}

Error LookupPhonenumberTask::start() {
  // The number stays one path segment whatever it holds.
  QNetworkRequest request =
      createRequest(QStringLiteral("/opin/public/phone/find/") + encodePathSegment(m_phoneNumber),
                    {{QStringLiteral("brand"), m_brand}}, false, PathForm::Encoded);
  request.setRawHeader("Accept", "application/json");
  return GetUnauthenticated(request);
}

void LookupPhonenumberTask::parseData(QByteArray data) {
  // Needs the whole body in one call. Text that is not JSON, or not a JSON object, gives an empty
  // object and so ends in the missing name error below.
  const QJsonObject object = QJsonDocument::fromJson(data).object();
  const QJsonValue name = object.value(QLatin1String("username"));
  // A username that is null or a number is refused just like a missing one.
  if (!name.isString()) {
    setError(Error(Error::UnkownError, QStringLiteral("No username in response")));
    return;
  }
  m_username = name.toString();
  // "bob" has 3 characters and is an error, "anna" has 4 and passes.
  if (m_username.size() <= 3)
    setError(Error(Error::UnkownError, QStringLiteral("Invalid username in response : %1").arg(m_username)));
}

bool LookupPhonenumberTask::isPhoneNumber(const QString& text) { return PhoneNumbers::isPhoneNumber(text); }

QString LookupPhonenumberTask::countryCode() { return PhoneNumbers::countryCode(); }

QHash<QString, QString> LookupPhonenumberTask::contryCodes(bool uniqueOnly) {
  return PhoneNumbers::contryCodes(uniqueOnly);
}

LookupPhonenumberTask* LookupPhonenumber(QString phone, QString brand, MNetworkAccessManager* manager) {
  return startTask(new LookupPhonenumberTask(std::move(phone), std::move(brand), manager));
}

}  // namespace Mftp
