/*
 * Covers the parsing and ordering of MVersion and the reading of versions and update channels from
 * XML. The version tests turn text into an MVersion and compare it by its toString() form or with
 * compare() and the operators built around it. The XML tests hand a reader that has not been
 * advanced to the constructor of MVersion or Channel and then look at the fields, above all that
 * the entries of the two platforms do not mix. No state is shared between the tests.
 */
#include "protocol/types/channel.h"
#include "protocol/types/mversion.h"
#include "testenv.h"

using namespace Mftp;

class TestVersions : public QObject {
  Q_OBJECT

 private slots:
  void parsesVersionTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("four parts") << "3.2.104.1160"
                                << "3.2.104.1160";
    // A missing fourth part becomes 1, not 0.
    QTest::newRow("three parts") << "3.2.104"
                                 << "3.2.104.1";
    // Fewer than three parts are not a version: the parts keep the -1 of an unset one.
    QTest::newRow("two parts") << "3.2"
                               << "-1.-1.-1.-1";
    QTest::newRow("empty part") << "3..1.5"
                                << "3.0.1.5";
    // The fourth part is taken only from a text of exactly four; with five, the first three count
    // and the last becomes 1, as with three.
    QTest::newRow("five parts") << "1.2.3.4.5"
                                << "1.2.3.1";
  }
  void parsesVersionTexts() {
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    QCOMPARE(MVersion(text).toString(), parsed);
    // The nines show what setVersion leaves untouched: a text it rejects keeps the old value,
    // where the constructor above ends with -1 in all parts.
    MVersion version(9, 9, 9, 9);
    version.setVersion(text);
    QCOMPARE(version.toString(), text == QLatin1String("3.2") ? QStringLiteral("9.9.9.9") : parsed);
  }

  void comparesAsATotalOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // Parts compare as numbers from left to right: 104 is above 99, although as text it would sort
    // below, and the larger build 2000 is not reached.
    QTest::newRow("patch decides") << "3.2.104.1160"
                                   << "3.2.99.2000" << 1;
    QTest::newRow("minor beats later parts") << "3.3.0.0"
                                             << "3.2.104.1160" << 1;
    QTest::newRow("major beats later parts") << "4.0.0.0"
                                             << "3.99.99.99" << 1;
    QTest::newRow("build decides") << "1.2.3.4"
                                   << "1.2.3.5" << -1;
    QTest::newRow("equal") << "3.2.104.1160"
                           << "3.2.104.1160" << 0;
    QTest::newRow("unset is older than zero") << "-1.-1.-1.-1"
                                              << "0.0.0.0" << -1;
  }
  void comparesAsATotalOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // The row starting with a minus sign stands for a default-constructed version, so its text is
    // not parsed.
    const MVersion va = a.startsWith('-') ? MVersion() : MVersion(a);
    const MVersion vb(b);
    QCOMPARE(va.compare(vb), order);
    // Swapping the sides must flip the sign, and compare must return exactly -1, 0 or 1 for these
    // checks to hold.
    QCOMPARE(vb.compare(va), -order);
    // Newer is strict: for equal versions it is false in both directions.
    QCOMPARE(va.isNewerThen(vb), order == 1);
    QCOMPARE(vb.isNewerThen(va), order == -1);
    QCOMPARE(va == vb, order == 0);
  }

  void validity() {
    QVERIFY(!MVersion().isValid());
    // A build number of 0 is valid; only the default-constructed version is expected not to be.
    QVERIFY(MVersion(1, 2, 3, 0).isValid());
    QCOMPARE(MVersion(1, 2, 3, 0).toString(), QStringLiteral("1.2.3.0"));
  }

  void versionElementKeepsPlatformsApart() {
    QXmlStreamReader reader(
        "<version><number>3.4.5.6</number>"
        "<pc><bin>pc.exe</bin><binmd5>p1</binmd5><script>pc.bat</script></pc>"
        "<mac><script>mac.sh</script><scriptmd5>m2</scriptmd5></mac></version>");
    const MVersion version(reader);
    QCOMPARE(version.toString(), QStringLiteral("3.4.5.6"));
    QCOMPARE(version.pc.binFile.path, QStringLiteral("pc.exe"));
    QCOMPARE(version.pc.binFile.checksum, QStringLiteral("p1"));
    QCOMPARE(version.pc.scriptFile.path, QStringLiteral("pc.bat"));
    QCOMPARE(version.mac.scriptFile.path, QStringLiteral("mac.sh"));
    QCOMPARE(version.mac.scriptFile.checksum, QStringLiteral("m2"));
    // A platform never gets the other platform's files.
    QCOMPARE(version.mac.binFile.path, QString());
    // Empty although the pc element names a bin, so data() does not fall back to the other
    // platform.
    QCOMPARE(version.data().binFile.path, QString());
    QVERIFY(!version.mac.binFile.isValid());
  }

  void readsUpdateChannels_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("macBinUrl");
    QTest::addColumn<qint64>("macBinSize");
    QTest::addColumn<QString>("pcBinUrl");
    QTest::addColumn<QString>("macScriptName");
    QTest::newRow("mac bin only")
        << QByteArray(
               "<channel><version>3.3.0.0</version><mac><bin><url>/m.dmg</url>"
               "<size>123</size><md5>aa</md5><name>m.dmg</name></bin></mac></channel>")
        << "3.3.0.0"
        << "/m.dmg" << qint64(123) << ""
        << "";
    // The mac script comes before the bin here, and both are still found; the bin has no size
    // element, which leaves the size at -1.
    QTest::newRow("both platforms")
        << QByteArray(
               "<channel><version>1.0.0.1</version>"
               "<pc><bin><url>/p.exe</url></bin><script><url>/p.bat</url></script></pc>"
               "<mac><script><name>s.sh</name></script><bin><url>/m</url></bin></mac>"
               "</channel>")
        << "1.0.0.1"
        << "/m" << qint64(-1) << "/p.exe"
        << "s.sh";
    // An entry that belongs to neither platform is ignored.
    QTest::newRow("bin outside a platform") << QByteArray("<channel><bin><url>/x</url></bin></channel>") << ""
                                            << "" << qint64(-1) << ""
                                            << "";
    // The text ends in the middle of the size tag. What was complete by then, the version and the
    // url, is kept. The version remains the raw text "2", which would be too short for MVersion.
    QTest::newRow("cut inside an entry")
        << QByteArray("<channel><version>2</version><mac><bin><url>/m</url><si") << "2"
        << "/m" << qint64(-1) << ""
        << "";
  }
  void readsUpdateChannels() {
    QFETCH(QByteArray, body);
    QFETCH(QString, version);
    QFETCH(QString, macBinUrl);
    QFETCH(qint64, macBinSize);
    QFETCH(QString, pcBinUrl);
    QFETCH(QString, macScriptName);
    QXmlStreamReader reader(body);
    const Channel channel(reader);
    QCOMPARE(channel.version, version);
    QCOMPARE(channel.macBin.url, macBinUrl);
    QCOMPARE(channel.macBin.size, macBinSize);
    QCOMPARE(channel.pcBin.url, pcBinUrl);
    QCOMPARE(channel.macScript.name, macScriptName);
    // None of the bodies asks for a forced update, so the flag must be off by default.
    QVERIFY(!channel.forceUpdate);
    // For the first row this looks for "Mac: [ aa : 123 ]"; a missing size is printed as -1.
    QVERIFY(channel.toString().contains(
        QStringLiteral("Mac: [ %1 : %2 ]").arg(channel.macBin.md5).arg(macBinSize)));
  }
};

MOLVO_TEST_MAIN(TestVersions)
#include "tst_versions.moc"
