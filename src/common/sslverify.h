#pragma once

#include <QDateTime>
#include <QMutex>
#include <QSslCertificate>
#include <QString>
#include <functional>
#include <vector>

// Checks certificates against the compiled-in bundle with OpenSSL, independently of Qt's own
// verification, and remembers every certificate that passed. One process-wide instance is shared
// by every network access manager of every thread, hence the lock.
class sslverify {
 public:
  sslverify();

  // Replaces the trusted certificates; the cache of verified ones stays.
  void initialize(const std::vector<QSslCertificate>& trusted);
  // True when `cert` chains to a trusted certificate (or is one) and is valid now; cached then.
  bool verify(const QSslCertificate& cert);
  // True when an equal certificate passed before and is still within its validity period. A
  // cached certificate whose validity has ended is dropped, so the next verify() judges it anew.
  bool is_verified(const QSslCertificate& cert);
  QString last_error();
  void set_error(const QString& error);

  // SHA-1 digest as lower-case hex.
  static QString pretty_print(const QSslCertificate& cert);

  // The time certificates are judged against; the wall clock unless a test sets another.
  void set_clock(std::function<QDateTime()> clock);

 private:
  QDateTime now() const;

  std::vector<QSslCertificate> m_trusted;
  std::vector<QSslCertificate> m_verified;
  QString m_lastError;
  std::function<QDateTime()> m_clock;
  QMutex m_mutex;
};

// Writes the subject's organisation and common names to Qt's debug output.
void print_debug(const QSslCertificate& cert);
