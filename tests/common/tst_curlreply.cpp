/*
 * Sends requests through MNetworkAccessManager's own transport to an emulator running in the test
 * and checks that the replies behave as Qt's do: errors, signals, headers, redirects, proxies,
 * kept connections, paused transfers. A test marks its request with own(), ties a Watch to the
 * reply and turns the event loop in waitFinished; the emulator's record of requests then tells
 * what was really sent. The routes are set once in initTestCase, while init clears requests and
 * faults for each test. chainRefusalSendsNothing has to run first, as it ends by loading the
 * certificate bundle that the later TLS tests rely on.
 */
#include <QAbstractEventDispatcher>
#include <QBuffer>
#include <QEventLoop>
#include <QScopeGuard>
#include <cstring>
#include <QNetworkProxy>
#include <QTcpServer>

#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "emulator/connectproxy.h"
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

// Without this mark usesOwnTransport says no, and the test would exercise Qt's transport instead.
QNetworkRequest own(const QUrl& url) {
  QNetworkRequest r(url);
  MNetworkAccessManager::preferOwnTransport(r);
  return r;
}

// How often the thread's event loop woke up within that time, beside its own timer.
int wakeUps(int ms) {
  QEventLoop loop;
  int woken = 0;
  // The local loop is the context object, so the connection ends with this function; the slot must
  // not outlive the counter it refers to.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &loop, [&] { ++woken; });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
  // One wake-up belongs to the timer that ends the loop: three counted give 2, and none counted
  // stays 0 instead of going negative.
  return std::max(0, woken - 1);
}

// Gives false when the time is up instead of hanging, so the QVERIFY around it fails the test.
bool waitFinished(QNetworkReply* reply, int timeoutMs = 10000) {
  return Emulator::waitFor([reply] { return reply->isFinished(); }, timeoutMs);
}

QByteArray pattern(int size) {
  QByteArray b(size, Qt::Uninitialized);
  // Steps of 7 letters: bytes 0, 1 and 4 are 'a', 'h' and 'c' (28 % 26 = 2). The i / 251 term
  // stretches the repeat from 26 to 3263 bytes, so a block that was lost, doubled or moved is far
  // more likely to show in a comparison.
  for (int i = 0; i < size; ++i) b[i] = char('a' + (i * 7 + i / 251) % 26);
  return b;
}

// An upload source that hands out only as much as the test allows, as a rate limit does, and
// says readyRead when it allows more.
class HeldBackDevice : public QIODevice {
 public:
  // Unbuffered, so that QIODevice does not read ahead on its own: pos() and reads then show just
  // what the transport asked for.
  explicit HeldBackDevice(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
  qint64 size() const override { return m_data.size(); }
  void allow(qint64 upTo) {
    // Set before the signal, because a connected slot may read at once. The value is an offset
    // from the start of the data, not an addition to the last one.
    m_allowed = upTo;
    emit readyRead();
  }
  int reads = 0;

 protected:
  qint64 readData(char* data, qint64 max) override {
    // Counts the empty reads too; that is how a test notices a transport that keeps asking a
    // source with nothing to give.
    ++reads;
    // With 10000 allowed of 40000 bytes, a read of up to 16384 at position 8000 gets 2000, and the
    // next one gets 0.
    const qint64 n = std::min(max, std::min<qint64>(m_allowed, m_data.size()) - pos());
    // Zero means nothing for now. A negative value would tell the reader that the source has ended
    // or failed, and the upload could not wait.
    if (n <= 0) return 0;
    std::memcpy(data, m_data.constData() + pos(), size_t(n));
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray m_data;
  qint64 m_allowed = 0;
};

// What a reply reports, collected as its signals come.
struct Watch {
  // The slots hold this, so a Watch must stay where it was made. It has to be created before the
  // event loop turns again, or early signals are missed.
  explicit Watch(QNetworkReply* r) : reply(r) {
    QObject::connect(r, &QNetworkReply::finished, [this] { ++finished; });
    QObject::connect(r, &QNetworkReply::errorOccurred, [this](QNetworkReply::NetworkError e) {
      ++errors;
      lastError = e;
      // True if no finished had come when the error was reported, which is the order Qt's replies
      // keep.
      errorBeforeFinish = finished == 0;
    });
    QObject::connect(r, &QNetworkReply::metaDataChanged, [this] { ++metaData; });
    QObject::connect(r, &QNetworkReply::downloadProgress, [this](qint64 got, qint64 total) {
      lastReceived = got;
      lastTotal = total;
    });
    QObject::connect(r, &QNetworkReply::uploadProgress, [this](qint64 sent, qint64 total) {
      // Progress that falls back would mean that bytes were counted twice or the upload began
      // again.
      if (sent < lastSent) uploadWentBack = true;
      lastSent = sent;
      uploadTotal = total;
      ++uploads;
    });
    // Takes the data out of the reply as it comes, so a test with a Watch compares body; readAll()
    // on the reply afterwards would find it empty.
    QObject::connect(r, &QNetworkReply::readyRead, [this] { body += reply->readAll(); });
    QObject::connect(r, &QNetworkReply::redirected, [this](const QUrl& to) { redirects << to; });
  }
  QNetworkReply* reply;
  int finished = 0, errors = 0, metaData = 0, uploads = 0;
  bool errorBeforeFinish = false, uploadWentBack = false;
  QNetworkReply::NetworkError lastError = QNetworkReply::NoError;
  // Qt reports an unknown total as -1, so -2 stands for no report at all. lastSent starts below
  // zero so that a first report of 0 does not count as going back.
  qint64 lastReceived = -2, lastTotal = -2, lastSent = -1, uploadTotal = -1;
  QByteArray body;
  QList<QUrl> redirects;
};

}  // namespace

// The functions run in order: the first needs a chain check that trusts nothing yet.
class TestCurlReply : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Lets these argument types travel through queued connections and QVariant.
    qRegisterMetaType<QList<QSslError>>();
    qRegisterMetaType<QNetworkReply::NetworkError>();
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    // The repeated fields differ in case and are mixed with the cookies on purpose:
    // answersAndKeptConnection checks how they are joined and in which order they are listed.
    emu.route(Role::Api, "GET", QStringLiteral("/ok"), [](const Request&, Response& r) {
      r.setHeader("X-Answer", "42");
      r.addHeader("X-Twice", "a");
      r.addHeader("Set-Cookie", "s=1");
      r.addHeader("x-twice", "b");
      r.addHeader("Set-Cookie", "t=2");
      r.setHeader("Last-Modified", "Tue, 15 Nov 1994 12:45:26 GMT");
      r.setBody("fine", "text/plain");
    });
    // The last chunk is larger than 64 KiB (70000 against 65536 bytes), so the body covers both
    // tiny and large chunks.
    emu.route(Role::Api, "GET", QStringLiteral("/chunked"), [](const Request&, Response& r) {
      r.setHeader("Content-Type", "text/plain");
      r.setChunks({"one,", "two,", QByteArray(70000, 'x')});
    });
    // Reads big when a request comes, so it may be filled further down, after the route is set.
    emu.route(Role::Api, "GET", QStringLiteral("/big"),
              [this](const Request& req, Response& r) { r.serveContent(req, big); });
    // The odd reason phrase is there to be found again in the reply's errorString.
    emu.route(Role::Api, "GET", QStringLiteral("/status/{code}"), [](const Request& req, Response& r) {
      r.setStatus(req.param(QStringLiteral("code")).toInt(), "Because");
      r.setBody("<error>why</error>", "text/xml");
    });
    // The empty method lets the route answer the POST requests and the DELETE alike.
    emu.route(Role::Api, "", QStringLiteral("/echo"), [](const Request& req, Response& r) {
      r.setHeader("X-Method", req.method);
      r.setBody(req.body, "application/octet-stream");
    });
    // Gives no answer: the deferred stream is parked in pending, and the request stays open while
    // a test needs it so. Tests that use this path clear pending at their end.
    emu.route(Role::Api, "GET", QStringLiteral("/later"),
              [this](const Request&, Response& r) { pending.append(r.defer()); });
    // A relative Location, so whoever follows it has to resolve it against the request's address.
    emu.route(Role::Api, "GET", QStringLiteral("/redirect"), [](const Request&, Response& r) {
      r.setStatus(302);
      r.setHeader("Location", "/ok");
    });
    emu.route(Role::Api, "GET", QStringLiteral("/to-plain"), [this](const Request&, Response& r) {
      r.setStatus(302);
      r.setHeader("Location", url("/ok", Security::Plain).toEncoded());
    });
    // 32 MiB, or 33554432 bytes: enough that the body cannot disappear into the socket buffers
    // while a reader holds it back.
    big = pattern(32 << 20);
  }
  void init() {
    // Tests count requests from zero, and a fault left over by a test that returned early must not
    // strike the next one.
    emu.clearRequests();
    emu.clearFaults();
  }

  void chainRefusalSendsNothing() {
    // Qt's own verification trusts the emulator here; the chain check's bundle is still empty,
    // so the connection is refused before any request byte leaves.
    LogCapture log;
    MNetworkAccessManager m;
    QNetworkRequest req = own(url("/ok"));
    req.setSslConfiguration(Emulator::clientConfiguration());
    QVERIFY(m.usesOwnTransport(req));
    std::unique_ptr<QNetworkReply> reply(m.get(req));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(w.finished, 1);
    // The count at the emulator is the real proof: the error alone would not tell whether a
    // request had gone out before the refusal.
    QCOMPARE(emu.requestCount(), 0);
    QCOMPARE(log.matching(QStringLiteral("MNAM WARN Certificate chain of 127.0.0.1 refused")).size(), 1);
    // Puts the emulator's CA into the bundle for the rest of the run. The object itself ends here,
    // but later tests make TLS requests without a configuration of their own and depend on this
    // step.
    TLSConfig config(Emulator::caCertificate().toPem());
    QVERIFY(config.isValid());
  }

  void whichRequestsItServes_data() {
    QTest::addColumn<QUrl>("address");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("redirects");  // -1: unset
    QTest::addColumn<int>("proxy");      // -1: none
    QTest::addColumn<bool>("clientCertificate");
    QTest::addColumn<bool>("served");
    // Each row changes one thing against the plain marked request, so a failing row names the
    // property that decided it.
    const QUrl https = url("/ok");
    QUrl withCredentials = https;
    withCredentials.setUserInfo(QStringLiteral("user:secret"));
    QTest::newRow("marked https") << https << true << -1 << -1 << false << true;
    QTest::newRow("marked http") << url("/ok", Security::Plain) << true << -1 << -1 << false << true;
    QTest::newRow("not marked") << https << false << -1 << -1 << false << false;
    QTest::newRow("manual redirects") << https << true << int(QNetworkRequest::ManualRedirectPolicy) << -1 << false << true;
    QTest::newRow("follows redirects") << https << true << int(QNetworkRequest::NoLessSafeRedirectPolicy) << -1 << false
                                       << true;
    QTest::newRow("same origin only") << https << true << int(QNetworkRequest::SameOriginRedirectPolicy) << -1 << false
                                      << false;
    QTest::newRow("through an HTTP proxy") << https << true << -1 << int(QNetworkProxy::HttpProxy) << false << true;
    QTest::newRow("through a SOCKS5 proxy") << https << true << -1 << int(QNetworkProxy::Socks5Proxy) << false << true;
    QTest::newRow("through a caching proxy") << url("/ok", Security::Plain) << true << -1
                                             << int(QNetworkProxy::HttpCachingProxy) << false << false;
    QTest::newRow("client certificate") << https << true << -1 << -1 << true << true;
    QTest::newRow("credentials in the address") << withCredentials << true << -1 << -1 << false << false;
    QTest::newRow("another scheme") << QUrl(QStringLiteral("ftp://127.0.0.1/x")) << true << -1 << -1 << false << false;
  }
  void whichRequestsItServes() {
    QFETCH(QUrl, address);
    QFETCH(bool, marked);
    QFETCH(int, redirects);
    QFETCH(int, proxy);
    QFETCH(bool, clientCertificate);
    QFETCH(bool, served);
    MNetworkAccessManager m;
    QNetworkRequest req = marked ? own(address) : QNetworkRequest(address);
    // Left unset for -1, because a request without the attribute is a case of its own and must be
    // served.
    if (redirects >= 0) req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    if (clientCertificate) {
      QSslConfiguration config = req.sslConfiguration();
      // The emulator's server certificate serves as a client certificate here; all that matters is
      // a certificate with its matching key.
      config.setLocalCertificate(Emulator::serverCertificate(Security::UntrustedTls));
      config.setPrivateKey(Emulator::serverKey(Security::UntrustedTls));
      req.setSslConfiguration(config);
    }
    // A name, since Qt takes no proxy for the loopback address.
    if (proxy >= 0) address.setHost(QLatin1String(emu::ConnectProxy::kProxyOnlyHost));
    req.setUrl(address);
    // The application proxy is global to the process and QCOMPARE returns on failure, so the guard
    // is what keeps the setting from reaching the next test.
    const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); });
    if (proxy >= 0)
      QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::ProxyType(proxy), QStringLiteral("127.0.0.1"), 9));
    // Asks for the decision alone and sends nothing, so no proxy needs to listen at the address
    // given above.
    QCOMPARE(m.usesOwnTransport(req), served);
  }

  // Bodies of every framing, over both kinds of connection, and the connection kept between
  // the requests.
  void answersAndKeptConnection_data() {
    // Passed as int, which QFETCH can take without registering the enum as a metatype.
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
    // Connecting after get() is early enough, as the handshake needs the event loop to turn. The
    // counter is a member that is not reset, so a second TLS row would find 2 here.
    if (s == Security::Tls) QObject::connect(ok.get(), &QNetworkReply::encrypted, [&] { ++encrypted; });
    QVERIFY(waitFinished(ok.get()));
    QCOMPARE(ok->error(), QNetworkReply::NoError);
    QCOMPARE(w.body, QByteArray("fine"));
    QCOMPARE(w.finished, 1);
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
    // Fields of one name, in any case, are joined in the place of the first of them.
    QCOMPARE(ok->rawHeader("X-Twice"), QByteArray("a, b"));
    // Cookies are joined by a line break and not by a comma, since a comma may stand inside a
    // cookie, as in its expiry date.
    QCOMPARE(ok->rawHeader("Set-Cookie"), QByteArray("s=1\nt=2"));
    // The joined field is listed once, in the spelling and at the place of its first appearance:
    // X-Twice, sent before the first Set-Cookie, stays ahead of it although its second value came
    // later.
    const QList<QByteArray> names = ok->rawHeaderList();
    QCOMPARE(names.count("X-Twice") + names.count("x-twice"), 1);
    QCOMPARE(names.count("Set-Cookie"), 1);
    QVERIFY(names.indexOf("X-Twice") >= 0 && names.indexOf("X-Twice") < names.indexOf("Set-Cookie"));
    if (s == Security::Tls) {
      QCOMPARE(encrypted, 1);
      // The request carried no configuration of its own, so the reply has to show the authorities
      // that the transport really checked against.
      QCOMPARE(ok->sslConfiguration().caCertificates(), Emulator::clientConfiguration().caCertificates());
    }

    std::unique_ptr<QNetworkReply> chunked(m.get(own(url("/chunked", s))));
    QVERIFY(waitFinished(chunked.get()));
    QCOMPARE(chunked->error(), QNetworkReply::NoError);
    QCOMPARE(chunked->readAll(), QByteArray("one,two,") + QByteArray(70000, 'x'));

    QNetworkRequest head = own(url("/ok", s));
    // A 204 answer has no body by the rules of HTTP, so its end must be taken from the head. A
    // reply that waited for more would hang and block the connection for the next request.
    std::unique_ptr<QNetworkReply> noBody(m.get(own(url("/status/204", s))));
    QVERIFY(waitFinished(noBody.get()));
    QCOMPARE(noBody->error(), QNetworkReply::NoError);
    QCOMPARE(noBody->readAll(), QByteArray());

    std::unique_ptr<QNetworkReply> redirect(m.get(own(url("/redirect", s))));
    QVERIFY(waitFinished(redirect.get()));
    QCOMPARE(redirect->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
    // The target is given as the server sent it, still relative; resolving it is left to the
    // caller when redirects are not followed.
    QCOMPARE(redirect->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl(), QUrl(QStringLiteral("/ok")));
    // The four are /ok, /chunked, /status/204 and /redirect; a followed redirect would have added
    // a fifth.
    QCOMPARE(emu.requests().size(), 4);  // not followed

    // One connection served them all, one after the other.
    QCOMPARE(m.ownConnectionsOpened(), 1);
    QCOMPARE(m.ownConnections(), 1);

    // Clearing the access cache (new credentials) closes it; the next request opens another.
    m.clearAccessCache();
    QVERIFY(Emulator::waitFor([&] { return m.ownConnections() == 0; }));
    std::unique_ptr<QNetworkReply> again(m.get(own(url("/ok", s))));
    QVERIFY(waitFinished(again.get()));
    QCOMPARE(again->readAll(), QByteArray("fine"));
    // The first connection was closed with the cache, so this counter, which also counts closed
    // ones, goes from 1 to 2.
    QCOMPARE(m.ownConnectionsOpened(), 2);
  }

  // Followed as Qt's NoLessSafeRedirectPolicy follows them: each hop told, never to http.
  void redirectsFollowed_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("requests");
    // Two requests are /redirect and then /ok. In the row below the emulator sees /to-plain alone,
    // as the refusal comes before the second hop is sent.
    QTest::newRow("followed") << "/redirect" << int(QNetworkReply::NoError) << 2;
    QTest::newRow("from https to http refused") << "/to-plain" << int(QNetworkReply::InsecureRedirectError) << 1;
  }
  void redirectsFollowed() {
    QFETCH(QString, path);
    QFETCH(int, error);
    QFETCH(int, requests);
    MNetworkAccessManager m;
    QNetworkRequest req = own(url(path));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, int(QNetworkRequest::NoLessSafeRedirectPolicy));
    QVERIFY(m.usesOwnTransport(req));
    std::unique_ptr<QNetworkReply> reply(m.get(req));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(w.finished, 1);
    QCOMPARE(emu.requestCount(), requests);
    if (error == QNetworkReply::NoError) {
      QCOMPARE(w.body, QByteArray("fine"));
      // The signal carries the resolved address and not the bare "/ok" of the Location field.
      QCOMPARE(w.redirects, QList<QUrl>{url("/ok")});
      // After the hop the reply speaks for the last address: url, status and body are those of
      // /ok, not of the 302.
      QCOMPARE(reply->url(), url("/ok"));
      QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    }
  }

  // Through the emulator's tunnelling proxy, which alone knows the emulator's name.
  void throughAProxy_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("needsCredentials");
    QTest::addColumn<bool>("givesCredentials");
    QTest::addColumn<int>("error");
    QTest::newRow("tunnel") << int(emu::ConnectProxy::Tunnel) << false << false << int(QNetworkReply::NoError);
    QTest::newRow("refused") << int(emu::ConnectProxy::Refuse) << false << false
                             << int(QNetworkReply::ProxyConnectionRefusedError);
    QTest::newRow("credentials asked, none") << int(emu::ConnectProxy::Tunnel) << true << false
                                             << int(QNetworkReply::ProxyAuthenticationRequiredError);
    QTest::newRow("credentials accepted") << int(emu::ConnectProxy::Tunnel) << true << true << int(QNetworkReply::NoError);
  }
  void throughAProxy() {
    QFETCH(int, mode);
    QFETCH(bool, needsCredentials);
    QFETCH(bool, givesCredentials);
    QFETCH(int, error);
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    proxy.setMode(emu::ConnectProxy::Mode(mode));
    // The colon in the password is deliberate: when user and password are joined by a colon, just
    // the first one may divide them.
    if (needsCredentials) proxy.requireCredentials(QStringLiteral("proxyuser"), QStringLiteral("pa:ss"));
    QNetworkProxy settings(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.port());
    if (givesCredentials) {
      settings.setUser(QStringLiteral("proxyuser"));
      settings.setPassword(QStringLiteral("pa:ss"));
    }
    QNetworkProxy::setApplicationProxy(settings);
    // Declared right after the proxy is set, so that every return from the checks below takes the
    // setting back.
    const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); });
    MNetworkAccessManager m;
    QUrl address = url("/ok");
    address.setHost(QLatin1String(emu::ConnectProxy::kProxyOnlyHost));
    QNetworkRequest req = own(address);
    QVERIFY(m.usesOwnTransport(req));
    std::unique_ptr<QNetworkReply> reply(m.get(req));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get(), 20000));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(w.finished, 1);
    QVERIFY(!proxy.requests().isEmpty());
    // The proxy must be given the name itself, not an address looked up beforehand, since the name
    // means nothing outside the proxy.
    QVERIFY(proxy.requests().last().startsWith("CONNECT " + address.host().toUtf8() + ':' +
                                               QByteArray::number(address.port())));
    if (error == QNetworkReply::NoError) {
      QCOMPARE(w.body, QByteArray("fine"));
      QCOMPARE(proxy.tunnelsOpened(), 1);
    } else {
      // When no tunnel came about, nothing may have reached the emulator by a direct connection
      // either.
      QCOMPARE(emu.requestCount(), 0);
    }
  }

  void requestAsQtSendsIt() {
    MNetworkAccessManager m;
    QUrl address = url("/echo");
    address.setPath(QStringLiteral("//echo"));  // sent as Qt sends it, without the repeated separator
    // Mixes what must be encoded with what already is: the query goes out as
    // a=b%20c&d=%2F&e=%C3%A9, so the given %2F is neither decoded nor encoded twice.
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

    // The emulator keeps requests in the order they came: 0 is the POST, 1 the DELETE. The POST
    // was waited for before the DELETE was made, so the order is fixed.
    const Request sent = emu.requests().at(0);
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/echo?") + address.query(QUrl::FullyEncoded).toLatin1());
    // The emulator's port is not the scheme's default and therefore has to appear in Host.
    QCOMPARE(sent.header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(address.port()));
    QCOMPARE(sent.header("X-ID"), QByteArray("abc"));
    QCOMPARE(sent.header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(sent.header("Content-Length"), QByteArray("7"));
    // The test sets no User-Agent; this is the one Qt sends by default.
    QCOMPARE(sent.header("User-Agent"), QByteArray("Mozilla/5.0"));
    // None of libcurl's own defaults that Qt does not send.
    for (const char* name : {"Accept-Encoding", "Accept", "Expect"}) QVERIFY2(!sent.hasHeader(name), name);
    // A DELETE without a body must not announce an empty one.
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
    // Codes without an error of their own fall back by class: 422 gives the general content error,
    // and 502 further down the general server error.
    QTest::newRow("422") << 422 << int(QNetworkReply::UnknownContentError);
    QTest::newRow("500") << 500 << int(QNetworkReply::InternalServerError);
    QTest::newRow("501") << 501 << int(QNetworkReply::OperationNotImplementedError);
    QTest::newRow("502") << 502 << int(QNetworkReply::UnknownServerError);
    QTest::newRow("503") << 503 << int(QNetworkReply::ServiceUnavailableError);
    // Success is not limited to 200, so this row expects no error signal at all.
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
    QCOMPARE(w.errors, error ? 1 : 0);
    QCOMPARE(w.finished, 1);
    if (error) {
      QVERIFY(w.errorBeforeFinish);
      // The text follows Qt's wording, with the full address and the reason phrase from the status
      // line, here the route's "Because".
      QCOMPARE(reply->errorString(),
               QStringLiteral("Error transferring %1 - server replied: Because").arg(address.toString()));
    }
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    // An error status does not swallow the body: callers can still read the server's explanation
    // from it.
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
    // One repeat is the limit: the emulator sees the request twice, and the second loss is
    // reported as the error.
    QTest::newRow("closed unanswered twice") << "closed twice" << int(QNetworkReply::RemoteHostClosedError) << 2;
    QTest::newRow("upload on a kept connection closed unanswered: sent once more, whole")
        << "closed idle upload" << int(QNetworkReply::NoError) << 2;
    QTest::newRow("connection refused") << "refused" << int(QNetworkReply::ConnectionRefusedError) << 0;
    QTest::newRow("host not found") << "no host" << int(QNetworkReply::HostNotFoundError) << 0;
    QTest::newRow("no progress within the transfer timeout")
        << "timeout" << int(QNetworkReply::OperationCanceledError) << 1;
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
    // Forgets the warm-up request, so that the count at the end holds the sends of the request
    // under test alone.
    emu.clearRequests();

    QUrl address = url("/big");
    if (kind == QLatin1String("truncated")) {
      // The connection goes after 300000 of 33554432 bytes. Part of the answer has already been
      // handed out, so sending the request again could not give a consistent body.
      emu.failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::dropAfter(300000));
    } else if (kind == QLatin1String("closed idle")) {
      // Closes before a single byte of the answer. From the client's side this looks like a kept
      // connection that the server had given up, the case in which a repeat is allowed.
      emu.failOn(Role::Api, "GET", QStringLiteral("/ok"), Fault::dropAfter(0));
      address = url("/ok");
    } else if (kind == QLatin1String("closed twice")) {
      emu.failOn(Role::Api, "GET", QStringLiteral("/ok"), Fault::dropAfter(0), 1, 2);
      address = url("/ok");
    } else if (kind == QLatin1String("refused")) {
      // The server object finds a free port and is destroyed at the end of this block, so nothing
      // listens there when the request is made.
      QTcpServer closed;
      QVERIFY(closed.listen(QHostAddress::LocalHost));
      address.setPort(closed.serverPort());
      address.setScheme(QStringLiteral("http"));
    } else if (kind == QLatin1String("timeout")) {
      address = url("/later");
    } else if (kind == QLatin1String("closed idle upload")) {
      emu.failOn(Role::Api, "POST", QStringLiteral("/echo"), Fault::dropAfter(0));
      address = url("/echo");
    } else {
      // The .invalid ending is reserved and does not resolve, so this needs no outside network.
      address.setHost(QStringLiteral("no-such-host.invalid"));
    }
    QNetworkRequest req = own(address);
    // The /later route holds its answer back, so no progress comes and the timeout has to end the
    // request.
    if (kind == QLatin1String("timeout")) req.setTransferTimeout(300);
    const QByteArray upload = pattern(300 * 1024);
    // Declared before the reply and so destroyed after it: the transport may read from the device
    // as long as the reply lives.
    QBuffer device;
    device.setData(upload);
    QVERIFY(device.open(QIODevice::ReadOnly));
    std::unique_ptr<QNetworkReply> reply(kind == QLatin1String("closed idle upload") ? m.post(req, &device) : m.get(req));
    Watch w(reply.get());
    QVERIFY(waitFinished(reply.get(), 20000));
    // Turns the event loop a little longer, so that a second finished or error signal would still
    // be counted below.
    Emulator::waitFor([] { return false; }, 100);
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(w.finished, 1);
    QCOMPARE(w.errors, error ? 1 : 0);
    QCOMPARE(emu.requestCount(), sent);
    if (kind == QLatin1String("closed idle")) QCOMPARE(w.body, QByteArray("fine"));
    // For the repeat the device has to be taken back to where the body began; otherwise the echo
    // would lack what the first attempt had read.
    if (kind == QLatin1String("closed idle upload")) QVERIFY(w.body == upload);
    if (kind == QLatin1String("truncated")) QVERIFY(w.body.size() < big.size());
    if (kind == QLatin1String("no host")) QVERIFY(reply->errorString().contains(QLatin1String("not found")));
    pending.clear();
  }

  void abortMidBody() {
    MNetworkAccessManager m;
    // Slows the body down so that the abort meets a transfer that has begun but is far from done.
    emu.failOn(Role::Api, "GET", QStringLiteral("/big"), Fault::slow(0, 16384, 20));
    std::unique_ptr<QNetworkReply> reply(m.get(own(url("/big"))));
    Watch w(reply.get());
    QVERIFY(Emulator::waitFor([&] { return !w.body.isEmpty(); }));
    reply->abort();
    // finished has to come from within abort(): the event loop does not turn between the call and
    // this check.
    QCOMPARE(w.finished, 1);
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(!reply->isOpen());
    // Aborting a finished reply must do nothing, and above all not report finished again.
    reply->abort();
    QCOMPARE(w.finished, 1);
    // The cut connection serves nothing more; the next request gets a fresh one.
    std::unique_ptr<QNetworkReply> next(m.get(own(url("/ok"))));
    QVERIFY(waitFinished(next.get()));
    QCOMPARE(next->readAll(), QByteArray("fine"));
    // The rest of the aborted body was still due on the first connection, so it cannot carry
    // another answer.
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
      // Aborted right after get(), before the event loop has turned, so no connection can be ready
      // yet.
      aborted.back()->abort();
      QCOMPARE(aborted.back()->error(), QNetworkReply::OperationCanceledError);
    }
    // The connections finish opening with nobody to serve.
    QTest::qWait(300);
    std::vector<std::unique_ptr<QNetworkReply>> next;
    // All eight are started before the first is waited for, so some have to queue for a
    // connection.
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
    // Fourteen requests were made in all; a connection for each of them would go over this bound.
    QVERIFY2(m.ownConnectionsOpened() <= 12, qPrintable(QString::number(m.ownConnectionsOpened())));
  }

  void readBufferHoldsTheServerBack() {
    MNetworkAccessManager m;
    std::unique_ptr<QNetworkReply> reply(m.get(own(url("/big"))));
    // Set before the event loop turns, so the limit holds from the first byte of the body on.
    reply->setReadBufferSize(4096);
    // Far more than the socket buffers on the way hold: the rest waits at the emulator.
    QVERIFY(Emulator::waitFor([&] { return emu.bufferedOutput() > 0; }, 30000));
    // The paused transfer leaves the thread asleep: a poll would wake it hundreds of times.
    QVERIFY(wakeUps(300) < 10);
    QVERIFY(!reply->isFinished());
    // The bound is 64 KiB and not 4096 because a block that is already on its way may overshoot
    // the limit; what counts is that the 32 MiB do not pile up here.
    QVERIFY2(reply->bytesAvailable() <= 64 * 1024, QByteArray::number(reply->bytesAvailable()));
    QVERIFY(emu.bufferedOutput() > 0);
    QByteArray got;
    got.reserve(big.size());
    // Each turn empties the buffer, which lets the paused transfer go on. The end needs both
    // conditions, as the reply may be finished while bytes are still waiting to be read.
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
    // The seven bytes of "skipped" lie before the position the device is left at, so they must
    // show up neither in the echo nor in the length.
    device.setData(QByteArray("skipped") + data);
    QVERIFY(device.open(QIODevice::ReadOnly));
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
    // Counts from the device's position: 3145728 bytes, not the 3145735 that the device holds.
    QCOMPARE(sent.at(0).header("Content-Length"), QByteArray::number(data.size()));
    // More than one report shows that progress is told along the way and not just at the end.
    QVERIFY(w.uploads > 1);
    QVERIFY(!w.uploadWentBack);
    QCOMPARE(w.lastSent, qint64(data.size()));
    QCOMPARE(w.uploadTotal, qint64(data.size()));
  }

  // A source that has nothing yet pauses the upload until it says readyRead; meanwhile it is
  // not asked again and again. A small body is read ahead, to go out with the request's head,
  // as far as the source gives it.
  void uploadWaitsForItsSource_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("allowed");
    // 1 MiB of 4 MiB is allowed at first, so the pause falls in the middle of a running upload. In
    // the next row 10000 of 40000 bytes leave the part read ahead incomplete.
    QTest::newRow("large") << (4 << 20) << (1 << 20);
    QTest::newRow("small, read ahead in part") << 40000 << 10000;
  }
  void uploadWaitsForItsSource() {
    QFETCH(int, size);
    QFETCH(int, allowed);
    MNetworkAccessManager m;
    const QByteArray data = pattern(size);
    HeldBackDevice device(data);
    // Allowed before the request exists, so this readyRead has no listener; the transport must
    // find the data by reading.
    device.allow(allowed);
    QNetworkRequest req = own(url("/echo"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    std::unique_ptr<QNetworkReply> reply(m.post(req, &device));
    Watch w(reply.get());
    QVERIFY(Emulator::waitFor([&] { return device.pos() == allowed; }, 20000));
    wakeUps(100);  // the read that finds nothing more pauses the transfer
    // Taken after the pause has settled. The count must not move during the next 300 ms, or the
    // transport is polling the source.
    const int readsAtPause = device.reads;
    QVERIFY(wakeUps(300) < 10);
    QVERIFY(!reply->isFinished());
    QCOMPARE(device.reads, readsAtPause);
    // Progress may tell of no more bytes than the source has handed out.
    QVERIFY(w.lastSent <= allowed);
    // Raises the limit and emits readyRead, the one thing that can wake the paused upload.
    device.allow(data.size());
    QVERIFY(waitFinished(reply.get(), 30000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(w.body == data);
    QCOMPARE(w.lastSent, qint64(data.size()));
    // The upload went on where it had paused; a fresh start would show as a second request.
    QCOMPARE(emu.requests(Role::Api, QStringLiteral("/echo")).size(), 1);
  }

  void sslErrorsAskTheReply_data() {
    QTest::addColumn<bool>("ignore");
    QTest::newRow("refused") << false;
    QTest::newRow("ignored by the reply") << true;
  }
  void sslErrorsAskTheReply() {
    QFETCH(bool, ignore);
    // A second listener whose certificate the bundle does not vouch for; the routes are the same,
    // so just the handshake differs.
    const quint16 port = emu.listen(Role::Api, Security::UntrustedTls);
    QVERIFY(port);
    LogCapture log;
    MNetworkAccessManager m;
    QUrl address = url("/ok");
    address.setPort(port);
    std::unique_ptr<QNetworkReply> reply(m.get(own(address)));
    Watch w(reply.get());
    int asked = 0;
    // The QVERIFY inside returns from this lambda alone; asked is checked later to be sure that it
    // ran at all.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) {
      ++asked;
      QVERIFY(!errors.isEmpty());
      // Has to be called from inside the slot: the handshake goes on or ends according to what was
      // said when the signal returns.
      if (ignore) reply->ignoreSslErrors();
    });
    QVERIFY(waitFinished(reply.get()));
    QCOMPARE(asked, 1);
    QCOMPARE(w.finished, 1);
    // Ignored, the handshake goes on, and the chain check still refuses a chain that the bundle
    // does not vouch for.
    QCOMPARE(reply->error(),
             ignore ? QNetworkReply::OperationCanceledError : QNetworkReply::SslHandshakeFailedError);
    // The log line tells the two refusals apart. Without ignoring, the handshake fails before the
    // chain check is reached and nothing is logged.
    QCOMPARE(log.matching(QStringLiteral("Certificate chain of 127.0.0.1 refused")).size(), ignore ? 1 : 0);
    QCOMPARE(emu.requestCount(), 0);
  }

  // Holders delete replies, and managers, from inside the replies' own signals.
  void deletedFromInsideItsSignals() {
    // Held by a pointer so that a handler further down can destroy the manager in the middle of a
    // signal.
    auto m = std::make_unique<MNetworkAccessManager>();
    // A QPointer turns null when the reply is destroyed, which gives the wait below its condition
    // and shows that the handlers ran.
    QPointer<QNetworkReply> inRead = m->get(own(url("/big")));
    QObject::connect(inRead, &QNetworkReply::readyRead, inRead, [&] { delete inRead.data(); });
    QPointer<QNetworkReply> inFinished = m->get(own(url("/ok")));
    QObject::connect(inFinished, &QNetworkReply::finished, inFinished, [&] { delete inFinished.data(); });
    QVERIFY(Emulator::waitFor([&] { return inRead.isNull() && inFinished.isNull(); }));
    // The manager has to stay usable after replies vanished from within their own signals, one of
    // them in the middle of its body.
    std::unique_ptr<QNetworkReply> after(m->get(own(url("/ok"))));
    QVERIFY(waitFinished(after.get()));
    QCOMPARE(after->readAll(), QByteArray("fine"));

    // The manager goes inside a finished handler, with an idle connection and a waiting
    // request of its own.
    std::unique_ptr<QNetworkReply> waiting(m->get(own(url("/later"))));
    Watch w(waiting.get());
    // Waits until the emulator holds the request, so that it is really under way when the manager
    // goes.
    QVERIFY(Emulator::waitFor([&] { return !pending.isEmpty(); }));
    QNetworkReply* last = m->get(own(url("/ok")));
    QObject::connect(last, &QNetworkReply::finished, last, [&] {
      // Both replies have to survive their manager: last is still used on the next line, and
      // waiting is checked after the loop.
      m.reset();
      // Deferred, because this reply is still in the middle of emitting finished.
      last->deleteLater();
    });
    QVERIFY(Emulator::waitFor([&] { return !m; }));
    // With the manager gone, the open request must not be left hanging: it finishes exactly once,
    // as cancelled.
    QVERIFY(Emulator::waitFor([&] { return w.finished == 1; }));
    QCOMPARE(waiting->error(), QNetworkReply::OperationCanceledError);
    pending.clear();
  }

 private:
  QUrl url(const char* path, Security s = Security::Tls) const { return url(QString::fromLatin1(path), s); }
  // TLS is the default, so url("/ok") gives an https address at the emulator; tests that want http
  // have to say Plain.
  QUrl url(const QString& path, Security s = Security::Tls) const {
    return emu.url(Role::Api, s).resolved(QUrl(path));
  }

  Emulator emu;
  // Served by /big and compared with what arrives, so it must not change after initTestCase.
  QByteArray big;
  // Holding the streams keeps the requests to /later unanswered; the tests that fill the list
  // clear it, and deletedFromInsideItsSignals relies on finding it empty.
  QList<std::shared_ptr<emu::ResponseStream>> pending;
  int encrypted = 0;
};

MOLVO_TEST_MAIN(TestCurlReply)
#include "tst_curlreply.moc"
