#include <QBuffer>
#include <QHash>
#include <QRegularExpression>

#include "auth/crypton.h"
#include "auth/obfuscator.h"
#include "testenv.h"

using namespace mauth;

namespace {

// Captures the Qt message log, where the cipher reports its failures.
QStringList g_messages;
void capture(QtMsgType, const QMessageLogContext&, const QString& msg) { g_messages << msg; }

struct Store {
  QHash<QString, QByteArray> entries;
  int writes = 0;
  std::function<QByteArray(const QString&)> getter() {
    return [this](const QString& k) { return entries.value(k); };
  }
  std::function<void(const QString&, const QByteArray&)> setter() {
    return [this](const QString& k, const QByteArray& v) {
      ++writes;
      entries.insert(k, v);
    };
  }
};

}  // namespace

class TestCrypton : public QObject {
  Q_OBJECT

 private slots:
  void blockCounts_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("blocks");
    // A block takes 200 bytes, the terminator included: 199 + 1 fills one, 200 + 1 needs a second,
    // and 401 + 1 needs three, which makes 3 * 256 = 768 bytes of output.
    QTest::newRow("199") << 199 << 1;
    QTest::newRow("200: the terminator takes a block of its own") << 200 << 2;
    QTest::newRow("401") << 401 << 3;
  }
  void blockCounts() {
    QFETCH(int, length);
    QFETCH(int, blocks);
    mauth_crypto c;
    QByteArray value(length, 'x');
    // The letters repeat every 26 bytes, which does not divide 200, so neighbouring blocks differ
    // and swapped ones would show.
    for (int i = 0; i < length; ++i) value[i] = char('a' + i % 26);
    const QByteArray enc = c.rsa_enc(value);
    QCOMPARE(enc.size(), blocks * 256);
    QCOMPARE(c.rsa_dec(enc), value);
  }

  void encryptionIsRandomised() {
    mauth_crypto c;
    const QByteArray v = R"({"access_token":"a"})";
    const QByteArray a = c.rsa_enc(v);
    const QByteArray b = c.rsa_enc(v);
    QVERIFY(a != b);
    QCOMPARE(c.rsa_dec(a), v);
    QCOMPARE(c.rsa_dec(b), v);
  }

  void obfuscatorNamesAndStores() {
    mauth_crypto c;
    Store s;
    obfuscator<mauth_crypto> o(&c, s.getter(), s.setter());
    o.Set("mauth.token", "hello");
    QCOMPARE(s.entries.size(), 1);
    const QString name = s.entries.keys().first();
    QVERIFY(QRegularExpression("^[0-9a-f]{40}$").match(name).hasMatch());
    QCOMPARE(obfuscator<mauth_crypto>(&c, s.getter(), s.setter()).name("mauth.token"), name);
    QVERIFY(!s.entries.value(name).contains("hello"));
    QCOMPARE(o.Get("mauth.token"), QByteArray("hello"));

    o.Set("empty", QByteArray());
    QCOMPARE(o.Get("empty"), QByteArray());
    // A value that was never set reads the same as one that was set empty.
    QCOMPARE(o.Get("never set"), QByteArray());
  }

  void storedValueThatDoesNotDecipher() {
    mauth_crypto c;
    Store s;
    obfuscator<mauth_crypto> o(&c, s.getter(), s.setter());
    // With the terminator these are 301 bytes, split into 200 and 101. Losing the first block
    // leaves the 100 letters of the second.
    o.Set("k", QByteArray(300, 'q'));  // two blocks
    const QString name = o.name("k");
    QByteArray damaged = s.entries.value(name);
    damaged[10] = char(damaged[10] ^ 0x55);  // first block broken
    s.entries.insert(name, damaged);
    QCOMPARE(o.Get("k"), QByteArray(100, 'q'));  // only the intact piece remains
    // One block of the right length that does not decipher gives an empty value, not an error.
    s.entries.insert(name, QByteArray(256, '\x01'));
    QCOMPARE(o.Get("k"), QByteArray());
    // A short tail is ignored.
    o.Set("k", QByteArray(10, 'z'));
    s.entries.insert(name, s.entries.value(name) + QByteArray(17, '\0'));
    QCOMPARE(o.Get("k"), QByteArray(10, 'z'));
  }

  void cipherFailureKeepsTheEntry() {
    // A cipher that yields nothing, as when the public key cannot be loaded.
    struct Broken {
      QByteArray rsa_enc(const QByteArray&) { return QByteArray(); }
      QByteArray rsa_dec(const QByteArray& d) { return d; }
    } broken;
    Store s;
    mauth_crypto good;
    obfuscator<mauth_crypto>(&good, s.getter(), s.setter()).Set("k", "old");
    obfuscator<Broken>(&broken, s.getter(), s.setter()).Set("k", "new");
    // Only the good cipher's write is counted. Had the empty result reached the setter, the old
    // value would have been lost.
    QCOMPARE(s.writes, 1);
    QCOMPARE(obfuscator<mauth_crypto>(&good, s.getter(), s.setter()).Get("k"), QByteArray("old"));
  }

  void digestsAndServerKey() {
    crypton c;
    QCOMPARE(c.sha1("abc").toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
    QBuffer buf;
    buf.setData("abc");
    buf.open(QIODevice::ReadOnly);
    QCOMPARE(c.md5(&buf).toHex(), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    QVERIFY(!c.srv_loaded());
    QVERIFY(c.srv_enc("x").isEmpty());
    QFile pub(":/sec/public.key");
    QVERIFY(pub.open(QIODevice::ReadOnly));
    QVERIFY(c.srv_load(pub.readAll()));
    QCOMPARE(c.srv_enc("x").size(), 256);
    // Unloading reports whether there was a key to unload, so the second call returns false.
    QVERIFY(c.srv_unload());
    QVERIFY(!c.srv_unload());
    const auto old = qInstallMessageHandler(capture);
    QVERIFY(!c.srv_load("not a key"));
    qInstallMessageHandler(old);
    QVERIFY(g_messages.contains("Can not parse RSA server key PEM"));
  }
};

MOLVO_TEST_MAIN(TestCrypton)
#include "tst_crypton.moc"
