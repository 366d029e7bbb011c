#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>

#include "gui/tray/errorstation.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/tray/requesthandler.h"
#include "server/applicationstate.h"
#include "testenv.h"

namespace {
class Browser : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

void runStop(QSignalSpy& spy, int at = 0) { spy.at(at).at(0).value<errorstation::after_func>()(); }
}  // namespace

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

  // The warning of a lock is shown once a day at most, also across a restart; clearing the
  // lock forgets it. The history is the owner's alone.
  void warningHistory() {
    qint64 clock = 1'000'000;
    errorstation::setClock([&] { return clock; });
    QStringList asked;
    QList<Prompt::Box> boxes;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      asked << b.name;
      boxes << b;
      return -1;
    });
    const QString dir = MolvoTest::makeTempFolder();
    const Error lock{Error::WritePaymentLock, QString()};
    {
      errorstation st(dir);
      QSignalSpy sync(&st, &errorstation::stop_only_sync);
      st.report_lock_error(lock, Mftp::User());
      runStop(sync);
      QTRY_COMPARE(asked.size(), 1);
      QCOMPARE(boxes.first().textFormat, Qt::PlainText);
      QCOMPARE(st.lastWarned(int(lock.type())), clock);
    }
    QCOMPARE(QFile(dir + "/errorstation.json").permissions() & 0x0077, QFileDevice::Permissions());
    clock += 3600;
    {
      errorstation st(dir);  // a restart
      QCOMPARE(st.lastWarned(int(lock.type())), qint64(1'000'000));
      QSignalSpy sync(&st, &errorstation::stop_only_sync);
      st.report_lock_error(lock, Mftp::User());
      runStop(sync);
      QTest::qWait(20);
      QCOMPARE(asked.size(), 1);  // the tray alone shows it
      clock += errorstation::kWarnAgainSecs;
      st.report_lock_error(Error(), Mftp::User());
      st.report_lock_error(lock, Mftp::User());
      runStop(sync, 1);
      QTRY_COMPARE(asked.size(), 2);
      // Cleared before the stop was done: nothing is shown.
      st.report_lock_error(Error(), Mftp::User());
      st.report_lock_error(Error{Error::WriteExpireLock, QString()}, Mftp::User());
      st.report_lock_error(Error(), Mftp::User());
      runStop(sync, 2);
      QTest::qWait(20);
      QCOMPARE(asked.size(), 2);
    }
    // Broken history: a warning is shown, nothing fails.
    QFile broken(dir + "/errorstation.json");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{not json");
    broken.close();
    errorstation st(dir);
    QCOMPARE(st.lastWarned(int(lock.type())), qint64(0));
    Prompt::setAnswerer(nullptr);
    errorstation::setClock(nullptr);
  }

  // A button of the lock warning opens its page through the tray, signed in where the page is
  // the brand's.
  void lockButtonOpensItsPage() {
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    Tray::start();
    MTray::RequestHandler* handler = Tray::ComponentPointer()->requestHandler();
    handler->setBrandHosts([] { return QStringList(); });
    MolvoLinks links;
    links.set(MolvoLinks::UpgradeLink, QStringLiteral("https://pay.example/card"));
    links.setValid(true);
    Molvo::ApplicationState::setLinksSource([links] { return links; });
    Prompt::setAnswerer([](const Prompt::Box&) { return 0; });
    errorstation st(MolvoTest::makeTempFolder());
    QSignalSpy sync(&st, &errorstation::stop_only_sync);
    st.report_lock_error(Error{Error::WritePaymentLock, QString()}, Mftp::User());
    runStop(sync);
    QTRY_COMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first(), QUrl("https://pay.example/card"));
    QVERIFY(Tray::ComponentPointer()->exception());
    Prompt::setAnswerer(nullptr);
    Molvo::ApplicationState::setLinksSource(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    Tray::stop();
  }

  // One device-deleted question at a time: another report, or the device-deleted handler,
  // waits until it is answered.
  void oneDeviceQuestionAtATime() {
    int asked = 0;
    Prompt::setAnswerer([&](const Prompt::Box&) {
      ++asked;
      return 1;
    });
    errorstation st(MolvoTest::makeTempFolder());
    QSignalSpy all(&st, &errorstation::stop_everything);
    st.report_device_deleted();
    st.report_device_deleted();
    QCOMPARE(all.count(), 1);
    QVERIFY(!errorstation::claimDeviceQuestion());  // what the handler finds meanwhile
    runStop(all);
    QTRY_COMPARE(asked, 1);
    bool claimed = false;  // the answer frees the question
    QTRY_VERIFY((claimed = claimed || errorstation::claimDeviceQuestion()));
    errorstation::releaseDeviceQuestion();
    st.report_device_deleted();
    QCOMPARE(all.count(), 2);
    runStop(all, 1);
    QTRY_COMPARE(asked, 2);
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
