#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "common/curlreply.h"
#include "emulator/emulator.h"

using emu::Emulator;
using emu::Role;
using emu::Security;

namespace {

// A TLS listener with a certificate of its own, for what the emulator's certificates do not
// show (a name that is not the host's); it asks the client for a certificate and keeps what it
// was shown, but answers no request.
class OwnCertServer : public QTcpServer {
 public:
  OwnCertServer(QSslCertificate cert, QSslKey key) : m_cert(std::move(cert)), m_key(std::move(key)) {}
  QList<QSslCertificate> clientCertificates;

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descriptor)) {
      delete s;
      return;
    }
    s->setLocalCertificate(m_cert);
    s->setPrivateKey(m_key);
    s->setPeerVerifyMode(QSslSocket::QueryPeer);
    connect(s, &QSslSocket::encrypted, this, [this, s] { clientCertificates << s->peerCertificate(); });
    connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    s->startServerEncryption();
  }

 private:
  QSslCertificate m_cert;
  QSslKey m_key;
};

// The problems each side reports for one handshake, in a comparable order.
QStringList described(const QList<QSslError>& errors) {
  QStringList out;
  for (const QSslError& e : errors)
    out << QStringLiteral("%1 %2").arg(int(e.error())).arg(e.certificate().subjectInfo(QSslCertificate::CommonName).join(','));
  out.removeDuplicates();
  out.sort();
  return out;
}

struct Outcome {
  QStringList errors;
  bool encrypted = false;
  bool failed = false;
};

Outcome withQt(const QString& host, quint16 port, const QSslConfiguration& config) {
  Outcome o;
  QSslSocket s;
  s.setSslConfiguration(config);
  QObject::connect(&s, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors),
                   [&](const QList<QSslError>& e) { o.errors = described(e); });
  QObject::connect(&s, &QSslSocket::encrypted, [&] { o.encrypted = true; });
  QObject::connect(&s, &QAbstractSocket::errorOccurred, [&] { o.failed = true; });
  s.connectToHostEncrypted(host, port);
  Emulator::waitFor([&] { return o.encrypted || o.failed; }, 10000);
  return o;
}

// One GET through libcurl's reply, judged by the TLS library alone: the chain check that the
// network access manager adds lets everything through here, and keeps the chain it was shown.
Outcome withReply(const QString& host, quint16 port, const QSslConfiguration& config,
                  std::function<void(QNetworkReply&, const QList<QSslError>&)> onErrors = {},
                  QList<QSslCertificate>* chainSeen = nullptr) {
  Outcome o;
  CurlTransport transport([chainSeen](const QString&, const QList<QSslCertificate>& chain) {
    if (chainSeen) *chainSeen = chain;
    return true;
  });
  QUrl address(QStringLiteral("https://localhost/"));
  address.setHost(host);
  address.setPort(port);
  QNetworkRequest request(address);
  request.setSslConfiguration(config);
  std::unique_ptr<QNetworkReply> reply(
      transport.send(QNetworkAccessManager::GetOperation, "GET", request, {}, nullptr, CurlRoute()));
  QObject::connect(reply.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError>& e) {
    o.errors = described(e);
    if (onErrors) onErrors(*reply, e);
  });
  QObject::connect(reply.get(), &QNetworkReply::encrypted, [&] { o.encrypted = true; });
  // The server's answer to the request (an error status, or none) is no failure of the connection.
  QObject::connect(reply.get(), &QNetworkReply::errorOccurred, [&](QNetworkReply::NetworkError e) {
    o.failed |= e < QNetworkReply::ContentAccessDenied;
  });
  Emulator::waitFor([&] { return o.encrypted || o.failed; }, 10000);
  return o;
}

}  // namespace

class TestCurlTls : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    // A certificate for another name, made here: the emulator's own all name this machine.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty() || !dir.isValid()) return;
    QProcess p;
    p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                      QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                      QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=elsewhere.test"), QStringLiteral("-addext"),
                      QStringLiteral("subjectAltName=DNS:elsewhere.test"), QStringLiteral("-keyout"),
                      dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                      dir.filePath(QStringLiteral("cert.pem"))});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return;
    QFile c(dir.filePath(QStringLiteral("cert.pem"))), k(dir.filePath(QStringLiteral("key.pem")));
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) return;
    otherCert = QSslCertificate(c.readAll(), QSsl::Pem);
    const QSslKey key(k.readAll(), QSsl::Ec, QSsl::Pem);
    other = std::make_unique<OwnCertServer>(otherCert, key);
    if (!other->listen(QHostAddress::LocalHost)) other.reset();
  }

  // The same problems as Qt's own TLS socket finds, for each kind of certificate, and the
  // connection goes on only without any.
  void verificationAsQtHasIt_data() {
    QTest::addColumn<int>("kind");  // 0-3 the emulator's Security, 4 a certificate for another name
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("clean");
    QTest::newRow("trusted, by address") << int(Security::Tls) << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("trusted, by name") << int(Security::Tls) << QStringLiteral("localhost") << true;
    QTest::newRow("unknown issuer") << int(Security::UntrustedTls) << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("expired") << int(Security::ExpiredTls) << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("another name") << 4 << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("another name, by name") << 4 << QStringLiteral("localhost") << false;
  }
  void verificationAsQtHasIt() {
    QFETCH(int, kind);
    QFETCH(QString, host);
    QFETCH(bool, clean);
    QSslConfiguration config = Emulator::clientConfiguration();
    quint16 port = 0;
    if (kind == 4) {
      if (!other) QSKIP("openssl could not make a certificate here");
      config.setCaCertificates({otherCert});
      port = other->serverPort();
    } else {
      port = kind == int(Security::Tls) ? emu.url(Role::Api, Security::Tls).port() : emu.listen(Role::Api, Security(kind));
    }
    QVERIFY(port);
    const Outcome qt = withQt(host, port, config);
    const Outcome own = withReply(host, port, config);
    QCOMPARE(own.errors, qt.errors);
    QCOMPARE(own.errors.isEmpty(), clean);
    QCOMPARE(own.encrypted, clean);
    QCOMPARE(own.failed, !clean);
    if (kind == 4) QCOMPARE(own.errors, QStringList{QStringLiteral("%1 elsewhere.test").arg(int(QSslError::HostNameMismatch))});
  }

  // Problems go on only when every one of them is ignored, in the signal that tells them.
  void ignoringErrors_data() {
    QTest::addColumn<int>("how");  // 0 none, 1 all, 2 exactly those told, 3 others only
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("not ignored") << 0 << false;
    QTest::newRow("all ignored") << 1 << true;
    QTest::newRow("exactly those told") << 2 << true;
    QTest::newRow("other ones") << 3 << false;
  }
  void ignoringErrors() {
    QFETCH(int, how);
    QFETCH(bool, goesOn);
    const quint16 port = emu.listen(Role::Api, Security::UntrustedTls);
    QVERIFY(port);
    const Outcome o = withReply(QStringLiteral("127.0.0.1"), port, Emulator::clientConfiguration(),
                                [how](QNetworkReply& s, const QList<QSslError>& errors) {
                                   if (how == 1) s.ignoreSslErrors();
                                   if (how == 2) s.ignoreSslErrors(errors);
                                   if (how == 3) s.ignoreSslErrors({QSslError(QSslError::CertificateExpired)});
                                 });
    QVERIFY(!o.errors.isEmpty());
    QCOMPARE(o.encrypted, goesOn);
    QCOMPARE(o.failed, !goesOn);
  }

  // Without verification nothing is asked, and the chain check still sees the chain.
  void verifyNone() {
    const quint16 port = emu.listen(Role::Api, Security::UntrustedTls);
    QSslConfiguration config = Emulator::clientConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    QList<QSslCertificate> chain;
    const Outcome o = withReply(QStringLiteral("127.0.0.1"), port, config, {}, &chain);
    QVERIFY(o.encrypted);
    QVERIFY(o.errors.isEmpty());
    QVERIFY(!chain.isEmpty());
    QCOMPARE(chain.first(), Emulator::serverCertificate(Security::UntrustedTls));
  }

  // A client certificate the request carries is shown to a server that asks for one.
  void clientCertificateShown() {
    if (!other) QSKIP("openssl could not make a certificate here");
    QSslConfiguration config = Emulator::clientConfiguration();
    config.setCaCertificates({otherCert});
    config.setLocalCertificate(Emulator::serverCertificate(Security::UntrustedTls));
    config.setPrivateKey(Emulator::serverKey(Security::UntrustedTls));
    other->clientCertificates.clear();
    const Outcome o = withReply(QStringLiteral("localhost"), other->serverPort(), config,
                                [](QNetworkReply& r, const QList<QSslError>&) { r.ignoreSslErrors(); });
    QVERIFY(o.encrypted);
    QVERIFY(Emulator::waitFor([&] { return !other->clientCertificates.isEmpty(); }));
    QCOMPARE(other->clientCertificates.last(), Emulator::serverCertificate(Security::UntrustedTls));
  }

 private:
  Emulator emu;
  QTemporaryDir dir;
  QSslCertificate otherCert;
  std::unique_ptr<OwnCertServer> other;
};

QTEST_GUILESS_MAIN(TestCurlTls)
#include "tst_curltls.moc"
