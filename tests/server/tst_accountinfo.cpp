/*
 * Checks how an account record turns into the answers a client shows or acts on: free space, share
 * of use, lock state, login state and whether a desktop device may be added. Most tests fill a
 * Mftp::User, hand it to AccountInfo::update() and then read the derived values back. The
 * table-driven slots take their rows from the matching _data slot. The last test covers the ids of
 * tray messages instead, which come from a counter shared by the messages.
 */
#include "server/accountinfo.h"
#include "testenv.h"

// Declared before the first test data that carries it.
Q_DECLARE_METATYPE(QList<Mftp::Device>)

namespace {
// The default type makes a row's entry count as a desktop device; a row passes another type only
// to show that it is left out of the count.
Mftp::Device device(const QString& name, const QString& type = QStringLiteral("WINDOWS")) {
  Mftp::Device d;
  d.name = name;
  d.type = type;
  return d;
}
}  // namespace

class TestAccountInfo : public QObject {
  Q_OBJECT

 private slots:
  // A capacity of -1 means no limit, so free space is -1 too and the percentage is empty.
  // Otherwise free space is capacity minus usage and may go negative: 100 - 150 gives -50.
  // Reaching the capacity already counts as over, but an empty record with 0 of 0 does not, and
  // its percentage is 0.00 rather than a division by zero.
  void capacityPredicates_data() {
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<qint64>("usage");
    QTest::addColumn<bool>("quotaLocked");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<qint64>("freeSpace");
    QTest::addColumn<bool>("over");
    QTest::addColumn<QString>("percent");
    QTest::newRow("empty record") << qint64(0) << qint64(0) << false << false << qint64(0) << false << "0.00";
    QTest::newRow("unlimited") << qint64(-1) << qint64(5) << false << true << qint64(-1) << false << QString();
    // The quota lock wins over the missing limit: free space drops from -1 to 0 and the account
    // counts as over capacity.
    QTest::newRow("unlimited, quota locked") << qint64(-1) << qint64(5) << true << true << qint64(0) << true << QString();
    QTest::newRow("full") << qint64(100) << qint64(100) << false << false << qint64(0) << true << "100.00";
    QTest::newRow("almost full") << qint64(100) << qint64(99) << false << false << qint64(1) << false << "99.00";
    QTest::newRow("over") << qint64(100) << qint64(150) << false << false << qint64(-50) << true << "150.00";
    QTest::newRow("quarter") << qint64(200) << qint64(50) << false << false << qint64(150) << false << "25.00";
  }
  void capacityPredicates() {
    QFETCH(qint64, capacity);
    QFETCH(qint64, usage);
    QFETCH(bool, quotaLocked);
    Mftp::User u;
    u.capacity = capacity;
    u.usage = usage;
    u.quotaWriteLocked = quotaLocked;
    Molvo::AccountInfo info;
    info.update(u);
    QTEST(info.isUnlimited(), "unlimited");
    QTEST(info.freeSpace(), "freeSpace");
    QTEST(info.isOverCapacity(), "over");
    QTEST(info.useAsPercent(), "percent");
  }

  void updateKeepsOwnerFieldsAndClearsTheHttpError() {
    Molvo::AccountInfo info;
    info.setLoggedIn(true);
    info.setDeviceName(QStringLiteral("laptop"));
    // A stored HTTP error hides the login flag without erasing it. update() clears the error, so
    // isLoggedIn() turns true again below with no second setLoggedIn().
    info.setLastHttpError(401);
    QVERIFY(!info.isLoggedIn());
    Mftp::User u;
    u.username = QStringLiteral("ann");
    // 3 * 2^29 is 1610612736 bytes; divided by 2^30 that gives the "1.50" expected below.
    u.usage = qint64(3) << 29;  // 1.5 GiB
    u.businessRole = 2;
    u.lockError = Error(Error::WriteBreachLock, QString());
    info.update(u);
    QVERIFY(info.isLoggedIn());
    QCOMPARE(info.deviceName(), QStringLiteral("laptop"));
    QCOMPARE(info.userName(), QStringLiteral("ann"));
    QCOMPARE(info.useAsGB(), QStringLiteral("1.50"));
    QVERIFY(info.isBusinessUser());
    QCOMPARE(info.lockError().type(), Error::WriteBreachLock);
    QVERIFY(!Molvo::AccountInfo().isBusinessUser());
  }

  // Our device is "laptop", compared without regard to case. A single listed device satisfies
  // hasDevice() even under another name, while two foreign ones do not. A new device needs the
  // count to be below the limit, and -1 lifts the limit.
  void devices_data() {
    QTest::addColumn<QList<Mftp::Device>>("devices");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("hasDevice");
    QTest::addColumn<bool>("canCreate");
    QTest::newRow("one other device") << QList<Mftp::Device>{device("desk")} << 2 << true << true;
    QTest::newRow("ours in other case") << QList<Mftp::Device>{device("desk"), device("LAPTOP")} << 3 << true << true;
    QTest::newRow("two others") << QList<Mftp::Device>{device("desk"), device("work")} << 3 << false << true;
    QTest::newRow("limit reached, web device not counted")
        << QList<Mftp::Device>{device("desk"), device("work"), device("molvo")} << 2 << false << false;
    // Three entries would fill the limit of 3; without the phone there are two, so one more fits.
    QTest::newRow("phones not counted")
        << QList<Mftp::Device>{device("desk"), device("p", "IPHONE"), device("laptop")} << 3 << true << true;
    QTest::newRow("no limit") << QList<Mftp::Device>{device("a"), device("b"), device("c")} << -1 << false << true;
  }
  void devices() {
    QFETCH(QList<Mftp::Device>, devices);
    QFETCH(int, limit);
    Mftp::User u;
    u.devices = devices;
    u.maxDevices = limit;
    Molvo::AccountInfo info;
    info.update(u);
    // Set after update(), so the answers have to follow a device name that arrives later than the
    // record.
    info.setDeviceName(QStringLiteral("laptop"));
    QTEST(info.hasDevice(), "hasDevice");
    QTEST(info.canCreateDesktopDevice(), "canCreate");
  }

  // Ids are decimal numbers held as text. No other message may be created between the first two,
  // or the difference would not be 1. A default message takes no number and has an empty id.
  void trayMessageIdsCountUpAndCopiesKeepThem() {
    const Molvo::TrayMessage a(QStringLiteral("a"), QStringLiteral("x"), {});
    const Molvo::TrayMessage b(QStringLiteral("b"), QStringLiteral("y"), {});
    QCOMPARE(b.id().toLongLong(), a.id().toLongLong() + 1);
    const Molvo::TrayMessage copy = b;
    QCOMPARE(copy.id(), b.id());
    QVERIFY(Molvo::TrayMessage().id().isEmpty());
  }
};

MOLVO_TEST_MAIN(TestAccountInfo)
#include "tst_accountinfo.moc"
