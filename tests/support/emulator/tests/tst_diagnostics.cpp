/*
 * Posts documents to the emulator's diagnostics upload and checks both the HTTP status and the
 * record the emulator keeps. One emulator and one network manager serve the whole class, while the
 * diagnostics state is replaced before each test. Requests go through post(), and status() waits
 * for the reply, reads its code and deletes it.
 */
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "emulator/diagnostics.h"
#include "emulator/emulator.h"
#include "testenv.h"

using emu::Emulator;
using emu::Role;

// The diagnostics upload's checks of its headers, and what it keeps of each document.
class TestDiagnostics : public QObject {
  Q_OBJECT

  Emulator* e = nullptr;
  QNetworkAccessManager* nam = nullptr;

  emu::Diagnostics& diag() { return emu::Diagnostics::of(*e); }

  // The target is already percent-encoded and is joined to the encoded base URL as bytes, so %2F
  // and %23 reach the server unchanged. Key, size and checksum are separate arguments so that each
  // can contradict the body.
  QNetworkReply* post(const QByteArray& target, const QByteArray& body, const QByteArray& key,
                      const QByteArray& size, const QByteArray& md5) {
    QNetworkRequest r(QUrl::fromEncoded(e->url(Role::Api).toEncoded(QUrl::StripTrailingSlash) + target));
    r.setSslConfiguration(Emulator::clientConfiguration());
    r.setRawHeader("x-molvo-crashlogger-apikey", key);
    r.setRawHeader("x-molvo-crashlogger-size", size);
    r.setRawHeader("x-molvo-crashlogger-checksum", md5);
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    return nam->post(r, body);
  }
  // Takes ownership: the reply must not be used afterwards. If it never finishes there is no
  // status attribute and the result is 0, which matches no expected code.
  int status(QNetworkReply* reply) {
    Emulator::waitFor([reply] { return reply->isFinished(); });
    const int s = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete reply;
    return s;
  }

 private slots:
  void initTestCase() {
    e = new Emulator(this);
    QVERIFY(e->start());
    nam = new QNetworkAccessManager(this);
  }
  // Assigning through the reference clears what earlier tests or data rows left, so the counts
  // below start at zero.
  void init() { diag() = emu::Diagnostics(); }

  void checks_data() {
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("sizeDelta");
    QTest::addColumn<bool>("goodMd5");
    QTest::addColumn<int>("expected");
    const QByteArray path = "/diagnostics/upload/ann/logfile/a%2Fb%23c.log";
    // An empty key stands for the emulator's own valid key, which checks() fills in.
    QTest::newRow("accepted") << path << QByteArray() << 0 << true << 200;
    QTest::newRow("wrong key") << path << QByteArray("nope") << 0 << true << 403;
    QTest::newRow("wrong size") << path << QByteArray() << 1 << true << 400;
    QTest::newRow("wrong checksum") << path << QByteArray() << 0 << false << 400;
    QTest::newRow("unknown kind") << QByteArray("/diagnostics/upload/ann/other/a.log") << QByteArray() << 0
                                  << true << 400;
    QTest::newRow("short path") << QByteArray("/diagnostics/upload/ann/a.log") << QByteArray() << 0 << true
                                << 404;
  }
  void checks() {
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, key);
    QFETCH(int, sizeDelta);
    QFETCH(bool, goodMd5);
    QFETCH(int, expected);
    const QByteArray body = "log body";
    const QByteArray md5 =
        QCryptographicHash::hash(goodMd5 ? body : QByteArray("x"), QCryptographicHash::Md5).toHex();
    // The body has 8 bytes, so a delta of 1 declares 9 and must give 400.
    QCOMPARE(status(post(target, body, key.isEmpty() ? diag().apiKey.toLatin1() : key,
                         QByteArray::number(body.size() + sizeDelta), md5)),
             expected);
    // The short path gets 404 and its record is not examined; the other refusals are recorded with
    // their status.
    if (expected == 404) return;
    QCOMPARE(diag().received.size(), 1);
    const auto& doc = diag().received.first();
    QCOMPARE(doc.status, expected);
    QCOMPARE(doc.verified, expected == 200);
    QCOMPARE(doc.body, body);
    QCOMPARE(doc.user, QString("ann"));
    if (expected == 200) QCOMPARE(doc.name, QString("a/b#c.log"));
  }

  void statusAndHold() {
    const QByteArray body = "dump";
    const QByteArray md5 = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    const QByteArray key = diag().apiKey.toLatin1();
    // Key, size and checksum are all valid here, so the 404 can only come from this entry for the
    // file name.
    diag().statusFor.insert("gone.crash", 404);
    QCOMPARE(status(post("/diagnostics/upload/ann/crash/gone.crash", body, key, "4", md5)), 404);

    diag().hold << "slow.crash";
    QNetworkReply* held = post("/diagnostics/upload/ann/crash/slow.crash", body, key, "4", md5);
    // Waiting until the upload is held shows that it arrived; only then does an unfinished reply
    // mean that the answer is being kept back.
    QVERIFY(Emulator::waitFor([this] { return diag().heldCount() == 1; }));
    QTest::qWait(50);
    QVERIFY(!held->isFinished());
    QCOMPARE(diag().release("other.crash"), 0);
    QCOMPARE(diag().release("slow.crash"), 1);
    QCOMPARE(status(held), 200);
    // Both crash uploads are kept, the one answered with 404 as well as the released one.
    QCOMPARE(diag().documents("crash").size(), 2);
  }
};

MOLVO_TEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
