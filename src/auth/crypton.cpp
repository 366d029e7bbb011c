#include "auth/crypton.h"

#include <QFile>
#include <QIODevice>
#include <QMutex>
#include <QtGlobal>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <cstring>

static void initAuthResources() { Q_INIT_RESOURCE(auth); }

namespace mauth {

namespace {

QMutex g_passLock;
QString& passPhraseText() {
  static QString text = QStringLiteral("MnFjSDRRaHVi");
  return text;
}

QByteArray upToNul(const QByteArray& b) {
  const int nul = b.indexOf('\0');
  return nul < 0 ? b : b.left(nul);
}

void printErrors() { ERR_print_errors_fp(stderr); }

}  // namespace

void crypton::setPassPhrase(const QString& base64) {
  QMutexLocker l(&g_passLock);
  passPhraseText() = base64;
}

QString crypton::passPhrase() {
  QMutexLocker l(&g_passLock);
  return passPhraseText();
}

crypton::crypton() : crypton(QStringLiteral(":/sec/public.key"), QStringLiteral(":/sec/private.key")) {}

crypton::crypton(QString publicKeyPath, QString privateKeyPath)
    : m_publicPath(std::move(publicKeyPath)), m_privatePath(std::move(privateKeyPath)) {
  initAuthResources();
}

crypton::~crypton() {
  EVP_PKEY_free(m_public);
  EVP_PKEY_free(m_private);
  EVP_PKEY_free(m_server);
  EVP_MD_CTX_free(m_sha1);
  EVP_MD_CTX_free(m_md5);
}

bool crypton::_load_rsa_pub() {
  if (m_public) return true;
  QFile f(m_publicPath);
  if (!f.exists()) {
    qCritical("Can not find RSA public key resource");
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    qCritical("Can not open RSA public key resource");
    return false;
  }
  const QByteArray pem = upToNul(f.readAll());
  f.close();
  BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
  m_public = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!m_public) {
    ERR_clear_error();
    qCritical("Can not parse RSA public key PEM");
    return false;
  }
  return true;
}

bool crypton::_load_rsa_prv() {
  if (m_private) return true;
  QFile f(m_privatePath);
  if (!f.exists()) {
    qCritical("Can not find RSA private key resource");
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    qCritical("Can not open RSA private key resource");
    return false;
  }
  QByteArray pem = upToNul(f.readAll());
  f.close();
  QByteArray pass = upToNul(QByteArray::fromBase64(passPhrase().toLatin1()));
  BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
  m_private = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, pass.data());
  BIO_free(bio);
  pass.fill('\0');
  pem.fill('\0');
  if (!m_private) {
    printErrors();
    qCritical("Can not parse RSA private key PEM");
    return false;
  }
  return true;
}

QByteArray crypton::_rsa_enc(const QByteArray& piece, EVP_PKEY* key) {
  if (!key) return QByteArray();
  const QByteArray text = upToNul(piece);
  const int modulus = EVP_PKEY_get_size(key);
  // With a 2048-bit key the terminating zero goes along, so every block holds a C string.
  const int len = text.size() + (modulus == block_size ? 1 : 0);
  if (len > modulus) {
    qCritical("Message too long %d %d", len, modulus);
    return QByteArray();
  }
  QByteArray in = text;
  in.append('\0');
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  QByteArray out;
  size_t outlen = 0;
  if (ctx && EVP_PKEY_encrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
      EVP_PKEY_encrypt(ctx, nullptr, &outlen, reinterpret_cast<const unsigned char*>(in.constData()),
                       size_t(len)) > 0) {
    out.resize(int(outlen));
    if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outlen,
                         reinterpret_cast<const unsigned char*>(in.constData()), size_t(len)) > 0) {
      out.resize(int(outlen));
    } else {
      out.clear();
    }
  }
  if (out.isEmpty()) ERR_clear_error();
  EVP_PKEY_CTX_free(ctx);
  return out;
}

QByteArray crypton::_rsa_dec(const QByteArray& block, EVP_PKEY* key) {
  if (!key) return QByteArray();
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  QByteArray out;
  size_t outlen = 0;
  bool ok = false;
  if (ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0) {
    // Newer OpenSSL answers a bad block with random bytes instead of an error; a
    // damaged value must read as missing, not as garbage.
    EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0");
    ERR_clear_error();
    out.resize(EVP_PKEY_get_size(key));
    outlen = size_t(out.size());
    ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outlen,
                          reinterpret_cast<const unsigned char*>(block.constData()), size_t(block.size())) > 0;
  }
  EVP_PKEY_CTX_free(ctx);
  if (!ok) {
    ERR_clear_error();
    return QByteArray();
  }
  out.resize(int(outlen));
  return upToNul(out);
}

QByteArray crypton::rsa_enc(const QByteArray& text) {
  if (!_load_rsa_pub()) {
    qCritical("Unable to load RSA public key");
    return QByteArray();
  }
  return _rsa_enc(text, m_public);
}

QByteArray crypton::rsa_dec(const QByteArray& block) {
  if (!_load_rsa_prv()) {
    qCritical("Unable to load RSA private key");
    return QByteArray();
  }
  return _rsa_dec(block, m_private);
}

bool crypton::srv_load(const QByteArray& pem) {
  srv_unload();
  const QByteArray text = upToNul(pem);
  BIO* bio = BIO_new_mem_buf(text.constData(), text.size());
  m_server = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!m_server) {
    qCritical("Can not parse RSA server key PEM");
    printErrors();
    return false;
  }
  return true;
}

bool crypton::srv_unload() {
  if (!m_server) return false;
  EVP_PKEY_free(m_server);
  m_server = nullptr;
  return true;
}

QByteArray crypton::srv_enc(const QByteArray& text) {
  if (!m_server) return QByteArray();
  return _rsa_enc(text, m_server);
}

QByteArray crypton::sha1(const QByteArray& data) {
  if (!m_sha1) m_sha1 = EVP_MD_CTX_new();
  if (!m_sha1 || EVP_DigestInit_ex(m_sha1, EVP_sha1(), nullptr) <= 0) {
    qCritical("Unable to load SHA1 digest");
    return QByteArray();
  }
  const QByteArray text = upToNul(data);
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int mdlen = 0;
  EVP_DigestUpdate(m_sha1, text.constData(), size_t(text.size()));
  EVP_DigestFinal_ex(m_sha1, md, &mdlen);
  return QByteArray(reinterpret_cast<const char*>(md), int(mdlen));
}

QByteArray crypton::md5(QIODevice* device) {
  if (!m_md5) m_md5 = EVP_MD_CTX_new();
  if (!m_md5 || EVP_DigestInit_ex(m_md5, EVP_md5(), nullptr) <= 0) {
    qCritical("Unable to load MD5 digest");
    return QByteArray();
  }
  if (device) {
    for (;;) {
      const QByteArray chunk = device->read(4096);
      if (chunk.isEmpty()) break;
      EVP_DigestUpdate(m_md5, chunk.constData(), size_t(chunk.size()));
    }
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int mdlen = 0;
  EVP_DigestFinal_ex(m_md5, md, &mdlen);
  return QByteArray(reinterpret_cast<const char*>(md), int(mdlen));
}

mauth_crypto::mauth_crypto() : m_crypton(std::make_shared<crypton>()) {}

QByteArray mauth_crypto::rsa_enc(const QByteArray& value) {
  if (value.isEmpty()) return value;
  QByteArray out;
  const int n = value.size();
  for (int k = 0; k <= n / crypton::piece_size; ++k) {
    const QByteArray piece = value.mid(k * crypton::piece_size, crypton::piece_size);
    out += m_crypton->rsa_enc(piece);
  }
  return out;
}

QByteArray mauth_crypto::rsa_dec(const QByteArray& data) {
  if (data.isEmpty()) return data;
  QByteArray out;
  for (int off = 0; off < data.size(); off += crypton::block_size) {
    out += m_crypton->rsa_dec(data.mid(off, crypton::block_size));
  }
  return out;
}

}  // namespace mauth
