#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QSignalSpy>

#include "gui/widgets/mlabelbutton.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// A window that would show a menu of its own for a context-menu request reaching it.
class Window : public QWidget {
 public:
  int menus = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

}  // namespace

class TestLabelButton : public QObject {
  Q_OBJECT

 private slots:
  // A right-click release asks for the menu once, at the release position in the label's own
  // coordinates (the label sits away from the window's corner, the window away from the
  // screen's); any other button is a click. The clicks come through the window, as the
  // platform's do, so Qt makes its own context-menu event of the right press.
  void releases_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("customPolicy");
    QTest::addColumn<bool>("isMenu");
    QTest::newRow("right") << int(Qt::RightButton) << false << true;
    QTest::newRow("right, custom menu policy") << int(Qt::RightButton) << true << true;
    QTest::newRow("left") << int(Qt::LeftButton) << false << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false << false;
  }
  void releases() {
    QFETCH(int, button);
    QFETCH(bool, customPolicy);
    QFETCH(bool, isMenu);
    Window window;
    window.resize(300, 200);
    window.move(120, 90);
    MLabelButton label(&window);
    label.setText(QStringLiteral("someone@example.com"));
    label.setGeometry(40, 30, 200, 40);
    if (customPolicy) label.setContextMenuPolicy(Qt::CustomContextMenu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QSignalSpy clicked(&label, &MLabelButton::clicked);
    QSignalSpy menu(&label, &QWidget::customContextMenuRequested);
    QSignalSpy doubled(&label, &MLabelButton::doubleClicked);

    QTest::mouseClick(window.windowHandle(), Qt::MouseButton(button), {}, label.mapTo(&window, QPoint(7, 5)));
    QCOMPARE(clicked.count(), isMenu ? 0 : 1);
    QCOMPARE(menu.count(), isMenu ? 1 : 0);
    if (isMenu) QCOMPARE(menu.at(0).at(0).toPoint(), QPoint(7, 5));
    QCOMPARE(window.menus, 0);
    QCOMPARE(doubled.count(), 0);
  }

  void doubleClick() {
    QWidget window;
    MLabelButton label(&window);
    label.setText(QStringLiteral("Upgrade"));
    label.setGeometry(10, 10, 120, 30);
    window.resize(140, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QSignalSpy doubled(&label, &MLabelButton::doubleClicked);
    QSignalSpy menu(&label, &QWidget::customContextMenuRequested);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, label.mapTo(&window, QPoint(20, 10)));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(menu.count(), 0);
    QVERIFY(!MolvoTest::saveScreenshot(&window, QStringLiteral("mlabelbutton")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestLabelButton)
#include "tst_mlabelbutton.moc"
