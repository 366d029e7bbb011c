/*
 * Turns a brand into a configuration whose discovery document has been fetched and checked. load
 * finds the table's row; if its document is not there yet, lookup asks the service API for the
 * brand's realm, and do_load fetches the document under that realm, checks it and puts it in the
 * row. The caller gets either the shared row and true, or a new empty configuration and false; a
 * failure leaves the row unloaded, so a later load starts over. m_lock is held for short reads and
 * writes of a row, not across a request or a callback.
 */
#include "auth/openidcconfigmaintainer.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "auth/providersettings.h"
#include "auth/replylimit.h"
#include "auth/token.h"
#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"

namespace mauth {

namespace {

// lookup appends this to the realm and do_load cuts it off again to get the realm back, so both
// must use the same text.
const QString kWellKnown = QStringLiteral("/.well-known/openid-configuration");

MLogger::Logger& openidcconfigmaintainerLogger() {
  static MLogger::Logger l = MLogger::logger(QStringLiteral("oidcm"));
  return l;
}

// Qt's error texts quote the request URL, which holds the API key.
QString errorText(QNetworkReply* reply, const QUrl& url) {
  QString text = replylimit::errorText(reply);
  // The encoded and the readable form of a URL can differ, so both are replaced. The key is then
  // masked by itself, for a text that quotes just a part of the address.
  text.replace(url.toString(QUrl::FullyEncoded), Util::redactUrl(url));
  text.replace(url.toString(), Util::redactUrl(url));
  const QString key = QUrlQuery(url).queryItemValue(QStringLiteral("APIKEY"));
  // Replacing an empty string would put the mask between all characters of the text, so a URL
  // without an APIKEY item skips this.
  if (!key.isEmpty()) text.replace(key, QStringLiteral("*****"));
  return text;
}

// Looked up on disk at each call. The constructor's answer fixes the hosts in the table, while
// lookup asks again for each request.
bool devMarker() { return QFileInfo::exists(QDir::homePath() + QStringLiteral("/.use_keycloak_dev")); }

int statusOf(QNetworkReply* reply) { return replylimit::status(reply); }

// Makes "/realms/a//" and "/realms/a" compare equal; checkDocument trims both the issuer and the
// realm with it.
QString trimSlashes(QString s) {
  while (s.endsWith(QLatin1Char('/'))) s.chop(1);
  return s;
}

}  // namespace

std::shared_ptr<openidcconfigmaintainer> openidcconfigmaintainer::mInstance;

// The lock makes two threads that start together share one object, and so one table and one
// m_lock. The first call reads the provider settings for the table; a later providersettings::set
// does not reach the rows.
std::shared_ptr<openidcconfigmaintainer> openidcconfigmaintainer::create() {
  static QBasicMutex lock;
  QMutexLocker l(&lock);
  if (!mInstance) mInstance = std::make_shared<openidcconfigmaintainer>();
  return mInstance;
}

// Fills the table once; row() reads it without a lock, so nothing may add or remove keys
// afterwards. The addresses given here are starting values: load overwrites them with the result
// of lookup before it fetches.
openidcconfigmaintainer::openidcconfigmaintainer() {
  const providersettings s = providersettings::current();
  QString idhost = s.identityhost;
  if (devMarker()) {
    qDebug("Using dev keycloak");
    idhost = s.devidentityhost;
  }
  const QString callback = QStringLiteral("/callback");
  const QString client = QStringLiteral("desktop");
  const QString defaultUrl = idhost + QStringLiteral("/auth/realms/molvocloud") + kWellKnown;
  table.insert("CUST", std::make_shared<openidcconfig>(defaultUrl, callback, client, s.defaultclientsecret));
  // Adds PARTNER_A to PARTNER_G, seven rows that share the default realm but, unlike CUST, are
  // given no client secret here.
  for (char c = 'A'; c <= 'G'; ++c) {
    table.insert(QByteArray("PARTNER_") + c, std::make_shared<openidcconfig>(defaultUrl, callback, client));
  }
  for (const auto& p : s.partners) {
    // The dev host reaches just the partners without a host of their own: PARTNER_H has an empty
    // one and gets idhost with realm "partner-h", while PARTNER_I keeps its own host even with the
    // marker present.
    const QString host = p.identityhost.isEmpty() ? idhost : p.identityhost;
    table.insert(p.brand.toUtf8(),
                 std::make_shared<openidcconfig>(
                     host + QStringLiteral("/auth/realms/") + p.realm + kWellKnown, callback, client));
  }
  useragent = "TestUserAgentMAuthThing";
}

// Returns the first problem found, as text for the log. The issuer must equal the realm apart from
// trailing slashes, and the token endpoint is the one endpoint that must be present.
QString openidcconfigmaintainer::checkDocument(const identityobj& doc, const QString& realm) {
  const QString base = trimSlashes(realm);
  if (!isSecureUrl(QUrl(base))) return QStringLiteral("realm is not on https");
  if (trimSlashes(doc.issuer) != base) return QStringLiteral("issuer does not match the realm");
  if (doc.token_endpoint.isEmpty()) return QStringLiteral("no token endpoint");
  const QString endpoints[] = {doc.authorization_endpoint, doc.token_endpoint, doc.end_session_endpoint,
                               doc.userinfo_endpoint};
  for (const QString& e : endpoints) {
    // The other three endpoints are optional. An empty token endpoint has already been refused
    // above.
    if (e.isEmpty()) continue;
    const QUrl u(e);
    // The added slash keeps the match on a whole path segment: for a realm ending in "/realms/a",
    // an endpoint under "/realms/ab/" would pass a plain prefix test but fails this one.
    if (!isSecureUrl(u) || !e.startsWith(base + QLatin1Char('/'))) {
      return QStringLiteral("endpoint outside the realm: %1").arg(Util::redactUrl(u));
    }
  }
  return QString();
}

std::shared_ptr<openidcconfig> openidcconfigmaintainer::row(const QByteArray& brand) {
  // constFind does not detach the hash, so this stays a pure read that several threads can do at
  // once. The lock is needed for the fields of the row, not for finding it.
  const auto it = table.constFind(brand);  // the keys never change after construction
  return it == table.constEnd() ? nullptr : it.value();
}

// The callback may run before load returns, for an unknown brand or a loaded row; otherwise it
// runs when a reply finishes. Callers must cope with both.
void openidcconfigmaintainer::load(std::shared_ptr<MNetworkAccessManager> manager, QString brand,
                                   load_callback callback, int port) {
  const std::shared_ptr<openidcconfig> row = this->row(brand.toUtf8());
  if (!row) {
    openidcconfigmaintainerLogger().trace(QStringLiteral("No such provider %1").arg(brand));
    qWarning("No such provider: %s", brand.toUtf8().constData());
    callback(std::make_shared<openidcconfig>(), false);
    return;
  }
  bool loaded = false;
  {
    QMutexLocker l(&m_lock);
    // Set before the loaded check, so a row served from the table also takes the new port. The row
    // is shared, so the latest caller's port stands for all holders.
    row->port = port;
    // Copied out so that the callback runs without the lock: QMutex is not recursive, and a
    // callback that calls load again would deadlock.
    loaded = row->loaded;
  }
  if (loaded) {
    callback(row, true);
    return;
  }
  // The captured pointers keep the row and the manager alive until the reply is in. The object
  // itself is captured bare and must outlive the request; mInstance holds the one from create.
  lookup(manager, brand, [this, callback, row, manager, brand](QString url, Error e) {
    openidcconfigmaintainerLogger().trace(QStringLiteral("Found openidconfig @ %1").arg(url));
    if (e.type() != Error::NoError) {
      openidcconfigmaintainerLogger().trace(QStringLiteral("lookup fail %1").arg(e.errorString()));
      callback(std::make_shared<openidcconfig>(), false);
      return;
    }
    {
      QMutexLocker l(&m_lock);
      // Another load may have completed during the lookup. A loaded row keeps its address, so that
      // url and document stay a pair.
      if (!row->loaded) row->url = url;
    }
    do_load(row, manager, brand, callback);
  });
}

// Gives the callback the address of the discovery document, or an empty string and an error. The
// settings are read anew for each call, unlike those behind the table.
void openidcconfigmaintainer::lookup(std::shared_ptr<MNetworkAccessManager> manager, QString brand,
                                     std::function<void(QString, Error)> callback) {
  const providersettings s = providersettings::current();
  QUrl url(s.apihost + QStringLiteral("/rest/info/linksByBrand/") + brand, QUrl::TolerantMode);
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("APIKEY"), s.brandlinksapikey);
  if (devMarker()) {
    qDebug("Using dev keycloak");
    q.addQueryItem(QStringLiteral("idp"), QStringLiteral("dev"));
  }
  url.setQuery(q);
  qWarning("linksByBrand: language and country parameters are not sent yet");
  QNetworkRequest request(url);
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("User-Agent", useragent);
  QNetworkReply* reply = manager->get(request);
  replylimit::watch(reply);
  QObject::connect(
      reply, &QNetworkReply::finished, reply,
      [reply, url, callback]() {
        // The reply is still emitting finished, so it must not be deleted on the spot; deleteLater
        // waits for the event loop.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
          const QString text = errorText(reply, url);
          openidcconfigmaintainerLogger().warn(QStringLiteral("unable to lookup %1 [%3] => %2")
                            .arg(Util::redactUrl(url), text)
                            .arg(statusOf(reply)));
          callback(QString(), Error(Error::UnkownError, text));
          return;
        }
        const QString realm =
            QJsonDocument::fromJson(replylimit::body(reply)).object().value(QLatin1String("realmUrl")).toString();
        // Covers several cases at once: a body that is not a JSON object, a missing realmUrl and
        // one that is not a string all end as an empty string.
        if (realm.isEmpty()) {
          callback(QString(), Error(Error::UnkownError, QStringLiteral("No url in result")));
          return;
        }
        // Discovery and every later grant follow this address, so it must not be plain http.
        if (!isSecureUrl(QUrl(realm))) {
          callback(QString(), Error(Error::UnkownError, QStringLiteral("realm url is not https")));
          return;
        }
        callback(realm + kWellKnown, Error());
      },
      Qt::DirectConnection);
}

// Reads the address from config but stores the document in the row found by brand. From load these
// are the same object; any other caller must pass a matching pair.
void openidcconfigmaintainer::do_load(std::shared_ptr<openidcconfig> config,
                                      std::shared_ptr<MNetworkAccessManager> manager, QString brand,
                                      load_callback callback) {
  QString address;
  {
    QMutexLocker l(&m_lock);
    address = config->url;
  }
  const QUrl url(address, QUrl::TolerantMode);
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", useragent);
  QNetworkReply* reply = manager->get(request);
  replylimit::watch(reply);
  QObject::connect(
      reply, &QNetworkReply::finished, reply,
      [this, reply, url, brand, callback]() {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
          const QString text = errorText(reply, url);
          openidcconfigmaintainerLogger().warn(QStringLiteral("unable to load %1 [%3] => %2")
                            .arg(Util::redactUrl(url), text)
                            .arg(statusOf(reply)));
          qWarning("OPS: %d => %s for get request", statusOf(reply), text.toUtf8().constData());
          callback(std::make_shared<openidcconfig>(), false);
          return;
        }
        const QByteArray body = replylimit::body(reply);
        QJsonParseError perr{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &perr);
        // A top-level array parses without an error, so the object test is needed as well.
        if (perr.error != QJsonParseError::NoError || !doc.isObject()) {
          // A proxy page or a cut-off body is no document; the next load tries again.
          openidcconfigmaintainerLogger().warn(QStringLiteral("discovery document of %1 is not JSON").arg(Util::redactUrl(url)));
          callback(std::make_shared<openidcconfig>(), false);
          return;
        }
        // Built and checked apart from the row, so that other threads do not see a document that
        // is later refused.
        auto identity = std::make_shared<identityobj>(doc.object());
        QString realm = url.toString();
        // checkDocument compares with the realm itself, so the suffix has to go first.
        if (realm.endsWith(kWellKnown)) realm.chop(kWellKnown.size());
        const QString problem = checkDocument(*identity, realm);
        if (!problem.isEmpty()) {
          openidcconfigmaintainerLogger().warn(
              QStringLiteral("discovery document of %1 refused: %2").arg(Util::redactUrl(url), problem));
          callback(std::make_shared<openidcconfig>(), false);
          return;
        }
        const std::shared_ptr<openidcconfig> row = this->row(brand.toUtf8());
        // Cannot happen when coming from load, which has already found this key; it catches a
        // direct call with an unknown brand.
        if (!row) {
          openidcconfigmaintainerLogger().trace(QStringLiteral("unexpected fatal error?"));
          qWarning("UNEXPECTED FATAL ERROR");
          callback(std::make_shared<openidcconfig>(), false);
          return;
        }
        // The provider's own host sees the user's access token on logout.
        token::allowBearerHost(QUrl(identity->issuer).host());
        {
          // A load on another thread may have put its document in first; that one stays, for
          // whoever holds it now.
          QMutexLocker l(&m_lock);
          if (!row->loaded) {
            // Document and mark change under one lock: a load that reads loaded as true can count
            // on ptr being set.
            row->ptr = identity;
            row->loaded = true;
          }
        }
        // Also true when another load came first; the row then holds that load's document, and
        // this one is dropped.
        callback(row, true);
      },
      Qt::DirectConnection);
}

}  // namespace mauth
