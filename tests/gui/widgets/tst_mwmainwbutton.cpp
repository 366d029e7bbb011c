#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>

#include "gui/widgets/mwmainwbutton.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// A navigation bar of five buttons under one manager, on screen.
struct Bar {
  QWidget window;
  MWMainWButtonManager manager;
  QList<MWMainWButton*> buttons;
  QList<QSignalSpy*> clicks;
  Bar() {
    auto* layout = new QHBoxLayout(&window);
    for (const char* name : {"General", "Browse", "Downloads", "Settings", "Help"}) {
      auto* button = new MWMainWButton(QString::fromLatin1(name));
      button->caption->setText(QString::fromLatin1(name));
      layout->addWidget(button);
      manager.addButton(button);
      buttons << button;
      clicks << new QSignalSpy(button, &MWMainWButton::mouseClicked);
    }
    window.show();
  }
  ~Bar() { qDeleteAll(clicks); }
  QPoint on(QWidget* part) const { return part->mapTo(const_cast<QWidget*>(&window), part->rect().center()); }
  void clickCaption(int i) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, on(buttons[i]->caption)); }
  void clickIcon(int i) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, on(buttons[i]->findChild<MWMainToolButton*>()));
  }
  void point(int i) { QTest::mouseMove(window.windowHandle(), on(buttons[i]->caption)); }
  QString looks() const {
    QStringList l;
    for (MWMainWButton* b : buttons) l << (b->look().isEmpty() ? QStringLiteral("-") : b->look());
    return l.join(' ');
  }
  QString selected() const {
    QString s;
    for (MWMainWButton* b : buttons) s += b->selected ? '1' : '0';
    return s;
  }
  QList<int> clickCounts() const {
    QList<int> c;
    for (QSignalSpy* spy : clicks) c << spy->count();
    return c;
  }
};

}  // namespace

class TestNavigationButtons : public QObject {
  Q_OBJECT

 private slots:
  // One button selected at a time: a click selects it once and draws the others normal again,
  // also one that was showing the pointer's look; a click on the selected one does nothing.
  void oneButtonSelectedAtATime() {
    Bar bar;
    QVERIFY(QTest::qWaitForWindowExposed(&bar.window));
    bar.clickCaption(2);  // the press selects, the release finds it selected
    QCOMPARE(bar.selected(), QString("00100"));
    QCOMPARE(bar.looks(), QString("- - selected - -"));
    QCOMPARE(bar.clickCounts(), (QList<int>{0, 0, 1, 0, 0}));
    QVERIFY(!MolvoTest::saveScreenshot(&bar.window, QStringLiteral("navigation-selected")).isEmpty());

    bar.clickCaption(2);
    bar.clickIcon(2);
    QCOMPARE(bar.clickCounts(), (QList<int>{0, 0, 1, 0, 0}));

    bar.point(1);
    QTRY_COMPARE(bar.looks(), QString("- over selected - -"));
    bar.point(2);  // the selected one keeps its look under the pointer
    QTRY_COMPARE(bar.looks(), QString("- - selected - -"));
    bar.point(1);
    QTRY_COMPARE(bar.looks(), QString("- over selected - -"));
    QVERIFY(!MolvoTest::saveScreenshot(&bar.window, QStringLiteral("navigation-over")).isEmpty());
    bar.clickIcon(1);  // the picture part selects through its own click
    QCOMPARE(bar.selected(), QString("01000"));
    QCOMPARE(bar.looks(), QString("- selected - - -"));
    QCOMPARE(bar.clickCounts(), (QList<int>{0, 1, 1, 0, 0}));

    bar.buttons[4]->clickedEvent();  // as the main window selects its start page
    QCOMPARE(bar.selected(), QString("00001"));
    QCOMPARE(bar.looks(), QString("- - - - selected"));
  }

  // The manager's slot called by anything but a registered button deselects them all; a
  // button deleted before the manager is passed over.
  void strangersAndDeletedButtons() {
    Bar bar;
    bar.buttons[0]->clickedEvent();
    MWMainWButton stranger(QStringLiteral("Stranger"));
    QObject::connect(&stranger, &MWMainWButton::mouseClicked, &bar.manager, &MWMainWButtonManager::mouseClicked);
    stranger.clickedEvent();
    QCOMPARE(bar.selected(), QString("00000"));
    QCOMPARE(bar.looks(), QString("- - - - -"));

    delete bar.clicks.takeAt(3);
    delete bar.buttons.takeAt(3);
    QCOMPARE(bar.manager.buttons().size(), 4);
    bar.buttons[3]->clickedEvent();
    QCOMPARE(bar.selected(), QString("0001"));
  }
};

MOLVO_TEST_MAIN(TestNavigationButtons)
#include "tst_mwmainwbutton.moc"
