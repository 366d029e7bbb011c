/*
 * Drives the bandwidth editor in a real window: a click swaps the button that shows the limit for
 * a line edit, and Return turns the typed text into bytes per second, reported by setBytes(). The
 * unit setting in MWSettings is shared by all the tests and decides which units the field takes,
 * so it is reset before each of them. Tests that use Editor wait for its window to become active
 * first, because the swap between button and line edit depends on focus.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "gui/widgets/bandwidthlineedit.h"
#include "gui/widgets/bwcompletermodel.h"
#include "gui/widgets/mwlineedit.h"
#include "screenshot.h"
#include "settings/mwsettings.h"
#include "testenv.h"

namespace {

// The layout makes both widgets children of window, which deletes them along with itself, so the
// raw pointers need no delete. The second line edit is there to take the focus away from the
// editor.
struct Editor {
  QWidget window;
  BandwidthLineEdit* editor = new BandwidthLineEdit;
  QLineEdit* other = new QLineEdit;
  Editor() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(editor);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
  }
  // Clicks the button, types, presses Return.
  void enter(const QString& typed) {
    QTest::mouseClick(editor->pushButton(), Qt::LeftButton);
    // Typing waits until the line edit has taken over from the button. On failure QTRY_VERIFY
    // returns from this function only, so the caller must check the outcome itself, as
    // typedRates() does with the signal count.
    QTRY_VERIFY(editor->lineEdit()->hasFocus());
    QTest::keyClicks(editor->lineEdit(), typed);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
  }
};

}  // namespace

class TestBandwidthLineEdit : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each data row too, so a row that switched to bits does not leak into the next.
  void init() { MWSettings::instance()->setUseKiloBits(false); }

  // What a typed rate becomes: tidied, in bytes per second, shown on the button. A number
  // without a unit is a kilo rate; a bare 0 is unlimited.
  void typedRates_data() {
    QTest::addColumn<bool>("bits");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tidied");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("button");
    // The line edit drops trailing zeros while the button keeps two decimals for mega rates. 1.5 *
    // 1024 * 1024 = 1572864.
    QTest::newRow("1.50 MB/s") << false << "1.50 MB/s" << "1.5 MB/s" << qint64(1572864) << "1.50 MB/s";
    // The floor is 8 KB/s, 8 * 1024 = 8192 bytes. In bits it is the same rate: 64 * 1024 / 8 =
    // 8192.
    QTest::newRow("5 KB/s raised") << false << "5 KB/s" << "8 KB/s" << qint64(8192) << "8 KB/s";
    QTest::newRow("5 Kbit/s raised") << true << "5 Kbit/s" << "64 Kbit/s" << qint64(8192) << "64 Kbit/s";
    QTest::newRow("12.6 KB/s rounded") << false << "12.6 KB/s" << "13 KB/s" << qint64(13312) << "13 KB/s";
    QTest::newRow("2.00 MB/s") << false << "2.00 MB/s" << "2 MB/s" << qint64(2097152) << "2.00 MB/s";
    QTest::newRow("100 MB/s") << false << "100 MB/s" << "100 MB/s" << qint64(104857600) << "100.00 MB/s";
    QTest::newRow("12 and a blank") << false << "12 " << "12 KB/s" << qint64(12288) << "12 KB/s";
    QTest::newRow("12 and a blank, bits") << true << "12 " << "64 Kbit/s" << qint64(8192) << "64 Kbit/s";
    // The first letter of a unit is enough to choose mega: 12 * 1048576 = 12582912. The unfinished
    // text stays as typed, and only the button spells out the unit.
    QTest::newRow("12 M") << false << "12 M" << "12 M" << qint64(12582912) << "12.00 MB/s";
    QTest::newRow("1,5 MB/s") << false << "1,5 MB/s" << "1,5 MB/s" << qint64(1572864) << "1.50 MB/s";
    // Kilo rates are rewritten as whole numbers, so the comma goes, whereas the mega rate above
    // keeps it.
    QTest::newRow("12,7 KB/s") << false << "12,7 KB/s" << "13 KB/s" << qint64(13312) << "13 KB/s";
    QTest::newRow("100 Mbit/s") << true << "100 Mbit/s" << "100 Mbit/s" << qint64(13107200) << "100.00 Mbit/s";
    QTest::newRow("bare 12 is kilo") << false << "12" << "12 KB/s" << qint64(12288) << "12 KB/s";
    QTest::newRow("bare 0.5 raised") << false << "0.5" << "8 KB/s" << qint64(8192) << "8 KB/s";
    QTest::newRow("bare 200 bits") << true << "200" << "200 Kbit/s" << qint64(25600) << "200 Kbit/s";
    // Zero is exempt from the floor that lifts 0.5 to 8 KB/s.
    QTest::newRow("bare 0 unlimited") << false << "0" << "0" << qint64(0) << "Unlimited";
  }
  void typedRates() {
    QFETCH(bool, bits);
    QFETCH(QString, typed);
    QFETCH(QString, tidied);
    QFETCH(qint64, bytes);
    QFETCH(QString, button);
    MWSettings::instance()->setUseKiloBits(bits);
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.window, 20000));
    // No row expects 1048576, so the later check of currentBytes() shows that the typed rate
    // replaced the old one. The spy is created afterwards and counts only what typing causes.
    e.editor->setCurrentBytes(1048576);
    QSignalSpy set(e.editor, &BandwidthLineEdit::setBytes);
    e.enter(typed);
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.at(0).at(0).toLongLong(), bytes);
    QCOMPARE(e.editor->lineEdit()->text(), tidied);
    QCOMPARE(e.editor->currentBytes(), bytes);
    QTRY_VERIFY(e.editor->lineEdit()->isHidden());
    QVERIFY(!e.editor->pushButton()->isHidden());
    QCOMPARE(e.editor->pushButton()->text().trimmed(), button);
  }

  // The validator refuses what can never be a rate, key by key; unit case matters.
  void refusedText() {
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.window, 20000));
    QTest::mouseClick(e.editor->pushButton(), Qt::LeftButton);
    // After the refused "k", the remaining "b", "/" and "s" are refused as well, since none of
    // them can begin a unit. The blank stays.
    QTest::keyClicks(e.editor->lineEdit(), QStringLiteral("12 kb/s"));
    QCOMPARE(e.editor->lineEdit()->text(), QString("12 "));
    e.editor->lineEdit()->clear();
    // Five digits pass because the separator between three leading digits and two decimals is
    // optional.
    QTest::keyClicks(e.editor->lineEdit(), QStringLiteral("99999 KB/s"));
    QCOMPARE(e.editor->lineEdit()->text(), QString("99999 KB/s"));
    e.editor->lineEdit()->clear();
    QTest::keyClicks(e.editor->lineEdit(), QStringLiteral("123456"));
    QCOMPARE(e.editor->lineEdit()->text(), QString("12345"));
  }

  // Leaving the field drops what was typed; unlimited and negative limits read "Unlimited";
  // the unit setting changes the expression the field takes.
  void leavingAndShowing() {
    Editor e;
    QVERIFY(QTest::qWaitForWindowActive(&e.window, 20000));
    e.editor->setCurrentBytes(0);
    QCOMPARE(e.editor->pushButton()->text(), QString("Unlimited"));
    e.editor->setCurrentBytes(-5);
    QCOMPARE(e.editor->pushButton()->text(), QString("Unlimited"));
    e.editor->setCurrentBytes(524288);
    QCOMPARE(e.editor->pushButton()->text().trimmed(), QString("512 KB/s"));
    QVERIFY(!MolvoTest::saveScreenshot(&e.window, QStringLiteral("bandwidth-showing")).isEmpty());
    QSignalSpy set(e.editor, &BandwidthLineEdit::setBytes);
    QTest::mouseClick(e.editor->pushButton(), Qt::LeftButton);
    QTRY_VERIFY(e.editor->lineEdit()->hasFocus());
    QVERIFY(e.editor->pushButton()->isHidden());
    e.editor->lineEdit()->setText(QStringLiteral("3"));  // typed, without the completion's pop-up
    QVERIFY(!MolvoTest::saveScreenshot(&e.window, QStringLiteral("bandwidth-editing")).isEmpty());
    // Moving the focus without Return has to cancel the edit: no setBytes(), and the old rate is
    // back on the button.
    e.other->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(e.editor->lineEdit()->isHidden());
    QCOMPARE(set.count(), 0);
    QCOMPARE(e.editor->currentBytes(), qint64(524288));
    QCOMPARE(e.editor->pushButton()->text().trimmed(), QString("512 KB/s"));

    MWSettings::instance()->setUseKiloBits(true);
    QTRY_VERIFY(e.editor->model()->bits());
    // 524288 bytes are 4194304 bits, which is 4 * 1048576 and so 4.00 Mbit/s.
    e.editor->setCurrentBytes(524288);
    QCOMPARE(e.editor->pushButton()->text().trimmed(), QString("4.00 Mbit/s"));
    QTest::mouseClick(e.editor->pushButton(), Qt::LeftButton);
    QTest::keyClicks(e.editor->lineEdit(), QStringLiteral("2 MB"));
    QCOMPARE(e.editor->lineEdit()->text(), QString("2 M"));  // bytes no longer fit
  }

  // The plain field emits only rates other than 0.
  void plainField() {
    BandwidthControllerGui field;
    QCOMPARE(field.lineEdit()->placeholderText(), QString("set custom bandwidth limit"));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field, 20000));
    QSignalSpy set(&field, &BandwidthControllerGui::setBytes);
    field.lineEdit()->setText(QStringLiteral("0"));
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    // Here 0 is swallowed, while BandwidthLineEdit reports it as the unlimited rate.
    QCOMPARE(set.count(), 0);
    field.lineEdit()->setText(QStringLiteral("20 KB/s"));
    QTest::keyClick(field.lineEdit(), Qt::Key_Return);
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.at(0).at(0).toLongLong(), qint64(20480));
    field.resetField();
    QVERIFY(field.lineEdit()->text().isEmpty());
  }
};

MOLVO_TEST_MAIN(TestBandwidthLineEdit)
#include "tst_bandwidthlineedit.moc"
