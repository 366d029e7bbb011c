/*
 * Runs the network access manager wrapper against a local emulator and checks the certificate
 * chain check, the tracking of replies, the replacement of a stuck Qt manager and the process-wide
 * stop. One emulator serves the whole run: its routes are set up once, and its list of received
 * requests is emptied before each test function. State also lives outside the objects under test,
 * because the trust set up through TLSConfig in the second test is what later tests connect with.
 * Replies finish in the event loop, so tests start a request, attach their spies, and then spin
 * the loop until a condition holds.
 */
#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "logcapture.h"
#include "testenv.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;
using emu::Security;

namespace {

// Asks the reply for its state instead of waiting for its finished signal, so a reply that is
// already done is not missed. Callers wrap it in QVERIFY so that a timeout ends the test before an
// unfinished reply is read.
bool waitFinished(QNetworkReply* reply, int timeoutMs = 5000) {
  return Emulator::waitFor([reply] { return reply->isFinished(); }, timeoutMs);
}

// The path is parsed as a relative address and resolved against the emulator's base. A query in it
// therefore stays a query; with setPath the question mark would be escaped into the path.
QNetworkRequest at(const Emulator& e, const QString& path, Security s = Security::Tls) {
  return QNetworkRequest(e.url(Role::Api, s).resolved(QUrl(path)));
}

}  // namespace

// The functions run in order: the first one needs a verifier that trusts nothing yet, the last
// one sets the process-wide stopping flag.
class TestMNetworkAccessManager : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // QSignalSpy can store the argument of sslErrors only if its type is known to the meta-type
    // system.
    qRegisterMetaType<QList<QSslError>>();
    // A failure here makes Qt Test skip the test functions, which could do nothing without the
    // emulator.
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    emu.route(Role::Api, "GET", QStringLiteral("/ok"), [](const Request&, Response& r) {
      r.setHeader("X-Answer", "42");
      r.setBody("fine", "text/plain");
    });
    emu.route(Role::Api, "POST", QStringLiteral("/echo"),
              [](const Request& req, Response& r) { r.setBody(req.body, "text/plain"); });
    emu.route(Role::Api, "GET", QStringLiteral("/disabled"),
              [](const Request&, Response& r) { r.setStatus(503, "network ACCESS is disabled"); });
    // Nothing is sent when this handler returns. The deferred stream waits in pending, so the
    // request stays open until a test calls send on it.
    emu.route(Role::Api, "GET", QStringLiteral("/later"),
              [this](const Request&, Response& r) { pending.append(r.defer()); });
  }
  // Qt Test calls this before each test function and each data row, so requestCount covers the
  // current one alone. The routes are kept.
  void init() { emu.clearRequests(); }

  void chainCheckFailsClosed() {
    // Qt trusts the emulator for this request, but the bundle of the chain check is still
    // empty: the connection is refused before any request data leaves.
    LogCapture log;
    MNetworkAccessManager m;
    QNetworkRequest req = at(emu, QStringLiteral("/ok"));
    req.setSslConfiguration(Emulator::clientConfiguration());
    std::unique_ptr<QNetworkReply> reply(m.get(req));
    QVERIFY(waitFinished(reply.get()));
    // This is the error of an aborted reply. A handshake that Qt itself turned down would give
    // SslHandshakeFailedError, so the value shows which of the two checks refused.
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
    QCOMPARE(emu.requestCount(), 0);
    QCOMPARE(log.matching(QStringLiteral("MNAM WARN Certificate chain of 127.0.0.1 refused")).size(), 1);
  }

  void httpsWithTheTestCaSucceeds() {
    // The object ends with this function, but what it set up stays: the tests further down build
    // no TLSConfig and still expect NoError from the emulator.
    TLSConfig config(Emulator::caCertificate().toPem());
    QVERIFY(config.isValid());
    MNetworkAccessManager m;
    std::unique_ptr<QNetworkReply> get(m.get(at(emu, QStringLiteral("/ok"))));
    QVERIFY(waitFinished(get.get()));
    QCOMPARE(get->error(), QNetworkReply::NoError);
    QCOMPARE(get->readAll(), QByteArray("fine"));

    QNetworkRequest echo = at(emu, QStringLiteral("/echo"));
    // Without a content type Qt warns and sends the body as a form.
    echo.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    std::unique_ptr<MNetworkReply> post(m.jpost(echo, "body"));
    // Attaching the spy after the request was started is early enough, because the event loop does
    // not run between the two lines.
    QSignalSpy finished(post.get(), &MNetworkReply::finished);
    QVERIFY(Emulator::waitFor([&] { return finished.count() == 1; }));
    QCOMPARE(post->reply()->readAll(), QByteArray("body"));
    QCOMPARE(post->url(), at(emu, QStringLiteral("/echo")).url());
    QCOMPARE(emu.requestCount(), 2);
    // Index 1 is the POST: the GET of /ok had finished before it was started.
    QCOMPARE(emu.requests().at(1).body, QByteArray("body"));

    std::unique_ptr<MNetworkReply> headers(m.jget(at(emu, QStringLiteral("/ok"))));
    QVERIFY(waitFinished(headers->reply()));
    // The route sets X-Answer and the lookup asks for x-answer, so letter case must not matter
    // here. The listing below is compared exactly and has to hand out the name as it was sent.
    QCOMPARE(headers->header(QStringLiteral("x-answer")), QStringLiteral("42"));
    QStringList names;
    headers->listHeaders([&](const QString& n, const QString&) { names << n; });
    QVERIFY(names.contains(QStringLiteral("X-Answer")));
    // A wrapper with no reply behind it must answer with an empty value instead of following the
    // null pointer.
    QCOMPARE(MNetworkReply(QNetworkRequest(), nullptr).header(QStringLiteral("X-Answer")), QString());
  }

  void untrustedAndExpiredCertificatesAreRefused_data() {
    QTest::addColumn<int>("security");
    // The enum travels through the table as an int, which needs no meta-type of its own, and is
    // cast back in the test.
    QTest::newRow("untrusted") << int(Security::UntrustedTls);
    QTest::newRow("expired") << int(Security::ExpiredTls);
  }
  void untrustedAndExpiredCertificatesAreRefused() {
    QFETCH(int, security);
    // Opens a port for the same role that presents the bad certificate; 0 would mean that
    // listening failed. The path requested is the working /ok route, which leaves the certificate
    // as the reason for a refusal.
    const quint16 port = emu.listen(Role::Api, Security(security));
    QVERIFY(port);
    LogCapture log;
    MNetworkAccessManager m;
    QUrl url = emu.url(Role::Api);
    url.setPort(port);
    url.setPath(QStringLiteral("/ok"));
    std::unique_ptr<MNetworkReply> reply(m.jget(QNetworkRequest(url)));
    // The TLS errors are watched on the inner Qt reply, the end of the request on the wrapper
    // around it.
    QSignalSpy errors(reply->reply(), &QNetworkReply::sslErrors);
    QSignalSpy finished(reply.get(), &MNetworkReply::finished);
    QVERIFY(Emulator::waitFor([&] { return finished.count() > 0; }));
    // The wait above accepts a count above zero, so a wrapper that passes on the end twice, once
    // for the abort and once more, fails here.
    QCOMPARE(finished.count(), 1);
    QVERIFY(reply->reply()->error() != QNetworkReply::NoError);
    QCOMPARE(errors.count(), 1);
    const auto reported = errors.at(0).at(0).value<QList<QSslError>>();
    // One warning per error, then the reply is aborted.
    QCOMPARE(log.matching(QStringLiteral("MNR WARN tls error: [")).size(), reported.size());
    const QSslError::SslError expected = Security(security) == Security::ExpiredTls
                                             ? QSslError::CertificateExpired
                                             : QSslError::UnableToGetLocalIssuerCertificate;
    // One chain can yield several errors, so the expected one is searched for in the list instead
    // of being taken from its first place.
    bool seen = false;
    for (const QSslError& e : reported) seen |= e.error() == expected;
    QVERIFY(seen);
    QCOMPARE(emu.requestCount(), 0);
  }

  void stuckManagerIsReplacedAfterItsLastReply() {
    LogCapture log;
    MNetworkAccessManager m;
    // This request is left unanswered to keep one reply of the old manager alive through the steps
    // below.
    std::unique_ptr<QNetworkReply> slow(m.get(at(emu, QStringLiteral("/later"))));
    QVERIFY(Emulator::waitFor([&] { return !pending.isEmpty(); }));
    // A QPointer turns null when its object is deleted, which is how the test sees the moment the
    // old manager goes.
    QPointer<QNetworkAccessManager> old = slow->manager();

    // Qt's error text carries the server's reason phrase, which here reads like the text of a
    // manager that refuses everything; it is recognised in any letter case.
    // The API key of the address never reaches the log.
    const QNetworkRequest disabled = at(emu, QStringLiteral("/disabled?APIKEY=k3y-not-for-logs"));
    std::unique_ptr<QNetworkReply> refused(m.get(disabled));
    QVERIFY(waitFinished(refused.get()));
    QVERIFY(m.replacementRequested());
    QCOMPARE(log.matching(QStringLiteral("MNAM WARN Detected stuck qnam on : %1 [2]")
                              .arg(at(emu, QStringLiteral("/disabled")).url().toString()))
                 .size(),
             1);
    QCOMPARE(log.matching(QStringLiteral("k3y-not-for-logs")).size(), 0);
    // One trace line for each request started so far: /later and /disabled.
    QCOMPARE(log.matching(QStringLiteral("MNAM TRACE  => ")).size(), 2);

    // Replies of the old manager are alive: a new request still goes to it.
    std::unique_ptr<QNetworkReply> meanwhile(m.get(at(emu, QStringLiteral("/ok"))));
    QCOMPARE(meanwhile->manager(), old.data());
    QVERIFY(waitFinished(meanwhile.get()));
    QCOMPARE(meanwhile->readAll(), QByteArray("fine"));

    // Three replies were tracked up to here. Dropping these two leaves the entry of the slow one,
    // which alone now holds back the replacement.
    refused.reset();
    meanwhile.reset();
    Response done;
    done.setBody("late");
    pending.takeFirst()->send(done);
    QVERIFY(waitFinished(slow.get()));
    QCOMPARE(slow->readAll(), QByteArray("late"));
    // Finished is not enough: the entry goes with the reply object.
    QCOMPARE(m.trackedReplies(), 1);
    QVERIFY(m.replacementRequested());
    slow.reset();
    QCOMPARE(m.trackedReplies(), 0);
    // The last reply is gone and a replacement is requested, yet the manager still exists: the
    // exchange waits for the next request.
    QVERIFY(old);

    std::unique_ptr<QNetworkReply> fresh(m.get(at(emu, QStringLiteral("/ok"))));
    // No event loop turn lies between get and this check, so the old manager is deleted within the
    // call itself, and the request for a replacement is cleared with it.
    QVERIFY(old.isNull());
    QVERIFY(!m.replacementRequested());
    QCOMPARE(log.matching(QStringLiteral("MNAM TRACE Replacing stuck qnam")).size(), 1);
    QVERIFY(waitFinished(fresh.get()));
    QCOMPARE(fresh->error(), QNetworkReply::NoError);  // the new manager keeps the chain check working
  }

  void ownerCanRequestReplacement() {
    MNetworkAccessManager m;
    std::unique_ptr<QNetworkReply> first(m.get(at(emu, QStringLiteral("/ok"))));
    QPointer<QNetworkAccessManager> old = first->manager();
    // Sets the same flag as a recognised error reply. The first reply is still alive, so the next
    // get must stay on the old manager.
    m.setReplacementRequested();
    std::unique_ptr<QNetworkReply> second(m.get(at(emu, QStringLiteral("/ok"))));
    QCOMPARE(second->manager(), old.data());
    // Two live replies for one URL are two entries.
    QCOMPARE(m.trackedReplies(), 2);
    // A reply deleted before it finished is no longer waited for.
    first.reset();
    second.reset();
    QCOMPARE(m.trackedReplies(), 0);
    std::unique_ptr<QNetworkReply> third(m.get(at(emu, QStringLiteral("/ok"))));
    QVERIFY(old.isNull());
    QVERIFY(waitFinished(third.get()));
    QCOMPARE(third->error(), QNetworkReply::NoError);
  }

  void hostAndErrorMatching_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("skips");
    QTest::newRow("the crash host") << MNetworkAccessManager::kCrashReportHost << true;
    QTest::newRow("in capitals") << MNetworkAccessManager::kCrashReportHost.toUpper() << true;
    // Just the whole host name may skip the chain check. A comparison of beginnings would let this
    // row through, a comparison of endings the next one.
    QTest::newRow("as a prefix of another domain")
        << MNetworkAccessManager::kCrashReportHost + ".evil.example" << false;
    QTest::newRow("as a suffix") << QStringLiteral("x") + MNetworkAccessManager::kCrashReportHost << false;
    QTest::newRow("another host") << QStringLiteral("127.0.0.1") << false;
  }
  void hostAndErrorMatching() {
    QFETCH(QString, host);
    QFETCH(bool, skips);
    QCOMPARE(MNetworkAccessManager::skipsChainCheck(host), skips);
    // Capitals and the closing full stop mean that the phrase has to be found inside the text
    // without regard to case. An equality test would miss it.
    QVERIFY(MNetworkAccessManager::isAccessDisabledError(QStringLiteral("NETWORK ACCESS IS DISABLED.")));
    QVERIFY(!MNetworkAccessManager::isAccessDisabledError(QStringLiteral("Connection refused")));
  }

  void lastReferenceHeldByAReplyHandler() {
    // The handler that drops a finished reply holds the last reference to its manager, which
    // therefore goes while the reply is being destroyed: the reply is destroyed once.
    auto manager = std::make_shared<MNetworkAccessManager>();
    // Watches the manager without keeping it alive.
    std::weak_ptr<MNetworkAccessManager> watchManager = manager;
    QNetworkReply* reply = manager->get(at(emu, QStringLiteral("/ok")));
    QPointer<QNetworkReply> watchReply(reply);
    // The lambda owns a copy of the shared pointer, and the connection owns the lambda. Deleting
    // the reply removes the connection, which releases that copy.
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, manager] { reply->deleteLater(); }, Qt::DirectConnection);
    // From here on the copy in the handler is the last reference, so the manager lives exactly as
    // long as the connection.
    manager.reset();
    QVERIFY(Emulator::waitFor([&] { return watchManager.expired(); }));
    QVERIFY(watchReply.isNull());
  }

  void stoppingKeepsEveryEntry() {
    MNetworkAccessManager m;
    // The flag is process-wide and is not taken back, which is why this test has to stay last.
    MNetworkAccessManager::set_stopping();
    QVERIFY(MNetworkAccessManager::stopping());
    std::unique_ptr<QNetworkReply> first(m.get(at(emu, QStringLiteral("/ok"))));
    QPointer<QNetworkAccessManager> old = first->manager();
    QVERIFY(waitFinished(first.get()));
    first.reset();
    // Before the stop, deleting a reply removed its entry; now the entry stays. The requested
    // replacement therefore finds a tracked reply and does not happen, and the second request
    // still goes to the old manager.
    QCOMPARE(m.trackedReplies(), 1);
    m.setReplacementRequested();
    std::unique_ptr<QNetworkReply> second(m.get(at(emu, QStringLiteral("/ok"))));
    QCOMPARE(second->manager(), old.data());
  }

 private:
  Emulator emu;
  // Filled by the /later handler. A test that uses that route must take its stream out again, or
  // the next wait for a non-empty list would succeed before its own request arrived.
  QList<std::shared_ptr<emu::ResponseStream>> pending;
};

MOLVO_TEST_MAIN(TestMNetworkAccessManager)
#include "tst_mnetworkaccessmanager.moc"
