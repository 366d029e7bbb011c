#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QImage>
#include <QVBoxLayout>

#include "../remotetree.h"
#include "gui/prompt.h"
#include "gui/widgets/focuslineedit.h"
#include "gui/widgets/searchbutton.h"
#include "screenshot.h"
#include "testenv.h"

namespace {

// Counts the paints of the window around the box: it keeps repainting while a search runs.
class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

class TestSearchButton : public QObject {
  Q_OBJECT

  RemoteTree rt;

  // Types the text into the box as the user does and presses Return.
  static void search(searchButton& box, const QString& text) {
    QTest::mouseClick(box.searchBox(), Qt::LeftButton);
    QTRY_VERIFY(box.searchBox()->hasFocus());
    box.searchBox()->selectAll();
    QTest::keyClicks(box.searchBox(), text);
    QTest::keyClick(box.searchBox(), Qt::Key_Return);
  }

 private slots:
  void initTestCase() {
    QVERIFY(rt.setUp());
    for (int i = 0; i < 3; ++i) rt.account().putFile(QStringLiteral("/laptop/Docs/holiday-%1.jpg").arg(i), "j");
  }
  void cleanup() {
    Prompt::setAnswerer(nullptr);
    emu::Browse::of(rt.fx.emu).searchStatus = 0;
    rt.fx.emu.clearFaults();
  }

  // A search runs on its own thread: the box is disabled and cycles its dots, the window
  // repaints meanwhile; the result comes once, with the text searched; the same text again
  // starts nothing until the browser says the search was closed.
  void searchesOnItsOwnThread() {
    PaintCounter window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new searchButton;
    box->setIntervals(20, 50);
    layout->addWidget(box);
    window.resize(546, 120);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    QCOMPARE(box->searchBox()->text(), QString("Search"));
    QVERIFY(!MolvoTest::saveScreenshot(&window, QStringLiteral("searchbox")).isEmpty());
    rt.fx.emu.failOn(emu::Role::FileSystem, "GET", QStringLiteral("/mfs/%1").arg(rt.user()), emu::Fault::slow(600));
    QSignalSpy results(box, &searchButton::searchResultNeedsPresentation);
    const int searchesBefore = emu::Browse::of(rt.fx.emu).searches.size();
    search(*box, QStringLiteral("holiday"));
    QVERIFY(box->isSearching());
    QVERIFY(!box->searchBox()->isEnabled());
    QStringList shown;
    const int paintsBefore = window.paints;
    // sample the dots while it runs
    QElapsedTimer t;
    t.start();
    while (box->isSearching() && t.elapsed() < 5000) {
      shown << box->searchBox()->text();
      window.update();
      QTest::qWait(15);
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 10000);
    QVERIFY(window.paints > paintsBefore);
    QVERIFY(shown.contains(QStringLiteral("holiday.")) || shown.contains(QStringLiteral("holiday..")));
    QCOMPARE(results.at(0).at(2).toString(), QString("holiday"));
    QVERIFY(results.at(0).at(1).toBool());
    QCOMPARE(results.at(0).at(0).value<QList<MWFile*>>().size(), 3);
    qDeleteAll(results.at(0).at(0).value<QList<MWFile*>>());
    QVERIFY(box->searchBox()->isEnabled());
    QCOMPARE(box->searchBox()->text(), QString("holiday"));
    QCOMPARE(emu::Browse::of(rt.fx.emu).searches.size(), searchesBefore + 1);

    search(*box, QStringLiteral("holiday"));  // the same again: nothing
    QVERIFY(!box->isSearching());
    box->searchRemoved(QStringLiteral("holiday"));
    search(*box, QStringLiteral("holiday"));
    QVERIFY(box->isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 10000);
    qDeleteAll(results.at(1).at(0).value<QList<MWFile*>>());
  }

  // A failed search shows the box with the parser's message, emits nothing and leaves the text
  // to be searched again; the keypad's Enter starts nothing.
  void failedSearchCanBeRetried() {
    searchButton box;
    box.setIntervals(20, 50);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box, 20000));
    QList<Prompt::Box> boxes;
    Prompt::setAnswerer([&](const Prompt::Box& b) {
      boxes << b;
      return 0;
    });
    emu::Browse::of(rt.fx.emu).searchStatus = 500;
    QSignalSpy results(&box, &searchButton::searchResultNeedsPresentation);
    search(box, QStringLiteral("report"));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 10000);
    QCOMPARE(boxes.at(0).text, QString("Searching error..."));
    QVERIFY(!boxes.at(0).informativeText.isEmpty());
    QCOMPARE(results.count(), 0);
    QCOMPARE(box.searchBox()->text(), QString("report"));
    QVERIFY(box.searchBox()->isEnabled());
    emu::Browse::of(rt.fx.emu).searchStatus = 0;
    search(box, QStringLiteral("report"));
    QVERIFY(box.isSearching());
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 10000);

    const int before = emu::Browse::of(rt.fx.emu).searches.size();
    QTest::mouseClick(box.searchBox(), Qt::LeftButton);
    box.searchBox()->selectAll();
    QTest::keyClicks(box.searchBox(), QStringLiteral("keypad"));
    QTest::keyClick(box.searchBox(), Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!box.isSearching());
    QTest::qWait(50);
    QCOMPARE(emu::Browse::of(rt.fx.emu).searches.size(), before);
  }

  // The placeholder: Return on it takes the focus and starts nothing; an empty box shows it
  // again once the focus has gone; focusing empties it; a language change in idle resets it.
  void placeholder() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new searchButton;
    auto* other = new QLineEdit;
    box->setIntervals(20, 10);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, 20000));
    box->searchBox()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->searchBox()->hasFocus());
    QCOMPARE(box->searchBox()->text(), QString());  // the placeholder went
    box->searchBox()->setText(QStringLiteral("Search"));
    QTest::keyClick(box->searchBox(), Qt::Key_Return);
    QVERIFY(!box->searchBox()->hasFocus());
    QVERIFY(!box->isSearching());
    box->searchBox()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->searchBox()->hasFocus());
    QTest::keyClick(box->searchBox(), Qt::Key_Return);  // empty
    QTRY_COMPARE(box->searchBox()->text(), QString("Search"));
    box->searchBox()->setText(QStringLiteral("typed"));
    box->reText();
    QCOMPARE(box->searchBox()->text(), QString("Search"));
  }

  // The search box keeps its overlay at its own size.
  void overlayFollowsTheBox() {
    searchButton search;
    QVERIFY(search.searchBox());
    QCOMPARE(search.searchBox()->objectName(), QString("searchBox"));
    search.resize(546, 71);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search, 20000));
    QTRY_COMPARE(search.overlay()->size(), search.size());
    search.resize(400, 71);
    QTRY_COMPARE(search.overlay()->size(), QSize(400, 71));
    QVERIFY(!search.overlay()->isVisible());
    QVERIFY(!MolvoTest::saveScreenshot(&search, QStringLiteral("searchbutton")).isEmpty());
  }

  // The overlay's cross: from an eighth of each side to seven eighths, red, nothing else.
  void overlayDrawsTheCross() {
    searchButton search;
    overlayButton* overlay = search.overlay();
    overlay->resize(16, 16);
    QImage image(16, 16, QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    overlay->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (const QPoint p : {QPoint(2, 2), QPoint(5, 5), QPoint(13, 13), QPoint(2, 13), QPoint(5, 10), QPoint(13, 2)}) {
      const QRgb c = image.pixel(p);
      QVERIFY2(qAlpha(c) > 60 && qRed(c) > 0 && qGreen(c) == 0 && qBlue(c) == 0,
               qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    }
    for (const QPoint p : {QPoint(0, 0), QPoint(15, 15), QPoint(0, 15), QPoint(15, 0), QPoint(8, 2), QPoint(2, 8),
                           QPoint(8, 14), QPoint(14, 8)})
      QVERIFY2(qAlpha(image.pixel(p)) == 0, qPrintable(QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y())));
    QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
};

MOLVO_TEST_MAIN(TestSearchButton)
#include "tst_searchbutton.moc"
