/*
 * Pins down how tokens, registrations, provider configs, discovery documents and error replies are
 * read from JSON, and what they write back. Most tests build a record from a small body, then
 * check its fields, derived values or serialized form; no request is sent. Wrongly typed values
 * fall back to a default instead of being converted. Provider settings and the allowed bearer
 * hosts are set through static calls, not on the token under test.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>

#include "auth/error.h"
#include "auth/openidcconfig.h"
#include "auth/providersettings.h"
#include "auth/registration.h"
#include "auth/token.h"
#include "common/util.h"
#include "testenv.h"

using namespace mauth;

namespace {
QByteArray json(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
// Input that does not parse, or whose top level is not an object, gives an empty object.
QJsonObject parse(const QByteArray& b) { return QJsonDocument::fromJson(b).object(); }
}  // namespace

class TestRecords : public QObject {
  Q_OBJECT

 private slots:
  void tokenTimesAreRecomputedAndSixtyFourBit() {
    const qint64 future = qint64(5000000000);  // past 2038
    // The stored expires_at of 12 must lose to created_at + expires_in, 5000000000 + 300 =
    // 5000000300. JSON numbers are doubles, which hold integers of this size exactly.
    token t(json({{"access_token", "a"},
                  {"refresh_token", "r"},
                  {"created_at", double(future)},
                  {"expires_in", 300},
                  {"expires_at", 12}}));
    QCOMPARE(t.createdat(), future);
    QCOMPARE(t.expires_at, future + 300);
    QVERIFY(!t.expired());
  }

  void tokenNumbersOfOtherTypesAreIgnored_data() {
    QTest::addColumn<QJsonValue>("expiresIn");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("digits as string") << QJsonValue("300") << qint64(0);
    // A fraction is rejected outright, giving 0, not cut down to 300.
    QTest::newRow("fraction") << QJsonValue(300.5) << qint64(0);
    QTest::newRow("whole number") << QJsonValue(300) << qint64(300);
    // 2^40 cut to its low 32 bits would be 0, so this row catches a narrowing conversion.
    QTest::newRow("beyond 32 bits") << QJsonValue(double(1ll << 40)) << qint64(1ll << 40);
  }
  void tokenNumbersOfOtherTypesAreIgnored() {
    QFETCH(QJsonValue, expiresIn);
    QFETCH(qint64, expected);
    token t(json({{"access_token", "a"}, {"refresh_token", "r"}, {"expires_in", expiresIn}}));
    QCOMPARE(t.expiresin(), expected);
  }

  void tokenExpiryUsesTheMargin() {
    const qint64 now = Util::getmolvotimeofday();
    token fresh(json({{"access_token", "a"}, {"refresh_token", "r"}, {"expires_in", 300}}));
    // Without created_at the token is stamped with the current time; one second of slack covers a
    // clock tick between the two readings.
    QVERIFY(qAbs(fresh.createdat() - now) <= 1);
    QVERIFY(!fresh.expired());
    token near(json({{"access_token", "a"},
                     {"refresh_token", "r"},
                     {"created_at", double(now - 280)},
                     {"expires_in", 300}}));
    QVERIFY(near.expired());  // 20 s left is inside the 30 s margin
    fresh.force_expire();
    QVERIFY(fresh.expired());
    QVERIFY(fresh.toString().startsWith("token expires in"));

    // Without a refresh token the record is invalid, and an invalid token counts as expired even
    // though its 300 seconds have just begun.
    token half(json({{"access_token", "a"}, {"expires_in", 300}}));
    QVERIFY(!half.isValid());
    QVERIFY(half.expired());
    QCOMPARE(half.toString(), QString("Invalid token"));
    QCOMPARE(half.must_refresh_in(), QString("Invalid token. cannot refresh"));
  }

  void tokenRoundTripKeepsEverythingButScope() {
    auto cfg = std::make_shared<openidcconfig>("https://id/x", "/callback", "desktop", "s3");
    cfg->ptr = std::make_shared<identityobj>();
    cfg->ptr->token_endpoint = "https://id/token";
    token t(json({{"access_token", "a"},
                  {"refresh_token", "r"},
                  {"id_token", "i"},
                  {"scope", "openid"},
                  {"token_type", "Bearer"},
                  {"session_state", "ss"},
                  {"expires_in", 60},
                  {"refresh_expires_in", 1800},
                  {"created_at", 1000}}));
    t.mUsername = "user";
    t.openidcfg = cfg;
    // The token and its config share one discovery document here, and the refresh address read
    // back below comes from its token_endpoint.
    t.identity = cfg->ptr;
    t.reg = std::make_shared<registration>();
    t.reg->client_id = "c";
    token back(t.toData());
    // Comparing the serialized bytes covers all written fields at once. Scope is not among them,
    // so it needs its own check on the restored token.
    QCOMPARE(back.toData(), t.toData());
    QVERIFY(back.scope.isEmpty());
    QCOMPARE(back.username(), QString("user"));
    QCOMPARE(back.refresh_url(), QUrl("https://id/token"));
    QCOMPARE(back.openidcfg->clientsecret, QString("s3"));
    QCOMPARE(back.reg->clientid(), QString("c"));

    // A default token writes its four numbers even when they are zero, while empty strings and
    // absent nested records leave no key. QJsonObject returns its keys sorted, hence the
    // alphabetical list.
    const QJsonObject empty = parse(token().toData());
    QCOMPARE(empty.keys(), (QStringList{"created_at", "expires_at", "expires_in", "refresh_expires_in"}));
  }

  void refreshUrlOfAnEmptyEndpointIsEmpty() {
    token t;
    // A document that is present but names no endpoint gives an empty address; the API host is
    // used when there is no document at all, as the next test shows.
    t.identity = std::make_shared<identityobj>();
    QVERIFY(t.refresh_url().isEmpty());
  }

  // A legacy token carries no discovery document; its refresh goes to the service's API host.
  void refreshUrlWithoutDocumentIsTheApiHost() {
    providersettings s = providersettings::defaults();
    s.apihost = "https://api.example.test";
    providersettings::set(s);
    QCOMPARE(token().refresh_url(), QUrl("https://api.example.test/auth/v1/token"));
  }

  // The same rule as for trusting a provider address: https, or plain http on loopback only.
  void bearerOnlyOnSecureAddressesOfAllowedHosts_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("sent");
    QTest::newRow("configured https") << "https://api.example.test/x" << true;
    // Host names are case-insensitive, and QUrl lowercases the host as it parses.
    QTest::newRow("configured, other case") << "https://API.Example.test/x" << true;
    QTest::newRow("configured over http") << "http://api.example.test/x" << false;
    QTest::newRow("foreign host") << "https://evil.test/x" << false;
    // The host begins with the allowed name but belongs to another domain, so a prefix comparison
    // would wrongly send the token.
    QTest::newRow("suffix trick") << "https://api.example.test.evil.test/x" << false;
    QTest::newRow("loopback https") << "https://127.0.0.1:4443/x" << true;
    QTest::newRow("loopback http") << "http://127.0.0.1:4443/x" << true;
    QTest::newRow("localhost http") << "http://localhost:4443/x" << true;
    // Loopback relaxes the rule for http alone, not for other schemes.
    QTest::newRow("loopback ftp") << "ftp://127.0.0.1/x" << false;
  }
  void bearerOnlyOnSecureAddressesOfAllowedHosts() {
    QFETCH(QString, url);
    QFETCH(bool, sent);
    token::allowBearerHost("api.example.test");
    token t;
    t.access_token = "a1";
    QNetworkRequest req{QUrl(url)};
    // The stale header shows that a refused address does not just skip writing: an Authorization
    // value already on the request must be gone as well. For an accepted address it is replaced.
    req.setRawHeader("Authorization", "Bearer stale");
    t.writeHeader(&req);
    QCOMPARE(req.rawHeader("Authorization"), sent ? QByteArray("Bearer a1") : QByteArray());
  }

  void prettyPrintIsAFingerprint() {
    token t;
    t.refresh_token = "secret-refresh";
    // The output has 40 characters although the refresh token has 14, and no part of the secret
    // may show in it.
    QCOMPARE(t.pretty_print().size(), 40);
    QVERIFY(!t.pretty_print().contains("secret"));
  }

  void errorFromProviderReplies_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty object") << QByteArray("{}") << 0 << "success";
    QTest::newRow("not JSON is a failure")
        << QByteArray("<html>bad gateway</html>") << 3 << "reply is not a JSON object";
    QTest::newRow("empty body is a failure") << QByteArray() << 3 << "reply is not a JSON object";
    // The presence of the key decides, not its value: a null error is still a failure, with an
    // empty message, whereas the empty object above is a success.
    QTest::newRow("null error") << QByteArray("{\"error\":null}") << 4 << "";
    // The message comes from the error code; the description "d" does not appear in it.
    QTest::newRow("provider error") << QByteArray("{\"error\":\"invalid_grant\",\"error_description\":\"d\"}")
                                    << 4 << "invalid_grant";
    QTest::newRow("two factor") << QByteArray("{\"error\":\"invalid_client_or_otp_missing_or_wrong\"}") << 5
                                << "two_factor_auth_required";
    // The two-factor code is matched exactly, so the upper-case form stays an ordinary provider
    // error and keeps its text.
    QTest::newRow("two factor, wrong case")
        << QByteArray("{\"error\":\"INVALID_CLIENT_OR_OTP_MISSING_OR_WRONG\"}") << 4
        << "INVALID_CLIENT_OR_OTP_MISSING_OR_WRONG";
  }
  void errorFromProviderReplies() {
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QString, message);
    const auto e = error::fromData(body);
    QCOMPARE(int(e->type()), kind);
    QCOMPARE(e->message(), message);
  }

  void timeoutErrorIsAFailure() {
    const error e(true);
    QVERIFY(!e.success());
    QVERIFY(e.isTimeout());
    QVERIFY(!error::success(std::make_shared<error>(true)));
    QVERIFY(error::success(std::make_shared<error>()));
    // A null pointer counts as failure, so a caller that received no error object does not mistake
    // that for success.
    QVERIFY(!error::success(std::shared_ptr<error>()));
  }

  void registrationJson() {
    auto r = registration::create(json({{"client_id", "abc"},
                                        {"client_secret", "s"},
                                        {"grant_types", QJsonArray{"a", 5}},
                                        {"registration_client_uri", "/clients/abc/abc"}}));
    QVERIFY(r->isValid());
    // The number 5 becomes an empty string and keeps its place, so the list stays as long as the
    // array.
    QCOMPARE(r->grant_types, (std::vector<QString>{"a", ""}));
    // The client id ends the address twice, and the repeated part is dropped: /clients/abc/abc
    // becomes /clients/abc.
    QCOMPARE(r->client_registration_client_uri(), QString("/clients/abc"));
    // The default of -1 tells a missing key from a written zero; the expiry is written although
    // the input had none.
    QCOMPARE(parse(r->toData()).value("client_secret_expires_at").toInt(-1), 0);
    // Unreadable input still yields an object, so callers test validity and not the pointer.
    QVERIFY(!registration::create("not json")->isValid());
  }

  void registrationUriKeptUnlessRepeated_data() {
    QTest::addColumn<QString>("uri");
    QTest::newRow("once") << "/clients/abc";
    // The id occurs twice here too, but not as two neighbouring parts at the end, so nothing is
    // cut.
    QTest::newRow("second would be the first part") << "abc/clients/abc";
    QTest::newRow("other") << "/abc/clients/x";
  }
  void registrationUriKeptUnlessRepeated() {
    QFETCH(QString, uri);
    registration r;
    r.client_id = "abc";
    r.registration_client_uri = uri;
    QCOMPARE(r.client_registration_client_uri(), uri);
  }

  void configJson() {
    openidcconfig c(QJsonObject{{"url", "https://x"},
                                {"clientid", "desktop"},
                                {"port", "8080"},
                                {"loaded", 1},
                                {"ptr", QJsonArray{}}});
    // Each of these three values has the wrong JSON type: a string for the port, a number for the
    // flag and an array for the document. They are read as 0, false and null.
    QCOMPARE(c.port, 0);
    QVERIFY(!c.loaded);
    QVERIFY(!c.ptr);
    // The port and the flag are written even at their defaults; empty strings and a null document
    // are left out.
    QCOMPARE(c.toJSON().keys(), (QStringList{"clientid", "loaded", "port", "url"}));
    QCOMPARE(openidcconfig(QJsonObject{{"port", 8080}}).port, 8080);
    QCOMPARE(openidcconfig(QJsonObject{{"port", 8080.5}}).port, 0);
    QVERIFY(!openidcconfig("u", "/callback", "desktop").toJSON().contains("clientsecret"));

    openidcconfig full("u", "/callback", "desktop", "sec");
    full.port = 5;
    full.code_verifier = "v";
    full.ptr = identityobj::create("{\"token_endpoint\":\"https://t\"}");
    openidcconfig back(QJsonDocument::fromJson(full.toDATA()).object());
    // Equal bytes show that the secret, the verifier and the nested document survive the trip.
    QCOMPARE(back.toDATA(), full.toDATA());
  }

  void identityDocument() {
    auto d = identityobj::create(json({{"scopes_supported", QJsonArray{"openid", "", "offline_access", 5}},
                                       {"response_types_supported", QJsonArray{"id_token", "code"}},
                                       {"issuer", 7}}));
    // Blank entries are skipped and the rest joined with an encoded space, ready for a query
    // string. The stored list still has all four entries, the number 5 included.
    QCOMPARE(d->scopes(), QString("openid%20offline_access"));
    QCOMPARE(d->scopes_supported.size(), size_t(4));
    // The value "code" is preferred although it is listed second.
    QCOMPARE(d->response_type(), QString("code"));
    QVERIFY(d->issuer.isEmpty());
    for (const QByteArray& junk : {QByteArray(), QByteArray("[]"), QByteArray("{bad")}) {
      const QJsonObject o = identityobj::create(junk)->toJSON();
      // Even an empty document writes three keys, so the result for unusable input is a default
      // object and not a null pointer.
      QCOMPARE(o.size(), 3);
      QCOMPARE(o.value("claims_parameter_supported"), QJsonValue(false));
    }
    // The key set comes from the standard key, and goes out under it; a document stored under
    // the old name still reads.
    const auto keys = identityobj::create("{\"jwks_uri\":\"https://p/certs\"}");
    QCOMPARE(keys->mwks_uri, QString("https://p/certs"));
    QCOMPARE(keys->toJSON().value("jwks_uri").toString(), QString("https://p/certs"));
    QVERIFY(!keys->toJSON().contains("mwks_uri"));
    QCOMPARE(identityobj::create("{\"mwks_uri\":\"https://p/old\"}")->mwks_uri, QString("https://p/old"));
    // With no "code" on offer the first entry is taken.
    QCOMPARE(identityobj::create("{\"response_types_supported\":[\"id_token\",\"token\"]}")->response_type(),
             QString("id_token"));
    // The provider's own spelling is returned, not a lowercased one.
    QCOMPARE(identityobj::create("{\"response_types_supported\":[\"CODE\"]}")->response_type(),
             QString("CODE"));
    QCOMPARE(identityobj().response_type(), QString());
    QCOMPARE(join_vec({"a", "b"}), QString("a, b"));
    // Unlike the scope list, this join keeps empty items, so two of them leave just the separator.
    QCOMPARE(join_vec({"", ""}), QString(", "));
  }
};

MOLVO_TEST_MAIN(TestRecords)
#include "tst_records.moc"
