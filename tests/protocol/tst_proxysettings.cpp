/*
 * Drives proxysettings::test() against a local CONNECT proxy or a closed port, and checks the JSON
 * and QNetworkProxy forms of the settings. The emulator started in initTestCase() is the far end
 * of the tunnel for all cases. test() reports later through a callback, so a case passes into() a
 * shared Outcome and lets the QTRY macros run the event loop until the call count reaches one. Two
 * cases then wait a little longer to show that no second report follows.
 */
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "emulator/connectproxy.h"
#include "emulator/emulator.h"
#include "protocol/core/proxysettings.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;

class TestProxySettings : public QObject {
  Q_OBJECT

  Emulator emu;

  static proxysettings at(int port) {
    proxysettings p;
    p.setHost(QStringLiteral("127.0.0.1"));
    p.setPort(port);
    return p;
  }

  // Counts the reports as well as keeping the last error, so a callback that fires twice is
  // noticed.
  struct Outcome {
    int calls = 0;
    Error err;
  };
  // The callback holds its own reference to the Outcome. A report that arrives after a failed
  // check has left the test function still writes to live memory.
  static std::function<void(Error)> into(const std::shared_ptr<Outcome>& o) {
    return [o](Error e) {
      ++o->calls;
      o->err = e;
    };
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    // The test opens its tunnel to the public web host, here one of the emulator's ports.
    qputenv("MOLVO_HOST_CRASHREPORT", emu.hostAndPort(Role::Api).toUtf8());
  }

  void dataFormKeepsKeyOrder() {
    proxysettings s = at(3128);
    s.setHost(QStringLiteral("proxy.example"));
    const QByteArray data = s.toData();
    // QJsonObject keeps its keys sorted, which gives this order. The comparison also fixes the
    // four-space indent and the final newline.
    QCOMPARE(data, QByteArray("{\n"
                              "    \"host\": \"proxy.example\",\n"
                              "    \"password\": \"\",\n"
                              "    \"port\": 3128,\n"
                              "    \"use_credentials\": false,\n"
                              "    \"username\": \"\"\n"
                              "}\n"));
    // The quote in the password must be escaped in the JSON text and come back as a single
    // character.
    s.setCredentials(QStringLiteral("ann"), QStringLiteral("p\"w"));
    const proxysettings back = proxysettings::fromData(s.toData());
    QCOMPARE(back.host(), s.host());
    QCOMPARE(back.port(), 3128);
    QVERIFY(back.useCredentials());
    QCOMPARE(back.username(), QStringLiteral("ann"));
    QCOMPARE(back.password(), QStringLiteral("p\"w"));
  }

  void damagedDataGivesEmptySettings_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("host=x");
    QTest::newRow("an array") << QByteArray("[1,2]");
    // This row is a valid JSON object, but the string "80" is not converted to a port and "yes"
    // does not count as true.
    QTest::newRow("wrong types") << QByteArray(
        "{\"host\": 5, \"port\": \"80\", \"use_credentials\": \"yes\"}");
  }
  void damagedDataGivesEmptySettings() {
    QFETCH(QByteArray, data);
    const proxysettings s = proxysettings::fromData(data);
    QCOMPARE(s.host(), QString());
    QCOMPARE(s.port(), 0);
    QVERIFY(!s.useCredentials());
  }

  void qtProxyForm() {
    // QNetworkProxy holds a 16-bit port, so 70000 arrives there as 70000 - 65536 = 4464.
    proxysettings s = at(70000);
    QCOMPARE(s.proxy().port(), quint16(4464));
    QCOMPARE(s.proxy().type(), QNetworkProxy::HttpProxy);
    s.setCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
    QCOMPARE(s.proxy().user(), QStringLiteral("ann"));
    QCOMPARE(s.proxy().password(), QStringLiteral("pw"));
    // Switching credentials off also erases the stored user name; it does more than hide it from
    // proxy().
    s.disableCredentials();
    QCOMPARE(s.proxy().user(), QString());
    QCOMPARE(s.proxy().password(), QString());
    QCOMPARE(s.username(), QString());
  }

  void tunnelThroughTheProxy() {
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    proxysettings s = at(proxy.port());
    auto o = std::make_shared<Outcome>();
    s.test(into(o));
    QCOMPARE(o->calls, 0);  // never inside the call
    QTRY_COMPARE(o->calls, 1);
    QCOMPARE(o->err.type(), Error::NoError);
    // The count shows that the success came through the proxy and not over a direct connection.
    QCOMPARE(proxy.tunnelsOpened(), 1);
    QVERIFY(
        proxy.requests().first().startsWith("CONNECT " + emu.hostAndPort(Role::Api).toUtf8() + " HTTP/1.1"));
    QTest::qWait(200);  // the test socket closes; nothing more is reported
    QCOMPARE(o->calls, 1);
  }

  void proxyCredentials() {
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    proxy.requireCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
    proxysettings wrong = at(proxy.port());
    // The user name is right and only the password differs, so a success here would mean the
    // password was not checked.
    wrong.setCredentials(QStringLiteral("ann"), QStringLiteral("nope"));
    auto refused = std::make_shared<Outcome>();
    wrong.test(into(refused));
    QTRY_COMPARE_WITH_TIMEOUT(refused->calls, 1, 5000);
    QVERIFY(refused->err.type() != Error::NoError);

    proxysettings right = at(proxy.port());
    right.setCredentials(QStringLiteral("ann"), QStringLiteral("pw"));
    auto ok = std::make_shared<Outcome>();
    right.test(into(ok));
    QTRY_COMPARE(ok->calls, 1);
    QCOMPARE(ok->err.type(), Error::NoError);
  }

  void failures_data() {
    QTest::addColumn<int>("mode");
    QTest::newRow("refused tunnel") << int(emu::ConnectProxy::Refuse);
    QTest::newRow("silent proxy hits the time limit") << int(emu::ConnectProxy::Silent);
  }
  void failures() {
    QFETCH(int, mode);
    // The limit is static and outlives this settings object, so the last line of the test sets it
    // to 10000 again for the tests that follow.
    proxysettings::setTestTimeLimit(500);
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    proxy.setMode(emu::ConnectProxy::Mode(mode));
    proxysettings s = at(proxy.port());
    auto o = std::make_shared<Outcome>();
    QElapsedTimer t;
    t.start();
    s.test(into(o));
    QTRY_COMPARE_WITH_TIMEOUT(o->calls, 1, 5000);
    QVERIFY(o->err.type() != Error::NoError);
    QVERIFY(!o->err.message().isEmpty());
    // Only the silent proxy has to use up the 500 ms; a refusal may end at once. The bound of 450
    // leaves room for timer inaccuracy.
    if (mode == emu::ConnectProxy::Silent) QVERIFY(t.elapsed() >= 450);
    QTest::qWait(200);
    QCOMPARE(o->calls, 1);
    proxysettings::setTestTimeLimit(10000);
  }

  void nothingListening() {
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    // Listening without a port number makes the system pick a free one. Once the probe is closed,
    // a connection to that port finds no listener.
    const quint16 port = probe.serverPort();
    probe.close();
    proxysettings s = at(port);
    auto o = std::make_shared<Outcome>();
    s.test(into(o));
    QTRY_COMPARE(o->calls, 1);
    QVERIFY(o->err.type() != Error::NoError);
  }
};

MOLVO_TEST_MAIN(TestProxySettings)
#include "tst_proxysettings.moc"
