#pragma once

#include <QByteArray>

class QIODevice;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_md_st EVP_MD;
typedef struct evp_md_ctx_st EVP_MD_CTX;

// Enciphers the short secrets that the settings store keeps on disk with the build's own RSA key
// pair (public key to encipher, private key to decipher), one PKCS #1 v1.5 block per value.
// Every failure is logged and gives an empty result. One thread at a time per instance.
class MWCrypton {
 public:
  MWCrypton();
  ~MWCrypton();
  MWCrypton(const MWCrypton&) = delete;
  MWCrypton& operator=(const MWCrypton&) = delete;

  QByteArray rsa_enc(const QByteArray& message);
  QByteArray rsa_dec(const QByteArray& block);

  // The key steps; a null key gives an empty result.
  static QByteArray _rsa_enc(const QByteArray& message, EVP_PKEY* key);
  static QByteArray _rsa_dec(const QByteArray& block, EVP_PKEY* key);

  bool _load_rsa_pub();
  bool _load_rsa_prv();

  // A public key handed in at run time.
  bool srv_load(const QByteArray& pem);
  bool srv_unload();
  bool srv_loaded() const;
  QByteArray srv_enc(const QByteArray& message);

  QByteArray sha1(const QByteArray& data);
  QByteArray md5(QIODevice* device);

  bool _load_sha1();
  bool _load_md5();
  bool _init_sha1();
  bool _init_md5();

 private:
  EVP_PKEY* m_pub = nullptr;
  EVP_PKEY* m_prv = nullptr;
  EVP_PKEY* m_srv = nullptr;
  const EVP_MD* m_sha1 = nullptr;
  EVP_MD_CTX* m_sha1ctx = nullptr;
  const EVP_MD* m_md5 = nullptr;
  EVP_MD_CTX* m_md5ctx = nullptr;
};
