/*
 * Checks the parts that exception handlers share, namely outcome texts, names and the default
 * outcome of the signal, and then the exception classes with the data they carry. Nothing is
 * handled here.
 */
#include "managers/exceptionhandler.h"
#include "testenv.h"

namespace {
// The overrides give fixed answers, so only base class behaviour is tested; the inherited
// constructors allow a handler with or without a name.
class Handler : public ExceptionHandler {
 public:
  using ExceptionHandler::ExceptionHandler;
  bool canHandle(const Exception*) override { return false; }
  void handle(Exception*) override {}
  bool hasException(Exception::ExceptionType) const override { return false; }
};
}  // namespace

class TestExceptionHandler : public QObject {
  Q_OBJECT

 private slots:
  void outcomeTexts_data() {
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "ExceptionFixed";
    QTest::newRow("1") << 1 << "ExceptionNotFixed";
    QTest::newRow("2") << 2 << "ExceptionNeedToStop";
    QTest::newRow("3") << 3 << "ExceptionTriggeredReset";
    QTest::newRow("4") << 4 << "ExceptionNewUser";
    // No outcome belongs to 7, so the fallback text is expected. The cast is still valid: with
    // enumerators up to 4, the enum can hold values up to 7.
    QTest::newRow("7") << 7 << "Unknown outcome";
  }
  void outcomeTexts() {
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QCOMPARE(ExceptionHandler::toString(ExceptionHandler::ExceptionOutcome(outcome)), text);
  }

  void namesAndDefaultOutcome() {
    Handler unnamed;
    Handler named(QStringLiteral("Mine"));
    QCOMPARE(unnamed.name(), QStringLiteral("ExceptionHandler"));
    QCOMPARE(named.name(), QStringLiteral("Mine"));
    QSignalSpy spy(&unnamed, &ExceptionHandler::outcome);
    // Emitted without an argument, so the spy records the default declared on the signal.
    emit unnamed.outcome();
    QCOMPARE(spy.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>(), ExceptionHandler::ExceptionFixed);
  }

  void exceptionsCarryTheirTypeAndOwnTheirData() {
    AuthException auth;
    QCOMPARE(auth.type, Exception::ExceptionTypeAuthentication);
    // This class creates its data itself, whereas a ServerException begins without any until
    // setData() is called.
    QVERIFY(auth.data);
    QCOMPARE(auth.data->kind, 1);
    QCOMPARE(AccountLockedException().type, Exception::ExceptionTypeAccountLocked);
    QCOMPARE(NetworkDownException().type, Exception::ExceptionTypeNetworkDown);
    QCOMPARE(DeviceDeletedException().type, Exception::ExceptionTypeDeviceDeleted);
    ServerException server;
    QCOMPARE(server.type, Exception::ExceptionTypeServerConnection);
    QVERIFY(!server.data);
    server.setData(new ServerConnectionExceptionData);
    server.setData(new ServerConnectionExceptionData);  // the first is freed
    // The kind number tells the data classes apart: 1 for authentication, 2 for server connection,
    // 3 for network down.
    QCOMPARE(server.data->kind, 2);
    QCOMPARE(NetworkDownExceptionData().kind, 3);
  }
};

MOLVO_TEST_MAIN(TestExceptionHandler)
#include "tst_exceptionhandler.moc"
