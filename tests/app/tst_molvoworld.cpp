/*
 * Checks how an exception report is turned into an exception, shown in the tray and passed to one
 * of the registered handlers. Recording handlers stand in for the real ones, so a change in the
 * tray comes from the world object itself. Handlers are asked in the order of registration and the
 * first that accepts gets the exception; the one named default is kept apart for what the others
 * refuse. The set-up case looks at the real handlers without raising anything.
 */
#include <QThreadPool>

#include "app/molvoworld.h"
#include "gui/tray/mwsystemtray.h"
#include "testenv.h"

namespace {

// Accepts a single exception type and keeps the pointers it is handed. The cases read type and
// data after processException() has returned, so the exception has to outlive that call.
class Recorder : public ExceptionHandler {
 public:
  Recorder(int accepts, QObject* parent) : ExceptionHandler(parent), accepts(accepts) {}
  bool canHandle(const Exception* e) override { return e->type == accepts; }
  void handle(Exception* e) override { handled << e; }
  bool hasException(Exception::ExceptionType) const override { return false; }

  int accepts;
  QList<Exception*> handled;
};

using Info = ExceptionManager::ExceptionInfo;

}  // namespace

Q_DECLARE_METATYPE(Info::ExceptionInfoType)

class TestMolvoWorld : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Tray::stop(); }

  void dispatch_data() {
    QTest::addColumn<Info>("info");
    QTest::addColumn<int>("exceptionType");
    QTest::addColumn<int>("shown");  // what the tray shows then
    // Starting is the state the tray has before any report, so a row that expects it says that the
    // report leaves the tray alone.
    const int warning = MWSystemTray::Exception, offline = MWSystemTray::Offline, before = MWSystemTray::Starting;
    QTest::newRow("authentication") << Info(Info::ExceptionInfoAuthenticationError) << 1 << warning;
    QTest::newRow("account locked") << Info(Info::ExceptionInfoAccountLocked) << 2 << warning;
    QTest::newRow("server connection") << Info(Info::ExceptionInfoServerConnectionError, true) << 3 << before;
    // The network is no fault of the user's: offline, not a warning.
    QTest::newRow("network down") << Info(Info::ExceptionInfoNetworkDownError) << 4 << offline;
    // Reports without a type of their own become type 0. This row and the next show that such an
    // exception still reaches a handler that accepts 0.
    QTest::newRow("device deleted is other") << Info(Info::ExceptionInfoDeviceDeleted) << 0 << before;
    QTest::newRow("write lock is other") << Info(Info::ExceptionInfoAccountWriteLocked) << 0 << before;
  }
  void dispatch() {
    QFETCH(Info, info);
    QFETCH(int, exceptionType);
    QFETCH(int, shown);
    Tray::start();
    MolvoWorld world;
    auto* first = new Recorder(exceptionType, &world);
    auto* second = new Recorder(exceptionType, &world);
    world.registerHandler(QStringLiteral("first"), first);
    // Both handlers accept the same type, so only the order of registration can explain why the
    // second stays empty.
    world.registerHandler(QStringLiteral("second"), second);

    world.processException(info);
    QCOMPARE(first->handled.size(), 1);
    QCOMPARE(second->handled.size(), 0);
    QCOMPARE(int(first->handled.at(0)->type), exceptionType);
    if (exceptionType == Exception::ExceptionTypeServerConnection) {
      // The cast is valid only for this exception type, hence the check before it. The detail is
      // the true given as the second argument of the row's report.
      auto* data = static_cast<ServerConnectionExceptionData*>(first->handled.at(0)->data);
      QCOMPARE(data->kind, 2);
      QCOMPARE(data->detail, true);
    }
    QCOMPARE(Tray::ComponentPointer()->shownState(), shown);
  }

  void setupRegistersTheHandlersInOrder() {
    MolvoWorld world;
    world.setup_handlers();
    QCOMPARE(world.handlerNames(),
             (QStringList{"authError", "serverConnectionError", "networkDownError", "accountLockedError"}));
    QCOMPARE(world.handler("authError")->name(), QStringLiteral("AuthErrorExceptionHandler"));
    // As a child of the world, the handler is destroyed together with it.
    QCOMPARE(world.handler("networkDownError")->parent(), &world);
    // A locked account is served by the plain base class, which the reported name shows.
    QCOMPARE(world.handler("accountLockedError")->name(), QStringLiteral("ExceptionHandler"));
    // The global pool belongs to the whole process, so this limit outlasts the world object. With
    // 8 ideal threads it would be 16.
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 2 * QThread::idealThreadCount());
    QVERIFY(!world.defaultHandler());
  }

  void defaultHandlerTakesWhatNobodyCan() {
    MolvoWorld world;  // no tray running: nothing to mark
    // With -1 its canHandle() refuses every type, yet it still receives the exception: the default
    // handler is not asked first.
    auto* fallback = new Recorder(-1, &world);
    auto* auth = new Recorder(Exception::ExceptionTypeAuthentication, &world);
    world.registerHandler(QStringLiteral("default"), fallback);
    world.registerHandler(QStringLiteral("authError"), auth);
    QCOMPARE(world.handlerNames(), QStringList{"authError"});

    // The authentication handler refuses the network report, which goes to the fallback, and takes
    // the second report itself. Each list therefore ends with one entry.
    world.processException(Info(Info::ExceptionInfoNetworkDownError));
    world.processException(Info(Info::ExceptionInfoAuthenticationError));
    QCOMPARE(fallback->handled.size(), 1);
    QCOMPARE(fallback->handled.at(0)->type, Exception::ExceptionTypeNetworkDown);
    QCOMPARE(auth->handled.size(), 1);

    MolvoWorld empty;
    empty.processException(Info(Info::ExceptionInfoNetworkDownError));  // no handler at all
  }
};

MOLVO_TEST_MAIN(TestMolvoWorld)
#include "tst_molvoworld.moc"
