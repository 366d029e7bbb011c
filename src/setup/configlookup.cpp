/*
 * Builds the API address for an installation code, fetches it and passes the answer to a callback.
 * configlookup::lookup works with a manager the caller shares and hands over the raw body, while
 * AutoInstall::lookup makes the same request with a manager of its own and hands over a parsed
 * AutoInstallConfig. Both take their address from url() and read success from HTTP status 200.
 */
#include "setup/configlookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "settings/servicehosts.h"

namespace {
MLogger::Logger configlookupLog() { return MLogger::logger(QStringLiteral("configlookup")); }
const char* kPath = "/opin/public/auto_installation/";

QString apiBase() {
  QString host = ServiceHosts::host(QLatin1String(ServiceHosts::Api));
  // A host set without a scheme gets https, and one set with http keeps it. Trailing slashes go
  // because kPath begins with one: "host//" becomes "host" behind the scheme, so the joined
  // address has no doubled slash.
  if (!host.startsWith(QLatin1String("https://")) && !host.startsWith(QLatin1String("http://")))
    host.prepend(QStringLiteral("https://"));
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host;
}
}  // namespace

QUrl configlookup::url(const QString& code) {
  // The code is percent-encoded, so a slash or question mark in it stays inside the last path
  // segment instead of changing the address.
  return QUrl(apiBase() + QLatin1String(kPath) + QString::fromLatin1(QUrl::toPercentEncoding(code)));
}

QString configlookup::loggable(const QString& code) {
  return apiBase() + QLatin1String(kPath) + QString(code.size(), QLatin1Char('*'));
}

void configlookup::lookup(std::shared_ptr<MNetworkAccessManager> manager, QString code,
                          std::function<void(QByteArray, Error)> done, int timeoutMs) {
  QNetworkRequest request(url(code));
  request.setRawHeader("Accept", "application/json");
  request.setTransferTimeout(timeoutMs);
  const QString shown = loggable(code);
  QNetworkReply* reply = manager->get(request);
  configlookupLog().trace(QStringLiteral("GET %1").arg(shown));
  // The lambda holds a share of the manager, so the manager stays alive for the request even if
  // the caller drops its own share.
  QObject::connect(
      reply, &QNetworkReply::finished, reply,
      [reply, shown, done, manager]() {
        const QByteArray body = reply->readAll();
        // Without an HTTP answer the attribute is empty and toInt gives 0, which takes the failure
        // branch below.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        configlookupLog().trace(QStringLiteral("GOT %1 %2 ").arg(shown).arg(status));
        if (status == 200) return done(body, Error());
        configlookupLog().warn(QStringLiteral("Invalid return from server: %2 => %1")
                       .arg(QString::fromUtf8(body.left(512).constData()))
                       .arg(status));
        done(body, Error(Error::UnkownError, QStringLiteral("Invalid response from server: %1").arg(status)));
      },
      Qt::DirectConnection);
}

AutoInstallConfig::AutoInstallConfig(const QJsonObject& o)
    : username(o.value(QLatin1String("username")).toString()),
      onetimetoken(o.value(QLatin1String("one-time-token")).toString()) {
  // A missing or wrongly typed level turns into an empty object or array, so folders simply stays
  // empty.
  const QJsonArray list =
      o.value(QLatin1String("configurable-options")).toObject().value(QLatin1String("default-backup-folders")).toArray();
  for (const QJsonValue& v : list) folders << v.toString();
}

AutoInstall::AutoInstall(QObject* parent) : QObject(parent), m_network(std::make_shared<MNetworkAccessManager>()) {}

AutoInstall::~AutoInstall() = default;

void AutoInstall::lookup(QString code, std::function<void(AutoInstallConfig)> done) {
  QNetworkRequest request(configlookup::url(code));
  request.setRawHeader("Accept", "application/json");
  request.setTransferTimeout(60000);
  QNetworkReply* reply = m_network->get(request);
  connect(
      reply, &QNetworkReply::finished, reply,
      [reply, done]() {
        const QByteArray body = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        if (status == 200) {
          const QJsonDocument doc = QJsonDocument::fromJson(body);
          // A body that is no JSON object gives a result with empty fields and no failure set.
          return done(AutoInstallConfig(doc.isObject() ? doc.object() : QJsonObject()));
        }
        AutoInstallConfig failed;
        failed.error = Error(Error::UnkownError, QStringLiteral("Invalid response from server: %1").arg(status));
        done(failed);
      },
      Qt::DirectConnection);
}
