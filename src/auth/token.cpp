/*
 * Reads and writes the token set as JSON, works out its age from the clock and decides which
 * addresses get the access token. Lifetimes count from created_at, so a stored token keeps its age
 * when it is loaded again. The bearer hosts and the API host belong to the whole process and share
 * one mutex. Until a host is added with allowBearerHost(), only loopback addresses receive the
 * header.
 */
#include "auth/token.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QMutex>
#include <QNetworkRequest>
#include <QSet>

#include "auth/clock.h"
#include "auth/jsonread.h"
#include "auth/openidcconfig.h"
#include "auth/providersettings.h"
#include "auth/registration.h"

namespace mauth {

namespace {

QMutex g_hostsLock;
// Callers hold g_hostsLock for as long as they use the reference; the same goes for apiHost().
QSet<QString>& bearerHosts() {
  static QSet<QString> hosts;
  return hosts;
}
QString& apiHost() {
  static QString host;
  return host;
}

}  // namespace

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress a;
  return a.setAddress(host) && a.isLoopback();
}

bool isSecureUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  // QUrl keeps schemes in lower case, so a plain comparison is enough.
  if (url.scheme() == QLatin1String("https")) return true;
  return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

void setDefaultApiHost(const QString& host) {
  QMutexLocker l(&g_hostsLock);
  apiHost() = host;
}

QString defaultApiHost() {
  {
    QMutexLocker l(&g_hostsLock);
    if (!apiHost().isEmpty()) return apiHost();
  }
  // Read after the lock is released, so no outside code runs under it.
  return providersettings::current().apihost;
}

void token::allowBearerHost(const QString& host) {
  if (host.isEmpty()) return;
  QMutexLocker l(&g_hostsLock);
  bearerHosts().insert(host.toLower());
}

bool token::bearerAllowed(const QUrl& url) {
  // Comes first, so a listed host is still refused over plain http. The match below is exact: a
  // subdomain needs an entry of its own.
  if (!isSecureUrl(url)) return false;
  const QString host = url.host().toLower();
  if (isLoopbackHost(host)) return true;
  QMutexLocker l(&g_hostsLock);
  return bearerHosts().contains(host);
}

token::token(const QByteArray& bytes) {
  // Text that is not a JSON object gives an empty object here rather than a failure, so callers
  // have to test isValid().
  const QJsonObject o = QJsonDocument::fromJson(bytes).object();
  json::readText(o, "refresh_token", refresh_token);
  json::readText(o, "access_token", access_token);
  json::readText(o, "mUsername", mUsername);
  json::readText(o, "scope", scope);
  json::readText(o, "token_type", token_type);
  json::readText(o, "id_token", id_token);
  json::readText(o, "session_state", session_state);
  json::readInt64(o, "expires_in", expires_in);
  json::readInt64(o, "refresh_expires_in", refresh_expires_in);
  json::readInt64(o, "created_at", created_at);
  const QJsonValue id = o.value(QLatin1String("identityobj"));
  if (id.isObject()) identity = std::make_shared<identityobj>(id.toObject());
  const QJsonValue cfg = o.value(QLatin1String("openidcfg"));
  if (cfg.isObject()) openidcfg = std::make_shared<openidcconfig>(cfg.toObject());
  const QJsonValue r = o.value(QLatin1String("registration"));
  if (r.isObject()) reg = std::make_shared<registration>(r.toObject());
  // An expires_in of 300 first read at second 1000 gives expires_at 1300, and expired() turns true
  // at 1270. A stored expires_at is not read back but worked out anew.
  if (created_at == 0) created_at = clock::seconds();
  expires_at = created_at + expires_in;
}

std::shared_ptr<token> token::fromData(const QByteArray& json) { return std::make_shared<token>(json); }

QByteArray token::toData() const {
  QJsonObject o;
  json::writeText(o, "access_token", access_token);
  json::writeText(o, "refresh_token", refresh_token);
  json::writeText(o, "token_type", token_type);
  json::writeText(o, "session_state", session_state);
  json::writeText(o, "id_token", id_token);
  json::writeText(o, "mUsername", mUsername);
  o.insert(QLatin1String("expires_in"), expires_in);
  o.insert(QLatin1String("refresh_expires_in"), refresh_expires_in);
  o.insert(QLatin1String("created_at"), created_at);
  o.insert(QLatin1String("expires_at"), expires_at);
  if (identity) o.insert(QLatin1String("identityobj"), identity->toJSON());
  if (openidcfg) o.insert(QLatin1String("openidcfg"), openidcfg->toJSON());
  if (reg) o.insert(QLatin1String("registration"), reg->toJSON());
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

bool token::expired() const {
  if (!isValid()) return true;
  // Uses expires_in instead of expires_at so that force_expire(), which only zeroes expires_in,
  // takes effect at once.
  return clock::seconds() >= created_at + expires_in - refresh_margin;
}

QString token::must_refresh_in() const {
  if (!isValid()) return QStringLiteral("Invalid token. cannot refresh");
  const qint64 now = clock::seconds();
  return QStringLiteral("now:%1 created_at:%2 expires_in:%3  @ %4s %5")
      .arg(now)
      .arg(created_at)
      .arg(expires_in)
      .arg(created_at + expires_in - now - refresh_margin)
      .arg(expired() ? QStringLiteral("expired") : QStringLiteral("notexpired"));
}

QString token::toString() const {
  if (!isValid()) return QStringLiteral("Invalid token");
  const qint64 now = clock::seconds();
  // No margin is taken off here: during the last 30 seconds this still reports time left while
  // expired() is already true.
  if (expires_at < now) return QStringLiteral("token expired %1 seconds ago").arg(now - expires_at);
  return QStringLiteral("token expires in %1 seconds").arg(expires_at - now);
}

void token::writeBearerToken(QNetworkRequest* request) const {
  if (!request) return;
  // Qt removes a raw header when its value is a null QByteArray.
  if (!bearerAllowed(request->url())) {
    // Never leak the token to plain http or to a host outside the service.
    request->setRawHeader("Authorization", QByteArray());
    return;
  }
  request->setRawHeader("Authorization", QByteArray("Bearer ") + access_token.toLatin1());
}

// A digest tells two refresh tokens apart without writing either one out.
QString token::pretty_print() const {
  return QString::fromLatin1(
      QCryptographicHash::hash(refresh_token.toLatin1(), QCryptographicHash::Sha1).toHex());
}

QUrl token::refresh_url() const {
  if (identity) return QUrl(identity->token_endpoint, QUrl::TolerantMode);
  return QUrl(defaultApiHost() + QStringLiteral("/auth/v1/token"), QUrl::TolerantMode);
}

}  // namespace mauth
