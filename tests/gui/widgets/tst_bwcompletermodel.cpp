/*
 * Checks the model behind the rate completion without any window: it reads the number in an
 * attached line edit and offers it with the mega and the kilo unit, writes a rate into that edit
 * as text, and builds the expression that typed rates must match. All three depend on the
 * bits-or-bytes setting in MWSettings, which the model follows while it is alive. Tests set it
 * before creating the model, except where the switch itself is tested.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>

#include "gui/widgets/bwcompletermodel.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

// Reads row 0, the mega offer, then row 1, the kilo offer, in the default display role.
QStringList offersOf(const bwcompletermodel& model) {
  return {model.index(0).data().toString(), model.index(1).data().toString()};
}

}  // namespace

class TestBandwidthCompleter : public QObject {
  Q_OBJECT

 private slots:
  void init() { MWSettings::instance()->setUseKiloBits(true); }

  // The two offers are the typed number with each unit of the setting, mega first.
  void offers_data() {
    QTest::addColumn<bool>("bits");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("bits") << true << "250" << QStringList{"250 Mbit/s", "250 Kbit/s"};
    QTest::newRow("bytes") << false << "250" << QStringList{"250 MB/s", "250 KB/s"};
    QTest::newRow("spaces round the number") << true << "  10  " << QStringList{"10 Mbit/s", "10 Kbit/s"};
    // The unfinished unit is cut off before each full unit is appended, so the kilo offer appears
    // even though an M was typed.
    QTest::newRow("a unit typed") << false << "1.5 M" << QStringList{"1.5 MB/s", "1.5 KB/s"};
    // With no number the offers still exist, and the blank before the unit remains.
    QTest::newRow("nothing typed") << true << "" << QStringList{" Mbit/s", " Kbit/s"};
  }
  void offers() {
    QFETCH(bool, bits);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    MWSettings::instance()->setUseKiloBits(bits);
    bwcompletermodel model;
    // Watches the model for the rest of the test and reports a broken model rule, such as a wrong
    // parent or index, as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(!model.index(0).data().isValid());  // no line edit yet
    QLineEdit edit;
    model.setLineEdit(&edit);
    edit.setText(typed);
    QCOMPARE(offersOf(model), expected);
    // A QCompleter completes from Qt::EditRole unless told otherwise, so it gets these texts only
    // with its completion role set to Qt::DisplayRole.
    QVERIFY(!model.index(0).data(Qt::EditRole).isValid());
  }

  // What a typed rate must look like: up to three digits, a decimal part of up to two, and a
  // beginning of one of the setting's units, case as written.
  void expression_data() {
    QTest::addColumn<bool>("bits");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("number") << false << "12" << true;
    QTest::newRow("comma and kilo") << false << "12,5 KB/s" << true;
    QTest::newRow("beginning of a unit") << false << "1.25 M" << true;
    QTest::newRow("space, no unit yet") << false << "12 " << true;
    // "123" fills the leading digits and "45" the decimals, as the separator may be missing. A
    // sixth digit has no place left.
    QTest::newRow("five digits") << false << "12345" << true;
    QTest::newRow("six digits") << false << "123456" << false;
    QTest::newRow("lower case") << false << "12 kb/s" << false;
    QTest::newRow("bits in bytes mode") << false << "12 Mbit/s" << false;
    QTest::newRow("bits") << true << "12 Mbit/s" << true;
    QTest::newRow("bytes in bits mode") << true << "12 MB/s" << false;
    QTest::newRow("no leading digit") << true << ".5" << false;
  }
  void expression() {
    QFETCH(bool, bits);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    MWSettings::instance()->setUseKiloBits(bits);
    bwcompletermodel model;
    // Anchoring makes the whole text count. Without it "123456" would match through its first five
    // digits.
    const QRegularExpression re(QRegularExpression::anchoredPattern(model.expression()));
    QVERIFY(re.isValid());
    QCOMPARE(re.match(typed).hasMatch(), valid);
  }

  // A rate written into the line edit: mega from 1 MB/s (or 1 Mbit/s) up without trailing
  // zeros, kilo below as a whole number of at least 8 KB/s (64 Kbit/s).
  void rateText_data() {
    QTest::addColumn<bool>("bits");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5 MB") << false << qint64(1572864) << "1.5 MB/s";
    QTest::newRow("1 MB") << false << qint64(1048576) << "1 MB/s";
    QTest::newRow("512 KB") << false << qint64(524288) << "512 KB/s";
    QTest::newRow("1 KB, raised") << false << qint64(1024) << "8 KB/s";
    // The model has no notion of unlimited: 0 is raised to the floor like any other small rate.
    QTest::newRow("nothing, raised") << false << qint64(0) << "8 KB/s";
    // 131072 * 8 = 1048576 bits, exactly where mega begins.
    QTest::newRow("1 Mbit") << true << qint64(131072) << "1 Mbit/s";
    QTest::newRow("16 Mbit") << true << qint64(2097152) << "16 Mbit/s";
    QTest::newRow("128 Kbit") << true << qint64(16384) << "128 Kbit/s";
    QTest::newRow("8 Kbit, raised") << true << qint64(1024) << "64 Kbit/s";
  }
  void rateText() {
    QFETCH(bool, bits);
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    MWSettings::instance()->setUseKiloBits(bits);
    bwcompletermodel model;
    model.setCurrentBytes(bytes);  // no line edit: kept only
    // The kept value is the one passed in, not the raised one: 1024 stays 1024 although the text
    // will say 8 KB/s.
    QCOMPARE(model.currentBytes(), bytes);
    QLineEdit edit;
    model.setLineEdit(&edit);
    // The same value again, this time with a line edit, must end up as text; being unchanged is no
    // reason to skip the writing.
    model.setCurrentBytes(bytes);
    QCOMPARE(edit.text(), text);
  }

  // Switching the unit setting rewrites the shown rate in the new units, and the offers and
  // the expression follow; the same setting again changes nothing.
  void followsTheUnitSetting() {
    bwcompletermodel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QLineEdit edit;
    model.setLineEdit(&edit);
    model.setCurrentBytes(2097152);
    QCOMPARE(edit.text(), QString("16 Mbit/s"));
    QSignalSpy expressions(&model, &bwcompletermodel::regexpChanged);

    MWSettings::instance()->setUseKiloBits(false);
    // The model may hear of the new setting only through the event loop, hence the waiting
    // comparison. The edit and the offers are read once the signal has arrived.
    QTRY_COMPARE(expressions.count(), 1);
    QCOMPARE(edit.text(), QString("2 MB/s"));
    QCOMPARE(model.units(), (QStringList{"MB/s", "KB/s"}));
    // The number comes from the rewritten edit: 2097152 bytes were 16 Mbit/s and are now 2 MB/s.
    QCOMPARE(offersOf(model), (QStringList{"2 MB/s", "2 KB/s"}));
    QCOMPARE(expressions.at(0).at(0).toString(),
             QString("[0-9]{1,3}[\\.,]?([0-9]{0,2})?(\\s((M(B(/(s)?)?)?)?|(K(B(/(s)?)?)?)?)?)?"));

    MWSettings::instance()->setUseKiloBits(false);
    // Gives a late signal time to arrive, so that the unchanged count means something.
    QTest::qWait(20);
    QCOMPARE(expressions.count(), 1);

    edit.clear();  // nothing shown: nothing written
    MWSettings::instance()->setUseKiloBits(true);
    QTRY_COMPARE(expressions.count(), 2);
    QCOMPARE(edit.text(), QString());
    QCOMPARE(expressions.at(1).at(0).toString(),
             QString("[0-9]{1,3}[\\.,]?([0-9]{0,2})?(\\s((M(b(i(t(/(s)?)?)?)?)?)?|(K(b(i(t(/(s)?)?)?)?)?)?)?)?"));
  }

  // Each character is wrapped in an optional group holding the rest, so every beginning of a unit
  // matches and the field can be checked key by key. Two strings share the group of their common
  // start and branch where they differ. "ab" and "abc" differ in length and yield the text ERROR;
  // the units of one setting are equally long.
  void regexpPieces() {
    QCOMPARE(bwcompletermodel::createSingleRegexp("KB/s"), QString("(K(B(/(s)?)?)?)?"));
    QCOMPARE(bwcompletermodel::createSingleRegexp(""), QString());
    QCOMPARE(bwcompletermodel::regexpFromStrings("ab", "ac"), QString("(a((b)?|(c)?)?)?"));
    QCOMPARE(bwcompletermodel::regexpFromStrings("ab", "ab"), QString("(a(b)?)?"));
    QCOMPARE(bwcompletermodel::regexpFromStrings("ab", "abc"), QString("ERROR"));
  }
};

MOLVO_TEST_MAIN(TestBandwidthCompleter)
#include "tst_bwcompletermodel.moc"
