/*
 * Drives the authentication exception handler through complete sign-in runs and checks which
 * outcome each run's result becomes. The token store and the inert provider loader are set up once
 * for the class, while each case builds a handler of its own. The cases reach the run that the
 * handler started through login::create() and finish it by hand. They also share the settings
 * singleton, so the case that needs an incomplete set-up has to come before the one that calls
 * setupCompleted().
 */
#include <QSignalSpy>

#include "app/autherrorexceptionhandler.h"
#include "auth/mauth.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"
#include "setup/login.h"
#include "testenv.h"

// Without a stored token the token store refuses at once, so every handled exception goes on
// to a new sign-in through the set-up assistant.
class TestAuthErrorExceptionHandler : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    mauth::mauthconfig config;
    config.customergroup = WhiteLabel::Get()->customerGroup();
    mauth::initialize([](const QString&) { return QByteArray(); }, [](const QString&, const QByteArray&) {},
                      [] { return std::make_shared<mauth::credentials>(); }, config, [] { return false; });
    mauth::start();
    // The sign-in run stays open, waiting for its provider, so that each case ends it itself.
    login::setProviderLoader([](const QString&, std::function<void(std::shared_ptr<mauth::openidcconfig>, bool)>) {});
  }
  void cleanupTestCase() { mauth::shutdown(); }

  void ignoredBeforeSetUpHasCompleted() {
    QVERIFY(!MWSettings::instance()->hasSetupCompleted());
    AuthErrorExceptionHandler handler;
    QSignalSpy outcomes(&handler, &ExceptionHandler::outcome);
    AuthException e;
    QVERIFY(handler.canHandle(&e));
    handler.handle(&e);
    QVERIFY(!handler.hasException(Exception::ExceptionTypeAuthentication));
    // An absence can only be checked after some waiting: the sign-in would start through the event
    // loop, so a check made at once would pass even with a run about to begin.
    QTest::qWait(100);
    QVERIFY(!login::create()->isActive());
    QCOMPARE(outcomes.count(), 0);
  }

  void signInResultGivesTheOutcome_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("outcome");
    QTest::newRow("signed in") << int(Error::NoError) << int(ExceptionHandler::ExceptionFixed);
    QTest::newRow("new user") << int(Error::NewUser) << int(ExceptionHandler::ExceptionNewUser);
    QTest::newRow("reset") << int(Error::ResetTriggered) << int(ExceptionHandler::ExceptionTriggeredReset);
    // A cancelled sign-in and a failed connection, in the next row, end alike: both results become
    // ExceptionNeedToStop.
    QTest::newRow("cancelled") << int(Error::Cancelled) << int(ExceptionHandler::ExceptionNeedToStop);
    QTest::newRow("connection") << int(Error::ConnectionError) << int(ExceptionHandler::ExceptionNeedToStop);
  }
  void signInResultGivesTheOutcome() {
    QFETCH(int, result);
    QFETCH(int, outcome);
    MWSettings::instance()->setupCompleted();
    AuthErrorExceptionHandler handler;
    QSignalSpy outcomes(&handler, &ExceptionHandler::outcome);
    AuthException e;
    handler.handle(&e);
    QVERIFY(handler.hasException(Exception::ExceptionTypeAuthentication));

    // The exception flag is already set when handle() returns, but the run becomes active later,
    // hence the polling check. No outcome may be reported while the run is still open.
    const std::shared_ptr<login> run = login::create();
    QTRY_VERIFY(run->isActive());
    QCOMPARE(run->customerGroup(), WhiteLabel::Get()->customerGroup());
    QCOMPARE(outcomes.count(), 0);
    // The outcome is delivered inside this call, so the count is compared without waiting. For the
    // reset row, ResetTriggered goes in and exactly one ExceptionTriggeredReset comes out.
    run->finishLogin(Error(Error::ErrorType(result), QString()));
    QCOMPARE(outcomes.count(), 1);
    QCOMPARE(int(outcomes.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>()), outcome);
    QVERIFY(handler.hasException(Exception::ExceptionTypeAuthentication));  // the flag stays
  }

  void otherTypesAreNotTaken() {
    AuthErrorExceptionHandler handler;
    NetworkDownException e;
    QVERIFY(!handler.canHandle(&e));
    // handle() is called although canHandle() refused, which shows that the handler checks the
    // type itself and leaves its flag unset.
    handler.handle(&e);
    QVERIFY(!handler.hasException(Exception::ExceptionTypeAuthentication));
  }
};

MOLVO_TEST_MAIN(TestAuthErrorExceptionHandler)
#include "tst_autherrorexceptionhandler.moc"
