/*
 * Checks when the sleep lock of the login manager is taken and released. A fake login service
 * counts the requests and the locks still open, and both are compared with what isSleepAllowed
 * reports. The service is shared by the tests, so they compare its call count with one taken at
 * their start.
 */
#include "../platform/privatebus.h"
#include "common/sleepmanager.h"
#include "testenv.h"

using MolvoTest::FakeDesktop;
using MolvoTest::PrivateBus;

// The login manager lives on the system bus; here a private bus stands in for it.
class TestSleepManager : public QObject {
  Q_OBJECT

  PrivateBus* m_bus = nullptr;
  FakeDesktop* m_desktop = nullptr;

 private slots:
  void initTestCase() {
    m_bus = new PrivateBus;
    if (!m_bus->isRunning()) QSKIP(qPrintable(m_bus->unavailableReason()));
    // Has to be set before the first connection to the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus->address().toUtf8());
    m_desktop = new FakeDesktop(*m_bus);
  }
  void cleanupTestCase() {
    delete m_desktop;
    delete m_bus;
  }

  void freshInstanceAllowsSleep() {
    sleepmanager m;
    QVERIFY(m.isSleepAllowed());
    const int calls = m_desktop->login->inhibitCalls();
    // Sleep is already allowed, so the request must not reach the service.
    m.setSleepIsAllowed(true);
    QCOMPARE(m_desktop->login->inhibitCalls(), calls);
    QVERIFY(sleepmanager::instance() == sleepmanager::instance());
  }

  void oneLockForRepeatedRequests() {
    sleepmanager m;
    const int calls = m_desktop->login->inhibitCalls();
    m.setSleepIsAllowed(false);
    m.setSleepIsAllowed(false);
    QCOMPARE(m_desktop->login->inhibitCalls(), calls + 1);
    QCOMPARE(m_desktop->login->lastArguments().value(1), QString("MolvoWorld Sleep Blocker"));
    QVERIFY(!m.isSleepAllowed());
    // The service learns of locks on its own side of the bus, so their number is waited for.
    QTRY_COMPARE(m_desktop->login->openLocks(), 1);
    m.setSleepIsAllowed(true);
    QVERIFY(m.isSleepAllowed());
    QTRY_COMPARE(m_desktop->login->openLocks(), 0);
  }

  void refusedLockIsRetriedAtTheNextRequest() {
    sleepmanager m;
    m_desktop->login->setRefuse(true);
    const int calls = m_desktop->login->inhibitCalls();
    m.setSleepIsAllowed(false);
    // What is reported is the lock really held, not the wish: after a refusal sleep is still
    // allowed.
    QVERIFY(m.isSleepAllowed());
    m_desktop->login->setRefuse(false);
    m.setSleepIsAllowed(false);
    // One call was refused and one granted.
    QCOMPARE(m_desktop->login->inhibitCalls(), calls + 2);
    QVERIFY(!m.isSleepAllowed());
    QTRY_COMPARE(m_desktop->login->openLocks(), 1);
    m.setSleepIsAllowed(true);
    QTRY_COMPARE(m_desktop->login->openLocks(), 0);
  }

  void disabledByTheSetting() {
    sleepmanager::setEnabledSource([] { return false; });
    sleepmanager m;
    // Cleared before the first request, yet m stays disabled: the source counts when the object is
    // constructed.
    sleepmanager::setEnabledSource(nullptr);
    const int calls = m_desktop->login->inhibitCalls();
    m.setSleepIsAllowed(false);
    QCOMPARE(m_desktop->login->inhibitCalls(), calls);
    QVERIFY(m.isSleepAllowed());
  }
};

MOLVO_TEST_MAIN(TestSleepManager)
#include "tst_sleepmanager.moc"
