/*
 * Checks how formdata encodes request fields, which names mask::isSecret counts as secret, and
 * what mask::body and mask::header leave readable for the log. The table-driven tests take their
 * rows from the matching _data slot, which Qt Test runs first. The sample secrets are plain words,
 * so a leak shows up as a simple substring of the masked text.
 */
#include <QUrlQuery>

#include "auth/formdata.h"
#include "auth/secretmask.h"
#include "testenv.h"

using namespace mauth;

// How request bodies are encoded and how they appear in the log.
class TestRequestLog : public QObject {
  Q_OBJECT

 private slots:
  void formEncoding() {
    formdata f;
    f.add("redirect_uri", "http://localhost:5/callback");
    f.add("code", "a+b?c%d e");
    f.add("n", 7);
    const QByteArray d = f.data();
    QVERIFY(d.contains("redirect_uri=http://localhost:5/callback"));
    // The plus sign must be escaped, since a form decoder may read a bare one as a space; the real
    // space becomes %20.
    QVERIFY(d.contains("code=a%2Bb%3Fc%25d%20e"));
    QVERIFY(d.endsWith("n=7"));
    QVERIFY(!d.startsWith('&'));
    QCOMPARE(QUrlQuery(QString::fromLatin1(d)).queryItemValue("code", QUrl::FullyDecoded),
             QString("a+b?c%d e"));
    // No fields give an empty body, without a stray separator.
    QCOMPARE(formdata().data(), QByteArray());
  }

  void bodiesAreMasked_data() {
    QTest::addColumn<QByteArray>("body");
    // Text that must survive, so a masker that blanks a whole form or JSON object fails too.
    QTest::addColumn<QString>("kept");
    QTest::newRow("form") << QByteArray("grant_type=password&password=hunter2&client_secret=s3cr&username=u")
                          << "grant_type=password";
    // %5F decodes to an underscore, so an encoded spelling of refresh_token must not let its value
    // through.
    QTest::newRow("form, encoded name") << QByteArray("refresh%5Ftoken=hunter2&x=1") << "x=1";
    QTest::newRow("json, nested")
        << QByteArray(
               "{\"access_token\":\"hunter2\",\"openidcfg\":{\"clientsecret\":\"s3cr\"},"
               "\"expires_in\":300}")
        << "\"expires_in\":300";
    QTest::newRow("json array") << QByteArray("[{\"id_token\":\"hunter2\"}]") << "id_token";
    // Neither a form nor JSON: the log has to contain the word bytes and nothing of the secret.
    QTest::newRow("xml one-time token")
        << QByteArray("<token><authToken>hunter2</authToken></token>") << "bytes";
    QTest::newRow("plain text") << QByteArray("code hunter2") << "bytes";
  }
  void bodiesAreMasked() {
    QFETCH(QByteArray, body);
    QFETCH(QString, kept);
    const QString logged = mask::body(body);
    QVERIFY2(!logged.contains("hunter2"), qPrintable(logged));
    QVERIFY2(!logged.contains("s3cr"), qPrintable(logged));
    QVERIFY2(logged.contains(kept), qPrintable(logged));
  }

  // By rule: a name that no list foresaw is masked as soon as it looks like a secret.
  void secretNamesFollowTheRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("secret");
    QTest::newRow("session_state") << "session_state" << true;
    QTest::newRow("new *_token member") << "device_token" << true;
    QTest::newRow("legacy authToken") << "authToken" << true;
    QTest::newRow("session header") << "X-Client-SessionID" << true;
    QTest::newRow("client secret") << "clientsecret" << true;
    QTest::newRow("code challenge") << "code_challenge" << true;
    QTest::newRow("verifier") << "pkce_verifier" << true;
    QTest::newRow("password") << "new_password" << true;
    QTest::newRow("api key query item") << "APIKEY" << true;
    QTest::newRow("token type") << "token_type" << false;
    QTest::newRow("expiry") << "refresh_expires_in" << false;
    QTest::newRow("provider error") << "error_description" << false;
  }
  void secretNamesFollowTheRule() {
    QFETCH(QString, name);
    QFETCH(bool, secret);
    QCOMPARE(mask::isSecret(name), secret);
    // Ties the name rule to the body masking: device_token as the only JSON key loses its value,
    // token_type keeps it.
    const QString logged = mask::body(QByteArray("{\"") + name.toLatin1() + "\":\"hunter2\"}");
    QCOMPARE(logged.contains("hunter2"), !secret);
  }

  void headersAreMasked() {
    QCOMPARE(mask::header("Authorization", "Bearer hunter2"), mask::masked);
    // HTTP header names ignore case, so the lower-case spelling must be masked as well.
    QCOMPARE(mask::header("authorization", "Bearer hunter2"), mask::masked);
    QCOMPARE(mask::header("User-Agent", "ua"), QString("ua"));
  }
};

MOLVO_TEST_MAIN(TestRequestLog)
#include "tst_requestlog.moc"
