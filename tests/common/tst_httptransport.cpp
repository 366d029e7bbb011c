/*
 * Runs MNetworkAccessManager against a local HTTP/HTTPS emulator and checks that its own transport
 * behaves to a caller as Qt's does: data, headers, signals, errors and connection reuse. The
 * routes are set up once, and each test then marks its requests for the own transport, watches the
 * reply's signals and compares them with what the emulator recorded. The emulator and the large
 * body are shared by the whole run, while recorded requests and planned faults are cleared before
 * each test row. Order matters, because the first test also loads the certificate that the later
 * https tests depend on.
 */
#include <QBuffer>
#include <QNetworkProxy>
#include <QTcpServer>

#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "logcapture.h"
#include "testenv.h"

using emu::Emulator;
using emu::Fault;
using emu::Request;
using emu::Response;
using emu::Role;
using emu::Security;

namespace {

// Without the mark, usesOwnTransport() turns the request down, as the "not marked" row shows, so a
// test that skipped this helper would exercise Qt's transport instead.
QNetworkRequest own(const QUrl& url) {
  QNetworkRequest r(url);
  MNetworkAccessManager::preferOwnTransport(r);
  return r;
}

// Polls the reply's state instead of waiting for the signal, so a reply that finished before the
// call returns true at once. A timeout gives false, which callers wrap in QVERIFY. The reply must
// not be deleted during the wait, since the lambda holds a bare pointer.
bool waitFinished(QNetworkReply* reply, int timeoutMs = 10000) {
  return Emulator::waitFor([reply] { return reply->isFinished(); }, timeoutMs);
}

// Test data in which lost, repeated or swapped pieces show up. The letters step by 7 and repeat
// after 26 bytes, and i / 251 shifts them by one more in each block of 251: byte 1 is 'h' (7),
// while byte 251 is 'q' (1757 + 1 = 1758, 1758 % 26 = 16) where 'p' would stand without the shift.
// For the 32 MiB used here i * 7 stays near 235 million, well inside an int.
QByteArray pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = char('a' + (i * 7 + i / 251) % 26);
  return b;
}

// What a reply reports, collected as its signals come.
struct Watch {
  // The lambdas hold a bare this with no context object, so a Watch must stay where it is and live
  // as long as the reply can still emit. Create it right after the request, before the event loop
  // runs, or early signals are missed.
  explicit Watch(QNetworkReply* r) : reply(r) {
    QObject::connect(r, &QNetworkReply::finished, [this] { ++finished; });
    QObject::connect(r, &QNetworkReply::errorOccurred, [this](QNetworkReply::NetworkError e) {
      ++errors;
      lastError = e;
      // True when no finished signal has been counted yet. Qt's order is errorOccurred first, then
      // finished, and statusMapping() checks it.
      errorBeforeFinish = finished == 0;
    });
    QObject::connect(r, &QNetworkReply::metaDataChanged, [this] { ++metaData; });
    QObject::connect(r, &QNetworkReply::downloadProgress, [this](qint64 got, qint64 total) {
      lastReceived = got;
      lastTotal = total;
    });
    QObject::connect(r, &QNetworkReply::uploadProgress, [this](qint64 sent, qint64 total) {
      // Only a real step back counts: lastSent starts at -1, so a first report of 0 bytes is no
      // regression.
      if (sent < lastSent) uploadWentBack = true;
      lastSent = sent;
      uploadTotal = total;
      ++uploads;
    });
    // Drains the reply on each readyRead, so a test with a Watch compares body; a later readAll()
    // on the same reply would find these bytes gone.
    QObject::connect(r, &QNetworkReply::readyRead, [this] { body += reply->readAll(); });
  }
  QNetworkReply* reply;
  int finished = 0, errors = 0, metaData = 0, uploads = 0;
  bool errorBeforeFinish = false, uploadWentBack = false;
  QNetworkReply::NetworkError lastError = QNetworkReply::NoError;
  // The download values start at -2 because Qt reports -1 for an unknown total; -2 can therefore
  // only mean that no progress signal came.
  qint64 lastReceived = -2, lastTotal = -2, lastSent = -1, uploadTotal = -1;
  QByteArray body;
};

}  // namespace

// The functions run in order: the first needs a chain check that trusts nothing yet.
class TestHttpTransport : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Registered so that signal arguments of these types can travel through queued connections.
    qRegisterMetaType<QList<QSslError>>();
    qRegisterMetaType<QNetworkReply::NetworkError>();
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    emu.route(Role::Api, "GET", QStringLiteral("/ok"), [](const Request&, Response& r) {
      r.setHeader("X-Answer", "42");
      // The same header name sent twice, to check that the client joins the values as Qt does,
      // into "a, b".
      r.addHeader("X-Twice", "a");
      r.addHeader("X-Twice", "b");
      r.setHeader("Last-Modified", "Tue, 15 Nov 1994 12:45:26 GMT");
      r.setBody("fine", "text/plain");
    });
    emu.route(Role::Api, "GET", QStringLiteral("/chunked"), [](const Request&, Response& r) {
      r.setHeader("Content-Type", "text/plain");
      // Three chunks of 4, 4 and 70000 bytes with no length announced, so the client has to find
      // the end of the body from the chunked framing.
      r.setChunks({"one,", "two,", QByteArray(70000, 'x')});
    });
    emu.route(Role::Api, "GET", QStringLiteral("/big"),
              [this](const Request& req, Response& r) { r.serveContent(req, big); });
    emu.route(Role::Api, "GET", QStringLiteral("/status/{code}"), [](const Request& req, Response& r) {
      // An unusual reason phrase, so that statusMapping() can tell that the error text carries the
      // server's words and not a standard phrase for the code.
      r.setStatus(req.param(QStringLiteral("code")).toInt(), "Because");
      r.setBody("<error>why</error>", "text/xml");
    });
    emu.route(Role::Api, "", QStringLiteral("/echo"), [](const Request& req, Response& r) {
      r.setHeader("X-Method", req.method);
      r.setBody(req.body, "application/octet-stream");
    });
    // Keeps the deferred response in pending, which leaves the request unanswered for as long as a
    // test wants.
    emu.route(Role::Api, "GET", QStringLiteral("/later"),
              [this](const Request&, Response& r) { pending.append(r.defer()); });
    emu.route(Role::Api, "GET", QStringLiteral("/redirect"), [](const Request&, Response& r) {
      r.setStatus(302);
      r.setHeader("Location", "/ok");
    });
    // 32 MiB, 33554432 bytes. The /big handler reads the member when a request comes, so filling
    // it after the route is registered is fine.
    big = pattern(32 << 20);
  }
  // Qt Test calls this before each test function and each data row, so request counts start from
  // zero and a fault planned by one row cannot hit the next.
  void init() {
    emu.clearRequests();
    emu.clearFaults();
  }

  void chainRefusalSendsNothing() {
    // Qt's own verification trusts the emulator here; the chain check's bundle is still empty,
    // so the connection is refused before any request byte leaves.
    LogCapture log;
    MNetworkAccessManager m;
    QNetworkRequest req = own(url("/ok"));
    // Gives this one request the emulator's CA, so Qt's handshake succeeds and the refusal can
    // only come from the chain check.
    req.setSslConfiguration(Emulator::clientConfiguration());
    QVERIFY(m.usesOwnTransport(req));
    std::unique_ptr<QNetworkReply> reply(m.get(req));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(w.finished, 1);
    QCOMPARE(emu.requestCount(), 0);
    QCOMPARE(log.matching(QStringLiteral("MNAM WARN Certificate chain of 127.0.0.1 refused")).size(), 1);
    // Has to come after the refusal, which needs the bundle still empty. The tests below rely on
    // it: most of them set no TLS configuration on their https requests and still expect to reach
    // the emulator.
    TLSConfig config(Emulator::caCertificate().toPem());
    QVERIFY(config.isValid());
  }

  // Only the decision is tested; no row sends anything. The mark alone is not enough: the scheme
  // must be http or https, and a request that wants redirects followed goes to Qt's manager.
  void whichRequestsItServes_data() {
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("redirects");  // -1: unset
    QTest::addColumn<bool>("served");
    const QUrl https = url("/ok");
    QTest::newRow("marked https") << https << true << -1 << true;
    QTest::newRow("marked http") << url("/ok", Security::Plain) << true << -1 << true;
    QTest::newRow("not marked") << https << false << -1 << false;
    QTest::newRow("follows redirects") << https << true << int(QNetworkRequest::NoLessSafeRedirectPolicy) << false;
    QTest::newRow("manual redirects") << https << true << int(QNetworkRequest::ManualRedirectPolicy) << true;
    QTest::newRow("another scheme") << QUrl(QStringLiteral("ftp://127.0.0.1/x")) << true << -1 << false;
  }
  void whichRequestsItServes() {
    QFETCH(QUrl, address);
    QFETCH(bool, marked);
    QFETCH(int, redirects);
    QFETCH(bool, served);
    MNetworkAccessManager m;
    QNetworkRequest req = marked ? own(address) : QNetworkRequest(address);
    // ManualRedirectPolicy has the value 0, which is why unset is -1 and the test is >= 0.
    if (redirects >= 0) req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    QCOMPARE(m.usesOwnTransport(req), served);
    if (marked && redirects < 0 && address.scheme() == QLatin1String("https")) {
      // Any proxy sends it to Qt's manager.
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
      QVERIFY(!m.usesOwnTransport(req));
      // The application proxy applies to the whole process, so it has to be taken back before
      // other tests run. The check after it shows that the same manager looks at the proxy anew
      // for each question.
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
      QVERIFY(m.usesOwnTransport(req));
    }
  }

  // Bodies of every framing, over both kinds of connection, and the connection kept between
  // the requests.
  void answersAndKeptConnection_data() {
    QTest::addColumn<int>("security");
    QTest::newRow("http") << int(Security::Plain);
    QTest::newRow("https") << int(Security::Tls);
  }
  void answersAndKeptConnection() {
    QFETCH(int, security);
    const Security s = Security(security);
    MNetworkAccessManager m;

    std::unique_ptr<QNetworkReply> ok(m.get(own(url("/ok", s))));
    Watch w(ok.get());
    // Connected for TLS alone, since a plain connection never emits encrypted.
    if (s == Security::Tls) QObject::connect(ok.get(), &QNetworkReply::encrypted, [&] { ++encrypted; });
    QVERIFY(waitFinished(ok.get()));
    QCOMPARE(ok->error(), QNetworkReply::NoError);
    QCOMPARE(w.body, QByteArray("fine"));
    QCOMPARE(w.finished, 1);
    // The status line and all headers must be announced together, in a single metaDataChanged.
    QCOMPARE(w.metaData, 1);
    QCOMPARE(w.lastReceived, qint64(4));
    QCOMPARE(w.lastTotal, qint64(4));
    QCOMPARE(ok->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(ok->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(), QStringLiteral("OK"));
    QCOMPARE(ok->attribute(QNetworkRequest::ConnectionEncryptedAttribute).toBool(), s == Security::Tls);
    QCOMPARE(ok->header(QNetworkRequest::ContentLengthHeader).toLongLong(), qint64(4));
    QCOMPARE(ok->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/plain"));
    QCOMPARE(ok->header(QNetworkRequest::LastModifiedHeader).toDateTime(),
             QDateTime(QDate(1994, 11, 15), QTime(12, 45, 26), Qt::UTC));
    QCOMPARE(ok->rawHeader("x-answer"), QByteArray("42"));
    QCOMPARE(ok->rawHeader("X-Twice"), QByteArray("a, b"));
    if (s == Security::Tls) {
      QCOMPARE(encrypted, 1);
      // The request carried no configuration, so this checks that the reply reports the one really
      // used.
      QCOMPARE(ok->sslConfiguration().caCertificates(), Emulator::clientConfiguration().caCertificates());
    }

    std::unique_ptr<QNetworkReply> chunked(m.get(own(url("/chunked", s))));
    QVERIFY(waitFinished(chunked.get()));
    QCOMPARE(chunked->error(), QNetworkReply::NoError);
    QCOMPARE(chunked->readAll(), QByteArray("one,two,") + QByteArray(70000, 'x'));

    QNetworkRequest head = own(url("/ok", s));
    // The handler sets a body for every code, but HTTP allows none with a 204. The client must
    // finish without waiting for one, and the connection must remain usable for the redirect
    // request below.
    std::unique_ptr<QNetworkReply> noBody(m.get(own(url("/status/204", s))));
    QVERIFY(waitFinished(noBody.get()));
    QCOMPARE(noBody->error(), QNetworkReply::NoError);
    QCOMPARE(noBody->readAll(), QByteArray());

    std::unique_ptr<QNetworkReply> redirect(m.get(own(url("/redirect", s))));
    QVERIFY(waitFinished(redirect.get()));
    QCOMPARE(redirect->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    // The target is reported just as the server sent it, relative and not resolved against the
    // request's address.
    QCOMPARE(redirect->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl(), QUrl(QStringLiteral("/ok")));
    QCOMPARE(emu.requests().size(), 4);  // not followed

    // One connection served them all, one after the other.
    QCOMPARE(m.ownConnectionsOpened(), 1);
    QCOMPARE(m.ownConnections(), 1);
  }

  void requestAsQtSendsIt() {
    MNetworkAccessManager m;
    QUrl address = url("/echo");
    address.setPath(QStringLiteral("/echo"));
    // A space, an already escaped slash and a non-ASCII letter: the target must arrive as
    // /echo?a=b%20c&d=%2F&e=%C3%A9, with %2F neither decoded nor escaped a second time.
    address.setQuery(QStringLiteral("a=b c&d=%2F&e=\u00e9"));
    QNetworkRequest req = own(address);
    req.setRawHeader("X-ID", "abc");
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain"));
    std::unique_ptr<QNetworkReply> post(m.post(req, QByteArray("payload")));
    QVERIFY(waitFinished(post.get()));
    QCOMPARE(post->readAll(), QByteArray("payload"));
    std::unique_ptr<QNetworkReply> del(m.sendDelete(own(url("/echo"))));
    QVERIFY(waitFinished(del.get()));
    QCOMPARE(del->rawHeader("X-Method"), QByteArray("DELETE"));

    // The POST was awaited before the DELETE was sent, so index 0 is the POST and index 1 the
    // DELETE.
    const Request sent = emu.requests().at(0);
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded));
    QCOMPARE(sent.header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(address.port()));
    QCOMPARE(sent.header("X-ID"), QByteArray("abc"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(sent.header("Content-Length"), QByteArray("7"));
    // No compression may be asked for on the caller's behalf, and a DELETE without a body
    // announces no length.
    QVERIFY(!sent.hasHeader("Accept-Encoding"));
    QVERIFY(!emu.requests().at(1).hasHeader("Content-Length"));
  }

  void statusMapping_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
    QTest::newRow("400") << 400 << int(QNetworkReply::ProtocolInvalidOperationError);
    QTest::newRow("401") << 401 << int(QNetworkReply::AuthenticationRequiredError);
    QTest::newRow("403") << 403 << int(QNetworkReply::ContentAccessDenied);
    QTest::newRow("404") << 404 << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("405") << 405 << int(QNetworkReply::ContentOperationNotPermittedError);
    QTest::newRow("409") << 409 << int(QNetworkReply::ContentConflictError);
    QTest::newRow("410") << 410 << int(QNetworkReply::ContentGoneError);
    // 422, like 502 below, has no error of its own in Qt and falls back to the general one of its
    // class, content or server.
    QTest::newRow("422") << 422 << int(QNetworkReply::UnknownContentError);
    QTest::newRow("500") << 500 << int(QNetworkReply::InternalServerError);
    QTest::newRow("501") << 501 << int(QNetworkReply::OperationNotImplementedError);
    QTest::newRow("502") << 502 << int(QNetworkReply::UnknownServerError);
    QTest::newRow("503") << 503 << int(QNetworkReply::ServiceUnavailableError);
    QTest::newRow("201") << 201 << int(QNetworkReply::NoError);
  }
  void statusMapping() {
    QFETCH(int, status);
    QFETCH(int, error);
    MNetworkAccessManager m;
    const QUrl address = url(QStringLiteral("/status/%1").arg(status));
    std::unique_ptr<QNetworkReply> reply(m.get(own(address)));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(int(reply->error()), error);
    // NoError is 0, so the number doubles as the flag: the 201 row expects no error signal, the
    // others exactly one.
    QCOMPARE(w.errors, error ? 1 : 0);
    QCOMPARE(w.finished, 1);
    if (error) {
      QVERIFY(w.errorBeforeFinish);
      QCOMPARE(reply->errorString(),
               QStringLiteral("Error transferring %1 - server replied: Because").arg(address.toString()));
    }
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    // The body of an error answer must reach the caller too, since servers explain the failure
    // there.
    QCOMPARE(w.body, QByteArray("<error>why</error>"));
  }

  // What goes wrong on the way: each ends once, with Qt's error, and never as a success.
  void failures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("sent");  // how often the emulator saw the failing request
    // On the kept connection too, and so never sent again.
    QTest::newRow("body cut short") << "truncated" << int(QNetworkReply::RemoteHostClosedError) << 1;
    QTest::newRow("kept connection closed unanswered: sent once more")
        << "closed idle" << int(QNetworkReply::NoError) << 2;
    // The repeat is tried once only: two sends fail, and then the error is reported.
    QTest::newRow("closed unanswered twice") << "closed twice" << int(QNetworkReply::RemoteHostClosedError) << 2;
    QTest::newRow("connection refused") << "refused" << int(QNetworkReply::ConnectionRefusedError) << 0;
    QTest::newRow("host not found") << "no host" << int(QNetworkReply::HostNotFoundError) << 0;
  }
  void failures() {
    QFETCH(QString, kind);
    QFETCH(int, error);
    QFETCH(int, sent);
    MNetworkAccessManager m;
    // A first request leaves a kept connection for the second.
    std::unique_ptr<QNetworkReply> first(m.get(own(url("/ok"))));
    QVERIFY(waitFinished(first.get()));
    QCOMPARE(first->error(), QNetworkReply::NoError);
    // Drops the warm-up request from the record, so the counts below cover the failing request
    // alone.
    emu.clearRequests();

    QUrl address = url("/big");
    if (kind == QLatin1String("truncated")) {
      // Part of the body has already reached the caller by then, so sending the request again
      // would deliver those bytes twice; the reply must fail after one send.
      emu.failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::dropAfter(300000));
    } else if (kind == QLatin1String("closed idle")) {
      // The connection closes before any byte of an answer, which on a kept connection looks the
      // same as a server that had just dropped it for being idle. That is the case a single repeat
      // is meant for.
      emu.failOn(Role::Api, "GET", QStringLiteral("/ok"), Fault::dropAfter(0));
      address = url("/ok");
    } else if (kind == QLatin1String("closed twice")) {
      emu.failOn(Role::Api, "GET", QStringLiteral("/ok"), Fault::dropAfter(0), 1, 2);
      address = url("/ok");
    } else if (kind == QLatin1String("refused")) {
      // Listening briefly yields a port that was free. The server is destroyed at the end of this
      // branch, so nothing listens there when the request goes out.
      QTcpServer closed;
      QVERIFY(closed.listen(QHostAddress::LocalHost));
      address.setPort(closed.serverPort());
      address.setScheme(QStringLiteral("http"));
    } else {
      // The .invalid domain is reserved and never resolves. Failed lookups can be slow, hence the
      // longer wait below.
      address.setHost(QStringLiteral("no-such-host.invalid"));
    }
    std::unique_ptr<QNetworkReply> reply(m.get(own(address)));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get(), 20000));
    // The condition never holds, so this just lets 100 ms pass, enough for a stray second finished
    // signal or an extra send to show in the counts.
    Emulator::waitFor([] { return false; }, 100);
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(w.finished, 1);
    QCOMPARE(w.errors, error ? 1 : 0);
    QCOMPARE(emu.requestCount(), sent);
    if (kind == QLatin1String("closed idle")) QCOMPARE(w.body, QByteArray("fine"));
    if (kind == QLatin1String("truncated")) QVERIFY(w.body.size() < big.size());
    if (kind == QLatin1String("no host")) QVERIFY(reply->errorString().contains(QLatin1String("not found")));
  }

  void abortMidBody() {
    MNetworkAccessManager m;
    // Slows the answer down so that the abort surely falls in the middle of the body.
    emu.failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::slow(0, 16384, 20));
    std::unique_ptr<QNetworkReply> reply(m.get(own(url("/big"))));
    Watch w(reply.get());
    QVERIFY(Emulator::waitFor([&] { return !w.body.isEmpty(); }));
    reply->abort();
    // No event loop runs between abort() and this check, so finished must be emitted from within
    // abort(). The second abort() below must do nothing.
    QCOMPARE(w.finished, 1);
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(!reply->isOpen());
    reply->abort();
    QCOMPARE(w.finished, 1);
    // The cut connection serves nothing more; the next request gets a fresh one.
    std::unique_ptr<QNetworkReply> next(m.get(own(url("/ok"))));
    QVERIFY(waitFinished(next.get()));
    QCOMPARE(next->readAll(), QByteArray("fine"));
    QCOMPARE(m.ownConnectionsOpened(), 2);
  }

  // Requests aborted while their connections still open (a sync switched off at once, say):
  // the connections, once open, serve the requests that follow, over TLS and plain alike,
  // more of them than a host's connections at a time; none waits for a connection that
  // nobody holds.
  void abortedWhileConnecting_data() {
    QTest::addColumn<int>("security");
    QTest::newRow("tls") << int(Security::Tls);
    QTest::newRow("plain") << int(Security::Plain);
  }
  void abortedWhileConnecting() {
    QFETCH(int, security);
    MNetworkAccessManager m;
    std::vector<std::unique_ptr<QNetworkReply>> aborted;
    for (int i = 0; i < 6; ++i) {
      QNetworkRequest req = own(url("/ok", Security(security)));
      req.setSslConfiguration(Emulator::clientConfiguration());
      aborted.emplace_back(m.get(req));
      // Aborted in the same turn as get(), before the event loop can bring the connection to
      // completion.
      aborted.back()->abort();
      QCOMPARE(aborted.back()->error(), QNetworkReply::OperationCanceledError);
    }
    // The connections finish opening with nobody to serve.
    QTest::qWait(300);
    std::vector<std::unique_ptr<QNetworkReply>> next;
    for (int i = 0; i < 8; ++i) {
      QNetworkRequest req = own(url("/ok", Security(security)));
      req.setSslConfiguration(Emulator::clientConfiguration());
      next.emplace_back(m.get(req));
    }
    for (const auto& r : next) {
      QVERIFY(waitFinished(r.get()));
      QCOMPARE(r->error(), QNetworkReply::NoError);
      QCOMPARE(r->readAll(), QByteArray("fine"));
    }
    // The 14 requests would need 14 connections if each opened its own; at most 12 means that some
    // were shared.
    QVERIFY2(m.ownConnectionsOpened() <= 12, qPrintable(QString::number(m.ownConnectionsOpened())));
  }

  void readBufferHoldsTheServerBack() {
    MNetworkAccessManager m;
    std::unique_ptr<QNetworkReply> reply(m.get(own(url("/big"))));
    // Set before the event loop runs, so no body byte has arrived yet. There is no Watch here on
    // purpose: it would read on every readyRead and the buffer would never fill.
    reply->setReadBufferSize(4096);
    // Far more than the socket buffers on the way hold: the rest waits at the emulator.
    QVERIFY(Emulator::waitFor([&] { return emu.bufferedOutput() > 0; }, 30000));
    // Gives a client that ignored the limit time to take in the rest, in which case the checks
    // below would fail.
    Emulator::waitFor([] { return false; }, 300);
    QVERIFY(!reply->isFinished());
    // A loose bound, 16 times the buffer size, yet tiny beside the 32 MiB body.
    QVERIFY2(reply->bytesAvailable() <= 64 * 1024, QByteArray::number(reply->bytesAvailable()));
    QVERIFY(emu.bufferedOutput() > 0);
    QByteArray got;
    got.reserve(big.size());
    // The condition itself does the reading: each poll empties the buffer and so lets more data
    // in. Being finished is not enough to stop, because bytes may still be waiting in the reply.
    QVERIFY(Emulator::waitFor(
        [&] {
          got += reply->readAll();
          return reply->isFinished() && reply->bytesAvailable() == 0;
        },
        60000));
    got += reply->readAll();
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(got.size(), big.size());
    QVERIFY(got == big);
  }

  void uploadFromDevice() {
    MNetworkAccessManager m;
    const QByteArray data = pattern(3 << 20);
    QBuffer device;
    device.setData(QByteArray("skipped") + data);
    QVERIFY(device.open(QIODevice::ReadOnly));
    // Skips the 7 bytes of "skipped", so the announced length must be 3145728, the size of data,
    // and not the 3145735 bytes in the device. The device is declared before the reply and so
    // outlives it, as the upload reads from it.
    QVERIFY(device.seek(7));  // the body starts where the device stands
    QNetworkRequest req = own(url("/echo"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    std::unique_ptr<MNetworkReply> reply(m.jpost(req, &device));
    Watch w(reply->reply());
    QVERIFY(waitFinished(reply->reply(), 30000));
    QCOMPARE(reply->reply()->error(), QNetworkReply::NoError);
    QVERIFY(w.body == data);
    const QList<Request> sent = emu.requests(Role::Api, QStringLiteral("/echo"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).header("Content-Length"), QByteArray::number(data.size()));
    // The upload must be reported in steps, never backwards, ending at the full size.
    QVERIFY(w.uploads > 1);
    QVERIFY(!w.uploadWentBack);
    QCOMPARE(w.lastSent, qint64(data.size()));
    QCOMPARE(w.uploadTotal, qint64(data.size()));
  }

  void sslErrorsAskTheReply_data() {
    QTest::addColumn<bool>("ignore");
    QTest::newRow("refused") << false;
    QTest::newRow("ignored by the reply") << true;
  }
  void sslErrorsAskTheReply() {
    QFETCH(bool, ignore);
    // An extra port whose certificate is not vouched for by the CA. Zero means that listening
    // failed.
    const quint16 port = emu.listen(Role::Api, Security::UntrustedTls);
    QVERIFY(port);
    LogCapture log;
    MNetworkAccessManager m;
    QUrl address = url("/ok");
    address.setPort(port);
    std::unique_ptr<QNetworkReply> reply(m.get(own(address)));
    Watch w(reply.get());
    int asked = 0;
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) {
      ++asked;
      QVERIFY(!errors.isEmpty());
      // Must be called while sslErrors is being emitted; once the signal returns without it, the
      // handshake fails.
      if (ignore) reply->ignoreSslErrors();
    });
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(asked, 1);
    QCOMPARE(w.finished, 1);
    // Ignored, the handshake goes on, and the chain check still refuses a chain that the bundle
    // does not vouch for.
    QCOMPARE(reply->error(),
             ignore ? QNetworkReply::OperationCanceledError : QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(log.matching(QStringLiteral("Certificate chain of 127.0.0.1 refused")).size(), ignore ? 1 : 0);
    // In both rows the connection is given up before the request is sent.
    QCOMPARE(emu.requestCount(), 0);
  }

  // Holders delete replies, and managers, from inside the replies' own signals.
  void deletedFromInsideItsSignals() {
    auto m = std::make_unique<MNetworkAccessManager>();
    // A QPointer turns null when the reply is deleted, which is what the wait below looks for.
    // After emitting a signal the transport may not touch the reply without checking that it still
    // exists.
    QPointer<QNetworkReply> inRead = m->get(own(url("/big")));
    QObject::connect(inRead, &QNetworkReply::readyRead, inRead, [&] { delete inRead.data(); });
    QPointer<QNetworkReply> inFinished = m->get(own(url("/ok")));
    QObject::connect(inFinished, &QNetworkReply::finished, inFinished, [&] { delete inFinished.data(); });
    QVERIFY(Emulator::waitFor([&] { return inRead.isNull() && inFinished.isNull(); }));
    // The manager must still serve requests after two replies vanished inside their own signals.
    std::unique_ptr<QNetworkReply> after(m->get(own(url("/ok"))));
    QVERIFY(waitFinished(after.get()));
    QCOMPARE(after->readAll(), QByteArray("fine"));

    // The manager goes inside a finished handler, with an idle connection and a waiting
    // request of its own.
    std::unique_ptr<QNetworkReply> waiting(m->get(own(url("/later"))));
    Watch w(waiting.get());
    // Waits until the request is held at the emulator, so that it is truly in flight when the
    // manager goes.
    QVERIFY(Emulator::waitFor([&] { return !pending.isEmpty(); }));
    QNetworkReply* last = m->get(own(url("/ok")));
    QObject::connect(last, &QNetworkReply::finished, last, [&] {
      // The replies must outlive their manager: last is still used on the next line, and waiting
      // has to end with a cancellation instead of hanging.
      m.reset();
      last->deleteLater();
    });
    QVERIFY(Emulator::waitFor([&] { return !m; }));
    QVERIFY(Emulator::waitFor([&] { return w.finished == 1; }));
    QCOMPARE(waiting->error(), QNetworkReply::OperationCanceledError);
    // Lets go of the response stream, which would otherwise stay in the fixture after this test.
    pending.clear();
  }

 private:
  QUrl url(const char* path, Security s = Security::Tls) const { return url(QString::fromLatin1(path), s); }
  QUrl url(const QString& path, Security s = Security::Tls) const {
    // An absolute path replaces that of the emulator's base address, so scheme, host and port are
    // kept.
    return emu.url(Role::Api, s).resolved(QUrl(path));
  }

  Emulator emu;
  QByteArray big;
  // Shared by the /later handler, which fills it, and the test that empties it.
  QList<std::shared_ptr<emu::ResponseStream>> pending;
  // Nothing resets this between rows; the check for 1 holds because a single row uses TLS and
  // connects the counter once.
  int encrypted = 0;
};

MOLVO_TEST_MAIN(TestHttpTransport)
#include "tst_httptransport.moc"
