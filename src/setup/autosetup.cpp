#include "setup/autosetup.h"

#include <QJsonDocument>
#include <QTimer>
#include <cstdio>

#include "common/mlogger.h"

autosetup::autosetup() = default;

bool autosetup::readable(const QByteArray& argument) {
  const QByteArray json = QByteArray::fromBase64(argument.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (json.isEmpty()) return false;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  return error.error == QJsonParseError::NoError && doc.isObject();
}

int autosetup::startcreatetoken(QCoreApplication& app) {
  const QStringList args = app.arguments();
  if (args.size() < 3 || !readable(args.at(2).toLatin1())) return 8;
  // The set-up data is never logged: it carries the account's secrets.
  MLogger::logger(QStringLiteral("AUTOSETUP")).error(QStringLiteral("Unattended set-up is not available in this build"));
  std::fputs("Unattended set-up is not available in this build\n", stderr);
  QTimer::singleShot(0, &app, []() { QCoreApplication::exit(1); });
  return 0;
}
