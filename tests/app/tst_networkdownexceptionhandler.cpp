#include <QSignalSpy>
#include <QThreadPool>
#include <atomic>
#include <mutex>

#include "app/networkdownexceptionhandler.h"
#include "common/net.h"
#include "emulator/emulator.h"
#include "gui/tray/mwsystemtray.h"
#include "testenv.h"

namespace {

// Answers pings from a script of results; a ping can be held until released.
class Network {
 public:
  // The results of the next pings, then `otherwise` for every later one.
  void answer(QList<bool> results, bool otherwise = false) {
    std::lock_guard<std::mutex> lock(m);
    script = results;
    fallback = otherwise;
  }
  void hold(bool on) {
    std::lock_guard<std::mutex> lock(m);
    holding = on;
  }
  int pings() const { return count.load(); }

  NetworkDownExceptionHandler::PingFunction function() {
    return [this](QString* error) {
      count.fetch_add(1);
      for (;;) {
        {
          std::lock_guard<std::mutex> lock(m);
          if (!holding) break;
        }
        QThread::msleep(5);
      }
      std::lock_guard<std::mutex> lock(m);
      const bool ok = script.isEmpty() ? fallback : script.takeFirst();
      if (!ok) *error = QStringLiteral("unreachable");
      return ok;
    };
  }

 private:
  mutable std::mutex m;
  QList<bool> script;
  bool holding = false;
  bool fallback = false;
  std::atomic<int> count{0};
};

}  // namespace

class TestNetworkDownExceptionHandler : public QObject {
  Q_OBJECT

  Network* network = nullptr;
  NetworkDownExceptionHandler* handler = nullptr;

 private slots:
  void init() {
    network = new Network;
    handler = new NetworkDownExceptionHandler;
    handler->setPingFunction(network->function());
    handler->setIntervals(10000, 150);
  }
  void cleanup() {
    network->hold(false);
    QThreadPool::globalInstance()->waitForDone();
    delete handler;
    delete network;
    Tray::stop();
  }

  void constructionWidensTheSharedPool() {
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 2 * QThread::idealThreadCount());
    NetworkDownException e;
    QVERIFY(handler->canHandle(&e));
    AuthException other;
    QVERIFY(!handler->canHandle(&other));
    QVERIFY(!handler->hasException(Exception::ExceptionTypeNetworkDown));
  }

  void successIsReportedAfterTheDelay() {
    Tray::start();
    network->answer({true});
    QSignalSpy outcomes(handler, &ExceptionHandler::outcome);
    NetworkDownException e;
    handler->handle(&e);
    // A network that is down shows as offline, not as a fault of the user's to attend to.
    QCOMPARE(Tray::ComponentPointer()->shownState(), int(MWSystemTray::Offline));
    QVERIFY(handler->hasException(Exception::ExceptionTypeNetworkDown));

    // The pong stops the check at once; the outcome follows only after the delay.
    QTRY_VERIFY(!handler->hasException(Exception::ExceptionTypeNetworkDown));
    QCOMPARE(outcomes.count(), 0);
    QTRY_COMPARE(outcomes.count(), 1);
    QCOMPARE(outcomes.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>(),
             ExceptionHandler::ExceptionFixed);
    QCOMPARE(network->pings(), 1);
  }

  void failedPingsAreRetriedUntilOneSucceeds() {
    network->answer({false, false, true});
    QSignalSpy outcomes(handler, &ExceptionHandler::outcome);
    NetworkDownException e;
    handler->handle(&e);
    QTRY_COMPARE(network->pings(), 3);
    QTRY_COMPARE(outcomes.count(), 1);
    QTest::qWait(400);  // nothing further once fixed
    QCOMPARE(network->pings(), 3);
    QCOMPARE(outcomes.count(), 1);
  }

  void secondHandleWhilePingingSendsNothing() {
    network->hold(true);
    NetworkDownException e;
    handler->handle(&e);
    QTRY_COMPARE(network->pings(), 1);
    handler->handle(&e);  // "Already handling"
    QTest::qWait(50);
    QCOMPARE(network->pings(), 1);
  }

  void realPingOfTheConfiguredHost() {
    emu::Emulator emulator;
    QVERIFY2(emulator.start(), qPrintable(emulator.errorString()));
    const Net::PingConfig before = Net::pingConfig();
    Net::PingConfig config = before;
    config.host = QStringLiteral("127.0.0.1");
    config.port = emulator.port(emu::Role::Api, emu::Security::Plain);
    Net::setPingConfig(config);

    NetworkDownExceptionHandler real;
    real.setIntervals(10000, 10);
    QSignalSpy outcomes(&real, &ExceptionHandler::outcome);
    NetworkDownException e;
    real.handle(&e);
    QTRY_COMPARE(outcomes.count(), 1);
    QVERIFY(emulator.requestCount() >= 1);
    Net::setPingConfig(before);
  }

  // A ping overtaken while it hangs never reports back, so the table of pings in flight stays
  // non-empty and the ping timer keeps sending while failures retry: each failure may leave
  // one retry waiting, never one more, or the pings multiply for as long as the network is down.
  void failuresKeepAtMostOneRetryWaiting() {
    handler->setIntervals(60000, 1000);
    network->hold(true);
    network->answer({}, false);
    NetworkDownException e;
    handler->handle(&e);
    QTRY_COMPARE(network->pings(), 1);
    QVERIFY(QMetaObject::invokeMethod(handler, "start_ping"));  // as the ping timer would
    QTRY_COMPARE(network->pings(), 2);
    network->hold(false);  // both fail; only the second is still watched, and retries
    QTest::qWait(200);
    QVERIFY(QMetaObject::invokeMethod(handler, "start_ping"));  // the timer again; fails too
    QTRY_COMPARE(network->pings(), 3);
    QTest::qWait(200);
    network->hold(true);  // what the retries send now hangs and starts nothing more
    QTRY_COMPARE(network->pings(), 4);
    QTest::qWait(1500);
    QCOMPARE(network->pings(), 4);
  }

  void hangingPingIsOvertaken() {
    handler->setIntervals(100, 50);
    network->hold(true);
    network->answer({}, true);
    QSignalSpy outcomes(handler, &ExceptionHandler::outcome);
    NetworkDownException e;
    handler->handle(&e);
    QTRY_VERIFY(network->pings() >= 2);  // the timer sent another while the first hangs
    network->hold(false);
    QTRY_COMPARE(outcomes.count(), 1);
  }
};

MOLVO_TEST_MAIN(TestNetworkDownExceptionHandler)
#include "tst_networkdownexceptionhandler.moc"
