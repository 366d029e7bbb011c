#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>

#include "gui/widgets/guipictures.h"
#include "gui/widgets/mwmainwbutton.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "screenshot.h"
#include "settings/whitelabel.h"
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

  void nameToKey_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::newRow("General") << "General" << "general";
    QTest::newRow("settings") << "settings" << "settings";
    QTest::newRow("Settings, lower-cased") << "Settings" << "settings";
    QTest::newRow("Downloads") << "Downloads" << "status";
    QTest::newRow("Browse") << "Browse" << "folders";
    QTest::newRow("case matters") << "browse" << "browse";
    QTest::newRow("any other") << "Backup" << "backup";
  }
  void nameToKey() {
    QFETCH(QString, name);
    QFETCH(QString, key);
    QCOMPARE(name_to_key(name), key);
  }

  // Each look takes its icon and caption background from the chosen picture set (read at each
  // change) and its caption colour from the brand; every picture named exists, also at @2x.
  void looksOfBothPictureSets_data() {
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("base");
    QTest::newRow("neutral") << 0 << ":/images/non-wl-images/guibuttons";
    QTest::newRow("brand") << 1 << ":/images/images/buttons";
  }
  void looksOfBothPictureSets() {
    QFETCH(int, brand);
    QFETCH(QString, base);
    GuiPictures::overrideBrandImages(brand);
    WhiteLabel* wl = WhiteLabel::Get();
    MWMainWButton button(QStringLiteral("Downloads"));
    const QString tail = QStringLiteral(";font-size:11px;font-weight:normal;");
    QCOMPARE(button.iconPath(), base + "/status/status.png");
    QCOMPARE(button.caption->styleSheet(),
             "background-image: url(" + base + "/txtbg.png);padding:0px;color:" + wl->buttonTextColor() + tail);
    struct Look {
      const char* state;
      const char* icon;
      const char* background;
      QString color;
    };
    const QList<Look> looks = {{"over", "status-over", "txtbg-over", wl->buttonHoverTextColor()},
                               {"", "status", "txtbg", wl->buttonTextColor()},
                               {"anything", "status", "txtbg", wl->buttonTextColor()},
                               {"selected", "status-selected", "txtbg-selected", wl->buttonSelectedTextColor()}};
    for (const Look& look : looks) {
      button.updateForState(QString::fromLatin1(look.state));
      QCOMPARE(button.iconPath(), base + "/status/" + look.icon + ".png");
      QCOMPARE(button.caption->styleSheet(),
               "background-image: url(" + base + "/" + look.background + ".png);color:" + look.color + tail);
    }
    QVERIFY(button.selected);
    button.updateForState(QStringLiteral("over"));  // a selected button keeps its look
    QCOMPARE(button.iconPath(), base + "/status/status-selected.png");
    for (const QString key : {"general", "folders", "status", "settings"})
      for (const QString suffix : {"", "-over", "-selected"})
        for (const QString hi : {"", "@2x"})
          QVERIFY2(QFile::exists(base + "/" + key + "/" + key + suffix + hi + ".png"), qPrintable(key + suffix + hi));
    // With the bar's own background behind the buttons.
    for (const QString bg : {"txtbg", "txtbg-over", "txtbg-selected", "toolbar_bg"}) {
      QVERIFY(QFile::exists(base + "/" + bg + ".png"));
      QVERIFY(QFile::exists(base + "/" + bg + "@2x.png"));
    }
    QVERIFY(!button.iconButton()->icon().isNull());
    MWMainWButton unknown(QStringLiteral("Backup"));  // no pictures for its key
    QVERIFY(unknown.iconButton()->icon().pixmap(86, 46).isNull());
    GuiPictures::overrideBrandImages(-1);
  }
};

MOLVO_TEST_MAIN(TestNavigationButtons)
#include "tst_mwmainwbutton.moc"
