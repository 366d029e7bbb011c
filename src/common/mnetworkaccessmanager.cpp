#include "common/mnetworkaccessmanager.h"

#include <QIODevice>
#include <QSslConfiguration>

#include "common/mlogger.h"
#include "common/mnetworkreply.h"
#include "common/sslverify.h"
#include "common/util.h"

std::vector<QSslCertificate> MNetworkAccessManager::mCerts;
std::shared_ptr<sslverify> MNetworkAccessManager::mVerifier = std::make_shared<sslverify>();
std::atomic<bool> MNetworkAccessManager::mStopping{false};

const QString MNetworkAccessManager::kCrashReportHost = QStringLiteral("crashes.molvo.com");

namespace {
const MLogger::Logger& log() {
  static const MLogger::Logger l = MLogger::logger(QStringLiteral("MNAM"));
  return l;
}
}  // namespace

MNetworkAccessManager::MNetworkAccessManager() {
  m_inner = std::make_shared<QNetworkAccessManager>();
  m_qnam = m_inner.get();
  m_key = [](QNetworkReply* reply) {
    return QString::asprintf("%p", static_cast<void*>(reply)).toUtf8() + ":" +
           reply->url().toString().toUtf8();
  };
  connectInner();
}

MNetworkAccessManager::~MNetworkAccessManager() {
  // Replies still parented to the inner manager go with it; their erase handlers still find
  // the table, which outlives this body.
  m_qnam = nullptr;
  m_inner.reset();
}

void MNetworkAccessManager::connectInner() {
  connect(m_qnam, &QNetworkAccessManager::encrypted, this, &MNetworkAccessManager::encrypted);
}

QNetworkReply* MNetworkAccessManager::get(const QNetworkRequest& request) {
  sanity();
  return wrap(m_qnam->get(request));
}

QNetworkReply* MNetworkAccessManager::post(const QNetworkRequest& request, const QByteArray& body) {
  sanity();
  return wrap(m_qnam->post(request, body));
}

QNetworkReply* MNetworkAccessManager::post(const QNetworkRequest& request, QIODevice* body) {
  sanity();
  return wrap(m_qnam->post(request, body));
}

QNetworkReply* MNetworkAccessManager::put(const QNetworkRequest& request, const QByteArray& body) {
  sanity();
  return wrap(m_qnam->put(request, body));
}

QNetworkReply* MNetworkAccessManager::put(const QNetworkRequest& request, QIODevice* body) {
  sanity();
  return wrap(m_qnam->put(request, body));
}

QNetworkReply* MNetworkAccessManager::sendDelete(const QNetworkRequest& request) {
  sanity();
  return wrap(m_qnam->deleteResource(request));
}

MNetworkReply* MNetworkAccessManager::jget(const QNetworkRequest& request) {
  sanity();
  return new MNetworkReply(request, wrap(m_qnam->get(request)));
}

MNetworkReply* MNetworkAccessManager::jpost(const QNetworkRequest& request, const QByteArray& body) {
  sanity();
  return new MNetworkReply(request, wrap(m_qnam->post(request, body)));
}

MNetworkReply* MNetworkAccessManager::jpost(const QNetworkRequest& request, QIODevice* body) {
  sanity();
  return new MNetworkReply(request, wrap(m_qnam->post(request, body)));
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
  // would have taken it out a moment later anyway.
  connect(
      reply, &QObject::destroyed, reply,
      [](QObject* gone) {
        if (gone->parent()) gone->setParent(nullptr);
      },
      Qt::DirectConnection);
  return reply;
}

void MNetworkAccessManager::finished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  disconnect(reply, &QNetworkReply::finished, this, &MNetworkAccessManager::finished);
  if (!isAccessDisabledError(reply->errorString())) return;
  log().warn(QStringLiteral("Detected stuck qnam on : %1 [%2]")
                 .arg(Util::redactUrl(reply->url()))
                 .arg(m_replies.size()));
  for (const auto& entry : m_replies)
    log().trace(QStringLiteral(" => %1").arg(Util::redactUrl(entry.second.url)));
  m_stuck = true;
}

void MNetworkAccessManager::sanity() {
  if (!m_stuck || !m_replies.empty()) return;
  log().trace(QStringLiteral("Replacing stuck qnam"));
  m_inner = std::make_shared<QNetworkAccessManager>();
  m_qnam = m_inner.get();
  connectInner();
  m_stuck = false;
}

void MNetworkAccessManager::clearAccessCache() { m_qnam->clearAccessCache(); }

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
  log().warn(QStringLiteral("Certificate chain of %1 refused: %2").arg(reply->url().host(), reason));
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
