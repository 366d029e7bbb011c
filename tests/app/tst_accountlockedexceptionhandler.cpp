/*
 * Checks how the account lock handler polls the file service and when it stops. The emulator
 * answers from the queue in answers, init gives each test a new handler with a 100 ms poll, and
 * the tests count the requests that arrived. Handler and tests share the account data and the
 * locked mark in the static ApplicationState, so init sets both again before each test.
 */
#include <QSignalSpy>

#include "app/accountlockedexceptionhandler.h"
#include "common/tlsconfig.h"
#include "emulator/emulator.h"
#include "emulator/mfsconventions.h"
#include "protocol/core/mftp.h"
#include "server/applicationstate.h"
#include "testenv.h"
#include "tokenfixture.h"

using emu::Emulator;
using emu::Request;
using emu::Response;
using emu::Role;

// The lock check against the emulator's file service, polled every 100 ms.
class TestAccountLockedExceptionHandler : public QObject {
  Q_OBJECT

  Emulator emu;
  std::unique_ptr<TLSConfig> tls;
  QList<QByteArray> answers;  // bodies of the next answers; a status of its own when it starts with a digit
  AccountLockedExceptionHandler* handler = nullptr;

  // Counts any request below /mfs/, whatever name it asks for, so a check sent with a wrong path
  // would still show up.
  QList<Request> checks() const { return emu.requests(Role::FileSystem, QStringLiteral("/mfs/{rest*}")); }

 private slots:
  void initTestCase() {
    QVERIFY2(emu.start(), qPrintable(emu.errorString()));
    tls = std::make_unique<TLSConfig>(Emulator::caCertificate().toPem());
    QVERIFY(tls->isValid());
    TokenFixture::get().install();
    emu::mfs::acceptBearer(emu, TokenFixture::get().token);
    // Trailing slashes are cut from the base, so that the path joined to it does not begin with
    // two.
    QString base = emu.url(Role::FileSystem).toString();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    Mftp::UrlTable t;
    t[QStringLiteral("default")][QStringLiteral("default")] = base;
    Mftp::set_base_url(t);
    Mftp::set_useragent("Test agent");
    Mftp::set_default_device("Test PC");
    emu.route(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"),
              [this](const Request& req, Response& res) {
                // A request that is not admitted returns here without using up one of the queued
                // answers.
                if (!emu::mfs::admit(emu, req, res)) return;
                // With the queue empty the account stays locked, so a handler that went on polling
                // would keep getting 481.
                const QByteArray body = answers.isEmpty() ? QByteArray("481") : answers.takeFirst();
                // "481" is sent as status 481, while "<user>..." goes out as an XML body. The
                // emptiness test comes first because at(0) needs at least one byte.
                if (!body.isEmpty() && body.at(0) >= '0' && body.at(0) <= '9') {
                  emu::mfs::answerStatus(res, body.toInt(), QStringLiteral("PAYMENT_LOCK"));
                } else {
                  res.setXml(body);
                }
              });
    Molvo::ApplicationState::create();
  }
  void cleanupTestCase() { Molvo::ApplicationState::shutdown(); }

  void init() {
    emu.clearRequests();
    emu.clearFaults();
    answers.clear();
    Molvo::AccountInfo info;
    // The slash and the question mark would split the path or start a query if the name were not
    // encoded.
    info.setUserName(QStringLiteral("ann/x?y"));
    Molvo::ApplicationState::setAccountInfo(info);
    Molvo::ApplicationState::setAccountLocked(false);
    handler = new AccountLockedExceptionHandler;
    handler->setPollInterval(100);
  }
  void cleanup() { delete handler; }

  void readableRecordEndsThePolling() {
    // A lock, a page that is no record, then a record: only the third may end the polling, hence
    // exactly three checks below.
    answers = {"481", "<html>not a record</html>",
               "<user><username>ann/x?y</username><capacity>1000</capacity><usage>10</usage></user>"};
    QSignalSpy outcomes(handler, &ExceptionHandler::outcome);
    QSignalSpy changed(Molvo::ApplicationState::get(), &Molvo::ApplicationState::AccountInfoChanged);
    AccountLockedException e;
    QVERIFY(handler->canHandle(&e));
    handler->handle(&e);
    QVERIFY(Molvo::ApplicationState::accountLocked());
    QVERIFY(handler->hasException(Exception::ExceptionTypeAccountLocked));

    QTRY_COMPARE(outcomes.count(), 1);
    QCOMPARE(outcomes.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>(),
             ExceptionHandler::ExceptionFixed);
    QCOMPARE(checks().size(), 3);
    // The name travels as one segment of the path.
    QCOMPARE(checks().at(0).target, QByteArray("/mfs/ann%2Fx%3Fy"));
    QVERIFY(!handler->hasException(Exception::ExceptionTypeAccountLocked));
    QCOMPARE(Molvo::ApplicationState::accountInfo().user().capacity, qint64(1000));
    QTRY_VERIFY(!changed.isEmpty() &&
                changed.last().at(0).value<Molvo::AccountInfo>().user().capacity == qint64(1000));
    // The handler never clears the locked mark.
    QVERIFY(Molvo::ApplicationState::accountLocked());

    // Leaves time for about three more polls, and neither a request nor a second outcome may
    // follow.
    QTest::qWait(300);
    QCOMPARE(checks().size(), 3);
    QCOMPARE(outcomes.count(), 1);
  }

  void noSecondCheckWhileOneIsInFlight() {
    // The stalled answer keeps the first check in flight, so later ticks of the timer find it
    // unfinished.
    emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/{rest*}"), emu::Fault::stall());
    AccountLockedException e;
    handler->handle(&e);
    handler->handle(&e);  // one poll timer only
    QTRY_COMPARE(checks().size(), 1);
    QTest::qWait(500);  // five polls
    QCOMPARE(checks().size(), 1);
    QVERIFY(handler->hasException(Exception::ExceptionTypeAccountLocked));
  }

  void nothingToCheckWithoutAUser() {
    // Replaces the name set by init with an empty one, which leaves no path to ask for.
    Molvo::ApplicationState::setAccountInfo(Molvo::AccountInfo());
    AccountLockedException e;
    handler->handle(&e);
    QTest::qWait(300);
    QCOMPARE(checks().size(), 0);
  }
};

MOLVO_TEST_MAIN(TestAccountLockedExceptionHandler)
#include "tst_accountlockedexceptionhandler.moc"
