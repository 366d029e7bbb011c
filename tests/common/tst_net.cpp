/*
 * Runs the blocking HTTP ping against a local emulator and checks what counts as being online. A
 * fresh emulator is started before each test and dropped after it, so faults and recorded requests
 * don't carry over. The ping runs on a pool thread while this thread keeps the event loop turning
 * to serve it.
 */
#include <QTcpServer>
#include <QtConcurrent>

#include "common/net.h"
#include "emulator/emulator.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;
using emu::Security;

namespace {

// The ping blocks; the emulator lives in this thread, so ping from the pool and keep serving.
Net::PingResult pingAsync(quint16 port, int connectMs = 2000, int readMs = 2000) {
  // Captured by value, since the lambda runs on another thread.
  QFuture<Net::PingResult> f =
      QtConcurrent::run([=] { return Net::http_ping("127.0.0.1", port, connectMs, readMs); });
  Emulator::waitFor([&] { return f.isFinished(); }, 10000);
  return f.result();
}

}  // namespace

class TestNet : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    emu.reset(new Emulator);
    QVERIFY(emu->start());
  }
  void cleanup() { emu.reset(); }

  void pingSucceedsAgainstAListeningPort() {
    const Net::PingResult r = pingAsync(emu->port(Role::Api, Security::Plain));
    QVERIFY2(r.success, qPrintable(r.error));
    QVERIFY(r.error.isEmpty());
    const emu::Request req = emu->requests().value(0);
    // The target is compared as it was sent, without a leading slash, while the faults below name
    // the path as /index.html.
    QCOMPARE(req.target, QByteArray("index.html"));
    QCOMPARE(req.header("Host"), QByteArray("www.molvo.com"));
    QVERIFY(!req.header("User-Agent").isEmpty());
  }

  void peerClosingWithoutAnswerCounts() {
    // The connection is dropped before any byte of the answer; having been accepted is enough for
    // success.
    emu->failOn(Role::Api, "GET", QStringLiteral("/index.html"), emu::Fault::dropAfter(0));
    const Net::PingResult r = pingAsync(emu->port(Role::Api, Security::Plain));
    QVERIFY2(r.success, qPrintable(r.error));
  }

  void pingFailsAgainstClosedAndSilentPorts() {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    // Listening and closing again yields a port number that was free a moment ago, so the
    // connection is refused.
    const quint16 closed = probe.serverPort();
    probe.close();
    Net::PingResult r = pingAsync(closed);
    QVERIFY(!r.success);
    QVERIFY(!r.error.isEmpty());

    // A peer that accepts and never answers is given up on after the read time-out.
    emu->failOn(Role::Api, "GET", QStringLiteral("/index.html"), emu::Fault::stall());
    r = pingAsync(emu->port(Role::Api, Security::Plain), 2000, 200);
    QVERIFY(!r.success);
    QVERIFY2(r.error.contains(QLatin1String("200 ms")), qPrintable(r.error));
  }

  void configuredTargetAndBadAddress() {
    // The ping configuration is shared by the whole process, so it is kept here and put back after
    // is_online has used the emulator's port.
    const Net::PingConfig defaults = Net::pingConfig();
    QCOMPARE(defaults.port, 80);
    QCOMPARE(defaults.host, QString::fromLatin1(Net::molvoclouddotcom));

    Net::PingConfig c;
    c.host = QStringLiteral("127.0.0.1");
    c.port = emu->port(Role::Api, Security::Plain);
    Net::setPingConfig(c);
    QFuture<bool> f = QtConcurrent::run([] { return Net::is_online(); });
    Emulator::waitFor([&] { return f.isFinished(); }, 10000);
    QVERIFY(f.result());
    Net::setPingConfig(defaults);

    // Called directly on this thread, as no emulator has to answer.
    const Net::PingResult r = Net::http_ping("not-an-address", 80);
    QVERIFY(!r.success);
    QVERIFY(!r.error.isEmpty());
  }

 private:
  std::unique_ptr<Emulator> emu;
};

MOLVO_TEST_MAIN(TestNet)
#include "tst_net.moc"
