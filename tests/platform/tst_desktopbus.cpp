/*
 * Runs the notifier and the sleep inhibitor against fake desktop services on a private message
 * bus. One bus and one fake desktop serve the whole class, so posted notifications, the call count
 * and the refusal switch carry over from one test to the next. Results of calls are checked at
 * once, while clicks and open locks show up later and are polled with QTRY_COMPARE.
 */
#include <QSignalSpy>

#include "platform/notifications.h"
#include "platform/sleepinhibit.h"
#include "privatebus.h"
#include "testenv.h"

using MolvoTest::FakeDesktop;
using MolvoTest::PrivateBus;

class TestDesktopBus : public QObject {
  Q_OBJECT

  PrivateBus* m_bus = nullptr;
  FakeDesktop* m_desktop = nullptr;

 private slots:
  void initTestCase() {
    m_bus = new PrivateBus;
    // Skipping here skips every test in the class, so none of them meets the null m_desktop;
    // cleanup then deletes a null pointer, which is harmless.
    if (!m_bus->isRunning()) QSKIP(qPrintable(m_bus->unavailableReason()));
    m_desktop = new FakeDesktop(*m_bus);
  }
  void cleanupTestCase() {
    // The fake desktop was built on the bus, so it goes first.
    delete m_desktop;
    delete m_bus;
  }

  void notificationClickGivesTheKeyBackOnce() {
    Platform::Notifier notifier(m_bus->connect("client-notify"));
    QSignalSpy activated(&notifier, &Platform::Notifier::activated);
    QVERIFY(notifier.notify("MolvoWorld", "Backup done", "All files are safe", "key-1"));
    QVERIFY(notifier.notify("MolvoWorld", "Second", "text", "key-2"));
    const auto posted = m_desktop->notifications->posted();
    QVERIFY(posted.size() >= 2);
    // Counted from the end, because the list may hold earlier posts: with two entries this is
    // index 0, with five it is index 3.
    const auto first = posted[posted.size() - 2];
    QCOMPARE(first.title, QString("Backup done"));
    QCOMPARE(first.text, QString("All files are safe"));
    QVERIFY(first.actions.contains("default"));

    m_desktop->click(first.id);
    QTRY_COMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toString(), QString("key-1"));
    // A second click, and a click on somebody else's notification, are not reported.
    m_desktop->click(first.id);
    m_desktop->click(9999);
    m_desktop->click(posted.last().id);
    QTRY_COMPARE(activated.count(), 2);
    QCOMPARE(activated.at(1).at(0).toString(), QString("key-2"));
    // The count may reach 2 before a wrongly reported click arrives, so give a late third signal
    // time to show.
    QTest::qWait(100);
    QCOMPARE(activated.count(), 2);
  }

  void noNotificationServiceIsNoFailure() {
    PrivateBus empty;
    QVERIFY(empty.isRunning());
    Platform::Notifier notifier(empty.connect("client-empty"));
    QVERIFY(!notifier.notify("MolvoWorld", "t", "x", "k"));
    // Qt hands back an existing connection when a name is reused, hence "nobus" here and "nobus2"
    // further down.
    Platform::Notifier disconnected(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nobus"));
    QVERIFY(!disconnected.notify("MolvoWorld", "t", "x", "k"));
  }

  void inhibitorLockHeldUntilReleased() {
    Platform::SleepInhibitor inhibitor(m_bus->connect("client-sleep"));
    QVERIFY(!inhibitor.isHeld());
    QString error;
    QVERIFY2(inhibitor.acquire("MolvoWorld Sleep Blocker", "Transferring files", &error), qPrintable(error));
    QVERIFY(inhibitor.isHeld());
    QCOMPARE(m_desktop->login->lastArguments(),
             QStringList({"idle", "MolvoWorld Sleep Blocker", "Transferring files", "block"}));
    QTRY_COMPARE(m_desktop->login->openLocks(), 1);
    // Taking it again asks for nothing more.
    const int calls = m_desktop->login->inhibitCalls();
    QVERIFY(inhibitor.acquire("MolvoWorld Sleep Blocker", "again"));
    QCOMPARE(m_desktop->login->inhibitCalls(), calls);
    QVERIFY(inhibitor.release());
    QVERIFY(!inhibitor.isHeld());
    QTRY_COMPARE(m_desktop->login->openLocks(), 0);
  }

  void inhibitorLockGoesWithTheObject() {
    {
      Platform::SleepInhibitor inhibitor(m_bus->connect("client-sleep2"));
      QVERIFY(inhibitor.acquire("w", "y"));
      // Wait until the lock is counted; otherwise the final check for 0 could pass before the lock
      // was ever seen.
      QTRY_COMPARE(m_desktop->login->openLocks(), 1);
    }
    QTRY_COMPARE(m_desktop->login->openLocks(), 0);
  }

  void refusedOrMissingLoginManager() {
    m_desktop->login->setRefuse(true);
    Platform::SleepInhibitor inhibitor(m_bus->connect("client-sleep3"));
    QString error;
    QVERIFY(!inhibitor.acquire("w", "y", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!inhibitor.isHeld());
    // A refusal must not spoil the object: the same inhibitor acquires once the service agrees.
    m_desktop->login->setRefuse(false);
    QVERIFY(inhibitor.acquire("w", "y"));
    QVERIFY(inhibitor.release());

    Platform::SleepInhibitor noBus(QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "nobus2"));
    QVERIFY(!noBus.acquire("w", "y", &error));
    QVERIFY(!noBus.isHeld());
    // Releasing with nothing held counts as success.
    QVERIFY(noBus.release());
  }
};

MOLVO_TEST_MAIN(TestDesktopBus)
#include "tst_desktopbus.moc"
