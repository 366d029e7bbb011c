#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "gui/widgets/onhoverwidget.h"
#include "screenshot.h"
#include "testenv.h"

Q_DECLARE_METATYPE(Qt::Key)

class TestOnHoverWidget : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qRegisterMetaType<Qt::Key>("Qt::Key"); }

  // Keys typed over a child are reported while the pointer is on it, every key, presses and
  // the releases that follow; the child under the pointer has the focus. Away from the
  // children, and for a child taken out, nothing is reported.
  void keysOverTheChildrenAreReported() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    OnHoverWidget* page = new OnHoverWidget;
    layout->addWidget(page);
    QLabel* outside = new QLabel(QStringLiteral("outside"));
    layout->addWidget(outside);
    auto* pageLayout = new QVBoxLayout(page);
    QPushButton* button = new QPushButton(QStringLiteral("Log files"));
    pageLayout->addWidget(button);
    QLineEdit* edit = new QLineEdit;
    pageLayout->addWidget(edit);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    QSignalSpy toggles(page, &OnHoverWidget::key_toggle);

    QTest::keyClick(button, Qt::Key_Control);  // the pointer is not over it
    QCOMPARE(toggles.count(), 0);

    QTest::mouseMove(button);
    QTRY_VERIFY(page->hovered);
    QTRY_VERIFY(button->hasFocus());
    QTest::keyPress(button, Qt::Key_Control);
    QTest::keyRelease(button, Qt::Key_Control);
    QTest::keyClick(button, Qt::Key_A);
    QCOMPARE(toggles.count(), 4);
    const QList<QPair<int, bool>> expected{
        {Qt::Key_Control, true}, {Qt::Key_Control, false}, {Qt::Key_A, true}, {Qt::Key_A, false}};
    for (int i = 0; i < expected.size(); ++i) {
      QCOMPARE(int(toggles.at(i).at(0).value<Qt::Key>()), expected[i].first);
      QCOMPARE(toggles.at(i).at(1).toBool(), expected[i].second);
    }

    QTest::mouseMove(edit);  // from one child to the next: the focus follows
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_B);
    QCOMPARE(toggles.count(), 6);
    QCOMPARE(edit->text(), QString("b"));  // the child still gets its keys

    QTest::mouseMove(outside);
    QTRY_VERIFY(!page->hovered);
    QVERIFY(!edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_C);
    QCOMPARE(toggles.count(), 6);

    // A child added later is heard; one taken out is not.
    QPushButton* later = new QPushButton(QStringLiteral("Later"));
    pageLayout->addWidget(later);
    QTRY_VERIFY(later->isVisible() && later->height() > 0);
    QTest::mouseMove(later);
    QTRY_VERIFY(later->hasFocus());
    QTest::keyClick(later, Qt::Key_D);
    QCOMPARE(toggles.count(), 8);
    QTest::mouseMove(outside);
    QTRY_VERIFY(!page->hovered);
    button->setParent(nullptr);  // a window of its own now
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button, 20000));
    QTest::mouseMove(button);
    QTest::qWait(20);
    QVERIFY(!page->hovered);
    QTest::keyClick(button, Qt::Key_E);
    QCOMPARE(toggles.count(), 8);
    delete button;
    QVERIFY(!MolvoTest::saveScreenshot(&window, QStringLiteral("onhoverwidget")).isEmpty());
  }
};

MOLVO_TEST_MAIN(TestOnHoverWidget)
#include "tst_onhoverwidget.moc"
