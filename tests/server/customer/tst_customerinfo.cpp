/*
 * Runs the accountinfo poller against an emulated API server: each test sets what the customer
 * endpoint answers, starts or forces a poll, then waits for the record, the callbacks or the
 * request count to change. The emulator and its TLS setup last for the whole run, while init()
 * puts the endpoint, the faults and the poller back before each test. Time comes from a member the
 * tests advance by hand, so the rate limit is checked without real waiting.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "../servertestenv.h"
#include "emulator/customerapi.h"
#include "server/customer/accountinfo.h"
#include "testenv.h"

using emu::CustomerApi;
using emu::Role;

class TestCustomerInfo : public QObject {
  Q_OBJECT

  emu::Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  // Seconds, read by accountinfo through the lambda set in initTestCase(). init() does not reset
  // it, so tests may rely only on differences.
  qint64 clock = 1700000000;

  int posts() { return CustomerApi::of(emu).customerRequests.size(); }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = ServerTest::connect(emu);
    accountinfo::setClock([this] { return clock; });
  }
  void init() {
    CustomerApi::of(emu) = CustomerApi();
    emu.clearFaults();
    accountinfo::reset();
  }

  void withoutAnInstanceNothingHappens() {
    bool ran = false;
    accountinfo::do_when_ready([&ran] { ran = true; });
    accountinfo::force_poll();
    // A callback that must not run cannot be waited for, so a fixed pause gives a wrong one time
    // to show up.
    QTest::qWait(100);
    QVERIFY(!ran);
    QCOMPARE(posts(), 0);
    QVERIFY(accountinfo::email().isEmpty());
  }

  void theFirstAnswerFillsTheRecordAndReleasesWaiters() {
    MWSettings::instance()->setLanguage(QStringLiteral("nb"));
    // Only the third entry is delivered: the first two have no text, and "B" and the number 17
    // after it produce no further message.
    QJsonArray messages{QJsonObject(), QJsonObject{{"localized_message", ""}},
                        QJsonObject{{"localized_message", "A"}, {"localized_title", "T"}},
                        QJsonObject{{"localized_message", "B"}}, 17};
    CustomerApi::of(emu).messages = messages;
    accountinfo::start_polling();
    int early = 0;
    accountinfo::do_when_ready([&early] { ++early; });
    QList<accountinfo::message> got;
    accountinfo::onMessage([&got](accountinfo::message m) { got << m; });
    QTRY_COMPARE(early, 1);
    QCOMPARE(accountinfo::email(), emu.account().user.email);
    QCOMPARE(accountinfo::brand(), QStringLiteral("CUST"));  // "MOLVOCLOUD" is stored as the main brand
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().text, QStringLiteral("A"));
    QCOMPARE(got.first().title, QStringLiteral("T"));
    const QJsonObject body = QJsonDocument::fromJson(CustomerApi::of(emu).customerRequests.first().body).object();
    QCOMPARE(body.value(QStringLiteral("language")).toString(), QStringLiteral("NORWEGIAN"));
    // Once ready, a new waiter runs on the next pass of the event loop.
    int late = 0;
    accountinfo::do_when_ready([&late] { ++late; });
    QCOMPARE(late, 0);
    QTRY_COMPARE(late, 1);
    QCOMPARE(early, 1);
  }

  void unreadableAnswersChangeNothing_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("status");
    QTest::newRow("not json") << int(CustomerApi::NotJson) << 0;
    QTest::newRow("server error") << int(CustomerApi::Normal) << 500;
  }
  void unreadableAnswersChangeNothing() {
    QFETCH(int, answer);
    QFETCH(int, status);
    CustomerApi::of(emu).answer = CustomerApi::Answer(answer);
    // Status 0 means no fault is installed; that row fails through its body instead.
    if (status) emu.failOn(Role::Api, "POST", QStringLiteral("/customer/v2/get_customer"), emu::Fault::withStatus(status));
    accountinfo::start_polling();
    bool ran = false;
    accountinfo::do_when_ready([&ran] { ran = true; });
    QTRY_COMPARE(emu.requests(Role::Api, QStringLiteral("/customer/v2/get_customer")).size(), 1);
    // The request is recorded before its reply has been handled, so the checks wait a little
    // longer.
    QTest::qWait(200);
    QVERIFY(!ran);
    QVERIFY(accountinfo::brand().isEmpty());  // unknown, not "no brand"
    QVERIFY(accountinfo::email().isEmpty());
    emu.clearRequests();
  }

  void aReplyWithoutBrandingKeepsTheBrand() {
    accountinfo::start_polling();
    QTRY_COMPARE(accountinfo::brand(), QStringLiteral("CUST"));
    CustomerApi::of(emu).answer = CustomerApi::NoBranding;
    CustomerApi::of(emu).brandCode = QStringLiteral("molvocloud");
    const QString email = emu.account().user.email;
    // The changed address marks the second reply as processed. Without it, an unchanged brand
    // could just mean that the reply had not arrived yet.
    emu.account().user.email = QStringLiteral("new@example.invalid");
    accountinfo::force_poll();
    QTRY_COMPARE(accountinfo::email(), QStringLiteral("new@example.invalid"));
    QCOMPARE(accountinfo::brand(), QStringLiteral("CUST"));
    CustomerApi::of(emu).answer = CustomerApi::Normal;
    accountinfo::force_poll();
    QTRY_COMPARE(accountinfo::brand(), QStringLiteral("molvocloud"));  // renamed only in capitals
    // The account belongs to the shared emulator and init() does not restore it.
    emu.account().user.email = email;
  }

  // After a good answer the last poll counts as 30 s before it: a restart polls 30 s later.
  void startPollingIsRateLimited() {
    accountinfo::start_polling();
    QTRY_COMPARE(posts(), 1);
    // posts() rises when the request arrives; the pause lets the answer be handled before the
    // clock moves. With the last poll counted 30 s back, 20 s later makes 50 s, which is too
    // early, and 30 s later makes 60 s, which polls.
    QTest::qWait(50);
    clock += 20;
    accountinfo::start_polling();
    QTest::qWait(100);
    QCOMPARE(posts(), 1);
    clock += 10;
    accountinfo::start_polling();
    QTRY_COMPARE(posts(), 2);
  }

  void languageTable_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("sv") << "sv" << "SWEDISH";
    QTest::newRow("cs") << "cs" << "ENGLISH";
    QTest::newRow("sr") << "sr" << "ENGLISH";
    // Codes without a name of their own, here cs, sr and es, fall back to ENGLISH.
    QTest::newRow("es") << "es" << "ENGLISH";
  }
  void languageTable() {
    QFETCH(QString, code);
    MWSettings::instance()->setLanguage(code);
    QTEST(toLanguage(), "name");
  }
};

MOLVO_TEST_MAIN(TestCustomerInfo)
#include "tst_customerinfo.moc"
