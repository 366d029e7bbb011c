#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <functional>

namespace mauth {

// Key-value front over two storage functions: entries are named by the SHA-1 digest of
// their key and values pass through the cipher, so neither is kept in the clear.
template <typename T>
class obfuscator {
 public:
  obfuscator(T* crypto, std::function<QByteArray(const QString&)> getter,
             std::function<void(const QString&, const QByteArray&)> setter)
      : m_crypto(crypto),
        m_hash(QCryptographicHash::Sha1),
        m_getter(std::move(getter)),
        m_setter(std::move(setter)) {}

  void Set(QString key, QByteArray value) {
    const QByteArray enc = m_crypto->rsa_enc(value);
    // A cipher failure yields nothing; writing that would wipe the entry that is there.
    if (enc.isEmpty() && !value.isEmpty()) return;
    m_setter(name(key), enc);
  }

  QByteArray Get(QString key) { return m_crypto->rsa_dec(m_getter(name(key))); }

  QString name(const QString& key) {
    m_hash.reset();
    m_hash.addData(key.toUtf8());
    return QString::fromLatin1(m_hash.result().toHex());
  }

 private:
  T* m_crypto;
  QCryptographicHash m_hash;
  std::function<QByteArray(const QString&)> m_getter;
  std::function<void(const QString&, const QByteArray&)> m_setter;
};

}  // namespace mauth
