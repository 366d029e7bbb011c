/*
 * Wraps OpenSSL for RSA with PKCS#1 padding and for SHA-1 and MD5 digests. rsa_enc() and rsa_dec()
 * load a built-in key on first use and keep it until destruction, while srv_enc() works only after
 * a successful srv_load(). Failures come back as an empty array or false. Keys and digest contexts
 * are members used without a lock, so calls on one object must not overlap. Keys and messages
 * given as byte arrays end at their first zero byte, but the device read by md5() does not.
 */
#include "settings/mwcrypton.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QFile>
#include <QIODevice>
#include <QtGlobal>

#include "storedkeyphrase.h"

// Q_INIT_RESOURCE declares an outside function and so has to be used outside any namespace, which
// is why this stands apart from the helpers below.
static void registerKeyResources() { Q_INIT_RESOURCE(storedkeys); }

// The keys live in a static library, whose resource registration the linker would otherwise drop.
static void initKeyResources() {
  // The static initializer runs the registration once, on the first call, even if several threads
  // arrive together.
  static const bool registered = (registerKeyResources(), true);
  Q_UNUSED(registered);
}

namespace {

// The bytes before the first zero byte.
QByteArray mwcryptonUntilZero(const QByteArray& data) {
  const int zero = data.indexOf('\0');
  return zero < 0 ? data : data.left(zero);
}

enum class KeyKind { Public, Private };

// Returns a key that the caller must free, or null after logging which step failed.
EVP_PKEY* loadKey(const char* path, KeyKind kind) {
  initKeyResources();
  const bool pub = kind == KeyKind::Public;
  QFile file(QString::fromLatin1(path));
  if (!file.exists()) {
    qCritical(pub ? "Can not find RSA public key resource" : "Can not find RSA private key resource");
    return nullptr;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    qCritical(pub ? "Can not open RSA public key resource" : "Can not open RSA private key resource");
    return nullptr;
  }
  const QByteArray pem = mwcryptonUntilZero(file.readAll());
  file.close();
  // The BIO reads straight from pem without copying it, so pem has to outlive the BIO.
  BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
  EVP_PKEY* key = nullptr;
  if (bio) {
    if (pub) {
      key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    } else {
      // With no callback the reader takes the zero-terminated bytes as the pass phrase.
      QByteArray phrase = QByteArray::fromBase64(QByteArrayLiteral(MOLVO_STORED_KEY_PHRASE));
      phrase.append('\0');
      key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, phrase.data());
      // Overwrites the decoded pass phrase as soon as the key has been read, whether or not that
      // worked.
      phrase.fill('\0');
    }
    BIO_free(bio);
  }
  if (!key) {
    // OpenSSL's error queue belongs to the thread; an entry left there could be taken for the
    // failure of a later, unrelated call.
    ERR_clear_error();
    qCritical(pub ? "Can not parse RSA public key PEM" : "Can not parse RSA private key PEM");
  }
  return key;
}

}  // namespace

MWCrypton::MWCrypton() = default;

MWCrypton::~MWCrypton() {
  // EVP_PKEY_free() accepts null, so keys that were never loaded need no test.
  EVP_PKEY_free(m_pub);
  EVP_PKEY_free(m_prv);
  EVP_PKEY_free(m_srv);
  // The context is created together with m_sha1, which serves as the mark that it exists. The
  // digest description itself belongs to OpenSSL and is not freed.
  if (m_sha1) EVP_MD_CTX_free(m_sha1ctx);
  if (m_md5) EVP_MD_CTX_free(m_md5ctx);
}

QByteArray MWCrypton::rsa_enc(const QByteArray& message) {
  if (!_load_rsa_pub()) {
    qCritical("Unable to load RSA public key");
    return {};
  }
  return _rsa_enc(message, m_pub);
}

QByteArray MWCrypton::rsa_dec(const QByteArray& block) {
  if (!_load_rsa_prv()) {
    qCritical("Unable to load RSA private key");
    return {};
  }
  return _rsa_dec(block, m_prv);
}

QByteArray MWCrypton::_rsa_enc(const QByteArray& message, EVP_PKEY* key) {
  if (!key) return {};
  const int n = EVP_PKEY_get_size(key);
  const QByteArray text = mwcryptonUntilZero(message);
  // With the 256-byte key the terminating zero byte is enciphered too, so that a reader can find
  // the end of the value; other key sizes carry the bare bytes.
  const int counted = n == 256 ? text.size() + 1 : text.size();
  // Catches only what exceeds the key size. The padding takes 11 bytes, so a 256-byte key carries
  // 245, which is 244 of text plus the zero byte; lengths between that and 256 fail in
  // EVP_PKEY_encrypt() and also return empty.
  if (counted > n) {
    qCritical("Message too long %d %d", counted, n);
    return {};
  }
  QByteArray plain = text;
  if (n == 256) plain.append('\0');
  QByteArray out;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  size_t outlen = static_cast<size_t>(n);
  out.resize(n);
  // The chain stops at the first failing step, so a null context is never used.
  const bool ok = ctx && EVP_PKEY_encrypt_init(ctx) > 0 &&
                  EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0 &&
                  EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outlen,
                                   reinterpret_cast<const unsigned char*>(plain.constData()),
                                   static_cast<size_t>(counted)) > 0;
  EVP_PKEY_CTX_free(ctx);
  plain.fill('\0');
  if (!ok || outlen != static_cast<size_t>(n)) {
    ERR_clear_error();
    return {};
  }
  return out;
}

QByteArray MWCrypton::_rsa_dec(const QByteArray& block, EVP_PKEY* key) {
  if (!key) return {};
  const int n = EVP_PKEY_get_size(key);
  // An RSA block is exactly as long as its key, so any other length is refused before OpenSSL sees
  // it.
  if (block.size() != n) return {};
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  QByteArray out(n, '\0');
  size_t outlen = static_cast<size_t>(n);
  bool ok = ctx && EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) > 0;
  if (ok) {
    // Newer libraries answer a bad block with random bytes instead of an error unless told not to;
    // a foreign block must read as empty. Older ones do not know the switch and fail anyway.
    EVP_PKEY_CTX_ctrl_str(ctx, "rsa_pkcs1_implicit_rejection", "0");
    // outlen goes in as the room in the buffer and comes back as the length of the plain text.
    ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outlen,
                          reinterpret_cast<const unsigned char*>(block.constData()),
                          static_cast<size_t>(block.size())) > 0;
  }
  EVP_PKEY_CTX_free(ctx);
  // Cleared after success too, because an older library that does not know the switch may have
  // left an error behind.
  ERR_clear_error();
  if (!ok) return {};
  out.resize(static_cast<int>(outlen));
  // Removes the zero byte that _rsa_enc() adds for a 256-byte key, so the text comes back as it
  // went in.
  return mwcryptonUntilZero(out);
}

bool MWCrypton::_load_rsa_pub() {
  // A failed load leaves the pointer null, so the next call tries again.
  if (m_pub) return true;
  m_pub = loadKey(":/sec/public.key", KeyKind::Public);
  return m_pub != nullptr;
}

bool MWCrypton::_load_rsa_prv() {
  if (m_prv) return true;
  m_prv = loadKey(":/sec/private.key", KeyKind::Private);
  return m_prv != nullptr;
}

bool MWCrypton::srv_load(const QByteArray& pem) {
  // The old key goes first, so a failed load leaves no server key at all and srv_loaded() then
  // reports false.
  EVP_PKEY_free(m_srv);
  m_srv = nullptr;
  const QByteArray text = mwcryptonUntilZero(pem);
  BIO* bio = BIO_new_mem_buf(text.constData(), text.size());
  if (bio) {
    m_srv = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
  }
  if (!m_srv) {
    ERR_clear_error();
    qCritical("Can not parse RSA server key PEM");
    return false;
  }
  return true;
}

bool MWCrypton::srv_unload() {
  if (!m_srv) return false;
  EVP_PKEY_free(m_srv);
  m_srv = nullptr;
  return true;
}

bool MWCrypton::srv_loaded() const { return m_srv != nullptr; }

QByteArray MWCrypton::srv_enc(const QByteArray& message) {
  // There is no loading on demand here, since the key comes from the caller of srv_load().
  if (!m_srv) return {};
  return _rsa_enc(message, m_srv);
}

bool MWCrypton::_load_sha1() {
  // Creates the context once for reuse. A failed allocation is not reported here but by the null
  // test in _init_sha1(), which therefore has to run after this.
  if (!m_sha1) {
    m_sha1 = EVP_sha1();
    m_sha1ctx = EVP_MD_CTX_new();
  }
  return true;
}

bool MWCrypton::_load_md5() {
  if (!m_md5) {
    m_md5 = EVP_md5();
    m_md5ctx = EVP_MD_CTX_new();
  }
  return true;
}

bool MWCrypton::_init_sha1() {
  // Starting afresh discards whatever an earlier calculation left in the reused context.
  if (!m_sha1ctx || EVP_DigestInit_ex(m_sha1ctx, m_sha1, nullptr) != 1) {
    qCritical("Unable to load SHA1 digest");
    return false;
  }
  return true;
}

bool MWCrypton::_init_md5() {
  if (!m_md5ctx || EVP_DigestInit_ex(m_md5ctx, m_md5, nullptr) != 1) {
    qCritical("Unable to load MD5 digest");
    return false;
  }
  return true;
}

QByteArray MWCrypton::sha1(const QByteArray& data) {
  _load_sha1();
  if (!_init_sha1()) return {};
  // Bytes after the first zero do not count: "ab", a zero and "cd" hash like "ab". The result is
  // 20 raw bytes, not hex text.
  const QByteArray text = mwcryptonUntilZero(data);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestUpdate(m_sha1ctx, text.constData(), static_cast<size_t>(text.size())) != 1 ||
      EVP_DigestFinal_ex(m_sha1ctx, digest, &len) != 1) {
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(len));
}

QByteArray MWCrypton::md5(QIODevice* device) {
  _load_md5();
  if (!_init_md5()) return {};
  // Reading starts at the device's current position, with no rewind, so the caller opens and
  // places it. A null device gives the digest of empty input.
  if (device) {
    char buffer[4096];
    for (;;) {
      const qint64 got = device->read(buffer, sizeof buffer);
      if (got <= 0) break;
      // Blocks of up to 4096 bytes are fed in turn, so memory use does not grow with the size of
      // the device; zero bytes are hashed like any others.
      EVP_DigestUpdate(m_md5ctx, buffer, static_cast<size_t>(got));
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(m_md5ctx, digest, &len) != 1) return {};
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(len));
}
