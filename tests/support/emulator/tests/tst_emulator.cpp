/*
 * Exercises the emulator over real connections: HTTP and HTTPS requests, raw bytes on a socket,
 * TLS handshakes and WebSockets, and also its account model directly. Each test gets a newly
 * started emulator with four basic routes, and adds routes, faults or listeners of its own. The
 * emulator normally lives in the test's thread, so clients must wait with Emulator::waitFor, which
 * lets events run; the blocking client near the end therefore needs EmulatorThread. fetch() covers
 * ordinary requests, while rawExchange() shows the exact bytes of an answer.
 */
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpSocket>
#include <QWebSocket>

#include "emulator/emulator.h"
#include "emulator/emulatorthread.h"
#include "testenv.h"

using emu::Emulator;
using emu::Fault;
using emu::Request;
using emu::Response;
using emu::Role;
using emu::Security;

namespace {

// Holds copies of what the tests look at, so that the reply itself can be deleted. A status of 0
// means that no HTTP answer arrived.
struct Result {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QList<QNetworkReply::RawHeaderPair> headers;
  // Gives the first match, ignoring case. A missing header and an empty one both give an empty
  // array, which rangeRequests uses to check that Content-Range is absent.
  QByteArray header(const QByteArray& name) const {
    for (const auto& h : headers)
      if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
  }
};

// The request is taken by value, so the TLS settings are added to a copy and the caller's request
// stays as it was.
Result fetch(QNetworkAccessManager& nam, QNetworkRequest req, const QByteArray& method = "GET",
             const QByteArray& body = {}, int timeoutMs = 5000) {
  req.setSslConfiguration(Emulator::clientConfiguration());
  QNetworkReply* reply = nam.sendCustomRequest(req, method, body);
  Emulator::waitFor([reply] { return reply->isFinished(); }, timeoutMs);
  Result r;
  // After a timeout the reply is aborted before it is read, so that r.error reports a failure
  // instead of still saying NoError.
  if (!reply->isFinished()) reply->abort();
  r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  r.body = reply->readAll();
  r.error = reply->error();
  r.headers = reply->rawHeaderPairs();
  delete reply;
  return r;
}

// Resolving against the role's base URL keeps scheme, host and port and replaces path and query.
QNetworkRequest at(const Emulator& e, Role role, const QString& pathAndQuery, Security s = Security::Tls) {
  return QNetworkRequest(e.url(role, s).resolved(QUrl(pathAndQuery)));
}

// Raw exchange over a plain socket, for what a client library would hide.
QByteArray rawExchange(quint16 port, const QByteArray& bytes, int expectAtLeast, int timeoutMs = 3000,
                       int* reads = nullptr) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, port);
  // An empty result stands for a failed connection, so the callers' startsWith checks fail on it.
  if (!Emulator::waitFor([&] { return s.state() == QAbstractSocket::ConnectedState; }, timeoutMs)) return {};
  s.write(bytes);
  QByteArray got;
  int n = 0;
  // No events run between write() and this connect, so no data is missed. The counter tells how
  // many times data was signalled, not how many bytes came.
  QObject::connect(&s, &QTcpSocket::readyRead, [&] {
    got += s.readAll();
    ++n;
  });
  // The expected size only ends the wait early. On a connection that stays open, a shorter answer
  // costs the whole timeout but is still returned; a closing server ends the wait at once.
  Emulator::waitFor(
      [&] { return got.size() >= expectAtLeast || s.state() != QAbstractSocket::ConnectedState; }, timeoutMs);
  got += s.readAll();
  if (reads) *reads = n;
  return got;
}

}  // namespace

class TestEmulator : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    emu.reset(new Emulator);
    emu->route(Role::Api, "GET", QStringLiteral("/hello/{name}"), [](const Request& r, Response& out) {
      // The space before the query item is written even without an x, which is why the pipelining
      // test expects "hello k " with a trailing space.
      out.setBody("hello " + r.param(QStringLiteral("name")).toUtf8() + " " + r.queryItem("x").toUtf8(),
                  "text/plain");
    });
    emu->route(Role::Upload, "POST", QStringLiteral("/echo"), [](const Request& r, Response& out) {
      out.setStatus(201);
      out.setBody(r.body, "application/octet-stream");
    });
    // Ten digits make each byte equal to its own offset, so the range tests can be read directly.
    emu->route(Role::Download, "GET", QStringLiteral("/content"),
               [](const Request& r, Response& out) { out.serveContent(r, QByteArray("0123456789")); });
    emu->route(Role::Api, "GET", QStringLiteral("/big"),
               [](const Request&, Response& out) { out.setBody(QByteArray(100, 'b'), "text/plain"); });
    QVERIFY2(emu->start(), qPrintable(emu->errorString()));
  }
  // Destroying the emulator drops the routes, faults and request log of the test, so none of them
  // can reach the next one.
  void cleanup() { emu.reset(); }

  void servesHttpAndHttpsAndLogsRequests() {
    QNetworkAccessManager nam;
    for (Security s : {Security::Tls, Security::Plain}) {
      // %C3%B6 is one UTF-8 letter. The parameter arrives decoded, and the handler turns it back
      // into the same two bytes.
      const Result r = fetch(nam, at(*emu, Role::Api, "/hello/w%C3%B6rld?x=1", s));
      QCOMPARE(r.error, QNetworkReply::NoError);
      QCOMPARE(r.status, 200);
      QCOMPARE(r.body, QByteArray("hello w\xc3\xb6rld 1"));
    }
    QNetworkRequest req = at(*emu, Role::Upload, "/echo?a=b");
    req.setRawHeader("X-Test", "yes");
    req.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    const Result r = fetch(nam, req, "POST", "payload");
    QCOMPARE(r.status, 201);
    QCOMPARE(r.body, QByteArray("payload"));

    const QList<Request> log = emu->requests();
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.at(0).security, Security::Tls);
    QCOMPARE(log.at(1).security, Security::Plain);
    const Request& post = log.at(2);
    // Request numbers start at 1, so the entry at index 2 has number 3.
    QCOMPARE(post.number, 3);
    QCOMPARE(post.role, Role::Upload);
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.path, QStringLiteral("/echo"));
    QCOMPARE(post.queryItem("a"), QStringLiteral("b"));
    QCOMPARE(post.header("x-test"), QByteArray("yes"));
    QCOMPARE(post.body, QByteArray("payload"));
    // Patterns match by their shape: {n} finds the requests that were served by the route with
    // {name}.
    QCOMPARE(emu->requests(Role::Api, QStringLiteral("/hello/{n}")).size(), 2);
  }

  void unknownRouteIs404AndModulesAnswer() {
    QNetworkAccessManager nam;
    QCOMPARE(fetch(nam, at(*emu, Role::Api, "/nothing")).status, 404);
    // The public web page answers on every role (the online check's target).
    QCOMPARE(fetch(nam, at(*emu, Role::Tasks, "/index.html")).status, 200);
    // A later route overrides an earlier one.
    emu->route(Role::Api, "GET", QStringLiteral("/hello/{name}"),
               [](const Request&, Response& out) { out.setStatus(418, "Teapot"); });
    QCOMPARE(fetch(nam, at(*emu, Role::Api, "/hello/x")).status, 418);
  }

  void keepAlivePipeliningAndChunkedRequests() {
    const quint16 port = emu->port(Role::Api, Security::Plain);
    // Two pipelined requests on one connection, the first with a chunked body to a 404 route.
    const QByteArray raw = rawExchange(port,
                                       "POST /x HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n"
                                       "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n"
                                       "GET /hello/k HTTP/1.1\r\nHost: a\r\n\r\n",
                                       200);
    // Two status lines show that the chunked body was consumed although no route wanted it; left
    // unread, its bytes would have been taken for the next request line.
    QCOMPARE(raw.count("HTTP/1.1 "), 2);
    QVERIFY(raw.startsWith("HTTP/1.1 404"));
    QVERIFY(raw.contains("Connection: keep-alive"));
    QVERIFY(raw.endsWith("hello k "));
    // The chunks of 3 and 2 bytes are logged as one body without their size lines.
    QCOMPARE(emu->requests().at(0).body, QByteArray("abcde"));
    // A request target without a leading slash still reaches the root's routes.
    QVERIFY(rawExchange(port, "GET index.html HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", 50)
                .startsWith("HTTP/1.1 200"));
    // Garbage gets 400 and the connection is closed.
    QVERIFY(rawExchange(port, "NONSENSE\r\n\r\n", 20).startsWith("HTTP/1.1 400"));
  }

  void malformedRequestsAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("status");
    const QByteArray chunked = "POST /x HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
    QTest::newRow("request line of four words")
        << QByteArray("GET / x HTTP/1.1\r\n\r\n") << QByteArray("400");
    QTest::newRow("header without colon")
        << QByteArray("GET / HTTP/1.1\r\nHost\r\n\r\n") << QByteArray("400");
    // About 70 KB without a line end: the server has to give up at some limit, as waiting for the
    // end of the head would never finish.
    QTest::newRow("endless head") << "GET / HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a')
                                  << QByteArray("431");
    QTest::newRow("negative length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n")
                                     << QByteArray("400");
    // Refused on the declared length alone, since no byte of the body is sent. The number does not
    // fit in 32 bits either.
    QTest::newRow("huge length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 99999999999\r\n\r\n")
                                 << QByteArray("413");
    QTest::newRow("chunk size not hex") << chunked + "zz\r\nab\r\n" << QByteArray("400");
    // Every digit is valid hex, so it is the missing line end that must be caught. An oversized
    // size line gives 400, while oversized trailers after the last chunk give 431.
    QTest::newRow("endless chunk size line") << chunked + QByteArray(70 * 1024, '1') << QByteArray("400");
    QTest::newRow("endless trailers") << chunked + "0\r\n" + QByteArray(70 * 1024, 'x') << QByteArray("431");
  }
  void malformedRequestsAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, status);
    const quint16 port = emu->port(Role::Api, Security::Plain);
    const QByteArray answer = rawExchange(port, bytes, 20);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status), answer.left(40).constData());
    // After malformed input it is unknown where a next request would begin, so the connection
    // cannot be reused.
    QVERIFY(answer.contains("Connection: close"));
    // The emulator goes on serving.
    QVERIFY(rawExchange(port, "GET /index.html HTTP/1.1\r\nConnection: close\r\n\r\n", 50)
                .startsWith("HTTP/1.1 200"));
  }

  void chunkedAndDeferredReplies() {
    emu->route(Role::Api, "GET", QStringLiteral("/chunks"), [](const Request&, Response& out) {
      out.setChunks({"ab", "cd", "e"});
    });
    // The handler stores the deferred stream here through a reference, so /later must not be
    // requested once this function has returned.
    std::shared_ptr<emu::ResponseStream> later;
    emu->route(Role::Api, "GET", QStringLiteral("/later"),
               [&later](const Request&, Response& out) { later = out.defer(); });
    const QByteArray raw =
        rawExchange(emu->port(Role::Api, Security::Plain), "GET /chunks HTTP/1.1\r\nHost: a\r\n\r\n", 80);
    QVERIFY(raw.contains("Transfer-Encoding: chunked"));
    // Each chunk is its length in hex, a line end, the data and a line end; the chunk of length 0
    // closes the body.
    QVERIFY(raw.endsWith("2\r\nab\r\n2\r\ncd\r\n1\r\ne\r\n0\r\n\r\n"));

    QNetworkAccessManager nam;
    QNetworkRequest req = at(*emu, Role::Api, "/later");
    // The request is sent by hand because fetch() would wait for the end, and here the test itself
    // has to finish the answer.
    req.setSslConfiguration(Emulator::clientConfiguration());
    QNetworkReply* reply = nam.get(req);
    QVERIFY(Emulator::waitFor([&] { return later != nullptr; }));
    QVERIFY(!reply->isFinished());
    Response head;
    head.setHeader("Content-Type", "text/plain");
    // The head goes out first, then the chunks, and end() completes the reply; until then the
    // client keeps waiting.
    later->begin(head);
    later->writeChunk("one ");
    later->writeChunk("two");
    later->end();
    QVERIFY(Emulator::waitFor([&] { return reply->isFinished(); }));
    QCOMPARE(reply->readAll(), QByteArray("one two"));
    delete reply;
  }

  void rangeRequests_data() {
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::newRow("none") << QByteArray() << 200 << QByteArray("0123456789") << QByteArray();
    // Both ends of a range are inclusive: 2-4 is three bytes, and the number after the slash is
    // the full length.
    QTest::newRow("closed") << QByteArray("bytes=2-4") << 206 << QByteArray("234")
                            << QByteArray("bytes 2-4/10");
    QTest::newRow("open end") << QByteArray("bytes=7-") << 206 << QByteArray("789")
                              << QByteArray("bytes 7-9/10");
    // A range without a start counts from the end, so -2 gives offsets 8 and 9.
    QTest::newRow("suffix") << QByteArray("bytes=-2") << 206 << QByteArray("89")
                            << QByteArray("bytes 8-9/10");
    QTest::newRow("past the end clipped")
        << QByteArray("bytes=8-100") << 206 << QByteArray("89") << QByteArray("bytes 8-9/10");
    // The last valid offset is 9. A start of 10 leaves nothing to send, so the answer is 416 with
    // only the full length.
    QTest::newRow("unsatisfiable") << QByteArray("bytes=10-") << 416 << QByteArray()
                                   << QByteArray("bytes */10");
    QTest::newRow("several ranges give all")
        << QByteArray("bytes=0-1,4-5") << 200 << QByteArray("0123456789") << QByteArray();
  }
  void rangeRequests() {
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentRange);
    QNetworkAccessManager nam;
    QNetworkRequest req = at(*emu, Role::Download, "/content");
    // The first row must send no Range header at all, not an empty one.
    if (!range.isEmpty()) req.setRawHeader("Range", range);
    const Result r = fetch(nam, req);
    QCOMPARE(r.status, status);
    QCOMPARE(r.body, body);
    QCOMPARE(r.header("Content-Range"), contentRange);
  }

  void statusFaultByRequestNumber() {
    // The second GET of /hello/x fails twice, then the route answers again.
    emu->failOn(Role::Api, "GET", QStringLiteral("/hello/{n}"), Fault::withStatus(503, "busy", "text/plain"),
                2, 2);
    QNetworkAccessManager nam;
    QList<int> statuses;
    for (int i = 0; i < 4; ++i) statuses << fetch(nam, at(*emu, Role::Api, "/hello/x")).status;
    // The last two arguments of failOn are the first matching request to fail and how many fail: 2
    // and 2 hit the second and third.
    QCOMPARE(statuses, (QList<int>{200, 503, 503, 200}));
    QCOMPARE(emu->requestCount(), 4);  // faulted requests are logged too

    // A rule without role, method or path counts the emulator's request numbers.
    emu->clearFaults();
    emu::FaultRule rule;
    // Four requests are logged by now, so the rule aims at number 6. The echo is number 5 and
    // passes, the next GET fails, and number 7 is served again.
    rule.nth = emu->requestCount() + 2;
    rule.times = 1;
    rule.fault = Fault::withStatus(500);
    emu->addFault(rule);
    QCOMPARE(fetch(nam, at(*emu, Role::Upload, "/echo"), "POST", "x").status, 201);
    QCOMPARE(fetch(nam, at(*emu, Role::Api, "/hello/x")).status, 500);
    QCOMPARE(fetch(nam, at(*emu, Role::Api, "/hello/x")).status, 200);
  }

  void stallDropAndSlowFaults() {
    QNetworkAccessManager nam;
    // The returned number identifies the rule for removeFault().
    const int stall = emu->failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::stall());
    QNetworkRequest req = at(*emu, Role::Api, "/big");
    req.setSslConfiguration(Emulator::clientConfiguration());
    QNetworkReply* stalled = nam.get(req);
    // Once the request is logged, the 300 ms of silence below come from the stall and not from a
    // request that was still on its way.
    QVERIFY(emu->waitForRequests(1));
    QVERIFY(!Emulator::waitFor([&] { return stalled->isFinished(); }, 300));
    stalled->abort();
    delete stalled;
    emu->removeFault(stall);

    // Cut after the head and 10 body bytes: the client sees a short, failed reply.
    const QByteArray full =
        rawExchange(emu->port(Role::Api, Security::Plain), "GET /big HTTP/1.1\r\nHost: a\r\n\r\n", 200);
    // The length of the head is measured on a complete answer instead of being written down, so
    // added headers do not break the test. It includes the blank line.
    const int headLen = full.indexOf("\r\n\r\n") + 4;
    emu->failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::dropAfter(headLen + 10));
    const QByteArray cut =
        rawExchange(emu->port(Role::Api, Security::Plain), "GET /big HTTP/1.1\r\nHost: a\r\n\r\n", 200);
    // Comparing with the earlier answer works only while both answers carry the same head.
    QCOMPARE(cut, full.left(headLen + 10));
    // Every time: a client library may retry a GET whose connection was cut.
    const int drop = emu->failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::dropAfter(50), 1, -1);
    const Result dropped = fetch(nam, at(*emu, Role::Api, "/big"));
    QVERIFY(dropped.error != QNetworkReply::NoError);
    emu->removeFault(drop);

    // Slow: the whole answer arrives, in several pieces.
    emu->failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::slow(20, 40, 15));
    int reads = 0;
    // The full size is passed as the expected size, so the wait ends with the last byte; the
    // longer timeout leaves room for the delays.
    const QByteArray slow = rawExchange(emu->port(Role::Api, Security::Plain),
                                        "GET /big HTTP/1.1\r\nHost: a\r\n\r\n", full.size(), 5000, &reads);
    QCOMPARE(slow, full);
    // Counting the signals tells a slow answer from one that arrived in a single piece.
    QVERIFY(reads > 2);
    QCOMPARE(fetch(nam, at(*emu, Role::Api, "/big")).body, QByteArray(100, 'b'));
  }

  void untrustedAndExpiredCertificatesAreRefused_data() {
    QTest::addColumn<int>("security");
    QTest::addColumn<int>("sslError");
    // The enum values travel as int, which test data columns accept without registration, and are
    // cast back where they are used.
    QTest::newRow("untrusted") << int(Security::UntrustedTls)
                               << int(QSslError::UnableToGetLocalIssuerCertificate);
    QTest::newRow("expired") << int(Security::ExpiredTls) << int(QSslError::CertificateExpired);
  }
  void untrustedAndExpiredCertificatesAreRefused() {
    QFETCH(int, security);
    QFETCH(int, sslError);
    // Opens a further listener beside those of start(); the trusted one of the same role stays
    // open and is used at the end. A port of 0 means failure.
    const quint16 port = emu->listen(Role::Api, Security(security));
    QVERIFY(port);
    QSslSocket s;
    s.setSslConfiguration(Emulator::clientConfiguration());
    QList<QSslError::SslError> seen;
    // The errors are only collected and never ignored, so the handshake must fail. The overload
    // has to be named because sslErrors is also an ordinary method.
    connect(&s, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors),
            [&](const QList<QSslError>& errors) {
              for (const QSslError& e : errors) seen << e.error();
            });
    s.connectToHostEncrypted(QStringLiteral("127.0.0.1"), port);
    // Waits for either outcome, so that a wrongly accepted certificate fails at once instead of
    // after the timeout.
    Emulator::waitFor([&] { return !seen.isEmpty() || s.isEncrypted(); });
    QVERIFY(!s.isEncrypted());
    QVERIFY2(seen.contains(QSslError::SslError(sslError)), qPrintable(QString::number(seen.value(0))));
    // The trusted listener of the same role is accepted.
    QSslSocket ok;
    ok.setSslConfiguration(Emulator::clientConfiguration());
    // By address, checked against the name: a machine without /etc/hosts knows no "localhost".
    ok.connectToHostEncrypted(QStringLiteral("127.0.0.1"), emu->port(Role::Api), QStringLiteral("localhost"));
    QVERIFY2(Emulator::waitFor([&] { return ok.isEncrypted(); }), qPrintable(ok.errorString()));
  }

  void webSocketUpgradeOnTheSamePort() {
    emu->webSocketRoute(Role::Push, QStringLiteral("/push/{device}"), [](QWebSocket* ws, const Request& r) {
      const QString device = r.param(QStringLiteral("device"));
      // The socket is also the context object, so the connection ends with it and the lambda never
      // uses a deleted socket.
      QObject::connect(ws, &QWebSocket::textMessageReceived, ws, [ws, device](const QString& m) {
        ws->sendTextMessage(device + QLatin1Char(':') + m);
      });
    });
    QWebSocket client;
    client.setSslConfiguration(Emulator::clientConfiguration());
    QStringList got;
    connect(&client, &QWebSocket::textMessageReceived, [&](const QString& m) { got << m; });
    // The message is sent from the connected signal, since nothing can be sent before the upgrade
    // is complete.
    connect(&client, &QWebSocket::connected, [&] { client.sendTextMessage(QStringLiteral("ping")); });
    QUrl url = emu->url(Role::Push);
    // Only scheme and path change; host and port remain those of the HTTPS listener.
    url.setScheme(QStringLiteral("wss"));
    url.setPath(QStringLiteral("/push/laptop"));
    client.open(url);
    QVERIFY(Emulator::waitFor([&] { return !got.isEmpty(); }));
    QCOMPARE(got, QStringList{QStringLiteral("laptop:ping")});
    QCOMPARE(emu->requests(Role::Push).size(), 1);
    QVERIFY(emu->requests(Role::Push).at(0).isWebSocketUpgrade());
    client.close();

    // No WebSocket route: the upgrade is answered like a plain request.
    QWebSocket refused;
    bool failed = false;
    connect(&refused, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error),
            [&] { failed = true; });
    url.setPath(QStringLiteral("/elsewhere"));
    url.setScheme(QStringLiteral("ws"));
    url.setPort(emu->port(Role::Push, Security::Plain));
    refused.open(url);
    QVERIFY(Emulator::waitFor([&] { return failed; }));
  }

  void accountModel() {
    emu::Account& a = emu->account();
    QVERIFY(!a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "x"));  // no such device yet
    a.addDevice(QStringLiteral("laptop"));
    a.addMountpoint(QStringLiteral("laptop"), QStringLiteral("Docs"));
    QVERIFY(a.putFile(QStringLiteral("/laptop/Docs/sub/a.txt"), "one", 100));
    // Writing to an existing path adds a revision instead of replacing the file. After the moves
    // below the test looks the file up by its new path and no longer uses this pointer.
    const emu::File* f = a.putFile(QStringLiteral("/laptop/Docs/sub/a.txt"), "two", 200);
    QCOMPARE(f->revisions.size(), 2);
    QCOMPARE(f->current()->number, 2);
    QCOMPARE(f->current()->md5, QByteArray("b8a9f715dbb64fd5c56e7783c6820a61"));
    QVERIFY(!a.makeFolders(QStringLiteral("/laptop/Docs/sub/a.txt/deeper")));  // a file is in the way
    QVERIFY(a.move(QStringLiteral("/laptop/Docs/sub"), QStringLiteral("/laptop/Docs/moved")));
    // A folder cannot be moved into itself, as it would then be its own ancestor.
    QVERIFY(!a.move(QStringLiteral("/laptop/Docs/moved"), QStringLiteral("/laptop/Docs/moved/inner")));
    QVERIFY(a.file(QStringLiteral("/laptop/Docs/moved/a.txt")));
    QVERIFY(a.remove(QStringLiteral("/laptop/Docs/moved")));
    // Removing a folder marks the files in it as deleted, but they can still be found by path.
    QVERIFY(a.file(QStringLiteral("/laptop/Docs/moved/a.txt"))->deleted);

    const QJsonObject seed = QJsonDocument::fromJson(R"({
      "user": {"username": "ann", "customerGroup": "g1"},
      "devices": [{"name": "pc", "mountpoints": [{"name": "Sync", "folders": ["empty"],
        "files": [{"path": "d/x.bin", "contentBase64": "AAE="},
                  {"path": "r.txt", "revisions": [{"content": "v1"}, {"content": "v2"}]}]}]}]})")
                                 .object();
    QString why;
    QVERIFY2(a.load(seed, &why), qPrintable(why));
    QCOMPARE(a.user.username, QStringLiteral("ann"));
    // Loading replaces the account and does not merge: the device added above is gone.
    QVERIFY(!a.folder(QStringLiteral("/laptop")));
    QVERIFY(a.folder(QStringLiteral("/pc/Sync/empty")));
    // "AAE=" decodes to the bytes 0 and 1. The explicit length is needed because the literal
    // begins with a zero byte and would otherwise count as empty.
    QCOMPARE(a.file(QStringLiteral("/pc/Sync/d/x.bin"))->current()->content, QByteArray("\x00\x01", 2));
    QCOMPARE(a.file(QStringLiteral("/pc/Sync/r.txt"))->revisions.size(), 2);
    // A bad seed is refused and the account stays as it was.
    QVERIFY(!a.load(QJsonDocument::fromJson(R"({"devices": [{"name": ""}]})").object(), &why));
    QVERIFY(!why.isEmpty());
    QVERIFY(a.folder(QStringLiteral("/pc/Sync")));
  }

  void emulatorInItsOwnThreadServesBlockingClients() {
    emu::EmulatorThread t;
    QVERIFY(t.start());
    // The route is added through call() instead of directly, because the emulator belongs to
    // another thread; call() also passes back the lambda's result, as the request count below
    // shows.
    t.call([](Emulator& e) {
      e.route(Role::Api, "GET", QStringLiteral("/t"),
              [](const Request&, Response& r) { r.setBody("threaded"); });
    });
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, t.url(Role::Api, Security::Plain).port());
    // This blocks without running events, so an emulator in the test's own thread could never
    // answer.
    QVERIFY(s.waitForConnected(5000));
    s.write("GET /t HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    QByteArray got;
    while (s.waitForReadyRead(5000)) got += s.readAll();
    QVERIFY(got.endsWith("threaded"));
    // The loop above ends when the server closes the connection, which the request asked for; on a
    // kept connection the last wait would take the full five seconds.
    QCOMPARE(t.requests().size(), 1);
    QCOMPARE(t.call([](Emulator& e) { return e.requestCount(); }), 1);
  }

  void moduleStateIsPerEmulator() {
    struct Counter {
      int n = 0;
    };
    // The type itself is the key. The first access creates a default value, so a second emulator
    // starts from 0 whatever was stored in this one.
    emu->state<Counter>().n = 5;
    QCOMPARE(emu->state<Counter>().n, 5);
    Emulator other(nullptr, false);
    QCOMPARE(other.state<Counter>().n, 0);
  }

 private:
  std::unique_ptr<Emulator> emu;
};

MOLVO_TEST_MAIN(TestEmulator)
#include "tst_emulator.moc"
