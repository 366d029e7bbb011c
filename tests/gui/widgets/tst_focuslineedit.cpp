/*
 * Sends synthetic keys and focus changes to a focusLineEdit and counts its signals with spies, so
 * a lost signal fails a test as surely as one sent twice. Both tests first wait for their window
 * to be exposed or active, since focus changes depend on the window system having got that far.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "gui/widgets/focuslineedit.h"
#include "testenv.h"

class TestFocusLineEdit : public QObject {
  Q_OBJECT

 private slots:
  // Return is the box's own signal and nothing else; the keypad's Enter and every other key
  // are the line edit's as usual.
  void returnIsReportedInPlaceOfTheLineEdits() {
    focusLineEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit, 20000));
    QSignalSpy returns(&edit, &focusLineEdit::returnKeyPressed);
    QSignalSpy lineEditReturns(&edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&edit, QStringLiteral("ab c"));
    QCOMPARE(edit.text(), QString("ab c"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(returns.count(), 1);
    QCOMPARE(lineEditReturns.count(), 0);
    // Qt tells Key_Return on the main keyboard from Key_Enter on the keypad. This press must leave
    // returns at 1 and bring the line edit's own count from 0 to 1.
    QTest::keyClick(&edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(returns.count(), 1);
    QCOMPARE(lineEditReturns.count(), 1);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QString("ab "));
  }

  void focusIsReported() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    focusLineEdit* edit = new focusLineEdit;
    QPushButton* other = new QPushButton(QStringLiteral("Other"));
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    // Activating the window may have focused the edit already; parking focus on the button before
    // the spy exists keeps that out of the count.
    other->setFocus();
    QSignalSpy focus(edit, &focusLineEdit::focussed);
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(focus.count(), 1);
    QCOMPARE(focus.at(0).at(0).toBool(), true);
    QVERIFY(edit->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
  }
};

MOLVO_TEST_MAIN(TestFocusLineEdit)
#include "tst_focuslineedit.moc"
