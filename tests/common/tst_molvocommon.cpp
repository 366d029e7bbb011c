/*
 * Checks three kinds of values and their text forms: the time inside a time-based UUID, a folder
 * written as path and name, and an owner written as user, device and folder. Most of the work is
 * table driven, with a data function supplying inputs and expected fields and the function of the
 * same name comparing them. No state is shared between tests, so they can run in any order. The
 * time figures rest on one rule: a version 1 UUID counts ticks of 100 ns from 15 October 1582,
 * while the results count from 1970.
 */
#include "common/molvocommon.h"
#include "emulator/push.h"
#include "testenv.h"

using MolvoCommon::MUuid;
using MolvoCommon::Owner;
using MolvoCommon::PathInfo;

namespace {
// The time is spread over the first three groups, lowest part first: 6ba7b810, then 9dad, then 1d1
// after the version digit 1. Together they are 0x1d19dad6ba7b810, or 131059232331511824 ticks.
// Less the 122192928000000000 ticks up to 1970, that leaves 8866304331511824.
const char kV1[] = "{6ba7b810-9dad-11d1-80b4-00c04fd430c8}";  // 1998-02-04 22:13:53.151182 UTC
}

class TestMolvoCommon : public QObject {
  Q_OBJECT

 private slots:
  void timeStamp_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("braces") << QString(kV1);
    QTest::newRow("no braces") << "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
    QTest::newRow("no dashes") << "6ba7b8109dad11d180b400c04fd430c8";
    // Sixteen hex digits hold the complete time, so the clock sequence and node may be left out.
    // The rows above show that braces and dashes do not count either.
    QTest::newRow("only time fields") << "6ba7b8109dad11d1";
  }
  void timeStamp() {
    QFETCH(QString, text);
    // Preset to the opposite of the expected value, so the call has to write the flag itself. The
    // other error checks here work the same way.
    bool error = true;
    // 8866304331511824 ticks divided by 10000 give 886630433151.1824; the fraction is cut off.
    QCOMPARE(MUuid::time_stamp_from_uuid_in_ms(text, &error), Q_INT64_C(886630433151));
    QVERIFY(!error);
    error = true;
    // This variant counts in steps of 10 ms, not in seconds: 8866304331511824 ticks divided by
    // 100000 give 88663043315.1182. The tolerance allows for the rounding of a double.
    QVERIFY(qAbs(MUuid::time_stamp_from_uuid(text, &error) - 88663043315.1182) < 0.001);
    QVERIFY(!error);
    const QDateTime dt = MUuid::date_time_from_uuid(text, &error);
    QCOMPARE(dt.toUTC(), QDateTime(QDate(1998, 2, 4), QTime(22, 13, 53, 151), Qt::UTC));
  }

  void unreadableText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("zz") << "zz345678-9dad-11d1-80b4-00c04fd430c8";
    // Once braces and dashes are dropped, no digit is left to read.
    QTest::newRow("only punctuation") << "{--}";
  }
  void unreadableText() {
    QFETCH(QString, text);
    bool error = false;
    // Zero is also the true result for the first instant of 1970, so a caller has to look at the
    // error flag to tell the two apart.
    QCOMPARE(MUuid::time_stamp_from_uuid(text, &error), 0.0);
    QVERIFY(error);
    error = false;
    QCOMPARE(MUuid::time_stamp_from_uuid_in_ms(text, &error), qint64(0));
    QVERIFY(error);
    error = false;
    QVERIFY(!MUuid::date_time_from_uuid(text, &error).isValid());
    QVERIFY(error);
    // There is no error flag here. Unreadable text counts as 0, and the difference is then the
    // full timestamp of the other argument.
    QCOMPARE(MUuid::uuid_diff(kV1, text), Q_INT64_C(886630433151));
  }

  void nullIdentifierIsStartOfUuidTime() {
    QVERIFY(MUuid().isNull());
    // A null identifier has a tick count of 0, which is the start of the UUID calendar: 141427
    // days of 86400000 ms before 1970. It is not treated like unreadable text, which gives 0.
    QCOMPARE(MUuid().toTimestamp(), Q_INT64_C(-12219292800000));
    QCOMPARE(MUuid().toDateTime().toUTC(), QDateTime(QDate(1582, 10, 15), QTime(0, 0), Qt::UTC));
  }

  void construction() {
    const MUuid a(kV1);
    QCOMPARE(a.toString(), QString(kV1));
    QCOMPARE(MUuid(QString(kV1)), a);
    QCOMPARE(MUuid(QUuid(QString(kV1))), a);
    // Text that cannot be parsed yields the null identifier, so isNull is the way to notice it.
    QVERIFY(MUuid("not a uuid").isNull());
    QCOMPARE(a.toTimestamp(), Q_INT64_C(886630433151));
  }

  // A time-based uuid made at an instant gives that instant back, to the millisecond.
  void timeRoundTrip_data() {
    QTest::addColumn<QDateTime>("instant");
    const QDate day(2026, 12, 15);
    QTest::newRow("whole second") << QDateTime(day, QTime(18, 20, 0, 0), Qt::UTC);
    // Odd milliseconds like these show up a conversion that loses one to rounding, which a whole
    // second would hide.
    QTest::newRow(".001") << QDateTime(day, QTime(18, 20, 0, 1), Qt::UTC);
    QTest::newRow(".017") << QDateTime(day, QTime(18, 20, 0, 17), Qt::UTC);
    QTest::newRow(".021") << QDateTime(day, QTime(18, 20, 0, 21), Qt::UTC);
    QTest::newRow(".142") << QDateTime(day, QTime(18, 20, 0, 142), Qt::UTC);
    QTest::newRow(".500") << QDateTime(day, QTime(18, 20, 0, 500), Qt::UTC);
    QTest::newRow(".999") << QDateTime(day, QTime(23, 59, 59, 999), Qt::UTC);
    QTest::newRow("1970") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    // The count is -1 ms here, so the sign must survive both directions.
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    QTest::newRow("2100") << QDateTime(QDate(2100, 3, 1), QTime(0, 0, 0, 999), Qt::UTC);
  }
  void timeRoundTrip() {
    QFETCH(QDateTime, instant);
    const qint64 ms = instant.toMSecsSinceEpoch();
    const MUuid u(emu::Push::timeUuid(ms));
    QCOMPARE(u.toTimestamp(), ms);
    QCOMPARE(u.toDateTime().toUTC(), instant);
    // The result is the first argument minus the second: ms + 1 less ms gives 1.
    QCOMPARE(MUuid::uuid_diff(MUuid(emu::Push::timeUuid(ms + 1)).toString(), u.toString()), qint64(1));
  }

  void ordering() {
    // Same time fields, different clock sequence: equal in time, distinct as identifiers.
    const MUuid a("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}");
    const MUuid b("{6ba7b810-9dad-11d1-80b5-00c04fd430c8}");
    QVERIFY(a != b);
    // These two operators look at the time alone, so neither identifier comes before the other.
    QVERIFY(!(a < b) && !(a > b) && !(b < a));
    // Unlike < and >, this operator goes on to the rest of the identifier when the times are
    // equal: 80b4 comes before 80b5. One cannot be rewritten as the negation of the other, since
    // !(a < b) holds here while b <= a does not.
    QVERIFY(a <= b);
    QVERIFY(!(b <= a));
    QVERIFY(a <= a);
    // Ten million ticks of 100 ns make one second.
    const MUuid later("{6ba7b810-9dad-11d1-80b4-00c04fd430c8}");
    // The low time field grows from 6ba7b810 to 6c404e90, a difference of 0x989680, which is
    // 10000000.
    const MUuid second("{6c404e90-9dad-11d1-80b4-00c04fd430c8}");
    QCOMPARE(second.toTimestamp() - later.toTimestamp(), qint64(1000));
    QVERIFY(later < second);
    QVERIFY(second > later);
    QCOMPARE(MUuid::uuid_diff(second.toString(), later.toString()), qint64(1000));
  }

  void pathInfo_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    // The separator is a backslash with a space on both sides, and the text must split into
    // exactly two parts. Otherwise path and name both stay empty, as the next three rows show.
    QTest::newRow("pair") << "a \\ b"
                          << "a"
                          << "b";
    QTest::newRow("three parts") << "a \\ b \\ c"
                                 << ""
                                 << "";
    QTest::newRow("one part") << "a"
                              << ""
                              << "";
    QTest::newRow("no spaces") << "a\\b"
                               << ""
                               << "";
    // The text ends with the separator, so it still has two parts, the second one empty. The path
    // alone is enough for a folder that counts as set.
    QTest::newRow("empty name kept") << "/x/y \\ "
                                     << "/x/y"
                                     << "";
  }
  void pathInfo() {
    QFETCH(QString, text);
    QFETCH(QString, path);
    QFETCH(QString, name);
    const PathInfo p = PathInfo::fromString(text);
    QCOMPARE(p.path, path);
    QCOMPARE(p.name, name);
    QCOMPARE(p.isEmpty(), path.isEmpty());
  }

  void pathInfoTextAndEquality() {
    QCOMPARE(PathInfo("/Shared/Docs", "Docs").toString(), QString("/Shared/Docs \\ Docs"));
    // The name is left out of the comparison, and the path is compared with regard to case.
    QVERIFY(PathInfo("/p", "one") == PathInfo("/p", "two"));
    QVERIFY(PathInfo("/p", "n") != PathInfo("/P", "n"));
    QVERIFY(PathInfo(QString(), "name").isEmpty());
  }

  void ownerText_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("folderPath");
    QTest::addColumn<QString>("text");
    QTest::newRow("user and device") << "u"
                                     << "d"
                                     << ""
                                     << "u @ d";
    QTest::newRow("all three") << "u"
                               << "d"
                               << "p"
                               << "u @ d @ p \\ n";
    QTest::newRow("no device") << "u"
                               << ""
                               << ""
                               << "u @ Unknown computer";
    // Without a device the folder is left out of the text, although the owner still holds it and
    // isShared stays true.
    QTest::newRow("no device, folder set") << "u"
                                           << ""
                                           << "p"
                                           << "u @ Unknown computer";
    // Without a user the whole text is empty, whatever else is set.
    QTest::newRow("no user") << ""
                             << "d"
                             << "p"
                             << "";
  }
  void ownerText() {
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(QString, folderPath);
    QFETCH(QString, text);
    const Owner o(user, device, folderPath.isEmpty() ? PathInfo() : PathInfo(folderPath, "n"));
    QCOMPARE(o.toString(), text);
    QCOMPARE(o.isValid(), !user.isEmpty());
    // Depends on the folder alone: the row without a user is shared and yet not valid.
    QCOMPARE(o.isShared(), !folderPath.isEmpty());
  }

  void ownerParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("folderPath");
    QTest::addColumn<QString>("folderName");
    // The placeholder is read back as an ordinary device name. An owner without a device therefore
    // does not survive the way through text unchanged.
    QTest::newRow("unknown computer") << "u @ Unknown computer"
                                      << "u"
                                      << "Unknown computer"
                                      << ""
                                      << "";
    QTest::newRow("user alone") << "u"
                                << ""
                                << ""
                                << ""
                                << "";
    QTest::newRow("full") << "u @ d @ p \\ n"
                          << "u"
                          << "d"
                          << "p"
                          << "n";
    // The third part lacks the inner separator, so the folder stays empty, but user and device are
    // still taken over.
    QTest::newRow("bad folder") << "u @ d @ p"
                                << "u"
                                << "d"
                                << ""
                                << "";
    QTest::newRow("extra parts ignored") << "u @ d @ p \\ n @ x"
                                         << "u"
                                         << "d"
                                         << "p"
                                         << "n";
    QTest::newRow("empty device kept") << "u @ "
                                       << "u"
                                       << ""
                                       << ""
                                       << "";
  }
  void ownerParse() {
    QFETCH(QString, text);
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(QString, folderPath);
    QFETCH(QString, folderName);
    const Owner o = Owner::fromString(text);
    QCOMPARE(o.owner(), user);
    QCOMPARE(o.toRepr(), user);
    QCOMPARE(o.device(), device);
    QCOMPARE(o.pathInfo().path, folderPath);
    QCOMPARE(o.pathInfo().name, folderName);
  }

  void ownerRoundTripAndSetters() {
    const Owner o("alice", "laptop", PathInfo("/Shared/Docs", "Docs"));
    // Equality ignores the folder name, so this proves the way back for user, device and path; the
    // parsing table covers the name.
    QCOMPARE(Owner::fromString(o.toString()), o);
    Owner changed = o;
    changed.SetDevice("desktop");
    QVERIFY(changed != o);
    changed.SetDevice("laptop");
    changed.SetFolder(PathInfo("/Shared/Docs", "renamed"));
    QVERIFY(changed == o);  // folders compare by path
    changed.SetUsername("bob");
    QCOMPARE(changed.owner(), QString("bob"));
    // Replaces all three parts in one call, empty ones included: the old device and folder do not
    // linger.
    changed.Update("carol", "", PathInfo());
    QCOMPARE(changed.toString(), QString("carol @ Unknown computer"));
    QVERIFY(!changed.isShared());
    QVERIFY(!Owner().isValid());
  }
};

MOLVO_TEST_MAIN(TestMolvoCommon)
#include "tst_molvocommon.moc"
