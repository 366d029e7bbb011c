/*
 * Checks how ClientVersion reads a dotted text into four numbers, prints them and orders two
 * versions. The _data slots fill tables, and Qt Test runs the slot of the matching name once per
 * row. A text without exactly four parts leaves all four numbers at -1, while one bad part among
 * four turns only that part into -1. Either way the version is invalid, prints as "Unknown" and
 * ranks below the known ones.
 */
#include "testenv.h"
#include "updater/clientversion.h"

// One table for reading, printing and order.
class TestClientVersion : public QObject {
  Q_OBJECT

 private slots:
  void reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("parts");
    QTest::addColumn<QString>("printed");
    QTest::newRow("four parts") << "3.2.104.1160" << QList<int>{3, 2, 104, 1160} << "3.2.104.1160";
    QTest::newRow("zeros") << "0.0.0.0" << QList<int>{0, 0, 0, 0} << "0.0.0.0";
    // The parts become integers, so "0104" is 104 and the printed form differs from the text read.
    QTest::newRow("leading zeros read as numbers")
        << "03.02.0104.01" << QList<int>{3, 2, 104, 1} << "3.2.104.1";
    // The 3 and the 2 are readable, yet neither is kept: the number of parts decides first.
    QTest::newRow("two parts: nothing is taken") << "3.2" << QList<int>{-1, -1, -1, -1} << "Unknown";
    QTest::newRow("three parts") << "3.2.104" << QList<int>{-1, -1, -1, -1} << "Unknown";
    QTest::newRow("five parts") << "3.2.104.1160.7" << QList<int>{-1, -1, -1, -1} << "Unknown";
    QTest::newRow("a final dot is a fifth part")
        << "3.2.104.1160." << QList<int>{-1, -1, -1, -1} << "Unknown";
    QTest::newRow("empty") << "" << QList<int>{-1, -1, -1, -1} << "Unknown";
    // With four parts present the readable ones stay, but printing is all or nothing.
    QTest::newRow("one part unreadable") << "3.2.x.1160" << QList<int>{3, 2, -1, 1160} << "Unknown";
    QTest::newRow("an empty part") << "3..104.1160" << QList<int>{3, -1, 104, 1160} << "Unknown";
    // -2 would parse as a number; it is stored as -1, the same mark as an unreadable part.
    QTest::newRow("a negative part is unknown") << "3.-2.0.0" << QList<int>{3, -1, 0, 0} << "Unknown";
    QTest::newRow("beyond 32 bits") << "3.2.104.99999999999" << QList<int>{3, 2, 104, -1} << "Unknown";
    QTest::newRow("another separator") << "3,2,104,1160" << QList<int>{-1, -1, -1, -1} << "Unknown";
  }
  void reading() {
    QFETCH(QString, text);
    QFETCH(QList<int>, parts);
    QFETCH(QString, printed);
    const ClientVersion v = ClientVersion::fromString(text);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{v.major, v.minor, v.revision, v.build}), parts);
    QCOMPARE(v.toString(), printed);
    QCOMPARE(v.isValid(), printed != QLatin1String("Unknown"));
    QVERIFY(!v.forced());
  }

  // Whether a is older than b, and b older than a. Known versions are ordered by their most
  // significant differing part, so an offer is never both older and newer than the running
  // client; a version with any unknown part is older than every known one and newer than none.
  void order_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("aOlder");
    QTest::addColumn<bool>("bOlder");
    QTest::newRow("second part") << "3.2.104.1160"
                                 << "3.3.0.0" << true << false;
    QTest::newRow("last part") << "3.2.104.1160"
                               << "3.2.104.1161" << true << false;
    QTest::newRow("first part outweighs the rest") << "3.9.999.9999"
                                                   << "4.0.0.0" << true << false;
    // As texts "3.10" would sort before "3.9"; as numbers 10 is above 9, so b is the older one.
    QTest::newRow("numbers, not texts") << "3.10.0.0"
                                        << "3.9.0.0" << false << true;
    QTest::newRow("equal") << "3.2.104.1160"
                           << "3.2.104.1160" << false << false;
    QTest::newRow("unknown below known") << ""
                                         << "0.0.0.0" << true << false;
    // The 4 does not help: the parts are 4, -1, 0, 0, and the -1 makes the whole version unknown,
    // hence older than 3.2.104.1160.
    QTest::newRow("one unknown part is unknown") << "4.x.0.0"
                                                 << "3.2.104.1160" << true << false;
    // The parts differ, -1, 0, 0, 0 against four times -1, but neither is older, so the two
    // compare equal.
    QTest::newRow("two unknowns") << "x.0.0.0"
                                  << "3.2" << false << false;
  }
  void order() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, aOlder);
    QFETCH(bool, bOlder);
    const ClientVersion va = ClientVersion::fromString(a);
    const ClientVersion vb = ClientVersion::fromString(b);
    QCOMPARE(va < vb, aOlder);
    QCOMPARE(vb < va, bOlder);
    // Equality has to agree with the order: it holds exactly when neither side is older.
    QCOMPARE(va == vb, !aOlder && !bOlder);
  }

  // The forced flag is carried, never printed or compared.
  void forcedTakesNoPart() {
    ClientVersion forced = ClientVersion::fromString(QStringLiteral("3.3.0.0"));
    forced.setForced(true);
    const ClientVersion plain = ClientVersion::fromString(QStringLiteral("3.3.0.0"));
    QVERIFY(forced.forced() && forced.forceUpdate);
    QCOMPARE(forced.toString(), plain.toString());
    QVERIFY(!(forced < plain) && !(plain < forced));
    QVERIFY(forced == plain);
    // The flag has to survive a trip through QVariant, even though comparing the versions would
    // not show its loss.
    QCOMPARE(QVariant::fromValue(forced).value<ClientVersion>().forced(), true);
  }
};

MOLVO_TEST_MAIN(TestClientVersion)
#include "tst_clientversion.moc"
