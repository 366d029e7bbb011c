/*
 * Parses a PEM bundle into the process-wide list of certificate authorities, handing it both to
 * Qt's default TLS configuration and to the network access manager. The work happens on the first
 * validity query, and a stored state answers later ones once an outcome is recorded.
 */
#include "common/tlsconfig.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"

// Outside any namespace, as rcc's initialiser requires.
static void initRootBundle() { Q_INIT_RESOURCE(root_bundle); }

TLSConfig::TLSConfig(QByteArray bundle, QObject* parent) : QObject(parent), m_bundle(std::move(bundle)) {}

TLSConfig::~TLSConfig() = default;

bool TLSConfig::isValid() {
  if (m_state == 2) return false;
  if (m_state == 1) return true;
  return determine();
}

bool TLSConfig::determine() {
  OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
  const MLogger::Logger log = MLogger::logger(QStringLiteral("TLSCFG"));
  log.info(QStringLiteral("Version : %1").arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION))));

  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  if (config.isNull()) {
    m_state = 2;
    return false;
  }
  const QList<QSslCertificate> certs = QSslCertificate::fromData(m_bundle, QSsl::Pem);
  if (certs.isEmpty()) {
    // No outcome is recorded here, so the next isValid() parses the bundle again.
    log.warn(QStringLiteral("Invalid certificate bundle"));
    return false;
  }
  // Setting the list also stops Qt from loading the system's CAs on demand: the bundle is all.
  config.setCaCertificates(certs);
  // The configuration edited above is a copy and takes effect only through this call.
  QSslConfiguration::setDefaultConfiguration(config);
  MNetworkAccessManager::setCertificates(certs);
  m_state = 1;
  return true;
}

QByteArray TLSConfig::compiledBundle() {
  // The static makes the registration run once, even with concurrent callers, and it must precede
  // the open, which looks the bundle up among registered resources. A failed open returns an empty
  // array, which determine() rejects as holding no certificates.
  static const bool once = (initRootBundle(), true);
  Q_UNUSED(once);
  QFile f(QStringLiteral(":/root_bundle"));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}
