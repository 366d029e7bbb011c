/*
 * Drives the token store through its whole path against a local emulator. A case calls Get with a
 * receiver object and a callback; the store asks the fixture for an access token, uses it as
 * bearer for a createToken request, and passes the outcome to the callbacks from the event loop.
 * One store serves the whole run, so init puts the user name, the fixture's mode, the faults and
 * the recorded requests back before each case. The callbacks made by into() append to a list, and
 * the case waits for that list to grow. Two cases parse tokens from XML without the store.
 */
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include "../common/logcapture.h"
#include "common/mnetworkreply.h"
#include "common/tlsconfig.h"
#include "common/util.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "emulator/oidcprovider.h"
#include "protocol/core/mftp.h"
#include "protocol/core/tokenstore.h"
#include "testenv.h"
#include "tokenfixture.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;

namespace {

// Both are milliseconds. The store looks at its waiting request once per tick and gives up when
// the deadline has passed, so the waits and bounds below are counted in these two.
constexpr int kTick = 100;
constexpr int kDeadline = 1000;

struct Answer {
  MToken token;
  Error err;
  // Time of the callback on the clock the deadline case also reads. It stays 0 where an Answer is
  // built from just a token and an error.
  qint64 at = 0;
};

}  // namespace

class TestTokenStore : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  // The store gets a lambda that reads this member, so a case can change the user without creating
  // the store again.
  QString user = QStringLiteral("tester");
  // Receivers are told apart by their address; these objects need no behaviour.
  QObject a, b, c;

  // Matches the route with any user name in it, and counts from the last clearRequests.
  QList<Request> tokenRequests() const {
    return emu.requests(Role::Api, QStringLiteral("/rest/token/{user}/createToken"));
  }

  // The callback keeps the bare pointer, so the list has to outlive each call that the store may
  // still make.
  TokenStore::Callback into(QList<Answer>* list) {
    return [list](MToken t, Error e) { list->append({t, e, Util::getmolvotimeofdayms()}); };
  }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    qputenv("MOLVO_HOST_API", emu.hostAndPort(Role::Api).toUtf8());
    TokenFixture::get().install();
    // The web login token endpoint accepts the account's access tokens.
    TokenFixture::get().token = emu::OidcProvider::of(emu).issueLegacyToken(user).toLatin1();
    Mftp::set_useragent("Token test");
    TokenStore::setTimings(kTick, kDeadline);
    // The second hook is handed the network request and leaves it untouched.
    TokenStore::Create([this] { return user; }, [](QNetworkRequest&) {});
    QVERIFY(TokenStore::Get());
  }
  void init() {
    emu.clearRequests();
    emu.clearFaults();
    user = QStringLiteral("tester");
    TokenFixture::get().mode = TokenFixture::Grant;
  }

  void threeReceiversShareOneRequest() {
    // Set up before the first Get, so that the search for the token at the end covers the whole
    // exchange.
    LogCapture log;
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    TokenStore::Get()->Get(&b, into(&got));
    TokenStore::Get()->Get(&c, into(&got));
    QVERIFY(got.isEmpty());  // never inside Get
    QTRY_COMPARE(got.size(), 3);
    QCOMPARE(tokenRequests().size(), 1);
    const Request r = tokenRequests().first();
    QCOMPARE(r.target, QByteArray("/rest/token/tester/createToken"));
    QCOMPARE(r.header("Authorization"), "Bearer " + TokenFixture::get().token);
    QCOMPARE(r.header("User-Agent"), QByteArray("Token test"));
    const QString issued = got.first().token.toString();
    QVERIFY(!issued.isEmpty());
    // Shows that the token was issued by the emulator, and did not come from the fixture or from
    // an earlier state.
    QVERIFY(emu::OidcProvider::of(emu).secrets().contains(issued));
    for (const Answer& x : got) {
      QCOMPARE(x.err.type(), Error::NoError);
      QVERIFY(x.token.isValid());
      QCOMPARE(x.token.toString(), issued);
    }
    // The token is a secret and may not turn up in a log line.
    for (const QString& line : log.lines()) QVERIFY2(!line.contains(issued), qPrintable(line));
  }

  void aReceiverJoinsTheRequestInFlight() {
    emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"), emu::Fault::slow(300));
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    // Waits until the first request has reached the emulator. Its slow answer then leaves time for
    // the second Get to arrive while it is in flight.
    QVERIFY(emu.waitForRequests(1));
    TokenStore::Get()->Get(&b, into(&got));
    QTRY_COMPARE(got.size(), 2);
    // Leaves three ticks for a surplus callback or request to show up before the counts are taken.
    QTest::qWait(3 * kTick);
    QCOMPARE(got.size(), 2);
    QCOMPARE(tokenRequests().size(), 1);
  }

  void duplicatesAndRepeats() {
    LogCapture log;
    QList<Answer> first, second;
    TokenStore::Get()->Get(&a, into(&first));
    // Before the request goes out, a second Get for the same receiver loses and the first callback
    // stays. Once it is in flight the rule is the reverse, as the second half shows.
    TokenStore::Get()->Get(&a, into(&second));  // still waiting: dropped
    QTRY_COMPARE(first.size(), 1);
    QTest::qWait(2 * kTick);
    QCOMPARE(second.size(), 0);
    QCOMPARE(log.matching(QStringLiteral("TStore WARN Duplicate token request : ")).size(), 1);

    // Asking again while in flight replaces the callback: only the newer one is called.
    emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"), emu::Fault::slow(300));
    QList<Answer> older, newer;
    TokenStore::Get()->Get(&a, into(&older));
    // Two, because the request of the first half is still counted.
    QVERIFY(emu.waitForRequests(2));
    TokenStore::Get()->Get(&a, into(&newer));
    QTRY_COMPARE(newer.size(), 1);
    QTest::qWait(2 * kTick);
    QCOMPARE(older.size(), 0);
  }

  void withoutUserNameNothingIsSent() {
    user.clear();
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    TokenStore::Get()->Get(&b, into(&got));
    QTRY_COMPARE(got.size(), 2);
    // Both receivers hear the error, though no request left the store.
    for (const Answer& x : got) QCOMPARE(x.err.message(), QStringLiteral("No username detected"));
    QCOMPARE(tokenRequests().size(), 0);
    user = QStringLiteral("tester");
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 3);
    QCOMPARE(tokenRequests().size(), 1);
  }

  void userNameIsOnePathSegment() {
    user = QStringLiteral("a/../b c");
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 1);
    const QList<Request> all = emu.requests(Role::Api);
    QCOMPARE(all.size(), 1);
    // A slash becomes %2F and a blank %20, while dots need no encoding. Left as they are, the
    // slashes would split the name into segments, and ".." would climb out of its place in the
    // path.
    QCOMPARE(all.first().target, QByteArray("/rest/token/a%2F..%2Fb%20c/createToken"));
  }

  void silentServerIsAbortedAtTheDeadline() {
    emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"), emu::Fault::stall());
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    QVERIFY(emu.waitForRequests(1));
    // Taken after the emulator has seen the request, hence a little later than the store began
    // counting. The lower bound gives way by one tick for that: 1000 - 100 = 900 ms, and the upper
    // one is 1000 + 10 * 100 = 2000 ms.
    const qint64 sent = Util::getmolvotimeofdayms();
    QTRY_VERIFY_WITH_TIMEOUT(got.size() == 1, 5000);
    QVERIFY(got.first().err.type() != Error::NoError);
    // Checked on the tick: between the deadline and a few ticks after it.
    QVERIFY2(got.first().at - sent >= kDeadline - kTick, qPrintable(QString::number(got.first().at - sent)));
    QVERIFY2(got.first().at - sent < kDeadline + 10 * kTick,
             qPrintable(QString::number(got.first().at - sent)));
    // The store works on.
    emu.clearFaults();
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.last().err.type(), Error::NoError);
  }

  void failedAnswerHandsOutTheEarlierToken() {
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 1);
    const MToken earlier = got.first().token;
    QVERIFY(earlier.isValid());
    emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"),
               emu::mfs::statusFault(500));
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.last().err.type(), Error::UnkownError);
    QVERIFY(!got.last().err.message().isEmpty());
    // The error and a usable token arrive together, so a receiver has to look at the error to know
    // that the token is not new.
    QCOMPARE(got.last().token, earlier);
  }

  void tokenServiceFailureAndSilence() {
    LogCapture log;
    TokenFixture::get().mode = TokenFixture::Fail;
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    TokenStore::Get()->Get(&b, into(&got));
    QTRY_COMPARE(got.size(), 2);
    for (const Answer& x : got) {
      QCOMPARE(x.err.message(), QStringLiteral("token service says no"));
      // Unlike a failed createToken answer, a failure of the token service comes with no earlier
      // token.
      QVERIFY(!x.token.isValid());
    }
    QCOMPARE(log.matching(QStringLiteral("TStore WARN Error getting token : token service says no")).size(),
             1);

    // A token service that never answers: the receivers hear of it, and the next Get starts afresh.
    TokenFixture::get().mode = TokenFixture::Silent;
    got.clear();
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_VERIFY_WITH_TIMEOUT(got.size() == 1, 5000);
    QCOMPARE(got.first().err.type(), Error::Timeout);
    TokenFixture::get().mode = TokenFixture::Grant;
    TokenStore::Get()->Get(&a, into(&got));
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(got.last().err.type(), Error::NoError);
    // Counts the whole case: the failed and the silent attempt sent nothing to the emulator.
    QCOMPARE(tokenRequests().size(), 1);
  }

  void aCallbackMayAskAgain() {
    QList<Answer> got;
    TokenStore::Get()->Get(&a, [&](MToken t, Error e) {
      got.append({t, e});
      // The store must have let go of this receiver before it calls back; otherwise this Get would
      // be dropped as a duplicate and the second answer would not come.
      TokenStore::Get()->Get(&a, into(&got));
    });
    QTRY_COMPARE(got.size(), 2);
    QCOMPARE(tokenRequests().size(), 2);
  }

  void readingTokens_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("user");
    QTest::newRow("answer") << QByteArray("<token>\n<authToken>T1</authToken><username>u</username></token>")
                            << true << "T1"
                            << "u";
    QTest::newRow("compact answer keeps both")
        << QByteArray("<token><username>u</username><authToken>T2</authToken></token>") << true << "T2"
        << "u";
    // Valid means that the document was read to its end without an error, not that it held a
    // token. The next row is the opposite: invalid, with the token T3 kept.
    QTest::newRow("no authToken") << QByteArray("<token>\n<username>u</username></token>") << true << ""
                                  << "u";
    QTest::newRow("not well-formed") << QByteArray("<token><authToken>T3</authToken>") << false << "T3"
                                     << "";
    // The root is called r here, so its name doesn't matter to the reader.
    QTest::newRow("later elements win")
        << QByteArray("<r><authToken>A</authToken><authToken>B</authToken></r>") << true << "B"
        << "";
  }
  void readingTokens() {
    QFETCH(QByteArray, xml);
    QFETCH(bool, valid);
    QFETCH(QString, token);
    QFETCH(QString, user);
    QXmlStreamReader reader(xml);
    const MToken t(&reader);
    QCOMPARE(t.isValid(), valid);
    QCOMPARE(t.toString(), token);
    QCOMPARE(t.username(), user);
    // The same for each row, even the broken one: it doesn't come from the document.
    QCOMPARE(t.ttl(), 1799);
  }

  // A token answer that never ends is cut off at its limit, and every receiver hears why.
  void endlessTokenAnswerEndsWithItsError() {
    emu.failOn(Role::Api, "GET", QStringLiteral("/rest/token/{user}/createToken"),
               emu::Fault::endless(200, "application/xml", "<token><authToken>"));
    // The limit must be what ends it, not the deadline: on a slow machine the answer may take
    // longer than the short deadline of the other cases to pass it.
    TokenStore::setTimings(kTick, 60000);
    // A failing check returns from the method at once. The guard still brings the short deadline
    // back, on which the other cases depend.
    const auto restore = qScopeGuard([] { TokenStore::setTimings(kTick, kDeadline); });
    QList<Answer> got;
    TokenStore::Get()->Get(&a, into(&got));
    TokenStore::Get()->Get(&b, into(&got));
    QTRY_COMPARE_WITH_TIMEOUT(got.size(), 2, 20000);
    for (const Answer& answer : got) {
      QCOMPARE(
          answer.err.message(),
          QStringLiteral("The answer from 127.0.0.1 passed its limit of %1 bytes").arg(ReplyLimit::Token));
    }
    QCOMPARE(tokenRequests().size(), 1);
  }

  void expiry() {
    QXmlStreamReader reader(QByteArray("<token>\n<authToken>T</authToken></token>"));
    const MToken t(&reader);
    const qint64 now = Util::getmolvotimeofdayms();
    // The second argument is the moment the token's age is counted from, and the limit lies at
    // 300000 ms, whatever ttl says. An age of 299950 ms passes and one of 300051 ms does not; the
    // 50 ms leave room for the time between the two clock readings.
    QVERIFY(!MToken::expired(t, now - 300000 + 50));
    QVERIFY(MToken::expired(t, now - 300001 - 50));
    // A default token counts as expired even with an age of zero.
    QVERIFY(MToken::expired(MToken(), now));
    QXmlStreamReader other(QByteArray("<x><authToken>T</authToken><username>z</username></x>"));
    // Equality goes by the token text: the user name z on one side makes no difference.
    QVERIFY(MToken(&other) == t);
  }
};

MOLVO_TEST_MAIN(TestTokenStore)
#include "tst_tokenstore.moc"
