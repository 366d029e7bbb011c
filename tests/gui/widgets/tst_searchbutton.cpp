#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QImage>

#include "gui/widgets/focuslineedit.h"
#include "gui/widgets/searchbutton.h"
#include "screenshot.h"
#include "testenv.h"

class TestSearchButton : public QObject {
  Q_OBJECT

 private slots:
  // The search box keeps its overlay at its own size.
  void overlayFollowsTheBox() {
    searchButton search;
    QVERIFY(search.searchBox());
    QCOMPARE(search.searchBox()->objectName(), QString("searchBox"));
    search.resize(546, 71);
    search.show();
    QVERIFY(QTest::qWaitForWindowExposed(&search));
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
