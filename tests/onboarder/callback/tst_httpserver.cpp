// The sign-in callback server: its request reader, stage by stage and over the bounds, and
// the server answering real connections on both loopback addresses.
#include <QSignalSpy>
#include <QTcpSocket>

#include "../../../fuzz/callback_harness.h"
#include "onboarder/httpserver.h"
#include "testenv.h"

using mauth::httpserver;

namespace {

// The whole answer a connection gets for what it sends, and whether the server closed it.
QByteArray exchange(quint16 port, const QList<QByteArray>& pieces, const QHostAddress& host = QHostAddress::LocalHost,
                    bool* closed = nullptr) {
  QTcpSocket s;
  // Client and server share this thread. The connection can complete before the server's event
  // loop runs, because the system finishes it for a listening socket.
  s.connectToHost(host, port);
  if (!s.waitForConnected(3000)) return "no connection";
  for (const QByteArray& p : pieces) {
    s.write(p);
    s.flush();
    // Runs the event loop so that the server reads this piece before the next is sent. Without the
    // pause the pieces could arrive joined together, and the split would not be tested.
    QTest::qWait(20);
  }
  QByteArray answer;
  QElapsedTimer t;
  t.start();
  // The end of the answer is recognised by the server closing the connection. If it does not
  // within 5 seconds the loop gives up, and closed is then reported as false.
  while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 5000) {
    QTest::qWait(10);
    answer += s.readAll();
  }
  // Picks up bytes that arrived together with the disconnect, after the last read in the loop.
  answer += s.readAll();
  if (closed) *closed = s.state() != QAbstractSocket::ConnectedState;
  return answer;
}

}  // namespace

// reader() and versionAndHeaders() feed QHttpRequest directly, without a socket. The tests that
// start a server talk to it over real connections, and need the event loop to run for it to
// answer.
class TestHttpServer : public QObject {
  Q_OBJECT

 private slots:
  void reader_data() {
    // Each row gives the pieces fed in order, the result of the last feed, the failure text and
    // the resulting address. The address starts with localhost and port 4000 because reader()
    // constructs the request with that port.
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("url");
    using R = httpserver::QHttpRequest;
    const QByteArray get = "GET /callback?code=abc&state=xyz HTTP/1.1\r\nHost: localhost\r\n\r\n";
    QTest::newRow("whole request") << QList<QByteArray>{get} << int(R::TargetKnown) << QString()
                                   << "http://localhost:4000/callback?code=abc&state=xyz";
    QTest::newRow("split inside every line")
        << QList<QByteArray>{"GE", "T /call", "back?code=abc&state=xyz", " HTTP/1", ".1\r\nHo", "st: x\r\n\r\n"}
        << int(R::TargetKnown) << QString() << "http://localhost:4000/callback?code=abc&state=xyz";
    // More of the target could still follow, so it counts as known only once something ends it.
    QTest::newRow("target not yet ended") << QList<QByteArray>{"GET /callback?code=a"} << int(R::Incomplete)
                                          << QString() << QString();
    // The space ends the target, so it is known although the header after it is cut off.
    QTest::newRow("head cut after the target") << QList<QByteArray>{"POST /x HTTP/1.1\r\nHos"} << int(R::TargetKnown)
                                               << QString() << "http://localhost:4000/x";
    QTest::newRow("lower-case method") << QList<QByteArray>{"get / HTTP/1.1\r\n"} << int(R::Invalid)
                                       << "Invalid Method" << QString();
    QTest::newRow("unknown method") << QList<QByteArray>{"OPTIONS / HTTP/1.1\r\n"} << int(R::Invalid)
                                    << "Invalid Method" << QString();
    QTest::newRow("absolute target") << QList<QByteArray>{"GET http://evil/ HTTP/1.1\r\n"} << int(R::Invalid)
                                     << "Invalid URL" << QString();
    QTest::newRow("no version digits") << QList<QByteArray>{"GET / HTTP\r\n"} << int(R::Invalid) << "Invalid Status"
                                       << QString();
    // The target was already complete here, but a bad header still makes the whole request
    // invalid.
    QTest::newRow("header without colon") << QList<QByteArray>{"GET / HTTP/1.1\r\nHost localhost\r\n\r\n"}
                                          << int(R::Invalid) << "Invalid Header" << QString();
    // The leading slash makes the target one byte longer than MaxLineBytes.
    QTest::newRow("target over the bound")
        << QList<QByteArray>{"GET /" + QByteArray(httpserver::MaxLineBytes, 'a'), " HTTP/1.1\r\n"} << int(R::Invalid)
        << "Invalid URL" << QString();
    // The "X: " in front takes the line three bytes over MaxLineBytes, while the request line
    // before it is well within the bound.
    QByteArray longHeader = "GET / HTTP/1.1\r\nX: " + QByteArray(httpserver::MaxLineBytes, 'h') + "\r\n";
    QTest::newRow("header line over the bound") << QList<QByteArray>{longHeader} << int(R::Invalid) << "Invalid Header"
                                                << QString();
    QByteArray many = "GET / HTTP/1.1\r\n";
    // The loop includes its upper limit, so it writes MaxHeaderLines + 1 lines, one more than
    // allowed.
    for (int i = 0; i <= httpserver::MaxHeaderLines; ++i) many += "X-" + QByteArray::number(i) + ": v\r\n";
    QTest::newRow("too many header lines") << QList<QByteArray>{many} << int(R::Invalid) << "Invalid Header"
                                           << QString();
  }
  void reader() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(int, result);
    QFETCH(QString, failure);
    QFETCH(QString, url);
    httpserver::QHttpRequest r(4000);
    int last = -1;
    // Only the result of the final piece is compared, so a row says nothing about what the earlier
    // feeds return.
    for (const QByteArray& p : pieces) last = r.feed(p);
    QCOMPARE(last, result);
    QCOMPARE(r.failure, failure);
    if (!url.isEmpty()) QCOMPARE(r.url.toString(), url);
  }

  void versionAndHeaders() {
    httpserver::QHttpRequest r(1);
    // Header "B :  two " checks that spaces are trimmed from both name and value, and the repeated
    // A that the last value wins.
    QCOMPARE(int(r.feed("PUT /a HTTP/1.0\r\nA: 1\r\nB :  two \r\nA: 3\r\n\r\n")), int(httpserver::QHttpRequest::TargetKnown));
    QCOMPARE(r.method, int(httpserver::QHttpRequest::PUT));
    QCOMPARE(int(r.major), 1);
    QCOMPARE(int(r.minor), 0);
    // Stage 4 is where the reader stands after the empty line that ends the headers.
    QCOMPARE(r.stage, 4);
    QCOMPARE(r.headers.value("B"), QByteArray("two"));
    QCOMPARE(r.headers.value("A"), QByteArray("3"));
  }

  // Every method gets the same page and a signal saying GET; the favicon gets no signal.
  void answers() {
    httpserver server;
    QVERIFY(server.start(QStringLiteral("/callback")));
    QVERIFY(server.port() > 0);
    QSignalSpy spy(&server, &httpserver::request);
    for (const QByteArray& method : {QByteArray("GET"), QByteArray("POST"), QByteArray("HEAD")}) {
      const QByteArray answer = exchange(quint16(server.port()),
                                         {method + " /callback?code=abc&state=xyz HTTP/1.1\r\nHost: x\r\n\r\n"});
      QVERIFY2(answer.startsWith("HTTP/1.0 200 OK \r\nContent-Type: text/html; charset=\"utf-8\"\r\n"), answer.constData());
      QVERIFY(answer.endsWith(server.defaultPage()));
      QVERIFY(server.defaultPage().contains("Callback received. Feel free to close this page."));
    }
    QCOMPARE(spy.size(), 3);
    // Entry 1 belongs to the POST request, so this shows that the signal does not pass on the real
    // method.
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("GET"));
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("/callback"));
    const QVariantMap params = spy.at(1).at(2).toMap();
    QCOMPARE(params.value("code").toString(), QStringLiteral("abc"));
    QCOMPARE(params.value("state").toString(), QStringLiteral("xyz"));
    exchange(quint16(server.port()), {"GET /favicon.ico HTTP/1.1\r\n\r\n"});
    QCOMPARE(spy.size(), 3);
    // A request cut off inside its head is still answered once the target is known.
    QVERIFY(exchange(quint16(server.port()), {"GET /callback?code=1", "&state=2 HTTP/1.1\r\nHo"}).startsWith("HTTP/1.0 200"));
    QCOMPARE(spy.size(), 4);
    // A malformed one is closed without a word.
    bool closed = false;
    // The second line has no colon, which makes the request invalid although its target could be
    // read. The connection closes with no bytes sent and no signal.
    QCOMPARE(exchange(quint16(server.port()), {"GET / HTTP/1.1\r\nbroken\r\n\r\n"}, QHostAddress::LocalHost, &closed),
             QByteArray());
    QVERIFY(closed);
    QCOMPARE(spy.size(), 4);
    // A second start keeps the first port.
    const int port = server.port();
    QVERIFY(!server.start(QStringLiteral("/other")));
    QCOMPARE(server.port(), port);
  }

  // The judge decides; the length is counted in bytes; the IPv6 loopback answers on the port.
  void judgedAnswers() {
    httpserver server;
    server.setLandingPage(QStringLiteral("<p>bien reçu ✓</p>").toUtf8());
    // A default Verdict lets the request through to the landing page with status 200; the other
    // one sets its own status and page.
    server.setJudge([](const QString&, const QString& path, const QVariantMap&) {
      return path == QLatin1String("/callback") ? httpserver::Verdict{} : httpserver::Verdict{400, "<p>no</p>"};
    });
    QVERIFY(server.start(QStringLiteral("/callback")));
    const QByteArray ok = exchange(quint16(server.port()), {"GET /callback HTTP/1.1\r\n\r\n"});
    const QByteArray body = QStringLiteral("<p>bien reçu ✓</p>").toUtf8();
    // The ç takes two bytes and the ✓ three, so these 18 characters are 21 bytes. A length counted
    // in characters would make a browser cut off the end of the page.
    QVERIFY(ok.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    QVERIFY(ok.endsWith(body));
    QVERIFY(exchange(quint16(server.port()), {"GET /elsewhere HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.0 400 Bad Request"));
    // Where the machine has an IPv6 loopback, it answers on the same port.
    const QByteArray six = exchange(quint16(server.port()), {"GET /callback HTTP/1.1\r\n\r\n"}, QHostAddress::LocalHostIPv6);
    // exchange() returns this text when it cannot connect, so a machine without an IPv6 loopback
    // passes over the check.
    if (six != "no connection") QVERIFY(six.startsWith("HTTP/1.0 200"));
  }

  // What the fuzzer keeps (its crashes, and the seeds it starts from) reads without fault.
  void fuzzFixtures() {
    const QStringList folders = {QStringLiteral(MOLVO_TEST_DATA_DIR "/fuzz/callbackrequest"),
                                 QStringLiteral(MOLVO_TEST_DATA_DIR "/../../../../fuzz/seeds/callbackrequest")};
    int seen = 0;
    for (const QString& folder : folders) {
      for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) {
        QVERIFY2(MolvoFuzz::callbackRequest(MolvoTest::readFile(f.absoluteFilePath())), qPrintable(f.fileName()));
        ++seen;
      }
    }
    // A folder that does not exist simply lists no files, so without this check the test would
    // pass having read nothing.
    QVERIFY(seen > 0);
  }

  // A connection that never finishes its request is closed; its state does not linger.
  void idleConnectionClosed() {
    httpserver server;
    server.setIdleTimeout(300);
    QVERIFY(server.start(QStringLiteral("/callback")));
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    QVERIFY(s.waitForConnected(3000));
    // The target is not ended, so the server has nothing to answer yet and only the idle timeout
    // can close the connection.
    s.write("GET /callb");
    QTRY_VERIFY_WITH_TIMEOUT(s.state() == QAbstractSocket::UnconnectedState, 5000);
  }

  // Anyone on this computer can connect: only so many connections are served at once, the
  // rest closed at once; a request is still answered once one of them has gone.
  void connectionsAreBounded() {
    httpserver server;
    QVERIFY(server.start(QStringLiteral("/callback")));
    // Holds the sockets so that they stay connected until the test ends. They send nothing, so
    // each keeps its place for as long as the server's default idle timeout allows, which has to
    // outlast this test.
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (int i = 0; i < httpserver::MaxConnections; ++i) {
      open.push_back(std::make_unique<QTcpSocket>());
      open.back()->connectToHost(QHostAddress::LocalHost, quint16(server.port()));
      QVERIFY(open.back()->waitForConnected(3000));
    }
    // A client can count as connected before the server has accepted it. The wait lets the server
    // take in all of them, so that extra is certain to be the one over the bound.
    QTest::qWait(200);
    QTcpSocket extra;
    extra.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    QTRY_COMPARE_WITH_TIMEOUT(extra.state(), QAbstractSocket::UnconnectedState, 3000);
    for (const auto& o : open) QCOMPARE(o->state(), QAbstractSocket::ConnectedState);
    open.front()->abort();
    // Gives the server time to notice the aborted connection and free its place; otherwise the
    // next request could be turned away as well.
    QTest::qWait(200);
    QSignalSpy requests(&server, &httpserver::request);
    QVERIFY(exchange(quint16(server.port()), {"GET /callback?code=a&state=b HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.0 200"));
    QCOMPARE(requests.size(), 1);
  }
};

MOLVO_TEST_MAIN(TestHttpServer)
#include "tst_httpserver.moc"
