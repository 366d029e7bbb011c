#include <QSignalSpy>

#include "gui/tray/errorstation.h"
#include "gui/prompt.h"
#include "testenv.h"

// A read lock stops everything, other locks only sync; the warning comes once the stop is done.
class TestErrorStation : public QObject {
  Q_OBJECT

 private slots:
  void lockStopsWhatItMust_data() {
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("everything");
    QTest::newRow("write payment") << int(Error::WritePaymentLock) << false;
    QTest::newRow("write breach") << int(Error::WriteBreachLock) << false;
    QTest::newRow("read payment") << int(Error::ReadPaymentLock) << true;
    QTest::newRow("termination") << int(Error::TerminationPaymentLock) << true;
  }
  void lockStopsWhatItMust() {
    QFETCH(int, lock);
    QFETCH(bool, everything);
    errorstation st(MolvoTest::makeTempFolder());
    QSignalSpy all(&st, &errorstation::stop_everything);
    QSignalSpy sync(&st, &errorstation::stop_only_sync);
    QSignalSpy start(&st, &errorstation::start_everything);
    const Error e{Error::ErrorType(lock), QString()};
    st.report_lock_error(e, Mftp::User());
    st.report_lock_error(e, Mftp::User());  // the same lock again changes nothing
    QCOMPARE(all.count(), everything ? 1 : 0);
    QCOMPARE(sync.count(), everything ? 0 : 1);
    QCOMPARE(st.lockError().type(), e.type());
    QSignalSpy& stop = everything ? all : sync;
    stop.at(0).at(0).value<errorstation::after_func>()();  // presenting the warning must not fail

    st.report_lock_error(Error(), Mftp::User());
    QCOMPARE(start.count(), 1);
    QCOMPARE(st.lockError().type(), Error::NoError);
    st.report_lock_error(Error(), Mftp::User());
    QCOMPARE(start.count(), 1);
  }

  // The device-deleted box comes after everything has stopped; Close resets nothing.
  void deviceDeletedAsksAfterTheStop() {
    QStringList asked;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      asked << b.name;
      return 1;  // Close
    });
    errorstation st(MolvoTest::makeTempFolder());
    QSignalSpy all(&st, &errorstation::stop_everything);
    st.report_device_deleted();
    QCOMPARE(all.count(), 1);
    QTest::qWait(20);
    QVERIFY(asked.isEmpty());
    all.at(0).at(0).value<errorstation::after_func>()();
    QTRY_COMPARE(asked, QStringList({"device-deleted"}));
    Prompt::setAnswerer(nullptr);
  }

  void notALockIsIgnored() {
    errorstation st(MolvoTest::makeTempFolder());
    QSignalSpy all(&st, &errorstation::stop_everything);
    QSignalSpy sync(&st, &errorstation::stop_only_sync);
    st.report_lock_error(Error(Error::CapacityError, QString()), Mftp::User());
    QCOMPARE(all.count() + sync.count(), 0);
  }
};

MOLVO_TEST_MAIN(TestErrorStation)
#include "tst_errorstation.moc"
