/*
 * Raises signals in the test process itself and counts what QuitSignals reports once the event
 * loop runs. The object must exist before a signal is raised, because the default action of
 * SIGTERM or SIGINT would end the test program.
 */
#include <QSignalSpy>
#include <csignal>

#include "platform/quitsignals.h"
#include "testenv.h"

// SIGTERM and SIGINT reach the event loop as quitRequested instead of ending the process.
class TestQuitSignals : public QObject {
  Q_OBJECT

 private slots:
  void signalsBecomeRequests_data() {
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
  }
  void signalsBecomeRequests() {
    QFETCH(int, signo);
    Platform::QuitSignals quit;
    QVERIFY(quit.isActive());
    QSignalSpy spy(&quit, &Platform::QuitSignals::quitRequested);
    ::raise(signo);
    ::raise(signo);
    // Both signals are raised before the event loop gets to run, and they must still arrive as two
    // requests, not merged into one.
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), signo);
  }

  void onlyOneObjectHoldsTheHandlers() {
    Platform::QuitSignals first;
    Platform::QuitSignals second;
    QVERIFY(first.isActive());
    // While the first object lives, a second one stays inactive and must not take the signal away
    // from it.
    QVERIFY(!second.isActive());
    QSignalSpy spy(&first, &Platform::QuitSignals::quitRequested);
    ::raise(SIGTERM);
    QTRY_COMPARE(spy.count(), 1);
  }
};

MOLVO_TEST_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
