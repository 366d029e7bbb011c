/*
 * Builds a fresh OpenSSL store from the trusted list for each verification, runs the chain check
 * against it, and appends a certificate that passes to a list that later lookups search by
 * equality. Public members that touch the shared lists, clock or error text hold one mutex for
 * their whole run. A failed check leaves its reason in the last error, and a pass empties it.
 */
#include "common/sslverify.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QDebug>
#include <QMutexLocker>
#include <memory>

namespace {

struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct StoreFree {
  void operator()(X509_STORE* s) const { X509_STORE_free(s); }
};
struct CtxFree {
  void operator()(X509_STORE_CTX* c) const { X509_STORE_CTX_free(c); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// Re-encodes through DER, since Qt and OpenSSL share no certificate type here. d2i_X509 advances
// the pointer it is given, hence the separate p. An empty encoding or a parse failure gives null,
// which callers must check.
X509Ptr toX509(const QSslCertificate& cert) {
  const QByteArray der = cert.toDer();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  return X509Ptr(der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, der.size()));
}

}  // namespace

sslverify::sslverify() = default;

void sslverify::initialize(const std::vector<QSslCertificate>& trusted) {
  QMutexLocker lock(&m_mutex);
  m_trusted = trusted;
}

// Takes no lock: its callers already hold m_mutex, which is not recursive, so locking here would
// deadlock.
QDateTime sslverify::now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

void sslverify::set_clock(std::function<QDateTime()> clock) {
  QMutexLocker lock(&m_mutex);
  m_clock = std::move(clock);
}

bool sslverify::verify(const QSslCertificate& cert) {
  QMutexLocker lock(&m_mutex);
  std::unique_ptr<X509_STORE, StoreFree> store(X509_STORE_new());
  if (!store) {
    m_lastError = QStringLiteral("unable to create x509_store");
    qWarning("unable to create x509_store");
    return false;
  }
  // One certificate that cannot be converted or added fails the whole verification, whatever the
  // subject is.
  for (const QSslCertificate& t : m_trusted) {
    X509Ptr x = toX509(t);
    // X509_STORE_add_cert takes its own reference.
    if (!x || X509_STORE_add_cert(store.get(), x.get()) != 1) {
      ERR_clear_error();
      m_lastError = QStringLiteral("unable to add certificate to x509_store");
      qWarning("unable to add certificate to store");
      return false;
    }
  }
  X509Ptr subject = toX509(cert);
  std::unique_ptr<X509_STORE_CTX, CtxFree> ctx(X509_STORE_CTX_new());
  // The null last argument passes no intermediates, so any issuer needed for the chain must be in
  // the store.
  if (!ctx || !subject || X509_STORE_CTX_init(ctx.get(), store.get(), subject.get(), nullptr) != 1) {
    m_lastError = QStringLiteral("unable to initialize x509_store context");
    qWarning("unable to initialize store context");
    return false;
  }
  // Without a set clock OpenSSL uses the current time itself.
  if (m_clock) X509_STORE_CTX_set_time(ctx.get(), 0, time_t(now().toSecsSinceEpoch()));
  if (X509_verify_cert(ctx.get()) == 1) {
    m_lastError = QStringLiteral("");
    m_verified.push_back(cert);
    return true;
  }
  m_lastError = QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get())));
  // The error queue belongs to the thread, so leftovers could be mistaken for the failure of a
  // later OpenSSL call.
  ERR_clear_error();
  return false;
}

bool sslverify::is_verified(const QSslCertificate& cert) {
  QMutexLocker lock(&m_mutex);
  for (auto it = m_verified.begin(); it != m_verified.end(); ++it) {
    if (*it != cert) continue;
    const QDateTime t = now();
    // Both ends are inclusive: with an expiry of 12:00:00, a lookup at 12:00:00 still passes and
    // one at 12:00:01 drops the entry. Returning right after erase keeps the invalidated iterator
    // from being used.
    if (t < it->effectiveDate() || t > it->expiryDate()) {
      m_verified.erase(it);
      return false;
    }
    return true;
  }
  return false;
}

QString sslverify::last_error() {
  QMutexLocker lock(&m_mutex);
  return m_lastError;
}

void sslverify::set_error(const QString& error) {
  QMutexLocker lock(&m_mutex);
  m_lastError = error;
}

QString sslverify::pretty_print(const QSslCertificate& cert) {
  return QString::fromLatin1(cert.digest(QCryptographicHash::Sha1).toHex());
}

void print_debug(const QSslCertificate& cert) {
  const QString line(44, QLatin1Char('-'));
  qDebug().noquote() << line;
  qDebug().noquote() << " Organization     " +
                            cert.subjectInfo(QSslCertificate::Organization).join(QLatin1Char(' '));
  qDebug().noquote() << " CommonName       " +
                            cert.subjectInfo(QSslCertificate::CommonName).join(QLatin1Char(' '));
  qDebug().noquote() << line;
}
