/*
 * Checks how the account types are read and written. XML fragments go through readUser() into a
 * User, whose fields, devices and derived lock error are compared with what the fragment should
 * give. Other tests build User and Device values by hand to check the device lists, the desktop
 * test and the JSON form, which carries only part of the user. The tests share no state, so their
 * order does not matter.
 */
#include <QJsonArray>

#include "protocol/types/device.h"
#include "protocol/types/user.h"
#include "testenv.h"

using namespace Mftp;

namespace {

// Wraps the fragment in the reply and user elements and lets the User constructor read it from the
// start of the document. The fragment is pasted in as it is, so it must be well-formed XML with
// its special characters already escaped.
User readUser(const QByteArray& children) {
  QXmlStreamReader reader("<reply><user>" + children + "</user></reply>");
  return User(reader);
}

Device device(const QString& name, const QString& type = QString()) {
  Device d;
  d.name = name;
  d.type = type;
  return d;
}

}  // namespace

class TestAccount : public QObject {
  Q_OBJECT

 private slots:
  // The lock error comes from two things together: a flag picks the family (termination, read or
  // write) and the cause picks the member of it. A pair without a type of its own falls back to
  // Error::Locked.
  void lockCause_data() {
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<int>("type");
    // Puts the flags before the cause. Rows that need another order are written out below. The
    // error type travels as an int, which a test column can hold without registering the enum.
    const auto row = [](const char* name, const char* flags, const char* cause, Error::ErrorType type) {
      QTest::newRow(name) << (QByteArray(flags) + "<locked-cause>" + cause + "</locked-cause>") << int(type);
    };
    const char* term = "<soon-terminate>true</soon-terminate>";
    const char* read = "<read-locked>true</read-locked>";
    const char* write = "<write-locked>true</write-locked>";
    row("terminate payment", term, "PAYMENT_LOCK", Error::TerminationPaymentLock);
    row("terminate expire", term, "EXPIRE_LOCK", Error::TerminationExpireLock);
    // Termination has its own types for payment and expiry only, so a business or breach cause
    // ends as plain Locked, while the read and write families name all four causes.
    row("terminate business", term, "BUSINESS_LOCK", Error::Locked);
    row("terminate breach", term, "BREACH_LOCK", Error::Locked);
    row("terminate other", term, "OTHER", Error::Locked);
    row("read payment", read, "PAYMENT_LOCK", Error::ReadPaymentLock);
    row("read expire", read, "EXPIRE_LOCK", Error::ReadExpireLock);
    row("read business", read, "BUSINESS_LOCK", Error::ReadBusinessLock);
    row("read breach", read, "BREACH_LOCK", Error::ReadBrechLock);
    row("read other", read, "X", Error::Locked);
    row("write payment", write, "PAYMENT_LOCK", Error::WritePaymentLock);
    row("write expire", write, "EXPIRE_LOCK", Error::WriteExpireLock);
    row("write business", write, "BUSINESS_LOCK", Error::WriteBusinessLock);
    row("write breach", write, "BREACH_LOCK", Error::WriteBreachLock);
    // Causes are matched by exact case: "payment_lock" counts as an unknown cause, but the write
    // flag still makes it a lock.
    row("write lower case", write, "payment_lock", Error::Locked);
    // A cause alone locks nothing; without a flag there is no error.
    row("no flags", "", "PAYMENT_LOCK", Error::NoError);
    // With several flags set, termination goes before read and read before write.
    row("terminate and read", "<soon-terminate>true</soon-terminate><read-locked>true</read-locked>",
        "EXPIRE_LOCK", Error::TerminationExpireLock);
    row("read and write", "<read-locked>true</read-locked><write-locked>true</write-locked>", "EXPIRE_LOCK",
        Error::ReadExpireLock);
    // The flags count however late they come in the element.
    QTest::newRow("cause before flag")
        << QByteArray("<locked-cause>PAYMENT_LOCK</locked-cause>") + read << int(Error::ReadPaymentLock);
    // The read flag is true when the cause is read and false at the end. The final value counts,
    // so an error worked out while reading the cause would be wrong here.
    QTest::newRow("flag reset after cause")
        << QByteArray(read) + "<locked-cause>PAYMENT_LOCK</locked-cause><read-locked>false</read-locked>"
        << int(Error::NoError);
    QTest::newRow("last cause wins")
        << QByteArray(
               "<locked-cause>PAYMENT_LOCK</locked-cause><locked-cause>BREACH_LOCK"
               "</locked-cause>") +
               write
        << int(Error::WriteBreachLock);
    // An empty element does not clear the value: EXPIRE_LOCK stays and, with the write flag, gives
    // WriteExpireLock.
    QTest::newRow("empty cause element keeps earlier") << QByteArray(
                                                              "<locked-cause>EXPIRE_LOCK</locked-cause>"
                                                              "<locked-cause/>") +
                                                              write
                                                       << int(Error::WriteExpireLock);
  }
  void lockCause() {
    QFETCH(QByteArray, children);
    QFETCH(int, type);
    const User user = readUser(children);
    QCOMPARE(int(user.lockError.type()), type);
    QVERIFY(user.lockError.message().isEmpty());
    // A copy carries the lock state.
    const User copy = user;
    // The error is compared apart from the flag, since a copy that kept only the flags would lose
    // the cause.
    QCOMPARE(int(copy.lockError.type()), type);
    QCOMPARE(copy.soonTerminate, user.soonTerminate);
  }

  // Reads one large reply that mixes plain values with nested devices and mount points. Some
  // values are odd on purpose, so changing the text can remove an edge case.
  void readsUserValues() {
    const User user = readUser(
        "<username>alice</username><account-type>PREMIUM</account-type><locked>TRUE</locked>"
        "<capacity>-1</capacity><max-devices>5</max-devices><max-mobile-devices>3</max-mobile-devices>"
        "<usage>123456789012</usage><quota-write-locked>true</quota-write-locked><enable-sync>true</"
        "enable-sync>"
        "<enable-foldershare>false</enable-foldershare><business-name>Acme</business-name>"
        "<business-role>ADMIN</business-role><business-role>admin</business-role>"
        "<devices><device><name>Mac</name><type>MAC</type><sid>s1</sid><size>10</size>"
        "<modified>2016-03-01-T12:30:00Z</modified><user>alice</user>"
        "<mountPoints><mountPoint><name>Docs</name><user>bob</user></mountPoint></mountPoints></device>"
        "<device><name>Phone</name><type>IPHONE</type></device></devices>");
    QCOMPARE(user.username, QStringLiteral("alice"));
    QCOMPARE(user.accountType, QStringLiteral("PREMIUM"));
    // Only lower-case "true" counts as true, so "TRUE" leaves the user unlocked.
    QVERIFY(!user.locked);
    QCOMPARE(user.capacity, qint64(-1));
    QCOMPARE(user.maxDevices, 5);
    QCOMPARE(user.maxMobileDevices, 3);
    // 123456789012 does not fit in 32 bits, so this fails if the usage is read through an int.
    QCOMPARE(user.usage, qint64(123456789012));
    QVERIFY(user.quotaWriteLocked);
    QVERIFY(user.syncEnabled);
    QVERIFY(!user.folderSharingEnabled);
    QCOMPARE(user.businessName, QStringLiteral("Acme"));
    // The later lower-case "admin" is not a known role and leaves the ADMIN read before it in
    // place.
    QCOMPARE(user.businessRole, qint32(User::BusinessAdmin));
    QCOMPARE(user.devices.size(), 2);
    QCOMPARE(user.devices[0].sid, QStringLiteral("s1"));
    // The text has an extra dash before the T, "2016-03-01-T12:30:00Z", and must still be read as
    // 12:30 UTC.
    QCOMPARE(user.devices[0].modified, QDateTime(QDate(2016, 3, 1), QTime(12, 30), Qt::UTC));
    QCOMPARE(user.devices[0].mountpoints.size(), 1);
    // The mount point's own user, bob, is kept apart from the device's user, alice.
    QCOMPARE(user.devices[0].mountpoints[0].user, QStringLiteral("bob"));
    QCOMPARE(user.devices[1].type, QStringLiteral("IPHONE"));
  }

  void boolsAndRoles_data() {
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("role");
    QTest::newRow("true") << QByteArray("<locked>true</locked>") << true << 0;
    // An empty element keeps the earlier true instead of resetting it to false.
    QTest::newRow("empty element keeps value") << QByteArray("<locked>true</locked><locked/>") << true << 0;
    QTest::newRow("role user") << QByteArray("<business-role>USER</business-role>") << false << 2;
    // Role 0 is what a user has when no known role was read.
    QTest::newRow("role lower case ignored")
        << QByteArray("<business-role>admin</business-role>") << false << 0;
  }
  void boolsAndRoles() {
    QFETCH(QByteArray, children);
    QFETCH(bool, locked);
    QFETCH(int, role);
    const User user = readUser(children);
    QCOMPARE(user.locked, locked);
    QCOMPARE(user.businessRole, role);
  }

  // A device is a desktop unless its type is empty or exactly ANDROID, IPHONE or IPAD. Unknown
  // types therefore count as desktops: "android" and "WINDOWS_PHONE" both do.
  void desktopDevices_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("ANDROID") << "ANDROID" << false;
    QTest::newRow("IPHONE") << "IPHONE" << false;
    QTest::newRow("IPAD") << "IPAD" << false;
    QTest::newRow("android lower case") << "android" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("MAC") << "MAC" << true;
    QTest::newRow("other tablet") << "WINDOWS_PHONE" << true;
  }
  void desktopDevices() {
    QFETCH(QString, type);
    QFETCH(bool, desktop);
    QCOMPARE(device(QStringLiteral("d"), type).isDesktopDevice(), desktop);
  }

  void deviceListsAndLookup() {
    User user;
    QCOMPARE(user.deviceList(), QString());
    QVERIFY(!user.containsDevice(QStringLiteral("A"), Qt::CaseInsensitive));
    user.devices = {device(QStringLiteral("A")), device(QStringLiteral("B"))};
    // Each name is quoted and the names are joined with a comma and a space.
    QCOMPARE(user.deviceList(), QStringLiteral("\"A\", \"B\""));
    QCOMPARE(user.deviceNames(), QStringList({"A", "B"}));
    QVERIFY(user.containsDevice(QStringLiteral("b"), Qt::CaseInsensitive));
    QVERIFY(!user.containsDevice(QStringLiteral("b"), Qt::CaseSensitive));
    // A device without a name still gives a pair of quotes, which tells it from an empty list.
    user.devices = {device(QString())};
    QCOMPARE(user.deviceList(), QStringLiteral("\"\""));
  }

  // The JSON form keeps the names, the account type and each device's name, type and sid. Sizes,
  // capacity and lock state are dropped and come back as defaults: a device size of 7 returns as
  // 0. A field added to toJSON() needs its check moved here.
  void jsonRoundTrip() {
    User user;
    user.username = QStringLiteral("alice");
    user.accountType = QStringLiteral("FREE");
    user.businessName = QStringLiteral("Acme");
    user.capacity = 42;
    user.readLocked = true;
    user.lockError = Error(Error::ReadPaymentLock, QString());
    Device d = device(QStringLiteral("Mac"), QStringLiteral("MAC"));
    d.sid = QStringLiteral("s1");
    d.size = 7;
    user.devices = {d};
    const User back(user.toJSON());
    QCOMPARE(back.username, user.username);
    QCOMPARE(back.accountType, user.accountType);
    QCOMPARE(back.businessName, user.businessName);
    QCOMPARE(back.devices.size(), 1);
    QCOMPARE(back.devices[0].name, QStringLiteral("Mac"));
    QCOMPARE(back.devices[0].type, QStringLiteral("MAC"));
    QCOMPARE(back.devices[0].sid, QStringLiteral("s1"));
    QCOMPARE(back.devices[0].size, qint64(0));
    QCOMPARE(back.capacity, qint64(0));
    QVERIFY(!back.readLocked);
    QCOMPARE(back.lockError.type(), Error::NoError);
  }

  // Values of the wrong kind must not stop the reading. A number as the user name reads as empty,
  // the list [3] still makes one device without a name, and a string in place of the list makes
  // none.
  void malformedJson() {
    QJsonObject json;
    json.insert(QStringLiteral("username"), 5);
    json.insert(QStringLiteral("devices"), QJsonArray({3}));
    const User user(json);
    QCOMPARE(user.username, QString());
    QCOMPARE(user.devices.size(), 1);
    QCOMPARE(user.devices[0].name, QString());
    json.insert(QStringLiteral("devices"), QStringLiteral("no list"));
    QCOMPARE(User(json).devices.size(), 0);
  }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file, not a header.
MOLVO_TEST_MAIN(TestAccount)
#include "tst_account.moc"
