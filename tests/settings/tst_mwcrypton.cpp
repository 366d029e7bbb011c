/*
 * Checks the RSA encipherment, the separately loaded server key and the digests of MWCrypton by
 * comparing what goes in with what comes back. Most tests encipher with one call and decipher with
 * its partner, while the failure tests expect an empty QByteArray instead of an error code. A
 * message handler is installed around each test row, so a test can also state exactly which
 * critical messages a failure logs. Keys made directly with OpenSSL stand for other parties and
 * stay owned by the test that made them.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <QBuffer>
#include <QCryptographicHash>

#include "settings/mwcrypton.h"
#include "testenv.h"

namespace {

// Captures Qt's critical messages, where the cipher reports its failures.
QStringList g_messages;
// Messages of other types are dropped, because nothing is passed on to the handler this one
// replaces.
void capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg) g_messages << message;
}

// The caller owns the key and releases it with EVP_PKEY_free().
EVP_PKEY* makeKey(int bits) { return EVP_RSA_gen(static_cast<unsigned int>(bits)); }

QByteArray publicPem(EVP_PKEY* key) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key);
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // The bytes still belong to the BIO, so they are copied here, before BIO_free() releases them.
  QByteArray pem(data, static_cast<int>(len));
  BIO_free(bio);
  return pem;
}

}  // namespace

class TestMWCrypton : public QObject {
  Q_OBJECT

  QtMessageHandler previous = nullptr;

 private slots:
  void init() {
    // lengthLimits() compares the whole list, so a message left over from an earlier row would
    // fail the next one.
    g_messages.clear();
    previous = qInstallMessageHandler(capture);
  }
  void cleanup() { qInstallMessageHandler(previous); }

  // The 256-byte block has to hold the value, one closing zero byte and at least 11 bytes of
  // PKCS#1 padding: 244 + 1 + 11 = 256 fits, 245 does not. Lengths 245 to 255 fail without a
  // message, since with the zero byte they are still at most 256; length 256 becomes 257 and is
  // logged.
  void lengthLimits_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QString>("logged");
    QTest::newRow("empty") << 0 << true << QString();
    QTest::newRow("244") << 244 << true << QString();
    QTest::newRow("245") << 245 << false << QString();
    QTest::newRow("255") << 255 << false << QString();
    QTest::newRow("256") << 256 << false << "Message too long 257 256";
    QTest::newRow("300") << 300 << false << "Message too long 301 256";
  }
  void lengthLimits() {
    QFETCH(int, length);
    QFETCH(bool, enciphered);
    QFETCH(QString, logged);
    MWCrypton crypton;
    const QByteArray value(length, 'v');
    const QByteArray block = crypton.rsa_enc(value);
    QCOMPARE(block.size(), enciphered ? 256 : 0);
    if (enciphered) QCOMPARE(crypton.rsa_dec(block), value);
    QCOMPARE(g_messages, logged.isEmpty() ? QStringList() : QStringList{logged});
  }

  // The padding contains random bytes, so two blocks cannot be compared to find out whether their
  // values are equal.
  void randomPadding() {
    MWCrypton crypton;
    const QByteArray a = crypton.rsa_enc("same value");
    const QByteArray b = crypton.rsa_enc("same value");
    QVERIFY(a != b);
    QCOMPARE(crypton.rsa_dec(a), QByteArray("same value"));
    QCOMPARE(crypton.rsa_dec(b), QByteArray("same value"));
  }

  // Deciphering stops at the first zero byte, so 5 of the 9 bytes come back.
  void embeddedZeroByteEndsTheValue() {
    MWCrypton crypton;
    const QByteArray block = crypton.rsa_enc(QByteArray("abcde\0fgh", 9));
    QCOMPARE(crypton.rsa_dec(block), QByteArray("abcde"));
  }

  void emptyValueEnciphersOneZeroByte() {
    MWCrypton crypton;
    const QByteArray block = crypton.rsa_enc(QByteArray());
    QCOMPARE(block.size(), 256);
    QCOMPARE(crypton.rsa_dec(block), QByteArray());
  }

  void foreignBlocks_data() {
    QTest::addColumn<QByteArray>("block");
    MWCrypton crypton;
    const QByteArray good = crypton.rsa_enc("value");
    QTest::newRow("255 bytes") << good.left(255);
    QTest::newRow("257 bytes") << good + QByteArray(1, 'x');
    QTest::newRow("random 256 bytes") << QByteArray(256, '\x5a');
    QByteArray flipped = good;
    // Flipping a single bit in the middle keeps the length right, so the row gets past a pure size
    // check.
    flipped[100] = static_cast<char>(flipped[100] ^ 0x01);
    QTest::newRow("altered block") << flipped;
    EVP_PKEY* other = makeKey(2048);
    QTest::newRow("another key's block") << MWCrypton::_rsa_enc("value", other);
    EVP_PKEY_free(other);
  }
  void foreignBlocks() {
    QFETCH(QByteArray, block);
    MWCrypton crypton;
    QCOMPARE(crypton.rsa_dec(block), QByteArray());
  }

  // The static functions take the key as an argument and handle the bare value: a 1024-bit key
  // gives 128-byte blocks, and a null key gives an empty result.
  void otherKeySizesCarryNoZeroByte() {
    EVP_PKEY* key = makeKey(1024);
    const QByteArray block = MWCrypton::_rsa_enc("abc", key);
    QCOMPARE(block.size(), 128);
    QCOMPARE(MWCrypton::_rsa_dec(block, key), QByteArray("abc"));
    QCOMPARE(MWCrypton::_rsa_enc(QByteArray(118, 'x'), key).size(), 0);  // n - 11 = 117 at most
    EVP_PKEY_free(key);
    QCOMPARE(MWCrypton::_rsa_enc("abc", nullptr), QByteArray());
    QCOMPARE(MWCrypton::_rsa_dec(block, nullptr), QByteArray());
  }

  void serverKey() {
    MWCrypton crypton;
    QVERIFY(!crypton.srv_loaded());
    QVERIFY(!crypton.srv_unload());
    QCOMPARE(crypton.srv_enc("x"), QByteArray());
    QVERIFY(!crypton.srv_load("not a pem"));
    // The list holds exactly one entry, so the earlier srv_enc() without a key failed silently.
    QCOMPARE(g_messages, QStringList{QStringLiteral("Can not parse RSA server key PEM")});
    EVP_PKEY* key = makeKey(2048);
    QVERIFY(crypton.srv_load(publicPem(key)));
    QVERIFY(crypton.srv_loaded());
    const QByteArray block = crypton.srv_enc("for the server");
    QCOMPARE(MWCrypton::_rsa_dec(block, key), QByteArray("for the server"));
    QVERIFY(crypton.srv_unload());
    QVERIFY(!crypton.srv_loaded());
    EVP_PKEY_free(key);
  }

  void digests() {
    MWCrypton crypton;
    // The digest ends at the zero byte too: 7 bytes go in, and the result is that of the first 3.
    QCOMPARE(crypton.sha1(QByteArray("abc\0def", 7)),
             QCryptographicHash::hash("abc", QCryptographicHash::Sha1));
    QCOMPARE(crypton.sha1("second use"), QCryptographicHash::hash("second use", QCryptographicHash::Sha1));
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    QCOMPARE(crypton.md5(&empty), QCryptographicHash::hash(QByteArray(), QCryptographicHash::Md5));
    QByteArray data(10000, 'q');
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(100);  // from the current position on
    QCOMPARE(crypton.md5(&buffer), QCryptographicHash::hash(data.mid(100), QCryptographicHash::Md5));
    QVERIFY(buffer.isOpen());
  }
};

MOLVO_TEST_MAIN(TestMWCrypton)
#include "tst_mwcrypton.moc"
