#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_md_ctx_st EVP_MD_CTX;

namespace mauth {

// RSA and digest utility over OpenSSL, holding the key pair that comes with the build.
// Not thread-safe: one instance per thread.
class crypton {
 public:
  static constexpr int piece_size = 200;
  static constexpr int block_size = 256;

  crypton();
  // For tests and tools: keys from other resource paths.
  crypton(QString publicKeyPath, QString privateKeyPath);
  ~crypton();
  crypton(const crypton&) = delete;
  crypton& operator=(const crypton&) = delete;

  // The pass phrase of the private key, as Base64 text. Configuration supplied with the key pair.
  static void setPassPhrase(const QString& base64);
  static QString passPhrase();

  bool _load_rsa_pub();
  bool _load_rsa_prv();
  QByteArray _rsa_enc(const QByteArray& text, EVP_PKEY* key);
  QByteArray _rsa_dec(const QByteArray& block, EVP_PKEY* key);
  QByteArray rsa_enc(const QByteArray& text);
  QByteArray rsa_dec(const QByteArray& block);

  bool srv_load(const QByteArray& pem);
  bool srv_unload();
  bool srv_loaded() const { return m_server != nullptr; }
  QByteArray srv_enc(const QByteArray& text);

  QByteArray sha1(const QByteArray& data);
  QByteArray md5(QIODevice* device);

 private:
  QString m_publicPath;
  QString m_privatePath;
  EVP_PKEY* m_public = nullptr;
  EVP_PKEY* m_private = nullptr;
  EVP_PKEY* m_server = nullptr;
  EVP_MD_CTX* m_sha1 = nullptr;
  EVP_MD_CTX* m_md5 = nullptr;
};

// The value cipher: values of any length in 200-byte pieces, each one 256-byte RSA block.
class mauth_crypto {
 public:
  mauth_crypto();
  explicit mauth_crypto(std::shared_ptr<crypton> c) : m_crypton(std::move(c)) {}
  QByteArray rsa_enc(const QByteArray& value);
  QByteArray rsa_dec(const QByteArray& data);

 private:
  std::shared_ptr<crypton> m_crypton;
};

}  // namespace mauth
