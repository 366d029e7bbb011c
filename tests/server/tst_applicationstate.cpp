/*
 * Checks the process-wide application state: which changes it announces, in what order and on
 * which thread, and the texts it derives from the account. Callers use static functions that work
 * on the one registered object, and without such an object they return fallback values. init()
 * creates that object for each test and cleanup() deletes it, so initTestCase() is the place where
 * its absence can be tested. The pause flag, user name and notification switch live in the shared
 * settings object and reach the state from there.
 */
#include <QSignalSpy>
#include <QThread>

#include "common/util.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "testenv.h"

using Molvo::ApplicationState;

namespace {
// Records the names of the state's signals without arguments in the order they arrive.
struct SignalLog {
  QStringList names;
  // Receiver of the connections. It is declared after the list and so destroyed first, which cuts
  // the connections before the list they write to is gone.
  QObject context;
  explicit SignalLog(ApplicationState* s) {
// Stringizes the signal's name, so the log holds the very word the expected lists use.
#define MOLVO_LOG(sig) QObject::connect(s, &ApplicationState::sig, &context, [this] { names << QStringLiteral(#sig); })
    MOLVO_LOG(AccountLocked);
    MOLVO_LOG(AccountUnlocked);
    MOLVO_LOG(ApplicationPaused);
    MOLVO_LOG(ApplicationResumed);
    MOLVO_LOG(NetConnected);
    MOLVO_LOG(NetDisconnected);
    MOLVO_LOG(StoppedSynching);
    MOLVO_LOG(StartedSynching);
    MOLVO_LOG(StoppedScanning);
    MOLVO_LOG(StartedScanning);
#undef MOLVO_LOG
  }
};

// The name "ann" reappears in the expected capacity texts, so the two have to change together.
Mftp::User user(qint64 capacity, qint64 usage, bool writeLocked = false) {
  Mftp::User u;
  u.username = QStringLiteral("ann");
  u.capacity = capacity;
  u.usage = usage;
  u.writeLocked = writeLocked;
  return u;
}
}  // namespace

class TestApplicationState : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the first init(), while no state object exists. Setters report false, the mount
  // point count is -1, the last HTTP error 0 and the capacity text a null string.
  void initTestCase() {
    QVERIFY(!ApplicationState::instance());
    QVERIFY(!ApplicationState::setConnected(true));
    QVERIFY(!ApplicationState::isConnected());
    QCOMPARE(ApplicationState::mountpointCount(), -1);
    QCOMPARE(ApplicationState::LastHttpError(), 0);
    QVERIFY(ApplicationState::getCapacityString(QStringLiteral("ann")).isNull());
    QVERIFY(!ApplicationState::setAccountInfo(Molvo::AccountInfo()));
  }

  void init() {
    // Reset first, so that a pause left by the previous test neither colours the new object's
    // start nor appears in its signals.
    MWSettings::instance()->setPaused(false);
    new ApplicationState(nullptr);
    QVERIFY(ApplicationState::instance());
  }
  // Makes room for the next init(): an object left over would turn the next one into a refused
  // second.
  void cleanup() { delete ApplicationState::instance(); }

  void aSecondObjectIsRefused() {
    ApplicationState* first = ApplicationState::instance();
    ApplicationState second(nullptr);
    QCOMPARE(ApplicationState::instance(), first);
  }

  // One queued signal per real change, in the order of the changes, from any thread.
  void changesAreAnnouncedOnceInOrder() {
    SignalLog log(ApplicationState::instance());
    QThread worker;
    QObject anchor;
    // Gives the lambda below a receiver that lives in the worker. A blocking queued call to an
    // object of the calling thread would deadlock.
    anchor.moveToThread(&worker);
    worker.start();
    QMetaObject::invokeMethod(
        &anchor,
        [] {
          QVERIFY(ApplicationState::setConnected(true));
          // Returns true although nothing changes: the result does not say whether the value is
          // new. The repeat must not add a second NetConnected to the log.
          QVERIFY(ApplicationState::setConnected(true));
          ApplicationState::setSynching(true);
          ApplicationState::setScanning(true);
          ApplicationState::setScanning(false);
          ApplicationState::setAccountLocked(true);
          ApplicationState::setAccountLocked(true);
          ApplicationState::setSynching(false);
          ApplicationState::setConnected(false);
        },
        Qt::BlockingQueuedConnection);
    worker.quit();
    // The thread has to be finished before the local QThread is destroyed, since Qt aborts when a
    // running one is deleted.
    worker.wait();
    QVERIFY(log.names.isEmpty());  // queued to the state's thread
    QTRY_COMPARE(log.names, (QStringList{"NetConnected", "StartedSynching", "StartedScanning", "StoppedScanning",
                                         "AccountLocked", "StoppedSynching", "NetDisconnected"}));
    QVERIFY(ApplicationState::isAccountLocked());
    QVERIFY(!ApplicationState::isConnected());
  }

  // Pausing through the settings drops the connection at once, and NetDisconnected is queued ahead
  // of ApplicationPaused. Resuming lifts the pause only; the state stays disconnected until
  // setConnected(true) is called again.
  void pausingDisconnectsResumingDoesNotReconnect() {
    SignalLog log(ApplicationState::instance());
    ApplicationState::setConnected(true);
    MWSettings::instance()->setPaused(true);
    QVERIFY(ApplicationState::isPaused());
    QVERIFY(!ApplicationState::isConnected());
    MWSettings::instance()->setPaused(false);
    QTRY_COMPARE(log.names, (QStringList{"NetConnected", "NetDisconnected", "ApplicationPaused", "ApplicationResumed"}));
    QVERIFY(!ApplicationState::isConnected());
  }

  // Unlike the flags, the account record is announced even when the same content is stored again.
  // Each signal carries the record as it was at its own call, so both show 1000 and the caller's
  // 2000 never appears.
  void everyAccountInfoStoreIsAnnouncedWithItsCopy() {
    QSignalSpy spy(ApplicationState::instance(), &ApplicationState::AccountInfoChanged);
    Molvo::AccountInfo info;
    info.update(user(1000, 10));
    QVERIFY(ApplicationState::setAccountInfo(info));
    info.update(user(2000, 10));  // a later change of the caller's copy reaches nobody
    QVERIFY(ApplicationState::setAccountInfo(ApplicationState::accountInfo()));
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Molvo::AccountInfo>().capacity(), qint64(1000));
    QCOMPARE(spy.at(1).at(0).value<Molvo::AccountInfo>().capacity(), qint64(1000));
  }

  void mountpointCountIsAnnouncedDirectlyOnChange() {
    QSignalSpy spy(ApplicationState::instance(), &ApplicationState::MountpointCountChanged);
    ApplicationState::setMountpointCount(3);
    ApplicationState::setMountpointCount(3);
    // Read without running the event loop: this signal is emitted inside the setter, not queued.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(ApplicationState::mountpointCount(), 3);
  }

  // The rows fix the order of precedence. Without a login, or with an HTTP error, the text is the
  // connecting notice, and a pause replaces that notice when there is no login. With a login, an
  // account lock goes before the pause, and a pause adds its note to the usage text. An unlimited
  // account shows no total.
  void capacityString_data() {
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("httpError");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<bool>("writeLocked");
    QTest::addColumn<QString>("expected");
    // Sizes are formatted by the same helper as the tested text, so the rows check the sentence
    // and not the number format.
    const QString used = Util::SizeCalc(2048);
    const QString cap = Util::SizeCalc(qint64(3) << 30);
    QTest::newRow("not yet logged in") << false << 0 << false << qint64(100) << false << "Connecting to server...";
    QTest::newRow("not logged in, paused") << false << 0 << true << qint64(100) << false << "Paused";
    QTest::newRow("http error") << true << 401 << false << qint64(100) << false << "Connecting to server...";
    QTest::newRow("locked, paused") << true << 0 << true << qint64(100) << true
                                    << QStringLiteral("Account: ann | %1 used (account locked)").arg(used);
    QTest::newRow("paused") << true << 0 << true << qint64(100) << false
                            << QStringLiteral("Account: ann | %1 of 100 Bytes used | Paused").arg(used);
    QTest::newRow("unlimited") << true << 0 << false << qint64(-1) << false
                               << QStringLiteral("Account: ann | %1 used").arg(used);
    QTest::newRow("limited") << true << 0 << false << (qint64(3) << 30) << false
                             << QStringLiteral("Account: ann | %1 of %2 used").arg(used, cap);
  }
  void capacityString() {
    QFETCH(bool, loggedIn);
    QFETCH(int, httpError);
    QFETCH(bool, paused);
    QFETCH(qint64, capacity);
    QFETCH(bool, writeLocked);
    QFETCH(QString, expected);
    MWSettings::instance()->setPaused(paused);
    MWSettings::instance()->setUname(QStringLiteral("ann"));
    Molvo::AccountInfo info;
    info.update(user(capacity, 2048, writeLocked));
    info.setLoggedIn(loggedIn);
    // Has to follow update(), which clears the stored HTTP error.
    info.setLastHttpError(httpError);
    ApplicationState::setAccountInfo(info);
    QCOMPARE(ApplicationState::getCapacityString(), expected);  // empty user: the stored one
    QCOMPARE(ApplicationState::isWriteLocked(), writeLocked);
  }

  // The switch silences reports of finished transfers only; warnings always reach the tray.
  void trayMessagesFollowTheirKind_data() {
    QTest::addColumn<bool>("notify");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("report, switch on") << true << int(Molvo::TrayMessage::CompletedTransfer) << true;
    QTest::newRow("report, switch off") << false << int(Molvo::TrayMessage::CompletedTransfer) << false;
    QTest::newRow("warning, switch off") << false << int(Molvo::TrayMessage::Warning) << true;
  }
  void trayMessagesFollowTheirKind() {
    QFETCH(bool, notify);
    QFETCH(int, kind);
    QFETCH(bool, shown);
    MWSettings::instance()->setNotifyOnCompletedTransfer(notify);
    QSignalSpy spy(ApplicationState::instance(), &ApplicationState::NewTrayMessage);
    ApplicationState::AddTrayMessage(
        Molvo::TrayMessage(QStringLiteral("t"), QStringLiteral("x"), {}, Molvo::TrayMessage::Kind(kind)));
    // Needs no event loop, since the message is handed on while AddTrayMessage() runs. The warning
    // row shows that the kind is looked at before the switch has a say.
    QCOMPARE(spy.count(), shown ? 1 : 0);
    MWSettings::instance()->setNotifyOnCompletedTransfer(true);
  }
};

MOLVO_TEST_MAIN(TestApplicationState)
#include "tst_applicationstate.moc"
