/*
 * Checks the TLS client stream, mostly by comparing it with QSslSocket. Both connect to the same
 * port with the same configuration, and each run is boiled down to an Outcome: the problems told,
 * and whether the connection was encrypted or failed. The servers are the emulator's listeners
 * and, for a certificate with a foreign name, a small server that uses a certificate made by
 * openssl at the start. Servers and clients share one thread, so waiting has to keep the event
 * loop running.
 */
#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "common/socketstream.h"
#include "emulator/emulator.h"

using emu::Emulator;
using emu::Role;
using emu::Security;

namespace {

// A TLS listener with a certificate of its own, for what the emulator's certificates do not
// show (a name that is not the host's).
class OwnCertServer : public QTcpServer {
 public:
  OwnCertServer(QSslCertificate cert, QSslKey key) : m_cert(std::move(cert)), m_key(std::move(key)) {}

 protected:
  // Takes the raw descriptor over into a TLS socket and starts the server's side of the handshake.
  // It returns at once; the handshake goes on in the event loop. The socket is a child of the
  // server, so it can't outlive it.
  void incomingConnection(qintptr descriptor) override {
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descriptor)) {
      delete s;
      return;
    }
    s->setLocalCertificate(m_cert);
    s->setPrivateKey(m_key);
    // The server asks the client for no certificate; only the client's checking is under test.
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    // Frees a finished connection early instead of keeping it until the server goes.
    connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    s->startServerEncryption();
  }

 private:
  QSslCertificate m_cert;
  QSslKey m_key;
};

// The problems each side reports for one handshake, in a comparable order.
QStringList described(const QList<QSslError>& errors) {
  // Turns each error into its number and the common name of its certificate, such as "22
  // elsewhere.test" for an error numbered 22. Sorting and dropping duplicates make two lists equal
  // when they name the same problems, whatever the order or repetition.
  QStringList out;
  for (const QSslError& e : errors)
    out << QStringLiteral("%1 %2").arg(int(e.error())).arg(e.certificate().subjectInfo(QSslCertificate::CommonName).join(','));
  out.removeDuplicates();
  out.sort();
  return out;
}

// At most one of the two flags is expected; neither set means that the wait ran out.
struct Outcome {
  QStringList errors;
  bool encrypted = false;
  bool failed = false;
};

// The reference run. Nothing ignores the errors, so QSslSocket ends the connection on any of them.
// The outcome is declared before the socket and so outlives it, which the lambdas need because
// they write to it by reference.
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

// The same run with the stream under test. The optional callback runs inside the sslErrors signal,
// the place where errors can still be ignored before the stream decides whether to go on.
Outcome withStream(const QString& host, quint16 port, const QSslConfiguration& config,
                   std::function<void(SocketStream&, const QList<QSslError>&)> onErrors = {}) {
  Outcome o;
  SocketStream s;
  QObject::connect(&s, &SocketStream::sslErrors, [&](const QList<QSslError>& e) {
    o.errors = described(e);
    if (onErrors) onErrors(s, e);
  });
  QObject::connect(&s, &SocketStream::encrypted, [&] { o.encrypted = true; });
  QObject::connect(&s, &SocketStream::errorOccurred, [&] { o.failed = true; });
  s.connectToHost(host, port, TlsContext::create(config));
  Emulator::waitFor([&] { return o.encrypted || o.failed; }, 10000);
  return o;
}

}  // namespace

class TestSocketStream : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    // A certificate for another name, made here: the emulator's own all name this machine.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    // A missing or failing openssl is no error: other stays null, and only the rows that need the
    // foreign certificate are skipped.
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
    // The port is chosen by the system. If listening fails, the pointer is cleared again so that
    // its being set means a usable server.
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
      // The certificate signs itself, so it is made its own authority. That leaves the wrong name
      // as the one problem to be found.
      config.setCaCertificates({otherCert});
      port = other->serverPort();
    } else {
      // The emulator already has a port for its trusted certificate; the other kinds get a
      // listener opened here.
      port = kind == int(Security::Tls) ? emu.url(Role::Api, Security::Tls).port() : emu.listen(Role::Api, Security(kind));
    }
    QVERIFY(port);
    const Outcome qt = withQt(host, port, config);
    const Outcome own = withStream(host, port, config);
    // Compared with Qt's result rather than a fixed list, as the exact errors may depend on the
    // TLS library.
    QCOMPARE(own.errors, qt.errors);
    QCOMPARE(own.errors.isEmpty(), clean);
    QCOMPARE(own.encrypted, clean);
    QCOMPARE(own.failed, !clean);
    // Fixes the one case whose cause is known exactly, so that two equally wrong lists can't pass.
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
    const Outcome o = withStream(QStringLiteral("127.0.0.1"), port, Emulator::clientConfiguration(),
                                 [how](SocketStream& s, const QList<QSslError>& errors) {
                                   if (how == 1) s.ignoreSslErrors();
                                   if (how == 2) s.ignoreSslErrors(errors);
                                   // An expired certificate is not the problem here, so ignoring
                                   // that error covers none of those told and the connection must
                                   // fail.
                                   if (how == 3) s.ignoreSslErrors({QSslError(QSslError::CertificateExpired)});
                                 });
    QVERIFY(!o.errors.isEmpty());
    QCOMPARE(o.encrypted, goesOn);
    QCOMPARE(o.failed, !goesOn);
  }

  // Without verification nothing is asked and the chain is still there to look at.
  void verifyNone() {
    const quint16 port = emu.listen(Role::Api, Security::UntrustedTls);
    QSslConfiguration config = Emulator::clientConfiguration();
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    SocketStream s;
    bool encrypted = false, asked = false;
    QObject::connect(&s, &SocketStream::sslErrors, [&] { asked = true; });
    QObject::connect(&s, &SocketStream::encrypted, [&] { encrypted = true; });
    s.connectToHost(QStringLiteral("127.0.0.1"), port, TlsContext::create(config));
    // Also ends when the stream is disconnected, so a failure shows at once instead of after the
    // time-out.
    QVERIFY(Emulator::waitFor([&] { return encrypted || s.state() == QAbstractSocket::UnconnectedState; }));
    QVERIFY(encrypted);
    QVERIFY(!asked);
    QVERIFY(!s.peerCertificateChain().isEmpty());
  }

  // Connection failures come from the event loop with Qt's kinds of error.
  void connectFailures() {
    QTcpServer closed;
    // Gives a port that was just free and is closed again, for a refused connection.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    // The second name is under .invalid, which is reserved and never resolves, so the look-up
    // fails before any connection is tried.
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("no-such-host.invalid")}) {
      SocketStream s;
      QList<QAbstractSocket::SocketError> errors;
      QObject::connect(&s, &SocketStream::errorOccurred, [&](QAbstractSocket::SocketError e) { errors << e; });
      s.connectToHost(host, port);
      // No error may arrive from within connectToHost itself, or the caller would be called back
      // before the call returns.
      QVERIFY(errors.isEmpty());
      QVERIFY(Emulator::waitFor([&] { return !errors.isEmpty(); }, 15000));
      // One failure is told once, and by then the stream is back in the unconnected state.
      QCOMPARE(errors.size(), 1);
      QCOMPARE(errors.first(), host.startsWith(QLatin1Char('1')) ? QAbstractSocket::ConnectionRefusedError
                                                                 : QAbstractSocket::HostNotFoundError);
      QCOMPARE(s.state(), QAbstractSocket::UnconnectedState);
    }
  }

  // A client certificate is Qt's business: the context declines it instead of leaving it out.
  void clientCertificateDeclined() {
    QSslConfiguration config = Emulator::clientConfiguration();
    // Any certificate will do: having a local one set is what makes create return null and give
    // the reason.
    config.setLocalCertificate(Emulator::untrustedCaCertificate());
    QString why;
    QVERIFY(!TlsContext::create(config, &why));
    QVERIFY(!why.isEmpty());
  }

 private:
  Emulator emu;
  QTemporaryDir dir;
  QSslCertificate otherCert;
  std::unique_ptr<OwnCertServer> other;
};

// Needs an event loop but no windows, so it runs without a display.
QTEST_GUILESS_MAIN(TestSocketStream)
#include "tst_socketstream.moc"
