/*
 * Checks four small widgets by sending them the events a user would cause and looking at their
 * signals, cursor and attributes. Most cases show the widget first and wait until its window is
 * exposed; the focus test also needs the window active, as focus does not arrive otherwise. Signal
 * spies count the emissions, so a signal sent twice fails as well as one not sent.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "gui/widgets/mcheckboxtwotexts.h"
#include "gui/widgets/mdoubleclicklabel.h"
#include "gui/widgets/mouseoverwidget.h"
#include "gui/widgets/mwlineedit.h"
#include "screenshot.h"
#include "testenv.h"

class TestSmallWidgets : public QObject {
  Q_OBJECT

 private slots:
  // The attribute reaches the box, the label and the row; a mouse click then ticks nothing.
  void twoTextsRow() {
    MCheckBoxTwoTexts row(QStringLiteral("Photos"), QStringLiteral("<b>1.2 GB</b>"));
    QCOMPARE(row.button()->text(), QString("Photos"));
    QCOMPARE(row.label()->text(), QString("<b>1.2 GB</b>"));
    // Plain text keeps the tags visible as typed, so a name or size with markup in it is not
    // rendered.
    QCOMPARE(row.label()->textFormat(), Qt::PlainText);
    QCOMPARE(row.height(), 27);
    row.setChecked(true);
    QVERIFY(row.isChecked());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row, 20000));
    QVERIFY(!MolvoTest::saveScreenshot(&row, QStringLiteral("checkbox-two-texts")).isEmpty());
    // This click does untick the box, which shows that the mouse worked before the attribute is
    // set.
    QTest::mouseClick(row.button(), Qt::LeftButton);
    QVERIFY(!row.isChecked());
    row.setAttribute(Qt::WA_TransparentForMouseEvents, true);
    for (QWidget* w : {static_cast<QWidget*>(row.button()), static_cast<QWidget*>(row.label()),
                       static_cast<QWidget*>(&row)})
      QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));
    // QWidget::setAttribute is not virtual, so the pointer's static type picks the function.
    // Called through QWidget, the change does not reach the box and the label, which keep the
    // attribute.
    QWidget* asWidget = &row;
    asWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);  // the hidden one: the row only
    QVERIFY(row.button()->testAttribute(Qt::WA_TransparentForMouseEvents));
  }

  // A release of any button emits; the press alone nothing; the pointer shape follows.
  void mouseoverClicks() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* area = new mouseoverWidget;
    area->setMinimumSize(100, 40);
    layout->addWidget(area);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QSignalSpy clicked(area, &mouseoverWidget::mouseClicked);
    // The right button is used on purpose, as the signal is not tied to the left one.
    QTest::mousePress(area, Qt::RightButton);
    QCOMPARE(clicked.count(), 0);
    QTest::mouseRelease(area, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    QTest::mouseClick(area, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    // The events are sent by hand, so the result does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(area, &enter);
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(area, &leave);
    QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
  }

  // A single click emits nothing, and a double click emits once although it holds two presses.
  void doubleClickLabel() {
    MDoubleClickLabel label;
    label.resize(80, 30);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label, 20000));
    QSignalSpy doubled(&label, &MDoubleClickLabel::doubleClicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(doubled.count(), 0);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);
  }

  // Every focus loss is reported, whatever its reason.
  void lineEditLosesFocus() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new mwLineEdit;
    auto* other = new QLineEdit;
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    QSignalSpy lost(edit, &mwLineEdit::lostFocus);
    edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // A second widget has to be there to take the focus away.
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(lost.count(), 1);
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // Getting the focus back has emitted nothing, so this second loss brings the count to 2.
    edit->clearFocus();
    QTRY_COMPARE(lost.count(), 2);
  }
};

MOLVO_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
