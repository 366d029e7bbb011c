#include "common/mnetworkaccessmanager.h"

#include <QIODevice>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include "common/curlreply.h"

#include "common/mlogger.h"
#include "common/mnetworkreply.h"
#include "common/sslverify.h"
#include "common/util.h"

std::vector<QSslCertificate> MNetworkAccessManager::mCerts;
std::shared_ptr<sslverify> MNetworkAccessManager::mVerifier = std::make_shared<sslverify>();
std::atomic<bool> MNetworkAccessManager::mStopping{false};

const QString MNetworkAccessManager::kCrashReportHost = QStringLiteral("crashes.molvo.com");

namespace {
const MLogger::Logger& mnetworkaccessmanagerLog() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MNAM"));
  return l;
}
}  // namespace

MNetworkAccessManager::MNetworkAccessManager() {
  m_inner = std::make_shared<QNetworkAccessManager>();
  m_qnam = m_inner.get();
  // A reply's entry is erased as the reply is destroyed: while it is in the table no other
  // reply has its address, so the address alone is the key (the entry keeps the URL).
  m_key = [](QNetworkReply* reply) {
    const auto address = reinterpret_cast<quintptr>(static_cast<void*>(reply));
    return QByteArray(reinterpret_cast<const char*>(&address), int(sizeof address));
  };
  connectInner();
}

MNetworkAccessManager::~MNetworkAccessManager() {
  // Replies still parented to the inner manager go with it; their erase handlers still find
  // the table, which outlives this body.
  m_qnam = nullptr;
  m_inner.reset();
  m_curl.reset();
}

void MNetworkAccessManager::connectInner() {
  connect(m_qnam, &QNetworkAccessManager::encrypted, this, &MNetworkAccessManager::encrypted);
}

bool MNetworkAccessManager::usesOwnTransport(const QNetworkRequest& request) const {
  CurlRoute route;
  return this->route(request, &route);
}

bool MNetworkAccessManager::route(const QNetworkRequest& request, CurlRoute* out) const {
  // For diagnosis: everything through Qt's stack.
  static const bool qtOnly = qEnvironmentVariableIntValue("MOLVO_QT_HTTP") == 1;
  if (qtOnly || !m_qnam || !request.attribute(kOwnTransport).toBool()) return false;
  const QUrl url = request.url();
  const QString scheme = url.scheme();
  const bool tls = scheme == QLatin1String("https");
  if ((!tls && scheme != QLatin1String("http")) || url.host().isEmpty()) return false;
  // Qt answers the service's challenge with credentials in the address; libcurl would send
  // them unasked.
  if (!url.userInfo().isEmpty()) return false;

  // Redirects: not followed, or followed as Qt's NoLessSafeRedirectPolicy does (never from https
  // to http). A policy that looks at origins or asks the holder is Qt's business.
  QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  if (!policy.isValid() && request.attribute(QNetworkRequest::FollowRedirectsAttribute).toBool())
    policy = int(QNetworkRequest::NoLessSafeRedirectPolicy);
  QT_WARNING_POP
  const int redirects = policy.isValid() ? policy.toInt() : int(m_qnam->redirectPolicy());
  if (redirects == QNetworkRequest::NoLessSafeRedirectPolicy) {
    out->followRedirects = request.maximumRedirectsAllowed();
  } else if (redirects != QNetworkRequest::ManualRedirectPolicy) {
    return false;
  }

  // A client certificate goes to libcurl as PEM, which Qt cannot write of every key.
  if (tls) {
    const QSslConfiguration config = request.sslConfiguration();
    const bool hasCertificate = !config.localCertificate().isNull();
    if (hasCertificate != !config.privateKey().isNull()) return false;
    if (hasCertificate && config.privateKey().toPem().isEmpty()) return false;
  }

  // The proxy Qt's manager would take: the first of the list, which libcurl speaks unless it
  // only caches.
  QList<QNetworkProxy> proxies;
  const QNetworkProxy own = m_qnam->proxy();
  if (own.type() != QNetworkProxy::DefaultProxy) proxies << own;
  else proxies = QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
  const QNetworkProxy proxy = proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
  switch (proxy.type()) {
    case QNetworkProxy::NoProxy:
    case QNetworkProxy::DefaultProxy: out->proxy = QNetworkProxy(QNetworkProxy::NoProxy); break;
    case QNetworkProxy::HttpProxy:
    case QNetworkProxy::Socks5Proxy: out->proxy = proxy; break;
    default: return false;
  }
  out->transferTimeoutMs = request.transferTimeout() > 0 ? request.transferTimeout() : m_qnam->transferTimeout();
  return true;
}

int MNetworkAccessManager::ownConnections() const { return m_curl ? m_curl->connections() : 0; }

int MNetworkAccessManager::ownConnectionsOpened() const { return m_curl ? m_curl->connectionsOpened() : 0; }

CurlTransport* MNetworkAccessManager::transport() {
  if (!m_curl) {
    m_curl = std::make_unique<CurlTransport>([this](const QString& host, const QList<QSslCertificate>& chain) {
      if (skipsChainCheck(host)) return true;
      QString reason;
      if (chainPasses(chain, &reason)) return true;
      // Fail closed: a chain the bundle does not vouch for gets no request data.
      mnetworkaccessmanagerLog().warn(QStringLiteral("Certificate chain of %1 refused: %2").arg(host, reason));
      return false;
    });
  }
  return m_curl.get();
}

CurlFetch* MNetworkAccessManager::fetch(const QNetworkRequest& request, int idleMs, CurlFetch::Handlers handlers) {
  CurlRoute route;
  if (!this->route(request, &route) || route.proxy.type() != QNetworkProxy::NoProxy) return nullptr;
  if (request.url().scheme() != QLatin1String("https")) return nullptr;
  const QSslConfiguration config = request.sslConfiguration();
  const QSslSocket::PeerVerifyMode mode = config.peerVerifyMode();
  if (mode != QSslSocket::VerifyPeer && mode != QSslSocket::AutoVerifyPeer) return nullptr;
  if (!config.localCertificate().isNull()) return nullptr;
  return transport()->fetch(request, idleMs, std::move(handlers));
}

void MNetworkAccessManager::cancel(CurlFetch* fetch) {
  if (m_curl) m_curl->cancel(fetch);
}

QNetworkReply* MNetworkAccessManager::send(const QByteArray& verb, const QNetworkRequest& request,
                                           const QByteArray& body, QIODevice* device) {
  sanity();
  CurlRoute route;
  if (this->route(request, &route)) {
    transport();
    QNetworkAccessManager::Operation op = QNetworkAccessManager::GetOperation;
    if (verb == "POST") op = QNetworkAccessManager::PostOperation;
    else if (verb == "PUT") op = QNetworkAccessManager::PutOperation;
    else if (verb == "DELETE") op = QNetworkAccessManager::DeleteOperation;
    return wrap(m_curl->send(op, verb, request, body, device, route));
  }
  QNetworkReply* reply = nullptr;
  if (verb == "GET") reply = m_qnam->get(request);
  else if (verb == "POST") reply = device ? m_qnam->post(request, device) : m_qnam->post(request, body);
  else if (verb == "PUT") reply = device ? m_qnam->put(request, device) : m_qnam->put(request, body);
  else reply = m_qnam->deleteResource(request);
  return wrap(reply);
}

QNetworkReply* MNetworkAccessManager::get(const QNetworkRequest& request) {
  return send(QByteArrayLiteral("GET"), request, {}, nullptr);
}

QNetworkReply* MNetworkAccessManager::post(const QNetworkRequest& request, const QByteArray& body) {
  return send(QByteArrayLiteral("POST"), request, body, nullptr);
}

QNetworkReply* MNetworkAccessManager::post(const QNetworkRequest& request, QIODevice* body) {
  return send(QByteArrayLiteral("POST"), request, {}, body);
}

QNetworkReply* MNetworkAccessManager::put(const QNetworkRequest& request, const QByteArray& body) {
  return send(QByteArrayLiteral("PUT"), request, body, nullptr);
}

QNetworkReply* MNetworkAccessManager::put(const QNetworkRequest& request, QIODevice* body) {
  return send(QByteArrayLiteral("PUT"), request, {}, body);
}

QNetworkReply* MNetworkAccessManager::sendDelete(const QNetworkRequest& request) {
  return send(QByteArrayLiteral("DELETE"), request, {}, nullptr);
}

MNetworkReply* MNetworkAccessManager::jget(const QNetworkRequest& request) {
  return new MNetworkReply(request, get(request));
}

MNetworkReply* MNetworkAccessManager::jpost(const QNetworkRequest& request, const QByteArray& body) {
  return new MNetworkReply(request, post(request, body));
}

MNetworkReply* MNetworkAccessManager::jpost(const QNetworkRequest& request, QIODevice* body) {
  return new MNetworkReply(request, post(request, body));
}

QNetworkReply* MNetworkAccessManager::wrap(QNetworkReply* reply) {
  const QByteArray key = m_key(reply);
  m_replies[key] = Tracked{reply, reply->url()};
  connect(reply, &QNetworkReply::finished, this, &MNetworkAccessManager::finished);
  // The entry lives until the reply object is destroyed, not merely until it finishes. The
  // handler is tied to this manager, so a reply that outlives it erases nothing.
  connect(
      reply, &QObject::destroyed, this,
      [this, key](QObject*) {
        if (!mStopping.load()) m_replies.erase(key);
      },
      Qt::DirectConnection);
  // A reply's handlers go with it, and one of them may hold the last reference to this manager:
  // the inner manager would then delete the reply being destroyed a second time, as its child.
  // So a reply leaves the inner manager as it starts going, in its own thread; its destructor
  // would have taken it out a moment later anyway. (A reply of libcurl's has no parent.)
  if (reply->parent()) {
    connect(
        reply, &QObject::destroyed, reply,
        [](QObject* gone) {
          if (gone->parent()) gone->setParent(nullptr);
        },
        Qt::DirectConnection);
  }
  return reply;
}

void MNetworkAccessManager::finished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  disconnect(reply, &QNetworkReply::finished, this, &MNetworkAccessManager::finished);
  if (!isAccessDisabledError(reply->errorString())) return;
  mnetworkaccessmanagerLog().warn(QStringLiteral("Detected stuck qnam on : %1 [%2]")
                 .arg(Util::redactUrl(reply->url()))
                 .arg(m_replies.size()));
  for (const auto& entry : m_replies)
    mnetworkaccessmanagerLog().trace(QStringLiteral(" => %1").arg(Util::redactUrl(entry.second.url)));
  m_stuck = true;
}

void MNetworkAccessManager::sanity() {
  if (!m_stuck || !m_replies.empty()) return;
  mnetworkaccessmanagerLog().trace(QStringLiteral("Replacing stuck qnam"));
  m_inner = std::make_shared<QNetworkAccessManager>();
  m_qnam = m_inner.get();
  connectInner();
  m_stuck = false;
}

void MNetworkAccessManager::clearAccessCache() {
  m_qnam->clearAccessCache();
  if (m_curl) m_curl->closeIdle();
}

bool MNetworkAccessManager::skipsChainCheck(const QString& host) {
  return host.compare(kCrashReportHost, Qt::CaseInsensitive) == 0;
}

bool MNetworkAccessManager::isAccessDisabledError(const QString& errorText) {
  return errorText.contains(QLatin1String("Network access is disabled"), Qt::CaseInsensitive);
}

bool MNetworkAccessManager::chainPasses(const QList<QSslCertificate>& chain, QString* reason) const {
  // The certificate nearest the root is the one that can pass, so walk from the far end.
  for (int i = chain.size() - 1; i >= 0; --i) {
    if (mVerifier->is_verified(chain.at(i)) || mVerifier->verify(chain.at(i))) return true;
  }
  *reason = chain.isEmpty() ? QStringLiteral("no peer certificate") : mVerifier->last_error();
  return false;
}

void MNetworkAccessManager::encrypted(QNetworkReply* reply) {
  if (skipsChainCheck(reply->url().host())) return;
  QString reason;
  if (chainPasses(reply->sslConfiguration().peerCertificateChain(), &reason)) return;
  // Fail closed: a chain the bundle does not vouch for gets no request data.
  mnetworkaccessmanagerLog().warn(QStringLiteral("Certificate chain of %1 refused: %2").arg(reply->url().host(), reason));
  reply->abort();
}

void MNetworkAccessManager::set_stopping() { mStopping.store(true); }

bool MNetworkAccessManager::stopping() { return mStopping.load(); }

void MNetworkAccessManager::setCertificates(const QList<QSslCertificate>& certificates) {
  for (const QSslCertificate& c : certificates) mCerts.push_back(c);
  mVerifier->initialize(mCerts);
}

std::shared_ptr<sslverify> MNetworkAccessManager::verifier() { return mVerifier; }

QString certificate_chain_to_string(const QList<QSslCertificate>& chain) {
  QString out;
  for (int i = 0; i < chain.size(); ++i) {
    out += QStringLiteral("Certificate depth: %1 \n%2").arg(i).arg(chain.at(i).toText());
  }
  return out;
}

QString cert_to_string(const QSslCertificate& cert) {
  return QString::fromLatin1(cert.digest(QCryptographicHash::Sha1).toHex());
}
