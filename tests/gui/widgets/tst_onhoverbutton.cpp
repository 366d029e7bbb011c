#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>

#include "gui/widgets/onhoverbutton.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

const QString kLog = QStringLiteral("Open logfile location");
const QString kCrash = QStringLiteral("Show crash reporter");

// The button beside a label, in a window on screen, so that the pointer can come and go.
struct Window {
  QWidget window;
  OnHoverButton* button = new OnHoverButton(&window);
  QLabel* elsewhere = new QLabel(QStringLiteral("elsewhere"), &window);
  Window() {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
  }
  void enter() { QTest::mouseMove(button); }
  void leave() { QTest::mouseMove(elsewhere); }
};

}  // namespace

class TestOnHoverButton : public QObject {
  Q_OBJECT

 private slots:
  // Control held over the button shows the other text; leaving shows the first one again,
  // even with the key still down.
  void textFollowsControlOverTheButton() {
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 20000));
    QCOMPARE(w.button->text(), kLog);
    w.enter();
    QTRY_VERIFY(w.button->hovered);
    QTRY_VERIFY(w.button->hasFocus());
    QTest::keyPress(w.button, Qt::Key_Control);
    QCOMPARE(w.button->text(), kCrash);
    QVERIFY(!MolvoTest::saveScreenshot(&w.window, QStringLiteral("onhoverbutton-control")).isEmpty());
    QTest::keyRelease(w.button, Qt::Key_Control);
    QCOMPARE(w.button->text(), kLog);
    QTest::keyPress(w.button, Qt::Key_Shift);  // other keys change nothing
    QCOMPARE(w.button->text(), kLog);
    QTest::keyRelease(w.button, Qt::Key_Shift);
    QTest::keyPress(w.button, Qt::Key_Control);
    QCOMPARE(w.button->text(), kCrash);
    w.leave();
    QTRY_VERIFY(!w.button->hovered);
    QCOMPARE(w.button->text(), kLog);
    QVERIFY(!w.button->modifierHeld);
    QVERIFY(!w.button->hasFocus());
    QVERIFY(!MolvoTest::saveScreenshot(&w.window, QStringLiteral("onhoverbutton")).isEmpty());
  }

  // A click with Control held asks for the crash reporter first; the ordinary click that
  // follows carries the modifier-click flag, so its handler leaves it alone.
  void modifierClick_data() {
    QTest::addColumn<bool>("control");
    QTest::newRow("plain click") << false;
    QTest::newRow("control click") << true;
  }
  void modifierClick() {
    QFETCH(bool, control);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window, 20000));
    QSignalSpy ctrl(w.button, &OnHoverButton::ctrl_clicked);
    QList<bool> flagWhenClicked;
    QList<int> ctrlSeenWhenClicked;
    connect(w.button, &QPushButton::clicked, this, [&] {
      flagWhenClicked << w.button->modifierClick;
      ctrlSeenWhenClicked << ctrl.count();
    });
    w.enter();
    QTRY_VERIFY(w.button->hovered);
    if (control) QTest::keyPress(w.button, Qt::Key_Control);
    QTest::mouseClick(w.button, Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(ctrl.count(), control ? 1 : 0);
    if (control) QCOMPARE(ctrl.at(0).at(0).toBool(), false);
    QCOMPARE(flagWhenClicked, QList<bool>{control});
    QCOMPARE(ctrlSeenWhenClicked, QList<int>{control ? 1 : 0});  // the crash reporter first
    QVERIFY(!w.button->modifierClick);
    QVERIFY(w.button->hovered);
    QVERIFY(!w.button->modifierHeld);
    QCOMPARE(w.button->text(), kLog);
  }
};

MOLVO_TEST_MAIN(TestOnHoverButton)
#include "tst_onhoverbutton.moc"
