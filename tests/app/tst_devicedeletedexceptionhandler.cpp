/*
 * Checks that a deleted device leads to one question to the user, and that the answer decides
 * between a reset and a stop. The question and the reset are replaced by callbacks that count
 * their calls, so no dialog appears and nothing is reset. The tray has to run before the exception
 * is handled, because the question callback looks at its state.
 */
#include <QSignalSpy>

#include "app/devicedeletedexceptionhandler.h"
#include "gui/tray/mwsystemtray.h"
#include "testenv.h"

class TestDeviceDeletedExceptionHandler : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Tray::stop(); }

  void answer_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("stops");
    QTest::newRow("reset") << 1 << 1 << 0;
    QTest::newRow("cancel") << 0 << 0 << 1;
  }
  void answer() {
    QFETCH(int, answer);
    QFETCH(int, resets);
    QFETCH(int, stops);
    Tray::start();
    DeviceDeletedExceptionHandler handler;
    int asked = 0;
    int resetCalls = 0;
    // Gives -1, which is neither row's answer, if the tray has not been marked by the time the
    // question is asked.
    handler.setQuestion([&] {
      ++asked;
      // The tray shows the deleted computer before the user is asked.
      if (!Tray::ComponentPointer()->deviceDeleted()) return -1;
      return answer;
    });
    handler.setResetAction([&] { ++resetCalls; });
    QSignalSpy outcomes(&handler, &ExceptionHandler::outcome);

    DeviceDeletedException e;
    QVERIFY(handler.canHandle(&e));
    QVERIFY(!handler.hasException(Exception::ExceptionTypeDeviceDeleted));
    handler.handle(&e);
    QVERIFY(handler.hasException(Exception::ExceptionTypeDeviceDeleted));
    QCOMPARE(resetCalls, resets);
    QCOMPARE(outcomes.count(), stops);
    // The reset row reports no outcome, so its spy is empty and there is no first entry to read.
    if (stops)
      QCOMPARE(outcomes.at(0).at(0).value<ExceptionHandler::ExceptionOutcome>(),
               ExceptionHandler::ExceptionNeedToStop);

    // Taken once for the handler's whole life.
    DeviceDeletedException again;
    // The second exception must change nothing: the question count stays at 1 and the reset count
    // stays at the row's value.
    handler.handle(&again);
    QCOMPARE(asked, 1);
    QCOMPARE(resetCalls, resets);
  }

  void otherExceptionsAreNotTaken() {
    DeviceDeletedExceptionHandler handler;
    NetworkDownException e;
    QVERIFY(!handler.canHandle(&e));
    QVERIFY(!handler.hasException(Exception::ExceptionTypeNetworkDown));
  }
};

MOLVO_TEST_MAIN(TestDeviceDeletedExceptionHandler)
#include "tst_devicedeletedexceptionhandler.moc"
